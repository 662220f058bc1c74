/*
 * Runs the chart's drawing methods on canvases that record each operation instead of painting it,
 * then checks the coordinates, pens, colours and texts in the records. The early tests call one
 * drawing step at a time with the fixture's canvas and mode, where the clip set on the mode
 * decides which rows and columns take part. The later ones send the whole chart through a cache of
 * six layers and check which layer receives what. Settings such as the look, border width and
 * selection are changed on the fixture's view before the call, and the canvas is cleared between
 * passes that are compared.
 */
#include "gantt/Gantt.h"

#include "gantt/GanttChartFixture.h"

#include "foundation/LcDrawConvert.h"
#include "network/NetworkFixture.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"
#include "render/CacheMeta.h"

#include <gtest/gtest.h>

#include <array>
#include <list>

namespace {

// An alias of the shared fixture, so that these tests run under a suite name of their own.
class GanttDraw : public GanttChart
{
};

} // namespace

TEST_F(GanttDraw, VisibleColumnsWidenTheClipToWholeColumns)
{
    // Column edges at 0, 113.39 and 188.98 px.
    struct Case
    {
        TIntRect clip;
        bool visible;
        int first, last;
        TIntRect widened;
    };
    // The clip grows outwards to the edges of the columns it meets, cut to whole pixels: 50 to 60
    // lies in column 0 and becomes 0 to 113, and 150 lies in column 1 and becomes 188. A side
    // already outside the table stays put, such as -20 or 400. A clip that misses both columns
    // keeps its rectangle, and both indices become -1. Top and bottom do not change.
    const Case cases[] = {
        {{50, 0, 60, 9}, true, 0, 0, {0, 0, 113, 9}},
        {{-20, 0, 150, 9}, true, 0, 1, {-20, 0, 188, 9}},
        {{120, 0, 400, 9}, true, 1, 1, {113, 0, 400, 9}},
        {{200, 0, 300, 9}, false, -1, -1, {200, 0, 300, 9}},
        {{-100, 0, -10, 9}, false, -1, -1, {-100, 0, -10, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clip.left);
        TIntRect clip = c.clip;
        // Seeded with a value no case expects, so the -1 results prove that both indices are
        // written even when the method returns false.
        int first = 7, last = 7;
        EXPECT_EQ(view().GetVisibleColumns(clip, first, last), c.visible);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(clip, c.widened);
    }
}

TEST_F(GanttDraw, RowCellsGetTopEdgesBelowTheOriginOnlyAndTilesMissingTheTableDrawNothing)
{
    // The clip is wider than the table here, so the returned rectangle takes its left and right
    // from the clip but its top and bottom from the first and last row drawn.
    const TIntRect drawn = view().DrawRowCellsInClip(view().rows, mode);
    EXPECT_TRUE(LinesAtY(int(RowTop(0))).empty());
    // One top edge per column, and the table has two columns.
    EXPECT_EQ(LinesAtY(int(RowTop(1))).size(), 2u);
    EXPECT_EQ(LinesAtY(int(RowTop(2))).size(), 2u);
    // A clip reaching past the table keeps its right side.
    EXPECT_EQ(drawn, (TIntRect {-1000, int(RowTop(0)), 4000, int(RowTop(2) + RowHeight)}));

    canvas.clear();
    // The table ends at 188 px, so a clip starting at 300 meets no column. The empty result tells
    // the caller that nothing was touched.
    Clip(300, -1000, 600, 4000);
    EXPECT_TRUE(view().DrawRowCellsInClip(view().rows, mode).isEmpty());
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(GanttDraw, ARowMeetingTwoTilesHasItsCellsInBothButItsBarsInTheFirstOnly)
{
    // Two tiles split at the middle of row 1.
    const int split = int(RowTop(1) + RowHeight / 2);
    TRecordingCanvas second;
    // The second canvas needs a text measure of its own: 10 px per character and 12 px per line.
    second.setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 12);
    TPertDrawMode lower;
    lower.Set(&second, 0, 100, 100);
    lower.SetClipRect(-1000, split, 4000, 4000);
    Clip(-1000, -1000, 4000, split);

    view().DrawRowCellsInClip(view().rows, mode);
    view().DrawRowCellsInClip(view().rows, lower);
    const auto textsOf = [](const TRecordingCanvas &c) {
        QStringList texts;
        for (const TCanvasRecord &r : c.records())
            if (!r.text.isEmpty())
                texts << r.text;
        return texts;
    };
    EXPECT_TRUE(textsOf(canvas).contains(QStringLiteral("垫层")));
    EXPECT_TRUE(textsOf(second).contains(QStringLiteral("垫层")));

    // DrawBarsInTile takes the rows it has drawn off this list, which is what keeps a row's bars
    // from being drawn again in the next tile. The tiles therefore have to share one list and be
    // visited from top to bottom.
    std::list<TGanttEdgeRow *> pending;
    view().rows.CopyRowsToList(pending);
    const double right = doc().GetRightEdge(doc().GetLeftOriginMm());
    const TIntRect first = view().DrawBarsInTile(pending, right, doc(), mode);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front(), view().rows.GetRow(2));
    // Rows 0 and 1 are finished in the upper tile, so the returned area reaches the bottom of row
    // 1, below the clip's edge at the split. The lower tile starts at row 2, the only one left on
    // the list.
    EXPECT_EQ(first.bottom, int(RowTop(1) + RowHeight));
    const TIntRect rest = view().DrawBarsInTile(pending, right, doc(), lower);
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(rest.top, int(RowTop(2)));
}

TEST_F(GanttDraw, TitleLinesStackUpwardsCentredWithAFrameOpenTowardsTheBorder)
{
    ChangeGanttLook(view(), [](::gantt &look) {
        // The line break gives two title lines of one character each. At 10 px per character the
        // left edge lies 5 px left of the centre.
        look.title = QStringLiteral("A\r\nB");
        look.titleFrame = true;
        look.titleUnderline = false;
    });
    view().grid.borderWidth = 4;
    const TPosition2D o = doc().GetOrigin();
    view().DrawTitle(o, 400, doc(), mode);

    // The title's last line sits directly above the gap, so it reads top to bottom.
    const auto texts = canvas.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(texts.size(), 2u);
    const int yt = int(o.y) - view().GetTitleGap();
    // The centre is taken between the origin and x = 400, the right edge handed to DrawTitle.
    const int centre = int((o.x + 400) / 2 - 5);
    EXPECT_EQ(texts[0].text, QStringLiteral("B"));
    // Lines are 12 px high, so the last one has its top 12 px above the gap and the one before it
    // 24 px above. The recording order is bottom line first.
    EXPECT_EQ(texts[0].args, (std::vector<int> {centre, yt - 12}));
    EXPECT_EQ(texts[1].text, QStringLiteral("A"));
    EXPECT_EQ(texts[1].args, (std::vector<int> {centre, yt - 24}));
    EXPECT_EQ(texts[0].textColor, view().settings.TitleScreenColor);

    const auto frame = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(frame.size(), 3u);
    const int oy = int(o.y);
    // Two text lines of 12 px with one gap below them and another above.
    const int top = oy - 24 - 2 * view().GetTitleGap();
    // The left side moves out by half the border width, 4 / 2 = 2, and the uprights stop the same
    // 2 px above the origin. The right side stays at 400.
    const int xl = int(o.x) - 2;
    // The frame is one path: up the left side, across the top and down the right. There is no
    // fourth line, because the lower side is left to the chart's border.
    EXPECT_EQ(frame[0].args, (std::vector<int> {xl, oy - 2, xl, top}));
    EXPECT_EQ(frame[1].args, (std::vector<int> {xl, top, 400, top}));
    EXPECT_EQ(frame[2].args, (std::vector<int> {400, top, 400, oy - 2}));
    EXPECT_EQ(frame[0].pen.width, 4);
    EXPECT_EQ(frame[0].pen.color, view().GetBorderColor(mode));
}

TEST_F(GanttDraw, BorderNeedsAWholePixelAndDrawsTheTableLineOnlyWithRoomBelowTheRows)
{
    doc().PertgraSetRef().Resgra.UnderGantt = false;
    view().grid.GetExplain().Placement = 0;
    const TPosition2D o = doc().GetOrigin();
    const double rows = view().GetRowsHeight();
    // A border width of 0 suppresses the whole step, not just the four sides.
    view().grid.borderWidth = 0;
    view().DrawBorder(o, 600, rows, doc(), mode);
    EXPECT_TRUE(canvas.records().empty());

    view().grid.borderWidth = 2;
    ChangeGanttLook(view(), [](::gantt &look) { look.tableLineWidth = 3; });
    // The flags decide whether there is room below the rows. With all of them off, only the four
    // sides are drawn; with them on, a fifth line closes the table.
    for (const bool bottomRows : {false, true}) {
        SCOPED_TRACE(bottomRows);
        canvas.clear();
        view().grid.bottomRowFlags.fill(bottomRows);
        // The rows begin below the top time scale, so its height counts towards the table's lower
        // edge as well as the origin and the height of the rows.
        const int tableBottom = int(doc().GetTopScaleHeight() + o.y + rows);
        view().DrawBorder(o, 600, rows, doc(), mode);
        const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(lines.size(), bottomRows ? 5u : 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lines[std::size_t(i)].pen.width, 2);
        if (bottomRows) {
            // The table line starts half the border width, 1 px, left of the origin and ends where
            // the chart begins. Its width of 3 comes from the look, not from the border's 2.
            EXPECT_EQ(
                lines[4].args, (std::vector<int> {int(o.x) - 1, tableBottom, int(view().GetChartLeft()), tableBottom}));
            EXPECT_EQ(lines[4].pen.width, 3);
        }
    }
}

TEST_F(GanttDraw, SelectionPassHighlightsTheRowsAndFocusesTheOnlySelectedWork)
{
    view().selection = {works[1]};
    view().currentWork = works[1];
    view().DrawSelection(doc(), mode);
    bool highlighted = false;
    // Other brushes are used in the same pass, so it is enough that one record carries the
    // highlight colour.
    for (const TCanvasRecord &r : canvas.records())
        highlighted = highlighted || (r.brush.color == 0x00C0DCC0 && r.brush.style == 0);
    EXPECT_TRUE(highlighted);
    bool inverseText = false;
    // The text colour is the complement of the highlight, byte by byte: FF - C0 = 3F, FF - DC =
    // 23, FF - C0 = 3F.
    for (const TCanvasRecord &r : canvas.records())
        if (r.text == QStringLiteral("垫层"))
            inverseText = inverseText || r.textColor == 0x003F233F;
    EXPECT_TRUE(inverseText);
    const auto focus = canvas.recordsOf(QStringLiteral("focusRect"));
    ASSERT_EQ(focus.size(), 1u);
    // The focus rectangle spans the full height of the selected row.
    EXPECT_EQ(focus[0].args[1], int(RowTop(1)));
    EXPECT_EQ(focus[0].args[3], int(RowTop(1) + RowHeight));

    canvas.clear();
    // The current work is still works[1], so the missing focus rectangle is due to the second
    // selected work alone. The highlighting itself goes on.
    view().selection = {works[1], works[2]};
    view().DrawSelection(doc(), mode);
    EXPECT_TRUE(canvas.recordsOf(QStringLiteral("focusRect")).empty());
    EXPECT_FALSE(canvas.records().empty());
}

TEST_F(GanttDraw, LineUnderTheFixedCellsIgnoresThePenLeftOnTheCanvas)
{
    ChangeGanttLook(view(), [](::gantt &look) { look.tableLineWidth = 2; });
    // Each property that could leak into the line differs from the expected pen: colour, width 7,
    // style 2 and the Xor mode.
    canvas.setPen(TCanvasPen {0x0000FF, 7, 2, TPenMode::Xor, false});
    view().DrawFixedCells(0.0, mode);
    const auto lines = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(lines.size(), 1u);
    const int bottom = int(RowTop(2) + RowHeight);
    // The line runs below the last row, from 0 to the right end of the fixed columns.
    EXPECT_EQ(lines[0].args, (std::vector<int> {0, bottom, int(view().GetFixedColumnsWidth()), bottom}));
    EXPECT_EQ(lines[0].pen, (TCanvasPen {view().grid.GetFrameLineColor(mode), 2, 0, TPenMode::Copy, false}));
}

TEST_F(GanttDraw, SplitWorkShowsOneChainBarOrEachSegmentsOwnBar)
{
    // Makes works[1] the next segment of works[0], so that row 0 now stands for both.
    works[0]->RelinkSegment(works[1]);
    ASSERT_EQ(works[0]->GetNextSegment(), works[1]);
    const TGanttEdgeRow &row = *view().rows.GetRow(0);
    const double left = doc().GetLeftOriginMm();
    const double x0 = doc().AlignToScaleStart(left);
    const double right = doc().GetRightEdge(left);
    // Row positions are in screen pixels while the bar drawing takes millimetres, hence the
    // conversion.
    const TPosition2D p(left, ScreenPixelsToMm(row.position.y));
    // Draws the row in one of the two display modes and returns just the filled shapes, since
    // texts and plain lines would upset the count of bars.
    const auto bars = [&](bool separate) {
        works[0]->SetSegmentDisplaySeparate(separate);
        canvas.clear();
        view().DrawRowBars(doc(), row, x0, p, right, mode);
        std::vector<TCanvasRecord> shapes;
        for (const TCanvasRecord &r : canvas.records())
            if (r.op == QStringLiteral("roundRect") || r.op == QStringLiteral("rectangle")
                || r.op == QStringLiteral("polygon"))
                shapes.push_back(r);
        return shapes;
    };
    const std::vector<TCanvasRecord> merged = bars(false);
    const std::vector<TCanvasRecord> separate = bars(true);
    ASSERT_EQ(merged.size(), 1u);
    ASSERT_EQ(separate.size(), 2u);
    // The one bar reaches from the first segment's start to the last one's finish.
    ASSERT_EQ(merged[0].op, QStringLiteral("rectangle"));
    // Rectangle arguments are left, top, right and bottom. The merged bar must share its left side
    // with the first segment's bar and its right side with the second's.
    EXPECT_EQ(merged[0].args[0], separate[0].args[0]);
    EXPECT_EQ(merged[0].args[2], separate[1].args[2]);
    // The two segments must end at different places, or the comparison of the right sides would
    // also pass for a bar that covers the first segment only.
    EXPECT_GT(separate[1].args[2], separate[0].args[2]);
}

TEST_F(GanttDraw, SplitWorkShownMergedWritesTheRowTextsOnceAfterTheWholeBar)
{
    works[0]->RelinkSegment(works[1]);
    // Clears the other text positions in each bar style and leaves the first column on the right,
    // so one drawn bar gives exactly one text whichever style it uses.
    for (TGanttRowStyle &rowStyle : view().settings.RowStyles)
        for (TGanttgraStyle &style : rowStyle.barStyles) {
            style.leftTexts.clear();
            style.aboveTexts.clear();
            style.belowTexts.clear();
            style.insideTexts.clear();
            style.rightTexts = {view().columns[0]};
        }
    const TGanttEdgeRow &row = *view().rows.GetRow(0);
    const double left = doc().GetLeftOriginMm();
    const double x0 = doc().AlignToScaleStart(left);
    const double right = doc().GetRightEdge(left);
    const TPosition2D p(left, ScreenPixelsToMm(row.position.y));
    struct Drawn
    {
        std::vector<TCanvasRecord> texts;
        std::vector<TCanvasRecord> bars;
    };
    const auto draw = [&](bool separate) {
        works[0]->SetSegmentDisplaySeparate(separate);
        canvas.clear();
        view().DrawRowBars(doc(), row, x0, p, right, mode);
        Drawn drawn;
        drawn.texts = canvas.recordsOf(QStringLiteral("textRect"));
        drawn.bars = canvas.recordsOf(QStringLiteral("rectangle"));
        return drawn;
    };
    const Drawn merged = draw(false);
    ASSERT_EQ(merged.texts.size(), 1u);
    EXPECT_EQ(merged.texts[0].text, QStringLiteral("挖土"));
    ASSERT_EQ(merged.bars.size(), 1u);
    // The right text follows the end of the one bar, not of the first segment.
    EXPECT_GT(merged.texts[0].args[0], merged.bars[0].args[2]);

    // Shown separately, each segment counts as a bar of its own and brings its own right text.
    const Drawn separate = draw(true);
    EXPECT_EQ(separate.texts.size(), 2u);
}

TEST_F(GanttDraw, PageOutputShowsTreeMarkersOnlyWhenTheSettingsAskForThemOnPrint)
{
    // A copy, so the marker set here stays out of the chart's row.
    TGanttCell cell = view().rows.GetRow(0)->cells[0];
    cell.prefix.shown = true;
    cell.prefix.marker = 0;
    cell.PlacePrefix();
    struct Case
    {
        int kind;
        bool onPrint;
        bool marker;
    };
    // Kinds 0 and 6 show the marker even with the setting off. Kinds 7, 8 and 9 drop it, and kind
    // 9 brings it back once the setting is on.
    for (const Case &c : {Case {0, false, true}, Case {6, false, true}, Case {7, false, false}, Case {8, false, false},
             Case {9, false, false}, Case {9, true, true}}) {
        SCOPED_TRACE(c.kind);
        view().settings.PrintNamePrefix = c.onPrint;
        mode.kind = c.kind;
        canvas.clear();
        // Drawing the cell directly gives the number of rectangles it has without a marker.
        // DrawCell must add exactly one to that, or none.
        cell.Draw(false, 30.0, mode);
        const std::size_t without = canvas.recordsOf(QStringLiteral("rectangle")).size();
        canvas.clear();
        view().DrawCell(cell, false, false, mode);
        EXPECT_EQ(canvas.recordsOf(QStringLiteral("rectangle")).size(), without + (c.marker ? 1 : 0));
    }
}

namespace {

// Each layer of the cache as one tile on a recording canvas of its own.
struct RecordedLayers
{
    // The layers are given the addresses of the modes, and the modes those of the canvases, so an
    // object of this type must stay where it was built.
    RecordedLayers()
    {
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            canvases[i].setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 12);
            modes[i].Set(&canvases[i], 0, 100, 100);
            modes[i].SetClipRect(-1000, -1000, 4000, 4000);
            cache.GetLayer(int(i)).SetSingleTile(&modes[i], 100, 100);
        }
    }

    QStringList Texts(int layer) const
    {
        QStringList texts;
        for (const TCanvasRecord &r : canvases[std::size_t(layer)].records())
            if (!r.text.isEmpty())
                texts << r.text;
        return texts;
    }
    bool Empty(int layer) const { return canvases[std::size_t(layer)].records().empty(); }

    // The cache is declared last and so destroyed first, while the modes and canvases it points to
    // still exist.
    std::array<TRecordingCanvas, 6> canvases;
    std::array<TPertDrawMode, 6> modes;
    TGanttMeta cache;
};

} // namespace

TEST_F(GanttDraw, NothingIsDrawnWithoutNodesOutsideTheGanttViewOrWithoutRows)
{
    // Each case takes something away and gives it back afterwards.
    Tpertgra withoutNodes;
    Tpertgra *drawn = &doc();
    std::vector<std::unique_ptr<TGanttEdgeRow>> rows;
    struct Case
    {
        // Calling toggle once takes the thing away and calling it again restores it, so the cases
        // do not depend on their order.
        const char *name;
        std::function<void()> toggle;
    };
    const Case cases[] = {
        {"no nodes", [&] { drawn = drawn == &doc() ? &withoutNodes : &doc(); }},
        {"network view",
            [&] {
                doc().SetViewMode(
                    doc().GetViewMode() == TViewMode::Gantt ? TViewMode::TimeScaledLogicNetwork : TViewMode::Gantt);
            }},
        {"no rows", [&] { std::swap(view().rows.rows, rows); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New canvases for each case, so records of an earlier one cannot hide a failure.
        RecordedLayers layers;
        c.toggle();
        view().Draw(layers.cache, *drawn);
        c.toggle();
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(layers.Empty(i)) << i;
    }
    // The counter-check: with everything restored the same call does draw, so the empty layers
    // above are not the result of a broken setup.
    RecordedLayers layers;
    view().Draw(layers.cache, doc());
    EXPECT_FALSE(layers.Empty(1));
}

TEST_F(GanttDraw, FrameSwitchDecidesTheScaleRowsGridLinesAndTableHeaderButNotTheFurniture)
{
    // The title gives layer 1 a text that can be told apart from the column headers.
    ChangeGanttLook(view(), [&](::gantt &look) { look.title = QStringLiteral("横道图"); });
    view().grid.borderWidth = 2;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        ChangeLook(doc(), [&](::pertgra &look) { look.gridShown = shown; });
        RecordedLayers layers;
        view().Draw(layers.cache, doc());
        // Layers 0 and 2 depend entirely on the switch. The header text belongs to layer 0 and
        // must not turn up in layer 1 when the switch is off.
        EXPECT_EQ(layers.Empty(0), !shown);
        EXPECT_EQ(layers.Texts(0).contains(QStringLiteral("标题")), shown);
        EXPECT_EQ(layers.Empty(2), !shown);
        EXPECT_TRUE(layers.Texts(1).contains(QStringLiteral("横道图")));
        EXPECT_FALSE(layers.Texts(1).contains(QStringLiteral("标题")));
        EXPECT_TRUE(layers.Texts(3).contains(QStringLiteral("垫层")));
        EXPECT_FALSE(layers.Empty(4));
        const TCacheMeta *furniture = layers.cache.GetLayer(1).GetFirstTile();
        const QSizeF area = furniture->GetPixelSize();
        // The furniture layer covers its whole tile, from the corner to the tile's size in pixels,
        // whatever the switch says.
        EXPECT_EQ(furniture->GetBounds(), (TIntRect {0, 0, int(area.width()), int(area.height())}));
    }
}

TEST_F(GanttDraw, BarsGoIntoTheFirstStripTheyMeetWhichGrowsToHoldThem)
{
    // Strips 100 px high: row 1 reaches from the first strip into the second.
    ASSERT_LT(RowTop(1), 100);
    ASSERT_GT(RowTop(2), 100);
    TGanttMeta cache;
    cache.BuildTiles(0, 100, 100, 500, 100, 1000, 300);
    cache.OpenCanvases(100, 100);
    view().Draw(cache, doc());
    const TCacheMetaList &bars = cache.GetLayer(4);
    ASSERT_GE(bars.GetTileCount(), 2);
    // The first strip grows from 100 to the bottom of row 1, because bars are not cut at a strip's
    // edge. The second keeps its top at 100 although the two now overlap.
    EXPECT_EQ(bars.GetTile(0)->GetBounds().bottom, int(RowTop(1) + RowHeight));
    EXPECT_EQ(bars.GetTile(1)->GetBounds().top, 100);
    cache.CloseCanvases();
}
