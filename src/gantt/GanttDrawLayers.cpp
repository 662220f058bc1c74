/*
 * Distributes the Gantt view over cached layers, each split into tiles. Furniture, cells, bars and
 * links each go one of two ways: a layer that records when shown gets functions that draw its
 * tiles later, otherwise the drawing happens at once. Row cells are drawn in each tile they meet,
 * merged cells and bars in the first one, and links in each tile their box reaches. Recorded
 * functions refer to this chart and the document, so both must still exist when a tile is finally
 * drawn, and row content is read at that moment.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "network/Pertgra.h"
#include "network/PertgraFrameDocument.h"
#include "render/CacheMeta.h"
#include "render/GridLine.h"

#include <list>
#include <vector>

namespace {

// These are the indexes passed to GetLayer, counted from 0: cells are 3, links 5. Changing the
// order would send content to a different layer of the cache.
enum GanttLayer { ScaleRowsLayer = 0, FurnitureLayer, GridLinesLayer, CellsLayer, BarsLayer, LinksLayer };

} // namespace

void Tgantt::Draw(TGanttMeta &cache, const Tpertgra &document) const
{
    const double h = document.GetDrawingBottom();
    if (document.IsEmpty() || document.GetViewMode() != TViewMode::Gantt || SameDouble(h, 0.0, 8))
        return;
    // x is where the chart part starts; the table's own left edge comes from the document's
    // origin, which DrawFurniture fetches itself.
    const TPosition2D origin(document.GetLeftOrigin(), document.GetOrigin().y);
    DrawFrame(origin, h, document, cache);
    DrawRows(document, cache);
}

void Tgantt::DrawFrame(const TPosition2D &origin, double rowsHeight, const Tpertgra &document, TGanttMeta &cache) const
{
    TCacheMetaList &furniture = cache.GetLayer(FurnitureLayer);
    // Without a furniture tile the scale rows and grid lines are left out too, as they are handled
    // together with it.
    TCacheMeta *first = furniture.GetFirstTile();
    if (!first)
        return;
    const double heightMm = ScreenPixelsToMm(rowsHeight);
    if (furniture.RecordsWhenShown()) {
        if (document.IsGridShown())
            document.DeferScaleRowsAndGridLines(
                true, origin, heightMm, origin.y, cache.GetLayer(ScaleRowsLayer), cache.GetLayer(GridLinesLayer));
        // Origin and height are captured by value, because this call has ended by the time the
        // function runs.
        document.DeferTileDrawing(furniture, [this, &document, origin, rowsHeight](const TPertDrawMode &mode) {
            DrawFurniture(origin, rowsHeight, document, mode);
        });
        return;
    }
    first->ResetBounds();
    if (document.IsGridShown()) {
        TGridLine lines;
        // One `lines` object goes through all three calls, so the order matters: it is filled
        // here, passed to the scale rows, and drawn into the grid layer last.
        grid.BuildGridLines(origin, heightMm, TPertgraFrameDocument(document), lines);
        document.DrawScaleRowsLayer(origin.y, lines, cache);
        document.DrawGridLinesLayer(true, lines, cache.GetLayer(GridLinesLayer));
    }
    DrawFurniture(origin, rowsHeight, document, first->GetDrawMode());
}

void Tgantt::DrawFurniture(
    const TPosition2D &origin, double rowsHeight, const Tpertgra &document, const TPertDrawMode &mode) const
{
    if (document.IsGridShown()) {
        // The top rows, which report the grid lines, are drawn into their own layer.
        TGridLine unreported;
        grid.Draw(origin, ScreenPixelsToMm(rowsHeight), false, false, unreported, TPertgraFrameDocument(document), mode);
    }
    // Border and title enclose the table as well and so start at the document's origin; grid and
    // date line use the chart's `origin`.
    const TPosition2D o = document.GetOrigin();
    const double right = document.GetDrawingRight();
    DrawBorder(o, right, rowsHeight, document, mode);
    DrawTitle(o, right, document, mode);
    if (document.PertgraSetRef().Resgra.UnderGantt)
        document.DrawResourceChart(document.OffsetBelowTopScale(origin, rowsHeight), mode);
    // Comes after the grid and the resource chart so that the line lies over them; annotations
    // follow and lie over the line.
    DrawVanguardLine(rowsHeight, origin, document, mode);
    DrawAnnotations(document, mode);
}

void Tgantt::DrawRows(const Tpertgra &document, TGanttMeta &cache) const
{
    TCacheMetaList &cells = cache.GetLayer(CellsLayer);
    TCacheMetaList &bars = cache.GetLayer(BarsLayer);
    TCacheMetaList &links = cache.GetLayer(LinksLayer);
    const double left = document.GetLeftOriginMm();
    const double right = document.GetRightEdge(left);
    // In both branches the row cells come before the merged cells, which are painted over them.
    // Each layer is asked separately, so one may be recorded while another is drawn at once.
    if (cells.RecordsWhenShown()) {
        DeferCells(document, cells);
    } else {
        DrawRowCells(rows, cells);
        DrawMergedCells(rows, cells);
    }
    if (bars.RecordsWhenShown())
        DeferBars(right, document, bars);
    else
        DrawBars(rows, right, document, bars);
    if (links.RecordsWhenShown())
        DeferLinks(document, links);
    else
        DrawLinks(rows, document, links);
}

void Tgantt::DeferCells(const Tpertgra &document, TCacheMetaList &layer) const
{
    // The tile at index 0 is used below, so an empty layer has to leave here.
    if (layer.GetTileCount() == 0)
        return;
    // The rows' cells meeting each tile, then the merged cells each in the first tile
    // it meets.
    std::vector<std::vector<TGanttCell>> merged = PlaceMergedCells(rows, layer);
    // No tile is being drawn yet, so the first tile's canvas serves to work out the clip of each
    // one.
    TLcCanvas *measuring = layer.GetTile(0)->GetDrawMode().canvas;
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        // The empty function makes this a measuring pass: nothing is drawn, only the area of the
        // rows is returned.
        const TIntRect rowCells = VisitRowCellsInClip(rows, tile->GetDrawModeOn(measuring).GetClipRectScreen(), {});
        tile->ExtendBounds(rowCells);
        // A default rectangle means that no row met the tile; without merged cells either, there
        // is nothing to record.
        if (rowCells == TIntRect {} && merged[std::size_t(i)].empty())
            continue;
        // The merged cells are moved into the function and stay as they are now, while the row
        // cells are looked up again in `rows` when it runs.
        document.DeferTileRecording(*tile, [this, cells = std::move(merged[std::size_t(i)])](const TPertDrawMode &mode) {
            DrawRowCellsInClip(rows, mode);
            DrawCells(cells, true, true, mode);
        });
    }
}

void Tgantt::DeferBars(double right, const Tpertgra &document, TCacheMetaList &layer) const
{
    if (layer.GetTileCount() == 0)
        return;
    // Each row's bar area in the first tile it meets.
    const double left = document.GetLeftOrigin();
    // The right edge is kept in both units: the tile test needs pixels, DrawRowChart millimetres.
    const double rightPx = MmToScreenPixels(right);
    // Indexes and not row pointers, because the rows are looked up only when the tile is drawn; an
    // index that has no row by then is skipped.
    std::list<int> pending;
    for (int i = 0; i < rows.GetCount(); ++i)
        if (rows.GetRow(i))
            pending.push_back(i);
    TLcCanvas *measuring = layer.GetTile(0)->GetDrawMode().canvas;
    for (int i = 0; i < layer.GetTileCount() && !pending.empty(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        const TIntRect clip = tile->GetDrawModeOn(measuring).GetClipRectScreen();
        std::vector<int> shown;
        for (auto it = pending.begin(); it != pending.end();) {
            const TGanttEdgeRow *row = rows.GetRow(*it);
            // The row leaves the list at the first tile it meets, and that tile's bounds grow to
            // the row's full area. With tiles from 0 to 1000 and 1000 to 2000, a row from 200 to
            // 1800 is recorded once, in the first.
            if (row->IntersectsRect(clip.left, clip.top, clip.right, clip.bottom, left, rightPx)) {
                tile->ExtendBounds(row->GetPixelRect(left, rightPx));
                shown.push_back(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        if (shown.empty())
            continue;
        document.DeferTileRecording(*tile,
            [this, &document, right, leftMm = ScreenPixelsToMm(left), shown = std::move(shown)](
                const TPertDrawMode &mode) {
                for (const int index : shown)
                    if (const TGanttEdgeRow *row = rows.GetRow(index))
                        DrawRowChart(*row, leftMm, right, document, mode);
            });
    }
}

void Tgantt::DeferLinks(const Tpertgra &document, TCacheMetaList &layer) const
{
    // PlaceRowLinks needs a first tile, so this test has to come before it.
    if (!document.IsRelationLinesShown() || !layer.GetFirstTile())
        return;
    const double x0 = document.AlignToScaleStart(document.GetLeftOriginMm());
    std::vector<std::vector<int>> byTile = PlaceRowLinks(rows, x0, document, layer);
    for (int k = 0; k < layer.GetTileCount(); ++k) {
        if (byTile[std::size_t(k)].empty())
            continue;
        document.DeferTileRecording(*layer.GetTile(k),
            [this, &document, x0, shown = std::move(byTile[std::size_t(k)])](const TPertDrawMode &mode) {
                for (const int index : shown)
                    if (const TGanttEdgeRow *row = rows.GetRow(index))
                        DrawRowLinks(*row, x0, document, mode);
            });
    }
}

void Tgantt::DrawRowCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const
{
    // Each tile walks the whole list with its own clip, so a row reaching over two tiles is drawn
    // in both.
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        tile->ExtendBounds(DrawRowCellsInClip(list, tile->GetDrawMode()));
    }
}

void Tgantt::DrawMergedCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const
{
    // PlaceMergedCells has already extended the tiles' bounds, so the loop below only draws.
    const std::vector<std::vector<TGanttCell>> merged = PlaceMergedCells(list, layer);
    for (int i = 0; i < layer.GetTileCount(); ++i)
        if (!merged[std::size_t(i)].empty())
            DrawCells(merged[std::size_t(i)], true, true, layer.GetTile(i)->GetDrawMode());
}

// Gives each merged cell to the first tile it meets, judged by its rectangle in the chart's
// current columns. Touching counts: a cell from 500 to 600 goes to a tile ending at 500 if that
// one comes first. Cells that meet no tile are dropped.
std::vector<std::vector<TGanttCell>> Tgantt::PlaceMergedCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const
{
    // One entry for each tile, even if it stays empty, so callers may index the result by tile
    // number.
    std::vector<std::vector<TGanttCell>> byTile(std::size_t(layer.GetTileCount()));
    std::list<TGanttCell> pending;
    list.CopyMergedCellsToList(pending);
    if (pending.empty() || layer.GetTileCount() == 0)
        return byTile;
    TLcCanvas *measuring = layer.GetTile(0)->GetDrawMode().canvas;
    for (int i = 0; i < layer.GetTileCount() && !pending.empty(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        const TIntRect clip = tile->GetDrawModeOn(measuring).GetClipRectScreen();
        for (auto it = pending.begin(); it != pending.end();) {
            const TIntRect r = it->GetRect(columns);
            if (r.right >= clip.left && r.bottom >= clip.top && clip.right >= r.left && clip.bottom >= r.top) {
                tile->ExtendBounds(r);
                // The cell is moved out of the list before its emptied element is erased; its
                // rectangle was taken beforehand.
                byTile[std::size_t(i)].push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    return byTile;
}

void Tgantt::DrawBars(
    const TListGanttEdgeRow &list, double right, const Tpertgra &document, TCacheMetaList &layer) const
{
    if (layer.GetTileCount() == 0)
        return;
    // The list is shared by all tiles and shrinks in DrawBarsInTile, so the loop ends early once
    // each row has found its tile.
    std::list<TGanttEdgeRow *> pending;
    list.CopyRowsToList(pending);
    for (int i = 0; i < layer.GetTileCount() && !pending.empty(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        tile->ExtendBounds(DrawBarsInTile(pending, right, document, tile->GetDrawMode()));
    }
}

void Tgantt::DrawLinks(const TListGanttEdgeRow &list, const Tpertgra &document, const TCacheMetaList &layer) const
{
    if (!document.IsRelationLinesShown() || !layer.GetFirstTile())
        return;
    const double x0 = document.AlignToScaleStart(document.GetLeftOriginMm());
    const std::vector<std::vector<int>> byTile = PlaceRowLinks(list, x0, document, layer);
    for (int k = 0; k < layer.GetTileCount(); ++k) {
        if (byTile[std::size_t(k)].empty())
            continue;
        const TPertDrawMode mode = layer.GetTile(k)->GetDrawMode();
        // The row is used without a null test, since the index comes from PlaceRowLinks, which has
        // just read that row from the same list.
        for (const int index : byTile[std::size_t(k)])
            DrawRowLinks(*list.GetRow(index), x0, document, mode);
    }
}

// Lists for each tile the rows whose links reach it. The layer must have at least one tile,
// because the first one's draw mode is used to measure the boxes; both callers check this.
std::vector<std::vector<int>> Tgantt::PlaceRowLinks(
    const TListGanttEdgeRow &list, double x0, const Tpertgra &document, const TCacheMetaList &layer) const
{
    std::vector<std::vector<int>> byTile(std::size_t(layer.GetTileCount()));
    const TCacheMeta *first = layer.GetFirstTile();
    const TPertDrawMode c0 = first->GetDrawMode();
    // A single tile is the window drawn straight: links wholly outside its clip leave
    // nothing on it.
    const bool direct = layer.GetTileCount() == 1;
    const TIntRect clip = first->GetCellRect();
    for (int i = 0; i < list.GetCount(); ++i) {
        const TGanttEdgeRow *row = list.GetRow(i);
        // Rows without a work or without links have no box to place.
        if (!row->work || row->GetLinks().empty())
            continue;
        const TIntRect box = GetRowLinksRect(*row, x0, document, c0);
        if (direct
            && (box.right < clip.left || box.left > clip.right || box.bottom < clip.top || box.top > clip.bottom))
            continue;
        // Unlike a bar, a row's links are entered in each tile their box meets, and each tile then
        // draws them. Rows are walked in order, so the indexes within a tile ascend and the
        // drawing order is the same everywhere.
        for (const int k : layer.GetTileIndexesInRect(box.left, box.top, box.right, box.bottom))
            byTile[std::size_t(k)].push_back(i);
    }
    return byTile;
}
