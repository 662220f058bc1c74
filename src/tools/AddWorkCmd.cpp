#include "tools/AddWorkCmd.h"

#include "foundation/LcDrawFunc.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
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

// Add modes of the work-properties dialog.
enum : std::uint8_t {
    AddAtPoint = 0,
    AddByDrag = 1,
    InsertBefore = 2,
    InsertAfter = 3,
    AddParallel = 4,
    InsertAtNode = 5,
};

bool IsOrigin(const TPosition2D &point)
{
    return point.x == 0.0 && point.y == 0.0;
}

// The canvas's mapping as it was, given back when the guard ends.
class TSavedMapping
{
public:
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
    TSelectCmd::Reset();
    hitMode = 'a';
    hoverNode = nullptr;
    clickCount = 0;
    idle = 0;
    swallow = 0;
}

std::int32_t TAddWorkCmd::OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    dateBoxShown = 0;
    return TSelectCmd::OnMouseDown(document, state, point, mode);
}

std::int32_t TAddWorkCmd::OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    const bool repainted = repaintWatch.Repainted();
    if (!document) {
        endPoint = point;
        return 0;
    }
    // The hit tests read the geometry a running layout pass still writes.
    document->WaitForGeometryPass();
    Tvertex *under = document->FindVertexAtPoint(point);
    UpdateRouteReference(under, point);
    UpdateDragCursor(*document, state, point, under);
    if (clickCount == 0) {
        ClassifyHover(*document, point);
        DrawEmptyPlanHint(*document, mode);
    } else if (clickCount == 1 && TPCStateCmd::IsCtrlDown(pressState)) {
        DrawPressMarker(startPoint, mode);
    } else if (clickCount == 1 && TPCStateCmd::IsLeftButtonDown(state)) {
        if (!repainted)
            DrawNodeFeedback(*document, endPoint, false, mode);
        DrawNodeFeedback(*document, point, repainted, mode);
        if (hitMode == 'a' || hitMode == 'e') {
            if (!repainted)
                EraseLinkFeedback(*document, mode);
            DrawFeedback(*document, under, point, mode);
        } else if (hitMode == 'm') {
            if (!repainted)
                DrawMoveFeedback(*document, endPoint, false, mode);
            DrawMoveFeedback(*document, point, repainted, mode);
        }
        if (hitMode == 'a')
            DrawDateBox(*document, point, mode);
        hoverNode = under;
        previousRouteReference = routeReference;
    }
    endPoint = point;
    return 0;
}

std::int32_t TAddWorkCmd::OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode)
{
    if (hitMode == 'm')
        return TSelectCmd::OnMouseUp(document, state, point, mode);
    if (ReleaseOnlyEndsGesture())
        return 0;
    const bool twoClicks = TPCStateCmd::IsCtrlDown(pressState);
    const bool left = TPCStateCmd::IsLeftButtonDown(state);
    if (clickCount == 1 && !twoClicks) {
        EndGesture();
        if (!document)
            return 0;
        document->WaitForGeometryPass();
        if (MoveNodeToRow(*document))
            return 1;
        return left ? AddFromDrag(*document, startPoint, routeReference, endPoint, mode) : 0;
    }
    if (clickCount == 2 && twoClicks && left) {
        EndGesture();
        if (!document)
            return 0;
        document->WaitForGeometryPass();
        if (!document->FindVertexAtPoint(endPoint))
            return 0;
        return AddFromDrag(*document, startPoint, routeReference, endPoint, mode);
    }
    // The first click of a Ctrl gesture: the next press counts as its second click.
    return 0;
}

std::int32_t TAddWorkCmd::OnDblClick(Tpertgra *document, TPertDrawMode mode)
{
    std::int32_t result = 0;
    if (document) {
        document->WaitForGeometryPass();
        result = AddAtDblClick(*document, mode);
    }
    swallow = 1;
    return result;
}

std::int32_t TAddWorkCmd::AddFromDrag(Tpertgra &document, const TPosition2D &start,
    const TPosition2D &routeReference, const TPosition2D &end, const TPertDrawMode &)
{
    Tvertex *startNode = document.FindVertexAtPoint(start);
    Tvertex *endNode = document.FindVertexAtPoint(end);
    Tedge *work = document.GetWorkAtPoint(start);
    if (work && !startNode && IsNetworkView(document.GetViewMode())) {
        // A click on an arrow's end is no drag of it.
        if (start.IsSamePoint(end))
            return 0;
        return Edits().ApplyDrag(document, work, start, end) ? 1 : 0;
    }
    if (startNode && !endNode && start.x >= end.x)
        return 0;
    if (startNode && endNode && startNode != endNode) {
        std::vector<Tvertex *> visited;
        if (document.IsReachable(endNode, startNode, nullptr, visited)) {
            notify::show(QStringLiteral("网络图不能有回路！"), QStringLiteral("警告"), notify::Icon::Warning,
                notify::Buttons::Ok);
            return 0;
        }
        return OpenDialog(document, AddByDrag, nullptr, nullptr, start, routeReference, end);
    }
    const double x0 = std::trunc(startNode ? startNode->GetPosition().x : start.x);
    if (std::fabs(x0 - end.x) <= MinDragWidth)
        return 0;
    return OpenDialog(document, AddByDrag, nullptr, nullptr, start, routeReference, end);
}

std::int32_t TAddWorkCmd::AddAtDblClick(Tpertgra &document, const TPertDrawMode &)
{
    TPosition2D point = endPoint;
    std::uint8_t addMode = AddAtPoint;
    Tedge *work = nullptr;
    Tvertex *node = document.FindVertexAtPoint(point);
    if (node) {
        // A joint of a split work takes no work of its own.
        if (node->HasNoDateLabel())
            return 0;
        addMode = InsertAtNode;
    } else if (Tedge *hit = document.GetWorkAtPoint(point)) {
        point.y = hit->GetRowY(document);
        // A milestone counts as empty space.
        if (!hit->IsMilestone()) {
            switch (hit->HitTestArrow(point, document)) {
            case 'b':
                addMode = InsertAfter;
                work = hit;
                break;
            case 'f':
                addMode = InsertBefore;
                work = hit;
                break;
            case 'm':
                addMode = AddParallel;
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
    const std::string token = document.SetHitCursor(point);
    if (token.empty() || token == "node")
        hitMode = 'a';
    else if (token == "f" || token == "b")
        hitMode = 'e';
    else if (token == "m")
        hitMode = 'm';
}

void TAddWorkCmd::UpdateRouteReference(const Tvertex *under, const TPosition2D &point)
{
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
    double y = std::max(0.0, startPoint.y - std::max(DateBoxMinLift, 3.0 * document.GetRowHeight()));
    mode.ApplyZoom(x, y);
    const int left = int(x);
    const int top = int(y);
    const TSavedMapping saved(*mode.canvas);
    // Unzoomed, so the box keeps its size at every zoom.
    SetZoomMapMode(mode.canvas, 100.0, 100.0);
    DrawTimeHintBox(document.GetDateAtPoint(startPoint), document.GetDateAtPoint(pointer),
        document.GetDaysBetweenX(startPoint, pointer), left, top, left + DateBoxWidth, top + DateBoxHeight, true,
        mode);
    dateBoxShown = 1;
}

std::int32_t TAddWorkCmd::OpenDialog(Tpertgra &document, std::uint8_t addMode, Tedge *work, Tvertex *node,
    const TPosition2D &start, const TPosition2D &routeReference, const TPosition2D &end)
{
    TWorkDialogRequest request;
    request.mode = addMode;
    request.windowDocument = &document;
    request.document = &document;
    request.work = work;
    request.node = node;
    request.start = start;
    request.middle = routeReference;
    request.end = end;
    return Dialogs().EditWorkProperties(request).answer == notify::Answer::Ok ? 1 : 0;
}
