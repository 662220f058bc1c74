// The texts written around a work's Gantt bar: one per slot of the bar style, left,
// above, right, below and inside the bar.
#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "gantt/GanttEdgeRow.h"
#include "model/GanttgraStyle.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/EdgeGantt.h"

#include <algorithm>
#include <cmath>

namespace {

// The values index the array in SlotList and bound the check in GetBarSlotText, so the order here
// and the order of the lists there must change together.
enum Slot { Left = 0, Above = 1, Right = 2, Below = 3, Inside = 4 };

// Device pixels of a screen-pixel length; both axes go through the horizontal
// resolution, as the bar outlines do.
double Device(const TPertDrawMode &mode, double px)
{
    return ScreenToCanvasPixelsXViaMm(mode.canvas, px);
}

// The bar in device pixels with the text's extent and the chart's limits.
struct TSlotFrame
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double w = 0.0;
    double h = 0.0;
    double origin = 0.0;
    double edge = 0.0;

    double Middle() const { return (top + bottom) / 2; }
    // Centred on the bar, kept inside the chart's right edge and then its left origin.
    double CentredX() const
    {
        // With a bar from 100 to 140, a text 60 wide and the right edge at 140, the centred start
        // is 90; the text would end at 150, so it starts at 80 instead.
        double x = (left + right) / 2 - w / 2;
        if (x + w > edge)
            x = edge - w;
        // The origin is checked last, so it wins when the text is wider than the chart: with an
        // origin of 20, an edge of 150 and a width of 200, the start first becomes -50 and then
        // 20, and the text runs past the right edge.
        if (x < origin)
            x = origin;
        return x;
    }
};

const std::vector<TGanttShowData> &SlotList(const TGanttgraStyle &style, int slot)
{
    // Same order as Slot. The index is not checked here; GetBarSlotText turns away slots outside
    // Left to Inside before it calls this.
    const std::vector<TGanttShowData> *lists[]
        = {&style.leftTexts, &style.aboveTexts, &style.rightTexts, &style.belowTexts, &style.insideTexts};
    return *lists[slot];
}

// Selects the row font and measures the text; false when there is nothing to write.
bool PrepareSlot(const Tedge &work, int slot, const TGanttEdgeRow &row, const TPosition2D &topLeft,
    const TPosition2D &bottomRight, double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
    const TPertDrawMode &mode, QString &text, TSlotFrame &frame)
{
    if (!mode.canvas)
        return false;
    // The text is fetched before the font is touched, so an empty slot leaves the canvas as it was
    // and the caller returns without drawing.
    text = work.GetBarSlotText(slot, row, document, settings);
    if (text.isEmpty())
        return false;
    TLcFont font;
    row.ApplyFont(font, mode);
    // The font must be on the canvas before the two measurements below, and it stays selected for
    // the write that follows in the caller.
    mode.canvas->setFont(font.Font());
    frame.w = mode.canvas->textWidth(text);
    frame.h = mode.canvas->textHeight(text);
    frame.left = Device(mode, topLeft.x);
    frame.top = Device(mode, topLeft.y);
    frame.right = Device(mode, bottomRight.x);
    frame.bottom = Device(mode, bottomRight.y);
    // The chart's origin comes in screen pixels and its right edge in millimetres. Both are
    // brought to canvas pixels here, because CentredX compares them with the bar and the text
    // width.
    frame.origin = MmToCanvasPixelsX(mode.canvas, ScreenPixelsToMm(document.GetLeftOrigin()));
    frame.edge = MmToCanvasPixelsX(mode.canvas, rightEdgeMm);
    return true;
}

void WriteText(const TPertDrawMode &mode, double x, double y, const TSlotFrame &frame, const QString &text)
{
    TIntRect rect {TruncToInt(x), TruncToInt(y), TruncToInt(x + frame.w), TruncToInt(y + frame.h)};
    mode.canvas->writeTextRect(rect, text, 0);
}

// The side texts are written without a background of their own.
void UseClearBrush(const TPertDrawMode &mode)
{
    // The current brush is copied and only its style replaced, so its colour survives. The setting
    // is not restored afterwards; DrawBarTextInside therefore sets its own brush and background
    // mode.
    TCanvasBrush brush = mode.canvas->brush();
    brush.style = 1;
    mode.canvas->setBrush(brush);
    mode.canvas->setBackgroundTransparent(true);
}

} // namespace

QString Tedge::JoinColumnTexts(
    const std::vector<TGanttShowData> &list, const QString &prefix, const TPrjCalendar &calendar) const
{
    QString result;
    for (const TGanttShowData &column : list) {
        QString text = GetNumberedColumnText(column, prefix, false, calendar);
        // The unit is added to the column's own text, so a duration text of 5 is written as 5天.
        // This happens before the empty check, so a column of this kind is not skipped.
        if (column.kind == 5)
            text += QStringLiteral("天");
        // The resource text follows whatever the column text already holds. Without work data
        // nothing is added, and the column is skipped if it has no text of its own.
        if ((column.kind == -2 || column.kind == -3) && m_workData)
            text += m_workData->GetResourceText(column.index);
        if (text.isEmpty())
            continue;
        // The comma goes in front of an entry and only once something has been written, so the
        // texts A, nothing and B give A,B without a doubled or trailing comma.
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += text;
    }
    return result;
}

QString Tedge::GetBarSlotText(
    int slot, const TGanttEdgeRow &row, const TGanttBarServices &document, const TGanttSet &settings) const
{
    // A slot out of range gives an empty text, which PrepareSlot treats as nothing to write. The
    // check also keeps the index into SlotList within its five entries.
    if (slot < Left || slot > Inside)
        return QString();
    // Unless the segments are displayed separately, the row supplies the text. Otherwise it is put
    // together from this work's own columns, as its bar style lists them for the slot.
    if (!IsSegmentDisplaySeparate())
        return row.GetBarText(slot, document.GetGanttColumns(), settings);
    TGanttgraStyle style;
    GetGanttBarStyle(settings, 0, style);
    return JoinColumnTexts(SlotList(style, slot), QStringLiteral("0"), document.GetCalendar());
}

void Tedge::DrawGanttBarTexts(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings, const TPertDrawMode &mode) const
{
    TPosition2D a = topLeft;
    TPosition2D b = bottomRight;
    // With a date range set, the bar is cut to the visible chart first, so the texts stand at the
    // visible part. A bar from 150 to 400 with an origin of 200 and a right edge at 380 is treated
    // as 200 to 380.
    if (!document.GetCalendar().IsDateRangeUnset()) {
        a.x = std::max(a.x, document.GetLeftOrigin());
        b.x = std::min(b.x, MmToScreenPixels(rightEdgeMm));
    }
    DrawBarTextRight(row, a, b, rightEdgeMm, document, settings, mode);
    DrawBarTextAbove(row, a, b, rightEdgeMm, document, settings, mode);
    DrawBarTextBelow(row, a, b, rightEdgeMm, document, settings, mode);
    DrawBarTextLeft(row, a, b, rightEdgeMm, document, settings, mode);
    // The inside text fills a box behind itself, so it comes last and covers anything the other
    // texts left there. It also leaves the canvas writing opaquely, which the side texts undo for
    // themselves through UseClearBrush.
    DrawBarTextInside(row, a, b, rightEdgeMm, document, settings, mode);
}

void Tedge::DrawBarTextLeft(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings, const TPertDrawMode &mode) const
{
    QString text;
    TSlotFrame f;
    if (!PrepareSlot(*this, Left, row, topLeft, bottomRight, rightEdgeMm, document, settings, mode, text, f))
        return;
    UseClearBrush(mode);
    // The text ends where the bar begins and is centred on its height: a bar starting at 100
    // between 20 and 40, with a text 40 wide and 12 high, gives 60 to 100 across and 24 to 36
    // down. With an origin of 70 the left side then moves to 70.
    TIntRect rect {TruncToInt(f.left - f.w), TruncToInt((f.top + f.bottom - f.h) / 2), TruncToInt(f.left),
        TruncToInt((f.top + f.bottom + f.h) / 2)};
    // Too little room before the bar: the text starts at the chart's origin and is cut at the bar.
    if ((rect.left + rect.right - f.w) / 2 < f.origin)
        rect.left = TruncToInt(f.origin);
    mode.canvas->writeTextRect(rect, text, 0);
}

void Tedge::DrawBarTextAbove(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings, const TPertDrawMode &mode) const
{
    QString text;
    TSlotFrame f;
    if (!PrepareSlot(*this, Above, row, topLeft, bottomRight, rightEdgeMm, document, settings, mode, text, f))
        return;
    UseClearBrush(mode);
    const double x = f.CentredX();
    // Normally the text stands directly on the bar. A side text takes half its height on either
    // side of the middle, so the raised position ends where that one begins: for a bar from 28 to
    // 32 and a height of 12, the side text covers 24 to 36 and this one moves from 16 to 28 up to
    // 12 to 24.
    double top = f.top - f.h;
    // Past the bar's end it would run into a side text, which stands on the bar's middle.
    if (std::trunc(x + f.w) > f.right
        && (!GetBarSlotText(Left, row, document, settings).trimmed().isEmpty()
            || !GetBarSlotText(Right, row, document, settings).trimmed().isEmpty()))
        top = f.Middle() - 1.5 * f.h;
    WriteText(mode, x, top, f, text);
}

void Tedge::DrawBarTextRight(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings, const TPertDrawMode &mode) const
{
    QString text;
    TSlotFrame f;
    if (!PrepareSlot(*this, Right, row, topLeft, bottomRight, rightEdgeMm, document, settings, mode, text, f))
        return;
    UseClearBrush(mode);
    // The gap of two pixels is added before the conversion, so it grows with the device
    // resolution. Unlike the centred texts, this one is not pulled back at the chart's right edge.
    WriteText(mode, Device(mode, bottomRight.x + 2.0), f.Middle() - f.h / 2, f, text);
}

void Tedge::DrawBarTextBelow(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings, const TPertDrawMode &mode) const
{
    QString text;
    TSlotFrame f;
    if (!PrepareSlot(*this, Below, row, topLeft, bottomRight, rightEdgeMm, document, settings, mode, text, f))
        return;
    UseClearBrush(mode);
    const double x = f.CentredX();
    // Normally the text hangs from the bar's lower edge. When it has to avoid a side text it
    // starts where that one ends: for a bar from 28 to 32 and a height of 12, it moves from 32
    // down to 36.
    double top = f.bottom;
    // Unlike the text above, a side text of blanks counts here.
    if (std::trunc(x + f.w) > f.right
        && (!GetBarSlotText(Right, row, document, settings).isEmpty()
            || !GetBarSlotText(Left, row, document, settings).isEmpty()))
        top = f.Middle() + f.h / 2;
    WriteText(mode, x, top, f, text);
}

void Tedge::DrawBarTextInside(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings, const TPertDrawMode &mode) const
{
    QString text;
    TSlotFrame f;
    if (!PrepareSlot(*this, Inside, row, topLeft, bottomRight, rightEdgeMm, document, settings, mode, text, f))
        return;
    TLcCanvas *canvas = mode.canvas;
    const double x = f.CentredX();
    const double top = f.Middle() - f.h / 2;
    const std::int32_t background = document.GetBackgroundColor(mode.kind);
    TCanvasPen pen = canvas->pen();
    pen.style = 5;
    canvas->setPen(pen);
    canvas->setBrush(TCanvasBrush {background, 0});
    // The box has the same truncated corners as the rectangle in WriteText, so it blanks out
    // exactly the part of the bar that lies under the text.
    canvas->fillRect(TIntRect {TruncToInt(x), TruncToInt(top), TruncToInt(x + f.w), TruncToInt(top + f.h)});
    canvas->setBackgroundColor(background);
    canvas->setBackgroundTransparent(false);
    WriteText(mode, x, top, f, text);
}
