/*
 * Draws the explanation block with its border lines, notes, title and legend, either at the right
 * of the chart or in a band below it. DrawAtRight stacks the title from the bottom upwards and
 * sets the legend on top of it, while DrawAtBottom goes from left to right and gives the notes the
 * room that is left. TitleStyle selects the title form in both. Layout is done in mm and turned
 * into device pixels close to the drawing calls. The helpers share the canvas's pen and font, so
 * what one call leaves selected can affect the next.
 */
#include "annotate/Pertexplain.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/PertDrawMode.h"
#include "network/Pertgra.h"

#include <algorithm>

namespace {

// Starts from the pen now on the canvas, so a call without a colour goes on in the colour used
// last. Callers that need a certain colour have to pass it or set it earlier.
void SetLinePen(TLcCanvas *canvas, int width, std::optional<std::int32_t> color = std::nullopt)
{
    TCanvasPen pen = canvas->pen();
    pen.style = 0;
    pen.mode = TPenMode::Copy;
    pen.width = width;
    if (color)
        pen.color = *color;
    canvas->setPen(pen);
}

// Half the canvas pen's width, but not below the truncated DPI ratio.
int HalfPenWidth(const TLcCanvas *canvas, const TPertDrawMode &mode)
{
    // The division is an integer one: a pen of width 5 gives 2. With a DPI ratio of 3.1 the result
    // is 3, with a ratio of 1 it stays 2. The width is read from the canvas, so this has to run
    // before SetLinePen replaces the pen.
    const int half = canvas->pen().width / 2;
    return mode.DpiRatio() > half ? TruncToPixel(mode.DpiRatio()) : half;
}

void DrawLine(TLcCanvas *canvas, double x1, double y1, double x2, double y2)
{
    canvas->moveTo(TruncToPixel(x1), TruncToPixel(y1));
    canvas->lineTo(TruncToPixel(x2), TruncToPixel(y2));
}

// A line between two mm points with a solid pen one DPI ratio wide.
void DrawThinLineMm(const TPosition2D &from, const TPosition2D &to, const TPertDrawMode &mode)
{
    const TPosition2D a = mode.MmToDevicePoint(from);
    const TPosition2D b = mode.MmToDevicePoint(to);
    SetLinePen(mode.canvas, TruncToPixel(mode.DpiRatio()));
    DrawLine(mode.canvas, a.x, a.y, b.x, b.y);
}

double TitleBarCorner(
    const Tpertexplain &block, const TTitleBar &bar, const TPosition2D &bottomLeft, TPosition2D &topLeft)
{
    if (!bar.Shown)
        return 0.0;
    // At the right the table is as high as its own content; below the chart it fills the whole
    // height of the band. With bottomLeft.y at 200 and a height of 24 the corner lies at 176.
    double height = 0.0;
    if (block.Placement == 1)
        height = bar.GetHeight(block.GetTitleFont(0));
    else if (block.Placement == 2)
        height = block.GetHeightMm();
    else
        return 0.0;
    topLeft = TPosition2D(bottomLeft.x, bottomLeft.y - height);
    return height;
}

// A title table in a block at the right, with the line along its top.
void DrawTitleBarAtRight(
    const Tpertexplain &block, const TTitleBar &bar, const TPosition2D &bottomLeft, const TPertDrawMode &mode)
{
    // The corner gets a value first because TitleBarCorner leaves it untouched when it returns 0.
    TPosition2D corner = bottomLeft;
    const double height = TitleBarCorner(block, bar, bottomLeft, corner);
    bar.Draw(corner, height, ScreenPixelsToMm(block.Width), block.GetTitleFont(mode.kind), mode);
    const TPosition2D p = mode.MmToDevicePoint(corner);
    SetLinePen(mode.canvas, TruncToPixel(mode.DpiRatio()));
    DrawLine(mode.canvas, p.x, p.y, p.x + block.Width * mode.DpiRatioX(), p.y);
}

// The edges of a cell between the truncated corners, by the edge bits.
template <class DrawEdge> void DrawCellEdges(int edges, double x, double y, double w, double h, DrawEdge drawEdge)
{
    // The bits add up: 3 draws the top and right edges, 1 the top alone. Neighbouring cells share
    // an edge, so a caller asks for it from one of them only.
    if (edges & 1)
        drawEdge(x, y, x + w, y);
    if (edges & 2)
        drawEdge(x + w, y, x + w, y + h);
    if (edges & 4)
        drawEdge(x, y + h, x + w, y + h);
    if (edges & 8)
        drawEdge(x, y, x, y + h);
}

} // namespace

void Tpertexplain::DrawAtRight(const Tpertgra &document, const TPosition2D &topLeft, const TPosition2D &bottomRight,
    const TPertDrawMode &mode) const
{
    if (Width <= 0 || Placement != 1 || !mode.canvas)
        return;
    DrawRightBandLine(topLeft, bottomRight, document, mode);
    DrawNotes(topLeft, bottomRight.y - topLeft.y, bottomRight.x, document, mode);
    // The legend's height is fixed by the settings and not by what it draws, so its top can be
    // worked out before it is drawn.
    const double legendHeight = Tuli.GetHeightMm();
    // A title style without a case below leaves the legend at the top of the block.
    TPosition2D legend = topLeft;
    const TPosition2D bottomLeft(topLeft.x, bottomRight.y);
    switch (TitleStyle) {
    case 0: {
        const TPosition2D corner = GetTitleCorner(topLeft, bottomRight, mode);
        DrawTitleStyleOne(corner, document, mode);
        legend.y = corner.y - legendHeight;
        break;
    }
    case 1: {
        TPosition2D corner;
        DrawRightTitleBarAtRight(bottomLeft, mode);
        const double h1 = GetRightTitleBarCorner(bottomLeft, corner);
        // The left table stands on top of the right one. A hidden right table has height 0, so the
        // left one then drops to the bottom of the block.
        const TPosition2D onRight(bottomLeft.x, bottomLeft.y - h1);
        DrawLeftTitleBarAtRight(onRight, mode);
        const double h2 = GetLeftTitleBarCorner(onRight, corner);
        // With the bottom at 200, a legend of 40 and two tables of 24 each, the legend starts at
        // 112. Only the heights are used here; the corner serves as a place for the unused result.
        legend.y = bottomRight.y - legendHeight - h1 - h2;
        break;
    }
    case 2: {
        const double gap = ScreenPixelsToMm(1.0);
        DrawTitleGridAtRight(bottomLeft, gap, mode);
        legend.y = bottomRight.y - legendHeight - TilanGrid.GetHeight(gap);
        break;
    }
    default:
        break;
    }
    DrawLegendAtRight(legend, mode, document);
}

void Tpertexplain::DrawAtBottom(const TPosition2D &topLeft, double rightEdge, double height, bool closeFrame,
    const Tpertgra &document, const TPertDrawMode &mode) const
{
    if (Placement != 2 || Height <= 0 || !mode.canvas)
        return;
    const TPosition2D bottomRight(rightEdge, topLeft.y + height);
    DrawBottomBandLines(document, topLeft, rightEdge, height, closeFrame, mode);
    DrawBottomTitle(topLeft, bottomRight, document, mode);
    // x moves along the band: past the left title table under style 1, then past the width the
    // legend reports, which is 0 when it drew nothing. From 10, with a table of 53 and a legend of
    // 60, the notes start at 123. The legend therefore has to be drawn before the notes.
    double x = topLeft.x;
    if (TitleStyle == 1)
        x += LeftTitleBar.GetWidth();
    x += DrawLegend(TPosition2D(x, topLeft.y), mode, document);
    DrawNotes(TPosition2D(x, topLeft.y), height, rightEdge, document, mode);
}

void Tpertexplain::DrawBottomTitle(const TPosition2D &topLeft, const TPosition2D &bottomRight, const Tpertgra &document,
    const TPertDrawMode &mode) const
{
    if (!HasWidth() || !mode.canvas)
        return;
    switch (TitleStyle) {
    case 0: {
        const TPosition2D corner = GetTitleCorner(topLeft, bottomRight, mode);
        DrawTitleStyleOne(corner, document, mode);
        // The line down the title's left side is as long as the block height and parts the table
        // from the notes.
        const TPosition2D a = mode.MmToDevicePoint(corner);
        const TPosition2D b = mode.MmToDevicePoint(TPosition2D(corner.x, corner.y + GetHeightMm()));
        SetLinePen(mode.canvas, TruncToPixel(mode.ScaleByDpi(1.0)));
        DrawLine(mode.canvas, a.x, a.y, b.x, b.y);
        break;
    }
    case 1:
        DrawRightTitleBarAtBottom(bottomRight, mode);
        DrawLeftTitleBarAtBottom(TPosition2D(topLeft.x, bottomRight.y), mode);
        break;
    case 2:
        DrawTitleGridAtBottom(bottomRight, ScreenPixelsToMm(1.0), mode);
        break;
    default:
        break;
    }
}

void Tpertexplain::DrawBottomBandLines(const Tpertgra &document, const TPosition2D &topLeft, double rightEdge,
    double height, bool closeFrame, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    double left = MmToCanvasPixelsX(canvas, topLeft.x);
    const double top = MmToCanvasPixelsX(canvas, topLeft.y);
    const double right = MmToCanvasPixelsX(canvas, rightEdge);
    // HalfPenWidth is worked out as an argument, so it still sees the pen that was on the canvas
    // before this call.
    SetLinePen(canvas, HalfPenWidth(canvas, mode), document.GetFrameLineColor(mode));
    DrawLine(canvas, left, top, right, top);
    if (!closeFrame)
        return;
    const double bottom = top + MmToCanvasPixelsX(canvas, height);
    const double border = mode.ScaleByDpi(document.GetBorderWidth());
    // No colour is passed, so the border keeps the frame line colour set for the top line.
    SetLinePen(canvas, TruncToPixel(border));
    // Only the left edge moves outwards, by half the border width: a border of 4 pixels shifts it
    // by 2. The top line is already drawn and keeps the old position.
    left -= border / 2;
    // One path runs down the left, along the bottom and up the right side, so each stroke starts
    // where the last one ended; the top is not drawn again.
    canvas->moveTo(TruncToPixel(left), TruncToPixel(top));
    canvas->lineTo(TruncToPixel(left), TruncToPixel(bottom));
    canvas->lineTo(TruncToPixel(right), TruncToPixel(bottom));
    canvas->lineTo(TruncToPixel(right), TruncToPixel(top));
}

void Tpertexplain::DrawRightBandLine(const TPosition2D &topLeft, const TPosition2D &bottomRight,
    const Tpertgra &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The line runs down the left side of the block, between the chart and the explanation.
    const TPosition2D p = mode.MmToDevicePoint(topLeft);
    const double bottom = mode.MmToDeviceY(bottomRight.y);
    SetLinePen(canvas, HalfPenWidth(canvas, mode), document.GetFrameLineColor(mode));
    DrawLine(canvas, p.x, p.y, p.x, bottom);
}

void Tpertexplain::DrawNotes(
    const TPosition2D &topLeft, double height, double rightEdge, const Tpertgra &, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const QPoint p = MmToCanvasPoint(canvas, topLeft.x, topLeft.y);
    const double w = ScreenPixelsToMm(Width);
    const double l = ScreenPixelsToMm(NotesLeftMargin);
    const double r = ScreenPixelsToMm(NotesRightMargin);
    // The width is what the margins and the title leave over. At the right that is the block's
    // width less both margins. Below the chart, with the right edge at 400, the notes starting at
    // 123, margins of 5 each and a title 80 wide, it is 187. Any other placement or style leaves
    // it at 0.
    double textWidth = 0.0;
    if (Placement == 1) {
        textWidth = w - (l + r);
    } else if (Placement == 2) {
        switch (TitleStyle) {
        case 0:
            textWidth = (rightEdge - topLeft.x) - (l + r) - w;
            break;
        case 1:
            textWidth = (rightEdge - topLeft.x) - (l + r) - RightTitleBar.GetWidth();
            break;
        case 2:
            textWidth = (rightEdge - topLeft.x) - (l + r) - TilanGrid.GetWidth(ScreenPixelsToMm(1.0));
            break;
        default:
            break;
        }
    }
    TIntRect rect;
    rect.left = TruncToPixel(p.x() + MmToCanvasPixelsX(canvas, l));
    // The text starts 8 screen pixels, scaled to the device, below the top of the block, which
    // keeps it off the border line.
    rect.top = TruncToPixel(p.y() + 8.0 * mode.DpiRatioY());
    rect.right = TruncToPixel(rect.left + mode.MmToDeviceX(textWidth));
    rect.bottom = TruncToPixel(rect.top + mode.MmToDeviceY(height));
    ApplyNotesFont(mode);
    DrawTextLines(canvas, Notes, rect, mode.DpiRatioX() * 1.0, 0, 0, false, true);
}

void Tpertexplain::DrawLegendAtRight(
    const TPosition2D &topLeft, const TPertDrawMode &mode, const Tpertgra &document) const
{
    TLcCanvas *canvas = mode.canvas;
    // The call inside the condition is what draws the legend. When the width it reports truncates
    // to 0, the line above the legend is left out as well.
    if (!canvas || TruncToPixel(DrawLegend(topLeft, mode, document)) == 0)
        return;
    const double x = MmToCanvasPixelsX(canvas, topLeft.x);
    const double y = MmToCanvasPixelsX(canvas, topLeft.y);
    SetLinePen(canvas, TruncToPixel(mode.DpiRatio()), document.GetFrameLineColor(mode));
    DrawLine(canvas, x, y, x + Width * mode.DpiRatioX(), y);
}

void Tpertexplain::DrawTitleStyleOne(
    const TPosition2D &topLeft, const Tpertgra &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const QPoint origin = MmToCanvasPoint(canvas, topLeft.x, topLeft.y);
    const double x0 = origin.x();
    const double y0 = origin.y();
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    // The font has to be selected before the row height is measured further down, since textHeight
    // works with the canvas's font.
    ApplyTitleFont(mode);
    const std::int32_t lineColor = document.GetFrameLineColor(mode);
    const int pw = TruncToPixel(mode.DpiRatio() * 1.0);
    SetLinePen(canvas, pw, lineColor);
    SelectCanvasBrush(canvas, TCanvasBrush {canvas->brush().color, 1});

    double r = 0.0;
    double f = 0.0;
    if (Placement == 1) {
        if (Height == 0)
            return;
        // Each row is one character high plus four pen widths, and the first row is no different
        // from the others.
        r = canvas->textHeight(QStringLiteral("工")) + 4.0 * pw;
        f = r;
    } else if (Placement == 2) {
        if (Width == 0)
            return;
        // Rows are whole pixels and the first one takes the remainder, so that the table fills the
        // band exactly. For a Height of 150 at ratio 1 the rows are 18 high and the first is 18 +
        // 150 - 144 = 24; 24 + 7 x 18 is 150 again.
        r = TruncToPixel(Height * ry / 8);
        f = TruncToPixel(r + Height * ry - 8 * r);
    } else {
        return;
    }

    const double w = Width * rx;
    const double q = w / 4;
    const double half = w / 2;
    DrawLine(canvas, x0, y0, x0 + w, y0);

    const QString startValue
        = AutoStartTime ? document.GetCalendar().FormatDate(document.GetStartDate()) : TitleTexts[17];
    const QString endValue = AutoEndTime ? document.GetFinishDateText() : TitleTexts[18];
    // Six significant digits are shown without trailing zeros: 12.5 stays 12.5, while 1234567
    // becomes 1.23457e+06. With the flag off the stored text is drawn unchanged.
    const QString duration = AutoDuration ? QString::number(document.GetProjectDuration(), 'g', 6) : TitleTexts[14];

    // Rows count from 1, and only row 1 has height f. With f = 24 and r = 18, row 2 starts 24
    // below the top and row 8 starts 132 below it.
    auto rowTop = [&](int row) { return row == 1 ? y0 : y0 + f + (row - 2) * r; };
    // Four columns of about a quarter each, with the middle one pulled left by a pen width. For a
    // width of 300, a pen of 1 and x0 = 0, the columns start at 0, 75, 149 and 224. The cell
    // widths below make up for that pixel: 74 for the left values and 76 for the right ones, so
    // the last cell ends at 300.
    const double xv = TruncToPixel(x0 + q);
    const double xm = TruncToPixel(x0 + half - pw);
    const double xmv = TruncToPixel(xm + q);
    auto cell = [&](const QString &text, double x, int row, double width, int edges) {
        DrawTitleCell(text, x, rowTop(row), width, row == 1 ? f : r, lineColor, edges, mode);
    };

    cell(TitleTexts[0], x0, 1, w, 1);
    const struct
    {
        int row;
        QString label;
        QString value;
    } leftRows[] = {
        {2, TitleTexts[1], TitleTexts[2]},
        {3, TitleTexts[3], TitleTexts[4]},
        {4, TitleTexts[5], TitleTexts[6]},
        {5, TitleTexts[7], TitleTexts[8]},
        {6, TitleTexts[15], startValue},
        {7, TitleTexts[16], endValue},
    };
    // Each cell draws its top and right edges, so the right edge of the values is also the middle
    // line of the table. The left and bottom edges are not drawn here.
    for (const auto &row : leftRows) {
        cell(row.label, x0, row.row, q, 3);
        cell(row.value, xv, row.row, half - q - pw, 3);
    }
    // The last row is split in two at the middle line instead of into quarters.
    cell(TitleTexts[9], x0, 8, half - pw, 3);
    cell(TitleTexts[10], xm, 8, w - (half - pw), 1);
    cell(TitleTexts[11], xm, 2, q, 3);
    cell(TitleTexts[12], xmv, 2, half - q + pw, 1);
    cell(TitleTexts[13], xm, 3, q, 3);
    cell(duration, xmv, 3, half - q + pw, 1);
    // The memo covers rows 4 to 7 of the right half. With f = 24 and r = 18 it runs from 60 to
    // 132, where row 8 begins.
    DrawTitleMemo(TruncToPixel(xm + pw), TruncToPixel(y0 + f + 2 * r), half, 4 * r, 1, mode);
}

void Tpertexplain::DrawTitleCell(const QString &text, double x, double y, double width, double height,
    std::int32_t lineColor, int edges, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    TCanvasProy style;
    style.width = mode.DpiRatio() * 1.0;
    style.penColor = lineColor;
    style.penStyle = 0;
    style.penMode = 4;
    style.brushStyle = 1;
    style.brushColor = 0;
    style.font = GetTitleFont(mode.kind);
    const double lw = style.width;
    // The text box moves right by one line width and loses as much in height, which keeps the text
    // clear of the edges.
    DrawStyledText(mode, style, TPosition2D(x + lw, y), width, height - lw, text, 0);
    TCanvasPen pen = canvas->pen();
    pen.style = 0;
    canvas->setPen(pen);
    DrawCellEdges(edges, x, y, width, height, [&](double x1, double y1, double x2, double y2) {
        // DrawLineInStyle is given mm, so the device points of the edges are converted back for
        // it.
        DrawLineInStyle(
            mode, style, mode.DeviceToMmPoint(TPosition2D(x1, y1)), mode.DeviceToMmPoint(TPosition2D(x2, y2)));
    });
}

void Tpertexplain::DrawTitleMemo(int x, int y, double width, double height, int edges, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    ApplyTitleFont(mode);
    TIntRect rect;
    rect.left = x;
    // Only the text moves down, by 5 scaled pixels; the edges below still use the y that was
    // passed in.
    rect.top = TruncToPixel(y + 5.0 * mode.DpiRatioX());
    rect.right = TruncToPixel(x + width);
    rect.bottom = TruncToPixel(rect.top + height);
    DrawTextLines(canvas, TitleMemo, rect, mode.DpiRatioX() * 1.0, 0, 0, false, true);
    // These edges use the pen now on the canvas, whereas DrawTitleCell passes its own style, so
    // the calls made before this one decide how they look.
    DrawCellEdges(edges, x, y, width, height,
        [&](double x1, double y1, double x2, double y2) { DrawLine(canvas, x1, y1, x2, y2); });
}

double Tpertexplain::GetRightTitleBarCorner(const TPosition2D &bottomLeft, TPosition2D &topLeft) const
{
    return TitleBarCorner(*this, RightTitleBar, bottomLeft, topLeft);
}

double Tpertexplain::GetLeftTitleBarCorner(const TPosition2D &bottomLeft, TPosition2D &topLeft) const
{
    return TitleBarCorner(*this, LeftTitleBar, bottomLeft, topLeft);
}

void Tpertexplain::DrawRightTitleBarAtRight(const TPosition2D &bottomLeft, const TPertDrawMode &mode) const
{
    if (Placement == 1 && Width > 0 && RightTitleBar.Shown && mode.canvas)
        DrawTitleBarAtRight(*this, RightTitleBar, bottomLeft, mode);
}

void Tpertexplain::DrawLeftTitleBarAtRight(const TPosition2D &bottomLeft, const TPertDrawMode &mode) const
{
    if (Width > 0 && LeftTitleBar.Shown && mode.canvas)
        DrawTitleBarAtRight(*this, LeftTitleBar, bottomLeft, mode);
}

void Tpertexplain::DrawRightTitleBarAtBottom(const TPosition2D &bottomRight, const TPertDrawMode &mode) const
{
    if (!RightTitleBar.Shown || !mode.canvas)
        return;
    const double width = RightTitleBar.GetWidth();
    // The shared corner calculation works from a bottom left point, so the table's width is taken
    // off the right edge first.
    const TPosition2D bottomLeft(bottomRight.x - width, bottomRight.y);
    TPosition2D corner = bottomLeft;
    const double height = GetRightTitleBarCorner(bottomLeft, corner);
    RightTitleBar.Draw(corner, height, width, GetTitleFont(mode.kind), mode);
    // A line along the table's left side parts it from the notes. It is drawn after the table,
    // over anything the table put there.
    DrawThinLineMm(corner, TPosition2D(corner.x, corner.y + height), mode);
}

void Tpertexplain::DrawLeftTitleBarAtBottom(const TPosition2D &bottomLeft, const TPertDrawMode &mode) const
{
    if (!LeftTitleBar.Shown || !mode.canvas)
        return;
    TPosition2D corner = bottomLeft;
    const double height = GetLeftTitleBarCorner(bottomLeft, corner);
    const double width = LeftTitleBar.GetWidth();
    LeftTitleBar.Draw(corner, height, width, GetTitleFont(mode.kind), mode);
    // The mirror case: this table stands at the left end of the band, so its dividing line is on
    // the right side, where the legend follows.
    DrawThinLineMm(TPosition2D(corner.x + width, corner.y), TPosition2D(corner.x + width, corner.y + height), mode);
}

void Tpertexplain::DrawTitleGridAtRight(const TPosition2D &bottomLeft, double gap, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The grid is set one gap lower than its height alone would put it. With the bottom at 200, a
    // gap of 0.25 and a height of 24.5 it starts at 175.75. DrawAtRight places the legend without
    // that shift, so the legend's box ends one gap above the grid.
    const double top = bottomLeft.y + gap - TilanGrid.GetHeight(gap);
    const double left = bottomLeft.x;
    const double right = left + ScreenPixelsToMm(Width);
    canvas->setFont(GetTitleFont(mode.kind).Font());
    TilanGrid.Draw(left, top, right, gap, canvas);
    const double y = MmToCanvasPixelsX(canvas, top);
    // No pen is set here, so the line takes the one on the canvas after the grid has been drawn.
    DrawLine(canvas, MmToCanvasPixelsX(canvas, left), y, MmToCanvasPixelsX(canvas, right), y);
}

void Tpertexplain::DrawTitleGridAtBottom(const TPosition2D &bottomRight, double gap, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // The width comes from the grid itself and not from the block's Width; DrawNotes subtracts the
    // same width with the same gap, so the two have to agree.
    const double left = bottomRight.x - TilanGrid.GetWidth(gap);
    const double bandHeight = GetHeightMm();
    const double top = bottomRight.y - bandHeight;
    canvas->setFont(GetTitleFont(mode.kind).Font());
    // The grid is fitted to the band's height less a gap at the top and one at the bottom: a band
    // of 40 with a gap of 0.25 leaves 39.5.
    TilanGrid.DrawFitHeight(left, top, bandHeight - 2 * gap, gap, canvas);
    const double x = MmToCanvasPixelsX(canvas, left);
    // The dividing line covers the full height of the band, gaps included, so it reaches from the
    // top line to the bottom edge.
    DrawLine(canvas, x, MmToCanvasPixelsX(canvas, top), x, MmToCanvasPixelsX(canvas, bottomRight.y));
}
