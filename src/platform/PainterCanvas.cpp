#include "platform/PainterCanvas.h"

#include "platform/PaintRecording.h"
#include "platform/SystemColors.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPicture>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>

TPainterCanvas::TPainterCanvas(QPaintDevice *device)
    : m_device(device)
    , m_bounded(device->devType() != QInternal::Picture && !dynamic_cast<TPaintRecorder *>(device))
    , m_dpiX(device->logicalDpiX())
    , m_dpiY(device->logicalDpiY())
{ }

TPainterCanvas::TPainterCanvas(QSize size, int dpiX, int dpiY)
    : m_image(std::make_unique<QImage>(size, QImage::Format_RGB32))
    , m_device(m_image.get())
    , m_bounded(true)
    , m_dpiX(dpiX)
    , m_dpiY(dpiY)
{
    m_image->fill(Qt::white);
    m_image->setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    m_image->setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
}

TPainterCanvas::~TPainterCanvas()
{
    finish();
}

std::optional<QRect> TPainterCanvas::deviceBounds() const
{
    if (!m_bounded)
        return std::nullopt;
    return QRect(0, 0, m_device->width(), m_device->height());
}

void TPainterCanvas::finish()
{
    if (m_painter.isActive())
        m_painter.end();
    forgetApplied();
    // The device may change before the next drawing.
    touchAll();
}

bool TPainterCanvas::begin()
{
    return m_painter.isActive() || m_painter.begin(m_device);
}

bool TPainterCanvas::prepareShared()
{
    if (!m_painter.isActive()) {
        m_painter.begin(m_device);
        m_applied.reset();
    }
    const QTransform world = transform();
    const bool known = m_applied.has_value();
    if (!known)
        m_applied = TApplied{};
    if (!known || m_applied->clip != clipRegion() || m_applied->transform != world) {
        m_painter.setWorldTransform(QTransform());
        if (clipRegion())
            m_painter.setClipRegion(*clipRegion());
        else
            m_painter.setClipping(false);
        m_painter.setWorldTransform(world);
        m_applied->clip = clipRegion();
        m_applied->transform = world;
    }
    if (!known)
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    if (!known || !m_applied->font.measuresLike(font())) {
        m_painter.setFont(qtFont());
        m_applied->font = font();
    }
    if (!known || m_applied->backgroundColor != backgroundColor()) {
        m_painter.setBackground(colors::toQColor(backgroundColor()));
        m_applied->backgroundColor = backgroundColor();
    }
    if (!known || m_applied->backgroundTransparent != backgroundTransparent()) {
        m_painter.setBackgroundMode(backgroundTransparent() ? Qt::TransparentMode : Qt::OpaqueMode);
        m_applied->backgroundTransparent = backgroundTransparent();
    }
    switch (pen().mode) {
    case TPenMode::Copy:
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case TPenMode::Xor:
        m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case TPenMode::NotXor:
        m_painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    }
    return known;
}

QPainter &TPainterCanvas::prepare(bool withPen, bool withBrush)
{
    const bool known = prepareShared();
    const TPainterPen kind = withPen ? TPainterPen::Canvas : TPainterPen::None;
    if (!known || m_applied->penKind != kind || (withPen && m_applied->pen != pen())) {
        m_painter.setPen(withPen ? qtPen() : QPen(Qt::NoPen));
        m_applied->penKind = kind;
        m_applied->pen = pen();
    }
    if (!known || m_applied->withBrush != withBrush || (withBrush && m_applied->brush != brush())) {
        m_painter.setBrush(withBrush ? qtBrush() : QBrush(Qt::NoBrush));
        m_applied->withBrush = withBrush;
        m_applied->brush = brush();
    }
    return m_painter;
}

QPainter &TPainterCanvas::prepareText()
{
    const bool known = prepareShared();
    if (!known || m_applied->penKind != TPainterPen::Text || m_applied->textColor != textColor()) {
        m_painter.setPen(colors::toQColor(textColor()));
        m_applied->penKind = TPainterPen::Text;
        m_applied->textColor = textColor();
    }
    if (!known) {
        m_painter.setBrush(QBrush(Qt::NoBrush));
        m_applied->withBrush = false;
        m_applied->brush = brush();
    }
    // A text is always drawn over what lies below.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return m_painter;
}

namespace {

QPolygon toPolygon(const std::vector<QPoint> &points)
{
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const QPoint &p : points)
        polygon.append(p);
    return polygon;
}

// The smallest rectangle holding the points, which must not be none.
QRect boundingBox(const std::vector<QPoint> &points)
{
    const auto [left, right] = std::minmax_element(
        points.begin(), points.end(), [](const QPoint &a, const QPoint &b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(
        points.begin(), points.end(), [](const QPoint &a, const QPoint &b) { return a.y() < b.y(); });
    return QRect(QPoint(left->x(), top->y()), QPoint(right->x(), bottom->y()));
}

// The platform's rectangles cover right - left pixels including their outline.
QRect outlineRect(const TIntRect &r)
{
    return QRect(r.left, r.top, r.width() - 1, r.height() - 1);
}

// The rectangle between the corners, both taken in: wide enough to hold whatever
// is drawn in the platform's rectangle.
QRect cornersRect(const TIntRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

} // namespace

QRect TPainterCanvas::penBox(const QRect &points) const
{
    const int w = pen().width + 2;
    return points.normalized().adjusted(-w, -w, w, w);
}

void TPainterCanvas::touchFigure(const TIntRect &rect)
{
    if (keepsLines())
        touch(penBox(cornersRect(rect)));
}

void TPainterCanvas::drawLine(QPoint from, QPoint to)
{
    const QLine line(from, to);
    const std::optional<QPoint> offset = mappingOffset();
    if (!offset || !TCoveredLines::Keepable(line, pen())) {
        touch(penBox(QRect(from, to)));
        prepare(true, false).drawLine(from, to);
        return;
    }
    const TCoveredLines::TParts parts = m_covered.Uncovered(line, pen(), clipRegion(), *offset);
    if (parts.Empty())
        return;
    QPainter &painter = prepare(true, false);
    for (const QLine &part : parts)
        painter.drawLine(part);
    m_covered.Keep(line);
}

namespace {

// Whether every other line of the run, taken in two batches, stays clear of the one
// before it in its batch: a batch strokes a line that starts where the one before
// it ended differently from a line on its own.
bool AlternateLinesApart(const std::vector<QLine> &lines)
{
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const QPoint gap = lines[i].p1() - lines[i - 2].p2();
        if (std::abs(gap.x()) < 2 && std::abs(gap.y()) < 2)
            return false;
    }
    return true;
}

} // namespace

void TPainterCanvas::drawLines(const std::vector<QLine> &lines)
{
    if (lines.empty())
        return;
    if (keepsLines()) {
        QRect box(lines.front().p1(), lines.front().p2());
        for (const QLine &line : lines)
            box |= QRect(line.p1(), line.p2()).normalized();
        touch(penBox(box));
    }
    QPainter &painter = prepare(true, false);
    // A thin solid pen strokes each line of a batch on its own when the lines of the
    // batch do not meet; every pixel then takes the one pen as often as when the
    // lines go one by one, whatever the order. Other pens go one by one.
    const QPen &qpen = painter.pen();
    if (qpen.isCosmetic() && qpen.style() == Qt::SolidLine && AlternateLinesApart(lines)) {
        std::vector<QLine> batch;
        batch.reserve(lines.size() / 2 + 1);
        for (std::size_t first : {0, 1}) {
            batch.clear();
            for (std::size_t i = first; i < lines.size(); i += 2)
                batch.push_back(lines[i]);
            painter.drawLines(batch.data(), int(batch.size()));
        }
        return;
    }
    for (const QLine &line : lines)
        painter.drawLine(line);
}

void TPainterCanvas::drawPolyline(const std::vector<QPoint> &points)
{
    if (points.empty())
        return;
    const QPolygon polygon = toPolygon(points);
    touch(penBox(polygon.boundingRect()));
    prepare(true, false).drawPolyline(polygon);
}

void TPainterCanvas::drawPolyBezier(const std::vector<QPoint> &points)
{
    if (points.size() < 4)
        return;
    QPainterPath path(points[0]);
    for (std::size_t i = 0; i + 3 < points.size(); i += 3)
        path.cubicTo(points[i + 1], points[i + 2], points[i + 3]);
    // A curve stays within the hull of its control points.
    if (keepsLines())
        touch(penBox(boundingBox(points)));
    prepare(true, false).drawPath(path);
}

void TPainterCanvas::drawPolygon(const std::vector<QPoint> &points)
{
    if (points.empty())
        return;
    const QPolygon polygon = toPolygon(points);
    // The heads of works whose end lies out of the window cost nothing.
    const QRect corners = polygon.boundingRect();
    const double w = pen().width + 1;
    if (missesReach(QRectF(corners).adjusted(-w, -w, w, w), 2.0))
        return;
    // An arrowhead filled in the colour of the lines it ends leaves their pixels so.
    const bool linesColour = pen().style == 0 && pen().mode == TPenMode::Copy && brush().style == 0
        && brush().color == pen().color && pen().color == m_covered.Colour();
    if (!linesColour)
        touch(penBox(corners));
    prepare().drawPolygon(polygon);
}

void TPainterCanvas::drawRectangle(const TIntRect &rect)
{
    if (rect.isEmpty())
        return;
    touchFigure(rect);
    QPainter &painter = prepare();
    if (painter.pen().style() == Qt::NoPen)
        painter.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), painter.brush());
    else
        painter.drawRect(outlineRect(rect));
}

void TPainterCanvas::drawFillRect(const TIntRect &rect)
{
    if (rect.isEmpty())
        return;
    touchFigure(rect);
    QPainter &painter = prepare(false, true);
    painter.fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), painter.brush());
}

void TPainterCanvas::drawEllipse(const TIntRect &rect)
{
    // A part of a page draws every node of the page: those outside cost nothing.
    const double w = pen().width + 1;
    if (missesReach(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).adjusted(-w, -w, w, w), 2.0))
        return;
    touchFigure(rect);
    prepare().drawEllipse(outlineRect(rect));
}

void TPainterCanvas::drawRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight)
{
    if (rect.isEmpty())
        return;
    touchFigure(rect);
    // Qt takes the radii, the platform the whole corner ellipse.
    prepare().drawRoundedRect(outlineRect(rect), cornerWidth * 0.5, cornerHeight * 0.5, Qt::AbsoluteSize);
}

void TPainterCanvas::drawArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end)
{
    touchFigure(bounds);
    double a = 0;
    double span = 0;
    canvasqt::arcAngles(bounds, start, end, a, span);
    const int a16 = int(std::lround(a * 16));
    const int span16 = int(std::lround(span * 16));
    switch (kind) {
    case ArcKind::Arc:
        prepare(true, false).drawArc(outlineRect(bounds), a16, span16);
        break;
    case ArcKind::Pie:
        prepare().drawPie(outlineRect(bounds), a16, span16);
        break;
    case ArcKind::Chord:
        prepare().drawChord(outlineRect(bounds), a16, span16);
        break;
    }
}

void TPainterCanvas::drawTextOut(int x, int y, const QString &text)
{
    if (font().escapement() == 0 && mappingOffset()) {
        // The glyphs stay within a line's height around the text's advance.
        const double h = textHeight(text);
        const QRectF box(x - h, y - h, 2 * h + textWidth(text), 3 * h);
        if (missesReach(box, 0.0))
            return;
        touch(box.toAlignedRect());
        // Unturned, the text goes at its place and the painter keeps its state.
        QPainter &painter = prepareText();
        const QFontMetrics metrics(painter.font());
        if (!backgroundTransparent())
            painter.fillRect(
                QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), colors::toQColor(backgroundColor()));
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
        return;
    }
    touchAll();
    QPainter &painter = prepare(false, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFontMetrics metrics(painter.font());
    painter.translate(x, y);
    if (font().escapement() != 0)
        painter.rotate(-font().escapement() / 10.0);
    if (!backgroundTransparent())
        painter.fillRect(
            QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()), colors::toQColor(backgroundColor()));
    painter.setPen(colors::toQColor(textColor()));
    painter.drawText(QPoint(0, metrics.ascent()), text);
    forgetApplied();
}

bool TPainterCanvas::missesReach(const QRectF &logical, double margin) const
{
    const std::optional<QRect> device = deviceBounds();
    if (!device)
        return false;
    QRect reach = *device;
    if (clipRegion())
        reach &= clipRegion()->boundingRect();
    const std::optional<QPoint> offset = mappingOffset();
    const QRectF mapped = offset ? logical.normalized().translated(*offset) : transform().mapRect(logical.normalized());
    const QRectF drawn = mapped.adjusted(-margin, -margin, margin, margin);
    return drawn.right() < reach.left() || drawn.left() > reach.right() + 1 || drawn.bottom() < reach.top()
        || drawn.top() > reach.bottom() + 1;
}

void TPainterCanvas::drawTextRect(const TIntRect &rect, const QString &text, unsigned flags)
{
    // Where the text can set pixels, when that is known: a clipped text stays about
    // its rectangle; a single line, aligned to a side or the middle, stays within its
    // width and height from the rectangle's sides. Half a line around either is left
    // for glyphs standing out of their boxes. A text out of reach is not laid out at
    // all, and its height alone often tells, before it is measured.
    const QRect box = cornersRect(rect).normalized();
    const int h = textHeight(text);
    const int m = h / 2 + 2;
    std::optional<QRect> reached;
    if (!(flags & textflags::NoClip)) {
        reached = box.adjusted(-m, -m, m, m);
    } else if ((flags & textflags::SingleLine) && !text.contains(QLatin1Char('\t'))) {
        const int top = std::min(box.top(), box.bottom() - h) - m;
        const int bottom = std::max(box.bottom(), box.top() + h) + m;
        constexpr double Anywhere = 1e9;
        if (missesReach(QRectF(QPointF(-Anywhere, top), QPointF(Anywhere, bottom)), 0.0))
            return;
        const int w = textWidth(text);
        reached = QRect(QPoint(std::min(box.left(), box.right() - w) - m, top),
            QPoint(std::max(box.right(), box.left() + w) + m, bottom));
    }
    if (reached) {
        if (missesReach(QRectF(*reached), 0.0))
            return;
        touch(*reached);
    } else {
        touchAll();
    }
    QPainter &painter = prepareText();
    const QRect target(rect.left, rect.top, rect.width(), rect.height());
    if (!backgroundTransparent()) {
        QRect used = painter.boundingRect(target, canvasqt::alignmentFlags(flags), text);
        if (!(flags & textflags::NoClip))
            used = used.intersected(target);
        painter.fillRect(used, colors::toQColor(backgroundColor()));
    }
    painter.drawText(target, canvasqt::alignmentFlags(flags), text);
}

namespace {

// A row or column of the focus outline's dots: every other pixel from `first` to
// `last` (device pixels), along x or along y.
struct TDotRun
{
    QPoint first;
    int last = 0;
    bool alongX = true;

    QRect Strip() const
    {
        return alongX ? QRect(QPoint(first.x(), first.y()), QPoint(last, first.y()))
                      : QRect(QPoint(first.x(), first.y()), QPoint(first.x(), last));
    }
};

// The runs of the outline of `rect`, moved by `offset`: each pixel of it at most once,
// so that a second drawing restores the first.
std::vector<TDotRun> FocusDotRuns(const TIntRect &rect, QPoint offset)
{
    const int left = rect.left + offset.x();
    const int top = rect.top + offset.y();
    const int right = rect.right - 1 + offset.x();
    const int bottom = rect.bottom - 1 + offset.y();
    std::vector<TDotRun> runs {{QPoint(left, top), right, true}};
    if (bottom != top)
        runs.push_back({QPoint(left, bottom), right, true});
    if (top + 2 < bottom) {
        runs.push_back({QPoint(left, top + 2), bottom - 1, false});
        if (right != left)
            runs.push_back({QPoint(right, top + 2), bottom - 1, false});
    }
    return runs;
}

// The first dot of the run at or after `from` along it.
int FirstDotFrom(int start, int from)
{
    return from <= start ? start : start + ((from - start + 1) / 2) * 2;
}

} // namespace

void TPainterCanvas::drawFocusRectangle(const TIntRect &rect)
{
    if (rect.isEmpty())
        return;
    touchFigure(rect);
    const QRectF outline(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    if (missesReach(outline, 1.0))
        return;
    // Inverted on an image of opaque pixels, the dots are inverted in place, only
    // those within the reach: a painter's fill per pixel costs far more than the
    // pixel, and a work's frame can be far taller than the window. The pixels are
    // those the painter draws on, which it may share with copies of the image, as
    // its own drawings do.
    auto *image = dynamic_cast<QImage *>(m_device);
    const std::optional<QPoint> offset = mappingOffset();
    if (image && offset && image->format() == QImage::Format_RGB32 && begin()) {
        const auto pixels = [image](int y) { return reinterpret_cast<QRgb *>(const_cast<uchar *>(image->constScanLine(y))); };
        QRegion reach(image->rect());
        if (clipRegion())
            reach &= *clipRegion();
        for (const TDotRun &run : FocusDotRuns(rect, *offset)) {
            for (const QRect &part : reach.intersected(run.Strip())) {
                if (run.alongX) {
                    QRgb *line = pixels(part.top());
                    for (int x = FirstDotFrom(run.first.x(), part.left()); x <= part.right(); x += 2)
                        line[x] ^= 0x00FFFFFFu;
                } else {
                    for (int y = FirstDotFrom(run.first.y(), part.top()); y <= part.bottom(); y += 2)
                        pixels(y)[part.left()] ^= 0x00FFFFFFu;
                }
            }
        }
        return;
    }
    QPainter &painter = prepare(false, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor white(Qt::white);
    // The painter maps the dots itself.
    for (const TDotRun &run : FocusDotRuns(rect, QPoint())) {
        for (int at = run.alongX ? run.first.x() : run.first.y(); at <= run.last; at += 2)
            painter.fillRect(run.alongX ? QRect(at, run.first.y(), 1, 1) : QRect(run.first.x(), at, 1, 1), white);
    }
    forgetApplied();
}

void TPainterCanvas::drawStretchedImage(const TIntRect &rect, const QImage &image)
{
    if (image.isNull() || rect.isEmpty())
        return;
    touchFigure(rect);
    QPainter &painter = prepare(false, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothStretch());
    painter.drawImage(QRect(rect.left, rect.top, rect.width(), rect.height()), image);
    forgetApplied();
}

void TPainterCanvas::playBack(const TIntRect &rect, QSize size, const std::function<void(QPainter &)> &play)
{
    touchFigure(rect);
    QPainter &painter = prepare(false, false);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(rect.left, rect.top);
    if (rect.width() != size.width() || rect.height() != size.height())
        painter.scale(double(rect.width()) / size.width(), double(rect.height()) / size.height());
    // The replay changes the painter's state; the next drawing sets it again.
    painter.save();
    // A picture records only what differs from a new painter's state, so it replays
    // from that state: this canvas's pen, brush, font and opaque background would
    // otherwise fill text boxes and hatch gaps the recording left clear.
    painter.setPen(QPen());
    painter.setBrush(Qt::NoBrush);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(QFont());
    painter.setBrushOrigin(0, 0);
    play(painter);
    painter.restore();
    forgetApplied();
}

void TPainterCanvas::drawPicture(const TIntRect &rect, const QPicture &picture)
{
    const QRect source = picture.boundingRect();
    if (picture.isNull() || rect.isEmpty() || source.isEmpty())
        return;
    playBack(rect, source.size(), [&](QPainter &painter) { painter.drawPicture(-source.topLeft(), picture); });
}

void TPainterCanvas::playRecording(const TIntRect &rect, const TPaintRecording &recording, QSize size)
{
    if (recording.empty() || rect.isEmpty() || size.isEmpty())
        return;
    // Within a state of its own, as a painter plays a picture; what lies beyond the
    // device and the clip is left out.
    std::optional<QRect> reach = deviceBounds();
    if (reach && clipRegion())
        *reach &= clipRegion()->boundingRect();
    playBack(rect, size, [&](QPainter &painter) {
        painter.save();
        recording.play(painter, reach);
        painter.restore();
    });
}
