/*
 * Keeps drawings as grids of tiles whose paint recordings can be replayed at another place and
 * scale. A tile records at once between OpenCanvas and CloseCanvas, or later from stored
 * callbacks, either one for the whole tile or several parts with bounds, which are run when
 * needed. Parts hand the canvas state on from one to the next, so they can be recorded out of
 * order. TCacheMetaList lays the tiles out row by row and finds those meeting a rectangle;
 * TPertMeta and TGanttMeta stack such lists as layers with different cell sizes.
 */
#include "render/CacheMeta.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "platform/NullCanvas.h"
#include "platform/PaintRecording.h"

#include <algorithm>
#include <limits>

namespace {

// Touching edges count as meeting.
bool Meet(const TIntRect &a, const TIntRect &b)
{
    return !(a.right < b.left || a.bottom < b.top || b.right < a.left || b.bottom < a.top);
}

} // namespace

TCacheMeta::TCacheMeta() = default;

TCacheMeta::~TCacheMeta() = default;

// The open canvas, the waiting callbacks, the opening zoom, the bounds and the cached picture are
// not copied, so the copy has nothing pending.
TCacheMeta::TCacheMeta(const TCacheMeta &other)
    : m_recording(other.m_recording)
    // A copy of a tile that recorded nothing is a tile never opened.
    , m_opened(other.m_opened && other.m_recording && !other.m_recording->empty())
    , m_x(other.m_x)
    , m_y(other.m_y)
    , m_cellWidth(other.m_cellWidth)
    , m_cellHeight(other.m_cellHeight)
    , m_areaWidth(other.m_areaWidth)
    , m_areaHeight(other.m_areaHeight)
    , m_kind(other.m_kind)
    , m_zoomX(other.m_zoomX)
    , m_zoomY(other.m_zoomY)
    , m_attached(other.m_attached)
{
    // As of a whole drawing, only what was recorded goes with the copy.
    for (const TPart &part : other.m_parts)
        if (part.recording)
            m_parts.push_back({part.bounds, nullptr, part.recording});
}

TCacheMeta &TCacheMeta::operator=(const TCacheMeta &other)
{
    if (this != &other) {
        // Going through a copy applies the copy constructor's rule for m_opened. This tile's own
        // open canvas and cached picture are thrown away.
        TCacheMeta copy(other);
        m_canvas.reset();
        m_open = false;
        m_recording = std::move(copy.m_recording);
        m_metafile.reset();
        m_opened = copy.m_opened;
        m_deferred = std::move(copy.m_deferred);
        m_parts = other.m_parts;
        m_openZoomX = copy.m_openZoomX;
        m_openZoomY = copy.m_openZoomY;
        m_x = copy.m_x;
        m_y = copy.m_y;
        m_cellWidth = copy.m_cellWidth;
        m_cellHeight = copy.m_cellHeight;
        m_areaWidth = copy.m_areaWidth;
        m_areaHeight = copy.m_areaHeight;
        // The bounds are emptied, not copied; SetTile, ResetBounds or ExtendBounds must set them
        // before Intersects is of use.
        m_bounds = TIntRect {};
        m_kind = copy.m_kind;
        m_zoomX = copy.m_zoomX;
        m_zoomY = copy.m_zoomY;
        m_attached = copy.m_attached;
    }
    return *this;
}

// The cell is the tile's share of the page, while the area is the size of the whole drawing. Each
// tile records in area coordinates with the cell as its clip, so tiles of one list are replayed at
// the same position.
void TCacheMeta::SetTile(std::int32_t kind, double zoomX, double zoomY, double x, double y, double cellWidth,
    double cellHeight, double areaWidth, double areaHeight)
{
    m_kind = kind;
    m_zoomX = zoomX;
    m_zoomY = zoomY;
    m_x = x;
    m_y = y;
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    m_areaWidth = areaWidth;
    m_areaHeight = areaHeight;
    m_bounds = GetCellRect();
}

// Drops the recording, the parts and any waiting callback. The zoom given here is also the one
// that deferred recordings use later.
void TCacheMeta::OpenCanvas(double zoomX, double zoomY)
{
    m_canvas.reset();
    m_deferred = nullptr;
    m_parts.clear();
    m_openZoomX = zoomX;
    m_openZoomY = zoomY;
    m_open = true;
    m_opened = true;
    // Nothing of the previous recording shows; the canvas comes with the first drawing.
    m_recording.reset();
    m_metafile.reset();
}

TPaintRecorderCanvas *TCacheMeta::GetOpenCanvas() const
{
    // The canvas is made on first demand, even from this const method; a tile that is not open
    // gives null.
    if (!m_canvas && m_open) {
        m_canvas = std::make_unique<TPaintRecorderCanvas>(QSize(int(m_areaWidth), int(m_areaHeight)));
        SetZoomMapMode(m_canvas.get(), m_openZoomX, m_openZoomY);
    }
    return m_canvas.get();
}

void TCacheMeta::CloseCanvas()
{
    // If no canvas was ever asked for, the recording stays empty but m_opened remains true.
    if (m_canvas)
        m_recording = m_canvas->take();
    m_canvas.reset();
    m_open = false;
}

void TCacheMeta::DeferRecording(std::function<void(const TPertDrawMode &)> record)
{
    // No drawing: the waiting parts stay empty too; a drawing replaces the parts.
    if (record)
        m_parts.clear();
    for (TPart &part : m_parts)
        part.record = nullptr;
    // Passing null cancels what is waiting and keeps the parts already recorded. With a new
    // callback, an earlier whole recording can still be drawn until RecordDeferred reopens the
    // canvas.
    m_deferred = std::move(record);
}

bool TCacheMeta::IsRecordingDeferred() const
{
    return m_deferred || std::any_of(m_parts.begin(), m_parts.end(), [](const TPart &part) { return bool(part.record); });
}

void TCacheMeta::RecordDeferred()
{
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        RecordPart(i);
    if (!m_deferred)
        return;
    // Moved to a local first because OpenCanvas clears m_deferred, which would destroy the
    // callback before it runs.
    const auto record = std::move(m_deferred);
    OpenCanvas(m_openZoomX, m_openZoomY);
    record(GetDrawMode());
    CloseCanvas();
}

// The order of the parts is both their paint order and the order in which canvas state passes
// along. m_recording is left alone; DrawParts plays it before the parts.
void TCacheMeta::DeferRecordingInParts(std::vector<TDeferredPart> parts)
{
    m_deferred = nullptr;
    m_parts.clear();
    m_parts.reserve(parts.size());
    for (TDeferredPart &part : parts)
        m_parts.push_back({part.bounds, std::move(part.record), nullptr});
}

void TCacheMeta::RecordDeferredMeeting(const TIntRect &shown)
{
    // A whole deferred drawing has no bounds to test, so it is recorded whatever is shown.
    if (m_deferred) {
        RecordDeferred();
        return;
    }
    // With parts spanning x 0 to 100 and 200 to 300 on the same rows, a shown range of 100 to 150
    // records the first, which touches it, and leaves the second waiting.
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].record && Meet(m_parts[i].bounds, shown))
            RecordPart(i);
}

void TCacheMeta::RecordPart(std::size_t index)
{
    if (!m_parts[index].record)
        return;
    // Earlier parts may still be unrecorded, so the state they would leave is worked out before
    // this part draws.
    const TLcCanvas::TDrawingState start = StateBefore(index);
    TPart &part = m_parts[index];
    // The callback is taken out and cleared so that it is recorded once; a moved-from
    // std::function is not guaranteed to be empty.
    const auto record = std::move(part.record);
    part.record = nullptr;
    TPaintRecorderCanvas canvas {QSize(int(m_areaWidth), int(m_areaHeight))};
    SetZoomMapMode(&canvas, m_openZoomX, m_openZoomY);
    canvas.setDrawingState(start);
    record(GetDrawModeOn(&canvas));
    // Kept so that the next part can start from here without running this one again.
    part.endState = canvas.drawingState();
    part.recording = canvas.take();
    m_opened = true;
    // The cached picture was built without this part.
    m_metafile.reset();
}

// Goes back to the nearest earlier part whose end state is known and runs the ones after it on a
// canvas that draws nothing. For index 4 with only part 0 known, it starts from part 0's end and
// runs parts 1, 2 and 3. Such a part can run again later for its real recording, so its callback
// must be repeatable and leave the same state both times.
TLcCanvas::TDrawingState TCacheMeta::StateBefore(std::size_t index)
{
    std::size_t known = index;
    while (known > 0 && !m_parts[known - 1].endState)
        --known;
    if (known == index && known > 0)
        return *m_parts[known - 1].endState;
    // The first part starts from what a new recording starts from.
    const TPaintRecorderCanvas fresh {QSize(1, 1)};
    TLcCanvas::TDrawingState state = known == 0 ? fresh.drawingState() : *m_parts[known - 1].endState;
    for (std::size_t i = known; i < index; ++i) {
        // The resolution and zoom match those of a real recording, so state that depends on them
        // comes out the same.
        TNullCanvas nothing(fresh.dpiX(), fresh.dpiY());
        SetZoomMapMode(&nothing, m_openZoomX, m_openZoomY);
        nothing.setDrawingState(state);
        // A part dropped unrecorded draws nothing and leaves what it found.
        if (m_parts[i].record)
            m_parts[i].record(GetDrawModeOn(&nothing));
        state = nothing.drawingState();
        // Stored for each part passed, so a later search stops here.
        m_parts[i].endState = state;
    }
    return state;
}

TPertDrawMode TCacheMeta::GetDrawMode() const
{
    // With an attached mode GetOpenCanvas is not called, so no canvas is made.
    return m_attached ? *m_attached : GetDrawModeOn(GetOpenCanvas());
}

TPertDrawMode TCacheMeta::GetDrawModeOn(TLcCanvas *canvas) const
{
    // An attached mode wins over the canvas passed in.
    if (m_attached)
        return *m_attached;
    TPertDrawMode mode;
    mode.Set(canvas, m_kind, m_zoomX, m_zoomY);
    const TIntRect cell = GetCellRect();
    mode.SetClipRect(cell.left, cell.top, cell.right, cell.bottom);
    return mode;
}

TIntRect TCacheMeta::GetCellRect() const
{
    // Each edge is truncated from the full sum, so neighbours share an edge: width 10.5 gives 0 to
    // 10 and then 10 to 21.
    return TIntRect {int(m_x), int(m_y), int(m_x + m_cellWidth), int(m_y + m_cellHeight)};
}

bool TCacheMeta::Intersects(const TIntRect &rect) const
{
    // Touching counts here too, but the test uses m_bounds, which may have grown beyond the cell.
    return !(m_bounds.right < rect.left || m_bounds.bottom < rect.top || m_bounds.left > rect.right
        || m_bounds.top > rect.bottom);
}

void TCacheMeta::ExtendBounds(const TIntRect &rect)
{
    m_bounds = UniteRects(m_bounds, rect);
}

void TCacheMeta::ResetBounds()
{
    // This is the whole area, not the cell that SetTile starts from.
    m_bounds = TIntRect {0, 0, int(m_areaWidth), int(m_areaHeight)};
}

const QPicture &TCacheMeta::GetMetafile() const
{
    // Built at the first request and kept until OpenCanvas, RecordPart or an assignment drops it.
    if (!m_metafile) {
        auto picture = std::make_shared<QPicture>();
        const bool parts = std::any_of(
            m_parts.begin(), m_parts.end(), [](const TPart &part) { return part.recording && !part.recording->empty(); });
        if ((m_recording && !m_recording->empty()) || parts) {
            QPainter painter(picture.get());
            if (m_recording)
                m_recording->play(painter);
            // Each part on a state of its own, as it was recorded.
            for (const TPart &part : m_parts) {
                if (!part.recording)
                    continue;
                painter.save();
                part.recording->play(painter);
                painter.restore();
            }
        }
        // An opened tile gives a picture of the full area even if nothing was drawn on it; one
        // never opened keeps the picture's own bounds.
        if (m_opened)
            picture->setBoundingRect(QRect(0, 0, int(m_areaWidth), int(m_areaHeight)));
        m_metafile = std::move(picture);
    }
    return *m_metafile;
}

void TCacheMeta::Draw(double x, double y, TLcCanvas *canvas, double scale) const
{
    DrawParts(x, y, canvas, scale, nullptr);
}

void TCacheMeta::DrawMeeting(double x, double y, TLcCanvas *canvas, double scale, const TIntRect &shown) const
{
    DrawParts(x, y, canvas, scale, &shown);
}

void TCacheMeta::DrawParts(double x, double y, TLcCanvas *canvas, double scale, const TIntRect *shown) const
{
    if (!canvas)
        return;
    // Unscaled within a ten-thousandth, the drawing keeps its size from the truncated corner.
    const auto placed = [&](QSize size) {
        // At scale 0.5, x 10.6 and width 101 give 10 to 61, as the sum 61.1 is truncated only at
        // the end.
        if (SameDouble(scale, 1.0, 4))
            return TIntRect {int(x), int(y), int(x) + size.width(), int(y) + size.height()};
        return TIntRect {int(x), int(y), int(x + size.width() * scale), int(y + size.height() * scale)};
    };
    // A painter canvas plays the recordings directly and can skip parts outside `shown`. The whole
    // recording has no bounds and is always played.
    if (auto *painter = dynamic_cast<TPainterCanvas *>(canvas)) {
        const QSize area {int(m_areaWidth), int(m_areaHeight)};
        if (m_recording)
            painter->playRecording(placed(area), *m_recording, area);
        for (const TPart &part : m_parts)
            if (part.recording && (!shown || Meet(part.bounds, *shown)))
                painter->playRecording(placed(area), *part.recording, area);
        return;
    }
    // Other canvases get one picture holding every recorded part; `shown` has no effect on this
    // route.
    const QPicture &picture = GetMetafile();
    canvas->playPicture(placed(picture.boundingRect().size()), picture);
}

void TCacheMetaList::BuildTiles(
    std::int32_t kind, double zoomX, double zoomY, int cellWidth, int cellHeight, int areaWidth, int areaHeight)
{
    Clear();
    // A cell size below 1 means a single cell across the whole area.
    const int cw = cellWidth < 1 ? areaWidth : cellWidth;
    const int ch = cellHeight < 1 ? areaHeight : cellHeight;
    // An area of 250 by 100 with cells of 100 by 60 gives 3 columns and 2 rows, the last ones
    // reaching past the area. The products are made in double so they cannot overflow int, and an
    // area of zero size makes no tiles.
    for (int r = 0; double(r) * ch < areaHeight; ++r) {
        for (int c = 0; double(c) * cw < areaWidth; ++c) {
            auto tile = std::make_unique<TCacheMeta>();
            tile->SetTile(kind, zoomX, zoomY, double(c) * cw, double(r) * ch, cw, ch, areaWidth, areaHeight);
            m_tiles.push_back(std::move(tile));
            m_columns = c + 1;
        }
        m_rows = r + 1;
    }
    // A second copy of the column count, which CloseCanvases does not reset, so
    // FindFirstTileMeeting still works after closing.
    m_gridColumns = m_columns;
}

void TCacheMetaList::SetSingleTile(TPertDrawMode *mode, double zoomX, double zoomY)
{
    Clear();
    // The tile takes the place and size of the mode's clip; without a mode it has no size and kind
    // 0.
    const TIntRect clip = mode ? mode->GetClipRectScreen() : TIntRect {};
    auto tile = std::make_unique<TCacheMeta>();
    tile->SetTile(mode ? mode->kind : 0, zoomX, zoomY, clip.left, clip.top, clip.width(), clip.height(), clip.width(),
        clip.height());
    tile->AttachDrawMode(mode);
    m_tiles.push_back(std::move(tile));
    m_rows = 1;
    m_columns = 1;
    m_gridColumns = 1;
}

void TCacheMetaList::AttachDrawMode(TPertDrawMode *mode)
{
    for (auto &tile : m_tiles)
        tile->AttachDrawMode(mode);
}

void TCacheMetaList::OpenCanvases(double zoomX, double zoomY)
{
    for (auto &tile : m_tiles)
        tile->OpenCanvas(zoomX, zoomY);
}

void TCacheMetaList::CloseCanvases()
{
    for (auto &tile : m_tiles)
        tile->CloseCanvas();
    // From here on GetTileIndexesInRect finds nothing, though the tiles and their recordings
    // remain.
    m_rows = 0;
    m_columns = 0;
}

std::vector<TCacheMeta *> TCacheMetaList::GetTilesInRect(int left, int top, int right, int bottom) const
{
    std::vector<TCacheMeta *> found;
    for (const int index : GetTileIndexesInRect(left, top, right, bottom))
        found.push_back(m_tiles[std::size_t(index)].get());
    return found;
}

std::vector<int> TCacheMetaList::GetTileIndexesInRect(int left, int top, int right, int bottom) const
{
    std::vector<int> found;
    if (m_tiles.empty() || m_rows < 1 || m_columns < 1)
        return found;
    // The first tile's size stands for all, and the grid is taken to start at 0, 0.
    const TIntRect cell = m_tiles.front()->GetCellRect();
    const int cw = std::max(1, cell.width());
    const int ch = std::max(1, cell.height());
    // Clamping means a rectangle beyond the grid still gets the nearest edge tiles. With 3 columns
    // of 100, a range of 150 to 900 gives columns 1 to 2.
    const int c0 = std::clamp(left / cw, 0, m_columns - 1);
    const int c1 = std::clamp(right / cw, 0, m_columns - 1);
    const int r0 = std::clamp(top / ch, 0, m_rows - 1);
    const int r1 = std::clamp(bottom / ch, 0, m_rows - 1);
    // The indexes come out column by column: columns 1 and 2 of a grid 3 wide and 2 high give 1,
    // 4, 2, 5.
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            const int index = c + r * m_columns;
            if (std::size_t(index) < m_tiles.size())
                found.push_back(index);
        }
    }
    return found;
}

namespace {

// Floor of (a - origin) / step for a positive step, also below zero, clamped to int.
int CellOf(int a, int origin, int step)
{
    const long long d = (long long)(a) - origin;
    // Integer division rounds towards zero, so a negative remainder takes one off: -5 with step 10
    // gives 0, then -1. Everything before the grid ends up as -1, which is enough for the caller
    // to see that it lies outside.
    const long long q = d / step - (d % step != 0 && d < 0 ? 1 : 0);
    return int(std::clamp<long long>(q, -1, std::numeric_limits<int>::max()));
}

} // namespace

int TCacheMetaList::FindFirstTileMeeting(const TIntRect &box) const
{
    if (m_tiles.empty() || m_gridColumns < 1)
        return -1;
    const TIntRect first = m_tiles.front()->GetCellRect();
    const int cw = std::max(1, first.width());
    const int ch = std::max(1, first.height());
    const int columns = m_gridColumns;
    // Rows are counted from the tiles, rounded up, because m_rows may have been reset: 7 tiles in
    // 3 columns make 3 rows.
    const int rows = (int(m_tiles.size()) + columns - 1) / columns;
    // A cell's right and bottom edges belong to the next cell too, hence one more before.
    const int c0 = std::max(0, CellOf(std::min(box.left, box.right), first.left, cw) - 1);
    // A box wholly before the grid gives -1 here, so the loops do not run. A box starting at 200
    // with cells of 100 begins at column 1, whose right edge it touches.
    const int c1 = std::min(columns - 1, CellOf(std::max(box.left, box.right), first.left, cw));
    const int r0 = std::max(0, CellOf(std::min(box.top, box.bottom), first.top, ch) - 1);
    const int r1 = std::min(rows - 1, CellOf(std::max(box.top, box.bottom), first.top, ch));
    // Row by row, so the result is the lowest index that meets the box, or -1.
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const int index = r * columns + c;
            if (index < int(m_tiles.size()) && Meet(m_tiles[std::size_t(index)]->GetCellRect(), box))
                return index;
        }
    }
    return -1;
}

bool TCacheMetaList::HasDeferredTiles() const
{
    return std::any_of(m_tiles.begin(), m_tiles.end(), [](const auto &tile) { return tile->IsRecordingDeferred(); });
}

void TCacheMetaList::DropDeferredRecordings()
{
    // Tiles keep what they have already recorded.
    for (auto &tile : m_tiles)
        tile->DeferRecording(nullptr);
}

void TPertMeta::BuildTiles(std::int32_t kind, double zoomX, double zoomY, double cellWidth, double cellHeight,
    double areaWidth, double areaHeight)
{
    // A cell size below 1 becomes 0 here, which the lists take as the whole area.
    const int cw = int(cellWidth);
    const int ch = int(cellHeight);
    const int aw = int(areaWidth);
    const int ah = int(areaHeight);
    // For an area of 1000 by 600 and cells of 400 by 300, layer 0 gets 2 full-width strips, layer
    // 1 a single tile, and layers 2 to 4 get 6 tiles each.
    m_layers[0].BuildTiles(kind, zoomX, zoomY, aw, ch, aw, ah);
    m_layers[1].BuildTiles(kind, zoomX, zoomY, aw, ah, aw, ah);
    for (std::size_t i = 2; i < 5; ++i)
        m_layers[i].BuildTiles(kind, zoomX, zoomY, cw, ch, aw, ah);
}

void TGanttMeta::BuildTiles(std::int32_t kind, double zoomX, double zoomY, double cellWidth, double cellHeight,
    double areaWidth, double areaHeight)
{
    const int cw = int(cellWidth);
    const int ch = int(cellHeight);
    const int aw = int(areaWidth);
    const int ah = int(areaHeight);
    // With the same sizes, layers 0 and 1 are single tiles, layers 2 and 3 have 6 tiles each,
    // layer 4 has 2 full-width strips and layer 5 has 3 full-height columns.
    m_layers[0].BuildTiles(kind, zoomX, zoomY, aw, ah, aw, ah);
    m_layers[1].BuildTiles(kind, zoomX, zoomY, aw, ah, aw, ah);
    m_layers[2].BuildTiles(kind, zoomX, zoomY, cw, ch, aw, ah);
    m_layers[3].BuildTiles(kind, zoomX, zoomY, cw, ch, aw, ah);
    m_layers[4].BuildTiles(kind, zoomX, zoomY, aw, ch, aw, ah);
    m_layers[5].BuildTiles(kind, zoomX, zoomY, cw, ah, aw, ah);
}
