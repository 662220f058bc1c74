#include "EdgeDrawFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "platform/PainterCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace edgedraw;

class VertexRows : public EdgeDraw
{
protected:
    // A work on `row`, known to its end node as an incoming work.
    Tedge *link(Tvertex *from, Tvertex *to, std::int32_t row, double start = 0, double duration = 1)
    {
        Tedge *edge = net.work(from, to, start, duration);
        edge->SetRow(row);
        to->AddInEdge(edge);
        return edge;
    }
};

TEST_F(VertexRows, UpdateRowTakesTheRowFromTheSideTheDegreesChoose)
{
    struct Case
    {
        int in;
        int out;
        std::int32_t row;
    };
    // Incoming works on rows 10, 11, ... (the last finishes latest); outgoing on
    // rows 20, 21, ... (the first starts latest-earliest).
    const Case cases[] = {{2, 2, 20}, {1, 3, 10}, {2, 3, 11}, {0, 0, 0}, {3, 1, 20}, {0, 2, 20}, {2, 0, 11}};
    for (const Case &c : cases) {
        Tvertex *node = placed(300, 0, 10);
        for (int i = 0; i < c.in; ++i)
            link(placed(100, 0, 0), node, 10 + i, 0, 1 + i);
        for (int j = 0; j < c.out; ++j)
            link(node, placed(500, 0, 30), 20 + j)->GetWorkData()->latestStart = 5 + j;
        node->UpdateRow();
        EXPECT_EQ(node->GetRow(), c.row) << c.in << "," << c.out;
    }
}

TEST_F(VertexRows, OutgoingRuleSkipsDummiesAndKeepsARowItsEarliestWorkLiesIn)
{
    Tvertex *node = placed(300, 3, 10);
    for (std::int32_t row : {5, 6})
        link(node, placed(500, 0, 30), row)->GetWorkData()->kindText = Dummy;
    node->UpdateRow();
    EXPECT_EQ(node->GetRow(), 3);

    // Equal latest starts to 8 decimals: the node's own row wins over the first.
    Tedge *first = link(node, placed(500, 0, 30), 7);
    Tedge *second = link(node, placed(500, 0, 30), 3);
    first->GetWorkData()->latestStart = 4.0;
    second->GetWorkData()->latestStart = 4.000000001;
    node->UpdateRow();
    EXPECT_EQ(node->GetRow(), 3);
    second->GetWorkData()->latestStart = 4.1;
    node->UpdateRow();
    EXPECT_EQ(node->GetRow(), 7);
    // A segment joint keeps its row.
    node->SetNoDateLabel(true);
    node->SetRow(1);
    node->UpdateRow();
    EXPECT_EQ(node->GetRow(), 1);
}

TEST_F(VertexRows, DropRowNeedsAPointNearTheNodeAndARowLine)
{
    Tvertex *node = placed(100, 1, 0);
    const struct
    {
        double x;
        double y;
        std::int32_t row;
    } drops[] = {{108.5, 104, -1}, {108.0, 104, 2}, {100, 146, 3}, {100, 125, -1}, {100, 50, -1}, {100, 57.9, -1}};
    for (const auto &drop : drops)
        EXPECT_EQ(node->GetDropRow({drop.x, drop.y}, doc), drop.row) << drop.x << "," << drop.y;

    // Above the chart only a drop near the first row line counts.
    node->SetRow(2);
    EXPECT_EQ(node->GetDropRow({100, -100}, doc), -1);
    EXPECT_EQ(node->GetDropRow({100, -48}, doc), -1);
    EXPECT_EQ(node->GetDropRow({100, -3}, doc), 0);
}

TEST_F(VertexRows, MovingOpensATakenRowAndClosesTheRowLeftEmpty)
{
    // A work on row 3 passes x 300; the node is the only thing on row 1.
    link(placed(100, 3, 0), placed(500, 3, 30), 3);
    Tvertex *node = placed(300, 1, 10);
    EXPECT_TRUE(node->IsRowTakenAt(3, doc));
    EXPECT_FALSE(node->IsRowTakenAt(2, doc));
    EXPECT_TRUE(node->DragToRow({300, 150}, doc));
    EXPECT_EQ(doc.log,
        (QStringList {QStringLiteral("insert 3 1"), QStringLiteral("delete 2 1"), QStringLiteral("geometry 0")}));
    // The work moved down to row 4 and back up to 3; the node sits on row 2 now.
    EXPECT_EQ(node->GetRow(), 2);

    doc.log.clear();
    EXPECT_FALSE(node->DragToRow({300, 60}, doc)); // not near a row line
    EXPECT_TRUE(doc.log.isEmpty());
}

TEST_F(VertexRows, JointWhoseContinuingSegmentLiesInItsRowStays)
{
    Tvertex *joint = placed(300, 1, 10);
    joint->SetNoDateLabel(true);
    link(placed(100, 1, 0), joint, 1);
    Tedge *next = link(joint, placed(500, 1, 30), 1);
    next->SetContinuesSegment(true);
    EXPECT_FALSE(joint->CanChangeRow());
    joint->MoveToRow(4, doc);
    EXPECT_EQ(joint->GetRow(), 1);
    EXPECT_TRUE(joint->SyncJointRow());

    next->SetRow(2);
    EXPECT_TRUE(joint->CanChangeRow());
    EXPECT_TRUE(joint->SyncJointRow());
    EXPECT_EQ(joint->GetRow(), 2);
}

TEST_F(VertexRows, NeighboursAreLookedForAmongTheInnerNumbersOnly)
{
    doc.settings.ShowStyle.NodeSpacing = 28;
    std::vector<Tvertex *> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(placed(1000 + 100 * i, 4, i));
    Tvertex *node = nodes[2];
    node->SetPosition(300, 200);
    // Numbers 1 and 5 stand close to the node in row 4 but are never asked.
    nodes[0]->SetPosition(310, 200);
    nodes[4]->SetPosition(290, 200);
    EXPECT_FALSE(node->HasNeighbourInRow(4, doc));
    nodes[3]->SetPosition(327.9, 200);
    EXPECT_TRUE(node->HasNeighbourInRow(4, doc));
    EXPECT_FALSE(node->HasNeighbourInRow(5, doc));
    nodes[3]->SetPosition(328, 200); // exactly the spacing away
    EXPECT_FALSE(node->HasNeighbourInRow(4, doc));
}

TEST_F(VertexRows, DragFeedbackDrawnTwiceLeavesNothing)
{
    Tvertex *node = placed(50, 1, 0);
    TPainterCanvas painter(QSize(100, 100), 96, 96);
    TPertDrawMode mode;
    mode.Set(&painter, 3, 100, 100);
    node->DrawDragFeedback(doc, 10, mode);
    painter.finish();
    QImage once = painter.image()->copy();
    node->DrawDragFeedback(doc, 10, mode);
    painter.finish();
    EXPECT_NE(once, *painter.image());
    QImage white(painter.image()->size(), painter.image()->format());
    white.fill(Qt::white);
    EXPECT_EQ(*painter.image(), white);

    TRecordingCanvas recording;
    mode.Set(&recording, 3, 200, 200);
    node->DrawDragFeedback(doc, 10, mode);
    const auto frames = recording.recordsOf(QStringLiteral("focusRect"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int> {82, 102, 118, 138}));
    EXPECT_EQ(frames[0].pen.mode, TPenMode::Xor);
    EXPECT_EQ(frames[0].pen.style, 2);
    EXPECT_EQ(frames[0].pen.color, 0xFFFFFF);
}

class VertexSpacing : public VertexRows
{
protected:
    VertexSpacing()
    {
        doc.settings.ShowStyle.NodeSpacing = 28;
        doc.viewMode = TViewMode::TimeScaledLogicNetwork;
        doc.FollowTimeAxis();
    }

    // The time that lies `pixels` right of day 10 on the axis.
    double at(double pixels) const { return 10 + pixels / doc.pixelsPerDay; }

    Tvertex *timed(double pixels, std::int32_t row = 1)
    {
        Tvertex *node = placed(at(pixels) * doc.pixelsPerDay, row, at(pixels));
        return node;
    }
};

TEST_F(VertexSpacing, CloseNodesInOneRowArePushedOneSpacingApart)
{
    Tvertex *first = timed(0);
    Tvertex *second = timed(10);
    GroupVerticesByTime(*first, doc);
    EXPECT_EQ(doc.placed, (std::vector<Tvertex *> {first, second}));
    EXPECT_NEAR(second->xOffset, 18, 1e-9);
    EXPECT_DOUBLE_EQ(first->xOffset, 0);

    // At one time, not joined: p's offset plus the spacing.
    Tvertex *same = timed(0);
    first->xOffset = 4;
    first->SeparateSameTimeVertex(first->GetTimeXFrom(doc, 0), *same, doc);
    EXPECT_DOUBLE_EQ(same->xOffset, 32);
}

TEST_F(VertexSpacing, WalkStopsAtTheFirstNodeTooFarAway)
{
    Tvertex *p = timed(0);
    Tvertex *far = timed(40);
    Tvertex *near = timed(5);
    p->SeparateFollowingVertices(0, {far, near}, doc);
    EXPECT_DOUBLE_EQ(far->xOffset, 0);
    EXPECT_DOUBLE_EQ(near->xOffset, 0);
    p->SeparateFollowingVertices(0, {near, far}, doc);
    EXPECT_NEAR(near->xOffset, 23, 1e-9);
    EXPECT_DOUBLE_EQ(far->xOffset, 0);
}

TEST_F(VertexSpacing, UndrawnNodesAndTheTimeScaledViewDisplaceNothing)
{
    Tvertex *p = timed(0);
    Tvertex *dangling = timed(10);
    link(p, dangling, 1, at(0), 0)->GetWorkData()->kindText = Milestone;
    ASSERT_FALSE(dangling->IsDrawn());
    p->SeparateFollowingVertices(0, {dangling}, doc);
    EXPECT_DOUBLE_EQ(dangling->xOffset, 0);

    Tvertex *a = timed(300);
    Tvertex *b = timed(310);
    doc.viewMode = TViewMode::TimeScaledNetwork;
    GroupVerticesByTime(*a, doc);
    EXPECT_EQ(doc.placed, (std::vector<Tvertex *> {a, b}));
    EXPECT_DOUBLE_EQ(b->xOffset, 0);
}

TEST_F(VertexSpacing, TimeGroupListsNearestNeighboursFirstAndEndsAtAGap)
{
    // Numbers 1 to 5 at 0, 50, 70, 90, 110 pixels: 1 is too far from 2.
    std::vector<Tvertex *> nodes;
    for (double x : {0.0, 50.0, 70.0, 90.0, 110.0})
        nodes.push_back(timed(x));
    std::list<Tvertex *> group;
    nodes[3]->CollectTimeGroup(nodes, group, 28, net.doc.GetTimeAxis(), net.doc.GetCalendar());
    EXPECT_EQ(std::vector<Tvertex *>(group.begin(), group.end()),
        (std::vector<Tvertex *> {nodes[2], nodes[1], nodes[3], nodes[4]}));
}

TEST_F(VertexSpacing, NodesInOtherRowsCollideOnlyWhereTheirLegsMeet)
{
    // p on row 1 with an outgoing work down to row 3; t on row 5 with an incoming
    // work from row 3: legs at p + 3 and t - 3.
    Tvertex *p = timed(0, 1);
    Tvertex *t = timed(6, 5);
    link(p, timed(200, 3), 3);
    link(timed(-200, 3), t, 3);
    const TPertShowStyle style = doc.settings.GetShowStyle();
    ASSERT_EQ(style.NodeGap, 3);
    EXPECT_TRUE(p->EdgesCoincide(0, 6, 3, *t));
    EXPECT_FALSE(p->EdgesCoincide(0, 7, 3, *t));
    EXPECT_TRUE(p->CollidesWith(0, *t, 6, doc));
    EXPECT_FALSE(p->CollidesWith(0, *t, 7, doc));
    // The exchanged roles give the same answer.
    EXPECT_TRUE(t->EdgesCoincide(6, 0, 3, *p));
}

} // namespace
