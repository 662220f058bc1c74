#pragma once

#include "platform/LcCanvas.h"
#include "platform/StringGrid.h"
#include "platform/TextHolder.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// Helpers shared by the dialogs that show tables in a string grid and by their
// input fields.

// When the text, trimmed of blanks and control characters, is empty, it becomes `defaultText`.
void SetTextIfBlank(TTextHolder &control, const QString &defaultText);
// When the text is not a number (IsNumberText), it becomes `defaultNumber` as general float text.
void EnsureNumberText(TTextHolder &control, double defaultNumber);

// Removes the row: the rows below move up one and the row count drops by one.
// A row outside the grid leaves it unchanged.
void DeleteGridRow(TStringGrid &grid, int row);

// Owner-drawn cells. Each fills the cell's rectangle and writes its text in the
// grid's font on `canvas`, the surface the grid paints on.
namespace gridcolors {
constexpr std::int32_t White = 0xFFFFFF;
constexpr std::int32_t SkyBlue = 0xF0CAA6;
} // namespace gridcolors

// Fills with `color` and writes the text 4 pixels right of and below the top left corner.
void DrawGridCell(
    TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect, std::int32_t color);
// As DrawGridCell, with `markColor` for column 0 of the grid's current row.
void DrawGridCellMarked(TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect,
    std::int32_t color, std::int32_t markColor);
// Paints a fixed cell in `color`: a fixed column's text at the top left as DrawGridCell,
// a fixed row's text centred (a cell in both ends centred). Normal cells are not touched.
void DrawGridFixedCell(
    TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect, std::int32_t color);
// Odd rows on the tooltip colour, even rows white, column 0 of the current row sky
// blue; fixed cells painted over in the button face colour so that headers stay plain.
void DrawStripedGridCell(TLcCanvas &canvas, const TStringGrid &grid, int col, int row, const TIntRect &rect);

// Two rows, both cleared, one column per pair: the title in row 0 and the width in pixels.
void SetGridHeader(TStringGrid &grid, const std::vector<std::pair<QString, int>> &columns);
// Unless the grid fills its parent, it becomes as wide as its columns and their lines, plus 16 pixels.
void FitGridWidth(TStringGrid &grid);
