#pragma once

#include "platform/PainterCanvas.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class TPaintRecordingEngine;

// A painter's drawing kept in memory as the calls a picture keeps, and played back as
// a picture plays them: the same calls with the same values reach the player's
// painter, so the pixels are a picture's. Nothing is serialised, checked or read back
// on the way, which is where a picture spends most of its time. Pens, brushes, fonts
// and images go through a picture's stream once, when they are recorded, so that
// they come back exactly as a picture would give them back.
class TPaintRecording
{
public:
    bool empty() const { return m_commands.empty(); }
    // Plays the calls onto `painter` from its current transform, as a picture plays.
    // With a reach (device pixels), the lines and figures that cannot set a pixel
    // within it are left out: the same pixels within the reach.
    void play(QPainter &painter, const std::optional<QRect> &reach = std::nullopt) const;

private:
    friend class TPaintRecordingEngine;

    struct TSetPen { QPen pen; };
    struct TSetBrush { QBrush brush; };
    struct TSetBrushOrigin { QPointF origin; };
    struct TSetFont { QFont font; };
    struct TSetBackground { QColor color; Qt::BGMode mode; };
    struct TSetTransform { std::uint32_t index; };
    struct TSetClipEnabled { bool enabled; };
    struct TSetClipRegion { QRegion region; Qt::ClipOperation operation; };
    struct TSetClipPath { QPainterPath path; Qt::ClipOperation operation; };
    struct TSetHints { QPainter::RenderHints hints; };
    struct TSetComposition { QPainter::CompositionMode mode; };
    struct TSetOpacity { double opacity; };
    struct TEllipse { QRectF rect; };
    struct TPath { QPainterPath path; };
    struct TPolyline { QPolygonF points; };
    // The two-point polylines a line is, and the paths a rectangle is, kept flat.
    struct TLine { QPointF from; QPointF to; };
    struct TRectPath { QRectF rect; };
    struct TPolygon { QPolygonF points; bool winding; };
    struct TPixmap { std::uint32_t index; };
    struct TTiledPixmap { std::uint32_t index; };
    struct TImage { std::uint32_t index; };
    struct TText { QPointF at; std::uint32_t text; std::uint32_t font; };

    struct TPixmapDraw
    {
        QRectF target;
        QPixmap pixmap;
        QRectF source;
    };
    struct TImageDraw
    {
        QRectF target;
        QImage image;
        QRectF source;
        Qt::ImageConversionFlags flags;
    };

    using TCommand = std::variant<TSetPen, TSetBrush, TSetBrushOrigin, TSetFont, TSetBackground, TSetTransform,
        TSetClipEnabled, TSetClipRegion, TSetClipPath, TSetHints, TSetComposition, TSetOpacity, TEllipse, TPath,
        TPolyline, TLine, TRectPath, TPolygon, TPixmap, TTiledPixmap, TImage, TText>;

    std::vector<TCommand> m_commands;
    std::vector<QTransform> m_transforms;
    std::vector<QFont> m_fonts;
    std::vector<QString> m_texts;
    std::vector<TPixmapDraw> m_pixmaps;
    std::vector<TImageDraw> m_images;
};

// The paint device a painter records into a paint recording on. It measures at the
// resolution a picture does.
class TPaintRecorder : public QPaintDevice
{
public:
    // A recording of `size` pixels.
    explicit TPaintRecorder(QSize size);
    ~TPaintRecorder() override;
    TPaintRecorder(const TPaintRecorder &) = delete;
    TPaintRecorder &operator=(const TPaintRecorder &) = delete;

    QPaintEngine *paintEngine() const override;
    // What has been recorded; the recorder starts a new recording. A painter must
    // not be painting on the recorder.
    std::shared_ptr<const TPaintRecording> take();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<TPaintRecordingEngine> m_engine;
};

// A canvas recording into a paint recording (the drawing-cache tiles). Like a
// picture canvas it has no device bounds and measures at the screen's resolution.
class TPaintRecorderCanvas : public TPainterCanvas
{
public:
    explicit TPaintRecorderCanvas(QSize size);
    ~TPaintRecorderCanvas() override;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }

    // Ends the painting and gives what it recorded.
    std::shared_ptr<const TPaintRecording> take();

private:
    explicit TPaintRecorderCanvas(std::unique_ptr<TPaintRecorder> recorder);

    // Heap-held, so that the painter canvas can be given it before it is a member.
    std::unique_ptr<TPaintRecorder> m_recorder;
    int m_dpi;
};
