#include "network/Pertgra.h"

#include "network/Edge.h"
#include "network/Vertex.h"
#include "tools/PertCurSor.h"

#include <vector>

namespace {

// A work arrow only counts where the point is this close to a row line.
constexpr double WorkRowLineTolerance = 6.0;
constexpr int MoveNameLabelTool = 43;

} // namespace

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
        return box ? FindEdgeByWorkData(box->GetWork()) : nullptr;
    }
    if (!IsNetworkView(viewMode) || !IsNearRowLine(point.y, WorkRowLineTolerance))
        return nullptr;
    std::vector<Tedge *> works;
    CollectAllEdges(works);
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
    CopyDrawList(criticalDrawList, 0, works);
    CopyDrawList(normalDrawList, 0, works);
    for (Tedge *work : works) {
        if (!work)
            continue;
        token = work->HitTestLeg(point);
        if (!token.isEmpty())
            return work;
    }
    return nullptr;
}

Tedge *Tpertgra::GetNameLabelWorkAtPoint(int &code, const TPosition2D &point, const TPertDrawMode &) const
{
    WaitForLaidOutWorks();
    code = -1;
    if (viewMode == TViewMode::Gantt || viewMode == TViewMode::SingleCodeNetwork)
        return nullptr;
    for (Tedge *work : selection)
        if (work && work->HitTestNameLabelCode(point, *this) == MoveNameLabelTool) {
            code = MoveNameLabelTool;
            return work;
        }
    return nullptr;
}

std::string Tpertgra::GetHitToken(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork)
        return aovPert.FindVertexAtPoint(point) ? "AovNode" : "";
    if (viewMode == TViewMode::Gantt)
        return "";
    if (GetBandDividerAtPoint(point) >= 0)
        return "fenzuline";
    if (IsInBandArea(point) && GetBandAtPoint(point) >= 0)
        return "fenzu";
    if (FindVertexAtPoint(point))
        return "node";
    if (const Tedge *work = GetWorkAtPoint(point)) {
        const char third = work->HitTestArrow(point, *this);
        if (third == 'f' || third == 'm' || third == 'b')
            return std::string(1, third);
    }
    return "";
}

std::string Tpertgra::SetHitCursor(const TPosition2D &point) const
{
    const std::string token = GetHitToken(point);
    if (token == "node" || token == "AovNode")
        TPertCurSor::SetHandCursor();
    else if (token == "f")
        TPertCurSor::SetStartEndCursor();
    else if (token == "b")
        TPertCurSor::SetEndEndCursor();
    else if (token == "m")
        TPertCurSor::SetMoveWorkCursor();
    else if (token == "fenzu")
        TPertCurSor::SetBandCursor();
    else if (token == "fenzuline")
        TPertCurSor::SetBandLineCursor();
    else
        TPertCurSor::SetDefaultCursor();
    return token;
}
