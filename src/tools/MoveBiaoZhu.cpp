/*
 * Moves, resizes and edits boxes on the drawing, with one gesture shared by annotations and
 * pictures. The public handlers pass Press, Move and Release a lookup function or their own held
 * pointer, so the shared code need not know which kind it handles. Moves store the pointer in
 * endPoint, and presses, releases and double clicks work from that stored point, not from the one
 * they are given. During a drag only a frame is drawn; the object itself changes at the release.
 */
#include "tools/MoveBiaoZhu.h"

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "foundation/LcDrawFunc.h"
#include "network/Pertgra.h"
#include "tools/PertCurSor.h"
#include "tools/SetpertCommand.h"

namespace {

// Used for both the hover cursor and the press, so the resize cursor shows exactly where a press
// would start a resize.
constexpr double GripTolerance = 3.5;

TBiaoZhu *AnnotationAt(const Tpertgra &document, const TPosition2D &point)
{
    return document.GetAnnotationAtPoint(point);
}

// Has the same signature as AnnotationAt, so either can serve as the TObjectLookup of the shared
// gesture.
TBiaoZhu *PictureAt(const Tpertgra &document, const TPosition2D &point)
{
    return document.GetPictureAtPoint(point);
}

} // namespace

CMoveBiaoZhu::CMoveBiaoZhu()
{
    CMoveBiaoZhu::Reset();
}

CMoveBiaoZhu::~CMoveBiaoZhu()
{
    // Without this a move or resize cursor set while hovering would outlast the tool.
    TPertCurSor::SetDefaultCursor();
}

void CMoveBiaoZhu::Reset()
{
    // The swallow flag outlives a reset: a double click resets and swallows the next press.
    clickCount = NoPress;
    idle = false;
    annotation = nullptr;
    corner = false;
}

TToolResult CMoveBiaoZhu::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    Move(document, state, point, mode, AnnotationAt, annotation);
    return TToolResult::Unchanged;
}

TToolResult CMoveBiaoZhu::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    Press(document, state, AnnotationAt, annotation);
    return TToolResult::Unchanged;
}

TToolResult CMoveBiaoZhu::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    return Release(document, state, annotation);
}

TToolResult CMoveBiaoZhu::OnDblClick(Tpertgra *document, TPertDrawMode)
{
    const TToolResult result = document ? EditAnnotationAtPoint(*document) : TToolResult::Unchanged;
    if (result == TToolResult::Changed)
        document->RepositionAnnotations();
    swallow = true;
    EndGesture();
    return result;
}

TToolResult CMoveBiaoZhu::EditAnnotationAtPoint(Tpertgra &document)
{
    TBiaoZhu *under = document.GetAnnotationAtPoint(endPoint);
    return under && TSetPertShuxing::EditBiaoZhu(Dialogs(), *under) ? TToolResult::Changed : TToolResult::Unchanged;
}

void CMoveBiaoZhu::Move(const Tpertgra *document, std::int32_t state, const TPosition2D &point,
    const TPertDrawMode &mode, TObjectLookup lookup, const TBiaoZhu *held)
{
    const bool repainted = repaintWatch.Repainted();
    if (!document)
        return;
    if (clickCount == NoPress && !TPCStateCmd::IsLeftButtonDown(state)) {
        endPoint = point;
        Hover(*document, point, mode, lookup);
    } else if (clickCount == FirstPress) {
        // Kept before endPoint is overwritten, because the old frame must be drawn again at
        // exactly its old place to vanish.
        const TPosition2D previous = endPoint;
        endPoint = point;
        if (held) {
            TPertDrawMode feedback = mode;
            feedback.kind = 3;
            // After a repaint the old frame is already gone, and drawing it again would leave it
            // on the screen.
            if (!repainted)
                DrawDragFrame(*held, previous, feedback);
            DrawDragFrame(*held, point, feedback);
        }
    } else if (clickCount == SecondPress) {
        Reset();
    }
}

void CMoveBiaoZhu::Hover(
    const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode, TObjectLookup lookup)
{
    const TBiaoZhu *under = lookup(document, point);
    if (!under) {
        TPertCurSor::SetDefaultCursor();
        idle = true;
        return;
    }
    if (under->IsNearCorner(point, GripTolerance))
        TPertCurSor::SetResizeObjectCursor();
    else
        TPertCurSor::SetMoveObjectCursor();
    under->DrawResizeHandle(mode);
}

void CMoveBiaoZhu::Press(const Tpertgra *document, std::int32_t state, TObjectLookup lookup, TBiaoZhu *&held)
{
    // This press belongs to the double click before it: it is used up without being counted, so it
    // cannot start a drag.
    if (swallow) {
        swallow = false;
        EndGesture();
        return;
    }
    if (TPCStateCmd::IsLeftButtonDown(state)) {
        ++clickCount;
        idle = false;
    }
    // From rest, a press without the left button leaves the count at NoPress and ends here, as do
    // a second press and a null document.
    if (clickCount != FirstPress || !document) {
        Reset();
        return;
    }
    held = lookup(*document, endPoint);
    // Decided once at the press, so the drag stays a move or a resize wherever the pointer goes.
    // With nothing held it is false.
    corner = held && held->IsNearCorner(endPoint, GripTolerance);
    startPoint = endPoint;
}

TToolResult CMoveBiaoZhu::Release(Tpertgra *document, std::int32_t state, TBiaoZhu *&held)
{
    // A click without movement ends the gesture before any object is touched.
    if (startPoint.IsSamePoint(endPoint)) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    if (!TPCStateCmd::IsLeftButtonDown(state))
        return TToolResult::Unchanged;
    // A drag that held nothing changed nothing, so it records no change either.
    TToolResult result = TToolResult::Unchanged;
    if (clickCount == FirstPress && held && document) {
        if (corner) {
            // The top-left corner stays put and the bottom-right one goes to the pointer.
            held->SetSizeFromCorners(held->GetPosition(), endPoint);
        } else {
            // The move comes first, since the position is then worked out again from the anchor.
            held->MoveBy(*document, startPoint, endPoint);
            held->UpdatePositionFromAnchor(*document);
        }
        held = nullptr;
        result = TToolResult::Changed;
    }
    EndGesture();
    return result;
}

void CMoveBiaoZhu::DrawDragFrame(const TBiaoZhu &held, const TPosition2D &to, const TPertDrawMode &mode) const
{
    // Example: a box from (10, 10) to (50, 40), pressed at (50, 40) and dragged to (60, 45), has a
    // shift of (10, 5). As a resize the frame runs from (10, 10) to (60, 45), as a move from (20,
    // 15) to (60, 45).
    const TPosition2D shift = to - startPoint;
    const TPosition2D topLeft = held.GetPosition();
    const TPosition2D bottomRight = held.GetBottomRight(topLeft);
    if (corner)
        DrawZoomedFocusRect(topLeft, bottomRight + shift, mode);
    else
        DrawZoomedFocusRect(topLeft + shift, bottomRight + shift, mode);
}

CMovePicture::CMovePicture()
{
    CMovePicture::Reset();
}

// EndGesture and the shared gesture code call Reset virtually, so they reach this override and
// drop the held picture too.
void CMovePicture::Reset()
{
    CMoveBiaoZhu::Reset();
    picture = nullptr;
}

TToolResult CMovePicture::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    Move(document, state, point, mode, PictureAt, picture);
    return TToolResult::Unchanged;
}

TToolResult CMovePicture::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    Press(document, state, PictureAt, picture);
    return TToolResult::Unchanged;
}

TToolResult CMovePicture::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D, TPertDrawMode)
{
    return Release(document, state, picture);
}
