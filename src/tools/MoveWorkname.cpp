/*
 * Moves a work's name label to a free place or stretches it sideways. While nothing is pressed, a
 * move finds the label under the pointer, keeps its work, sets the cursor and draws the highlight.
 * A press fixes the start point and the label's corner, further moves shift that corner and draw
 * an outline, and the release stores the result through CommitMove or CommitResize. The label is
 * not stored before that release, so resetting the tool's own fields is enough to drop a gesture.
 */
#include "tools/MoveWorkname.h"

#include "foundation/LcDrawFunc.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "tools/PertCurSor.h"

namespace {

// The hover cursor, the drag feedback and the commit test the edges with this same tolerance, so a
// press that shows the sizing cursor also resizes.
constexpr double EdgeTolerance = 3.5;
constexpr int GripHalfSize = 4;
constexpr std::int32_t FreeNamePosition = 7;
constexpr int NameLabelTool = 43;
constexpr std::int32_t Red = 0x0000FF;
constexpr int DottedPen = 2;
constexpr int ClearBrush = 1;

TPosition2D TopLeftOf(const TIntRect &rect)
{
    return TPosition2D(rect.left, rect.top);
}

TPosition2D BottomRightOf(const TIntRect &rect)
{
    return TPosition2D(rect.right, rect.bottom);
}

} // namespace

CMoveWorkname::CMoveWorkname()
{
    CMoveWorkname::Reset();
}

CMoveWorkname::~CMoveWorkname()
{
    // The cursor set while hovering is the application's override cursor, so without this it would
    // outlast the tool.
    TPertCurSor::SetDefaultCursor();
}

// The points and labelTopLeft keep their old values here; the next press on a label sets them
// anew.
void CMoveWorkname::Reset()
{
    clickCount = NoPress;
    idle = false;
    work = nullptr;
}

Tedge *CMoveWorkname::LabelWorkAt(const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode)
{
    int code = -1;
    Tedge *found = document.GetNameLabelWorkAtPoint(code, point, mode);
    return code == NameLabelTool ? found : nullptr;
}

TToolResult CMoveWorkname::OnMouseMove(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    // Asked before any return, so the watch takes in the paint counter on each move and a paint is
    // reported once.
    const bool repainted = repaintWatch.Repainted();
    const TPosition2D previousPoint = endPoint;
    const TPosition2D previousTopLeft = labelTopLeft;
    // The label follows the pointer by the same step, which must be taken before endPoint is
    // overwritten. With the corner at x 100, a pointer going from 110 to 125 brings the corner to
    // 115, so the grabbed spot stays under the pointer.
    labelTopLeft = labelTopLeft + (point - endPoint);
    endPoint = point;
    if (!document)
        return TToolResult::Unchanged;
    if (clickCount == NoPress) {
        work = LabelWorkAt(*document, point, mode);
        if (!work)
            TPertCurSor::SetDefaultCursor();
        else if (work->HitTestNameLabelEdge(point, *document, EdgeTolerance) > 0)
            TPertCurSor::SetLabelSizeCursor();
        else
            TPertCurSor::SetLabelMoveCursor();
        if (work)
            DrawLabelHighlight(*document, mode);
        idle = true;
    } else if (clickCount == FirstPress && work) {
        TPertDrawMode feedback = mode;
        feedback.kind = 3;
        // The edge is judged at the press point, not at the pointer, so a drag that began inside
        // stays a move even when the pointer passes an edge.
        const int edge = work->HitTestNameLabelEdge(startPoint, *document, EdgeTolerance);
        if (edge <= 0)
            DrawMoveFeedback(*document, previousTopLeft, !repainted, feedback);
        else
            DrawResizeFeedback(*document, edge, previousPoint.x, point.x, !repainted, feedback);
    } else if (clickCount == SecondPress) {
        clickCount = NoPress;
        idle = false;
    }
    return TToolResult::Unchanged;
}

TToolResult CMoveWorkname::OnMouseDown(Tpertgra *document, std::int32_t, TPosition2D point, TPertDrawMode mode)
{
    ++clickCount;
    work = document ? LabelWorkAt(*document, point, mode) : nullptr;
    if (work) {
        labelTopLeft = TopLeftOf(work->GetNameLabelRect(*document));
        startPoint = point;
        endPoint = point;
    }
    idle = false;
    // A second press abandons the drag: the count goes back to NoPress, so the release that
    // follows returns early and stores nothing.
    if (clickCount == SecondPress)
        EndGesture();
    return TToolResult::Unchanged;
}

TToolResult CMoveWorkname::OnMouseUp(Tpertgra *document, std::int32_t, TPosition2D, TPertDrawMode mode)
{
    if (clickCount != FirstPress)
        return TToolResult::Unchanged;
    // The pointer may have left the label by now, so the work is looked up at the press point.
    Tedge *under = document ? LabelWorkAt(*document, startPoint, mode) : nullptr;
    TToolResult result = TToolResult::Unchanged;
    if (under && work) {
        const int edge = work->HitTestNameLabelEdge(startPoint, *document, EdgeTolerance);
        if (edge <= 0)
            CommitMove(*document, *under);
        else
            CommitResize(*document, *under, edge);
        result = TToolResult::Changed;
    }
    EndGesture();
    return result;
}

void CMoveWorkname::CommitMove(Tpertgra &document, Tedge &target) const
{
    const TIntRect rect = target.GetNameLabelRect(document);
    const TPosition2D size(rect.right - rect.left, rect.bottom - rect.top);
    StoreLabel(document, target, labelTopLeft, labelTopLeft + size);
}

// The dragged side lands on the pointer itself. A label from 100 to 180 whose right side is
// pressed at 178 and released at 200 becomes 100 to 200; top and bottom stay.
void CMoveWorkname::CommitResize(Tpertgra &document, Tedge &target, int edge) const
{
    const TIntRect rect = target.GetNameLabelRect(document);
    TPosition2D topLeft = TopLeftOf(rect);
    TPosition2D bottomRight = BottomRightOf(rect);
    (edge == 1 ? topLeft : bottomRight).x = endPoint.x;
    StoreLabel(document, target, topLeft, bottomRight);
}

void CMoveWorkname::StoreLabel(
    Tpertgra &document, Tedge &target, const TPosition2D &topLeft, const TPosition2D &bottomRight)
{
    // The geometry pass reads the label; it must not be running while the work changes.
    document.WaitForGeometryPass();
    target.StoreFreeNameRect(target.GetRowY(document), topLeft, bottomRight);
    if (Tworkdata *data = target.GetWorkData())
        data->SetNamePosition(FreeNamePosition);
    target.UpdateNameLabel(document, document.GetTopOrigin());
}

void CMoveWorkname::DrawLabelHighlight(const Tpertgra &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || !work)
        return;
    const TIntRect rect = work->GetNameLabelRect(document);
    double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    mode.ApplyZoom(left, top);
    mode.ApplyZoom(right, bottom);
    TCanvasBrush brush = canvas->brush();
    brush.style = ClearBrush;
    canvas->setBrush(brush);
    canvas->setPen(TCanvasPen {Red, 1, DottedPen, TPenMode::Copy, false});
    canvas->rectangle({int(left), int(top), int(right), int(bottom)});
    canvas->setPen(TCanvasPen {Red, 1, 0, TPenMode::Copy, false});
    const int middle = int((top + bottom) / 2.0);
    for (const double x : {left, right})
        canvas->rectangle({int(x) - GripHalfSize, middle - GripHalfSize, int(x) + GripHalfSize, middle + GripHalfSize});
}

void CMoveWorkname::DrawMoveFeedback(
    const Tpertgra &document, const TPosition2D &previousTopLeft, bool erase, const TPertDrawMode &mode) const
{
    const TIntRect rect = work->GetNameLabelRect(document);
    const TPosition2D size(rect.right - rect.left, rect.bottom - rect.top);
    // Drawing the old outline again takes it off the canvas. After a repaint it is gone already,
    // and drawing it then would leave a stray one.
    if (erase)
        DrawZoomedFocusRect(previousTopLeft, previousTopLeft + size, mode);
    DrawZoomedFocusRect(labelTopLeft, labelTopLeft + size, mode);
}

void CMoveWorkname::DrawResizeFeedback(const Tpertgra &document, int edge, double previousX, double x, bool erase,
    const TPertDrawMode &mode) const
{
    const TIntRect rect = work->GetNameLabelRect(document);
    const auto draw = [&](double at) {
        if (edge == 1)
            DrawZoomedFocusRect(TPosition2D(at, rect.top), BottomRightOf(rect), mode);
        else
            DrawZoomedFocusRect(TopLeftOf(rect), TPosition2D(at, rect.bottom), mode);
    };
    if (erase)
        draw(previousX);
    draw(x);
}
