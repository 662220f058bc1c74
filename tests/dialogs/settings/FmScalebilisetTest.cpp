/*
 * Exercises the time scale dialog against a real document in a recording project window. Its
 * buttons and step list act on the document's interval list at once, and the tests read the result
 * from three places: the intervals, the rows of the list and the window's count of recalculations.
 * The fixture keeps pointers to the controls of the form opened last, so `open` comes before `add`
 * or `selectRow`. Refused commands are recognised by their recorded warning.
 */
#include "dialogs/settings/FmScalebiliset.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/DurInterval.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "support/NotifyRecorder.h"
#include "support/RecordingProjectWindow.h"
#include "support/ScopedSettingsFolder.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

class ScaleDialog : public ::testing::Test
{
protected:
    // Clears the modified flag so that a test can tell whether the dialog set it. The project's
    // start and end are kept because picked dates are limited to them.
    ScaleDialog()
    {
        document = window.GetDocument();
        document->SetModified(false);
        start = document->GetStartDate();
        finish = document->GetFinishDate();
    }

    // Also fills the control pointers of the fixture. They belong to the returned form, so they
    // are valid only as long as the caller keeps it.
    std::unique_ptr<Tfmscalebiliset> open()
    {
        auto form = std::make_unique<Tfmscalebiliset>(nullptr, &window, document);
        list = form->findChild<QTreeWidget *>(QStringLiteral("Listtime"));
        from = form->findChild<TLcDateTimeEdit *>(QStringLiteral("DtpStartpk"));
        to = form->findChild<TLcDateTimeEdit *>(QStringLiteral("DtpEndpk"));
        steps = form->findChild<QComboBox *>(QStringLiteral("cbbaddxmode"));
        return form;
    }
    // ASSERT_NE works here because the function returns nothing; it leaves only this helper, not
    // the calling test.
    static void click(const QWidget &form, const char *name)
    {
        QPushButton *button = form.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Adds the period of the two picker values.
    void add(const QWidget &form, double first, double last)
    {
        from->SetDateTime(first);
        to->SetDateTime(last);
        click(form, "btnadd");
    }
    // Returns a copy, so a list taken before a command still shows the old state after it.
    std::vector<Tdurinterval_x> periods() const { return document->GetIntervalList().GetIntervals(); }
    void selectRow(int row) const { list->setCurrentItem(list->topLevelItem(row)); }

    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    TQuietWindowHost host;
    // Takes the address of the host, so the host has to be declared, and with it built, before the
    // window.
    RecordingProjectWindow window {&host};
    Tpertgra *document = nullptr;
    double start = 0.0;
    double finish = 0.0;
    QTreeWidget *list = nullptr;
    TLcDateTimeEdit *from = nullptr;
    TLcDateTimeEdit *to = nullptr;
    QComboBox *steps = nullptr;
};

// The period is put into the document before the dialog opens, to show that the rows come from the
// view's intervals. The pickers start at the project's start instead, and no row is selected.
TEST_F(ScaleDialog, OpensWithTheStepsAndThePeriodsOfTheView)
{
    Tlistdurinterval_x axis = document->GetIntervalList();
    ASSERT_TRUE(axis.AddInterval(start + 2, start + 4, 20.0, 0, document->GetCalendar()));
    document->ApplyIntervalList(axis);
    auto form = open();
    EXPECT_EQ(from->DateTime(), start);
    EXPECT_EQ(to->DateTime(), start);
    ASSERT_EQ(steps->count(), 7);
    EXPECT_EQ(steps->itemText(0), QStringLiteral("1天/格"));
    EXPECT_EQ(steps->itemText(6), QStringLiteral("15天/格"));
    EXPECT_EQ(steps->currentIndex(), 0);
    const int days[] = {1, 2, 3, 4, 5, 10, 15};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(Tfmscalebiliset::DaysPerGridCell(index), days[index]);
    // The index -1 of a combo box without a selection counts as one day per cell.
    EXPECT_EQ(Tfmscalebiliset::DaysPerGridCell(-1), 1);
    ASSERT_EQ(list->topLevelItemCount(), int(axis.Intervals.size()));
    EXPECT_EQ(list->topLevelItem(0)->text(0), datetimetext::platformText(start + 2));
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

// The cases run in order on one dialog, and the later ones rely on the first. It asks for ten days
// too many on both sides and is cut to the project's range, so from then on one period covers the
// whole project.
TEST_F(ScaleDialog, AddClampsThePeriodToTheProjectAndRefusesOverlapsAndReversedEnds)
{
    const double day = start + 3;
    const struct
    {
        double pickedStart, pickedEnd;
        bool added;
        double storedStart, storedEnd;
        // Null means that the period is accepted without a message; otherwise this is the exact
        // text expected.
        const char *warning;
    } cases[] = {
        {start - 10, finish + 10, true, start, finish, nullptr},
        // The same period again is equal, not overlapping: its scale is set anew.
        {start - 10, finish + 10, true, start, finish, nullptr},
        {day + 0.6, day + 0.2, false, 0, 0, "已包含该时间段！"},
        {day + 2, day + 1, false, 0, 0, "结束时间要大于开始时间！"},
    };
    // The third pair is reversed in time but lies on one day, which the dialog takes whole, so it
    // is refused for overlapping. The fourth ends a day earlier than it starts. It lies inside the
    // stored period too, yet the warning is about the order, so that check comes first.
    auto form = open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.warning ? c.warning : "added");
        const std::vector<Tdurinterval_x> before = periods();
        const int recalculations = window.recalculations;
        const size_t seen = messages.messages().size();
        add(*form, c.pickedStart, c.pickedEnd);
        if (c.warning) {
            ASSERT_EQ(messages.messages().size(), seen + 1);
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.warning));
            EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
            EXPECT_EQ(periods().size(), before.size());
            continue;
        }
        EXPECT_EQ(messages.messages().size(), seen);
        ASSERT_EQ(periods().size(), 1u);
        double first = 0, last = 0;
        periods()[0].GetRange(first, last);
        EXPECT_EQ(first, c.storedStart);
        EXPECT_EQ(last, c.storedEnd);
        // A newly added period gets 3.7 mm per day, converted to screen pixels.
        EXPECT_NEAR(periods()[0].GetScalePerDay(document->GetCalendar()), MmToScreenPixels(3.7), 1e-9);
        EXPECT_EQ(list->topLevelItemCount(), 1);
        EXPECT_EQ(window.recalculations, recalculations + 1);
        EXPECT_TRUE(document->IsModified());
    }
}

// The end lies before the start, but both are on the same day, so it is no error. The period runs
// from midnight to one millisecond before the next midnight.
TEST_F(ScaleDialog, AddOnOneDayTakesThatWholeDay)
{
    auto form = open();
    const double day = std::floor(start) + 2;
    add(*form, day + 0.5, day + 0.25);
    ASSERT_EQ(periods().size(), 1u);
    double first = 0, last = 0;
    periods()[0].GetRange(first, last);
    EXPECT_EQ(first, day);
    // The two checks together also show that `same` tells times one millisecond apart from each
    // other.
    EXPECT_TRUE(datetime::same(last, day + 1 - datetime::OneMillisecond));
    EXPECT_FALSE(datetime::same(last, day + 1));
}

// One period exists, so the commands would have something to work on; only the selection is
// missing. Each must give one warning, with no recalculation and no change in the number of
// periods.
TEST_F(ScaleDialog, CommandsWithoutASelectedRowAskForOneAndChangeNothing)
{
    auto form = open();
    add(*form, start + 1, start + 2);
    list->clearSelection();
    const std::vector<Tdurinterval_x> before = periods();
    const std::vector<std::function<void()>> commands = {
        [&] { click(*form, "btnaddx"); },
        [&] { click(*form, "btnlessx"); },
        [&] { click(*form, "btndel"); },
        [&] { click(*form, "btnHide"); },
        [&] { form->cbbaddxmodeCloseUp(); },
    };
    for (const auto &command : commands) {
        const size_t seen = messages.messages().size();
        const int recalculations = window.recalculations;
        command();
        ASSERT_EQ(messages.messages().size(), seen + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("请先选择一组时间！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(window.recalculations, recalculations);
        EXPECT_EQ(periods().size(), before.size());
    }
}

// Setting the index does not recalculate by itself; closing the list does. The second close
// applies the step again although the index is still 5, hence two recalculations.
TEST_F(ScaleDialog, EachCloseOfTheStepListAppliesTheStep)
{
    auto form = open();
    add(*form, start + 1, start + 4);
    selectRow(0);
    const int recalculations = window.recalculations;
    steps->setCurrentIndex(5);
    steps->showPopup();
    steps->hidePopup();
    steps->showPopup();
    steps->hidePopup();
    EXPECT_EQ(window.recalculations, recalculations + 2);
    EXPECT_TRUE(messages.empty());
}

// Works on two periods so that a command reaching the wrong row would show up. The expected number
// of recalculations is counted up by one with each command.
TEST_F(ScaleDialog, StretchCompressHideAndRestoreWorkOnTheSelectedPeriod)
{
    auto form = open();
    add(*form, start + 1, start + 2);
    add(*form, start + 5, start + 6);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const TPrjCalendar calendar = document->GetCalendar();
    selectRow(1);
    int recalculations = window.recalculations;
    click(*form, "btnHide");
    // Hiding sets the scale to zero and keeps the period, so its row stays in the list.
    EXPECT_EQ(periods()[1].GetScale(), 0.0);
    EXPECT_EQ(window.recalculations, ++recalculations);

    selectRow(0);
    const double scale = periods()[0].GetScalePerDay(calendar);
    click(*form, "btnaddx");
    EXPECT_GT(periods()[0].GetScalePerDay(calendar), scale);
    EXPECT_EQ(window.recalculations, ++recalculations);
    click(*form, "btnlessx");
    EXPECT_EQ(window.recalculations, ++recalculations);
    EXPECT_EQ(list->topLevelItemCount(), 2);

    double first = 0, last = 0;
    // The range of the second period is read before the first is deleted, because it then moves up
    // to row 0 and is compared there.
    periods()[1].GetRange(first, last);
    click(*form, "btndel");
    ASSERT_EQ(periods().size(), 1u);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), datetimetext::platformText(first));
    EXPECT_EQ(window.recalculations, ++recalculations);
}

// Nothing is edited, and the fixture cleared the flag, so only the button can have set it. It does
// so without a recalculation.
TEST_F(ScaleDialog, ExitAlwaysMarksTheDocumentModified)
{
    auto form = open();
    click(*form, "btnok");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(window.recalculations, 0);
}

} // namespace
