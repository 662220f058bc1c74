/*
 * Drives the plan renewal dialog and the check date settings dialog through their widgets, over a
 * sample project with a fixed clock. OK in the settings dialog writes to three places, which the
 * tests read back: the check date in the document, the line settings and shown flag in the header,
 * and the refresh minutes in the settings file. Messages are recorded by the fixture. A modal
 * dialog blocks the click that opens it, so its answer has to be queued before that click.
 */
#include "dialogs/resource/RenewPlanfm.h"
#include "dialogs/resource/Vanguardlinesetfm.h"
#include "dialogs/settings/FmDtpSet.h"

#include "foundation/PertInifile.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcDigitEdit.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"
#include "platform/PlatformError.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"
#include "support/WordbookFiles.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColorDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Dates count in days, so the fraction is the time of day: 0.4375 * 24 = 10.5, or 10:30.
const double FixedNow = datetime::encodeDate(2026, 3, 15) + 0.4375;

// The sample project over a settings file of its own, the clock fixed.
class ProgressDialogs : public ::testing::Test
{
protected:
    ProgressDialogs()
    {
        LoadSampleProject(doc);
        // The source that was set before is kept and put back by the destructor, so the fixed
        // clock does not reach other tests.
        previousNow = datetime::setNowSource([] { return FixedNow; });
    }
    ~ProgressDialogs() override { datetime::setNowSource(previousNow); }

    // The caller owns the dialog. The widget pointers of the fixture are its children, so they are
    // valid only while it lives, and a further call points them at the newer dialog.
    std::unique_ptr<Tvanguardlinesetfm> makeSettings()
    {
        auto dialog = std::make_unique<Tvanguardlinesetfm>(nullptr, &header);
        picker = dialog->findChild<TLcDateTimeEdit *>(QStringLiteral("dtpfreezetime"));
        shown = dialog->findChild<QCheckBox *>(QStringLiteral("chkvline"));
        automatic = dialog->findChild<QCheckBox *>(QStringLiteral("chkAutoCurdtm"));
        minutes = dialog->findChild<QLineEdit *>(QStringLiteral("edtTime"));
        return dialog;
    }

    std::vector<Tedge *> allWorks() const
    {
        std::vector<Tedge *> works;
        header.CollectAllWorks(works);
        return works;
    }

    // The method can be const because the works are changed through pointers, not through the
    // fixture's own members.
    void setAllRatios(double ratio) const
    {
        for (Tedge *work : allWorks())
            work->GetWorkData()->SetFinishRatio(ratio);
    }

    // Delivers the focus-out event directly, so the edit needs no real focus. sendEvent returns
    // after the handler has run, which is why the event can live on the stack.
    static void leave(QWidget *edit)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }

    // Runs `answer` on the modal dialog shown next, from its own event loop.
    static void answerNextModal(std::function<void(QWidget *)> answer)
    {
        // A zero timer fires when an event loop next runs, here the one inside the modal dialog.
        // The answer is moved into the callback because this method has returned by then.
        QTimer::singleShot(0, [answer = std::move(answer)] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            answer(modal);
            // Closes a dialog that the answer left open, or the call that opened it would not
            // return and the test would hang.
            if (modal->isVisible())
                modal->close();
        });
    }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    datetime::NowSource previousNow;
    Tpertgra doc;
    // Declared after doc, whose address it takes, and so destroyed before it.
    TPertHeader header {&doc};
    TLcDateTimeEdit *picker = nullptr;
    QCheckBox *shown = nullptr;
    QCheckBox *automatic = nullptr;
    QLineEdit *minutes = nullptr;
};

TEST_F(ProgressDialogs, BothDialogsShowTheLaterOfTheVanguardDateAndTheProjectStart)
{
    const double start = doc.GetStartDate();
    // A check date 10 days before the start is replaced by the start; one 5 days after it is shown
    // as it is.
    const struct
    {
        double vanguard;
        double expected;
    } cases[] = {{start - 10.0, start}, {start + 5.0, start + 5.0}};
    for (const auto &c : cases) {
        doc.SetVanguardDate(c.vanguard);
        TRenewPlanfm renew(nullptr, &header);
        renew.show();
        EXPECT_DOUBLE_EQ(renew.DatePicker().DateTime(), c.expected);
        auto settings = makeSettings();
        EXPECT_EQ(picker->Format(), doc.GetCalendar().GetDateTimeFormat());
        // The two pickers differ: the renewal dialog shows the stored date unchanged, the settings
        // dialog shows it converted by WorkTimeToClock.
        EXPECT_TRUE(datetime::same(picker->DateTime(), doc.GetCalendar().WorkTimeToClock(c.expected)));
    }
}

TEST_F(ProgressDialogs, RenewPlanRefusesWithoutAWorkInProgress)
{
    // A ratio of 1.0 means finished, so no work is left in progress and OK has to refuse.
    setAllRatios(1.0);
    TRenewPlanfm refused(nullptr, &header);
    refused.show();
    refused.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("没找到进行中的工作，请先输入各工作的完成情况！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_TRUE(refused.isVisible());
    EXPECT_NE(refused.result(), QDialog::Accepted);

    // One work at 0.3 is enough for OK to accept, although the others are still finished.
    allWorks().front()->GetWorkData()->SetFinishRatio(0.3);
    TRenewPlanfm accepted(nullptr, &header);
    accepted.show();
    accepted.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    // Still the one message from the refusal: the accepted OK adds none.
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_FALSE(accepted.isVisible());
    EXPECT_EQ(accepted.result(), QDialog::Accepted);
}

TEST_F(ProgressDialogs, AStoredRefreshTimeTurnsTheAutomaticModeOnAtTheCurrentTime)
{
    // Three days after the start, so the check date is the later of the two and is what the picker
    // shows in manual mode.
    doc.SetVanguardDate(doc.GetStartDate() + 3.0);
    const double checkDate = doc.GetCalendar().WorkTimeToClock(doc.GetStartDate() + 3.0);
    // A stored 30 turns the automatic mode on, with 30 in the edit and the current time in the
    // picker. Both -1 and a missing entry mean off, with 60 in the edit and the check date in the
    // picker.
    const struct
    {
        QByteArray settings;
        bool automatic;
        QString minutes;
        double picked;
    } cases[] = {
        {"[PertConfig]\nProgfreshTime=30\n", true, "30", FixedNow},
        {"[PertConfig]\nProgfreshTime=-1\n", false, "60", checkDate},
        {"", false, "60", checkDate},
    };
    for (const auto &c : cases) {
        // Written before the dialog is built, which is when the expected widget values have to be
        // in place.
        files.writeSettings(c.settings);
        auto dialog = makeSettings();
        EXPECT_EQ(automatic->isChecked(), c.automatic) << c.settings.constData();
        EXPECT_EQ(minutes->text(), c.minutes) << c.settings.constData();
        EXPECT_TRUE(datetime::same(picker->DateTime(), c.picked)) << c.settings.constData();
    }
}

TEST_F(ProgressDialogs, OkWritesTheRefreshMinutesOrOff)
{
    // With the automatic mode off, -1 is stored whatever was typed. With it on, 45 is stored as
    // 45, an empty edit that loses the focus gives 1, and text that is no number or is too large
    // for a 32-bit int gives 60.
    const struct
    {
        bool automatic;
        QString typed;
        bool leaveEdit;
        int stored;
    } cases[] = {
        {false, "45", false, -1},
        {true, "45", false, 45},
        {true, "", true, 1},
        {true, "12ab", false, 60},
        {true, "99999999999", false, 60},
    };
    for (const auto &c : cases) {
        auto dialog = makeSettings();
        automatic->setChecked(c.automatic);
        minutes->setText(c.typed);
        if (c.leaveEdit)
            leave(minutes);
        dialog->btnokClick();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(TPertInifile::ReadProgressRefreshTime(), c.stored) << c.typed.toStdString();
    }
}

TEST_F(ProgressDialogs, OkStoresTheCheckDateTheLineSettingsAndTheShownFlagInEveryView)
{
    for (int view : {0, 1}) {
        for (int place : {0, 1, 2}) {
            doc.SetViewMode(ViewModeFromFile(view));
            // Starts from a hidden line, so that the flag checked at the end can only come from
            // OK.
            header.SetVanguardLineShown(false);
            auto dialog = makeSettings();
            // The quarter day is 06:00, so the time of day is checked along with the date.
            const double picked = datetime::encodeDate(2026, 2, 3) + 0.25;
            picker->SetDateTime(picked);
            shown->setChecked(true);
            // The index of the radio button among the dialog's children is also the line position
            // expected after OK: the third button gives 2.
            dialog->findChildren<QRadioButton *>()[place]->setChecked(true);
            dialog->WidthEdit()->setText(QStringLiteral("3"));
            // The sink stands between the dialog and its modal child. It checks the name and
            // queues the answer before show(), which blocks until the colour dialog closes.
            notify::ModalSink previous = notify::setModalSink([](const QString &name, const notify::ModalShow &show) {
                EXPECT_EQ(name, QStringLiteral("prgColordlg"));
                answerNextModal([](QWidget *modal) {
                    auto *colours = dynamic_cast<QColorDialog *>(modal);
                    ASSERT_NE(colours, nullptr);
                    colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
                    colours->accept();
                });
                return show();
            });
            dialog->findChild<QPushButton *>(QStringLiteral("prgShowclbut"))->click();
            // Answers Cancel without calling show, so no colour dialog opens and the print colour
            // must stay as read below. The returned sink is dropped because it is the one set just
            // above; previous still holds the one to restore.
            notify::setModalSink([](const QString &, const notify::ModalShow &) { return notify::Answer::Cancel; });
            const std::int32_t printColour = header.GetGanttSet().VanguardPrintColor;
            dialog->findChild<QPushButton *>(QStringLiteral("prgPrintclbut"))->click();
            notify::setModalSink(previous);

            dialog->findChild<QPushButton *>(QStringLiteral("btnok"))->click();
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            // On the way back the picked clock time goes through ClockToWorkTime, the reverse of
            // what filled the picker.
            EXPECT_TRUE(datetime::same(doc.GetVanguardDate(), doc.GetCalendar().ClockToWorkTime(picked)));
            const TGanttSet settings = header.GetGanttSet();
            // The colour is stored with red in the lowest byte: red 0x12, green 0x34 and blue 0x56
            // become 0x563412.
            EXPECT_EQ(settings.VanguardScreenColor, 0x563412);
            EXPECT_EQ(settings.VanguardPrintColor, printColour);
            EXPECT_EQ(settings.VanguardLinePosition, place);
            EXPECT_EQ(settings.VanguardLineWidth, 3.0);
            EXPECT_TRUE(header.IsVanguardLineShown()) << "view " << view;
        }
    }
}

// A calendar of 8-hour days in hours: the date dialog reads the hour as a part of
// the working day.
TEST_F(ProgressDialogs, ThePreciseDatePickerSetsTheCheckDateAndShowsTheLine)
{
    // A copy of the project's calendar is changed and then set on the document; the reference
    // below is taken only after that.
    TPrjCalendar hours = doc.CalendarRef();
    hours.SetHoursPerDay(8);
    hours.SetTimeUnit(3);
    doc.SetCalendar(hours);
    const TPrjCalendar &calendar = doc.GetCalendar();
    const double before = calendar.WorkTimeToClock(datetime::encodeDate(2026, 1, 10));
    const double day = datetime::encodeDate(2026, 1, 20);
    for (bool ok : {false, true}) {
        auto dialog = makeSettings();
        picker->SetDateTime(before);
        shown->setChecked(false);
        // Queued before the click on btnFreezedt, which does not return until the date dialog
        // closes. The flag is captured by value because the callback runs later.
        answerNextModal([ok](QWidget *modal) {
            ASSERT_NE(dynamic_cast<TfmDtpSet *>(modal), nullptr);
            modal->findChild<QCalendarWidget *>(QStringLiteral("cal1"))->setSelectedDate(QDate(2026, 1, 20));
            modal->findChild<QLineEdit *>(QStringLiteral("edtHour"))->setText(QStringLiteral("4"));
            modal->findChild<QPushButton *>(ok ? QStringLiteral("btnOk") : QStringLiteral("btnCancel"))->click();
        });
        dialog->findChild<QPushButton *>(QStringLiteral("btnFreezedt"))->click();
        // Hour 4 of an 8-hour day is 4 / 8 = 0.5 of a working day, which WorkTimeToClock turns
        // into a clock time. Cancel leaves both the picker and the check box as they were.
        const double expected = ok ? calendar.WorkTimeToClock(day + 0.5) : before;
        EXPECT_TRUE(datetime::same(picker->DateTime(), expected)) << ok;
        EXPECT_EQ(shown->isChecked(), ok);
    }
}

TEST_F(ProgressDialogs, CheckingTheAutomaticBoxPutsTheCurrentTimeIntoThePicker)
{
    auto dialog = makeSettings();
    picker->SetDateTime(datetime::encodeDate(2026, 1, 10));
    // click() acts like the user and also emits clicked, which setChecked would not.
    automatic->click();
    EXPECT_TRUE(datetime::same(picker->DateTime(), FixedNow));
}

// Every value is changed, then a bad width or Cancel: the document and the settings
// file keep what they had.
TEST_F(ProgressDialogs, ABadWidthOrCancelStoresNothing)
{
    // Off at the start, so a store by mistake would show as 5, the minutes typed below.
    files.writeSettings("[PertConfig]\nProgfreshTime=-1\n");
    const double vanguard = doc.GetVanguardDate();
    const TGanttSet settings = header.GetGanttSet();
    const bool wasShown = header.IsVanguardLineShown();
    // A bad width at OK, or a good one and Cancel.
    const struct
    {
        // The first three widths make OK throw. The last one is valid, so there only Cancel keeps
        // the values from being stored.
        QString width;
        bool cancel;
    } cases[] = {{"2.5", false}, {"", false}, {"-", false}, {"3", true}};
    for (const auto &c : cases) {
        auto dialog = makeSettings();
        dialog->show();
        picker->SetDateTime(datetime::encodeDate(2026, 2, 3));
        shown->setChecked(!wasShown);
        dialog->findChildren<QRadioButton *>()[2]->setChecked(true);
        automatic->setChecked(true);
        minutes->setText(QStringLiteral("5"));
        dialog->WidthEdit()->setText(c.width);
        if (c.cancel) {
            dialog->findChild<QPushButton *>(QStringLiteral("btncancel"))->click();
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
        } else {
            // Called directly rather than through the button, so the exception reaches the test
            // without passing through Qt's signal and event code.
            EXPECT_THROW(dialog->btnokClick(), PlatformError) << c.width.toStdString();
            EXPECT_TRUE(dialog->isVisible());
        }
        // The width has to be converted before anything is stored: if the date, the flag or the
        // minutes were written first, the throw would leave the settings half saved.
        EXPECT_EQ(doc.GetVanguardDate(), vanguard) << c.width.toStdString();
        EXPECT_EQ(header.IsVanguardLineShown(), wasShown);
        EXPECT_EQ(header.GetGanttSet().VanguardLinePosition, settings.VanguardLinePosition);
        EXPECT_EQ(header.GetGanttSet().VanguardLineWidth, settings.VanguardLineWidth);
        EXPECT_EQ(TPertInifile::ReadProgressRefreshTime(), -1);
    }
}

} // namespace
