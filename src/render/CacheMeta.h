#pragma once

#include "foundation/PertDrawMode.h"
#include "platform/LcCanvas.h"

#include <QPicture>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TPaintRecording;
class TPaintRecorderCanvas;

// One tile of the drawing cache. Its recording spans the whole area in the area's
// coordinates, so every tile replays at the same offset; the tile only sorts the
// drawing spatially through its cell and the bounds that grow with what is drawn.
// A painter plays the recording itself; other canvases get it as a picture.
class TCacheMeta
{
public:
    TCacheMeta();
    ~TCacheMeta();
    // Shares the recording (which nothing changes) and takes the cell, area, kind,
    // zooms and attached context; no open canvas and zero bounds.
    TCacheMeta(const TCacheMeta &other);
    TCacheMeta &operator=(const TCacheMeta &other);

    void SetTile(std::int32_t kind, double zoomX, double zoomY, double x, double y, double cellWidth, double cellHeight,
        double areaWidth, double areaHeight);
    // Starts a new recording of the area's size at the zoom; an open one is dropped.
    // The canvas is made when the first drawing asks for the tile's context, so a
    // tile nothing is drawn on costs no recording.
    void OpenCanvas(double zoomX, double zoomY);
    // Ends the recording; the tile keeps it.
    void CloseCanvas();
    bool IsOpen() const { return m_open; }

    // The tile's drawing waits until the tile is first shown: `record` draws it then,
    // onto the tile's own context. Opening the canvas drops a waiting drawing.
    void DeferRecording(std::function<void(const TPertDrawMode &)> record);
    bool IsRecordingDeferred() const;
    // Records the waiting drawing afresh at the zoom of the last opening.
    void RecordDeferred();

    // A part of a tile's drawing, bounded: whatever `record` draws stays within the
    // bounds.
    struct TDeferredPart
    {
        TIntRect bounds;
        std::function<void(const TPertDrawMode &)> record;
    };
    // The tile's drawing in parts, kept in their order, each waiting until a shown
    // rectangle first meets its bounds: a tile whose works reach far records and
    // plays only what is about the part shown. Each part records on a canvas of its
    // own; opening the canvas or deferring a whole drawing drops the parts.
    void DeferRecordingInParts(std::vector<TDeferredPart> parts);
    // Records the waiting drawing, or the waiting parts that meet the rectangle.
    void RecordDeferredMeeting(const TIntRect &shown);
    // Draw, less the parts whose bounds miss the rectangle: the same pixels within it.
    void DrawMeeting(double x, double y, TLcCanvas *canvas, double scale, const TIntRect &shown) const;

    // A copy of the attached context, else a context on the tile's canvas clipped to its cell.
    TPertDrawMode GetDrawMode() const;
    // The same context on another canvas: the tiles of a layer measure alike, so one
    // tile's canvas measures for all without opening theirs.
    TPertDrawMode GetDrawModeOn(TLcCanvas *canvas) const;
    void AttachDrawMode(TPertDrawMode *mode) { m_attached = mode; }
    TPertDrawMode *GetAttachedDrawMode() const { return m_attached; }
    // The recording as a picture, made on the first ask.
    const QPicture &GetMetafile() const;
    QSizeF GetPixelSize() const { return {m_areaWidth, m_areaHeight}; }

    // The cell, truncated: (x, y, x + width, y + height).
    TIntRect GetCellRect() const;
    const TIntRect &GetBounds() const { return m_bounds; }
    // Touching edges count as meeting.
    bool Intersects(const TIntRect &rect) const;
    // An all-zero rectangle adds nothing.
    void ExtendBounds(const TIntRect &rect);
    void ResetBounds();
    void SetBounds(const TIntRect &bounds) { m_bounds = bounds; }

    // Replays the picture at (x, y); stretched by `scale` unless it is 1 within 0.0001.
    void Draw(double x, double y, TLcCanvas *canvas, double scale) const;

    std::int32_t GetKind() const { return m_kind; }
    double GetZoomX() const { return m_zoomX; }
    double GetZoomY() const { return m_zoomY; }

private:
    struct TPart
    {
        TIntRect bounds;
        std::function<void(const TPertDrawMode &)> record;
        std::shared_ptr<const TPaintRecording> recording;
        // What the part leaves selected, once it has run.
        std::optional<TLcCanvas::TDrawingState> endState;
    };

    TPaintRecorderCanvas *GetOpenCanvas() const;
    void RecordPart(std::size_t index);
    // What the parts before leave selected for the part, those not run yet run on a
    // canvas that draws nothing.
    TLcCanvas::TDrawingState StateBefore(std::size_t index);
    void DrawParts(double x, double y, TLcCanvas *canvas, double scale, const TIntRect *shown) const;

    // Made on the first ask while open.
    mutable std::unique_ptr<TPaintRecorderCanvas> m_canvas;
    std::shared_ptr<const TPaintRecording> m_recording;
    // The picture of the recording; its bounds are the area's once the tile was opened.
    mutable std::shared_ptr<const QPicture> m_metafile;
    bool m_opened = false;
    bool m_open = false;
    std::function<void(const TPertDrawMode &)> m_deferred;
    // In their order; the recorded ones play after the tile's own recording.
    std::vector<TPart> m_parts;
    double m_openZoomX = 100.0;
    double m_openZoomY = 100.0;
    double m_x = 0.0;
    double m_y = 0.0;
    double m_cellWidth = 0.0;
    double m_cellHeight = 0.0;
    double m_areaWidth = 0.0;
    double m_areaHeight = 0.0;
    TIntRect m_bounds;
    std::int32_t m_kind = 0;
    double m_zoomX = 100.0;
    double m_zoomY = 100.0;
    TPertDrawMode *m_attached = nullptr;
};

// One layer of the cache: a grid of tiles, row by row, each row left to right.
class TCacheMetaList
{
public:
    TCacheMetaList() = default;
    TCacheMetaList(const TCacheMetaList &) = delete;
    TCacheMetaList &operator=(const TCacheMetaList &) = delete;

    // Deletes the tiles; the row and column counts stay.
    void Clear() { m_tiles.clear(); }
    // A cell side below 1 counts as the area's side, so the grid is always finite.
    void BuildTiles(
        std::int32_t kind, double zoomX, double zoomY, int cellWidth, int cellHeight, int areaWidth, int areaHeight);
    // One tile over the context's clip rectangle, bound to the context.
    void SetSingleTile(TPertDrawMode *mode, double zoomX, double zoomY);
    void AttachDrawMode(TPertDrawMode *mode);
    void OpenCanvases(double zoomX, double zoomY);
    // Closes every tile; the counts become 0 while the tiles remain.
    void CloseCanvases();
    // The tiles whose cells meet the rectangle (screen pixels), column by column.
    std::vector<TCacheMeta *> GetTilesInRect(int left, int top, int right, int bottom) const;
    // The same tiles by their indexes.
    std::vector<int> GetTileIndexesInRect(int left, int top, int right, int bottom) const;
    // The lowest index of a tile whose cell meets the box, touching edges included;
    // -1 when none does. Asks only the cells about the box.
    int FindFirstTileMeeting(const TIntRect &box) const;

    // Whether the layer's drawing may wait, tile by tile, until each tile is shown.
    void SetRecordsWhenShown(bool on) { m_recordsWhenShown = on; }
    bool RecordsWhenShown() const { return m_recordsWhenShown; }
    bool HasDeferredTiles() const;
    // The waiting tiles stay empty: what they would draw from is going away.
    void DropDeferredRecordings();

    int GetTileCount() const { return int(m_tiles.size()); }
    TCacheMeta *GetTile(int index) const { return m_tiles[std::size_t(index)].get(); }
    TCacheMeta *GetFirstTile() const { return m_tiles.empty() ? nullptr : m_tiles.front().get(); }
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }

private:
    std::vector<std::unique_ptr<TCacheMeta>> m_tiles;
    int m_rows = 0;
    int m_columns = 0;
    // The grid's columns, which closing the canvases leaves as they are.
    int m_gridColumns = 0;
    bool m_recordsWhenShown = false;
};

// A set of layers of one kind of view. Which layer gets which cell shape is the
// set's own business.
template <std::size_t Count> class TCacheMetaSet
{
public:
    static constexpr int LayerCount = int(Count);

    TCacheMetaList &GetLayer(int index) { return m_layers[std::size_t(index)]; }
    const TCacheMetaList &GetLayer(int index) const { return m_layers[std::size_t(index)]; }

    void SetSingleTiles(TPertDrawMode *mode, double zoomX, double zoomY)
    {
        for (TCacheMetaList &layer : m_layers)
            layer.SetSingleTile(mode, zoomX, zoomY);
    }
    void OpenCanvases(double zoomX, double zoomY)
    {
        for (TCacheMetaList &layer : m_layers)
            layer.OpenCanvases(zoomX, zoomY);
    }
    void CloseCanvases()
    {
        for (TCacheMetaList &layer : m_layers)
            layer.CloseCanvases();
    }
    void DropDeferredRecordings()
    {
        for (TCacheMetaList &layer : m_layers)
            layer.DropDeferredRecordings();
    }
    bool HasDeferredTiles() const
    {
        return std::any_of(m_layers.begin(), m_layers.end(), [](const auto &layer) { return layer.HasDeferredTiles(); });
    }

protected:
    std::array<TCacheMetaList, Count> m_layers;
};

// The network views: 0 scale rows (full-width strips), 1 frame and every other
// view (one tile), 2 grid lines, 3 works, 4 nodes (grid of cells).
class TPertMeta : public TCacheMetaSet<5>
{
public:
    void BuildTiles(std::int32_t kind, double zoomX, double zoomY, double cellWidth, double cellHeight,
        double areaWidth, double areaHeight);
};

// The Gantt chart: 0 scale rows and 1 frame (one tile each), 2 grid lines and 3
// rows (grid of cells), 4 rows in full-width strips, 5 rows in full-height columns.
class TGanttMeta : public TCacheMetaSet<6>
{
public:
    void BuildTiles(std::int32_t kind, double zoomX, double zoomY, double cellWidth, double cellHeight,
        double areaWidth, double areaHeight);
};

// One print-preview page recorded in a tile.
class TCatchMetaPrv
{
public:
    explicit TCatchMetaPrv(int column = 0, int row = 0)
        : m_column(column)
        , m_row(row)
    { }

    void GetPage(int &column, int &row) const
    {
        column = m_column;
        row = m_row;
    }
    TCacheMeta &GetMeta() { return m_meta; }
    const TCacheMeta &GetMeta() const { return m_meta; }

private:
    int m_column = 0;
    int m_row = 0;
    TCacheMeta m_meta;
};
