/*
 * Drives a TPertHeader over a small real document and checks what callers get from its rows,
 * pages, zoom, heights, hit tests, work lookup and selection. The header works on the fixture's
 * document through a pointer, so a test can change something through one and read the result from
 * the other. Gantt rows are not there until they are rebuilt or a page is turned, so tests that
 * ask for a row by index build them first. The last test uses the document alone and sends its
 * settings record through it twice.
 */
#include "NetworkFixture.h"

#include "foundation/PertDrawMode.h"
#include "foundation/Rectdb.h"
#include "gantt/Gantt.h"
#include "gantt/GanttCell.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/PertHeader.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A real document and its Gantt chart: work A from day 0 to 2, rows built on
// pages of two rows.
class Facade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = net.work(net.node(0), net.node(2), 0, 2, QStringLiteral("A"));
        net.recalculate();
        // Read, changed and handed back whole, so the settings not named here keep their values.
        TGanttSet settings = header.GetGanttSet();
        settings.PagedDisplay = true;
        settings.MaxRowsPerPage = 2;
        header.SetGanttSet(settings);
    }

    TestNetwork net;
    // Keeps a pointer to the document, so net has to stay declared above it: members are built in
    // this order and destroyed in reverse.
    TPertHeader header {&net.doc};
    Tedge *a = nullptr;
};

TEST_F(Facade, RowQueriesOutsideTheListGiveNone)
{
    header.RebuildGanttRows();
    ASSERT_EQ(header.GetGanttRows().GetCount(), 1);
    // The first row starts where the chart's body starts, with no gap above it.
    EXPECT_DOUBLE_EQ(header.GetRow(0)->position.y, net.doc.GetGantt().GetBodyOrigin().y);
    EXPECT_EQ(header.GetRow(-1), nullptr);
    // With one row the valid indexes end at 0, so 1 is the nearest one past the end and -1 the
    // nearest one before the start.
    EXPECT_EQ(header.GetRow(1), nullptr);
    EXPECT_EQ(header.GetRowWork(1), nullptr);
    EXPECT_EQ(header.GetParentRowAt(-1), nullptr);
    EXPECT_EQ(header.GetRowWork(0), a);
}

TEST_F(Facade, PagesStopAtTheLastAndTheFirst)
{
    // With A this makes three works on pages of two rows: two on page 1 and one on page 2.
    net.work(a->GetEndVertex(), net.node(3), 2, 1, QStringLiteral("B"));
    net.work(a->GetEndVertex(), net.node(4), 2, 2, QStringLiteral("C"));
    net.recalculate();
    // A first page that is not rebuilt stays empty.
    EXPECT_FALSE(header.PrevGanttPage());
    EXPECT_EQ(header.GetGanttRows().GetCount(), 0);
    // Turning the page builds the rows of the new page, so no separate rebuild is needed here.
    EXPECT_TRUE(header.NextGanttPage());
    EXPECT_EQ(net.doc.GetGantt().page, 2);
    EXPECT_EQ(header.GetGanttRows().GetCount(), 1);
    // A refused turn keeps both the page number and the rows already built.
    EXPECT_FALSE(header.NextGanttPage());
    EXPECT_EQ(net.doc.GetGantt().page, 2);
    EXPECT_EQ(header.GetGanttRows().GetCount(), 1);
    EXPECT_TRUE(header.PrevGanttPage());
    EXPECT_EQ(net.doc.GetGantt().page, 1);
    EXPECT_EQ(header.GetGanttRows().GetCount(), 2);
}

TEST_F(Facade, ZoomSetsTheTopScaleRowsByLevel)
{
    // Positions in the flags of the top scale rows, named only for the rows this test looks at.
    constexpr std::size_t year = 0, month = 1, day = 4, hour = 9;
    struct Case
    {
        // The zoom level handed to ZoomTimeScale. With -1 the expected year and month rows depend
        // on whether the day row is shown; the other levels are tried with it shown.
        int level;
        bool dayShown;
        bool year, hour, month;
        // Year and month start the opposite of their expected value when they change.
        bool yearMonthChange;
    };
    const Case cases[] = {
        {-1, true, false, true, true, true},
        {-1, false, true, true, false, false},
        {10, true, false, false, true, true},
        {15, true, true, false, true, true},
        {30, true, true, false, false, true},
    };
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        Tpertgrid::TRowFlags &flags = net.doc.GetNetworkGrid()->topRowFlags;
        flags[day] = c.dayShown;
        // Comparing with != flips the expected value when yearMonthChange is true and keeps it
        // when false. At level 10 the year row should end up off, so it starts as true != false,
        // which is on. In the two cases of level -1 both rows start as they should end.
        flags[year] = c.yearMonthChange != c.year;
        flags[month] = c.yearMonthChange != c.month;
        // Starts opposite to the expected value in every case, so the zoom has to set it each
        // time.
        flags[hour] = !c.hour;
        header.ZoomTimeScale(-1.0, -1.0, c.level);
        // The zoom reads this row but must leave it as it was.
        EXPECT_EQ(flags[day], c.dayShown);
        EXPECT_EQ(flags[hour], c.hour);
        EXPECT_EQ(flags[year], c.year);
        EXPECT_EQ(flags[month], c.month);
    }
}

TEST_F(Facade, ChartHeightsNeverGoDownToZero)
{
    net.doc.SetViewMode(TViewMode::Gantt);
    a->SetGanttRowHeight(4.0);
    // 4 - 5 would be -1, and the height is held at 1.
    header.DecreaseChartHeight(5.0);
    EXPECT_DOUBLE_EQ(a->GetGanttRowHeight(), 1.0);
    // A row height belongs to a work and marks the document as modified. The chart heights below
    // are settings and do not.
    EXPECT_TRUE(net.doc.IsModified());

    TPertgraSet &settings = net.doc.PertgraSetRef();
    struct Case
    {
        int mode;
        // Points into the live settings of the document, so the result is read straight from where
        // the header writes it.
        double *height;
    };
    const Case cases[]
        = {{3, &settings.Resgra.Height}, {6, &settings.Xielvgra.Height}, {8, &settings.ProjectLine.ScaleLineHeight}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        net.doc.SetViewMode(ViewModeFromFile(c.mode));
        // Cleared after the view is switched, so that only the two height calls can set it again.
        net.doc.SetModified(false);
        *c.height = 3.0;
        // 3 + 5 gives 8 with no limit in the way; 8 - 10 would be -2 and is held at 1.
        header.IncreaseChartHeight(5.0);
        EXPECT_DOUBLE_EQ(*c.height, 8.0);
        header.DecreaseChartHeight(10.0);
        EXPECT_DOUBLE_EQ(*c.height, 1.0);
        EXPECT_FALSE(net.doc.IsModified());
    }
}

TEST_F(Facade, BarIsGrabbedOnlyNearItsRightEnd)
{
    // A from day 0 to 2, split at day 2: its bar runs to the end of the last segment.
    header.RebuildGanttRows();
    const double left = header.GetGanttChartLeft();
    // Added after the rows were built, so it has no row of its own and is reached only as the next
    // segment of A. It runs from day 2 to 6, which is where the bar's end is expected.
    Tedge *rest = net.work(a->GetEndVertex(), net.node(6), 2, 4, QString());
    a->SetNextSegment(rest);
    const TPrjCalendar calendar = net.doc.GetCalendar();
    const double start = net.doc.GetGantt().DateToX(left, 0, calendar);
    const double end = net.doc.GetGantt().DateToX(left, 6, calendar);
    // Keeps the points tried below apart: the one just after the start must not fall into the grab
    // zone at the end.
    ASSERT_GT(end, start + 10.0);
    TRectdb rect;
    ASSERT_TRUE(header.GetGanttRowRect(0, rect));
    const TGanttEdgeRow *row = header.GetRow(0);
    EXPECT_DOUBLE_EQ(rect.left, start);
    EXPECT_DOUBLE_EQ(rect.right, end);
    EXPECT_DOUBLE_EQ(rect.top, row->position.y);
    EXPECT_DOUBLE_EQ(rect.bottom, row->position.y + row->GetHeight());
    EXPECT_FALSE(header.GetGanttRowRect(2, rect));
    // The grab answers the segment under the point: near the right end of a split
    // work that is its last segment, the one whose finish the drag moves.
    const TPertDrawMode mode;
    const double y = (rect.top + rect.bottom) / 2.0;
    struct Case
    {
        double x;
        Tedge *grabbed;
        Tedge *under;
    };
    // The edge of the zone: 5 before the right end still grabs, 6 does not. The work under the
    // point is found in all three cases.
    for (const Case c : {Case {end - 5.0, rest, rest}, Case {end - 6.0, nullptr, rest},
             Case {start + 1.0, nullptr, a}}) {
        int index = -1;
        EXPECT_EQ(header.GetWorkAtPoint(TPosition2D(c.x, y), index, mode), c.under) << c.x;
        EXPECT_EQ(index, 0);
        // The index is already 0 from the call above, so the check after this one shows only that
        // a miss does not clear it.
        EXPECT_EQ(header.GetBarAtPoint(TPosition2D(c.x, y), index, mode), c.grabbed) << c.x;
        EXPECT_EQ(index, 0);
    }
    // The same lookup by x and row index, without a height or a draw mode.
    EXPECT_EQ(header.GetWorkInRowAtX(end - 5.0, 0), rest);
    EXPECT_EQ(header.GetWorkInRowAtX(start + 1.0, 0), a);
}

TEST_F(Facade, WorkWithoutARowHasNoDocument)
{
    NotifyRecorder messages;
    // No work is a quiet answer. A work that is in no row is reported to the user, as the next
    // call shows.
    EXPECT_EQ(header.FindWorkDocument(nullptr), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(header.FindWorkDocument(a), nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有发现工作列表！"));
    // The work is looked for in the built rows, so the same question succeeds once they exist.
    header.RebuildGanttRows();
    EXPECT_EQ(header.FindWorkDocument(a), &net.doc);
}

TEST_F(Facade, SelectionAndWorkClasses)
{
    Tedge *b = net.work(net.doc.GetVertex(1), net.node(5), 2, 3, QStringLiteral("B"));
    net.doc.SetNetworkSelection({a});
    // B is not selected, so removing it must leave A alone. The next call mixes a selected and an
    // unselected work.
    header.RemoveFromSelection({b});
    EXPECT_EQ(net.doc.GetNetworkSelection(), std::vector<Tedge *> {a});
    header.RemoveFromSelection({b, a});
    EXPECT_TRUE(net.doc.GetNetworkSelection().empty());

    std::vector<QString> names;
    TPertHeader::GetAllWorkClassNames(names);
    // The order counts as well as the names.
    EXPECT_EQ(names,
        (std::vector<QString> {QStringLiteral("实工作"), QStringLiteral("虚工作"), QStringLiteral("里程碑"),
            QStringLiteral("辅助工作"), QStringLiteral("挂起工作"), QStringLiteral("工作间隙"),
            QStringLiteral("其它工作")}));
}

void ExpectSameRecord(const ::pertgra &actual, const ::pertgra &expected)
{
    // Compared field by field so that a failure names its field. A field added to the record needs
    // a line here, or its loss goes unnoticed.
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_TRUE(actual.titleFont == expected.titleFont);
    EXPECT_EQ(actual.titleScreenColor, expected.titleScreenColor);
    EXPECT_EQ(actual.titlePrintColor, expected.titlePrintColor);
    EXPECT_EQ(actual.titleGap, expected.titleGap);
    EXPECT_EQ(actual.alwaysShowTitle, expected.alwaysShowTitle);
    EXPECT_TRUE(actual.workFont == expected.workFont);
    EXPECT_EQ(actual.workFontScreenColor, expected.workFontScreenColor);
    EXPECT_EQ(actual.workFontPrintColor, expected.workFontPrintColor);
    EXPECT_TRUE(actual.nodeFont == expected.nodeFont);
    EXPECT_DOUBLE_EQ(actual.projectStart, expected.projectStart);
    EXPECT_TRUE(actual.showStyle == expected.showStyle);
    EXPECT_TRUE(actual.screenColorStyle == expected.screenColorStyle);
    EXPECT_TRUE(actual.printColorStyle == expected.printColorStyle);
    EXPECT_EQ(actual.durationsIncludeRestDays, expected.durationsIncludeRestDays);
    EXPECT_EQ(actual.criticalDoubleLine, expected.criticalDoubleLine);
}

TEST_F(Facade, RowsOfOtherColumnsLeaveTheChartItsOwn)
{
    header.RebuildGanttRows();
    // A copy taken before the fill, to compare with the chart's columns afterwards.
    const std::vector<TGanttShowData> chartColumns = net.doc.GetGantt().GetColumns();
    TGanttShowData name(0, 3);
    name.SetHeader({QStringLiteral("名称")}, 30, 0, true);
    TListGanttEdgeRow rows;
    // The rows go into the caller's list with the one column given here, and the chart's own
    // columns must not be replaced by it.
    header.FillGanttRows({a}, -1, -1, false, true, {name}, rows);
    ASSERT_EQ(rows.GetCount(), 1);
    ASSERT_EQ(rows.GetRow(0)->GetCellCount(), 1);
    EXPECT_EQ(rows.GetRow(0)->GetCell(0)->GetText(), QStringLiteral("A"));
    EXPECT_EQ(net.doc.GetGantt().GetColumns().size(), chartColumns.size());
    // If the chart itself had one column, the equal sizes above could not show that it kept its
    // own.
    EXPECT_NE(chartColumns.size(), 1u);
}

TEST(PertgraRecord, RecordHandedBackUnchangedChangesNothing)
{
    // Every field differs from its default and from its neighbours, so a field that
    // is dropped or crossed with another on the way in shows.
    ::pertgra record;
    record.title = QStringLiteral("总进度");
    record.titleFont.SetFont(QStringLiteral("宋体"), 16, 0x11);
    record.titleScreenColor = 0x21;
    record.titlePrintColor = 0x22;
    record.titleGap = 7;
    record.alwaysShowTitle = true;
    record.workFont.SetFont(QStringLiteral("黑体"), 11, 0x12);
    record.workFontScreenColor = 0x23;
    record.workFontPrintColor = 0x24;
    record.nodeFont.SetFont(QStringLiteral("宋体"), 8, 0x13);
    record.projectStart = datetime::encodeDate(2025, 5, 6);
    record.showStyle.RowHeight = 31;
    record.screenColorStyle.CriticalColor = 0x25;
    // Differs from the screen style's value, so swapping the two styles would show.
    record.printColorStyle.CriticalColor = 0x26;
    record.durationsIncludeRestDays = true;
    record.criticalDoubleLine = true;

    TestNetwork net;
    net.doc.SetPertgraRecord(record);
    const ::pertgra before = net.doc.GetPertgraRecord();
    // Catches fields lost or crossed on the first way in. The second round then shows that a
    // record the document gave out itself comes back the same.
    ExpectSameRecord(before, record);
    net.doc.SetPertgraRecord(before);
    ExpectSameRecord(net.doc.GetPertgraRecord(), before);
}

} // namespace
