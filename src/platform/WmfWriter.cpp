/*
 * Turns drawing calls into 16-bit metafile records and at the end puts the placeable and metafile
 * headers in front of them. The write methods build Records, mostly with the last parameter first,
 * and add() appends their bytes while tracking the largest one for the header. Pens, brushes and
 * fonts occupy numbered slots that mirror the object table a player builds while replaying, so
 * m_slots must follow the create and delete records exactly. The constructor opens a saved device
 * state that clip changes restore and finish() closes.
 */
#include "platform/WmfWriter.h"

#include "platform/Bytes.h"
#include "platform/CodePage.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

enum Function : std::uint16_t {
    SaveDc = 0x001E,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetTextAlign = 0x012E,
    SelectObject = 0x012D,
    RestoreDc = 0x0127,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    Ellipse = 0x0418,
    IntersectClipRect = 0x0416,
    Rectangle = 0x041B,
    RoundRect = 0x061C,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    ExtTextOut = 0x0A32,
    StretchDib = 0x0F43,
};

constexpr std::uint16_t AnisotropicMapping = 8;
// Character sets of a font record: the Western one, the system default, GB 2312.
constexpr int DefaultCharset = 1;
constexpr int ChineseCharset = 134;
constexpr std::uint16_t ClippedText = 0x0004;
constexpr std::uint32_t SourceCopy = 0x00CC0020;

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536 and
// throw the point to the other side of the picture.
std::int16_t clamp16(int v)
{
    return std::int16_t(std::clamp(v, -32768, 32767));
}

} // namespace

// One record: its size in 16-bit words, the function, then the parameters.
class TWmfCanvas::Record
{
public:
    explicit Record(std::uint16_t function)
    {
        // Holds the place of the size, which finished() fills in once the parameters are known.
        m_data.writeUInt32(0);
        u16(function);
    }
    Record &u16(std::uint16_t v)
    {
        m_data.writeInt16(std::int16_t(v));
        return *this;
    }
    Record &i16(int v) { return u16(std::uint16_t(clamp16(v))); }
    Record &u32(std::uint32_t v)
    {
        m_data.writeUInt32(v);
        return *this;
    }
    Record &bytes(const QByteArray &b)
    {
        // An odd number of bytes gets a zero after it, since a record's size is counted in whole
        // words.
        m_data.writeBytes(b);
        if (b.size() % 2)
            m_data.writeByte(0);
        return *this;
    }
    // Rectangles go in as bottom, right, top, left.
    Record &rect(const TIntRect &r) { return i16(r.bottom).i16(r.right).i16(r.top).i16(r.left); }
    // Patches the word count into a copy, so the record itself stays as it was. With no parameters
    // the result is six bytes, size 3.
    QByteArray finished() const
    {
        QByteArray out = m_data.data();
        qToLittleEndian(std::uint32_t(out.size() / 2), out.data());
        return out;
    }

private:
    ByteWriter m_data;
};

TWmfCanvas::TWmfCanvas(QSize size, int dpi)
    : TMetafileCanvas(size, dpi)
{
    add(Record(SetMapMode).u16(AnisotropicMapping));
    add(Record(SetWindowOrg).i16(0).i16(0));
    // Height goes before width. A side of zero or less is written as 1 here, though finish()
    // refuses such a picture.
    add(Record(SetWindowExt).i16(std::max(1, size.height())).i16(std::max(1, size.width())));
    add(Record(SetTextAlign).u16(0));
    // The state every clip change goes back to.
    add(Record(SaveDc));
}

TWmfCanvas::~TWmfCanvas() = default;

void TWmfCanvas::add(const Record &record)
{
    const QByteArray bytes = record.finished();
    m_largestRecord = std::max(m_largestRecord, std::uint32_t(bytes.size() / 2));
    m_records.append(bytes);
}

// The create record carries no index: a player puts the object into its lowest free slot, and the
// same search here predicts which one that is. The new object is selected before the old one is
// deleted, so a selected object is never deleted. With pen, brush and font in 0, 1 and 2, a new
// pen goes to 3 and frees 0; the next brush then takes 0 and frees 1.
void TWmfCanvas::replaceObject(int &slot, const Record &create)
{
    auto free = std::find(m_slots.begin(), m_slots.end(), false);
    const int index = int(free - m_slots.begin());
    if (free == m_slots.end())
        m_slots.push_back(true);
    else
        *free = true;
    add(create);
    add(Record(SelectObject).u16(std::uint16_t(index)));
    // A negative slot means nothing of this type was created yet, so there is nothing to delete.
    if (slot >= 0) {
        add(Record(DeleteObject).u16(std::uint16_t(slot)));
        m_slots[std::size_t(slot)] = false;
    }
    slot = index;
}

QByteArray TWmfCanvas::finish(QString &error)
{
    if (m_finished) {
        error = QStringLiteral("图元文件已关闭");
        return {};
    }
    // Set before the size check, so a refused size also uses up the one call.
    m_finished = true;
    const QSize s = size();
    if (s.width() <= 0 || s.height() <= 0 || s.width() > MaxSide || s.height() > MaxSide) {
        error = QStringLiteral("图片的大小超出了图元文件的范围");
        return {};
    }
    // One saved state is still open, from the constructor or the last clip change. Restoring it
    // selects the stock objects again, which lets the remaining slots be deleted.
    add(Record(RestoreDc).i16(-1));
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i])
            add(Record(DeleteObject).u16(std::uint16_t(i)));
    QByteArray body = m_records;
    // A record with function 0 ends the metafile. It does not pass through add(), so its three
    // words are taken into the maximum on the next line.
    body.append(Record(0).finished());
    m_largestRecord = std::max<std::uint32_t>(m_largestRecord, 3);

    ByteWriter out;
    // The placeable header: bounds in pixels and the pixels per inch.
    out.writeUInt32(0x9AC6CDD7);
    // A handle of zero, then left, top, right, bottom and the units per inch.
    for (int v : {0, 0, 0, s.width(), s.height(), dpiX()})
        out.writeInt16(std::int16_t(v));
    out.writeUInt32(0);
    // The checksum is the exclusive or of the ten words before it: 4 bytes of key, 12 of fields
    // and 4 reserved make the 20 bytes.
    std::uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<std::uint16_t>(out.data().constData() + i);
    out.writeInt16(std::int16_t(checksum));
    // The metafile header: a memory metafile of version 3.
    const std::uint32_t words = std::uint32_t(9 + body.size() / 2);
    out.writeInt16(1);
    out.writeInt16(9);
    out.writeInt16(0x0300);
    // Counts this nine-word header and the records, but not the placeable header.
    out.writeUInt32(words);
    // m_slots never shrinks, so its size is the highest number of objects alive at once.
    out.writeInt16(std::int16_t(std::max<std::size_t>(m_slots.size(), 1)));
    out.writeUInt32(m_largestRecord);
    out.writeInt16(0);
    out.writeBytes(body);
    return out.take();
}

void TWmfCanvas::writePen(const TMetaPen &pen)
{
    // The record has no geometric pens; round ends and joins are its default.
    const int style = pen.style >= 0 && pen.style <= 5 ? pen.style : 0;
    // The width is stored as a point whose second coordinate, the zero, is unused. A style outside
    // 0 to 5 has become the solid pen.
    replaceObject(m_pen,
        Record(CreatePenIndirect)
            .u16(std::uint16_t(style))
            .i16(pen.width)
            .i16(0)
            .u32(std::uint32_t(pen.color)));
}

void TWmfCanvas::writeBrush(const TCanvasBrush &brush)
{
    // Styles 2 to 7 are hatches 0 to 5, so style 4 gives hatch 2. Style 1 is hollow, and other
    // values stay solid.
    std::uint16_t style = 0;
    std::uint16_t hatch = 0;
    if (brush.style == 1) {
        style = 1;
    } else if (brush.style >= 2 && brush.style <= 7) {
        style = 2;
        hatch = std::uint16_t(brush.style - 2);
    }
    replaceObject(m_brush, Record(CreateBrushIndirect).u16(style).u32(std::uint32_t(brush.color)).u16(hatch));
}

void TWmfCanvas::writeFont(const TMetaFont &font)
{
    // The face field is 32 bytes including its closing zero, hence at most 31 bytes of name.
    QByteArray face = codepage::fromUnicode(font.name).left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    Record record(CreateFontIndirect);
    // The height's sign is flipped because a negative height in this record means character
    // height, a positive one cell height.
    record.i16(-font.height).i16(font.width).i16(font.escapement).i16(font.escapement).i16(font.weight);
    // Two one-byte fields share each of these words, the first in the low byte: italic with
    // underline, then strikeout with character set.
    record.u16(std::uint16_t((font.italic ? 1 : 0) | (font.underline ? 0x100 : 0)));
    // The text records hold GBK bytes: a font of the default or the Western character
    // set would have a reader decode them in its own code page.
    const int charset = font.charset <= DefaultCharset ? ChineseCharset : font.charset;
    record.u16(std::uint16_t((font.strikeOut ? 1 : 0) | (charset << 8)));
    // Output and clip precision by default, then quality and pitch.
    record.u16(0);
    record.u16(std::uint16_t(font.quality | (font.pitch << 8)));
    record.bytes(face);
    replaceObject(m_font, record);
}

void TWmfCanvas::writeTextColor(std::int32_t color)
{
    add(Record(SetTextColor).u32(std::uint32_t(color)));
}

void TWmfCanvas::writeBackground(std::int32_t color, bool transparent)
{
    add(Record(SetBkColor).u32(std::uint32_t(color)));
    // Mode 1 leaves the background showing behind text and hatches, mode 2 fills it with the
    // colour.
    add(Record(SetBkMode).u16(transparent ? 1 : 2).u16(0));
}

void TWmfCanvas::writePenMode(TPenMode mode)
{
    // Raster operations of the pen: 7 is xor, 10 its inverse, and 13, used for other modes, draws
    // the plain pen colour.
    const std::uint16_t rop = mode == TPenMode::Xor ? 7 : mode == TPenMode::NotXor ? 10 : 13;
    add(Record(SetRop2).u16(rop).u16(0));
}

void TWmfCanvas::writeClip(const std::optional<QRegion> &region)
{
    // Back to the state saved without clipping; that state also has the stock
    // objects and colours, so everything is written again after it.
    add(Record(RestoreDc).i16(-1));
    // Restoring used up the saved state, so one is saved again for the next clip change or
    // finish().
    add(Record(SaveDc));
    forgetWrittenState();
    if (!region)
        return;
    // The record type clips to one rectangle: a region goes in as its bounds.
    const QRect bounds = region->boundingRect();
    // The right and bottom edges lie outside the rectangle: left 10 and width 5 give 15, where
    // QRect::right() would say 14.
    add(Record(IntersectClipRect)
            .rect(TIntRect {bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()}));
}

void TWmfCanvas::writeLine(QPoint from, QPoint to)
{
    add(Record(MoveTo).i16(from.y()).i16(from.x()));
    add(Record(LineTo).i16(to.y()).i16(to.x()));
}

void TWmfCanvas::writePolyline(const std::vector<QPoint> &points)
{
    // A record holds at most 32767 points; longer lines go on from the last point.
    std::size_t first = 0;
    // Runs while two points are left to join, or once for a lone point; an empty list writes
    // nothing.
    while (first + 1 < points.size() || (first == 0 && points.size() == 1)) {
        const std::size_t count = std::min<std::size_t>(points.size() - first, 32767);
        Record record(Polyline);
        record.i16(int(count));
        for (std::size_t i = first; i < first + count; ++i)
            record.i16(points[i].x()).i16(points[i].y());
        add(record);
        if (first + count >= points.size())
            break;
        // The last point is repeated so the line has no gap. Of 40000 points the first record
        // takes 0 to 32766, the second starts again at 32766 and takes 7234.
        first += count - 1;
    }
}

void TWmfCanvas::writePolygon(const std::vector<QPoint> &points)
{
    // Unlike a line, a polygon cannot go on in another record, as each record is closed and filled
    // by itself. Points past the limit are left out.
    const std::size_t count = std::min<std::size_t>(points.size(), 32767);
    Record record(Polygon);
    record.i16(int(count));
    for (std::size_t i = 0; i < count; ++i)
        record.i16(points[i].x()).i16(points[i].y());
    add(record);
}

void TWmfCanvas::writeRectangle(const TIntRect &rect)
{
    add(Record(Rectangle).rect(rect));
}

void TWmfCanvas::writeEllipse(const TIntRect &rect)
{
    add(Record(Ellipse).rect(rect));
}

void TWmfCanvas::writeRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight)
{
    add(Record(RoundRect).i16(cornerHeight).i16(cornerWidth).rect(rect));
}

void TWmfCanvas::writeArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end)
{
    const std::uint16_t function = kind == ArcKind::Pie ? Pie : kind == ArcKind::Chord ? Chord : Arc;
    add(Record(function).i16(end.y()).i16(end.x()).i16(start.y()).i16(start.x()).rect(bounds));
}

void TWmfCanvas::writeText(QPoint at, const QString &text, const TIntRect *clip)
{
    // The count written below is in bytes, not characters, and leaves out the padding byte: two
    // Chinese characters count as 4.
    const QByteArray bytes = codepage::fromUnicode(text).left(32767);
    Record record(ExtTextOut);
    record.i16(at.y()).i16(at.x()).i16(int(bytes.size())).u16(clip ? ClippedText : 0);
    // A player expects the rectangle only when the option word announces it, so both depend on
    // clip. Its order is left, top, right, bottom, unlike Record::rect().
    if (clip)
        record.i16(clip->left).i16(clip->top).i16(clip->right).i16(clip->bottom);
    record.bytes(bytes);
    add(record);
}

void TWmfCanvas::writeImage(const TIntRect &rect, const QImage &image)
{
    // A bottom-up 24-bit bitmap with rows padded to four bytes.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const int w = pixels.width();
    const int h = pixels.height();
    // The source size is written as 16-bit values, so a larger image is skipped, as is a null one.
    if (pixels.isNull() || w > 32767 || h > 32767)
        return;
    // Rounds up to a multiple of four: 5 pixels take 15 bytes and get a stride of 16.
    const int stride = (w * 3 + 3) & ~3;
    const qsizetype total = qsizetype(stride) * h;
    // The record's size is counted in 16-bit words of 32 bits.
    if (total > 0x7FFFFFF0)
        return;
    ByteWriter dib;
    dib.writeUInt32(40);
    dib.writeUInt32(std::uint32_t(w));
    dib.writeUInt32(std::uint32_t(h));
    dib.writeInt16(1);
    dib.writeInt16(24);
    dib.writeUInt32(0);
    dib.writeUInt32(std::uint32_t(total));
    for (int i = 0; i < 4; ++i)
        dib.writeUInt32(0);
    QByteArray bits(total, '\0');
    for (int y = 0; y < h; ++y) {
        // The bitmap's first row is the image's lowest, so lines are taken from the bottom.
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(h - 1 - y));
        char *out = bits.data() + qsizetype(stride) * y;
        for (int x = 0; x < w; ++x) {
            out[3 * x] = char(qBlue(line[x]));
            out[3 * x + 1] = char(qGreen(line[x]));
            out[3 * x + 2] = char(qRed(line[x]));
        }
    }
    dib.writeBytes(bits);
    Record record(StretchDib);
    record.u32(SourceCopy).u16(0);
    // Source height, width, y and x come first, then the same four of the target; a player
    // stretches one onto the other.
    record.i16(h).i16(w).i16(0).i16(0);
    record.i16(rect.height()).i16(rect.width()).i16(rect.top).i16(rect.left);
    record.bytes(dib.take());
    add(record);
}
