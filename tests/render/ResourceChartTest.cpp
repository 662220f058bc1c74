/*
 * Checks how one resource row is drawn: histogram, bars, scale, row label, limit line, value
 * labels and rest-period gaps. A fake host supplies fixed settings and turns a usage series into
 * points, the drawing functions write to a recording canvas, and the tests read the recorded calls
 * back by operation name, with their coordinates, pens, brushes and texts. Host and canvas belong
 * to the fixture and keep their state between the cases of one test, so loops over a table reset
 * whatever they are about to read.
 */
#include "render/ResourceChart.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "model/AuxChartSets.h"
#include "model/PertReslist.h"
#include "model/PrjCalendar.h"
#include "model/ResListdt.h"
#include "platform/DateTime.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Passed as the third constructor argument of a resource. The series test depends on it: labour
// reaches the host as one piece, while steel of another kind is cut.
const QString Labour = QStringLiteral("人力");

// Dates are day numbers with the time as a fraction, so march(1) + 0.5 is noon on 1 March.
double march(int day)
{
    return datetime::encodeDate(2024, 3, day);
}

class FakeFrame : public TDrawingPageFrame
{
public:
    std::int32_t GetGridLineWidth() const override { return 1; }
    TLcFont GetRulerFont() const override { return {}; }
    std::int32_t GetTextColor(const TPertDrawMode &) const override { return 0x112233; }
};

// A time axis of 10 screen pixels per day from 1 March at x 0; the step points
// follow each segment's start and end.
class FakeHost : public TResourceChartHost
{
public:
    FakeHost() { settings.Fill.style = 0; }

    const TDrawingPageFrame *GetCurrentGrid() const override { return &frame; }
    std::int32_t GetResourceScaleCount() const override { return settings.ScaleCount; }
    double GetResourceChartRowHeight() const override { return settings.Height; }
    double GetResourceBarHeight() const override { return settings.Height - settings.Gap; }
    std::int32_t GetResourceCurveColor(const TPertDrawMode &) const override { return 0xB4B400; }
    double GetResourceLineWidth() const override { return 1; }
    TLcFont GetScaleFont() const override { return {}; }
    std::int32_t GetFrameLineColor(const TPertDrawMode &) const override { return 0x00AA00; }
    std::int32_t GetGridLineColor(const TPertDrawMode &) const override { return 0x00BB00; }
    double GetFrameLineWidth() const override { return 0.3; }
    double GetRightEdge(double x) const override { return x + 100.0; }

    const TResgraSet &GetResourceChartSettings() const override { return settings; }
    const TPertReslist &GetResourceLibrary() const override { return library; }
    double GetLeftOrigin() const override { return 0.0; }
    // Adding the kind makes the colour tell which background was asked for: a brush of 0x300 can
    // only come from kind 0.
    std::int32_t GetBackgroundColor(int kind) const override { return 0x300 + kind; }
    std::int32_t GetFrameTextColor(const TPertDrawMode &) const override { return 0x445566; }
    std::vector<std::pair<double, double>> GetRestPeriodSpans() const override { return restSpans; }
    // The hatch style 4 is what the rest-period test looks for to tell the hatched rectangle from
    // the blanked one.
    void SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &) const override { canvas->setBrush({0x777777, 4}); }
    // The y of each point is the bare rate in the chart unit, not a pixel, and origin.y is not
    // used; turning rates into heights is left to the code under test. The series received is also
    // kept, so that a test can count its segments.
    void BuildResourceStepOutline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const override
    {
        drawnSeries = series;
        for (const auto &segment : series.GetSegments()) {
            const double rate = segment->GetRate(UsageUnitOf(unit), calendar);
            points.push_back({origin.x + x(segment->GetStart()), rate});
            points.push_back({origin.x + x(segment->GetEnd()), rate});
        }
    }
    void BuildResourceStepPolyline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const override
    {
        BuildResourceStepOutline(series, origin, unit, points);
    }
    // No unit is passed to this callback, so the rates are taken per day. It goes through the
    // outline as well and therefore also replaces drawnSeries.
    void BuildResourceAreaPolygon(
        const TResListdt &series, const TPosition2D &origin, std::vector<TPosition2D> &points) const override
    {
        BuildResourceStepOutline(series, origin, TResourceChartUnit::Day, points);
    }

    // 4 March gives (4 - 1) * 10 = 30.
    static double x(double date) { return (date - march(1)) * 10.0; }

    FakeFrame frame;
    TResgraSet settings;
    TPertReslist library;
    TPrjCalendar calendar;
    std::vector<std::pair<double, double>> restSpans;
    // Mutable because the outline callback that fills it is const. It holds only the latest
    // series, not one for each call.
    mutable TResListdt drawnSeries;
};

// Each tuple is first day, end day and quantity. The end is the start of that day: {1, 4, 7} runs
// from 1 March 0:00 to 4 March 0:00, three days long.
TResListdt seriesOf(const TRecSource &resource, const std::vector<std::tuple<int, int, double>> &uses)
{
    TResListdt series;
    for (const auto &[from, to, quantity] : uses) {
        TRecSource r = resource;
        r.SetQuantity(quantity);
        series.AddSegment(r, march(from), march(to));
    }
    return series;
}

TRecSource labour(const QString &unit = QStringLiteral("工日"))
{
    TRecSource r(QStringLiteral("1"), QStringLiteral("木工"), Labour);
    r.unit = unit;
    return r;
}

// Keeps the drawing order, which the histogram tests rely on: the row label is the last text
// written.
std::vector<QString> textsOf(const TRecordingCanvas &canvas)
{
    std::vector<QString> texts;
    for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("textOut")))
        texts.push_back(r.text);
    return texts;
}

class ResourceRow : public ::testing::Test
{
protected:
    ResourceRow()
    {
        host.calendar.SetStartDate(march(1));
        // The mode is given a pointer to the canvas, so clearing the canvas between cases is
        // enough and the mode need not be set again.
        mode.Set(&canvas, 0, 100, 100);
    }

    TRecordingCanvas canvas;
    TPertDrawMode mode;
    FakeHost host;
};

// With four divisions a largest rate of 7 is raised to 8, giving steps of 2, while 8 already
// divides evenly and stays. A rate of 0 must still give four ticks, all "0".
TEST_F(ResourceRow, AxisRoundsTheLargestRateUpToTheDivisions)
{
    struct Case
    {
        double rate;
        std::vector<QString> ticks;
    };
    const std::vector<Case> cases = {
        {7, {"2", "4", "6", "8"}},
        {8, {"2", "4", "6", "8"}},
        {0, {"0", "0", "0", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        canvas.clear();
        DrawResourceHistogram(host, seriesOf(labour(), {{1, 4, c.rate}}), {0, 0}, 100, TResourceChartUnit::Day, false,
            false, host.calendar, mode);
        std::vector<QString> texts = textsOf(canvas);
        // Has to stop the test on a wrong count, since pop_back on an empty list would be
        // undefined.
        ASSERT_EQ(texts.size(), 5u);
        texts.pop_back(); // the row label
        EXPECT_EQ(texts, c.ticks);
    }
}

TEST_F(ResourceRow, ALargestRateOfZeroKeepsEveryPointOnTheBaseLine)
{
    DrawResourceHistogram(
        host, seriesOf(labour(), {{1, 4, 0}}), {0, 0}, 100, TResourceChartUnit::Day, false, false, host.calendar, mode);
    const auto polygons = canvas.recordsOf(QStringLiteral("polygon"));
    ASSERT_EQ(polygons.size(), 1u);
    // The row's origin is at y 0, so its base line lies one row height below.
    const int base = TruncToPixel(MmToScreenPixels(host.settings.Height));
    // The arguments alternate x and y, so the odd indexes are the y values.
    for (std::size_t i = 1; i < polygons[0].args.size(); i += 2)
        EXPECT_EQ(polygons[0].args[i], base);
}

// Bars start every 12 + 3 = 15 pixels. At width 30 a third bar would start on the right edge and
// is not drawn; at 20 the second is cut to 15-20; at 17 only 2 pixels would remain for it, and it
// is dropped.
TEST_F(ResourceRow, BarsAreTwelvePixelsWideWithGapsOfThree)
{
    struct Case
    {
        double width;
        std::vector<std::pair<int, int>> bars;
    };
    const std::vector<Case> cases = {
        {30, {{0, 12}, {15, 27}}},
        {20, {{0, 12}, {15, 20}}},
        {17, {{0, 12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        canvas.clear();
        DrawBarsBetween(host, {0, 2}, {c.width, 2}, 50, 10, mode);
        std::vector<std::pair<int, int>> got;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("rectangle"))) {
            // The top is the base less rate times scale: 50 - 2 * 10 = 30.
            EXPECT_EQ(r.args[1], 30);
            EXPECT_EQ(r.args[3], 50);
            got.emplace_back(r.args[0], r.args[2]);
        }
        EXPECT_EQ(got, c.bars);
    }
}

TEST_F(ResourceRow, TheChartSeriesIsCutForMaterialsAndWholeForLabourOrAnUnknownUnit)
{
    TRecSource steel(QStringLiteral("2"), QStringLiteral("钢筋"), QStringLiteral("材料"));
    struct Case
    {
        const char *name;
        TRecSource resource;
        TResourceChartUnit unit;
        std::size_t drawn;
    };
    const std::vector<Case> cases = {
        {"labour by day", labour(), TResourceChartUnit::Day, 1},
        {"labour by hour", labour(), TResourceChartUnit::Hour, 1},
        {"steel by day", steel, TResourceChartUnit::Day, 3},
        {"steel, unknown unit", steel, TResourceChartUnit::None, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The host keeps the series of the previous case. Without this, a case that hands it
        // nothing would show the old count instead of 0.
        host.drawnSeries.Clear();
        // From noon on 1 March to 6 o'clock on 4 March: a head, whole days and a tail.
        TResListdt series;
        TRecSource r = c.resource;
        r.SetQuantity(6);
        series.AddSegment(r, march(1) + 0.5, march(4) + 0.25);
        DrawResourceUsageChart(host, {0, 0}, series, c.unit, false, false, host.calendar, mode);
        // Steel by day gives three segments: 1 March noon to midnight, 2 and 3 March whole, and
        // the first six hours of 4 March. A count of 0 means that the outline was never asked for
        // or got an empty series.
        EXPECT_EQ(host.drawnSeries.Count(), c.drawn);
    }
}

// An empty unit text drops the whole bracket, including the chart unit, whereas an unknown chart
// unit drops only the part after the slash. The separator is written only before a text that is
// not empty.
TEST_F(ResourceRow, TheLabelNamesTheUnitPerChartUnitAndLeavesOutEmptyTexts)
{
    struct Case
    {
        TResourceChartUnit unit;
        QString unitText;
        QString unbalance;
        QString limit;
        QString label;
    };
    const std::vector<Case> cases = {
        {TResourceChartUnit::Day, "工日", "不均衡系数：1.5", "最大可用量：4",
            "木工(工日/天)；不均衡系数：1.5；最大可用量：4"},
        {TResourceChartUnit::Month, "工日", "", "", "木工(工日/月)"},
        {TResourceChartUnit::Hour, "工日", "", "最大可用量：4", "木工(工日/小时)；最大可用量：4"},
        {TResourceChartUnit::None, "工日", "", "", "木工(工日)"},
        {TResourceChartUnit::Day, "", "", "", "木工"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(ResourceRowLabel(labour(c.unitText), c.unit, c.unbalance, c.limit), c.label);
    }
}

TEST_F(ResourceRow, TheUnbalanceCoefficientIsLeftOutWhenNothingIsUsedOnAverage)
{
    // Seven days at quantity 0: there is a segment, yet the average is zero.
    TResListdt idle = seriesOf(labour(), {{1, 8, 0}});
    DrawResourceHistogram(host, idle, {0, 0}, 100, TResourceChartUnit::Day, false, true, host.calendar, mode);
    EXPECT_EQ(textsOf(canvas).back(), QStringLiteral("木工(工日/天)"));

    canvas.clear();
    TResListdt busy = idle;
    // The temporary series lives until the end of this statement, so its first segment is valid
    // during the call but must not be kept in a reference for later lines.
    busy.AddUsage(*seriesOf(labour(), {{2, 5, 4}}).GetSegments().front(), host.calendar);
    DrawResourceHistogram(host, busy, {0, 0}, 100, TResourceChartUnit::Day, false, true, host.calendar, mode);
    // Only the start is compared; the value of the coefficient is not pinned here.
    EXPECT_TRUE(textsOf(canvas).back().startsWith(QStringLiteral("木工(工日/天)；不均衡系数：")));
}

// The text depends on the limit alone, the line also on the rate being strictly above it: limit 4
// with rate 4 gives the text but no line. Zero is a real limit, while a negative one counts as
// none.
TEST_F(ResourceRow, TheLimitTextNeedsALimitAndTheRedLineAnExcess)
{
    struct Case
    {
        const char *name;
        bool inLibrary;
        double limit;
        double rate;
        QString text;
        bool line;
    };
    const std::vector<Case> cases = {
        {"over", true, 4, 5, "最大可用量：4", true},
        {"equal", true, 4, 4, "最大可用量：4", false},
        {"zero limit", true, 0, 1, "最大可用量：0", true},
        {"no limit", true, -1, 5, "", false},
        {"negative", true, -3, 5, "", false},
        {"not in library", false, 4, 5, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.clear();
        // A fresh library for each case, as an entry left from the one before would give "not in
        // library" a limit.
        host.library = TPertReslist();
        if (c.inLibrary)
            host.library.AddEntry(labour(), c.limit);
        EXPECT_EQ(GetMaxAvailableText(host, labour(), {0, 0}, 100, c.rate, 10, mode), c.text);
        const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u);
        if (c.line) {
            // Red sits in the low byte of these colour values.
            EXPECT_EQ(lines[0].pen.color, 0x0000FF);
            EXPECT_EQ(lines[0].pen.width, 2);
            const int base = TruncToPixel(MmToScreenPixels(host.settings.Height));
            // At 10 pixels per unit a limit of 4 lies 40 pixels above the base line, and a limit
            // of 0 lies on it.
            EXPECT_EQ(lines[0].args[1], base - int(c.limit * 10));
        }
    }
}

// Each value is compared with the point before it, not with the last label written: the second 2
// is skipped, but the last 3 is labelled again because a zero stands between the two.
TEST_F(ResourceRow, PointLabelsSkipRepeatedAndZeroValues)
{
    DrawPointValueLabels(host, {{0, 0}, {10, 2}, {20, 2}, {30, 3}, {40, 0}, {50, 3}}, 50, 1, mode);
    EXPECT_EQ(textsOf(canvas), (std::vector<QString> {"2", "3", "3"}));
}

// A run is labelled once the value changes after it. The 2 held from x 0 to 20 ends in a drop and
// gets its label, the stretch at zero gets none, and the 5 is still running at the last point.
TEST_F(ResourceRow, StepLabelsNameEachEndedRunAboveZeroButNotTheLast)
{
    host.settings.ShowValues = 1;
    DrawStepValueLabels(host, {{0, 0}, {0, 2}, {20, 2}, {20, 0}, {30, 0}, {30, 5}, {40, 5}}, 50, 1, mode);
    const auto labels = canvas.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, QStringLiteral("2"));
    host.settings.ShowValues = 0;
    canvas.clear();
    DrawStepValueLabels(host, {{0, 0}, {0, 2}, {20, 2}, {20, 0}}, 50, 1, mode);
    // With values switched off nothing at all may reach the canvas, not even a pen or font change
    // that it would record.
    EXPECT_TRUE(canvas.records().empty());
}

// The step spans x 10 to 40. Only 12-18 fits inside; 25-45 runs past the right end and 5-15 begins
// before the left one, so neither is drawn, not even in part.
TEST_F(ResourceRow, OnlyRestPeriodsWhollyInsideAStepAreBlanked)
{
    host.restSpans = {{12, 18}, {25, 45}, {5, 15}};
    DrawRestGapsInStep(host, {10, 2}, {40, 2}, {0, 0}, 10, mode);
    const auto rects = canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(rects.size(), 2u); // blanked, then hatched
    EXPECT_EQ(rects[0].args[0], 12);
    EXPECT_EQ(rects[0].args[2], 18);
    // The blanking in the background colour has to come first, or it would cover the hatching.
    EXPECT_EQ(rects[0].brush.color, 0x300);
    EXPECT_EQ(rects[1].brush.style, 4);
    EXPECT_EQ(rects[1].pen.style, 2);
}

} // namespace
