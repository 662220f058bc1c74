/*
 * Keeps the custom information columns of a Gantt table and lets the values of one of them be put
 * in order in a grid. LoadCustomInfoColumns must run first, since ShowColumnValues and
 * StoreValueOrder take a position in the list it fills. The other methods are static and work on
 * the grid alone, which holds the order itself: values stand in column 1 from row 1 down, and row
 * 0 is left to the header. Moving, saving, reading and storing all depend on that layout.
 */
#include "dialogs/work/WorkfenzufmCtr.h"

#include "model/GanttColumnList.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"
#include "platform/StringGrid.h"

#include <QFile>

#include <utility>

namespace {

// Only the text in column 1 changes places; equal row numbers leave the grid as it was.
void SwapRows(TStringGrid &grid, int a, int b)
{
    const QString text = grid.Cell(1, a);
    grid.SetCell(1, a, grid.Cell(1, b));
    grid.SetCell(1, b, text);
}

// An order file is a short list of values; a larger file is not one.
constexpr qint64 LargestOrderFile = 16 * 1024 * 1024;

} // namespace

QStringList TWorkfenzufmCtr::LoadCustomInfoColumns(const Tpertgra &document)
{
    m_columns = GetCustomInfoColumns(document.GetGantt().GetColumns());
    QStringList titles;
    for (const TGanttShowData &column : m_columns) {
        std::vector<QString> lines;
        double width = 0.0;
        int align = 0;
        column.GetHeader(lines, width, align);
        QString title;
        for (const QString &line : lines)
            title += line;
        titles << title;
    }
    return titles;
}

bool TWorkfenzufmCtr::ShowColumnValues(const Tpertgra &document, int index, TStringGrid &grid) const
{
    if (index < 0 || index >= int(m_columns.size()))
        return false;
    QStringList values;
    document.CollectColumnValues(values, m_columns[std::size_t(index)].index);
    grid.SetColCount(2);
    // One row more than there are values, for the header: three values give four rows, and row 1
    // takes values[0].
    grid.SetRowCount(int(values.size()) + 1);
    grid.SetColWidth(0, 10);
    grid.SetColWidth(1, 300);
    grid.SetWidth(grid.ColWidth(0) + grid.ColWidth(1) + 2);
    for (int row = 1; row < grid.RowCount(); ++row)
        grid.SetCell(1, row, values[row - 1]);
    return true;
}

void TWorkfenzufmCtr::MoveValueUp(TStringGrid &grid)
{
    const int row = grid.CurrentRow();
    // Row 1 has only the header above it, so its value cannot go higher.
    if (row <= 1 || row >= grid.RowCount())
        return;
    SwapRows(grid, row, row - 1);
    grid.SetCurrentCell(grid.CurrentCol(), row - 1);
}

void TWorkfenzufmCtr::MoveValueDown(TStringGrid &grid)
{
    const int row = grid.CurrentRow();
    if (row < 1 || row + 1 >= grid.RowCount())
        return;
    SwapRows(grid, row, row + 1);
    grid.SetCurrentCell(grid.CurrentCol(), row + 1);
}

QStringList TWorkfenzufmCtr::Values(const TStringGrid &grid)
{
    QStringList values;
    for (int row = 1; row < grid.RowCount(); ++row)
        values << grid.Cell(1, row);
    return values;
}

void TWorkfenzufmCtr::StoreValueOrder(Tpertgra &document, int index, const TStringGrid &grid) const
{
    if (index < 0 || index >= int(m_columns.size()))
        return;
    const QStringList values = Values(grid);
    // `index` is a position in m_columns; the document is given the column's own index stored
    // there.
    document.SetWorkGroupsByColumnValues(
        m_columns[std::size_t(index)].index, std::vector<QString>(values.begin(), values.end()), false);
}

bool TWorkfenzufmCtr::SaveValueOrder(const TStringGrid &grid, const QString &path)
{
    QByteArray bytes;
    for (const QString &value : Values(grid))
        if (!value.trimmed().isEmpty())
            bytes += codepage::fromUnicode(value) + "\r\n";
    // Checked before the file is opened, because Truncate would empty an existing file.
    if (bytes.isEmpty())
        return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool TWorkfenzufmCtr::ReadValueOrder(TStringGrid &grid, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestOrderFile)
        return false;
    QByteArray bytes = file.readAll();
    bytes.replace("\r\n", "\n");
    const QList<QByteArray> lines = bytes.split('\n');
    // Line k goes to row k; a line past the last value row has no row to go to.
    const int rows = grid.RowCount();
    // Values trade places and are not inserted. With A, B, C in the grid and the lines C, A, the
    // first line gives C, B, A and the second C, A, B.
    for (int k = 1; k <= int(lines.size()) && k < rows; ++k) {
        const QString line = codepage::toUnicode(lines[k - 1]);
        if (line.isEmpty())
            continue;
        for (int row = 1; row < rows; ++row)
            if (grid.Cell(1, row) == line) {
                SwapRows(grid, k, row);
                break;
            }
    }
    return true;
}
