#pragma once

#include "platform/LcCanvas.h"

#include <QImage>

#include <functional>
#include <memory>

class TPainterCanvas;

// The off-screen bitmap in which the project window can keep a drawn view:
// 16 bits per pixel, 10 by 10 pixels when made.
class TCustombitmap
{
public:
    // Makes the bitmap's image; a null image means the size was refused.
    using ImageFactory = std::function<QImage(QSize)>;

    TCustombitmap();
    // With an image maker of the caller's (tests refuse sizes through it).
    explicit TCustombitmap(ImageFactory factory);
    ~TCustombitmap();
    TCustombitmap(const TCustombitmap &) = delete;
    TCustombitmap &operator=(const TCustombitmap &) = delete;

    // The canvas draws until the image is next asked for, which ends it.
    TLcCanvas *GetCanvas();
    // Sizes of 5 × 10^8 pixels or more are ignored; a refused size becomes 10000 by 10000.
    void SetSize(double width, double height);
    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    const QImage &GetImage();

    void DrawZoomed(TLcCanvas *canvas, double x, double y, double zoom);
    void DrawClipped(TLcCanvas *canvas, double x, double y, double clipLeft, double clipTop, double clipRight,
        double clipBottom, double zoom);

private:
    void MakeImage(QSize size);

    ImageFactory m_factory;
    QImage m_image;
    // What the open canvas draws on, in 32 bits.
    QImage m_drawing;
    std::unique_ptr<TPainterCanvas> m_canvas;
};
