/*
 * Follows resource quantities from the works of a document through the usage series and the
 * library limits to the drawn chart rows. The first fixture puts works with one resource line each
 * into a network and reads the resulting series, conflicts and columns. The second adds a
 * recording canvas and checks outline points, spans and the recorded draw calls. Horizontal
 * positions depend on the view mode, the displaced days and the calendar, so these are set before
 * any x is read.
 */
#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "model/GanttShowData.h"
#include "model/ResListdt.h"
#include "network/PertgraChartServices.h"
#include "network/PertgraTestAccess.h"
#include "platform/RecordingCanvas.h"
#include "render/Pertgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

// The kind matters beyond its label: with a chart unit outside the three known codes, a labour
// resource still gets a series and a material does not.
const QString Labour = QStringLiteral("人力");

// In these tests march(1) is project day 0, so march(6) is day 5, the day that DisplaceDayFive
// changes.
double march(int day)
{
    return datetime::encodeDate(2024, 3, day);
}

TRecSource carpenter()
{
    TRecSource r(QStringLiteral("1"), QStringLiteral("木工"), Labour);
    // The id comes back as the column index when usage columns are added, while the number "1"
    // identifies the resource in the text fields.
    r.id = 11;
    r.unit = QStringLiteral("工日");
    return r;
}

TRecSource steel()
{
    TRecSource r(QStringLiteral("2"), QStringLiteral("钢筋"), QStringLiteral("材料"));
    r.id = 12;
    r.unit = QStringLiteral("吨");
    return r;
}

// start, end and quantity of every segment, in series order.
std::vector<std::tuple<double, double, double>> segmentsOf(const TResListdt &series)
{
    std::vector<std::tuple<double, double, double>> out;
    for (const auto &segment : series.GetSegments())
        out.emplace_back(segment->GetStart(), segment->GetEnd(), segment->GetQuantity());
    return out;
}

class ResourceUsage : public ::testing::Test
{
protected:
    // A work over [start, start + duration) project days using `quantity` of the resource.
    Tedge *use(double start, double duration, const TRecSource &resource, double quantity)
    {
        // Every call makes two nodes of its own, so the works are not linked and overlap purely by
        // their times.
        Tedge *work = net.work(net.node(start), net.node(start + duration), start, duration);
        TRecSource line = resource;
        line.SetQuantity(quantity);
        TWorkRes entry;
        // The quantity reaches the series undivided by the duration: 3 over four days is a level
        // of 3, and together with an overlapping 5 it gives the maximum of 8 expected below.
        entry.Assign(line, TWorkRes::Total);
        work->GetWorkData()->EditExtras().resList.Add(entry);
        return work;
    }

    TestNetwork net;
};

TEST_F(ResourceUsage, WithoutWorksEverySeriesIsItsBaselineSegment)
{
    const double start = net.doc.GetStartDate();
    const double finish = net.doc.GetFinishDate();
    TResourceChartUnit unit = TResourceChartUnit::None;
    TResListdt usage, labourChart, quantities, yields;
    net.doc.BuildUsageSeries(usage, steel(), nullptr);
    net.doc.BuildChartSeries(labourChart, unit, nullptr, carpenter());
    net.doc.BuildQuantitySeries(quantities, 0);
    net.doc.BuildActualYieldSeries(yields);
    using Segments = std::vector<std::tuple<double, double, double>>;
    // Without usage the series is one zero segment over the whole project and not an empty series.
    EXPECT_EQ(segmentsOf(usage), (Segments {{start, finish, 0.0}}));
    EXPECT_EQ(segmentsOf(labourChart), (Segments {{start, finish, 0.0}}));
    EXPECT_EQ(segmentsOf(quantities), (Segments {{start, finish, 0.0}}));
    EXPECT_EQ(quantities.GetName(), QStringLiteral("gcl"));
    // The yield series has nothing to cover yet, so its single segment both starts and ends at the
    // project start.
    EXPECT_EQ(segmentsOf(yields), (Segments {{start, start, 0.0}}));
    EXPECT_EQ(yields.GetName(), QStringLiteral("trueyield"));
}

TEST_F(ResourceUsage, OverlappingLevelsAddUpAndStayUncutWhateverTheUnit)
{
    // The levels are 3 on days 0 to 2, 8 on days 2 to 4 and 5 on days 4 to 6.
    use(0, 4, carpenter(), 3);
    use(2, 4, carpenter(), 5);
    for (const int code : {1, 2, 3}) {
        SCOPED_TRACE(code);
        net.doc.PertgraSetRef().Resgra.TimeUnit = code;
        TResListdt chart;
        TResourceChartUnit unit = TResourceChartUnit::None;
        net.doc.BuildChartSeries(chart, unit, nullptr, carpenter());
        EXPECT_EQ(int(unit), code);
        TResListdt usage;
        net.doc.BuildUsageSeries(usage, carpenter(), nullptr);
        // The unit is reported back but does not cut the segments, so the chart equals the plain
        // usage series for all three codes.
        EXPECT_TRUE(chart == usage);
        EXPECT_EQ(chart.GetMaxQuantity(), 8.0);
    }
}

TEST_F(ResourceUsage, AChartUnitOutsideTheThreeLeavesMaterialsEmptyAndTheUnitAlone)
{
    use(0, 4, steel(), 8);
    use(0, 4, carpenter(), 2);
    net.doc.PertgraSetRef().Resgra.TimeUnit = 7;
    // Preset to a real value, so that an unknown code overwriting it would be noticed.
    TResourceChartUnit unit = TResourceChartUnit::Day;
    TResListdt materials, labour;
    net.doc.BuildChartSeries(materials, unit, nullptr, steel());
    net.doc.BuildChartSeries(labour, unit, nullptr, carpenter());
    EXPECT_EQ(unit, TResourceChartUnit::Day);
    // No segments at all, unlike the zero baseline segment that a network without works gets.
    EXPECT_EQ(materials.Count(), 0u);
    EXPECT_EQ(labour.GetMaxQuantity(), 2.0);
}

TEST_F(ResourceUsage, TheLibraryMaximumDecidesWhatIsOverTheLimit)
{
    use(0, 4, carpenter(), 3);
    struct Case
    {
        const char *name;
        bool inLibrary;
        double maximum;
        bool over;
    };
    // The work uses 3, and the comparison is strict: a maximum of 2.9 is exceeded and 3.0 is not.
    // Zero is a real limit, while a negative maximum and a missing library entry both mean no
    // limit.
    const std::vector<Case> cases = {
        {"zero", true, 0.0, true},
        {"below", true, 2.9, true},
        {"equal", true, 3.0, false},
        {"above", true, 3.1, false},
        {"no limit", true, -1.0, false},
        {"negative", true, -0.5, false},
        {"not in library", false, 0.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh library for each case, or the maximum of the case before would still apply.
        net.doc.SetResourceLibrary(TPertReslist());
        if (c.inLibrary)
            net.doc.AddLibraryEntry(carpenter(), c.maximum);
        TResListdt over;
        // The series, the conflict list and the search for a work must agree on the same decision.
        EXPECT_EQ(net.doc.BuildOverLimitSeries(over, carpenter(), nullptr), c.over);
        EXPECT_EQ(over.Count() > 0, c.over);
        std::vector<TRecSource> conflicts;
        net.doc.GetConflictResources(conflicts);
        EXPECT_EQ(conflicts.size(), c.over ? 1u : 0u);
        EXPECT_EQ(net.doc.FindOverLimitWork(carpenter()) != nullptr, c.over);
    }
}

TEST_F(ResourceUsage, TheFirstWorkOverTheLimitOnItsOwnIsFound)
{
    net.doc.AddLibraryEntry(carpenter(), 4.0);
    use(0, 2, carpenter(), 3);
    // The three works do not overlap, so the levels are 3, 6 and 3 against a limit of 4, and this
    // one alone exceeds it.
    Tedge *big = use(3, 2, carpenter(), 6);
    use(6, 2, carpenter(), 3);
    std::vector<Tedge *> order;
    net.doc.CollectEdges(order);
    EXPECT_EQ(net.doc.FindOverLimitWork(carpenter()), big);
}

TEST_F(ResourceUsage, TheConflictViewFollowsEditsAndStaysClearedOnceCleared)
{
    net.doc.AddLibraryEntry(carpenter(), 4.0);
    Tedge *work = use(0, 2, carpenter(), 6);
    net.doc.SetCurrentResource(carpenter());
    EXPECT_EQ(net.doc.GetAllocation().currentResource, carpenter());
    ASSERT_EQ(net.doc.GetAllocation().usageSeries.Count(), 1u);

    TWorkRes line;
    TRecSource more = carpenter();
    more.SetQuantity(9);
    line.Assign(more, TWorkRes::Total);
    // The list is emptied before the new line goes in. Otherwise the old 6 would remain and the
    // level would be 15 instead of 9.
    work->GetWorkData()->EditExtras().resList = TWorkReslist();
    work->GetWorkData()->EditExtras().resList.Add(line);
    // The edit goes straight into the work's data, and this call brings the stored series up to
    // date with it.
    net.doc.RefreshCurrentResource();
    EXPECT_EQ(net.doc.GetAllocation().usageSeries.GetMaxQuantity(), 9.0);

    net.doc.ClearCurrentResource();
    EXPECT_EQ(net.doc.GetAllocation().usageSeries.Count(), 0u);
    EXPECT_TRUE(net.doc.GetAllocation().currentResource.IsEmpty());
    // After clearing there is no current resource left, so a refresh must not bring the old series
    // back.
    net.doc.RefreshCurrentResource();
    EXPECT_EQ(net.doc.GetAllocation().usageSeries.Count(), 0u);
}

TEST_F(ResourceUsage, UsageColumnsAreAddedOncePerResourceAndKind)
{
    use(0, 2, carpenter(), 1);
    use(2, 2, steel(), 1);
    use(4, 2, carpenter(), 1);
    // The table already has a column of kind -2 for index 12, the id of steel.
    net.doc.GetGantt().columns = {TGanttShowData(12, -2)};
    std::vector<TGanttShowData> columns;
    // Called twice on the same vector: the second call must add no further column for a resource
    // and kind already there, just as the second carpenter work adds none.
    net.doc.AddResourceUsageColumns(columns);
    net.doc.AddResourceUsageColumns(columns);
    std::vector<std::tuple<int, int, QString>> usage;
    for (const TGanttShowData &c : columns)
        if (c.kind == -2 || c.kind == -3)
            usage.emplace_back(c.kind, c.index, c.GetText());
    // Sorted by kind, index and text, so the expected list does not depend on the order in which
    // columns are added.
    std::sort(usage.begin(), usage.end());
    // Steel gets its daily column but no named usage column, because the table's own column
    // already stands for that kind and index.
    const std::vector<std::tuple<int, int, QString>> expected = {
        {-3, 11, "木工每天用量"},
        {-3, 12, "钢筋每天用量"},
        {-2, 11, "木工用量"},
        // The Gantt table's own column, copied by each call.
        {-2, 12, ""},
        {-2, 12, ""},
    };
    EXPECT_EQ(usage, expected);
}

TEST_F(ResourceUsage, CustomEntriesRefuseABlankNumberAndCollectTheirResources)
{
    TRecSource blank = steel();
    // A number of spaces counts as blank, so the entry is refused and the count stays at 0.
    blank.SetNumber(QStringLiteral("  "));
    net.doc.AddDrawResourceSegment(TRecSource_dt(blank, march(1), march(3)));
    EXPECT_EQ(net.doc.GetCustomDrawResources().Count(), 0);
    net.doc.AddDrawResourceSegment(TRecSource_dt(steel(), march(1), march(3)));
    TRecSource renamed = steel();
    renamed.name = QStringLiteral("圆钢");
    // The renamed resource differs from the stored one by its name alone, so the stored entry is
    // updated and the list still has one source.
    net.doc.UpdateDrawResourceSource(renamed);
    std::vector<TRecSource> sources;
    net.doc.CollectResourceSourceList(sources);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].name, QStringLiteral("圆钢"));
}

class ResourceRows : public ResourceUsage
{
protected:
    ResourceRows() { mode.Set(&canvas, 0, 100, 100); }

    // Builds the outline for spans of equal quantity from the origin {0, 0}, which puts the base
    // line at y = 0.
    std::vector<TPosition2D> outline(const std::vector<std::pair<double, double>> &spans, double level)
    {
        TResListdt series;
        TRecSource r = carpenter();
        r.SetQuantity(level);
        for (const auto &[from, to] : spans)
            series.AddSegment(r, from, to);
        std::vector<TPosition2D> points;
        net.doc.BuildResourceStepOutline(series, {0, 0}, TResourceChartUnit::Day, points);
        return points;
    }

    // Day 5 of the axis is drawn 20 pixels wide; its dates start 12 pixels into it.
    void DisplaceDayFive() { net.doc.AddDisplacement(5.0, 20.0, 12.0); }

    // Declared before the mode that points to it, so it is destroyed after it.
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

TEST_F(ResourceRows, StepsJoinUpToOnePixelApartAndDropToTheBaseLineBeyond)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    use(0, 10, carpenter(), 1);
    // The first segment ends at march(3), day 2, and its end x is the inclusive one. The gap to
    // the second segment is measured from there.
    const double end = net.doc.DayOffsetToXInclusive(0, 2);
    const double perDay = net.doc.DayOffsetToX(0, 4) - net.doc.DayOffsetToX(0, 3);
    // With days wider than a pixel, a gap of about one pixel is less than a day and can be
    // expressed as a fraction of a date.
    ASSERT_GT(perDay, 1.0);
    // The second segment starts where its x is the first one's end x plus the gap
    // (just inside and just beyond one pixel, clear of rounding in the dates).
    const auto startAt = [&](double gap) { return march(1) + (end + gap - net.doc.DayOffsetToX(0, 0)) / perDay; };
    const std::vector<TPosition2D> joined = outline({{march(1), march(3)}, {startAt(0.99), march(6)}}, 2);
    const std::vector<TPosition2D> apart = outline({{march(1), march(3)}, {startAt(1.01), march(6)}}, 2);
    // A segment on its own takes 4 points, so two separate ones take 8. Joining leaves out the two
    // points on the base line between them, which makes 6.
    EXPECT_EQ(joined.size(), 6u);
    EXPECT_EQ(apart.size(), 8u);
    for (const auto *points : {&joined, &apart}) {
        EXPECT_EQ(points->front().y, 0.0);
        EXPECT_EQ(points->back().y, 0.0);
    }
    // Points 3 and 4 are the end of the first step and the start of the second, both down on the
    // base line.
    EXPECT_EQ(apart[3].y, 0.0);
    EXPECT_EQ(apart[4].y, 0.0);
}

TEST_F(ResourceRows, AStepOnADisplacedDayStartsWhereThatDaysDatesStart)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    use(0, 10, carpenter(), 1);
    DisplaceDayFive();
    const double day = net.doc.GetCalendar().DateToDay(march(6), true);
    const double atDate = net.doc.DayOffsetToXAtDate(0, day);
    // If both positions were the same, the comparison below could not tell which of them the
    // outline uses.
    ASSERT_NE(atDate, net.doc.DayOffsetToX(0, day));
    const std::vector<TPosition2D> points = outline({{march(6), march(8)}}, 2);
    ASSERT_EQ(points.size(), 4u);
    // The first two points form the rising edge, so both lie at the x where the dates of the
    // displaced day begin.
    EXPECT_DOUBLE_EQ(points[0].x, atDate);
    EXPECT_DOUBLE_EQ(points[1].x, atDate);
}

TEST_F(ResourceRows, TheScaleFontIsTheNetworkFramesTickFontInEveryView)
{
    TLcFont names;
    // The two fonts differ in family, size and colour, so returning the names' font instead would
    // fail.
    names.SetFont(QStringLiteral("黑体"), 14, 0x0000FF);
    TLcFont ticks;
    ticks.SetFont(QStringLiteral("宋体"), 8, 0x00FF00);
    net.doc.GetNetworkGrid()->SetScaleFonts(names, ticks);
    for (const int view : {0, 5}) {
        SCOPED_TRACE(view);
        net.doc.SetViewMode(ViewModeFromFile(view));
        EXPECT_TRUE(net.doc.GetScaleFont() == ticks);
        EXPECT_TRUE(TPertgraChartServices(net.doc).GetScaleFont() == ticks);
    }
}

TEST_F(ResourceRows, RowsTakeTheTimeScaleEndRestSpansAndFrameLinesOfTheDocument)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    use(0, 10, carpenter(), 1);
    DisplaceDayFive();
    // The time scale runs on well past the project's finish.
    TPrjCalendar calendar = net.doc.GetCalendar();
    // The calendar is changed as a copy and set again. It now ends on march(31), while the work
    // ends on day 10.
    calendar.SetDateRange(march(1), march(31));
    net.doc.SetCalendar(calendar);
    // One rest starts on the displaced day, one lies after the project.
    AddRestPeriod(net.doc, Ttimeintval(march(6), march(7)));
    AddRestPeriod(net.doc, Ttimeintval(march(20), march(21)));
    net.doc.GetNetworkGrid()->rows[Tpertgrid::ProjectDaysRow].LineWidth = 3;

    const TPertgraChartServices services(net.doc);
    EXPECT_DOUBLE_EQ(services.GetRightEdge(10.0), net.doc.GetRightEdge(10.0));
    // The frame's line width is given in pixels and the service returns millimetres.
    EXPECT_DOUBLE_EQ(services.GetFrameLineWidth(), ScreenPixelsToMm(3));
    std::vector<std::pair<TPosition2D, TPosition2D>> expected;
    net.doc.GetRestPeriodSpans(expected);
    // Two rest periods were added. The one after the project's end is left out, so a single span
    // remains.
    ASSERT_EQ(expected.size(), 1u);
    const auto spans = services.GetRestPeriodSpans();
    ASSERT_EQ(spans.size(), 1u);
    // The service passes on the x values of the two corner points, from the same displaced day
    // that the document uses.
    EXPECT_DOUBLE_EQ(spans[0].first, expected[0].first.x);
    EXPECT_DOUBLE_EQ(spans[0].second, expected[0].second.x);
}

TEST_F(ResourceRows, TheSeparatorIsHalfTheBorderOfAShownPageFrame)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    // Steel is not in the library, so its row draws nothing and the one recorded line is the
    // separator.
    net.doc.SetResourceSources({steel()});
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        canvas.clear();
        ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = shown; });
        net.doc.DrawResourceChart({0, 100}, mode);
        const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(lines.size(), 1u);
        // Halved as a floating-point number before scaling and truncation: a border of 3 counts as
        // 1.5, not 1.
        const double half = shown ? net.doc.GetNetworkGrid()->borderWidth / 2.0 : 0.0;
        EXPECT_EQ(lines[0].pen.width, TruncToPixel(half * mode.DpiRatioX()));
    }
}

TEST_F(ResourceRows, PolylinesStopAtTheProjectEndAndCurvesOfNothingLieOnTheOrigin)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    use(0, 3, carpenter(), 1);
    TResListdt series;
    TRecSource r = carpenter();
    r.SetQuantity(2);
    // The segment runs to march(9) although the project ends after 3 days, so the polyline has to
    // be cut off at the project's end.
    series.AddSegment(r, march(1), march(9));
    std::vector<TPosition2D> line;
    net.doc.BuildResourceStepPolyline(series, {0, 0}, TResourceChartUnit::Day, line);
    ASSERT_GT(line.size(), 2u);
    EXPECT_EQ(line.front().y, 0.0);
    EXPECT_EQ(line.back().y, 0.0);
    const double endX = net.doc.GetProjectEndX();
    for (const TPosition2D &p : line)
        EXPECT_LE(p.x, endX);

    r.SetQuantity(0);
    TResListdt idle;
    idle.AddSegment(r, march(1), march(3));
    idle.AddSegment(r, march(3), march(5));
    std::vector<TPosition2D> curve;
    net.doc.BuildResourceCurvePoints(idle, {20, 40}, 0.0, 15, curve);
    // Two segments give three curve points.
    ASSERT_EQ(curve.size(), 3u);
    // With no quantity there is no height to scale by. The exact comparison with the origin's y
    // also fails for a NaN, which a division by zero could produce.
    for (const TPosition2D &p : curve)
        EXPECT_EQ(p.y, 40.0);
}

TEST_F(ResourceRows, NoRowsDrawNothingAndOnlyTimeScaledViewsGetTheSeparator)
{
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    net.doc.DrawResourceChart({0, 100}, mode);
    EXPECT_TRUE(canvas.records().empty());

    // A source the library lacks takes a row but draws nothing itself.
    net.doc.SetResourceSources({steel()});
    // Code 7 is left out, because in the resource chart the rows are the view itself.
    for (const int view : {0, 1, 2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(view);
        canvas.clear();
        net.doc.SetViewMode(ViewModeFromFile(view));
        net.doc.DrawResourceChart({0, 100}, mode);
        const bool separator = view == 1 || view == 5 || view == 6;
        // The single record is the separator, since the row of the missing source adds none.
        EXPECT_EQ(canvas.records().size(), separator ? 1u : 0u);
    }
}

TEST_F(ResourceRows, EveryRowMovesDownEvenBehindAMissingSourceButUndrawnEntriesTakeNone)
{
    net.doc.SetViewMode(TViewMode::ResourceChart);
    use(0, 3, carpenter(), 2);
    // A negative maximum sets no limit, but the entry puts the carpenter into the library, so his
    // row is drawn.
    net.doc.AddLibraryEntry(carpenter(), -1.0);
    net.doc.AddDrawResourceSegment(TRecSource_dt(steel(), march(1), march(2)));
    const TCusDrawRes steelChart = net.doc.GetCustomDrawResources()[0];
    // Switches the first flag off and passes the other two back unchanged, so steel's custom chart
    // is no longer drawn.
    net.doc.SetCustomDrawResourceFlags(
        steelChart.GetNumber(), false, steelChart.cumulativeCurve, steelChart.imbalanceCoefficient);
    net.doc.AddDrawResourceSegment(TRecSource_dt(carpenter(), march(1), march(2)));
    net.doc.SetResourceSources({steel(), carpenter()});
    // Two sources and the carpenter's custom entry. The switched-off steel entry takes no row.
    EXPECT_EQ(net.doc.GetResourceChartRowCount(), 3);

    net.doc.DrawResourceChart({0, 0}, mode);
    // Each drawn row ends with its right line; its bottom is the row's bottom.
    std::vector<int> bottoms;
    const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
    // Keeps vertical lines in the chart's line colour and notes the lower end of each.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].args[0] == lines[i].args[2] && lines[i].pen.color == 0xB4B400)
            bottoms.push_back(std::max(lines[i].args[1], lines[i].args[3]));
    const double row = net.doc.PertgraSetRef().Resgra.Height;
    // The first row belongs to the missing steel source and draws nothing, yet the drawn rows end
    // at 2 and 3 row heights and not at 1 and 2.
    const std::vector<int> expected
        = {TruncToPixel(mode.MmToDeviceX(2 * row)), TruncToPixel(mode.MmToDeviceX(3 * row))};
    ASSERT_GE(bottoms.size(), 2u);
    // A row may draw several vertical lines with the same bottom. They are sorted first because
    // std::unique removes adjacent duplicates only.
    std::sort(bottoms.begin(), bottoms.end());
    bottoms.erase(std::unique(bottoms.begin(), bottoms.end()), bottoms.end());
    EXPECT_EQ(bottoms, expected);
}

} // namespace
