/*
 * Checks a single scale row: its record formats, the rules that choose how many days or hours
 * share a label, and the drawing of its cells, ticks and name. The step rules work from a day
 * width in millimetres, so the drawing tests set that width first to reach the step they want. The
 * row then draws on a recording canvas and adds grid and division line positions, in millimetres,
 * to a collector passed in by the test. Labels, strokes and collected positions are compared with
 * values worked out from the day width.
 */
#include "render/Projectscale.h"

#include "ScaleRowFixture.h"
#include "foundation/LcFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <set>

namespace {

// Builds an equal row on every call, so a second call can serve as the reference for a row that
// should not have changed. The tick spacing is left alone; tests that need it set it themselves.
Tprojectscale changedRow()
{
    Tprojectscale row = MakeRow(QStringLiteral("工程标尺"));
    row.NameColumnWidth = 80;
    row.LineWidth = 2;
    row.Reserved1 = 4;
    row.Reserved2 = 5;
    row.Height = 24;
    row.ReservedColour = 0x123456;
    row.AddsGridLines = true;
    row.AddsDivisionLines = true;
    row.TickFont.SetFont(QStringLiteral("黑体"), 10, 0xFF);
    return row;
}

TEST(ProjectscaleRecordTest, RoundTripIsEqualWhateverTheTickSpacing)
{
    Tprojectscale row = changedRow();
    // Neither the record nor the comparison carries this value: the loaded row has 1.0 and still
    // counts as equal.
    row.MinTickSpacing = 3.5;
    ByteWriter out;
    row.SaveToFile(out);
    ByteReader in(out.take());
    Tprojectscale read = MakeRow(QString());
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(row));
    EXPECT_DOUBLE_EQ(read.MinTickSpacing, 1.0);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(read.IsEqual(MakeRow(QStringLiteral("工程标尺"))));
}

TEST(ProjectscaleRecordTest, ShortVersion3ListsZeroTheMissingFields)
{
    ByteWriter out;
    out.writeInt32(3);
    // The entries are taken by position, and the fourth is the first reserved number. The second
    // reserved number and the height lie past the end, so they become 0 and do not keep the 5 and
    // 24 of changedRow.
    TLcFile::WriteIntList(std::vector<int> {70, 2, 5, 9}, out);
    TLcFile::WriteIntList(std::vector<int> {0x00808000, 0x111111}, out);
    // A single flag fills the grid-line setting, and the missing second one reads as false
    // although the row started with true.
    TLcFile::WriteBoolList({true}, out);
    TLcFile::WriteStringList({}, out);
    TLcFont().SaveToFile(out);
    TLcFont().SaveToFile(out);
    ByteReader in(out.take());
    Tprojectscale row = changedRow();
    row.LoadFromFile(in);
    EXPECT_EQ(row.NameColumnWidth, 70);
    EXPECT_EQ(row.Reserved1, 9);
    EXPECT_EQ(row.Reserved2, 0);
    EXPECT_EQ(row.Height, 0);
    EXPECT_TRUE(row.AddsGridLines);
    EXPECT_FALSE(row.AddsDivisionLines);
    EXPECT_TRUE(row.Name.isEmpty());
}

TEST(ProjectscaleRecordTest, Version2KeepsWhatItDoesNotHold)
{
    ByteWriter out;
    out.writeInt32(2);
    // Version 2 stores plain fields one after another, without lists, so the order of these writes
    // is the format itself.
    WriteCodePageString(out, QStringLiteral("月"));
    out.writeInt32(30); // height
    out.writeInt32(90); // name column
    out.writeInt32(0);
    TLcFont().SaveToFile(out);
    TLcFont().SaveToFile(out);
    out.writeInt32(0);
    out.writeInt32(3); // line width
    for (int i = 0; i < 3; ++i)
        out.writeInt32(0);
    out.writeInt32(8); // reserved 1
    out.writeByte(1);
    ByteReader in(out.take());
    Tprojectscale row = changedRow();
    // Turned off first, so that the final byte of the record visibly turns it on again.
    row.AddsGridLines = false;
    row.MinTickSpacing = 2.0;
    row.LoadFromFile(in);
    EXPECT_EQ(row.Name, QStringLiteral("月"));
    EXPECT_EQ(row.Height, 30);
    EXPECT_EQ(row.NameColumnWidth, 90);
    EXPECT_EQ(row.LineWidth, 3);
    EXPECT_EQ(row.Reserved1, 8);
    EXPECT_TRUE(row.AddsGridLines);
    // From here on the values are those the row had before loading, since version 2 has no place
    // for them.
    EXPECT_EQ(row.Reserved2, 5);
    EXPECT_EQ(row.ReservedColour, 0x123456);
    EXPECT_TRUE(row.AddsDivisionLines);
    EXPECT_DOUBLE_EQ(row.MinTickSpacing, 2.0);
    EXPECT_TRUE(in.atEnd());
}

TEST(ProjectscaleRecordTest, OtherVersionsReadNothingMore)
{
    for (std::int32_t version : {1, 0, -4}) {
        ByteWriter out;
        out.writeInt32(version);
        // This number must stay unread: for these versions the loader stops after the four version
        // bytes, at position 4.
        out.writeInt32(77);
        ByteReader in(out.take());
        Tprojectscale row = changedRow();
        row.LoadFromFile(in);
        EXPECT_TRUE(row.IsEqual(changedRow())) << version;
        EXPECT_EQ(in.position(), 4) << version;
    }
}

TEST(ProjectscaleRecordTest, OldFormatSetsFontsFromFaceSizeAndColour)
{
    ByteWriter out;
    // The old format has no version number and starts with the name. The name font has an extra
    // byte between size and colour which the tick font lacks, and the height comes last.
    WriteCodePageString(out, QStringLiteral("日"));
    WriteCodePageString(out, QStringLiteral("宋体"));
    out.writeInt32(11);
    out.writeByte(0);
    out.writeInt32(0x0000FF);
    out.writeInt32(66); // name column
    out.writeInt32(0);
    WriteCodePageString(out, QStringLiteral("黑体"));
    out.writeInt32(7);
    out.writeInt32(0x00FF00);
    out.writeInt32(0);
    out.writeInt32(2); // line width
    for (int i = 0; i < 3; ++i)
        out.writeInt32(0);
    out.writeInt32(3); // reserved 1
    out.writeByte(1);
    out.writeInt32(22); // height
    ByteReader in(out.take());
    Tprojectscale row = MakeRow(QString());
    row.LoadFromOldFile(in);
    EXPECT_EQ(row.Name, QStringLiteral("日"));
    EXPECT_EQ(row.NameFont.Font().name(), QStringLiteral("宋体"));
    EXPECT_EQ(row.NameFont.Font().size(), 11);
    EXPECT_EQ(row.NameFont.Font().color(), 0x0000FF);
    EXPECT_EQ(row.TickFont.Font().name(), QStringLiteral("黑体"));
    EXPECT_EQ(row.TickFont.Font().size(), 7);
    EXPECT_EQ(row.NameColumnWidth, 66);
    EXPECT_EQ(row.LineWidth, 2);
    EXPECT_EQ(row.Reserved1, 3);
    EXPECT_TRUE(row.AddsGridLines);
    EXPECT_EQ(row.Height, 22);
    EXPECT_TRUE(in.atEnd());
}

TEST(ProjectscaleStepTest, ProjectDayLabelStepByDayWidth)
{
    const struct
    {
        double dayWidth;
        // In these cases the chosen step gives a label at least 7 mm: 2 days of 3.6 mm make 7.2,
        // and 10 days of 0.7 mm make 7, where 5 days would give only 3.5.
        double step;
    } cases[] = {{3.6, 2}, {1.0, 10}, {0.3, 30}, {0.15, 60}, {2.0, 5}, {0.7, 10}, {0.55, 15}, {20.0, 1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Tprojectscale::ProjectDayLabelStep(c.dayWidth), c.step) << c.dayWidth;
}

TEST(ProjectscaleStepTest, HourStepByCalendarAndRoom)
{
    const struct
    {
        int hours;
        double dayWidth;
        double label;
        int step;
    } cases[] = {
        {24, 10.0, 3.0, 8},
        {12, 10.0, 3.0, 4},
        {8, 10.0, 3.0, 4},
        {24, 100.0, 3.0, 1},
        {24, 3.5, 3.0, 24},
        {10, 100.0, 3.0, 0},
        {24, 2.0, 3.0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Tprojectscale::HourStepFor(c.hours, c.dayWidth, c.label), c.step) << c.hours << " " << c.dayWidth;
}

TEST(ProjectscaleStepTest, DayStepByRoom)
{
    const struct
    {
        double dayWidth;
        // A step whose width only equals the 3 mm label is not always enough: at 1 mm a day the
        // step is 4, not 3. The step stops at 30, even at 0.05 mm where 30 days cover just 1.5 mm.
        int step;
    } cases[] = {{4.0, 1}, {1.0, 4}, {0.35, 9}, {0.32, 10}, {0.25, 10}, {0.2, 15}, {0.11, 30}, {0.05, 30}};
    for (const auto &c : cases)
        EXPECT_EQ(Tprojectscale::DayStepFor(c.dayWidth, 3.0), c.step) << c.dayWidth;
}

class ScaleRowDrawTest : public ::testing::Test
{
protected:
    // Dates passed as the last one mark the end of the span, so day(0) to day(6) covers six days.
    double day(int n) const { return document.calendar.GetStartDate() + n; }
    TPosition2D origin() const { return TPosition2D(100.0, 0.0); }

    ScaleRowCanvas c;
    FakeScaleDocument document;
    TGridLine lines;
};

TEST_F(ScaleRowDrawTest, ProjectDaysNumberEverySecondDayWithLongAndThirdTicks)
{
    document.SetDayWidthMm(3.6);
    Tprojectscale row = MakeRow(QStringLiteral("工程标尺"));
    row.AddsGridLines = true;
    row.DrawProjectDays(day(0), day(6), 1.0, origin(), lines, false, document, c.mode);
    EXPECT_EQ(c.texts(), (QStringList {"2", "4", "6"}));
    // A set, because strokes may fall on the same x and only distinct positions should count.
    std::set<int> longTicks;
    for (int x : c.ticksFrom(0, 6))
        longTicks.insert(x);
    EXPECT_EQ(longTicks.size(), 6u);
    // Three short ticks for each of the six days.
    EXPECT_EQ(c.ticksFrom(0, 3).size(), 18u);
    EXPECT_EQ(lines.gridLines.size(), 3u);
    // At 3.6 mm a day the labels step by 2 days, so the first grid line lies 7.2 mm from the row's
    // left edge.
    EXPECT_NEAR(lines.gridLines[0], ScreenPixelsToMm(100.0) + 7.2, 1e-9);
}

TEST_F(ScaleRowDrawTest, TicksAtAnOriginBeyondTheIntRangeStayInsideIt)
{
    // A band origin read from a file can lie anywhere.
    document.SetDayWidthMm(3.6);
    // Converting a double beyond the int range to int is undefined in C++, so the row has to limit
    // these heights before it makes pixels of them.
    for (const double y : {1e12, -1e12}) {
        SCOPED_TRACE(y);
        ScaleRowCanvas canvas;
        MakeRow(QString()).DrawProjectDays(day(0), day(2), 1.0, TPosition2D(100.0, y), lines, false, document, canvas.mode);
        // Held where every surface ends.
        const int edge = y > 0 ? PixelReach : -PixelReach;
        int ticks = 0;
        for (const TCanvasRecord &r : canvas.canvas.recordsOf(QStringLiteral("lineTo")))
            if (r.args[0] == r.args[2] && r.args[1] == edge) {
                ++ticks;
                // The far end must lie on the same side of zero as the start. Adding the tick
                // length to a value already at the limit of int would flip the sign.
                EXPECT_EQ(r.args[3] > 0, y > 0) << "a tick pushed past the end wraps round";
            }
        // Without this the loop could match no tick and the test would pass without checking
        // anything.
        EXPECT_GT(ticks, 0);
    }
}

TEST_F(ScaleRowDrawTest, ProjectDayStepIsRaisedToTheFrameMinimum)
{
    document.SetDayWidthMm(3.6);
    // A width of 3.6 mm alone gives step 2; the minimum of 5 passed here wins, so the labels are 5
    // and 10.
    MakeRow(QString()).DrawProjectDays(day(0), day(10), 5.0, origin(), lines, false, document, c.mode);
    EXPECT_EQ(c.texts(), (QStringList {"5", "10"}));
}

TEST_F(ScaleRowDrawTest, ProjectDaysByMonthCountWithinThirtyDays)
{
    document.SetDayWidthMm(10.0);
    document.grid.scaleGridSet.projectDaysByMonth = 1;
    MakeRow(QString()).DrawProjectDays(day(0), day(61), 1.0, origin(), lines, false, document, c.mode);
    const QStringList texts = c.texts();
    ASSERT_EQ(texts.size(), 61);
    // Indexes start at 0, so text 29 belongs to day 30. Day 31 starts again at 1 although May has
    // 31 days, because the periods are a fixed 30 days long.
    EXPECT_EQ(texts[29], "30");
    EXPECT_EQ(texts[30], "1");
    EXPECT_EQ(texts[59], "30");
}

TEST_F(ScaleRowDrawTest, NarrowProjectDaysGetHalfTicksEverySecondDay)
{
    document.SetDayWidthMm(0.5);
    MakeRow(QString()).DrawProjectDays(day(0), day(10), 1.0, origin(), lines, false, document, c.mode);
    const std::vector<int> half = c.ticksFrom(0, 3);
    // Ticks stand after days 2, 4, 6 and 8. The end of day 10 closes the row and gets no half
    // tick.
    ASSERT_EQ(half.size(), 4u);
    const double twoDays = MmToScreenPixels(1.0);
    for (std::size_t i = 0; i < half.size(); ++i)
        EXPECT_EQ(half[i], int(100.0 + twoDays * double(i + 1))) << i;
}

TEST_F(ScaleRowDrawTest, HoursAreNumberedAtTheStepThatFits)
{
    document.SetDayWidthMm(10.0);
    Tprojectscale row = MakeRow(QString());
    // The label width depends on the font, so the expected step is worked out with the same rule
    // the row uses.
    const int step = Tprojectscale::HourStepFor(24, 10.0, row.LabelWidthMm());
    // Must stop the test here, as a step of 0 would keep the loop below from ever ending.
    ASSERT_GT(step, 0);
    row.DrawHours(day(0), day(1), origin(), lines, true, document, c.mode);
    QStringList expected;
    for (int h = step; h <= 24; h += step)
        expected << QString::number(h);
    EXPECT_EQ(c.texts(), expected);
    const auto names = c.canvas.recordsOf(QStringLiteral("textRect"));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text, QStringLiteral("小时"));
}

TEST_F(ScaleRowDrawTest, ACalendarWithoutHourStepsDrawsOnlyDayCells)
{
    // Ten hours a day has no usable hour step, so only the line closing each of the three days
    // remains.
    document.calendar.SetHoursPerDay(10);
    document.SetDayWidthMm(10.0);
    MakeRow(QString()).DrawHours(day(0), day(3), origin(), lines, false, document, c.mode);
    EXPECT_TRUE(c.texts().isEmpty());
    EXPECT_EQ(c.canvas.recordsOf(QStringLiteral("lineTo")).size(), 3u);
}

TEST_F(ScaleRowDrawTest, CellsThatWouldNotAdvanceStillEnd)
{
    // A damaged row (negative line width) and frame (minimum step 0) give a day step
    // of 0; with a fractional last date the cells must still move on day by day.
    document.SetDayWidthMm(10.0);
    Tprojectscale row = MakeRow(QString());
    row.LineWidth = -1000;
    TScaleGridSet days;
    days.dayMode = 0;
    // The span of 2.5 days gives three cells, two whole ones and a half one, each with one line.
    row.DrawDays(day(0), day(2) + 0.5, days, 0.0, origin(), lines, false, document, c.mode);
    EXPECT_EQ(c.canvas.recordsOf(QStringLiteral("lineTo")).size(), 3u);
}

// A time axis a file makes span 1e281 days, shown through a narrow window far along
// it: each day row passes over the cells left of the window, however many the span
// holds, and draws the few the window shows.
TEST_F(ScaleRowDrawTest, DayRowsOverAnAxisOfE281DaysDrawOnlyTheWindowsCells)
{
    document.SetDayWidthMm(3.6);
    // A double this large cannot hold single days: adding 1 to it changes nothing. Cells therefore
    // have to be counted from the start or the window, not stepped towards this end.
    const double last = day(0) + 1e281;
    TScaleGridSet days;
    days.dayMode = 0;
    const struct
    {
        const char *name;
        std::function<void(const Tprojectscale &, TGridLine &, ScaleRowCanvas &)> draw;
    } rows[] = {
        {"project days",
            [&](const Tprojectscale &row, TGridLine &lines, ScaleRowCanvas &canvas) {
                row.DrawProjectDays(day(0), last, 1.0, origin(), lines, false, document, canvas.mode);
            }},
        {"days",
            [&](const Tprojectscale &row, TGridLine &lines, ScaleRowCanvas &canvas) {
                row.DrawDays(day(0), last, days, 1.0, origin(), lines, false, document, canvas.mode);
            }},
        {"project periods",
            [&](const Tprojectscale &row, TGridLine &lines, ScaleRowCanvas &canvas) {
                row.DrawProjectPeriods(day(0), last, 7.0, origin(), lines, false, document, canvas.mode);
            }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        ScaleRowCanvas canvas;
        // The window is 400 pixels wide and begins far from the row's start at 100, so a row must
        // skip ahead to reach it.
        canvas.mode.clipRect = TRectdb(100000.0, 0.0, 100400.0, 10000.0);
        TGridLine gridLines;
        r.draw(MakeRow(QString()), gridLines, canvas);
        // Shows that the row did reach the window, since drawing nothing would also satisfy the
        // limit below.
        EXPECT_FALSE(canvas.texts().isEmpty());
        // The window's cells, not the thousands left of it.
        EXPECT_LT(canvas.canvas.records().size(), 5000u);
    }
}

class DayRowTest : public ScaleRowDrawTest
{
protected:
    // A day width at which the row's day step comes out as `step`.
    void widthForStep(const Tprojectscale &row, double fraction)
    {
        // Ties the day width to the label width, so the step does not depend on the font. A
        // fraction of 1/4.5 makes a label 4.5 days wide, which leads to step 5.
        document.SetDayWidthMm(row.LabelWidthMm() * fraction);
    }
    QString nameText() const
    {
        const auto names = c.canvas.recordsOf(QStringLiteral("textRect"));
        // The marker keeps a missing name cell apart from one drawn with an empty name, which the
        // thirty-day test relies on.
        return names.empty() ? QStringLiteral("<none>") : names.back().text;
    }
};

TEST_F(DayRowTest, FiveDayCellsLabelTheirLastDayAndTheNarrowRestJoins)
{
    Tprojectscale row = MakeRow(QStringLiteral("日"));
    widthForStep(row, 1.0 / 4.5);
    TScaleGridSet set;
    set.dayMode = 0;
    row.DrawDays(day(0), day(21), set, 1.0, origin(), lines, true, document, c.mode);
    // The cells end at days 5, 10, 15 and 20. The one day left is too narrow for a cell of its
    // own, so the last cell grows and is labelled 21.
    EXPECT_EQ(c.texts(), (QStringList {"5", "10", "15", "21"}));
    EXPECT_EQ(nameText(), QStringLiteral("日"));
}

TEST_F(DayRowTest, TenDayPeriodsInDayMode2)
{
    Tprojectscale row = MakeRow(QStringLiteral("日"));
    widthForStep(row, 1.0 / 9.5);
    row.AddsGridLines = true;
    // May and June give three ten-day periods each. The first grid line falls on 11 May, where the
    // second period begins, and the name cell changes from 日 to 旬.
    row.DrawDays(
        day(0), datetime::encodeDate(2024, 7, 1), TScaleGridSet(), 1.0, origin(), lines, true, document, c.mode);
    EXPECT_EQ(c.texts(), (QStringList {"上", "中", "下", "上", "中", "下"}));
    EXPECT_EQ(nameText(), QStringLiteral("旬"));
    ASSERT_GE(lines.gridLines.size(), 2u);
    EXPECT_NEAR(
        lines.gridLines[0], document.DateToXMm(ScreenPixelsToMm(100.0), datetime::encodeDate(2024, 5, 11)), 1e-9);
}

TEST_F(DayRowTest, AThirtyDayStepInDayMode2DrawsNoCellsAndAnEmptyName)
{
    Tprojectscale row = MakeRow(QStringLiteral("日"));
    widthForStep(row, 1.0 / 40.0);
    row.DrawDays(day(0), day(90), TScaleGridSet(), 1.0, origin(), lines, true, document, c.mode);
    EXPECT_TRUE(c.texts().isEmpty());
    EXPECT_TRUE(c.canvas.recordsOf(QStringLiteral("lineTo")).empty());
    // The name cell is drawn, but its text is empty; a cell left out would give the marker
    // instead.
    EXPECT_EQ(nameText(), QString());
}

TEST_F(DayRowTest, WeekdayRowShowsTheLastWeekdayOfEachCell)
{
    Tprojectscale row = MakeRow(QStringLiteral("星期"));
    // A day 1.5 labels wide has room for its own label, so each cell holds one day.
    widthForStep(row, 1.5);
    TScaleGridSet set;
    set.dayMode = 1;
    row.DrawDays(day(0), day(3), set, 1.0, origin(), lines, true, document, c.mode);
    // 1 May 2024 is a Wednesday.
    EXPECT_EQ(c.texts(), (QStringList {"三", "四", "五"}));
    EXPECT_EQ(nameText(), QStringLiteral("星期"));
}

TEST_F(ScaleRowDrawTest, MonthsShowTheYearWhenTheYearRowIsHidden)
{
    document.SetDayWidthMm(3.6);
    const Tprojectscale row = MakeRow(QStringLiteral("月"));
    row.DrawMonths(day(0), datetime::encodeDate(2024, 6, 1), false, origin(), lines, false, document, c.mode);
    EXPECT_EQ(c.texts(), (QStringList {"5"}));
    c.canvas.clear();
    // The third argument asks for the year in the label, for use when no year row shows it.
    row.DrawMonths(day(0), datetime::encodeDate(2024, 6, 1), true, origin(), lines, false, document, c.mode);
    EXPECT_EQ(c.texts(), (QStringList {"2024.5"}));
}

TEST_F(ScaleRowDrawTest, YearsSplitAtNewYear)
{
    document.SetDayWidthMm(0.5);
    MakeRow(QStringLiteral("年"))
        .DrawYears(day(0), datetime::encodeDate(2025, 3, 1), origin(), lines, false, document, c.mode);
    // Both years are only partly covered, 245 days of 2024 and 59 of 2025, and both still get a
    // label.
    EXPECT_EQ(c.texts(), (QStringList {"2024", "2025"}));
}

TEST_F(ScaleRowDrawTest, ProjectMonthsCutTheLastPeriodAtTheLastDate)
{
    document.SetDayWidthMm(1.0);
    Tprojectscale row = MakeRow(QStringLiteral("工程月"));
    row.AddsDivisionLines = true;
    row.DrawProjectPeriods(day(0), day(75), 30.0, origin(), lines, false, document, c.mode);
    EXPECT_EQ(c.texts(), (QStringList {"1", "2", "3"}));
    ASSERT_EQ(lines.divisionLines.size(), 3u);
    // The 75 days split into 30, 30 and 15. At 1 mm a day the last division line is therefore 15
    // mm after the second, not 30.
    EXPECT_NEAR(lines.divisionLines[2] - lines.divisionLines[1], 15.0, 1e-9);
}

TEST_F(ScaleRowDrawTest, NameCellTakesTheGanttTableWidthInViewMode0)
{
    document.SetDayWidthMm(3.6);
    const Tprojectscale row = MakeRow(QStringLiteral("年"));
    row.DrawYears(day(0), day(10), origin(), lines, true, document, c.mode);
    document.viewMode = TViewMode::Gantt;
    row.DrawYears(day(0), day(10), origin(), lines, true, document, c.mode);
    document.ganttTableWidth = 0.5;
    row.DrawYears(day(0), day(10), origin(), lines, true, document, c.mode);
    const auto names = c.canvas.recordsOf(QStringLiteral("textRect"));
    // Three calls but two name cells, because a Gantt table only 0.5 wide leaves the cell out.
    ASSERT_EQ(names.size(), 2u);
    // The cell ends at the row's left edge, x = 100, and grows to the left: 60 wide from the row's
    // own column, then 150 wide from the Gantt table.
    EXPECT_EQ(names[0].args, (std::vector<int> {40, 0, 100, 20}));
    EXPECT_EQ(names[1].args, (std::vector<int> {-50, 0, 100, 20}));
    EXPECT_EQ(names[0].text, QStringLiteral("年"));
}

TEST_F(ScaleRowDrawTest, TicksTakePrintColoursOnlyOnPagesAndTextsOnEveryOffScreenKind)
{
    document.SetDayWidthMm(3.6);
    // Small distinct numbers show which entry was used: 2 is the text colour and 3 the frame-line
    // colour.
    document.grid.printColors = {1, 2, 3, 4};
    const Tprojectscale row = MakeRow(QString());
    const struct
    {
        int kind;
        std::int32_t line;
        std::int32_t text;
    } cases[] = {{0, 0xB4B400, 0x00FF00}, {6, 0xB4B400, 2}, {9, 3, 2}};
    // At kind 6 the two parts differ: ticks keep the screen colour while texts already take the
    // print colour. Only kind 9 uses print colours for both.
    for (const auto &k : cases) {
        c.canvas.clear();
        c.mode.kind = k.kind;
        row.DrawProjectDays(day(0), day(2), 1.0, origin(), lines, false, document, c.mode);
        ASSERT_FALSE(c.canvas.records().empty());
        EXPECT_EQ(c.canvas.recordsOf(QStringLiteral("lineTo"))[0].pen.color, k.line) << k.kind;
        EXPECT_EQ(c.canvas.recordsOf(QStringLiteral("textOut"))[0].font.color(), k.text) << k.kind;
    }
}

} // namespace
