/*
 * Runs the work properties dialog in the program with the sample in its Gantt view, for editing a
 * work, adding one and taking over a marked budget item. ConfirmWith queues a callback that fills
 * in the next dialog and presses its button; the test then opens the dialog, directly or through
 * the tools' request, and the call returns once the callback has answered. Results are read from
 * the work, its bar or the returned answer. The request's mode selects the task: 0 adds a work, 7
 * edits the given one.
 */
#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "app/ProgramToolDialogs.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "gantt/Gantt.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/EdgeGantt.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/ScopedSettingsFolder.h"
#include "support/SampleMainWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program with the sample open in its Gantt view.
class WorkPropertiesInTheProgram : public ::testing::Test
{
protected:
    WorkPropertiesInTheProgram()
    {
        project = sample.Window().GetActiveProjectWindow();
        // A constructor cannot use the ASSERT macros, since they return from the function, so this
        // one just records the failure.
        EXPECT_NE(project, nullptr);
        sample.Window().GetController().SwitchView(project->GetDocument(), TViewMode::Gantt);
        Document().WaitForGeometryPass();
    }

    Tpertgra &Document() const { return *project->GetDocument(); }
    Tedge *FirstRowWork() const { return project->GetHeader()->GetGanttRows().GetRow(0)->work; }
    double RowEnd(Tedge *work) const
    {
        // The row is dereferenced without a test, so the work must be shown in the Gantt rows at
        // the time of the call.
        const TGanttEdgeRow &row = *project->GetHeader()->GetGanttRows().FindRowOfEdge(work);
        double x0 = 0.0, x1 = 0.0, x2 = 0.0;
        work->GetGanttBarXRange(Document(), row, x0, x1, x2);
        return x2;
    }

    // On the dialog shown next: `fill` sets its boxes, then "确定" is pressed.
    static void ConfirmWith(std::function<void(Tworktablefm &)> fill)
    {
        // The callback runs after this function has returned, so fill is moved into it. Whatever
        // fill captures by reference must live until the dialog has closed.
        AnswerNextModal([fill = std::move(fill)](QWidget *modal) {
            auto *dialog = dynamic_cast<Tworktablefm *>(modal);
            ASSERT_NE(dialog, nullptr) << "no work-properties dialog";
            fill(*dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("okbtn"))->click();
        });
    }

    // Comes before the window, so the settings folder is in place when the program starts and is
    // released after the program has gone.
    ScopedSettingsFolder settings;
    NotifyRecorder messages;
    TSampleMainWindow sample;
    Tpertfm *project = nullptr;
};

TEST_F(WorkPropertiesInTheProgram, EditingTheFirstRowsWorkLengthensItAndKeepsItsResources)
{
    Tedge *work = FirstRowWork();
    ASSERT_NE(work, nullptr);
    const double duration = work->GetDuration();
    const double end = RowEnd(work);
    // A copy, not a reference: the list on the work may be changed by the edit and is compared
    // with this one.
    const TWorkReslist resources = work->GetWorkData()->GetResList();
    const TPosition2D point(10, 10);
    TWorktablefmCtr controller(7, project->GetHeader(), &Document(), work, nullptr, point, point, point);
    ConfirmWith([duration](Tworktablefm &dialog) {
        // The box gets whole days, so the check below relies on a whole duration in the sample:
        // 5.0 becomes "7" and is read back as 7.0.
        dialog.findChild<QLineEdit *>(QStringLiteral("edtWorkdur"))->setText(QString::number(int(duration) + 2));
    });
    Tworktablefm dialog(&controller);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The bar's end is read from the calculated chart, so recalculation and the geometry pass must
    // come before RowEnd is called again.
    project->RecalculateAndRefresh();
    Document().WaitForGeometryPass();
    EXPECT_DOUBLE_EQ(work->GetDuration(), duration + 2.0);
    EXPECT_GT(RowEnd(work), end);
    EXPECT_TRUE(work->GetWorkData()->GetResList() == resources);
}

TEST_F(WorkPropertiesInTheProgram, TheToolsDialogAddsAWorkAndHandsItBack)
{
    const Tgantt &gantt = Document().GetGantt();
    const TPosition2D point(gantt.GetBodyOrigin().x + 5, gantt.GetBodyOrigin().y + 30);
    TWorkDialogRequest request;
    request.mode = 0;
    request.windowDocument = &Document();
    request.document = &Document();
    request.start = request.middle = request.end = point;
    ConfirmWith([](Tworktablefm &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("工作信息(添加工作)"));
        dialog.findChild<TWordbookAutoSch *>(QStringLiteral("edtWorkname"))->setText(QStringLiteral("新工作"));
        dialog.findChild<QLineEdit *>(QStringLiteral("edtWorkdur"))->setText(QStringLiteral("6"));
    });
    // Blocks until the queued callback has pressed the button, so the result is complete when the
    // call returns.
    const TWorkDialogResult result = TProgramToolDialogs::Instance().EditWorkProperties(request);
    EXPECT_EQ(result.answer, notify::Answer::Ok);
    ASSERT_NE(result.addedWork, nullptr);
    EXPECT_EQ(result.addedWork->GetWorkName(), QStringLiteral("新工作"));
    EXPECT_DOUBLE_EQ(result.addedWork->GetDuration(), 6.0);

    // A queued answer serves one dialog, so the second call with the same request needs its own.
    AnswerNextModal([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("btncancel"))->click(); });
    const TWorkDialogResult cancelled = TProgramToolDialogs::Instance().EditWorkProperties(request);
    EXPECT_EQ(cancelled.answer, notify::Answer::Cancel);
    // After a cancel there is no work to hand back, so callers have to look at the answer or test
    // the pointer.
    EXPECT_EQ(cancelled.addedWork, nullptr);
}

TEST_F(WorkPropertiesInTheProgram, ADraggedBudgetItemFillsTheDialogAlsoWhenEditing)
{
    auto record = std::make_unique<Tworkdata>();
    record->SetName(QStringLiteral("土方开挖"));
    record->SetQuantity(125.5);
    record->SetQuantityUnit(QStringLiteral("m³"));
    // This value is not looked up in the dialog; the check on the edited work shows that it is
    // carried over with the visible fields.
    record->EditExtras().deliveryDate = 45500.0;
    TWorkRes line;
    TRecSource resource;
    resource.name = QStringLiteral("挖掘机");
    line.Assign(resource, 0);
    record->AccessResList().Add(line);
    QTreeWidget tree;
    // The record now belongs to the tree item and the local pointer is empty. The item in turn is
    // owned by the tree from the next line on.
    auto *item = new TBudgetTreeItem(std::move(record));
    tree.addTopLevelItem(item);
    // The window is given a plain pointer to an item of the local tree, so the tree must stay
    // alive while the mark is set.
    sample.Window().SetMarkedBudgetNode(item);

    // The tools' dialogs open the work table with the main window's mark.
    Tedge *work = FirstRowWork();
    TWorkDialogRequest request;
    request.mode = 7;
    request.windowDocument = &Document();
    request.document = &Document();
    request.work = work;
    request.start = request.middle = request.end = TPosition2D(10, 10);
    // The boxes show the marked item's values and not those of the work being edited; the callback
    // confirms them unchanged.
    ConfirmWith([](Tworktablefm &dialog) {
        EXPECT_EQ(dialog.findChild<TWordbookAutoSch *>(QStringLiteral("edtWorkname"))->text(),
            QStringLiteral("土方开挖"));
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("gcledit"))->text(), QStringLiteral("125.5"));
    });
    EXPECT_EQ(TProgramToolDialogs::Instance().EditWorkProperties(request).answer, notify::Answer::Ok);
    const Tworkdata &edited = *work->GetWorkData();
    EXPECT_EQ(edited.GetName(), QStringLiteral("土方开挖"));
    EXPECT_DOUBLE_EQ(edited.GetQuantity(), 125.5);
    EXPECT_EQ(edited.GetQuantityUnit(), QStringLiteral("m³"));
    EXPECT_DOUBLE_EQ(edited.Extras().deliveryDate, 45500.0);
    // The work ends up with exactly the item's one resource line.
    ASSERT_EQ(edited.GetResList().Count(), 1);
    EXPECT_EQ(edited.GetResList().At(0).resource.name, QStringLiteral("挖掘机"));
    EXPECT_EQ(sample.Window().GetMarkedBudgetNode(), nullptr) << "the mark ends with the dialog";
}

} // namespace
