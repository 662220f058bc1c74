#pragma once

#include "platform/PlatformFont.h"

#include <QString>
#include <QStringList>

#include <vector>

// The plain model behind every string grid of the dialogs: rows and columns of
// texts, fixed (header) rows and columns, column widths, the current cell and the
// few layout properties the grid helpers read. Tests fill and read it directly;
// a table view shows it. Indexes are column first, as the dialogs address cells.
class TStringGrid
{
public:
    enum class Align { None, Top, Bottom, Left, Right, Client };

    static constexpr int DefaultColCount = 5;
    static constexpr int DefaultRowCount = 5;
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 24;

    TStringGrid();

    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    // Growing adds empty cells; shrinking drops the cells beyond the new count.
    // The fixed counts never exceed the counts.
    void SetColCount(int count);
    void SetRowCount(int count);

    int FixedCols() const { return m_fixedCols; }
    int FixedRows() const { return m_fixedRows; }
    void SetFixedCols(int count);
    void SetFixedRows(int count);
    bool IsFixedCol(int col) const { return col >= 0 && col < m_fixedCols; }
    bool IsFixedRow(int row) const { return row >= 0 && row < m_fixedRows; }

    // Cells outside the grid read as empty; writes to them are ignored.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);

    // The texts of one row, one per column.
    QStringList Row(int row) const;
    // Takes the texts for the row's columns; columns beyond `texts` become empty.
    void SetRow(int row, const QStringList &texts);
    void ClearRow(int row);

    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int DefaultColWidthValue() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int width);

    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);

    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int width) { m_gridLineWidth = width; }

    // The current cell (where the cursor of the grid is).
    int CurrentCol() const { return m_currentCol; }
    int CurrentRow() const { return m_currentRow; }
    void SetCurrentCell(int col, int row);

    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    Align Alignment() const { return m_align; }
    void SetAlignment(Align align) { m_align = align; }

    // The font the cells are written in.
    const TPlatformFont &Font() const { return m_font; }
    void SetFont(const TPlatformFont &font) { m_font = font; }

private:
    qsizetype index(int col, int row) const { return qsizetype(row) * m_colCount + col; }
    bool contains(int col, int row) const { return col >= 0 && col < m_colCount && row >= 0 && row < m_rowCount; }
    void resize(int colCount, int rowCount);

    int m_colCount = 0;
    int m_rowCount = 0;
    std::vector<QString> m_cells; // row-major
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    int m_defaultColWidth = DefaultColWidth;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_gridLineWidth = 1;
    int m_currentCol = 1;
    int m_currentRow = 1;
    int m_width = 320;
    Align m_align = Align::None;
    TPlatformFont m_font;
};
