/*
 * Finds what lies under a point in the current view and sets the cursor to match. The view mode is
 * decisive: the gantt and single-code views have their own lookups, while the network views test
 * the drawn works. GetHitToken combines the lookups for bands, nodes and works into one token, and
 * SetHitCursor turns that token into a cursor and hands it on. The lookups that return a work
 * first wait until the works are laid out.
 */
#include "network/Pertgra.h"

#include "network/Edge.h"
#include "network/Vertex.h"
#include "tools/HitToken.h"
#include "tools/PertCurSor.h"
#include "tools/ToolId.h"

#include <vector>

namespace {

// A work arrow only counts where the point is this close to a row line.
constexpr double WorkRowLineTolerance = 6.0;

} // namespace

// In the gantt view the answer comes from the chart and may differ from this document; the
// single-code view has none.
Tpertgra *Tpertgra::GetDocumentAtPoint(const TPosition2D &point)
{
    switch (viewMode) {
    case TViewMode::SingleCodeNetwork:
        return nullptr;
    case TViewMode::Gantt:
        return &gantt.GetOwnerDocumentAtPoint(*this, point);
    default:
        return this;
    }
}

Tedge *Tpertgra::GetWorkAtPoint(const TPosition2D &point) const
{
    WaitForLaidOutWorks();
    if (viewMode == TViewMode::Gantt)
        return gantt.GetRowWorkAtPoint(*this, point);
    if (viewMode == TViewMode::SingleCodeNetwork) {
        const TAovVertex *box = aovPert.FindVertexAtPoint(point);
        // The box carries work data, not a work, so the edge is looked up from it.
        return box ? FindEdgeByWorkData(box->GetWork()) : nullptr;
    }
    // This cheap test spares collecting all works when the point is more than the tolerance from a
    // row line.
    if (!IsNetworkView(viewMode) || !IsNearRowLine(point.y, WorkRowLineTolerance))
        return nullptr;
    std::vector<Tedge *> works;
    CollectAllEdges(works);
    // The first work hit wins; 'n' stands for no hit.
    for (Tedge *work : works)
        if (work && work->HitTestArrow(point, *this) != 'n')
            return work;
    return nullptr;
}

Tedge *Tpertgra::GetWorkEndLineAtPoint(TPosition2D &point, QString &token) const
{
    WaitForLaidOutWorks();
    token.clear();
    if (!IsNetworkView(viewMode))
        return nullptr;
    std::vector<Tedge *> works;
    // Critical works are listed first, so they win where legs overlap.
    CopyDrawList(criticalDrawList, 0, works);
    CopyDrawList(normalDrawList, 0, works);
    for (Tedge *work : works) {
        if (!work)
            continue;
        // The token doubles as output: after a full miss it is left empty.
        token = work->HitTestLeg(point);
        if (!token.isEmpty())
            return work;
    }
    return nullptr;
}

// Only labels of selected works count. On a miss the code stays -1.
Tedge *Tpertgra::GetNameLabelWorkAtPoint(int &code, const TPosition2D &point, const TPertDrawMode &) const
{
    WaitForLaidOutWorks();
    code = -1;
    if (viewMode == TViewMode::Gantt || viewMode == TViewMode::SingleCodeNetwork)
        return nullptr;
    for (Tedge *work : selection)
        if (work && work->HitTestNameLabelCode(point, *this) == TToolId::NameLabel) {
            code = TToolId::NameLabel;
            return work;
        }
    return nullptr;
}

std::string Tpertgra::GetHitToken(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork)
        return std::string(aovPert.FindVertexAtPoint(point) ? hittoken::AovNode : std::string_view());
    if (viewMode == TViewMode::Gantt)
        return "";
    // The order sets the priority: a divider beats the band it bounds, and a node beats the works
    // that meet at it.
    if (GetBandDividerAtPoint(point) >= 0)
        return std::string(hittoken::BandDivider);
    if (IsInBandArea(point) && GetBandAtPoint(point) >= 0)
        return std::string(hittoken::Band);
    if (FindVertexAtPoint(point))
        return std::string(hittoken::Node);
    if (const Tedge *work = GetWorkAtPoint(point)) {
        // The lookup above tells only which work was hit, so the arrow is tested again for the
        // part.
        switch (work->HitTestArrow(point, *this)) {
        case 'f':
            return std::string(hittoken::WorkStart);
        case 'm':
            return std::string(hittoken::WorkMiddle);
        case 'b':
            return std::string(hittoken::WorkEnd);
        default:
            break;
        }
    }
    return "";
}

// An empty token also sets a cursor, the default one, so that no earlier shape remains.
std::string Tpertgra::SetHitCursor(const TPosition2D &point) const
{
    const std::string token = GetHitToken(point);
    if (token == hittoken::Node || token == hittoken::AovNode)
        TPertCurSor::SetHandCursor();
    else if (token == hittoken::WorkStart)
        TPertCurSor::SetStartEndCursor();
    else if (token == hittoken::WorkEnd)
        TPertCurSor::SetEndEndCursor();
    else if (token == hittoken::WorkMiddle)
        TPertCurSor::SetMoveWorkCursor();
    else if (token == hittoken::Band)
        TPertCurSor::SetBandCursor();
    else if (token == hittoken::BandDivider)
        TPertCurSor::SetBandLineCursor();
    else
        TPertCurSor::SetDefaultCursor();
    return token;
}
