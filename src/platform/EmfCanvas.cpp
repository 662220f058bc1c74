// The only file that includes libEMF: its headers define a large part of the
// platform's API as macros and types, which must not leak into the program.
#define NOMINMAX
#include "platform/EmfCanvas.h"

#include "platform/Bytes.h"

#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QTemporaryFile>
#include <QtEndian>

// The program has a MulDiv of its own; libEMF's is not used.
#define MulDiv LibEmfMulDiv
#include <libEMF/emf.h>
#undef MulDiv

#include <cmath>
#include <deque>

namespace {

// Record type numbers of the metafile format: finish() looks for the first two in the bytes libEMF
// wrote, and writeClip() builds a record of the third.
constexpr std::uint32_t RecordHeader = 1;
constexpr std::uint32_t RecordSetMetaRgn = 28;
constexpr std::uint32_t RecordExtSelectClipRgn = 75;
constexpr std::uint32_t RegionCopy = 5;

// Fields in the file are little-endian whatever the host is. There is no bounds check, so the
// caller must know that four bytes exist at `at`; the loop in finish() does so with its `at + 8`
// test.
std::uint32_t getU32(const QByteArray &in, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(in.constData() + at);
}

void setU32(QByteArray &data, qsizetype at, std::uint32_t value)
{
    qToLittleEndian(value, data.data() + at);
}

// Style 0 and any number outside 1 to 5 come out solid.
int penStyle(int style)
{
    switch (style) {
    case 1:
        return PS_DASH;
    case 2:
        return PS_DOT;
    case 3:
        return PS_DASHDOT;
    case 4:
        return PS_DASHDOTDOT;
    case 5:
        return PS_NULL;
    default:
        return PS_SOLID;
    }
}

// Hatch codes of the brush styles 2 to 7.
int hatchStyle(int style)
{
    switch (style) {
    case 2:
        return HS_HORIZONTAL;
    case 3:
        return HS_VERTICAL;
    case 4:
        return HS_FDIAGONAL;
    case 5:
        return HS_BDIAGONAL;
    case 6:
        return HS_CROSS;
    default:
        return HS_DIAGCROSS;
    }
}

std::vector<POINT> toPoints(const std::vector<QPoint> &points)
{
    std::vector<POINT> out;
    out.reserve(points.size());
    for (const QPoint &p : points)
        out.push_back(POINT {p.x(), p.y()});
    return out;
}

// Rounds to the nearest whole unit, because a flattened path has fractional corners and POINT
// holds integers: 2.5 becomes 3.
std::vector<POINT> toPoints(const QPolygonF &polygon)
{
    std::vector<POINT> out;
    out.reserve(std::size_t(polygon.size()));
    for (const QPointF &p : polygon)
        out.push_back(POINT {LONG(std::lround(p.x())), LONG(std::lround(p.y()))});
    return out;
}

} // namespace

// The state of one recording. `dc` doubles as the open flag: it stays 0 when the constructor fails
// and returns to 0 in finish(), and the write methods do nothing while it is 0.
struct TEmfCanvas::Recording
{
    QTemporaryFile file;
    HDC dc = 0;
    HGDIOBJ pen = 0;
    HGDIOBJ brush = 0;
    HGDIOBJ font = 0;
    // Device pixels of the metafile's reference device per pixel of this canvas.
    double deviceScaleX = 1.0;
    double deviceScaleY = 1.0;
    // Clip records in the order of their marks.
    std::deque<QByteArray> clips;
    QString error;

    // Takes ownership of `next`. The new object is selected before the old one is deleted, since
    // an object must not be deleted while it is selected into a device context. If creating `next`
    // failed, the current object stays in use.
    void replace(HGDIOBJ &current, HGDIOBJ next)
    {
        if (!next)
            return;
        SelectObject(dc, next);
        if (current)
            DeleteObject(current);
        current = next;
    }
};

// Failures are kept in `error` instead of being thrown; drawing then has no effect and finish()
// reports the text.
TEmfCanvas::TEmfCanvas(QSize size, int dpi)
    : TMetafileCanvas(size, dpi)
    , m_rec(std::make_unique<Recording>())
{
    Recording &rec = *m_rec;
    // The file is opened only to obtain a unique name on disk, then closed so that libEMF can
    // write to it by that name. The QTemporaryFile object still removes it when the recording is
    // destroyed.
    if (!rec.file.open()) {
        rec.error = rec.file.errorString();
        return;
    }
    const QString path = rec.file.fileName();
    rec.file.close();
    std::u16string name = path.toStdU16String();
    // The frame is measured in hundredths of a millimetre, 2540 to the inch. At 96 dpi a width of
    // 960 pixels gives 960 * 2540 / 96 = 25400, which is 254 mm or 10 inches.
    const double hundredthsPerPixel = 2540.0 / dpiX();
    const RECT frame {0, 0, LONG(std::lround(size.width() * hundredthsPerPixel)),
        LONG(std::lround(size.height() * hundredthsPerPixel))};
    rec.dc = CreateEnhMetaFileW(0, reinterpret_cast<LPCWSTR>(name.c_str()), &frame, nullptr);
    if (!rec.dc) {
        rec.error = QStringLiteral("不能建立图元文件");
        return;
    }
    // Both scales compare pixel densities per millimetre. For a reference device of 1024 pixels
    // over 320 mm, 3.2 per mm against 96 / 25.4 = 3.78 gives a scale of about 0.85. The lower
    // bound of 1 keeps a reported size of 0 from dividing by zero.
    const double pixelsPerMm = dpiX() / 25.4;
    const double deviceX = double(GetDeviceCaps(rec.dc, HORZRES)) / std::max(1, GetDeviceCaps(rec.dc, HORZSIZE));
    const double deviceY = double(GetDeviceCaps(rec.dc, VERTRES)) / std::max(1, GetDeviceCaps(rec.dc, VERTSIZE));
    rec.deviceScaleX = deviceX / pixelsPerMm;
    rec.deviceScaleY = deviceY / pixelsPerMm;
    // The mode comes first because the extents can be set freely only in the anisotropic mode. The
    // window is the canvas size and the viewport the same area in device pixels, so drawing calls
    // can pass canvas pixels unchanged. Extents of at least 1 keep an empty canvas from giving a
    // zero scale.
    SetMapMode(rec.dc, MM_ANISOTROPIC);
    SetWindowExtEx(rec.dc, std::max(1, size.width()), std::max(1, size.height()), nullptr);
    SetViewportExtEx(rec.dc, std::max(1, int(std::lround(size.width() * rec.deviceScaleX))),
        std::max(1, int(std::lround(size.height() * rec.deviceScaleY))), nullptr);
    SetTextAlign(rec.dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

// Closes a recording that was never finished, which also frees its drawing objects; the bytes and
// any error are dropped.
TEmfCanvas::~TEmfCanvas()
{
    QString ignored;
    if (m_rec->dc)
        finish(ignored);
}

// Closes the metafile, reads it back from disk and swaps the clip marks for the stored clip
// records. It works once: a second call finds `dc` at 0 and returns an empty array with an error.
QByteArray TEmfCanvas::finish(QString &error)
{
    Recording &rec = *m_rec;
    if (!rec.dc) {
        error = rec.error.isEmpty() ? QStringLiteral("图元文件已关闭") : rec.error;
        return {};
    }
    // The objects go before the metafile closes, as the platform expects.
    SelectObject(rec.dc, GetStockObject(BLACK_PEN));
    SelectObject(rec.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(rec.dc, GetStockObject(SYSTEM_FONT));
    // The stock objects selected above have pushed these three out of the device context, so they
    // can be deleted now.
    for (HGDIOBJ *object : {&rec.pen, &rec.brush, &rec.font}) {
        if (*object)
            DeleteObject(*object);
        *object = 0;
    }
    // Closing completes the file on disk. The handle is then released without touching that file,
    // which is read below.
    HENHMETAFILE metafile = CloseEnhMetaFile(rec.dc);
    rec.dc = 0;
    if (metafile)
        DeleteEnhMetaFile(metafile);
    QFile file(rec.file.fileName());
    if (!metafile || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("不能建立图元文件");
        return {};
    }
    const QByteArray raw = file.readAll();
    file.close();

    // Each clip mark becomes its clip record; the header's byte count follows.
    QByteArray out;
    out.reserve(raw.size());
    qsizetype at = 0;
    // Each record starts with its type and its length in bytes, both 32 bits wide. A length below
    // 8 could not even cover these two fields, and 0 would keep the loop on the same spot forever;
    // such a record, or one running past the end, stops the copy.
    while (at + 8 <= raw.size()) {
        const std::uint32_t type = getU32(raw, at);
        const std::uint32_t length = getU32(raw, at + 4);
        if (length < 8 || at + qsizetype(length) > raw.size())
            break;
        // Marks and clips pair up by order, the first mark with the first clip. The replacement is
        // usually longer than the mark, so later records move, but one record replaces one record
        // and the header's record count still holds.
        if (type == RecordSetMetaRgn && !rec.clips.empty()) {
            out.append(rec.clips.front());
            rec.clips.pop_front();
        } else {
            out.append(raw.constData() + at, length);
        }
        at += length;
    }
    // 56 bytes reach past the byte count at offset 48, so the write below stays inside the data.
    if (out.size() < 56 || getU32(out, 0) != RecordHeader) {
        error = QStringLiteral("图元文件不完整");
        return {};
    }
    setU32(out, 48, std::uint32_t(out.size()));
    return out;
}

// A dashed pen of width 3 that is not geometric is recorded as a solid geometric one, while the
// same pen at width 1 goes through CreatePen and stays dashed. Style 5 takes the CreatePen route
// at any width and draws nothing.
void TEmfCanvas::writePen(const TMetaPen &pen)
{
    if (!m_rec->dc)
        return;
    HGDIOBJ next = 0;
    // A wide pen is geometric on the platform whichever way it was made; stating
    // it so keeps its width in every reader. Only geometric pens keep a style then.
    if (pen.style != 5 && (pen.geometric || pen.width > 1)) {
        LOGBRUSH brush {BS_SOLID, COLORREF(pen.color), 0};
        const int style = pen.geometric ? penStyle(pen.style) : PS_SOLID;
        next = ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_ROUND | PS_JOIN_ROUND, pen.width, &brush, 0, nullptr);
    } else {
        next = CreatePen(penStyle(pen.style), pen.width, COLORREF(pen.color));
    }
    m_rec->replace(m_rec->pen, next);
}

// Style 1 paints nothing, 2 to 7 are hatches, and every other number falls back to a solid brush.
void TEmfCanvas::writeBrush(const TCanvasBrush &brush)
{
    if (!m_rec->dc)
        return;
    LOGBRUSH record {BS_SOLID, COLORREF(brush.color), 0};
    if (brush.style == 1)
        record.lbStyle = BS_NULL;
    else if (brush.style >= 2 && brush.style <= 7) {
        record.lbStyle = BS_HATCHED;
        record.lbHatch = hatchStyle(brush.style);
    }
    m_rec->replace(m_rec->brush, CreateBrushIndirect(&record));
}

void TEmfCanvas::writeFont(const TMetaFont &font)
{
    if (!m_rec->dc)
        return;
    LOGFONTW record {};
    // To the font mapper a negative height means the height of the characters, a positive one that
    // of the whole cell with its internal leading.
    record.lfHeight = -font.height;
    record.lfWidth = font.width;
    record.lfEscapement = font.escapement;
    // Orientation follows escapement, so the glyphs turn together with their baseline.
    record.lfOrientation = font.escapement;
    record.lfWeight = font.weight;
    record.lfItalic = font.italic;
    record.lfUnderline = font.underline;
    record.lfStrikeOut = font.strikeOut;
    record.lfCharSet = font.charset;
    record.lfQuality = font.quality;
    record.lfPitchAndFamily = font.pitch;
    // One place is left for the terminating zero, which the zero-initialised record already holds;
    // longer names are cut.
    const QString name = font.name.left(LF_FACESIZE - 1);
    for (int i = 0; i < name.size(); ++i)
        record.lfFaceName[i] = WCHAR(name.at(i).unicode());
    m_rec->replace(m_rec->font, CreateFontIndirectW(&record));
}

void TEmfCanvas::writeTextColor(std::int32_t color)
{
    if (m_rec->dc)
        SetTextColor(m_rec->dc, COLORREF(color));
}

// The mode matters beyond text: it also decides whether the gaps of hatched brushes and styled
// pens are filled with the background colour.
void TEmfCanvas::writeBackground(std::int32_t color, bool transparent)
{
    if (!m_rec->dc)
        return;
    SetBkColor(m_rec->dc, COLORREF(color));
    SetBkMode(m_rec->dc, transparent ? TRANSPARENT : OPAQUE);
}

// Builds the clip record by hand, queues it and leaves a mark in the metafile at this point of the
// drawing. Without a region the record carries no region data, which with the copy mode removes
// the clip.
void TEmfCanvas::writeClip(const std::optional<QRegion> &region)
{
    Recording &rec = *m_rec;
    if (!rec.dc)
        return;
    // The region in the reference device's pixels, as the record states it.
    ByteWriter record;
    std::vector<QRect> rects;
    if (region) {
        // QRect's right and bottom are inclusive, so the edge one past them is scaled and 1 taken
        // off again. At scale 0.5, pixels 10 to 19 become 5 to 9; a neighbour starting at 20 then
        // starts at 10, with no gap or overlap.
        for (const QRect &r : *region)
            rects.push_back(QRect(QPoint(int(std::lround(r.left() * rec.deviceScaleX)),
                                      int(std::lround(r.top() * rec.deviceScaleY))),
                QPoint(int(std::lround((r.right() + 1) * rec.deviceScaleX)) - 1,
                    int(std::lround((r.bottom() + 1) * rec.deviceScaleY)) - 1)));
        // An empty region clips everything away.
        if (rects.empty())
            rects.push_back(QRect(0, 0, 0, 0));
    }
    // A 32-byte region header plus 16 bytes per rectangle. Two rectangles make 64 bytes of data
    // and, with the four leading fields of 4 bytes, a record of 80.
    const std::uint32_t dataSize = region ? std::uint32_t(32 + 16 * rects.size()) : 0;
    record.writeUInt32(RecordExtSelectClipRgn);
    record.writeUInt32(16 + dataSize);
    record.writeUInt32(dataSize);
    record.writeUInt32(RegionCopy);
    if (region) {
        // The default QRect is null, and uniting with a null rectangle returns the other one, so
        // the first rectangle starts the bound.
        QRect bound;
        for (const QRect &r : rects)
            bound = bound.united(r);
        record.writeUInt32(32);
        record.writeUInt32(1);
        record.writeUInt32(std::uint32_t(rects.size()));
        record.writeUInt32(std::uint32_t(16 * rects.size()));
        // The record wants exclusive right and bottom edges, hence left plus width instead of
        // right().
        for (int v : {bound.left(), bound.top(), bound.left() + bound.width(), bound.top() + bound.height()})
            record.writeUInt32(std::uint32_t(v));
        for (const QRect &r : rects)
            for (int v : {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()})
                record.writeUInt32(std::uint32_t(v));
    }
    // Queueing and marking must stay together: a mark without its clip, or a clip without its
    // mark, would shift every later pair in finish().
    rec.clips.push_back(record.take());
    SetMetaRgn(rec.dc);
}

// LineTo starts from the current position, so the move has to come first.
void TEmfCanvas::writeLine(QPoint from, QPoint to)
{
    if (!m_rec->dc)
        return;
    MoveToEx(m_rec->dc, from.x(), from.y(), nullptr);
    LineTo(m_rec->dc, to.x(), to.y());
}

void TEmfCanvas::writePolyline(const std::vector<QPoint> &points)
{
    if (!m_rec->dc)
        return;
    const std::vector<POINT> p = toPoints(points);
    Polyline(m_rec->dc, p.data(), INT(p.size()));
}

// Polygon joins the last point to the first itself and fills the shape with the current brush.
void TEmfCanvas::writePolygon(const std::vector<QPoint> &points)
{
    if (!m_rec->dc)
        return;
    const std::vector<POINT> p = toPoints(points);
    Polygon(m_rec->dc, p.data(), INT(p.size()));
}

void TEmfCanvas::writeRectangle(const TIntRect &r)
{
    if (m_rec->dc)
        Rectangle(m_rec->dc, r.left, r.top, r.right, r.bottom);
}

void TEmfCanvas::writeEllipse(const TIntRect &r)
{
    if (m_rec->dc)
        Ellipse(m_rec->dc, r.left, r.top, r.right, r.bottom);
}

// libEMF has no rounded rectangles, pies or chords: they go in as polygons.
void TEmfCanvas::writeRoundRect(const TIntRect &r, int cornerWidth, int cornerHeight)
{
    if (!m_rec->dc)
        return;
    // GDI shapes leave out the right and bottom edge, so the path is one pixel smaller to match
    // writeRectangle(): left 0 and width 10 span 0 to 9. The corner sizes are full ellipse
    // diameters, while Qt takes radii, hence the halves.
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left, r.top, r.width() - 1, r.height() - 1), cornerWidth * 0.5, cornerHeight * 0.5);
    const std::vector<POINT> p = toPoints(path.toFillPolygon());
    Polygon(m_rec->dc, p.data(), INT(p.size()));
}

void TEmfCanvas::writeArc(ArcKind kind, const TIntRect &b, QPoint start, QPoint end)
{
    if (!m_rec->dc)
        return;
    // A plain arc is an open line without filling, which libEMF can record directly.
    if (kind == ArcKind::Arc) {
        Arc(m_rec->dc, b.left, b.top, b.right, b.bottom, start.x(), start.y(), end.x(), end.y());
        return;
    }
    double a = 0;
    double span = 0;
    canvasqt::arcAngles(b, start, end, a, span);
    const QRectF bounds(b.left, b.top, b.width() - 1, b.height() - 1);
    QPainterPath path;
    if (kind == ArcKind::Pie)
        path.moveTo(bounds.center());
    path.arcMoveTo(bounds, a);
    path.arcTo(bounds, a, span);
    path.closeSubpath();
    const std::vector<POINT> p = toPoints(path.toFillPolygon());
    Polygon(m_rec->dc, p.data(), INT(p.size()));
}

// The length passed on counts UTF-16 units, so a character outside the basic plane counts as two.
// Without a clip rectangle both the option and the pointer are left out.
void TEmfCanvas::writeText(QPoint at, const QString &text, const TIntRect *clip)
{
    if (!m_rec->dc)
        return;
    const std::u16string chars = text.toStdU16String();
    RECT rect {};
    if (clip)
        rect = RECT {clip->left, clip->top, clip->right, clip->bottom};
    ExtTextOutW(m_rec->dc, at.x(), at.y(), clip ? ETO_CLIPPED : 0, clip ? &rect : nullptr,
        reinterpret_cast<LPCWSTR>(chars.c_str()), UINT(chars.size()), nullptr);
}

void TEmfCanvas::writeImage(const TIntRect &r, const QImage &image)
{
    if (!m_rec->dc)
        return;
    // A bottom-up 32-bit device-independent bitmap, which every reader takes.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return;
    const int w = pixels.width();
    const int h = pixels.height();
    // The product is formed in size_t, so a large image does not overflow int. Rows of 32-bit
    // pixels are already aligned to four bytes and need no padding.
    std::vector<std::uint32_t> bits(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(pixels.constScanLine(h - 1 - y));
        std::copy(line, line + w, bits.begin() + std::ptrdiff_t(y) * w);
    }
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = DWORD(bits.size() * 4);
    StretchDIBits(
        m_rec->dc, r.left, r.top, r.width(), r.height(), 0, 0, w, h, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
