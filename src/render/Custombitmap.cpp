#include "render/Custombitmap.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "platform/PainterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Pixels whitened around the part a drawing shows.
constexpr int BlankMargin = 4;

// Left unfilled: the bitmap whitens the parts it shows before it shows them, so a
// large page costs only the pages painting reaches.
QImage MakeRgb16(QSize size)
{
    return QImage(size, QImage::Format_RGB16);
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
    DropWaitingCells();
    m_canvas.reset();
    m_drawing = QImage();
    m_image = QImage();
    m_image = m_factory(size);
    m_blank = QRegion(m_image.rect());
}

void TCustombitmap::WhitenBlank(const QRect &rect)
{
    const QRegion due = m_blank.intersected(rect);
    if (due.isEmpty())
        return;
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &part : due)
        painter.fillRect(part, Qt::white);
    painter.end();
    m_blank -= due;
}

TLcCanvas *TCustombitmap::GetCanvas()
{
    if (m_drawer) {
        DrawCellsIn(m_image.rect());
        DropWaitingCells();
    }
    if (!m_canvas && !m_image.isNull()) {
        WhitenBlank(m_image.rect());
        // Drawn in 32 bits and kept in 16: the painter's 16-bit paths go pixel by
        // pixel (twenty times slower for a page of works). Kept pixels widen and
        // narrow back unchanged; a blended edge may round to the next 16-bit colour.
        m_drawing = m_image.convertToFormat(QImage::Format_RGB32);
        m_canvas = std::make_unique<TPainterCanvas>(&m_drawing);
    }
    return m_canvas.get();
}

void TCustombitmap::DrawWhenShown(QSize cell, RegionDrawer draw)
{
    if (m_image.isNull() || !draw)
        return;
    // Cells an earlier drawer left waiting keep what they hold; a drawing open on the
    // whole image ends into it first.
    DropWaitingCells();
    EndCanvas();
    m_cell = QSize(std::max(cell.width(), 1), std::max(cell.height(), 1));
    m_cellColumns = (m_image.width() + m_cell.width() - 1) / m_cell.width();
    const int rows = (m_image.height() + m_cell.height() - 1) / m_cell.height();
    m_cellDrawn.assign(std::size_t(m_cellColumns) * std::size_t(rows), false);
    m_cellsWaiting = int(m_cellDrawn.size());
    m_drawer = std::move(draw);
}

void TCustombitmap::DrawCellsIn(const QRect &rect)
{
    if (!m_drawer)
        return;
    const QRect wanted = rect.intersected(m_image.rect());
    if (wanted.isEmpty())
        return;
    QRegion region;
    std::vector<std::size_t> cells;
    for (int row = wanted.top() / m_cell.height(); row <= wanted.bottom() / m_cell.height(); ++row)
        for (int column = wanted.left() / m_cell.width(); column <= wanted.right() / m_cell.width(); ++column) {
            const std::size_t i = std::size_t(row) * std::size_t(m_cellColumns) + std::size_t(column);
            if (m_cellDrawn[i])
                continue;
            cells.push_back(i);
            region += QRect(QPoint(column * m_cell.width(), row * m_cell.height()), m_cell).intersected(m_image.rect());
        }
    if (cells.empty())
        return;
    // The cells are drawn in 32 bits, as GetCanvas draws, on an image of their own
    // from the bitmap's top left corner: a line cut at the image's edge restarts its
    // dots there, so the image starts where the bitmap does. Only the pages of the
    // cells are touched.
    const QRect area = region.boundingRect();
    QImage drawing(area.right() + 1, area.bottom() + 1, QImage::Format_RGB32);
    if (drawing.isNull())
        return;
    drawing.setDotsPerMeterX(m_image.dotsPerMeterX());
    drawing.setDotsPerMeterY(m_image.dotsPerMeterY());
    bool drawn = false;
    {
        TPainterCanvas canvas(&drawing);
        canvas.selectClipRegion(region);
        drawn = m_drawer(&canvas, region);
    }
    if (!drawn)
        return;
    for (const std::size_t i : cells)
        m_cellDrawn[i] = true;
    m_cellsWaiting -= int(cells.size());
    m_blank -= region;
    // Each pixel narrows to 16 bits on its own, as for the whole image.
    const int bytesPerPixel = m_image.depth() / 8;
    for (const QRect &part : region) {
        const QImage narrowed = drawing.copy(part).convertToFormat(m_image.format());
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(m_image.scanLine(part.top() + y) + std::size_t(part.left()) * std::size_t(bytesPerPixel),
                narrowed.constScanLine(y), std::size_t(part.width()) * std::size_t(bytesPerPixel));
    }
    if (m_cellsWaiting == 0)
        DropWaitingCells();
}

void TCustombitmap::DropWaitingCells()
{
    if (!m_drawer)
        return;
    m_drawer = nullptr;
    m_cellDrawn.clear();
    m_cellsWaiting = 0;
}

const QImage &TCustombitmap::GetImage()
{
    if (m_drawer)
        DrawCellsIn(m_image.rect());
    WhitenBlank(m_image.rect());
    EndCanvas();
    return m_image;
}

void TCustombitmap::EndCanvas()
{
    // The painter must let go before the pixels are read.
    if (m_canvas) {
        m_canvas->finish();
        m_image = m_drawing.convertToFormat(m_image.format());
        m_canvas.reset();
        m_drawing = QImage();
    }
}

void TCustombitmap::SetSize(double width, double height)
{
    if (!((width / 10000.0) * height / 10000.0 < 5.0))
        return;
    // A side of 0 empties the bitmap; it is not a refused size.
    if (!(width > 0.0) || !(height > 0.0)) {
        m_canvas.reset();
        m_image = QImage();
        m_blank = QRegion();
        return;
    }
    const QSize wanted(TruncToInt(std::ceil(width)), TruncToInt(std::ceil(height)));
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
    if (m_drawer || !m_blank.isEmpty()) {
        // Only the cells this drawing shows are drawn now, and only the blank parts
        // it shows whitened.
        const double scale = int(zoom) == 100 ? 1.0 : std::max(zoom / 100.0, 0.00001);
        QRectF shown(QPointF(clipLeft, clipTop), QPointF(clipRight, clipBottom));
        if (const std::optional<QRectF> reach = canvas->reachableLogicalRect())
            shown &= *reach;
        const QRectF inBitmap((shown.left() - x) / scale, (shown.top() - y) / scale, shown.width() / scale,
            shown.height() / scale);
        const QRect reached = inBitmap.toAlignedRect();
        DrawCellsIn(reached.adjusted(-1, -1, 1, 1));
        // A smoothed stretch reads a pixel or two beyond what it shows.
        WhitenBlank(reached.adjusted(-BlankMargin, -BlankMargin, BlankMargin, BlankMargin));
    }
    const QImage &image = m_drawer || !m_blank.isEmpty() ? m_image : GetImage();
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
