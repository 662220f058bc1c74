/*
 * Checks the styled line, text, polygon and axis drawing by looking at the calls that reach a
 * recording canvas, not at pixels. The fixture joins a 96 dpi screen, a settings backend that
 * counts its reads and the canvas through a draw mode; the tests draw with such a mode and compare
 * the recorded coordinates, pens, brushes and texts. A fake document supplies sizes that come to
 * whole pixels, so expected positions can be worked out by hand. Records pile up on the canvas, so
 * a test that counts them after an earlier drawing has to clear it first.
 */
#include "foundation/CanvasProy.h"

#include "foundation/DrawingServices.h"
#include "platform/Dpi.h"
#include "platform/IniFile.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Gives the millimetres that cover this many pixels at 96 dpi: mm(10) is about 2.6458 and comes
// back as pixel 10 on the test canvas, so inputs and expected coordinates share the same whole
// numbers.
double mm(double pixels)
{
    return pixels / 96.0 * 25.4;
}

// Answers every read with the value set for the key and counts the reads.
class CountingIni : public ini::TIniBackend
{
public:
    std::optional<QString> readValue(const QString &, const QString &section, const QString &key) override
    {
        // Counted before the lookup, so asking for a key without a value is a read too; the dashed
        // line row with no spacing relies on that.
        ++reads;
        const auto found = values.find(section + QLatin1Char('/') + key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    bool writeValue(const QString &, const QString &, const QString &, const QString &) override { return false; }

    std::map<QString, QString> values;
    int reads = 0;
};

class FakeFrame : public TDrawingPageFrame
{
public:
    std::int32_t GetGridLineWidth() const override { return 1; }
    TLcFont GetRulerFont() const override { return ruler; }
    std::int32_t GetTextColor(const TPertDrawMode &) const override { return 0x112233; }
    TLcFont ruler;
};

class FakeDocument : public TDrawingDocument
{
public:
    const TDrawingPageFrame *GetCurrentGrid() const override { return &frame; }
    std::int32_t GetResourceScaleCount() const override { return scaleCount; }
    // With the axis origin at y 10 the row ends at 130, and the bar of 100 pixels reaches from
    // there up to 30; the resource axis tests rest on both heights.
    double GetResourceChartRowHeight() const override { return mm(120); }
    double GetResourceBarHeight() const override { return mm(100); }
    std::int32_t GetResourceCurveColor(const TPertDrawMode &) const override { return 0xB4B400; }
    double GetResourceLineWidth() const override { return 1; }
    TLcFont GetScaleFont() const override { return TLcFont(); }
    std::int32_t GetFrameLineColor(const TPertDrawMode &) const override { return 0x00AA00; }
    std::int32_t GetGridLineColor(const TPertDrawMode &) const override { return 0xCCCCCC; }
    double GetFrameLineWidth() const override { return mm(2); }
    double GetRightEdge(double x) const override { return x + mm(300); }

    FakeFrame frame;
    std::int32_t scaleCount = 4;
};

class StyledDrawing : public ::testing::Test
{
protected:
    StyledDrawing()
    {
        canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
        mode.Set(&canvas, 0, 100, 100);
    }

    std::vector<TCanvasRecord> texts() const { return canvas.recordsOf(QStringLiteral("textOut")); }

    dpi::ScopedScreenDpi screen {96};
    CountingIni settings;
    // Takes the address of settings, so it has to be declared after it and is destroyed before it.
    ini::ScopedIniBackend useSettings {&settings};
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    FakeDocument document;
};

} // namespace

TEST_F(StyledDrawing, StyleIsAppliedInFull)
{
    TCanvasProy style;
    style.width = 3.7;
    style.penColor = 0x0000FF;
    style.penStyle = 1;
    // Expected to reach the canvas as TPenMode::Xor.
    style.penMode = 14;
    style.brushStyle = 0;
    style.brushColor = 0x00FF00;
    style.font.SetFont(QStringLiteral("宋体"), 12, 0xFF0000);
    DrawLineInStyle(mode, style, {mm(10), mm(20)}, {mm(30), mm(40)});
    const TCanvasRecord r = canvas.records().back();
    EXPECT_EQ(r.args, (std::vector<int> {10, 20, 30, 40}));
    EXPECT_EQ(r.pen, (TCanvasPen {0x0000FF, 3, 1, TPenMode::Xor, false}));
    EXPECT_EQ(r.brush, (TCanvasBrush {0x00FF00, 0}));
    EXPECT_EQ(r.font.name(), QStringLiteral("宋体"));
    EXPECT_EQ(r.textColor, 0xFF0000);
    EXPECT_FALSE(r.backgroundTransparent);
}

TEST_F(StyledDrawing, NodeSymbolAsRectangleDrawsNoText)
{
    TCanvasProy style;
    // With the flag true the symbol spans 100 ± 20 by 50 ± 10 pixels around its centre and the
    // text is left out.
    DrawNodeSymbol(mode, style, {mm(100), mm(50)}, mm(30), mm(30), true, QStringLiteral("12"));
    ASSERT_EQ(canvas.records().size(), 1u);
    EXPECT_EQ(canvas.records()[0].op, QStringLiteral("rectangle"));
    EXPECT_EQ(canvas.records()[0].args, (std::vector<int> {80, 40, 120, 60}));

    canvas.clear();
    // With the flag false the two sizes act as half extents, 100 ± 30 and 50 ± 20. The text is
    // centred: 30 wide and 12 high, it starts at 100 - 15 = 85 and 50 - 6 = 44.
    DrawNodeSymbol(mode, style, {mm(100), mm(50)}, mm(30), mm(20), false, QStringLiteral("123"));
    ASSERT_EQ(canvas.records().size(), 2u);
    EXPECT_EQ(canvas.records()[0].args, (std::vector<int> {70, 30, 130, 70}));
    EXPECT_EQ(canvas.records()[1].args, (std::vector<int> {85, 44}));
    EXPECT_EQ(canvas.records()[1].brush.style, 1);
}

TEST_F(StyledDrawing, FlagMarkerKeepsItsScreenSize)
{
    TRecordingCanvas printer(192, 192);
    TPertDrawMode onPrinter;
    // The printer has twice the screen's resolution, so lengths fixed in screen pixels must come
    // out doubled: 4, 8 and 14 become 8, 16 and 28. The anchor point is in millimetres and follows
    // the printer's resolution directly.
    onPrinter.Set(&printer, 9, 100, 100);
    // 10 mm at 192 dpi is 75.59 pixels, truncated to 75.
    DrawFlagMarker(onPrinter, TCanvasProy(), {10.0, 10.0});
    const std::vector<TCanvasRecord> lines = printer.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<int> {75, 75, 83, 75}));
    EXPECT_EQ(lines[1].args, (std::vector<int> {83, 75, 99, 59}));
    EXPECT_EQ(printer.records().back().args, (std::vector<int> {99, 59, 99, 59, 115, 43, 143, 43, 127, 59}));
}

TEST_F(StyledDrawing, WidePolylineUsesAGeometricPenAndRestoresThePrevious)
{
    // Width 4 makes the routine draw with a geometric pen; the old pen must be back afterwards, or
    // later shapes would inherit the change.
    const TCanvasPen wide {0xFF, 4, 1, TPenMode::Copy, false};
    canvas.setPen(wide);
    DrawPolylineMm({{mm(1), mm(2)}, {mm(3), mm(4)}}, mode);
    EXPECT_EQ(canvas.records().back().args, (std::vector<int> {1, 2, 1, 2, 3, 4}));
    EXPECT_TRUE(canvas.records().back().pen.geometric);
    EXPECT_EQ(canvas.pen(), wide);

    // Width 1 keeps the ordinary pen. If the single point drew nothing, the last record would
    // still show the geometric pen from above.
    canvas.setPen({0xFF, 1, 1, TPenMode::Copy, false});
    DrawPolylineMm({{mm(1), mm(2)}}, mode);
    EXPECT_FALSE(canvas.records().back().pen.geometric);

    canvas.clear();
    DrawPolylineMm({}, mode);
    DrawPolygon({}, mode);
    EXPECT_TRUE(canvas.records().empty());
    // Unlike the polyline, the polygon takes canvas pixels, and fractions are cut off: 10.5
    // becomes 10.
    DrawPolygon({{1.9, 2.2}, {10.5, 3}}, mode);
    EXPECT_EQ(canvas.records().back().args, (std::vector<int> {1, 2, 10, 3}));
}

TEST_F(StyledDrawing, TextSitsOnTheBottomWithItsOwnAlignmentCodes)
{
    struct Case
    {
        int code;
        unsigned horizontal;
    };
    const Case cases[] = {{0, textflags::Center}, {1, textflags::Left}, {2, textflags::Right}};
    for (const Case &c : cases) {
        DrawTextInRect(&canvas, 1.5, 2.5, 100.9, 20.2, QStringLiteral("x"), c.code);
        const TCanvasRecord r = canvas.records().back();
        EXPECT_EQ(r.flags, c.horizontal | textflags::SingleLine | textflags::Bottom) << c.code;
        // The edges are truncated after adding: 1.5 + 100.9 = 102.4 gives 102, while truncating
        // the parts first would give 101.
        EXPECT_EQ(r.args, (std::vector<int> {1, 2, 102, 22}));
    }
    TCanvasProy style;
    style.font.SetFont(QStringLiteral("宋体"), 9, 0x0000FF);
    DrawStyledText(mode, style, {0, 0}, 50, 10, QString(), 0);
    EXPECT_EQ(canvas.records().back().textColor, 0x0000FF);
    EXPECT_EQ(canvas.records().back().text, QString());
}

TEST_F(StyledDrawing, DashedLinesReadTheSpacingInExportAndPrintingOnly)
{
    struct Case
    {
        int kind;
        const char *dotInv;
        double width;
        int reads;
        // Dot and step are in pixels. With spacing 3 the step equals width × (1 + 3): 4 for width
        // 1.0, 2 for 0.5 and 8 for 2.0. At 0.2 the dot is held at 1 and the step at 2, which
        // leaves a gap of one pixel.
        int dotWidth;
        int step;
    };
    // step 0: one geometric dotted line.
    const Case cases[] = {
        {0, "3", 1.0, 0, 0, 0},
        {6, "3", 1.0, 0, 0, 0},
        {8, "3", 1.0, 0, 0, 0},
        {7, nullptr, 1.0, 1, 0, 0},
        {9, "1", 1.0, 1, 0, 0},
        {7, "3", 1.0, 1, 1, 4},
        {9, "3", 0.5, 1, 1, 2},
        {9, "3", 0.2, 1, 1, 2},
        {9, "3", 2.0, 1, 2, 8},
    };
    for (const Case &c : cases) {
        // Without this the row with no spacing would find the value of an earlier row.
        settings.values.clear();
        if (c.dotInv)
            settings.values[QStringLiteral("PertConfig/DotInv")] = QString::fromLatin1(c.dotInv);
        settings.reads = 0;
        canvas.clear();
        TPertDrawMode kind;
        kind.Set(&canvas, c.kind, 100, 100);
        DrawDashedLineH(0, 20, 5, c.width, 0x0000FF, kind);
        const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
        EXPECT_EQ(settings.reads, c.reads) << c.kind;
        // Kinds 7 and 9 end here too when the spacing is absent or 1: the setting is read, but the
        // line is drawn in one piece.
        if (c.step == 0) {
            ASSERT_EQ(lines.size(), 1u) << c.kind;
            EXPECT_EQ(lines[0].args, (std::vector<int> {0, 5, 20, 5}));
            EXPECT_EQ(lines[0].pen.style, 2);
            EXPECT_TRUE(lines[0].pen.geometric);
            EXPECT_EQ(lines[0].pen.color, 0x0000FF);
            continue;
        }
        ASSERT_GE(lines.size(), 2u) << c.kind << " " << c.width;
        EXPECT_EQ(lines[1].args[0] - lines[0].args[0], c.step) << c.width;
        EXPECT_EQ(lines[0].args[2] - lines[0].args[0], c.dotWidth) << c.width;
        EXPECT_EQ(lines[0].pen.width, c.dotWidth);
        EXPECT_EQ(lines[0].pen.color, 0x0000FF);
    }

    settings.values[QStringLiteral("PertConfig/DotInv")] = QStringLiteral("3");
    settings.reads = 0;
    canvas.clear();
    TPertDrawMode printing;
    printing.Set(&canvas, 9, 100, 100);
    DrawDashedLineV(5, 0, 8, 1.0, 0, printing);
    EXPECT_EQ(settings.reads, 1);
    // With a step of 4 the dots start at 0, 4 and 8, so the end of the line gets one too.
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("lineTo")).size(), 3u);
}

TEST_F(StyledDrawing, ResourceAxisLabelsFromTheBottomUp)
{
    // A maximum of 10 over 4 scale steps gives 2.5 per tick; whole values are written without
    // decimals, the others with two.
    DrawResourceValueAxis(document, mode, {mm(50), mm(10)}, mm(400), 10.0, QStringLiteral("人"));
    const std::vector<TCanvasRecord> labels = texts();
    ASSERT_EQ(labels.size(), 5u);
    const QString expected[] = {"2.50", "5", "7.50", "10"};
    // Bottom 130, bar height 100: ticks at 105, 80, 55, 30.
    const int ticks[] = {105, 80, 55, 30};
    const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(labels[i].text, expected[i]);
        EXPECT_EQ(labels[i].args[1], ticks[i] - 6);
        // The text ends where the 5 pixel tick begins: "2.50" is 40 wide and starts at 50 - 5 - 40
        // = 5.
        EXPECT_EQ(labels[i].args[0], 50 - 5 - labels[i].text.size() * 10);
        EXPECT_EQ(labels[i].textColor, 0x112233);
        // Each tick, then its grid line.
        EXPECT_EQ(lines[2 * i].args, (std::vector<int> {45, ticks[i], 50, ticks[i]}));
        EXPECT_EQ(lines[2 * i].pen.color, 0xB4B400);
        EXPECT_EQ(lines[2 * i + 1].args, (std::vector<int> {50, ticks[i], 400, ticks[i]}));
        EXPECT_EQ(lines[2 * i + 1].pen.color, 0xCCCCCC);
    }
    EXPECT_EQ(labels[4].text, QStringLiteral("人"));
    // 130 - 100 - 5 - 1.6 * 12 = 5.8.
    EXPECT_EQ(labels[4].args, (std::vector<int> {55, 5}));
    // Four ticks with their grid lines make 8; the left, bottom and right borders follow, with
    // none along the top.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[8].args, (std::vector<int> {50, 10, 50, 130}));
    EXPECT_EQ(lines[9].args, (std::vector<int> {50, 130, 400, 130}));
    EXPECT_EQ(lines[10].args, (std::vector<int> {400, 10, 400, 130}));
}

TEST_F(StyledDrawing, ResourceAxisWithoutAScaleCountHasOneTickAtTheBarTop)
{
    // Zero steps cannot divide the maximum, so the full value stands alone at the bar top, 130 -
    // 100 = 30. The second label is the unit, recorded although empty.
    document.scaleCount = 0;
    DrawResourceValueAxis(document, mode, {mm(50), mm(10)}, mm(400), 7.5, QString());
    const std::vector<TCanvasRecord> labels = texts();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, QStringLiteral("7.50"));
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("lineTo"))[0].args, (std::vector<int> {45, 30, 50, 30}));
}

TEST_F(StyledDrawing, PercentAxis)
{
    struct Case
    {
        double divisions;
        std::vector<QString> labels;
        std::vector<int> ticks;
    };
    // Ticks run from the top down, height over divisions apart: 80 / 2.5 = 32 gives 10, 42 and 74,
    // while the labels fall by 100 / 2.5 = 40 percent. The 0% position gets no tick, and zero
    // divisions draw nothing.
    const Case cases[] = {
        {4, {"100%", "75%", "50%", "25%"}, {10, 30, 50, 70}},
        {2.5, {"100%", "60%", "20%"}, {10, 42, 74}},
        {0, {}, {}},
    };
    for (const Case &c : cases) {
        canvas.clear();
        DrawPercentAxis(document, {mm(50), mm(10)}, mm(80), c.divisions, mode);
        const std::vector<TCanvasRecord> labels = texts();
        const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(labels.size(), c.labels.size()) << c.divisions;
        ASSERT_EQ(lines.size(), 2 * c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, c.labels[i]);
            // A frame line 2 pixels wide makes the tick 10 long.
            EXPECT_EQ(lines[2 * i].args, (std::vector<int> {40, c.ticks[i], 50, c.ticks[i]}));
            EXPECT_EQ(lines[2 * i].pen.color, 0x00AA00);
            EXPECT_EQ(lines[2 * i + 1].args, (std::vector<int> {50, c.ticks[i], 350, c.ticks[i]}));
        }
    }
}

TEST_F(StyledDrawing, HugeDivisionCountsStayBounded)
{
    // Following this count would put an endless row of labels within 80 pixels; the drawing has to
    // stop at a bound.
    DrawPercentAxis(document, {mm(50), mm(10)}, mm(80), 2e9, mode);
    EXPECT_LE(texts().size(), 1000u);
}

TEST_F(StyledDrawing, NothingIsDrawnWithoutACanvas)
{
    // Left as constructed, the mode has no canvas, and the calls below must return without using
    // one or reading the settings.
    TPertDrawMode none;
    DrawLineInStyle(none, TCanvasProy(), {0, 0}, {1, 1});
    DrawFlagMarker(none, TCanvasProy(), {0, 0});
    DrawDashedLineH(0, 10, 0, 1, 0, none);
    DrawResourceValueAxis(document, none, {0, 0}, 10, 1, QString());
    DrawPercentAxis(document, {0, 0}, 10, 4, none);
    EXPECT_EQ(settings.reads, 0);
}
