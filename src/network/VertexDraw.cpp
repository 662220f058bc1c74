/*
 * Draws a node as a symbol with its number and an optional date or time text, and computes the
 * pixel box of that symbol. Draw asks IsDrawn first, then checks the x bounds, and calls
 * DrawDateLabel only for a node that is no segment joint. The position is kept in millimetres; the
 * label and the box convert it to pixels and pass each coordinate through toPixel. Nothing here
 * changes the node.
 */
#include "network/Vertex.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "network/Edge.h"
#include "network/NodeDrawServices.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"

namespace {

// A node's box from its position, which a file may put anywhere: held to the pixels
// a surface can reach, as every other drawing coordinate.
int toPixel(double value)
{
    return std::clamp(TruncToInt(value), -PixelReach, PixelReach);
}

} // namespace

bool Tvertex::IsDrawn() const
{
    // The degrees single out a milestone's dangling end: one work attached in total, and that one
    // a milestone. As soon as a second work joins, the node is drawn again. An isolated node
    // passes both tests and is drawn.
    if (inDegree == 0 && outDegree == 1 && HasOutgoingMilestone())
        return false;
    if (inDegree == 1 && outDegree == 0 && HasIncomingMilestone())
        return false;
    return true;
}

bool Tvertex::HasOutgoingMilestone() const
{
    for (const Tedge *edge = firstOutEdge; edge; edge = edge->GetNextOutEdge())
        if (edge->IsMilestone())
            return true;
    return false;
}

bool Tvertex::HasIncomingMilestone() const
{
    // A null entry, or a work whose end pointer names another node, does not count.
    for (const Tedge *edge : GetInEdges())
        if (edge && edge->IsMilestone() && edge->GetEndVertex() == this)
            return true;
    return false;
}

void Tvertex::Draw(const TPertDrawMode &mode, const TNodeDrawServices &document, double lowestX, double highestX) const
{
    if (!IsDrawn())
        return;
    // Only the centre is tested, so a symbol that merely reaches into the range is left out unless
    // the caller widens the bounds.
    if (position.x < lowestX || position.x > highestX)
        return;
    const TPertShowStyle showStyle = document.GetShowStyle();
    const double radiusX = ScreenPixelsToMm(showStyle.NodeRadiusX);
    const double radiusY = ScreenPixelsToMm(showStyle.NodeRadiusY);

    TCanvasProy style;
    style.width = mode.ScaleByDpi(1.0);
    style.penColor = critical ? document.GetCriticalWorkColor(mode) : document.GetNormalWorkColor(mode);
    style.penStyle = 0;
    style.penMode = 4;
    style.brushColor = document.GetBackgroundColor(mode.kind);
    style.brushStyle = 0;
    style.font = document.GetSmallFont();
    style.font.Font().setColor(document.GetNodeNumberColor(mode));

    // The chart shows the displayed number, which runs without gaps over the drawn
    // nodes; the sorted place (`number`) is the node's identity in the file.
    DrawNodeSymbol(mode, style, position, radiusX, radiusY, segmentJoint, QString::number(countNumber));
    if (!segmentJoint)
        DrawDateLabel(mode, document);
}

void Tvertex::DrawDateLabel(const TPertDrawMode &mode, const TNodeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    const TPertgraSet &settings = document.GetPertgraSet();
    if (settings.NodeDateMode == 0 || !canvas)
        return;
    TPlatformFont font = settings.WorkNameFont.Font();
    font.setColor(document.GetNodeNumberColor(mode));
    canvas->setFont(font);
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    canvas->setBrush(brush);
    // Font, brush and transparent background stay set on the canvas after the call.
    canvas->setBackgroundTransparent(true);

    // Stays empty for a mode other than 1 or 2.
    QString text;
    if (settings.NodeDateMode == 1) {
        const TPrjCalendar &calendar = document.GetCalendar();
        text = calendar.FormatDate(GetTimeDate(calendar, 1));
    } else if (settings.NodeDateMode == 2) {
        text = QString::number(time, 'g', 15);
    }
    const double w = canvas->textWidth(text);
    const double h = canvas->textHeight(text);
    const int cx = toPixel(MmToCanvasPixelsX(canvas, position.x));
    const int cy = toPixel(MmToCanvasPixelsY(canvas, position.y));
    const double r = ScreenToCanvasPixelsXViaMm(canvas, document.GetShowStyle().NodeRadiusY);
    // With centre (100, 200), radius 10 and a text 40 wide and 12 high, the text is put at (80,
    // 178).
    canvas->textOut(toPixel(cx - w / 2.0), toPixel(cy - r - h), text);
}

TIntRect Tvertex::GetBox(const TPertgraSet &settings) const
{
    const int cx = toPixel(MmToScreenPixels(position.x));
    const int cy = toPixel(MmToScreenPixels(position.y));
    double rx = 0.0;
    double ry = 0.0;
    settings.GetNodeRadius(rx, ry);
    // A joint has a flatter box: at (100, 100) with both radii 6 it spans 96 to 104 across and 98
    // to 102 down, against 94 to 106 both ways for a full node.
    if (segmentJoint)
        return {toPixel(cx - rx / 1.5), toPixel(cy - ry / 3.0), toPixel(cx + rx / 1.5), toPixel(cy + ry / 3.0)};
    return {toPixel(cx - rx), toPixel(cy - ry), toPixel(cx + rx), toPixel(cy + ry)};
}

bool Tvertex::BoxIntersects(const TPertgraSet &settings, const TIntRect &rect) const
{
    const TIntRect box = GetBox(settings);
    // Expects a rectangle with left <= right and top <= bottom; one with swapped sides can miss a
    // box it covers.
    return rect.right >= box.left && rect.bottom >= box.top && box.right >= rect.left && box.bottom >= rect.top;
}
