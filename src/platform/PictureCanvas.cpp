#include "platform/PictureCanvas.h"

#include "platform/Dpi.h"

TPictureCanvas::TPictureCanvas(std::shared_ptr<QPicture> picture, QSize size, bool enhanced)
    : TPainterCanvas(picture.get())
    , m_picture(std::move(picture))
    , m_size(size)
    , m_dpi(dpi::screenPixelsPerInch())
    , m_enhanced(enhanced)
{
    m_picture->setBoundingRect(QRect(QPoint(0, 0), size));
}

TPictureCanvas::~TPictureCanvas()
{
    // The painter must let go of the picture while this canvas still holds it.
    finish();
}
