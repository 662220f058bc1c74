#include "PertfmFixture.h"

#include "../../bench/GeneratedProject.h"

#include <QScrollBar>

#include <algorithm>
#include <initializer_list>

#include <utility>
#include <vector>

namespace {

// A generated network large enough for many cache tiles, drawn from tiles whatever
// its size.
class TileRecordingTest : public PertfmTest
{
protected:
    void SetUp() override { SetUpWith(bench::Layered, 1); }

    void SetUpWith(bench::Shape shape, int view)
    {
        PertfmTest::SetUp();
        ini.set(QStringLiteral("ShowScrEmf"), QStringLiteral("1"));
        auto document = bench::MakeProject(shape, 400);
        document->SetViewMode(ViewModeFromFile(view));
        document->Refresh();
        document->WaitForGeometryPass();
        openDocument(std::move(document));
    }

    // The layer of the set the view draws into.
    TCacheMetaList &shownLayer(int layer)
    {
        return window->GetDocument()->GetViewMode() == TViewMode::Gantt ? window->GetGanttLayers().GetLayer(layer)
                                                                        : window->GetNetworkLayers().GetLayer(layer);
    }

    void zoomTo(double percent)
    {
        window->SetZoom(percent);
        double width = 0.0;
        double height = 0.0;
        window->GetPageSizePixels(width, height);
        window->SetPaintBoxSize(width, height);
    }

    // Scroll positions over the whole drawing, corners and edges included.
    std::vector<std::pair<int, int>> positions() const
    {
        std::vector<std::pair<int, int>> found;
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 3; ++j)
                found.emplace_back(hbar()->maximum() * i / 3, vbar()->maximum() * j / 3);
        return found;
    }

    QImage paintAt(const std::pair<int, int> &position)
    {
        hbar()->setValue(position.first);
        vbar()->setValue(position.second);
        window->PaintView();
        return window->GetBackBuffer().copy();
    }

    // What the window shows at the positions with every tile recorded at the refresh.
    std::vector<QImage> wholeRecording(const std::vector<std::pair<int, int>> &at)
    {
        window->SetRecordTilesWhenShown(false);
        window->Tpertfm::Refresh();
        EXPECT_FALSE(shownLayer(2).HasDeferredTiles());
        EXPECT_FALSE(shownLayer(1).HasDeferredTiles());
        std::vector<QImage> images;
        for (const auto &position : at)
            images.push_back(paintAt(position));
        window->SetRecordTilesWhenShown(true);
        return images;
    }

    // At 100 % and 55 %, the layers (each of more than `tiles` tiles) waiting to be
    // recorded until shown paint at every position, in reverse order and again once
    // recorded, what their whole recording paints.
    void expectWaitingLayersPaintLikeTheWholeRecording(std::initializer_list<int> layers, int tiles)
    {
        for (const double zoom : {100.0, 55.0}) {
            zoomTo(zoom);
            const std::vector<std::pair<int, int>> at = positions();
            const std::vector<QImage> whole = wholeRecording(at);

            window->Tpertfm::Refresh();
            for (int layer : layers) {
                EXPECT_GT(shownLayer(layer).GetTileCount(), tiles) << "layer " << layer;
                EXPECT_TRUE(shownLayer(layer).HasDeferredTiles()) << "layer " << layer;
            }
            for (std::size_t k = at.size(); k-- > 0;)
                EXPECT_EQ(paintAt(at[k]), whole[k])
                    << "zoom " << zoom << " at " << at[k].first << "," << at[k].second;
            for (std::size_t k = 0; k < at.size(); ++k)
                EXPECT_EQ(paintAt(at[k]), whole[k]) << "zoom " << zoom << " again at " << k;
        }
    }
};

// Tiles recorded only as scrolling first reaches them show, at every scroll position
// and zoom, in whichever order the positions come, what the tiles recorded all at
// once show.
TEST_F(TileRecordingTest, TilesRecordedWhenFirstShownPaintLikeTheWholeRecording)
{
    ASSERT_GT(window->GetNetworkLayers().GetLayer(3).GetTileCount(), 2);
    for (const double zoom : {100.0, 55.0, 140.0}) {
        zoomTo(zoom);
        const std::vector<std::pair<int, int>> at = positions();
        const std::vector<QImage> whole = wholeRecording(at);

        window->Tpertfm::Refresh();
        EXPECT_TRUE(window->GetNetworkLayers().GetLayer(3).HasDeferredTiles()) << zoom;
        EXPECT_TRUE(window->GetNetworkLayers().GetLayer(4).HasDeferredTiles()) << zoom;
        for (std::size_t k = at.size(); k-- > 0;)
            EXPECT_EQ(paintAt(at[k]), whole[k]) << "zoom " << zoom << " at " << at[k].first << "," << at[k].second;
        // Shown again, the recorded tiles only replay.
        for (std::size_t k = 0; k < at.size(); ++k)
            EXPECT_EQ(paintAt(at[k]), whole[k]) << "zoom " << zoom << " again at " << k;
    }
}

// Tiles still waiting when the document is laid out anew are not drawn from the old
// layout: the paint renders the caches again and shows the new layout.
TEST_F(TileRecordingTest, TilesWaitingAcrossARelayoutShowTheNewLayout)
{
    const std::vector<std::pair<int, int>> at = positions();
    window->Tpertfm::Refresh();
    paintAt(at.front());
    // Every work one row lower: a relayout the window has not refreshed for.
    Tpertgra &document = *window->GetDocument();
    for (const auto &node : document.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            work->SetRow(work->GetRow() + 1);
    document.Refresh();
    document.WaitForGeometryPass();
    const QImage moved = paintAt(at.back());

    const std::vector<QImage> whole = wholeRecording({at.back()});
    EXPECT_EQ(moved, whole.front());
}

// The scale rows and the frame of a long project's page, in the network and in the
// Gantt chart, recorded column by column as scrolling reaches them, paint like their
// whole recording; so do the grid lines, which take the scale rows' cell boundaries.
class FrameTileRecordingTest : public TileRecordingTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override { SetUpWith(bench::Chain, GetParam()); }
};

TEST_P(FrameTileRecordingTest, ScaleRowsAndFrameRecordedWhenFirstShownPaintLikeTheWholeRecording)
{
    // Scrolled down, the pinned top band shows the scale rows from their own columns.
    expectWaitingLayersPaintLikeTheWholeRecording({0, 1, 2}, 2);
}

// The Gantt chart's cells, bars and links recorded tile by tile as scrolling reaches
// them paint like their whole recording, a column of cells merged over every row
// (drawn whole by the first tile it meets) included.
class GanttRowTileRecordingTest : public TileRecordingTest
{
protected:
    void SetUp() override
    {
        SetUpWith(bench::Layered, 0);
        Tpertgra &document = *window->GetDocument();
        const auto group = std::find_if(document.GetGantt().columns.begin(), document.GetGantt().columns.end(),
            [](const TGanttShowData &column) { return column.mergeSame; });
        ASSERT_NE(group, document.GetGantt().columns.end());
        group->shown = true;
        ASSERT_TRUE(document.IsRelationLinesShown());
        window->RecalculateAndRefresh();
        ASSERT_FALSE(document.GetGanttRows().mergedCells.empty());
    }
};

TEST_F(GanttRowTileRecordingTest, CellsBarsAndLinksRecordedWhenFirstShownPaintLikeTheWholeRecording)
{
    expectWaitingLayersPaintLikeTheWholeRecording({3, 4, 5}, 1);
}

INSTANTIATE_TEST_SUITE_P(NetworkAndGantt, FrameTileRecordingTest, ::testing::Values(1, 0),
    [](const ::testing::TestParamInfo<int> &info) { return info.param == 0 ? "Gantt" : "Network"; });

} // namespace
