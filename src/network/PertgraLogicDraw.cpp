#include "network/Pertgra.h"

#include "foundation/PertDrawMode.h"
#include "network/Edge.h"
#include "network/Vertex.h"

// The works and nodes of the logic network view. The title, the end marker, the
// annotations and the pictures join them with the view composition.
void Tpertgra::DrawLogicNetworkItems(const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || vertices.empty())
        return;
    // Critical works last, so that they lie on top; auxiliary works never count as critical here.
    for (const bool criticalPass : {false, true})
        for (const auto &node : vertices)
            for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
                const bool critical = work->IsCritical() && !work->IsAuxiliary();
                if (critical != criticalPass)
                    continue;
                TCanvasBrush brush = canvas->brush();
                brush.style = 1;
                canvas->setBrush(brush);
                work->DrawNetworkLayer(*this, mode, 0);
                work->DrawNetworkLayer(*this, mode, 1);
            }
    const double left = GetOriginMm().x;
    const double right = GetDrawingRightMm();
    for (const auto &node : vertices)
        node->Draw(mode, *this, left, right);
}
