#include "render/Custombitmap.h"

#include "foundation/LcDrawFunc.h"
#include "platform/PainterCanvas.h"

#include <cmath>

namespace {

QImage MakeRgb16(QSize size)
{
    QImage image(size, QImage::Format_RGB16);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

} // namespace

TCustombitmap::TCustombitmap()
    : TCustombitmap(MakeRgb16)
{ }

TCustombitmap::TCustombitmap(ImageFactory factory)
    : m_factory(std::move(factory))
{
    MakeImage(QSize(10, 10));
}

TCustombitmap::~TCustombitmap() = default;

void TCustombitmap::MakeImage(QSize size)
{
    m_canvas.reset();
    m_drawing = QImage();
    m_image = m_factory(size);
}

TLcCanvas *TCustombitmap::GetCanvas()
{
    if (!m_canvas && !m_image.isNull()) {
        // Drawn in 32 bits and kept in 16: the painter's 16-bit paths go pixel by
        // pixel (twenty times slower for a page of works). Kept pixels widen and
        // narrow back unchanged; a blended edge may round to the next 16-bit colour.
        m_drawing = m_image.convertToFormat(QImage::Format_RGB32);
        m_canvas = std::make_unique<TPainterCanvas>(&m_drawing);
    }
    return m_canvas.get();
}

const QImage &TCustombitmap::GetImage()
{
    // The painter must let go before the pixels are read.
    if (m_canvas) {
        m_canvas->finish();
        m_image = m_drawing.convertToFormat(m_image.format());
        m_canvas.reset();
        m_drawing = QImage();
    }
    return m_image;
}

void TCustombitmap::SetSize(double width, double height)
{
    if (!((width / 10000.0) * height / 10000.0 < 5.0))
        return;
    // A side of 0 empties the bitmap; it is not a refused size.
    if (!(width > 0.0) || !(height > 0.0)) {
        m_canvas.reset();
        m_image = QImage();
        return;
    }
    const QSize wanted(int(std::ceil(width)), int(std::ceil(height)));
    MakeImage(wanted);
    if (m_image.isNull())
        MakeImage(QSize(10000, 10000));
}

void TCustombitmap::DrawZoomed(TLcCanvas *canvas, double x, double y, double zoom)
{
    const double w = GetWidth() * zoom / 100.0;
    const double h = GetHeight() * zoom / 100.0;
    DrawClipped(canvas, x, y, x, y, x + w, y + h, zoom);
}

void TCustombitmap::DrawClipped(TLcCanvas *canvas, double x, double y, double clipLeft, double clipTop,
    double clipRight, double clipBottom, double zoom)
{
    if (!canvas)
        return;
    const QImage &image = GetImage();
    const int left = int(x);
    const int top = int(y);
    const TIntRect target {left, top, int(x + image.width() * zoom / 100.0), int(y + image.height() * zoom / 100.0)};
    const std::optional<QRegion> saved = canvas->clipRegion();
    canvas->selectClipRegion(CreateDeviceRectRegion(canvas, clipLeft, clipTop, clipRight, clipBottom));
    const bool smooth = canvas->smoothStretch();
    if (int(zoom) == 100) {
        canvas->setSmoothStretch(false);
        canvas->stretchDraw(TIntRect {left, top, left + image.width(), top + image.height()}, image);
    } else {
        canvas->setSmoothStretch(true);
        canvas->stretchDraw(target, image);
    }
    canvas->setSmoothStretch(smooth);
    canvas->selectClipRegion(saved);
}
