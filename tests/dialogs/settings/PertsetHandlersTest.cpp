// The handlers of the property settings dialog that change controls, the form's
// copies and, for paper, title and line style, the document at once.
#include "dialogs/settings/FmDrawStyleSet.h"
#include "dialogs/settings/FmPrjtitleSet.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcPrinter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/StringGridView.h"
#include "model/GanttSet.h"
#include "model/PrjCalendar.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "platform/Printer.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Red sits in the lowest byte and blue in the third, the reverse of the order Qt uses in QRgb.
constexpr std::int32_t Red = 0x0000FF;
constexpr std::int32_t Green = 0x00FF00;
constexpr std::int32_t Blue = 0xFF0000;

// Shared set-up for the handler tests. Handlers run through clicks or signals sent by hand, and
// the checks look at three places: the controls, the form's own copies and the document. Which of
// them has changed before OK is the point of many tests.
class PertsetHandlers : public ::testing::Test
{
protected:
    // Runs after the members are constructed but before any form exists, so the form opens on this
    // view.
    PertsetHandlers() { document.SetViewMode(TViewMode::TimeScaledLogicNetwork); }
    void open(QChar page = QLatin1Char('n')) { form = std::make_unique<Tpertsetfm>(nullptr, page, &document); }
    template <class Widget = QLineEdit> Widget *child(const char *name) const
    {
        auto *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Looking for QAbstractButton lets one helper press push buttons, radio buttons and check
    // boxes alike.
    void click(const char *name) const { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    void cancel() const { click("cancalbtn"); }
    // Chooses a colour in a colour box as the user does.
    static void choose(TLcColorBox *box, std::int32_t color)
    {
        // Setting the colour from code does not send activated, which Qt reserves for a user's
        // choice, so the signal is emitted by hand to run the handler.
        box->SetSelected(color);
        emit box->activated(box->currentIndex());
    }

    dpi::ScopedScreenDpi screen {96};
    NotifyRecorder messages;
    Tpertgra document;
    std::unique_ptr<Tpertsetfm> form;
};

} // namespace

TEST_F(PertsetHandlers, TheSchemeSwitchesKeepEachSchemesColoursAndShowTheBackgroundOnlyOnScreen)
{
    open();
    auto *critical = child<TLcColorBox>("clboxCriPertline");
    // The display scheme is showing at first; its colour is kept to prove that edits made under
    // the print scheme do not leak into it.
    const std::int32_t screenCritical = critical->Selected();
    auto *back = child<TLcColorBox>("clboxPertback");
    auto *label = child<QLabel>("lblPertback");
    auto *printCheck = child<QCheckBox>("chkShowprtcl");

    click("printrdb");
    EXPECT_TRUE(back->isHidden());
    EXPECT_FALSE(label->isEnabled());
    EXPECT_TRUE(printCheck->isChecked());
    // This changes the box alone. The switch to the display scheme has to store it before showing
    // the other colours, or Red would be lost when the print scheme returns.
    critical->SetSelected(Red);
    click("displayrdb");
    EXPECT_EQ(critical->Selected(), screenCritical);
    EXPECT_FALSE(back->isHidden());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_FALSE(printCheck->isChecked());
    click("printrdb");
    EXPECT_EQ(critical->Selected(), Red);

    // The Gantt page's check box drives the same switch.
    click("chkShowprtcl");
    EXPECT_TRUE(child<QRadioButton>("displayrdb")->isChecked());
    EXPECT_EQ(critical->Selected(), screenCritical);
    EXPECT_FALSE(back->isHidden());
    click("chkShowprtcl");
    EXPECT_TRUE(child<QRadioButton>("printrdb")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("displayrdb")->isChecked());
    EXPECT_TRUE(back->isHidden());
    EXPECT_EQ(critical->Selected(), Red);
}

TEST_F(PertsetHandlers, TheTwoBackgroundBoxesFollowEachOther)
{
    open();
    auto *back = child<TLcColorBox>("clboxPertback");
    auto *ganttBack = child<TLcColorBox>("clboxGanttBack");
    choose(ganttBack, Green);
    EXPECT_EQ(back->Selected(), Green);
    choose(back, Blue);
    EXPECT_EQ(ganttBack->Selected(), Blue);
    click("okbtn");
    // The second choice, Blue, was made in the network box and carried to the Gantt box, so both
    // agree and OK stores it as the screen background.
    EXPECT_EQ(document.GetPertgraRecord().screenColorStyle.BackColor, Blue);
}

TEST_F(PertsetHandlers, FontButtonsStartFromTheShownSchemesColourAndWriteItBack)
{
    // Pointers to members let one loop cover both buttons: each row names the button, its two
    // scheme colours on the form and the font it changes.
    const struct
    {
        const char *button;
        std::int32_t Tpertsetfm::*screen;
        std::int32_t Tpertsetfm::*print;
        TPlatformFont TNetworkPageControls::*font;
    } cases[] = {
        {"prjnamefontbtn", &Tpertsetfm::TitleScreenColor, &Tpertsetfm::TitlePrintColor, &TNetworkPageControls::titleFont},
        {"Worknamefontbtn", &Tpertsetfm::WorkNameScreenColor, &Tpertsetfm::WorkNamePrintColor,
            &TNetworkPageControls::workFont},
    };
    for (const auto &c : cases)
        for (const bool print : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (print ? " print" : " screen"));
            open();
            (*form).*c.screen = Green;
            (*form).*c.print = Blue;
            if (print)
                click("printrdb");
            // Changes the size and leaves the colour alone, so the colour checked below must have
            // come from the form.
            AnswerFontDialog([](QFont &font) { font.setPointSize(17); });
            click(c.button);
            const TPlatformFont &font = form->NetworkPage.*c.font;
            EXPECT_EQ(font.size(), 17);
            EXPECT_EQ(font.color(), print ? Blue : Green);
            // The shown scheme gets its own colour written back and the other stays as it was;
            // mixing them up would turn Green into Blue or the reverse.
            EXPECT_EQ((*form).*c.screen, Green);
            EXPECT_EQ((*form).*c.print, Blue);
        }

    open();
    // Node numbers keep their colour inside the scheme's style record and not in a member of the
    // form, but the same rule applies.
    form->PrintColorStyle.NodeNumberColor = Red;
    click("printrdb");
    AnswerFontDialog([](QFont &) { });
    click("Vertexfontbtn");
    EXPECT_EQ(form->NetworkPage.nodeFont.color(), Red);

    // A button without a colour only runs its dialog.
    const TPertShowStyle screenBefore = form->ScreenColorStyle;
    AnswerFontDialog([](QFont &font) { font.setPointSize(19); });
    click("scalefontbtn");
    EXPECT_EQ(form->TimePage.scaleFont.size(), 19);
    EXPECT_EQ(form->ScreenColorStyle.NodeNumberColor, screenBefore.NodeNumberColor);
}

TEST_F(PertsetHandlers, BarStyleShapesPickTheirFillAndShowWhereTheMouseIs)
{
    // Replaces the picker by one that answers 6 without opening a window. The old one is put back
    // at the end because the setting outlives this test.
    const TBrushStylePicker previous = SetBrushStylePicker([](std::int32_t &style) { style = 6; });
    open();
    for (const char *name :
        {"Criganttbsshp", "Genganttbsshp", "Milganttbsshp", "Guaqibsshp", "Actualganttbsshp"}) {
        SCOPED_TRACE(name);
        auto *shape = child<TLcShape>(name);
        // Style 0 and Red differ from what the press must leave, style 6 in black, so both fields
        // are shown to be written.
        shape->Brush = {0, Red};
        QTest::mousePress(shape, Qt::RightButton);
        EXPECT_EQ(shape->Brush.style, 6);
        EXPECT_EQ(shape->Brush.color, 0x000000);
        EXPECT_EQ(shape->toolTip(), QStringLiteral("设置填充样式"));

        // Enter and leave events are sent directly, so the result does not depend on where the
        // real pointer is: the outline goes to width 2 in red and back to width 1 in black.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(shape, &enter);
        EXPECT_EQ(shape->PenWidth, 2);
        EXPECT_EQ(shape->PenColor, Red);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(shape, &leave);
        EXPECT_EQ(shape->PenWidth, 1);
        EXPECT_EQ(shape->PenColor, 0x000000);
    }
    SetBrushStylePicker(previous);
}

TEST_F(PertsetHandlers, ALevelChoiceStoresTheBarsShownSoFarThenShowsTheChosenLevel)
{
    open();
    TPertsetGanttPage &gantt = form->GanttPage;
    QComboBox *levels = gantt.cbbSelganttlevel;
    // Setting the index does not send activated, so the signal follows by hand; the index is
    // already the new level when the handler runs.
    const auto chooseLevel = [levels](int level) {
        levels->setCurrentIndex(level);
        emit levels->activated(level);
    };
    // Button 1 sets bars level by level and enables the level box; button 0 sets all levels
    // together and disables it.
    QTest::mouseClick(gantt.rgSetGanttMode[1], Qt::LeftButton);
    EXPECT_FALSE(form->IsWholeBarSetting());
    EXPECT_TRUE(levels->isEnabled());

    // Read before the choice, to show that level 1 neither receives the colour edited on level 0
    // nor loses its own.
    const std::int32_t levelOneColour = form->Controller().RowStyles[1].barStyles[barclass::Ordinary].screenColor;
    // Level 0 is still showing, so choosing level 1 must first store Green there and then fill the
    // controls from level 1.
    gantt.bars[barclass::Ordinary].screenColor->SetSelected(Green);
    chooseLevel(1);
    const std::vector<TGanttRowStyle> &styles = form->Controller().RowStyles;
    EXPECT_EQ(styles[0].barStyles[barclass::Ordinary].screenColor, Green);
    EXPECT_EQ(styles[1].barStyles[barclass::Ordinary].screenColor, levelOneColour);
    EXPECT_EQ(gantt.bars[barclass::Ordinary].screenColor->Selected(), levelOneColour);
    EXPECT_EQ(form->Controller().ShownLevel, 1);

    QTest::mouseClick(gantt.rgSetGanttMode[0], Qt::LeftButton);
    EXPECT_TRUE(form->IsWholeBarSetting());
    EXPECT_FALSE(levels->isEnabled());
    // In whole mode the bars shown are stored into all levels when a level is chosen, so Blue must
    // turn up in each row style, not just in the one being left.
    gantt.bars[barclass::Ordinary].screenColor->SetSelected(Blue);
    chooseLevel(2);
    for (const TGanttRowStyle &style : styles)
        EXPECT_EQ(style.barStyles[barclass::Ordinary].screenColor, Blue);
}

TEST_F(PertsetHandlers, ThePickersFollowEachOtherByTheDurationShown)
{
    LoadSampleProject(document);
    // The eight-hour day decides the snapping checked below, so it is set before the calendar is
    // copied and the form opened.
    document.SetHoursPerDay(8);
    open(QLatin1Char('t'));
    TTimePageControls &time = form->TimePage;
    const TPrjCalendar calendar = document.GetCalendar();
    time.gongqiedit->setText(QStringLiteral("10"));
    // A separate picker receives what the calendar works out, so the dialog's pickers are compared
    // with a result that did not pass through its handlers.
    TLcDateTimeEdit expected;

    // The floor drops the time of day, leaving a midnight three days on. Adding 9/24 of a day
    // passes the 8 working hours, and the picker falls back to that midnight.
    const double start = std::floor(time.StartDatedtp->DateTime()) + 3.0;
    time.StartDatedtp->SetDateTime(start + 9.0 / 24.0);
    EXPECT_DOUBLE_EQ(time.StartDatedtp->DateTime(), start) << "9 o'clock lies past the working hours";
    calendar.ShowFinishInPicker(calendar.StartClockToWorkTime(start), 10.0, expected);
    // Moving the start carries the finish along by the 10 shown in the duration box, and the
    // duration itself stays.
    EXPECT_DOUBLE_EQ(time.dtpPrjend->DateTime(), expected.DateTime());
    EXPECT_EQ(time.gongqiedit->text(), QStringLiteral("10"));

    // The opposite direction: the finish moves five days later and the start must follow, again
    // with 10 kept.
    const double finish = time.dtpPrjend->DateTime() + 5.0;
    time.dtpPrjend->SetDateTime(finish);
    TLcDateTimeEdit finishPicker;
    finishPicker.SetDateTime(finish);
    // The picker still holds the earlier finish here and is overwritten with the start that fits
    // the new finish.
    calendar.SyncStartPicker(expected, 10.0, finishPicker);
    EXPECT_DOUBLE_EQ(time.StartDatedtp->DateTime(), expected.DateTime());
    EXPECT_NE(time.StartDatedtp->DateTime(), start);
    EXPECT_EQ(time.gongqiedit->text(), QStringLiteral("10"));

    for (const bool restDays : {true, false}) {
        time.chkinTimeout->setChecked(restDays);
        EXPECT_EQ(time.gongqiedit->text(), FormatNumber(document.GetTotalDuration(restDays), 4, 2, false));
    }
}

// The pickers follow each other, so filling them on opening could shift the start date. Pressing
// OK with nothing touched would then store the shifted date.
TEST_F(PertsetHandlers, OpeningMovesNeitherPicker)
{
    LoadSampleProject(document);
    const double startDate = document.GetStartDate();
    open(QLatin1Char('t'));
    click("okbtn");
    EXPECT_DOUBLE_EQ(document.GetStartDate(), startDate);
}

namespace {

// A fake printer behind the shared printer, and a page set-up that answers as told.
class PaperSetup : public PertsetHandlers
{
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<printer::FakePrinter>();
        // Ownership moves to the printer module on the next line; this plain pointer is kept so
        // that a test can still change the fake.
        device = fake.get();
        previousPrinter = printer::setCurrent(std::move(fake));
        // Comes after the fake has been made current, and teardown destroys the shared printer
        // before the real one is restored.
        CreateSharedPrinter();
        // The runner captures the fixture, so teardown must replace it before the fixture is gone.
        // It writes size 8 and landscape even when it answers no, which lets a test show that a
        // cancelled set-up is discarded.
        previousRunner = printer::setPageSetupDialog([this](printer::Printer &printer) {
            ++setups;
            printer::DeviceMode *mode = printer.lockDeviceMode();
            paperSeen = mode->paperSize;
            mode->paperSize = 8;
            mode->formName = QStringLiteral("A3");
            printer.unlockDeviceMode();
            printer.setOrientation(printer::Landscape);
            return confirm;
        });
        document.SetPrintSetup(10, 10, 10, 10, 0, 9, QStringLiteral("A4"));
        // Clears the changed flag so that the set-up itself does not count as an edit.
        document.SetModified(false);
    }
    void TearDown() override
    {
        printer::setPageSetupDialog(previousRunner);
        DestroySharedPrinter();
        printer::setCurrent(std::move(previousPrinter));
    }
    LcPrintDevMode printSettings() const
    {
        LcPrintDevMode mode;
        document.GetPrintDevMode(mode);
        return mode;
    }

    printer::FakePrinter *device = nullptr;
    std::unique_ptr<printer::Printer> previousPrinter;
    printer::PageSetupRunner previousRunner;
    bool confirm = true;
    int setups = 0;
    int paperSeen = 0;
};

} // namespace

TEST_F(PaperSetup, AConfirmedSetupStoresThePaperAtOnceAndCancelKeepsIt)
{
    open(QLatin1Char('p'));
    confirm = false;
    click("btnPrtSetup");
    // The runner noted the size before overwriting it, so 9 shows that the document's paper had
    // been loaded into the printer.
    EXPECT_EQ(paperSeen, 9) << "the set-up starts from the document's paper";
    EXPECT_EQ(printSettings().PaperSize, 9);

    confirm = true;
    click("btnPrtSetup");
    EXPECT_EQ(printSettings().PaperSize, 8);
    EXPECT_EQ(printSettings().Orientation, 1);
    EXPECT_EQ(printSettings().FormName, QStringLiteral("A3"));
    cancel();
    // Cancelling the settings dialog does not undo a confirmed page set-up, which was already in
    // the document.
    EXPECT_EQ(printSettings().PaperSize, 8);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PaperSetup, WithoutAPrinterTheUserIsToldTwiceAndNothingChanges)
{
    // With no names left the fake stands for a machine without printers; the button must then stop
    // before the page set-up runs.
    device->names.clear();
    open(QLatin1Char('p'));
    click("btnPrtSetup");
    EXPECT_EQ(setups, 0);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("未安装打印机！"));
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("请检查打印机安装是否正常！"));
    for (const notify::Message &message : messages.messages())
        EXPECT_EQ(message.caption, QStringLiteral("警告"));
    EXPECT_EQ(printSettings().PaperSize, 9);
}

TEST_F(PertsetHandlers, TitleAndLineStyleChangeTheChartAtOnceAndTheColourButtonsOnlyTheShapes)
{
    open(QLatin1Char('r'));
    AnswerNextModal([](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmPrjtitleSet *>(modal);
        // The fatal check leaves just this lambda, before a window of the wrong type could be
        // used.
        ASSERT_NE(dialog, nullptr);
        dialog->Title.chkTitleFrame->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    click("btnResTitle");
    EXPECT_TRUE(document.IsModified());
    // The flag is cleared after each change so that the next check sees the effect of its own
    // button.
    document.SetModified(false);
    AnswerNextModal([](QWidget *modal) {
        ASSERT_NE(dynamic_cast<TfmDrawStyleSet *>(modal), nullptr);
        modal->findChild<QLineEdit *>(QStringLiteral("edtPenWidth"))->setText(QStringLiteral("4"));
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    click("btnResDrawStyle");
    EXPECT_TRUE(document.IsModified());
    document.SetModified(false);

    // Copied after the title and line style changes, which are meant to last; the colour buttons
    // that follow must leave the fill equal to this copy.
    const TResgraSet before = document.PertgraSetRef().Resgra;
    AnswerColorDialog(Green);
    click("btnResShowbsColor");
    AnswerColorDialog(Blue);
    click("btnResPrtbsColor");
    EXPECT_EQ(form->shpresshowbrushcl->Brush.color, Green);
    EXPECT_EQ(form->shpresprintbrushcl->Brush.color, Blue);
    cancel();
    const TResgraSet &after = document.PertgraSetRef().Resgra;
    EXPECT_TRUE(after.Title.Frame);
    EXPECT_EQ(after.Line.width, 4.0);
    EXPECT_TRUE(after.Fill.screenColor == before.Fill.screenColor && after.Fill.printColor == before.Fill.printColor);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(PertsetHandlers, CheckColumnsOfTheResourceGridsAreChosenInADropDown)
{
    const TRecSource cement(QStringLiteral("1"), QStringLiteral("水泥"));
    // The first grid needs a resource source and the second a custom series; each supplies row 1,
    // which the loop below works on.
    document.AddLibraryEntry(cement, -1.0);
    document.SetResourceSources({cement});
    TResListdt series;
    series.AddSegment(TRecSource(QStringLiteral("7"), QStringLiteral("吊车")), 0.0, 1.0);
    document.SetCustomDrawSeries({series});
    open(QLatin1Char('r'));
    const struct
    {
        TStringGridView *view;
        QComboBox *box;
        std::vector<int> checkColumns;
    } grids[] = {
        {form->sgShowresView, form->cbbGridShowres, {2, 3}},
        {form->sgCusDrawresView, form->cbbCusDrawres, {2, 3, 4}},
    };
    for (const auto &g : grids) {
        SCOPED_TRACE(g.view->objectName().toStdString());
        // Column 1 is no check column, so the drop-down stays hidden there and is known to appear
        // because of the next move.
        g.view->setCurrentCell(1, 1);
        EXPECT_TRUE(g.box->isHidden());
        for (int col : g.checkColumns) {
            g.view->setCurrentCell(1, col);
            ASSERT_FALSE(g.box->isHidden()) << col;
            EXPECT_EQ(g.box->count(), 2);
            EXPECT_EQ(g.box->itemText(0), QStringLiteral("√"));
            EXPECT_EQ(g.box->itemText(1), QStringLiteral("×"));
            EXPECT_EQ(g.box->currentText(), g.view->Model().Cell(col, 1));
            // With two items, 1 minus the index picks the other one: 0 gives 1 and 1 gives 0.
            const int other = 1 - g.box->currentIndex();
            g.box->setCurrentIndex(other);
            emit g.box->activated(other);
            EXPECT_EQ(g.view->Model().Cell(col, 1), g.box->itemText(other));
        }
        // Sent by hand so that the test does not need a grid tall enough to scroll; a box left
        // open would float over the wrong row.
        emit g.view->verticalScrollBar()->valueChanged(1);
        EXPECT_TRUE(g.box->isHidden());
    }
}

TEST_F(PertsetHandlers, TheWheelNeverChangesADropDownsItem)
{
    open();
    for (const char *name : {"cbbSelganttlevel", "Drawresmodecob", "cbbDateShowmode"}) {
        auto *box = child<QComboBox>(name);
        // The level box is disabled while bars are set as a whole, and a disabled box would ignore
        // the wheel anyway and prove nothing.
        box->setEnabled(true);
        box->setCurrentIndex(1);
        box->setFocus();
        // A delta of -120 is one notch down, which would move an ordinary drop-down from item 1 to
        // the next.
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        EXPECT_EQ(box->currentIndex(), 1) << name;
    }
}
