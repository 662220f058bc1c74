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

enum GanttLayer { ScaleRowsLayer = 0, FurnitureLayer, GridLinesLayer, CellsLayer, BarsLayer, LinksLayer };

} // namespace

void Tgantt::Draw(TGanttMeta &cache, const Tpertgra &document) const
{
    const double h = document.GetDrawingBottom();
    if (document.IsEmpty() || document.GetViewMode() != 0 || SameDouble(h, 0.0, 8))
        return;
    const TPosition2D origin(document.GetLeftOrigin(), document.GetOrigin().y);
    DrawFrame(origin, h, document, cache);
    DrawRows(document, cache);
}

void Tgantt::DrawFrame(const TPosition2D &origin, double rowsHeight, const Tpertgra &document, TGanttMeta &cache) const
{
    TCacheMetaList &furniture = cache.GetLayer(FurnitureLayer);
    TCacheMeta *first = furniture.GetFirstTile();
    if (!first)
        return;
    const double heightMm = ScreenPixelsToMm(rowsHeight);
    if (furniture.RecordsWhenShown()) {
        if (document.gridShown)
            document.DeferScaleRowsAndGridLines(
                true, origin, heightMm, origin.y, cache.GetLayer(ScaleRowsLayer), cache.GetLayer(GridLinesLayer));
        document.DeferTileDrawing(furniture, [this, &document, origin, rowsHeight](const TPertDrawMode &mode) {
            DrawFurniture(origin, rowsHeight, document, mode);
        });
        return;
    }
    first->ResetBounds();
    if (document.gridShown) {
        TGridLine lines;
        grid.BuildGridLines(origin, heightMm, TPertgraFrameDocument(document), lines);
        document.DrawScaleRowsLayer(origin.y, lines, cache);
        document.DrawGridLinesLayer(true, lines, cache.GetLayer(GridLinesLayer));
    }
    DrawFurniture(origin, rowsHeight, document, first->GetDrawMode());
}

void Tgantt::DrawFurniture(
    const TPosition2D &origin, double rowsHeight, const Tpertgra &document, const TPertDrawMode &mode) const
{
    if (document.gridShown) {
        // The top rows, which report the grid lines, are drawn into their own layer.
        TGridLine unreported;
        grid.Draw(origin, ScreenPixelsToMm(rowsHeight), false, false, unreported, TPertgraFrameDocument(document), mode);
    }
    const TPosition2D o = document.GetOrigin();
    const double right = document.GetDrawingRight();
    DrawBorder(o, right, rowsHeight, document, mode);
    DrawTitle(o, right, document, mode);
    if (document.PertgraSetRef().Resgra.UnderGantt)
        document.DrawResourceChart(document.OffsetBelowTopScale(origin, rowsHeight), mode);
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
    // The rows' cells meeting each tile, then the merged cells each in the first tile
    // it meets.
    std::vector<std::vector<TGanttCell>> merged(std::size_t(layer.GetTileCount()));
    std::list<TGanttCell> pending;
    rows.CopyMergedCellsToList(pending);
    TLcCanvas *measuring = layer.GetTileCount() > 0 ? layer.GetTile(0)->GetDrawMode().canvas : nullptr;
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        const TIntRect clip = tile->GetDrawModeOn(measuring).GetClipRectScreen();
        const TIntRect rowCells = VisitRowCellsInClip(rows, clip, {});
        tile->ExtendBounds(rowCells);
        for (auto it = pending.begin(); it != pending.end();) {
            const TIntRect r = it->GetRect(columns);
            if (r.right >= clip.left && r.bottom >= clip.top && clip.right >= r.left && clip.bottom >= r.top) {
                tile->ExtendBounds(r);
                merged[std::size_t(i)].push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        if (rowCells == TIntRect {} && merged[std::size_t(i)].empty())
            continue;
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
    const double rightPx = MmToScreenPixels(right);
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
    const TCacheMeta *first = layer.GetFirstTile();
    if (!document.IsRelationLinesShown() || !first)
        return;
    // Each row's links in every tile their box meets.
    const double x0 = document.AlignToScaleStart(document.GetLeftOriginMm());
    const TPertDrawMode c0 = first->GetDrawMode();
    // As in DrawLinks, a single tile takes only the links that meet its cell.
    const bool single = layer.GetTileCount() == 1;
    const TIntRect clip = first->GetCellRect();
    std::vector<std::vector<int>> byTile(std::size_t(layer.GetTileCount()));
    for (int i = 0; i < rows.GetCount(); ++i) {
        const TGanttEdgeRow *row = rows.GetRow(i);
        if (!row->work || row->GetLinks().empty())
            continue;
        const TIntRect box = GetRowLinksRect(*row, x0, document, c0);
        if (single
            && (box.right < clip.left || box.left > clip.right || box.bottom < clip.top || box.top > clip.bottom))
            continue;
        for (int k : layer.GetTileIndexesInRect(box.left, box.top, box.right, box.bottom))
            byTile[std::size_t(k)].push_back(i);
    }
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
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        tile->ExtendBounds(DrawRowCellsInClip(list, tile->GetDrawMode()));
    }
}

void Tgantt::DrawMergedCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const
{
    std::list<TGanttCell> pending;
    list.CopyMergedCellsToList(pending);
    for (int i = 0; i < layer.GetTileCount() && !pending.empty(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        tile->ExtendBounds(DrawCellsInClip(pending, true, true, tile->GetDrawMode()));
    }
}

void Tgantt::DrawBars(
    const TListGanttEdgeRow &list, double right, const Tpertgra &document, TCacheMetaList &layer) const
{
    if (layer.GetTileCount() == 0)
        return;
    std::list<TGanttEdgeRow *> pending;
    list.CopyRowsToList(pending);
    for (int i = 0; i < layer.GetTileCount() && !pending.empty(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        tile->ExtendBounds(DrawBarsInTile(pending, right, document, tile->GetDrawMode()));
    }
}

void Tgantt::DrawLinks(const TListGanttEdgeRow &list, const Tpertgra &document, const TCacheMetaList &layer) const
{
    const TCacheMeta *first = layer.GetFirstTile();
    if (!document.IsRelationLinesShown() || !first)
        return;
    const double x0 = document.AlignToScaleStart(document.GetLeftOriginMm());
    const TPertDrawMode c0 = first->GetDrawMode();
    // A single tile is the window drawn straight: links wholly outside its clip leave
    // nothing on it.
    const bool direct = layer.GetTileCount() == 1;
    const TIntRect clip = first->GetCellRect();
    for (int i = 0; i < list.GetCount(); ++i) {
        const TGanttEdgeRow *row = list.GetRow(i);
        if (!row->work || row->GetLinks().empty())
            continue;
        const TIntRect box = GetRowLinksRect(*row, x0, document, c0);
        if (direct
            && (box.right < clip.left || box.left > clip.right || box.bottom < clip.top || box.top > clip.bottom))
            continue;
        for (const TCacheMeta *tile : layer.GetTilesInRect(box.left, box.top, box.right, box.bottom))
            DrawRowLinks(*row, x0, document, tile->GetDrawMode());
    }
}
