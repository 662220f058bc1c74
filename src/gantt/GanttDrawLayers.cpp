#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "network/Pertgra.h"
#include "network/PertgraFrameDocument.h"
#include "render/CacheMeta.h"
#include "render/GridLine.h"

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
    DrawRowCells(rows, cache.GetLayer(CellsLayer));
    DrawMergedCells(rows, cache.GetLayer(CellsLayer));
    const double left = document.GetLeftOriginMm();
    const double right = document.GetRightEdge(left);
    DrawBars(rows, right, document, cache.GetLayer(BarsLayer));
    DrawLinks(rows, document, cache.GetLayer(LinksLayer));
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
