/*
 * Lays out, paints, hit-tests and merges one table cell of the chart. A cell keeps its position
 * and size in screen pixels and only the identity of its column, so callers pass the column width
 * in millimetres again for drawing. Setup takes in the column, places the marker and wraps the
 * text into lines; Draw later paints the background, the marker and those stored lines without
 * wrapping again. Font and border width feed that layout, so they have to be set before Setup.
 * Merging then joins neighbouring cells by growing the height of the first one.
 */
#include "gantt/GanttCell.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/ScreenMeasureCanvas.h"
#include "model/GanttColumnList.h"

#include <cmath>
#include <memory>

void TGanttCell::SetDefaults()
{
    lineGap = 1.0;
    height = 0.0;
    // Draw and DrawRightEdge skip a cell with this value; Setup replaces it with the column's
    // alignment. DrawTopEdge does not look at it.
    alignment = -1;
    borderWidth = 1.0;
    borderColor = 0x0000FF00;
    borderStyle = 0;
    fillColor = 0;
}

void TGanttCell::Setup(const TCellPrefix &marker, const QString &text, const TPosition2D &point,
    const TGanttShowData &shownColumn, double cellHeight)
{
    const double columnWidthMm = shownColumn.width;
    column = TGanttColIden(shownColumn);
    position = point;
    width = MmToScreenPixels(columnWidthMm);
    height = cellHeight;
    alignment = shownColumn.alignment;
    prefix = marker;
    // The marker must be in place with its font before WrapText, because its width is taken off
    // the room left for the text.
    PlacePrefix();
    prefix.SetFont(font);
    WrapText(columnWidthMm, text);
}

// Moves the cell and its marker and takes over the column's identity; width and wrapped lines stay
// as Setup left them.
void TGanttCell::SetX(double x, const TGanttShowData &shownColumn)
{
    position.x = x;
    PlacePrefix();
    column = TGanttColIden(shownColumn);
}

void TGanttCell::SetY(double y)
{
    position.y = y;
    PlacePrefix();
}

// The marker gets a copy of the font in the screen colour, while the cell's own font keeps its
// colour and DrawText picks one when painting. The lines are not wrapped again.
void TGanttCell::SetFont(const TLcFont &newFont, std::int32_t screenColor, std::int32_t printColor)
{
    font = newFont;
    TLcFont markerFont = newFont;
    markerFont.Font().setColor(screenColor);
    prefix.SetFont(markerFont);
    screenTextColor = screenColor;
    printTextColor = printColor;
}

// Only stores the values. The marker's place depends on the pen width, so it follows a new width
// at the next Setup, SetX or SetY.
void TGanttCell::SetBorder(std::int32_t color, double penWidth, std::int32_t style)
{
    borderColor = color;
    borderWidth = penWidth;
    borderStyle = style;
}

void TGanttCell::SetFill(std::int32_t color, std::int32_t style)
{
    fillColor = color;
    fillStyle = style;
}

TGanttShowData TGanttCell::GetColumn(const std::vector<TGanttShowData> &columns) const
{
    TGanttShowData found;
    FindColumn(column.index, column.kind, found, columns);
    return found;
}

// Inside the left and top border, up to the column's right edge and the cell's bottom. At (10, 20)
// with border 1, a column 50 pixels wide and height 18 this is 11, 21, 60, 38. A column that is
// not shown counts as width 0.
TIntRect TGanttCell::GetRect(const std::vector<TGanttShowData> &columns) const
{
    const TGanttShowData shownColumn = GetColumn(columns);
    const double columnWidthMm = shownColumn.shown ? shownColumn.width : 0.0;
    return TIntRect {TruncToPixel(position.x + borderWidth), TruncToPixel(position.y + borderWidth),
        TruncToPixel(position.x + MmToScreenPixels(columnWidthMm)), TruncToPixel(position.y + height)};
}

// Keeps the marker one pixel inside the border. With height 20 and border 1 it starts 2 pixels
// below the cell's top and is 17 high. Has to run after each change of position, height or border
// width.
void TGanttCell::PlacePrefix()
{
    const double top = position.y + borderWidth + 1.0;
    prefix.SetPosition(position.x + borderWidth + 1.0, top);
    prefix.SetHeight(std::fabs(position.y + height - borderWidth - top));
}

double TGanttCell::GetTextLeftMm() const
{
    return ScreenPixelsToMm(position.x + borderWidth) + ScreenPixelsToMm(1.0) + prefix.GetWidth();
}

void TGanttCell::GetTextRectMm(
    bool markerDrawn, double columnWidthMm, TPosition2D &topLeft, double &widthMm, double &heightMm) const
{
    double left = GetTextLeftMm() + ScreenPixelsToMm(1.0);
    widthMm = ScreenPixelsToMm(position.x) + columnWidthMm - left;
    heightMm = ScreenPixelsToMm(height - 2.0 * borderWidth);
    // The width is already fixed here, so without the marker the text box moves left by half the
    // marker's margin but does not get wider.
    if (!markerDrawn && prefix.shown)
        left -= prefix.margin * 0.5;
    topLeft = TPosition2D(left, ScreenPixelsToMm(position.y + borderWidth));
}

void TGanttCell::GetTextRectDevice(bool markerDrawn, double columnWidthMm, const TPertDrawMode &mode,
    TPosition2D &topLeft, double &widthPx, double &heightPx) const
{
    TPosition2D cornerMm;
    double widthMm = 0.0;
    double heightMm = 0.0;
    GetTextRectMm(markerDrawn, columnWidthMm, cornerMm, widthMm, heightMm);
    topLeft = mode.MmToDevicePoint(cornerMm);
    widthPx = MmToCanvasPixelsX(mode.canvas, widthMm);
    heightPx = MmToCanvasPixelsX(mode.canvas, heightMm);
}

// Measures with the marker counted as drawn, so the same lines serve Draw with or without it.
void TGanttCell::WrapText(double columnWidthMm, const QString &text)
{
    TPosition2D corner;
    double room = 0.0;
    double roomHeight = 0.0;
    GetTextRectMm(true, columnWidthMm, corner, room, roomHeight);
    lines.clear();
    QStringList wrapped;
    // Always one screen pixel between lines, whatever the cell's own gap says.
    const double wrappedHeight = WrappedTextHeightMm(text, room, font, ScreenPixelsToMm(1.0), 0, wrapped);
    // Without a usable wrapped height the whole text is kept as a single line.
    if (wrappedHeight <= 0.0)
        wrapped = QStringList {text};
    lines = wrapped;
}

// Screen pixels, with a gap counted after the last line too: three lines of 14 with gap 1 give 45.
double TGanttCell::GetTextHeight() const
{
    TLcCanvas &screen = ScreenMeasureCanvas();
    screen.setFont(font.Font());
    double total = 0.0;
    for (const QString &line : lines)
        total += screen.textHeight(line) + lineGap;
    return total;
}

void TGanttCell::Draw(bool drawMarker, double columnWidthMm, const TPertDrawMode &mode) const
{
    if (alignment == -1)
        return;
    DrawBackground(columnWidthMm, mode);
    DrawText(lines, drawMarker, columnWidthMm, mode);
}

void TGanttCell::DrawBackground(double columnWidthMm, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double w = MmToScreenPixels(columnWidthMm);
    ApplyBorderPen(mode);
    // The cell's own fill is used for kind 0 only; other kinds paint white, except kind 1, which
    // takes the selection colour below.
    const std::int32_t color = mode.kind == 0 ? fillColor : 0x00FFFFFF;
    double x1 = position.x;
    double y1 = position.y;
    double x2 = position.x + w;
    double y2 = position.y + height;
    mode.ScreenToDevice(x1, y1);
    mode.ScreenToDevice(x2, y2);
    // Read after ApplyBorderPen, so it is the cell's border in device pixels, or for kind 3 the
    // width of the pen already on the canvas. The fill starts that far in from the left and top.
    const int penWidth = canvas->pen().width;
    x1 += penWidth;
    y1 += penWidth;

    TCanvasBrush brush {color, fillStyle & 0xFF};
    if (mode.kind == 1)
        brush = TCanvasBrush {SelectionBackColor, 0};
    canvas->setBrush(brush);
    TCanvasPen pen = canvas->pen();
    pen.style = 5;
    canvas->setPen(pen);
    canvas->rectangle(TIntRect {TruncToPixel(x1), TruncToPixel(y1), TruncToPixel(x2), TruncToPixel(y2)});
}

void TGanttCell::DrawText(
    const QStringList &textLines, bool drawMarker, double columnWidthMm, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double ratio = mode.DpiRatioY();
    canvas->setFont(font.Font());
    std::int32_t color = screenTextColor;
    if (mode.IsOffScreenOutput())
        color = printTextColor;
    // Tested last, so the selection colour wins over both the screen and the print colour.
    if (mode.kind == 1)
        color = InvertColor(SelectionBackColor);
    if (drawMarker)
        prefix.Draw(mode, height, color);

    // Font and brush are set after the marker is drawn, so the text does not depend on what that
    // drawing leaves on the canvas.
    TPlatformFont shownFont = font.Font();
    shownFont.setColor(color);
    canvas->setFont(shownFont);
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    canvas->setBrush(brush);

    TPosition2D corner;
    double w = 0.0;
    double h = 0.0;
    GetTextRectDevice(drawMarker, columnWidthMm, mode, corner, w, h);
    const TIntRect rect {
        TruncToPixel(corner.x), TruncToPixel(corner.y), TruncToPixel(corner.x + w), TruncToPixel(corner.y + h)};
    // Measured on the cell's stored lines, not on textLines. It uses the horizontal scale, as the
    // box height does, so the two can be compared.
    const double textHeight = ScreenToCanvasPixelsXViaMm(canvas, GetTextHeight());
    // A text taller than its room starts at the top and is cut at the bottom.
    const int vertical = textHeight <= h ? 1 : 0;
    DrawTextLines(canvas, textLines, rect, lineGap * ratio, alignment, vertical, true, true);
}

void TGanttCell::DrawRightEdge(double columnWidthMm, const TPertDrawMode &mode, std::int32_t color) const
{
    TLcCanvas *canvas = mode.canvas;
    if (alignment == -1 || columnWidthMm < 0.000001 || !canvas)
        return;
    ApplyBorderPen(mode);
    TCanvasPen pen = canvas->pen();
    pen.color = color;
    const double penWidth = ScreenToCanvasPixelsXViaMm(canvas, borderWidth);
    pen.width = TruncToPixel(penWidth);
    pen.style = 0;
    canvas->setPen(pen);
    // One pen width inside the column's right edge: a cell at 100 that is 50 wide, with a pen of
    // 2, gets its line at 148.
    const double x
        = ScreenToCanvasPixelsXViaMm(canvas, position.x) + MmToCanvasPixelsXInt(canvas, columnWidthMm) - penWidth;
    const double top = mode.ScreenToDeviceY(position.y);
    const double bottom = mode.ScreenToDeviceY(position.y + height);
    canvas->moveTo(TruncToPixel(x), TruncToPixel(top));
    canvas->lineTo(TruncToPixel(x), TruncToPixel(bottom));
}

void TGanttCell::DrawTopEdge(
    double columnWidthMm, const TPertDrawMode &mode, std::int32_t color, double lineWidth) const
{
    TLcCanvas *canvas = mode.canvas;
    const double w = MmToScreenPixels(columnWidthMm);
    if (std::fabs(w) < 1e-9 || !canvas)
        return;
    ApplyBorderPen(mode);
    TCanvasPen pen = canvas->pen();
    pen.color = color;
    pen.width = TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, lineWidth));
    const double left = MmToCanvasPixelsX(canvas, ScreenPixelsToMm(position.x));
    const double right = MmToCanvasPixelsX(canvas, ScreenPixelsToMm(position.x + w));
    const double level = MmToCanvasPixelsX(canvas, ScreenPixelsToMm(position.y));
    // A border style other than 0 gets a one-pixel pen, whatever line width was asked for.
    if (borderStyle != 0)
        pen.width = 1;
    canvas->setPen(pen);
    canvas->moveTo(TruncToPixel(left), TruncToPixel(level));
    canvas->lineTo(TruncToPixel(right), TruncToPixel(level));
}

// Kind 3 keeps the pen the caller has set; callers here that need another colour or width change
// the pen after this call.
void TGanttCell::ApplyBorderPen(const TPertDrawMode &mode) const
{
    if (mode.kind == 3 || !mode.canvas)
        return;
    TCanvasPen pen = mode.canvas->pen();
    pen.style = borderStyle;
    pen.width = TruncToPixel(mode.ScaleByDpi(borderWidth));
    pen.color = borderColor;
    pen.mode = TPenMode::Copy;
    mode.canvas->setPen(pen);
}

// Tests a copy of the marker placed at the given left edge, so a cell drawn away from its stored x
// can be hit without moving it. With doubleRows a marker height of 17 becomes 34.
bool TGanttCell::HitTestPrefix(int left, bool doubleRows, const TPosition2D &point, const TPertDrawMode &mode) const
{
    TCellPrefix marker = prefix;
    const double top = position.y + borderWidth + 1.0;
    marker.SetPosition(left + borderWidth + 1.0, top);
    double markerHeight = std::fabs(position.y + height - borderWidth - top);
    if (doubleRows)
        markerHeight *= 2.0;
    marker.SetHeight(markerHeight);
    return marker.HitTest(marker.position, markerHeight, point, mode);
}

// Needs the same x and the same text; y is not compared, so the caller must pass the cell directly
// below. Only the height grows, 20 and 20 giving 40, and the marker is not placed again.
bool TGanttCell::MergeWith(const TGanttCell &next)
{
    if (!SameDouble(position.x, next.position.x, 8) || GetText() != next.GetText())
        return false;
    height += next.height;
    return true;
}

// Compares with the last cell only, so cells must come column by column from top to bottom. Texts
// A, A, B, A end as three cells.
void AppendMergedCell(std::vector<TGanttCell> &merged, const TGanttCell &cell)
{
    if (!merged.empty() && merged.back().MergeWith(cell))
        return;
    merged.push_back(cell);
}

// A run may continue from cells already in the list. The two lists must be different objects,
// since appending can move the elements being read.
void AppendMergedCells(std::vector<TGanttCell> &merged, const std::vector<TGanttCell> &cells)
{
    for (const TGanttCell &cell : cells)
        AppendMergedCell(merged, cell);
}
