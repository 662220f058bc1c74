/*
 * Checks the import dialog on its own: the date picker, the choice between file and clipboard, and
 * how the dialog ends. Each test builds its dialog with makeDialog(), which also looks up the
 * picker and the file box, and then works the real buttons through click(). The calendar is set up
 * before the dialog is built, because the dialog takes a copy of it. A file sink stands in for the
 * system's file dialog, so nothing waits for a user.
 */
#include "dialogs/work/FmImport.h"

#include "foundation/widgets/LcDateTimeEdit.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const double Day = datetime::encodeDate(2026, 3, 9);

double At(int hour, int minute = 0)
{
    // Dividing by 1440.0 keeps the fraction of the day: At(8, 30) is Day + 510 / 1440.0, while an
    // integer division would give Day.
    return Day + (hour * 60 + minute) / 1440.0;
}

// The dialog over a calendar of 8 working hours a day that shows seconds; the file
// dialog is answered by `chosenFile` and its requests are kept.
class ImportDialog : public ::testing::Test
{
protected:
    ImportDialog()
    {
        calendar.SetHoursPerDay(8);
        calendar.SetTimeUnit(5);
        // The sink captures this, so the destructor has to put the previous one back before the
        // fixture is gone.
        m_previousFiles = notify::setFileSink([this](const notify::FileRequest &request) {
            requests.push_back(request);
            return chosenFile;
        });
    }
    ~ImportDialog() override { notify::setFileSink(std::move(m_previousFiles)); }

    std::unique_ptr<TfmImport> makeDialog(double startWorkTime)
    {
        auto dialog = std::make_unique<TfmImport>(nullptr, calendar, startWorkTime);
        picker = dynamic_cast<TLcDateTimeEdit *>(dialog->findChild<QDateTimeEdit *>(QStringLiteral("dtpImport_d")));
        edtFile = dialog->findChild<QLineEdit *>(QStringLiteral("edtFile"));
        return dialog;
    }

    static void click(TfmImport &dialog, const char *name)
    {
        auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
        // ASSERT_NE leaves this helper but not the calling test, which goes on after the failure.
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    TPrjCalendar calendar;
    // Without a value the file dialog counts as cancelled.
    std::optional<QString> chosenFile;
    std::vector<notify::FileRequest> requests;
    // Both pointers belong to the dialog made last and are valid for as long as that dialog lives.
    TLcDateTimeEdit *picker = nullptr;
    QLineEdit *edtFile = nullptr;

private:
    notify::FileSink m_previousFiles;
};

TEST_F(ImportDialog, PickerStartsAtMidnightOfTheGivenDayInTheCalendarsFormat)
{
    // The time of day in the start value is dropped, not rounded: even Day + 0.999 gives midnight
    // of Day.
    for (const double start : {Day, Day + 0.25, Day + 0.5, Day + 0.999}) {
        auto dialog = makeDialog(start);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("导入"));
        EXPECT_DOUBLE_EQ(picker->DateTime(), Day) << start;
        EXPECT_EQ(picker->Format(), calendar.GetDateTimeFormat());
        EXPECT_DOUBLE_EQ(dialog->GetImportTime(), Day) << start;
    }
}

TEST_F(ImportDialog, AnHourBeyondTheWorkingDayBecomesMidnightAtOnce)
{
    struct Case
    {
        double chosen;
        double shown;
    };
    // An hour of 8 or more is set to 0 and the minutes stay: 10:00 becomes 0:00 and 8:30 becomes
    // 0:30. 7:59 is the last minute left as it is.
    const Case cases[] = {
        {At(10), At(0)},
        {At(8, 30), At(0, 30)},
        {At(7, 59), At(7, 59)},
        {At(3, 15), At(3, 15)},
    };
    auto dialog = makeDialog(Day);
    for (const Case &c : cases) {
        picker->SetDateTime(c.chosen);
        EXPECT_NEAR(picker->DateTime(), c.shown, datetime::OneMillisecond) << c.chosen;
    }
}

TEST_F(ImportDialog, ImportTimeIsTheWorkingDayFormOfThePickerThroughItsOwnCalendarCopy)
{
    auto dialog = makeDialog(Day);
    // Changing the caller's calendar afterwards leaves the dialog's copy alone.
    calendar.SetHoursPerDay(24);
    picker->SetDateTime(At(4));
    // Four of 8 working hours are half a working day, and six are 0.75. With the caller's changed
    // calendar of 24 hours, 4:00 would give about 0.167 instead.
    EXPECT_NEAR(dialog->GetImportTime(), Day + 0.5, 1e-9);
    picker->SetDateTime(At(6));
    EXPECT_NEAR(dialog->GetImportTime(), Day + 0.75, 1e-9);
}

TEST_F(ImportDialog, OkWithTheFileSourceAndNoFileStillEndsWithOk)
{
    auto dialog = makeDialog(Day);
    EXPECT_EQ(dialog->ImportSource(), TfmImport::FromFile);
    click(*dialog, "btnOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->FileName().isEmpty());
    EXPECT_TRUE(requests.empty());
}

TEST_F(ImportDialog, CancelAndTheCloseBoxEndWithCancel)
{
    auto dialog = makeDialog(Day);
    dialog->show();
    click(*dialog, "btnCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    dialog = makeDialog(Day);
    dialog->show();
    // A new QDialog already has the result Rejected, so Accepted is set first to show that closing
    // changes it.
    dialog->setResult(QDialog::Accepted);
    dialog->close();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(ImportDialog, BrowseAsksForAProjectFileAndKeepsTheNameWhenCancelled)
{
    auto dialog = makeDialog(Day);
    chosenFile = QStringLiteral("/plans/sub.prt");
    click(*dialog, "btnOpenfile");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, notify::FileRequest::Kind::Open);
    EXPECT_EQ(requests[0].name, QStringLiteral("OpenDlg"));
    EXPECT_EQ(requests[0].filter, QStringLiteral("prt|*.prt"));
    EXPECT_EQ(requests[0].defaultExtension, QStringLiteral("prt"));
    EXPECT_EQ(dialog->FileName(), QStringLiteral("/plans/sub.prt"));
    EXPECT_TRUE(edtFile->isReadOnly());

    chosenFile.reset();
    click(*dialog, "btnOpenfile");
    EXPECT_EQ(dialog->FileName(), QStringLiteral("/plans/sub.prt"));
}

TEST_F(ImportDialog, TheCallerPreselectsTheSource)
{
    auto dialog = makeDialog(Day);
    dialog->SetImportSource(TfmImport::FromClipboard);
    EXPECT_EQ(dialog->ImportSource(), TfmImport::FromClipboard);
    // Relies on the file source being the first radio button among the dialog's children.
    auto *fromFile = dialog->findChildren<QRadioButton *>().front();
    fromFile->click();
    EXPECT_EQ(dialog->ImportSource(), TfmImport::FromFile);
}

} // namespace
