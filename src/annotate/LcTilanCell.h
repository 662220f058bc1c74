#pragma once

#include "foundation/LcFont.h"
#include "platform/Bytes.h"
#include "platform/LcCanvas.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// One cell of the title grid: its lines of text, its font and the block of columns
// and rows it covers (Col to Col + ColSpan - 1, Row to Row + RowSpan - 1). Text
// placement belongs to the grid, not the cell.
class TLcTilanCell
{
public:
    TLcTilanCell();

    // No lines, "宋体" 12 in black, at column 0, row 0, one column by one row.
    void SetDefaults();
    // Lines and position; the font stays.
    void SetCell(
        const QStringList &lines, std::int32_t col, std::int32_t row, std::int32_t colSpan, std::int32_t rowSpan);
    // Lines exactly (case counts), font and position.
    bool operator==(const TLcTilanCell &other) const;

    QStringList GetLines() const { return Lines; }
    void GetTopLeft(std::int32_t &col, std::int32_t &row) const;
    void GetBottomRight(std::int32_t &col, std::int32_t &row) const;
    bool Contains(std::int32_t col, std::int32_t row) const;

    // The covered columns' widths plus a gap between each two of them (mm); columns
    // the list does not have count for nothing.
    double GetSpanWidth(const std::vector<double> &widths, double gap) const;
    double GetSpanHeight(const std::vector<double> &heights, double gap) const;
    // The cell's pixel rectangle in a grid whose box starts at x, y (mm), with one
    // gap round every cell; both axes use the canvas's horizontal resolution.
    void GetDrawRect(TIntRect &rect, double x, double y, double gap, const std::vector<double> &widths,
        const std::vector<double> &heights, const TLcCanvas *canvas) const;

    // Adjusts the cell to the deletion of a column (row); true when nothing of it is left.
    bool RemoveColumn(std::int32_t index);
    bool RemoveRow(std::int32_t index);
    // A cell wider or taller than one position appends an empty 1 x 1 cell for each
    // position it covers, column by column, and answers true: the caller removes it.
    bool Split(std::vector<TLcTilanCell> &cells) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    // A record takes at least this many bytes: version, line count, font version, position.
    static constexpr qsizetype MinRecordSize = 28;

    QStringList Lines;
    TLcFont Font;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t ColSpan = 1;
    std::int32_t RowSpan = 1;
};
