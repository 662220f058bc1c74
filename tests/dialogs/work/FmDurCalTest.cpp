/*
 * Exercises TfmDurCal, which turns the total output of one planned work into quantities and
 * durations for the works of its sub-plan. Each subwork applies its own formula, output *
 * multiplier + addend, and its productivity then converts the quantity into days. The dialog lists
 * the subworks in a grid, and the fields below it edit the formula and productivity of the current
 * row. Its buttons write straight into the document, so the tests read results from the works
 * themselves and use IsModified() to see whether anything was stored. Start and finish pickers are
 * compared with what the project's calendar computes.
 */
#include "dialogs/work/FmDurCal.h"

#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/StringGridView.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkBuilder.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Planned = QStringLiteral("基础工程");

// The sample project, whose work "基础工程" holds a sub-plan of six works, and the
// dialog over that work.
class DurationDialog : public ::testing::Test
{
protected:
    DurationDialog() { LoadSampleProject(doc); }

    // Searches by name on every call, so a test need not hold a Tedge pointer across a reload of
    // the sample. An unknown name is reported as a failure and gives null.
    Tedge *work(const QString &name) const
    {
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        for (Tedge *each : works)
            if (each->GetWorkName() == name)
                return each;
        ADD_FAILURE() << "no work " << name.toStdString();
        return nullptr;
    }

    // The flag is cleared after the dialog is built, so IsModified() reflects only what a test
    // does with it afterwards.
    std::unique_ptr<TfmDurCal> makeDialog(const QString &name = Planned)
    {
        auto dialog = std::make_unique<TfmDurCal>(nullptr, work(name), &facade);
        doc.SetModified(false);
        return dialog;
    }

    // Looks for a QLineEdit unless another type is given. A missing control is reported, but null
    // is still returned.
    template <typename Control = QLineEdit> static Control *control(TfmDurCal &dialog, const char *name)
    {
        auto *found = dialog.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void setText(TfmDurCal &dialog, const char *name, const QString &text)
    {
        control(dialog, name)->setText(text);
    }

    // QAbstractButton covers push buttons and tool buttons alike.
    static void click(TfmDurCal &dialog, const char *name) { control<QAbstractButton>(dialog, name)->click(); }

    static TLcDateTimeEdit *picker(TfmDurCal &dialog, const char *name)
    {
        return dynamic_cast<TLcDateTimeEdit *>(control<QDateTimeEdit>(dialog, name));
    }

    // The work shown in grid row `row`.
    static Tedge *rowWork(const TfmDurCal &dialog, int row) { return dialog.Rows().GetRow(row - 1)->work; }

    Tpertgra doc;
    // Built on the document above and declared after it, so the document outlives it.
    TPertHeader facade {&doc};
    NotifyRecorder messages;
};

TEST_F(DurationDialog, OpensOnThePlannedWorkWithItsSubplansWorksInTheGrid)
{
    auto dialog = makeDialog();
    Tedge *planned = work(Planned);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("产量与工期计算"));
    EXPECT_EQ(control(*dialog, "edtCurWorkname")->text(), Planned);
    EXPECT_EQ(control(*dialog, "edtZcanliang")->text(), QStringLiteral("850"));
    EXPECT_EQ(control<QTabWidget>(*dialog, "pgcWorkdata")->currentWidget()->objectName(), QStringLiteral("ts1"));
    // The total is shown in whole days, with any fraction cut off by the int conversion.
    EXPECT_EQ(control(*dialog, "edtWorkdur")->text(), QString::number(int(planned->GetSubplanDuration())));

    const TStringGrid &grid = dialog->Grid();
    ASSERT_EQ(grid.ColCount(), 5);
    const QStringList titles {"编号", "工作名称", "工作量", "日产能", "计划工期"};
    for (int col = 0; col < 5; ++col)
        EXPECT_EQ(grid.Cell(col, 0), titles[col]);
    ASSERT_EQ(dialog->Rows().GetCount(), 6);
    // Six subworks and the header row.
    ASSERT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.CurrentRow(), 1);
    for (int row = 1; row < grid.RowCount(); ++row)
        EXPECT_EQ(grid.Cell(1, row), rowWork(*dialog, row)->GetWorkName());
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), rowWork(*dialog, 1)->GetWorkName());

    const TPrjCalendar &calendar = doc.GetCalendar();
    const double start = planned->GetStartDate(calendar);
    // The model keeps the start in working time; the picker shows it converted to clock time.
    EXPECT_DOUBLE_EQ(picker(*dialog, "dtpStart")->DateTime(), calendar.WorkTimeToStartClock(start));
    // The calendar fills a plain picker of its own, so the dialog's finish is compared with the
    // calendar's answer and not with a fixed date.
    TPlainDateTimePicker finish;
    calendar.ShowFinishInPicker(start, planned->GetSubplanDuration(), finish);
    EXPECT_DOUBLE_EQ(picker(*dialog, "dtpEnd")->DateTime(), finish.DateTime());
}

TEST_F(DurationDialog, ComputeDurationsGivesEachSubworkItsQuantityAndDuration)
{
    struct Case
    {
        const char *what;
        double capacityQuantity;
        double capacityDays;
        double multiplier;
        double addend;
        const char *kind;
        const char *output;
        double quantity;
        double duration;
    };
    // A duration of -1 means the work keeps the one it had.
    const Case cases[] = {
        {"one per day", 1, 1, 1, 0, "实工作", "12", 12, 12},
        {"two per day", 2, 1, 1, 0, "实工作", "12", 12, 6},
        {"only the addend", 1, 1, 0, 5, "实工作", "999", 5, 5},
        {"no productivity", 0, 1, 1, 0, "实工作", "12", 12, 0},
        {"negative quantity", 1, 1, 1, -20, "实工作", "12", -8, 0},
        {"dummy", 1, 1, 1, 0, "虚工作", "12", 12, -1},
        {"auxiliary", 1, 1, 1, 0, "辅助工作", "12", 12, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the unchanged sample; the previous dialog has already been
        // destroyed at the end of its pass.
        LoadSampleProject(doc);
        auto dialog = makeDialog();
        Tedge *sub = rowWork(*dialog, 1);
        // A reference into the work, so the same name shows the new values after the click.
        Tworkdata &record = *sub->GetWorkData();
        record.SetKindText(QString::fromUtf8(c.kind));
        // Labour data and formula are edited as copies and take effect only through their setters.
        TLaodongLiang labour = record.GetLaodongLiang();
        labour.SetCapacityValues(c.capacityQuantity, c.capacityDays);
        record.SetLaodongLiang(labour);
        TgclCal formula = record.GetGclCal();
        formula.multiplier = c.multiplier;
        formula.addend = c.addend;
        record.SetGclCal(formula);
        // Read before the click, for the kinds whose duration must not change.
        const double before = sub->GetDuration();

        setText(*dialog, "edtZcanliang", QString::fromUtf8(c.output));
        click(*dialog, "btngclTodur");
        EXPECT_TRUE(messages.empty());
        EXPECT_DOUBLE_EQ(work(Planned)->GetWorkData()->GetQuantity(), QString::fromUtf8(c.output).toDouble());
        EXPECT_DOUBLE_EQ(record.GetQuantity(), c.quantity);
        EXPECT_DOUBLE_EQ(sub->GetDuration(), c.duration < 0 ? before : c.duration);
        EXPECT_TRUE(doc.IsModified());
        // The total shown is refreshed from the sub-plan after the computation.
        EXPECT_EQ(control(*dialog, "edtWorkdur")->text(), QString::number(int(work(Planned)->GetSubplanDuration())));
    }
}

TEST_F(DurationDialog, NestedSubplansFollowTheOutputToo)
{
    auto dialog = makeDialog();
    Tedge *sub = rowWork(*dialog, 1);
    Tpertgra *plan = work(Planned)->GetSubplan();
    // Gives the first subwork a sub-plan of its own with a single work, which makes a third level.
    NetworkBuilder inner {*sub->GetOrCreateSubplan(*plan)};
    Tedge *nested = inner.Work(inner.Node(0.0), inner.Node(1.0), 1.0);
    TgclCal formula = nested->GetWorkData()->GetGclCal();
    formula.multiplier = 2.0;
    nested->GetWorkData()->SetGclCal(formula);

    setText(*dialog, "edtZcanliang", QStringLiteral("3"));
    click(*dialog, "btngclTodur");
    // The quantity of one level is the output for the level below. If the subwork's formula left 3
    // unchanged, the nested work would get 2 * 3 = 6, and 6 days at its productivity of one per
    // day.
    EXPECT_DOUBLE_EQ(sub->GetWorkData()->GetQuantity(),
        3.0 * sub->GetWorkData()->GetGclCal().multiplier + sub->GetWorkData()->GetGclCal().addend);
    EXPECT_DOUBLE_EQ(nested->GetWorkData()->GetQuantity(), 2.0 * sub->GetWorkData()->GetQuantity());
    EXPECT_DOUBLE_EQ(nested->GetDuration(), nested->GetWorkData()->GetQuantity());
}

TEST_F(DurationDialog, SavingTheProductivityStoresItInTheCurrentRowsWorkAndComputes)
{
    auto dialog = makeDialog();
    // Moves from row 1, current on opening, to row 2, so that saving into the first row by mistake
    // would be noticed.
    click(*dialog, "btnNextwork");
    ASSERT_EQ(dialog->Grid().CurrentRow(), 2);
    Tedge *sub = rowWork(*dialog, 2);
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), sub->GetWorkName());
    setText(*dialog, "edtZcanliang", QStringLiteral("6"));
    setText(*dialog, "edtCapacityCount", QStringLiteral("3"));
    setText(*dialog, "edtCapacityTimeday", QStringLiteral("2"));
    click(*dialog, "btnSaveCapacity");

    const TCapacity capacity = sub->GetWorkData()->GetLaodongLiang().GetCapacity();
    EXPECT_DOUBLE_EQ(capacity.quantity, 3.0);
    EXPECT_DOUBLE_EQ(capacity.days, 2.0);
    const double quantity = sub->GetWorkData()->GetQuantity();
    EXPECT_DOUBLE_EQ(quantity, sub->GetWorkData()->GetGclCal().ApplyFormula(6.0));
    // Three units in two days: a quantity of 6 would take 6 * 2 / 3 = 4 days.
    EXPECT_DOUBLE_EQ(sub->GetDuration(), quantity * 2.0 / 3.0);
    EXPECT_TRUE(doc.IsModified());
    // The grid shows the new values with the same row current.
    EXPECT_EQ(dialog->Grid().CurrentRow(), 2);
    // Refreshing the grid must leave the same work in the row, otherwise the next save would go
    // elsewhere.
    EXPECT_EQ(rowWork(*dialog, 2), sub);
    EXPECT_EQ(dialog->Grid().Cell(4, 2), doc.GetCalendar().FormatDuration(sub->GetDuration()));
}

TEST_F(DurationDialog, SavingTheFormulaStoresItInTheCurrentRowsWorkAndComputes)
{
    auto dialog = makeDialog();
    // The formula fields are on the second tab.
    control<QTabWidget>(*dialog, "pgcWorkdata")->setCurrentIndex(1);
    Tedge *sub = rowWork(*dialog, 1);
    setText(*dialog, "edtZcanliang", QStringLiteral("5"));
    setText(*dialog, "edtgclChengshu", QStringLiteral("2"));
    setText(*dialog, "edtgclJiashu", QStringLiteral("1"));
    click(*dialog, "btnSavegclcal");
    EXPECT_DOUBLE_EQ(sub->GetWorkData()->GetGclCal().multiplier, 2.0);
    EXPECT_DOUBLE_EQ(sub->GetWorkData()->GetGclCal().addend, 1.0);
    // 5 * 2 + 1 = 11, so one click both stores the formula and computes with it.
    EXPECT_DOUBLE_EQ(sub->GetWorkData()->GetQuantity(), 11.0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(control(*dialog, "edtgclChengshu")->text(), QStringLiteral("2"));
}

TEST_F(DurationDialog, AnOutputThatIsNoNumberIsReportedAndStoresNothing)
{
    auto dialog = makeDialog();
    Tedge *sub = rowWork(*dialog, 1);
    const double before = sub->GetWorkData()->GetQuantity();
    setText(*dialog, "edtZcanliang", QStringLiteral("abc"));
    setText(*dialog, "edtgclChengshu", QStringLiteral("7"));
    click(*dialog, "btnSavegclcal");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().icon, notify::Icon::Error);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("abc")));
    // 850 is the output the work had when the dialog opened; the bad text must not replace it.
    EXPECT_DOUBLE_EQ(work(Planned)->GetWorkData()->GetQuantity(), 850.0);
    EXPECT_DOUBLE_EQ(sub->GetWorkData()->GetQuantity(), before);
}

TEST_F(DurationDialog, WithoutSubplanRowsTheRowButtonsDoNothing)
{
    auto dialog = makeDialog(QStringLiteral("测量放线"));
    // Only the header is left: this work has no subworks to list, so there is no current row to
    // save into.
    EXPECT_EQ(dialog->Grid().RowCount(), 1);
    EXPECT_EQ(dialog->Rows().GetCount(), 0);
    click(*dialog, "btnSaveCapacity");
    click(*dialog, "btnSavegclcal");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DurationDialog, LeavingANumberFieldWithLettersPutsItsDefaultBack)
{
    struct Case
    {
        const char *edit;
        void (TfmDurCal::*exit)();
        const char *shown;
    };
    // The defaults leave a quantity as it is: factor 1 and addend 0. The exit handlers are called
    // directly, so no focus has to move.
    const Case cases[] = {
        {"edtCapacityCount", &TfmDurCal::edtCapacityCountExit, "1"},
        {"edtgclChengshu", &TfmDurCal::edtgclChengshuExit, "1"},
        {"edtgclJiashu", &TfmDurCal::edtgclJiashuExit, "0"},
    };
    auto dialog = makeDialog();
    for (const Case &c : cases) {
        setText(*dialog, c.edit, QStringLiteral("ab"));
        ((*dialog).*c.exit)();
        EXPECT_EQ(control(*dialog, c.edit)->text(), QString::fromUtf8(c.shown)) << c.edit;
        // A valid number stays as typed, decimals included.
        setText(*dialog, c.edit, QStringLiteral("2.5"));
        ((*dialog).*c.exit)();
        EXPECT_EQ(control(*dialog, c.edit)->text(), QStringLiteral("2.5")) << c.edit;
    }
}

TEST_F(DurationDialog, CapacityTimeBeyondTheWorkingDayBecomesHourZero)
{
    // The calendar is changed on a copy and set back before the dialog opens, so the dialog works
    // with a day of eight hours.
    TPrjCalendar calendar = doc.GetCalendar();
    calendar.SetHoursPerDay(8);
    doc.SetCalendar(calendar);
    auto dialog = makeDialog();
    TLcDateTimeEdit *time = picker(*dialog, "dtpCapacityTime");
    // 10:00 lies outside the eight hours and falls back to 0; 7:30 lies within them and stays. The
    // comparison allows one millisecond for the rounding of the time.
    time->SetTime(10.0 / 24.0);
    EXPECT_NEAR(time->Time(), 0.0, datetime::OneMillisecond);
    time->SetTime(7.5 / 24.0);
    EXPECT_NEAR(time->Time(), 7.5 / 24.0, datetime::OneMillisecond);
}

TEST_F(DurationDialog, TheDatePickersFollowEachOtherByTheTotalDurationAndSaveSetsTheStart)
{
    auto dialog = makeDialog();
    const TPrjCalendar &calendar = doc.GetCalendar();
    TLcDateTimeEdit *start = picker(*dialog, "dtpStart");
    TLcDateTimeEdit *finish = picker(*dialog, "dtpEnd");
    const double duration = work(Planned)->GetSubplanDuration();
    // Taken before either picker moves; the check at the end makes sure that the sample really has
    // its finish after its start.
    const double gap = finish->DateTime() - start->DateTime();

    // Moving the start recomputes the finish with the duration held fixed.
    start->SetDateTime(start->DateTime() + 3.0);
    TPlainDateTimePicker expected;
    TPlainDateTimePicker from;
    from.SetDateTime(start->DateTime());
    calendar.SyncFinishPicker(from, duration, expected);
    EXPECT_DOUBLE_EQ(finish->DateTime(), expected.DateTime());

    // The other direction: moving the finish recomputes the start. The variable expected, which
    // held the finish so far, now receives the start.
    finish->SetDateTime(finish->DateTime() - 5.0);
    TPlainDateTimePicker to;
    to.SetDateTime(finish->DateTime());
    calendar.SyncStartPicker(expected, duration, to);
    EXPECT_DOUBLE_EQ(start->DateTime(), expected.DateTime());
    EXPECT_GT(gap, 0.0);
}

TEST_F(DurationDialog, SavingTheTimeSettingsStartsThePlannedWorkAtTheStartPicker)
{
    // The first work of the project, moved within its float.
    const QString first = QStringLiteral("测量放线");
    auto dialog = makeDialog(first);
    TLcDateTimeEdit *start = picker(*dialog, "dtpStart");
    // One day later than offered, so an ignored picker would be noticed.
    const double chosen = start->DateTime() + 1.0;
    start->SetDateTime(chosen);
    click(*dialog, "btnSavedtp");
    EXPECT_TRUE(doc.IsModified());
    // The stored start is in working time and is turned back into clock time before it is
    // compared.
    EXPECT_DOUBLE_EQ(doc.GetCalendar().WorkTimeToStartClock(work(first)->GetStartDate(doc.GetCalendar())), chosen);
}

TEST_F(DurationDialog, TheArrowMarksTheSelectedRowAndNeverRisesAboveTheHeader)
{
    auto dialog = makeDialog();
    // Positions are compared below, so the dialog has to be laid out first.
    dialog->show();
    auto *grid = control<TStringGridView>(*dialog, "GridWorktbl");
    auto *arrow = control<QToolButton>(*dialog, "btnArrow");
    auto *panel = control<QWidget>(*dialog, "pnlLeft");
    // The arrow and the grid's viewport have different coordinates, so both are mapped to pnlLeft.
    // height() - 1 is the last pixel row, matching what QRect::bottomLeft() returns.
    const auto arrowBottom = [&] { return arrow->mapTo(panel, QPoint(0, arrow->height() - 1)).y(); };
    const auto rowBottom
        = [&](int row) { return grid->viewport()->mapTo(panel, grid->CellRect(0, row).bottomLeft()).y(); };
    const auto arrowTop = [&] { return arrow->mapTo(panel, QPoint()).y(); };
    const int firstRowTop = grid->viewport()->mapTo(panel, grid->CellRect(0, 1).topLeft()).y();
    EXPECT_EQ(arrowTop(), firstRowTop);
    // Goes down, to the last row and back up, so that the arrow must follow in both directions.
    for (int row : {3, 6, 2}) {
        dialog->GridWorktblSelectCell(1, row);
        EXPECT_EQ(arrowBottom(), rowBottom(row)) << row;
    }
    dialog->GridWorktblSelectCell(1, 1);
    // Row 1 is the exception to the bottom alignment. An arrow of 25 pixels on a row of 20 would
    // start 5 pixels above the row and cover the header, so its top is held at the row's top.
    EXPECT_GE(arrowTop(), firstRowTop);
}

TEST_F(DurationDialog, ExitClosesAndKeepsTheChanges)
{
    auto dialog = makeDialog();
    dialog->show();
    setText(*dialog, "edtZcanliang", QStringLiteral("12"));
    click(*dialog, "btngclTodur");
    // Closing by btnCancel undoes nothing: the computation had already written 12 to the work.
    click(*dialog, "btnCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(work(Planned)->GetWorkData()->GetQuantity(), 12.0);
}

} // namespace
