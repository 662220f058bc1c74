/*
 * Drives the rest-day dialog through its named child widgets and checks both its working list of
 * days and what reaches the project document. A test opens the dialog, fills fields or selects
 * calendar days, clicks buttons, then compares the list of dates with the visible lines. Edits
 * stay in the dialog until OK turns the days into periods in the document; Cancel drops them.
 * Answers to colour dialogs have to be queued before the click that opens them.
 */
#include "dialogs/settings/FmTimeset.h"

#include "dialogs/settings/RangeCalendar.h"
#include "foundation/widgets/LcShape.h"
#include "model/PertTime_out.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "render/Pertgrid.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Dates are handled as doubles, so expected values built here can be compared exactly with the
// entries of the dialog's list.
double Day(int year, int month, int day)
{
    return datetime::encodeDate(year, month, day);
}

// The sample project without rest days, starting on 1 March 2024.
class RestDays : public ::testing::Test
{
protected:
    RestDays()
    {
        LoadSampleProject(document);
        // Drops whatever rest periods the sample brings, so that the dialog opens with an empty
        // list unless a test sets its own.
        document.SetRestPeriods(TPertTime_out());
        // The start date is also the calendar's earliest day, and OK refuses it as a rest day.
        document.SetCalendarStartDate(Day(2024, 3, 1));
        // Loading and setting up must not count as an edit, because the tests read this flag to
        // see what OK and Cancel did.
        document.SetModified(false);
    }
    // Has to run before a test touches list. The pointer belongs to the returned form and is
    // dangling once that form is destroyed.
    std::unique_ptr<Tfmtimeset> open()
    {
        auto form = std::make_unique<Tfmtimeset>(nullptr, &document);
        list = form->findChild<QListWidget *>(QStringLiteral("Lstdate"));
        return form;
    }
    // The fatal assertion leaves just this helper: with a missing button the failure is recorded
    // and the calling test runs on.
    static void click(const QWidget &form, const char *name)
    {
        QPushButton *button = form.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Month and week are combo box indexes. Month 0 stands for the whole year and 2 for February;
    // week counts from Sunday backwards, so 3 is Thursday and 6 is Monday.
    static void fill(const QWidget &form, const QString &year, int month, int week)
    {
        form.findChild<QLineEdit *>(QStringLiteral("edtyear"))->setText(year);
        form.findChild<QComboBox *>(QStringLiteral("cbbmonth"))->setCurrentIndex(month);
        form.findChild<QComboBox *>(QStringLiteral("cbbweek"))->setCurrentIndex(week);
    }
    // Reads the document, not the dialog, so it shows new periods after OK has stored them.
    std::vector<Ttimeintval> periods() const { return document.GetRestDays().GetIntervals(); }

    NotifyRecorder messages;
    Tpertgra document;
    QListWidget *list = nullptr;
};

TEST(RestDayWeekdays, TheWeekdayListRunsFromSundayBackwards)
{
    // Code 1 is Sunday and 7 is Saturday. Index 0 gives 1, then the codes fall from 7 to 2, so
    // index 3 gives 5, Thursday.
    const int codes[] = {1, 7, 6, 5, 4, 3, 2};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(Tfmtimeset::WeekdayCodeOfIndex(index), codes[index]);
    // An index past the seven weekdays gives 0, which is no weekday code.
    EXPECT_EQ(Tfmtimeset::WeekdayCodeOfIndex(7), 0);
    EXPECT_TRUE(Tfmtimeset::LineOfDate(Day(2024, 2, 1)).endsWith(QStringLiteral("   星期四")));
}

TEST_F(RestDays, AutomaticFillAddsAndRemovesTheWeekdaysOfAMonth)
{
    auto form = open();
    fill(*form, QStringLiteral("2024"), 2, 3); // February, Thursday
    click(*form, "btnsettime");
    // In the leap year 2024 February has five Thursdays, the last on the 29th. They lie before the
    // project start of 1 March, and the fill still lists them.
    const std::vector<double> thursdays {
        Day(2024, 2, 1), Day(2024, 2, 8), Day(2024, 2, 15), Day(2024, 2, 22), Day(2024, 2, 29)};
    EXPECT_EQ(form->RestDays(), thursdays);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(4)->text(), Tfmtimeset::LineOfDate(Day(2024, 2, 29)));
    // Twice adds nothing more.
    click(*form, "btnsettime");
    EXPECT_EQ(form->RestDays().size(), 5u);
    // Removal works from the same year, month and weekday fields as the fill, without a selection
    // in the list.
    click(*form, "btndelset");
    EXPECT_TRUE(form->RestDays().empty());
    EXPECT_EQ(list->count(), 0);
}

TEST_F(RestDays, AllMonthsAppendFromJanuaryAfterTheListedDates)
{
    auto form = open();
    auto *calendar = form->findChild<TRangeCalendar *>(QStringLiteral("monthCalDate"));
    calendar->SelectRange(QDate(2024, 3, 5), QDate(2024, 3, 5));
    click(*form, "btnadd");
    fill(*form, QStringLiteral("2025"), 0, 6); // every Monday of 2025
    click(*form, "btnsettime");
    const std::vector<double> &days = form->RestDays();
    // One day from the calendar plus the 52 Mondays of 2025, from 6 January to 29 December.
    ASSERT_EQ(days.size(), 53u);
    EXPECT_EQ(days[0], Day(2024, 3, 5));
    EXPECT_EQ(days[1], Day(2025, 1, 6));
    // The order is checked from the second entry on, since the first came from the calendar and
    // the fill appends behind it.
    EXPECT_TRUE(std::is_sorted(days.begin() + 1, days.end()));
    EXPECT_EQ(days.back(), Day(2025, 12, 29));
}

TEST_F(RestDays, AYearThatIsNoNumberIsRefusedAndChangesNothing)
{
    auto form = open();
    fill(*form, QStringLiteral("20x4"), 2, 3);
    click(*form, "btnsettime");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("输入的时间有误！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    // Removing reads the year field too, so the same bad text brings a second message.
    click(*form, "btndelset");
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(form->RestDays().empty());
}

TEST_F(RestDays, CalendarDaysAreAddedOnceAndRemovedByTheirLines)
{
    auto form = open();
    auto *calendar = form->findChild<TRangeCalendar *>(QStringLiteral("monthCalDate"));
    EXPECT_EQ(calendar->minimumDate(), QDate(2024, 3, 1));
    // The day after the start is preselected, so a plain click on the add button lists 2 March.
    EXPECT_EQ(calendar->FirstSelected(), QDate(2024, 3, 2));
    click(*form, "btnadd");
    EXPECT_EQ(list->count(), 1);
    // The range is given end first and includes 2 March, which is already listed. Just 3 and 4
    // March are new, which makes three entries in ascending order.
    calendar->SelectRange(QDate(2024, 3, 4), QDate(2024, 3, 2));
    click(*form, "btnadd");
    EXPECT_EQ(form->RestDays(), (std::vector<double> {Day(2024, 3, 2), Day(2024, 3, 3), Day(2024, 3, 4)}));
    EXPECT_EQ(list->count(), 3);

    // With no line selected, the delete button warns and leaves the three entries alone.
    list->clearSelection();
    click(*form, "btndel");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("请先选择要删除的时间！"));
    EXPECT_EQ(list->count(), 3);
    list->item(1)->setSelected(true);
    click(*form, "btndel");
    EXPECT_EQ(form->RestDays(), (std::vector<double> {Day(2024, 3, 2), Day(2024, 3, 4)}));
    EXPECT_EQ(list->count(), 2);
    click(*form, "btndelall");
    EXPECT_TRUE(form->RestDays().empty());
    EXPECT_EQ(list->count(), 0);
}

TEST_F(RestDays, OkJoinsTouchingDaysDropsTheStartDayAndSetsFillAndHideFlag)
{
    auto form = open();
    auto *calendar = form->findChild<TRangeCalendar *>(QStringLiteral("monthCalDate"));
    // Added out of order, so that the stored periods also show that OK sorts the days before
    // joining them.
    for (int day : {6, 3, 4}) {
        calendar->SelectRange(QDate(2024, 3, day), QDate(2024, 3, day));
        click(*form, "btnadd");
    }
    // The start day slips in through the automatic fill: 1 March 2024 is a Friday.
    fill(*form, QStringLiteral("2024"), 3, 2);
    click(*form, "btnsettime");
    // The second radio button is the one that hides rest days; it is found by its place among the
    // group's children.
    form->findChild<QGroupBox *>(QStringLiteral("rgHideTimeout"))->findChildren<QRadioButton *>()[1]->setChecked(true);
    // Queued first, because the click opens the colour dialog and the test cannot step in while
    // that is running.
    AnswerColorDialog(0x000000FF);
    click(*form, "btn1");
    AnswerColorDialog(0x0000FF00);
    click(*form, "btn3");
    click(*form, "btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The start day brings one notice but does not stop OK: the dialog is accepted and the day is
    // left out.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("开工第一天不能设置为休息日！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    const std::vector<Ttimeintval> stored = periods();
    // 3-4 March joined, 6 March, then the Fridays after the start: 8, 15, 22 and 29 March.
    ASSERT_EQ(stored.size(), 6u);
    // A period ends on the day after its last rest day, so 3 and 4 March are stored as 3 to 5. The
    // period of 6 March ends on the 7th and does not touch the one starting on the 8th.
    EXPECT_EQ(stored[0].Start(), Day(2024, 3, 3));
    EXPECT_EQ(stored[0].End(), Day(2024, 3, 5));
    EXPECT_EQ(stored[1].Start(), Day(2024, 3, 6));
    EXPECT_EQ(stored[1].End(), Day(2024, 3, 7));
    EXPECT_EQ(stored[2].Start(), Day(2024, 3, 8));
    EXPECT_TRUE(document.GetRestDays().IsHidden());
    EXPECT_TRUE(document.IsModified());
    // The first colour button sets the screen fill and the other the print fill, and OK writes
    // both to the current grid and the Gantt grid.
    for (Tpertgrid *frame : {document.GetCurrentGrid(), document.GetGanttGrid()}) {
        EXPECT_EQ(frame->restHatchScreen.color, 0x000000FF);
        EXPECT_EQ(frame->restHatchPrint.color, 0x0000FF00);
    }
}

TEST_F(RestDays, OpensOnTheDocumentsDaysAndCancelLeavesThemAlone)
{
    TPertTime_out given;
    // The end is exclusive: 9 to 11 March opens as the two days 9 and 10 March.
    Ttimeintval(Day(2024, 3, 9), Day(2024, 3, 11)).AppendTo(given);
    given.SetHidden(true);
    document.SetRestPeriods(given);
    const std::int32_t fill = document.GetCurrentGrid()->restHatchScreen.color;
    auto form = open();
    EXPECT_EQ(form->RestDays(), (std::vector<double> {Day(2024, 3, 9), Day(2024, 3, 10)}));
    EXPECT_TRUE(form->findChild<QGroupBox *>(QStringLiteral("rgHideTimeout"))->findChildren<QRadioButton *>()[1]->isChecked());
    EXPECT_EQ(form->findChild<TLcShape *>(QStringLiteral("shpshowbrushcl"))->Brush.color, fill);
    // Empties the list and picks another colour, so that Cancel has both kinds of edit to discard.
    click(*form, "btndelall");
    AnswerColorDialog(0x00ABCDEF);
    click(*form, "btn1");
    click(*form, "btnCancel");
    EXPECT_TRUE(document.GetRestDays().IsEqual(given));
    EXPECT_EQ(document.GetCurrentGrid()->restHatchScreen.color, fill);
    EXPECT_FALSE(document.IsModified());
}

} // namespace
