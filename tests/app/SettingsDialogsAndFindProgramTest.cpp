/*
 * Drives the settings dialogs and the find dialog of a shown main window and checks what they do
 * to the document, its views and the settings file. The dialogs opened from the menu are modal, so
 * a test first hands its answers to AnswerNextModal and then triggers the menu; the lambda runs
 * while the trigger is still waiting for the dialog. The find dialog is modeless and is therefore
 * looked up among the window's children after the click. The tests share the sample, window,
 * document and messages of their fixture.
 */
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "dialogs/settings/FmScalebiliset.h"
#include "dialogs/settings/FmSystemSet.h"
#include "dialogs/settings/FmTimeset.h"
#include "dialogs/settings/SetDateRangefm.h"
#include "dialogs/work/FmFindedge.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/PertInifile.h"
#include "foundation/Rectdb.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/LcEditAutoSch.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/PertTime_out.h"
#include "model/PrjCalendar.h"
#include "platform/DateTime.h"
#include "network/AovPert.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "support/GanttViewProgramTest.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using SettingsAndFindInTheProgram = TGanttViewProgramTest;

// The top scale is a setting of the program, not of the project: the stored setting and the window
// change, while the document stays unmodified.
TEST_F(SettingsAndFindInTheProgram, SystemSettingsSwitchOffTheTopScale)
{
    ASSERT_TRUE(window->IsTopScaleShown());
    // ASSERT_NE in the lambda leaves only the lambda and the test runs on, so this flag tells
    // whether the expected dialog was really answered.
    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmSystemSet *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        child<QCheckBox>(dialog, "chkShowTopScale")->setChecked(false);
        child<QPushButton>(dialog, "btnOk")->click();
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("设置"), QStringLiteral("系统设置")}));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(TPertInifile::ReadShowTopScale());
    EXPECT_FALSE(window->IsTopScaleShown());
    EXPECT_FALSE(document->IsModified());
}

// Both ends are cut to whole days. With a start of 100.3 the dialog gets 101.3 and 104.3; the
// calendar then begins at 101 and ends after 104, so the chosen last day is still shown.
TEST_F(SettingsAndFindInTheProgram, TheDateRangeLimitsTheShownDates)
{
    const double start = document->GetStartDate();
    // The project has to be longer than five days, so that start + 1 and start + 4 both lie inside
    // it and really narrow the range.
    ASSERT_GT(document->GetFinishDate(), start + 5);
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmSetDateRange *>(modal);
        ASSERT_NE(dialog, nullptr);
        child<TLcDateTimeEdit>(dialog, "dtpStartpk")->SetDateTime(start + 1);
        child<TLcDateTimeEdit>(dialog, "dtpEndpk")->SetDateTime(start + 4);
        child<QPushButton>(dialog, "btnSetdtRange")->click();
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("设置"), QStringLiteral("设置时间显示范围")}));
    double first = 0, last = 0;
    document->CalendarRef().GetDateRange(first, last);
    EXPECT_EQ(first, std::floor(start + 1));
    EXPECT_GT(last, std::floor(start + 4));
    // Unlike the top scale, the range belongs to the project, so it counts as a change of the
    // document.
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(messages.empty());
}

// A period goes through two steps: the add button puts it in the dialog's list, and the document
// is looked at only after OK has closed the dialog.
TEST_F(SettingsAndFindInTheProgram, TheScaleDialogAddsAPeriodOfTheGanttAxis)
{
    const double start = document->GetStartDate();
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<Tfmscalebiliset *>(modal);
        ASSERT_NE(dialog, nullptr);
        child<TLcDateTimeEdit>(dialog, "DtpStartpk")->SetDateTime(start + 1);
        child<TLcDateTimeEdit>(dialog, "DtpEndpk")->SetDateTime(start + 3);
        child<QPushButton>(dialog, "btnadd")->click();
        EXPECT_EQ(child<QTreeWidget>(dialog, "Listtime")->topLevelItemCount(), 1);
        child<QPushButton>(dialog, "btnok")->click();
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("设置"), QStringLiteral("标尺比例设置")}));
    // Has to stop the test on failure, because the next line reads the first interval. Its start
    // is the chosen time cut to the whole day.
    ASSERT_EQ(document->GetGantt().timeAxis.Intervals.size(), 1u);
    EXPECT_EQ(document->GetGantt().timeAxis.Intervals[0].Start, std::floor(start + 1));
    EXPECT_TRUE(document->IsModified());
}

// Finds a work by its name while the main window stays usable, and expects the Gantt row of that
// work to be the whole selection.
TEST_F(SettingsAndFindInTheProgram, FindShowsBesideTheWindowAndSelectsTheTypedWork)
{
    QToolButton *button = sample->Window().findChild<QToolButton *>(QStringLiteral("btnFindedge"));
    ASSERT_NE(button, nullptr);
    button->click();
    auto *dialog = sample->Window().findChild<TfmFindedge *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // No modal widget may be active; this is also why the test needs no AnswerNextModal here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Row indexes count from 0, so this is the third row, and the same 2 is expected as the only
    // selected index below.
    Tedge *wanted = document->GetGantt().GetRowWork(2);
    ASSERT_NE(wanted, nullptr);
    dialog->GetNameBox()->setText(wanted->GetWorkName());
    child<QPushButton>(dialog, "btnFind")->click();
    EXPECT_EQ(document->GetGantt().GetSelectedRowIndexes(), std::vector<int> {2});
    dialog->close();
}

// Searches for the same work in three views and checks the selection, the row of the work grid and
// the vertical scroll position in each.
TEST_F(SettingsAndFindInTheProgram, FindSelectsScrollsToAndListsTheWorkInEveryView)
{
    QToolButton *button = sample->Window().findChild<QToolButton *>(QStringLiteral("btnFindedge"));
    ASSERT_NE(button, nullptr);
    // The panel holds the work grid whose current row is checked after each search.
    window->ShowWorkPanel();
    const TListGanttEdgeRow &rows = window->GetHeader()->GetGanttRows();
    // The last work of the top level, which every view shows.
    int index = rows.GetCount() - 1;
    // Walks up from the last row until it meets one of level 0. The index > 0 test ends the walk
    // at the first row at the latest.
    while (index > 0 && rows.GetRow(index)->level != 0)
        --index;
    Tedge *wanted = rows.GetRow(index)->work;
    ASSERT_NE(wanted, nullptr);
    QScrollBar *horizontal = window->GetHorizontalScrollBar();
    QScrollBar *vertical = window->GetVerticalScrollBar();
    // These are view numbers as stored in a project file, turned into view modes by
    // ViewModeFromFile. Further down, 0 takes the height from a Gantt row, 4 from a box and 1 from
    // the work itself.
    for (const int view : {0, 1, 4}) {
        SCOPED_TRACE(view);
        sample->Window().SwitchView(document, ViewModeFromFile(view));
        // Large enough that the work lies outside the view until it is found.
        window->SetZoom(400.0);
        window->RecalculateAndRefresh();
        // The geometry of the new view has to be ready before the search, since the place to
        // scroll to depends on it.
        document->WaitForGeometryPass();
        // Starting each round from the top left with no selection makes sure that what is checked
        // below comes from this search and not from the previous view.
        horizontal->setValue(0);
        vertical->setValue(0);
        document->ClearSelection();
        button->click();
        auto *dialog = sample->Window().findChild<TfmFindedge *>();
        ASSERT_NE(dialog, nullptr);
        dialog->GetNameBox()->setText(wanted->GetWorkName());
        child<QPushButton>(dialog, "btnFind")->click();
        dialog->close();
        // Carries out pending deferred deletions at once, so that findChild in the next round
        // cannot come upon a dialog left from this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(document->GetSelectedWorks(), std::vector<Tedge *> {wanted});
        // The grid counts one row further than the Gantt rows: the work at index 5 is expected on
        // grid row 6.
        EXPECT_EQ(window->GetWorkGrid().CurrentRow(), index + 1);
        double y = 0.0;
        // Each view places the work by its own rule, so y is worked out per view before the common
        // check.
        if (view == 4) {
            const TAovVertex *box
                = TAovPert::FindVertexOfWork(document->GetAovPert().GetBoxes(), wanted->GetWorkData());
            ASSERT_NE(box, nullptr);
            double x = 0.0;
            box->GetCenter(x, y);
            // Box centres are in millimetres, whereas the heights of the other two views are used
            // as they come, so only this one is converted.
            y = MmToScreenPixels(y);
        } else if (view == 0) {
            TRectdb rect;
            ASSERT_TRUE(window->GetHeader()->GetGanttRowRect(index, rect));
            y = (rect.top + rect.bottom) / 2.0;
        } else {
            y = wanted->GetRowY(*document);
        }
        // Taking off the scroll value gives the height within the viewport: a work at 900 with the
        // bar at 700 is shown at 200. It has to lie between 0 and the viewport's height.
        const double shownY = window->WorldToScreen(TPosition2D(0.0, y)).y - vertical->value();
        // The bar was set to 0 before, so a larger value proves that the search scrolled.
        EXPECT_GT(vertical->value(), 0);
        EXPECT_GE(shownY, 0.0);
        EXPECT_LE(shownY, window->GetScrollBox()->viewport()->height());
    }
}

// Makes every Wednesday of one month a rest day and expects the project to finish later, because
// work that falls on those days has to move.
TEST_F(SettingsAndFindInTheProgram, RestDaysOfAMonthPutTheFinishLater)
{
    const double finishBefore = document->GetFinishDate();
    const datetime::Parts start = datetime::decode(document->GetStartDate());
    // The month after the start lies inside the project.
    const int month = start.month % 12 + 1;
    // December runs over into the next year: 12 % 12 + 1 gives month 1 and the year goes up by
    // one, while June gives 7 in the same year.
    const int year = start.month == 12 ? start.year + 1 : start.year;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<Tfmtimeset *>(modal);
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(dialog, "edtyear")->setText(QString::number(year));
        // The index in the list equals the month's number, so January is at 1 and not at 0.
        child<QComboBox>(dialog, "cbbmonth")->setCurrentIndex(month);
        child<QComboBox>(dialog, "cbbweek")->setCurrentIndex(4); // Wednesday
        child<QPushButton>(dialog, "btnsettime")->click();
        child<QPushButton>(dialog, "btnOk")->click();
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("设置"), QStringLiteral("休息日设置")}));
    int wednesdays = 0;
    for (const Ttimeintval &period : document->GetRestDays().Intervals()) {
        const datetime::Parts day = datetime::decode(period.Start());
        // Days of the week count from Sunday as 1, which makes Wednesday 4, the same number as its
        // index in the dialog's list.
        if (day.year == year && day.month == month && datetime::dayOfWeek(period.Start()) == 4)
            ++wednesdays;
    }
    // Even a month of 28 days has four Wednesdays and a longer one may have five, hence a lower
    // bound and no exact count.
    EXPECT_GE(wednesdays, 4);
    EXPECT_TRUE(document->IsModified());
    EXPECT_GT(document->GetFinishDate(), finishBefore);
}

} // namespace
