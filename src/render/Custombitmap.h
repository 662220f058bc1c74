#pragma once

#include "platform/LcCanvas.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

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

    // The canvas draws until the image is next asked for, which ends it. Cells that
    // wait to be drawn are drawn first.
    TLcCanvas *GetCanvas();
    // The bitmap's content is drawn cell by cell as it is first shown: `draw` paints,
    // on the bitmap's canvas and clipped to it, the region (bitmap pixels) of the
    // cells that painting or reading the image reaches first, or answers false and
    // leaves them waiting. Until then a cell keeps what it held (white in a bitmap
    // newly sized). A new size drops the waiting cells.
    using RegionDrawer = std::function<bool(TLcCanvas *canvas, const QRegion &region)>;
    void DrawWhenShown(QSize cell, RegionDrawer draw);
    bool HasWaitingCells() const { return bool(m_drawer); }
    // Draws the waiting cells that meet the rectangle (bitmap pixels).
    void DrawCellsIn(const QRect &rect);
    // The waiting cells stay white: what they would draw from is going away.
    void DropWaitingCells();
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
    // Ends a drawing on the canvas into the image.
    void EndCanvas();
    // Fills the blank pixels within the rectangle white.
    void WhitenBlank(const QRect &rect);

    ImageFactory m_factory;
    QImage m_image;
    // What the open canvas draws on, in 32 bits.
    QImage m_drawing;
    std::unique_ptr<TPainterCanvas> m_canvas;
    // Pixels that read as white but hold whatever the new image held: filled as
    // they are first shown or read, unless a drawing of cells covers them first.
    QRegion m_blank;
    // Drawing cell by cell: the cell size, the drawer and which cells it has drawn,
    // row by row.
    QSize m_cell;
    RegionDrawer m_drawer;
    std::vector<bool> m_cellDrawn;
    int m_cellColumns = 0;
    int m_cellsWaiting = 0;
};
