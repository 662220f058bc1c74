#pragma once

#include "platform/PainterCanvas.h"

#include <QPicture>

#include <memory>

// A canvas recording into a picture (the drawing-cache tiles and picture export).
// It has no reference device: it measures and maps at the screen's resolution. The
// canvas and whoever else holds the picture share it, so either may go first; the
// recording is complete once the canvas is finished or gone.
class TPictureCanvas : public TPainterCanvas
{
public:
    // A picture of `size` device pixels; `enhanced` is kept for the exporters that
    // write the picture out.
    TPictureCanvas(std::shared_ptr<QPicture> picture, QSize size, bool enhanced);
    ~TPictureCanvas() override;

    int dpiX() const override { return m_dpi; }
    int dpiY() const override { return m_dpi; }

    const std::shared_ptr<QPicture> &picture() const { return m_picture; }
    QSize size() const { return m_size; }
    bool enhanced() const { return m_enhanced; }

private:
    std::shared_ptr<QPicture> m_picture;
    QSize m_size;
    int m_dpi;
    bool m_enhanced;
};
