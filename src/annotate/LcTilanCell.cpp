/*
 * Handles a table cell that may span several columns and rows: its place, its size in millimetres,
 * its drawing rectangle and its record. Columns and rows follow the same rules, so the helpers
 * below work on one axis, given a start and a span, and the methods call them once for each axis.
 * Column widths and row heights belong to the caller, and spans reaching beyond those lists count
 * only the entries that exist.
 */
#include "annotate/LcTilanCell.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcFile.h"

#include <algorithm>

namespace {

// Spans are summed in 64 bits: a start plus a span from a damaged file may not fit 32.
std::int64_t lastOf(std::int32_t start, std::int32_t span)
{
    // The last index is included: start 2 with span 3 ends at 4.
    return std::int64_t(start) + span - 1;
}

double spanLength(const std::vector<double> &sizes, std::int32_t start, std::int32_t span, double gap)
{
    double sum = 0.0;
    // Both ends are clamped to the list, so a span wholly outside it adds nothing and gives 0.
    const std::int64_t end = std::min<std::int64_t>(lastOf(start, span), std::int64_t(sizes.size()) - 1);
    for (std::int64_t i = std::max<std::int64_t>(start, 0); i <= end; ++i)
        sum += sizes[size_t(i)] + gap;
    // The loop adds a gap after each entry, but only the gaps between entries belong to the span:
    // sizes 10 and 20 with gap 2 give 12 + 22 - 2 = 32.
    return sum > 0.0 ? sum - gap : sum;
}

// The sum of (size + gap) over the entries before `start` that exist.
double offsetBefore(const std::vector<double> &sizes, std::int32_t start, double gap)
{
    double sum = 0.0;
    const std::int64_t end = std::min<std::int64_t>(start, std::int64_t(sizes.size()));
    for (std::int64_t i = 0; i < end; ++i)
        sum += sizes[size_t(i)] + gap;
    return sum;
}

// Shrinks the span along one axis for a deleted index; true when nothing is left.
bool removeIndex(std::int32_t &start, std::int32_t &span, std::int32_t index)
{
    // For a cell on 2 to 4, deleting 5 changes nothing, deleting 1 moves it to 1 to 3, and
    // deleting 3 leaves 2 to 3.
    if (lastOf(start, span) < index)
        return false;
    if (start > index) {
        --start;
        return false;
    }
    // The start stays even when the first index goes, because the entries after it move down into
    // its place.
    --span;
    return span < 1;
}

} // namespace

TLcTilanCell::TLcTilanCell()
{
    SetDefaults();
}

void TLcTilanCell::SetDefaults()
{
    Lines.clear();
    Font = TLcFont();
    Font.SetFont(QStringLiteral("宋体"), 12, 0);
    Col = 0;
    Row = 0;
    ColSpan = 1;
    RowSpan = 1;
}

void TLcTilanCell::SetCell(
    const QStringList &lines, std::int32_t col, std::int32_t row, std::int32_t colSpan, std::int32_t rowSpan)
{
    Lines = lines;
    Col = col;
    Row = row;
    ColSpan = colSpan;
    RowSpan = rowSpan;
}

bool TLcTilanCell::operator==(const TLcTilanCell &other) const
{
    return Lines == other.Lines && Font == other.Font && Col == other.Col && Row == other.Row
        && ColSpan == other.ColSpan && RowSpan == other.RowSpan;
}

void TLcTilanCell::GetTopLeft(std::int32_t &col, std::int32_t &row) const
{
    col = Col;
    row = Row;
}

void TLcTilanCell::GetBottomRight(std::int32_t &col, std::int32_t &row) const
{
    col = Col + ColSpan - 1;
    row = Row + RowSpan - 1;
}

bool TLcTilanCell::Contains(std::int32_t col, std::int32_t row) const
{
    return Col <= col && col <= lastOf(Col, ColSpan) && Row <= row && row <= lastOf(Row, RowSpan);
}

double TLcTilanCell::GetSpanWidth(const std::vector<double> &widths, double gap) const
{
    return spanLength(widths, Col, ColSpan, gap);
}

double TLcTilanCell::GetSpanHeight(const std::vector<double> &heights, double gap) const
{
    return spanLength(heights, Row, RowSpan, gap);
}

void TLcTilanCell::GetDrawRect(TIntRect &rect, double x, double y, double gap, const std::vector<double> &widths,
    const std::vector<double> &heights, const TLcCanvas *canvas) const
{
    // The table has a gap before its first column as well: with x = 0, gap 2 and widths 10 and 20,
    // column 1 starts at 2 + 12 = 14 and ends at 34.
    const double left = x + gap + offsetBefore(widths, Col, gap);
    const double top = y + gap + offsetBefore(heights, Row, gap);
    const double right = left + GetSpanWidth(widths, gap);
    const double bottom = top + GetSpanHeight(heights, gap);
    rect.left = TruncToPixel(MmToCanvasPixelsX(canvas, left));
    rect.top = TruncToPixel(MmToCanvasPixelsX(canvas, top));
    rect.right = TruncToPixel(MmToCanvasPixelsX(canvas, right));
    rect.bottom = TruncToPixel(MmToCanvasPixelsX(canvas, bottom));
}

bool TLcTilanCell::RemoveColumn(std::int32_t index)
{
    return removeIndex(Col, ColSpan, index);
}

bool TLcTilanCell::RemoveRow(std::int32_t index)
{
    return removeIndex(Row, RowSpan, index);
}

bool TLcTilanCell::Split(std::vector<TLcTilanCell> &cells) const
{
    if (ColSpan <= 1 && RowSpan <= 1)
        return false;
    // Cells are added column by column: a 2 by 2 cell at column 1, row 0 gives (1,0), (1,1), (2,0)
    // and (2,1). The 64-bit counters let the loop end even at the largest 32-bit index.
    for (std::int64_t c = Col; c <= lastOf(Col, ColSpan); ++c)
        for (std::int64_t r = Row; r <= lastOf(Row, RowSpan); ++r) {
            // The new cells start with no lines, the default font and spans of 1. This cell must
            // not itself be an element of the list, since growing the list can move its elements
            // while Col and Row are still being read.
            TLcTilanCell &cell = cells.emplace_back();
            cell.Col = std::int32_t(c);
            cell.Row = std::int32_t(r);
        }
    return true;
}

void TLcTilanCell::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    out.writeInt32(std::int32_t(Lines.size()));
    for (const QString &line : Lines)
        WriteWideString(out, line);
    Font.SaveToFile(out);
    out.writeInt32(Col);
    out.writeInt32(Row);
    out.writeInt32(ColSpan);
    out.writeInt32(RowSpan);
}

void TLcTilanCell::LoadFromFile(ByteReader &in)
{
    in.readInt32(); // the only cell layout there is
    const qsizetype count = TLcFile::ReadItemCount(in, 4);
    Lines.clear();
    // Stops once the reader has passed the end, so a count larger than the data does not add empty
    // lines up to that count.
    for (qsizetype i = 0; i < count && !in.pastEnd(); ++i)
        Lines.append(ReadWideString(in));
    Font.LoadFromFile(in);
    Col = in.readInt32();
    Row = in.readInt32();
    ColSpan = in.readInt32();
    RowSpan = in.readInt32();
}
