/*
 * Gives a work a plan of its own and checks what passes between the two: start date, rest periods,
 * ownership and parent links go down into the sub-plan, while its duration and date range are read
 * back up. Most tests first ask a work that has no sub-plan, then create one, add a child and ask
 * again. A fake records the expanding, renumbering and deleting calls, so it can be seen which
 * document they were meant for and when none was made.
 */
#include "FakeNetworkEdits.h"
#include "NetworkFixture.h"

#include "model/CellPrefix.h"
#include "model/GanttShowData.h"

#include <gtest/gtest.h>

namespace {

Tworkdata recordOf(double start, double duration)
{
    Tworkdata record;
    record.SetStart(start);
    record.SetDuration(duration);
    return record;
}

// One work A from day 3 to day 7 on a calendar with two rest days after its first day.
class SubplanNetwork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const double start = net.startDate();
        // Added before the works, so that project days and calendar days differ from the second
        // day on.
        AddRestPeriod(net.doc, Ttimeintval(start + 1, start + 3));
        Tvertex *n0 = net.node(0);
        Tvertex *n1 = net.node(3);
        net.work(n0, n1, 0, 3, QStringLiteral("P"));
        a = net.work(n1, net.node(7), 3, 4, QStringLiteral("A"));
    }

    TestNetwork net;
    FakeNetworkEdits edits;
    Tedge *a = nullptr;
};

TEST_F(SubplanNetwork, NewSubplanStartsOnTheWorksDateWithTheParentsRestPeriods)
{
    Tpertgra *subplan = a->GetOrCreateSubplan(net.doc);
    ASSERT_NE(subplan, nullptr);
    // A second request returns the existing plan; making a new one would lose the works already in
    // it.
    EXPECT_EQ(a->GetOrCreateSubplan(net.doc), subplan);
    EXPECT_EQ(a->GetSubplan(), subplan);
    EXPECT_EQ(subplan->GetViewMode(), TViewMode::Gantt);
    // Project day 3 is converted through the calendar and falls later than three days after the
    // start. Adding plain days would place the sub-plan inside the wrong period.
    const double workDate = net.doc.ProjectDayToDate(3, 1);
    EXPECT_GT(workDate, net.startDate() + 3); // the rest days count
    EXPECT_DOUBLE_EQ(subplan->GetStartDate(), workDate);
    EXPECT_TRUE(subplan->GetRestDays().IsEqual(net.doc.GetRestDays()));
    EXPECT_EQ(subplan->GetParentWork(), a);
    EXPECT_EQ(subplan->GetParentDocument(), &net.doc);
    EXPECT_TRUE(subplan->IsEmpty());
    // Having a sub-plan and having works in it are separate questions: the plan exists here but is
    // empty.
    EXPECT_FALSE(a->HasSubplanWorks());
}

TEST_F(SubplanNetwork, SubplanDurationAndWorks)
{
    EXPECT_EQ(a->GetSubplanDuration(), 0.0);
    // Adding a work does not create the sub-plan, so without one the result is null.
    EXPECT_EQ(a->AddWorkToSubplan(recordOf(0, 5), net.doc, edits), nullptr);
    a->GetOrCreateSubplan(net.doc);
    Tedge *child = a->AddWorkToSubplan(recordOf(0, 5), net.doc, edits);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetOwner(), a);
    EXPECT_TRUE(a->HasSubplanWorks());
    EXPECT_DOUBLE_EQ(a->GetSubplanDuration(), 5.0);

    double start = -1.0;
    double finish = -1.0;
    a->GetSubplanDateRange(start, finish);
    EXPECT_DOUBLE_EQ(start, a->GetSubplan()->GetStartDate());
    EXPECT_GT(finish, start);

    a->ReplaceSubplan(nullptr);
    EXPECT_EQ(a->GetSubplan(), nullptr);
    EXPECT_EQ(a->GetSubplanDuration(), 0.0);
    // Reset to -1 to show that the range is left untouched when there is no sub-plan, while the
    // duration is reported as 0.
    start = finish = -1.0;
    a->GetSubplanDateRange(start, finish);
    EXPECT_EQ(start, -1.0);
    EXPECT_EQ(finish, -1.0);
}

TEST_F(SubplanNetwork, CopyIntoTheSubplanIsOwnedByTheWork)
{
    Tedge *source = net.work(net.node(0), net.node(2), 0, 2, QStringLiteral("S"));
    // The source gets a sub-plan of its own so that the copy has something nested to duplicate.
    source->GetOrCreateSubplan(net.doc);
    Tedge *copy = a->AddCopyToSubplan(net.doc, source, edits);
    ASSERT_NE(copy, nullptr);
    // Unlike adding a work, adding a copy creates the missing sub-plan.
    ASSERT_NE(a->GetSubplan(), nullptr);
    EXPECT_EQ(copy->GetOwner(), a);
    EXPECT_EQ(copy->GetWorkName(), QStringLiteral("S"));
    ASSERT_NE(copy->GetSubplan(), nullptr);
    // The nested plan must be a separate one, or changes in the copy would reach the source.
    EXPECT_NE(copy->GetSubplan(), source->GetSubplan());
    // The copy's own sub-plan belongs to the plan that holds the copy.
    EXPECT_EQ(copy->GetSubplan()->GetParentDocument(), a->GetSubplan());
    EXPECT_EQ(copy->GetSubplan()->GetParentWork(), copy);
}

TEST_F(SubplanNetwork, LinkToOwnerLinksTheSubplansWorks)
{
    a->GetOrCreateSubplan(net.doc);
    Tedge *child = a->AddWorkToSubplan(recordOf(0, 2), net.doc, edits);
    Tedge *owner = net.work(net.node(0), net.node(1), 0, 1);
    Tpertgra other;
    // The new owner and document apply to this work and to its sub-plan's parent link. The child
    // keeps this work as its owner, so links change one level at a time.
    a->LinkToOwner(owner, other);
    EXPECT_EQ(a->GetOwner(), owner);
    EXPECT_EQ(child->GetOwner(), a);
    EXPECT_EQ(a->GetSubplan()->GetParentDocument(), &other);
    EXPECT_EQ(a->GetSubplan()->GetParentWork(), a);
    // The full name puts the owner's name in front, joined by two dots.
    EXPECT_EQ(a->GetFullName(), owner->GetWorkName() + QStringLiteral("..A"));
}

TEST_F(SubplanNetwork, ExpandedAndRenumberingReachTheSubplan)
{
    // Without a sub-plan the value is kept in the work and no call goes out.
    a->SetExpanded(0, edits);
    EXPECT_EQ(a->GetExpanded(), 0);
    EXPECT_TRUE(edits.expandedCalls.empty());
    a->RenumberSubplan(0, edits);
    EXPECT_TRUE(edits.renumbered.empty());

    a->GetOrCreateSubplan(net.doc);
    Tedge *child = a->AddWorkToSubplan(recordOf(0, 2), net.doc, edits);
    a->SetExpanded(1, edits);
    ASSERT_EQ(edits.expandedCalls.size(), 1u);
    EXPECT_EQ(edits.expandedCalls[0].document, a->GetSubplan());
    // The state reaches the child too, not just the work that was asked.
    EXPECT_EQ(child->GetExpanded(), 1);
    // Renumbering passes down for 0 and not for 1, and the work being expanded at this point makes
    // no difference.
    a->RenumberSubplan(1, edits);
    EXPECT_TRUE(edits.renumbered.empty());
    a->RenumberSubplan(0, edits);
    ASSERT_EQ(edits.renumbered.size(), 1u);
    EXPECT_EQ(edits.renumbered[0].document, a->GetSubplan());
    EXPECT_EQ(edits.renumbered[0].value, 0);
}

TEST_F(SubplanNetwork, RemoveCustomFieldReachesTheSubplansWorks)
{
    a->GetOrCreateSubplan(net.doc);
    Tedge *child = a->AddWorkToSubplan(recordOf(0, 2), net.doc, edits);
    // Two columns are given to both the work and its child, so removing one must show on both
    // levels and leave the other column alone.
    for (Tedge *work : {a, child}) {
        work->GetWorkData()->SetShowData(TGanttShowData(2, -1));
        work->GetWorkData()->SetShowData(TGanttShowData(3, -1));
    }
    a->RemoveCustomField(2);
    for (const Tedge *work : {a, child}) {
        ASSERT_EQ(work->GetWorkData()->GetShowDataList().size(), 1u);
        // The two values are given here in the reverse of the order used to construct them.
        EXPECT_TRUE(work->GetWorkData()->GetShowDataList()[0].IsColumn(-1, 3));
    }
}

TEST_F(SubplanNetwork, NameCellPrefix)
{
    struct Case
    {
        int kind;
        bool withWorks;
        std::int32_t expanded;
        QString text;
        bool shown;
        std::int32_t marker;
    };
    // A kind of 5 leaves the prefix as it was. With a kind of 3 the marker stays -1 as long as
    // there are no works to unfold, even if the state is 1. With works it is 1 for state 1 and 0
    // for the others, including 2.
    const Case cases[] = {
        {5, true, 1, QStringLiteral("old"), false, -1},
        {3, false, 1, QStringLiteral("    "), true, -1},
        {3, true, 1, QStringLiteral("    "), true, 1},
        {3, true, 0, QStringLiteral("    "), true, 0},
        {3, true, 2, QStringLiteral("    "), true, 0},
    };
    for (const Case &c : cases) {
        // Packs the case into one number for the failure text: kind 3 with works and state 2 reads
        // 312.
        SCOPED_TRACE(c.kind * 100 + c.withWorks * 10 + c.expanded);
        TestNetwork fresh;
        Tedge *work = fresh.work(fresh.node(0), fresh.node(2), 0, 2);
        if (c.withWorks) {
            work->GetOrCreateSubplan(fresh.doc);
            work->AddWorkToSubplan(recordOf(0, 1), fresh.doc, edits);
        }
        work->SetExpanded(c.expanded, edits);
        TCellPrefix prefix;
        // Old text is put in first to tell a prefix left alone from one that was written.
        prefix.text = QStringLiteral("old");
        work->FillNameCellPrefix(c.kind, prefix, 2);
        EXPECT_EQ(prefix.text, c.text);
        EXPECT_EQ(prefix.shown, c.shown);
        EXPECT_EQ(prefix.marker, c.marker);
    }
}

TEST_F(SubplanNetwork, WithoutMembersTheSpanIsTheWorksOwn)
{
    double start = -1.0;
    double finish = -1.0;
    // The result says there are no members, yet start and finish are still filled with the work's
    // own days, unlike the sub-plan's date range.
    EXPECT_FALSE(a->GetSpan(start, finish, true));
    EXPECT_DOUBLE_EQ(start, 3.0);
    EXPECT_DOUBLE_EQ(finish, 7.0);
    // With nothing to enclose, the update must not shrink the work; its duration stays 4.
    a->UpdateContainerSpans(net.doc);
    EXPECT_DOUBLE_EQ(a->GetDuration(), 4.0);
    EXPECT_FALSE(a->HasMembers());
    // Having no owner does not count as belonging to null, and a work is not a member of itself.
    EXPECT_FALSE(a->IsMemberOf(nullptr));
    EXPECT_FALSE(a->IsMemberOfAny({a}));
    // With no members, no delete request may reach the net, not even one for the work itself.
    a->DeleteMembers(net.doc, edits);
    EXPECT_TRUE(edits.deleted.empty());
}

} // namespace
