#include "tools/ExpansionEdge.h"

#include "network/Edge.h"
#include "network/Pertgra.h"
#include "tools/PertCurSor.h"

CExpansionEdge::CExpansionEdge(Tedge *work)
    : work(work)
{ }

CExpansionEdge::~CExpansionEdge()
{
    TPertCurSor::SetDefaultCursor();
}

std::int32_t CExpansionEdge::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D, TPertDrawMode)
{
    // The second press of a double click leaves the first one's toggle standing.
    if (swallow) {
        swallow = false;
        return 0;
    }
    if (!work || !document)
        return 0;
    document->WaitForGeometryPass();
    work->AssignExpanded(work->GetExpanded() == 1 ? 0 : 1);
    document->Refresh();
    return 1;
}

std::int32_t CExpansionEdge::OnMouseMove(Tpertgra *, std::int32_t, TPosition2D point, TPertDrawMode)
{
    endPoint = point;
    if (work)
        TPertCurSor::SetCellPrefixCursor();
    else
        TPertCurSor::SetDefaultCursor();
    return 0;
}

std::int32_t CExpansionEdge::OnMouseUp(Tpertgra *, std::int32_t, TPosition2D, TPertDrawMode)
{
    return 0;
}

std::int32_t CExpansionEdge::OnDblClick(Tpertgra *, TPertDrawMode)
{
    swallow = true;
    return 0;
}
