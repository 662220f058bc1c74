/*
 * Checks the editor for a table of merged cells, sizes, fonts and texts. The form takes the
 * caller's grid and works on its own TilanGrid, which the buttons, the memo and the height box
 * change at once; the caller's grid is not written to. The tests drive the visible table with real
 * mouse clicks and then compare TilanGrid, widget geometry or grabbed pixels. Coordinates come in
 * two kinds: the string grid counts a header row and column, while the table widget and TilanGrid
 * start at 0 with the first real cell.
 */
#include "dialogs/settings/FmEditTilanGrid.h"

#include "platform/Dpi.h"
#include "platform/SystemColors.h"
#include "support/SampleTilanGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns the position among the group's radio buttons in child order, or -1 if none is checked.
// Reordering the buttons in the form would change the meaning of the numbers.
int checkedIndex(const QGroupBox *group)
{
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

class FmEditTilanGrid : public ::testing::Test
{
protected:
    void open(const TLcTilanGrid &grid)
    {
        form = std::make_unique<TfmEditTilanGrid>(nullptr, grid);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The memo tests depend on keyboard focus, which requires an active window.
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        table = form->findChild<QTableWidget *>(QStringLiteral("sgTilan"));
        ASSERT_NE(table, nullptr);
    }

    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    // A click in the middle of the table cell at string grid column and row.
    void clickCell(int col, int row)
    {
        // The header offset is taken off and the order swapped: column 2, row 3 becomes table row
        // 2, column 1.
        const QRect rect = table->visualRect(table->model()->index(row - 1, col - 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Takes string grid coordinates, both corners included. Setting the current cell selects it as
    // well, so the selection is cleared before the rectangle is set.
    void select(int left, int top, int right, int bottom)
    {
        table->setCurrentCell(top - 1, left - 1);
        table->clearSelection();
        table->setRangeSelected(QTableWidgetSelectionRange(top - 1, left - 1, bottom - 1, right - 1), true);
    }

    // The viewport leaves out the headers, so pixel (0, 0) is the corner of the first cell.
    QImage viewportImage() const { return table->viewport()->grab().toImage(); }

    // The expected pixel sizes hold at 96 dpi. Declared before form, this setting is in place when
    // the form is built and lasts until it is destroyed.
    dpi::ScopedScreenDpi screen {96};
    std::unique_ptr<TfmEditTilanGrid> form;
    // Belongs to the form; open() sets it anew for each form.
    QTableWidget *table = nullptr;
};

} // namespace

TEST_F(FmEditTilanGrid, OpensWithTheGridsSizesFlagsAndPlaceModes)
{
    TLcTilanGrid grid = fourByFour();
    grid.Shown = false;
    grid.HPlaceMode = 2;
    grid.VPlaceMode = 0;
    open(grid);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("表格编辑"));
    EXPECT_EQ(form->size(), QSize(562, 394));
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(table->rowCount(), 4);
    // One more than the table in both directions, because the string grid counts its header column
    // and row.
    EXPECT_EQ(form->StringGrid().ColCount(), 5);
    EXPECT_EQ(form->StringGrid().RowCount(), 5);
    EXPECT_EQ(table->horizontalHeader()->height(), 10);
    EXPECT_EQ(table->verticalHeader()->width(), 10);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table->columnWidth(i), 75);
        EXPECT_EQ(table->rowHeight(i), 22);
    }
    EXPECT_EQ(child<QSpinBox>("udHeight")->value(), 6);
    EXPECT_EQ(child<QLineEdit>("edtRowHeight")->text(), QStringLiteral("6"));
    EXPECT_FALSE(child<QCheckBox>("chkShowTilan")->isChecked());
    EXPECT_EQ(checkedIndex(child<QGroupBox>("rgHplacemode")), 2);
    EXPECT_EQ(checkedIndex(child<QGroupBox>("rgVplacemode")), 0);
    EXPECT_TRUE(child<QPushButton>("btnOk")->isDefault());
    EXPECT_EQ(child<QPushButton>("btnCancel")->text(), QStringLiteral("取消"));
    EXPECT_FALSE(child<QPlainTextEdit>("mmoEditcell")->isVisible());
}

TEST_F(FmEditTilanGrid, OkRewritesTheSizesEvenWithoutAChange)
{
    TLcTilanGrid grid = fourByFour();
    grid.SetRowHeights({6.5, 8.0, 6.0, 7.0});
    open(grid);
    click("btnOk");
    EXPECT_EQ(form->result(), 1);
    // Widths are read back from whole pixels: 75 pixels at 96 dpi are 75 * 25.4 / 96 = 19.84375
    // mm.
    EXPECT_EQ(form->TilanGrid.ColWidths, (std::vector<double>(4, 19.84375)));
    // The one value of the height box replaces the individual heights, so 6.5, 8, 6 and 7 all end
    // as 6.
    EXPECT_EQ(form->TilanGrid.RowHeights, (std::vector<double>(4, 6.0)));
    EXPECT_EQ(form->TilanGrid.Cells, grid.Cells);
    EXPECT_TRUE(form->TilanGrid.Shown);
}

TEST_F(FmEditTilanGrid, CancelAndClosingLeaveTheCallersGrid)
{
    for (const bool byClose : {false, true}) {
        const TLcTilanGrid grid = fourByFour();
        const TLcTilanGrid before = grid;
        open(grid);
        click("btnAddCol");
        select(1, 1, 2, 2);
        click("btnHebing");
        child<QCheckBox>("chkShowTilan")->setChecked(false);
        if (byClose)
            form->close();
        else
            click("btnCancel");
        EXPECT_EQ(form->result(), 0) << byClose;
        EXPECT_TRUE(grid == before) << byClose;
        // The form's own grid did gain a column, which shows that the edits took effect and the
        // caller's grid is a separate one.
        EXPECT_EQ(form->TilanGrid.GetColumnCount(), 5) << byClose;
    }
}

TEST_F(FmEditTilanGrid, MergedBlockShowsNoInnerLinesAndSplitsIntoFourCells)
{
    open(fourByFour());
    select(1, 1, 2, 2);
    click("btnHebing");
    // The merge takes 4 of the 16 cells away and appends one at the end: 16 - 4 + 1 = 13.
    ASSERT_EQ(form->TilanGrid.Cells.size(), 13u);
    // This reference points into the vector and must not be used after the split below, which
    // changes the cells.
    const TLcTilanCell &merged = form->TilanGrid.Cells.back();
    EXPECT_EQ(merged.ColSpan, 2);
    EXPECT_EQ(merged.RowSpan, 2);
    EXPECT_TRUE(merged.Lines.isEmpty());

    table->clearSelection();
    // Moves the current cell away from the pixels tested below. It becomes selected by that, hence
    // the second clearing.
    table->setCurrentCell(3, 3);
    table->clearSelection();
    const QImage image = viewportImage();
    // Columns are 75 pixels wide and rows 22 high, with the line on the last pixel. The inner
    // lines would be at x = 74 and y = 21; the block ends at x = 149 and y = 43.
    const QColor line = colors::toQColor(0xC0C0C0);
    // Inside the merged block: the last pixel column of its first column is no line.
    EXPECT_NE(image.pixelColor(74, 30), line);
    EXPECT_NE(image.pixelColor(30, 21), line);
    // Round it and between plain cells the lines are there.
    EXPECT_EQ(image.pixelColor(149, 30), line);
    EXPECT_EQ(image.pixelColor(30, 43), line);
    EXPECT_EQ(image.pixelColor(224, 10), line);

    // Selecting the top left cell is enough to split the whole block.
    select(1, 1, 1, 1);
    click("btnChaifen");
    EXPECT_EQ(form->TilanGrid.Cells.size(), 16u);
}

TEST_F(FmEditTilanGrid, MemoStoresTheLinesThatHoldTextAndHidesOnLeaving)
{
    open(fourByFour());
    clickCell(2, 3);
    auto *memo = child<QPlainTextEdit>("mmoEditcell");
    ASSERT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->hasFocus());
    // Of the three lines, the empty one and the one with two spaces are dropped on storing.
    memo->setPlainText(QStringLiteral("a\n\n  "));
    click("btnAddRow"); // the button takes the focus first
    EXPECT_FALSE(memo->isVisible());
    // FindCell takes column before row, both from 0, so this is the cell clicked as (2, 3).
    const TLcTilanCell *cell = form->TilanGrid.FindCell(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Lines, QStringList {QStringLiteral("a")});
    EXPECT_EQ(form->TilanGrid.GetRowCount(), 5);

    // Opening again shows what was stored.
    clickCell(2, 3);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a"));
}

TEST_F(FmEditTilanGrid, ClickingAMergedCellScrolledAsideBringsItBackUnderTheMemo)
{
    TLcTilanGrid grid;
    // Twelve wide columns do not fit into the form, which gives the scroll bar a range to move in.
    for (int i = 0; i < 12; ++i)
        grid.AddColumn(30.0);
    for (int i = 0; i < 3; ++i)
        grid.AddRow(8.0);
    // Merges columns 0 to 3 and rows 0 to 1, hence the 4 widths and 2 heights used below.
    grid.MergeCells(0, 0, 3, 1);
    open(grid);
    table->horizontalScrollBar()->setValue(2);
    ASSERT_EQ(table->horizontalScrollBar()->value(), 2);
    clickCell(3, 2); // a visible part of the merged cell
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
    auto *memo = child<QPlainTextEdit>("mmoEditcell");
    ASSERT_TRUE(memo->isVisible());
    // The memo is placed in the form's coordinates, so the positions of the table and of its
    // viewport are added up.
    const QPoint origin = table->pos() + table->viewport()->pos();
    const int width = 4 * table->columnWidth(0);
    const int height = 2 * table->rowHeight(0);
    EXPECT_EQ(memo->geometry(), QRect(origin.x() + 1, origin.y() + 1, width, height));

    // The memo grows with its lines and never shrinks below the cell.
    memo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    EXPECT_EQ(memo->height(), std::max(height, int(form->GetLinesHeight())));
    EXPECT_GT(memo->height(), height);
    memo->setPlainText(QStringLiteral("1"));
    // Even with a single line left, the memo stays taller than the cell.
    EXPECT_GT(memo->height(), height);
}

TEST_F(FmEditTilanGrid, ButtonsAddAndDeleteRowsAndColumnsAndTheBoxSetsEveryRow)
{
    open(fourByFour());
    child<QSpinBox>("udHeight")->setValue(9);
    EXPECT_EQ(form->TilanGrid.RowHeights, (std::vector<double>(4, 9.0)));
    // 9 mm at 96 dpi are 34.02 pixels, cut to 34.
    EXPECT_EQ(table->rowHeight(0), 34);
    click("btnAddRow");
    // A new row takes its height from the box, which was set to 9 above.
    EXPECT_EQ(form->TilanGrid.RowHeights.back(), 9.0);
    EXPECT_EQ(table->currentRow(), 4);
    click("btnAddCol");
    EXPECT_EQ(form->TilanGrid.ColWidths.back(), 20.0);
    EXPECT_EQ(table->currentColumn(), 4);
    EXPECT_EQ(table->columnCount(), 5);
    // The deletions start from a cell inside the table rather than from the row and column just
    // added.
    table->setCurrentCell(1, 2);
    click("btnDelRow");
    click("btnDelCol");
    EXPECT_EQ(form->TilanGrid.GetRowCount(), 4);
    EXPECT_EQ(form->TilanGrid.GetColumnCount(), 4);
    // One row and one column were added and removed again, so the count is back at 4 * 4.
    EXPECT_EQ(form->TilanGrid.Cells.size(), 16u);
}

TEST_F(FmEditTilanGrid, FontButtonStartsFromTheGridsFontAndSetsEveryCell)
{
    for (const bool empty : {false, true}) {
        TLcTilanGrid grid = empty ? TLcTilanGrid() : fourByFour();
        if (!empty)
            grid.SetFont([] {
                TPlatformFont f;
                f.setName(QStringLiteral("黑体"));
                f.setSize(9);
                return f;
            }());
        open(grid);
        QString started;
        // Takes the place of the font dialog; returning true accepts the changed font. It captures
        // locals by reference, so it must not be called after this pass of the loop.
        form->SetFontPicker([&](TPlatformFont &font) {
            started = font.name() + QString::number(font.size());
            font.setSize(15);
            return true;
        });
        click("btnFont");
        // A grid without cells has no font to start from and falls back to a default. The loop
        // below then has nothing to check.
        EXPECT_EQ(started, empty ? QStringLiteral("宋体12") : QStringLiteral("黑体9"));
        for (const TLcTilanCell &cell : form->TilanGrid.Cells)
            EXPECT_EQ(cell.Font.Font().size(), 15);
    }
}

TEST_F(FmEditTilanGrid, PaintsHeadersSelectionAndTextAtTheTopLeft)
{
    TLcTilanGrid grid = fourByFour();
    grid.HPlaceMode = 2;
    grid.VPlaceMode = 2;
    grid.FindCell(0, 0)->Lines = QStringList {QStringLiteral("甲甲甲")};
    open(grid);
    select(2, 2, 2, 2);
    const QImage image = viewportImage();
    // The selected cell covers x 75 to 149 and y 22 to 43. The next pixel lies in the unselected
    // first cell of the third row.
    EXPECT_EQ(image.pixelColor(100, 30), colors::toQColor(0xC0DCC0));
    EXPECT_EQ(image.pixelColor(30, 60), QColor(Qt::white));
    // The text of cell (0, 0) is at its top left whatever the place modes.
    bool inkTopLeft = false;
    // Searches the upper left quarter of the 75 by 22 cell for a dark pixel. The later loop stops
    // short of x = 74 and y = 21, where the grid lines are.
    for (int x = 0; x < 37 && !inkTopLeft; ++x)
        for (int y = 0; y < 11; ++y)
            if (image.pixelColor(x, y).lightness() < 128)
                inkTopLeft = true;
    EXPECT_TRUE(inkTopLeft);
    // Nothing in the bottom right corner, where the place modes would have put it.
    for (int x = 60; x < 74; ++x)
        for (int y = 17; y < 21; ++y)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;

    // The header is a widget of its own and not part of the viewport image, so it is grabbed
    // separately.
    const QImage header = table->horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixelColor(30, 5), colors::toQColor(colors::BtnFace));
}
