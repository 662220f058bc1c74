/*
 * Checks how a work is drawn: its pens, line, legs, float waves, arrowhead, rest days, slope line
 * and legend style. Drawing goes to a recording canvas, whose records keep the coordinates
 * together with the pen, brush and font in use. The standard arrow runs from x 100 to 300 at y 50,
 * and its legs stand 3 pixels inside the nodes, hence the recurring 103 and 297. Geometry is
 * computed by UpdateGeometry before drawing, and a solid work line takes the pen that SetWorkPen
 * left on the canvas, so the order of these calls matters.
 */
#include "EdgeDrawFixture.h"

#include "annotate/CusPertTuli.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace edgedraw;

TEST_F(EdgeDraw, WorkPenTakesTheColourAndStyleOfItsKind)
{
    // A critical dummy takes the critical colour and width but keeps its dotted style, while a
    // critical auxiliary work or milestone keeps the colour of its kind.
    struct Case
    {
        QString kind;
        bool critical;
        std::int32_t color;
        int style;
        int width;
    };
    // At 144 dpi the widths are scaled by 1.5 and truncated: critical 3 -> 4,
    // auxiliary 5 -> 7, suspended 7 -> 10.
    const Case cases[] = {
        {QString(), false, 0x100, 0, 1},
        {QString(), true, 0x200, 0, 4},
        {Dummy, true, 0x200, 2, 4},
        {Auxiliary, true, 0xA00, 0, 7},
        {Suspended, false, 0xB00, 1, 10},
        {Milestone, true, 0x800, 0, 1},
    };
    TRecordingCanvas wide(144, 144);
    TPertDrawMode mode;
    mode.Set(&wide, 0, 100, 100);
    Tedge *edge = arrow();
    for (const Case &c : cases) {
        edge->GetWorkData()->kindText = c.kind;
        edge->GetWorkData()->critical = c.critical;
        edge->SetWorkPen(mode, doc);
        EXPECT_EQ(wide.pen().color, c.color) << c.kind.toStdString();
        EXPECT_EQ(wide.pen().style, c.style) << c.kind.toStdString();
        EXPECT_EQ(wide.pen().width, c.width) << c.kind.toStdString();
        EXPECT_EQ(wide.pen().mode, TPenMode::Copy);
    }
}

TEST_F(EdgeDraw, OwnStyleReplacesWidthColourAndNamedLineStyle)
{
    TRecordingCanvas wide(144, 144);
    TPertDrawMode mode;
    mode.Set(&wide, 0, 100, 100);
    Tedge *edge = arrow(10, 20, Suspended);
    Tworkdata &data = *edge->GetWorkData();
    data.EditExtras().customWidth = true;
    data.EditExtras().lineWidth = 3;
    data.EditExtras().customColor = true;
    data.EditExtras().lineColor = 0x123456;
    data.EditExtras().customLineStyle = true;
    // The name, not a number, picks the pen style: among them 2 is dotted, 1 dashed, and 5 hides
    // the line.
    const std::pair<QString, int> names[] = {
        {QStringLiteral("实线"), 0}, {QStringLiteral("虚线"), 2}, {QStringLiteral("破折线"), 1},
        {QStringLiteral("破折线+点"), 3}, {QStringLiteral("破折线+点+点"), 4}, {QStringLiteral("不绘制"), 5},
        {QStringLiteral("点线"), 1}, // unknown: the suspended dash stays
    };
    for (const auto &[name, style] : names) {
        data.EditExtras().lineStyle = name;
        edge->SetWorkPen(mode, doc);
        // The unknown name comes right after style 5, so a result of 1 shows that the style falls
        // back to that of the kind and is not left over from the previous round.
        EXPECT_EQ(wide.pen().style, style) << name.toStdString();
        // The own width 3 is scaled like the others, 3 * 1.5 = 4.5 truncated to 4, and replaces
        // the suspended 10.
        EXPECT_EQ(wide.pen().width, 4);
        EXPECT_EQ(wide.pen().color, 0x123456);
    }
}

TEST_F(EdgeDraw, LineRunsBetweenTheLegsWithTheWorkPen)
{
    Tedge *edge = arrow();
    const TPertDrawMode mode = context();
    edge->SetWorkPen(mode, doc);
    edge->DrawLine(mode, doc);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(Line(lines()[0]), (std::vector<int> {103, 50, 297, 50}));
    EXPECT_FALSE(lines()[0].pen.geometric);

    // A patterned pen keeps its pattern through a geometric pen.
    canvas.clear();
    edge->GetWorkData()->kindText = Suspended;
    edge->SetWorkPen(mode, doc);
    edge->DrawLine(mode, doc);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_TRUE(lines()[0].pen.geometric);
    EXPECT_EQ(lines()[0].pen.style, 1);
    // The suspended width stays 7 here, where the 144 dpi canvas made it 10.
    EXPECT_EQ(lines()[0].pen.width, 7);
    EXPECT_EQ(lines()[0].pen.color, 0xB00);
}

TEST_F(EdgeDraw, LineOfNodesOnOneXOrOfACollapsedSpanShowsNothing)
{
    // An early finish, whose wave the shared x suppresses as well.
    Tedge *vertical = net.work(placed(100, 0, 10), placed(100, 2, 30), 10, 5);
    vertical->SetRow(1);
    vertical->UpdateGeometry(doc, 0.0);
    const TPertDrawMode mode = context();
    vertical->DrawLine(mode, doc);
    vertical->DrawFloatLines(mode, doc);
    EXPECT_TRUE(canvas.records().empty());

    // Nodes 4 pixels apart: the legs 3 pixels in from each leave no line.
    Tedge *close = net.work(placed(200, 1, 10), placed(204, 1, 10.4), 10, 0.4);
    close->SetRow(1);
    close->UpdateGeometry(doc, 0.0);
    close->DrawLine(mode, doc);
    // Legs 3 pixels in from 200 and 204 would stand at 203 and 201, past each other. A stroke may
    // still be recorded, but then both its ends must share one x.
    for (const TCanvasRecord &record : lines())
        EXPECT_EQ(record.args[0], record.args[2]);
}

TEST_F(EdgeDraw, StartOnTheNodeTimeRightOfTheLegIsJoinedByADottedLine)
{
    Tedge *edge = arrow();
    // Geometry is kept in millimetres, so the pixel position is converted. Moving point 6, where
    // the line starts, to 130 opens a gap from the leg at 103 while the work still starts on its
    // node's day 10.
    edge->GetGeometry().point(6).x = ScreenPixelsToMm(130);
    const TPertDrawMode mode = context();
    edge->GetWorkData()->critical = true;
    edge->SetWorkPen(mode, doc);
    edge->DrawLine(mode, doc);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(Line(lines()[0]), (std::vector<int> {130, 50, 297, 50}));
    EXPECT_EQ(Line(lines()[1]), (std::vector<int> {103, 50, 130, 50}));
    // The joining line keeps the critical colour but not the critical width.
    EXPECT_EQ(lines()[1].pen.style, 2);
    EXPECT_EQ(lines()[1].pen.width, 1);
    EXPECT_EQ(lines()[1].pen.color, 0x200);

    // A late start shows its float as a wave instead.
    canvas.clear();
    // Day 13 lies at x 130, so the gap looks the same as before. Only the start day, now later
    // than the node's day 10, tells float from a gap that is to be joined.
    edge->AssignStartDay(13);
    edge->DrawLine(mode, doc);
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(EdgeDraw, DummyLineRunsDottedFromLegToLegUnlessItsFloatIsShown)
{
    Tedge *edge = arrow(10, 0, Dummy);
    const TPertDrawMode mode = context();
    // No SetWorkPen comes before this call: DrawLine chooses the dotted pen of a dummy itself.
    edge->DrawLine(mode, doc);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(Line(lines()[0]), (std::vector<int> {103, 50, 297, 50}));
    EXPECT_EQ(lines()[0].pen.style, 2);

    canvas.clear();
    // With this setting on, DrawLine leaves the dummy to DrawFloatLines, so line and wave do not
    // lie over each other.
    doc.settings.DummyShowFloat = true;
    edge->DrawLine(mode, doc);
    EXPECT_TRUE(lines().empty());
    // The wave takes the whole way between the legs.
    edge->DrawFloatLines(mode, doc);
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines().front().args[0], 103);
    EXPECT_EQ(lines().back().args[2], 297);
    EXPECT_EQ(lines().front().pen.color, 0x900);

    // Legs on one x draw no line.
    canvas.clear();
    doc.settings.DummyShowFloat = false;
    // Points 9 and 10 carry the x of the two legs; making them equal by hand collapses the span
    // without moving the nodes.
    edge->GetGeometry().point(10).x = edge->GetGeometry().point(9).x;
    edge->DrawLine(mode, doc);
    EXPECT_TRUE(lines().empty());
}

TEST_F(EdgeDraw, FloatWavesFillTheGapsToTheLegs)
{
    struct Case
    {
        const char *what;
        double start;
        double duration;
        QString kind;
        std::vector<int> waves; // x1, x2 of each wave
    };
    // At 10 pixels a day and 3 pixels of leg offset, a start on day 12 ends the first wave at 120
    // + 3 = 123, and a finish on day 25 starts the second at 250 - 3 = 247. The short line, days
    // 12 to 12.2, would run from 123 back to 119; it collapses, and the second wave starts where
    // the first ends. The auxiliary work has gaps on both sides and still shows no wave.
    const Case cases[] = {
        {"on time", 10, 20, QString(), {}},
        {"late start", 12, 18, QString(), {103, 123}},
        {"early finish", 10, 15, QString(), {247, 297}},
        {"short line", 12, 0.2, QString(), {103, 123, 123, 297}},
        {"auxiliary", 12, 10, Auxiliary, {}},
    };
    const TPertDrawMode mode = context();
    for (const Case &c : cases) {
        canvas.clear();
        Tedge *edge = arrow(c.start, c.duration, c.kind);
        edge->DrawFloatLines(mode, doc);
        // Each wave starts with a lineTo of no length at its first point.
        std::vector<int> waves;
        // Folds the many strokes of a wave into one pair of x values: a stroke of no length opens
        // a pair, and the strokes after it push the pair's end along. Two waves that meet at 123
        // thus stay two pairs.
        for (const TCanvasRecord &r : lines()) {
            if (r.args[0] == r.args[2] && r.args[1] == r.args[3])
                waves.insert(waves.end(), {r.args[0], r.args[0]});
            else if (!waves.empty())
                waves.back() = r.args[2];
        }
        EXPECT_EQ(waves, c.waves) << c.what;
    }
}

TEST_F(EdgeDraw, FloatWaveHasTeethTwoPixelsHighAndAShortStraightRest)
{
    Tedge *edge = arrow();
    const TPertDrawMode mode = context(6);
    edge->DrawFloatWave(mode, doc, 100, 50, 150, 50);
    const auto records = lines();
    // Record 0 is the stroke of no length that opens the wave, so the teeth begin at record 1.
    // Each stroke goes 3 pixels across and 2 up or down, swinging from y 48 to 52 around the line.
    // The last one ends exactly at 150, whatever length is left over.
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(Line(records[1]), (std::vector<int> {100, 50, 103, 48}));
    EXPECT_EQ(Line(records[2]), (std::vector<int> {103, 48, 106, 50}));
    EXPECT_EQ(Line(records[3]), (std::vector<int> {106, 50, 109, 52}));
    const TCanvasRecord &rest = records.back();
    EXPECT_EQ(rest.args[2], 150);
    EXPECT_LE(rest.args[2] - rest.args[0], 7);
    for (const TCanvasRecord &record : records) {
        // The colour follows the drawing kind: 0x906 for the 6 passed here, where kind 0 gives
        // 0x900.
        EXPECT_EQ(record.pen.color, 0x906);
        EXPECT_EQ(record.pen.style, 0);
        EXPECT_EQ(record.pen.width, 1);
    }
    canvas.clear();
    // A wave of no length records nothing, not even its opening stroke.
    edge->DrawFloatWave(mode, doc, 150, 50, 150, 50);
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(EdgeDraw, InnerLineOfADoubleLineIsTwoPixelsNarrowerInTheBackground)
{
    Tedge *edge = arrow();
    edge->GetWorkData()->critical = true;
    doc.settings.ShowStyle.CriticalLineWidth = 5;
    EXPECT_NEAR(edge->GetInnerLineWidthMm(doc), ScreenPixelsToMm(3), 1e-12);
    TRecordingCanvas printer(600, 600);
    TPertDrawMode mode;
    mode.Set(&printer, 9, 100, 100);
    edge->SetInnerLinePen(mode, doc);
    // Scaled from 96 to 600 dpi, 3 pixels become 18.75, which is truncated.
    EXPECT_EQ(printer.pen().width, 18); // 3 screen pixels at 600 dpi
    EXPECT_EQ(printer.pen().color, 0x309);

    // A double line only 2 pixels wide has no room for an inner line, which shows as a width of
    // zero or less.
    doc.settings.ShowStyle.CriticalLineWidth = 2;
    EXPECT_LE(edge->GetInnerLineWidthMm(doc), 0.0);
}

// Adds works between nodes on different rows and reads back their arrowheads. A triangle is a flat
// list of x, y pairs with the tip first.
class Arrowhead : public EdgeDraw
{
protected:
    // Recomputes the geometry, so changes made to the edge since the last call take effect, and
    // returns an empty list when no head is drawn. The canvas is cleared before and not after, so
    // a test can go on to read the pen and brush of this head.
    std::vector<int> head(Tedge *edge, int kind = 0)
    {
        canvas.clear();
        edge->UpdateGeometry(doc, 0.0);
        edge->DrawArrowhead(context(kind), doc);
        const auto polygons = canvas.recordsOf(QStringLiteral("polygon"));
        return polygons.empty() ? std::vector<int> {} : polygons[0].args;
    }

    // A work on `row` from a node at (x1, startRow) to one at (x2, endRow).
    Tedge *between(double x1, int startRow, double x2, int endRow, int row)
    {
        // The geometry is left uncomputed here, because head() computes it before drawing.
        Tedge *edge = net.work(placed(x1, startRow, 10), placed(x2, endRow, 30), 10, 20);
        edge->SetRow(row);
        return edge;
    }
};

TEST_F(Arrowhead, StandsAtTheNodeItArrivesAt)
{
    // The horizontal tip stands at 300 - 9 = 291 with its base 10 pixels back at 281. A head from
    // above stands on the leg at 300 - 3 = 297 with its tip at 50 - 9 = 41. When the nodes are
    // only 4 pixels apart, the head moves to the node's own x of 104, and its side follows the row
    // of the start node: the last case lies on row 0 but starts on row 2, so it comes from below.
    struct Case
    {
        const char *what;
        double x2;
        int startRow;
        int row;
        std::vector<int> triangle;
    };
    // Length 10, half width (8 + 1) / 2 = 4, radii 9, leg offset 3; end node at y 50.
    const Case cases[] = {
        {"horizontal", 300, 1, 1, {291, 50, 281, 54, 281, 46}},
        {"from above", 300, 0, 0, {297, 41, 301, 31, 293, 31}},
        {"from below", 300, 2, 2, {297, 59, 301, 69, 293, 69}},
        {"close, start above", 104, 0, 0, {104, 41, 108, 31, 100, 31}},
        {"close, start below", 104, 2, 0, {104, 59, 108, 69, 100, 69}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(head(between(100, c.startRow, c.x2, 1, c.row)), c.triangle) << c.what;
}

TEST_F(Arrowhead, IsFilledInThePenColourOrHollowInTheDrawingBackground)
{
    Tedge *edge = between(100, 1, 300, 1, 1);
    edge->GetWorkData()->EditExtras().customLineStyle = true;
    edge->GetWorkData()->EditExtras().lineStyle = QStringLiteral("不绘制");
    head(edge);
    auto polygon = canvas.recordsOf(QStringLiteral("polygon"))[0];
    EXPECT_EQ(polygon.brush.color, 0x100);
    EXPECT_EQ(polygon.brush.style, 0);
    EXPECT_EQ(polygon.pen.style, 0); // drawn although the line is hidden
    EXPECT_EQ(polygon.pen.width, 1);
    // The dotted lines drawn next keep their white gaps.
    EXPECT_EQ(canvas.backgroundColor(), 0xFFFFFF);
    EXPECT_EQ(canvas.brush(), TCanvasBrush {});

    doc.settings.HollowArrow = true;
    doc.settings.ShowStyle.BackColor = 0x123456;
    // Kinds 0 and 1 fill a hollow head with the drawing's background colour, kinds 6 and 9 with
    // white.
    for (const auto &[kind, color] : {std::pair {0, 0x123456}, {1, 0x123456}, {6, 0xFFFFFF}, {9, 0xFFFFFF}}) {
        head(edge, kind);
        EXPECT_EQ(canvas.recordsOf(QStringLiteral("polygon"))[0].brush.color, color) << kind;
    }
}

TEST_F(Arrowhead, OnlyTheLastSegmentOfAChainAndNoMilestoneHasOne)
{
    Tedge *first = between(100, 1, 300, 1, 1);
    Tedge *second = net.work(first->GetEndVertex(), placed(400, 1, 40), 30, 10);
    // The chain is linked from both sides: the first segment knows its successor, and the second
    // is marked as a continuation.
    first->SetNextSegment(second);
    second->SetContinuesSegment(true);
    EXPECT_TRUE(head(first).empty());
    EXPECT_FALSE(head(second).empty());
    // The second segment still ends the chain, so it is its kind alone that takes the head away.
    second->GetWorkData()->kindText = Milestone;
    EXPECT_TRUE(head(second).empty());
}

TEST_F(EdgeDraw, LegsTakeTheWorkPenAndTheEndLegItsArrowhead)
{
    Tedge *edge = net.work(placed(100, 0, 10), placed(300, 2, 30), 10, 20);
    edge->GetWorkData()->kindText = Suspended;
    edge->SetRow(1);
    edge->UpdateGeometry(doc, 0.0);
    edge->CutStartLeg(doc);
    edge->CutEndLeg(doc);
    edge->DrawLegs(doc, context());
    const auto strokes = lines();
    ASSERT_FALSE(strokes.empty());
    for (const TCanvasRecord &stroke : strokes) {
        EXPECT_EQ(stroke.pen.color, 0xB00);
        EXPECT_EQ(stroke.pen.style, 1);
    }
    // The head is drawn last, over the end leg, and its outline is solid although the legs are
    // dashed.
    ASSERT_FALSE(canvas.records().empty());
    EXPECT_EQ(canvas.records().back().op, QStringLiteral("polygon"));
    EXPECT_EQ(canvas.records().back().pen.style, 0);
}

TEST_F(EdgeDraw, RestSpansInsideTheLineAreErasedAndDotted)
{
    Tedge *edge = arrow();
    const TPertDrawMode mode = context();
    // The first span lies wholly left of the line and the second only touches its end at 297, so
    // neither leaves a stroke.
    doc.restSpans = {{0, 60}, {297, 400}};
    edge->DrawRestSpans(doc, mode);
    EXPECT_TRUE(canvas.records().empty());

    // The ends 150.5 and 170.7 are truncated to 150 and 170, and the span from 0 to 400 is clipped
    // to the line, 103 to 297. Each span takes two strokes, first the background colour and then
    // the dots in the work's colour; in the other order the erasing would wipe out the dots.
    doc.restSpans = {{150.5, 170.7}, {0, 400}};
    edge->DrawRestSpans(doc, mode);
    const auto records = lines();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Line(records[0]), (std::vector<int> {150, 50, 170, 50}));
    EXPECT_EQ(records[0].pen.color, 0x300);
    EXPECT_EQ(records[0].pen.style, 0);
    EXPECT_EQ(Line(records[1]), Line(records[0]));
    EXPECT_EQ(records[1].pen.color, 0x100);
    EXPECT_EQ(records[1].pen.style, 2);
    EXPECT_EQ(records[1].pen.width, 1);
    EXPECT_EQ(Line(records[3]), (std::vector<int> {103, 50, 297, 50}));
}

TEST_F(EdgeDraw, SlopeLineWritesDurationOnItAndTheNameBesideIt)
{
    Tedge *edge = arrow(10, 20, QString());
    edge->SetWorkName(QStringLiteral("Dig"));
    edge->GetWorkData()->EditExtras().slopeLineStyle.lineStyle = 1;
    // The slope line is set by hand and rises at 45 degrees, with its middle at (50, 50), where
    // the duration is written.
    edge->GetGeometry().slopeLine = {{0, ScreenPixelsToMm(100)}, {ScreenPixelsToMm(100), 0}};
    canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
    edge->DrawSlopeLine(context(), doc);

    const auto line = lines();
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(Line(line[0]), (std::vector<int> {0, 100, 100, 0}));
    EXPECT_EQ(line[0].pen.style, 1);
    EXPECT_EQ(line[0].pen.color, 0x100);
    const auto texts = canvas.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, net.doc.GetCalendar().FormatDuration(20));
    EXPECT_EQ(texts[0].args, (std::vector<int> {50, 50}));
    // Moved by 12 + 1 pixels at 135 degrees.
    const int beside = int(50 - 13 * std::sqrt(0.5));
    // 13 * sqrt(0.5) is about 9.19, so both coordinates are 40.8 truncated to 40, up and to the
    // left of the middle.
    EXPECT_EQ(texts[1].text, QStringLiteral("Dig"));
    EXPECT_EQ(texts[1].args, (std::vector<int> {beside, beside}));
    // Escapement counts tenths of a degree, so 450 turns the name along the line.
    EXPECT_EQ(texts[1].font.escapement(), 450);
    EXPECT_EQ(texts[1].textColor, doc.settings.Xielvgra.WorkNameScreenColor);
    EXPECT_TRUE(texts[1].backgroundTransparent);
    // The turned font is put back, or text drawn afterwards would be slanted too.
    EXPECT_EQ(canvas.font().escapement(), 0);
}

TEST_F(EdgeDraw, SlopePenAndLegendTakeTheOwnSlopeStyleOnlyWhenFlagged)
{
    Tedge *edge = arrow();
    edge->SetWorkName(QStringLiteral("Dig"));
    edge->GetWorkData()->critical = true;
    TPertLineStyle &own = edge->GetWorkData()->EditExtras().slopeLineStyle;
    own = {};
    own.lineStyle = 3;
    own.width = 2;
    own.screenColor = 0x111;
    own.printColor = 0x222;

    // Without the flag only the line style, 3, comes from the own slope style. The width 3 and
    // both colours are those of a critical work, not the own 2, 0x111 and 0x222.
    const TCusPertTuli plain = edge->GetLegendStyle(context(), doc);
    EXPECT_EQ(plain.Name, QStringLiteral("Dig"));
    EXPECT_EQ(plain.LineStyle.lineStyle, 3);
    EXPECT_EQ(plain.LineStyle.width, 3);
    EXPECT_EQ(plain.LineStyle.screenColor, 0x200);
    EXPECT_EQ(plain.LineStyle.printColor, 0x200);
    edge->SetSlopePen(context(), doc);
    EXPECT_EQ(canvas.pen().color, 0x200);
    EXPECT_EQ(canvas.pen().width, 3);
    EXPECT_EQ(canvas.pen().style, 3);

    edge->GetWorkData()->EditExtras().customSlopeLine = true;
    EXPECT_TRUE(edge->GetLegendStyle(context(), doc).LineStyle.IsEqual(own));
    // With the flag set the whole own style applies, and drawing kind 9 takes its print colour
    // instead of its screen colour.
    edge->SetSlopePen(context(9), doc);
    EXPECT_EQ(canvas.pen().color, 0x222);
    EXPECT_EQ(canvas.pen().width, 2);
}

} // namespace
