#pragma once

#include "platform/CoveredLines.h"
#include "platform/LcCanvas.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

class QPaintDevice;
class TPaintRecording;

// A canvas drawing with QPainter on a paint device: an image, a widget, a printer
// or a picture. The device's logical resolution is the canvas's resolution.
class TPainterCanvas : public TLcCanvas
{
public:
    // Draws on `device`, which must outlive the canvas.
    explicit TPainterCanvas(QPaintDevice *device);
    // Draws on an image of its own (white), of the given size and resolution.
    TPainterCanvas(QSize size, int dpiX, int dpiY);
    ~TPainterCanvas() override;

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    // The device's rectangle; none for a picture, which is played back elsewhere.
    std::optional<QRect> deviceBounds() const override;

    // The image of the second constructor (null for a foreign device).
    const QImage *image() const { return m_image.get(); }
    // Ends painting so the device can be read; drawing afterwards starts again.
    void finish();
    // Starts painting now rather than at the first drawing (a print job begins
    // with it); false when the device refuses.
    bool begin();
    // Plays a recording of `size` pixels into the rectangle (logical units), as
    // playPicture plays a picture of that size: unstretched when the sizes agree.
    void playRecording(const TIntRect &rect, const TPaintRecording &recording, QSize size);

protected:
    void drawLine(QPoint from, QPoint to) override;
    void drawLines(const std::vector<QLine> &lines) override;
    void drawPolyline(const std::vector<QPoint> &points) override;
    void drawPolygon(const std::vector<QPoint> &points) override;
    void drawRectangle(const TIntRect &rect) override;
    void drawFillRect(const TIntRect &rect) override;
    void drawEllipse(const TIntRect &rect) override;
    void drawRoundRect(const TIntRect &rect, int cornerWidth, int cornerHeight) override;
    void drawArc(ArcKind kind, const TIntRect &bounds, QPoint start, QPoint end) override;
    void drawTextOut(int x, int y, const QString &text) override;
    void drawTextRect(const TIntRect &rect, const QString &text, unsigned flags) override;
    void drawFocusRectangle(const TIntRect &rect) override;
    void drawPolyBezier(const std::vector<QPoint> &points) override;
    void drawStretchedImage(const TIntRect &rect, const QImage &image) override;
    void drawPicture(const TIntRect &rect, const QPicture &picture) override;

private:
    // The pen prepare() left on the painter.
    enum class TPainterPen { None, Canvas, Text };
    // The canvas state as prepare() last handed it to the painter.
    struct TApplied
    {
        std::optional<QRegion> clip;
        QTransform transform;
        TPainterPen penKind = TPainterPen::None;
        // The canvas pen while it is the painter's; the colour of a text pen.
        TCanvasPen pen;
        std::int32_t textColor = 0;
        bool withBrush = false;
        TCanvasBrush brush;
        TPlatformFont font;
        std::int32_t backgroundColor = 0;
        bool backgroundTransparent = false;
    };

    // Applies the canvas state to the painter before each drawing; only what changed
    // since the last drawing is set again, so a picture records each change once
    // rather than before every figure, and the raster engine keeps its clip.
    QPainter &prepare(bool withPen = true, bool withBrush = true);
    // The same for a text: the pen is the text colour and the brush, which a text
    // does not use, stays as it is.
    QPainter &prepareText();
    // The state every drawing shares; true when the painter's state was known before.
    bool prepareShared();
    // A drawing that changed the painter beyond prepare() has it all set again.
    void forgetApplied() { m_applied.reset(); }
    // Whether a figure within `logical`, grown by `margin` device pixels, falls wholly
    // outside what the device and the clip let through. A picture is never culled: its
    // bounds are what it records.
    bool missesReach(const QRectF &logical, double margin) const;
    // Something other than a kept line is drawn within `logical`, or anywhere.
    void touch(const QRect &logical)
    {
        if (keepsLines())
            m_covered.Touch(logical, mappingOffset());
    }
    void touchAll() { m_covered.Clear(); }
    // Whether a drawing must tell what it touches; its box need not be found else.
    bool keepsLines() const { return !m_covered.Empty(); }
    // The box of a figure through `points` with the pen, in logical units.
    QRect penBox(const QRect &points) const;
    // A figure within the platform's rectangle with the pen was drawn.
    void touchFigure(const TIntRect &rect);
    // Plays a drawing of `size` pixels into the rectangle from a new painter's state.
    void playBack(const TIntRect &rect, QSize size, const std::function<void(QPainter &)> &play);

    std::optional<TApplied> m_applied;
    TCoveredLines m_covered;
    std::unique_ptr<QImage> m_image;
    QPaintDevice *m_device;
    // A picture or a recording is played back elsewhere: nothing bounds it here.
    bool m_bounded;
    QPainter m_painter;
    int m_dpiX;
    int m_dpiY;
};
