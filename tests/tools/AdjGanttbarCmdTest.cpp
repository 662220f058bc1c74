/*
 * Checks the tool that drags a bar of the Gantt chart: how it tells a move, a stretch and a link
 * apart, how it snaps dates, and what it reports back. The drag tests run on a sample project.
 * They free a row, work out points on its bar, send the tool hover, press, move and release
 * events, and then read the work, the recorded messages and the hint log. The linking tests build
 * small networks of nodes and works instead, lay them out and call the tool's LinkWorks directly,
 * with no mouse events. Points are only good for the layout they were taken from, so whatever
 * refreshes the chart has to come before them.
 */
#include "tools/LaidOutNetwork.h"
#include "tools/SampleDocument.h"

#include "foundation/LcTime.h"
#include "foundation/Rectdb.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "support/NotifyRecorder.h"
#include "tools/AdjGanttbarCmd.h"
#include "tools/RecordingToolDialogs.h"
#include "tools/ToolFeedback.h"

#include <QCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// What the tool's hint window was told, kept by the test since the tool owns the window.
struct HintLog
{
    std::vector<QString> texts;
    bool shown = false;
    int hides = 0;
    std::vector<QPoint> placed;
};

// Writes into a log it does not own, so the log must outlive the window. The log sits in the
// fixture's dialogs object, which outlives the tools that the tests hold as locals.
class RecordingHint : public TTimeHintWindow
{
public:
    explicit RecordingHint(HintLog &log)
        : m_log(log)
    { }
    void SetTexts(const QString &start, const QString &finish, const QString &duration) override
    {
        m_log.texts = {start, finish, duration};
    }
    void ShowHint() override { m_log.shown = true; }
    void HideHint() override
    {
        m_log.shown = false;
        ++m_log.hides;
    }
    // Appends rather than overwrites, so a test can count the placements as well as see where they
    // were.
    void PlaceAtPointer(const QPoint &screenPoint) override { m_log.placed.push_back(screenPoint); }

private:
    HintLog &m_log;
};

class HintDialogs : public RecordingToolDialogs
{
public:
    std::unique_ptr<TTimeHintWindow> CreateTimeHint() override { return std::make_unique<RecordingHint>(log); }
    // Shared by the hint windows made through this object: when a test uses several tools, the log
    // shows the latest state and not one tool's own.
    HintLog log;
};

// The sample project's Gantt chart and a bar tool made as the chooser makes it.
class GanttBarTool : public SampleDocument
{
protected:
    void SetUp() override { Load(0); }

    TListGanttEdgeRow &Rows() { return doc.GetGanttRows(); }
    TPertHeader Facade() { return TPertHeader(&doc); }

    // The first top-level row after `after` of a plain work with a bar, given a start
    // node of its own so that nothing holds it in place.
    int FreeRow(int after = -1)
    {
        for (int i = after + 1; i < Rows().GetCount(); ++i) {
            const TGanttEdgeRow *row = Rows().GetRow(i);
            Tedge *work = row ? row->work : nullptr;
            // A null row gives a null work, so the first test also keeps the later ones from
            // touching a null row. A negative x from BarMiddle means that no bar was hit in the
            // row.
            if (!work || row->GetParentEdge() || work->GetSubplan() || !work->IsPlainUnsegmented()
                || BarMiddle(i).x < 0.0)
                continue;
            // Detaching changes the network, so the chart is refreshed and the geometry pass
            // awaited before a caller measures the bar.
            doc.DetachWorkStart(work);
            doc.Refresh();
            EXPECT_TRUE(doc.WaitForGeometryPass());
            // The row is read again because the refresh may have put another work at this index.
            // In that case the answer is -1 at once, without trying later rows, and the caller's
            // assertion ends the test.
            return Rows().GetRow(i)->work == work ? i : -1;
        }
        return -1;
    }

    TRectdb RowRect(int row)
    {
        TRectdb rect;
        EXPECT_TRUE(Facade().GetGanttRowRect(row, rect));
        return rect;
    }

    // A point on the row's bar at the fraction of its length, at the middle of the
    // bar's height; x -1 when no bar is there.
    TPosition2D OnBar(int row, double at)
    {
        // The bar's height is found by probing: the column at x is tested in steps of 0.5 from the
        // top of the row to its bottom, and the first and last hits are kept. With hits from 12.0
        // to 18.0 the point lies at y 15.0. The -1.0 in top means that nothing has been hit yet.
        const TRectdb rect = RowRect(row);
        const double x = rect.left + (rect.right - rect.left) * at;
        double top = -1.0;
        double bottom = -1.0;
        for (double y = rect.top; y <= rect.bottom; y += 0.5) {
            int hit = -1;
            if (doc.GetGantt().GetWorkAtPoint(doc, TPosition2D(x, y), hit, mode) && hit == row) {
                top = top < 0.0 ? y : top;
                bottom = y;
            }
        }
        return top < 0.0 ? TPosition2D(-1.0, -1.0) : TPosition2D(x, (top + bottom) / 2.0);
    }
    TPosition2D BarMiddle(int row) { return OnBar(row, 0.5); }
    // Inside the bar's right end, within the stretch tolerance.
    TPosition2D BarEnd(int row)
    {
        // OnBar takes a fraction, so the distance of 2 from the right end is turned into one. For
        // a row rectangle from 100 to 200 it is 98 / 100 = 0.98, which OnBar turns back into x
        // 198.
        const TRectdb rect = RowRect(row);
        return OnBar(row, (rect.right - 2.0 - rect.left) / (rect.right - rect.left));
    }

    double DayWidth() const
    {
        // Measured as the distance between two neighbouring dates on the chart's own scale, so
        // drags can be given in days whatever the zoom.
        const double origin = doc.GetScaleOriginX();
        const double date = doc.GetCalendar().GetStartDate();
        return doc.DateToXAtDate(origin, date + 1.0) - doc.DateToXAtDate(origin, date);
    }

    double StartDate(const Tedge &work) const { return work.GetStartDate(doc.GetCalendar()); }

    // Makes a new tool on each call, so a case in a loop starts without the click count or drag
    // mode of the one before.
    std::unique_ptr<CAdjGanttbarCmd> ToolFor(int row)
    {
        auto tool = std::make_unique<CAdjGanttbarCmd>(row, Rows().GetRow(row)->work);
        tool->SetDialogs(dialogs);
        return tool;
    }

    void Press(CAdjGanttbarCmd &tool, const TPosition2D &from)
    {
        // The hover move without a button has to come first: the tool starts a press at the last
        // hover point, not at the point passed to OnMouseDown.
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
    }

    TToolResult Drag(CAdjGanttbarCmd &tool, const TPosition2D &from, const std::vector<TPosition2D> &through)
    {
        Press(tool, from);
        for (const TPosition2D &point : through)
            tool.OnMouseMove(&doc, Left, point, mode);
        // The release happens at the last point of the path. With an empty path it happens where
        // the press was, which makes the gesture a plain click.
        return tool.OnMouseUp(&doc, Left, through.empty() ? from : through.back(), mode);
    }

    NotifyRecorder messages;
    HintDialogs dialogs;
};

} // namespace

TEST_F(GanttBarTool, EachMoveDecidesAfreshBetweenLinkMoveAndStretch)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    const int other = FreeRow(row);
    ASSERT_GE(other, 0);
    // Points are taken only after both rows have been freed, because the second FreeRow refreshes
    // the chart too.
    const TPosition2D middle = BarMiddle(row);
    const TPosition2D end = BarEnd(row);
    const TPosition2D elsewhere = BarMiddle(other);
    struct Case
    {
        const char *what;
        TPosition2D press;
        TPosition2D to;
        std::int32_t mode;
    };
    // The press point matters only while the pointer stays in the row: there the bar's end
    // stretches and its middle moves. Once the pointer is over another row, both become a link.
    const Case cases[] = {
        {"bar end, right in the row", end, TPosition2D(end.x + 3.0 * DayWidth(), end.y), CAdjGanttbarCmd::StretchDrag},
        {"bar middle, in the row", middle, TPosition2D(middle.x + 3.0 * DayWidth(), middle.y), CAdjGanttbarCmd::MoveDrag},
        {"bar end, into another row", end, elsewhere, CAdjGanttbarCmd::LinkDrag},
        {"bar middle, into another row", middle, elsewhere, CAdjGanttbarCmd::LinkDrag},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto tool = ToolFor(row);
        Press(*tool, c.press);
        tool->OnMouseMove(&doc, Left, c.to, mode);
        EXPECT_EQ(tool->GetDragMode(), c.mode);
    }
    // Into another row and back: the last move decides.
    const auto tool = ToolFor(row);
    Press(*tool, middle);
    tool->OnMouseMove(&doc, Left, elsewhere, mode);
    ASSERT_EQ(tool->GetDragMode(), CAdjGanttbarCmd::LinkDrag);
    // Only 5 units from the press point, but back in the own row, which is enough to turn the link
    // into a move again.
    tool->OnMouseMove(&doc, Left, TPosition2D(middle.x + 5.0, middle.y), mode);
    EXPECT_EQ(tool->GetDragMode(), CAdjGanttbarCmd::MoveDrag);
}

TEST_F(GanttBarTool, ThePressStartsAtTheLastHoverPoint)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    const auto tool = ToolFor(row);
    const TPosition2D hover = BarMiddle(row);
    tool->OnMouseMove(&doc, 0, hover, mode);
    // Pressed 40 to the right of the hover point and 1 below it, so a tool that used the press
    // position would fail the checks below.
    tool->OnMouseDown(&doc, Left, TPosition2D(hover.x + 40.0, hover.y + 1.0), mode);
    double x = 0.0;
    double y = 0.0;
    tool->GetStartPoint(x, y);
    EXPECT_EQ(x, hover.x);
    EXPECT_EQ(y, hover.y);
    tool->GetEndPoint(x, y);
    EXPECT_EQ(x, hover.x);
}

TEST_F(GanttBarTool, AStretchSnapsThePointerToTheCalendarsTimeUnit)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    const TPosition2D end = BarEnd(row);
    // Between whole days and whole hours.
    const TPosition2D to(end.x + 2.37 * DayWidth(), end.y);
    double offset = 0.0;
    const double dateAtPointer = Facade().XToDate(to.x, offset);
    struct Case
    {
        int unit;
        double expected;
    };
    const double day = datetime::dateOf(dateAtPointer);
    // Units 0 to 2 go up to the next whole day, 3 and 4 go back to the start of the hour, and 5
    // leaves the date as it is. A pointer at day 10.37 gives 11.0 for the first three and stays at
    // 10.37 for the last.
    const Case cases[] = {
        {0, day + 1.0},
        {1, day + 1.0},
        {2, day + 1.0},
        {3, StartOfHour(dateAtPointer)},
        {4, StartOfHour(dateAtPointer)},
        {5, dateAtPointer},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        doc.SetTimeUnit(c.unit);
        const auto tool = ToolFor(row);
        Press(*tool, end);
        tool->OnMouseMove(&doc, Left, to, mode);
        ASSERT_EQ(tool->GetDragMode(), CAdjGanttbarCmd::StretchDrag);
        double x = 0.0;
        double y = 0.0;
        tool->GetEndPoint(x, y);
        // The tool keeps its end point as a chart position, so it is turned back into a date to
        // compare. The tolerance of 1e-6 days is about a tenth of a second.
        EXPECT_NEAR(Facade().XToDate(x, offset), c.expected, 1e-6);
    }
    // A whole day stays.
    doc.SetTimeUnit(2);
    // Tells rounding up apart from always adding a day: a pointer exactly on day 11.0 has to stay
    // there and not go on to 12.0.
    const double wholeX = doc.DateToXAtDate(doc.GetScaleOriginX(), day + 1.0);
    const auto tool = ToolFor(row);
    Press(*tool, end);
    tool->OnMouseMove(&doc, Left, TPosition2D(wholeX, end.y), mode);
    double x = 0.0;
    double y = 0.0;
    tool->GetEndPoint(x, y);
    EXPECT_NEAR(Facade().XToDate(x, offset), day + 1.0, 1e-6);
}

TEST_F(GanttBarTool, AMoveKeepsTheTimeOfDayAndTakesTheWholeDayUnderTheNewLeftEdge)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    Tedge *work = Rows().GetRow(row)->work;
    doc.SetTimeUnit(3);
    QString message;
    const double eight = datetime::dateOf(StartDate(*work)) + 8.0 / 24.0;
    ASSERT_EQ(work->SetStartDateChecked(eight, doc, message), 1);
    doc.Refresh();
    doc.WaitForGeometryPass();
    // The test rests on a start that is not at midnight; with a start on a whole day, a lost time
    // of day would go unnoticed.
    ASSERT_NEAR(StartDate(*work) - datetime::dateOf(StartDate(*work)), 8.0 / 24.0, 1e-6);
    const double before = StartDate(*work);
    const TPosition2D from = BarMiddle(row);
    ASSERT_GE(from.x, 0.0);
    // Read before the drag, since the expected day counts from where the bar stood then.
    const double left = RowRect(row).left;
    double offset = 0.0;
    // For a left edge at day 10.33, moving by 2.3 days gives 12.63, cut down to day 12. With eight
    // o'clock added back the start is 12.33, two whole days later and not 2.3.
    const double expectedDay = std::floor(Facade().XToDate(left + 2.3 * DayWidth(), offset));

    const auto tool = ToolFor(row);
    EXPECT_EQ(Drag(*tool, from, {TPosition2D(from.x + 2.3 * DayWidth(), from.y)}), TToolResult::Changed);
    EXPECT_NEAR(StartDate(*work), expectedDay + 8.0 / 24.0, 1e-6);
    EXPECT_NEAR(std::round(StartDate(*work) - before), 2.0, 1e-9);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GanttBarTool, ARefusedStartIsToldInATopmostBoxAndStillCountsAsAChange)
{
    // A work that follows another cannot start before its start node.
    int row = -1;
    for (int i = 0; i < Rows().GetCount() && row < 0; ++i) {
        // FreeRow cannot serve here, since it detaches the start node. This test needs a work
        // whose start node still has another work leading into it.
        const TGanttEdgeRow *candidate = Rows().GetRow(i);
        if (candidate->work && !candidate->GetParentEdge() && candidate->work->IsPlainUnsegmented()
            && candidate->work->GetStartVertex()->GetInDegree() > 0 && BarMiddle(i).x >= 0.0)
            row = i;
    }
    ASSERT_GE(row, 0);
    Tedge *work = Rows().GetRow(row)->work;
    const double before = StartDate(*work);
    const TPosition2D from = BarMiddle(row);
    const auto tool = ToolFor(row);
    // The result is Changed although the start date stays as it was, so a caller cannot take
    // Changed as proof that the work moved.
    EXPECT_EQ(Drag(*tool, from, {TPosition2D(from.x - 5.0 * DayWidth(), from.y)}), TToolResult::Changed);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Information);
    EXPECT_TRUE(messages.last().topmost);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("开始时间不能小于")));
    EXPECT_NEAR(StartDate(*work), before, 1e-9);
}

TEST_F(GanttBarTool, AStretchGivesTheLastSegmentTheSpanFromTheChainsFirstWholeDay)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    Tedge *work = Rows().GetRow(row)->work;
    const double duration = work->GetDuration();
    const TPosition2D end = BarEnd(row);
    const auto tool = ToolFor(row);
    // The press lies 2 units inside the bar's end, so the pointer stops slightly short of 2.6 days
    // past it. For a bar ending on a whole day this still rounds up to three, provided a day is
    // wider than about 3.4 units.
    EXPECT_EQ(Drag(*tool, end, {TPosition2D(end.x + 2.6 * DayWidth(), end.y)}), TToolResult::Changed);
    // Snapped up to whole days: the bar's right end moves by three of them.
    EXPECT_NEAR(work->GetDuration(), duration + 3.0, 1e-6);
    EXPECT_EQ(dialogs.log.texts.size(), 3u);
    EXPECT_EQ(dialogs.log.texts[2], QString::number(duration + 3.0) + QStringLiteral("天"));
    EXPECT_TRUE(dialogs.log.shown);
}

TEST_F(GanttBarTool, AMilestoneADummyOrAnAuxiliaryLastSegmentIsNotStretched)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    Tedge *work = Rows().GetRow(row)->work;
    // Measured once, before the kind is changed, so the three kinds get the same drag.
    const TPosition2D end = BarEnd(row);
    const TPosition2D to(end.x + 3.0 * DayWidth(), end.y);
    const double duration = work->GetDuration();
    for (const char *kind : {"里程碑", "虚工作", "辅助工作"}) {
        SCOPED_TRACE(kind);
        // The kind is changed in a copy of the record, which then goes back as a whole through
        // SetWorkData.
        Tworkdata record = *work->GetWorkData();
        record.SetKindText(QString::fromUtf8(kind));
        work->SetWorkData(record);
        const auto tool = ToolFor(row);
        EXPECT_EQ(Drag(*tool, end, {to}), TToolResult::Unchanged);
        EXPECT_EQ(work->GetDuration(), duration);
    }
}

TEST_F(GanttBarTool, AReleaseOverABarOfAnotherRowLinksAndBackInTheOwnRowMoves)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    const int other = FreeRow(row);
    ASSERT_GE(other, 0);
    Tedge *a = Rows().GetRow(row)->work;
    Tedge *b = Rows().GetRow(other)->work;
    // The rows come from the sample project, so it must first be sure that no relation exists yet;
    // otherwise the check after the link would prove nothing.
    ASSERT_FALSE(a->Precedes(*b));
    const double before = StartDate(*a);
    const TPosition2D from = BarMiddle(row);
    const TPosition2D onB = BarMiddle(other);
    messages.answerWith(notify::Answer::Yes);

    // Out to the other row and back: the last move moves.
    const auto back = ToolFor(row);
    EXPECT_EQ(Drag(*back, from, {onB, TPosition2D(from.x + 2.0 * DayWidth(), from.y)}), TToolResult::Changed);
    EXPECT_NEAR(StartDate(*a) - before, 2.0, 1e-6);
    EXPECT_FALSE(a->Precedes(*b));

    // The first drag moved the bar, so the press point for the link is measured again once the
    // geometry is up to date.
    doc.WaitForGeometryPass();
    // Switched off first, so that the 1 found at the end can only come from the linking.
    doc.SetRelationLinesShown(0);
    const auto link = ToolFor(row);
    const TPosition2D start = BarMiddle(row);
    EXPECT_EQ(Drag(*link, start, {BarMiddle(other)}), TToolResult::Changed);
    EXPECT_TRUE(a->Precedes(*b));
    EXPECT_EQ(doc.GetGanttSet().ShowRelationLines, 1);
}

TEST_F(GanttBarTool, AClickSelectsTheRowAndADoubleClickEditsTheWork)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    const TPosition2D at = BarMiddle(row);
    const auto tool = ToolFor(row);
    EXPECT_EQ(Drag(*tool, at, {}), TToolResult::Unchanged);
    EXPECT_EQ(doc.GetGantt().GetSelectedRowIndexes(), std::vector<int> {row});
    // A double click reaches the tool as a second press followed by OnDblClick, after the complete
    // first click above.
    tool->OnMouseDown(&doc, Left, at, mode);
    tool->OnDblClick(&doc, mode);
    ASSERT_EQ(dialogs.workRequests.size(), 1u);
    EXPECT_EQ(dialogs.workRequests[0].mode, 7);
    EXPECT_EQ(dialogs.workRequests[0].work, Rows().GetRow(row)->work);
}

TEST_F(GanttBarTool, AfterAReleaseItNeverSawTheNextGestureDoesNothing)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    Tedge *work = Rows().GetRow(row)->work;
    const double before = StartDate(*work);
    const TPosition2D from = BarMiddle(row);
    const TPosition2D to(from.x + 2.0 * DayWidth(), from.y);
    const auto tool = ToolFor(row);
    Press(*tool, from);
    tool->OnMouseMove(&doc, Left, to, mode);
    EXPECT_EQ(tool->GetClickCount(), 1);
    // The release happened outside the window.
    Press(*tool, from);
    // A second press without a release between does not count up to 2 but sets the count back to
    // 0. The move and the release that follow are then ignored, and the work keeps its start.
    EXPECT_EQ(tool->GetClickCount(), 0);
    tool->OnMouseMove(&doc, Left, to, mode);
    EXPECT_EQ(tool->OnMouseUp(&doc, Left, to, mode), TToolResult::Unchanged);
    EXPECT_NEAR(StartDate(*work), before, 1e-9);
}

TEST_F(GanttBarTool, TheHintFollowsThePointerShowsAMoveAndHidesForALink)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    const int other = FreeRow(row);
    ASSERT_GE(other, 0);
    Tedge *work = Rows().GetRow(row)->work;
    const TPosition2D from = BarMiddle(row);
    const auto tool = ToolFor(row);
    Press(*tool, from);
    // The hover move and the press together place the hint once. It is placed at the press but
    // stays hidden until a drag move has something to show.
    ASSERT_EQ(dialogs.log.placed.size(), 1u);
    EXPECT_EQ(dialogs.log.placed[0], QCursor::pos());
    EXPECT_FALSE(dialogs.log.shown);

    tool->OnMouseMove(&doc, Left, TPosition2D(from.x + 3.0 * DayWidth(), from.y), mode);
    EXPECT_TRUE(dialogs.log.shown);
    // Counts on the work still having its old start here: the drag only shows the new dates, and
    // the work changes on release.
    const double start = StartDate(*work) + 3.0;
    const double finish = doc.GetCalendar().WorkTimeToFinishClock(start + work->GetDuration());
    EXPECT_EQ(dialogs.log.texts,
        (std::vector<QString> {datetimetext::format(start, QStringLiteral("yyyy-MM-dd")),
            datetimetext::format(finish, QStringLiteral("yyyy-MM-dd")),
            QString::number(work->GetDuration()) + QStringLiteral("天")}));
    tool->OnMouseMove(&doc, Left, BarMiddle(other), mode);
    EXPECT_FALSE(dialogs.log.shown);
    // The release hides nothing.
    tool->OnMouseMove(&doc, Left, TPosition2D(from.x + 3.0 * DayWidth(), from.y), mode);
    tool->OnMouseUp(&doc, Left, from, mode);
    EXPECT_TRUE(dialogs.log.shown);
}

TEST_F(GanttBarTool, WithoutAWindowThereIsNoHintAndTheDragStillWorks)
{
    const int row = FreeRow();
    ASSERT_GE(row, 0);
    // Built without ToolFor, so the tool is never given a dialogs object from which it could get a
    // hint window.
    auto tool = std::make_unique<CAdjGanttbarCmd>(row, Rows().GetRow(row)->work);
    const TPosition2D from = BarMiddle(row);
    EXPECT_EQ(Drag(*tool, from, {TPosition2D(from.x + 2.0 * DayWidth(), from.y)}), TToolResult::Changed);
    EXPECT_EQ(tool->GetTimeHint(), nullptr);
}

namespace {

// Two-work networks of the test's own for linking, answered Yes to start changes.
class LinkWorks : public LaidOutNetwork
{
protected:
    // Without a documentB both works count as belonging to the fixture's document. The tool is
    // default constructed, as linking depends on the arguments alone and not on a pressed row.
    TToolResult Link(Tedge *a, Tedge *b, Tpertgra *documentB = nullptr)
    {
        TPertHeader facade(&doc());
        return CAdjGanttbarCmd().LinkWorks(facade, &doc(), a, documentB ? documentB : &doc(), b);
    }

    Tedge *Dummy(Tvertex *from, Tvertex *to, int row)
    {
        // A dummy is a work of duration 0 whose kind is set to 1, which IsDummy recognises. This
        // is done before Layout, so the layout already sees it as a dummy.
        Tedge *dummy = Work(from, to, 0, row);
        dummy->GetWorkData()->SetKind(1);
        return dummy;
    }

    int Dummies() const
    {
        std::vector<Tedge *> works;
        doc().CollectAllEdges(works);
        return int(std::count_if(works.begin(), works.end(), [](const Tedge *w) { return w->IsDummy(); }));
    }

    void SetUp() override
    {
        for (int i = 0; i < 8; ++i)
            messages.answerWith(notify::Answer::Yes);
    }

    NotifyRecorder messages;
};

} // namespace

TEST_F(LinkWorks, AnExistingRelationEitherWayIsRefusedWithAWarning)
{
    Tvertex *n1 = Node(0, 0);
    Tvertex *n2 = Node(2, 0);
    Tvertex *n3 = Node(5, 0);
    Tedge *a = Work(n1, n2, 2, 0, "A");
    Tedge *b = Work(n2, n3, 3, 0, "B");
    Layout();
    // B to A is refused just like A to B, as it would run against the existing relation. Each
    // attempt gives one warning, hence two in the end.
    for (const auto &[first, second] : {std::pair {a, b}, std::pair {b, a}}) {
        EXPECT_EQ(Link(first, second), TToolResult::Unchanged);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.last().text, QStringLiteral("逻辑关系已存在！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    }
    EXPECT_EQ(messages.messages().size(), 2u);
}

TEST_F(LinkWorks, TheSameWorkOrWorksOfTwoDocumentsAreLeftAlone)
{
    Tvertex *n1 = Node(0, 0);
    Tedge *a = Work(n1, Node(2, 0), 2, 0, "A");
    Tedge *b = Work(Node(0, 1), Node(3, 1), 3, 1, "B");
    Layout();
    Tpertgra other;
    // Unlike an existing relation, these cases are turned down without a message.
    EXPECT_EQ(Link(a, a), TToolResult::Unchanged);
    EXPECT_EQ(Link(a, b, &other), TToolResult::Unchanged);
    EXPECT_EQ(Link(a, nullptr), TToolResult::Unchanged);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(a->Precedes(*b));
}

TEST_F(LinkWorks, FreeEndsAreMergedAndBTakesAsRowWhenItIsFree)
{
    Tedge *a = Work(Node(0, 0), Node(2, 0), 2, 0, "A");
    Tedge *b = Work(Node(0, 2), Node(3, 2), 3, 2, "B");
    Layout();
    doc().SetRelationLinesShown(0);
    EXPECT_EQ(Link(a, b), TToolResult::Changed);
    // A's end node has nothing after it and B's start node nothing before it, so one node can take
    // the place of both and no dummy is needed. B then moves from row 2 up to A's row 0.
    EXPECT_EQ(a->GetEndVertex(), b->GetStartVertex());
    EXPECT_EQ(Dummies(), 0);
    EXPECT_EQ(b->GetRow(), a->GetRow());
    EXPECT_EQ(doc().GetGanttSet().ShowRelationLines, 1);
}

TEST_F(LinkWorks, SharedNodesGetADummyWorkFirst)
{
    // A's end node also ends C; B's start node also starts D; both go on elsewhere.
    Tvertex *s1 = Node(0, 0);
    Tvertex *e1 = Node(2, 0);
    Tedge *a = Work(s1, e1, 2, 0, "A");
    Tedge *c = Work(Node(0, 1), e1, 2, 1, "C");
    Tedge *after = Work(e1, Node(4, 0), 2, 0, "E");
    Tvertex *s2 = Node(3, 3);
    Tedge *b = Work(s2, Node(6, 3), 3, 3, "B");
    Tedge *d = Work(s2, Node(5, 4), 2, 4, "D");
    Tedge *before = Work(Node(1, 3), s2, 2, 3, "F");
    Layout();
    EXPECT_EQ(Link(a, b), TToolResult::Changed);
    EXPECT_TRUE(a->Precedes(*b));
    // A and B have nodes of their own, and C and D are not tied to the link.
    EXPECT_EQ(a->GetEndVertex()->GetInDegree(), 1);
    EXPECT_EQ(b->GetStartVertex()->GetOutDegree(), 1);
    // If A kept sharing its end node with C, the link would also put C before B; if B kept sharing
    // its start node with D, it would put A before D.
    EXPECT_FALSE(c->Precedes(*b));
    EXPECT_FALSE(a->Precedes(*d));
    EXPECT_TRUE(a->Precedes(*after));
    EXPECT_TRUE(before->Precedes(*b));
    // With nodes of their own, A still has to reach E, and F still has to reach B, which takes a
    // dummy on each side. The link itself may add another, so the count is a lower bound.
    EXPECT_GE(Dummies(), 2);
    // The dummies take their nodes' times without a word to the planner.
    EXPECT_TRUE(messages.empty()) << messages.last().text.toStdString();
}

TEST_F(LinkWorks, NodesThatBothGoOnAreJoinedByADummyAtTheirMidpoint)
{
    Tvertex *a1 = Node(0, 0);
    Tvertex *a2 = Node(2, 0);
    Tedge *a = Work(a1, a2, 2, 0, "A");
    // Because A's end node goes on to E and B's start node comes from F, merging the two would
    // also put F before E. A dummy between them adds only the wanted order.
    Work(a2, Node(4, 0), 2, 0, "E");
    Tvertex *b1 = Node(3, 2);
    Tedge *b = Work(b1, Node(6, 2), 3, 2, "B");
    Work(Node(1, 2), b1, 2, 2, "F");
    Layout();
    EXPECT_EQ(Link(a, b), TToolResult::Changed);
    EXPECT_TRUE(a->Precedes(*b));
    // An assertion that ends the test, since the search below dereferences its result and needs a
    // dummy to find.
    ASSERT_EQ(Dummies(), 1);
    std::vector<Tedge *> works;
    doc().CollectAllEdges(works);
    const Tedge *dummy = *std::find_if(works.begin(), works.end(), [](const Tedge *w) { return w->IsDummy(); });
    EXPECT_EQ(dummy->GetStartVertex(), a->GetEndVertex());
    EXPECT_EQ(dummy->GetEndVertex(), b->GetStartVertex());
}

TEST_F(LinkWorks, AnUpstreamNodeLeadingToBothIsJoinedAndTheDummiesLeftOverGo)
{
    // u leads through dummies to B and to X; A's end leads through a dummy to X too.
    // Joining A's end into u links A before B, and the dummies it leaves doubled go.
    Tvertex *u = Node(3, 2);
    Work(Node(1, 2), u, 2, 2, "F");
    Tvertex *s = Node(3, 3);
    Tvertex *q = Node(4, 4);
    Dummy(u, s, 3);
    Dummy(u, q, 4);
    Tedge *b = Work(s, Node(6, 3), 3, 3, "B");
    Tedge *x = Work(q, Node(6, 4), 2, 4, "X");
    Tvertex *e = Node(2, 0);
    Tedge *a = Work(Node(0, 0), e, 2, 0, "A");
    Dummy(e, q, 0);
    // F is fetched while it is the only work leading into u. The linking may replace nodes, so the
    // later checks go through the work and not through u.
    Tedge *f = u->GetInEdges().front();
    Layout();
    ASSERT_EQ(Dummies(), 3);
    EXPECT_EQ(Link(a, b), TToolResult::Changed);
    // Only A before B is new. A before X, F before B and F before X held already and must survive
    // the joining.
    for (const Tedge *before : {a, f})
        for (const Tedge *after : {b, x})
            EXPECT_TRUE(before->Precedes(*after)) << before->GetWorkName().toStdString() << " " << after->GetWorkName().toStdString();
    EXPECT_EQ(a->GetEndVertex(), f->GetEndVertex());
    // Once A ends in u, the dummy from u to q exists twice. After one of them goes, s and q have
    // only u before them, so B and X can start from u directly and the remaining dummies go as
    // well.
    EXPECT_EQ(Dummies(), 0);
}

TEST_F(LinkWorks, AnUpstreamNodeThatLeadsToAIsNeverJoinedIntoALoop)
{
    // u -> n -> s -> B and n -> r -> W -> A through dummies; A ends nowhere. u leads to
    // what n and A's end lead to, yet joining A's end into it would close a loop.
    Tvertex *u = Node(0, 2);
    Tvertex *n = Node(0, 3);
    Tvertex *s = Node(0, 4);
    Tvertex *r = Node(0, 5);
    Dummy(u, n, 2);
    Dummy(n, s, 3);
    Dummy(n, r, 5);
    Tedge *b = Work(s, Node(3, 4), 3, 4, "B");
    Tvertex *t = Node(2, 5);
    Tedge *w = Work(r, t, 2, 5, "W");
    Tedge *a = Work(t, Node(4, 5), 2, 5, "A");
    Layout();
    // Joining A's end into u or n would close the circle n, r, W, A and back. Node s leads only to
    // B, so the link can be made there without touching W.
    EXPECT_EQ(Link(a, b), TToolResult::Changed);
    EXPECT_TRUE(a->Precedes(*b));
    EXPECT_TRUE(w->Precedes(*a));
    // In a loop each work would precede the other, so W before A together with this check shows
    // that none was closed.
    EXPECT_FALSE(a->Precedes(*w));
}
