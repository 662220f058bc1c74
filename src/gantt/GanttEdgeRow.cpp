/*
 * Holds one Gantt row's cells, keeps them placed as the row moves or grows, answers hit tests and
 * paints the table line and drag marks. A non-empty second line of cells is the switch for
 * two-line behaviour: it halves the line height, doubles the least height and changes which cells
 * are painted. Each cell carries its own y and height, which SetHeight and SetY copy out from the
 * row, so storing new cells must be followed by SetHeight and SetColumnPositions. Drag feedback
 * paints through a copy of the drawing context but on the same canvas.
 */
#include "gantt/GanttEdgeRow.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "model/GanttColumnList.h"
#include "model/GanttgraStyle.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "platform/SystemColors.h"

#include <cmath>
#include <utility>

namespace {

// The columns that show a planned and an actual value on a two-line row.
bool IsTwoValueKind(int kind)
{
    // Painting and GetColumnCells both rely on this list: for any other kind the first-line cell
    // is stretched over both lines and the second-line cell is not painted.
    return kind == 5 || kind == 6 || kind == 7 || kind == 15;
}

// A copy of the context for drag feedback, with the XOR pen selected.
TPertDrawMode BeginDragFeedback(const TPertDrawMode &mode)
{
    // The caller's kind stays as it was, but the canvas is shared, so the pen and brush selected
    // here remain on it after the mark is drawn.
    TPertDrawMode feedback = mode;
    // Must come before SetDragPen, which does nothing for any other kind.
    feedback.kind = 3;
    TGanttEdgeRow::SetDragPen(feedback);
    return feedback;
}

// A screen-pixel point in device pixels of the feedback, zoomed and truncated.
QPoint FeedbackPoint(const TPertDrawMode &feedback, double x, double y)
{
    feedback.ScreenToDevice(x, y);
    feedback.ApplyZoom(x, y);
    return QPoint(TruncToPixel(x), TruncToPixel(y));
}

} // namespace

TGanttCell *TGanttEdgeRow::GetCell(int position)
{
    if (position < 0 || position >= GetCellCount())
        return nullptr;
    // Points into the vector, so it is valid only until SetCells replaces the cells.
    return &cells[size_t(position)];
}

const TGanttCell *TGanttEdgeRow::GetCell(int position) const
{
    if (position < 0 || position >= GetCellCount())
        return nullptr;
    return &cells[size_t(position)];
}

void TGanttEdgeRow::SetCells(std::vector<TGanttCell> newCells)
{
    cells = std::move(newCells);
}

void TGanttEdgeRow::SetSecondLineCells(std::vector<TGanttCell> newCells)
{
    // An empty vector makes this a one-line row again. Heights are not recomputed here; SetHeight
    // does that for both lines.
    secondLineCells = std::move(newCells);
}

void TGanttEdgeRow::SetCellText(int position, double columnWidthMm, const QString &text)
{
    if (TGanttCell *cell = GetCell(position))
        cell->WrapText(columnWidthMm, text);
}

double TGanttEdgeRow::GetNameCellHeight(const std::vector<TGanttShowData> &columns) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        // The same index serves columns and cells, so the list must be in the order the cells were
        // built in. The first column of kind 3 decides the result, even when it is hidden.
        if (columns[i].kind != 3)
            continue;
        if (!columns[i].shown)
            return 0.0;
        const TGanttCell *cell = GetCell(int(i));
        return cell ? cell->GetTextHeight() : 0.0;
    }
    return 0.0;
}

bool TGanttEdgeRow::RewrapColumn(const TGanttShowData &column, double lineWidth)
{
    const double old = height;
    size_t position = 0;
    // Searches by kind and index rather than by place in a list, so the caller needs no position.
    while (position < cells.size() && !column.IsColumn(cells[position].column.kind, cells[position].column.index))
        ++position;
    if (position == cells.size())
        return false;
    TGanttCell &cell = cells[position];
    cell.WrapText(column.width, cell.GetText());
    const double textHeight = cell.GetTextHeight();
    // On a one-line row only this column drives the height. With a line width of 1 and a text
    // height of 30 it asks for 32; a preset height of 40 still wins, and the result is false if
    // the row was already 40.
    if (column.kind == 3)
        SetHeight(2.0 * lineWidth + textHeight);
    if (HasSecondLine()) {
        if (position < secondLineCells.size()) {
            TGanttCell &second = secondLineCells[position];
            second.WrapText(column.width, second.GetText());
        }
        SetHeight(2.0 * lineWidth + textHeight);
    }
    return height != old;
}

std::vector<const TGanttCell *> TGanttEdgeRow::GetUnmergedCells(
    int first, int last, const std::vector<TGanttShowData> &columns) const
{
    std::vector<const TGanttCell *> found;
    // A range that reaches outside the line gives an empty list, not a clipped one; first above
    // last also gives an empty list.
    if (first < 0 || last >= GetCellCount())
        return found;
    for (int i = first; i <= last; ++i) {
        const TGanttCell &cell = cells[size_t(i)];
        if (!cell.GetColumn(columns).mergeSame)
            found.push_back(&cell);
    }
    return found;
}

std::vector<const TGanttCell *> TGanttEdgeRow::GetSecondLineCells(int first, int last) const
{
    std::vector<const TGanttCell *> found;
    if (first < 0 || last >= int(secondLineCells.size()))
        return found;
    for (int i = first; i <= last; ++i)
        found.push_back(&secondLineCells[size_t(i)]);
    return found;
}

std::vector<TGanttCell> TGanttEdgeRow::GetColumnCells(int position, const TGanttShowData &column) const
{
    std::vector<TGanttCell> found;
    const TGanttCell *cell = GetCell(position);
    if (!cell)
        return found;
    // The caller gets copies, so changing them leaves the row's own cells alone.
    found.push_back(*cell);
    if (!HasSecondLine() || position >= int(secondLineCells.size()))
        return found;
    const TGanttCell &second = secondLineCells[size_t(position)];
    if (IsTwoValueKind(column.kind))
        found.push_back(second);
    else
        AppendMergedCell(found, second);
    return found;
}

int TGanttEdgeRow::GetGroupNumber() const
{
    // A work without work data also counts as having no group.
    if (!work || !work->GetWorkData())
        return -1;
    return work->GetWorkData()->Extras().groupNumber;
}

bool TGanttEdgeRow::CanMergeWith(const TGanttEdgeRow *previous, const TGanttEdgeRow *row, const TGanttShowData &column)
{
    // Only the column flag and the groups are compared, not the cell texts. Two rows without a
    // group both report -1 and so pass.
    return previous && row && column.mergeSame && previous->GetGroupNumber() == row->GetGroupNumber();
}

void TGanttEdgeRow::SetHeight(double newHeight)
{
    // Each line keeps room for the preset height. With a preset of 20, asking for 30 on a two-line
    // row gives 40: the first line starts at y, the second at y + 20.
    const double least = HasSecondLine() ? 2.0 * presetHeight : presetHeight;
    height = newHeight < least ? least : newHeight;
    // Read after height is assigned, because GetLineHeight divides the current height.
    const double line = GetLineHeight();
    for (TGanttCell &cell : cells) {
        cell.SetY(position.y);
        cell.height = line;
    }
    for (TGanttCell &cell : secondLineCells) {
        cell.SetY(position.y + line);
        cell.height = line;
    }
}

double TGanttEdgeRow::GetLineHeight() const
{
    return HasSecondLine() ? height * 0.5 : height;
}

double TGanttEdgeRow::GetBottomY() const
{
    return ScreenPixelsToMm(position.y + height);
}

void TGanttEdgeRow::SetY(double y)
{
    position.y = y;
    // SetHeight places the cells again from position.y, so the two setters can be called in either
    // order.
    const double line = GetLineHeight();
    for (TGanttCell &cell : cells)
        cell.SetY(y);
    for (TGanttCell &cell : secondLineCells)
        cell.SetY(y + line);
}

void TGanttEdgeRow::SetColumnPositions(double x0, const std::vector<TGanttShowData> &columns)
{
    double x = x0;
    // Column i places cell i + 1. With widths of 10 mm, 5 mm hidden and 20 mm, cells 1 and 2 both
    // land 10 mm after x0 and cell 3, if there is a fourth column, 30 mm after it. Writing i + 1 <
    // size also keeps an empty list from wrapping the unsigned subtraction.
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        if (columns[i].shown)
            x += MmToScreenPixels(columns[i].width);
        if (i + 1 < cells.size())
            cells[i + 1].position.x = x;
        if (i + 1 < secondLineCells.size())
            secondLineCells[i + 1].position.x = x;
    }
}

TIntRect TGanttEdgeRow::GetPixelRect(double x1, double x2) const
{
    const int top = TruncToPixel(position.y);
    // The bottom is counted from the truncated top: y 10.6 and height 20.6 give 10 to 30, not 31,
    // so for y from 0 up the pixel height does not vary with the fraction of y.
    return TIntRect {TruncToPixel(x1), top, TruncToPixel(x2), TruncToPixel(top + height)};
}

bool TGanttEdgeRow::IntersectsRect(int left, int top, int right, int bottom, double x1, double x2) const
{
    const TIntRect r = GetPixelRect(x1, x2);
    // Both rectangles must be ordered, left before right and top before bottom, or the test gives
    // wrong answers.
    return !(r.right < left || r.bottom < top || right < r.left || bottom < r.top);
}

bool TGanttEdgeRow::ContainsY(double top, double y) const
{
    // Both ends are included, so a y on the border of two adjoining rows belongs to both and the
    // caller's search order decides.
    return top <= y && y <= top + height;
}

int TGanttEdgeRow::HitTestEdge(const TPosition2D &point, double tolerance) const
{
    if (point.x < position.x)
        return -1;
    // The comparison is strict, so a tolerance of 0 never hits. In a row lower than the tolerance,
    // every point inside gives 0, even one nearer the bottom.
    if (std::fabs(point.y - position.y) < tolerance)
        return 0;
    if (std::fabs(point.y - (position.y + height)) < tolerance)
        return 1;
    return -1;
}

Tedge *TGanttEdgeRow::GetParentEdge() const
{
    return work ? work->GetOwner() : nullptr;
}

int TGanttEdgeRow::GetSegmentSide(const Tedge *segment) const
{
    if (!work || !work->GetNextSegment())
        return 0;
    int side = -1;
    for (const Tedge *p : work->GetSegmentsFromHere()) {
        // The sign turns before the comparison, so a segment's own turn counts. For head, B, a
        // dummy and C the sides are -1, 1, 1 and -1.
        if (p != work && !p->IsDummy())
            side = -side;
        if (p == segment)
            return side;
    }
    return 0;
}

void TGanttEdgeRow::SetLinks(const std::vector<TGanttlogPos> &newLinks)
{
    // GetLinks returns this same vector by reference, so a caller may hand it straight back.
    if (&newLinks != &links)
        links = newLinks;
}

void TGanttEdgeRow::SetFont(const TLcFont &newFont, std::int32_t screenColor, std::int32_t printColor)
{
    font.Assign(newFont.Font());
    screenTextColor = screenColor;
    printTextColor = printColor;
}

void TGanttEdgeRow::ApplyFont(TLcFont &out, const TPertDrawMode &mode) const
{
    out = font;
    // Set after the assignment, which would overwrite it, and on the copy, so the row's font stays
    // free of either colour. Every kind but 0 takes the print colour.
    out.Font().setColor(mode.kind == 0 ? screenTextColor : printTextColor);
}

QString TGanttEdgeRow::JoinCellTexts(
    const std::vector<TGanttShowData> &list, const std::vector<TGanttShowData> &columns) const
{
    QString result;
    for (const TGanttShowData &column : list) {
        // The order of the list, not of the table, sets the order of the texts; a column without a
        // cell is skipped.
        const TGanttCell *cell = GetCell(IndexOfSameColumn(column, columns));
        if (!cell)
            continue;
        QString text = cell->GetText();
        if (column.kind == 5)
            text += QStringLiteral("天");
        // Texts "A" and "3", the second of kind 5, give "A,3天". An empty text at the start leaves
        // no comma, but one after a non-empty text does.
        if (result.isEmpty())
            result = text;
        else
            result += QStringLiteral(",") + text;
    }
    return result;
}

QString TGanttEdgeRow::GetBarText(int slot, const std::vector<TGanttShowData> &columns, const TGanttSet &settings) const
{
    if (!work || slot < 0 || slot > 4)
        return QString();
    TGanttgraStyle style;
    work->GetGanttBarStyle(settings, level, style);
    // Slots 0 to 4 index this array, so its order and the range check above must change together.
    // The pointers refer to the local style, which outlives their use.
    const std::vector<TGanttShowData> *lists[]
        = {&style.leftTexts, &style.aboveTexts, &style.rightTexts, &style.belowTexts, &style.insideTexts};
    return JoinCellTexts(*lists[slot], columns);
}

void TGanttEdgeRow::DrawCells(int first, int last, std::int32_t color, bool drawTopEdges, bool drawMarkers,
    const std::vector<TGanttShowData> &columns, const TPertDrawMode &mode) const
{
    for (const TGanttCell *cell : GetUnmergedCells(first, last, columns))
        DrawFirstLineCell(*cell, columns, color, drawTopEdges, drawMarkers, mode);
    // Painted after the first line, so the dividing edge lies on top of it.
    for (const TGanttCell *cell : GetSecondLineCells(first, last))
        DrawSecondLineCell(*cell, columns, color, drawTopEdges, drawMarkers, mode);
}

// The cell is taken by value because its height may be doubled for painting, say from 20 to 40,
// while the stored cell must keep the line height.
void TGanttEdgeRow::DrawFirstLineCell(TGanttCell cell, const std::vector<TGanttShowData> &columns, std::int32_t color,
    bool drawTopEdges, bool drawMarkers, const TPertDrawMode &mode) const
{
    const TGanttShowData column = cell.GetColumn(columns);
    if (!column.shown || column.mergeSame)
        return;
    // A single-value column spans both lines of a two-line row.
    if (HasSecondLine() && !IsTwoValueKind(column.kind))
        cell.height *= 2.0;
    const double widthMm = column.width;
    // Written as a negated comparison so that a width that is not a number is rejected too.
    if (!(widthMm > 0.0001))
        return;
    cell.Draw(drawMarkers, widthMm, mode);
    cell.DrawRightEdge(widthMm, mode, color);
    if (drawTopEdges)
        cell.DrawTopEdge(widthMm, mode, color, separator ? 3.0 : 1.0);
}

void TGanttEdgeRow::DrawSecondLineCell(const TGanttCell &cell, const std::vector<TGanttShowData> &columns,
    std::int32_t color, bool /*drawTopEdges*/, bool drawMarkers, const TPertDrawMode &mode) const
{
    const TGanttShowData column = cell.GetColumn(columns);
    // A single-value column is left out because its first-line cell already covers this area.
    if (!column.shown || !IsTwoValueKind(column.kind) || !(column.width > 0.0001))
        return;
    cell.Draw(drawMarkers, column.width, mode);
    cell.DrawRightEdge(column.width, mode, color);
    // The line between the planned and the actual line is always drawn.
    cell.DrawTopEdge(column.width, mode, color, 1.0);
}

void TGanttEdgeRow::DrawTopLine(
    const TPosition2D &left, double rightMm, double lineWidth, std::int32_t color, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    if (separator)
        lineWidth *= 3.0;
    const double ax = MmToCanvasPixelsX(canvas, left.x);
    const double ay = MmToCanvasPixelsX(canvas, left.y);
    const double bx = MmToCanvasPixelsX(canvas, rightMm);
    // The width is truncated only after tripling: at a ratio of 1.5 a width of 1 gives 1 pixel,
    // and 4 on a separator row.
    canvas->setPen(TCanvasPen {color, TruncToPixel(mode.DpiRatio() * lineWidth), 0, TPenMode::Copy, false});
    canvas->moveTo(TruncToPixel(ax), TruncToPixel(ay));
    canvas->lineTo(TruncToPixel(bx), TruncToPixel(ay));
}

void TGanttEdgeRow::DrawBackground(const TPosition2D &left, double rightMm, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double heightMm = ScreenPixelsToMm(height);
    TCanvasPen pen = canvas->pen();
    pen.style = 5;
    canvas->setPen(pen);
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    // The selection pass replaces the whole brush, including the style just set; other passes keep
    // the canvas brush's colour. Neither pen nor brush is put back afterwards.
    if (mode.kind == 1)
        brush = TCanvasBrush {SelectionBackColor, 0};
    canvas->setBrush(brush);
    canvas->rectangle(TIntRect {TruncToPixel(MmToCanvasPixelsX(canvas, left.x)),
        TruncToPixel(MmToCanvasPixelsX(canvas, left.y)), TruncToPixel(MmToCanvasPixelsX(canvas, rightMm)),
        TruncToPixel(MmToCanvasPixelsX(canvas, left.y + heightMm))});
}

void TGanttEdgeRow::SetDragPen(const TPertDrawMode &mode)
{
    // Contexts of other kinds keep their pen, so ordinary painting does not end up in XOR mode.
    if (mode.kind != 3 || !mode.canvas)
        return;
    mode.canvas->setPen(TCanvasPen {colors::DkShadow3D, 3, 0, TPenMode::Xor, false});
    TCanvasBrush brush = mode.canvas->brush();
    brush.style = 1;
    mode.canvas->setBrush(brush);
}

void TGanttEdgeRow::DrawDropMark(const TPertDrawMode &mode, double centreY, double x) const
{
    const TPertDrawMode feedback = BeginDragFeedback(mode);
    TLcCanvas *canvas = feedback.canvas;
    if (!canvas)
        return;
    // The mark straddles centreY: with a height of 20 and a centre of 100, the upright runs from
    // 90 to 110 and the level line leaves it at 100.
    const double half = height * 0.5;
    const QPoint top = FeedbackPoint(feedback, position.x, centreY - half);
    const QPoint bottom = FeedbackPoint(feedback, position.x, centreY + half);
    const QPoint middle = FeedbackPoint(feedback, position.x, centreY);
    canvas->moveTo(top);
    canvas->lineTo(top.x(), bottom.y());
    canvas->moveTo(middle);
    // x is already in device pixels, so it skips the conversion and zoom that the row's own
    // coordinates go through.
    canvas->lineTo(TruncToPixel(x), middle.y());
}

void TGanttEdgeRow::DrawDropMarkAbove(double /*markWidth*/, const TPertDrawMode &mode, double x) const
{
    DrawDropMark(mode, position.y, x);
}

void TGanttEdgeRow::DrawDropMarkBelow(double /*markWidth*/, const TPertDrawMode &mode, double x) const
{
    // When the next row starts right here, its mark above is centred on the same y.
    DrawDropMark(mode, position.y + height, x);
}

void TGanttEdgeRow::DrawDragLine(
    double /*markWidth*/, const TPertDrawMode &mode, const TPosition2D &point, double x) const
{
    const TPertDrawMode feedback = BeginDragFeedback(mode);
    TLcCanvas *canvas = feedback.canvas;
    if (!canvas)
        return;
    // Only the y of the point is used; the line starts at the row's x and stays level. Erasing it
    // takes a second call with the same values and an unmoved row.
    const QPoint from = FeedbackPoint(feedback, position.x, point.y);
    canvas->moveTo(from);
    canvas->lineTo(TruncToPixel(x), from.y());
}
