/*
 * Turns presses, moves and releases of the add tool into one request to the work-properties
 * dialog. Moves do the groundwork: before a press they set the hit mode, and they keep the end
 * point and the route reference up to date, from which the release and the double click then work.
 * The hit mode stands still once a press has come, so it decides both what is drawn and how the
 * release is taken. Link feedback is taken off by drawing it again with the values of the previous
 * move, which is why the hover node and the previous route reference are stored.
 */
#include "tools/AddWorkCmd.h"

#include "foundation/LcDrawFunc.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "tools/HitToken.h"
#include "tools/SelectionEdits.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolFeedback.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A drag adds a work only when it runs further than this across.
constexpr double MinDragWidth = 8.0;
// The date box: its size in device pixels and how far above the start it sits at least.
constexpr int DateBoxWidth = 250;
constexpr int DateBoxHeight = 50;
constexpr double DateBoxMinLift = 100.0;

constexpr std::int32_t HintBoxColor = 0xFFF8F0;
constexpr std::int32_t HintTextColor = 0xFF0000;
constexpr int PenStyleClear = 5;


bool IsOrigin(const TPosition2D &point)
{
    return point.x == 0.0 && point.y == 0.0;
}

// The canvas's mapping as it was, given back when the guard ends.
class TSavedMapping
{
public:
    // Keeps a reference, so the canvas must outlive the guard. Copying is deleted below because a
    // second guard would write the old mapping back a second time.
    explicit TSavedMapping(TLcCanvas &canvas)
        : m_canvas(canvas)
        , m_mode(canvas.mapMode())
        , m_window(canvas.windowExtent())
        , m_viewport(canvas.viewportExtent())
    { }
    ~TSavedMapping()
    {
        m_canvas.setMapMode(m_mode);
        m_canvas.setWindowExtent(m_window);
        m_canvas.setViewportExtent(m_viewport);
    }
    TSavedMapping(const TSavedMapping &) = delete;
    TSavedMapping &operator=(const TSavedMapping &) = delete;

private:
    TLcCanvas &m_canvas;
    TMapMode m_mode;
    QSize m_window;
    QSize m_viewport;
};

} // namespace

const QString TAddWorkCmd::EmptyPlanHint = QStringLiteral("按下鼠标左键拖拉(或双击)即可添加工作");

TAddWorkCmd::TAddWorkCmd()
{
    TAddWorkCmd::Reset();
}

void TAddWorkCmd::Reset()
{
    // The base reset goes first, so the values set below stand whatever it leaves in these fields.
    TSelectCmd::Reset();
    hitMode = THitMode::Add;
    hoverNode = nullptr;
    clickCount = NoPress;
    idle = false;
    swallow = false;
}

TToolResult TAddWorkCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    dateBoxShown = 0;
    return TSelectCmd::OnMouseDown(document, state, point, mode);
}

TToolResult TAddWorkCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    // After a repaint the old figures are already gone. Drawing them once more to erase them would
    // put them back, so the erasing steps below are skipped.
    const bool repainted = repaintWatch.Repainted();
    if (!document) {
        endPoint = point;
        return TToolResult::Unchanged;
    }
    // The hit tests read the geometry a running layout pass still writes.
    document->WaitForGeometryPass();
    Tvertex *under = document->FindVertexAtPoint(point);
    UpdateRouteReference(under, point);
    UpdateDragCursor(*document, state, point, under);
    // The hit mode is chosen while nothing is pressed and then kept, so passing over other works
    // in mid-drag does not change what the drag means.
    if (clickCount == NoPress) {
        ClassifyHover(*document, point);
        DrawEmptyPlanHint(*document, mode);
    } else if (clickCount == FirstPress && TPCStateCmd::IsCtrlDown(pressState)) {
        DrawPressMarker(startPoint, mode);
    } else if (clickCount == FirstPress && TPCStateCmd::IsLeftButtonDown(state)) {
        // Still the end point of the previous move: it is where the old figure stands, so it may
        // be overwritten only after the erasing is done.
        if (!repainted)
            DrawNodeFeedback(*document, endPoint, false, mode);
        DrawNodeFeedback(*document, point, repainted, mode);
        if (hitMode == THitMode::Add || hitMode == THitMode::LinkEnd) {
            if (!repainted)
                EraseLinkFeedback(*document, mode);
            DrawFeedback(*document, under, point, mode);
        } else if (hitMode == THitMode::MoveWork) {
            if (!repainted)
                DrawMoveFeedback(*document, endPoint, false, mode);
            DrawMoveFeedback(*document, point, repainted, mode);
        }
        if (hitMode == THitMode::Add)
            DrawDateBox(*document, point, mode);
        // Recorded as drawn just now; the next move needs exactly these two to erase the link
        // feedback.
        hoverNode = under;
        previousRouteReference = routeReference;
    }
    endPoint = point;
    return TToolResult::Unchanged;
}

// Works from the end point of the last move, not from the release's own point. Without Ctrl the
// first release completes the gesture; with Ctrl held at the press, the release of the second
// click does.
TToolResult TAddWorkCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (hitMode == THitMode::MoveWork)
        return TSelectCmd::OnMouseUp(document, state, point, mode);
    if (ReleaseOnlyEndsGesture())
        return TToolResult::Unchanged;
    const bool twoClicks = TPCStateCmd::IsCtrlDown(pressState);
    const bool left = TPCStateCmd::IsLeftButtonDown(state);
    if (clickCount == FirstPress && !twoClicks) {
        // Ended before the document is tested, so a release without a document leaves no press
        // counted.
        EndGesture();
        if (!document)
            return TToolResult::Unchanged;
        // A drag that moves the node to another row is used up by that, and no dialog opens for
        // it.
        document->WaitForGeometryPass();
        if (MoveNodeToRow(*document))
            return TToolResult::Changed;
        return left ? AddFromDrag(*document, startPoint, routeReference, endPoint, mode) : TToolResult::Unchanged;
    }
    if (clickCount == SecondPress && twoClicks && left) {
        EndGesture();
        if (!document)
            return TToolResult::Unchanged;
        // The second click of a Ctrl gesture has to hit a node; elsewhere the gesture ends with
        // nothing added.
        document->WaitForGeometryPass();
        if (!document->FindVertexAtPoint(endPoint))
            return TToolResult::Unchanged;
        return AddFromDrag(*document, startPoint, routeReference, endPoint, mode);
    }
    // The first click of a Ctrl gesture: the next press counts as its second click.
    return TToolResult::Unchanged;
}

TToolResult TAddWorkCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    TToolResult result = TToolResult::Unchanged;
    if (document) {
        document->WaitForGeometryPass();
        result = AddAtDblClick(*document, mode);
    }
    swallow = true;
    return result;
}

// Decides in order: a work pressed away from its nodes in a network view goes to the drag edit,
// two different nodes are checked for a loop, and what is left must pass the minimum width. The
// caller has to have waited for the geometry pass.
TToolResult TAddWorkCmd::AddFromDrag(Tpertgra &document, const TPosition2D &start, const TPosition2D &routeReference,
    const TPosition2D &end, const TPertDrawMode &)
{
    Tvertex *startNode = document.FindVertexAtPoint(start);
    Tvertex *endNode = document.FindVertexAtPoint(end);
    // Outside the network views a work under the start does not count, and the drag goes on to the
    // tests below.
    Tedge *work = document.GetWorkAtPoint(start);
    if (work && !startNode && IsNetworkView(document.GetViewMode())) {
        // A click on an arrow's end is no drag of it.
        if (start.IsSamePoint(end))
            return TToolResult::Unchanged;
        return Edits().ApplyDrag(document, work, start, end) ? TToolResult::Changed : TToolResult::Unchanged;
    }
    // From a node into empty space a work can only run to the right.
    if (startNode && !endNode && start.x >= end.x)
        return TToolResult::Unchanged;
    if (startNode && endNode && startNode != endNode) {
        std::vector<Tvertex *> visited;
        // A path already leading from the end node back to the start node would be closed into a
        // loop by the new work.
        if (document.IsReachable(endNode, startNode, nullptr, visited)) {
            notify::show(QStringLiteral("网络图不能有回路！"), QStringLiteral("警告"), notify::Icon::Warning,
                notify::Buttons::Ok);
            return TToolResult::Unchanged;
        }
        // Two distinct nodes need no minimum width, so they return before that test.
        return OpenDialog(document, TWorkDialogMode::AddByDrag, nullptr, nullptr, start, routeReference, end);
    }
    // The fraction is cut off before measuring. From a node at 100.7 the distance counts from 100:
    // an end at 108 gives 8 and is refused, one at 108.5 gives 8.5 and opens the dialog.
    const double x0 = std::trunc(startNode ? startNode->GetPosition().x : start.x);
    if (std::fabs(x0 - end.x) <= MinDragWidth)
        return TToolResult::Unchanged;
    return OpenDialog(document, TWorkDialogMode::AddByDrag, nullptr, nullptr, start, routeReference, end);
}

TToolResult TAddWorkCmd::AddAtDblClick(Tpertgra &document, const TPertDrawMode &)
{
    // A double click brings no position, so the last move's point is used.
    TPosition2D point = endPoint;
    std::uint8_t addMode = TWorkDialogMode::AddAtPoint;
    Tedge *work = nullptr;
    Tvertex *node = document.FindVertexAtPoint(point);
    if (node) {
        // A joint of a split work takes no work of its own.
        if (node->HasNoDateLabel())
            return TToolResult::Unchanged;
        addMode = TWorkDialogMode::InsertAtNode;
    } else if (Tedge *hit = document.GetWorkAtPoint(point)) {
        // The work's row replaces the pointer's height, for the arrow test and for the request
        // alike. This holds for a milestone too, although the add mode then stays that of empty
        // space.
        point.y = hit->GetRowY(document);
        // A milestone counts as empty space.
        if (!hit->IsMilestone()) {
            // 'b' adds behind the work, 'f' before it and 'm' beside it. Another answer leaves the
            // plain add at the point, with no work in the request.
            switch (hit->HitTestArrow(point, document)) {
            case 'b':
                addMode = TWorkDialogMode::InsertAfter;
                work = hit;
                break;
            case 'f':
                addMode = TWorkDialogMode::InsertBefore;
                work = hit;
                break;
            case 'm':
                addMode = TWorkDialogMode::AddParallel;
                work = hit;
                break;
            default:
                break;
            }
        }
    }
    return OpenDialog(document, addMode, work, node, point, point, point);
}

void TAddWorkCmd::ClassifyHover(const Tpertgra &document, const TPosition2D &point)
{
    // A token other than those tested below leaves the previous hit mode in force.
    const std::string token = document.SetHitCursor(point);
    if (token.empty() || token == hittoken::Node)
        hitMode = THitMode::Add;
    else if (token == hittoken::WorkStart || token == hittoken::WorkEnd)
        hitMode = THitMode::LinkEnd;
    else if (token == hittoken::WorkMiddle)
        hitMode = THitMode::MoveWork;
}

void TAddWorkCmd::UpdateRouteReference(const Tvertex *under, const TPosition2D &point)
{
    // (0, 0) doubles as "not set". Entering a node at (120, 40) stores that point, moving on to
    // (125, 42) keeps it, and leaving the node clears it.
    if (!under)
        routeReference = TPosition2D();
    else if (IsOrigin(routeReference))
        routeReference = point;
}

void TAddWorkCmd::DrawFeedback(
    const Tpertgra &document, const Tvertex *under, const TPosition2D &point, const TPertDrawMode &mode) const
{
    DrawPressMarker(startPoint, mode);
    DrawLinkFeedback(document, startNode, startPoint, under, point, routeReference, mode);
}

void TAddWorkCmd::EraseLinkFeedback(const Tpertgra &document, const TPertDrawMode &mode) const
{
    // Must repeat the arguments of the last drawing exactly, or remains of the old figure stay on
    // the screen.
    DrawLinkFeedback(document, startNode, startPoint, hoverNode, endPoint, previousRouteReference, mode);
}

void TAddWorkCmd::DrawEmptyPlanHint(const Tpertgra &document, const TPertDrawMode &mode)
{
    if (!document.IsEmpty() || !mode.canvas)
        return;
    TLcCanvas &canvas = *mode.canvas;
    TCanvasPen pen;
    pen.style = PenStyleClear;
    canvas.setPen(pen);
    TCanvasBrush brush;
    brush.color = HintBoxColor;
    canvas.setBrush(brush);
    // Measured in the font the canvas has before the hint's own is chosen.
    const QSize extent = canvas.textExtent(EmptyPlanHint);
    // Leaves 5 units around the measured text, which starts at 50: a width of 300 ends at 350 and
    // the box at 355.
    canvas.roundRect({45, 45, extent.width() + 55, extent.height() + 55}, 15, 15);
    TPlatformFont font;
    font.setName(QStringLiteral("宋体"));
    font.setSize(18);
    font.setColor(HintTextColor);
    canvas.setFont(font);
    canvas.setBackgroundTransparent(true);
    canvas.textOut(50, 50, EmptyPlanHint);
}

void TAddWorkCmd::DrawDateBox(const Tpertgra &document, const TPosition2D &pointer, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    double x = startPoint.x;
    // Three rows above the start, but at least 100: rows of 30 would give 90, so 100 is taken,
    // while rows of 50 give 150. A start at 80 would end up above the top and is held at 0.
    double y = std::max(0.0, startPoint.y - std::max(DateBoxMinLift, 3.0 * document.GetRowHeight()));
    // The position is zoomed here because the mapping set below no longer does it.
    mode.ApplyZoom(x, y);
    const int left = int(x);
    const int top = int(y);
    // Has to exist before the zoom is changed. It gives the mapping back at the end of the
    // function, once the box is drawn.
    const TSavedMapping saved(*mode.canvas);
    // Unzoomed, so the box keeps its size at every zoom.
    SetZoomMapMode(mode.canvas, 100.0, 100.0);
    DrawTimeHintBox(document.GetDateAtPoint(startPoint), document.GetDateAtPoint(pointer),
        document.GetDaysBetweenX(startPoint, pointer), left, top, left + DateBoxWidth, top + DateBoxHeight, true,
        mode);
    dateBoxShown = 1;
}

TToolResult TAddWorkCmd::OpenDialog(Tpertgra &document, std::uint8_t addMode, Tedge *work, Tvertex *node,
    const TPosition2D &start, const TPosition2D &routeReference, const TPosition2D &end)
{
    TWorkDialogRequest request;
    request.mode = addMode;
    request.windowDocument = &document;
    request.document = &document;
    request.work = work;
    request.node = node;
    request.start = start;
    // (0, 0) when the pointer was over no node at the last move.
    request.middle = routeReference;
    request.end = end;
    return Dialogs().EditWorkProperties(request).answer == notify::Answer::Ok ? TToolResult::Changed
                                                                              : TToolResult::Unchanged;
}
