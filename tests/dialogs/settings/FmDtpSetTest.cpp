/*
 * Checks the dialog that edits a date and time stored as a day number plus a fraction of the
 * working day. The form is opened with the hours per working day, a precision level and a value;
 * it shows the fraction as a clock time, and GetDateTime() turns the edits back into the stored
 * form. The level decides which time edits are uncovered and read. Further tests cover the limits
 * on typing and stepping, and the error raised when the parts make no valid time.
 */
#include "dialogs/settings/FmDtpSet.h"

#include "dialogs/settings/UpDown.h"
#include "platform/PlatformError.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Day 0 is 30 December 1899, so day 2 is 1 January 1900 and day 45000 is 15 March 2023.
QDate DateOfDay(int day)
{
    return QDate(1899, 12, 30).addDays(day);
}

class FmDtpSet : public ::testing::Test
{
protected:
    // Replaces any form from an earlier case, so one test can open several in turn. The form is
    // shown because the tests check visibility and positions.
    void open(std::uint16_t hoursPerDay, int level, double value)
    {
        form = std::make_unique<TfmDtpSet>(nullptr, hoursPerDay, level, value);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    // Replaces the edit's text by typing, as the user would.
    void type(const char *name, const QString &text)
    {
        QLineEdit *target = edit(name);
        target->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        target->selectAll();
        QTest::keyClicks(target, text);
    }

    std::unique_ptr<TfmDtpSet> form;
};

// The texts are what the edits show after the conversion to clock time; returned is the value read
// back at the given level.
struct ValueCase
{
    int level;
    std::uint16_t hoursPerDay;
    double value;
    int shownDay;
    const char *hour, *minute, *second, *msec;
    double returned;
};

TEST_F(FmDtpSet, ShowsTheValueAsAClockTimeAndReturnsItInWorkdayForm)
{
    // A quarter of a 10-hour day is 2.5 hours, shown as 2:30. The 3723.004 seconds split into 1
    // hour, 2 minutes, 3 seconds and 4 milliseconds.
    const ValueCase cases[] = {
        // Day precision: the time is neither shown nor read.
        {2, 8, 45000.5, 45000, "4", "0", "0", "0", 45000.0},
        // Half of an 8-hour working day is 4 o'clock.
        {3, 8, 45000.5, 45000, "4", "0", "0", "0", 45000.5},
        // With 24 hours a day the value passes unconverted.
        {5, 24, 45000.75, 45000, "18", "0", "0", "0", 45000.75},
        {6, 24, 45001.0 + (3723.004 / 86400.0), 45001, "1", "2", "3", "4", 45001.0 + (3723.004 / 86400.0)},
        {4, 10, 45002.25, 45002, "2", "30", "0", "0", 45002.25},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.hoursPerDay << " h, " << c.value);
        open(c.hoursPerDay, c.level, c.value);
        EXPECT_EQ(child<QCalendarWidget>("cal1")->selectedDate(), DateOfDay(c.shownDay));
        EXPECT_EQ(edit("edtHour")->text(), QLatin1String(c.hour));
        EXPECT_EQ(edit("edtMin")->text(), QLatin1String(c.minute));
        EXPECT_EQ(edit("edtSec")->text(), QLatin1String(c.second));
        EXPECT_EQ(edit("edtMsec")->text(), QLatin1String(c.msec));
        QTest::mouseClick(child<QPushButton>("btnOk"), Qt::LeftButton);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        // The tolerance of 1e-9 day is below 0.1 ms on a 24-hour day, so losing a single
        // millisecond would still fail.
        EXPECT_NEAR(form->GetDateTime(), c.returned, 1e-9);
    }
}

TEST_F(FmDtpSet, TheCoverPanelHidesTheEditsTheLevelDoesNotUse)
{
    // Levels 3 to 6 each uncover one more edit, from hours to milliseconds. Any other level listed
    // here, below or above that range, covers the time from the hour on.
    const std::pair<int, const char *> cases[] = {
        {3, "edtMin"}, {4, "edtSec"}, {5, "edtMsec"}, {6, nullptr}, {2, "edtHour"}, {0, "edtHour"}, {7, "edtHour"}};
    for (const auto &[level, firstCovered] : cases) {
        SCOPED_TRACE(level);
        open(24, level, 45000.0);
        auto *panel = child<QWidget>("pnlTime");
        if (!firstCovered) {
            EXPECT_FALSE(panel->isVisible());
            continue;
        }
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->x(), edit(firstCovered)->x());
        EXPECT_EQ(panel->y(), edit("edtHour")->y());
        // It reaches the end of the label "毫秒".
        QLabel *msecLabel = nullptr;
        // The label is found by its caption, so changing that text in the form breaks this test.
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("毫秒"))
                msecLabel = label;
        ASSERT_NE(msecLabel, nullptr);
        EXPECT_EQ(panel->geometry().right(), msecLabel->geometry().right());
        EXPECT_GE(panel->height(), edit("edtHour")->height());
    }
}

// The largest hour is one below the hours per day given to the form. 23 stays with 24 hours,
// whereas 24 becomes 0, as does 8 in an 8-hour day.
TEST_F(FmDtpSet, AnHourOfTheWorkingDayOrMoreBecomesZero)
{
    open(24, 6, 45000.0);
    type("edtHour", QStringLiteral("23"));
    EXPECT_EQ(edit("edtHour")->text(), QStringLiteral("23"));
    type("edtHour", QStringLiteral("24"));
    EXPECT_EQ(edit("edtHour")->text(), QStringLiteral("0"));

    open(8, 3, 45000.0);
    type("edtHour", QStringLiteral("8"));
    EXPECT_EQ(edit("edtHour")->text(), QStringLiteral("0"));
}

TEST_F(FmDtpSet, AnEmptiedEditShowsZeroSelected)
{
    open(24, 6, 45000.5);
    QLineEdit *minute = edit("edtMin");
    minute->setFocus();
    minute->selectAll();
    QTest::keyClick(minute, Qt::Key_Backspace);
    EXPECT_EQ(minute->text(), QStringLiteral("0"));
    // The selection lets the next digit replace the zero, so typing 5 gives 5 and not 05.
    EXPECT_EQ(minute->selectedText(), QStringLiteral("0"));
}

TEST_F(FmDtpSet, TheEditsTakeDigitsOnlyAndTheArrowsStayInTheirRange)
{
    open(24, 6, 45000.0);
    type("edtSec", QStringLiteral("4a-5"));
    EXPECT_EQ(edit("edtSec")->text(), QStringLiteral("45"));
    // 45 + 20 would be 65 and stops at 59. The hour below starts at 0 and cannot go lower.
    child<TUpDown>("udSec")->stepBy(20);
    EXPECT_EQ(edit("edtSec")->text(), QStringLiteral("59"));
    child<TUpDown>("udHour")->stepBy(-3);
    EXPECT_EQ(edit("edtHour")->text(), QStringLiteral("0"));
}

// The edits accept these numbers while typing; the error comes when GetDateTime() puts the time
// together.
TEST_F(FmDtpSet, PartsBeyondATimeOfDayAreTheConversionError)
{
    const std::pair<const char *, const char *> cases[] = {{"edtMin", "60"}, {"edtSec", "75"}, {"edtMsec", "1000"}};
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        open(24, 6, 45000.0);
        type(name, QLatin1String(text));
        EXPECT_THROW(form->GetDateTime(), PlatformError);
    }
    // A part the level does not read cannot fail.
    open(24, 3, 45000.0);
    // At level 3 the minutes are covered and not read, so the same 60 does no harm.
    type("edtMin", QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(form->GetDateTime(), 45000.0);
}

TEST_F(FmDtpSet, CancelAndTheCloseBoxEndWithCancel)
{
    open(24, 3, 45000.0);
    QTest::mouseClick(child<QPushButton>("btnCancel"), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    open(24, 3, 45000.0);
    form->close();
    EXPECT_EQ(form->result(), QDialog::Rejected);
}

} // namespace
