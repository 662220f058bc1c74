#include "render/CacheMeta.h"

#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "render/Custombitmap.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

std::vector<TIntRect> Cells(const TCacheMetaList &layer)
{
    std::vector<TIntRect> cells;
    for (int i = 0; i < layer.GetTileCount(); ++i)
        cells.push_back(layer.GetTile(i)->GetCellRect());
    return cells;
}

TEST(CacheMetaTest, LayerGridCoversTheAreaRowByRow)
{
    struct Case
    {
        int cw, ch, aw, ah;
        int rows, columns;
        std::vector<TIntRect> cells;
    };
    const Case cases[] = {
        {100, 100, 0, 0, 0, 0, {}},
        {100, 100, 250, 100, 1, 3, {{0, 0, 100, 100}, {100, 0, 200, 100}, {200, 0, 300, 100}}},
        {100, 50, 150, 100, 2, 2, {{0, 0, 100, 50}, {100, 0, 200, 50}, {0, 50, 100, 100}, {100, 50, 200, 100}}},
        // A cell side of 0 counts as the area's side instead of never ending.
        {0, 0, 250, 100, 1, 1, {{0, 0, 250, 100}}},
        {0, 60, 80, 100, 2, 1, {{0, 0, 80, 60}, {0, 60, 80, 120}}},
    };
    for (const Case &c : cases) {
        TCacheMetaList layer;
        layer.BuildTiles(0, 100.0, 100.0, c.cw, c.ch, c.aw, c.ah);
        EXPECT_EQ(layer.GetRowCount(), c.rows) << c.cw << "x" << c.ch << " over " << c.aw << "x" << c.ah;
        EXPECT_EQ(layer.GetColumnCount(), c.columns);
        EXPECT_EQ(Cells(layer), c.cells);
        for (int i = 0; i < layer.GetTileCount(); ++i)
            EXPECT_EQ(layer.GetTile(i)->GetBounds(), c.cells[std::size_t(i)]);
    }
}

TEST(CacheMetaTest, TilesInRectComeColumnByColumnAndCloseLeavesTheTiles)
{
    TCacheMetaList layer;
    layer.BuildTiles(0, 100.0, 100.0, 100, 100, 300, 200);
    const auto found = layer.GetTilesInRect(50, 50, 250, 150);
    const std::vector<TCacheMeta *> expected {
        layer.GetTile(0), layer.GetTile(3), layer.GetTile(1), layer.GetTile(4), layer.GetTile(2), layer.GetTile(5)};
    EXPECT_EQ(found, expected);
    // Far outside the area the range is clamped to the edge tiles.
    EXPECT_EQ(layer.GetTilesInRect(-500, 900, -10, 990), (std::vector<TCacheMeta *> {layer.GetTile(3)}));

    layer.CloseCanvases();
    EXPECT_EQ(layer.GetRowCount(), 0);
    EXPECT_EQ(layer.GetColumnCount(), 0);
    EXPECT_EQ(layer.GetTileCount(), 6);
    EXPECT_TRUE(layer.GetTilesInRect(0, 0, 300, 200).empty());

    TCacheMetaList empty;
    EXPECT_TRUE(empty.GetTilesInRect(0, 0, 100, 100).empty());
}

TEST(CacheMetaTest, BoundsMeetTouchingRectanglesAndGrowFromZero)
{
    TCacheMeta tile;
    tile.SetTile(0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 400.0, 400.0);
    EXPECT_EQ(tile.GetBounds(), (TIntRect {100, 100, 200, 200}));
    struct Case
    {
        TIntRect visible;
        bool meets;
    };
    const Case cases[] = {
        {{200, 100, 300, 200}, true}, // touches the right edge
        {{0, 0, 100, 100}, true}, // touches the top-left corner
        {{201, 100, 300, 200}, false},
        {{100, 0, 200, 99}, false},
        {{150, 150, 160, 160}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tile.Intersects(c.visible), c.meets) << c.visible.left << "," << c.visible.top;

    TCacheMeta blank;
    EXPECT_EQ(blank.GetBounds(), TIntRect {});
    blank.ExtendBounds({10, 20, 30, 40});
    EXPECT_EQ(blank.GetBounds(), (TIntRect {10, 20, 30, 40}));
    blank.ExtendBounds({});
    EXPECT_EQ(blank.GetBounds(), (TIntRect {10, 20, 30, 40}));
    blank.SetTile(0, 100.0, 100.0, 0.0, 0.0, 10.0, 10.0, 250.7, 99.9);
    blank.ResetBounds();
    EXPECT_EQ(blank.GetBounds(), (TIntRect {0, 0, 250, 99}));
}

TEST(CacheMetaTest, ReplayIsUnscaledWithinATenThousandth)
{
    dpi::ScopedScreenDpi screenDpi(96);
    TCacheMeta tile;
    tile.SetTile(0, 100.0, 100.0, 0.0, 0.0, 200.0, 100.0, 200.0, 100.0);
    tile.OpenCanvas(100.0, 100.0);
    tile.CloseCanvas();
    struct Case
    {
        double scale;
        double x, y;
        TIntRect target;
    };
    // Unscaled the picture ends 200 and 100 past the truncated corner; stretched by a
    // scale inside the tolerance it would end a pixel further out (near x.99) or in
    // (near x.01).
    const Case cases[] = {
        {1.00009, 10.99, 20.99, {10, 20, 210, 120}},
        {1.00011, 10.99, 20.99, {10, 20, 211, 121}},
        {0.99991, 10.01, 20.01, {10, 20, 210, 120}},
        {0.99989, 10.01, 20.01, {10, 20, 209, 119}},
        {1.001, 10.7, 20.2, {10, 20, 210, 120}}, // 200.2 and 100.1 truncate, but the replay is stretched
        {0.5, 10.7, 20.2, {10, 20, 110, 70}},
        {2.0, 10.7, 20.2, {10, 20, 410, 220}},
    };
    for (const Case &c : cases) {
        TRecordingCanvas canvas;
        tile.Draw(c.x, c.y, &canvas, c.scale);
        const auto played = canvas.recordsOf(QStringLiteral("picture"));
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(
            played[0].args, (std::vector<int> {c.target.left, c.target.top, c.target.right, c.target.bottom, 200, 100}))
            << c.scale;
    }
}

TEST(CacheMetaTest, RecordingReplaysOntoAnImageAtTheSameOffset)
{
    dpi::ScopedScreenDpi screenDpi(96);
    TCacheMetaList layer;
    layer.BuildTiles(0, 100.0, 100.0, 50, 50, 100, 100);
    layer.OpenCanvases(100.0, 100.0);
    // The second tile draws at its own place in the full-area picture.
    TPertDrawMode mode = layer.GetTile(1)->GetDrawMode();
    ASSERT_NE(mode.canvas, nullptr);
    EXPECT_EQ(mode.GetClipRectScreen(), (TIntRect {50, 0, 100, 50}));
    mode.canvas->setBrush(TCanvasBrush {0x0000FF, 0});
    mode.canvas->fillRect({60, 10, 80, 30});
    layer.CloseCanvases();

    TPainterCanvas target(QSize(100, 100), 96, 96);
    layer.GetTile(1)->Draw(0, 0, &target, 1.0);
    layer.GetTile(0)->Draw(0, 0, &target, 1.0);
    target.finish();
    EXPECT_EQ(target.image()->pixelColor(70, 20), QColor(255, 0, 0));
    EXPECT_EQ(target.image()->pixelColor(40, 20), QColor(255, 255, 255));

    // A copy keeps the recording but starts with zero bounds and no canvas.
    const TCacheMeta copy(*layer.GetTile(1));
    EXPECT_EQ(copy.GetBounds(), TIntRect {});
    EXPECT_FALSE(copy.IsOpen());
    TPainterCanvas again(QSize(100, 100), 96, 96);
    copy.Draw(0, 0, &again, 1.0);
    again.finish();
    EXPECT_EQ(again.image()->pixelColor(70, 20), QColor(255, 0, 0));
}

// Text and a hatched box over a stripe, each with its own background mode.
void DrawTextAndHatch(TLcCanvas &canvas, bool transparent, std::int32_t background)
{
    canvas.setPen(TCanvasPen {0x0000C0, 1, 0});
    canvas.moveTo(0, 40);
    canvas.lineTo(160, 40);
    canvas.setBackgroundTransparent(transparent);
    canvas.setBackgroundColor(background);
    TPlatformFont font;
    font.setSize(12);
    font.setColor(0x800000);
    canvas.setFont(font);
    canvas.textOut(10, 30, QStringLiteral("工期 12"));
    canvas.setBrush(TCanvasBrush {0x008000, 6});
    canvas.rectangle({90, 20, 150, 70});
}

TEST(CacheMetaTest, ReplayedTileEqualsDirectDrawingPixelForPixel)
{
    dpi::ScopedScreenDpi screenDpi(96);
    const QSize size(160, 90);
    struct Case
    {
        std::int32_t page; // what lies below, as the window's back buffer
        bool transparent;
        std::int32_t background;
    };
    const Case cases[] = {
        {0xFFFFFF, true, 0xFFFFFF},
        {0xC0FFFF, true, 0xFFFFFF},
        {0xC0FFFF, true, 0x808080},
        {0xC0FFFF, false, 0x808080},
        {0x404040, false, 0xFFFFFF},
    };
    for (const Case &c : cases) {
        // Both targets start as the window's canvas does: opaque white background.
        const auto page = [&](TPainterCanvas &target) {
            target.setBrush(TCanvasBrush {c.page, 0});
            target.fillRect({0, 0, size.width(), size.height()});
        };
        TPainterCanvas direct(size, 96, 96);
        page(direct);
        DrawTextAndHatch(direct, c.transparent, c.background);
        direct.finish();

        TCacheMeta tile;
        tile.SetTile(0, 100.0, 100.0, 0.0, 0.0, size.width(), size.height(), size.width(), size.height());
        tile.OpenCanvas(100.0, 100.0);
        DrawTextAndHatch(*tile.GetDrawMode().canvas, c.transparent, c.background);
        tile.CloseCanvas();
        TPainterCanvas replayed(size, 96, 96);
        page(replayed);
        tile.Draw(0, 0, &replayed, 1.0);
        replayed.finish();

        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += direct.image()->pixel(x, y) != replayed.image()->pixel(x, y);
        EXPECT_EQ(differing, 0) << std::hex << "page " << c.page << " transparent " << c.transparent << " background "
                                << c.background;
        // The drawing itself is there.
        int drawn = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                drawn += direct.image()->pixel(x, y) != direct.image()->pixel(2, 2);
        EXPECT_GT(drawn, 200);
    }
}

// The first tile meeting a box, asked of the cells about it, is the one a walk over
// every tile finds, for boxes on and across cell edges, outside the area and inverted.
TEST(CacheMetaTest, FirstTileMeetingABoxIsTheFirstAWalkOverAllTilesFinds)
{
    const auto walk = [](const TCacheMetaList &layer, const TIntRect &box) {
        for (int i = 0; i < layer.GetTileCount(); ++i) {
            const TIntRect cell = layer.GetTile(i)->GetCellRect();
            if (!(cell.right < box.left || cell.bottom < box.top || box.right < cell.left || box.bottom < cell.top))
                return i;
        }
        return -1;
    };
    std::mt19937 random(112);
    const int shapes[][4] = {{50, 40, 230, 170}, {100, 100, 100, 100}, {7, 300, 64, 900}, {64, 64, 64, 1}};
    for (const auto &shape : shapes) {
        TCacheMetaList layer;
        layer.BuildTiles(0, 100.0, 100.0, shape[0], shape[1], shape[2], shape[3]);
        // Coordinates on a coarse lattice, so that edges coincide often.
        std::uniform_int_distribution<int> coordinate(-3, 2 * std::max(shape[2], shape[3]) / 5 + 3);
        std::uniform_int_distribution<int> step(1, 5);
        for (int n = 0; n < 2000; ++n) {
            const int scale = step(random);
            const TIntRect box {coordinate(random) * scale, coordinate(random) * scale, coordinate(random) * scale,
                coordinate(random) * scale};
            ASSERT_EQ(layer.FindFirstTileMeeting(box), walk(layer, box))
                << box.left << "," << box.top << "," << box.right << "," << box.bottom << " in " << shape[0] << "x"
                << shape[1];
        }
        // Closing the canvases leaves the grid to look up.
        layer.OpenCanvases(100.0, 100.0);
        layer.CloseCanvases();
        EXPECT_EQ(layer.FindFirstTileMeeting({0, 0, 0, 0}), 0);
    }
    TCacheMetaList empty;
    EXPECT_EQ(empty.FindFirstTileMeeting({0, 0, 10, 10}), -1);
}

// A deferred drawing is recorded once, at the first asking, onto the tile's own
// context at the zoom the tile was opened with; a new opening drops it.
TEST(CacheMetaTest, DeferredRecordingDrawsOnceOntoTheTilesContext)
{
    dpi::ScopedScreenDpi screenDpi(96);
    TCacheMetaList layer;
    layer.BuildTiles(0, 100.0, 100.0, 50, 50, 100, 100);
    layer.SetRecordsWhenShown(true);
    layer.OpenCanvases(100.0, 100.0);
    TCacheMeta *tile = layer.GetTile(1);
    int recordings = 0;
    TIntRect clip;
    tile->DeferRecording([&](const TPertDrawMode &mode) {
        ++recordings;
        clip = mode.GetClipRectScreen();
        ASSERT_NE(mode.canvas, nullptr);
        mode.canvas->setBrush(TCanvasBrush {0x0000FF, 0});
        mode.canvas->fillRect({60, 10, 80, 30});
    });
    layer.CloseCanvases();
    EXPECT_TRUE(layer.HasDeferredTiles());
    EXPECT_EQ(tile->GetMetafile().size(), 0u);

    tile->RecordDeferred();
    tile->RecordDeferred();
    EXPECT_EQ(recordings, 1);
    EXPECT_FALSE(layer.HasDeferredTiles());
    EXPECT_FALSE(tile->IsOpen());
    EXPECT_EQ(clip, (TIntRect {50, 0, 100, 50}));
    TPainterCanvas target(QSize(100, 100), 96, 96);
    tile->Draw(0, 0, &target, 1.0);
    target.finish();
    EXPECT_EQ(target.image()->pixelColor(70, 20), QColor(255, 0, 0));

    tile->DeferRecording([&](const TPertDrawMode &) { ++recordings; });
    tile->OpenCanvas(100.0, 100.0);
    tile->CloseCanvas();
    tile->RecordDeferred();
    EXPECT_EQ(recordings, 1);
}

TEST(CacheMetaTest, LayerSetsShapeTheirLayers)
{
    TPertMeta pert;
    pert.BuildTiles(0, 100.0, 100.0, 100.0, 100.0, 250.0, 150.0);
    const int pertTiles[] = {2, 1, 6, 6, 6};
    for (int i = 0; i < TPertMeta::LayerCount; ++i)
        EXPECT_EQ(pert.GetLayer(i).GetTileCount(), pertTiles[i]) << "network layer " << i;
    EXPECT_EQ(pert.GetLayer(0).GetTile(1)->GetCellRect(), (TIntRect {0, 100, 250, 200}));

    TGanttMeta gantt;
    gantt.BuildTiles(0, 100.0, 100.0, 100.0, 100.0, 250.0, 150.0);
    const int ganttTiles[] = {1, 1, 6, 6, 2, 3};
    for (int i = 0; i < TGanttMeta::LayerCount; ++i)
        EXPECT_EQ(gantt.GetLayer(i).GetTileCount(), ganttTiles[i]) << "Gantt layer " << i;
    EXPECT_EQ(gantt.GetLayer(5).GetTile(2)->GetCellRect(), (TIntRect {200, 0, 300, 150}));
}

TEST(CacheMetaTest, SingleTilesDrawOntoTheTargetContext)
{
    dpi::ScopedScreenDpi screenDpi(96);
    TRecordingCanvas canvas;
    TPertDrawMode target;
    target.Set(&canvas, 9, 100.0, 100.0);
    target.SetClipRect(0, 0, 300, 200);
    TPertMeta set;
    set.SetSingleTiles(&target, 100.0, 100.0);
    for (int i = 0; i < TPertMeta::LayerCount; ++i) {
        const TCacheMetaList &layer = set.GetLayer(i);
        ASSERT_EQ(layer.GetTileCount(), 1);
        EXPECT_EQ(layer.GetRowCount(), 1);
        EXPECT_EQ(layer.GetTile(0)->GetCellRect(), (TIntRect {0, 0, 300, 200}));
        EXPECT_EQ(layer.GetTile(0)->GetKind(), 9);
        EXPECT_EQ(layer.GetTile(0)->GetDrawMode().canvas, &canvas);
    }
}

TEST(CacheMetaTest, PreviewPageKeepsItsPlace)
{
    TCatchMetaPrv page(2, 3);
    int column = 0;
    int row = 0;
    page.GetPage(column, row);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 3);
}

TEST(CustombitmapTest, SizeRulesAndFallback)
{
    std::vector<QSize> asked;
    TCustombitmap bitmap([&asked](QSize size) {
        asked.push_back(size);
        // Refuses anything above 10000 by 10000 and stays small for the test.
        if (size.width() > 10000 || size.height() > 10000)
            return QImage();
        return QImage(QSize(std::min(size.width(), 64), std::min(size.height(), 64)), QImage::Format_RGB16);
    });
    EXPECT_EQ(asked, (std::vector<QSize> {{10, 10}}));
    EXPECT_EQ(bitmap.GetImage().format(), QImage::Format_RGB16);

    asked.clear();
    bitmap.SetSize(30000.0, 20000.0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(bitmap.GetWidth(), 10);

    bitmap.SetSize(20000.0, 20000.0);
    EXPECT_EQ(asked, (std::vector<QSize> {{20000, 20000}, {10000, 10000}}));

    asked.clear();
    bitmap.SetSize(30.2, 20.0);
    EXPECT_EQ(asked, (std::vector<QSize> {{31, 20}}));
}

TEST(CustombitmapTest, DrawsUnscaledAtHundredAndStretchedOtherwise)
{
    TCustombitmap bitmap;
    bitmap.SetSize(40.0, 20.0);
    struct Case
    {
        double zoom;
        TIntRect target;
        bool smooth;
    };
    const Case cases[] = {{100.0, {5, 6, 45, 26}, false}, {100.9, {5, 6, 45, 26}, false}, {50.0, {5, 6, 25, 16}, true}};
    for (const Case &c : cases) {
        TRecordingCanvas canvas;
        bitmap.DrawZoomed(&canvas, 5.0, 6.0, c.zoom);
        const auto drawn = canvas.recordsOf(QStringLiteral("stretchDraw"));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(
            drawn[0].args, (std::vector<int> {c.target.left, c.target.top, c.target.right, c.target.bottom, 40, 20}))
            << c.zoom;
        EXPECT_EQ(drawn[0].smoothStretch, c.smooth);
        ASSERT_TRUE(drawn[0].clip.has_value());
        EXPECT_EQ(drawn[0].clip->boundingRect().topLeft(), QPoint(5, 6));
        EXPECT_FALSE(canvas.clipRegion().has_value());
    }
}

// What the bitmap's canvas draws reads back in 16 bits as if drawn there directly,
// across several drawings with the image read in between.
TEST(CustombitmapTest, DrawingsReadBackAsDrawnInSixteenBits)
{
    TCustombitmap bitmap;
    bitmap.SetSize(60.0, 40.0);
    QImage direct(60, 40, QImage::Format_RGB16);
    direct.fill(Qt::white);
    TPainterCanvas onDirect(&direct);
    const auto draw = [](TLcCanvas &canvas, int step) {
        // Colours off the 16-bit grid, opaque, as the views draw them.
        canvas.setBrush(TCanvasBrush {0x00C0DCC0 + step, 0});
        canvas.fillRect(TIntRect {step * 10, 5, step * 10 + 25, 30});
        canvas.setPen(TCanvasPen {0x00123457 * (step + 1), 3, 0, TPenMode::Copy, false});
        canvas.moveTo(0, step * 12);
        canvas.lineTo(59, 39 - step * 7);
    };
    for (int step = 0; step < 3; ++step) {
        draw(*bitmap.GetCanvas(), step);
        draw(onDirect, step);
        onDirect.finish();
        const QImage &kept = bitmap.GetImage();
        EXPECT_EQ(kept.format(), QImage::Format_RGB16);
        EXPECT_EQ(kept, direct) << "after drawing " << step;
    }
}

// A bitmap drawn cell by cell as it is shown holds, once every cell is drawn, what one
// drawing of the whole bitmap holds: lines that cross cells, an inverting line, text,
// fills.
TEST(CustombitmapTest, CellsDrawnWhenShownAddUpToTheWholeDrawing)
{
    const auto draw = [](TLcCanvas &canvas) {
        canvas.setBrush(TCanvasBrush {0x00C0DCC0, 0});
        canvas.fillRect(TIntRect {0, 0, 90, 70});
        canvas.setPen(TCanvasPen {0x00123457, 1, 0, TPenMode::Copy, false});
        for (int i = 0; i < 6; ++i) {
            canvas.moveTo(i * 3, 0);
            canvas.lineTo(89 - i * 11, 69);
        }
        canvas.setPen(TCanvasPen {0x00FFFFFF, 1, 0, TPenMode::Xor, false});
        canvas.moveTo(0, 33);
        canvas.lineTo(89, 37);
        canvas.setPen(TCanvasPen {0x00654321, 3, 2, TPenMode::Copy, true});
        canvas.moveTo(5, 60);
        canvas.lineTo(80, 8);
        TPlatformFont font;
        font.setSize(9);
        canvas.setFont(font);
        canvas.textOut(10, 40, QStringLiteral("工作12"));
    };
    TCustombitmap whole;
    whole.SetSize(90.0, 70.0);
    draw(*whole.GetCanvas());
    const QImage expected = whole.GetImage();

    TCustombitmap cells;
    cells.SetSize(90.0, 70.0);
    std::vector<QRect> drawnAreas;
    cells.DrawWhenShown(QSize(16, 12), [&](TLcCanvas *canvas, const QRegion &region) {
        drawnAreas.push_back(region.boundingRect());
        draw(*canvas);
        return true;
    });
    // Painting a part shows only the cells that meet it; drawn cells stay drawn.
    TRecordingCanvas target;
    cells.DrawClipped(&target, 0.0, 0.0, 20.0, 15.0, 40.0, 30.0, 100.0);
    ASSERT_EQ(drawnAreas.size(), 1u);
    EXPECT_EQ(drawnAreas[0], QRect(16, 12, 32, 24));
    cells.DrawClipped(&target, 0.0, 0.0, 20.0, 15.0, 40.0, 30.0, 100.0);
    EXPECT_EQ(drawnAreas.size(), 1u);
    EXPECT_TRUE(cells.HasWaitingCells());
    // At half the size the same part of the target shows twice as much of the bitmap.
    cells.DrawClipped(&target, 0.0, 0.0, 0.0, 0.0, 20.0, 20.0, 50.0);
    ASSERT_EQ(drawnAreas.size(), 2u);
    EXPECT_EQ(drawnAreas[1], QRect(0, 0, 48, 48));
    const QImage drawn = cells.GetImage();
    EXPECT_FALSE(cells.HasWaitingCells());
    // A wide patterned pen is dashed within the clip's bounds, which can round a few
    // of its edge pixels the other way; a cell left out or drawn twice would differ
    // in hundreds.
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += drawn.pixel(x, y) != expected.pixel(x, y);
    EXPECT_LE(differing, 8);
}

// A drawer that declines leaves its cells waiting; a new size forgets them.
TEST(CustombitmapTest, DeclinedCellsWaitAndANewSizeDropsThem)
{
    TCustombitmap bitmap;
    bitmap.SetSize(40.0, 40.0);
    bool willing = false;
    int asked = 0;
    bitmap.DrawWhenShown(QSize(20, 20), [&](TLcCanvas *canvas, const QRegion &) {
        ++asked;
        if (willing) {
            canvas->setBrush(TCanvasBrush {0, 0});
            canvas->fillRect(TIntRect {0, 0, 40, 40});
        }
        return willing;
    });
    TRecordingCanvas target;
    bitmap.DrawZoomed(&target, 0.0, 0.0, 100.0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(bitmap.HasWaitingCells());
    EXPECT_EQ(bitmap.GetImage().pixel(5, 5), qRgb(255, 255, 255));
    willing = true;
    EXPECT_EQ(bitmap.GetImage().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_FALSE(bitmap.HasWaitingCells());

    bitmap.DrawWhenShown(QSize(20, 20), [&](TLcCanvas *, const QRegion &) {
        ++asked;
        return true;
    });
    bitmap.SetSize(30.0, 30.0);
    EXPECT_FALSE(bitmap.HasWaitingCells());
    bitmap.GetImage();
    EXPECT_EQ(asked, 3);
}

// A bitmap sized anew reads as white wherever it is shown or read, whatever its new
// image held (the factory here fills it red): shown without its cells drawn, drawn
// cell by cell, read whole and drawn on whole. What a drawing of cells covers shows
// the drawing.
TEST(CustombitmapTest, ANewSizeShowsWhiteWhateverTheImageHeld)
{
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    TCustombitmap bitmap([](QSize size) {
        QImage image(size, QImage::Format_RGB16);
        image.fill(Qt::red);
        return image;
    });
    const auto showAt = [&bitmap](QPoint scroll, double zoom) {
        QImage window(50, 40, QImage::Format_RGB32);
        window.fill(Qt::blue);
        TPainterCanvas canvas(&window);
        canvas.setViewportOrigin(-scroll);
        bitmap.DrawZoomed(&canvas, 0.0, 0.0, zoom);
        canvas.finish();
        return window;
    };
    const auto allOf = [](const QImage &image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != colour)
                    return false;
        return true;
    };
    for (const double zoom : {100.0, 50.0, 175.0}) {
        SCOPED_TRACE(zoom);
        bitmap.SetSize(300.0, 200.0);
        bool willing = false;
        bitmap.DrawWhenShown(QSize(40, 30), [&](TLcCanvas *canvas, const QRegion &region) {
            if (willing) {
                // As the window's drawer does, the cells are filled first.
                const QRect area = region.boundingRect();
                canvas->setBrush(TCanvasBrush {0xFFFFFF, 0});
                canvas->fillRect(TIntRect {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
                canvas->setBrush(TCanvasBrush {0, 0});
                canvas->fillRect(TIntRect {0, 0, 300, 120});
            }
            return willing;
        });
        EXPECT_TRUE(allOf(showAt({10, 20}, zoom), white));
        willing = true;
        // The window's top left corner shows the bitmap's (60, 100), its bottom right
        // a point below 120.
        const QImage drawn = showAt(QPoint(int(60 * zoom / 100), int(100 * zoom / 100)), zoom);
        EXPECT_EQ(drawn.pixel(0, 0), black);
        EXPECT_EQ(drawn.pixel(49, 39), white);
        const QImage whole = bitmap.GetImage();
        EXPECT_TRUE(allOf(whole.copy(0, 0, 300, 120), black));
        EXPECT_TRUE(allOf(whole.copy(0, 120, 300, 80), white));
    }
    bitmap.SetSize(80.0, 60.0);
    TLcCanvas *canvas = bitmap.GetCanvas();
    canvas->setBrush(TCanvasBrush {0, 0});
    canvas->fillRect(TIntRect {0, 0, 10, 10});
    const QImage &image = bitmap.GetImage();
    EXPECT_EQ(image.pixel(5, 5), black);
    EXPECT_TRUE(allOf(image.copy(10, 10, 70, 50), white));
}

} // namespace

namespace {

// Bands across a 400 x 400 tile, one a part: each part but the first draws with the
// pen and background the part before left selected, and a dashed line whose gaps show
// the background only where that part left it opaque.
std::vector<TCacheMeta::TDeferredPart> BandParts(int &recorded)
{
    std::vector<TCacheMeta::TDeferredPart> parts;
    for (int band = 0; band < 8; ++band) {
        const int top = band * 50;
        // The first line goes on from where the part before left the pen.
        parts.push_back({{0, top - 12, 400, top + 50}, [band, top, &recorded](const TPertDrawMode &mode) {
                             TLcCanvas *canvas = mode.canvas;
                             // Parts run for what they leave selected draw on nothing.
                             if (dynamic_cast<TPainterCanvas *>(canvas))
                                 ++recorded;
                             if (band > 0) {
                                 canvas->moveTo(10, top + 10);
                                 canvas->lineTo(390, top + 10);
                             }
                             TCanvasPen dashed = canvas->pen();
                             dashed.style = 2;
                             canvas->setPen(dashed);
                             canvas->moveTo(10, top + 25);
                             canvas->lineTo(390, top + 25);
                             canvas->setPen(TCanvasPen {0x0000FF * (band % 2) + 0x00FF00 * (band % 3 == 0), 3});
                             canvas->setBackgroundColor(0x00FFFF * (band % 2));
                             canvas->setBackgroundTransparent(band % 3 == 1);
                             canvas->moveTo(10, top + 40);
                         }});
    }
    return parts;
}

QImage DrawnTile(const TCacheMeta &tile, const std::optional<TIntRect> &shown)
{
    TPainterCanvas target(QSize(400, 400), 96, 96);
    target.setBrush(TCanvasBrush {0x808080, 0});
    target.fillRect({0, 0, 400, 400});
    if (shown)
        tile.DrawMeeting(0, 0, &target, 1.0, *shown);
    else
        tile.Draw(0, 0, &target, 1.0);
    target.finish();
    return *target.image();
}

QImage Cut(const QImage &image, const TIntRect &rect)
{
    const QRect within = QRect(rect.left, rect.top, rect.width(), rect.height()).intersected(image.rect());
    return image.copy(within);
}

// A tile drawn in parts, recorded only as shown windows come to meet them, in any
// order, draws within each window the pixels of the same drawing recorded at once;
// the parts left out of a window are neither recorded nor played for it.
TEST(CacheMetaTest, PartsRecordedAsShownDrawWhatTheWholeDrawingDraws)
{
    int recordedWhole = 0;
    TCacheMeta whole;
    whole.SetTile(0, 100.0, 100.0, 0, 0, 400, 400, 400, 400);
    std::vector<TCacheMeta::TDeferredPart> wholeParts = BandParts(recordedWhole);
    whole.DeferRecording([&wholeParts](const TPertDrawMode &mode) {
        for (const TCacheMeta::TDeferredPart &part : wholeParts)
            part.record(mode);
    });
    whole.RecordDeferred();
    const QImage expected = DrawnTile(whole, std::nullopt);

    std::mt19937 random(141);
    for (int round = 0; round < 20; ++round) {
        int recorded = 0;
        TCacheMeta tile;
        tile.SetTile(0, 100.0, 100.0, 0, 0, 400, 400, 400, 400);
        tile.DeferRecordingInParts(BandParts(recorded));
        EXPECT_TRUE(tile.IsRecordingDeferred());
        for (int window = 0; window < 4; ++window) {
            const int top = int(random() % 380);
            const TIntRect shown {0, top, 400, top + 1 + int(random() % 60)};
            tile.RecordDeferredMeeting(shown);
            const QImage drawn = DrawnTile(tile, shown);
            EXPECT_EQ(Cut(drawn, shown), Cut(expected, shown)) << "round " << round << " window at " << top;
        }
        // Every part recorded at most once.
        EXPECT_LE(recorded, 8);
        tile.RecordDeferred();
        EXPECT_FALSE(tile.IsRecordingDeferred());
        EXPECT_EQ(DrawnTile(tile, std::nullopt), expected);
    }
}

// Deferring a whole drawing, or opening the canvas, drops the parts; dropping the
// waiting recordings leaves the parts drawn so far.
TEST(CacheMetaTest, PartsGoWithAWholeDrawingOrAnOpening)
{
    int recorded = 0;
    TCacheMeta tile;
    tile.SetTile(0, 100.0, 100.0, 0, 0, 400, 400, 400, 400);
    tile.DeferRecordingInParts(BandParts(recorded));
    tile.RecordDeferredMeeting({0, 0, 400, 10});
    EXPECT_EQ(recorded, 1);
    tile.DeferRecording(nullptr);
    EXPECT_FALSE(tile.IsRecordingDeferred());
    tile.RecordDeferred();
    EXPECT_EQ(recorded, 1);
    EXPECT_NE(DrawnTile(tile, std::nullopt).pixelColor(200, 25), QColor(0x80, 0x80, 0x80));

    tile.DeferRecordingInParts(BandParts(recorded));
    tile.OpenCanvas(100.0, 100.0);
    tile.CloseCanvas();
    EXPECT_FALSE(tile.IsRecordingDeferred());
    tile.RecordDeferred();
    EXPECT_EQ(recorded, 1);
}

} // namespace
