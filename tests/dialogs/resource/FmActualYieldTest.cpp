/*
 * Tests the dialog that records dated completed quantities for works, by pressing its buttons and
 * filling its fields. The base fixture holds the document, its facade and a message recorder that
 * also answers the dialog's questions; its helpers turn a user action into one call. Two fixtures
 * derive from it, one over the sample project and one over a small network with a split work. The
 * tests follow an entry from the input fields into the work's progress items and on to the grids
 * and the modified flag.
 */
#include "dialogs/resource/FmActualYield.h"

#include "dialogs/work/WorkRowsPanel.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkBuilder.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/DateTimeText.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

double May(int day)
{
    return datetime::encodeDate(2024, 5, day);
}

// The dialog over a document and the steps a user takes in it.
class YieldDialogTest : public ::testing::Test
{
protected:
    // The flag is cleared after the dialog is built, so a test that finds it set knows that its
    // own steps set it.
    std::unique_ptr<TfmActualYield> makeDialog()
    {
        auto dialog = std::make_unique<TfmActualYield>(nullptr, &facade);
        doc.SetModified(false);
        return dialog;
    }

    // Uses EXPECT because a gtest ASSERT compiles only in functions that return void. The failure
    // names the missing control.
    template <typename Control = QLineEdit> static Control *control(const TfmActualYield &dialog, const char *name)
    {
        auto *found = dialog.findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // QAbstractButton covers push buttons and tool buttons alike. Qt's click() does nothing on a
    // disabled button, so the dialog has to be in a state that enables the button before it is
    // pressed.
    static void click(const TfmActualYield &dialog, const char *name)
    {
        control<QAbstractButton>(dialog, name)->click();
    }

    // Types the date and the quantity into the open input and saves.
    static void save(const TfmActualYield &dialog, double date, const QString &quantity)
    {
        control<TLcDateTimeEdit>(dialog, "dtpYield")->SetDateTime(date);
        control(dialog, "edtCurYield")->setText(quantity);
        click(dialog, "btnSave");
    }

    // Saving keeps the adding state, so a test can go on with save() alone for further entries.
    static void add(const TfmActualYield &dialog, double date, const QString &quantity)
    {
        click(dialog, "btnAdd");
        save(dialog, date, quantity);
    }

    // Closes the input and opens the entry of the entry grid's row for editing.
    static void edit(TfmActualYield &dialog, int row)
    {
        // Cancel comes first because btnEdit is disabled in the adding state, where a press on it
        // would be lost.
        click(dialog, "btnCancelYield");
        dialog.SelectEntryRow(row);
        click(dialog, "btnEdit");
    }

    static std::vector<std::pair<double, double>> entries(TfmActualYield &dialog)
    {
        // Held in a local so that both iterators belong to one container. The pairs are date and
        // quantity, in ascending order of date.
        const TgclCal::ProgressItems items = dialog.GetCurrentWorkData()->GetGclCal().GetProgressItems();
        return {items.begin(), items.end()};
    }

    static QString completedCell(const TfmActualYield &dialog)
    {
        const TWorkRowsPanel &rows = dialog.WorkRows();
        return rows.Grid().Cell(3, rows.CurrentRow());
    }

    // The order of these members matters: the facade is built on a pointer to the document, which
    // therefore has to be created before it and destroyed after it.
    Tpertgra doc;
    TPertHeader facade {&doc};
    NotifyRecorder messages;
};

// The sample project.
class ActualYieldDialog : public YieldDialogTest
{
protected:
    ActualYieldDialog() { LoadSampleProject(doc); }
};

TEST_F(ActualYieldDialog, ListsTheWorksInGanttOrderWithTheirQuantities)
{
    // The second row's work has completed 7 of its quantity.
    doc.Refresh();
    // Index 1 is the second work, shown in grid row 2 because row 0 holds the titles.
    Tworkdata &second = *doc.GetGanttRows().GetRow(1)->work->GetWorkData();
    second.SetQuantity(12);
    // The quantities are changed in a copy and take effect with SetGclCal.
    TgclCal quantities = second.GetGclCal();
    quantities.progressItems = {{May(3), 7}};
    second.SetGclCal(quantities);
    auto dialog = makeDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("实际完成量"));
    const TStringGrid &grid = dialog->WorkRows().Grid();
    ASSERT_EQ(grid.ColCount(), 4);
    const QStringList titles {"编号", "工作名称", "计划产量", "完成量"};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid.Cell(col, 0), titles[col]);
    const TListGanttEdgeRow &rows = dialog->WorkRows().Rows();
    ASSERT_GT(rows.GetCount(), 2);
    ASSERT_EQ(grid.RowCount(), rows.GetCount() + 1);
    // Comparing only the end of the cell leaves room for text in front of the name.
    for (int row = 1; row < grid.RowCount(); ++row)
        EXPECT_TRUE(grid.Cell(1, row).endsWith(rows.GetRow(row - 1)->work->GetWorkName())) << row;
    EXPECT_TRUE(grid.Cell(2, 2).startsWith(QStringLiteral("12"))) << grid.Cell(2, 2).toStdString();
    EXPECT_EQ(grid.Cell(3, 2), QStringLiteral("7"));
    EXPECT_EQ(dialog->WorkRows().CurrentRow(), 1);
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), rows.GetRow(0)->work->GetWorkData()->GetName());

    const TStringGrid &entryGrid = dialog->EntryGrid();
    ASSERT_EQ(entryGrid.ColCount(), 4);
    const QStringList entryTitles {"序号", "时间", "当前完成量", "SeqId"};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(entryGrid.Cell(col, 0), entryTitles[col]);
    // The index column is filled but has no width, which keeps it out of sight.
    EXPECT_EQ(entryGrid.ColWidth(3), 0);
}

TEST_F(ActualYieldDialog, EntriesAreListedByDateWithTheirIndexesAndTheirSum)
{
    auto dialog = makeDialog();
    dialog->WorkRows().SelectRow(2);
    Tworkdata *record = dialog->GetCurrentWorkData();
    click(*dialog, "btnAdd");
    // The dates are saved in the order 5, 3, 4 May to show that the list is sorted, while the sum
    // grows from 5 to 8 to 12.5.
    save(*dialog, May(5), QStringLiteral("5"));
    EXPECT_EQ(completedCell(*dialog), QStringLiteral("5"));
    save(*dialog, May(3), QStringLiteral("3"));
    EXPECT_EQ(completedCell(*dialog), QStringLiteral("8"));
    save(*dialog, May(4), QStringLiteral("4.5"));
    EXPECT_EQ(completedCell(*dialog), QStringLiteral("12.5"));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(doc.IsModified());

    const TStringGrid &grid = dialog->EntryGrid();
    ASSERT_EQ(grid.RowCount(), 4);
    const struct
    {
        int day;
        const char *quantity;
    } listed[] = {{3, "3"}, {4, "4.5"}, {5, "5"}};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.Cell(0, row), QString::number(row));
        EXPECT_EQ(grid.Cell(1, row), datetimetext::platformText(May(listed[row - 1].day)));
        EXPECT_EQ(grid.Cell(2, row), QString::fromUtf8(listed[row - 1].quantity));
        // The hidden index counts from 0, one less than the number in the first column.
        EXPECT_EQ(grid.Cell(3, row), QString::number(row - 1));
    }
    EXPECT_DOUBLE_EQ(record->GetGclCal().GetCompletedQuantity(), 12.5);

    // A deletion lists the entries again and shows the new sum.
    edit(*dialog, 2);
    click(*dialog, "btnCancelYield");
    // Entry 2 is 4 May with 4.5; without it 3 and 5 remain, which makes 8.
    dialog->SelectEntryRow(2);
    // Set before the press, as the question comes up and is answered inside click().
    messages.answerWith(notify::Answer::Yes);
    click(*dialog, "btnDel");
    EXPECT_EQ(entries(*dialog), (std::vector<std::pair<double, double>> {{May(3), 3}, {May(5), 5}}));
    EXPECT_EQ(completedCell(*dialog), QStringLiteral("8"));
}

TEST_F(ActualYieldDialog, RefusesADateTwiceAndSavesAQuantityThatIsNoNumberAsZero)
{
    auto dialog = makeDialog();
    add(*dialog, May(3), QStringLiteral("3"));
    // Text that is no number is stored as 0 without a message, and the date still gets its entry.
    save(*dialog, May(5), QStringLiteral("abc"));
    const std::vector<std::pair<double, double>> saved {{May(3), 3}, {May(5), 0}};
    ASSERT_EQ(entries(*dialog), saved);

    // Cleared so that the refused save can be shown not to set it.
    doc.SetModified(false);
    save(*dialog, May(3), QStringLiteral("9"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("日期重复！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(entries(*dialog), saved);
    EXPECT_FALSE(doc.IsModified());
    // The input stays open with what was typed.
    EXPECT_TRUE(control<QPushButton>(*dialog, "btnSave")->isEnabled());
    EXPECT_EQ(control(*dialog, "edtCurYield")->text(), QStringLiteral("9"));

    // Moving 5 May onto 3 May is refused; keeping its date replaces only the quantity.
    edit(*dialog, 2);
    save(*dialog, May(3), QStringLiteral("7"));
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("修改日期重复！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(entries(*dialog), saved);
    // The input is still open on the same entry after the refusal. Its own date is no duplicate,
    // so the quantity alone goes from 0 to 7.
    save(*dialog, May(5), QStringLiteral("7"));
    EXPECT_EQ(entries(*dialog), (std::vector<std::pair<double, double>> {{May(3), 3}, {May(5), 7}}));
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ActualYieldDialog, FurtherSavesGoOnWithTheSavedEntry)
{
    auto dialog = makeDialog();
    // In the adding state each save adds an entry.
    add(*dialog, May(3), QStringLiteral("3"));
    save(*dialog, May(5), QStringLiteral("5"));
    ASSERT_EQ(entries(*dialog), (std::vector<std::pair<double, double>> {{May(3), 3}, {May(5), 5}}));

    // 3 May moves behind 5 May: a further save still edits it, not the entry now in its old place.
    edit(*dialog, 1);
    save(*dialog, May(6), QStringLiteral("6"));
    // The list is now 5 May, 6 May: the edited entry went from index 0 to 1, and edtSeqid went
    // with it. With the old index the next save would change 5 May.
    EXPECT_EQ(control(*dialog, "edtSeqid")->text(), QStringLiteral("1"));
    save(*dialog, May(7), QStringLiteral("7"));
    EXPECT_EQ(entries(*dialog), (std::vector<std::pair<double, double>> {{May(5), 5}, {May(7), 7}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ActualYieldDialog, DeletionAsksAndMarksTheProjectModified)
{
    auto dialog = makeDialog();
    // Without entries there is nothing to delete and nothing is asked.
    click(*dialog, "btnDel");
    EXPECT_TRUE(messages.empty());

    add(*dialog, May(3), QStringLiteral("3"));
    // btnDel is disabled in the adding state, so the input has to be closed first.
    click(*dialog, "btnCancelYield");
    doc.SetModified(false);
    dialog->SelectEntryRow(1);
    messages.answerWith(notify::Answer::No);
    click(*dialog, "btnDel");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("是否删除当前记录?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Question);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
    EXPECT_EQ(entries(*dialog).size(), 1u);
    EXPECT_FALSE(doc.IsModified());

    // Answering No keeps the row selected, so the second press asks about the same entry.
    messages.answerWith(notify::Answer::Yes);
    click(*dialog, "btnDel");
    EXPECT_TRUE(entries(*dialog).empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(completedCell(*dialog), QStringLiteral("0"));
}

TEST_F(ActualYieldDialog, TheInputStatesEnableTheirButtons)
{
    auto dialog = makeDialog();
    add(*dialog, May(3), QStringLiteral("3"));
    add(*dialog, May(4), QStringLiteral("4"));
    const double today = std::floor(datetime::now());
    // One row for each input state. The cases share a dialog, and each `enter` starts by
    // cancelling the input, so none depends on the state the case before it left. The five flags
    // are the expected enabled states of btnAdd, btnEdit, btnSave, btnDel and the input group. An
    // index of -1 means that no entry is being edited; row 2 of the entry grid gives index 1.
    const struct
    {
        const char *state;
        std::function<void()> enter;
        bool add, edit, save, del, input;
        double date;
        const char *quantity;
        const char *index;
    } cases[] = {
        {"browsing", [&] { click(*dialog, "btnCancelYield"); }, true, true, false, true, false, today, "", "-1"},
        {"adding", [&] { click(*dialog, "btnCancelYield"), click(*dialog, "btnAdd"); }, true, false, true, false,
            true, today, "0", "-1"},
        {"editing", [&] { edit(*dialog, 2); }, false, true, true, false, true,
            May(4), "4", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        EXPECT_EQ(control<QPushButton>(*dialog, "btnAdd")->isEnabled(), c.add);
        EXPECT_EQ(control<QPushButton>(*dialog, "btnEdit")->isEnabled(), c.edit);
        EXPECT_EQ(control<QPushButton>(*dialog, "btnSave")->isEnabled(), c.save);
        EXPECT_EQ(control<QPushButton>(*dialog, "btnDel")->isEnabled(), c.del);
        EXPECT_EQ(control<QGroupBox>(*dialog, "grpInput")->isEnabled(), c.input);
        EXPECT_EQ(control<TLcDateTimeEdit>(*dialog, "dtpYield")->DateTime(), c.date);
        EXPECT_EQ(control(*dialog, "edtCurYield")->text(), QString::fromUtf8(c.quantity));
        EXPECT_EQ(control(*dialog, "edtSeqid")->text(), QString::fromUtf8(c.index));
    }
}

TEST_F(ActualYieldDialog, OpensOnTheFirstSelectedRowAndKeepsTheRowsInStep)
{
    doc.Refresh();
    std::vector<TGanttEdgeRow *> chosen {doc.GetGanttRows().GetRow(4), doc.GetGanttRows().GetRow(2)};
    doc.GetGantt().SetSelectedRows(chosen, chosen.front()->work);
    // The rows were given as 4, then 2; which index comes first is read back from the Gantt rather
    // than assumed.
    const int first = doc.GetGantt().GetSelectedRowIndexes().front();
    auto dialog = makeDialog();
    TWorkRowsPanel &rows = dialog->WorkRows();
    EXPECT_EQ(rows.CurrentRow(), first + 1);
    EXPECT_EQ(rows.CurrentWork(), doc.GetGanttRows().GetRow(first)->work);

    // A double click on a work with a sub-plan opens it and keeps the row.
    int parent = 0;
    // Finds the first work with a sub-plan. Row 0 is the title row, so 0 can stand for not found
    // and fails the assertion below.
    for (int row = 1; row < rows.Grid().RowCount() && !parent; ++row)
        if (rows.WorkAtRow(row)->GetSubplan())
            parent = row;
    ASSERT_GT(parent, 0);
    Tedge *work = rows.WorkAtRow(parent);
    const std::int32_t before = work->GetExpanded();
    const int count = rows.Grid().RowCount();
    rows.SelectRow(parent);
    // Next and previous cancel out, so the double click falls on the parent again, provided both
    // buttons keep the current row in step.
    click(*dialog, "btnNextwork");
    click(*dialog, "btnPrevwork");
    dialog->GridWorktblDblClick();
    EXPECT_EQ(work->GetExpanded(), before == 1 ? 0 : 1);
    EXPECT_EQ(rows.CurrentRow(), parent);
    EXPECT_EQ(rows.CurrentWork(), work);
    // Opening or closing the sub-plan adds or removes rows, so the count has to change.
    EXPECT_NE(rows.Grid().RowCount(), count);

    click(*dialog, "btnNoExpand");
    EXPECT_EQ(rows.CurrentRow(), 1);
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), rows.WorkAtRow(1)->GetWorkData()->GetName());
    EXPECT_EQ(work->GetExpanded(), 0);
}

// A work split into three segments and a plain work.
class SegmentedWork : public YieldDialogTest
{
protected:
    SegmentedWork()
    {
        // The durations fill the gaps between the nodes exactly (0 to 2, 2 to 5, 5 to 9), so the
        // segments follow one another without float.
        NetworkBuilder net {doc};
        Tvertex *a = net.Node(0);
        Tvertex *j1 = net.Node(2);
        Tvertex *j2 = net.Node(5);
        Tvertex *e = net.Node(9);
        segments = {net.Work(a, j1, 2), net.Work(j1, j2, 3), net.Work(j2, e, 4)};
        // The chain is marked in two ways: the link leads from a segment to the next, and the flag
        // tells a segment that it continues another. The three segments then share one row in the
        // work list.
        segments[0]->SetNextSegment(segments[1]);
        segments[1]->SetNextSegment(segments[2]);
        segments[1]->SetContinuesSegment(true);
        segments[2]->SetContinuesSegment(true);
        plain = net.Work(e, net.Node(10), 1);
        for (int i = 0; i < 3; ++i)
            segments[i]->SetWorkName(QStringLiteral("段%1").arg(i + 1));
        plain->SetWorkName(QStringLiteral("收尾"));
        net.Recalculate();
        doc.Refresh();
    }

    std::vector<Tedge *> segments;
    Tedge *plain = nullptr;
};

TEST_F(SegmentedWork, NextSegmentWalksTheChainAndStopsAtItsEnd)
{
    auto dialog = makeDialog();
    TWorkRowsPanel &rows = dialog->WorkRows();
    ASSERT_EQ(rows.Rows().GetCount(), 2);
    ASSERT_EQ(rows.CurrentWork(), segments[0]);
    auto *first = control<QToolButton>(*dialog, "btnFirstSect");
    auto *next = control<QToolButton>(*dialog, "btnNextSect");
    EXPECT_FALSE(first->isHidden());
    EXPECT_FALSE(next->isHidden());
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), QStringLiteral("段1"));
    // Two presses reach the third segment; the other three have to leave it there.
    for (int press = 1; press <= 5; ++press)
        next->click();
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), QStringLiteral("段3"));
    EXPECT_EQ(dialog->GetCurrentWorkData(), segments[2]->GetWorkData());
    // An entry goes to the shown segment.
    add(*dialog, May(3), QStringLiteral("2"));
    // The current row still stands for the whole split work, but the entry is stored with the
    // segment shown.
    EXPECT_EQ(segments[2]->GetWorkData()->GetGclCal().GetProgressItems().size(), 1u);
    EXPECT_TRUE(segments[0]->GetWorkData()->GetGclCal().GetProgressItems().empty());
    first->click();
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), QStringLiteral("段1"));

    next->click();
    // Leaves the work while its second segment is shown. Coming back starts at the first again,
    // which CurrentSegment reports as 1.
    click(*dialog, "btnNextwork");
    EXPECT_EQ(rows.CurrentWork(), plain);
    EXPECT_TRUE(first->isHidden());
    EXPECT_TRUE(next->isHidden());
    click(*dialog, "btnPrevwork");
    EXPECT_EQ(dialog->CurrentSegment(), 1);
    EXPECT_EQ(control(*dialog, "edtWorkname")->text(), QStringLiteral("段1"));
}

// The dialog is opened with no project behind it, so each press below has to come through with no
// work to act on and without a message.
TEST(ActualYieldWithoutProject, ShowsNothingAndSavesNothing)
{
    NotifyRecorder messages;
    TfmActualYield dialog(nullptr);
    EXPECT_EQ(dialog.WorkRows().CurrentWork(), nullptr);
    dialog.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
    dialog.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    dialog.findChild<QPushButton *>(QStringLiteral("btnDel"))->click();
    dialog.findChild<QToolButton *>(QStringLiteral("btnExpand"))->click();
    dialog.GridWorktblDblClick();
    EXPECT_TRUE(messages.empty());
}

} // namespace
