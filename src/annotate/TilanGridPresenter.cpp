/*
 * Keeps a title grid and the string grid that displays it in step. Edits go to the title grid
 * first, and LayoutStringGrid then rebuilds the counts and sizes of the view from it; StoreSizes
 * is the one path back, from shown widths to millimetres. The view has one header column and row
 * more than the title grid, hence the steps of 1 between the two numberings. Both grids are held
 * by reference and must outlive the presenter.
 */
#include "annotate/TilanGridPresenter.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"

#include <algorithm>
#include <vector>

TTilanGridPresenter::TTilanGridPresenter(TLcTilanGrid &grid, TStringGrid &view)
    : m_grid(grid)
    , m_view(view)
{ }

int TTilanGridPresenter::MmToPixels(double mm)
{
    const std::unique_ptr<TLcCanvas> screen = CreateScreenCanvas();
    return TruncToPixel(MmToCanvasPixelsX(screen.get(), mm));
}

double TTilanGridPresenter::PixelsToMm(int pixels)
{
    const std::unique_ptr<TLcCanvas> screen = CreateScreenCanvas();
    return CanvasPixelsXToMm(screen.get(), pixels);
}

void TTilanGridPresenter::LayoutStringGrid()
{
    // The counts are set before the sizes because the loops below run to the view's own ColCount
    // and RowCount. Widths changed in the view but not yet passed through StoreSizes are
    // overwritten here.
    m_view.SetColCount(m_grid.GetColumnCount() + 1);
    m_view.SetRowCount(m_grid.GetRowCount() + 1);
    m_view.SetFixedCols(1);
    m_view.SetFixedRows(1);
    m_view.SetColWidth(0, HeaderSize);
    m_view.SetRowHeight(0, HeaderSize);
    for (int col = 1; col < m_view.ColCount(); ++col)
        m_view.SetColWidth(col, MmToPixels(m_grid.GetColumnWidth(col - 1)));
    for (int row = 1; row < m_view.RowCount(); ++row)
        m_view.SetRowHeight(row, MmToPixels(m_grid.GetRowHeight(row - 1)));
}

// Widths are taken back from whole pixels, so a width that was cut to a pixel in LayoutStringGrid
// returns slightly changed. Row heights are not read from the view; the caller's value goes to all
// of them.
void TTilanGridPresenter::StoreSizes(int rowHeight)
{
    std::vector<double> widths;
    for (int col = 1; col < m_view.ColCount(); ++col)
        widths.push_back(PixelsToMm(m_view.ColWidth(col)));
    m_grid.SetColumnWidths(widths);
    // The max keeps a view without rows from turning -1 into a huge size_t.
    m_grid.SetRowHeights(std::vector<double>(size_t(std::max(m_view.RowCount() - 1, 0)), double(rowHeight)));
}

int TTilanGridPresenter::RowHeightOfGrid() const
{
    // No MmToPixels here: the value stays in millimetres and is only brought to an int.
    return TruncToPixel(m_grid.GetFirstRowHeight());
}

void TTilanGridPresenter::AddRow(int height)
{
    m_grid.AddRow(height);
    LayoutStringGrid();
    // Must follow the layout, which is what raises RowCount; the last row becomes current and the
    // column stays.
    m_view.SetCurrentCell(m_view.CurrentCol(), m_view.RowCount() - 1);
}

void TTilanGridPresenter::AddColumn()
{
    m_grid.AddColumn(NewColumnWidth);
    LayoutStringGrid();
    m_view.SetCurrentCell(m_view.ColCount() - 1, m_view.CurrentRow());
}

void TTilanGridPresenter::DeleteCurrentRow()
{
    // The view's row 1 is the title grid's row 0, so a current row of 3 deletes row 2.
    m_grid.DeleteRow(m_view.CurrentRow() - 1);
    LayoutStringGrid();
}

void TTilanGridPresenter::DeleteCurrentColumn()
{
    m_grid.DeleteColumn(m_view.CurrentCol() - 1);
    LayoutStringGrid();
}

void TTilanGridPresenter::SetAllRowHeights(int height)
{
    m_grid.SetRowHeights(std::vector<double>(size_t(m_grid.GetRowCount()), double(height)));
    LayoutStringGrid();
}

void TTilanGridPresenter::MergeSelection(const TCellRange &selection)
{
    // Splitting first means the merge starts from single cells and not from merged ones that
    // overlap the selection.
    SplitSelection(selection);
    m_grid.MergeCells(selection.left - 1, selection.top - 1, selection.right - 1, selection.bottom - 1);
}

void TTilanGridPresenter::SplitSelection(const TCellRange &selection)
{
    m_grid.SplitCells(selection.left - 1, selection.top - 1, selection.right - 1, selection.bottom - 1);
}

TLcTilanCell *TTilanGridPresenter::CellAt(int col, int row) const
{
    if (col < 1 || row < 1)
        return nullptr;
    return m_grid.FindCell(col - 1, row - 1);
}

TTilanGridPresenter::TCellRange TTilanGridPresenter::ScreenSpan(const TLcTilanCell &cell, int leftCol, int topRow)
{
    // The right and bottom ends need no + 1: a cell at Col 2 with ColSpan 3 covers title grid
    // columns 2 to 4, which are view columns 3 to 5, and 2 + 3 is already 5. With leftCol 4 the
    // span becomes 4 to 5; with leftCol 7, left exceeds right and nothing of the cell is in view.
    return {std::max(cell.Col + 1, leftCol), std::max(cell.Row + 1, topRow), cell.Col + cell.ColSpan,
        cell.Row + cell.RowSpan};
}

bool TTilanGridPresenter::ContinuesRight(const TLcTilanCell &cell, int col)
{
    // With Col 2 and ColSpan 3 the sum is 5, so view column 4 has more of the cell to its right
    // and column 5, its last, has not. The 64-bit sum cannot overflow for large spans.
    return std::int64_t(cell.Col) + cell.ColSpan > col;
}

bool TTilanGridPresenter::ContinuesDown(const TLcTilanCell &cell, int row)
{
    return std::int64_t(cell.Row) + cell.RowSpan > row;
}

QStringList TTilanGridPresenter::StoredLines(const QStringList &memoLines)
{
    QStringList kept;
    for (const QString &line : memoLines) {
        // An empty line counts as blank too, since all_of is true for an empty range. The test
        // stops at U+0020, so a line of full-width spaces (U+3000) is kept.
        const bool blank = std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= u' '; });
        if (!blank)
            kept.append(line);
    }
    return kept;
}

double TTilanGridPresenter::LinesHeight(const QStringList &lines, const TPlatformFont &font)
{
    // Two lines of 12 pixels each give 2 + 13 + 13 = 28; an empty list gives 2.
    double height = 2.0;
    for (const QString &line : lines)
        height += TextHeightPixels(line, font) + 1.0;
    return height;
}
