/*
 * Sets up, edits and paints string grids, and puts defaults into input fields. The painting
 * functions build on one another: DrawStripedGridCell picks the row colour, DrawGridCellMarked may
 * swap it for the mark, DrawGridCell paints, and DrawGridFixedCell then paints over fixed cells.
 * Each sets the brush, background and font on the canvas before writing text, so none relies on
 * what an earlier cell left there.
 */
#include "foundation/LcGridHelpers.h"

#include "foundation/LcNumbers.h"
#include "platform/FloatText.h"
#include "platform/SystemColors.h"

namespace {

// Blank as the edit fields see it: spaces and control characters.
bool isBlankText(const QString &text)
{
    for (QChar c : text) {
        // An empty text counts as blank too, but a no-break space (160) counts as text.
        if (c.unicode() > u' ')
            return false;
    }
    return true;
}

// The cell's background: the brush fills it and, as for the platform's grids, the
// text is written on the same colour.
void fillCell(TLcCanvas &canvas, const TIntRect &rect, std::int32_t color)
{
    canvas.setBrush(TCanvasBrush {color, 0});
    canvas.setBackgroundColor(color);
    canvas.fillRect(rect);
}

} // namespace

void SetTextIfBlank(TTextHolder &control, const QString &defaultText)
{
    if (isBlankText(control.Text()))
        control.SetText(defaultText);
}

void EnsureNumberText(TTextHolder &control, double defaultNumber)
{
    if (!IsNumberText(control.Text()))
        control.SetText(FloatToStr(defaultNumber));
}

void DeleteGridRow(TStringGrid &grid, int row)
{
    // Deleting a row that is not there would otherwise clear and drop the last row.
    if (row < 0 || row >= grid.RowCount())
        return;
    const int last = grid.RowCount() - 1;
    // Runs downwards so that each row is copied up before it is overwritten. Deleting row 1 of 5
    // moves rows 2, 3 and 4 to 1, 2 and 3, then clears row 4.
    for (int r = row; r < last; ++r)
        grid.SetRow(r, grid.Row(r + 1));
    grid.ClearRow(last);
    grid.SetRowCount(last);
}

void DrawGridCell(
    TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect, std::int32_t color)
{
    fillCell(canvas, rect, color);
    canvas.setFont(grid.Font());
    canvas.textOut(rect.left + 4, rect.top + 4, grid.Cell(col, row));
}

void DrawGridCellMarked(TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect,
    std::int32_t color, std::int32_t markColor)
{
    const bool marked = col == 0 && row == grid.CurrentRow();
    DrawGridCell(canvas, grid, col, row, rect, marked ? markColor : color);
}

void DrawGridFixedCell(
    TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect, std::int32_t color)
{
    canvas.setFont(grid.Font());
    const QString text = grid.Cell(col, row);
    if (grid.IsFixedCol(col)) {
        fillCell(canvas, rect, color);
        canvas.textOut(rect.left + 4, rect.top + 4, text);
    }
    // Not an else: for a cell in both a fixed column and a fixed row, this second fill wipes the
    // text written above.
    if (grid.IsFixedRow(row)) {
        fillCell(canvas, rect, color);
        // With edges 10 and 50 and a text 20 wide, x is 30 - 10 = 20. A text wider than the cell
        // starts left of it.
        const int x = (rect.left + rect.right) / 2 - canvas.textWidth(text) / 2;
        const int y = (rect.top + rect.bottom) / 2 - canvas.textHeight(text) / 2;
        canvas.textOut(x, y, text);
    }
}

void DrawStripedGridCell(TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect)
{
    const std::int32_t stripe = row % 2 != 0 ? colors::InfoBk : gridcolors::White;
    DrawGridCellMarked(canvas, grid, col, row, rect, stripe, gridcolors::SkyBlue);
    DrawGridFixedCell(canvas, grid, col, row, rect, colors::BtnFace);
}

void SetGridHeader(TStringGrid &grid, const std::vector<std::pair<QString, int>> &columns)
{
    // The counts come first so that the cells cleared and filled below exist. Row 1 stays as one
    // blank row under the titles.
    grid.SetRowCount(2);
    grid.SetColCount(int(columns.size()));
    grid.ClearRow(0);
    grid.ClearRow(1);
    for (int col = 0; col < int(columns.size()); ++col) {
        grid.SetCell(col, 0, columns[col].first);
        grid.SetColWidth(col, columns[col].second);
    }
}

void FitGridWidth(TStringGrid &grid)
{
    if (grid.Alignment() == TStringGrid::Align::Client)
        return;
    int width = 16;
    for (int col = 0; col < grid.ColCount(); ++col)
        width += grid.ColWidth(col) + 2 * grid.GridLineWidth();
    grid.SetWidth(width);
}
