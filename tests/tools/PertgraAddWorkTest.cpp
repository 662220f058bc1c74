/*
 * Adds, inserts, copies and splits works in small networks and checks the links, rows, order
 * numbers and start days that result. A segmented work is a chain of pieces, and several tests
 * turn on whether a new work becomes part of that chain or stays outside it. Each test builds its
 * own network, and those that place a work by a row or a point on the drawing also recalculate and
 * refresh the document first. Where an edit should set the flag it is given, the flag starts at a
 * different value, so that an untouched flag is noticed.
 */
#include "network/NetworkFixture.h"

#include "foundation/PertPosition.h"
#include "network/NetworkEditServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Tworkdata Record(double start, double duration)
{
    Tworkdata record;
    record.SetStart(start);
    record.SetDuration(duration);
    return record;
}

// A chain a -> b -> c -> d of three pieces of one segmented work.
std::vector<Tedge *> SegmentedWork(TestNetwork &net)
{
    // The nodes lie on days 0, 2, 4 and 6, so the pieces start on days 0, 2 and 4 and last 2 days
    // each.
    std::vector<Tvertex *> nodes {net.node(0), net.node(2), net.node(4), net.node(6)};
    std::vector<Tedge *> pieces;
    for (std::size_t i = 0; i < 3; ++i)
        pieces.push_back(net.work(nodes[i], nodes[i + 1], 2.0 * double(i), 2));
    // A joint is recorded in three places: the link from the earlier piece, the mark on the later
    // piece and the hidden date label of the node between them. An edit that changes the chain has
    // to keep all three in step.
    for (std::size_t i = 0; i < 2; ++i) {
        pieces[i]->SetNextSegment(pieces[i + 1]);
        pieces[i + 1]->SetContinuesSegment(true);
        nodes[i + 1]->SetNoDateLabel(true);
    }
    net.recalculate();
    return pieces;
}

// Counts from the given piece to the end of the chain, so a piece in the middle gives only the
// rest, and null gives 0.
std::size_t ChainLength(const Tedge *first)
{
    std::size_t length = 0;
    for (const Tedge *piece = first; piece != nullptr; piece = piece->GetNextSegment())
        ++length;
    return length;
}

// Walks the list of outgoing works itself, which lets a test compare the result with the degree
// that the node reports.
std::int32_t OutWorks(const Tvertex *node)
{
    std::int32_t count = 0;
    for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
        ++count;
    return count;
}

TEST(AddWork, AZeroDurationWorkAtAPointHasTwoNodesOfOneTimeOnOneRow)
{
    TestNetwork net;
    std::uint8_t flag = 7;
    Tedge *work = net.doc.AddFirstWork(Record(3, 0), flag);

    ASSERT_NE(work, nullptr);
    EXPECT_EQ(flag, 0);
    // A work that lasts no time ends when it starts, so its two nodes must agree in time as well
    // as in row.
    EXPECT_EQ(work->GetStartVertex()->GetTime(), work->GetEndVertex()->GetTime());
    EXPECT_EQ(work->GetStartVertex()->GetRow(), work->GetEndVertex()->GetRow());
    EXPECT_EQ(work->GetRow(), work->GetStartVertex()->GetRow());
    EXPECT_EQ(work->GetOrderNo(), 1);
}

TEST(AddWork, InsertingAfterAPieceLengthensTheChainOnlyInsideIt)
{
    // After piece 1 the new work comes between two pieces and the chain grows from 3 to 4. After
    // piece 2, the last one, it is a separate work: the chain stays at 3 and the node between them
    // keeps its date label.
    for (const auto &[after, lengthFromFirst, separate] :
        {std::tuple {std::size_t(1), std::size_t(4), false}, {std::size_t(2), std::size_t(3), true}}) {
        TestNetwork net;
        const std::vector<Tedge *> pieces = SegmentedWork(net);
        std::uint8_t flag = 1;

        Tedge *added = net.doc.InsertWorkAfter(pieces[after], Record(0, 1), flag);

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(ChainLength(pieces[0]), lengthFromFirst);
        EXPECT_EQ(added->ContinuesSegment(), !separate);
        EXPECT_EQ(added->GetStartVertex()->HasNoDateLabel(), !separate);
        EXPECT_EQ(pieces[after]->GetEndVertex(), added->GetStartVertex());
        // The start day 0 in the record gives way to the end of the piece: after piece 1, which
        // starts on day 2 and lasts 2 days, the new work starts on day 4.
        EXPECT_DOUBLE_EQ(added->GetStartDay(), pieces[after]->GetStartDay() + 2);
    }
}

TEST(AddWork, InsertingBeforeAPieceLengthensTheChainOnlyInsideIt)
{
    // The mirror of the test above: before piece 0 the new work lies outside the chain, which
    // stays at 3, and before piece 2 it lies inside and makes it 4.
    for (const auto &[before, length, separate] :
        {std::tuple {std::size_t(0), std::size_t(3), true}, {std::size_t(2), std::size_t(4), false}}) {
        TestNetwork net;
        const std::vector<Tedge *> pieces = SegmentedWork(net);
        std::uint8_t flag = 1;

        Tedge *added = net.doc.InsertWorkBefore(pieces[before], Record(pieces[before]->GetStartDay(), 1), flag);

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(ChainLength(pieces[0]), length);
        EXPECT_EQ(added->ContinuesSegment(), !separate);
        EXPECT_EQ(added->GetEndVertex(), pieces[before]->GetStartVertex());
        // The piece must be the only work leaving its start node, so the new work has to leave
        // from another node and end here.
        EXPECT_EQ(OutWorks(pieces[before]->GetStartVertex()), 1);
    }
}

TEST(AddWork, InsertingAtANodeHandsItsOutgoingWorksToTheNewNode)
{
    TestNetwork net;
    Tvertex *node = net.node(0);
    // Three works leave the same node and end on days 1, 2 and 3, so the edit has a whole list to
    // hand over and not just its head.
    for (double finish : {1.0, 2.0, 3.0})
        net.work(node, net.node(finish), 0, finish);
    net.recalculate();
    std::uint8_t flag = 1;

    Tedge *added = net.doc.InsertWorkAtVertex(node, Record(0, 1), flag);

    ASSERT_NE(added, nullptr);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(node->GetFirstOutEdge(), added);
    EXPECT_EQ(OutWorks(node), 1);
    // The degree is checked next to the walked list, because works moved without adjusting the
    // count would leave the two in disagreement.
    EXPECT_EQ(node->GetOutDegree(), 1);
    Tvertex *next = added->GetEndVertex();
    EXPECT_EQ(OutWorks(next), 3);
    EXPECT_EQ(next->GetOutDegree(), 3);
    // Moving the list is not enough: each work's own start node must point to the new node too.
    for (const Tedge *work = next->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
        EXPECT_EQ(work->GetStartVertex(), next);
}

TEST(AddWork, ASegmentJointTakesNoInsertedWorkAndKeepsTheFlag)
{
    TestNetwork net;
    const std::vector<Tedge *> pieces = SegmentedWork(net);
    std::uint8_t flag = 5;

    // The start node of piece 1 is the joint between pieces 0 and 1. The refusal shows as a null
    // result, with the work count still 3 and the caller's flag still 5.
    EXPECT_EQ(net.doc.InsertWorkAtVertex(pieces[1]->GetStartVertex(), Record(0, 1), flag), nullptr);
    EXPECT_EQ(flag, 5);
    EXPECT_EQ(net.doc.GetWorkCount(), 3);
}

// Rows 2..5 lie between a start node and an end node; `taken` rows carry a work over
// every x.
struct RowChoice {
    int startRow;
    std::vector<int> taken;
    int expected;
};

TEST(AddWork, RowsBetweenTwoNodesAreTriedFromTheStartSide)
{
    // The search begins at the start node's row and goes towards the end node. With rows 2 and 5
    // taken, a start on row 2 gives 3 and a start on row 5 gives 4. A free start row is taken at
    // once, as in the third and fourth cases.
    for (const RowChoice &c : {RowChoice {2, {2, 5}, 3}, RowChoice {5, {2, 5}, 4}, RowChoice {2, {5}, 2},
             RowChoice {5, {2}, 5}, RowChoice {2, {2, 3, 4, 5}, 3}}) {
        TestNetwork net;
        for (int row : c.taken) {
            Tvertex *a = net.node(0);
            Tvertex *b = net.node(50);
            a->SetRow(row);
            b->SetRow(row);
            // The ends are set far out on both sides, so the work blocks its row whatever x range
            // the new work covers.
            a->SetPosition(-1e6, 0);
            b->SetPosition(1e6, 0);
            net.work(a, b, 0, 50)->SetRow(row);
        }
        Tvertex *start = net.node(10);
        Tvertex *end = net.node(20);
        start->SetRow(c.startRow);
        // The end node gets the other outer row: 7 - 2 = 5 and 7 - 5 = 2.
        end->SetRow(7 - c.startRow);
        net.recalculate();
        Tedge *work = net.work(start, end, 10, 10);

        const int row = net.doc.ChooseRowBetweenVertices(start, end, work, TPosition2D(0, 0));

        EXPECT_EQ(row, c.expected) << "from row " << c.startRow << " with " << c.taken.size() << " taken";
        // With rows 2 to 5 all taken, a row is opened just below the start row, at 3. The end node
        // moves from row 5 to row 6 to make room.
        if (c.taken.size() == 4) {
            EXPECT_EQ(std::max(start->GetRow(), end->GetRow()), 6) << "the rows below moved down";
        }
    }
}

TEST(AddWork, RenumberingAlongTheNetworkFinishesABranchBeforeTheNextStart)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tvertex *c = net.node(0);
    Tedge *first = net.work(a, b, 0, 1);
    Tedge *deep = net.work(b, net.node(2), 1, 1);
    Tedge *second = net.work(c, net.node(1), 0, 1);
    // The numbers at the start put deep last. Only a walk that goes on from b before it turns to c
    // gives first, deep, second the numbers 1, 2, 3.
    first->SetOrderNo(1);
    second->SetOrderNo(2);
    deep->SetOrderNo(3);
    net.recalculate();

    net.doc.RenumberWorksAlongNetwork();

    EXPECT_EQ(first->GetOrderNo(), 1);
    EXPECT_EQ(deep->GetOrderNo(), 2);
    EXPECT_EQ(second->GetOrderNo(), 3);
}

TEST(AddWork, CopyingASegmentedWorkGivesAChainFromDayZero)
{
    TestNetwork source;
    const std::vector<Tedge *> pieces = SegmentedWork(source);
    // Each source piece gets a subplan, so that the check on the copies below can show whether
    // subplans are copied for every piece and not just the first.
    for (Tedge *piece : pieces)
        piece->GetOrCreateSubplan(source.doc);
    TestNetwork target;

    Tedge *copy = target.doc.CopyWorkWithSegments(pieces[0]);

    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(copy->GetStartDay(), 0.0);
    EXPECT_EQ(ChainLength(copy), 3u);
    EXPECT_EQ(target.doc.GetWorkCount(), 3);
    for (const Tedge *piece = copy; piece != nullptr; piece = piece->GetNextSegment()) {
        EXPECT_NE(piece->GetSubplan(), nullptr);
        // The first copy continues nothing, so only the later ones must carry the marks of a
        // joint.
        if (piece != copy) {
            EXPECT_TRUE(piece->ContinuesSegment() && piece->GetStartVertex()->HasNoDateLabel());
        }
    }
    EXPECT_EQ(target.doc.CopyWorkWithSegments(nullptr), nullptr);
}

TEST(AddWork, AWorkBetweenNodesStartsNoEarlierThanItsStartNodeAndRefreshes)
{
    // Start node at day 5, end node at day 12: a start of 2 is raised to 5; a start of
    // 6 fits; a duration longer than the gap starts at the node's time as well.
    for (const auto &[start, duration, expected] :
        {std::tuple {2.0, 3.0, 5.0}, {6.0, 3.0, 6.0}, {6.0, 9.0, 5.0}}) {
        // The gap between the nodes is 12 - 5 = 7 days. A start of 6 with 3 days ends on day 9 and
        // fits; 9 days cannot fit, so that work starts on day 5.
        TestNetwork net;
        Tvertex *a = net.node(5);
        Tvertex *b = net.node(12);
        net.work(net.node(0), a, 0, 5);
        net.work(a, b, 5, 7);
        net.recalculate();
        std::uint8_t flag = 0;

        Tedge *added = net.doc.AddWorkBetweenVertices(a, b, Record(start, duration), TPosition2D(0, 0), flag);

        ASSERT_NE(added, nullptr);
        // This edit sets the flag to 1, while the insertions above set it to 0, so callers cannot
        // treat the flag as a plain sign of success.
        EXPECT_EQ(flag, 1);
        EXPECT_DOUBLE_EQ(added->GetStartDay(), expected) << start << " for " << duration;
        EXPECT_GE(added->GetRow(), 0);
    }
}

// A work on the row from day `from` to day `to`, its nodes on the row too.
Tedge *WorkOnRow(TestNetwork &net, int row, double from, double to)
{
    // The row is set on both nodes and on the work, since each has a row of its own and setting
    // one is not relied on to move the others.
    Tvertex *a = net.node(from);
    Tvertex *b = net.node(to);
    a->SetRow(row);
    b->SetRow(row);
    Tedge *work = net.work(a, b, from, to - from);
    work->SetRow(row);
    return work;
}

// A point a little below the top of the row, so the row chooser keeps that row.
TPosition2D OnRow(const Tpertgra &doc, int row, double x = 0.0)
{
    return TPosition2D(x, doc.RowToY(row) + 0.1 * doc.GetRowHeight());
}

TEST(AddWork, AWorkFromOrToANodeSharesTheRowOfAWorkThatOnlyMeetsItThere)
{
    // The work ending at the start node (or starting at the end node) touches the
    // new work's span at one point only, which leaves the row free.
    for (const bool fromNode : {true, false}) {
        SCOPED_TRACE(fromNode ? "from a node" : "to a node");
        TestNetwork net;
        // The neighbour runs from day 0 to 5 and the new work leaves its end node, or it runs from
        // day 10 to 15 and the new work leads to its start node.
        Tedge *neighbour = fromNode ? WorkOnRow(net, 3, 0, 5) : WorkOnRow(net, 3, 10, 15);
        net.recalculate();
        net.doc.Refresh();
        std::uint8_t flag = 7;

        Tedge *added = fromNode
            ? net.doc.AddWorkFromVertex(neighbour->GetEndVertex(), Record(0, 4), OnRow(net.doc, 3).y, flag)
            : net.doc.AddWorkToVertex(neighbour->GetStartVertex(), Record(6, 4), OnRow(net.doc, 3), flag);

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(added->GetRow(), 3);
        EXPECT_EQ(neighbour->GetRow(), 3) << "no row was inserted";
        // From a node, the node's day 5 replaces the record's start of 0. To a node, the record's
        // start of 6 stands, and 6 + 4 = 10 just reaches the node.
        EXPECT_DOUBLE_EQ(added->GetStartDay(), fromNode ? 5.0 : 6.0);
    }
}

TEST(AddWork, AParallelWorkTakesTheRowAboveElseARowInsertedAtTheWork)
{
    for (const bool rowAboveTaken : {false, true}) {
        SCOPED_TRACE(rowAboveTaken ? "row above taken" : "row above free");
        TestNetwork net;
        Tedge *work = WorkOnRow(net, 2, 0, 6);
        if (rowAboveTaken)
            WorkOnRow(net, 1, 0, 6);
        net.recalculate();
        net.doc.Refresh();
        std::uint8_t flag = 0;

        Tedge *added = net.doc.AddWorkParallel(work, Record(0, 6), flag);

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetStartVertex(), work->GetStartVertex());
        EXPECT_EQ(added->GetEndVertex(), work->GetEndVertex());
        // With row 1 free, the new work goes there and the old one stays on row 2. With row 1
        // taken, a row is inserted at row 2 for the new work, which pushes the old one down to row
        // 3.
        EXPECT_EQ(added->GetRow(), rowAboveTaken ? 2 : 1);
        EXPECT_EQ(work->GetRow(), rowAboveTaken ? 3 : 2);
    }
}

TEST(AddWork, AWorkAtAPointInTheGanttViewTakesTheFirstFreeRowFromTheDefaultRow)
{
    struct Case
    {
        int view;
        int expectedRow;
    };
    // The -1 means that the expected row is counted from StartRow instead of being fixed. In the
    // other case the row under the point, 6, is used as it is.
    for (const Case c : {Case {1, 6}, Case {0, -1}}) {
        SCOPED_TRACE(c.view);
        TestNetwork net;
        const int first = net.doc.GetShowStyle().StartRow;
        // This work covers days 0 to 10 on the default row. The new one, on days 2 to 5, would
        // overlap it there and has to go one row down.
        WorkOnRow(net, first, 0, 10);
        net.recalculate();
        net.doc.Refresh();
        net.doc.SetViewMode(ViewModeFromFile(c.view));

        Tedge *added = net.doc.AddWorkAtPoint(OnRow(net.doc, 6), Record(2, 3));

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->GetRow(), c.expectedRow < 0 ? first + 1 : c.expectedRow);
        EXPECT_EQ(added->GetStartVertex()->GetRow(), added->GetRow());
    }
}

TEST(AddWork, SplittingThroughTheDocumentsOwnEditsMakesATwoPieceChain)
{
    TestNetwork net;
    Tedge *work = net.work(net.node(0), net.node(6), 0, 6);
    net.recalculate();
    TPertgraEditServices edits;

    // The split changes the network through the edit services object it is given, so this also
    // tests that object together with the document. The 6 days become a piece of 2 and a piece of
    // 4, the second starting on day 2.
    Tedge *second = work->SplitAt(2, net.doc, edits);

    ASSERT_NE(second, nullptr);
    EXPECT_EQ(work->GetNextSegment(), second);
    EXPECT_TRUE(second->ContinuesSegment());
    EXPECT_DOUBLE_EQ(work->GetDuration(), 2);
    EXPECT_DOUBLE_EQ(second->GetStartDay(), 2);
    EXPECT_DOUBLE_EQ(second->GetDuration(), 4);
    EXPECT_EQ(net.doc.GetWorkCount(), 2);
    // The new piece is numbered directly after the one it was cut from.
    EXPECT_EQ(second->GetOrderNo(), work->GetOrderNo() + 1);
}

} // namespace
