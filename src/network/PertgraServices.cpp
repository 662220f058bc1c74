// The document answers its nodes and works itself: what the geometry, the labels,
// the legs, the drawing and the row moves ask of the document that holds them.

#include "network/Pertgra.h"

#include "foundation/PertDrawMode.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "platform/TextMetrics.h"

#include <cmath>

std::int32_t Tpertgra::GetWorkFontColor(const TPertDrawMode &mode) const
{
    return TPertDrawMode::IsOffScreenKind(mode.kind) ? workFontPrintColor : workFontScreenColor;
}

namespace {

// The text metrics of the geometry pass running on this thread, if one is.
thread_local TTextMetrics *t_passMetrics = nullptr;
// The text metrics of the drawing's helper running on this thread, if one is.
thread_local TTextMetrics *t_helperMetrics = nullptr;

} // namespace

namespace pertgrapass {

TTextMetrics *ExchangePassMetrics(TTextMetrics *metrics)
{
    TTextMetrics *previous = t_passMetrics;
    t_passMetrics = metrics;
    return previous;
}

bool IsInPass()
{
    return t_passMetrics != nullptr;
}

TTextMetrics *ExchangeHelperMetrics(TTextMetrics *metrics)
{
    TTextMetrics *previous = t_helperMetrics;
    t_helperMetrics = metrics;
    return previous;
}

} // namespace pertgrapass

TLcCanvas *Tpertgra::GetTextMetrics() const
{
    if (t_passMetrics)
        return t_passMetrics->canvas();
    if (t_helperMetrics)
        return t_helperMetrics->canvas();
    if (!m_windowMetrics)
        m_windowMetrics = std::make_unique<TTextMetrics>();
    return m_windowMetrics->canvas();
}

namespace {

// Screen colour for kind 0, print colour for the off-screen kinds, blue otherwise.
std::int32_t ColorForKind(int outputKind, std::int32_t screen, std::int32_t print)
{
    if (outputKind == 0)
        return screen;
    return TPertDrawMode::IsOffScreenKind(outputKind) ? print : 0xFF0000;
}

} // namespace

std::int32_t Tpertgra::GetAuxiliaryWorkColor(int outputKind) const
{
    return ColorForKind(outputKind, auxiliaryScreenColor, auxiliaryPrintColor);
}

std::int32_t Tpertgra::GetSuspendedWorkColor(int outputKind) const
{
    return ColorForKind(outputKind, suspendedScreenColor, suspendedPrintColor);
}

void Tpertgra::GetRestPeriodSpans(std::vector<TRestPeriodSpan> &spans) const
{
    spans.clear();
    // The logic network places its nodes by the order of the network, not by date:
    // spans taken from the time axis would dot the lines at unrelated places.
    if (viewMode == TViewMode::LogicNetwork)
        return;
    std::vector<std::pair<TPosition2D, TPosition2D>> points;
    GetRestPeriodSpans(points);
    for (const auto &[left, right] : points)
        spans.push_back(TRestPeriodSpan {left.x, right.x});
}

bool Tpertgra::IsRowSpanOccupied(double fromX, double toX, double row, int mode, const Tedge *excluded) const
{
    // Rows reach the works as whole numbers; the row tests take them as such.
    return IsRowSpanOccupied(fromX, toX, static_cast<int>(std::lround(row)), mode, excluded);
}

void Tpertgra::SetVertexDisplacement(Tvertex &node, double displacement)
{
    SetVertexDisplacement(&node, displacement);
}

void Tpertgra::PlaceQueuedVertices(std::list<Tvertex *> &group)
{
    PlaceQueuedVertices(std::vector<Tvertex *>(group.begin(), group.end()));
}
