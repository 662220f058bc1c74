/*
 * Places works and nodes at chosen pixel positions and rows, then asks a work whether it fills a
 * range, whether nodes or other lines are in its way, and whether its end nodes may take its row.
 * A helper builds a work with both nodes on one row; the tests change rows, numbers or flags and
 * ask again. Works stay in the net for the length of a test, so queries over a whole row also meet
 * what earlier steps placed there. The last tests treat works as groups and count recorded drawing
 * calls.
 */
#include "EdgeDrawFixture.h"

#include "foundation/LcDrawConvert.h"
#include "network/EdgeRows.h"

#include <gtest/gtest.h>

namespace {

using namespace edgedraw;

class EdgeRows : public EdgeDraw
{
protected:
    // Both nodes start on the work's own row. A later SetRow on the work moves the work alone and
    // leaves the nodes behind, which the tests of node pulling depend on.
    Tedge *on(std::int32_t row, double x1, double x2, const QString &kind = QString())
    {
        Tedge *edge = net.work(placed(x1, row, 0), placed(x2, row, 10), 0, 10);
        edge->GetWorkData()->kindText = kind;
        edge->SetRow(row);
        edge->GetEndVertex()->AddInEdge(edge);
        edge->UpdateGeometry(doc, 0.0);
        return edge;
    }
};

TEST_F(EdgeRows, BoundsModesDecideWhetherTouchingEndsCount)
{
    struct Case
    {
        double x1;
        double x2;
        std::array<bool, 5> modes; // 0 to 3, then an unknown mode
    };
    // The range asked for is 100 to 200. A work starting at 200 counts in modes 0 and 1, one
    // ending at 100 counts in modes 0 and 2, and mode 3 wants a real overlap. The unknown mode
    // refuses even the overlapping work 150 to 250.
    const Case cases[] = {
        {200, 300, {true, true, false, false, false}},
        {0, 100, {true, false, true, false, false}},
        {150, 250, {true, true, true, true, false}},
        {210, 300, {false, false, false, false, false}},
    };
    for (const Case &c : cases) {
        Tedge *edge = on(2, c.x1, c.x2);
        for (int mode = 0; mode < 5; ++mode)
            EXPECT_EQ(edge->OccupiesRowRange(100, 200, 2, doc, mode), c.modes[std::size_t(mode)])
                << c.x1 << "-" << c.x2 << " mode " << mode;
        // The rectangle's top and bottom are rows, so row 2 lies within 1 to 3 but not within 3 to
        // 5.
        EXPECT_EQ(edge->OccupiesRect(TRectdb(100, 1, 200, 3), doc, 0), c.modes[0]);
        EXPECT_FALSE(edge->OccupiesRect(TRectdb(100, 3, 200, 5), doc, 0));
    }
    Tedge *edge = on(2, 150, 250);
    // Rows are compared with a small tolerance: 1e-9 off is still row 2, 1e-4 off is not.
    EXPECT_TRUE(edge->OccupiesRowRange(100, 200, 2.000000001, doc, 0));
    EXPECT_FALSE(edge->OccupiesRowRange(100, 200, 2.0001, doc, 0));
}

TEST_F(EdgeRows, MilestoneOccupiesItsBoxNotTheDistanceOfItsNodes)
{
    Tedge *edge = on(2, 100, 300, Milestone);
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    const double right = MmToScreenPixels(larger.x);
    // Keeps the second probe's left edge short of the end node at 300. That probe lies past the
    // box but between the nodes, so a test by node distance would wrongly report it as taken.
    ASSERT_LT(right + 10, 300);
    // The strictest mode must accept the box's edge and the most lenient one must refuse the space
    // behind it.
    EXPECT_TRUE(edge->OccupiesRowRange(right - 1, right + 20, 2, doc, 3));
    EXPECT_FALSE(edge->OccupiesRowRange(right + 10, 290, 2, doc, 0));
    // Its extent is its line between the legs.
    double x0 = 0;
    double x1 = 0;
    edge->GetXExtent(x0, x1, doc.settings);
    // The extent begins and ends 3 inside the nodes: 100 + 3 and 300 - 3.
    EXPECT_NEAR(x0, 103, 1e-9);
    EXPECT_NEAR(x1, 297, 1e-9);
}

TEST_F(EdgeRows, SpanOnARowIsTakenByOverlapNotByAMeetingAtANode)
{
    Tedge *edge = on(2, 100, 200);
    Tedge *touching = on(3, 200, 300);
    // The two works share just x = 200, so neither a query for the other row nor one for the
    // common row finds the span taken. The work itself, being on row 2, is not counted either.
    EXPECT_FALSE(edge->IsSpanOccupiedOnRow(3, doc));
    touching->SetRow(2);
    EXPECT_FALSE(edge->IsSpanOccupiedOnRow(2, doc));
    on(2, 150, 180);
    EXPECT_TRUE(edge->IsSpanOccupiedOnRow(2, doc));
}

TEST_F(EdgeRows, CoversXOnlyStrictlyInsideItsLine)
{
    Tedge *edge = on(2, 100, 200);
    Tedge *other = on(2, 300, 400);
    // Both ends are excluded: 100 and 200 fail while 100.5 passes. The third argument names a work
    // for which the answer is wanted, and a work does not cover its own x.
    EXPECT_FALSE(edge->CoversXOnRow(100, 2, other));
    EXPECT_TRUE(edge->CoversXOnRow(100.5, 2, other));
    EXPECT_FALSE(edge->CoversXOnRow(200, 2, other));
    EXPECT_FALSE(edge->CoversXOnRow(150, 3, other));
    EXPECT_FALSE(edge->CoversXOnRow(150, 2, edge));
}

TEST_F(EdgeRows, LineJoinNeedsALineStartingExactlyAtTheEnd)
{
    // Without a node radius the lines run from node to node on the nodes' rows.
    doc.settings.ShowStyle.NodeRadiusX = 0;
    Tvertex *a = placed(96, 2, 0);
    // Nodes c and b share x = 192 on different rows, so the line of the second work starts right
    // where the first one ends, one row lower.
    Tvertex *c = placed(192, 3, 5);
    Tvertex *b = placed(192, 2, 10);
    Tvertex *d = placed(288, 3, 15);
    Tedge *edge = net.work(a, b, 0, 10);
    edge->SetRow(2);
    Tedge *next = net.work(c, d, 5, 10);
    next->SetRow(3);
    a->number = 1;
    c->number = 2;
    b->number = 3;
    d->number = 4;
    const std::vector<Tvertex *> nodes {a, c, b, d};
    EXPECT_TRUE(next->LineStartsAtOnRow(192, 3, doc));
    EXPECT_FALSE(next->LineStartsAtOnRow(192, 2, doc));
    // There is no tolerance here, unlike in the row comparison: an offset of 1e-9 already breaks
    // the join.
    EXPECT_FALSE(next->LineStartsAtOnRow(192 + 1e-9, 3, doc));
    EXPECT_TRUE(edge->HasLineJoinOnRow(3, nodes, doc));
    EXPECT_FALSE(edge->HasLineJoinOnRow(2, nodes, doc));
    // Only nodes numbered below the end node are walked.
    c->number = 5;
    // The end node has number 3, so c with number 5 is out of reach although its line still starts
    // at 192 on row 3. The list puts c fifth to agree with its new number.
    EXPECT_FALSE(edge->HasLineJoinOnRow(3, {a, b, d, d, c}, doc));
}

TEST_F(EdgeRows, NodesInTheWayAreOtherDrawnNodesOfTheRow)
{
    Tedge *edge = on(2, 100, 300);
    // The work's own two nodes are on this row and at these ends, yet neither query counts them.
    EXPECT_FALSE(edge->HasNodeInSpanOnRow(2, doc));
    EXPECT_FALSE(edge->HasNodeAtEndsOnRow(2, doc));
    Tvertex *inside = placed(150, 2, 0);
    EXPECT_TRUE(edge->HasNodeInSpanOnRow(2, doc));
    EXPECT_FALSE(edge->HasNodeInSpanOnRow(3, doc));
    EXPECT_FALSE(edge->HasNodeAtEndsOnRow(2, doc));

    // At an end: a node numbered between the work's nodes passes the number rule.
    inside->SetPosition(300, 100);
    // With 1 and 0 on the work's nodes, 0 falls between them and does not block; 5 falls outside
    // and does.
    inside->number = 0;
    edge->GetStartVertex()->number = 1;
    edge->GetEndVertex()->number = 0;
    EXPECT_FALSE(edge->HasNodeAtEndsOnRow(2, doc));
    inside->number = 5;
    EXPECT_TRUE(edge->HasNodeAtEndsOnRow(2, doc));
}

TEST_F(EdgeRows, StartAndEndNodeRowRules)
{
    Tvertex *start = placed(100, 2, 0);
    Tvertex *end = placed(300, 2, 10);
    Tedge *edge = net.work(start, end, 0, 10);
    edge->SetRow(2);
    end->AddInEdge(edge);
    // No incoming work: any row.
    EXPECT_TRUE(edge->CanStartNodeTakeRow(9, doc));
    // The start node is on row 2 and the incoming work on row 4. Row 3 lies between them and is
    // allowed, row 5 lies beyond and is refused. Once the node itself is on row 3, that row is
    // refused too.
    Tedge *in = net.work(placed(0, 4, 0), start, 0, 0);
    in->SetRow(4);
    start->AddInEdge(in);
    EXPECT_TRUE(edge->CanStartNodeTakeRow(3, doc));
    EXPECT_FALSE(edge->CanStartNodeTakeRow(5, doc));
    start->SetRow(3);
    EXPECT_FALSE(edge->CanStartNodeTakeRow(3, doc));
    // A work that continues a segment skips the check against incoming works, so even row 9 is
    // accepted.
    edge->SetContinuesSegment(true);
    EXPECT_TRUE(edge->CanStartNodeTakeRow(9, doc));
    edge->SetContinuesSegment(false);
    // The work is on row 2, the node on 3 and the incoming work on 4, so the pull would lead away
    // from the incoming row. With the node already on row 2 the pull succeeds and changes nothing.
    EXPECT_FALSE(edge->PullStartNodeToRow(doc));
    start->SetRow(2);
    EXPECT_TRUE(edge->PullStartNodeToRow(doc));
    EXPECT_EQ(start->GetRow(), 2);

    EXPECT_TRUE(edge->CanEndNodeTakeRow(7, doc)); // one incoming work
    // The joint mark alone turns the answer around, since the incoming works are the same as
    // before.
    end->SetNoDateLabel(true);
    EXPECT_FALSE(edge->CanEndNodeTakeRow(7, doc));
}

TEST_F(EdgeRows, EndNodeFollowsTheWorkUnlessItKeepsACriticalRow)
{
    Tedge *edge = on(2, 100, 300);
    Tvertex *end = edge->GetEndVertex();
    edge->SetRow(4);
    end->critical = true;
    // A critical node is not moved by a work that is not critical; making the work critical as
    // well releases it.
    EXPECT_FALSE(edge->PullEndNodeToRow());
    EXPECT_EQ(end->GetRow(), 2);
    edge->GetWorkData()->critical = true;
    EXPECT_TRUE(edge->PullEndNodeToRow());
    EXPECT_EQ(end->GetRow(), 4);

    // With outgoing works, one on the node's row holds it there.
    Tedge *after = net.work(end, placed(400, 4, 20), 10, 10);
    after->SetRow(4);
    // The node and the outgoing work are both on row 4, so the node stays. Moving the outgoing
    // work to row 5 frees it.
    edge->SetRow(1);
    EXPECT_FALSE(edge->PullEndNodeToRow());
    after->SetRow(5);
    EXPECT_TRUE(edge->PullEndNodeToRow());
    EXPECT_EQ(end->GetRow(), 1);
    edge->GetWorkData()->kindText = Dummy;
    EXPECT_FALSE(edge->PullEndNodeToRow());
}

TEST_F(EdgeRows, GroupsGiveRowsRectanglesAndFrames)
{
    // An empty group must leave the outputs as they were; -7 would show any write.
    std::int32_t smallest = -7;
    std::int32_t largest = -7;
    GetWorksRowRange({}, smallest, largest);
    EXPECT_EQ(smallest, -7);
    EXPECT_EQ(largest, -7);
    EXPECT_TRUE(GetWorksSelectionRect({}, doc).SameAs(TRectdb()));
    EXPECT_TRUE(GetWorksBoundingBox({}, doc.settings).SameAs(TRectdb()));

    const std::vector<Tedge *> works {on(6, 150, 250), on(5, 100, 200), on(7, 180, 320)};
    // The smallest row, 5, becomes 1, so each row drops by 4 and the order of the works is kept.
    EXPECT_EQ(GetShiftedRows(works, 1), (std::vector<std::int32_t> {2, 1, 3}));
    EXPECT_TRUE(GetWorksBoundingBox(works, doc.settings).SameAs(TRectdb(100, 5, 320, 7)));
    const TRectdb frame = GetWorksSelectionRect(works, doc);
    // Rows 5 and 7 are at 250 and 350, and the frame adds 9 above and below but nothing at the
    // sides. Its height is 359 - 241 = 118, which the move to another top keeps.
    EXPECT_TRUE(frame.SameAs(TRectdb(100, 250 - 9, 320, 350 + 9)));
    EXPECT_TRUE(MoveRectToRow(frame, 10).SameAs(TRectdb(100, 10, 320, 10 + 118)));
    EXPECT_TRUE(ContainsWork(works, works[1]));
    EXPECT_FALSE(ContainsWork(works, nullptr));

    TPertDrawMode mode = context();
    mode.zoomX = 50;
    mode.zoomY = 50;
    DrawWorksSelectionFrame(works, doc, 10, mode);
    const auto frames = canvas.recordsOf(QStringLiteral("focusRect"));
    ASSERT_EQ(frames.size(), 1u);
    // At half size x runs from 50 to 160. The offset of 10 is added before scaling: (241 + 10) / 2
    // = 125.5 is cut to 125 and (359 + 10) / 2 = 184.5 to 184.
    EXPECT_EQ(frames[0].args, (std::vector<int> {50, 125, 160, 184}));
}

TEST_F(EdgeRows, SelectionChainFramesEverySegment)
{
    Tvertex *joint = placed(200, 1, 10);
    Tedge *first = net.work(placed(100, 1, 0), joint, 0, 10);
    Tedge *second = net.work(joint, placed(300, 1, 20), 10, 10);
    // The chain is built by hand, so the link forward, the continuing flag, the joint's mark and
    // its incoming work are all set here. Drawing starts from the second segment and therefore has
    // to find the first one backwards.
    first->SetNextSegment(second);
    second->SetContinuesSegment(true);
    joint->SetNoDateLabel(true);
    joint->AddInEdge(first);
    for (Tedge *edge : {first, second}) {
        edge->SetRow(1);
        edge->UpdateGeometry(doc, 0.0);
    }
    second->DrawSelectionChain(doc, 0, context());
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("focusRect")).size(), 2u);
    // Without clearing, the two frames of the chain would be counted with the single work's frame.
    canvas.clear();
    Tedge *single = on(3, 100, 200);
    single->DrawSelectionChain(doc, 0, context());
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("focusRect")).size(), 1u);
}

} // namespace
