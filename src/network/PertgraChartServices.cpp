// The resource chart's questions answered by a project document.

#include "network/PertgraChartServices.h"

#include "network/Pertgra.h"
#include "platform/LcCanvas.h"

namespace {

// Answers the chart by forwarding: sizes, fonts, origins and outlines come from the document,
// while frame, grid and text colours go through TPertgridFrameServices to one page grid. That grid
// is chosen here when the chart services are constructed: the Gantt's own in Gantt view, otherwise
// the network grid, whose pointer is dereferenced and so must be set. Neither class copies the
// document or grid; both hold references, so those objects must outlive them.
const Tpertgrid &currentGrid(const Tpertgra &document)
{
    return document.GetViewMode() == TViewMode::Gantt ? document.GetGantt().grid : *document.GetNetworkGrid();
}

} // namespace

std::int32_t TPertgridFrameServices::GetGridLineWidth() const
{
    return m_grid.GetGridLineWidth();
}

// The grid fills both ruler fonts in one call; the tick font is needed only as a place to write to
// and is dropped.
TLcFont TPertgridFrameServices::GetRulerFont() const
{
    TLcFont nameFont;
    TLcFont tickFont;
    m_grid.GetRulerFonts(nameFont, tickFont);
    return nameFont;
}

// A slot outside 0 to 2 falls to the grid line colour, so 3 is served by the default case.
std::int32_t TPertgridFrameServices::GetColor(int slot, const TPertDrawMode &mode) const
{
    switch (slot) {
    case 0:
        return m_grid.GetBorderColor(mode);
    case 1:
        return m_grid.GetTextColor(mode);
    case 2:
        return m_grid.GetFrameLineColor(mode);
    default:
        return m_grid.GetGridLineColor(mode);
    }
}

std::int32_t TPertgridFrameServices::GetTextColor(const TPertDrawMode &mode) const
{
    return m_grid.GetTextColor(mode);
}

void TPertgridFrameServices::SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const
{
    // The grid takes its canvas from the mode, so a copy is pointed at the given canvas and the
    // caller's mode stays unchanged.
    TPertDrawMode onCanvas = mode;
    onCanvas.canvas = canvas;
    m_grid.SelectRestBrush(onCanvas);
}

// The grid is bound once: if the document's view mode changes later, m_frame still answers from
// the earlier grid, so build a new object after a switch.
TPertgraChartServices::TPertgraChartServices(const Tpertgra &document)
    : m_document(document)
    , m_frame(currentGrid(document))
{ }

std::int32_t TPertgraChartServices::GetResourceScaleCount() const
{
    return m_document.PertgraSetRef().Resgra.ScaleCount;
}

double TPertgraChartServices::GetResourceChartRowHeight() const
{
    return m_document.PertgraSetRef().Resgra.Height;
}

// The gap is taken out of the row height: a height of 20 with a gap of 4 leaves 16 for the bar.
double TPertgraChartServices::GetResourceBarHeight() const
{
    return m_document.PertgraSetRef().Resgra.Height - m_document.PertgraSetRef().Resgra.Gap;
}

std::int32_t TPertgraChartServices::GetResourceCurveColor(const TPertDrawMode &mode) const
{
    const TLcPenStyle &line = m_document.PertgraSetRef().Resgra.Line;
    return mode.IsOffScreenOutput() ? line.printColor : line.screenColor;
}

double TPertgraChartServices::GetResourceLineWidth() const
{
    return m_document.GetShowStyle().ResourceLineWidth;
}

TLcFont TPertgraChartServices::GetScaleFont() const
{
    return m_document.GetScaleFont();
}

std::int32_t TPertgraChartServices::GetFrameLineColor(const TPertDrawMode &mode) const
{
    // Slot 2 of TPertgridFrameServices::GetColor; the numbers here and in GetGridLineColor must
    // stay in step with its switch.
    return m_frame.GetColor(2, mode);
}

std::int32_t TPertgraChartServices::GetGridLineColor(const TPertDrawMode &mode) const
{
    return m_frame.GetColor(3, mode);
}

double TPertgraChartServices::GetFrameLineWidth() const
{
    return m_document.GetFrameLineWidth();
}

double TPertgraChartServices::GetRightEdge(double x) const
{
    return m_document.GetRightEdge(x);
}

const TResgraSet &TPertgraChartServices::GetResourceChartSettings() const
{
    return m_document.PertgraSetRef().Resgra;
}

const TPertReslist &TPertgraChartServices::GetResourceLibrary() const
{
    return m_document.GetResourceLibrary();
}

double TPertgraChartServices::GetLeftOrigin() const
{
    return m_document.GetLeftOrigin();
}

std::int32_t TPertgraChartServices::GetBackgroundColor(int outputKind) const
{
    return m_document.GetBackgroundColor(outputKind);
}

std::int32_t TPertgraChartServices::GetFrameTextColor(const TPertDrawMode &mode) const
{
    return m_frame.GetTextColor(mode);
}

// Reduces each pair of points to its two x values, since the y values are not part of the answer;
// the order of the document's periods is kept.
std::vector<std::pair<double, double>> TPertgraChartServices::GetRestPeriodSpans() const
{
    std::vector<std::pair<double, double>> spans;
    for (const auto &[left, right] : m_document.GetRestPeriodSpans())
        spans.emplace_back(left.x, right.x);
    return spans;
}

// Goes to the document rather than to m_frame, so the document decides which brush applies.
void TPertgraChartServices::SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const
{
    m_document.SelectRestBrush(canvas, mode);
}

void TPertgraChartServices::BuildResourceStepOutline(const TResListdt &series, const TPosition2D &origin,
    TResourceChartUnit unit, std::vector<TPosition2D> &points) const
{
    m_document.BuildResourceStepOutline(series, origin, unit, points);
}

void TPertgraChartServices::BuildResourceStepPolyline(const TResListdt &series, const TPosition2D &origin,
    TResourceChartUnit unit, std::vector<TPosition2D> &points) const
{
    m_document.BuildResourceStepPolyline(series, origin, unit, points);
}

void TPertgraChartServices::BuildResourceAreaPolygon(
    const TResListdt &series, const TPosition2D &origin, std::vector<TPosition2D> &points) const
{
    m_document.BuildResourceAreaPolygon(series, origin, points);
}
