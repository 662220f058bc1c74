/*
 * Paints the parts of the Gantt view on the canvas of a draw mode: border, title, table cells,
 * bars, date line, annotations and selection. Table cells go through DrawCell or the row's own
 * DrawCells, and the chart side of a row through DrawRowChart and DrawRowBars, which tiles and
 * selection share. Row positions are screen pixels, while the bar functions take their left and
 * right limits mostly in millimetres, so the unit of an argument needs checking before a call.
 * Pen, brush and font stay on the canvas from one call to the next, which is why lines here are
 * preceded by an explicit pen.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcTexts.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/PertgraFrameDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// Page output shows the tree markers only when the settings ask for them on print.
bool MarkersShown(const TGanttSet &settings, const TPertDrawMode &mode)
{
    return !mode.IsPageOutput() || settings.PrintNamePrefix;
}

// lineTo leaves the canvas position at the second point, and DrawTitle goes on from there with
// further lineTo calls.
void Line(TLcCanvas &canvas, double x1, double y1, double x2, double y2)
{
    canvas.moveTo(TruncToPixel(x1), TruncToPixel(y1));
    canvas.lineTo(TruncToPixel(x2), TruncToPixel(y2));
}

TCanvasPen SolidPen(std::int32_t color, double width)
{
    return TCanvasPen {color, TruncToPixel(width), 0, TPenMode::Copy, false};
}

void ClearBrush(TLcCanvas &canvas)
{
    // The brush is read back and only its style changed, so its other settings stay.
    TCanvasBrush brush = canvas.brush();
    brush.style = 1;
    canvas.setBrush(brush);
}

} // namespace

void Tgantt::DrawBorder(const TPosition2D &origin, double right, double rowsHeight, const Tpertgra &document,
    const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    // Truncated before the test: a border width of 0.8 becomes 0, and then the lines at the
    // table's bottom are left out as well.
    const int w = int(GetBorderWidth());
    if (!canvas || w == 0)
        return;
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    const double wd = w * mode.DpiRatio();
    double ox = origin.x;
    double oy = origin.y;
    mode.ScreenToDevice(ox, oy);
    // Left and top are moved outward by half the border. With `wd` 4 and `ox` 100 the path runs at
    // 98, and a pen centred on it covers 96 to 100, outside the table.
    const double left = ox - wd / 2;
    const double top = oy - wd / 2;
    const double r = MmToCanvasPixelsX(canvas, ScreenPixelsToMm(right));
    // `bottom` includes the page frame heights added by the document, `tableBottom` ends with the
    // rows. Their distance decides below whether the table needs a lower line of its own.
    double bottom = (document.AddPageFrameHeights(rowsHeight) + origin.y) * ry;
    const double tableBottom = (document.GetTopScaleHeight() + origin.y + rowsHeight) * ry;
    const double chartLeft = GetChartLeft() * rx;

    // The line above the resource chart takes the table line, not whatever pen the
    // canvas holds, so that screen tiles and printed pages agree.
    if (document.PertgraSetRef().Resgra.UnderGantt) {
        canvas->setPen(SolidPen(grid.GetFrameLineColor(mode), tableLineWidth * rx));
        Line(*canvas, chartLeft, tableBottom,
            MmToCanvasPixelsX(canvas, document.GetRightEdge(document.GetLeftOriginMm())), tableBottom);
    }

    canvas->setPen(SolidPen(GetBorderColor(mode), wd));
    bottom += wd / 2;
    Line(*canvas, left, top, r, top);
    Line(*canvas, r, top, r, bottom);
    Line(*canvas, left, top, left, bottom);
    Line(*canvas, r, bottom, left, bottom);

    // Within one border width the border itself closes the table. With `bottom` 620, `tableBottom`
    // 600 and `wd` 4, the gap of 20 calls for a separate line, which runs only as far as the
    // chart's left edge.
    if (std::fabs(bottom - tableBottom) > wd) {
        // Starting from the current pen keeps the border colour; only the width changes to that of
        // the table lines.
        TCanvasPen pen = canvas->pen();
        pen.width = TruncToPixel(tableLineWidth * rx);
        canvas->setPen(pen);
        Line(*canvas, left, tableBottom, chartLeft, tableBottom);
    }
}

void Tgantt::DrawTitle(
    const TPosition2D &origin, double right, const Tpertgra &document, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double rs = mode.DpiRatio();
    const double rx = mode.DpiRatioX();
    const double ry = mode.DpiRatioY();
    double xl = origin.x;
    // Lower edge of the title text, one gap above the origin.
    double yt = origin.y - titleGap;
    mode.ScreenToDevice(xl, yt);
    const double xr = right * rx;

    ClearBrush(*canvas);
    const TGanttSet &ganttSettings = document.GetGanttSet();
    // The font has to be set before the title is split, since the canvas measures the lines with
    // it.
    canvas->setFont(ganttSettings.TitleFont.Font());
    canvas->setTextColor(document.GetGanttTitleColor(mode));

    // The list holds the last line first: the title is stacked upwards from yt.
    std::vector<QString> lines;
    // The height of all lines is needed again below for the top of the title frame.
    const double h = SplitTextHeightPixels(title, lines, QStringLiteral("\r\n"), *canvas);
    double y = yt;
    for (const QString &line : lines) {
        const double width = canvas->textWidth(line);
        y -= canvas->textHeight(line);
        canvas->textOut(TruncToPixel((xl + xr) / 2 - width / 2), TruncToPixel(y), line);
    }

    const double bw = GetBorderWidth() * rs;
    double gap = titleGap;
    double oy = origin.y;
    mode.ScreenToDevice(gap, oy);
    if (titleFrame) {
        canvas->setPen(SolidPen(GetBorderColor(mode), bw));
        ClearBrush(*canvas);
        // One gap below the text and one above it: with `oy` 100, `h` 30 and `gap` 5 the text
        // takes 65 to 95 and the frame begins at 60.
        const double frameTop = oy - h - 2 * gap;
        // Three sides in one stroke: up the left, across the top, down the right. The lower side
        // is left to the top line of DrawBorder.
        Line(*canvas, xl - bw / 2, oy - bw / 2, xl - bw / 2, frameTop);
        canvas->lineTo(TruncToPixel(xr), TruncToPixel(frameTop));
        canvas->lineTo(TruncToPixel(xr), TruncToPixel(oy - bw / 2));
    }
    if (titleUnderline) {
        canvas->setPen(SolidPen(GetBorderColor(mode), bw / 2));
        ClearBrush(*canvas);
        // Border widths are the measure, with 4 screen pixels as the least, so a thin border still
        // keeps its distance. At ratio 1 and `bw` 3 the line is 4 in from each side and 6 above
        // the origin.
        const double inset = std::max(bw, 4 * rx);
        const double underline = oy - std::max(2 * bw, 4 * ry);
        Line(*canvas, xl + inset, underline, xr - inset, underline);
    }
}

void Tgantt::DrawVanguardLine(
    double rowsHeight, const TPosition2D &origin, const Tpertgra &document, const TPertDrawMode &mode) const
{
    if (!document.GetGanttSet().ShowVanguardLine)
        return;
    // The day offset is counted from the start of the time scale, so the origin is first moved
    // there; the alignment works in millimetres, hence the conversion both ways.
    const double x0 = MmToScreenPixels(document.AlignToScaleStart(ScreenPixelsToMm(origin.x)));
    const TPosition2D top(x0, origin.y);
    const double x = document.DayOffsetToX(x0, document.DateToDayOffset(document.GetVanguardDate()));
    const TPertgraFrameDocument frame(document);
    grid.DrawDateLine(top, rowsHeight, x, frame, document.GetGanttSet().GetVanguardLineColor(mode), true, mode);
}

void Tgantt::DrawAnnotations(const Tpertgra &, const TPertDrawMode &mode) const
{
    // Annotations come first, so pictures lie on top of them where both meet.
    for (const auto &annotation : annotations)
        annotation->Draw(annotation->GetPosition(), mode);
    for (const auto &picture : pictures)
        picture->Draw(picture->GetPosition(), mode);
}

// Finds the columns that the clip reaches and widens the clip sideways to whole columns. False,
// with both indexes -1, means that the clip lies beside the table.
bool Tgantt::GetVisibleColumns(TIntRect &clip, int &first, int &last) const
{
    first = last = -1;
    const double x0 = originX;
    if (x0 + GetTableWidthPixels() < clip.left || clip.right < x0)
        return false;
    // These values stand when the clip begins left of the table or ends right of it; that side of
    // the clip is then not moved.
    first = 0;
    last = int(columns.size()) - 1;
    double x = x0;
    for (int i = 0; i < int(columns.size()); ++i) {
        const TGanttShowData &column = columns[std::size_t(i)];
        // A hidden column takes part with no width, so the indexes stay those of the full list.
        const double x2 = x + MmToScreenPixels(column.shown ? column.width : 0.0);
        // Moving clip.left back also keeps later columns from matching. With edges 100, 150 and
        // 200 and clip.left 150, the column from 100 is taken, clip.left becomes 100, and the one
        // starting at 150 fails the test.
        if (x <= clip.left && clip.left <= x2) {
            first = i;
            clip.left = TruncToPixel(x);
        }
        // Tested in the same pass as the left side, because both may fall in one column.
        if (x <= clip.right && clip.right <= x2) {
            last = i;
            clip.right = TruncToPixel(x2);
            return true;
        }
        x = x2;
    }
    return true;
}

TIntRect Tgantt::DrawRowCellsInClip(const TListGanttEdgeRow &list, const TPertDrawMode &mode) const
{
    const std::int32_t color = grid.GetFrameLineColor(mode);
    const bool drawMarkers = MarkersShown(settings, mode);
    return VisitRowCellsInClip(list, mode.GetClipRectScreen(), [&](const TGanttEdgeRow &row, int first, int last) {
        row.DrawCells(first, last, color, originY < row.position.y, drawMarkers, columns, mode);
    });
}

// Returns the united area of the rows that meet the clip, a default rectangle when there are none.
// An empty `visit` only measures, as DeferCells needs; the clip is a copy, so widening it does not
// reach the caller.
TIntRect Tgantt::VisitRowCellsInClip(const TListGanttEdgeRow &list, TIntRect clip,
    const std::function<void(const TGanttEdgeRow &, int, int)> &visit) const
{
    TIntRect result;
    int first = -1;
    int last = -1;
    // Most tiles of a large page lie beside the table.
    if (!GetVisibleColumns(clip, first, last))
        return result;
    for (int i = 0; i < list.GetCount(); ++i) {
        const TGanttEdgeRow *row = list.GetRow(i);
        const double y = row->position.y;
        const double h = row->GetHeight();
        // Touching is enough: a row from 100 to 120 is visited for a clip that starts at 120.
        if (!(clip.top <= y + h && clip.bottom >= y))
            continue;
        if (visit)
            visit(*row, first, last);
        result = UniteRects(result, TIntRect {clip.left, TruncToPixel(y), clip.right, TruncToPixel(y + h)});
    }
    return result;
}

void Tgantt::DrawCells(
    const std::vector<TGanttCell> &cells, bool drawTopEdges, bool drawRightEdges, const TPertDrawMode &mode) const
{
    for (const TGanttCell &cell : cells)
        DrawCell(cell, drawTopEdges, drawRightEdges, mode);
}

void Tgantt::DrawCell(const TGanttCell &cell, bool drawTopEdges, bool drawRightEdges, const TPertDrawMode &mode) const
{
    const bool drawMarker = MarkersShown(settings, mode);
    const std::int32_t color = grid.GetFrameLineColor(mode);
    // The width comes from the chart's current columns in millimetres, not from the cell, whose
    // own width is in pixels and dates from its set-up.
    const double width = GetColumnWidth(columns, cell.column);
    if (!(width > 0.0001))
        return;
    // Edges follow the cell itself, because its fill would cover them.
    cell.Draw(drawMarker, width, mode);
    if (drawRightEdges)
        cell.DrawRightEdge(width, mode, color);
    if (drawTopEdges && originY < cell.position.y)
        cell.DrawTopEdge(width, mode, color, 1.0);
}

// Builds its own cells for the given position and leaves `headerCells` alone, so the header can be
// drawn elsewhere without changing the chart.
void Tgantt::DrawHeader(const TPosition2D &position, const Tpertgra &document, const TPertDrawMode &mode) const
{
    std::vector<TGanttCell> cells;
    BuildHeaderCellsAt(position, cells, false, document.PertgraSetRef(), document);
    DrawCells(cells, false, true, mode);
}

void Tgantt::DrawFixedHeader(const TPosition2D &position, const Tpertgra &document, const TPertDrawMode &mode) const
{
    std::vector<TGanttCell> cells;
    BuildHeaderCellsAt(position, cells, true, document.PertgraSetRef(), document);
    DrawCells(cells, false, true, mode);
}

// Cells draw right and top edges only, so the last row needs this line to close it below.
void Tgantt::DrawLastRowLine(double x, double right, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    // An explicit pen: the last cell edge drawn (or none at all) must not decide it.
    canvas->setPen(SolidPen(grid.GetFrameLineColor(mode), tableLineWidth));
    const int y = TruncToPixel(GetRowsBottom());
    canvas->moveTo(TruncToPixel(x), y);
    canvas->lineTo(TruncToPixel(right), y);
}

void Tgantt::DrawFixedCells(double x, const TPertDrawMode &mode) const
{
    DrawCells(rows.fixedCells, true, true, mode);
    DrawLastRowLine(x, GetFixedColumnsWidth(), mode);
}

void Tgantt::DrawColumnCells(double x, const TGanttShowData &column, const TPertDrawMode &mode) const
{
    std::vector<TGanttCell> cells;
    rows.GetMergedCellsOfColumn(columns, column, 0, rows.GetCount(), x, cells);
    DrawCells(cells, true, true, mode);
    DrawLastRowLine(x, GetFixedColumnsWidth(), mode);
}

// Draws the pending rows that meet the tile and takes them off the list. Passing one list from
// tile to tile thus draws a row in the first tile it meets and not again. `right` is in
// millimetres.
TIntRect Tgantt::DrawBarsInTile(
    std::list<TGanttEdgeRow *> &pending, double right, const Tpertgra &document, const TPertDrawMode &mode) const
{
    const double left = document.GetLeftOrigin();
    const double leftMm = ScreenPixelsToMm(left);
    const double rightPx = MmToScreenPixels(right);
    const TIntRect clip = mode.GetClipRectScreen();
    TIntRect result;
    for (auto it = pending.begin(); it != pending.end();) {
        const TGanttEdgeRow *row = *it;
        if (row && row->IntersectsRect(clip.left, clip.top, clip.right, clip.bottom, left, rightPx)) {
            result = UniteRects(result, row->GetPixelRect(left, rightPx));
            DrawRowChart(*row, leftMm, right, document, mode);
            // erase already returns the next element, so the iterator is advanced only in the
            // other branch.
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    return result;
}

void Tgantt::DrawRowChart(
    const TGanttEdgeRow &row, double leftMm, double rightMm, const Tpertgra &document, const TPertDrawMode &mode) const
{
    // Bars are measured from the start of the time scale, whereas background and top line begin at
    // the chart's left edge.
    const double x0 = document.AlignToScaleStart(leftMm);
    const TPosition2D p(leftMm, ScreenPixelsToMm(row.position.y));
    // Background, line and bars are painted in this order, so that the bars end up on top.
    row.DrawBackground(p, rightMm, mode);
    // Child rows, those with a level above 0, get the line only with `childRowBorders`, and a row
    // standing at `originY` gets none.
    if ((row.level <= 0 || childRowBorders) && row.position.y > originY && document.GetGanttSet().ShowBarFrame)
        row.DrawTopLine(p, rightMm, tableLineWidth, grid.GetFrameLineColor(mode), mode);
    DrawRowBars(document, row, x0, p, rightMm, mode);
}

// Handles three cases: a single work, a chain with a bar for each segment, and a chain merged into
// one bar. The scale start is needed in both units, since DrawGanttBar takes millimetres and the
// rectangle functions take pixels.
void Tgantt::DrawRowBars(const Tpertgra &document, const TGanttEdgeRow &row, double x0, const TPosition2D &p,
    double rightMm, const TPertDrawMode &mode) const
{
    Tedge *work = row.work;
    if (!work)
        return;
    const double x0Px = MmToScreenPixels(x0);
    const TGanttSet &ganttSettings = document.GetGanttSet();
    const TGanttBarServices &services = document;
    const auto texts = [&](const Tedge &segment, int side) {
        TPosition2D a;
        TPosition2D b;
        segment.GetGanttBarRect(services, row, x0Px, side, mode, a, b);
        segment.DrawGanttBarTexts(row, a, b, rightMm, services, ganttSettings, mode);
    };
    if (!work->GetNextSegment()) {
        work->DrawGanttBar(services, row, 0, p, x0, rightMm, mode);
        texts(*work, 0);
        return;
    }
    std::vector<Tedge *> chain;
    work->CollectSegments(chain);
    if (work->IsSegmentDisplaySeparate()) {
        // Every bar first, so that no bar covers a text of the segment before it.
        for (const Tedge *segment : chain)
            segment->DrawGanttBar(services, row, row.GetSegmentSide(segment), p, x0, rightMm, mode);
        for (const Tedge *segment : chain)
            texts(*segment, row.GetSegmentSide(segment));
        return;
    }
    // Shown merged, the chain is one bar with the row's texts written once around it.
    work->DrawGanttBar(services, row, -1, p, x0, rightMm, mode);
    TPosition2D a;
    TPosition2D b;
    work->GetGanttBarRect(services, row, x0Px, -1, mode, a, b);
    // `a` and `b` first hold the rectangle measured for the head of the chain; then b.x is
    // replaced by the end of the last segment. With segments from 100 to 150 and 200 to 260, the
    // texts are placed around 100 to 260. `lastStart` is only there to receive the start.
    double lastStart = 0.0;
    chain.back()->GetGanttBarXRange(services, row, x0Px, lastStart, b.x);
    work->DrawGanttBarTexts(row, a, b, rightMm, services, ganttSettings, mode);
}

void Tgantt::DrawSelection(const Tpertgra &document, const TPertDrawMode &mode) const
{
    const std::vector<int> indexes = GetSelectedRowIndexes();
    if (indexes.empty())
        return;
    const double left = document.GetLeftOriginMm();
    const double right = document.GetRightEdge(left);
    // A copy carries the highlight kind, so the caller's mode stays as it is.
    TPertDrawMode highlight = mode;
    highlight.kind = 1;
    int drawn = 0;
    const TGanttEdgeRow *only = nullptr;
    for (int index : indexes) {
        // Negative indexes and those without a row are skipped and not counted in `drawn`.
        const TGanttEdgeRow *row = index >= 0 ? rows.GetRow(index) : nullptr;
        if (!row)
            continue;
        row->DrawCells(0, int(columns.size()) - 1, grid.GetFrameLineColor(highlight), false, true, columns, highlight);
        DrawRowChart(*row, left, right, document, highlight);
        only = row;
        ++drawn;
    }
    // The current work is marked only when exactly one row is selected and was found. Checking
    // `drawn` alone would also pass for two selected rows of which one is missing.
    if (indexes.size() == 1 && drawn == 1 && currentWork) {
        const TGanttBarServices &services = document;
        currentWork->DrawGanttSelection(
            services, *only, 0, MmToScreenPixels(document.AlignToScaleStart(left)), highlight);
    }
}

void Tgantt::SetWorkClassNames(const std::vector<QString> &names)
{
    settings.SetWorkClassNames(names);
}
