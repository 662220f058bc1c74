/*
 * Drags a band divider with an XOR line as feedback. While hovering, the document picks the
 * cursor; a press keeps its point in auxPoint and works out where the line ends, moves redraw the
 * line at the pointer, and the release hands the press point and the last move's point to the
 * document, which moves the divider.
 */
#include "tools/Movefenzu.h"

#include "network/Pertgra.h"
#include "tools/PertCurSor.h"

namespace {

constexpr std::int32_t Aqua = 0xFFFF00;

} // namespace

CMovefenzu::~CMovefenzu()
{
    TPertCurSor::SetDefaultCursor();
}

void CMovefenzu::EndGesture()
{
    Reset();
    idle = true;
}

TToolResult CMovefenzu::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (!document)
        return TToolResult::Unchanged;
    if (clickCount == NoPress) {
        document->SetHitCursor(point);
    } else if (clickCount == FirstPress) {
        // A second XOR drawing at the same height removes the old line; after a repaint it is
        // already gone.
        if (!repainted)
            DrawDividerFeedback(lastPoint.y, *document, mode);
        DrawDividerFeedback(point.y, *document, mode);
    }
    lastPoint = point;
    return TToolResult::Unchanged;
}

TToolResult CMovefenzu::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    ++clickCount;
    auxPoint = point;
    if (document)
        lineRight = document->GetDrawingRightDevice(mode) - document->GetExplainBlockWidth(mode);
    return TToolResult::Unchanged;
}

TToolResult CMovefenzu::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    // Without the left button's bit in the release state, the drag ends with nothing moved.
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    if (clickCount != FirstPress || !document)
        return TToolResult::Unchanged;
    const bool moved = document->MoveBandDivider(auxPoint, lastPoint);
    if (moved)
        document->Refresh();
    EndGesture();
    return moved ? TToolResult::Changed : TToolResult::Unchanged;
}

void CMovefenzu::DrawDividerFeedback(double y, const Tpertgra &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    double left = document.GetOrigin().x;
    double leftY = y;
    double right = lineRight;
    double rightY = y;
    mode.ApplyZoom(left, leftY);
    mode.ApplyZoom(right, rightY);
    canvas->setPen(TCanvasPen {Aqua, 1, 0, TPenMode::Xor, false});
    canvas->moveTo(int(left), int(leftY));
    canvas->lineTo(int(right), int(rightY));
}
