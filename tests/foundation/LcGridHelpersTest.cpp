#include "foundation/LcGridHelpers.h"

#include <gtest/gtest.h>

namespace {

class TextField : public TTextHolder
{
public:
    explicit TextField(QString text) : m_text(std::move(text)) { }
    QString Text() const override { return m_text; }
    void SetText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

// A grid whose cell (c, r) holds "r:c", so moved rows are easy to see.
TStringGrid numberedGrid(int cols, int rows)
{
    TStringGrid grid;
    grid.SetColCount(cols);
    grid.SetRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            grid.SetCell(c, r, QStringLiteral("%1:%2").arg(r).arg(c));
    }
    return grid;
}

} // namespace

TEST(LcGridHelpers, SetTextIfBlankReplacesOnlyBlankTexts)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {{"", "d"}, {"   ", "d"}, {" \t\r\n", "d"}, {"a", "a"}, {" a ", " a "}};
    for (const auto &c : cases) {
        TextField field(QString::fromUtf8(c.text));
        SetTextIfBlank(field, "d");
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(LcGridHelpers, EnsureNumberTextWritesTheDefaultForNonNumbers)
{
    const struct {
        const char *text;
        double defaultNumber;
        const char *expected;
    } cases[] = {
        {"12a", 0.0, "0"}, {"", 2.5, "2.5"}, {"-", -1.0, "-1"}, {"1.2.3", 7.0, "7"}, {"-3.5", 0.0, "-3.5"}, {"12", 0.0, "12"},
    };
    for (const auto &c : cases) {
        TextField field(QString::fromUtf8(c.text));
        EnsureNumberText(field, c.defaultNumber);
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(LcGridHelpers, DeleteGridRowMovesTheRowsBelowUp)
{
    TStringGrid grid = numberedGrid(2, 5);
    DeleteGridRow(grid, 1);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Row(0), QStringList({"0:0", "0:1"}));
    EXPECT_EQ(grid.Row(1), QStringList({"2:0", "2:1"}));
    EXPECT_EQ(grid.Row(2), QStringList({"3:0", "3:1"}));
    EXPECT_EQ(grid.Row(3), QStringList({"4:0", "4:1"}));
}

TEST(LcGridHelpers, DeleteGridRowOfTheLastRowClearsAndShortens)
{
    TStringGrid grid = numberedGrid(2, 3);
    DeleteGridRow(grid, 2);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Row(1), QStringList({"1:0", "1:1"}));
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Row(2), QStringList({"", ""})); // no old text comes back
}

TEST(LcGridHelpers, DeleteGridRowOutsideTheGridKeepsEveryRow)
{
    for (int row : {-1, 3, 100}) {
        TStringGrid grid = numberedGrid(2, 3);
        DeleteGridRow(grid, row);
        EXPECT_EQ(grid.RowCount(), 3) << row;
        EXPECT_EQ(grid.Cell(1, 2), "2:1") << row;
    }
}

TEST(LcGridHelpers, SetGridHeaderMakesTwoClearedRows)
{
    TStringGrid grid = numberedGrid(5, 5);
    SetGridHeader(grid, {{"A", 40}, {"B", 0}, {"C", 120}});
    ASSERT_EQ(grid.RowCount(), 2);
    ASSERT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.Row(0), QStringList({"A", "B", "C"}));
    EXPECT_EQ(grid.Row(1), QStringList({"", "", ""}));
    EXPECT_EQ(grid.ColWidth(0), 40);
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.ColWidth(2), 120);
}

TEST(LcGridHelpers, FitGridWidthSumsColumnsAndLines)
{
    TStringGrid grid;
    grid.SetColCount(3);
    FitGridWidth(grid);
    EXPECT_EQ(grid.Width(), 3 * 66 + 16);

    grid.SetGridLineWidth(2);
    grid.SetColWidth(0, 10);
    FitGridWidth(grid);
    EXPECT_EQ(grid.Width(), (10 + 4) + 2 * (64 + 4) + 16);
}

TEST(LcGridHelpers, FitGridWidthLeavesAGridThatFillsItsParent)
{
    TStringGrid grid;
    grid.SetAlignment(TStringGrid::Align::Client);
    grid.SetWidth(500);
    FitGridWidth(grid);
    EXPECT_EQ(grid.Width(), 500);
}
