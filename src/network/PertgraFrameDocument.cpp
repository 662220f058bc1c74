/*
 * Answers the page frame's questions by passing them to the project document it refers to. Nothing
 * is stored or cached, so an answer follows the document's state at the moment of the call. Most
 * of the work is one forwarded call; a few answers are picked out of the Gantt chart or the show
 * style, and GetProgressPoints puts several document calls together. For the explain blocks the
 * direction turns round: the block does the work and receives the document as an argument.
 */
#include "network/PertgraFrameDocument.h"

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

const Tpertgrid *TPertgraFrameDocument::GetCurrentGrid() const
{
    return m_document.GetCurrentGrid();
}

const TPrjCalendar &TPertgraFrameDocument::GetCalendar() const
{
    return m_document.GetCalendar();
}

// Returned by value, so the caller has an object of its own, while the grid and the calendar above
// are handed out by pointer and reference.
Tlistdurinterval_x TPertgraFrameDocument::GetIntervalList() const
{
    return m_document.GetIntervalList();
}

TViewMode TPertgraFrameDocument::GetViewMode() const
{
    return m_document.GetViewMode();
}

double TPertgraFrameDocument::GetLeftOrigin() const
{
    return m_document.GetLeftOrigin();
}

double TPertgraFrameDocument::DateToX(double originX, double date) const
{
    return m_document.DateToX(originX, date);
}

double TPertgraFrameDocument::DateToXMm(double originXMm, double date) const
{
    return m_document.DateToXMm(originXMm, date);
}

double TPertgraFrameDocument::DateToXMmAtDate(double originXMm, double date) const
{
    return m_document.DateToXMmAtDate(originXMm, date);
}

double TPertgraFrameDocument::DayOffsetToXAtDate(double originX, double offset) const
{
    return m_document.DayOffsetToXAtDate(originX, offset);
}

double TPertgraFrameDocument::GetGanttTableWidth() const
{
    // Asks the Gantt chart for the width in pixels, so the result must not be mixed with the
    // values in millimetres from the methods whose names end in Mm.
    return m_document.GetGantt().GetTableWidthPixels();
}

double TPertgraFrameDocument::GetResourceChartHeight() const
{
    return m_document.GetResourceChartHeight();
}

TPosition2D TPertgraFrameDocument::GetOrigin() const
{
    return m_document.GetOrigin();
}

TPosition2D TPertgraFrameDocument::GetOriginMm() const
{
    return m_document.GetOriginMm();
}

double TPertgraFrameDocument::GetLeftOriginMm() const
{
    return m_document.GetLeftOriginMm();
}

double TPertgraFrameDocument::GetScaleOriginX() const
{
    return m_document.GetScaleOriginX();
}

double TPertgraFrameDocument::GetDrawingRight() const
{
    return m_document.GetDrawingRight();
}

bool TPertgraFrameDocument::GetScaleDateRange(double &first, double &last) const
{
    // Both ends come back through the references. The document's result is passed on unchanged, so
    // the caller has to test it before using them.
    return m_document.GetScaleDateRange(first, last);
}

double TPertgraFrameDocument::GetDateXWithMargin(double xMm, double date) const
{
    return m_document.GetDateXWithMargin(xMm, date);
}

double TPertgraFrameDocument::AlignToScaleStart(double xMm) const
{
    return m_document.AlignToScaleStart(xMm);
}

double TPertgraFrameDocument::GetRightEdge(double xMm) const
{
    return m_document.GetRightEdge(xMm);
}

double TPertgraFrameDocument::ToPageYMm(double heightMm) const
{
    return m_document.ToPageYMm(heightMm);
}

double TPertgraFrameDocument::AddChartFrameHeights(double height) const
{
    return m_document.AddChartFrameHeights(height);
}

double TPertgraFrameDocument::GetHalfBorderWidth() const
{
    return m_document.GetHalfBorderWidth();
}

double TPertgraFrameDocument::DayOffsetToX(double originX, double offset) const
{
    return m_document.DayOffsetToX(originX, offset);
}

std::int32_t TPertgraFrameDocument::GetCriticalWorkColor(const TPertDrawMode &mode) const
{
    return m_document.GetCriticalWorkColor(mode);
}

std::int32_t TPertgraFrameDocument::GetBackgroundColor(int outputKind) const
{
    return m_document.GetBackgroundColor(outputKind);
}

double TPertgraFrameDocument::GetDateMarkSize() const
{
    // The size is a setting of the show style and is not calculated from the scale.
    return m_document.GetShowStyle().DateFlagSize;
}

const TGanttSet &TPertgraFrameDocument::GetGanttSettings() const
{
    return m_document.GetGantt().settings;
}

double TPertgraFrameDocument::GetGanttFrameLineWidth() const
{
    // Taken from the project days row of the Gantt chart's own grid, without asking
    // GetCurrentGrid, so the frame line follows that one row.
    return m_document.GetGantt().grid.rows[Tpertgrid::ProjectDaysRow].LineWidth;
}

bool TPertgraFrameDocument::HasRestPeriods() const
{
    // Tests the list of periods itself, so the caller can ask this without having any spans worked
    // out.
    return !m_document.GetRestPeriods().empty();
}

void TPertgraFrameDocument::GetRestPeriodSpans(TSpans &spans) const
{
    m_document.GetRestPeriodSpans(spans);
}

void TPertgraFrameDocument::GetResourcePeriodSpans(TSpans &spans) const
{
    m_document.GetResourcePeriodSpans(spans);
}

std::unique_ptr<LccbDrawfunc::TCrtRgnmmLpToDp> TPertgraFrameDocument::CreateChartClip(
    TLcCanvas *canvas, double topMm, double bottomMm) const
{
    // Ownership of the clip object passes to the caller, who decides how long it lives.
    return m_document.CreateChartClip(canvas, topMm, bottomMm);
}

// Gives one point for each work in progress, in the order the document collects them. The x comes
// from the work's progress day and the y from its row. With no such work the result is empty.
std::vector<TPosition2D> TPertgraFrameDocument::GetProgressPoints(double originX, double originY) const
{
    // The pointers are borrowed from the document, and nothing here deletes them.
    std::vector<Tedge *> works;
    m_document.CollectWorksInProgress(works);
    std::vector<TPosition2D> points;
    points.reserve(works.size());
    for (const Tedge *work : works) {
        // The rest days are added before the day becomes an x position. If AddRestDaysForStart
        // turns day 5 into day 7, the point lies at the x of offset 7.
        const double day = m_document.AddRestDaysForStart(work->GetWorkData()->GetProgressDay());
        points.emplace_back(m_document.DayOffsetToX(originX, day), m_document.GetWorkRowY(originY, *work));
    }
    return points;
}

void TPertgraFrameDocument::DrawGanttHeader(const TPosition2D &at, const TPertDrawMode &mode) const
{
    m_document.GetGantt().DrawHeader(at, m_document, mode);
}

void TPertgraFrameDocument::DrawExplainAtRight(
    const Tpertexplain &block, const TPosition2D &topLeft, const TPosition2D &corner, const TPertDrawMode &mode) const
{
    // The document goes first here but next to last in DrawAtBottom, so the two argument lists
    // cannot be copied from each other.
    block.DrawAtRight(m_document, topLeft, corner, mode);
}

void TPertgraFrameDocument::DrawExplainAtBottom(const Tpertexplain &block, const TPosition2D &position, double right,
    double height, bool closeFrame, const TPertDrawMode &mode) const
{
    // The right edge and the height stand before the document; both are doubles, so the compiler
    // would not notice if they were swapped.
    block.DrawAtBottom(position, right, height, closeFrame, m_document, mode);
}

double TPertgraFrameDocument::GetExplainBlockHeight(const Tpertexplain &block, double chartHeight) const
{
    return block.GetBlockHeight(m_document, chartHeight);
}

void TPertgraFrameDocument::GetExplainPlacement(const Tpertexplain &block, double &left, double &top, double &right,
    double &bottom, const TPertDrawMode &mode) const
{
    // The block fills the four edges through the references, in the order left, top, right,
    // bottom.
    block.GetPlacement(m_document, left, top, right, bottom, mode);
}
