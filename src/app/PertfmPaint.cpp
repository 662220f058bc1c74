// The project window's draw caches and the paint that replays them.
#include "app/Pertfm.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertInifile.h"
#include "gantt/Gantt.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/PertgraFrameDocument.h"
#include "platform/PainterCanvas.h"
#include "platform/SystemColors.h"
#include "render/GridLine.h"
#include "render/Pertgrid.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Above this many pixels at 100 % a whole-view bitmap would be too large.
constexpr double LargestBitmapArea = 3e7;
// The platform's application work-space colour (clAppWorkSpace).
constexpr std::int32_t AppWorkSpace = colors::SystemColorFlag | 12;

QSize ScreenSize()
{
    // Without a primary screen a fixed size stands in, so that the cell and tile sizes derived
    // from it stay above zero.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {1024, 768};
}

// The view bitmap is drawn in cells of a quarter screen as painting shows them: a
// window drawn at a scroll position of its own, or scrolled by a step, draws little
// more than it shows, in one drawing of the cells it needs.
QSize BitmapCellSize()
{
    const QSize screen = ScreenSize();
    // A screen of 1920 by 1080 gives cells of 480 by 270; the lower bound of 64 keeps a tiny
    // screen from splitting the bitmap into very many cells.
    return {std::max(screen.width() / 4, 64), std::max(screen.height() / 4, 64)};
}

void FillBackground(TLcCanvas *canvas, std::int32_t color, int width, int height)
{
    if (!canvas)
        return;
    canvas->setBrush(TCanvasBrush {color, 0});
    canvas->fillRect(TIntRect {0, 0, width, height});
}

// Caches are drawn at 100 % and clipped to the whole bitmap; the zoom is applied when they are
// painted.
TPertDrawMode BitmapMode(TCustombitmap &bitmap, int kind)
{
    TPertDrawMode mode;
    mode.Set(bitmap.GetCanvas(), kind, 100.0, 100.0);
    mode.SetClipRect(0, 0, bitmap.GetWidth(), bitmap.GetHeight());
    return mode;
}

// A size of zero marks a cache that is not in use; the paint methods read it as the sign to skip
// it or to replay tiles instead.
bool IsEmpty(const TCustombitmap &bitmap)
{
    return bitmap.GetWidth() == 0 || bitmap.GetHeight() == 0;
}

} // namespace

bool Tpertfm::UseMetafileLayers(double width, double height)
{
    // A page of 6000 by 5000 is exactly at the limit and still gets a bitmap; one row of pixels
    // more and it is recorded in tiles. The user's setting forces tiles at any size.
    return TPertInifile::ReadShowScrEmf() || width * height > LargestBitmapArea;
}

int Tpertfm::GetRenderKind() const
{
    return m_document->IsPrintColorDisplay() ? 6 : 0;
}

void Tpertfm::DrawSeparator(TLcCanvas *canvas, int x1, int y1, int x2, int y2) const
{
    if (!canvas)
        return;
    canvas->setPen(TCanvasPen {AppWorkSpace, 3, 0, TPenMode::Copy, false});
    canvas->moveTo(x1, y1);
    canvas->lineTo(x2, y2);
}

// Rebuilds what painting replays: the view as one bitmap or as recorded layers, then the bands
// that stay in place while scrolling. Nothing reaches the screen here.
void Tpertfm::RenderCaches(double width, double height)
{
    if (!m_document)
        return;
    // The caches draw from the draw lists, which a running geometry pass still fills.
    m_document->WaitForGeometryPass();
    const int kind = GetRenderKind();
    const bool metafile = UseMetafileLayers(width, height);
    if (metafile) {
        // Must be emptied, since PaintView prefers the bitmap whenever it has a size and would go
        // on showing the old picture.
        m_viewBitmap.SetSize(0, 0);
        // The tiles have to be laid out before the view is drawn into them.
        BuildLayerTiles(width, height, kind);
        m_document->DrawViewToCache(m_networkLayers, m_ganttLayers, 100.0, 100.0);
        // Remembered so that RenderStaleTiles can tell when tiles still waiting belong to an older
        // layout.
        m_tilesStamp = m_document->GetDrawIndexStamp();
    } else {
        RenderViewBitmap(width, height, kind);
    }
    RenderBands(width, height, kind);
}

void Tpertfm::RenderViewBitmap(double width, double height, int kind)
{
    m_viewBitmap.SetSize(width, height);
    // The cache holds the view at 100 %, drawn a screen at a time as painting first
    // shows each part; painting scales it by the zoom. The parts draw from the layout
    // they were begun on: after a relayout they wait for the refresh that follows.
    // The logic and single-code networks draw a part exactly as the whole page draws
    // it there; the other views are asked for the whole page, clipped to the part (a
    // drawing of their part leaves out the labels of works outside it and starts
    // dotted lines at its edge), and draw only the works whose drawing reaches it.
    const TDrawIndexStamp stamp = m_document->GetDrawIndexStamp();
    const TViewMode view = m_document->GetViewMode();
    const bool partsExact = view == TViewMode::LogicNetwork || view == TViewMode::SingleCodeNetwork;
    const TIntRect page {0, 0, int(width), int(height)};
    // The callback runs later, during painting, so the stamp, kind and page are captured by value.
    m_viewBitmap.DrawWhenShown(
        BitmapCellSize(), [this, kind, stamp, partsExact, page](TLcCanvas *canvas, const QRegion &region) {
            // False reports that nothing was drawn: mixing parts of two layouts in one bitmap
            // would show works torn at the cell edges.
            if (m_document->GetDrawIndexStamp() != stamp)
                return false;
            const QRect area = region.boundingRect();
            // QRect's right() and bottom() name the last pixel inside, while the canvas rectangle
            // ends one past it: an area from 480 that is 480 wide has right() 959 and must end at
            // 960.
            const TIntRect part {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
            canvas->setBrush(TCanvasBrush {m_document->GetBackgroundColor(kind), 0});
            canvas->fillRect(part);
            const TIntRect drawn = partsExact ? part : page;
            TPertDrawMode mode;
            mode.Set(canvas, kind, 100.0, 100.0);
            mode.SetClipRect(drawn.left, drawn.top, drawn.right, drawn.bottom);
            m_document->DrawViewDirect(mode);
            return true;
        });
}

// Lays out the tiles of both layer sets. The set that the current view paints from is cut into
// cells of a screen, the other gets a cell as large as the whole area; afterwards it is settled
// which layers record at once and which wait until they are shown.
void Tpertfm::BuildLayerTiles(double width, double height, int kind)
{
    const QSize screen = ScreenSize();
    // The area spans at least two screens each way: a page 1000 wide on a screen 1920 wide gets
    // 3840.
    const double areaWidth = std::max(width, 2.0 * screen.width());
    const double areaHeight = std::max(height, 2.0 * screen.height());
    const bool gantt = m_document->GetViewMode() == TViewMode::Gantt;
    const double netCellW = gantt ? areaWidth : screen.width();
    const double netCellH = gantt ? areaHeight : screen.height();
    const double ganttCellW = gantt ? screen.width() : areaWidth;
    const double ganttCellH = gantt ? screen.height() : areaHeight;
    m_networkLayers.BuildTiles(kind, 100.0, 100.0, netCellW, netCellH, areaWidth, areaHeight);
    m_ganttLayers.BuildTiles(kind, 100.0, 100.0, ganttCellW, ganttCellH, areaWidth, areaHeight);
    // A large page's works and nodes, and the Gantt chart's cells, bars and links, are
    // recorded tile by tile as painting reaches them.
    for (int layer : {3, 4})
        m_networkLayers.GetLayer(layer).SetRecordsWhenShown(m_recordTilesWhenShown);
    for (int layer : {3, 4, 5})
        m_ganttLayers.GetLayer(layer).SetRecordsWhenShown(m_recordTilesWhenShown && gantt);
    // So are the scale rows and the frame of the Gantt chart and the time-scaled
    // network, in columns a screen wide (a long project's page is very wide), and the
    // grid lines with them.
    const TViewMode view = m_document->GetViewMode();
    const bool columns = m_recordTilesWhenShown
        && (view == TViewMode::Gantt || view == TViewMode::TimeScaledLogicNetwork
            || view == TViewMode::TimeScaledNetwork);
    for (int layer : {0, 1}) {
        // Scale and frame layers are taken from the set that the current view paints from.
        TCacheMetaList &shown = gantt ? m_ganttLayers.GetLayer(layer) : m_networkLayers.GetLayer(layer);
        // Replaces the screen-sized cells laid out above by columns over the full height, so one
        // column holds the whole frame at its place along the time axis.
        if (columns)
            shown.BuildTiles(kind, 100.0, 100.0, screen.width(), int(areaHeight), int(areaWidth), int(areaHeight));
        // Set in both cases, so that a flag left from an earlier view does not stay on.
        shown.SetRecordsWhenShown(columns);
        (gantt ? m_networkLayers.GetLayer(layer) : m_ganttLayers.GetLayer(layer)).SetRecordsWhenShown(false);
    }
}

// Gives up the drawing that still waits in both layer sets and in the view bitmap, whichever of
// them is in use; parts already drawn are not the target.
void Tpertfm::DropDeferredTiles()
{
    m_networkLayers.DropDeferredRecordings();
    m_ganttLayers.DropDeferredRecordings();
    m_viewBitmap.DropWaitingCells();
}

// Shared by the top band and the fixed corner, so that the two have the same height where they
// meet.
double Tpertfm::GetTopBandHeight() const
{
    return m_document->GetTopScaleHeight() + m_document->GetBorderWidth()
        + MmToCanvasPixelsX(m_backCanvas.get(), m_document->GetFrameLineWidth());
}

void Tpertfm::RenderBands(double width, double height, int kind)
{
    const bool metafile = UseMetafileLayers(width, height);
    RenderBottomBand(width, kind);
    // Kept in a member and read before RenderTopBand, which tests it; painting then goes by the
    // same setting the band was built with, even if the stored setting changes in between.
    m_showTopScale = TPertInifile::ReadShowTopScale();
    RenderTopBand(width, kind, metafile);
    if (m_document->GetViewMode() == TViewMode::Gantt) {
        RenderFixedColumns(kind, metafile);
        RenderFixedCorner(kind);
    }
}

void Tpertfm::SizeBottomBand(double width)
{
    // Without a current resource the band gets no size, and both its rendering and its painting
    // skip it.
    if (m_document->GetAllocation().currentResource.name.isEmpty()) {
        m_bottomBand.SetSize(0, 0);
        return;
    }
    const double rowMm = m_document->GetResourceChartRowHeight() + m_document->Settings().Resgra.Gap;
    // Painting scales the bitmap by the zoom, so the width is divided by it here: 2000 at a zoom
    // of 50 makes a bitmap 4000 wide, which is drawn 2000 wide.
    m_bottomBand.SetSize(width * 100.0 / m_zoom, MmToScreenPixels(rowMm));
}

void Tpertfm::RenderBottomBand(double width, int kind)
{
    SizeBottomBand(width);
    if (IsEmpty(m_bottomBand))
        return;
    TLcCanvas *canvas = m_bottomBand.GetCanvas();
    FillBackground(canvas, m_document->GetBackgroundColor(kind), m_bottomBand.GetWidth(), m_bottomBand.GetHeight());
    const TPertDrawMode mode = BitmapMode(m_bottomBand, kind);
    m_document->DrawCurrentResource(TPosition2D(m_document->GetLeftOriginMm(), 0.0), mode);
    DrawSeparator(canvas, int(m_document->GetOrigin().x), 2, m_bottomBand.GetWidth(), 2);
}

void Tpertfm::SizeTopBand(double width)
{
    m_topBand.SetSize(width * 100.0 / m_zoom, GetTopBandHeight());
}

void Tpertfm::RenderTopBand(double width, int kind, bool metafile)
{
    // With recorded layers the pinned scale is replayed from layer 0 by PaintTopBandTiles, so no
    // bitmap is kept for it.
    if (metafile || !m_showTopScale) {
        m_topBand.SetSize(0, 0);
        return;
    }
    SizeTopBand(width);
    if (IsEmpty(m_topBand))
        return;
    TLcCanvas *canvas = m_topBand.GetCanvas();
    FillBackground(canvas, m_document->GetBackgroundColor(kind), m_topBand.GetWidth(), m_topBand.GetHeight());
    const TPertDrawMode mode = BitmapMode(m_topBand, kind);
    // Without a grid the band shows just its background and the separator.
    if (Tpertgrid *grid = m_document->GetCurrentGrid()) {
        const TPertgraFrameDocument frameDocument(*m_document);
        TGridLine lines;
        grid->DrawTopScaleRows(ScreenPixelsToMm(1.5 * m_document->GetBorderWidth()), frameDocument, true, lines, mode);
    }
    const int y = m_topBand.GetHeight() - 2;
    DrawSeparator(canvas, int(m_document->GetOrigin().x), y, int(m_document->GetDrawingRight()), y);
}

// Draws the same picture for both forms of the cache, the bitmap and the recorded tile; the mode
// carries the canvas and the kind.
void Tpertfm::DrawFixedColumns(const TPertDrawMode &mode, double width, double height)
{
    FillBackground(mode.canvas, m_document->GetBackgroundColor(mode.kind), int(width), int(height));
    m_document->GetGantt().DrawFixedCells(0.0, mode);
    const TPertgraFrameDocument frameDocument(*m_document);
    // Without a grid the separator runs from the very top.
    double top = 0.0;
    if (Tpertgrid *grid = m_document->GetCurrentGrid())
        top = grid->GetChartTop(frameDocument);
    DrawSeparator(mode.canvas, int(width) - 2, int(top), int(width) - 2, int(height));
}

void Tpertfm::RenderFixedColumns(int kind, bool metafile)
{
    const Tgantt &gantt = m_document->GetGantt();
    const double width = gantt.GetFixedColumnsWidth();
    // A negative bottom would give the cache a negative height; it becomes an empty one instead.
    const double height = std::max(0.0, gantt.GetRowsBottom());
    if (metafile) {
        // The empty bitmap sends PaintFixedColumns and GetFixedColumnsSize to the tile.
        m_fixedColumns.SetSize(0, 0);
        // Cell and area have the same size, so this single tile holds all the fixed columns.
        // Drawing into it must happen between OpenCanvas and CloseCanvas.
        m_fixedColumnsTile.SetTile(kind, 100.0, 100.0, 0.0, 0.0, width, height, width, height);
        m_fixedColumnsTile.OpenCanvas(100.0, 100.0);
        DrawFixedColumns(m_fixedColumnsTile.GetDrawMode(), width, height);
        m_fixedColumnsTile.CloseCanvas();
        return;
    }
    m_fixedColumns.SetSize(width, height);
    if (IsEmpty(m_fixedColumns))
        return;
    DrawFixedColumns(BitmapMode(m_fixedColumns, kind), m_fixedColumns.GetWidth(), m_fixedColumns.GetHeight());
}

// The corner is kept as a bitmap even when the layers are recorded, because PaintFixedColumns
// draws it from there in both cases.
void Tpertfm::RenderFixedCorner(int kind)
{
    const double width = m_document->GetGantt().GetFixedColumnsWidth();
    m_fixedCorner.SetSize(width, GetTopBandHeight());
    if (IsEmpty(m_fixedCorner))
        return;
    TLcCanvas *canvas = m_fixedCorner.GetCanvas();
    const int w = m_fixedCorner.GetWidth();
    const int h = m_fixedCorner.GetHeight();
    FillBackground(canvas, m_document->GetBackgroundColor(kind), w, h);
    m_document->GetGantt().DrawFixedHeader(TPosition2D(0.0, 0.0), *m_document, BitmapMode(m_fixedCorner, kind));
    DrawSeparator(canvas, 0, h - 2, w, h - 2);
    DrawSeparator(canvas, w - 2, 0, w - 2, h);
}

void Tpertfm::GetTopBandSize(int &width, int &height) const
{
    width = m_topBand.GetWidth();
    height = m_topBand.GetHeight();
}

// Answers from whichever cache of the columns is in use, at 100 %; outside the Gantt view, or
// without a document, both sizes are zero.
void Tpertfm::GetFixedColumnsSize(double &width, double &height) const
{
    width = 0.0;
    height = 0.0;
    if (!m_document || m_document->GetViewMode() != TViewMode::Gantt)
        return;
    if (m_fixedColumns.GetWidth() != 0) {
        width = m_fixedColumns.GetWidth();
        height = m_fixedColumns.GetHeight();
        return;
    }
    const QSizeF size = m_fixedColumnsTile.GetPixelSize();
    width = size.width();
    height = size.height();
}

// ---- painting ----

void Tpertfm::PaintView()
{
    if (!m_document)
        return;
    const std::int32_t background = m_document->GetBackgroundColor(0);
    QWidget *box = scbox->viewport();
    QPalette palette = box->palette();
    const QColor boxColor = colors::toQColor(background);
    // Setting a palette makes Qt schedule another repaint, so doing it on each paint would keep
    // the window repainting without end.
    if (palette.color(box->backgroundRole()) != boxColor) {
        palette.setColor(QPalette::Window, boxColor);
        palette.setColor(QPalette::Base, boxColor);
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    UpdateScrollBars();
    PrepareBackBuffer();
    TLcCanvas *canvas = m_backCanvas.get();
    // Beyond the drawing the scroll box's own colour shows.
    canvas->setBrush(TCanvasBrush {background, 0});
    // The canvas works in page coordinates while the buffer holds just a part of the page, so the
    // fill starts at the buffer's origin and not at zero.
    canvas->fillRect(TIntRect {m_backOrigin.x(), m_backOrigin.y(), m_backOrigin.x() + m_backBuffer.width(),
        m_backOrigin.y() + m_backBuffer.height()});

    // Has to come before the bitmap is tested: rendering the caches again may switch between
    // bitmap and tiles.
    RenderStaleTiles();
    if (!IsEmpty(m_viewBitmap)) {
        m_viewBitmap.DrawZoomed(canvas, 0.0, 0.0, m_zoom);
    } else if (m_document->GetViewMode() == TViewMode::Gantt) {
        // Layer 2 is painted first and so lies under the others. The order within the list is the
        // stacking order, not the numbering.
        m_document->DrawWithScaleFiguresHeld([&] {
            for (int layer : {2, 0, 1, 3, 4, 5})
                PaintLayer(m_ganttLayers.GetLayer(layer), canvas);
        });
    } else {
        m_document->DrawWithScaleFiguresHeld([&] {
            for (int layer : {2, 0, 1, 3, 4})
                PaintLayer(m_networkLayers.GetLayer(layer), canvas);
        });
    }
    // Painted after the view and before the bands, so that the pinned scale and columns cover a
    // selection scrolled beneath them.
    PaintSelection(canvas);
    PaintTopBand(canvas);
    PaintBottomBand(canvas);
    m_paintPending = false;
    ++PaintCounter;
}

// Replays the tiles that meet the window. The scroll position is turned back into page pixels at
// 100 %, because tiles are placed and tested at that scale.
void Tpertfm::PaintLayer(TCacheMetaList &layer, TLcCanvas *canvas)
{
    // The lower bound keeps a zoom of zero from dividing by zero below.
    const double s = std::max(m_zoom / 100.0, 0.00001);
    const int h = GetHorizontalScrollBar()->value();
    const int v = GetVerticalScrollBar()->value();
    const QSize visible = scbox->viewport()->size();
    // At a zoom of 50, a scroll position of 300 and a viewport 800 wide cover page pixels 600 to
    // 2200.
    const TIntRect rect {int(h / s), int(v / s), int((h + visible.width()) / s), int((v + visible.height()) / s)};
    // The parts of a tile meeting the window a pixel of the screen wider all round.
    const int margin = int(std::ceil(1.0 / s)) + 1;
    // At a zoom of 50 the margin is 2 + 1 = 3 page pixels. It makes up for the truncation above,
    // which could otherwise leave a thin gap at the window's edge.
    const TIntRect shown {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        if (!tile->Intersects(rect))
            continue;
        // A waiting tile must record the shown part first, or the draw that follows would have
        // nothing to replay there.
        tile->RecordDeferredMeeting(shown);
        tile->DrawMeeting(0.0, 0.0, canvas, s, shown);
    }
}

void Tpertfm::RenderStaleTiles()
{
    // Waiting tiles draw from the layout they were placed from; after a relayout
    // (or while one runs) the caches are rendered again.
    const bool waiting = m_document->GetViewMode() == TViewMode::Gantt ? m_ganttLayers.HasDeferredTiles()
                                                                       : m_networkLayers.HasDeferredTiles();
    // Nothing to do when no tile of the current view waits, when the bitmap is shown, or when the
    // layout is still the one the tiles came from. RenderCaches stores the new stamp, so the next
    // paint passes here without rendering again.
    if (!waiting || !IsEmpty(m_viewBitmap) || m_document->GetDrawIndexStamp() == m_tilesStamp)
        return;
    double width = 0.0;
    double height = 0.0;
    GetPageSizePixels(width, height);
    RenderCaches(width, height);
}

void Tpertfm::PaintSelection(TLcCanvas *canvas)
{
    const TViewMode view = m_document->GetViewMode();
    if (view == TViewMode::Gantt) {
        // Recorded anew on each paint instead of being part of the view's cache, so a changed
        // selection needs no new rendering of the chart. It is recorded at 100 % and scaled on
        // replay, while the network views below draw straight at the zoom.
        m_selectionTile.SetTile(
            1, 100.0, 100.0, 0.0, 0.0, paintbox->width(), paintbox->height(), paintbox->width(), paintbox->height());
        m_selectionTile.OpenCanvas(100.0, 100.0);
        m_document->DrawSelection(m_selectionTile.GetDrawMode());
        m_selectionTile.CloseCanvas();
        m_selectionTile.Draw(0.0, 0.0, canvas, m_zoom / 100.0);
        return;
    }
    // These views show no selection.
    if (view == TViewMode::ResourceChart || view == TViewMode::SingleCodeNetwork || view == TViewMode::SlopeChart
        || view == TViewMode::ManagementCurve)
        return;
    TPertDrawMode mode;
    mode.Set(canvas, 0, m_zoom, m_zoom);
    m_document->DrawSelection(mode);
}

void Tpertfm::PaintTopBand(TLcCanvas *canvas)
{
    const TViewMode view = m_document->GetViewMode();
    const int v = GetVerticalScrollBar()->value();
    const int chartTop = int(m_zoom * m_document->GetOrigin().y / 100.0);
    // The scale is pinned once its place on the page has scrolled out at the top: at a zoom of 50
    // and an origin y of 200 that is beyond a scroll position of 100. Until then the view's own
    // scale is visible.
    const bool pinned = m_showTopScale && chartTop < v;
    if (view == TViewMode::TimeScaledLogicNetwork || view == TViewMode::TimeScaledNetwork) {
        if (!pinned)
            return;
        if (!IsEmpty(m_topBand))
            m_topBand.DrawZoomed(canvas, 0.0, v, m_zoom);
        else
            PaintTopBandTiles(canvas, m_networkLayers.GetLayer(0));
    } else if (view == TViewMode::Gantt) {
        if (pinned) {
            if (!IsEmpty(m_topBand))
                m_topBand.DrawZoomed(canvas, 0.0, v, m_zoom);
            else
                PaintTopBandTiles(canvas, m_ganttLayers.GetLayer(0));
        }
        // Painted after the top band, so that the corner covers the scale running beneath it.
        PaintFixedColumns(canvas);
    }
}

void Tpertfm::FillTopBandBackground(TLcCanvas *canvas)
{
    const double s = m_zoom / 100.0;
    const int v = GetVerticalScrollBar()->value();
    const int left = int(m_document->GetOrigin().x * s);
    const int right = int(m_document->GetDrawingRight() * s);
    // The scroll position is in screen pixels and stays unscaled, while the band's height follows
    // the zoom: 400 + (60 + 10) * 0.5 = 435.
    const int bottom = int(v + (m_document->GetTopScaleHeight() + m_document->GetBorderWidth()) * s);
    canvas->setBrush(TCanvasBrush {m_document->GetBackgroundColor(GetRenderKind()), 0});
    canvas->fillRect(TIntRect {left, 0, right, bottom});
    DrawSeparator(canvas, left, bottom - 2, right, bottom - 2);
}

void Tpertfm::PaintTopBandTiles(TLcCanvas *canvas, TCacheMetaList &layer0)
{
    const double s = m_zoom / 100.0;
    const int h = GetHorizontalScrollBar()->value();
    const int v = GetVerticalScrollBar()->value();
    FillTopBandBackground(canvas);
    const double ss = std::max(s, 0.00001);
    // The vertical scroll position is left out on purpose: the scale rows are recorded at the top
    // of the page, and tiles have to be looked up there, not where the window stands.
    const TIntRect rect {int(h / ss), 0, int((h + scbox->width()) / ss), int(scbox->height() / ss)};
    const double shift = std::trunc(m_document->GetOrigin().y - m_document->GetBorderWidth());
    // Shifts the tiles so that the scale meets the window's top edge. With an origin y of 210, a
    // border of 10, a zoom of 50 and a scroll position of 400, y is 400 - 100 = 300, and page
    // pixel 200 lands at 300 + 100 = 400.
    const int y = int(v - shift * s);
    for (int i = 0; i < layer0.GetTileCount(); ++i) {
        TCacheMeta *tile = layer0.GetTile(i);
        if (!tile->Intersects(rect))
            continue;
        // Recorded whole, unlike in PaintLayer, because the tile is also drawn whole.
        tile->RecordDeferred();
        tile->Draw(0.0, y, canvas, s);
    }
}

void Tpertfm::PaintFixedColumns(TLcCanvas *canvas)
{
    const double s = m_zoom / 100.0;
    const int h = GetHorizontalScrollBar()->value();
    const int v = GetVerticalScrollBar()->value();
    const Tgantt &gantt = m_document->GetGantt();
    // Left edge of the table in zoomed pixels, to be compared with the scroll position, which is
    // in the same unit.
    const int tableLeft = int(gantt.GetFixedColumnsLeft(std::trunc(m_document->GetOrigin().x)) * s);
    // The table is in view: the cached view already shows it.
    if (tableLeft >= h)
        return;
    const int bodyTop = int(gantt.GetBodyOrigin().y * s);
    if (!IsEmpty(m_fixedColumns)) {
        const double zoomedWidth = m_fixedColumns.GetWidth() * s;
        const double zoomedHeight = m_fixedColumns.GetHeight() * s;
        // Drawn at the scroll position h, so the columns stick to the window's left edge while
        // they still scroll vertically with the page; the clip starts at the body and keeps them
        // off the header.
        m_fixedColumns.DrawClipped(canvas, h, 0.0, h, bodyTop, h + zoomedWidth, bodyTop + zoomedHeight, m_zoom);
    } else {
        const QSizeF size = m_fixedColumnsTile.GetPixelSize();
        // The clip must be restored before the corner is drawn, which lies above the body and
        // would be cut away.
        canvas->saveClip();
        canvas->intersectClipRect(
            TIntRect {h, bodyTop, int(h + size.width() * s), int(bodyTop + size.height() * s)});
        m_fixedColumnsTile.Draw(h, 0.0, canvas, s);
        canvas->restoreClip();
    }
    const int chartTop = int(m_zoom * m_document->GetOrigin().y / 100.0);
    // The corner stays at the chart's top until that scrolls out and then sticks to the window:
    // with a chart top of 100 it is drawn at 100 for v = 0 and at 250 for v = 250. Coming last, it
    // covers the column cells that pass under it.
    m_fixedCorner.DrawZoomed(canvas, h, std::max(v, chartTop), m_zoom);
}

void Tpertfm::PaintBottomBand(TLcCanvas *canvas)
{
    if (IsEmpty(m_bottomBand))
        return;
    const int v = GetVerticalScrollBar()->value();
    // Adding v ties the band to the window instead of the page: with v = 300, a box 600 high and a
    // band 80 high its top is at 300 + 600 - 20 - 80 = 800.
    m_bottomBand.DrawZoomed(canvas, 0.0, v + scbox->height() - 20 - m_bottomBand.GetHeight(), m_zoom);
}
