// The print preview's pages: their grid, the tiles they are recorded into once,
// the paint area that holds them and the replay of the visible ones.

#include "app/Previewfm.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcPrinter.h"
#include "foundation/PertDrawMode.h"
#include "gantt/Gantt.h"
#include "platform/BusyCursor.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintJob.h"

#include <QLabel>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

// The column kind of the row number, "序号".
constexpr int RowNumberColumnKind = 23;

// Opens the tile's recording over `width` by `height` screen pixels.
TLcCanvas *OpenTile(TCacheMeta &meta, double width, double height)
{
    meta.SetTile(8, 100.0, 100.0, 0.0, 0.0, width, height, width, height);
    meta.OpenCanvas(100.0, 100.0);
    return meta.GetDrawMode().canvas;
}

void FillWhite(TLcCanvas &canvas, int width, int height)
{
    canvas.setBrush(TCanvasBrush {0xFFFFFF, 0});
    canvas.setPen(TCanvasPen {0, 1, 5});
    canvas.fillRect(TIntRect {0, 0, width, height});
}

} // namespace

// Sets the paper size in millimetres, the page counts and the row ranges that the other methods
// read. It records and resizes nothing: the tiles stay as they were until RebuildPages, and the
// paint box until SizePaintBox.
void Tpreviewfm::LayoutPages(const TLcPrinter &printer)
{
    LcPrintDevMode mode;
    m_document.GetPrintDevMode(mode);
    printer.GetPaperSizeMm(mode, m_pageWidth, m_pageHeight);
    double width = 0.0;
    double height = 0.0;
    m_document.GetScaledDrawingSize(width, height);
    m_pageRowRanges.clear();
    // No page (margins wider than the paper, a print scale of 0) leaves both counts 0.
    m_document.GetPageCounts(printer, width, height, m_pageColumns, m_pageRows, m_pageRowRanges);
}

void Tpreviewfm::RebuildPages()
{
    // BuildPageCaches serves pending events between pages. A nested call getting past this point
    // would clear the tile vectors that the outer loop is still filling.
    if (m_building)
        return;
    TBusyCursor busy;
    BuildPageCaches();
}

// Records the shown group's page rows from top to bottom, each from left to right. With 3 columns,
// 5 page rows and 2 rows per group, group 1 covers rows 2 and 3: the counter starts at 6 and the
// six tiles take it to 12.
void Tpreviewfm::BuildPageCaches()
{
    const int columns = m_pageColumns;
    m_lblPageCount->setText(QStringLiteral("总页数:") + QString::number(columns * m_pageRows)
        + QStringLiteral("(横向：") + QString::number(columns) + QStringLiteral("，纵向：")
        + QString::number(m_pageRows) + QStringLiteral(")"));
    // Emptied before the printer is checked, so without a printer the preview shows no pages
    // rather than those of an earlier layout.
    m_pageTiles.clear();
    m_stripTiles.clear();
    TLcPrinter *printer = SharedPrinter();
    if (!printer)
        return;
    const int firstRow = m_shownGroup * m_rowsPerGroup;
    // The last group may be short: with 5 page rows and 2 per group, group 2 runs from row 4 to
    // min(5, 6) = 5 and holds one row.
    const int endRow = std::min(m_pageRows, firstRow + m_rowsPerGroup);
    const int shownPages = columns * m_rowsPerGroup;

    m_building = true;
    std::unique_ptr<printjob::Progress> progress = printjob::createProgress();
    progress->setMaximum(shownPages);
    int counter = firstRow * columns;
    bool cancelled = false;
    for (int row = firstRow; row < endRow && !cancelled; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto tile = std::make_unique<TCatchMetaPrv>(column, row);
            RenderPage(*tile, *printer);
            // Added only once its recording is closed, so a repaint served by the refresh below
            // replays finished tiles only.
            m_pageTiles.push_back(std::move(tile));
            ++counter;
            progress->stepBy(1);
            progress->setHint(QStringLiteral("显示页数") + QString::number(shownPages) + QStringLiteral("，当前页：")
                + QString::number(counter));
            // Serves the progress window's cancel button and the repaints.
            progress->refresh();
            // Tiles recorded so far are kept. The break leaves only the column loop; the flag ends
            // the row loop and also denies this row its strip.
            if (progress->cancelled()) {
                cancelled = true;
                break;
            }
        }
        if (!cancelled && m_document.GetViewMode() == TViewMode::Gantt) {
            auto strip = std::make_unique<TCatchMetaPrv>(0, row);
            RenderRowNumberStrip(*strip, *printer);
            m_stripTiles.push_back(std::move(strip));
        }
    }
    m_building = false;
}

void Tpreviewfm::RenderPage(TCatchMetaPrv &tile, const TLcPrinter &printer)
{
    int column = 0;
    int row = 0;
    tile.GetPage(column, row);
    TCacheMeta &meta = tile.GetMeta();
    TLcCanvas *canvas
        = OpenTile(meta, int(MmToScreenPixels(m_pageWidth)), int(MmToScreenPixels(m_pageHeight)));
    // The paper goes first, since its white fill would cover anything recorded before it.
    DrawPaper(*canvas);
    TPertDrawMode mode;
    mode.Set(canvas, 8, 100.0, 100.0);
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    m_document.GetPageRect(printer, m_pageRowRanges, row, column, x, y, width, height);
    m_document.DrawPage(m_pageRowRanges, row, x, y, width, height, mode);
    meta.CloseCanvas();
}

void Tpreviewfm::DrawPaper(TLcCanvas &canvas) const
{
    const int width = int(MmToScreenPixels(m_pageWidth));
    const int height = int(MmToScreenPixels(m_pageHeight));
    FillWhite(canvas, width, height);
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    m_document.GetPrintMarginsPixels(&canvas, left, top, right, bottom);
    const int l = int(left);
    // The right and bottom margins are distances from the far edges, hence the subtraction: a
    // paper 800 pixels wide with a right margin of 40 has its frame line at 760.
    const int t = int(top);
    const int r = width - int(right);
    const int b = height - int(bottom);
    canvas.setPen(TCanvasPen {0, 1, 2, TPenMode::Copy});
    canvas.moveTo(l, t);
    canvas.lineTo(r, t);
    canvas.lineTo(r, b);
    canvas.lineTo(l, b);
    canvas.lineTo(l, t);
}

void Tpreviewfm::RenderRowNumberStrip(TCatchMetaPrv &tile, const TLcPrinter &printer)
{
    int column = 0;
    int row = 0;
    tile.GetPage(column, row);
    TCacheMeta &meta = tile.GetMeta();
    // The band left of the pages less 1 mm; the tile's canvas has the screen's resolution.
    const int width = int(MmToScreenPixels(ScreenPixelsToMm(m_leftOffset) - 1.0));
    const int height = int(MmToScreenPixels(m_pageHeight));
    TLcCanvas *canvas = OpenTile(meta, width, height);
    FillWhite(*canvas, width, height);
    TPertDrawMode mode;
    mode.Set(canvas, 8, 100.0, 100.0);
    double x = 0.0, y = 0.0, pageWidth = 0.0, pageHeight = 0.0;
    // Only y and the height are used below. They are taken from column 0, and the strip is drawn
    // once for the whole page row.
    m_document.GetPageRect(printer, m_pageRowRanges, row, 0, x, y, pageWidth, pageHeight);
    DrawRowNumberStrip(row, y, pageHeight + ScreenPixelsToMm(1.0), mode);
    meta.CloseCanvas();
}

// Draws the row number column alone, with the viewport set to the page's own y in the drawing, so
// the numbers stand level with the rows on the page tiles beside them.
void Tpreviewfm::DrawRowNumberStrip(int row, double pageY, double height, TPertDrawMode &mode) const
{
    const Tgantt &gantt = m_document.GetGantt();
    double scaleX = 0.0;
    double scaleY = 0.0;
    m_document.PertgraSetRef().GetPrintScale(scaleX, scaleY);
    // Pages below the first page row repeat the chart's header above their rows.
    double header = 0.0;
    // The header's bottom is in screen pixels and the scale in percent: 48 pixels at 96 per inch
    // are 12.7 mm, and 6.35 mm at a print scale of 50.
    if (row > 0 && row < int(m_pageRowRanges.size()))
        header = ScreenPixelsToMm(gantt.GetHeaderBottom()) * scaleY / 100.0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    m_document.GetPrintMargins(left, top, right, bottom);
    top += header;
    const double width = CanvasPixelsXToMm(mode.canvas, m_leftOffset) - 1.0;
    // This has to be a named object: a temporary would be destroyed at the end of the statement,
    // before the cells are drawn.
    LccbDrawfunc::TCrtRectRgnmm clip(mode.canvas, regionmode::And, 0.0, top, width, top + height);
    m_document.SetPageViewport(0.0, top, 0.0, pageY, width, height, mode);
    for (const TGanttShowData &column : gantt.GetColumns()) {
        // Only the first column of this kind is drawn; if the chart has none, the strip stays
        // white.
        if (column.GetKind() == RowNumberColumnKind) {
            gantt.DrawColumnCells(0.0, column, mode);
            break;
        }
    }
}

// Each page brings one gap with it: 3 columns of 800 pixels with a gap of 10 and a left offset of
// 50 need 810 * 3 + 50 = 2480. The height counts the full rows of a group, so a short last group
// keeps the same extent.
QSizeF Tpreviewfm::GetPreviewExtent() const
{
    return QSizeF((MmToScreenPixels(m_pageWidth) + m_gap) * m_pageColumns + m_leftOffset,
        (MmToScreenPixels(m_pageHeight) + m_gap) * m_rowsPerGroup + m_topOffset);
}

void Tpreviewfm::SizePaintBox()
{
    const QSizeF extent = GetPreviewExtent();
    const int width = int(extent.width() * m_displayRatio);
    const int height = int(extent.height() * m_displayRatio);
    // The box is at least as wide as the horizontal bar, even when the pages are narrower. The
    // bars are updated afterwards because they read the box's new size.
    m_prePaintbox->resize(std::max(width, m_Scrlbr_H->width()), height);
    UpdateScrollBars();
}

void Tpreviewfm::UpdateScrollBars()
{
    const auto update = [](QScrollBar *bar, int barLength, int boxLength, int pageSize) {
        if (barLength < boxLength) {
            bar->show();
            // The bars' lengths stand for the visible area. A box of 1240 against a bar of 900
            // gives 1240 - 900 + 16 = 356; a box of 905 gives 21, which the vertical bar raises to
            // its least maximum of 30.
            bar->setMaximum(std::max(boxLength - barLength + 16, pageSize));
        } else {
            // No range left: a position set later cannot move the fitting box.
            bar->hide();
            bar->setRange(0, 0);
        }
    };
    update(m_Scrlbr_H, m_Scrlbr_H->width(), m_prePaintbox->width(), HorizontalPageSize);
    update(m_Scrlbr_V, m_Scrlbr_V->height(), m_prePaintbox->height(), VerticalPageSize);
}

void Tpreviewfm::prePaintboxPaint()
{
    TBusyCursor busy;
    TPainterCanvas canvas(m_prePaintbox);
    DrawTiles(m_pageTiles, m_leftOffset, m_topOffset, canvas);
    // The strips start at x 0, in the band that the left offset keeps free, and share the pages'
    // top offset so that both line up.
    DrawTiles(m_stripTiles, 0.0, m_topOffset, canvas);
}

void Tpreviewfm::DrawTiles(const TPreviewTiles &tiles, double x0, double y0, TLcCanvas &canvas) const
{
    const double pageWidth = MmToScreenPixels(m_pageWidth);
    const double pageHeight = MmToScreenPixels(m_pageHeight);
    const int visibleLeft = m_Scrlbr_H->value();
    const int visibleTop = m_Scrlbr_V->value();
    const int visibleRight = visibleLeft + m_Scrlbr_H->width();
    const int visibleBottom = visibleTop + m_Scrlbr_V->height();
    for (const std::unique_ptr<TCatchMetaPrv> &tile : tiles) {
        int column = 0;
        int row = 0;
        tile->GetPage(column, row);
        // Tiles carry their row in the whole document, while the paint box starts at the group's
        // first row: row 5 in group 2 with 2 rows per group is drawn as row 1.
        const int shownRow = row - m_shownGroup * m_rowsPerGroup;
        // Offset and gap are scaled along with the page, as in SizePaintBox. For column 1, an
        // offset of 50, a page of 800 and a gap of 10, ratio 0.5 gives (50 + 810) * 0.5 = 430.
        const double left = (x0 + column * (pageWidth + m_gap)) * m_displayRatio;
        const double top = (y0 + shownRow * (pageHeight + m_gap)) * m_displayRatio;
        // The tested area includes the gap, and for a strip a whole page width, so it can only let
        // through a tile too many.
        const double right = left + (pageWidth + m_gap) * m_displayRatio;
        const double bottom = top + (pageHeight + m_gap) * m_displayRatio;
        // Touching the visible region counts as meeting it.
        if (int(left) > visibleRight || int(top) > visibleBottom || int(right) < visibleLeft
            || int(bottom) < visibleTop)
            continue;
        tile->GetMeta().Draw(left, top, &canvas, m_displayRatio);
    }
}
