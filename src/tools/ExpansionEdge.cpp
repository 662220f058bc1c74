/*
 * Toggles the child rows of one work on a press and shows a special cursor while the pointer is
 * over its marker. The mouse handlers replace those of the select tool without calling them, so no
 * selection or drag starts here. The destructor puts the default cursor back when the hover ends.
 */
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

TToolResult CExpansionEdge::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D, TPertDrawMode)
{
    // The second press of a double click leaves the first one's toggle standing.
    if (swallow) {
        swallow = false;
        return TToolResult::Unchanged;
    }
    if (!work || !document)
        return TToolResult::Unchanged;
    document->WaitForGeometryPass();
    // Any value other than 1 counts as collapsed and becomes 1.
    work->AssignExpanded(work->GetExpanded() == 1 ? 0 : 1);
    document->Refresh();
    return TToolResult::Changed;
}

TToolResult CExpansionEdge::OnMouseMove(Tpertgra *, std::int32_t, TPosition2D point, TPertDrawMode)
{
    endPoint = point;
    if (work)
        TPertCurSor::SetCellPrefixCursor();
    else
        TPertCurSor::SetDefaultCursor();
    return TToolResult::Unchanged;
}

TToolResult CExpansionEdge::OnMouseUp(Tpertgra *, std::int32_t, TPosition2D, TPertDrawMode)
{
    return TToolResult::Unchanged;
}

TToolResult CExpansionEdge::OnDblClick(Tpertgra *, TPertDrawMode)
{
    swallow = true;
    return TToolResult::Unchanged;
}
