/*
 * Holds a two-column block of text cells, measures it, draws it and stores it. Column widths are
 * kept in screen pixels, while the measuring methods return millimetres and drawing converts to
 * device units. Both columns share one row count, so their rows line up even when one list is
 * shorter. Saving and loading depend on the same field order, and older data differs in the unit
 * of the reserved length.
 */
#include "render/TitleBar.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "platform/CodePage.h"

#include <algorithm>

// Cells, font and the two reserved integers are left as they are.
void TTitleBar::SetDefaults()
{
    Shown = true;
    LeftWidth = 100.0;
    RightWidth = 200.0;
    ReservedLength = 0.0;
}

// The column widths must match exactly, but ReservedLength is compared with a tolerance, because
// loading older data derives it from pixels and may round it.
bool TTitleBar::IsEqual(const TTitleBar &other) const
{
    return Reserved1 == other.Reserved1 && Reserved2 == other.Reserved2 && LeftCells == other.LeftCells
        && RightCells == other.RightCells && Font == other.Font && Shown == other.Shown && LeftWidth == other.LeftWidth
        && RightWidth == other.RightWidth && SameDouble(ReservedLength, other.ReservedLength, 8);
}

void TTitleBar::GetColumns(std::vector<QByteArray> &left, std::vector<QByteArray> &right) const
{
    left = LeftCells;
    right = RightCells;
}

void TTitleBar::SetColumns(const std::vector<QByteArray> &left, const std::vector<QByteArray> &right)
{
    LeftCells = left;
    RightCells = right;
}

void TTitleBar::GetWidths(double &left, double &right) const
{
    left = LeftWidth;
    right = RightWidth;
}

void TTitleBar::SetWidths(double left, double right)
{
    LeftWidth = left;
    RightWidth = right;
}

// The longer column decides: 3 cells on the left and 5 on the right make 5 rows.
int TTitleBar::GetRowCount() const
{
    return int(std::max(LeftCells.size(), RightCells.size()));
}

// A hidden bar takes no width. GetHeight does not test Shown and still reports the full height.
double TTitleBar::GetWidth() const
{
    return Shown ? ScreenPixelsToMm(LeftWidth + RightWidth) : 0.0;
}

// One sample character plus 6 pixels of padding sets the height, so the cell contents have no
// influence on it.
double TTitleBar::GetRowHeight(const TLcFont &font) const
{
    return TextHeightMm(QStringLiteral("工"), font) + ScreenPixelsToMm(6.0);
}

double TTitleBar::GetHeight(const TLcFont &font) const
{
    return GetRowHeight(font) * GetRowCount();
}

// The right column fills what the left one leaves of totalWidth, and RightWidth is not used here.
// With 90 mm in total and 30 mm on the left, the right column starts at 30 and is 60 wide.
void TTitleBar::Draw(
    const TPosition2D &point, double height, double totalWidth, const TLcFont &font, const TPertDrawMode &mode) const
{
    if (!Shown)
        return;
    const double leftWidth = ScreenPixelsToMm(LeftWidth);
    DrawColumn(LeftCells, point, height, leftWidth, font, mode);
    DrawColumn(RightCells, TPosition2D(point.x + leftWidth, point.y), height, totalWidth - leftWidth, font, mode);
}

void TTitleBar::DrawColumn(const std::vector<QByteArray> &cells, const TPosition2D &point, double height, double width,
    const TLcFont &font, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const TPosition2D p = mode.MmToDevicePoint(point);
    const double p1 = mode.ScreenToDeviceX(1.0);
    TCanvasPen pen = canvas->pen();
    pen.width = TruncToPixel(p1);
    pen.style = 5;
    canvas->setPen(pen);
    canvas->setBrush(TCanvasBrush {canvas->brush().color, 1});
    canvas->setFont(font.Font());
    // The count covers both columns, not just `cells`, which keeps the row lines of the two calls
    // at the same heights.
    const int rows = GetRowCount();
    const double deviceHeight = mode.MmToDeviceX(height);
    // Without rows the loop is skipped, but the vertical edge below is still drawn.
    const double rowHeight = rows == 0 ? 0.0 : deviceHeight / rows;
    const double deviceWidth = mode.MmToDeviceX(width);
    for (int i = 0; i < rows; ++i) {
        const double y = p.y + i * rowHeight;
        // Rows beyond the end of the shorter list get a blank instead of reading past it.
        const QString text
            = std::size_t(i) < cells.size() ? codepage::toUnicode(cells[std::size_t(i)]) : QStringLiteral(" ");
        pen.style = 5;
        canvas->setPen(pen);
        // The text area starts one screen pixel to the right and is one pixel lower in height than
        // the row, which leaves room for the lines.
        DrawTextInRect(canvas, p.x + p1, y, deviceWidth, rowHeight - p1, text, 1);
        pen.style = 0;
        canvas->setPen(pen);
        // Separators go between rows only, so 5 rows get 4 lines.
        if (i != rows - 1) {
            canvas->moveTo(TruncToPixel(p.x), TruncToPixel(y + rowHeight));
            canvas->lineTo(TruncToPixel(p.x + deviceWidth), TruncToPixel(y + rowHeight));
        }
    }
    pen.style = 0;
    canvas->setPen(pen);
    // The right edge of the left column becomes the divider between the two columns.
    canvas->moveTo(TruncToPixel(p.x + deviceWidth), TruncToPixel(p.y));
    canvas->lineTo(TruncToPixel(p.x + deviceWidth), TruncToPixel(p.y + deviceHeight));
}

void TTitleBar::SaveToFile(ByteWriter &out) const
{
    // Version 3 stores ReservedLength in millimetres. A change to the fields below needs a new
    // number and a matching branch in LoadFromFile.
    out.writeInt32(3);
    out.writeInt32(Reserved1);
    out.writeInt32(Reserved2);
    for (const std::vector<QByteArray> *cells : {&LeftCells, &RightCells}) {
        out.writeInt32(std::int32_t(cells->size()));
        for (const QByteArray &cell : *cells)
            WriteByteString(out, cell);
    }
    Font.SaveToFile(out);
    out.writeByte(Shown ? 1 : 0);
    out.writeDouble(LeftWidth);
    out.writeDouble(RightWidth);
    out.writeDouble(ReservedLength);
}

void TTitleBar::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // Versions below 2 are not read any further, and the object keeps its present values.
    if (version < 2)
        return;
    Reserved1 = in.readInt32();
    Reserved2 = in.readInt32();
    LeftCells = TLcFile::LoadStdStringList(in);
    RightCells = TLcFile::LoadStdStringList(in);
    Font.LoadFromFile(in);
    Shown = in.readBool();
    LeftWidth = in.readFiniteDouble(LeftWidth);
    RightWidth = in.readFiniteDouble(RightWidth);
    const double length = in.readFiniteDouble(0.0);
    // Version 2 stored this length in screen pixels, later versions in millimetres.
    ReservedLength = version == 2 ? ScreenPixelsToMm(length) : length;
}

// This layout has no version number, so the caller must know which loader applies. The fields come
// in the same order as in LoadFromFile, but lists and font use older encodings and the reserved
// length is always in pixels.
void TTitleBar::LoadFromOldFile(ByteReader &in)
{
    Reserved1 = in.readInt32();
    Reserved2 = in.readInt32();
    ReadAnsiStringList(in, LeftCells);
    ReadAnsiStringList(in, RightCells);
    ReadLegacyFont(in, Font.Font());
    Shown = in.readBool();
    LeftWidth = in.readFiniteDouble(LeftWidth);
    RightWidth = in.readFiniteDouble(RightWidth);
    ReservedLength = ScreenPixelsToMm(in.readFiniteDouble(0.0));
}
