/*
 * Passes the requests of tools, dialogs and windows on to one document, adding the steps around
 * them: waiting for the geometry pass, rebuilding Gantt rows, relayout and the modified flag. The
 * calls share the document's Gantt chart, its settings, page and row list, so a change of page is
 * seen only after the rows are rebuilt. Row filling runs through AddRowsOfWorks and ends with a
 * relayout of the chart. The hit tests build on each other: a point gives a work and a row, the
 * row gives a rectangle, and the rectangle takes its width from the work's bar.
 */
#include "network/PertHeader.h"

#include "foundation/PertPosition.h"
#include "foundation/Rectdb.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/WorkKinds.h"
#include "model/WorkReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/EdgeGanttRows.h"
#include "network/Pertgra.h"
#include "platform/BusyCursor.h"
#include "platform/Notify.h"

#include <algorithm>
#include <cmath>
#include <utility>

void TPertHeader::SetModified(bool modified)
{
    m_document->SetModified(modified);
}

TViewMode TPertHeader::GetViewMode() const
{
    return m_document->GetViewMode();
}

void TPertHeader::Refresh()
{
    m_document->Refresh();
}

void TPertHeader::Relayout()
{
    m_document->Relayout();
}

void TPertHeader::RebuildGanttRows()
{
    const TBusyCursor busy;
    m_document->BuildGanttRows();
}

// The geometry pass is waited for first, so that the start does not move under a pass still at
// work.
void TPertHeader::RebaseStart()
{
    m_document->WaitForGeometryPass();
    m_document->RebaseStart();
}

// The order matters: the start is rebased before the Gantt rows are refreshed from it, and the
// layout comes last so that it finds both up to date.
void TPertHeader::RecalculateAndLayout()
{
    RebaseStart();
    const TBusyCursor busy;
    m_document->RefreshGanttRows();
    Relayout();
}

namespace {

// Top scale rows of the page frame.
constexpr std::size_t YearRow = 0;
constexpr std::size_t MonthRow = 1;
constexpr std::size_t DayRow = 4;
constexpr std::size_t HourRow = 9;

} // namespace

// Zooms first and fetches the grid afterwards, so the flags go to the grid that is current after
// the zoom. Without a grid the zoom still stands and no flag changes.
void TPertHeader::ZoomTimeScale(double fromDate, double toDate, int level)
{
    m_document->WaitForGeometryPass();
    m_document->ZoomToLevel(fromDate, toDate, level);
    Tpertgrid *frame = m_document->GetCurrentGrid();
    if (!frame)
        return;
    Tpertgrid::TRowFlags flags = frame->topRowFlags;
    const bool days = flags[DayRow];
    // The hour row is on at level -1 alone; any other level turns it off again.
    flags[HourRow] = level == -1;
    // The year and month rows mostly follow the day row. With days shown, level 30 gives years
    // without months, 15 gives both, and 7 gives months without years. Levels 16 to 29 leave the
    // two as they were, and so does any level below 30 without the day row; from 30 up the month
    // row goes off either way.
    if (level >= 30) {
        if (days)
            flags[YearRow] = true;
        flags[MonthRow] = false;
    } else if (level == 15 && days) {
        flags[YearRow] = true;
        flags[MonthRow] = true;
    } else if (level < 15 && days) {
        flags[MonthRow] = true;
        flags[YearRow] = false;
    }
    frame->topRowFlags = flags;
}

namespace {

// Chart heights never go down to 1.0 or below: they scale charts and are stored.
double StepHeight(double height, double step)
{
    // The bound itself can come out: 1.5 stepped by -1 would be 0.5 and becomes 1.0, from which a
    // step of 0.25 leads to 1.25.
    const double result = height + step;
    return result <= 1.0 ? 1.0 : result;
}

// The step is signed, so one switch serves both directions. The view mode decides which height
// changes; a view without a case here is left alone.
void StepChartHeight(Tpertgra &document, double step)
{
    document.WaitForGeometryPass();
    TPertgraSet &settings = document.PertgraSetRef();
    switch (document.GetViewMode()) {
    case TViewMode::ResourceChart:
        settings.SetResChartHeight(StepHeight(settings.GetResChartHeight(), step));
        document.Relayout();
        break;
    case TViewMode::SlopeChart:
        settings.Xielvgra.Height = StepHeight(settings.Xielvgra.Height, step);
        document.Relayout();
        break;
    case TViewMode::ManagementCurve:
        settings.ProjectLine.ScaleLineHeight = StepHeight(settings.ProjectLine.ScaleLineHeight, step);
        document.Relayout();
        break;
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork:
        // Row heights move by whole numbers and the fraction is cut off: 2.7 increases by 2, -2.7
        // decreases by 2, and 0.5 passes on 0.
        if (step >= 0.0)
            document.IncreaseRowHeight(int(step));
        else
            document.DecreaseRowHeight(int(-step));
        document.SetModified(true);
        break;
    case TViewMode::Gantt: {
        std::vector<Tedge *> works;
        document.CollectAllEdges(works);
        // Each work steps from its own height, so 20 and 30 become 25 and 35 for a step of 5. The
        // rows are built afterwards to take up the new heights.
        for (Tedge *work : works)
            work->SetGanttRowHeight(StepHeight(work->GetGanttRowHeight(), step));
        document.BuildGanttRows();
        document.SetModified(true);
        break;
    }
    default:
        break;
    }
}

} // namespace

void TPertHeader::IncreaseChartHeight(double step)
{
    StepChartHeight(*m_document, step);
}

void TPertHeader::DecreaseChartHeight(double step)
{
    StepChartHeight(*m_document, -step);
}

// Finds the last page by trying: the page goes up, the rows are rebuilt, and an empty list means
// there was no such page. On page 3 of 3 it tries 4, finds no rows, returns to 3 and rebuilds
// again, so the chart shows the old page when the answer is false.
bool TPertHeader::NextGanttPage()
{
    Tgantt &gantt = GetGantt();
    gantt.page = std::max(1, gantt.page + 1);
    RebuildGanttRows();
    if (GetGanttRows().GetCount() > 0)
        return true;
    gantt.page = std::max(1, gantt.page - 1);
    RebuildGanttRows();
    return false;
}

bool TPertHeader::PrevGanttPage()
{
    Tgantt &gantt = GetGantt();
    // On the first page nothing is rebuilt.
    if (gantt.page <= 1)
        return false;
    gantt.page = std::max(1, gantt.page - 1);
    RebuildGanttRows();
    return true;
}

// The Gantt chart keeps this flag in its own settings, apart from the one of the other views, so
// the answer can change with the view mode.
bool TPertHeader::IsVanguardLineShown() const
{
    if (m_document->GetViewMode() == TViewMode::Gantt)
        return m_document->GetGanttSet().ShowVanguardLine;
    return m_document->IsVanguardLineShown();
}

void TPertHeader::SetVanguardLineShown(bool shown)
{
    if (m_document->GetViewMode() == TViewMode::Gantt) {
        // GetGanttSet returns a copy, so the change takes effect only when the copy is handed
        // back.
        TGanttSet settings = GetGanttSet();
        settings.ShowVanguardLine = shown;
        SetGanttSet(settings);
        return;
    }
    m_document->SetVanguardLineShown(shown);
}

void TPertHeader::RemoveFromSelection(const std::vector<Tedge *> &works)
{
    m_document->RemoveFromNetworkSelection(works);
}

Tgantt &TPertHeader::GetGantt() const
{
    return m_document->GetGantt();
}

double TPertHeader::GetGanttChartLeft() const
{
    return GetGantt().GetChartLeft();
}

TGanttSet TPertHeader::GetGanttSet() const
{
    return m_document->GetGanttSet();
}

void TPertHeader::SetGanttSet(const TGanttSet &settings)
{
    m_document->SetGanttSet(settings);
}

void TPertHeader::SetRelationLinesShown(bool shown)
{
    m_document->SetRelationLinesShown(shown ? 1 : 0);
}

void TPertHeader::GetGanttColumns(std::vector<TGanttShowData> &columns) const
{
    // Every refresh sets the columns, also where it leaves the rows out of date.
    columns = std::as_const(*m_document).GetGantt().columns;
}

TListGanttEdgeRow &TPertHeader::GetGanttRows() const
{
    return m_document->GetGanttRows();
}

TGanttEdgeRow *TPertHeader::GetRow(int index) const
{
    return GetGanttRows().GetRow(index);
}

Tedge *TPertHeader::GetRowWork(int index) const
{
    const TGanttEdgeRow *row = GetRow(index);
    return row ? row->work : nullptr;
}

TGanttEdgeRow *TPertHeader::FindRowOfWork(const Tedge *work) const
{
    return GetGanttRows().FindRowOfEdge(work);
}

TGanttEdgeRow *TPertHeader::GetParentRowAt(int index) const
{
    const TGanttEdgeRow *row = GetRow(index);
    return row ? GetGanttRows().GetParentRow(row) : nullptr;
}

// The answer comes from the current Gantt rows, so a work without a row there gives none, after a
// message to the user. A null work gives none silently.
Tpertgra *TPertHeader::FindWorkDocument(const Tedge *work) const
{
    if (!work)
        return nullptr;
    const TGanttEdgeRow *row = FindRowOfWork(work);
    if (!row) {
        notify::showMessage(QStringLiteral("没有发现工作列表！"));
        return nullptr;
    }
    if (const Tedge *parent = row->GetParentEdge())
        return parent->GetSubplan();
    return m_document;
}

void TPertHeader::GetSortedWorks(std::vector<Tedge *> &works) const
{
    works = m_document->CollectOrderedWorks(*m_document, GetGanttSet().GetWorkClassNames());
}

void TPertHeader::CollectAllWorks(std::vector<Tedge *> &works) const
{
    m_document->CollectAllEdges(works);
}

double TPertHeader::XToDate(double x, double &offset) const
{
    if (m_document->GetViewMode() != TViewMode::Gantt) {
        const double day = m_document->XToDayOffset(TPosition2D(x, 0.0), offset);
        return m_document->ProjectDayToDate(day, 0);
    }
    const Tgantt &gantt = GetGantt();
    const Tlistdurinterval_x axis = gantt.timeAxis;
    // The axis counts from the chart's left edge: with the chart at 200, an x of 260 is 60 on the
    // axis. This branch reports no displacement, hence the offset of 0.
    const double day = axis.XToDay(x - gantt.GetChartLeft(), m_document->GetCalendar());
    offset = 0.0;
    return m_document->ProjectDayToDate(day, 0);
}

void TPertHeader::GetWorkClassNames(std::vector<QString> &names) const
{
    names = GetGanttSet().GetWorkClassNames();
}

void TPertHeader::SetWorkClassNames(const std::vector<QString> &names)
{
    // Writes into the chart's settings directly, without SetGanttSet; the rows are not rebuilt
    // here.
    GetGantt().settings.SetWorkClassNames(names);
}

void TPertHeader::GetAllWorkClassNames(std::vector<QString> &names)
{
    names = {workkind::Real(), workkind::Dummy(), workkind::Milestone(), workkind::Auxiliary(), workkind::Suspended(),
        workkind::Gap(), workkind::Other()};
}

// The library receives the resource of each line before the record takes the list, so the record
// does not name resources the library has yet to be given.
void TPertHeader::AssignWorkResources(Tworkdata &record, const TWorkReslist &resources)
{
    for (const TWorkRes &line : resources.Lines())
        m_document->AddLibraryResource(line.resource);
    record.SetResList(resources);
}

void TPertHeader::BuildGanttRowsOfWorks(const std::vector<Tedge *> &works, int firstRow, int lastRow)
{
    FillGanttRows(works, firstRow, lastRow, GetGanttSet().GetActualGantt(), true, GetGanttRows());
}

void TPertHeader::FillGanttRows(
    const std::vector<Tedge *> &works, int firstRow, int lastRow, bool actualBars, bool expand, TListGanttEdgeRow &rows)
{
    AddRowsOfWorks(works, firstRow, lastRow, actualBars, expand, rows);
    GetGantt().Relayout(GetGanttSet());
}

namespace {

// Lends the chart other columns for the rows built in its scope.
class TLentColumns
{
public:
    // The chart's list is moved out before the lent one is copied in, so `columns` must not be the
    // chart's own list: it would be empty by then. The destructor puts the own list back, also
    // when building the rows throws.
    TLentColumns(Tgantt &gantt, const std::vector<TGanttShowData> &columns)
        : m_gantt(gantt)
        , m_own(std::exchange(gantt.columns, columns))
    { }
    ~TLentColumns() { m_gantt.columns = std::move(m_own); }
    TLentColumns(const TLentColumns &) = delete;
    TLentColumns &operator=(const TLentColumns &) = delete;

private:
    Tgantt &m_gantt;
    std::vector<TGanttShowData> m_own;
};

} // namespace

void TPertHeader::FillGanttRows(const std::vector<Tedge *> &works, int firstRow, int lastRow, bool actualBars,
    bool expand, const std::vector<TGanttShowData> &columns, TListGanttEdgeRow &rows)
{
    {
        // The cells follow the chart's column list; the chart is laid out with its own.
        const TLentColumns lent(GetGantt(), columns);
        AddRowsOfWorks(works, firstRow, lastRow, actualBars, expand, rows);
    }
    // The block above has ended, so the chart has its own columns back before it is laid out.
    GetGantt().Relayout(GetGanttSet());
}

void TPertHeader::AddRowsOfWorks(
    const std::vector<Tedge *> &works, int firstRow, int lastRow, bool actualBars, bool expand, TListGanttEdgeRow &rows)
{
    // The chart's origin x, below its top time-scale rows.
    const TPosition2D start = GetGantt().GetBodyOrigin();
    // The list is replaced, not extended: rows from an earlier fill are gone after this, and
    // pointers to them must not be kept.
    rows.Clear();
    // Starts one before the first number, as rows count from 0.
    int counter = -1;
    AddGanttRows(works, *m_document, m_document->GetCalendar(), -1, QString(), start, rows, counter, firstRow, lastRow,
        actualBars, expand);
}

// Takes the start from the given work and the end from its last segment. A bad row index leaves
// both outputs untouched.
bool TPertHeader::GetGanttBarRange(int rowIndex, const Tedge &work, double &startX, double &endX) const
{
    const TGanttEdgeRow *row = GetRow(rowIndex);
    if (!row)
        return false;
    const double left = GetGanttChartLeft();
    work.GetGanttBarXRange(*m_document, *row, left, startX, endX);
    // An unsplit work is its own last segment. For segments at 100 to 150 and 180 to 240, the
    // second call replaces the end only, giving 100 to 240.
    const Tedge *last = work.GetSegmentsFromHere().back();
    if (last != &work) {
        double ignored = 0.0;
        last->GetGanttBarXRange(*m_document, *row, left, ignored, endX);
    }
    return true;
}

// The rectangle is as wide as the bar of the row's own work, not as the whole row, and as high as
// the row. `rect` is set only on success.
bool TPertHeader::GetGanttRowRect(int rowIndex, TRectdb &rect) const
{
    const TGanttEdgeRow *row = GetRow(rowIndex);
    double x1 = 0.0;
    double x2 = 0.0;
    if (!row || !row->work || !GetGanttBarRange(rowIndex, *row->work, x1, x2))
        return false;
    const double top = row->position.y;
    const double bottom = top + row->GetHeight();
    // Sorting the edges keeps left at or below right whichever way the bar runs: 240 and 100 give
    // 100 to 240.
    rect = TRectdb(std::min(x1, x2), std::min(top, bottom), std::max(x1, x2), std::max(top, bottom));
    return true;
}

Tedge *TPertHeader::GetWorkInRowAtX(double x, int rowIndex) const
{
    return m_document ? m_document->GetGantt().GetWorkInRowAtX(*m_document, x, rowIndex) : nullptr;
}

Tedge *TPertHeader::GetWorkAtPoint(const TPosition2D &point, int &rowIndex, const TPertDrawMode &mode) const
{
    // Set before the document is asked, so the caller gets no stale row when there is no document.
    rowIndex = -1;
    return m_document ? m_document->GetGantt().GetWorkAtPoint(*m_document, point, rowIndex, mode) : nullptr;
}

// The row index stays as the hit test found it, even when the point is too far from the edge and
// the answer is none.
Tedge *TPertHeader::GetBarAtPoint(const TPosition2D &point, int &rowIndex, const TPertDrawMode &mode) const
{
    Tedge *work = GetWorkAtPoint(point, rowIndex, mode);
    TRectdb rect;
    if (!work || !GetGanttRowRect(rowIndex, rect))
        return nullptr;
    // Counts on both sides of the edge and excludes the limit: for a right edge at 300, 295 and
    // 305 hit, 294 and 306 do not.
    return std::fabs(rect.right - point.x) < 6.0 ? work : nullptr;
}
