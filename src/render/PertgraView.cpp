// The view composition of a project document: which view draws what, in which
// order, into which layer of the drawing cache.
#include "network/Pertgra.h"

#include "foundation/CanvasProy.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/NetworkBounds.h"
#include "network/PassShares.h"
#include "network/PertThd.h"
#include "network/PertgraFrameDocument.h"
#include "network/Vertex.h"
#include "platform/Dpi.h"
#include "platform/NullCanvas.h"
#include "render/AuxCharts.h"
#include "render/CacheMeta.h"
#include "render/ChartTitle.h"
#include "render/GridLine.h"
#include "render/WorkParts.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <thread>
#include <unordered_map>

namespace {

// The title split at line breaks, first line first.
QStringList TitleLines(const QString &title)
{
    return title.split(QStringLiteral("\r\n"));
}

} // namespace

void Tpertgra::DrawView(TPertMeta &network, TGanttMeta &ganttSet)
{
    switch (viewMode) {
    case TViewMode::Gantt:
        // Every bar and date cell converts dates along the scale.
        DrawWithScaleFiguresHeld([&] { gantt.Draw(ganttSet, *this); });
        return;
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::TimeScaledNetwork:
        DrawTimeScaledNetwork(network);
        return;
    case TViewMode::LogicNetwork:
    case TViewMode::ResourceChart:
    case TViewMode::SingleCodeNetwork:
    case TViewMode::SlopeChart:
    case TViewMode::ManagementCurve:
        break;
    default:
        return;
    }
    TCacheMeta *tile = network.GetLayer(1).GetFirstTile();
    if (!tile)
        return;
    tile->ResetBounds();
    const TPertDrawMode mode = tile->GetDrawMode();
    // A tile drawing straight onto the caller's canvas shows only its clip, when one
    // is set; a cache tile records the whole area.
    const TIntRect clip = mode.GetClipRectScreen();
    const bool clipped = tile->GetAttachedDrawMode() && clip.width() > 0 && clip.height() > 0;
    const TIntRect *shown = clipped ? &clip : nullptr;
    switch (viewMode) {
    case TViewMode::LogicNetwork:
        logicLayout.Draw(mode, shown);
        break;
    case TViewMode::ResourceChart:
        DrawResourceChartView(mode);
        break;
    case TViewMode::SingleCodeNetwork:
        DrawSingleCodeNetwork(mode, shown);
        break;
    case TViewMode::SlopeChart:
        DrawScheduleSlopeChart(*this, mode);
        break;
    case TViewMode::ManagementCurve:
        DrawProjectManagementCurve(*this, mode);
        break;
    default:
        break;
    }
}

void Tpertgra::DrawViewToCache(TPertMeta &network, TGanttMeta &ganttSet, double zoomX, double zoomY)
{
    network.OpenCanvases(zoomX, zoomY);
    ganttSet.OpenCanvases(zoomX, zoomY);
    DrawView(network, ganttSet);
    network.CloseCanvases();
    ganttSet.CloseCanvases();
}

void Tpertgra::DrawViewDirect(TPertDrawMode mode)
{
    TPertMeta network;
    TGanttMeta ganttSet;
    PrepareDirectTiles(network, ganttSet, &mode, 100.0, 100.0);
    DrawView(network, ganttSet);
}

void Tpertgra::PrepareDirectTiles(
    TPertMeta &network, TGanttMeta &ganttSet, TPertDrawMode *mode, double zoomX, double zoomY)
{
    network.SetSingleTiles(mode, zoomX, zoomY);
    ganttSet.SetSingleTiles(mode, zoomX, zoomY);
}

void Tpertgra::DrawTimeScaledNetwork(TPertMeta &network)
{
    if (vertices.empty())
        return;
    DrawWithScaleFiguresHeld([&] {
        const double h = GetNetworkHeight();
        DrawNetworkFrame(h, network, network.GetLayer(1), network.GetLayer(2));
        DrawWorks(ScreenPixelsToMm(h), network.GetLayer(3));
        DrawNodes(network.GetLayer(4));
    });
}

void Tpertgra::DrawGridLinesLayer(bool ganttGrid, const TGridLine &lines, TCacheMetaList &layer) const
{
    (ganttGrid ? gantt.grid : *networkGrid).DrawGridLines(lines, layer);
}

void Tpertgra::DrawWithScaleFiguresHeld(const std::function<void()> &draw) const
{
    // The scale figures hold still while drawing: taken once instead of per conversion.
    const bool fixing = !m_drawingScaleFigures && !FixedScaleFigures();
    if (fixing)
        m_drawingScaleFigures = ComputeScaleFigures();
    const auto released = qScopeGuard([this, fixing] {
        if (fixing)
            m_drawingScaleFigures.reset();
    });
    draw();
}

void Tpertgra::DrawNetworkFrame(double height, TPertMeta &network, TCacheMetaList &frame, TCacheMetaList &gridLines)
{
    TCacheMeta *tile = frame.GetFirstTile();
    if (vertices.empty() || !tile)
        return;
    const double hm = ScreenPixelsToMm(height);
    const TPosition2D origin = GetOrigin();
    const TPosition2D left(GetLeftOrigin(), origin.y);
    if (frame.RecordsWhenShown()) {
        if (gridShown)
            DeferScaleRowsAndGridLines(false, left, hm, origin.y, network.GetLayer(0), gridLines);
        DeferTileDrawing(frame, [this, height](const TPertDrawMode &mode) { DrawNetworkFurniture(height, mode); });
        return;
    }
    tile->ResetBounds();
    if (gridShown) {
        TGridLine lines;
        networkGrid->BuildGridLines(left, hm, TPertgraFrameDocument(*this), lines);
        DrawScaleRowsLayer(origin.y, lines, network);
        DrawGridLinesLayer(false, lines, gridLines);
    }
    DrawNetworkFurniture(height, tile->GetDrawMode());
}

void Tpertgra::DrawNetworkFurniture(double height, const TPertDrawMode &mode)
{
    const double hm = ScreenPixelsToMm(height);
    const TPosition2D origin = GetOrigin();
    const TPosition2D left(GetLeftOrigin(), origin.y);
    const TPosition2D scaleStart(GetScaleOriginX(), origin.y);
    const TPertgraFrameDocument frameDocument(*this);
    if (gridShown) {
        DrawNetworkTitle(origin, mode);
        // The top rows, which report the grid lines, are drawn into their own layer.
        TGridLine unreported;
        networkGrid->Draw(left, hm, false, true, unreported, frameDocument, mode);
        bands.Draw(origin, ScreenPixelsToMm(AddChartFrameHeights(height)),
            GetDrawingRightDevice(mode) - GetExplainBlockWidth(mode), ScreenPixelsToMm(GetHalfBorderWidth()),
            GetBorderColor(mode), mode);
        if (settings.Resgra.UnderNetwork)
            DrawResourceChart(OffsetBelowTopScale(left, height), mode);
    } else if (alwaysShowTitle) {
        DrawNetworkTitle(origin, mode);
    }
    if (gridShown && IsVanguardLineShown())
        networkGrid->DrawVanguardLine(scaleStart, height, DateToDayOffset(GetVanguardDate()), frameDocument, mode);
    DrawAnnotationsAndPictures(mode);
}

void Tpertgra::DeferTileDrawing(TCacheMetaList &layer, std::function<void(const TPertDrawMode &)> draw) const
{
    const auto shared = std::make_shared<const std::function<void(const TPertDrawMode &)>>(std::move(draw));
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        const TIntRect cell = layer.GetTile(i)->GetCellRect();
        DeferTileRecording(*layer.GetTile(i), [shared, cell](const TPertDrawMode &mode) {
            // Neighbouring tiles draw what crosses their common edge each on its own side.
            mode.canvas->saveClip();
            mode.canvas->intersectClipRect(cell);
            (*shared)(mode);
            mode.canvas->restoreClip();
        });
    }
}

void Tpertgra::DeferTileRecording(TCacheMeta &tile, std::function<void(const TPertDrawMode &)> draw) const
{
    tile.DeferRecording([this, draw = std::move(draw), stamp = GetDrawIndexStamp()](const TPertDrawMode &mode) {
        // What the drawing reads was laid out anew or replaced since.
        if (GetDrawIndexStamp() != stamp || !mode.canvas)
            return;
        DrawWithScaleFiguresHeld([&] { draw(mode); });
    });
}

void Tpertgra::DeferScaleRowsAndGridLines(bool ganttGrid, const TPosition2D &left, double heightMm, double originY,
    TCacheMetaList &scaleRows, TCacheMetaList &gridLines) const
{
    const int bandBottom = int(originY + GetTopScaleHeight());
    for (int i = 0; i < scaleRows.GetTileCount(); ++i) {
        TCacheMeta *tile = scaleRows.GetTile(i);
        const TIntRect cell = tile->GetCellRect();
        tile->SetBounds({cell.left, cell.top, cell.right, std::min(cell.bottom, bandBottom)});
    }
    DeferTileDrawing(scaleRows, [this, originY](const TPertDrawMode &mode) {
        TGridLine reported;
        GetCurrentGrid()->DrawTopScaleRows(ScreenPixelsToMm(originY), TPertgraFrameDocument(*this), true, reported, mode);
    });

    auto base = std::make_shared<TGridLine>();
    (ganttGrid ? gantt.grid : *networkGrid).BuildGridLines(left, heightMm, TPertgraFrameDocument(*this), *base);
    for (int i = 0; i < gridLines.GetTileCount(); ++i) {
        const TIntRect cell = gridLines.GetTile(i)->GetCellRect();
        DeferTileRecording(*gridLines.GetTile(i), [this, ganttGrid, base, cell, originY](const TPertDrawMode &mode) {
            // The scale rows report the cell boundaries about the tile as they draw them;
            // here they draw onto nothing.
            TGridLine lines = *base;
            TNullCanvas nothing(mode.canvas->dpiX(), mode.canvas->dpiY());
            TPertDrawMode reporting = mode;
            reporting.canvas = &nothing;
            GetCurrentGrid()->DrawTopScaleRows(
                ScreenPixelsToMm(originY), TPertgraFrameDocument(*this), true, lines, reporting);
            lines.ClipToRect(cell.left, cell.top, cell.right, cell.bottom);
            (ganttGrid ? gantt.grid : *networkGrid).DrawGridLinesOnCanvas(lines, mode);
        });
    }
}

namespace {

// The top scale rows into the first tile of a set's scale layer, bounded to their band.
void DrawScaleRowsInto(const Tpertgra &document, double originY, TGridLine &lines, TCacheMetaList &layer)
{
    TCacheMeta *tile = layer.GetFirstTile();
    if (!tile)
        return;
    tile->SetBounds({0, 0, int(tile->GetPixelSize().width()), int(originY + document.GetTopScaleHeight())});
    const TPertgraFrameDocument frameDocument(document);
    document.GetCurrentGrid()->DrawTopScaleRows(
        ScreenPixelsToMm(originY), frameDocument, true, lines, tile->GetDrawMode());
}

} // namespace

void Tpertgra::DrawScaleRowsLayer(double originY, TGridLine &lines, TPertMeta &set) const
{
    DrawScaleRowsInto(*this, originY, lines, set.GetLayer(0));
}

void Tpertgra::DrawScaleRowsLayer(double originY, TGridLine &lines, TGanttMeta &set) const
{
    DrawScaleRowsInto(*this, originY, lines, set.GetLayer(0));
}

namespace {

enum class WorkPass { Whole, Lines };

void DrawWork(const Tpertgra &document, const Tedge &work, WorkPass pass, const TPertDrawMode &mode)
{
    if (pass == WorkPass::Whole)
        work.DrawInNetwork(document, mode);
    else
        work.DrawLegs(document, mode);
}

// The whole pass has already bounded everything a work draws on its tile; the legs
// drawn again on top need nothing more.
TIntRect WorkBounds(const Tpertgra &document, const Tedge &work, WorkPass pass, const TPertDrawMode &mode)
{
    return pass == WorkPass::Whole ? work.GetNetworkBoundsDevice(document, mode) : work.GetLegsBoundsDevice(mode);
}

void DrawWorkOnTile(
    const Tpertgra &document, const Tedge &work, WorkPass pass, TCacheMeta &tile, const TPertDrawMode &mode)
{
    DrawWork(document, work, pass, mode);
    // A tile bound to a context draws straight onto its device and is never
    // replayed: its bounds are not worth measuring.
    if (!tile.GetAttachedDrawMode())
        tile.ExtendBounds(WorkBounds(document, work, pass, mode));
}

// A batch goes tile by tile: each work lands in the first tile whose cell it meets
// and widens that tile's bounds; a work that meets none is not drawn.
void DrawWorkBatch(
    const Tpertgra &document, std::vector<Tedge *> batch, WorkPass pass, const TRectdb &clipMm, TCacheMetaList &layer)
{
    for (int i = 0; i < layer.GetTileCount() && !batch.empty(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        const TPertDrawMode mode = tile->GetDrawMode();
        const LccbDrawfunc::TCrtRgnmmLpToDp clip(
            mode.canvas, regionmode::And, clipMm.left, clipMm.top, clipMm.right, clipMm.bottom);
        const TIntRect cell = tile->GetCellRect();
        for (auto it = batch.begin(); it != batch.end();) {
            Tedge *work = *it;
            if (!work->TouchesRect(cell.left, cell.top, cell.right, cell.bottom, document)) {
                ++it;
                continue;
            }
            DrawWorkOnTile(document, *work, pass, *tile, mode);
            it = batch.erase(it);
        }
    }
}

// The works of a complete list in the order DrawWorkBatch places them: each tile in
// turn takes, in list order, those touching its cell that no earlier tile took,
// looked up among the boxes near the cell. `place` gets the tile, its context and
// the work's number.
template <typename Place>
void PlaceIndexedWorks(
    const Tpertgra &document, const TDrawEdgeList &list, const TBoxIndex &index, TCacheMetaList &layer, Place place)
{
    std::vector<bool> placed(std::size_t(index.GetCount()), false);
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TCacheMeta *tile = layer.GetTile(i);
        const TPertDrawMode mode = tile->GetDrawMode();
        const TIntRect cell = tile->GetCellRect();
        for (const std::int32_t number : index.Meeting(cell)) {
            if (placed[std::size_t(number)]
                || !list.GetAt(number)->TouchesRect(cell.left, cell.top, cell.right, cell.bottom, document))
                continue;
            place(i, *tile, mode, number);
            placed[std::size_t(number)] = true;
        }
    }
}

// The same as DrawWorkBatch over the whole of a complete list.
void DrawIndexedWorks(const Tpertgra &document, const TDrawEdgeList &list, const TBoxIndex &index, WorkPass pass,
    const TRectdb &clipMm, TCacheMetaList &layer)
{
    int clippedTile = -1;
    std::optional<LccbDrawfunc::TCrtRgnmmLpToDp> clip;
    PlaceIndexedWorks(document, list, index, layer,
        [&](int i, TCacheMeta &tile, const TPertDrawMode &mode, std::int32_t number) {
            if (clippedTile != i) {
                clip.reset();
                clip.emplace(mode.canvas, regionmode::And, clipMm.left, clipMm.top, clipMm.right, clipMm.bottom);
                clippedTile = i;
            }
            DrawWorkOnTile(document, *list.GetAt(number), pass, tile, mode);
        });
}

// What a canvas at 100 % reaches, in its units; none when it may reach anywhere.
std::optional<QRectF> ReachAt100(const TPertDrawMode &mode)
{
    if (!mode.canvas || mode.zoomX != 100.0 || mode.zoomY != 100.0 || mode.DpiRatioX() != 1.0
        || mode.DpiRatioY() != 1.0)
        return std::nullopt;
    return mode.canvas->reachableLogicalRect();
}

// A direct drawing at 100 % (a window, or a part of the view bitmap): what its canvas
// reaches, widened by a pixel.
std::optional<TIntRect> DirectReach(const TCacheMetaList &layer)
{
    if (layer.GetTileCount() != 1 || !layer.GetTile(0)->GetAttachedDrawMode())
        return std::nullopt;
    const std::optional<QRectF> reach = ReachAt100(layer.GetTile(0)->GetDrawMode());
    if (!reach)
        return std::nullopt;
    const QRect aligned = reach->toAlignedRect().adjusted(-1, -1, 1, 1);
    return TIntRect {aligned.left(), aligned.top(), aligned.right(), aligned.bottom()};
}

// The boxes of a complete list's works, `boxOf` each, kept with the list while the
// document's stamp holds; under the lists' lock.
template <typename BoxOf>
const TBoxIndex &KeptBoxIndex(
    const Tpertgra &document, const TDrawEdgeList &list, TDrawEdgeList::TBoxes which, BoxOf boxOf)
{
    const TDrawIndexStamp stamp = document.GetDrawIndexStamp();
    if (const TBoxIndex *kept = list.GetBoxIndex(which, stamp))
        return *kept;
    std::vector<TIntRect> boxes;
    boxes.reserve(std::size_t(list.GetCount()));
    for (std::int32_t i = 0; i < list.GetCount(); ++i)
        boxes.push_back(boxOf(*list.GetAt(i)));
    return list.KeepBoxIndex(which, std::make_unique<const TBoxIndex>(std::move(boxes)), stamp);
}

// Whether the pass draws the work along its row only, beside legs drawn again later:
// a work but a dummy or a milestone in the whole pass.
bool DrawsAlongRowOnly(const Tedge &work, WorkPass pass)
{
    return pass == WorkPass::Whole && !work.IsDummy() && !work.IsMilestone();
}

// The boxes of all that each work of a complete list draws at 100 % on the screen in
// the pass, kept as KeptBoxIndex keeps them. They are measured in shares, outside the
// lists' lock: no pass empties a complete list while the window that started it
// draws. The whole pass draws the legs of none: a work but a dummy or a milestone
// draws there only along its row, however far its legs reach (a fan of works from
// one node crosses every window of its column).
const TBoxIndex &DrawnBoxIndex(
    const Tpertgra &document, const TDrawEdgeList &list, WorkPass pass, const TPertDrawMode &mode)
{
    const TDrawIndexStamp stamp = document.GetDrawIndexStamp();
    {
        const auto lock = document.LockDrawLists();
        if (const TBoxIndex *kept = list.GetBoxIndex(TDrawEdgeList::TBoxes::Drawn, stamp))
            return *kept;
    }
    std::vector<TIntRect> boxes(std::size_t(list.GetCount()));
    document.RunDrawingShares(
        boxes.size(), mode, [&](std::size_t first, std::size_t last, const TPertDrawMode &measuring) {
            for (std::size_t i = first; i < last; ++i) {
                const Tedge &work = *list.GetAt(std::int32_t(i));
                boxes[i] = DrawsAlongRowOnly(work, pass) ? work.GetRowBoundsDevice(document, measuring)
                                                         : WorkBounds(document, work, pass, measuring);
            }
        });
    auto index = std::make_unique<const TBoxIndex>(std::move(boxes));
    const auto lock = document.LockDrawLists();
    return list.KeepBoxIndex(TDrawEdgeList::TBoxes::Drawn, std::move(index), stamp);
}

// What DrawIndexedWorks draws into the one cell, less the works whose drawing stays
// out of the canvas's reach: the same pixels there.
void DrawReachedWorks(const Tpertgra &document, const TDrawEdgeList &list, const TBoxIndex &drawn, WorkPass pass,
    const TRectdb &clipMm, TCacheMetaList &layer, const TIntRect &reach)
{
    TCacheMeta &tile = *layer.GetTile(0);
    const TPertDrawMode mode = tile.GetDrawMode();
    const TIntRect cell = tile.GetCellRect();
    const LccbDrawfunc::TCrtRgnmmLpToDp clip(
        mode.canvas, regionmode::And, clipMm.left, clipMm.top, clipMm.right, clipMm.bottom);
    for (const std::int32_t number : drawn.Meeting(reach)) {
        const Tedge &work = *list.GetAt(number);
        if (work.TouchesRect(cell.left, cell.top, cell.right, cell.bottom, document))
            DrawWork(document, work, pass, mode);
    }
}

struct TPassWorks
{
    const TDrawEdgeList *list = nullptr;
    WorkPass pass = WorkPass::Whole;
};

// A box that DrawnBoxIndex holds, widened by two pixels.
TIntRect WidenedDrawnBox(const TIntRect &box)
{
    return {box.left - 2, box.top - 2, box.right + 2, box.bottom + 2};
}

// What a work draws in the whole pass, as DrawnBoxIndex bounds it, widened by two
// pixels, out of its bounds.
TIntRect DrawnWholeBox(const Tedge &work, const TNetworkBounds &bounds)
{
    return WidenedDrawnBox(DrawsAlongRowOnly(work, WorkPass::Whole) ? bounds.row : bounds.whole);
}

// What a work draws in the legs' pass, as DrawnBoxIndex bounds it, widened by two pixels.
TIntRect DrawnBox(const Tpertgra &document, const Tedge &work, WorkPass pass, const TPertDrawMode &mode)
{
    return WidenedDrawnBox(WorkBounds(document, work, pass, mode));
}

// DrawnBox of each work a tile draws, by pass and number, measured in shares; the
// whole pass's boxes come measured already.
std::vector<std::vector<TIntRect>> DrawnBoxes(const Tpertgra &document, const std::vector<TPassWorks> &passes,
    const std::vector<std::vector<std::vector<std::int32_t>>> &byTile, std::vector<TIntRect> wholeBoxes,
    const TPertDrawMode &measuring)
{
    std::vector<std::pair<std::uint8_t, std::int32_t>> placed;
    for (const auto &works : byTile)
        for (std::size_t p = 1; p < works.size(); ++p)
            for (const std::int32_t number : works[p])
                placed.emplace_back(std::uint8_t(p), number);
    std::vector<std::vector<TIntRect>> drawn(passes.size());
    drawn[0] = std::move(wholeBoxes);
    for (std::size_t p = 1; p < passes.size(); ++p)
        drawn[p].resize(std::size_t(passes[p].list->GetCount()));
    document.RunDrawingShares(
        placed.size(), measuring, [&](std::size_t first, std::size_t last, const TPertDrawMode &mode) {
            for (std::size_t k = first; k < last; ++k) {
                const auto [p, number] = placed[k];
                drawn[p][std::size_t(number)] = DrawnBox(document, *passes[p].list->GetAt(number), passes[p].pass, mode);
            }
        });
    return drawn;
}

// The works of a part in their order, each pass's run within the clip as the
// whole tile's drawing clips each pass.
void DrawWorkItems(const Tpertgra &document, const std::vector<TPassWorks> &passes,
    const std::vector<TWorkParts::TItem> &items, const TRectdb &clipMm, const TPertDrawMode &mode)
{
    std::size_t k = 0;
    while (k < items.size()) {
        const std::uint8_t p = items[k].pass;
        const LccbDrawfunc::TCrtRgnmmLpToDp clip(
            mode.canvas, regionmode::And, clipMm.left, clipMm.top, clipMm.right, clipMm.bottom);
        for (; k < items.size() && items[k].pass == p; ++k)
            DrawWork(document, *passes[p].list->GetAt(items[k].number), passes[p].pass, mode);
    }
}

} // namespace

bool Tpertgra::DeferWorks(const TRectdb &clipMm, TCacheMetaList &layer) const
{
    const std::vector<TPassWorks> passes
        = {{&allDrawList, WorkPass::Whole}, {&normalDrawList, WorkPass::Lines}, {&criticalDrawList, WorkPass::Lines}};
    {
        const auto lock = LockDrawLists();
        if (!std::all_of(passes.begin(), passes.end(), [](const TPassWorks &pass) { return pass.list->IsComplete(); }))
            return false;
    }
    if (layer.GetTileCount() == 0)
        return true;
    // For each tile, the numbers it draws of each pass.
    using TTileWorks = std::vector<std::vector<std::int32_t>>;
    std::vector<TTileWorks> byTile(std::size_t(layer.GetTileCount()), TTileWorks(passes.size()));
    // Every tile measures alike: the bounds are measured on the first tile's context,
    // so that only the tiles shown ever open a recording.
    const TPertDrawMode measuring = layer.GetTile(0)->GetDrawMode();
    // Each work's tile (the first whose cell it touches, found on the grid), its
    // bounds and its drawn box, in shares at once: a helper measures on metrics of
    // its own, which measure like the tile's context.
    struct TPlacement
    {
        int tile = -1;
        TIntRect bounds;
    };
    std::vector<TPlacement> placements(std::size_t(allDrawList.GetCount()));
    std::vector<TIntRect> wholeBoxes(placements.size());
    RunDrawingShares(placements.size(), measuring, [&](std::size_t first, std::size_t last, const TPertDrawMode &mode) {
        for (std::size_t number = first; number < last; ++number) {
            const Tedge &work = *allDrawList.GetAt(std::int32_t(number));
            if (const int i = FindFirstTileTouched(work, layer); i >= 0) {
                const TNetworkBounds bounds = work.GetNetworkAndRowBoundsDevice(*this, mode);
                placements[number] = {i, bounds.whole};
                wholeBoxes[number] = DrawnWholeBox(work, bounds);
            }
        }
    });
    std::unordered_map<const Tedge *, int> wholeTiles;
    wholeTiles.reserve(placements.size());
    for (std::size_t number = 0; number < placements.size(); ++number) {
        const TPlacement &placed = placements[number];
        if (placed.tile < 0)
            continue;
        layer.GetTile(placed.tile)->ExtendBounds(placed.bounds);
        wholeTiles.emplace(allDrawList.GetAt(std::int32_t(number)), placed.tile);
        byTile[std::size_t(placed.tile)][0].push_back(std::int32_t(number));
    }
    // The legs drawn again on top touch what the whole work touches, so they land on
    // the tile that draws the whole work, whose bounds already hold them.
    for (std::size_t p = 1; p < passes.size(); ++p) {
        const TDrawEdgeList &list = *passes[p].list;
        for (std::int32_t number = 0; number < list.GetCount(); ++number) {
            const Tedge *work = list.GetAt(number);
            int i = -1;
            if (const auto found = wholeTiles.find(work); found != wholeTiles.end()) {
                i = found->second;
            } else if ((i = FindFirstTileTouched(*work, layer)) >= 0) {
                layer.GetTile(i)->ExtendBounds(WorkBounds(*this, *work, passes[p].pass, measuring));
            }
            if (i >= 0)
                byTile[std::size_t(i)][p].push_back(number);
        }
    }
    const std::vector<std::vector<TIntRect>> drawn
        = DrawnBoxes(*this, passes, byTile, std::move(wholeBoxes), measuring);
    const TIntRect cell = layer.GetTile(0)->GetCellRect();
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        TTileWorks &works = byTile[std::size_t(i)];
        if (std::all_of(works.begin(), works.end(), [](const auto &numbers) { return numbers.empty(); }))
            continue;
        TWorkParts parts(cell.width(), cell.height());
        for (std::size_t p = 0; p < passes.size(); ++p)
            for (const std::int32_t number : works[p])
                parts.Add(std::uint8_t(p), number, drawn[p][std::size_t(number)]);
        // Numbers into lists a later pass refilled would name other works: the
        // recording draws nothing after a relayout.
        std::vector<TCacheMeta::TDeferredPart> deferred;
        for (TWorkParts::TPart &part : parts.Take()) {
            deferred.push_back({part.bounds,
                [this, passes, clipMm, stamp = GetDrawIndexStamp(), items = std::move(part.items)](
                    const TPertDrawMode &mode) {
                    if (GetDrawIndexStamp() != stamp || !mode.canvas)
                        return;
                    DrawWithScaleFiguresHeld([&] { DrawWorkItems(*this, passes, items, clipMm, mode); });
                }});
        }
        layer.GetTile(i)->DeferRecordingInParts(std::move(deferred));
    }
    return true;
}

int Tpertgra::FindFirstTileTouched(const Tedge &work, const TCacheMetaList &layer) const
{
    std::array<TIntRect, 4> rects;
    const std::size_t count = work.GetTouchRects(*this, rects);
    int first = -1;
    for (std::size_t k = 0; k < count; ++k)
        if (const int i = layer.FindFirstTileMeeting(rects[k]); i >= 0 && (first < 0 || i < first))
            first = i;
    return first;
}

TDrawIndexStamp Tpertgra::GetDrawIndexStamp() const
{
    return {m_passInputChanges.load(), GetTopOrigin(), dpi::screenPixelsPerInch()};
}

const TBoxIndex &Tpertgra::GetWorkBoxIndex(const TDrawEdgeList &list) const
{
    return KeptBoxIndex(*this, list, TDrawEdgeList::TBoxes::Touched,
        [this](const Tedge &work) { return work.GetTouchBounds(*this); });
}

void Tpertgra::RunDrawingShares(std::size_t count, const TPertDrawMode &mode,
    const std::function<void(std::size_t, std::size_t, const TPertDrawMode &)> &step) const
{
    // The helpers are the pass's while it runs.
    if (m_pass && !m_pass->HasEnded()) {
        step(0, count, mode);
        return;
    }
    const std::thread::id caller = std::this_thread::get_id();
    m_shares->Run(
        count,
        [&](std::size_t first, std::size_t last) {
            if (std::this_thread::get_id() == caller) {
                step(first, last, mode);
                return;
            }
            TPertDrawMode measuring = mode;
            measuring.canvas = GetTextMetrics();
            step(first, last, measuring);
        },
        TPassShares::Helping::Drawing);
}

void Tpertgra::DrawWorks(double heightMm, TCacheMetaList &works) const
{
    if (vertices.empty())
        return;
    const TPosition2D origin = GetOrigin();
    const TRectdb clipMm(
        ScreenPixelsToMm(origin.x), ScreenPixelsToMm(origin.y), GetDrawingRightMm(), ToPageYMm(heightMm));
    if (works.RecordsWhenShown() && DeferWorks(clipMm, works))
        return;
    const std::pair<const TDrawEdgeList *, WorkPass> passes[]
        = {{&allDrawList, WorkPass::Whole}, {&normalDrawList, WorkPass::Lines}, {&criticalDrawList, WorkPass::Lines}};
    const std::optional<TIntRect> reach = DirectReach(works);
    for (const auto &[list, pass] : passes) {
        // While the geometry pass still fills the list each published work is drawn
        // on its own; once the list is complete the rest goes as one batch.
        // A list complete from the start is drawn through the kept index of its boxes:
        // no pass empties a complete list while the window that started it draws.
        bool completeAtStart = false;
        {
            const auto lock = LockDrawLists();
            completeAtStart = list->IsComplete();
        }
        if (completeAtStart && reach) {
            const TBoxIndex &drawn = DrawnBoxIndex(*this, *list, pass, works.GetTile(0)->GetDrawMode());
            DrawReachedWorks(*this, *list, drawn, pass, clipMm, works, *reach);
            continue;
        }
        if (completeAtStart) {
            const TBoxIndex *index = nullptr;
            {
                const auto lock = LockDrawLists();
                index = &GetWorkBoxIndex(*list);
            }
            DrawIndexedWorks(*this, *list, *index, pass, clipMm, works);
            continue;
        }
        std::int32_t next = 0;
        for (;;) {
            std::vector<Tedge *> batch;
            bool complete = false;
            {
                const auto lock = LockDrawLists();
                complete = list->IsComplete();
                const std::int32_t count = list->GetCount();
                const std::int32_t end = complete ? count : std::min(count, next + 1);
                for (std::int32_t i = next; i < end; ++i)
                    batch.push_back(list->GetAt(i));
                next = std::max(next, end);
            }
            if (!batch.empty())
                DrawWorkBatch(*this, std::move(batch), pass, clipMm, works);
            if (complete)
                break;
            // A pass that ended without completing the list leaves what it published.
            if (!WaitForDrawList(*list, next)) {
                std::vector<Tedge *> rest;
                {
                    const auto lock = LockDrawLists();
                    for (std::int32_t i = next; i < list->GetCount(); ++i)
                        rest.push_back(list->GetAt(i));
                }
                DrawWorkBatch(*this, std::move(rest), pass, clipMm, works);
                break;
            }
        }
    }
}

std::optional<std::pair<int, int>> Tpertgra::NodeRowsReached(const TCacheMetaList &nodes) const
{
    const std::optional<TIntRect> reach = DirectReach(nodes);
    if (!reach)
        return std::nullopt;
    // A node draws its symbol and number within the number's height about its centre,
    // and its date label within two heights of the label's font above the symbol.
    TLcCanvas *canvas = nodes.GetTile(0)->GetDrawMode().canvas;
    const TPlatformFont kept = canvas->font();
    canvas->setFont(nodeFont.Font());
    const int numberHeight = canvas->textHeight(QString());
    canvas->setFont(settings.WorkNameFont.Font());
    const int dateHeight = canvas->textHeight(QString());
    canvas->setFont(kept);
    double rx = 0.0;
    double ry = 0.0;
    settings.GetNodeRadius(rx, ry);
    const int margin = TruncToInt(std::ceil(ry)) + 2 * numberHeight + 3 * dateHeight + 4;
    return std::pair(reach->top - margin, reach->bottom + margin);
}

void Tpertgra::DrawNodes(TCacheMetaList &nodes) const
{
    // Each node goes to the first tile whose cell its box meets, which it bounds.
    const double originX = GetOrigin().x;
    const bool allShown = calendar.IsDateRangeUnset();
    const std::optional<std::pair<int, int>> reachedRows = NodeRowsReached(nodes);
    std::vector<std::vector<const Tvertex *>> byTile(std::size_t(nodes.GetTileCount()));
    for (const auto &node : vertices) {
        if (!allShown && node->GetPosition().x < originX)
            continue;
        const TIntRect box = node->GetBox(settings);
        const int i = nodes.FindFirstTileMeeting(box);
        if (i < 0)
            continue;
        nodes.GetTile(i)->ExtendBounds(box);
        if (reachedRows && (box.bottom < reachedRows->first || box.top > reachedRows->second))
            continue;
        byTile[std::size_t(i)].push_back(node.get());
    }
    const double lowest = GetOriginMm().x;
    const double highest = GetDrawingRightMm();
    for (int i = 0; i < nodes.GetTileCount(); ++i) {
        std::vector<const Tvertex *> &drawn = byTile[std::size_t(i)];
        if (drawn.empty())
            continue;
        TCacheMeta *tile = nodes.GetTile(i);
        if (!nodes.RecordsWhenShown()) {
            const TPertDrawMode mode = tile->GetDrawMode();
            for (const Tvertex *node : drawn)
                node->Draw(mode, *this, lowest, highest);
            continue;
        }
        // After a relayout the nodes may be gone: the recording draws nothing then.
        DeferTileRecording(*tile, [this, lowest, highest, drawn = std::move(drawn)](const TPertDrawMode &mode) {
            for (const Tvertex *node : drawn)
                node->Draw(mode, *this, lowest, highest);
        });
    }
}

std::int32_t Tpertgra::GetTitleColor(std::int32_t outputKind) const
{
    if (outputKind == 0)
        return titleScreenColor;
    if (TPertDrawMode::IsOffScreenKind(outputKind))
        return titlePrintColor;
    return 0;
}

void Tpertgra::DrawNetworkTitle(const TPosition2D &origin, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const double left = mode.ScreenToDeviceX(origin.x);
    const double right = mode.ScreenToDeviceX(origin.x + GetDrawingWidth());
    const double y = mode.ScreenToDeviceY(origin.y);
    const double d = mode.ScreenToDeviceY(titleGap);
    SelectCanvasBrush(canvas, TCanvasBrush {canvas->brush().color, 1});
    canvas->setFont(titleFont.Font());
    canvas->setTextColor(GetTitleColor(mode.kind));
    const QStringList lines = TitleLines(title);
    const double blockHeight = double(lines.size()) * canvas->textHeight(title);
    charttitle::WriteLinesUpwards(canvas, lines, left, right, y - d);
    const double s = GetBorderWidth() * mode.DpiRatio();
    const std::int32_t color = GetBorderColor(mode);
    if (titleFrame)
        charttitle::DrawFrame(canvas, left, right, y, blockHeight, d, s, color);
    if (titleUnderline)
        charttitle::DrawUnderline(mode, left, right, y, s, color);
}

void Tpertgra::DrawSingleCodeNetwork(const TPertDrawMode &mode, const TIntRect *shown) const
{
    aovPert.Draw(mode, settings, GetCalendar(), *this, shown);
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    canvas->setPen(TCanvasPen {
        networkGrid->GetBorderColor(mode), TruncToPixel(GetBorderWidth() * mode.DpiRatio()), 0, TPenMode::Copy});
    SelectCanvasBrush(canvas, TCanvasBrush {canvas->brush().color, 1});
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    GetAovExtent(left, top, right, bottom);
    const TIntRect frame {TruncToPixel(mode.MmToDeviceX(left)), TruncToPixel(mode.MmToDeviceY(top)),
        TruncToPixel(mode.MmToDeviceX(right)), TruncToPixel(mode.MmToDeviceY(bottom))};
    canvas->rectangle(frame);
    canvas->setFont(titleFont.Font());
    canvas->setTextColor(GetTitleColor(mode.kind));
    charttitle::WriteLinesUpwards(
        canvas, TitleLines(title), frame.left, frame.right, frame.top - titleGap * mode.DpiRatioY());
}

void Tpertgra::DrawResourceChartView(const TPertDrawMode &mode)
{
    const TPosition2D origin = GetOrigin();
    const TPosition2D left(GetLeftOrigin(), origin.y);
    const double b = GetDrawingBottom();
    const double bm = ScreenPixelsToMm(b);
    const TPertgraFrameDocument frameDocument(*this);
    TGridLine lines;
    networkGrid->BuildGridLines(left, bm, frameDocument, lines);
    networkGrid->Draw(left, bm, true, true, lines, frameDocument, mode);
    networkGrid->DrawGridLinesOnCanvas(lines, mode);
    DrawAuxChartTitle(settings.Resgra.Title, origin, GetDrawingWidth(), GetBorderWidth(), GetBorderColor(mode), mode);
    DrawResourceChart(OffsetBelowTopScale(left, b), mode);
    DrawAnnotations(mode);
    DrawPictures(mode);
}

void Tpertgra::DrawLogicNetworkItems(const TPertDrawMode &mode, const TIntRect *shown) const
{
    if (vertices.empty())
        return;
    if (alwaysShowTitle)
        DrawNetworkTitle(GetOrigin(), mode);
    DrawLogicNetworkWorksAndNodes(mode, shown);
    DrawAnnotationsAndPictures(mode);
}

namespace {

// How far beside its line a work writes its duration and time figures, screen
// pixels: a work whose lines stay farther than this from a rectangle draws nothing
// in it but its name label.
constexpr int LabelReach = 100;

bool MayDrawInto(const Tedge &work, const TIntRect &shown, const Tpertgra &document)
{
    if (work.TouchesRect(shown.left - LabelReach, shown.top - LabelReach, shown.right + LabelReach,
            shown.bottom + LabelReach, document))
        return true;
    const TEdgePlace &label = work.GetGeometry().nameLabel;
    const auto px = [](double mm) { return MmToScreenPixels(mm); };
    return !(px(std::max(label.left, label.right)) < shown.left - 1 || px(std::min(label.left, label.right)) > shown.right + 1
        || px(std::max(label.top, label.bottom)) < shown.top - 1 || px(std::min(label.top, label.bottom)) > shown.bottom + 1);
}

// How far from the canvas's reach a work's line may lie and still be drawn without
// asking where its labels go, screen pixels.
constexpr int NearReach = 200;

// Whether a work but a dummy or a milestone, far from the reach, draws nothing in
// it along its row: then only its legs may reach it.
bool RowMissesReach(const Tedge &work, const std::optional<QRectF> &reach, const Tpertgra &document,
    const TPertDrawMode &mode)
{
    if (!reach || work.IsDummy() || work.IsMilestone())
        return false;
    const double y = work.GetLineStartDevice(mode).y;
    if (y >= reach->top() - NearReach && y <= reach->bottom() + NearReach)
        return false;
    const TIntRect row = work.GetRowBoundsDevice(document, mode);
    return row.right < reach->left() - 1 || row.left > reach->right() + 1 || row.bottom < reach->top() - 1
        || row.top > reach->bottom() + 1;
}

} // namespace

void Tpertgra::DrawLogicNetworkWorksAndNodes(const TPertDrawMode &mode, const TIntRect *shown) const
{
    const std::optional<QRectF> reach = ReachAt100(mode);
    const auto drawWork = [&](const Tedge &work) {
        if (shown && !MayDrawInto(work, *shown, *this))
            return;
        if (mode.canvas)
            SelectCanvasBrush(mode.canvas, TCanvasBrush {mode.canvas->brush().color, 1});
        if (!RowMissesReach(work, reach, *this, mode))
            work.DrawInNetwork(*this, mode);
        work.DrawLegs(*this, mode);
    };
    for (const auto &node : vertices)
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (!work->IsCritical() || work->IsAuxiliary())
                drawWork(*work);
    for (const auto &node : vertices)
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (work->IsCritical() && !work->IsAuxiliary())
                drawWork(*work);
    const double lowest = GetOriginMm().x;
    const double highest = GetDrawingRightMm();
    for (const auto &node : vertices)
        if (!shown || node->BoxIntersects(settings, *shown))
            node->Draw(mode, *this, lowest, highest);
}

void Tpertgra::DrawAnnotationsAndPictures(const TPertDrawMode &mode) const
{
    DrawEndMarker(mode);
    DrawAnnotations(mode);
    DrawPictures(mode);
}

void Tpertgra::DrawAnnotations(const TPertDrawMode &mode) const
{
    for (const auto &annotation : annotations)
        annotation->Draw(annotation->GetPosition(), mode);
}

void Tpertgra::DrawPictures(const TPertDrawMode &mode) const
{
    for (const auto &picture : pictures)
        picture->Draw(picture->GetPosition(), mode);
}

void Tpertgra::DrawEndMarker(const TPertDrawMode &mode) const
{
    if (!endMarkerShown)
        return;
    const Tvertex *end = FindEndVertex();
    if (!end || !end->IsDrawn())
        return;
    const double xMm = ScreenPixelsToMm(end->GetPosition().x);
    if (xMm < GetOriginMm().x || xMm > GetDrawingRightMm())
        return;
    double rx = 0.0;
    double ry = 0.0;
    GetNodeRadius(rx, ry);
    const TPosition2D anchor = end->GetPosition();
    TCanvasProy style;
    style.width = TruncToPixel(mode.DpiRatio());
    style.penColor = GetNormalWorkColor(mode);
    style.brushColor = GetCriticalWorkColor(mode);
    style.brushStyle = 0;
    DrawFlagMarker(mode, style, {ScreenPixelsToMm(anchor.x + rx), ScreenPixelsToMm(anchor.y)});
}
