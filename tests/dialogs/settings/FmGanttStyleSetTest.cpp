/*
 * Drives the style settings dialog through its named child widgets and checks what reaches the
 * style record handed to it by pointer. The type of record picks the constructor, and the view
 * mode picks the visible pages: bar, work or slope line. A test fills its record first, builds the
 * form, edits controls or calls handlers directly, then clicks Okbut or Cancelbut. Edits are held
 * in the form until OK, except for the bar's text font and its two colours, which reach the record
 * when their own window closes. Questions, colour dialogs and font dialogs are answered by support
 * helpers, which have to be set up before the click that needs them.
 */
#include "dialogs/settings/FmGanttStyleSet.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcShape.h"
#include "model/GanttgraStyle.h"
#include "model/PertLineStyle.h"
#include "model/Workdata.h"
#include "platform/SystemColors.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The kind serves as the identity of an entry in these tests, because kindsOf compares nothing
// else. The title is what a grid cell shows.
TGanttShowData column(int kind, const QString &title)
{
    TGanttShowData data(0, kind);
    data.SetText(title);
    return data;
}

// Columns titled "C0", "C1", ... of kinds 0, 1, ...
std::vector<TGanttShowData> columns(int count)
{
    // Kind, title number and list position agree here, so choosing item 3 of this list must give
    // kind 3 and the title "C3".
    std::vector<TGanttShowData> list;
    for (int i = 0; i < count; ++i)
        list.push_back(column(i, QStringLiteral("C%1").arg(i)));
    return list;
}

// Reduces a list to its kinds in order. A comparison then shows which entries are present and
// where they stand, while their titles are left to the checks on the grid.
QStringList kindsOf(const std::vector<TGanttShowData> &list)
{
    QStringList kinds;
    for (const TGanttShowData &each : list)
        kinds << QString::number(each.kind);
    return kinds;
}

// Holds the record and the column list that the form works on. Tests of the work and slope pages
// put their own record in place of `bar` and assign `form` themselves.
class FmGanttStyleSet : public ::testing::Test
{
protected:
    // Searches the whole widget tree below the form, so pages and nested panels need no separate
    // lookup. EXPECT_NE is used because the ASSERT macros return without a value and cannot stand
    // in a function that returns a pointer. A wrong name is therefore reported and the caller
    // still receives null.
    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Looks for QAbstractButton, the common base, so one helper serves push buttons and tool
    // buttons alike.
    void click(const char *name) const { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    // The form reads `bar` and `list` at construction, so a test must set them up before this
    // call. Calling it again replaces the earlier form.
    void openBar(TViewMode viewMode = TViewMode::Gantt)
    {
        form = std::make_unique<TfmGanttStyleSet>(nullptr, &bar, list, viewMode);
    }
    // Entry 0 of the result is the row's caption, so the texts start at entry 1. This is why many
    // checks use mid(1, n).
    QStringList gridRow(int row) const { return form->TextGrid().Row(row); }
    // Chooses column list item `item` in the text cell at (col, row).
    void choose(int col, int row, int item)
    {
        // Follows the steps of a user: the cell becomes current, its editor opens, an item is
        // picked, and the handler applies it. The handler is called by hand because
        // setCurrentIndex does not emit the combo box signal that marks a user's choice. The
        // handler works on the current cell, so that must be set first.
        form->SetCurrentTextCell(col, row);
        form->sgGanttTextGetEditText(col, row);
        child<QComboBox>("cbbGanttdata")->setCurrentIndex(item);
        form->cbbGanttdataChange();
    }

    TGanttgraStyle bar;
    // Four columns of kinds 0 to 3. Tests give the bar's own texts kinds from 10 upwards where
    // they must be told apart from a chosen column.
    std::vector<TGanttShowData> list = columns(4);
    NotifyRecorder messages;
    // Declared last so that it is destroyed first, while the record and the list it was built from
    // still exist.
    std::unique_ptr<TfmGanttStyleSet> form;
};

} // namespace

// Checks both the visible set and the active page, since a hidden page could otherwise stay
// current. A slope chart, for example, must hide pages 0, 1 and 2, show page 3 and open on it. The
// last case feeds in the file value 9 and expects the same work page as the three network modes.
TEST_F(FmGanttStyleSet, ShowsThePagesOfItsViewMode)
{
    struct Case
    {
        TViewMode viewMode;
        std::vector<int> shown;
        int active;
    };
    const Case cases[] = {
        {TViewMode::Gantt, {0, 1}, 0},
        {TViewMode::SlopeChart, {3}, 3},
        {TViewMode::TimeScaledLogicNetwork, {2}, 2},
        {TViewMode::LogicNetwork, {2}, 2},
        {TViewMode::TimeScaledNetwork, {2}, 2},
        {ViewModeFromFile(9), {2}, 2},
    };
    TPertWorkStyle work;
    TPertLineStyle slope;
    // Three constructors are in use: the bar record comes with a column list, while the slope and
    // work records come with the view mode alone.
    for (const Case &c : cases) {
        if (c.viewMode == TViewMode::Gantt)
            openBar();
        else if (c.viewMode == TViewMode::SlopeChart)
            form = std::make_unique<TfmGanttStyleSet>(nullptr, &slope, c.viewMode);
        else
            form = std::make_unique<TfmGanttStyleSet>(nullptr, &work, c.viewMode);
        auto *pages = child<QTabWidget>("pgcGanttset");
        for (int page = 0; page < 4; ++page) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), page) != c.shown.end();
            EXPECT_EQ(pages->isTabVisible(page), shown) << ViewModeToFile(c.viewMode) << " page " << page;
        }
        EXPECT_EQ(pages->currentIndex(), c.active) << ViewModeToFile(c.viewMode);
    }
    // The form of the last case is still open. A hidden tab keeps its text, so all four captions
    // can be read from it.
    const QTabWidget *pages = child<QTabWidget>("pgcGanttset");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("条形图样式"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("条形图文本"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("网络图工作样式"));
    EXPECT_EQ(pages->tabText(3), QStringLiteral("斜率图样式"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("样式设置"));
}

// Each of the five lists gets titles of its own, so a list shown in the wrong row is noticed. The
// rows run right, above, left, below, inside, which is not the order in which the lists are filled
// here.
TEST_F(FmGanttStyleSet, TheTextGridShowsTheFiveListsByPosition)
{
    bar.leftTexts = {column(10, QStringLiteral("L"))};
    bar.aboveTexts = {column(11, QStringLiteral("T"))};
    bar.rightTexts = {column(12, QStringLiteral("R"))};
    bar.belowTexts = {column(13, QStringLiteral("B")), column(14, QString())};
    // Twelve texts are three more than the grid has cells for in a row.
    bar.insideTexts = columns(12);
    openBar();
    const TStringGrid &grid = form->TextGrid();
    // Ten columns are one caption column and nine text columns; six rows are the heading and the
    // five positions.
    ASSERT_EQ(grid.ColCount(), 10);
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.ColWidth(0), 40);
    EXPECT_EQ(grid.ColWidth(1), 105);
    EXPECT_EQ(grid.ColWidth(9), 105);
    EXPECT_EQ(gridRow(0),
        (QStringList {QString(), QStringLiteral("文本1"), QStringLiteral("文本2"), QStringLiteral("文本3"),
            QStringLiteral("文本4"), QStringLiteral("文本5"), QStringLiteral("文本6"), QStringLiteral("文本7"),
            QStringLiteral("文本8"), QStringLiteral("文本9")}));
    EXPECT_EQ(gridRow(1).mid(0, 3), (QStringList {QStringLiteral("右侧"), QStringLiteral("R"), QString()}));
    EXPECT_EQ(gridRow(2).mid(0, 3), (QStringList {QStringLiteral("上方"), QStringLiteral("T"), QString()}));
    EXPECT_EQ(gridRow(3).mid(0, 3), (QStringList {QStringLiteral("左侧"), QStringLiteral("L"), QString()}));
    // An empty title is one blank.
    EXPECT_EQ(gridRow(4).mid(0, 4),
        (QStringList {QStringLiteral("下方"), QStringLiteral("B"), QStringLiteral(" "), QString()}));
    // Of twelve texts, nine have a cell.
    EXPECT_EQ(gridRow(5),
        (QStringList {QStringLiteral("内部"), QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"),
            QStringLiteral("C3"), QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("C6"),
            QStringLiteral("C7"), QStringLiteral("C8")}));
    // The limit of nine concerns the display only. C9 to C11 have no cell but stay in the form's
    // list.
    EXPECT_EQ(form->BarTexts(TfmGanttStyleSet::InsideTexts).size(), 12u);
    // The choice list is filled from the column list given to the constructor, not from the texts
    // the bar already has, hence four items.
    const QComboBox *titles = child<QComboBox>("cbbGanttdata");
    ASSERT_EQ(titles->count(), 4);
    EXPECT_EQ(titles->itemText(3), QStringLiteral("C3"));
}

// Covers the three outcomes of a choice: a cell behind the last text appends, a filled cell is
// replaced, and no valid item changes nothing. The form works on its own copy of the lists until
// OK.
TEST_F(FmGanttStyleSet, ChoosingAColumnReplacesTheTextOrAppendsIt)
{
    bar.aboveTexts = {column(20, QStringLiteral("A")), column(21, QStringLiteral("B"))};
    openBar();
    // Row 2 holds two texts, so column 7 lies well behind them. The new text does not stay there:
    // it becomes the third entry and is shown in column 3, leaving no gap.
    choose(7, 2, 3);
    EXPECT_EQ(kindsOf(form->BarTexts(TfmGanttStyleSet::TopTexts)), (QStringList {"20", "21", "3"}));
    EXPECT_EQ(gridRow(2).mid(1, 4), (QStringList {"A", "B", "C3", QString()}));
    EXPECT_FALSE(child<QComboBox>("cbbGanttdata")->isVisible());
    // Column 1 stands for list entry 0, so kind 20 gives way to kind 0 and the other two keep
    // their places.
    choose(1, 2, 0);
    EXPECT_EQ(kindsOf(form->BarTexts(TfmGanttStyleSet::TopTexts)), (QStringList {"0", "21", "3"}));
    // The caller's list changes only on OK.
    EXPECT_EQ(kindsOf(bar.aboveTexts), (QStringList {"20", "21"}));
    // An item outside the column list only rebuilds.
    form->SetCurrentTextCell(2, 2);
    child<QComboBox>("cbbGanttdata")->setCurrentIndex(-1);
    form->cbbGanttdataChange();
    EXPECT_EQ(kindsOf(form->BarTexts(TfmGanttStyleSet::TopTexts)), (QStringList {"0", "21", "3"}));
    // Only now does the form's list replace the one in the record.
    click("Okbut");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(kindsOf(bar.aboveTexts), (QStringList {"0", "21", "3"}));
}

// Visibility and geometry matter here, so unlike the other tests this one shows the form. A child
// widget counts as visible only when its ancestors are visible too.
TEST_F(FmGanttStyleSet, TheColumnListLiesOverTheCellBeingEdited)
{
    openBar();
    form->show();
    // The text page has to be the current one, because widgets on a page that is not current are
    // not visible.
    child<QTabWidget>("pgcGanttset")->setCurrentIndex(TfmGanttStyleSet::tabGanttText);
    form->SetCurrentTextCell(2, 3);
    form->sgGanttTextGetEditText(2, 3);
    const QComboBox *titles = child<QComboBox>("cbbGanttdata");
    EXPECT_TRUE(titles->isVisible());
    const QWidget *grid = child<QWidget>("sgGanttText");
    // A copy of the rectangle, so it still describes column 2 when the list has moved to another
    // cell at the end.
    const QRect cell = titles->geometry();
    EXPECT_EQ(cell.width(), 105);
    EXPECT_EQ(cell.height(), form->TextGrid().RowHeight(3));
    // Column 2 begins behind the caption column of 40 and the first text column of 105, so the
    // list must lie more than 145 to the right of the grid's left edge.
    EXPECT_GT(cell.left(), grid->x() + 40 + 105);
    EXPECT_GT(cell.top(), grid->y());
    // Header cells open nothing.
    form->sgGanttTextTopLeftChanged();
    // Scrolling the grid moves the cells away from under the list, so the handler closes it. The
    // header check that follows therefore starts with a closed list.
    EXPECT_FALSE(titles->isVisible());
    form->sgGanttTextGetEditText(0, 3);
    EXPECT_FALSE(titles->isVisible());
    // A click on a cell makes it current and opens the list over it.
    auto *table = child<QTableWidget>("sgGanttText");
    // Item views take mouse events on their viewport, not on the table itself. The table's model
    // leaves out the header cells, so its row 1, column 3 is column 4, row 2 in the grid's own
    // counting.
    QTest::mouseClick(
        table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 3)).center());
    EXPECT_EQ(form->TextGrid().CurrentCol(), 4);
    EXPECT_EQ(form->TextGrid().CurrentRow(), 2);
    EXPECT_TRUE(titles->isVisible());
    EXPECT_GT(titles->x(), cell.right());
}

// Column 2 holds the second text, Y of kind 31. Answering No must leave all three texts; answering
// Yes removes Y, and Z takes over its column.
TEST_F(FmGanttStyleSet, DeleteAsksAndMovesTheFollowingTextsLeft)
{
    bar.rightTexts = {column(30, "X"), column(31, "Y"), column(32, "Z")};
    openBar();
    form->SetCurrentTextCell(2, 1);
    // The answer is set before the click because the question is put, and answered, while the
    // click is being handled.
    messages.answerWith(notify::Answer::No);
    click("butDel");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Question);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
    EXPECT_EQ(gridRow(1).mid(1, 3), (QStringList {"X", "Y", "Z"}));

    messages.answerWith(notify::Answer::Yes);
    click("butDel");
    EXPECT_EQ(kindsOf(form->BarTexts(TfmGanttStyleSet::RightTexts)), (QStringList {"30", "32"}));
    EXPECT_EQ(gridRow(1).mid(1, 3), (QStringList {"X", "Z", QString()}));

    // A cell without a text asks nothing.
    form->SetCurrentTextCell(5, 1);
    click("butDel");
    // Still the two questions from above: the empty cell in column 5 raised no third one.
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(kindsOf(form->BarTexts(TfmGanttStyleSet::RightTexts)), (QStringList {"30", "32"}));
}

// Changes the height, the brush style and the print colour, and leaves the pen style and the
// screen colour alone. The untouched two must come back as loaded, which shows that OK does not
// mix up neighbouring fields.
TEST_F(FmGanttStyleSet, OkStoresTheBarStyleFromTheControls)
{
    struct Case
    {
        const char *height;
        double stored;
    };
    // A text that is not a whole number (a fractional stored height) keeps the height.
    const Case cases[] = {{"", 6.5}, {"10", 10.0}, {"6.5", 6.5}, {" 7 ", 7.0}};
    // Stands in for the brush style window, so the click on Ganttbsbut returns at once with style
    // 6. The replaced picker is kept and put back at the end, because the setting outlives this
    // test.
    const TBrushStylePicker previous = SetBrushStylePicker([](std::int32_t &style) { style = 6; });
    for (const Case &c : cases) {
        // OK wrote into the record in the previous round, so each case starts from a fresh one.
        bar = TGanttgraStyle();
        bar.height = 6.5;
        bar.brushStyle = 2;
        bar.penStyle = 3;
        bar.screenColor = 0x0000FF;
        bar.printColor = 0x000000;
        openBar();
        auto *height = child<QLineEdit>("Ganttheightedt");
        EXPECT_EQ(height->text(), QStringLiteral("6.5"));
        EXPECT_EQ(child<TLcShape>("Ganttbsshp")->Brush.style, 2);
        height->setText(QLatin1String(c.height));
        click("Ganttbsbut");
        // Must come before the click, since the colour dialog is modal and the click returns only
        // after it closes. The callback also checks that the dialog opens on the stored print
        // colour and not on the screen colour.
        AnswerColorDialog(0x00FF00, [](QColorDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("colordlg"));
            EXPECT_EQ(colors::fromQColor(dialog.currentColor()), 0x000000);
        });
        click("Ganttprintclbut");
        click("Okbut");
        EXPECT_EQ(bar.height, c.stored) << c.height;
        EXPECT_EQ(bar.brushStyle, 6);
        EXPECT_EQ(bar.penStyle, 3);
        EXPECT_EQ(bar.screenColor, 0x0000FF);
        EXPECT_EQ(bar.printColor, 0x00FF00);
    }
    SetBrushStylePicker(previous);
}

// The style 9 has no entry in the combo box, which then shows no selection. OK must not write the
// index -1 over the value it could not show.
TEST_F(FmGanttStyleSet, APenStyleOutsideTheListIsKept)
{
    bar.penStyle = 9;
    openBar();
    EXPECT_EQ(child<QComboBox>("cbbGanttpenStyle")->currentIndex(), -1);
    click("Okbut");
    EXPECT_EQ(bar.penStyle, 9);
}

// Two different rules meet here. The height typed into the form is dropped by Cancel, whereas the
// font window writes font and colours straight into the bar, and Cancel on the form does not take
// them back.
TEST_F(FmGanttStyleSet, CancelWritesNothingButTheTextFontIsWrittenWhenItsWindowCloses)
{
    bar.thirdColor = 0x80FFFF;
    bar.fourthValue = 0;
    openBar();
    child<QLineEdit>("Ganttheightedt")->setText(QStringLiteral("20"));
    // The callback runs while the font window is open. Inside it the colour and font dialogs open
    // one after another, so each answer is set up directly before the click that opens its dialog.
    AnswerNextModal([](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("字体设置"));
        AnswerColorDialog(0x0000FF,
            [](QColorDialog &dialog) { EXPECT_EQ(colors::fromQColor(dialog.currentColor()), 0x80FFFF); });
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("clScreenbut")), Qt::LeftButton);
        AnswerColorDialog(0x808080);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("clPrintbut")), Qt::LeftButton);
        AnswerFontDialog([](QFont &font) { font.setPointSize(16); });
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Fontbut")), Qt::LeftButton);
    });
    click("btnCusfont");
    // Checked before Cancelbut is clicked, to show that the values were already in the record at
    // this point.
    EXPECT_EQ(bar.thirdColor, 0x0000FF);
    EXPECT_EQ(bar.fourthValue, 0x808080);
    EXPECT_EQ(bar.font.Font().size(), 16);
    click("Cancelbut");
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // The record's initial height, since the test never set one; the typed 20 was not stored.
    EXPECT_EQ(bar.height, 6.0);
    EXPECT_EQ(bar.thirdColor, 0x0000FF);
    EXPECT_EQ(bar.font.Font().size(), 16);
}

// Runs through values the controls can show and values they cannot. Where a control falls back to
// a default, OK stores that default, so loading and confirming can change a record.
TEST_F(FmGanttStyleSet, WorkStyleLoadsAndStoresWithItsDefaults)
{
    struct Case
    {
        std::int32_t width;
        const char16_t *lineStyle;
        double milestone;
        const char16_t *milestoneText; // typed into the edit, or null
        QString shownWidth;
        QString shownLineStyle;
        std::int32_t storedWidth;
        double storedMilestone;
    };
    // Widths 0 and 12 are not offered, so both show and store 1. The unknown line style in the
    // second case becomes the first-choice solid line. Its milestone width 12.5 is no whole number
    // and ends up as 100, while 30 and the typed negative -40 are stored as they are.
    const Case cases[] = {
        {0, u"虚线", 30.0, nullptr, QStringLiteral("1"), QStringLiteral("虚线"), 1, 30.0},
        {12, u"点线", 12.5, nullptr, QStringLiteral("1"), QStringLiteral("实线"), 1, 100.0},
        {4, u"破折线+点", -20.0, u"-40", QStringLiteral("4"), QStringLiteral("破折线+点"), 4, -40.0},
    };
    for (const Case &c : cases) {
        TPertWorkStyle work;
        work.width = c.width;
        work.lineStyle = QString::fromUtf16(c.lineStyle);
        work.milestoneWidth = c.milestone;
        work.color = 0x00FF00;
        work.customWidth = true;
        work.customColor = true;
        work.font.SetFont(QStringLiteral("黑体"), 11, 0x0000FF);
        form = std::make_unique<TfmGanttStyleSet>(nullptr, &work, TViewMode::TimeScaledLogicNetwork);
        EXPECT_EQ(child<QComboBox>("worklinewidthcob")->currentText(), c.shownWidth);
        EXPECT_EQ(child<QComboBox>("worklinestylecob")->currentText(), c.shownLineStyle);
        EXPECT_EQ(child<TLcShape>("shpWorkpencl")->PenColor, 0x00FF00);
        EXPECT_TRUE(child<QCheckBox>("worklinewidthckb")->isChecked());
        EXPECT_TRUE(child<QCheckBox>("worklineclckb")->isChecked());
        EXPECT_FALSE(child<QCheckBox>("worklinestyleckb")->isChecked());
        if (c.milestoneText)
            child<QLineEdit>("edtCustomNameWidth")->setText(QString::fromUtf16(c.milestoneText));
        // One flag is cleared, three are set and the width flag stays on. Each check box must
        // reach its own field for the checks below to hold.
        child<QCheckBox>("worklineclckb")->setChecked(false);
        child<QCheckBox>("worklinestyleckb")->setChecked(true);
        child<QCheckBox>("chkCusFont")->setChecked(true);
        child<QCheckBox>("chkCustomNameWidth")->setChecked(true);
        click("Okbut");
        EXPECT_EQ(work.width, c.storedWidth);
        EXPECT_EQ(work.lineStyle, c.shownLineStyle);
        EXPECT_EQ(work.milestoneWidth, c.storedMilestone) << c.milestone;
        EXPECT_TRUE(work.customWidth);
        EXPECT_FALSE(work.customColor);
        EXPECT_TRUE(work.customLineStyle);
        EXPECT_TRUE(work.customFont);
        EXPECT_TRUE(work.customMilestoneWidth);
        EXPECT_EQ(work.font.Font().name(), QStringLiteral("黑体"));
        EXPECT_EQ(work.font.Font().size(), 11);
    }
}

// Leaving the edit accepts any number, so 12.5 stays, but turns letters into 0. That 0 is a whole
// number, so OK stores it; it does not use the 100 stored for a text it cannot read.
TEST_F(FmGanttStyleSet, TheMilestoneWidthEditKeepsFractionsAndTurnsLettersToZeroWhenLeft)
{
    TPertWorkStyle work;
    work.milestoneWidth = 12.5;
    form = std::make_unique<TfmGanttStyleSet>(nullptr, &work, TViewMode::LogicNetwork);
    auto *edit = child<QLineEdit>("edtCustomNameWidth");
    EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
    // Called directly because the form is never shown, so no real change of focus takes place.
    form->edtCustomNameWidthExit();
    EXPECT_EQ(edit->text(), QStringLiteral("12.5"));
    edit->setText(QStringLiteral("abc"));
    form->edtCustomNameWidthExit();
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    click("Okbut");
    EXPECT_EQ(work.milestoneWidth, 0.0);
}

// The colour picked in the dialog is held by the form until OK, as the check between the two
// clicks shows. The font dialog changes the size only; the font colour must survive the round trip
// through QFont, which has no colour.
TEST_F(FmGanttStyleSet, WorkLineColourAndFontComeFromTheirDialogs)
{
    TPertWorkStyle work;
    work.color = 0x00FFFF;
    work.font.SetFont(QStringLiteral("宋体"), 9, 0x0000FF);
    form = std::make_unique<TfmGanttStyleSet>(nullptr, &work, TViewMode::TimeScaledNetwork);
    AnswerColorDialog(0xFF0000, [](QColorDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("worklinecldlg"));
        EXPECT_EQ(colors::fromQColor(dialog.currentColor()), 0x00FFFF);
    });
    click("btnLineColor");
    AnswerFontDialog([](QFont &font) {
        EXPECT_EQ(font.pointSize(), 9);
        font.setPointSize(15);
    });
    click("fontsetbtn");
    EXPECT_EQ(work.color, 0x00FFFF);
    click("Okbut");
    EXPECT_EQ(work.color, 0xFF0000);
    EXPECT_EQ(work.font.Font().size(), 15);
    EXPECT_EQ(work.font.Font().color(), 0x0000FF);
}

// The style is stored as the list position, the width as the position plus one: width 3 is shown
// at index 2 and width 9 at index 8. Width 12 has no entry, so the index is -1 and OK stores 0.
TEST_F(FmGanttStyleSet, SlopeLineStoresListPositions)
{
    struct Case
    {
        std::int32_t width;
        int chosenStyle; // -1: as loaded
        int shownWidth;
        std::int32_t storedStyle;
        std::int32_t storedWidth;
    };
    const Case cases[] = {
        {12, -1, -1, 0, 0},
        {3, 1, 2, 1, 3},
        {9, 2, 8, 2, 9},
    };
    for (const Case &c : cases) {
        TPertLineStyle slope;
        slope.width = c.width;
        slope.lineStyle = 0;
        slope.screenColor = 0x0000FF;
        slope.printColor = 0x123456;
        form = std::make_unique<TfmGanttStyleSet>(nullptr, &slope, TViewMode::SlopeChart);
        auto *styles = child<QComboBox>("cbbXielvlineStyle");
        EXPECT_EQ(child<QComboBox>("cbbXlineWidth")->currentIndex(), c.shownWidth);
        EXPECT_EQ(child<TLcColorBox>("clboxS")->Selected(), 0x0000FF);
        EXPECT_EQ(child<TLcColorBox>("clboxP")->Selected(), 0x123456);
        // With -1 the style box is left as loaded, so the first case checks the stored style 0
        // going through unchanged.
        if (c.chosenStyle >= 0)
            styles->setCurrentIndex(c.chosenStyle);
        child<TLcColorBox>("clboxS")->SetSelected(0x00FF00);
        click("Okbut");
        EXPECT_EQ(slope.lineStyle, c.storedStyle);
        EXPECT_EQ(slope.width, c.storedWidth);
        EXPECT_EQ(slope.screenColor, 0x00FF00);
        EXPECT_EQ(slope.printColor, 0x123456);
    }
    auto *styles = child<QComboBox>("cbbXielvlineStyle");
    EXPECT_EQ(styles->itemText(1), QStringLiteral("虚线"));
    EXPECT_EQ(styles->itemText(2), QStringLiteral("破折线"));
}

// Both a missing bar and a missing work record are allowed. The form opens with an empty column
// list and OK still closes it as accepted.
TEST_F(FmGanttStyleSet, WithoutARecordItOpensOnItsPagesAndOkStoresNothing)
{
    form = std::make_unique<TfmGanttStyleSet>(nullptr);
    EXPECT_EQ(child<QTabWidget>("pgcGanttset")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cbbGanttdata")->count(), 0);
    // No answer has been set up for a modal window, so without a bar this click has to return
    // without opening the font window.
    click("btnCusfont");
    click("Okbut");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The cast picks the constructor for work records; a bare nullptr would fit the slope record's
    // constructor just as well.
    form = std::make_unique<TfmGanttStyleSet>(
        nullptr, static_cast<TPertWorkStyle *>(nullptr), TViewMode::TimeScaledLogicNetwork);
    click("Okbut");
    EXPECT_EQ(form->result(), QDialog::Accepted);
}
