/*
 * Draws drag previews, markers and date hints on the canvas held by the draw mode.
 * DrawLinkFeedback decides the shape of a link preview and hands it to DrawNodeLinkArrow or
 * DrawElbowArrow, while ShowBarTimeHint passes its values to a hint window instead of drawing. The
 * functions that use mode.canvas themselves return at once when it is null. They leave their pen,
 * brush, font and background settings on the canvas, so later drawing must select its own. Erasing
 * an XOR figure takes a second call with the same points, zoom and document state.
 */
#include "tools/ToolFeedback.h"

#include "foundation/LcDrawFunc.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTimeText.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Colours are laid out as 0xBBGGRR, with red in the low byte: 0xFF0000 is blue, and blue plus
// green, 0xFFFF00, is aqua.
constexpr std::int32_t Aqua = 0xFFFF00;
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t Blue = 0xFF0000;
constexpr int ArrowLength = 10;
constexpr int ArrowHalfWidth = 5;
constexpr int MarkerHalfSize = 4;
constexpr int BrushClear = 1;

QPoint ToDevice(const TPertDrawMode &mode, TPosition2D point)
{
    // The point is a by-value copy, so zooming it in place leaves the caller's world point alone.
    // The casts cut towards zero: 12.9 becomes 12 and -0.5 becomes 0.
    mode.ApplyZoom(point.x, point.y);
    return QPoint(int(point.x), int(point.y));
}

void SelectCopyPenAndBrush(TLcCanvas &canvas, std::int32_t penColor, std::int32_t brushColor)
{
    TCanvasPen pen;
    pen.color = penColor;
    canvas.setPen(pen);
    TCanvasBrush brush;
    brush.color = brushColor;
    canvas.setBrush(brush);
}

void SelectXorPen(TLcCanvas &canvas, std::int32_t color)
{
    // Only the pen is replaced. The brush stays as the canvas has it, which is why the arrow
    // functions set the clear style themselves before they draw a polygon.
    TCanvasPen pen;
    pen.color = color;
    pen.mode = TPenMode::Xor;
    canvas.setPen(pen);
}

// An outlined arrow head: tip at `tip`, base `back` behind it along the unit
// direction, `side` to either side.
void DrawArrowHead(TLcCanvas &canvas, const TPosition2D &tip, const TPosition2D &direction, double back,
    double side, const TPertDrawMode &mode)
{
    // With tip (100, 50), direction (1, 0), back 10 and side 5, the base is (90, 50), the normal
    // (0, 1) and the two corners (90, 55) and (90, 45). The direction must have length 1, or both
    // sizes are scaled with it. The sizes are in world units, so this head follows the zoom, while
    // the one in DrawElbowArrow is measured in device pixels.
    const TPosition2D base = tip - direction * back;
    const TPosition2D normal(-direction.y, direction.x);
    TCanvasBrush brush = canvas.brush();
    brush.style = BrushClear;
    canvas.setBrush(brush);
    canvas.polygon({ToDevice(mode, tip), ToDevice(mode, base + normal * side), ToDevice(mode, base - normal * side)});
}

QString DateText(double date)
{
    return datetimetext::format(date, QStringLiteral("yyyy-MM-dd"));
}

} // namespace

void DrawPressMarker(const TPosition2D &point, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    TLcCanvas &canvas = *mode.canvas;
    SelectCopyPenAndBrush(canvas, Aqua, White);
    const QPoint p = ToDevice(mode, point);
    canvas.rectangle(
        {p.x() - MarkerHalfSize, p.y() - MarkerHalfSize, p.x() + MarkerHalfSize, p.y() + MarkerHalfSize});
}

void DrawLinkFeedback(const Tpertgra &document, const Tvertex *startNode, const TPosition2D &start,
    const Tvertex *target, const TPosition2D &current, const TPosition2D &reference, const TPertDrawMode &mode)
{
    if (target) {
        // Over the start node itself nothing is drawn, not even the elbow arrow, since the return
        // below applies to both cases.
        if (target != startNode)
            DrawNodeLinkArrow(mode, document, start, startNode, reference, *target);
        return;
    }
    TPosition2D end = current;
    // A pointer near the start's row means a work on that row, unless the start
    // node already has a work leaving it.
    const bool freeStart = !startNode || startNode->GetOutDegree() == 0;
    // With a row height of 30 the end snaps when the pointer is less than 10 units above or below
    // the start. Equal heights leave the elbow arrow without its vertical leg, so it becomes a
    // straight horizontal one.
    if (freeStart && std::fabs(end.y - start.y) < document.GetRowHeight() / 3.0)
        end.y = start.y;
    DrawElbowArrow(mode, start, end);
}

void DrawElbowArrow(const TPertDrawMode &mode, const TPosition2D &from, const TPosition2D &to)
{
    if (!mode.canvas)
        return;
    TLcCanvas &canvas = *mode.canvas;
    SelectXorPen(canvas, Aqua);
    const QPoint a = ToDevice(mode, from);
    const QPoint b = ToDevice(mode, to);
    const int dx = b.x() - a.x();
    const int sign = dx < 0 ? -1 : 1;
    // On a span longer than the head the line stops at the head's base, so that the two XOR
    // figures do not cancel each other inside the head. From x 100 to 150 it ends at 140; from 100
    // to 60 the sign is -1 and it ends at 70. A span under 10 pixels gets the lines alone, as the
    // head would not fit.
    const int endX = std::abs(dx) > ArrowLength ? b.x() - sign * ArrowLength : b.x();
    canvas.moveTo(a);
    canvas.lineTo(a.x(), b.y());
    canvas.lineTo(endX, b.y());
    if (std::abs(dx) < ArrowLength)
        return;
    TCanvasBrush brush = canvas.brush();
    brush.style = BrushClear;
    canvas.setBrush(brush);
    const int baseX = b.x() - sign * ArrowLength;
    canvas.polygon({b, QPoint(baseX, b.y() - ArrowHalfWidth), QPoint(baseX, b.y() + ArrowHalfWidth)});
}

void DrawNodeLinkArrow(const TPertDrawMode &mode, const Tpertgra &document, const TPosition2D &from,
    const Tvertex *originNode, const TPosition2D &reference, const Tvertex &target)
{
    if (!mode.canvas)
        return;
    const TPosition2D node = target.GetPosition();
    const double half = document.GetRowHeight() / 2.0;
    // By default the run lies half a row from the start, on the node's side. With row height 30
    // and start y 100, a node at y 200 gives 115 and one at y 40 gives 85.
    double runY = from.y + (node.y < from.y ? -half : half);
    // An origin node with no work leaving it lets the run start level. Otherwise, a node less than
    // half a row from the start's height moves the run half a row off the node, towards the
    // reference: node y 105 gives 120 for a reference at y 150, and 90 for one at y 80.
    if (originNode && originNode->GetOutDegree() == 0)
        runY = from.y;
    else if (std::fabs(node.y - from.y) < half)
        runY = node.y < reference.y ? node.y + half : node.y - half;
    // The last leg points at the node: down or up from the run, or the run itself
    // when it lies level with the node.
    const TPosition2D corner(from.x, runY);
    // The heights come from floating-point sums, so they are compared with a small tolerance. A
    // level run has one corner fewer, because its first corner is also its last.
    const bool levelRun = std::fabs(runY - node.y) < 0.0001;
    const TPosition2D lastCorner = levelRun ? corner : TPosition2D(node.x, runY);
    // The length is zero when the last corner falls on the node. There is then no direction for
    // the head, and the division below would be by zero.
    const double length = lastCorner.DistanceTo(node);
    if (length < 0.0001)
        return;
    const TPosition2D direction = (node - lastCorner) * (1.0 / length);
    std::vector<QPoint> points {ToDevice(mode, from), ToDevice(mode, corner)};
    if (!levelRun)
        points.push_back(ToDevice(mode, lastCorner));
    // The polyline ends at the base of the head, for the same XOR reason as in DrawElbowArrow.
    points.push_back(ToDevice(mode, node - direction * ArrowLength));
    TLcCanvas &canvas = *mode.canvas;
    SelectXorPen(canvas, Aqua);
    canvas.polyline(points);
    DrawArrowHead(canvas, node, direction, ArrowLength, ArrowHalfWidth, mode);
}

void DrawDragFrame(const TPertDrawMode &mode, const TPosition2D &corner, const TPosition2D &opposite)
{
    DrawZoomedFocusRect(corner, opposite, mode);
}

void DrawXorLine(const TPertDrawMode &mode, const TPosition2D &from, const TPosition2D &to)
{
    if (!mode.canvas)
        return;
    SelectXorPen(*mode.canvas, White);
    mode.canvas->moveTo(ToDevice(mode, from));
    mode.canvas->lineTo(ToDevice(mode, to));
}

void ShowBarTimeHint(TTimeHintWindow &hint, double startDate, double finishDate, double duration)
{
    // QString::number writes at most six significant digits and no trailing zeros, so 2.50 is
    // shown as 2.5天.
    hint.SetTexts(DateText(startDate), DateText(finishDate), QString::number(duration) + QStringLiteral("天"));
    hint.ShowHint();
}

void DrawTimeHintBox(double startDate, double finishDate, double duration, int left, int top, int right, int bottom,
    bool withHeadings, const TPertDrawMode &mode)
{
    if (!mode.canvas)
        return;
    TLcCanvas &canvas = *mode.canvas;
    SelectCopyPenAndBrush(canvas, White, Blue);
    TPlatformFont font;
    font.setName(QStringLiteral("宋体"));
    font.setSize(9);
    font.setColor(White);
    canvas.setFont(font);
    canvas.setBackgroundTransparent(false);
    canvas.setBackgroundColor(Blue);
    // A box from x 10 to 310 gets columns 100 wide, starting at 10, 110 and 210; from top 20 to
    // bottom 60 the middle is 40.
    const int column = (right - left) / 3;
    const int middle = top + (bottom - top) / 2;
    const unsigned centred = textflags::Center | textflags::VCenter | textflags::SingleLine;
    if (withHeadings) {
        canvas.rectangle({left, top, right, bottom});
        for (int i = 1; i < 3; ++i) {
            canvas.moveTo(left + i * column, top);
            canvas.lineTo(left + i * column, bottom);
        }
        canvas.moveTo(left, middle);
        canvas.lineTo(right, middle);
        const QString headings[] = {QStringLiteral("开始时间"), QStringLiteral("结束时间"), QStringLiteral("持续时间")};
        for (int i = 0; i < 3; ++i) {
            TIntRect cell {left + i * column + 1, top + 1, left + (i + 1) * column, middle};
            canvas.writeTextRect(cell, headings[i], centred);
        }
    }
    const QString values[] = {DateText(startDate), DateText(finishDate), QString::number(duration)};
    for (int i = 0; i < 3; ++i) {
        TIntRect cell {left + i * column + 1, middle + 1, left + (i + 1) * column, bottom - 1};
        // The fill wipes the previous value, so a box already drawn with headings can be updated
        // by calls without them: its lines and headings stay. The one-pixel inset keeps the fill
        // off the lines.
        canvas.fillRect(cell);
        canvas.writeTextRect(cell, values[i], centred);
    }
}
