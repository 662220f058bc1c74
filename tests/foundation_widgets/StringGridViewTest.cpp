/*
 * Tests a grid view over a TStringGrid model that holds the cells, the sizes and the current cell.
 * The view shows the model from its construction on and takes up later changes at Sync. A user's
 * click travels the other way, into the model's current cell and the OnSelectCell callback.
 */
#include "foundation/widgets/StringGridView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StringGridView, ShowsTheModelAndHandsTheUsersCurrentCellBack)
{
    TStringGrid model;
    model.SetColCount(3);
    model.SetRowCount(3);
    model.SetColWidth(1, 120);
    model.SetCell(1, 0, QStringLiteral("名称"));
    model.SetCell(1, 2, QStringLiteral("钢筋"));
    TStringGridView view(model, nullptr);
    std::vector<std::pair<int, int>> selected;
    view.OnSelectCell = [&](int col, int row) { selected.emplace_back(col, row); };
    view.resize(400, 200);

    EXPECT_EQ(view.columnCount(), 3);
    EXPECT_EQ(view.rowCount(), 3);
    EXPECT_EQ(view.columnWidth(1), 120);
    // item() takes the row first, while the model and CellRect take the column first: the model's
    // cell (1, 0) is item(0, 1).
    EXPECT_EQ(view.item(0, 1)->text(), QStringLiteral("名称"));
    EXPECT_EQ(view.currentRow(), 1);
    // The header cells are the fixed row and column: never current.
    EXPECT_EQ(view.item(0, 1)->flags(), Qt::NoItemFlags);
    EXPECT_EQ(view.item(2, 0)->flags(), Qt::NoItemFlags);
    EXPECT_TRUE(view.item(2, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(selected.empty());

    view.show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(1, 2).center());
    EXPECT_EQ(model.CurrentRow(), 2);
    // A click on the header row neither moves the current cell nor reports anything, so {1, 2}
    // stays the only entry.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.CellRect(1, 0).center());
    EXPECT_EQ(model.CurrentRow(), 2);
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>> {{1, 2}}));

    // Changes of the model are shown by Sync and report no selection.
    model.SetCell(2, 1, QStringLiteral("t"));
    model.SetCurrentCell(2, 1);
    view.Sync();
    EXPECT_EQ(view.item(1, 2)->text(), QStringLiteral("t"));
    EXPECT_EQ(view.currentColumn(), 2);
    EXPECT_EQ(selected.size(), 1u);
}

// Every row shows the model's height, whichever height most rows share, and again
// after the model changes the heights and the count.
TEST(StringGridView, RowsTakeTheModelsHeights)
{
    struct Case
    {
        const char *name;
        std::vector<int> heights;
    };
    // A row of no height keeps its index but takes no space: heights 24, 20, 0, 20 put the rows at
    // 0, 24, 44 and 44.
    const Case cases[] = {
        {"all alike", {24, 24, 24, 24}},
        {"taller header", {40, 18, 18, 18, 18}},
        {"last row apart", {24, 30, 30, 12}},
        {"a row of no height", {24, 20, 0, 20}},
        {"last row of no height", {24, 20, 20, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TStringGrid model;
        model.SetColCount(2);
        const auto fill = [&](const std::vector<int> &heights) {
            // The count comes first, so that each row exists when its height is set.
            model.SetRowCount(int(heights.size()));
            for (int row = 0; row < int(heights.size()); ++row)
                model.SetRowHeight(row, heights[std::size_t(row)]);
        };
        const auto expectHeights = [&](const TStringGridView &view, const std::vector<int> &heights) {
            ASSERT_EQ(view.rowCount(), int(heights.size()));
            int top = 0;
            for (int row = 0; row < int(heights.size()); ++row) {
                EXPECT_EQ(view.rowHeight(row), heights[std::size_t(row)]) << "row " << row;
                EXPECT_EQ(view.rowViewportPosition(row), top) << "row " << row;
                top += heights[std::size_t(row)];
            }
        };
        fill(c.heights);
        TStringGridView view(model, nullptr);
        // The tallest case grows to 159 pixels, so nothing scrolls and the expected positions can
        // start at 0.
        view.resize(300, 400);
        expectHeights(view, c.heights);

        std::vector<int> grown = c.heights;
        // The former last row now lies inside the grid: 24, 30, 30, 12 becomes 24, 33, 30, 12, 16,
        // 16.
        grown.insert(grown.end(), {16, 16});
        grown[1] = 33;
        fill(grown);
        view.Sync();
        expectHeights(view, grown);
    }
}

} // namespace
