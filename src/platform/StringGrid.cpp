/*
 * Holds a grid of texts in one row-major vector, with column widths and row heights beside it.
 * Changes to either count go through resize(), which keeps the vector sizes, the fixed counts and
 * the current cell in step with the new dimensions. The accessors check their indexes against
 * those counts before touching a vector, so a bad index reads as empty or 0 and a write to it does
 * nothing.
 */
#include "platform/StringGrid.h"

#include <algorithm>

TStringGrid::TStringGrid()
{
    // The counts start at 0, so this creates the cells, widths and heights; the initial fixed
    // counts and current cell of 1 fit the default size unchanged.
    resize(DefaultColCount, DefaultRowCount);
}

// Negative counts are taken as 0.
void TStringGrid::resize(int colCount, int rowCount)
{
    colCount = std::max(colCount, 0);
    rowCount = std::max(rowCount, 0);
    if (colCount == m_colCount) {
        // The rows lie one after the other: rows added or dropped at the end leave the
        // others in place, and a grid filled row by row grows in amortised steps.
        m_cells.resize(std::size_t(qsizetype(colCount) * rowCount));
    } else {
        // A new column count moves nearly every cell: column 1 of row 2 sits at 2 * 5 + 1 = 11
        // with five columns and at 2 * 7 + 1 = 15 with seven.
        std::vector<QString> cells(qsizetype(colCount) * rowCount);
        const int keepCols = std::min(colCount, m_colCount);
        const int keepRows = std::min(rowCount, m_rowCount);
        for (int row = 0; row < keepRows; ++row) {
            // index() still works with the old m_colCount here, so the members may be updated only
            // after the move.
            for (int col = 0; col < keepCols; ++col)
                cells[qsizetype(row) * colCount + col] = std::move(m_cells[index(col, row)]);
        }
        m_cells = std::move(cells);
    }
    // Existing columns keep their widths; only added ones get the default.
    m_colWidths.resize(colCount, m_defaultColWidth);
    m_rowHeights.resize(rowCount, DefaultRowHeight);
    m_colCount = colCount;
    m_rowCount = rowCount;
    // The fixed counts shrink with the grid but do not grow back when it is enlarged again.
    m_fixedCols = std::min(m_fixedCols, colCount);
    m_fixedRows = std::min(m_fixedRows, rowCount);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. An
    // empty grid therefore reports current cell 0, 0 although contains() is false for it.
    m_currentCol = std::clamp(m_currentCol, 0, std::max(colCount - 1, 0));
    m_currentRow = std::clamp(m_currentRow, 0, std::max(rowCount - 1, 0));
}

// Rebuilds the cell vector, so setting the columns before adding many rows is cheaper.
void TStringGrid::SetColCount(int count)
{
    resize(count, m_rowCount);
}

void TStringGrid::SetRowCount(int count)
{
    resize(m_colCount, count);
}

void TStringGrid::SetFixedCols(int count)
{
    m_fixedCols = std::clamp(count, 0, m_colCount);
}

void TStringGrid::SetFixedRows(int count)
{
    m_fixedRows = std::clamp(count, 0, m_rowCount);
}

QString TStringGrid::Cell(int col, int row) const
{
    return contains(col, row) ? m_cells[index(col, row)] : QString();
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    if (contains(col, row))
        m_cells[index(col, row)] = text;
}

QStringList TStringGrid::Row(int row) const
{
    QStringList texts;
    if (row < 0 || row >= m_rowCount)
        return texts;
    for (int col = 0; col < m_colCount; ++col)
        texts.append(m_cells[index(col, row)]);
    return texts;
}

void TStringGrid::SetRow(int row, const QStringList &texts)
{
    if (row < 0 || row >= m_rowCount)
        return;
    // Texts beyond the last column are ignored.
    for (int col = 0; col < m_colCount; ++col)
        m_cells[index(col, row)] = col < texts.size() ? texts[col] : QString();
}

void TStringGrid::ClearRow(int row)
{
    // An empty list blanks every column; the row itself and its height remain.
    SetRow(row, {});
}

int TStringGrid::ColWidth(int col) const
{
    return col >= 0 && col < m_colCount ? m_colWidths[col] : 0;
}

void TStringGrid::SetColWidth(int col, int width)
{
    if (col >= 0 && col < m_colCount)
        m_colWidths[col] = width;
}

int TStringGrid::RowHeight(int row) const
{
    return row >= 0 && row < m_rowCount ? m_rowHeights[row] : 0;
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < m_rowCount)
        m_rowHeights[row] = height;
}

// Also overwrites widths set one by one with SetColWidth(), so those calls have to come
// afterwards.
void TStringGrid::SetDefaultColWidth(int width)
{
    m_defaultColWidth = width;
    std::fill(m_colWidths.begin(), m_colWidths.end(), width);
}

// A position outside the grid leaves the current cell where it was; fixed cells are accepted.
void TStringGrid::SetCurrentCell(int col, int row)
{
    if (contains(col, row)) {
        m_currentCol = col;
        m_currentRow = row;
    }
}
