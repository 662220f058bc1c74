/*
 * Splits one work into segments and checks how the chain is held together: each segment links to
 * the next, a later segment carries a continuing flag, and the node between two segments is marked
 * to show no date label. Walks, display flags and finish values run along these links, so the
 * tests cut, restore or damage them and look at the result. Changes to the net go through a fake
 * that can refuse them and lets a split be tried without an editor. The last tests use nets of
 * their own for the refusals and for leftover marks.
 */
#include "FakeNetworkEdits.h"
#include "NetworkFixture.h"

#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString Milestone = QStringLiteral("里程碑");
const QString Auxiliary = QStringLiteral("辅助工作");

// N0 -P(4)-> N1 -W(10)-> N2: W starts at day 4.
class SplitNetwork : public ::testing::Test
{
protected:
    // With the work starting at day 4, a split after 3 days lands on day 7, so mixing up days from
    // the work's start with project days would show in the results.
    void SetUp() override
    {
        Tvertex *n0 = net.node(0);
        n1 = net.node(4);
        n2 = net.node(14);
        net.work(n0, n1, 0, 4, QStringLiteral("P"));
        w = net.work(n1, n2, 4, 10, QStringLiteral("W"));
        // Set before any split so that the new segment can be seen to take the setting over.
        w->SetSegmentDisplaySeparate(true);
        net.recalculate();
    }

    // W split into three segments 4-5, 5-7 and 7-14.
    void splitInThree()
    {
        last = w->SplitAt(3, net.doc, edits);
        middle = w->SplitAt(1, net.doc, edits);
        ASSERT_NE(last, nullptr);
        ASSERT_NE(middle, nullptr);
    }

    TestNetwork net;
    FakeNetworkEdits edits;
    Tvertex *n1 = nullptr;
    Tvertex *n2 = nullptr;
    Tedge *w = nullptr;
    Tedge *middle = nullptr;
    Tedge *last = nullptr;
};

TEST_F(SplitNetwork, SplitKeepsTheFirstPartAndGivesTheRestToANewSegment)
{
    Tedge *added = w->SplitAt(3, net.doc, edits);
    ASSERT_NE(added, nullptr);
    Tvertex *joint = w->GetEndVertex();
    // The joint is a new node; the old end node passes to the added segment, and the outer nodes
    // keep their date labels.
    EXPECT_NE(joint, n2);
    EXPECT_EQ(added->GetStartVertex(), joint);
    EXPECT_EQ(added->GetEndVertex(), n2);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 4.0);
    EXPECT_DOUBLE_EQ(w->GetFinishDay(), 7.0);
    EXPECT_DOUBLE_EQ(added->GetStartDay(), 7.0);
    EXPECT_DOUBLE_EQ(added->GetFinishDay(), 14.0);
    EXPECT_DOUBLE_EQ(joint->GetTime(), 7.0);
    EXPECT_TRUE(joint->HasNoDateLabel());
    // The name stays with the first segment alone.
    EXPECT_TRUE(added->GetWorkName().isEmpty());
    EXPECT_EQ(w->GetWorkName(), QStringLiteral("W"));
    EXPECT_TRUE(added->ContinuesSegment());
    EXPECT_TRUE(added->IsSegmentDisplaySeparate());
    EXPECT_EQ(w->GetNextSegment(), added);
    EXPECT_EQ(added->GetPreviousSegment(), w);
    EXPECT_FALSE(n1->HasNoDateLabel());
    EXPECT_FALSE(n2->HasNoDateLabel());
}

TEST_F(SplitNetwork, SplittingTheFirstSegmentKeepsTheChain)
{
    splitInThree();
    // The second split is made in a work that already has a next segment, so the new one must be
    // put between the two instead of replacing the link.
    EXPECT_EQ(w->GetNextSegment(), middle);
    EXPECT_EQ(middle->GetNextSegment(), last);
    EXPECT_EQ(last->GetNextSegment(), nullptr);
    EXPECT_DOUBLE_EQ(middle->GetStartDay(), 5.0);
    EXPECT_DOUBLE_EQ(middle->GetFinishDay(), 7.0);
    EXPECT_EQ(middle->GetEndVertex(), last->GetStartVertex());
}

TEST_F(SplitNetwork, RefusedOrImpossibleSplitsChangeNothing)
{
    edits.refuseInsert = true;
    EXPECT_EQ(w->SplitAt(3, net.doc, edits), nullptr);
    // Accept insertions again, or the next refusals would come from the fake and not from the
    // length check.
    edits.refuseInsert = false;
    // The first part must fit into the duration of 10: -1 is below it and 10.5 beyond.
    for (double first : {-1.0, 10.5})
        EXPECT_EQ(w->SplitAt(first, net.doc, edits), nullptr) << first;
    // The end node, the duration and the links show that nothing was half done before the refusal.
    EXPECT_EQ(w->GetEndVertex(), n2);
    EXPECT_DOUBLE_EQ(w->GetDuration(), 10.0);
    EXPECT_FALSE(w->IsSegmented());
}

TEST_F(SplitNetwork, CollectSegmentsGivesTheWholeChainInOrder)
{
    splitInThree();
    Tedge *plain = net.work(net.node(0), net.node(2), 0, 2);
    // An entry already in the list stays in front of the chain.
    std::vector<Tedge *> list {plain};
    // Called on the middle segment, the walk first goes back to the front of the chain, then
    // forward.
    middle->CollectSegments(list);
    EXPECT_EQ(list, (std::vector<Tedge *> {plain, w, middle, last}));
    std::vector<const Tedge *> constList;
    last->CollectSegmentsConst(constList);
    EXPECT_EQ(constList, (std::vector<const Tedge *> {w, middle, last}));

    std::vector<Tedge *> untouched {w};
    // A work without segments adds nothing, not even itself.
    plain->CollectSegments(untouched);
    EXPECT_EQ(untouched, std::vector<Tedge *> {w});
}

TEST_F(SplitNetwork, WalksAlongAChainThatComesBackEndThere)
{
    splitInThree();
    // Taken while the chain is still sound, as the value the damaged chains must reproduce.
    const double ratio = w->GetShownFinishRatio(net.doc.GetCalendar(), true);
    EXPECT_EQ(w->GetSegmentsFromHere(), (std::vector<Tedge *> {w, middle, last}));
    // The constant overload starts at the middle and does not look back.
    EXPECT_EQ(std::as_const(*middle).GetSegmentsFromHere(), (std::vector<const Tedge *> {middle, last}));

    // As a damaged file may link them: the last segment back to the middle one, or a
    // segment to itself.
    for (Tedge *back : {middle, last}) {
        SCOPED_TRACE(back == last ? "to itself" : "back to the middle");
        last->SetNextSegment(back);
        EXPECT_EQ(w->GetSegmentsFromHere(), (std::vector<Tedge *> {w, middle, last}));
        EXPECT_DOUBLE_EQ(w->GetShownFinishRatio(net.doc.GetCalendar(), true), ratio);
        // The finish is still that of the last segment, day 14, in spite of the link behind it.
        EXPECT_DOUBLE_EQ(w->GetChainFinishDay(true), 14.0);
        std::vector<Tedge *> chain;
        middle->CollectSegments(chain);
        EXPECT_EQ(chain, (std::vector<Tedge *> {w, middle, last}));
        // Setting the flag also walks the chain. It is set back to true so that the second round
        // starts from the same state.
        w->SetSegmentDisplaySeparate(false);
        EXPECT_FALSE(last->IsSegmentDisplaySeparate());
        w->SetSegmentDisplaySeparate(true);
    }
}

TEST_F(SplitNetwork, PreviousSegmentNeedsTheJointMark)
{
    splitInThree();
    EXPECT_EQ(last->GetPreviousSegment(), middle);
    // The middle segment still links forward to the last one, so it is the mark on the shared node
    // that decides the way back.
    last->GetStartVertex()->SetNoDateLabel(false);
    EXPECT_EQ(last->GetPreviousSegment(), nullptr);
    // The first segment does have a work before it, but their common node carries no mark.
    EXPECT_EQ(w->GetPreviousSegment(), nullptr);
}

TEST_F(SplitNetwork, NoSegmentIsPlainUnsegmented)
{
    EXPECT_TRUE(w->IsPlainUnsegmented());
    splitInThree();
    for (const Tedge *segment : {w, middle, last})
        EXPECT_FALSE(segment->IsPlainUnsegmented());
    // A milestone is refused for its kind, although it has no segments.
    Tedge *milestone = net.work(net.node(0), net.node(0), 0, 0);
    milestone->GetWorkData()->SetKindText(Milestone);
    EXPECT_FALSE(milestone->IsPlainUnsegmented());
}

TEST_F(SplitNetwork, DisplayFlagGoesToThisAndTheFollowingSegments)
{
    splitInThree();
    // The first call clears all three flags and the second sets the last two again, so the first
    // segment shows that nothing travels backwards.
    w->SetSegmentDisplaySeparate(false);
    middle->SetSegmentDisplaySeparate(true);
    EXPECT_FALSE(w->IsSegmentDisplaySeparate());
    EXPECT_TRUE(middle->IsSegmentDisplaySeparate());
    EXPECT_TRUE(last->IsSegmentDisplaySeparate());
}

TEST_F(SplitNetwork, UnlinkingTheMiddleClearsBothJointsAndRelinkNeedsAnAdjacentWork)
{
    // Both joints are fetched first because they are checked after the links are gone.
    splitInThree();
    Tvertex *firstJoint = middle->GetStartVertex();
    Tvertex *secondJoint = middle->GetEndVertex();
    middle->UnlinkSegments(net.doc, edits);
    EXPECT_EQ(w->GetNextSegment(), nullptr);
    EXPECT_EQ(middle->GetNextSegment(), nullptr);
    EXPECT_FALSE(middle->ContinuesSegment());
    EXPECT_FALSE(last->ContinuesSegment());
    EXPECT_FALSE(firstJoint->HasNoDateLabel());
    EXPECT_FALSE(secondJoint->HasNoDateLabel());

    // Unlinking leaves the nodes in place, so the first segment still ends where the middle one
    // starts. That makes the middle one a valid partner and the last one not.
    w->RelinkSegment(last); // last does not leave w's end node
    EXPECT_EQ(w->GetNextSegment(), nullptr);
    EXPECT_FALSE(last->ContinuesSegment());
    w->RelinkSegment(nullptr);
    EXPECT_EQ(w->GetNextSegment(), nullptr);
    w->RelinkSegment(middle);
    EXPECT_EQ(w->GetNextSegment(), middle);
    EXPECT_TRUE(middle->ContinuesSegment());
    // Linking again restores the joint's mark as well, without which the way back would not be
    // found.
    EXPECT_TRUE(firstJoint->HasNoDateLabel());
}

TEST(EdgeSegments, UnlinkPreviousWithoutAPrecedingWorkClearsMarkAndFlag)
{
    TestNetwork net;
    FakeNetworkEdits edits;
    Tvertex *start = net.node(0);
    Tedge *work = net.work(start, net.node(2), 0, 2);
    // The mark and the flag claim a segment before this work, yet no work ends at the node. Both
    // must be cleared all the same.
    start->SetNoDateLabel(true);
    work->SetContinuesSegment(true);
    work->UnlinkPreviousSegment(net.doc, edits);
    EXPECT_FALSE(work->ContinuesSegment());
    EXPECT_FALSE(start->HasNoDateLabel());
}

TEST(EdgeSegments, CanSplitShowsTheFirstRefusal)
{
    struct Case
    {
        bool subplan;
        QString kind;
        QString refusal;
    };
    const Case cases[] = {
        {true, Auxiliary, QStringLiteral("该工作含有子工作，不能分段!")},
        {false, Auxiliary, QStringLiteral("辅助工作不能分段!")},
        {false, Milestone, QStringLiteral("里程碑不能分段!")},
        {false, QStringLiteral("实工作"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        TestNetwork net;
        Tedge *work = net.work(net.node(0), net.node(3), 0, 3, QStringLiteral("A"));
        work->GetWorkData()->SetKindText(c.kind);
        if (c.subplan)
            work->GetOrCreateSubplan(net.doc);
        // Created after the work is set up, so it holds just the messages of the call under test,
        // and anew for each case.
        NotifyRecorder recorder;
        EXPECT_EQ(work->CanSplit(), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(recorder.empty());
            continue;
        }
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.last().text, c.refusal);
        EXPECT_EQ(recorder.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(recorder.last().icon, notify::Icon::Warning);
        // Asking must not change the work, whatever the answer.
        EXPECT_DOUBLE_EQ(work->GetDuration(), 3.0);
    }
}

} // namespace
