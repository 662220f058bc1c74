/*
 * Maps drawing from logical units to device pixels and passes it to a backend's write methods as
 * records. A drawing method calls sync with the kinds of state it depends on, maps its geometry
 * with device() and then writes its figure, so state records come before the figure that uses
 * them. The optional members hold what the backend was last told; sync compares against them and
 * updates them after each write. Text in a rectangle is broken into lines by layoutLines and
 * written line by line, and pictures are rasterized first.
 */
#include "platform/MetafileCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <QTextLayout>

#include <cmath>

// A resolution of zero or less becomes 96, so font heights computed from dpiY() have a usable
// base.
TMetafileCanvas::TMetafileCanvas(QSize size, int dpi)
    : m_size(size)
    , m_dpi(dpi > 0 ? dpi : 96)
{ }

TMetafileCanvas::~TMetafileCanvas() = default;

void TMetafileCanvas::forgetWrittenState()
{
    // An empty optional compares unequal to every value, so the next sync that looks at a state
    // writes it again.
    m_pen.reset();
    m_brush.reset();
    m_font.reset();
    m_textColor.reset();
    m_background.reset();
    m_penMode.reset();
    m_clip.reset();
}

QPoint TMetafileCanvas::device(QPoint logical) const
{
    return toDevice(QPointF(logical)).toPoint();
}

TIntRect TMetafileCanvas::device(const TIntRect &logical) const
{
    // Opposite corners are mapped and then sorted, because a mirrored mapping swaps them: with x
    // scaled by -1, left 10 and right 30 become -10 and -30, and the result is left -30, right
    // -10.
    const QPoint a = device(QPoint(logical.left, logical.top));
    const QPoint b = device(QPoint(logical.right, logical.bottom));
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

std::vector<QPoint> TMetafileCanvas::device(const std::vector<QPoint> &logical) const
{
    std::vector<QPoint> points;
    points.reserve(logical.size());
    for (const QPoint &p : logical)
        points.push_back(device(p));
    return points;
}

TMetaPen TMetafileCanvas::devicePen() const
{
    const TCanvasPen &p = pen();
    TMetaPen out;
    out.color = p.color;
    out.style = p.style;
    out.geometric = p.geometric;
    // A width of one is the device's thinnest line at any mapping, as on the platform.
    const double scale = std::abs(transform().m11());
    // Width 3 at scale 2.5 gives 7.5 and is written as 8; at scale 0.1 it would round to 0 and is
    // held at 1.
    out.width = p.width <= 1 ? 1 : std::max(1, int(std::lround(p.width * scale)));
    return out;
}

TMetaFont TMetafileCanvas::deviceFont() const
{
    const TPlatformFont &f = font();
    TMetaFont out;
    out.name = f.name();
    out.height = std::max(1, int(std::lround(f.pixelHeightOn(dpiY()) * std::abs(transform().m22()))));
    // A width of 0 is passed on as 0; the lower limit of 1 applies to widths that were set, so
    // that shrinking does not turn them into 0.
    out.width = f.width() == 0 ? 0 : std::max(1, int(std::lround(f.width() * std::abs(transform().m11()))));
    out.escapement = f.escapement();
    out.weight = f.hasStyle(TPlatformFont::Bold) ? 700 : 400;
    out.italic = f.hasStyle(TPlatformFont::Italic);
    out.underline = f.hasStyle(TPlatformFont::Underline);
    out.strikeOut = f.hasStyle(TPlatformFont::StrikeOut);
    out.charset = f.charset();
    out.pitch = f.pitch();
    out.quality = f.quality();
    return out;
}

void TMetafileCanvas::sync(unsigned needs)
{
    // The outer optional tells whether a clip was ever written, the inner one whether there is a
    // clip region. The first sync therefore writes a clip record even when nothing is clipped.
    if (!m_clip || *m_clip != clipRegion()) {
        writeClip(clipRegion());
        m_clip = clipRegion();
    }
    if (m_penMode != pen().mode) {
        writePenMode(pen().mode);
        m_penMode = pen().mode;
    }
    const std::pair<std::int32_t, bool> background(backgroundColor(), backgroundTransparent());
    if (m_background != background) {
        writeBackground(background.first, background.second);
        m_background = background;
    }
    // Clip, pen mode and background are compared on every call; pen, brush and text state wait
    // until a figure needs them, so changes between figures that are never used cost no record.
    if (needs & NeedPen) {
        const TMetaPen p = devicePen();
        if (m_pen != p) {
            writePen(p);
            m_pen = p;
        }
    }
    if (needs & NeedBrush) {
        if (m_brush != brush()) {
            writeBrush(brush());
            m_brush = brush();
        }
    }
    if (needs & NeedText) {
        const TMetaFont f = deviceFont();
        if (m_font != f) {
            writeFont(f);
            m_font = f;
        }
        if (m_textColor != textColor()) {
            writeTextColor(textColor());
            m_textColor = textColor();
        }
    }
}

void TMetafileCanvas::drawLine(QPoint from, QPoint to)
{
    sync(NeedPen);
    writeLine(device(from), device(to));
}

void TMetafileCanvas::drawPolyline(const std::vector<QPoint> &points)
{
    if (points.empty())
        return;
    sync(NeedPen);
    writePolyline(device(points));
}

void TMetafileCanvas::drawPolygon(const std::vector<QPoint> &points)
{
    if (points.empty())
        return;
    sync(NeedPen | NeedBrush);
    writePolygon(device(points));
}

void TMetafileCanvas::drawRectangle(const TIntRect &rect)
{
    if (rect.isEmpty())
        return;
    sync(NeedPen | NeedBrush);
    writeRectangle(device(rect));
}

void TMetafileCanvas::drawFillRect(const TIntRect &rect)
{
    if (rect.isEmpty())
        return;
    // NeedPen is left out because the canvas's own pen would be replaced at once by the one below.
    sync(NeedBrush);
    // Without an outline the device fills one pixel less on the right and at the bottom.
    TMetaPen none;
    none.style = 5;
    if (m_pen != none) {
        writePen(none);
        // Remembering this pen makes a following fill skip the pen record, and makes the next
        // outlined figure find a difference and write its real pen again.
        m_pen = none;
    }
    TIntRect r = device(rect);
    // A device rectangle from 10 to 20 is written as 10 to 21; less the pixel lost without an
    // outline, it covers 10 to 19 as intended.
    ++r.right;
    ++r.bottom;
    writeRectangle(r);
}

void TMetafileCanvas::drawEllipse(const TIntRect &rect)
{
    sync(NeedPen | NeedBrush);
    writeEllipse(device(rect));
}

void TMetafileCanvas::drawRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight)
{
    if (rect.isEmpty())
        return;
    sync(NeedPen | NeedBrush);
    const QTransform t = transform();
    // Corner sizes are lengths, not positions, so they take the scale factors alone, without the
    // mapping's offset or sign.
    writeRoundRect(device(rect), int(std::lround(cornerWidth * std::abs(t.m11()))),
        int(std::lround(cornerHeight * std::abs(t.m22()))));
}

void TMetafileCanvas::drawArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end)
{
    // A plain arc is an open line and has nothing to fill; the other kinds need the brush too.
    sync(kind == ArcKind::Arc ? NeedPen : NeedPen | NeedBrush);
    writeArc(kind, device(bounds), device(start), device(end));
}

void TMetafileCanvas::drawTextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    sync(NeedText);
    writeText(device(QPoint(x, y)), text, nullptr);
}

void TMetafileCanvas::drawTextRect(const TIntRect &rect, const QString &text, unsigned flags)
{
    if (text.isEmpty())
        return;
    sync(NeedText);
    // Lines are broken and aligned in logical units with the Qt font; just the finished positions
    // are mapped to the device.
    const QFont qfont = qtFont();
    const QFontMetrics metrics(qfont);
    const QStringList lines = metafile::layoutLines(text, flags, rect.width(), qfont);
    const int lineHeight = metrics.height();
    int y = rect.top;
    if (flags & textflags::SingleLine) {
        if (flags & textflags::Bottom)
            y = rect.bottom - lineHeight;
        else if (flags & textflags::VCenter)
            y = rect.top + (rect.height() - lineHeight) / 2;
    }
    const TIntRect clip = device(rect);
    const bool clipped = !(flags & textflags::NoClip);
    for (const QString &line : lines) {
        const int w = metrics.horizontalAdvance(line);
        int x = rect.left;
        if (flags & textflags::Center)
            x = rect.left + (rect.width() - w) / 2;
        else if (flags & textflags::Right)
            x = rect.right - w;
        if (!line.isEmpty())
            writeText(device(QPoint(x, y)), line, clipped ? &clip : nullptr);
        // Empty lines write no record but still move down, so blank lines keep their height.
        y += lineHeight;
    }
}

void TMetafileCanvas::drawStretchedImage(const TIntRect &rect, const QImage &image)
{
    if (image.isNull() || rect.isEmpty())
        return;
    // No pen, brush or font is needed, yet the clip, pen mode and background are still brought up
    // to date.
    sync(0);
    writeImage(device(rect), image);
}

void TMetafileCanvas::drawPicture(const TIntRect &rect, const QPicture &picture)
{
    const QRect source = picture.boundingRect();
    const TIntRect target = device(rect);
    if (picture.isNull() || target.isEmpty() || source.isEmpty())
        return;
    // A recorded picture has no records of its own here: it goes in as an image.
    QImage image(target.width(), target.height(), QImage::Format_RGB32);
    if (image.isNull())
        return;
    // The image has no alpha channel, so whatever the picture leaves unpainted covers the target
    // in white.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The picture's bounding box is stretched onto the target: a source 200 wide in a target
        // 100 wide is scaled by 0.5. Drawing at the negated top left brings the box's corner to
        // the image's origin.
        painter.scale(double(target.width()) / source.width(), double(target.height()) / source.height());
        painter.drawPicture(-source.topLeft(), picture);
    }
    sync(0);
    writeImage(target, image);
}

namespace metafile {

QStringList layoutLines(const QString &text, unsigned flags, int width, const QFont &font)
{
    if (flags & textflags::SingleLine) {
        // A line feed becomes a space and a carriage return vanishes, so "a\r\nb" gives "a b".
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return {line};
    }
    QString normalized = text;
    normalized.remove(QLatin1Char('\r'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!(flags & textflags::WordBreak))
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A width of zero or less is raised to 1, so the layout has a positive width to break
            // against.
            line.setLineWidth(std::max(width, 1));
            // Trimming drops the space at a break, which would otherwise shift centred or
            // right-aligned lines; a paragraph's leading spaces go with it.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace metafile
