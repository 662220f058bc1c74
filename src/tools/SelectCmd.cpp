/*
 * Turns presses, moves and releases of the mouse into a rectangle selection, a node moved to
 * another row, or a drag handed to the selection edits. While no click is counted, moves choose
 * the hit mode from what lies under the pointer; the first press then records the node and work
 * there. Moves draw feedback in XOR, and the release applies the result. Ctrl at the press keeps
 * the gesture open after the release, and a second click finishes it. The last point, hover node
 * and route reference are kept between moves, because the old feedback is erased by drawing it
 * again.
 */
#include "tools/SelectCmd.h"

#include "foundation/LcDrawFunc.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "tools/HitToken.h"
#include "tools/PertCurSor.h"
#include "tools/SelectionEdits.h"
#include "tools/ToolFeedback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

namespace {

// A node follows the pointer vertically only this close to its x.
constexpr double NodeDragTolerance = 8.0;

void DrawXorPolyline(TLcCanvas &canvas, const std::vector<QPoint> &points)
{
    TCanvasPen pen;
    // White in XOR mode inverts the pixels, so the same line drawn a second time restores what was
    // there.
    pen.color = 0xFFFFFF;
    pen.mode = TPenMode::Xor;
    canvas.setPen(pen);
    canvas.polyline(points);
}

// Takes the point by value because ApplyZoom changes its arguments. The cut to whole pixels gives
// the same result for the same input, which erasing by a second draw relies on.
QPoint ToDevice(const TPertDrawMode &mode, TPosition2D point)
{
    mode.ApplyZoom(point.x, point.y);
    return QPoint(int(point.x), int(point.y));
}

// The line of the work and of every other segment of its chain, moved down by dy.
void DrawWorkMoveFeedback(const Tedge &work, double dy, const TPertDrawMode &mode)
{
    // A damaged file may link segments in a ring: each is drawn once.
    std::unordered_set<const Tedge *> seen {&work};
    // Goes back to the first segment of the chain, so that the loop below can draw forwards from
    // there.
    const Tedge *segment = &work;
    while (const Tedge *previous = segment->GetPreviousSegment()) {
        if (!seen.insert(previous).second)
            break;
        segment = previous;
    }
    // The walk back has marked the segments it met; without clearing, the drawing loop would stop
    // at its first one.
    seen.clear();
    const TPosition2D offset(0.0, dy);
    for (; segment && seen.insert(segment).second; segment = segment->GetNextSegment()) {
        TPosition2D p2, p3, p4, p5;
        segment->GetLinePoints(p2, p3, p4, p5);
        DrawXorPolyline(*mode.canvas, {ToDevice(mode, p2 + offset), ToDevice(mode, p3 + offset),
                                          ToDevice(mode, p4 + offset), ToDevice(mode, p5 + offset)});
    }
}

// The box round the lines of all the works, moved down by dy.
void DrawWorksBoxFeedback(const std::vector<Tedge *> &works, double dy, const TPertDrawMode &mode)
{
    // The limits start inside out, so the first point sets all four. With no works left stays
    // greater than right, which the test after the loop catches.
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const Tedge *work : works) {
        TPosition2D points[4];
        work->GetLinePoints(points[0], points[1], points[2], points[3]);
        for (const TPosition2D &p : points) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    if (left > right)
        return;
    const QPoint a = ToDevice(mode, TPosition2D(left, top + dy));
    const QPoint b = ToDevice(mode, TPosition2D(right, bottom + dy));
    // The first corner is repeated to close the box.
    DrawXorPolyline(*mode.canvas, {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a});
}

} // namespace

TSelectCmd::TSelectCmd()
    : m_edits(&TSelectionEdits::Program())
{
    // Named with its class because a constructor does not reach an override in a derived class.
    TSelectCmd::Reset();
}

void TSelectCmd::Reset()
{
    CPertCommand::Reset();
    pressState = 1;
    hitMode = THitMode::Select;
    startNode = nullptr;
    hitWork = nullptr;
    hoverNode = nullptr;
}

TToolResult TSelectCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    // A press without the left button abandons the gesture under way.
    if (!TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        return TToolResult::Unchanged;
    }
    ++clickCount;
    hoverNode = nullptr;
    // Only the first press grabs something. The second press of a Ctrl gesture keeps the node,
    // work and start point, which its release still needs.
    if (clickCount == FirstPress) {
        pressState = state;
        idle = false;
        startPoint = point;
        startNode = nullptr;
        hitWork = nullptr;
        if (document) {
            // The hit tests read the geometry a running layout pass still writes.
            document->WaitForGeometryPass();
            startNode = document->FindVertexAtPoint(point);
            // The start snaps to the node, and a work found below then replaces the y with that of
            // its row; x stays with the node or the pointer.
            if (startNode)
                startPoint = startNode->GetPosition();
            hitWork = document->GetWorkAtPoint(point);
            if (hitWork)
                startPoint.y = hitWork->GetRowY(*document);
        }
        // Until the pointer moves both points are equal, which is how the release recognises a
        // plain click.
        endPoint = startPoint;
    }
    SwallowPress();
    return TToolResult::Unchanged;
}

TToolResult TSelectCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    // After a repaint the old feedback is already gone from the canvas, and drawing it again to
    // erase it would leave a stray copy.
    const bool repainted = repaintWatch.Repainted();
    if (!document) {
        endPoint = point;
        return TToolResult::Unchanged;
    }
    // The node under the pointer matters only while a gesture is under way; idle, the
    // hit token below finds what lies there.
    Tvertex *under = clickCount == FirstPress ? document->FindVertexAtPoint(point) : nullptr;
    UpdateDragCursor(*document, state, point, under);
    // The hit mode is fixed once a press is counted, so a drag keeps its meaning whatever it
    // passes over.
    if (clickCount == NoPress)
        UpdateHitMode(*document, point);
    if (clickCount == FirstPress && mode.canvas) {
        if (TPCStateCmd::IsCtrlDown(pressState))
            DrawPressMarker(startPoint, mode);
        if (!TPCStateCmd::IsShiftDown(state) && TPCStateCmd::IsLeftButtonDown(state)) {
            switch (hitMode) {
            case THitMode::LinkEnd:
                // Erases with the values of the last move; other arguments would draw a different
                // line and leave the old one standing.
                if (!repainted)
                    DrawLinkFeedback(
                        *document, startNode, startPoint, hoverNode, endPoint, previousRouteReference, mode);
                DrawPressMarker(startPoint, mode);
                DrawLinkFeedback(*document, startNode, startPoint, under, point, routeReference, mode);
                break;
            case THitMode::Select:
                if (!repainted)
                    DrawZoomedFocusRect(startPoint, endPoint, mode);
                DrawZoomedFocusRect(startPoint, point, mode);
                break;
            case THitMode::MoveWork:
                // On the first move after a press the end point is still on the work's row, so
                // this draw leaves a mark at the origin. A repaint wipes that mark, so the draw
                // below then renews it.
                if (!repainted)
                    DrawMoveFeedback(*document, endPoint, false, mode);
                DrawMoveFeedback(*document, point, repainted, mode);
                break;
            default:
                break;
            }
            if (!repainted)
                DrawNodeFeedback(*document, endPoint, false, mode);
            // Drawn in every hit mode, since MoveNodeToRow is also tried first in every mode on
            // release.
            DrawNodeFeedback(*document, point, repainted, mode);
        }
    }
    // Saved only after the drawing, which still needed the previous values to erase the old
    // feedback.
    if (clickCount == FirstPress) {
        hoverNode = under;
        previousRouteReference = routeReference;
    }
    endPoint = point;
    return TToolResult::Unchanged;
}

TToolResult TSelectCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode)
{
    if (ReleaseOnlyEndsGesture())
        return TToolResult::Unchanged;
    if (clickCount == FirstPress) {
        // Shift at the release cancels the gesture without any edit.
        if (TPCStateCmd::IsShiftDown(state)) {
            EndGesture();
            return TToolResult::Unchanged;
        }
        // The click stays counted, so the next press becomes the second one and its release
        // finishes the drag.
        if (TPCStateCmd::IsCtrlDown(pressState))
            return TToolResult::Unchanged;
        // The steps below still read the start node, the work and both points, so ending the
        // gesture must leave these in place.
        EndGesture();
        if (!TPCStateCmd::IsLeftButtonDown(state) || !document)
            return TToolResult::Unchanged;
        document->WaitForGeometryPass();
        // Tried before the hit mode is looked at: a successful move of the node ends the release,
        // and no link or work drag follows.
        if (MoveNodeToRow(*document))
            return TToolResult::Changed;
        if (hitMode == THitMode::LinkEnd || hitMode == THitMode::MoveWork) {
            // A click without movement selects what lies at the point. FinishDrag then finds equal
            // points and reports no change.
            if (startPoint.IsSamePoint(endPoint))
                Edits().SelectWorksInRect(*document, point, point);
            return FinishDrag(*document);
        }
        if (hitMode == THitMode::Select)
            Edits().SelectWorksInRect(*document, startPoint, endPoint);
        return TToolResult::Unchanged;
    }
    // The Ctrl state comes from the first press, as only that one stores it; the key need not be
    // down any more.
    if (clickCount == SecondPress && TPCStateCmd::IsCtrlDown(pressState) && TPCStateCmd::IsLeftButtonDown(state)) {
        EndGesture();
        // Between the two clicks an undo, a popup command or a dialog may have
        // deleted what the first click grabbed.
        if (!document || !IsGestureAlive(*document))
            return TToolResult::Unchanged;
        document->WaitForGeometryPass();
        return FinishDrag(*document);
    }
    return TToolResult::Unchanged;
}

void TSelectCmd::UpdateHitMode(Tpertgra &document, const TPosition2D &point)
{
    const std::string token = document.SetHitCursor(point);
    // A token not named here leaves the mode as it was.
    if (token.empty())
        hitMode = THitMode::Select;
    else if (token == hittoken::Node || token == hittoken::WorkStart || token == hittoken::WorkEnd)
        hitMode = THitMode::LinkEnd;
    else if (token == hittoken::WorkMiddle)
        hitMode = THitMode::MoveWork;
}

void TSelectCmd::UpdateDragCursor(
    Tpertgra &document, std::int32_t state, const TPosition2D &point, const Tvertex *under)
{
    if (clickCount != FirstPress)
        return;
    // Later calls override earlier ones, so a node under the pointer wins with the hand cursor
    // over the drag, default and cross cursors.
    if (TPCStateCmd::IsCtrlDown(pressState)) {
        TPertCurSor::SetDragCursor();
        if (under)
            TPertCurSor::SetHandCursor();
    }
    if (!TPCStateCmd::IsShiftDown(state) && TPCStateCmd::IsLeftButtonDown(state)) {
        TPertCurSor::SetDefaultCursor();
        // A drop row of -1 means the node cannot be dropped there, and the default cursor stays.
        if (startNode && startNode->GetDropRow(point, document) != -1)
            TPertCurSor::SetCrossCursor();
        if (under)
            TPertCurSor::SetHandCursor();
    }
    if (document.GetViewMode() == TViewMode::SingleCodeNetwork)
        document.SetHitCursor(point);
}

void TSelectCmd::DrawMoveFeedback(
    Tpertgra &document, const TPosition2D &point, bool withOrigin, const TPertDrawMode &mode)
{
    if (!hitWork || !mode.canvas)
        return;
    // Measured from the work's row and not from the press, so the feedback line follows the
    // pointer itself.
    const double dy = point.y - document.GetRowYOfWork(*hitWork);
    const std::vector<Tedge *> selected = Edits().GetSelectedWorks(document);
    // The box for the whole selection appears only if the grabbed work belongs to a selection of
    // several; otherwise its own chain is drawn.
    const bool moveSelection
        = selected.size() > 1 && std::find(selected.begin(), selected.end(), hitWork) != selected.end();
    const auto draw = [&](double offset) {
        if (moveSelection)
            DrawWorksBoxFeedback(selected, offset, mode);
        else
            DrawWorkMoveFeedback(*hitWork, offset, mode);
    };
    if (withOrigin)
        draw(0.0);
    draw(dy);
}

void TSelectCmd::DrawNodeFeedback(
    const Tpertgra &document, const TPosition2D &point, bool withOrigin, const TPertDrawMode &mode) const
{
    if (!startNode || !mode.canvas)
        return;
    const TPosition2D node = startNode->GetPosition();
    // With the node at x 100, a pointer at 107 still shows the feedback and one at 109 does not.
    if (std::fabs(point.x - node.x) > NodeDragTolerance)
        return;
    if (withOrigin)
        startNode->DrawDragFeedback(document, 0.0, mode);
    startNode->DrawDragFeedback(document, point.y - node.y, mode);
}

bool TSelectCmd::MoveNodeToRow(Tpertgra &document)
{
    // A node under the end point rules out the row move and leaves the drag to FinishDrag.
    // DragToRow comes last because it changes the document.
    return startNode && !document.FindVertexAtPoint(endPoint) && startNode->DragToRow(endPoint, document);
}

TToolResult TSelectCmd::FinishDrag(Tpertgra &document)
{
    // No edit is made without movement or outside the network views.
    if (startPoint.IsSamePoint(endPoint) || !IsNetworkView(document.GetViewMode()))
        return TToolResult::Unchanged;
    return Edits().ApplyDrag(document, hitWork, startPoint, endPoint) ? TToolResult::Changed : TToolResult::Unchanged;
}

bool TSelectCmd::IsGestureAlive(const Tpertgra &document) const
{
    // The grabbed pointers are only compared with those the document holds now and are not
    // followed, since what they point to may already be deleted. A gesture that grabbed nothing
    // counts as alive.
    if (startNode) {
        const auto &nodes = document.GetVertices();
        if (std::none_of(nodes.begin(), nodes.end(), [this](const auto &node) { return node.get() == startNode; }))
            return false;
    }
    if (hitWork) {
        std::vector<Tedge *> works;
        document.CollectAllEdges(works);
        if (std::find(works.begin(), works.end(), hitWork) == works.end())
            return false;
    }
    return true;
}
