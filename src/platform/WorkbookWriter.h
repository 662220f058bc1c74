#pragma once

#include "platform/PlatformError.h"

#include <QString>

#include <map>
#include <vector>

// Writes a new workbook of one sheet: texts in cells and merged ranges, column
// widths, row heights and a few formats. Rows and columns count from 1 as the
// spreadsheet shows them.
namespace workbook {

class Error : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

struct Format
{
    bool centred = false;
    // An index of the spreadsheet's standard palette; 0 leaves the cell unfilled.
    int fillColourIndex = 0;
    // A thin continuous line along the bottom edge.
    bool bottomBorder = false;

    bool operator==(const Format &) const = default;
};

// The cells from firstColumn to lastColumn of `rowCount` rows down from `row`,
// merged when they are more than one.
struct Range
{
    int row = 1;
    int firstColumn = 1;
    int lastColumn = 1;
    QString text;
    Format format;
    int rowCount = 1;

    bool operator==(const Range &) const = default;
};

struct Sheet
{
    std::map<int, double> columnWidths;
    std::map<int, double> rowHeights;
    std::vector<Range> ranges;
};

// The RGB colour of a standard palette index (0 for an index outside it).
unsigned paletteColour(int index);

// Writes the sheet as the workbook at the path, replacing the file there only once
// the new one is complete. Any failure raises Error and leaves the path as it was:
// the old file untouched, or no file.
void write(const QString &path, const Sheet &sheet);

} // namespace workbook
