#include "foundation/LcGridHelpers.h"

#include "foundation/LcNumbers.h"
#include "platform/FloatText.h"

namespace {

// Blank as the edit fields see it: spaces and control characters.
bool isBlankText(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > u' ')
            return false;
    }
    return true;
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
    for (int r = row; r < last; ++r)
        grid.SetRow(r, grid.Row(r + 1));
    grid.ClearRow(last);
    grid.SetRowCount(last);
}

void SetGridHeader(TStringGrid &grid, const std::vector<std::pair<QString, int>> &columns)
{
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
