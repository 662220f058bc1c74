#include "NetworkFixture.h"

#include "foundation/PertDrawMode.h"
#include "foundation/Rectdb.h"
#include "gantt/GanttEdgeRow.h"
#include "network/GanttChartOps.h"
#include "network/PertHeader.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gantt chart operations over a plain row per work: two rows on each page up to the
// last page, 20 high, bars 10 pixels a day from x0; a point hits the bar of the row it lies in.
class FakeGanttOps : public TGanttChartOps
{
public:
    void BuildHeaderCells(Tgantt &, const TPertgraSet &) override { }
    void GetPageRowRange(const Tgantt &gantt, int &first, int &last) const override
    {
        first = (gantt.page - 1) * 2;
        last = first + 1;
    }
    void Relayout(Tgantt &, const TGanttSet &, TListGanttEdgeRow &) override { ++relayouts; }
    double GetChartTop(const Tpertgra &) const override { return 100.0; }
    double AddWorkRows(Tedge &work, int level, const QString &, const TPosition2D &point, TGanttRowsPass &pass) override
    {
        for (int copy = 0; copy < copies; ++copy) {
            ++pass.counter;
            if (pass.lastRow != -1 && pass.counter > pass.lastRow)
                return 20.0 * copy;
            if (pass.counter < pass.firstRow)
                continue;
            auto row = std::make_unique<TGanttEdgeRow>();
            row->work = &work;
            row->level = level + 1;
            row->position = TPosition2D(point.x, point.y + 20.0 * copy);
            row->height = 20.0;
            pass.rows->AddRow(std::move(row));
        }
        return 20.0 * copies;
    }
    Tedge *GetWorkAtPoint(
        const Tpertgra &document, const TPosition2D &point, int &row, const TPertDrawMode &) const override
    {
        const TListGanttEdgeRow &rows = document.GetGanttRows();
        for (row = 0; row < rows.GetCount(); ++row) {
            const TGanttEdgeRow *r = rows.GetRow(row);
            if (r->position.y <= point.y && point.y < r->position.y + r->height)
                return r->work;
        }
        row = -1;
        return nullptr;
    }
    Tedge *GetWorkInRowAtX(const Tpertgra &document, double, int row) const override
    {
        const TGanttEdgeRow *r = document.GetGanttRows().GetRow(row);
        return r ? r->work : nullptr;
    }
    void GetBarXRange(
        const Tpertgra &, const Tedge &work, const TGanttEdgeRow &, double x0, double &x1, double &x2) const override
    {
        x1 = x0 + 10.0 * work.GetStartDay();
        x2 = x0 + 10.0 * work.GetFinishDay();
    }

    // Rows each work adds.
    int copies = 3;
    int relayouts = 0;
};

class Facade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = net.work(net.node(0), net.node(2), 0, 2, QStringLiteral("A"));
        net.recalculate();
        net.doc.SetGanttChartOps(&ops);
    }

    TestNetwork net;
    FakeGanttOps ops;
    TPertHeader header {&net.doc};
    Tedge *a = nullptr;
};

TEST_F(Facade, RowQueriesOutsideTheListGiveNone)
{
    header.RebuildGanttRows();
    ASSERT_EQ(header.GetGanttRows().GetCount(), 2);
    EXPECT_DOUBLE_EQ(header.GetRow(0)->position.y, 100.0);
    EXPECT_EQ(header.GetRow(-1), nullptr);
    EXPECT_EQ(header.GetRow(2), nullptr);
    EXPECT_EQ(header.GetRowWork(2), nullptr);
    EXPECT_EQ(header.GetParentRowAt(-1), nullptr);
    EXPECT_EQ(header.GetRowWork(1), a);
}

TEST_F(Facade, PagesStopAtTheLastAndTheFirst)
{
    EXPECT_FALSE(header.PrevGanttPage());
    EXPECT_EQ(ops.relayouts, 0);
    EXPECT_TRUE(header.NextGanttPage());
    EXPECT_EQ(net.doc.GetGantt().page, 2);
    EXPECT_EQ(header.GetGanttRows().GetCount(), 1);
    EXPECT_FALSE(header.NextGanttPage());
    EXPECT_EQ(net.doc.GetGantt().page, 2);
    EXPECT_EQ(header.GetGanttRows().GetCount(), 1);
    EXPECT_TRUE(header.PrevGanttPage());
    EXPECT_EQ(net.doc.GetGantt().page, 1);
}

TEST_F(Facade, ZoomSetsTheTopScaleRowsByLevel)
{
    constexpr std::size_t year = 0, month = 1, day = 4, hour = 9;
    struct Case
    {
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
    net.doc.SetViewMode(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        Tpertgrid::TRowFlags &flags = net.doc.GetNetworkGrid()->topRowFlags;
        flags[day] = c.dayShown;
        flags[year] = c.yearMonthChange != c.year;
        flags[month] = c.yearMonthChange != c.month;
        flags[hour] = !c.hour;
        header.ZoomTimeScale(-1.0, -1.0, c.level);
        EXPECT_EQ(flags[day], c.dayShown);
        EXPECT_EQ(flags[hour], c.hour);
        EXPECT_EQ(flags[year], c.year);
        EXPECT_EQ(flags[month], c.month);
    }
}

TEST_F(Facade, ChartHeightsNeverGoDownToZero)
{
    net.doc.SetViewMode(0);
    a->SetGanttRowHeight(4.0);
    header.DecreaseChartHeight(5.0);
    EXPECT_DOUBLE_EQ(a->GetGanttRowHeight(), 1.0);
    EXPECT_TRUE(net.doc.IsModified());

    TPertgraSet &settings = net.doc.PertgraSetRef();
    struct Case
    {
        int mode;
        double *height;
    };
    const Case cases[]
        = {{3, &settings.Resgra.Height}, {6, &settings.Xielvgra.Height}, {8, &settings.ProjectLine.ScaleLineHeight}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        net.doc.SetViewMode(c.mode);
        net.doc.SetModified(false);
        *c.height = 3.0;
        header.IncreaseChartHeight(5.0);
        EXPECT_DOUBLE_EQ(*c.height, 8.0);
        header.DecreaseChartHeight(10.0);
        EXPECT_DOUBLE_EQ(*c.height, 1.0);
        EXPECT_FALSE(net.doc.IsModified());
    }
}

TEST_F(Facade, BarIsGrabbedOnlyNearItsRightEnd)
{
    // A from day 0 to 2, split at day 1: its bar runs to the end of the last segment.
    header.RebuildGanttRows();
    const double left = header.GetGanttChartLeft();
    Tedge *rest = net.work(a->GetEndVertex(), net.node(6), 2, 4, QString());
    a->SetNextSegment(rest);
    TRectdb rect;
    ASSERT_TRUE(header.GetGanttRowRect(0, rect));
    EXPECT_DOUBLE_EQ(rect.left, left);
    EXPECT_DOUBLE_EQ(rect.right, left + 60.0);
    EXPECT_DOUBLE_EQ(rect.top, 100.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 120.0);
    EXPECT_FALSE(header.GetGanttRowRect(2, rect));
    const TPertDrawMode mode;
    struct Case
    {
        double x;
        bool grabbed;
    };
    for (const Case c : {Case {left + 55.0, true}, Case {left + 54.0, false}, Case {left + 30.0, false}}) {
        int row = -1;
        EXPECT_EQ(header.GetBarAtPoint(TPosition2D(c.x, 105.0), row, mode) == a, c.grabbed) << c.x;
        EXPECT_EQ(row, 0);
    }
}

TEST_F(Facade, WorkWithoutARowHasNoDocument)
{
    NotifyRecorder messages;
    EXPECT_EQ(header.FindWorkDocument(nullptr), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(header.FindWorkDocument(a), nullptr);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没有发现工作列表！"));
    header.RebuildGanttRows();
    EXPECT_EQ(header.FindWorkDocument(a), &net.doc);
}

TEST_F(Facade, SelectionAndWorkClasses)
{
    Tedge *b = net.work(net.doc.GetVertex(1), net.node(5), 2, 3, QStringLiteral("B"));
    net.doc.selection = {a};
    header.RemoveFromSelection({b});
    EXPECT_EQ(net.doc.selection, std::vector<Tedge *> {a});
    header.RemoveFromSelection({b, a});
    EXPECT_TRUE(net.doc.selection.empty());

    std::vector<QString> names;
    TPertHeader::GetAllWorkClassNames(names);
    EXPECT_EQ(names,
        (std::vector<QString> {QStringLiteral("实工作"), QStringLiteral("虚工作"), QStringLiteral("里程碑"),
            QStringLiteral("辅助工作"), QStringLiteral("挂起工作"), QStringLiteral("工作间隙"),
            QStringLiteral("其它工作")}));
}

TEST(PertgraRecord, RecordHandedBackUnchangedChangesNothing)
{
    TestNetwork net;
    net.doc.SetTitle(QStringLiteral("总进度"));
    net.doc.titleGap = 7;
    net.doc.workFontPrintColor = 0x123456;
    net.doc.SetCriticalDoubleLine(true);
    net.doc.PertgraSetRef().WorkNameFont.SetFont(QStringLiteral("黑体"), 11, 0xFF);
    const double start = net.doc.GetStartDate();
    const ::pertgra before = net.doc.GetPertgraRecord();
    net.doc.SetPertgraRecord(before);
    const ::pertgra after = net.doc.GetPertgraRecord();
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.titleGap, 7);
    EXPECT_EQ(after.workFontPrintColor, 0x123456);
    EXPECT_TRUE(after.criticalDoubleLine);
    EXPECT_TRUE(after.workFont == before.workFont);
    EXPECT_TRUE(after.showStyle == before.showStyle);
    EXPECT_DOUBLE_EQ(net.doc.GetStartDate(), start);
}

} // namespace
