/*
 * Inserts one network into another and checks dates, rows, order numbers and joined nodes. A test
 * builds the target with the fixture, lays it out, builds a small source network and calls one of
 * the insertion methods. The source is copied, so its pointers do not lead to the inserted works;
 * these are found through the returned list or by name. Other tests replace a work by a network,
 * insert in the Gantt view, add a flow section and pull works back to their latest start.
 */
#include "LaidOutNetwork.h"

#include "gantt/Gantt.h"
#include "network/NetworkInsertServices.h"
#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Keeps the order of the works, so a comparison checks the sequence as well as the names.
std::vector<QString> NamesOf(const std::vector<Tedge *> &works)
{
    std::vector<QString> names;
    for (const Tedge *work : works)
        names.push_back(work->GetWorkName());
    return names;
}

bool Holds(const Tpertgra &document, const Tedge *work)
{
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    return std::find(works.begin(), works.end(), work) != works.end();
}

// The document of the test and a source network to insert into it.
class NetworkInsertion : public LaidOutNetwork
{
protected:
    // s -S1(2)-> m -S2(3)-> f on row 0; S1 comes second in the source's work order.
    void BuildChainSource()
    {
        Tvertex *m = source.node(2);
        // The order numbers run against the chain: S1 is first in time but has number 2. This lets
        // the tests see which of the two orders an insertion follows.
        Link(source.node(0), m, 0, 2, QStringLiteral("S1"), 2);
        Link(m, source.node(5), 2, 3, QStringLiteral("S2"), 1);
        source.recalculate();
    }

    // Two start nodes: s1 -S1(6)-> f and, from day 2, s2 -S2(4)-> f.
    void BuildTwoStartSource()
    {
        Tvertex *f = source.node(6);
        // Both works end at day 6 in the same node, while their starts lie two days apart. That
        // separates the earliest start node from the other.
        Link(source.node(0), f, 0, 6, QStringLiteral("S1"), 1);
        Link(source.node(2), f, 2, 4, QStringLiteral("S2"), 2);
        source.recalculate();
    }

    void Link(Tvertex *from, Tvertex *to, double start, double duration, const QString &name, std::int32_t order)
    {
        Tedge *work = source.work(from, to, start, duration, name);
        work->SetOrderNo(order);
        to->AddInEdge(work);
    }

    static std::vector<Tedge *> Works(const Tpertgra &document)
    {
        std::vector<Tedge *> works;
        document.CollectEdges(works);
        return works;
    }

    // Returns the first work with this name, or null if there is none. Names must therefore be
    // unique among the works a test looks up.
    Tedge *Named(const QString &name) const
    {
        for (Tedge *work : Works(doc()))
            if (work->GetWorkName() == name)
                return work;
        return nullptr;
    }

    double Date(int day) const { return datetime::encodeDate(2024, 3, day); }

    NotifyRecorder messages;
    TestNetwork source;
};

} // namespace

TEST_F(NetworkInsertion, ASourceDatedBeforeTheProjectStartMovesTheProjectThere)
{
    Tedge *existing = Work(Node(0, 0), Node(4, 0), 4, 0, QStringLiteral("W"));
    Layout();
    BuildChainSource();
    // Remembered because the insertion moves the project start: the day number of this work must
    // change while its calendar date stays.
    const double existingDate = doc().GetWorkStartDate(*existing);
    ASSERT_DOUBLE_EQ(existingDate, Date(1));

    const std::vector<Tedge *> inserted = doc().InsertNetwork(Date(1) - 5, nullptr, RowY(2), source.doc);

    EXPECT_EQ(doc().GetStartDate(), Date(1) - 5);
    // The project now starts five days earlier, so the work that was on day 0 is on day 5. The
    // inserted chain starts on the new day 0, and its second work on day 2.
    EXPECT_DOUBLE_EQ(existing->GetStartDay(), 5.0);
    EXPECT_DOUBLE_EQ(doc().GetWorkStartDate(*existing), existingDate);
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_DOUBLE_EQ(Named(QStringLiteral("S1"))->GetStartDay(), 0.0);
    EXPECT_DOUBLE_EQ(Named(QStringLiteral("S2"))->GetStartDay(), 2.0);
}

TEST_F(NetworkInsertion, ASourceDatedAfterTheProjectStartStartsAtItsDate)
{
    Work(Node(0, 0), Node(4, 0), 4, 0, QStringLiteral("W"));
    Layout();
    BuildChainSource();

    doc().InsertNetwork(Date(4), nullptr, RowY(2), source.doc);

    EXPECT_EQ(doc().GetStartDate(), Date(1));
    // The fourth of March lies three days after the project start on the first, so the chain
    // starts on day 3 and the project date is untouched.
    EXPECT_DOUBLE_EQ(Named(QStringLiteral("S1"))->GetStartDay(), 3.0);
}

TEST_F(NetworkInsertion, AnEmptyDocumentTakesTheInsertionDate)
{
    Layout();
    BuildChainSource();

    // With no works to hold the project date, it moves forward to the insertion date, which a
    // document with works refuses in the test above.
    const std::vector<Tedge *> inserted = doc().InsertNetwork(Date(20), nullptr, RowY(2), source.doc);

    EXPECT_EQ(doc().GetStartDate(), Date(20));
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_DOUBLE_EQ(Named(QStringLiteral("S1"))->GetStartDay(), 0.0);
    // The source is copied, not taken.
    EXPECT_EQ(source.doc.GetWorkCount(), 2);
}

TEST_F(NetworkInsertion, TheInsertedWorksAreNumberedAfterTheOthersInTheirOwnOrder)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(4, 0);
    Work(a, b, 4, 0)->SetOrderNo(1);
    Work(b, Node(6, 0), 2, 0)->SetOrderNo(2);
    Work(a, Node(3, 1), 3, 1)->SetOrderNo(3);
    Layout();
    BuildChainSource();

    const std::vector<Tedge *> inserted = doc().InsertNetwork(Date(1), nullptr, RowY(4), source.doc);

    // The result follows the source's order numbers, not the chain: S2 has number 1 and comes
    // first. Numbering continues after the three existing works, giving 4 and 5.
    EXPECT_EQ(NamesOf(inserted), (std::vector<QString> {QStringLiteral("S2"), QStringLiteral("S1")}));
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_EQ(inserted[0]->GetOrderNo(), 4);
    EXPECT_EQ(inserted[1]->GetOrderNo(), 5);
    for (const Tedge *work : inserted)
        EXPECT_TRUE(Holds(doc(), work));
}

TEST_F(NetworkInsertion, TheInsertedWorksLandOnTheRowAtYOrBelowAllRows)
{
    struct Case
    {
        int viewMode;
        int row;
    };
    for (const Case each : {Case {5, 4}, Case {1, 4}, Case {0, 3}}) {
        SCOPED_TRACE(each.viewMode);
        // Both networks are emptied for each view, since the source is built anew every time and
        // would otherwise grow.
        net.doc.ClearGraph();
        source.doc.ClearGraph();
        Work(Node(0, 0), Node(4, 2), 4, 2);
        Layout(each.viewMode);
        BuildChainSource();

        const std::vector<Tedge *> inserted = doc().InsertNetwork(Date(1), nullptr, RowY(4) - 1, source.doc);

        ASSERT_EQ(inserted.size(), 2u);
        for (const Tedge *work : inserted)
            EXPECT_EQ(work->GetRow(), each.row);
    }
}

TEST_F(NetworkInsertion, TheSourcesStartNodesJoinTheGivenNode)
{
    Tvertex *a = Node(0, 0);
    Tvertex *join = Node(4, 0);
    Work(a, join, 4, 0);
    Layout();
    BuildTwoStartSource();

    const std::vector<Tedge *> inserted = doc().InsertNetwork(Date(1), join, RowY(3), source.doc);

    ASSERT_EQ(inserted.size(), 2u);
    for (const Tedge *work : inserted)
        EXPECT_EQ(work->GetStartVertex(), join);
}

TEST_F(NetworkInsertion, AWorkReplacedByANetworkJoinsOnlyItsEarliestStart)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(10, 3);
    Tedge *replaced = Work(a, b, 10, 3, QStringLiteral("W"));
    // Also starts in a, so that node has a work left when the replaced one is removed.
    Work(a, Node(20, 0), 20, 0, QStringLiteral("V"));
    Layout();
    BuildTwoStartSource();

    // Without a work to replace, nothing is inserted and the result is 0. The next call would
    // otherwise not find single S1 and S2 works on clean ground.
    EXPECT_EQ(doc().ReplaceWorkWithNetwork(nullptr, source.doc), 0);
    EXPECT_EQ(doc().ReplaceWorkWithNetwork(replaced, source.doc), 1);

    // The geometry pass has to be finished before the result is examined.
    ASSERT_TRUE(doc().WaitForGeometryPass());
    EXPECT_EQ(Named(QStringLiteral("W")), nullptr);
    Tedge *first = Named(QStringLiteral("S1"));
    Tedge *second = Named(QStringLiteral("S2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetStartVertex(), a);
    // S2 starts two days into the source, so it keeps a start node of its own. At the other end
    // both works join b, where the replaced work ended.
    EXPECT_NE(second->GetStartVertex(), a);
    EXPECT_EQ(first->GetEndVertex(), b);
    EXPECT_EQ(second->GetEndVertex(), b);
    EXPECT_EQ(first->GetRow(), 3);
    EXPECT_EQ(second->GetRow(), 3);
    EXPECT_EQ(doc().GetNetworkSelection().size(), 2u);
}

TEST_F(NetworkInsertion, InTheGanttViewTheNewWorksFollowTheWorkUnderThePoint)
{
    Tvertex *a = Node(0, 0);
    Tedge *x = Work(a, Node(2, 0), 2, 0, QStringLiteral("X"));
    Work(a, Node(3, 1), 3, 1, QStringLiteral("Y"))->SetOrderNo(2);
    Work(a, Node(4, 2), 4, 2, QStringLiteral("Z"))->SetOrderNo(3);
    x->SetOrderNo(1);
    BuildChainSource();

    Layout(5);
    const std::unique_ptr<Tpertgra> before = Snapshot();
    // Outside the Gantt view the call is refused with 0 and must leave the document as the
    // snapshot shows it.
    EXPECT_EQ(doc().InsertNetworkInGantt(Date(1), TPosition2D(0, 0), source.doc, &doc()), 0);
    EXPECT_TRUE(doc().IsEqual(before.get()));

    Layout(0);
    std::optional<TPosition2D> onX;
    const double left = doc().GetGantt().GetOrigin().x + 20.0;
    // Walks down a vertical line just inside the Gantt drawing until the point lies on X, so the
    // test does not depend on the height of the rows.
    for (double y = 0; y < 2000 && !onX; ++y)
        if (doc().GetWorkAtPoint(TPosition2D(left, y)) == x)
            onX = TPosition2D(left, y);
    ASSERT_TRUE(onX);

    EXPECT_EQ(doc().InsertNetworkInGantt(Date(1), *onX, source.doc, &doc()), 1);

    std::vector<Tedge *> ordered;
    doc().GetOrderedWorks(ordered, nullptr);
    EXPECT_EQ(NamesOf(ordered), (std::vector<QString> {QStringLiteral("X"), QStringLiteral("S2"), QStringLiteral("S1"),
                                    QStringLiteral("Y"), QStringLiteral("Z")}));
    std::vector<std::int32_t> numbers;
    for (const Tedge *work : ordered)
        numbers.push_back(work->GetOrderNo());
    // The new works take numbers 2 and 3 right after X, so Y moves from 2 to 4 and Z from 3 to 5.
    // No gap or duplicate may remain.
    EXPECT_EQ(numbers, (std::vector<std::int32_t> {1, 2, 3, 4, 5}));
    EXPECT_EQ(NamesOf(doc().GetGantt().selection), (std::vector<QString> {QStringLiteral("S2"), QStringLiteral("S1")}));
}

TEST_F(NetworkInsertion, AFlowSectionGoesInThroughTheDocumentsOwnInsertion)
{
    Tvertex *a = Node(0, 0);
    Tvertex *b = Node(2, 0);
    const std::vector<Tedge *> previous {Work(a, b, 2, 0, QStringLiteral("P1")), Work(b, Node(5, 0), 3, 0)};
    Layout();
    TPertgraInsertServices insertion;

    const std::vector<Tedge *> section = doc().AddFlowSection(previous, previous, 2, false, insertion);

    ASSERT_EQ(section.size(), 2u);
    // The first new work continues from the end of the first previous work. All new works lie on
    // row 2, clear of the previous ones on row 0.
    EXPECT_EQ(section[0]->GetStartVertex(), previous[0]->GetEndVertex());
    for (const Tedge *work : section) {
        EXPECT_TRUE(Holds(doc(), work));
        EXPECT_EQ(work->GetRow(), 2);
    }
}

TEST_F(NetworkInsertion, WorksEndingAtANodePullBackToTheirLatestStart)
{
    // The node keeps a time beyond what its works need, as after a work's end left it.
    Tvertex *a = Node(0, 0);
    Tvertex *n = Node(6, 0);
    Tedge *late = Work(a, n, 2, 0);
    Tedge *early = Work(a, n, 1, 1);
    doc().SortTopologically();
    doc().ComputeEventTimes();
    // Set by hand after the times were computed, which puts the work later than its latest start
    // allows.
    late->AssignStartDay(4.0);
    // These two conditions make the test meaningful: one work must start too late and the other
    // early enough, or there would be nothing to tell apart.
    ASSERT_GT(late->GetStartDay(), late->GetLatestStart());
    ASSERT_LT(early->GetStartDay(), early->GetLatestStart());

    doc().PullInWorksToLatestStart(n);

    EXPECT_DOUBLE_EQ(late->GetStartDay(), late->GetLatestStart());
    EXPECT_DOUBLE_EQ(late->GetDuration(), 2.0);
    // The two-day work is pulled back without being shortened and the node follows to its new end.
    // The other work started before its latest start, so it stays on day 0.
    EXPECT_DOUBLE_EQ(n->GetTime(), late->GetLatestStart() + 2.0);
    EXPECT_DOUBLE_EQ(early->GetStartDay(), 0.0);
}
