/*
 * Drives the legend-and-notes page of the settings dialog the way a user would and checks what
 * reaches the document. A test prepares the explain block of a real Tpertgra, builds a Tpertsetfm
 * on it, works controls found by object name, then presses okbtn or cancalbtn. Preparation has to
 * come before open(), because the controls are filled from the document when the form is built. OK
 * writes to both the network and the Gantt frame, so stored values are often read back from the
 * two.
 */
#include "dialogs/settings/Pertsetfm.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"
#include "platform/Dpi.h"
#include "render/Pertgrid.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Title tables take and return byte cells while the literals here are Unicode, so input and
// expected columns both pass through this conversion. An empty text still yields a cell, which
// matters where padding is compared.
std::vector<QByteArray> Gbk(const QStringList &texts)
{
    std::vector<QByteArray> cells;
    for (const QString &text : texts)
        cells.push_back(codepage::fromUnicode(text));
    return cells;
}

class PertsetExplainPage : public ::testing::Test
{
protected:
    // Looks the current grid up again on each call, so the result follows SetViewMode; the
    // reference lets a test edit the document's own block.
    Tpertexplain &block() { return document.GetCurrentGrid()->GetExplain(); }
    void open()
    {
        // The new form is built before the old one is destroyed, and it reads the document afresh,
        // so reopening shows what was last stored.
        form = std::make_unique<Tpertsetfm>(nullptr, QLatin1Char('w'), &document);
    }
    template <class Widget = QLineEdit> Widget *control(const char *name) const
    {
        auto *widget = form->findChild<Widget *>(QLatin1String(name));
        // A function that returns a value cannot use a fatal assertion, so a wrong name is
        // reported here and the null pointer still goes back to the caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *name) const
    {
        QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
    }

    // Pins the resolution before the document and the form are built, so that pixel sizes do not
    // depend on the machine running the test.
    dpi::ScopedScreenDpi screen {96};
    NotifyRecorder messages;
    Tpertgra document;
    // Declared after the document so that it is destroyed first; the form was given a pointer to
    // it.
    std::unique_ptr<Tpertsetfm> form;
};

} // namespace

TEST_F(PertsetExplainPage, TitleTablesLoadAsGridsAndStoreWidthsAndTextsBack)
{
    struct Case
    {
        bool lower;
        int dragTo; // grid column 1, 0 to leave it
        const char *total; // nullptr to leave it
        double left, right;
    };
    // Both cases start from widths 100 and 200. Dragging the first column to 120 keeps the total
    // of 300 and leaves 180 for the second; typing a total of 250 keeps the first at 100 and
    // leaves 150.
    const Case cases[] = {{true, 120, nullptr, 120, 180}, {false, 0, "250", 100, 150}};
    for (const Case &c : cases) {
        document.SetViewMode(TViewMode::TimeScaledLogicNetwork);
        // The bar belongs to the current grid, so the view mode must be set before the reference
        // is taken.
        TTitleBar &bar = c.lower ? block().RightTitleBar : block().LeftTitleBar;
        bar.SetColumns(Gbk({"项目", "编号", "日期"}), Gbk({"综合楼", "A-01", "二〇二六年", "甲", "乙"}));
        bar.SetWidths(100, 200);
        open();
        TStringGrid &grid = c.lower ? form->SGridTitlebar : form->SGridTitlebar1;
        QLineEdit *total = control(c.lower ? "edtTitlebarwidth" : "edtTitlebarwidth1");
        // Row 0 and column 0 hold no entries, so the longer column's five texts need 6 rows and
        // the two text columns need 3 columns.
        EXPECT_EQ(grid.RowCount(), 6);
        EXPECT_EQ(grid.ColCount(), 3);
        EXPECT_EQ(total->text(), QStringLiteral("300"));
        // Cell takes the column first: column 2, row 3 is the third text of the second list.
        EXPECT_EQ(grid.Cell(2, 3), QStringLiteral("二〇二六年"));
        if (c.dragTo)
            control<TStringGridView>(c.lower ? "SGridTitlebar" : "SGridTitlebar1")->setColumnWidth(1, c.dragTo);
        if (c.total)
            total->setText(QLatin1String(c.total));
        click("okbtn");
        for (Tpertgrid *frame : {document.GetNetworkGrid(), document.GetGanttGrid()}) {
            const TTitleBar &stored = c.lower ? frame->GetExplain().RightTitleBar : frame->GetExplain().LeftTitleBar;
            double left = 0;
            double right = 0;
            stored.GetWidths(left, right);
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(right, c.right);
            std::vector<QByteArray> first;
            std::vector<QByteArray> second;
            stored.GetColumns(first, second);
            // The shorter column comes back padded with empty cells to the length of the longer
            // one, three texts becoming five.
            EXPECT_EQ(first, Gbk({"项目", "编号", "日期", "", ""}));
            EXPECT_EQ(second, Gbk({"综合楼", "A-01", "二〇二六年", "甲", "乙"}));
        }
    }
}

TEST_F(PertsetExplainPage, TextsFlagsNotesAndLegendSizeRoundTrip)
{
    QStringList texts;
    // Numbered texts show which index a box is bound to: editas13 must show number 13 and
    // endtimetext number 18.
    for (int i = 0; i < Tpertexplain::TitleTextCount; ++i)
        texts << QStringLiteral("题%1").arg(i);
    document.GetCurrentGrid()->SetExplainTitleTexts(texts);
    document.GetCurrentGrid()->SetExplainFlags({true, false, true});
    // The box shows whole units, so 150.7 appears as 150, and OK then stores 150.0 although nobody
    // touched the box.
    block().Tuli.Width = 150.7;
    // A line far wider than the memo checks that visual wrapping does not split it into several
    // stored lines.
    const QString longLine(400, QLatin1Char('x'));
    block().Notes = {QStringLiteral("说明："), longLine};
    open();
    EXPECT_EQ(control("edtTuliwidth")->text(), QStringLiteral("150"));
    EXPECT_EQ(control("editas13")->text(), QStringLiteral("题13"));
    EXPECT_EQ(control("endtimetext")->text(), QStringLiteral("题18"));
    // Only the middle flag changes.
    control<QCheckBox>("chkendtime")->setChecked(true);
    control<QCheckBox>("chkstarttime")->setChecked(false);
    click("okbtn");
    for (Tpertgrid *frame : {document.GetNetworkGrid(), document.GetGanttGrid()}) {
        EXPECT_EQ(frame->GetExplainTitleTexts(), texts);
        // chkstarttime drives the first flag and chkendtime the second, so {true, false, true}
        // ends as {false, true, true}.
        EXPECT_EQ(frame->GetExplainFlags(), (std::vector<bool> {false, true, true}));
        EXPECT_EQ(frame->GetExplain().Tuli.Width, 150.0);
        EXPECT_EQ(frame->GetExplainNotesCell(), (QStringList {QStringLiteral("说明："), longLine}));
    }
}

TEST_F(PertsetExplainPage, OkWithABadNumberBoxStoresNothing)
{
    const char *boxes[] = {"editexplainwidth", "editexplainleft", "edtTuliheight", "edtTitlebarwidth1"};
    for (const char *name : boxes) {
        // A copy, not a reference, so that it still holds the old block after OK has been pressed.
        const Tpertexplain before = block();
        document.SetModified(false);
        open();
        // Set to the opposite of the stored value: had OK stored this page before refusing the
        // number, the two would agree and the inequality below would fail.
        control<QCheckBox>("respertckb")->setChecked(!document.PertgraSetRef().Resgra.UnderNetwork);
        control<QPlainTextEdit>("shuomingmemo")->setPlainText(QStringLiteral("新说明"));
        control(name)->setText(QStringLiteral("12.5x"));
        click("okbtn");
        ASSERT_FALSE(messages.empty()) << name;
        EXPECT_EQ(messages.last().text, QStringLiteral("请输入一个数字"));
        // The result stays 0 because the dialog was not accepted; it turns to the page with the
        // bad box instead.
        EXPECT_EQ(form->result(), 0) << name;
        EXPECT_EQ(form->PageControl()->currentIndex(), int(Tpertsetfm::tuzhutab));
        EXPECT_NE(document.PertgraSetRef().Resgra.UnderNetwork, control<QCheckBox>("respertckb")->isChecked());
        EXPECT_TRUE(block() == before) << name;
        EXPECT_FALSE(document.IsModified());
    }
    // A layout box with a fraction is no whole number either.
    open();
    control("editexplainheight")->setText(QStringLiteral("150.5"));
    click("okbtn");
    // The recorder is not emptied between openings: four refusals from the loop and this one make
    // five.
    EXPECT_EQ(messages.messages().size(), 5u);
}

TEST_F(PertsetExplainPage, FontButtonsTakeTheFontAndColoursBackAndCancelKeepsTheFrames)
{
    const TLcFont titleFont = block().TitleFont;
    open();
    // The notes colours come back even though the font window is cancelled.
    AnswerNextModal([](QWidget *modal) {
        AnswerColorDialog(0x123456);
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("clScreenbut")), Qt::LeftButton);
    });
    click("ShuomingFontSetBut");
    ASSERT_EQ(form->ExplainFontColors.size(), 4u);
    EXPECT_EQ(form->ExplainFontColors[0], 0x123456);

    AnswerNextModal([](QWidget *modal) {
        AnswerFontDialog([](QFont &font) { font.setPointSize(font.pointSize() + 6); });
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("Fontbut")), Qt::LeftButton);
    });
    click("TitleFontSetbut");
    EXPECT_EQ(form->SGridTitlebar.Font().size(), titleFont.Font().size() + 6);
    EXPECT_EQ(form->SGridTitlebar.Font().color(), 0x000000);
    click("cancalbtn");
    EXPECT_TRUE(document.GetNetworkGrid()->GetExplain().TitleFont == titleFont);
    EXPECT_TRUE(document.GetGanttGrid()->GetExplain().TitleFont == titleFont);

    // Nothing opens while the colour list is empty.
    Tpertsetfm empty(nullptr);
    bool shown = false;
    // The timer fires inside the modal loop if a window opens, and closes it so the test cannot
    // hang; otherwise processEvents below runs it and it finds nothing.
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = true;
            modal->close();
        }
    });
    empty.ShuomingFontSetButClick();
    empty.TitleFontSetbutClick();
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(PertsetExplainPage, TitleGridRowsGrowAndShrinkAsTheButtonsAndKeysSay)
{
    open();
    TStringGrid &lower = form->SGridTitlebar;
    TStringGrid &upper = form->SGridTitlebar1;
    const int lowerRows = lower.RowCount();
    const int upperRows = upper.RowCount();
    ASSERT_GE(lowerRows, 2);

    // The same key is pressed in the last row of both grids, yet just the lower one grows; the
    // upper one gains rows through its button.
    for (auto [grid, name] : {std::pair {&lower, "SGridTitlebar"}, std::pair {&upper, "SGridTitlebar1"}}) {
        auto *view = control<TStringGridView>(name);
        grid->SetCurrentCell(1, grid->RowCount() - 1);
        view->Sync();
        QTest::keyClick(view, Qt::Key_Down);
    }
    EXPECT_EQ(lower.RowCount(), lowerRows + 1);
    EXPECT_EQ(upper.RowCount(), upperRows);

    click("btnAddSGridTitlebar1");
    EXPECT_EQ(upper.RowCount(), upperRows + 1);
    EXPECT_EQ(upper.CurrentRow(), upperRows);
    // Three clicks more than there are rows run past the lower limit, where two rows remain and
    // row 1 is current.
    for (int i = 0; i < upperRows + 3; ++i)
        click("btnLessSGridTitlebar1");
    EXPECT_EQ(upper.RowCount(), 2);
    EXPECT_EQ(upper.CurrentRow(), 1);
}

TEST_F(PertsetExplainPage, AnEditedTitleCellGoesIntoTheTable)
{
    document.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    block().RightTitleBar.SetColumns(Gbk({"项目"}), Gbk({"旧"}));
    open();
    auto *view = control<TStringGridView>("SGridTitlebar");
    // The view takes the row first and the grid's Cell the column first, so (1, 2) here is Cell(2,
    // 1) below.
    view->setCurrentCell(1, 2);
    ASSERT_TRUE(view->currentItem()->flags() & Qt::ItemIsEditable);
    // What the cell editor does when it closes.
    view->currentItem()->setText(QStringLiteral("新楼"));
    EXPECT_EQ(form->SGridTitlebar.Cell(2, 1), QStringLiteral("新楼"));
    click("okbtn");
    std::vector<QByteArray> left;
    std::vector<QByteArray> right;
    // Reads the Gantt frame although the network view was edited, which shows that the table
    // reached the other frame too.
    document.GetGanttGrid()->GetExplain().RightTitleBar.GetColumns(left, right);
    EXPECT_EQ(right, Gbk({"新楼"}));
}
