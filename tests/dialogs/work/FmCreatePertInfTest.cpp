/*
 * Runs TfmCreatePertInf over an empty document and checks which answers it offers, what OK writes
 * to the document and the settings, and how a template file and the start date come in. The
 * fixture replaces the surroundings first: an in-memory ini, a temporary program folder, a fixed
 * clock and a message recorder. Each test then opens the dialog, sets controls by object name and
 * presses a button. Start dates pass through two scales, the clock shown in the picker (hours out
 * of 24) and the calendar's working day (hours out of the chosen hours per day).
 */
#include "dialogs/work/FmCreatePertInf.h"

#include "app/PertMainfmCtr.h"
#include "app/PertfmFixture.h"
#include "dialogs/settings/FmDtpSet.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "network/PertHeader.h"
#include "network/PertgraTestAccess.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A new document and the dialog over it, with settings in memory, a program folder
// of its own and "today" fixed at 14:30 on 16 December 2026.
class NewProjectDialog : public ::testing::Test
{
protected:
    // The clock source is process-wide, so the previous one is kept and put back by the
    // destructor; otherwise later tests would run on the fixed day. 14.5 / 24 is 14:30 as a
    // fraction of a day.
    NewProjectDialog()
        : m_previousNow(datetime::setNowSource([] { return today + 14.5 / 24.0; }))
    { }
    ~NewProjectDialog() override { datetime::setNowSource(m_previousNow); }

    void open()
    {
        dialog = std::make_unique<TfmCreatePertInf>(nullptr, document.get());
        dialog->show();
    }
    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = dialog->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox *list(const char *name) const { return child<QComboBox>(name); }
    // An item that is not in the list makes findText return -1, which empties the box, so the
    // check on the text catches it. A failing ASSERT leaves only this helper, not the test that
    // called it.
    void choose(const char *name, const QString &item) const
    {
        QComboBox *box = list(name);
        box->setCurrentIndex(box->findText(item));
        ASSERT_EQ(box->currentText(), item);
    }
    // Finds the button by its visible caption. With no match nothing is checked and no failure is
    // raised, so a changed caption shows up only in the expectations that follow.
    void chooseMode(const QString &caption) const
    {
        for (QRadioButton *button : dialog->findChildren<QRadioButton *>())
            if (button->text() == caption)
                button->setChecked(true);
    }
    void press(const char *name) const { child<QPushButton>(name)->click(); }
    // Day number with the clock time as its fraction, so 04:00 adds 4 / 24.
    double shownStart() const { return DayNumberOf(child<QDateTimeEdit>("dtpPrjStart")->dateTime()); }
    // Saves a template holding nothing of the source but its two title fonts, at the path below
    // the program folder where the dialog is expected to look. The test calls it before opening
    // the dialog.
    void writeTemplate(const Tpertgra &source) const
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("ModeStyle")));
        Tpertgra copy;
        ChangeLook(copy, [&source](::pertgra &look) { look.titleFont = source.GetTitleFont(); });
        copy.GetGantt().settings.TitleFont = source.GetGantt().settings.TitleFont;
        ASSERT_TRUE(
            TPertHeader(&copy).SaveToFile(QDir(folder.path()).filePath(QStringLiteral("ModeStyle/PertModeStyle.prt"))));
    }

    static inline const double today = datetime::encodeDate(2026, 12, 16);
    // The order of these members matters: the ini and the folder have to exist before the scoped
    // objects that refer to them, and the document and dialog, declared last, are destroyed while
    // the replacements are still active.
    FakeIni ini;
    ini::ScopedIniBackend iniBackend {&ini};
    QTemporaryDir folder;
    ScopedProgramFolder programFolder {folder.path()};
    NotifyRecorder messages;
    std::unique_ptr<Tpertgra> document = std::make_unique<Tpertgra>();
    std::unique_ptr<TfmCreatePertInf> dialog;

private:
    datetime::NowSource m_previousNow;
};

TEST_F(NewProjectDialog, WithoutSettingsItOffersDaysTwentyFourHoursAndTheGanttChart)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("工作项目信息"));
    EXPECT_EQ(list("cbbTimePrs")->currentText(), QStringLiteral("日"));
    EXPECT_EQ(list("cbbHoursofday")->currentText(), QStringLiteral("24"));
    EXPECT_EQ(list("cbbDateStyle")->currentIndex(), 0);
    EXPECT_EQ(list("cbbDateStyle")->count(), 5);
    EXPECT_EQ(child<QLineEdit>("edtPrjname")->text(), QStringLiteral("工作项目计划"));
    QRadioButton *checked = nullptr;
    for (QRadioButton *button : dialog->findChildren<QRadioButton *>())
        if (button->isChecked())
            checked = button;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->text(), QStringLiteral("横道图"));
    // The clock stands at 14:30, yet the offered start is midnight: the time of day is dropped.
    EXPECT_DOUBLE_EQ(shownStart(), today);
}

TEST_F(NewProjectDialog, OkAppliesTheAnswersAndTheNextDialogOffersThem)
{
    open();
    child<QLineEdit>("edtPrjname")->setText(QStringLiteral("办公楼"));
    choose("cbbTimePrs", QStringLiteral("时"));
    choose("cbbHoursofday", QStringLiteral("8"));
    list("cbbDateStyle")->setCurrentIndex(2);
    chooseMode(QStringLiteral("网络图"));
    press("btnOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(document->GetTitle(), QStringLiteral("办公楼"));
    EXPECT_EQ(document->GetGanttTitle(), QStringLiteral("办公楼"));
    // The caption 网络图 leads to the time-scaled logic network.
    EXPECT_EQ(document->GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_EQ(document->CalendarRef().GetTimeUnit(), 3);
    EXPECT_EQ(document->CalendarRef().GetHoursPerDay(), 8);
    EXPECT_EQ(document->CalendarRef().GetDateStyle(), 2);
    EXPECT_DOUBLE_EQ(document->CalendarRef().GetStartDate(), today);
    // The settings and the calendar number the unit differently: 时 is stored as 1 but is 3 in the
    // calendar. The hours are stored as their text, and the date style goes under a key that
    // differs from its control's name.
    EXPECT_EQ(ini.values[QStringLiteral("PertConfig/cbbTimePrs")], QStringLiteral("1"));
    EXPECT_EQ(ini.values[QStringLiteral("PertConfig/cbbHoursofday")], QStringLiteral("8"));
    EXPECT_EQ(ini.values[QStringLiteral("PertConfig/cbbDateShowStyle")], QStringLiteral("2"));

    // A new document carries none of the first answers, so whatever the second dialog offers must
    // come from the settings.
    document = std::make_unique<Tpertgra>();
    open();
    EXPECT_EQ(list("cbbTimePrs")->currentText(), QStringLiteral("时"));
    EXPECT_EQ(list("cbbHoursofday")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(list("cbbDateStyle")->currentIndex(), 2);
    press("btnOk");
    // The view mode is not remembered: the first dialog chose 网络图, the second is confirmed
    // untouched and gives the Gantt chart.
    EXPECT_EQ(document->GetViewMode(), TViewMode::Gantt);
}

TEST_F(NewProjectDialog, CancelLeavesTheDocumentAndTheSettings)
{
    open();
    choose("cbbTimePrs", QStringLiteral("时"));
    child<QLineEdit>("edtPrjname")->setText(QStringLiteral("办公楼"));
    press("btnCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(document->GetTitle().isEmpty() || document->GetTitle() != QStringLiteral("办公楼"));
    // 2 is the unit of the untouched calendar; 时 would have made it 3.
    EXPECT_EQ(document->CalendarRef().GetTimeUnit(), 2);
    EXPECT_TRUE(ini.values.empty());
}

TEST_F(NewProjectDialog, TheStartGoesThroughTheWorkingDayOfTheChosenHours)
{
    open();
    choose("cbbHoursofday", QStringLiteral("8"));
    // 04:00 on the clock, set as 4 / 24 of a day.
    TDateTimeEditPicker(child<QDateTimeEdit>("dtpPrjStart")).SetDateTime(today + 4.0 / 24.0);
    press("btnOk");
    // 4 of 8 working hours are half the working day.
    EXPECT_DOUBLE_EQ(document->CalendarRef().GetStartDate(), today + 0.5);
}

TEST_F(NewProjectDialog, TheTemplateIsLoadedBeneathTheAnswers)
{
    // The two fonts differ in name, size and colour, so a mix-up between the network title and the
    // Gantt title would show.
    Tpertgra source;
    ChangeLook(source, [](::pertgra &look) { look.titleFont.SetFont(QStringLiteral("黑体"), 31, 0xFF); });
    source.GetGantt().settings.TitleFont.SetFont(QStringLiteral("楷体"), 29, 0xFF00);
    writeTemplate(source);
    open();
    child<QLineEdit>("edtPrjname")->setText(QStringLiteral("办公楼"));
    press("btnOk");
    EXPECT_TRUE(document->GetTitleFont() == source.GetTitleFont());
    EXPECT_TRUE(document->GetGantt().settings.TitleFont == source.GetGantt().settings.TitleFont);
    // The template is laid down first and the answers on top, so the title comes from the edit
    // field.
    EXPECT_EQ(document->GetTitle(), QStringLiteral("办公楼"));
    EXPECT_DOUBLE_EQ(document->CalendarRef().GetStartDate(), today);
}

TEST_F(NewProjectDialog, WithoutATemplateTheDocumentKeepsItsDefaults)
{
    // An untouched document serves as the yardstick, which keeps the default fonts out of the
    // test.
    const Tpertgra defaults;
    open();
    press("btnOk");
    EXPECT_TRUE(document->GetTitleFont() == defaults.GetTitleFont());
    EXPECT_TRUE(document->GetGantt().settings.TitleFont == defaults.GetGantt().settings.TitleFont);
}

TEST_F(NewProjectDialog, AStoredHoursPerDayThatIsNoChoiceStopsOkUntilOneIsChosen)
{
    ini.set(QStringLiteral("cbbHoursofday"), QStringLiteral("10"));
    open();
    // 10 is not among the choices, so nothing is selected and the box's text is empty; that empty
    // text is what the message quotes between its apostrophes.
    EXPECT_EQ(list("cbbHoursofday")->currentIndex(), -1);
    press("btnOk");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("'' is not a valid integer value"));
    EXPECT_TRUE(dialog->isVisible());
    // The failed conversion comes before the settings are saved, so not even the valid unit has
    // been stored.
    EXPECT_EQ(ini.values.count(QStringLiteral("PertConfig/cbbTimePrs")), 0u);
    choose("cbbHoursofday", QStringLiteral("8"));
    press("btnOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(document->CalendarRef().GetHoursPerDay(), 8);
}

TEST_F(NewProjectDialog, TheStartButtonOpensTheDatePickerWithTheChosenTimeSettings)
{
    open();
    choose("cbbTimePrs", QStringLiteral("时"));
    choose("cbbHoursofday", QStringLiteral("8"));
    bool shown = false;
    // The button opens a modal dialog and its click returns only when that closes. The lambda is
    // therefore queued beforehand and runs inside the picker's own event loop.
    QTimer::singleShot(0, [&] {
        auto *picker = dynamic_cast<TfmDtpSet *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        // An ASSERT in the lambda ends just the lambda; this flag tells the test whether the
        // picker was really reached.
        shown = true;
        // Hours are shown, minutes are not; the value came in as today at 0:00.
        EXPECT_TRUE(picker->findChild<QLineEdit *>(QStringLiteral("edtHour"))->isVisible());
        EXPECT_FALSE(picker->findChild<QWidget *>(QStringLiteral("pnlTime"))->isHidden());
        EXPECT_EQ(picker->findChild<QLineEdit *>(QStringLiteral("edtHour"))->text(), QStringLiteral("0"));
        picker->findChild<QCalendarWidget *>(QStringLiteral("cal1"))->setSelectedDate(QDate(2027, 1, 5));
        picker->findChild<QLineEdit *>(QStringLiteral("edtHour"))->setText(QStringLiteral("4"));
        // Closes the picker, which lets the press on btnPrjStart below return.
        picker->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    press("btnPrjStart");
    ASSERT_TRUE(shown);
    // The picker shows the clock; hour 4 of 8 is half the working day.
    EXPECT_DOUBLE_EQ(shownStart(), datetime::encodeDate(2027, 1, 5) + 4.0 / 24.0);
    // The display format follows the chosen unit: with 时 it goes down to the hour.
    EXPECT_EQ(child<QDateTimeEdit>("dtpPrjStart")->displayFormat(), QStringLiteral("yyyy-MM-dd HH时"));
    press("btnOk");
    // OK converts the clock to the working day: 4 / 24 in the picker becomes 4 / 8 = 0.5 in the
    // calendar.
    EXPECT_DOUBLE_EQ(document->CalendarRef().GetStartDate(), datetime::encodeDate(2027, 1, 5) + 0.5);
}

} // namespace
