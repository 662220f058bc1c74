/*
 * Draws the parts of a work's arrow: its line, the dotted rest periods, the float waves, the
 * arrowhead, and the sloped line with its labels. Positions come from the work's geometry in
 * screen pixels or millimetres and are scaled to the canvas and cut to whole pixels just before
 * drawing. The canvas pen is shared state that is not put back: DrawLine draws an ordinary work
 * with the pen it finds, so the caller selects it first, while the other drawing methods set their
 * own. DrawRestSpans paints over the line and so has to run after DrawLine.
 */
#include "network/Edge.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/EdgeDrawServices.h"
#include "network/Vertex.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A horizontal line with the canvas pen; patterned pens go through a geometric pen so
// that their pattern survives widths above one pixel.
void DrawHorizontal(TLcCanvas *canvas, double x1, double x2, double y)
{
    const TCanvasPen &pen = canvas->pen();
    if (pen.style == penstyle::psSolid) {
        canvas->moveTo(TruncToPixel(x1), TruncToPixel(y));
        canvas->lineTo(TruncToPixel(x2), TruncToPixel(y));
    } else {
        DrawStyledLine(canvas, TruncToPixel(x1), TruncToPixel(y), TruncToPixel(x2), TruncToPixel(y), pen.style,
            pen.width, pen.color);
    }
}

// The stretch of a float wave from x1 to x2 that can show on the canvas. The wave is
// cut in whole pairs of teeth before the reachable area, so the teeth left stand
// where they stood, and a tooth after it; the cut ends lie out of reach.
std::pair<int, int> WaveStretchInReach(const TLcCanvas *canvas, int width, int x1, int x2)
{
    const std::optional<QRectF> reach = canvas->reachableLogicalRect();
    // Without a known reach the whole wave is drawn; an empty or reversed stretch is passed back
    // untouched.
    if (!reach || x1 >= x2)
        return {x1, x2};
    // At least 1, so that the tooth length used as a divisor below is never zero. The sums run in
    // 64 bits because the margins could carry large coordinates past the int range.
    const qint64 pen = std::max(width, 1);
    // This has to equal the tooth length DrawWaveLine uses for the same width; otherwise the cut
    // would shift the visible teeth.
    const qint64 tooth = 6 * pen;
    // Beyond a tooth's height and the pen's width nothing of the wave shows.
    const qint64 margin = 2 * tooth + pen + 4;
    const qint64 left = qint64(std::floor(reach->left())) - margin;
    const qint64 right = qint64(std::ceil(reach->right())) + margin;
    qint64 from = x1;
    // Width 2 gives a tooth of 12, a pair of 24 and a margin of 30. For a wave from 0 and a reach
    // starting at 1000, left is 970, which holds 40 whole pairs, so from becomes 960. The limit of
    // x2 - 1 keeps from short of the wave's end.
    if (from < left)
        from += (std::min<qint64>(left, qint64(x2) - 1) - from) / (2 * tooth) * (2 * tooth);
    qint64 to = x2;
    // The maximum keeps the stretch at least one pixel long when the whole wave lies to the right
    // of the reach.
    if (to > right + tooth + 2)
        to = std::max(right + tooth + 2, from + 1);
    return {int(from), int(to)};
}

void SetThinDottedPen(TLcCanvas *canvas)
{
    // Only style and width change. The colour is whatever the canvas pen has, so callers select
    // the work pen first.
    TCanvasPen pen = canvas->pen();
    pen.style = penstyle::psDot;
    pen.width = 1;
    canvas->setPen(pen);
}

// The head on a vertical leg: on the end leg, or on the node's centre line when the
// nodes are closer than the two leg offsets.
void DrawVerticalHead(TLcCanvas *canvas, int x2, int y2, int y4, int x5, int y5, double dd, double ry, int l, int h)
{
    int x = 0;
    int tip = 0;
    int base = 0;
    // With dd 10, x2 100 and x5 115, the end leg at 105 would lie left of the start leg at 110, so
    // the head moves to x5. On the centre line the start node's height decides the direction; on a
    // leg, the height of the work's line does.
    if (x5 - dd <= x2 + dd) {
        x = x5;
        const bool endAbove = y5 < y2;
        tip = TruncToPixel(endAbove ? y5 + ry : y5 - ry);
        base = endAbove ? tip + l : tip - l;
    } else {
        x = TruncToPixel(x5 - dd);
        const bool fromAbove = y5 > y4;
        tip = TruncToPixel(fromAbove ? y5 - ry : y5 + ry);
        // The base lies on the side the line comes from. With y5 200, ry 10, l 12 and a line at
        // 100, the tip is at 190 on the node's edge and the base at 178.
        base = fromAbove ? tip - l : tip + l;
    }
    DrawTriangle(canvas, x, tip, x + h, base, x - h, base);
}

// P2 to P5 in device pixels.
std::array<TPosition2D, 4> DevicePoints(const Tedge &work, const TPertDrawMode &mode)
{
    std::array<TPosition2D, 4> p;
    work.GetLinePointsDevice(mode, p[0], p[1], p[2], p[3]);
    return p;
}

double PositionX(const Tvertex *vertex)
{
    // A missing node counts as x 0, so callers need no null test of their own.
    return vertex ? vertex->GetPosition().x : 0.0;
}

} // namespace

// Gives the ends of the work's horizontal line in screen pixels, with x1 never greater than x2.
// DrawLine and DrawRestSpans both use it, which keeps the rest dots within the line.
void Tedge::GetLineSpan(double &x1, double &x2, const TPertgraSet &settings) const
{
    const double d = settings.ShowStyle.NodeGap;
    x1 = GetLineStartPixels().x;
    x2 = GetLineEndPixels().x;
    // An auxiliary work runs from node to node regardless of its own dates; the clamping below
    // still takes off the leg offsets.
    if (IsAuxiliary()) {
        x1 = PositionX(m_startVertex);
        x2 = PositionX(m_endVertex);
    }
    x1 = std::max(x1, PositionX(m_startVertex) + d);
    x2 = std::min(x2, PositionX(m_endVertex) - d);
    // Close nodes would reverse the span. With nodes at 100 and 110 and a gap of 8, x1 is 108 and
    // x2 is 102, so x2 is raised to 108 and the span is empty.
    x2 = std::max(x1, x2);
}

void Tedge::DrawLine(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    if (IsDummy()) {
        DrawDummyLine(mode, document);
        return;
    }
    const auto [p2, p3, p4, p5] = DevicePoints(*this, mode);
    // Nodes at the same x leave no horizontal stretch to draw.
    if (SameDouble(p2.x, p5.x, 8))
        return;
    const TPertgraSet &settings = document.GetPertgraSet();
    double x1 = 0.0;
    double x2 = 0.0;
    GetLineSpan(x1, x2, settings);
    // The span is in screen pixels and needs scaling, whereas y is already in device pixels and
    // must not be scaled again.
    const double ratio = mode.DpiRatioX();
    const double y = GetLineStartDevice(mode).y;
    DrawHorizontal(canvas, x1 * ratio, x2 * ratio, y);

    // A work that starts on its node's time but whose line begins right of the leg
    // (the node was pushed aside) is joined to the leg by a thin dotted line.
    const double xs = PositionX(m_startVertex) + settings.ShowStyle.NodeGap;
    if (m_startVertex && SameDouble(GetStartDay(), m_startVertex->GetTime(), 8) && xs < x1) {
        // The pen is selected afresh because SetThinDottedPen keeps the current colour.
        SetWorkPen(mode, document);
        SetThinDottedPen(canvas);
        canvas->moveTo(TruncToPixel(xs * ratio), TruncToPixel(y));
        canvas->lineTo(TruncToPixel(x1 * ratio), TruncToPixel(y));
    }
}

void Tedge::DrawDummyLine(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // With its float shown, a dummy between different times is all wave.
    if (document.GetPertgraSet().DummyShowFloat && m_startVertex && m_endVertex
        && m_endVertex->GetTime() > m_startVertex->GetTime())
        return;
    SetWorkPen(mode, document);
    // Points 9 and 10 are in millimetres, hence the conversion below instead of the DPI ratio
    // DrawLine uses.
    const double x9 = GetGeometry().point(9).x;
    const double x10 = GetGeometry().point(10).x;
    if (SameDouble(x9, x10, 8))
        return;
    const int y = TruncToPixel(GetLineStartDevice(mode).y);
    const TCanvasPen pen = canvas->pen();
    DrawStyledLine(canvas, TruncToPixel(MmToCanvasPixelsX(canvas, x9)), y, TruncToPixel(MmToCanvasPixelsX(canvas, x10)),
        y, pen.style, pen.width, pen.color);
}

void Tedge::DrawRestSpans(const TEdgeDrawServices &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    double x1 = 0.0;
    double x2 = 0.0;
    GetLineSpan(x1, x2, document.GetPertgraSet());
    const int y = TruncToPixel(GetLineStartDevice(mode).y);
    const double ratio = mode.DpiRatioX();
    std::vector<TRestPeriodSpan> spans;
    document.GetRestPeriodSpans(spans);
    for (const TRestPeriodSpan &span : spans) {
        // The rest period is clipped to the drawn line: a span of 50 to 120 on a line from 80 to
        // 200 leaves 80 to 120. Spans that miss the line or only touch it are skipped.
        const double a = std::max(span.left, x1);
        const double b = std::min(span.right, x2);
        if (!(a < b))
            continue;
        const int from = TruncToPixel(a * ratio);
        const int to = TruncToPixel(b * ratio);
        // Erase the work line over the rest period, then dot it.
        SetWorkPen(mode, document);
        // The erasing pen is the work pen with another colour and a solid style, so it is as wide
        // as the line it covers. That replaces the work colour, which is why the work pen is
        // selected again before dotting.
        TCanvasPen pen = canvas->pen();
        pen.color = document.GetBackgroundColor(mode.kind);
        pen.style = penstyle::psSolid;
        canvas->setPen(pen);
        canvas->moveTo(from, y);
        canvas->lineTo(to, y);
        SetWorkPen(mode, document);
        SetThinDottedPen(canvas);
        canvas->moveTo(from, y);
        canvas->lineTo(to, y);
    }
}

// Waves fill the parts between the two nodes that the work does not use: from the start node's
// time to a later start, and from the finish to the end node's time. A dummy is one wave from leg
// to leg, in the case where DrawDummyLine draws nothing.
void Tedge::DrawFloatLines(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    if (!mode.canvas || !m_startVertex || !m_endVertex || IsAuxiliary())
        return;
    const TPertgraSet &settings = document.GetPertgraSet();
    if (IsDummy() && !settings.DummyShowFloat)
        return;
    const auto [p2, p3, p4, p5] = DevicePoints(*this, mode);
    // An arrow that runs straight up or down has no horizontal stretch for a wave.
    if (p2.x == p5.x && p2.y != p5.y)
        return;
    // The same leg offset is kept twice: dm in millimetres to compare with the geometry points, t
    // in device units to shift the drawn ends.
    const double dm = ScreenPixelsToMm(settings.ShowStyle.NodeGap);
    const double t = mode.MmToDeviceX(dm);
    const auto wave = [&](double x1, double y1, double x2, double y2) {
        DrawFloatWave(mode, document, TruncToPixel(x1), TruncToPixel(y1), TruncToPixel(x2), TruncToPixel(y2));
    };

    if (IsDummy()) {
        if (m_endVertex->GetTime() != m_startVertex->GetTime())
            wave(p3.x + t, p3.y, p4.x - t, p4.y);
        return;
    }
    const TPosition2D p6 = GetLineStartDevice(mode);
    const TPosition2D p7 = GetLineEndDevice(mode);
    if (GetStartDay() != m_startVertex->GetTime())
        wave(p3.x + t, p3.y, p6.x + t, p6.y);
    if (!SameDouble(GetFinishDay(), m_endVertex->GetTime(), 8)) {
        // A solid part shorter than the two leg offsets: the wave takes all of it.
        if (GetGeometry().point(7).x - dm < GetGeometry().point(6).x + dm)
            wave(p6.x + t, p6.y, p4.x - t, p4.y);
        else
            wave(p7.x - t, p7.y, p4.x - t, p4.y);
    }
}

void Tedge::DrawFloatWave(
    const TPertDrawMode &mode, const TEdgeDrawServices &document, int x1, int y1, int x2, int y2) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The line width is not put in the pen but handed to DrawWaveLine, and the same value sets the
    // tooth length used for the cut.
    TCanvasPen pen = canvas->pen();
    pen.mode = TPenMode::Copy;
    pen.color = document.GetFloatLineColor(mode);
    pen.style = penstyle::psSolid;
    pen.geometric = false;
    canvas->setPen(pen);
    const int width = TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, document.GetShowStyle().FloatLineWidth));
    // Only x is cut; y1 and y2 go on unchanged, so the wave has to be level for the cut ends to
    // stay on it.
    const auto [from, to] = WaveStretchInReach(canvas, width, x1, x2);
    DrawWaveLine(canvas, width, from, y1, to, y2);
}

void Tedge::DrawArrowhead(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    // In a chain only the last segment carries the head, since the others run on into the next
    // one.
    if (!canvas || IsMilestone() || GetNextSegment())
        return;
    SetWorkPen(mode, document);
    const TPertgraSet &settings = document.GetPertgraSet();
    double rx = 0.0;
    double ry = 0.0;
    settings.GetNodeRadius(rx, ry);
    rx *= mode.DpiRatioX();
    ry *= mode.DpiRatioY();
    int length = 0;
    int width = 0;
    bool hollow = false;
    settings.GetArrowStyle(length, width, hollow);
    const int l = TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, length));
    const int w = TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, width));
    // Half the base of the head. The line's width is added so that a thick line does not hide the
    // head: a width of 6 on a line of 2 gives 4 to each side.
    const int h = TruncToPixel((w + ScreenToCanvasPixelsXViaMm(canvas, GetLineWidth(document))) / 2);
    const double dd = mode.ScreenToDeviceX(settings.ShowStyle.NodeGap);

    const auto [p2, p3, p4, p5] = DevicePoints(*this, mode);
    const int x2 = TruncToPixel(p2.x);
    const int y2 = TruncToPixel(p2.y);
    const int y4 = TruncToPixel(p4.y);
    const int x5 = TruncToPixel(p5.x);
    const int y5 = TruncToPixel(p5.y);

    // The outline is thin and solid whatever the work pen is, so a patterned or wide pen does not
    // break up or enlarge the head.
    TCanvasPen pen = canvas->pen();
    pen.style = penstyle::psSolid;
    pen.width = 1;
    canvas->setPen(pen);
    // A solid brush also sets the background of patterned lines; the lines and legs
    // drawn after this head must not get their gaps filled in its colour.
    const TCanvasBrush oldBrush = canvas->brush();
    const std::int32_t oldBackground = canvas->backgroundColor();
    const bool oldTransparent = canvas->backgroundTransparent();
    // A hollow head is filled with the background colour, not left open, so the line beneath does
    // not show through.
    SelectCanvasBrush(
        canvas, TCanvasBrush {hollow ? settings.GetDrawBackColor(mode.kind) : pen.color, brushstyle::bsSolid});

    // Both heights are whole pixels here, so a difference lost in truncation still counts as
    // level. The line then meets the node from the left, with the tip at x5 - rx; otherwise it
    // arrives along a vertical leg.
    if (y4 == y5) {
        const int tipX = TruncToPixel(x5 - rx);
        DrawTriangle(canvas, tipX, y5, tipX - l, y5 + h, tipX - l, y5 - h);
    } else {
        DrawVerticalHead(canvas, x2, y2, y4, x5, y5, dd, ry, l, h);
    }
    // The brush goes back first because setting it can change the background, which is then
    // restored after it.
    canvas->setBrush(oldBrush);
    canvas->setBackgroundColor(oldBackground);
    canvas->setBackgroundTransparent(oldTransparent);
}

void Tedge::DrawSlopeLine(const TPertDrawMode &mode, const TEdgeDrawServices &document) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    SetSlopePen(mode, document);
    const TCanvasPen pen = canvas->pen();
    const auto device = [canvas](const TPosition2D &mm) {
        return TPosition2D(MmToCanvasPixelsX(canvas, mm.x), MmToCanvasPixelsX(canvas, mm.y));
    };
    const TPosition2D p0 = device(GetGeometry().slopeLine.start);
    const TPosition2D p1 = device(GetGeometry().slopeLine.end);
    // A work without data gets a solid line.
    const int style = m_workData ? m_workData->Extras().slopeLineStyle.lineStyle : penstyle::psSolid;
    DrawStyledLine(canvas, TruncToPixel(p0.x), TruncToPixel(p0.y), TruncToPixel(p1.x), TruncToPixel(p1.y), style,
        pen.width, pen.color);

    const TXielvgraSet slope = document.GetPertgraSet().Xielvgra;
    TPlatformFont font = slope.WorkNameFont.Font();
    font.setColor(mode.kind == 0 ? slope.WorkNameScreenColor : slope.WorkNamePrintColor);
    canvas->setFont(font);
    const QString name = GetWorkName();
    // Measured while the upright font is selected. The height then sizes the rotated font and sets
    // the distance between the two labels.
    const double h = canvas->textHeight(name);
    const double a = ScreenAngle(p0, p1);
    // The font takes its angle in tenths of a degree, so a slope of pi / 6 becomes 300.
    canvas->setFont(CreateRotatedFont(font, h, a * 180.0 / std::numbers::pi * 10.0));
    // Keeps the text from blanking the sloped line behind it.
    canvas->setBackgroundTransparent(true);

    const TPrjCalendar &calendar = document.GetCalendar();
    const QString duration = calendar.FormatDuration(GetChainDuration(!m_segmentDisplaySeparate, false));
    canvas->textOut(TruncToPixel((p0.x + p1.x) / 2), TruncToPixel((p0.y + p1.y) / 2), duration);
    // The name is moved off the line at a right angle by one text height plus the line width, so
    // it runs parallel to the duration without covering it.
    const double offset = h + GetLineWidth(document);
    const TPosition2D q0 = p0.PolarOffset(offset, a + std::numbers::pi / 2);
    const TPosition2D q1 = p1.PolarOffset(offset, a + std::numbers::pi / 2);
    canvas->textOut(TruncToPixel((q0.x + q1.x) / 2), TruncToPixel((q0.y + q1.y) / 2), name);
    // The rotated font is the drawing's own: the canvas goes back to the upright one.
    canvas->setFont(font);
}
