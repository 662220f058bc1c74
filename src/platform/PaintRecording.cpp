/*
 * Records what a QPainter does as a list of commands and plays it back on another painter,
 * imitating a QPicture. A painter on a TPaintRecorder drives the engine, which appends state
 * changes and figures in the order they arrive and puts bulky values into pools that commands
 * refer to by index. Values pass through the picture's stream format and the recorder reports the
 * picture's resolution, both taken from PictureFormat. take() hands over the recording and starts
 * an empty one; play() runs the commands and can skip figures that lie outside a given reach.
 */
#include "platform/PaintRecording.h"

#include "platform/Dpi.h"

#include <QDataStream>
#include <QFontMetrics>
#include <QPaintEngine>
#include <QPicture>
#include <QTextItem>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// What a picture is made with: its resolution and the version of its stream, read
// off a picture once.
struct TPictureFormat
{
    int dpiX = 96;
    int dpiY = 96;
    // Stays in force when the probed picture gives no usable version.
    int streamVersion = QDataStream::Qt_DefaultCompiledVersion;
};

const TPictureFormat &PictureFormat()
{
    // The probe runs at the first call and its result is kept for the rest of the run, so
    // recording and playback work with the same resolution and version.
    static const TPictureFormat format = [] {
        TPictureFormat read;
        QPicture picture;
        read.dpiX = picture.logicalDpiX();
        read.dpiY = picture.logicalDpiY();
        {
            // The painter has to end before the bytes are read, since the picture is complete only
            // then; hence the scope.
            QPainter painter(&picture);
            painter.drawPoint(0, 0);
        }
        // A picture starts with its tag (4 bytes), checksum (2) and major version (2).
        QByteArray bytes(picture.data(), int(picture.size()));
        QDataStream header(bytes);
        header.skipRawData(6);
        quint16 major = 0;
        header >> major;
        // A failed read leaves 0 in the variable, which keeps the compiled-in version instead.
        if (major > 0)
            read.streamVersion = major;
        return read;
    }();
    return format;
}

// A value as a picture's stream gives it back.
template <typename T> T Streamed(const T &value)
{
    // Writing and reading use the same version, so whatever that version does not store is lost
    // here as it would be in a picture.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(PictureFormat().streamVersion);
        out << value;
    }
    QDataStream in(bytes);
    in.setVersion(PictureFormat().streamVersion);
    T back;
    in >> back;
    return back;
}

// The few pens, brushes and fonts a recording uses over and over, each streamed once.
template <typename T, std::size_t Size = 8> class TStreamedValues
{
public:
    // Looks the value up by its original form and returns the streamed one. On a miss the slots
    // are overwritten in turn, so with eight slots the ninth distinct value replaces the first.
    // The reference points into a slot that a later miss may reuse; callers copy from it before
    // asking again.
    const T &get(const T &value)
    {
        for (std::size_t i = 0; i < m_count; ++i)
            if (m_kept[i].first == value)
                return m_kept[i].second;
        TEntry &slot = m_kept[m_next];
        slot = {value, Streamed(value)};
        m_next = (m_next + 1) % Size;
        m_count = std::min(m_count + 1, Size);
        return slot.second;
    }

private:
    using TEntry = std::pair<T, T>;
    // Pairs of the original value and its streamed form; the first m_count entries are in use.
    std::array<TEntry, Size> m_kept;
    std::size_t m_count = 0;
    // The slot the next miss fills; it wraps to 0 after the last one.
    std::size_t m_next = 0;
};

// Whether a figure within `box` (logical units), drawn with the painter's pen and
// transform, misses the reach (device pixels). The pen's width counts thrice over,
// for its caps, joins and miters, and two pixels more for the rasterizer's rounding.
bool MissesReach(const QPainter &painter, const QRectF &box, const QRect &reach)
{
    const QTransform &transform = painter.transform();
    // Under rotation or shear this is the upright box around the mapped figure, so it may be too
    // large but does not cut anything off.
    const QRectF mapped = transform.mapRect(box);
    const QPen &pen = painter.pen();
    double width = 0.0;
    if (pen.style() != Qt::NoPen) {
        // A zero-width pen still draws a line one pixel wide. A cosmetic pen is already in device
        // pixels; other widths grow with the larger stretch of the transform.
        width = std::max(pen.widthF(), 1.0);
        if (!pen.isCosmetic())
            width *= std::max(std::abs(transform.m11()) + std::abs(transform.m21()),
                std::abs(transform.m12()) + std::abs(transform.m22()));
    }
    // A pen 3 wide at scale 2 counts as 6 and gives a margin of 20; without a pen the margin is 2.
    const double margin = 3.0 * width + 2.0;
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. With a reach of 0 to
    // 99 and a margin of 20, a box starting at 121 misses and one starting at 119 does not.
    // Comparing edges also works for the box of a horizontal or vertical line, which has no area.
    return mapped.right() + margin < reach.left() || mapped.left() - margin > reach.right() + 1
        || mapped.bottom() + margin < reach.top() || mapped.top() - margin > reach.bottom() + 1;
}

} // namespace

// Records what a picture's engine records: the painter hands every state change and
// drawing to the engine just as it does to a picture's, since both are engines of the
// same kind with every feature.
class TPaintRecordingEngine : public QPaintEngine
{
public:
    TPaintRecordingEngine()
        : QPaintEngine(AllFeatures)
        , m_recording(std::make_shared<TPaintRecording>())
    { }

    std::shared_ptr<const TPaintRecording> take()
    {
        // The engine goes on with a fresh recording that lacks the state commands sent so far. A
        // painter still active would report just its later changes, so its earlier pen or
        // transform would be missing there; it should have ended first.
        std::shared_ptr<const TPaintRecording> taken = std::move(m_recording);
        m_recording = std::make_shared<TPaintRecording>();
        return taken;
    }

    bool begin(QPaintDevice *) override
    {
        // The recording is not cleared here: painters used one after another add to the same
        // recording until take() is called.
        setActive(true);
        return true;
    }
    bool end() override
    {
        setActive(false);
        return true;
    }
    Type type() const override { return QPaintEngine::Picture; }

    void updateState(const QPaintEngineState &state) override
    {
        // Each flag stands for a state changed since the last call, and just those become
        // commands. The transform is added before the clips, because playback interprets a clip
        // under the transform in force at that moment.
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            add(TPaintRecording::TSetPen {m_pens.get(state.pen())});
        if (flags & DirtyBrush)
            add(TPaintRecording::TSetBrush {m_brushes.get(state.brush())});
        if (flags & DirtyBrushOrigin)
            add(TPaintRecording::TSetBrushOrigin {state.brushOrigin()});
        if (flags & DirtyFont)
            add(TPaintRecording::TSetFont {m_fonts.get(state.font())});
        if (flags & DirtyBackground)
            add(TPaintRecording::TSetBackground {state.backgroundBrush().color(), state.backgroundMode()});
        if (flags & DirtyTransform) {
            // The value goes into the pool first, so its index is the new size less one: the first
            // transform gets index 0.
            m_recording->m_transforms.push_back(state.transform());
            add(TPaintRecording::TSetTransform {std::uint32_t(m_recording->m_transforms.size() - 1)});
        }
        if (flags & DirtyClipEnabled)
            add(TPaintRecording::TSetClipEnabled {state.isClipEnabled()});
        if (flags & DirtyClipRegion)
            add(TPaintRecording::TSetClipRegion {state.clipRegion(), state.clipOperation()});
        if (flags & DirtyClipPath)
            add(TPaintRecording::TSetClipPath {state.clipPath(), state.clipOperation()});
        if (flags & DirtyHints)
            add(TPaintRecording::TSetHints {state.renderHints()});
        if (flags & DirtyCompositionMode)
            add(TPaintRecording::TSetComposition {state.compositionMode()});
        if (flags & DirtyOpacity)
            add(TPaintRecording::TSetOpacity {double(state.opacity())});
    }

    void drawEllipse(const QRectF &rect) override { add(TPaintRecording::TEllipse {rect}); }
    void drawPath(const QPainterPath &path) override { add(TPaintRecording::TPath {path}); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // Two points fit into the command itself, so the frequent single line needs no polygon of
        // its own.
        if (mode == PolylineMode && count == 2) {
            add(TPaintRecording::TLine {points[0], points[1]});
            return;
        }
        // The points belong to the caller and are valid during this call only, so they are copied.
        QPolygonF polygon;
        polygon.reserve(count);
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        // A polyline is never filled. For the closed modes just odd-even is told apart; winding
        // and convex polygons are both played with the winding rule.
        if (mode == PolylineMode)
            add(TPaintRecording::TPolyline {std::move(polygon)});
        else
            add(TPaintRecording::TPolygon {std::move(polygon), mode != OddEvenMode});
    }
    // As QPaintEngine draws rectangles for a picture's engine: as paths where the pen
    // and brush need nothing resolved, else as four-point polygons.
    void drawRects(const QRectF *rects, int count) override
    {
        if (!hasFeature(PainterPaths) || state->penNeedsResolving() || state->brushNeedsResolving()) {
            for (int i = 0; i < count; ++i) {
                const QRectF &r = rects[i];
                const QPointF corners[4] = {QPointF(r.x(), r.y()), QPointF(r.x() + r.width(), r.y()),
                    QPointF(r.x() + r.width(), r.y() + r.height()), QPointF(r.x(), r.y() + r.height())};
                drawPolygon(corners, 4, ConvexMode);
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            // This path serves only to find out whether Qt adds anything for the rectangle; one
            // with neither width nor height adds nothing and is left out. The command keeps the
            // rectangle, and play builds the path again.
            QPainterPath path;
            path.addRect(rects[i]);
            if (!path.isEmpty())
                add(TPaintRecording::TRectPath {rects[i]});
        }
    }
    // The integer forms go through QPaintEngine's own conversions, as a picture's do.
    using QPaintEngine::drawRects;
    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawPolygon;
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override
    {
        // The pixmap is streamed at every call, without the reuse that pens, brushes and fonts
        // get.
        m_recording->m_pixmaps.push_back({target, Streamed(pixmap), source});
        add(TPaintRecording::TPixmap {std::uint32_t(m_recording->m_pixmaps.size() - 1)});
    }
    // Shares the pool with drawPixmap. The source's size means nothing here; play reads back its
    // top left corner alone.
    void drawTiledPixmap(const QRectF &target, const QPixmap &pixmap, const QPointF &offset) override
    {
        // The offset goes as the source's corner.
        m_recording->m_pixmaps.push_back({target, Streamed(pixmap), QRectF(offset, QSizeF())});
        add(TPaintRecording::TTiledPixmap {std::uint32_t(m_recording->m_pixmaps.size() - 1)});
    }
    void drawImage(const QRectF &target, const QImage &image, const QRectF &source,
        Qt::ImageConversionFlags flags) override
    {
        m_recording->m_images.push_back({target, Streamed(image), source, flags});
        add(TPaintRecording::TImage {std::uint32_t(m_recording->m_images.size() - 1)});
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        const QString text = item.text();
        // An item without characters is drawn as its glyphs' outlines as well.
        if (text.isEmpty())
            QPaintEngine::drawTextItem(at, item);
        QFont font = item.font();
        // QPainter draws these lines as figures of their own, which reach the engine separately;
        // left in the font, they would be drawn twice on playback.
        font.setUnderline(false);
        font.setStrikeOut(false);
        font.setOverline(false);
        const QFont &streamed = m_fonts.get(font);
        // A run of texts in one font shares one pool entry. Only the last entry is compared, so
        // fonts A, A, B, A give the entries A, B, A and the indices 0, 0, 1, 2.
        std::vector<QFont> &fonts = m_recording->m_fonts;
        if (fonts.empty() || fonts.back() != streamed)
            fonts.push_back(streamed);
        m_recording->m_texts.push_back(text);
        add(TPaintRecording::TText {
            at, std::uint32_t(m_recording->m_texts.size() - 1), std::uint32_t(fonts.size() - 1)});
    }

private:
    // The commands' order in the list is the painting order, which play relies on.
    template <typename T> void add(T &&command) { m_recording->m_commands.emplace_back(std::forward<T>(command)); }
    static_assert(sizeof(TPaintRecording::TCommand) <= 40, "commands are kept small: bulky values go in pools");

    // Never null: take() replaces it at once, so the drawing methods use it unchecked.
    std::shared_ptr<TPaintRecording> m_recording;
    // These caches outlive take(), so later recordings reuse values already streamed.
    TStreamedValues<QPen> m_pens;
    TStreamedValues<QBrush> m_brushes;
    TStreamedValues<QFont> m_fonts;
};

// The painter's state is not put back at the end: transform, pen, clip and the rest stay as the
// last commands left them. A caller that goes on drawing has to save and restore around the call.
// An empty recording leaves the painter untouched.
void TPaintRecording::play(QPainter &painter, const std::optional<QRect> &reach) const
{
    if (m_commands.empty())
        return;
    QTransform world = painter.transform();
    const TPictureFormat &format = PictureFormat();
    // Recorded coordinates are in the picture's resolution. With 96 there and 192 on the device
    // the factor is 2, so a length of 10 becomes 20 before the painter's earlier transform
    // applies.
    world.scale(qreal(painter.device()->logicalDpiX()) / format.dpiX,
        qreal(painter.device()->logicalDpiY()) / format.dpiY);
    painter.setTransform(world);
    // A clip the recording sets may reach beyond the player's, but not beyond the
    // device.
    std::optional<QRect> cull = reach;
    // Without a reach nothing is skipped, and a clip change does not introduce one.
    const auto misses = [&](const QRectF &box) { return cull && MissesReach(painter, box, *cull); };
    const auto clipChanged = [&] {
        if (cull)
            cull = QRect(0, 0, painter.device()->width(), painter.device()->height());
    };
    // State commands are carried out whatever the reach, as later figures may depend on them; the
    // reach test applies to figures alone.
    for (const TCommand &command : m_commands) {
        std::visit(
            [&](const auto &c) {
                using C = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<C, TSetPen>) {
                    painter.setPen(c.pen);
                } else if constexpr (std::is_same_v<C, TSetBrush>) {
                    painter.setBrush(c.brush);
                } else if constexpr (std::is_same_v<C, TSetBrushOrigin>) {
                    painter.setBrushOrigin(c.origin);
                } else if constexpr (std::is_same_v<C, TSetFont>) {
                    painter.setFont(c.font);
                } else if constexpr (std::is_same_v<C, TSetBackground>) {
                    painter.setBackground(c.color);
                    painter.setBackgroundMode(c.mode);
                } else if constexpr (std::is_same_v<C, TSetTransform>) {
                    // A recorded transform is complete in itself, so it replaces the current one
                    // instead of adding to it. It applies first and the player's second: a
                    // recorded shift of 10 under a world scale of 2 moves by 20.
                    painter.setTransform(m_transforms[c.index] * world, false);
                } else if constexpr (std::is_same_v<C, TSetClipEnabled>) {
                    painter.setClipping(c.enabled);
                    clipChanged();
                } else if constexpr (std::is_same_v<C, TSetClipRegion>) {
                    painter.setClipRegion(c.region, c.operation);
                    clipChanged();
                } else if constexpr (std::is_same_v<C, TSetClipPath>) {
                    painter.setClipPath(c.path, c.operation);
                    clipChanged();
                } else if constexpr (std::is_same_v<C, TSetHints>) {
                    // Just these two hints are taken from the recording, switched on or off as
                    // recorded; the painter's other hints stay as the caller set them.
                    painter.setRenderHint(QPainter::Antialiasing, c.hints.testFlag(QPainter::Antialiasing));
                    painter.setRenderHint(
                        QPainter::SmoothPixmapTransform, c.hints.testFlag(QPainter::SmoothPixmapTransform));
                } else if constexpr (std::is_same_v<C, TSetComposition>) {
                    painter.setCompositionMode(c.mode);
                } else if constexpr (std::is_same_v<C, TSetOpacity>) {
                    painter.setOpacity(c.opacity);
                } else if constexpr (std::is_same_v<C, TEllipse>) {
                    if (!misses(c.rect))
                        painter.drawEllipse(c.rect);
                } else if constexpr (std::is_same_v<C, TPath>) {
                    // The control points' box encloses the whole curve and is cheaper than the
                    // exact bounds; being larger at most, it cannot hide a visible path.
                    if (!misses(c.path.controlPointRect()))
                        painter.drawPath(c.path);
                } else if constexpr (std::is_same_v<C, TPolyline>) {
                    if (!misses(c.points.boundingRect()))
                        painter.drawPolyline(c.points);
                } else if constexpr (std::is_same_v<C, TLine>) {
                    // A line running left or up gives a box of negative size, whose edges would be
                    // swapped in the test; normalizing puts them in order.
                    if (!misses(QRectF(c.from, c.to).normalized())) {
                        const QPointF points[2] = {c.from, c.to};
                        painter.drawPolyline(points, 2);
                    }
                } else if constexpr (std::is_same_v<C, TRectPath>) {
                    if (!misses(c.rect.normalized())) {
                        // Drawn as a path again rather than with drawRect, since that is how the
                        // figure was recorded.
                        QPainterPath path;
                        path.addRect(c.rect);
                        painter.drawPath(path);
                    }
                } else if constexpr (std::is_same_v<C, TPolygon>) {
                    if (!misses(c.points.boundingRect()))
                        painter.drawPolygon(c.points, c.winding ? Qt::WindingFill : Qt::OddEvenFill);
                } else if constexpr (std::is_same_v<C, TPixmap>) {
                    // Pixmaps, images and texts are drawn without the reach test.
                    const TPixmapDraw &d = m_pixmaps[c.index];
                    painter.drawPixmap(d.target, d.pixmap, d.source);
                } else if constexpr (std::is_same_v<C, TTiledPixmap>) {
                    const TPixmapDraw &d = m_pixmaps[c.index];
                    painter.drawTiledPixmap(d.target, d.pixmap, d.source.topLeft());
                } else if constexpr (std::is_same_v<C, TImage>) {
                    const TImageDraw &d = m_images[c.index];
                    painter.drawImage(d.target, d.image, d.source, d.flags);
                } else if constexpr (std::is_same_v<C, TText>) {
                    // A single line from the baseline's left end, as a picture lays it out.
                    const QFont &font = m_fonts[c.font];
                    const QFontMetrics metrics(font);
                    // The text brings its own font, which must not replace the one set by the last
                    // font command.
                    const QFont kept = painter.font();
                    painter.setFont(font);
                    // The recorded point lies on the baseline while drawText aligns to the
                    // rectangle's top: for a baseline at 100 and an ascent of 12 the rectangle
                    // starts at 88. Its size of 1 by 1 does no harm because clipping is off.
                    painter.drawText(QRectF(QPointF(c.at.x(), c.at.y() - metrics.ascent()), QSizeF(1, 1)),
                        Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight, m_texts[c.text]);
                    painter.setFont(kept);
                }
            },
            command);
    }
}

TPaintRecorder::TPaintRecorder(QSize size)
    : m_size(size)
    , m_engine(std::make_unique<TPaintRecordingEngine>())
{ }

// Defined here because deleting the engine needs its complete class, which is declared in this
// source file.
TPaintRecorder::~TPaintRecorder() = default;

QPaintEngine *TPaintRecorder::paintEngine() const
{
    return m_engine.get();
}

std::shared_ptr<const TPaintRecording> TPaintRecorder::take()
{
    // The recorder can be painted on again afterwards; it keeps the same engine.
    return m_engine->take();
}

int TPaintRecorder::metric(PaintDeviceMetric metric) const
{
    const TPictureFormat &format = PictureFormat();
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Millimetres are cut to whole numbers: 100 pixels at 96 per inch are 26.46 mm and give
        // 26.
        return int(25.4 / format.dpiX * m_size.width());
    case PdmHeightMM:
        return int(25.4 / format.dpiY * m_size.height());
    case PdmDpiX:
    case PdmPhysicalDpiX:
        // Logical and physical resolution are the same, so fonts are measured while recording as
        // they are for a picture.
        return format.dpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return format.dpiY;
    case PdmNumColors:
        // 2 to the power of 24, matching the depth below.
        return 16777216;
    case PdmDepth:
        return 24;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects this ratio as an integer in its own fixed scale; the value stands for a ratio
        // of 1.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

TPaintRecorderCanvas::TPaintRecorderCanvas(QSize size)
    : TPaintRecorderCanvas(std::make_unique<TPaintRecorder>(size))
{ }

// The base is initialized before the members, so it gets the pointer while the parameter still
// owns the recorder. Moving the ownership into m_recorder afterwards leaves the recorder's address
// unchanged.
TPaintRecorderCanvas::TPaintRecorderCanvas(std::unique_ptr<TPaintRecorder> recorder)
    : TPainterCanvas(recorder.get())
    , m_recorder(std::move(recorder))
    , m_dpi(dpi::screenPixelsPerInch())
{ }

// Members are destroyed before the base class, so without this call the recorder would be gone
// while the base still had its painter.
TPaintRecorderCanvas::~TPaintRecorderCanvas()
{
    // The painter lets go of the recorder while this canvas still holds it.
    finish();
}

std::shared_ptr<const TPaintRecording> TPaintRecorderCanvas::take()
{
    // Finishing comes first, so that no painter is at work on the engine when it switches to an
    // empty recording.
    finish();
    return m_recorder->take();
}
