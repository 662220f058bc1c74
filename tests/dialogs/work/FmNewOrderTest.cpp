/*
 * Checks how the new-order dialog turns its fields, and optionally a set of imported steps, into a
 * work in the project document. Import() runs the nested import dialog, which fills the dialog's
 * scratch plan and its grid; the OK button then adds the order below the Gantt rows, with the
 * scratch steps as its sub-plan. The clock and the file dialog are replaced for the life of the
 * fixture, so dates and file names are fixed. Tests that need a fresh dialog replace the fixture's
 * one while the document stays and keeps the works added so far.
 */
#include "dialogs/work/FmNewOrder.h"

#include "foundation/widgets/LcDateTimeEdit.h"
#include "gantt/Gantt.h"
#include "model/Workdata.h"
#include "model/WorkdataExtras.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// 0.4375 of a day is 10:30, a time away from midnight, so a test can tell whether the time of day
// is dropped.
const double FixedNow = datetime::encodeDate(2026, 3, 15) + 0.4375;

// The sample project in the Gantt view, the clock fixed, the import dialog's file
// dialog answered with `answer`.
class NewOrderDialog : public ::testing::Test
{
protected:
    NewOrderDialog()
    {
        // The clock is fixed before the dialog is built, because the pickers start from today's
        // date.
        previousNow = datetime::setNowSource([] { return FixedNow; });
        LoadSampleProject(doc);
        doc.SetViewMode(TViewMode::Gantt);
        doc.Refresh();
        doc.WaitForGeometryPass();
        notify::setFileSink([this](const notify::FileRequest &) -> std::optional<QString> {
            // An empty answer stands for a cancelled file dialog.
            return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
        });
        dialog = std::make_unique<TfmNewOrder>(nullptr, &doc);
    }
    ~NewOrderDialog() override
    {
        // The sink captures this and must not outlive the fixture.
        notify::setFileSink({});
        datetime::setNowSource(previousNow);
    }

    template <typename Control = QLineEdit> Control *control(const char *name) const
    {
        auto *found = dialog->findChild<Control *>(QLatin1String(name));
        // ASSERT_NE cannot be used in a function that returns a value, so a missing control is
        // reported here and null is still returned to the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TLcDateTimeEdit *picker(const char *name) const { return control<TLcDateTimeEdit>(name); }
    // QAbstractButton is the common base of push buttons and tool buttons, so both kinds are found
    // by name.
    void click(const char *name) const { control<QAbstractButton>(name)->click(); }

    // A project file of one step: 10 per day, its quantity the order's output × 1 + 0.
    QString WriteSteps(const QString &name, const QString &stepName)
    {
        Tpertgra steps;
        Tworkdata record;
        record.name = stepName;
        // Differs on purpose from the 10 days that an order of 100 leads to, so a test can see
        // that the duration was worked out again.
        record.duration = 3.0;
        TLaodongLiang labour = record.GetLaodongLiang();
        labour.SetCapacityValues(10.0, 1.0);
        record.SetLaodongLiang(labour);
        record.AccessGclCal().multiplier = 1.0;
        record.AccessGclCal().addend = 0.0;
        steps.AddWorkOnRow(0, record);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(TPertHeader(&steps).SaveToFile(path));
        return path;
    }

    // "导入工序" with the file chosen in the import dialog (none: the dialog is cancelled).
    void Import(const QString &path)
    {
        answer = path;
        // The answer is queued before the click that opens the import dialog, since that dialog is
        // modal. The file is picked before OK so that its name is in place when the dialog ends.
        AnswerNextModal([&](QWidget *modal) {
            if (path.isEmpty()) {
                modal->close();
                return;
            }
            modal->findChild<QPushButton *>(QStringLiteral("btnOpenfile"))->click();
            modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        dialog->btnImportClick();
    }

    Tedge *LastGanttWork() const
    {
        // Returns the work of the bottom row, or null without rows. An order with an open sub-plan
        // is not at the bottom: its last step is.
        const TListGanttEdgeRow &rows = doc.GetGanttRows();
        return rows.GetCount() > 0 ? rows.GetRow(rows.GetCount() - 1)->work : nullptr;
    }

    datetime::NowSource previousNow;
    Tpertgra doc;
    NotifyRecorder messages;
    QTemporaryDir folder;
    QString answer;
    std::unique_ptr<TfmNewOrder> dialog;
};

TEST_F(NewOrderDialog, BothPickersStartTodayAtTheStartOfTheWorkingDay)
{
    const TPrjCalendar &calendar = doc.CalendarRef();
    // floor() takes the 10:30 off, and WorkTimeToClock() turns the start of that working day into
    // the clock time that the pickers show.
    const double expected = calendar.WorkTimeToClock(std::floor(FixedNow));
    for (const char *name : {"dtpWorkSdt", "dtpDelivery"}) {
        EXPECT_NEAR(picker(name)->DateTime(), expected, 1e-6) << name;
        EXPECT_EQ(picker(name)->Format(), calendar.GetDateTimeFormat());
    }
    ASSERT_NE(dialog->NameBox(), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("创建计划"));
    EXPECT_EQ(control("gcledit")->text(), QStringLiteral("1"));
    EXPECT_EQ(control<QComboBox>("gcldwcob")->count(), 11);
    // Before an import the grid has one row; an imported step adds the next.
    EXPECT_EQ(dialog->Grid().RowCount(), 1);
}

TEST_F(NewOrderDialog, OkWithoutAnImportAddsATenDayWorkAtTheEndOfTheGanttRows)
{
    struct Case
    {
        QString name;
        QString quantity;
        QString unit;
        double quantityValue;
    };
    // The second case shows that an empty name is accepted and that blanks around the quantity are
    // ignored.
    const Case cases[] = {{"新订单", "100", "m³", 100.0}, {"", " 2.5 ", "台次", 2.5}};
    for (const Case &c : cases) {
        dialog = std::make_unique<TfmNewOrder>(nullptr, &doc);
        // The case before has left the document modified, so the flag is cleared to make the check
        // at the end count for this order alone.
        doc.SetModified(false);
        const int before = doc.GetWorkCount();
        dialog->NameBox()->setText(c.name);
        control("gcledit")->setText(c.quantity);
        control<QComboBox>("gcldwcob")->setEditText(c.unit);
        picker("dtpDelivery")->SetDateTime(FixedNow + 20.0);
        click("btnOk");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(doc.GetWorkCount(), before + 1);
        Tedge *order = LastGanttWork();
        ASSERT_NE(order, nullptr);
        const Tworkdata &record = *order->GetWorkData();
        EXPECT_EQ(record.name, c.name);
        EXPECT_DOUBLE_EQ(record.duration, 10.0);
        EXPECT_DOUBLE_EQ(record.GetQuantity(), c.quantityValue);
        EXPECT_EQ(record.GetQuantityUnit(), c.unit);
        EXPECT_NEAR(record.Extras().deliveryDate, FixedNow + 20.0, 1e-6);
        EXPECT_EQ(order->GetSubplan(), nullptr);
        EXPECT_TRUE(doc.IsModified());
    }
}

// The sample's holidays of April and May 2025 lie before each chosen day: the order
// starts on the day chosen, as the charts show it, not eight days later.
TEST_F(NewOrderDialog, TheOrderStartsOnTheChosenDayAfterTheProjectsRestDays)
{
    for (const double day : {datetime::encodeDate(2026, 12, 17), datetime::encodeDate(2025, 5, 7)}) {
        SCOPED_TRACE(datetime::toText(day).toStdString());
        dialog = std::make_unique<TfmNewOrder>(nullptr, &doc);
        const TPrjCalendar &calendar = doc.GetCalendar();
        picker("dtpWorkSdt")->SetDateTime(calendar.WorkTimeToClock(day));
        click("btnOk");
        Tedge *order = LastGanttWork();
        ASSERT_NE(order, nullptr);
        // floor() leaves the time of day out, so this compares whole days.
        EXPECT_EQ(std::floor(order->GetStartDate(calendar)), day);
    }
}

TEST_F(NewOrderDialog, AQuantityThatIsNoNumberAddsNothingAndTheDialogStays)
{
    const int before = doc.GetWorkCount();
    // The dialog is shown first, as isVisible() would otherwise be false whatever OK does.
    dialog->show();
    // This is the Chinese character for ten, which does not parse as a number.
    control("gcledit")->setText(QStringLiteral("十"));
    click("btnOk");
    EXPECT_EQ(doc.GetWorkCount(), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().icon, notify::Icon::Error);
}

TEST_F(NewOrderDialog, ImportedStepsBecomeTheOrdersSubplanFollowingItsOutput)
{
    Import(WriteSteps(QStringLiteral("steps.prt"), QStringLiteral("钢筋绑扎")));
    ASSERT_EQ(dialog->Scratch().GetWorkCount(), 1);
    ASSERT_EQ(dialog->Grid().RowCount(), 2);
    EXPECT_EQ(dialog->Grid().Cell(1, 0), QStringLiteral("工作名称"));
    EXPECT_EQ(dialog->Grid().Cell(1, 1), QStringLiteral("钢筋绑扎"));

    dialog->NameBox()->setText(QStringLiteral("订单甲"));
    control("gcledit")->setText(QStringLiteral("100"));
    click("btnOk");
    // The order's expanded sub-plan shows below its row.
    const TListGanttEdgeRow &rows = doc.GetGanttRows();
    ASSERT_GE(rows.GetCount(), 2);
    // The step takes the last row, so the order is the one above it.
    Tedge *order = rows.GetRow(rows.GetCount() - 2)->work;
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetWorkName(), QStringLiteral("订单甲"));
    EXPECT_EQ(LastGanttWork()->GetWorkName(), QStringLiteral("钢筋绑扎"));
    Tpertgra *plan = order->GetSubplan();
    ASSERT_NE(plan, nullptr);
    std::vector<Tedge *> steps;
    plan->CollectEdges(steps);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->GetWorkName(), QStringLiteral("钢筋绑扎"));
    // The step follows the order's output: 100 × 1 + 0 = 100. At 10 per day that takes 10 days,
    // which replaces the 3 days saved in the file.
    EXPECT_DOUBLE_EQ(steps[0]->GetWorkData()->GetQuantity(), 100.0);
    EXPECT_DOUBLE_EQ(steps[0]->GetWorkData()->duration, 10.0);
    // The order lasts as long as its sub-plan.
    EXPECT_DOUBLE_EQ(order->GetWorkData()->duration, order->GetSubplanDuration());
    EXPECT_DOUBLE_EQ(order->GetWorkData()->duration, 10.0);
}

TEST_F(NewOrderDialog, ALaterImportReplacesTheStepsAndOneThatLoadsNothingKeepsThem)
{
    Import(WriteSteps(QStringLiteral("first.prt"), QStringLiteral("支模")));
    ASSERT_EQ(dialog->Grid().Cell(1, 1), QStringLiteral("支模"));
    // Cancelled, then a file that cannot be read.
    Import(QString());
    // Neither a cancelled dialog nor a file that fails to load may clear the steps already
    // imported.
    EXPECT_EQ(dialog->Grid().Cell(1, 1), QStringLiteral("支模"));
    Import(folder.filePath(QStringLiteral("missing.prt")));
    EXPECT_EQ(dialog->Grid().Cell(1, 1), QStringLiteral("支模"));
    EXPECT_EQ(dialog->Scratch().GetWorkCount(), 1);

    Import(WriteSteps(QStringLiteral("second.prt"), QStringLiteral("浇筑")));
    // The count stays at 1 because the new step takes the place of the old one and is not added to
    // it.
    EXPECT_EQ(dialog->Scratch().GetWorkCount(), 1);
    EXPECT_EQ(dialog->Grid().Cell(1, 1), QStringLiteral("浇筑"));
}

TEST_F(NewOrderDialog, TheClipboardIsASourceWhenItHoldsADocument)
{
    Tpertgra clipboard;
    Tworkdata step;
    step.name = QStringLiteral("养护");
    step.duration = 2.0;
    clipboard.AddWorkOnRow(0, step);
    // Runs once without a clipboard document and once with one; the first run must leave the
    // scratch plan empty.
    for (const Tpertgra *held : {static_cast<const Tpertgra *>(nullptr), static_cast<const Tpertgra *>(&clipboard)}) {
        dialog = std::make_unique<TfmNewOrder>(nullptr, &doc, held);
        AnswerNextModal([](QWidget *modal) {
            // The source is found by its label, and no file is chosen, so a step can come from the
            // clipboard document alone.
            for (QRadioButton *source : modal->findChildren<QRadioButton *>())
                if (source->text() == QStringLiteral("从剪贴板复制"))
                    source->setChecked(true);
            modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        dialog->btnImportClick();
        EXPECT_EQ(dialog->Scratch().GetWorkCount(), held ? 1 : 0);
        EXPECT_EQ(dialog->Grid().Cell(1, 1), held ? QStringLiteral("养护") : QString());
    }
}

TEST_F(NewOrderDialog, CancelLeavesTheDocumentAlone)
{
    const int before = doc.GetWorkCount();
    Import(WriteSteps(QStringLiteral("steps.prt"), QStringLiteral("支模")));
    click("btnCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // The import has filled the dialog's scratch plan, which reaches the document through OK;
    // cancelling leaves both the work count and the modified flag as they were.
    EXPECT_EQ(doc.GetWorkCount(), before);
    EXPECT_FALSE(doc.IsModified());
    // When the variable holds a path, a picture of the dialog is saved there; no check depends on
    // it.
    if (const QByteArray png = qgetenv("LC_DIALOG_PNG"); !png.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(png));
}

} // namespace
