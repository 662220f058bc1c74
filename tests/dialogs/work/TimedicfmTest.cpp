/*
 * Drives the float dialog through its child widgets and reads the outcome back from the project
 * document. Each test opens the dialog over one work, and most then move the scroll bar, type days
 * or set a time of day and compare the work's start day with the value expected. Work and widgets
 * are found again by name at every check, so the assertions see the current state. The dialog
 * works on the fixture's document through a plain pointer, so a test opens it after any calendar
 * change and the document has to outlive it.
 */
#include "dialogs/work/Timedicfm.h"

#include "app/PertfmFixture.h"
#include "foundation/widgets/DateTimeEditPicker.h"
#include "support/NotifyRecorder.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The small project (A -> B -> C critical, D from day 3 with 5 days of float) and
// the dialog over one of its works.
class FloatDialog : public ::testing::Test
{
protected:
    FloatDialog()
        : document(MakeSmallProject(1))
    { }

    // Returns a pointer owned by the document. An unknown name is recorded as a failure and gives
    // null, which the callers dereference, so pass a name the project has.
    Tedge *work(const QString &name) const
    {
        std::vector<Tedge *> edges;
        document->CollectEdges(edges);
        for (Tedge *edge : edges)
            if (edge->GetWorkName() == name)
                return edge;
        ADD_FAILURE() << "no work " << name.toStdString();
        return nullptr;
    }
    void open(const QString &name)
    {
        // The new dialog is built before the assignment destroys the previous one, so for a moment
        // two exist over the same document.
        dialog = std::make_unique<Ttimedicfm>(nullptr, work(name), document.get());
        dialog->show();
    }
    // Hours in the time unit and `hours` working hours a day.
    void useHours(int hours)
    {
        // The settings are changed on a separate calendar object and reach the document through
        // SetCalendar.
        TPrjCalendar calendar;
        calendar.Assign(document->CalendarRef());
        calendar.SetTimeUnit(3);
        calendar.SetHoursPerDay(hours);
        document->SetCalendar(calendar);
    }
    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = dialog->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QScrollBar *scroll() const { return child<QScrollBar>("diceditscb"); }
    QLineEdit *days() const { return child<QLineEdit>("edtWorkdur"); }
    QDateTimeEdit *timeOfDay() const { return child<QDateTimeEdit>("dtpDurTime"); }
    void press(const char *name) const { child<QPushButton>(name)->click(); }

    NotifyRecorder messages;
    // Members are destroyed in reverse order, so the dialog goes before the document it points to.
    std::unique_ptr<Tpertgra> document;
    std::unique_ptr<Ttimedicfm> dialog;
};

// A work without float leaves the scroll bar an empty range, 0 to 0.
TEST_F(FloatDialog, ACriticalWorkCannotBeDelayed)
{
    open(QStringLiteral("B"));
    EXPECT_EQ(scroll()->minimum(), 0);
    EXPECT_EQ(scroll()->maximum(), 0);
    EXPECT_EQ(days()->text(), QStringLiteral("0"));
}

TEST_F(FloatDialog, TheScrollBarRunsOverTheFloatAndMovesTheWorkAtOnce)
{
    open(QStringLiteral("D"));
    EXPECT_EQ(scroll()->maximum(), 5);
    EXPECT_EQ(child<QLineEdit>("worknameedit")->text(), QStringLiteral("D"));
    scroll()->setValue(3);
    EXPECT_EQ(days()->text(), QStringLiteral("3"));
    // D starts on day 3, so a delay of 3 days gives day 6. With day 0 on 1 March 2024, day 6 is
    // the 7 March expected below.
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 6.0);
    const double shown = DayNumberOf(child<QDateTimeEdit>("workstarttimedt")->dateTime());
    EXPECT_DOUBLE_EQ(shown, datetime::encodeDate(2024, 3, 7));
    EXPECT_TRUE(messages.empty());
}

// Every close but OK puts the start back.
TEST_F(FloatDialog, CancelOrTheCloseBoxRestoresTheStartAndOkKeepsIt)
{
    // 3.0 is D's original start and 6.0 the start after a delay of 3 days.
    const struct
    {
        const char *how;
        double start;
    } cases[] = {{"cancalbtn", 3.0}, {"close", 3.0}, {"okbtn", 6.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        // Every case needs a new project, because an accepted delay stays in the document.
        document = MakeSmallProject(1);
        open(QStringLiteral("D"));
        scroll()->setValue(3);
        ASSERT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 6.0);
        if (QLatin1String(c.how) == QLatin1String("close"))
            dialog->close();
        else
            press(c.how);
        EXPECT_FALSE(dialog->isVisible());
        // The expected result follows from the expected start: 6.0 belongs to the accepted case,
        // 3.0 to the rejected ones.
        EXPECT_EQ(dialog->result(), c.start == 6.0 ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), c.start);
        // The dialog must go before the next round replaces the document it points to.
        dialog.reset();
    }
}

TEST_F(FloatDialog, TypedDaysAtOrAboveTheFloatBecomeTheFloat)
{
    open(QStringLiteral("D"));
    // With the old text selected, the typed digit replaces it instead of being added to it.
    days()->selectAll();
    QTest::keyClicks(days(), QStringLiteral("9"));
    EXPECT_EQ(days()->text(), QStringLiteral("5"));
    EXPECT_EQ(scroll()->value(), 5);
    // The 9 typed is cut to the float of 5, so the start is 3 + 5 = 8. The 2 typed later lies
    // within the float and gives 3 + 2 = 5.
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 8.0);
    days()->selectAll();
    QTest::keyClicks(days(), QStringLiteral("2"));
    EXPECT_EQ(scroll()->value(), 2);
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 5.0);
}

TEST_F(FloatDialog, AnEmptiedDayEditIsTheConversionError)
{
    open(QStringLiteral("D"));
    days()->clear();
    // Clearing the edit must give exactly one message, quoting the empty text, and leave the start
    // at day 3.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("'' is not a valid integer value"));
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 3.0);
}

TEST_F(FloatDialog, TheDurationShowsTwoDecimalsUnlessItIsWhole)
{
    const struct
    {
        double duration;
        const char *shown;
    } cases[] = {{2.5, "2.50"}, {3.0, "3"}};
    for (const auto &c : cases) {
        // The duration is set before the dialog opens, and both rounds use the same document.
        work(QStringLiteral("D"))->AssignDuration(c.duration);
        open(QStringLiteral("D"));
        EXPECT_EQ(child<QLineEdit>("workduredit")->text(), QLatin1String(c.shown));
    }
}

TEST_F(FloatDialog, ARefusedStartShowsItsMessageAndTheWorkStays)
{
    // With 24 hours a day, 12:00 counts as half a day. The scroll bar puts D on its latest start,
    // 3 + 5 = 8, so the time would make it 8.5 and is refused.
    useHours(24);
    open(QStringLiteral("D"));
    scroll()->setValue(5);
    ASSERT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 8.0);
    // Half a day more is beyond the latest start.
    timeOfDay()->setTime(QTime(12, 0));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("'D'开始时间不能大于最迟开始时间！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Information);
    EXPECT_TRUE(messages.last().topmost);
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 8.0);
}

TEST_F(FloatDialog, AnHourBeyondTheWorkingDayBecomesMidnight)
{
    // With 8 hours a day, hour 10 does not fit and the edit falls back to 0, leaving the start at
    // day 3. Hour 4 fits and adds 4 / 8 = 0.5, which gives 3.5.
    useHours(8);
    open(QStringLiteral("D"));
    timeOfDay()->setTime(QTime(10, 0));
    EXPECT_EQ(timeOfDay()->time().hour(), 0);
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 3.0);
    timeOfDay()->setTime(QTime(4, 0));
    EXPECT_EQ(timeOfDay()->time().hour(), 4);
    EXPECT_DOUBLE_EQ(work(QStringLiteral("D"))->GetStartDay(), 3.5);
}

} // namespace
