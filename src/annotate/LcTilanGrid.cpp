/*
 * Keeps a table as two lists of sizes in millimetres plus a list of cells that refer to columns
 * and rows by index. Because of those indices, an edit that adds or deletes a size here also
 * adjusts the cells in the same call. Drawing takes each cell's pixel rectangle from the size
 * lists, lets the last column run to the limit or evens out the row heights, and then puts text
 * and inner lines through one shared routine. Loading reads the cells before the sizes and fits
 * them to the grid at the end.
 */
#include "annotate/LcTilanGrid.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"

#include <algorithm>
#include <numeric>

namespace {

double sizeAt(const std::vector<double> &sizes, int index)
{
    return index >= 0 && size_t(index) < sizes.size() ? sizes[size_t(index)] : 0.0;
}

bool sameSizes(const std::vector<double> &a, const std::vector<double> &b)
{
    // The count check comes first because the loop indexes both lists by the length of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameDouble(a[i], b[i], 8))
            return false;
    return true;
}

double boxLength(const std::vector<double> &sizes, double gap)
{
    // There is one gap more than there are sizes, since the outer edges count too: widths 20 and
    // 30 with gap 1 give 50 + 3 = 53. An empty list still yields one gap.
    return std::accumulate(sizes.begin(), sizes.end(), 0.0) + double(sizes.size() + 1) * gap;
}

void readSizes(std::vector<double> &sizes, ByteReader &in)
{
    // The 8 is the number of bytes one stored double takes.
    const qsizetype count = TLcFile::ReadItemCount(in, 8);
    sizes.clear();
    sizes.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i)
        sizes.push_back(in.readFiniteDouble(0.0));
}

void writeSizes(const std::vector<double> &sizes, ByteWriter &out)
{
    out.writeInt32(std::int32_t(sizes.size()));
    for (double size : sizes)
        out.writeDouble(size);
}

void clampSpan(std::int32_t &start, std::int32_t &span, int count)
{
    // The start is raised to 0 first, so the subtraction below cannot overflow. The inner max
    // keeps the upper bound at 1 or more, as std::clamp needs ordered bounds. With 3 columns,
    // start 1 and span 5 become start 1 and span 2.
    start = std::max(start, 0);
    span = std::clamp(span, 1, std::max(1, count - start));
}

// Adjusts every cell in order and keeps, in order, those the adjustment leaves.
template <class Adjust> void removeCellsWhere(std::vector<TLcTilanCell> &cells, Adjust adjust)
{
    // The adjustment changes the cell it is asked about, which the predicate of a standard removal
    // algorithm must not do. This loop runs it exactly once per cell.
    std::vector<TLcTilanCell> kept;
    kept.reserve(cells.size());
    for (TLcTilanCell &cell : cells)
        if (!adjust(cell))
            kept.push_back(std::move(cell));
    cells = std::move(kept);
}

} // namespace

TLcTilanGrid::TLcTilanGrid()
{
    SetDefaults();
}

void TLcTilanGrid::SetDefaults()
{
    Shown = true;
    HPlaceMode = 1;
    VPlaceMode = 2;
}

void TLcTilanGrid::Assign(const TLcTilanGrid &other)
{
    if (&other == this)
        return;
    *this = other;
}

bool TLcTilanGrid::operator==(const TLcTilanGrid &other) const
{
    return Cells == other.Cells && sameSizes(ColWidths, other.ColWidths) && sameSizes(RowHeights, other.RowHeights)
        && Shown == other.Shown && HPlaceMode == other.HPlaceMode && VPlaceMode == other.VPlaceMode;
}

double TLcTilanGrid::GetColumnWidth(int index) const
{
    return sizeAt(ColWidths, index);
}

double TLcTilanGrid::GetRowHeight(int index) const
{
    return sizeAt(RowHeights, index);
}

void TLcTilanGrid::AddColumn(double width)
{
    // The width goes in first, so that the count already includes the new column and count - 1 is
    // its index. Without rows no cell is made; a later AddRow then supplies one for each column
    // that exists.
    ColWidths.push_back(width);
    const int col = GetColumnCount() - 1;
    for (int row = 0; row < GetRowCount(); ++row)
        Cells.emplace_back().SetCell({}, col, row, 1, 1);
}

void TLcTilanGrid::AddRow(double height)
{
    RowHeights.push_back(height);
    const int row = GetRowCount() - 1;
    for (int col = 0; col < GetColumnCount(); ++col)
        Cells.emplace_back().SetCell({}, col, row, 1, 1);
}

void TLcTilanGrid::DeleteColumn(int index)
{
    if (index < 0 || index >= GetColumnCount())
        return;
    ColWidths.erase(ColWidths.begin() + index);
    // Every cell is visited, not just those in the deleted column, because cells further right
    // have to move and spanning cells have to shrink.
    removeCellsWhere(Cells, [index](TLcTilanCell &cell) { return cell.RemoveColumn(index); });
}

void TLcTilanGrid::DeleteRow(int index)
{
    if (index < 0 || index >= GetRowCount())
        return;
    RowHeights.erase(RowHeights.begin() + index);
    removeCellsWhere(Cells, [index](TLcTilanCell &cell) { return cell.RemoveRow(index); });
}

void TLcTilanGrid::MergeCells(int col1, int row1, int col2, int row2)
{
    // Only a cell's top left position is tested. A cell that starts outside the range but reaches
    // into it would stay and overlap the merged one, which is why the range has to be split first.
    // The texts of the removed cells are lost.
    std::erase_if(Cells, [&](const TLcTilanCell &cell) {
        return col1 <= cell.Col && cell.Col <= col2 && row1 <= cell.Row && cell.Row <= row2;
    });
    Cells.emplace_back().SetCell({}, col1, row1, col2 - col1 + 1, row2 - row1 + 1);
}

void TLcTilanGrid::SplitCells(int col1, int row1, int col2, int row2)
{
    // New cells are gathered apart, because appending to Cells while Split runs on one of its
    // elements could reallocate the list under it. A 2 x 2 cell is split at the first of its
    // positions visited; the others then find nothing, as the cell is already erased.
    std::vector<TLcTilanCell> made;
    for (int col = col1; col <= col2; ++col)
        for (int row = row1; row <= row2; ++row) {
            const auto found = std::find_if(
                Cells.begin(), Cells.end(), [&](const TLcTilanCell &cell) { return cell.Contains(col, row); });
            if (found != Cells.end() && found->Split(made))
                Cells.erase(found);
        }
    Cells.insert(Cells.end(), made.begin(), made.end());
}

TLcTilanCell *TLcTilanGrid::FindCell(int col, int row)
{
    // The cast is allowed because this object is not const here. The pointer holds only until the
    // cell list changes.
    return const_cast<TLcTilanCell *>(std::as_const(*this).FindCell(col, row));
}

const TLcTilanCell *TLcTilanGrid::FindCell(int col, int row) const
{
    for (const TLcTilanCell &cell : Cells)
        if (cell.Contains(col, row))
            return &cell;
    return nullptr;
}

void TLcTilanGrid::SetFont(const TPlatformFont &font)
{
    // Cells made later by adding, merging or splitting do not take this font over; they start with
    // a new cell's own.
    for (TLcTilanCell &cell : Cells)
        cell.Font.Assign(font);
}

TPlatformFont *TLcTilanGrid::GetFont()
{
    return Cells.empty() ? nullptr : &Cells.front().Font.Font();
}

double TLcTilanGrid::GetWidth(double gap) const
{
    return boxLength(ColWidths, gap);
}

double TLcTilanGrid::GetHeight(double gap) const
{
    return boxLength(RowHeights, gap);
}

double TLcTilanGrid::GetFitRowHeight(double height, double gap) const
{
    const int rows = GetRowCount();
    if (rows == 0)
        return 0.0;
    // Only the gaps between rows are taken off: 3 rows in 32 mm with gap 1 give (32 - 2) / 3 = 10.
    return (height - (rows - 1) * gap) / rows;
}

void TLcTilanGrid::DrawCell(const TLcTilanCell &cell, const TIntRect &rect, double lineGap, TLcCanvas *canvas) const
{
    DrawTextLines(canvas, cell.Lines, rect, lineGap, HPlaceMode, VPlaceMode, true, true);
    std::int32_t lastCol = 0;
    std::int32_t lastRow = 0;
    cell.GetBottomRight(lastCol, lastRow);
    // A line is drawn only where another row or column follows, one pixel outside the rectangle.
    // The last covered position decides, so a spanning cell that reaches the grid's edge gets no
    // line there.
    if (lastRow < GetRowCount() - 1) {
        canvas->moveTo(rect.left, rect.bottom + 1);
        canvas->lineTo(rect.right + 1, rect.bottom + 1);
    }
    if (lastCol < GetColumnCount() - 1) {
        canvas->moveTo(rect.right + 1, rect.top);
        canvas->lineTo(rect.right + 1, rect.bottom + 1);
    }
}

void TLcTilanGrid::Draw(double x, double y, double rightLimit, double gap, TLcCanvas *canvas) const
{
    // Without a canvas there is nowhere to draw, and no message belongs inside painting.
    if (!Shown || !canvas)
        return;
    const double lineGap = MmToCanvasPixelsX(canvas, gap);
    const int limit = TruncToPixel(MmToCanvasPixelsX(canvas, rightLimit));
    for (const TLcTilanCell &cell : Cells) {
        TIntRect rect;
        cell.GetDrawRect(rect, x, y, gap, ColWidths, RowHeights, canvas);
        if (rect.left >= limit)
            continue;
        std::int32_t lastCol = 0;
        std::int32_t lastRow = 0;
        cell.GetBottomRight(lastCol, lastRow);
        // A cell crossing the limit is cut, and one in the last column is cut or stretched to it.
        // With limit 500, a last cell from 400 to 450 is drawn to 500.
        if (rect.right > limit || lastCol >= GetColumnCount() - 1)
            rect.right = limit;
        DrawCell(cell, rect, lineGap, canvas);
    }
}

void TLcTilanGrid::DrawFitHeight(double x, double y, double height, double gap, TLcCanvas *canvas) const
{
    if (!Shown || !canvas)
        return;
    // The equal heights stand in for RowHeights during this call only; the stored ones stay.
    const std::vector<double> heights(RowHeights.size(), GetFitRowHeight(height, gap));
    const double lineGap = MmToCanvasPixelsX(canvas, gap);
    for (const TLcTilanCell &cell : Cells) {
        TIntRect rect;
        cell.GetDrawRect(rect, x, y, gap, ColWidths, heights, canvas);
        DrawCell(cell, rect, lineGap, canvas);
    }
}

void TLcTilanGrid::SaveToFile(ByteWriter &out) const
{
    // The leading number is the version that LoadFromFile branches on, and the order of the writes
    // below is the order it reads.
    out.writeInt32(1);
    out.writeInt32(std::int32_t(Cells.size()));
    for (const TLcTilanCell &cell : Cells)
        cell.SaveToFile(out);
    writeSizes(ColWidths, out);
    writeSizes(RowHeights, out);
    TLcFile::WriteBoolList({Shown}, out);
    TLcFile::WriteIntList(std::vector<int> {HPlaceMode, VPlaceMode}, out);
}

void TLcTilanGrid::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    const qsizetype count = TLcFile::ReadItemCount(in, TLcTilanCell::MinRecordSize);
    Cells.clear();
    for (qsizetype i = 0; i < count; ++i) {
        TLcTilanCell cell;
        cell.LoadFromFile(in);
        if (in.pastEnd())
            break; // the record was cut inside this cell
        Cells.push_back(std::move(cell));
    }
    readSizes(ColWidths, in);
    readSizes(RowHeights, in);
    if (version == 0) {
        // Version 0 holds only the shown flag, in the low byte of an integer, so both place modes
        // keep the values they had before loading.
        Shown = (in.readInt32() & 0xFF) != 0;
    } else if (version == 1) {
        std::vector<bool> flags {true};
        TLcFile::ReadBoolList(flags, in);
        std::vector<int> modes {1, 1};
        TLcFile::ReadIntList(modes, in);
        Shown = flags[0];
        HPlaceMode = modes[0];
        VPlaceMode = modes[1];
    }
    // This has to wait until both size lists are read, since they give the counts the cells are
    // held to.
    ClampCells();
}

void TLcTilanGrid::ClampCells()
{
    for (TLcTilanCell &cell : Cells) {
        clampSpan(cell.Col, cell.ColSpan, GetColumnCount());
        clampSpan(cell.Row, cell.RowSpan, GetRowCount());
    }
}
