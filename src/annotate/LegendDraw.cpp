/*
 * Draws the legend of the explanation block in the form the document's view mode calls for and
 * answers the width it took in millimetres. The network, slope chart and curve legends place rows
 * of text and sample line in a pixel frame, moving to a new column when the box is full. Their
 * position travels by reference, so the line style rows carry on where the built-in rows ended.
 * The Gantt legend lays out its items in millimetres instead, clipped to its box. Pen, brush and
 * font are canvas state shared by all steps, so the order in which they are set matters.
 */
#include "annotate/GanttTuli.h"
#include "annotate/PertTuli.h"
#include "annotate/Pertexplain.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttSet.h"
#include "model/WorkTimeData.h"
#include "network/EdgeGantt.h"
#include "network/Pertgra.h"

#include <algorithm>

namespace {

// Device-pixel frame of one legend: its top-left corner, the box, the unit pen
// width u and the inner gap g = 2u. Rows that would pass the box's bottom move to
// a new column to the right.
struct LegendFrame
{
    // The point comes in millimetres, width and height already in device pixels. Both coordinates
    // of the point use the horizontal resolution.
    LegendFrame(const TPosition2D &point, double width, double height, std::int32_t placement, std::int32_t lineColor,
        const TPertDrawMode &mode)
        : canvas(mode.canvas)
        , x0(TruncToPixel(MmToCanvasPixelsX(mode.canvas, point.x)))
        , y0(TruncToPixel(MmToCanvasPixelsX(mode.canvas, point.y)))
        , w(width)
        , h(height)
        , u(mode.DpiRatio())
        , g(2.0 * mode.DpiRatio())
        , placement(placement)
        , lineColor(lineColor)
    { }

    void SetLinePen() const;

    void BreakColumn(double &x, double &y, double &columnLeft, double rowHeight) const
    {
        // Half a pen width stays free at the bottom. With y0 = 0, h = 100 and u = 2, a row 15 high
        // fits at y = 84 but moves on at y = 85.
        if (y + rowHeight - y0 <= h - u / 2)
            return;
        x += w;
        y = y0 + g;
        // The sample lines leave their own colour and width in the canvas, so the frame's pen is
        // set again before the separator is drawn.
        SetLinePen();
        columnLeft = TruncToPixel(columnLeft + w);
        TPertTuli::DrawColumnSeparator(placement, columnLeft, y0, w, h, canvas);
    }

    // The sample line's ends: 50u long, 2g before the column's right edge, never left of x.
    void SampleEnds(double x, int &start, int &end) const
    {
        // With x = 4, w = 200, u = 2 and g = 4 the line runs from 96 to 196. With w = 60 the end
        // is 56 and the start is held at x = 4.
        const double e = x + w - 2.0 * g;
        start = TruncToPixel(std::max(x, e - 50.0 * u));
        end = TruncToPixel(e);
    }

    // x starts at x0 + g and grows by w with each break, so one column gives w and three columns
    // give 3w, before the conversion to millimetres.
    double Result(double x) const { return CanvasPixelsXToMm(canvas, x + w - (x0 + g)); }

    TLcCanvas *canvas;
    double x0;
    double y0;
    double w;
    double h;
    double u;
    double g;
    std::int32_t placement;
    std::int32_t lineColor;
};

void DrawClearText(TLcCanvas *canvas, double x, double y, const QString &text)
{
    SelectCanvasBrush(canvas, TCanvasBrush {canvas->brush().color, 1});
    canvas->textOut(TruncToPixel(x), TruncToPixel(y), text);
}

void SetSolidPen(TLcCanvas *canvas, std::int32_t color, int width)
{
    // Starts from the current pen so that its other settings carry over. The new pen stays
    // selected after the call.
    TCanvasPen pen = canvas->pen();
    pen.style = 0;
    pen.mode = TPenMode::Copy;
    pen.color = color;
    pen.width = width;
    canvas->setPen(pen);
}

void DrawSolidLine(TLcCanvas *canvas, int x1, int x2, int y, std::int32_t color, int width)
{
    SetSolidPen(canvas, color, width);
    canvas->moveTo(x1, y);
    canvas->lineTo(x2, y);
}

// Screen pixels of a device-pixel value, through millimetres, as the bar outlines take them.
double CanvasToScreen(const TLcCanvas *canvas, double px)
{
    return MmToScreenPixels(CanvasPixelsXToMm(canvas, px));
}

// The legend box in screen pixels; false for the 0 x 0 cases.
bool LegendSizePixels(const Tpertexplain &block, double &width, double &height)
{
    // Placement 1 takes the width from the block and placement 2 the height; the legend supplies
    // the other side, and it supplies both in the remaining cases. A legend side of 1 or less
    // counts as no legend: placement 2 with width 120 in a block 300 high gives 120 x 300, with
    // width 1 it gives 0 x 0.
    width = block.Tuli.Width;
    height = block.Tuli.Height;
    if (block.Placement == 1) {
        width = block.Width;
        if (height <= 1.0) {
            width = height = 0.0;
            return false;
        }
    } else if (block.Placement == 2) {
        if (width <= 1.0) {
            width = height = 0.0;
            return false;
        }
        height = block.Height;
    }
    return true;
}

void LegendFrame::SetLinePen() const
{
    // Defined down here because SetSolidPen is declared after the struct.
    SetSolidPen(canvas, lineColor, TruncToPixel(u));
}

} // namespace

void Tpertexplain::GetLegendSize(double &width, double &height) const
{
    // The answer can be ignored, as both sizes are already 0 when it is false.
    LegendSizePixels(*this, width, height);
    width = ScreenPixelsToMm(width);
    height = ScreenPixelsToMm(height);
}

double Tpertexplain::DrawLegend(const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const
{
    if (ShowTuli == 0 || !mode.canvas)
        return 0.0;
    switch (document.GetViewMode()) {
    case TViewMode::Gantt:
        return DrawGanttLegend(point, mode, document);
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        return DrawNetworkLegend(point, mode, document);
    case TViewMode::SlopeChart:
        return DrawSlopeChartLegend(point, mode, document);
    case TViewMode::ManagementCurve:
        return DrawCurveLegend(point, mode, document);
    default:
        return 0.0;
    }
}

double Tpertexplain::DrawNetworkLegend(
    const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const
{
    TLcCanvas *canvas = mode.canvas;
    double width = 0.0;
    double height = 0.0;
    if (!canvas || !LegendSizePixels(*this, width, height))
        return 0.0;
    const LegendFrame frame(point, mode.ScreenToDeviceX(width), mode.ScreenToDeviceY(height), Placement,
        document.GetFrameLineColor(mode), mode);
    const double u = frame.u;
    // Pen and font come before the first drawing: the separator uses the selected pen, and the row
    // heights below are measured in the selected font.
    frame.SetLinePen();
    ApplyTitleFont(mode);
    TPertTuli::DrawColumnSeparator(Placement, frame.x0, frame.y0, frame.w, frame.h, canvas);
    double x = frame.x0 + frame.g;
    double y = frame.y0 + frame.g;
    double columnLeft = frame.x0;
    // Height of the row drawn last, 0 until there is one.
    double h = 0.0;

    const TPertShowStyle style = document.GetShowStyle();
    enum class Sample { Solid, Dotted, Dashed, Wave };
    // The rows appear in this order. Critical work has to stay first, because index 0 below
    // selects the double line.
    const struct
    {
        bool shown;
        const char16_t *text;
        std::int32_t color;
        double width;
        Sample sample;
    } rows[] = {
        {Tuli.ShowCritical, u"关键工作", document.GetCriticalWorkColor(mode), double(style.CriticalLineWidth),
            Sample::Solid},
        {Tuli.ShowGeneral, u"一般工作", document.GetNormalWorkColor(mode), double(style.OrdinaryLineWidth),
            Sample::Solid},
        {Tuli.ShowDummy, u"虚工作", document.GetNormalWorkColor(mode), double(style.DummyLineWidth), Sample::Dotted},
        {Tuli.ShowAuxiliary, u"辅助工作", document.GetAuxiliaryWorkColor(mode),
            double(document.GetAuxiliaryLineWidth()), Sample::Solid},
        {Tuli.ShowSuspended, u"挂起工作", document.GetSuspendedWorkColor(mode),
            double(document.GetSuspendedLineWidth()), Sample::Dashed},
        {Tuli.ShowFloatLine, u"时差", document.GetFloatLineColor(mode), double(style.FloatLineWidth), Sample::Wave},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto &row = rows[i];
        if (!row.shown)
            continue;
        const QString text = QString::fromUtf16(row.text);
        // A hidden row has changed neither y nor h, so it leaves no hole. With a row height of 20
        // and u = 2 the next shown row starts 22 lower.
        if (i > 0)
            y += h + u;
        h = canvas->textHeight(text);
        // The first row is at the top of its column already; a break there would only leave an
        // empty column behind.
        if (i > 0)
            frame.BreakColumn(x, y, columnLeft, h);
        DrawClearText(canvas, x, y, text);
        int s = 0;
        int e = 0;
        frame.SampleEnds(x, s, e);
        const int ym = TruncToPixel(y + h / 2);
        const int penWidth = TruncToPixel(row.width * u);
        switch (row.sample) {
        case Sample::Solid:
            DrawSolidLine(canvas, s, e, ym, row.color, penWidth);
            // A narrower line in the background colour hollows out the middle and leaves one unit
            // on either side: width 4 at u = 2 is 8 pixels with 4 painted over. At width 2 or less
            // nothing would be left to hollow.
            if (i == 0 && document.IsCriticalDoubleLine() && row.width > 2)
                DrawSolidLine(canvas, s, e, ym, document.GetBackgroundColor(mode), TruncToPixel((row.width - 2) * u));
            break;
        case Sample::Dotted:
            DrawStyledLine(canvas, s, ym, e, ym, 2, penWidth, row.color);
            break;
        case Sample::Dashed:
            DrawStyledLine(canvas, s, ym, e, ym, 1, penWidth, row.color);
            break;
        case Sample::Wave: {
            // The wave routine takes no colour or width, so the pen has to carry them.
            SetSolidPen(canvas, row.color, penWidth);
            DrawWaveLine(canvas, TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, 1.0)), s, ym, e, ym);
            break;
        }
        }
    }
    y += h + u;

    // x, y and columnLeft come back moved past these rows. The returned width is not needed, since
    // the one at the end is worked out from the final x.
    DrawLineStyleItems(point, Tuli.CusItems, x, y, columnLeft, document, mode);

    if (Tuli.ShowTimeData && document.GetTimeParameterSwitch() == 1) {
        // Kept so that the caption can be measured and drawn in the legend's font again after the
        // label has been drawn with its own.
        const TPlatformFont textFont = canvas->font();
        y += h + u;
        TWorkTimeData label;
        label.font.Font() = textFont;
        label.font.Font().setColor(document.GetFrameTextColor(mode));
        label.ApplyShowMode(document.GetTimeDataShowMode());
        label.penColor = document.GetFrameLineColor(mode);
        label.brushColor = document.GetBackgroundColor(mode);
        h = label.GetHeight(mode);
        frame.BreakColumn(x, y, columnLeft, h);
        const double w = label.GetWidth(mode);
        // The label's right edge lines up with the ends of the sample lines, as 4u equals 2g. With
        // x = 4, w = 200, u = 2 and a label 80 wide, left is 116 and the right edge 196. A label
        // too wide for the column starts at x.
        label.left = TruncToPixel(std::max(x, x + frame.w - w - 4.0 * u));
        label.bottom = TruncToPixel(y + h);
        label.slotWidth = w;
        label.Draw(mode);
        canvas->setFont(textFont);
        const QString text = QStringLiteral("工作时间参数");
        // The caption is centred on the label's height: 60 against a text height of 20 puts it 20
        // lower.
        DrawClearText(canvas, x, y + (h - canvas->textHeight(text)) / 2, text);
    }
    return frame.Result(x);
}

double Tpertexplain::DrawLineStyleItems(const TPosition2D &point, const std::vector<TCusPertTuli> &items, double &x,
    double &y, double &columnLeft, const Tpertgra &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return 0.0;
    double width = 0.0;
    double height = 0.0;
    GetLegendSize(width, height);
    // The frame is built anew from the point and the size in millimetres, because callers hand
    // over only their running position.
    const LegendFrame frame(point, MmToCanvasPixelsX(canvas, width), MmToCanvasPixelsX(canvas, height), Placement,
        document.GetFrameLineColor(mode), mode);
    // Measured once on a fixed text, so the row height does not depend on the items' names.
    const double th = canvas->textHeight(QStringLiteral("图例"));
    for (const TCusPertTuli &item : items) {
        frame.BreakColumn(x, y, columnLeft, th);
        DrawClearText(canvas, x, y, item.Name);
        int s = 0;
        int e = 0;
        frame.SampleEnds(x, s, e);
        const int ym = TruncToPixel(y + th / 2);
        DrawStyledLine(canvas, s, ym, e, ym, item.LineStyle.lineStyle, TruncToPixel(frame.u * item.LineStyle.width),
            item.LineStyle.GetDrawColor(mode));
        // A thick line gets more room: text height 20, width 3 and u = 2 give a step of 26. Since
        // y moves on after each row, it is already at the next free place on return, and the break
        // test can run before the first row too.
        y += th + frame.u * item.LineStyle.width;
    }
    return frame.Result(x);
}

namespace {

double DrawLineStyleLegend(const Tpertexplain &block, const TPosition2D &point, const std::vector<TCusPertTuli> &items,
    const Tpertgra &document, const TPertDrawMode &mode)
{
    const LegendFrame frame(point, mode.ScreenToDeviceX(block.Tuli.Width), mode.ScreenToDeviceY(block.Tuli.Height),
        block.Placement, document.GetFrameLineColor(mode), mode);
    // The separator takes colour and width from the selected pen, so the frame's pen goes first.
    frame.SetLinePen();
    TPertTuli::DrawColumnSeparator(block.Placement, frame.x0, frame.y0, frame.w, frame.h, mode.canvas);
    double x = frame.x0 + frame.g;
    double y = frame.y0 + frame.g;
    double columnLeft = frame.x0;
    return block.DrawLineStyleItems(point, items, x, y, columnLeft, document, mode);
}

} // namespace

double Tpertexplain::DrawSlopeChartLegend(
    const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const
{
    double width = 0.0;
    double height = 0.0;
    // The sizes serve only to leave early when the legend has no extent.
    if (!mode.canvas || !LegendSizePixels(*this, width, height))
        return 0.0;
    std::vector<TCusPertTuli> items;
    document.CollectWorkLineStyles(items, mode);
    return DrawLineStyleLegend(*this, point, items, document, mode);
}

double Tpertexplain::DrawCurveLegend(
    const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const
{
    double width = 0.0;
    double height = 0.0;
    if (!mode.canvas || !LegendSizePixels(*this, width, height))
        return 0.0;
    std::vector<TCusPertTuli> items;
    document.CollectCurveLegendEntries(items);
    return DrawLineStyleLegend(*this, point, items, document, mode);
}

double Tpertexplain::DrawGanttLegend(
    const TPosition2D &point, const TPertDrawMode &mode, const Tpertgra &document) const
{
    TLcCanvas *canvas = mode.canvas;
    double width = 0.0;
    double height = 0.0;
    if (!canvas || !LegendSizePixels(*this, width, height))
        return 0.0;
    // Replaces the screen pixels from the check above by millimetres, the unit DrawGanttItems lays
    // out in.
    GetLegendSize(width, height);
    TPertTuli::DrawColumnSeparator(Placement, TruncToPixel(MmToCanvasPixelsX(canvas, point.x)),
        TruncToPixel(MmToCanvasPixelsX(canvas, point.y)), MmToCanvasPixelsX(canvas, width),
        MmToCanvasPixelsX(canvas, height), canvas);
    Tuli.DrawGanttItems(point.x, point.y, width, height, GetTitleFont(mode.kind), document.GetGanttSet().GetRowStyle(0),
        document.GetBackgroundColor(mode), mode);
    // The box width is the whole answer even when the items need several columns, because whatever
    // passes the box is clipped.
    return width;
}

void TPertTuli::DrawColumnSeparator(
    std::int32_t placement, double x, double y, double width, double height, TLcCanvas *canvas)
{
    // Other placements get no separator. The line stands at the right edge of the given column, in
    // the current pen's colour and width.
    if (placement != 2 || !canvas)
        return;
    TCanvasPen pen = canvas->pen();
    pen.mode = TPenMode::Copy;
    pen.style = 0;
    canvas->setPen(pen);
    canvas->moveTo(TruncToPixel(x + width), TruncToPixel(y));
    canvas->lineTo(TruncToPixel(x + width), TruncToPixel(y + height));
}

double TPertTuli::GetGanttColumnWidthMm(const TLcFont &font) const
{
    double width = 0.0;
    // The longest name decides, so all samples can share one left edge. Without items the width is
    // 0.
    for (const TGanttTuli &item : GanttItems)
        width = std::max(width, item.GetTextWidthMm(font) + ColumnGap + SampleLength);
    return width;
}

double TPertTuli::GetGanttItemsHeightMm(double gap, const TLcFont &font) const
{
    // Without this exit an empty list would give minus one gap. Four items 5 mm high with gap 1
    // give 20 + 3 = 23.
    const double n = double(GanttItems.size());
    if (n == 0)
        return 0.0;
    return n * TextHeightMm(QStringLiteral("工作"), font) + (n - 1) * gap;
}

void TPertTuli::DrawGanttItems(double x, double y, double width, double height, const TLcFont &font,
    const TGanttRowStyle &rowStyle, std::int32_t color, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The object has a name so that it lives until the function returns and the whole loop draws
    // inside the box.
    const LccbDrawfunc::TCrtRgnmmLpToDp clip(canvas, regionmode::And, x, y, x + width, y + height);
    canvas->setFont(font.Font());
    const double cw = GetGanttColumnWidthMm(font);
    const double ih = TextHeightMm(QStringLiteral("工作"), font);
    // The gap of 1 mm has to match the step in the loop. A stack that fits is centred both ways:
    // 23 in a box 40 high starts 8.5 below the top. A higher one starts 1 mm from the top left
    // corner, to leave room for more columns.
    const double stack = GetGanttItemsHeightMm(1.0, font);
    const double startY = std::max(y + height / 2 - stack / 2, y + 1.0);
    double px = stack > height ? x + 1.0 : x + width / 2 - cw / 2;
    double py = startY;
    for (const TGanttTuli &item : GanttItems) {
        item.Draw(px, py, cw, SampleLength, font, rowStyle, color, mode);
        py += ih + 1.0;
        // Tested for the item to come. In a box 40 high with items of 5 the sixth starts at 31 and
        // ends at 36; the seventh would end at 42 and opens a new column.
        if (py + ih > y + height) {
            px += cw + ColumnGap + 1.0;
            py = startY;
        }
    }
}

double TGanttTuli::GetTextWidthMm(const TLcFont &font) const
{
    return TextWidthMm(Name, font);
}

void TGanttTuli::Draw(double x, double y, double columnWidth, double sampleLength, const TLcFont &font,
    const TGanttRowStyle &rowStyle, std::int32_t color, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    canvas->setFont(font.Font());
    const double nameX = TruncToPixel(MmToCanvasPixelsX(canvas, x));
    const double nameY = TruncToPixel(MmToCanvasPixelsX(canvas, y));
    DrawClearText(canvas, nameX, nameY, Name);
    // The name is already drawn, so an item of another kind shows its text without a sample.
    if (Kind < -1 || Kind > 4)
        return;
    // Measured back from the column's right edge, which lines the samples up whatever the length
    // of the name.
    const double left = MmToCanvasPixelsX(canvas, x + columnWidth - sampleLength);
    const double width = MmToCanvasPixelsX(canvas, sampleLength);
    const double barHeight = MmToCanvasPixelsX(canvas, Style.GetHeightMm());
    // Centres the bar on the name: text 20 high and a bar of 12 put it 4 lower. The height comes
    // from the item's own style, even when the row style supplies the look.
    const double top = nameY + (canvas->textHeight(Name) - barHeight) / 2;
    // Kind -1 uses the item's own style; 0 to 4 derive theirs from the row style.
    const TGanttgraStyle style = Kind == -1 ? Style : TGanttgraStyle(rowStyle, Kind);
    // Has to follow the name, because drawing text changes the brush.
    style.SelectPenBrush(color, mode);
    const TPosition2D topLeft(CanvasToScreen(canvas, left), CanvasToScreen(canvas, top));
    const TPosition2D bottomRight(CanvasToScreen(canvas, left + width), CanvasToScreen(canvas, top + barHeight));
    switch (Kind) {
    case 2:
        DrawSummaryBar(topLeft, bottomRight, mode);
        break;
    case 3:
        DrawMilestone(topLeft, bottomRight, mode);
        break;
    default:
        DrawRoundedBar(topLeft, bottomRight, mode);
        break;
    }
}

void TGanttTuli::DrawMilestone(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode)
{
    // The diamond is given by its top and bottom points, both on the middle line: edges at 100 and
    // 160 put them at 130.
    const double middle = (topLeft.x + bottomRight.x) / 2;
    DrawMilestoneDiamond(TPosition2D(middle, topLeft.y), TPosition2D(middle, bottomRight.y), mode);
}
