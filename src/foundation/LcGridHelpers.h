#pragma once

#include "platform/StringGrid.h"
#include "platform/TextHolder.h"

#include <QString>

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

// Two rows, both cleared, one column per pair: the title in row 0 and the width in pixels.
void SetGridHeader(TStringGrid &grid, const std::vector<std::pair<QString, int>> &columns);
// Unless the grid fills its parent, it becomes as wide as its columns and their lines, plus 16 pixels.
void FitGridWidth(TStringGrid &grid);
