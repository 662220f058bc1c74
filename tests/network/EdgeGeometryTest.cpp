/*
 * Checks the geometry of works in the network view: the line of a work, the legs that join it to
 * its nodes, the cutting of legs where they cross occupied rows, and the box of a milestone. A
 * test builds nodes and works in a small network, calls UpdateGeometry, and reads the numbered
 * points: 6 and 7 bound the line, 8 and 9 the start leg, 10 and 11 the end leg. Cutting and
 * drawing build on those points, so they come after UpdateGeometry. Nodes are placed in screen
 * pixels while the geometry is in millimetres, so results are converted before they are compared.
 */
#include "FakeEdgeServices.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "network/LegStrokes.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

const QString Dummy = QStringLiteral("虚工作");
const QString Milestone = QStringLiteral("里程碑");

// Rows lie 50 pixels apart, so row 2 is at y 100. The time is separate from x, which lets a test
// move a node away from its place on the time axis.
Tvertex *placed(TestNetwork &net, double x, std::int32_t row, double time = 0.0)
{
    Tvertex *vertex = net.node(time);
    vertex->SetPosition(x, row * 50.0);
    vertex->SetRow(row);
    return vertex;
}

double px(double mm)
{
    return MmToScreenPixels(mm);
}

class EdgeGeometry : public ::testing::Test
{
protected:
    // Returns a point of the geometry in screen pixels, the unit in which nodes are placed.
    TPosition2D P(const Tedge *edge, int n) const
    {
        const TPosition2D p = edge->GetGeometry().point(n);
        return {px(p.x), px(p.y)};
    }

    dpi::ScopedScreenDpi screen {96};
    TestNetwork net;
    // Is built on net, so it has to be declared after it.
    FakeEdgeServices doc {net};
};

TEST_F(EdgeGeometry, AWorkOnItsNodesRowHasLegsOfNoLength)
{
    Tedge *edge = net.work(placed(net, 100, 1), placed(net, 300, 1, 20), 0, 20);
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    EXPECT_NEAR(P(edge, 3).x, 100, 1e-6);
    EXPECT_NEAR(P(edge, 3).y, 50, 1e-6);
    EXPECT_NEAR(P(edge, 4).x, 300, 1e-6);
    EXPECT_NEAR(P(edge, 8).y, P(edge, 9).y, 1e-9);
    EXPECT_NEAR(P(edge, 10).y, P(edge, 11).y, 1e-9);
    // The line between the legs, widened by a pixel above and below.
    EXPECT_TRUE(edge->TouchesRect(190, 51, 210, 60, doc));
    EXPECT_TRUE(edge->TouchesRect(190, 40, 210, 49, doc));
    EXPECT_FALSE(edge->TouchesRect(190, 52, 210, 60, doc));
    EXPECT_FALSE(edge->TouchesRect(310, 0, 320, 100, doc));
}

TEST_F(EdgeGeometry, LineStartFollowsTheStartNodeOrTheAxis)
{
    // 10 pixels a day; the start node at day 2 stands at x 20.
    Tvertex *start = placed(net, 20, 0, 2);
    Tvertex *end = placed(net, 300, 0, 30);
    Tedge *edge = net.work(start, end, 2, 10);
    edge->UpdateGeometry(doc, 0.0);
    EXPECT_NEAR(P(edge, 6).x, 20, 1e-6);
    // The work finishes on day 2 + 10 = 12, which is x 120 on the axis.
    EXPECT_NEAR(P(edge, 7).x, 120, 1e-6);

    start->SetPosition(25, 0); // on its own time the line starts at the node, not the axis
    edge->UpdateGeometry(doc, 0.0);
    EXPECT_NEAR(P(edge, 6).x, 25, 1e-6);

    // Day 1 would be x 10 on the axis.
    edge->AssignStartDay(1); // before its node: held at the node
    start->SetPosition(20, 0);
    edge->UpdateGeometry(doc, 0.0);
    EXPECT_NEAR(P(edge, 6).x, 20, 1e-6);

    edge->AssignStartDay(10);
    // Day 10 + 20 = 30 is the end node's time, and both the axis and the node give x 300.
    edge->AssignDuration(20); // finishing on the end node's time: the line ends at the node
    edge->UpdateGeometry(doc, 0.0);
    EXPECT_NEAR(P(edge, 7).x, 300, 1e-6);

    edge->AssignDuration(0);
    edge->UpdateGeometry(doc, 0.0);
    // With no duration the line shrinks to one x, that of point 3.
    EXPECT_NEAR(P(edge, 6).x, P(edge, 3).x, 1e-9);
    EXPECT_NEAR(P(edge, 7).x, P(edge, 3).x, 1e-9);
}

TEST_F(EdgeGeometry, RowYOfTheLogicNetworkAndTheOtherViews)
{
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 0), 0, 5);
    edge->SetRow(2);
    doc.viewMode = TViewMode::LogicNetwork;
    // The second argument shifts the row's line downwards in pixels: row 2 at y 100 plus 7 gives
    // 107, in both views.
    edge->UpdateGeometry(doc, 7.0);
    EXPECT_NEAR(P(edge, 6).y, 107, 1e-6);
    EXPECT_NEAR(P(edge, 6).x, P(edge, 3).x, 1e-9);
    doc.viewMode = TViewMode::TimeScaledNetwork;
    edge->UpdateGeometry(doc, 7.0);
    EXPECT_NEAR(P(edge, 3).y, 107, 1e-6);
}

TEST_F(EdgeGeometry, SlopeLineRunsFromTheLowerToTheUpperEdge)
{
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 0, 8), 3, 5);
    // Start day 3 and finish day 8 are x 30 and 80 on the axis, and the offset of 40 moves them to
    // 70 and 120. The two y values are taken over as they are given.
    edge->ComputeSlopeLine(doc, ScreenPixelsToMm(40), 150.0, 30.0);
    const TedgeXielvPos &line = edge->GetGeometry().slopeLine;
    EXPECT_NEAR(px(line.start.x), 70, 1e-6);
    EXPECT_NEAR(px(line.end.x), 120, 1e-6);
    EXPECT_DOUBLE_EQ(line.start.y, 150.0);
    EXPECT_DOUBLE_EQ(line.end.y, 30.0);
}

TEST_F(EdgeGeometry, VerticallyAlignedNodesPutTheLegsThroughTheCentres)
{
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 100, 2), 0, 0);
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    // Legs normally stand 3 pixels inside their nodes. With both nodes at x 100 that offset is
    // dropped, and the two legs form one vertical line.
    for (int n : {8, 9, 10, 11})
        EXPECT_NEAR(P(edge, n).x, 100, 1e-6) << n;
    EXPECT_NEAR(P(edge, 8).y, 0, 1e-6);
    EXPECT_NEAR(P(edge, 9).y, 50, 1e-6);
    EXPECT_NEAR(P(edge, 10).y, 50, 1e-6);
    EXPECT_NEAR(P(edge, 11).y, 100, 1e-6);
}

TEST_F(EdgeGeometry, AShortDummyAcrossRowsKeepsItsLegsOnTheCentres)
{
    // The nodes are 3 pixels apart. With the usual offset the start leg would stand at 103 and the
    // end leg at 100, in reverse order.
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 103, 1), 0, 0);
    edge->GetWorkData()->kindText = Dummy;
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    EXPECT_NEAR(P(edge, 8).x, 100, 1e-6);
    EXPECT_NEAR(P(edge, 9).x, 100, 1e-6);
    EXPECT_NEAR(P(edge, 10).x, 103, 1e-6);
    EXPECT_NEAR(P(edge, 11).x, 103, 1e-6);
    EXPECT_TRUE(edge->IsCrossRowDummy());
}

TEST_F(EdgeGeometry, WorksLeavingOneNodeUpAndDownShareTheStartLegX)
{
    Tvertex *start = placed(net, 100, 1);
    Tedge *up = net.work(start, placed(net, 300, 0), 0, 5);
    Tedge *down = net.work(start, placed(net, 300, 2), 0, 5);
    up->SetRow(0);
    down->SetRow(2);
    up->UpdateGeometry(doc, 0.0);
    down->UpdateGeometry(doc, 0.0);
    // The start leg stands at 100 + 3 and the end leg at 300 - 3, whether the work goes up or
    // down.
    for (const Tedge *edge : {up, down}) {
        EXPECT_NEAR(P(edge, 8).x, 103, 1e-6);
        EXPECT_NEAR(P(edge, 9).x, 103, 1e-6);
        EXPECT_NEAR(P(edge, 10).x, 297, 1e-6);
    }
    // Point 8 is the upper end of the leg and point 9 the lower one, even when the work lies above
    // its node. The cutting relies on this, since it yields nothing for a leg that does not run
    // downwards.
    EXPECT_NEAR(P(up, 8).y, 0, 1e-6);
    EXPECT_NEAR(P(up, 9).y, 50, 1e-6);
    EXPECT_NEAR(P(down, 8).y, 50, 1e-6);
    EXPECT_NEAR(P(down, 9).y, 100, 1e-6);
}

TEST_F(EdgeGeometry, LegsBoundsSpanTheFourLegPoints)
{
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 2), 0, 5);
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    // The start leg covers y 0 to 50 at x 103 and the end leg y 50 to 100 at x 297; the box holds
    // both.
    EXPECT_EQ(edge->GetLegsBoundsDevice(mode), (TIntRect {103, 0, 297, 100}));
}

class LegCutting : public EdgeGeometry
{
protected:
    // A leg from the node in row 0 down to the work in row 4, at x 103.
    Tedge *makeLeg()
    {
        Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 4), 0, 5);
        edge->SetRow(4);
        edge->UpdateGeometry(doc, 0.0);
        return edge;
    }

    // Checks that the strokes cover the leg from top to bottom without a gap or an overlap. They
    // are passed by value and sorted here, so lines and bridges may arrive in separate groups.
    static void expectJoined(std::vector<TPertBox2d> strokes, double top, double bottom)
    {
        std::sort(strokes.begin(), strokes.end(), [](const TPertBox2d &a, const TPertBox2d &b) { return a.y1 < b.y1; });
        ASSERT_FALSE(strokes.empty());
        EXPECT_DOUBLE_EQ(strokes.front().y1, top);
        for (std::size_t i = 1; i < strokes.size(); ++i)
            EXPECT_DOUBLE_EQ(strokes[i].y1, strokes[i - 1].y2) << i;
        EXPECT_DOUBLE_EQ(strokes.back().y2, bottom);
    }
};

TEST_F(LegCutting, ALegOverItsOwnRowsIsOneStroke)
{
    // Rows 0 and 1 have no row between them, so there is nothing the leg could cross.
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 1), 0, 5);
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    edge->CutStartLeg(doc);
    EXPECT_EQ(edge->GetGeometry().legParts[TEdgeGeometry::StartLines].size(), 1u);
    EXPECT_TRUE(edge->GetGeometry().legParts[TEdgeGeometry::StartBridges].empty());
}

TEST_F(LegCutting, ALegAcrossRowsWithoutCrossingsIsOneStroke)
{
    Tedge *edge = makeLeg();
    edge->CutStartLeg(doc);
    const auto &lines = edge->GetGeometry().legParts[TEdgeGeometry::StartLines];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].y1, edge->GetGeometry().point(8).y);
    EXPECT_DOUBLE_EQ(lines[0].y2, edge->GetGeometry().point(9).y);
    EXPECT_TRUE(edge->GetGeometry().legParts[TEdgeGeometry::StartBridges].empty());
}

TEST_F(LegCutting, OnlyTheOccupiedRowGetsABridge)
{
    Tedge *edge = makeLeg();
    // Crossings are looked up at the x of point 2, whereas the strokes are drawn at the leg's own
    // x of 103.
    doc.occupied.push_back({2, edge->GetGeometry().point(2).x});
    doc.occupied.push_back({3, edge->GetGeometry().point(2).x + 1.0}); // elsewhere in its row
    edge->CutStartLeg(doc);
    edge->CutStartLeg(doc); // a second cut replaces the pieces
    const auto &lines = edge->GetGeometry().legParts[TEdgeGeometry::StartLines];
    const auto &bridges = edge->GetGeometry().legParts[TEdgeGeometry::StartBridges];
    // One straight stroke above the bridge and one below, however many rows they cross.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(bridges.size(), 1u);
    // Row 2 is at y 100 and the bridge reaches 6 pixels to either side of it.
    EXPECT_NEAR(px(bridges[0].y1), 94, 1e-6);
    EXPECT_NEAR(px(bridges[0].y2), 106, 1e-6);
    std::vector<TPertBox2d> all = lines;
    all.push_back(bridges[0]);
    expectJoined(all, edge->GetGeometry().point(8).y, edge->GetGeometry().point(9).y);
    for (const TPertBox2d &s : all)
        EXPECT_NEAR(px(s.x1), 103, 1e-6);
}

TEST_F(LegCutting, BandsAreCutAtTheLegsEnds)
{
    Tedge *edge = makeLeg();
    std::vector<TPertBox2d> bridges;
    std::vector<TPertBox2d> lines;
    doc.occupied.push_back({1, 0.0});
    const double top = ScreenPixelsToMm(48);
    const double bottom = ScreenPixelsToMm(53);
    // The fifth argument gives the x at which rows are asked about, 0.0 as in the occupied entry;
    // the strokes take their x of 1.0 from the leg's ends.
    CutLegAtCrossings(*edge, doc, 0, 2, {0.0, 0.0}, {1.0, top}, {1.0, bottom}, bridges, lines);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_DOUBLE_EQ(bridges[0].y1, top);
    EXPECT_DOUBLE_EQ(bridges[0].y2, bottom);
    // Row 1 at y 50 has a band from 44 to 56, which covers the whole leg from 48 to 53. The bridge
    // is therefore cut to the leg, and the lines before and after it have no length but are still
    // given.
    expectJoined({lines[0], bridges[0], lines[1]}, top, bottom);

    lines.clear();
    CutLegAtCrossings(*edge, doc, 0, 2, {0.0, 0.0}, {1.0, bottom}, {1.0, top}, bridges, lines);
    EXPECT_TRUE(lines.empty()); // a leg that does not run downwards gives nothing
}

TEST_F(LegCutting, RowsFromADamagedFileCostNoWalk)
{
    // Rows two billion apart around a leg of a few pixels: only the rows at the leg
    // are visited, and every stroke stays within the leg.
    Tedge *edge = makeLeg();
    std::vector<TPertBox2d> bridges;
    std::vector<TPertBox2d> lines;
    const double top = ScreenPixelsToMm(48);
    const double bottom = ScreenPixelsToMm(53);
    // The distance between these rows is 4,000,000,000, more than a 32-bit integer can hold, so it
    // must not be computed in one.
    CutLegAtCrossings(*edge, doc, -2000000000, 2000000000, {0.0, 0.0}, {1.0, top}, {1.0, bottom}, bridges, lines);
    ASSERT_FALSE(lines.empty());
    for (const TPertBox2d &stroke : lines) {
        EXPECT_GE(stroke.y1, top);
        EXPECT_LE(stroke.y2, bottom);
    }
}

// The cut as a walk down every row between the leg's two rows, each asked on its own.
void WalkLeg(const TEdgeDrawServices &doc, const Tedge &work, std::int32_t firstRow, std::int32_t lastRow,
    double x, const TPosition2D &top, const TPosition2D &bottom, std::vector<TPertBox2d> &bridges,
    std::vector<TPertBox2d> &lines)
{
    // Written as a negation so that a coordinate that is not a number ends here too.
    if (!(bottom.y > top.y))
        return;
    // The size may be negative, as with the -6 used below; half a band's height is its absolute
    // value.
    const double s = std::abs(doc.GetShowStyle().FloatWaveSize);
    double current = top.y;
    double straightFrom = top.y;
    for (std::int32_t row = firstRow + 1; row < lastRow; ++row) {
        const double bandTop = ScreenPixelsToMm(doc.RowToY(row) - s);
        const double bandBottom = ScreenPixelsToMm(doc.RowToY(row) + s);
        // This band ends above the point already reached, so it cannot add anything.
        if (bandBottom <= current)
            continue;
        // Rows are visited from top to bottom, so the bands after this one start below the leg as
        // well.
        if (bandTop >= bottom.y)
            break;
        // Bands overlap when they are higher than a row, so a band starts no earlier than the last
        // one ended. With rows at y 20 and 40 and a half height of 12, the bands are 8 to 32 and
        // 28 to 52, and the second begins at 32.
        const double a = std::max(bandTop, current);
        const double b = std::min(bandBottom, bottom.y);
        if (doc.IsPointOnNodeOrWork(x, row, &work)) {
            // The straight stroke gathers the free rows passed since the last bridge, which is why
            // free rows do not split it.
            lines.push_back({top.x, straightFrom, top.x, a});
            bridges.push_back({top.x, a, top.x, b});
            straightFrom = b;
        }
        // Moves on for a free row as well, so a crossed row after it loses the overlap just the
        // same.
        current = b;
    }
    lines.push_back({top.x, straightFrom, top.x, bottom.y});
}

// Flattens the strokes into plain numbers, which can be compared with == and are printed when a
// test fails.
std::vector<double> Coordinates(const std::vector<TPertBox2d> &strokes)
{
    std::vector<double> all;
    for (const TPertBox2d &stroke : strokes)
        all.insert(all.end(), {stroke.x1, stroke.y1, stroke.x2, stroke.y2});
    return all;
}

TEST_F(LegCutting, LookingTheCrossedRowsUpCutsAsTheWalkOverEveryRow)
{
    // Rows of several heights, bands narrower and wider than half a row, legs that
    // start and end inside bands, between them and beyond the leg's rows.
    Tedge *edge = makeLeg();
    // A fixed seed and plain remainders give the same 400 rounds on every platform; the standard's
    // distributions may differ between libraries.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        doc.settings.ShowStyle.RowHeight = std::array {1, 7, 20, 33}[random() % 4];
        doc.settings.ShowStyle.FloatWaveSize = std::array {0, 3, -6, 12, 25}[random() % 5];
        doc.topOrigin = double(random() % 50);
        const double x = 1.0 + double(random() % 3);
        doc.occupied.clear();
        // Up to 11 entries in rows -2 to 21, some of them outside the leg's rows. About a quarter
        // stand 1 mm beside the leg and must not count as crossings.
        for (int i = int(random() % 12); i > 0; --i)
            doc.occupied.push_back({std::int32_t(random() % 24) - 2, random() % 4 == 0 ? x + 1.0 : x});
        const auto firstRow = std::int32_t(random() % 10) - 3;
        // The last row may equal the first or follow it directly, and then no row lies between
        // them.
        const auto lastRow = firstRow + std::int32_t(random() % 16);
        const double height = doc.settings.ShowStyle.RowHeight;
        const TPosition2D top {x, ScreenPixelsToMm(doc.topOrigin + double(random() % 24) * height / 3 - height)};
        // The length is counted in twelfths of a row and may be zero, for which both ways must
        // give no strokes.
        const TPosition2D bottom {x, top.y + ScreenPixelsToMm(double(random() % 200) * height / 12)};
        std::vector<TPertBox2d> bridges;
        std::vector<TPertBox2d> lines;
        CutLegAtCrossings(*edge, doc, firstRow, lastRow, {x, 0.0}, top, bottom, bridges, lines);
        std::vector<TPertBox2d> walkedBridges;
        std::vector<TPertBox2d> walkedLines;
        WalkLeg(doc, *edge, firstRow, lastRow, x, top, bottom, walkedBridges, walkedLines);
        SCOPED_TRACE(testing::Message() << "round " << round << " rows " << firstRow << " to " << lastRow);
        // The comparison is exact, so the lookup has to compute its edges with the same operations
        // as the walk, not merely close ones.
        EXPECT_EQ(Coordinates(bridges), Coordinates(walkedBridges));
        EXPECT_EQ(Coordinates(lines), Coordinates(walkedLines));
    }
}

TEST_F(LegCutting, StrokesAreDrawnStyledAndBridgesAsSolidBows)
{
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    canvas.setPen({0x123, 1, 2, TPenMode::Copy, false});
    const std::vector<TPertBox2d> strokes {
        {ScreenPixelsToMm(100), ScreenPixelsToMm(44), ScreenPixelsToMm(100), ScreenPixelsToMm(56)}};
    DrawLegLines(mode, strokes);
    const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].pen.geometric);
    EXPECT_EQ(lines[0].pen.style, 2);

    canvas.clear();
    DrawLegBridges(-6, mode, strokes);
    const auto bows = canvas.recordsOf(QStringLiteral("polyBezier"));
    ASSERT_EQ(bows.size(), 1u);
    // The bow starts and ends on the leg and leans out by 6 pixels to x 106. Its inner points lie
    // a quarter of the height from either end: 44 + 12 / 4 = 47 and 56 - 3 = 53.
    EXPECT_EQ(bows[0].args, (std::vector<int> {100, 44, 106, 47, 106, 53, 100, 56}));
    // The line keeps the pen's style 2, whereas the bow is drawn with style 0 in the same colour,
    // so a broken pen leaves no holes in it.
    EXPECT_EQ(bows[0].pen.style, 0);
    EXPECT_EQ(bows[0].pen.color, 0x123);
}

class MilestoneBox : public EdgeGeometry
{
protected:
    // One screen pixel in millimetres, the margin of the box on each side.
    double e() const { return ScreenPixelsToMm(1); }
};

TEST_F(MilestoneBox, AnUnnamedMilestoneAtTheEndIsAFilledBoxRightOfItsLeg)
{
    Tedge *edge = net.work(placed(net, 100, 1), placed(net, 300, 1), 0, 0);
    edge->GetWorkData()->kindText = Milestone;
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    EXPECT_NEAR(smaller.x, edge->GetGeometry().point(9).x, 1e-9);
    // Without a name there is no text to measure, so the box has a fixed size of 8 by 4 mm inside
    // its margins.
    EXPECT_NEAR(larger.x - smaller.x, 8.0 + 2 * e(), 1e-9);
    EXPECT_NEAR(larger.y - smaller.y, 4.0 + 2 * e(), 1e-9);
    // The lower edge rests on the row's line at y 50.
    EXPECT_NEAR(larger.y, ScreenPixelsToMm(50), 1e-9);
    // The end leg collapses to the box's larger corner.
    EXPECT_NEAR(edge->GetGeometry().point(10).x, larger.x, 1e-9);
    EXPECT_NEAR(edge->GetGeometry().point(11).y, larger.y, 1e-9);

    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    edge->DrawMilestone(mode, doc);
    const auto boxes = canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].brush.color, 0x800);
    EXPECT_EQ(boxes[0].pen.color, 0x800);
    // The start node carries only this milestone: no leg from it.
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("lineTo")).size(), 4u);
}

TEST_F(MilestoneBox, AnyOtherMilestoneEndsAtItsEndLeg)
{
    Tvertex *end = placed(net, 300, 1);
    Tedge *edge = net.work(placed(net, 100, 1), end, 0, 0);
    // A work that goes on from the end node is what sets this milestone apart from the one in the
    // test before.
    net.work(end, placed(net, 400, 1), 0, 3);
    edge->SetRow(1);
    edge->GetWorkData()->kindText = Milestone;
    // Never laid out as an arrow: the box ends at the end node less the leg offset.
    edge->UpdateGeometry(doc, 0.0);
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    // The leg stands 3 pixels before the end node: 300 - 3 = 297, and 320 - 3 = 317 after the node
    // has moved.
    EXPECT_NEAR(px(larger.x), 297, 1e-6);

    // A work that becomes a milestone keeps the end leg it had.
    edge->GetWorkData()->kindText.clear();
    end->SetPosition(320, 50);
    // As an ordinary work it gets its end leg laid out here. The kind is changed back afterwards
    // without another update.
    edge->UpdateGeometry(doc, 0.0);
    edge->GetWorkData()->kindText = Milestone;
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    EXPECT_NEAR(px(larger.x), 317, 1e-6);
}

TEST_F(MilestoneBox, ANarrowWidthWrapsTheNameAndTheBoxGrowsUpwards)
{
    Tedge *edge = net.work(placed(net, 100, 1), placed(net, 300, 1), 0, 0, QStringLiteral("ABCDEF"));
    edge->GetWorkData()->kindText = Milestone;
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    ASSERT_EQ(lines.size(), 1);
    // Six characters of 10 pixels fit on one line as long as no width is set.
    EXPECT_NEAR(larger.x - smaller.x, ScreenPixelsToMm(60) + 2 * e(), 1e-9);

    edge->GetWorkData()->EditExtras().milestoneWidth = 30;
    lines.clear();
    edge->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    // Three characters would take up the full 30 pixels, yet a line gets two.
    EXPECT_EQ(lines, (QStringList {QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("EF")}));
    EXPECT_NEAR(larger.y, ScreenPixelsToMm(50), 1e-9);
    // Three lines of 12 pixels make 36, with one pixel between neighbouring lines and the margin
    // at top and bottom. The lower edge stays at y 50, so the extra height goes upwards.
    EXPECT_NEAR(larger.y - smaller.y, ScreenPixelsToMm(36) + 2 * ScreenPixelsToMm(1) + 2 * e(), 1e-9);
    EXPECT_NEAR(larger.x - smaller.x, ScreenPixelsToMm(30) + 2 * e(), 1e-9);
}

// Only the start leg of a milestone is drawn: its end leg and arrowhead are left out.
TEST_F(MilestoneBox, LegsOfAMilestoneAreItsStartLegOnly)
{
    Tvertex *start = placed(net, 100, 0);
    // A work arriving at the start node gives the milestone a start leg to draw; a node that
    // carried nothing but the milestone would have none.
    net.work(placed(net, 20, 0), start, 0, 0);
    Tvertex *end = placed(net, 300, 1);
    Tedge *edge = net.work(start, end, 0, 0);
    net.work(end, placed(net, 400, 1), 0, 3);
    edge->GetWorkData()->kindText = Milestone;
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    edge->CutStartLeg(doc);
    edge->CutEndLeg(doc);
    ASSERT_FALSE(edge->GetGeometry().legParts[TEdgeGeometry::StartLines].empty());
    // Pieces an end leg kept from before the work became a milestone are not drawn.
    edge->GetGeometry().legParts[TEdgeGeometry::EndLines].push_back(
        {ScreenPixelsToMm(297), ScreenPixelsToMm(0), ScreenPixelsToMm(297), ScreenPixelsToMm(50)});

    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100, 100);
    edge->DrawLegs(doc, mode);
    const auto strokes = canvas.recordsOf(QStringLiteral("lineTo"));
    // The count alone shows that the piece added to EndLines was passed over; the x checked below
    // confirms that the strokes are those of the start leg.
    ASSERT_EQ(strokes.size(), edge->GetGeometry().legParts[TEdgeGeometry::StartLines].size());
    for (const TCanvasRecord &stroke : strokes) {
        EXPECT_EQ(stroke.args[0], TruncToPixel(MmToCanvasPixelsX(&canvas, edge->GetGeometry().point(8).x)));
        EXPECT_EQ(stroke.pen.color, 0x800);
    }
}

} // namespace
