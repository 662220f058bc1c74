/*
 * Drives the dialog that assigns resources to works, using a sample project and clicking its
 * controls by object name. A typical test opens the dialog, adds or edits a resource line through
 * the input group, and reads the result from the work, the resource library and the document's
 * modified mark. Questions are answered by a message recorder. Selection, stepping between rows,
 * and the segments of a split work are checked through the dialog's current work. The last test
 * lays out the input group at two font sizes.
 */
#include "dialogs/resource/WorkReseditfm.h"

#include "dialogs/resource/FmResUseinf.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/PertReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"
#include "support/WordbookFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The sample in the Gantt view, with "钢管" (机具, t) in its resource library.
class WorkResedit : public ::testing::Test
{
public:
    void SetUp() override
    {
        LoadSampleProject(doc);
        TRecSource known(QStringLiteral("R-GG"), QStringLiteral("钢管"), QStringLiteral("机具"));
        known.unit = QStringLiteral("t");
        doc.AddLibraryResource(known);
        doc.SetViewMode(TViewMode::Gantt);
        doc.Refresh();
        // Comes last, after the steps that build the sample, so that only what a test does can set
        // the mark.
        doc.SetModified(false);
    }
    // A second call builds the new dialog before the old one is destroyed, as the assignment takes
    // effect after construction.
    void open() { dialog = std::make_unique<TWorkReseditfm>(nullptr, &facade); }

    // Finds a child by object name and type; a name that exists with another type also counts as
    // missing. The callers use the result at once, so the name has to exist.
    template <class Control = QLineEdit> Control *control(const char *name) const
    {
        auto *found = dialog->findChild<Control *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *name) const { control<QAbstractButton>(name)->click(); }
    TStringGrid &works() const { return control<TStringGridView>("GridWorktbl")->Model(); }
    TStringGrid &lines() const { return control<TStringGridView>("gridWorkRes")->Model(); }
    // Adds a line through the input and leaves the input open.
    void add(const QString &name, const QString &category, const QString &unit, const QString &quantity) const
    {
        // The input must be closed when this is called. A test that adds twice clicks
        // btnCancelResEdit in between.
        click("btnAdd");
        control("edtResName")->setText(name);
        control<QComboBox>("cbbResLeibie")->setEditText(category);
        control<QComboBox>("cbbResUnit")->setEditText(unit);
        control("edtResSL")->setText(quantity);
        click("btnSave");
    }
    Tedge *current() const { return dialog->Controller().currentWork; }
    TWorkReslist linesOf(const Tedge *work) const { return work->GetWorkData()->GetResList(); }
    bool libraryHas(const QString &name) const
    {
        // Required by FindByName as its output and otherwise ignored; only the result counts.
        TPertRes entry;
        return doc.GetResourceLibrary().FindByName(TRecSource(name), entry);
    }
    QString lastText() const { return messages.empty() ? QString() : messages.last().text; }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    Tpertgra doc;
    // Takes the address of doc and the dialog takes the address of this, so the three are declared
    // in that order and destroyed in reverse.
    TPertHeader facade {&doc};
    std::unique_ptr<TWorkReseditfm> dialog;
};

TEST_F(WorkResedit, OpensOnTheFirstSelectedRowOrOnRowOne)
{
    struct Case
    {
        std::vector<int> selected; // Gantt row indexes
        int row; // shown
    };
    // Gantt indexes count from 0 while the grid has its header in row 0, so index 2 shows as row
    // 3. Without a selection row 1 is shown.
    const Case cases[] = {{{}, 1}, {{2}, 3}, {{4}, 5}};
    for (const Case &each : cases) {
        doc.GetGantt().SelectRowsByIndex(each.selected, nullptr);
        open();
        EXPECT_EQ(works().CurrentRow(), each.row);
        // GetRowWork counts works from 0, one less than the grid row.
        Tedge *work = facade.GetRowWork(each.row - 1);
        ASSERT_NE(work, nullptr);
        EXPECT_EQ(current(), work);
        EXPECT_EQ(control("edtWorkname")->text(), work->GetWorkData()->GetName());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("分配资源"));
    }
}

TEST_F(WorkResedit, TheArrowPointsAtTheRowAndTheNeighboursAreReachedByTheStripButtons)
{
    open();
    auto *arrow = control<QToolButton>("btnArrow");
    auto *grid = control<TStringGridView>("GridWorktbl");
    const auto arrowTopAt = [&](int row) {
        // QRect::bottom is the last pixel inside the cell, so 1 is added to get its lower edge.
        // The grid's position and its viewport offset bring the value into the coordinates of the
        // arrow's y.
        const int bottom = grid->y() + grid->viewport()->y() + grid->CellRect(0, row).bottom() + 1;
        // The arrow's lower edge meets the row's, unless that would lift it above the header row's
        // height.
        return std::max(bottom - arrow->height(), works().RowHeight(0));
    };
    EXPECT_EQ(arrow->y(), arrowTopAt(1));
    EXPECT_GE(arrow->y(), works().RowHeight(0)) << "never above the header row";
    click("btnPrevwork");
    EXPECT_EQ(works().CurrentRow(), 1) << "not above row 1";
    click("btnNextwork");
    click("btnNextwork");
    EXPECT_EQ(works().CurrentRow(), 3);
    EXPECT_EQ(current(), facade.GetRowWork(2));
    EXPECT_EQ(arrow->y(), arrowTopAt(3));
    // Shows that the clamp did not give both rows the same position, which would make the checks
    // on the arrow meaningless.
    EXPECT_GT(arrowTopAt(3), arrowTopAt(1));
}

TEST_F(WorkResedit, SavingAssignsTheLineAtOnceWithTheLibrarysDefinition)
{
    struct Case
    {
        QString name;
        QString category; // stored
        QString unit;
    };
    // Both names are typed in with 设备 and kg. The library knows 钢管, so its own 机具 and t win; 钢筋 is
    // unknown and keeps what was typed.
    const Case cases[] = {{QStringLiteral("钢管"), QStringLiteral("机具"), QStringLiteral("t")},
        {QStringLiteral("钢筋"), QStringLiteral("设备"), QStringLiteral("kg")}};
    open();
    Tedge *work = current();
    const int before = linesOf(work).Count();
    const int libraryBefore = doc.GetResourceLibrary().Count();
    for (const Case &each : cases) {
        add(each.name, QStringLiteral("设备"), QStringLiteral("kg"), QStringLiteral("12"));
        TWorkRes line;
        ASSERT_TRUE(linesOf(work).FindByName(line, TRecSource(each.name))) << each.name.toStdString();
        EXPECT_EQ(line.resource.category, each.category);
        EXPECT_EQ(line.resource.unit, each.unit);
        EXPECT_DOUBLE_EQ(line.resource.GetQuantity(), 12.0);
        EXPECT_TRUE(libraryHas(each.name));
        // Saving leaves the input open, so it is closed before the next case adds another line.
        click("btnCancelResEdit");
    }
    EXPECT_EQ(linesOf(work).Count(), before + 2);
    EXPECT_EQ(doc.GetResourceLibrary().Count(), libraryBefore + 1) << "only the unknown name enters the library";
    // Cell takes the column first. A new line is appended, so the second name stands in the last
    // row.
    EXPECT_EQ(lines().Cell(2, lines().RowCount() - 1), QStringLiteral("钢筋"));
}

TEST_F(WorkResedit, EverySaveAndDeletionMarksTheDocumentModified)
{
    open();
    add(QStringLiteral("钢筋"), QStringLiteral("材料"), QStringLiteral("t"), QStringLiteral("3"));
    EXPECT_TRUE(doc.IsModified()) << "an added line";
    click("btnCancelResEdit");

    // Cleared before each action, so that the mark seen afterwards comes from that action alone.
    doc.SetModified(false);
    lines().SetCurrentCell(0, lines().RowCount() - 1);
    click("btnEdit");
    control("edtResSL")->setText(QStringLiteral("5"));
    click("btnSave");
    EXPECT_TRUE(doc.IsModified()) << "an edited line";
    click("btnCancelResEdit");

    doc.SetModified(false);
    // The answer has to be set before the click, because the question is asked during it.
    messages.answerWith(notify::Answer::No);
    click("btnDel");
    EXPECT_EQ(lastText(), QStringLiteral("是否删除'钢筋'?"));
    EXPECT_FALSE(doc.IsModified()) << "a deletion not confirmed";
    messages.answerWith(notify::Answer::Yes);
    click("btnDel");
    EXPECT_TRUE(doc.IsModified()) << "a deletion";
    EXPECT_TRUE(dialog->ChangedDocument());
}

TEST_F(WorkResedit, ADuplicateLeavesTheWorkUnchangedThoughTheLibraryHasGrown)
{
    Tedge *work = facade.GetRowWork(0);
    TWorkRes own;
    own.Assign(TRecSource(QStringLiteral("旧料")), 0);
    // Added straight to the work, bypassing the dialog, so the library does not know the name yet.
    work->GetWorkData()->AccessResList().Add(own);
    ASSERT_FALSE(libraryHas(QStringLiteral("旧料")));
    open();
    // A copy of the list, compared as a whole below: a refused line must not alter the quantity of
    // the existing one either.
    const TWorkReslist before = linesOf(work);
    add(QStringLiteral("旧料"), QStringLiteral("材料"), QStringLiteral("t"), QStringLiteral("1"));
    EXPECT_EQ(lastText(), QStringLiteral("该资源已添加！"));
    EXPECT_TRUE(linesOf(work) == before);
    EXPECT_TRUE(libraryHas(QStringLiteral("旧料")));
    EXPECT_TRUE(doc.IsModified()) << "the library changed";
}

TEST_F(WorkResedit, EditingTheHeaderOrAnEmptyRowDoesNothing)
{
    Tedge *work = facade.GetRowWork(0);
    work->GetWorkData()->SetResList(TWorkReslist());
    open();
    // Row 0 is the header and row 1 is empty, because the work's list was cleared above.
    for (int row : {0, 1}) {
        lines().SetCurrentCell(0, row);
        click("btnEdit");
        EXPECT_FALSE(control<QGroupBox>("grpInput")->isEnabled()) << row;
        EXPECT_TRUE(control<QPushButton>("btnAdd")->isEnabled()) << row;
    }
    // Row 1 is still current, and with no line there not even the confirmation appears.
    click("btnDel");
    EXPECT_TRUE(messages.empty());
}

TEST_F(WorkResedit, EachSegmentOfASplitWorkHoldsItsOwnResources)
{
    Tedge *first = facade.GetRowWork(0);
    ASSERT_GE(first->GetDuration(), 3.0);
    TPertgraEditServices edits;
    // Cut from the end: day 2 splits off the third segment, then day 1 splits the second from what
    // is left. A work of at least 3 days leaves a piece for each of them.
    Tedge *third = first->SplitAt(2, doc, edits);
    Tedge *second = first->SplitAt(1, doc, edits);
    ASSERT_EQ(first->GetNextSegment(), second);
    ASSERT_EQ(second->GetNextSegment(), third);
    // Emptied so that the counts at the end start from 0 and show which segment got the line.
    for (Tedge *segment : {first, second, third})
        segment->GetWorkData()->SetResList(TWorkReslist());
    doc.Refresh();
    int row = 1;
    // The row is searched for after the refresh instead of assuming that the split work is still
    // in row 1.
    while (row <= facade.GetGanttRows().GetCount() && facade.GetRowWork(row - 1) != first)
        ++row;
    ASSERT_EQ(facade.GetRowWork(row - 1), first);
    doc.GetGantt().SelectRowsByIndex({row - 1}, nullptr);
    open();
    EXPECT_FALSE(control<QPushButton>("btnNextSect")->isHidden());
    EXPECT_EQ(current(), first);
    // The third click on btnNextSect stays on the last segment, and btnFirstSect goes back to the
    // first from there.
    const std::pair<const char *, Tedge *> steps[]
        = {{"btnNextSect", second}, {"btnNextSect", third}, {"btnNextSect", third}, {"btnFirstSect", first}};
    for (const auto &[button, shown] : steps) {
        click(button);
        EXPECT_EQ(current(), shown) << button;
    }
    click("btnNextSect");
    add(QStringLiteral("钢管"), {}, {}, QStringLiteral("2"));
    EXPECT_EQ(linesOf(second).Count(), 1);
    EXPECT_EQ(linesOf(first).Count(), 0);
    EXPECT_EQ(linesOf(third).Count(), 0);
}

TEST_F(WorkResedit, TheNameBoxTakesTheLibrarysFieldsAndTheChosenName)
{
    open();
    click("btnAdd");
    QLineEdit *name = control("edtResName");
    name->setText(QStringLiteral("钢管"));
    // The dialog is not shown here, so the event is sent directly instead of relying on real focus
    // changes.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(name, &leave);
    EXPECT_EQ(control<QComboBox>("cbbResLeibie")->currentText(), QStringLiteral("机具"));
    EXPECT_EQ(control<QComboBox>("cbbResUnit")->currentText(), QStringLiteral("t"));

    QString chosen;
    // Registered before the click, because btnSelres opens the table as a modal dialog and the
    // handler must already be waiting.
    AnswerNextModal([&chosen](QWidget *modal) {
        auto *table = dynamic_cast<TfmResUseinf *>(modal);
        ASSERT_NE(table, nullptr);
        modal->findChild<TStringGridView *>(QStringLiteral("gridRes"))->setCurrentCell(1, 1);
        chosen = table->Grid().Cell(1, 1);
        modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    click("btnSelres");
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(name->text(), chosen);
}

} // namespace

// The resource input at the dialogs' font and half as large again: every label shows
// its whole text, and no two of the controls one types or clicks in overlap.
TEST_F(WorkResedit, TheInputsRowsKeepApartAndShowTheirWholeLabelsAtALargerFont)
{
    // Each size gets a dialog of its own, so the second layout does not start from the first.
    for (const int pixels : {12, 18}) {
        open();
        QFont font = dialog->font();
        font.setPixelSize(pixels);
        dialog->setFont(font);
        // Needed before measuring: children of a hidden dialog are not visible, and the loop below
        // would skip them.
        dialog->show();
        QCoreApplication::processEvents();
        auto *group = control<QGroupBox>("grpInput");
        std::vector<QWidget *> inputs;
        for (QWidget *child : group->findChildren<QWidget *>()) {
            // Direct children only. Inner parts, such as the line edit inside a combo box, lie
            // within their parent and would count as overlaps.
            if (!child->isVisible() || child->parentWidget() != group)
                continue;
            if (auto *label = qobject_cast<QLabel *>(child))
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << pixels << " px: " << label->text().toStdString();
            else
                inputs.push_back(child);
        }
        for (const char *name : {"btnAdd", "btnEdit", "btnSave", "btnCancelResEdit", "btnDel"})
            inputs.push_back(control<QPushButton>(name));
        ASSERT_GE(inputs.size(), 12u) << "name box and its button, three drop-downs, quantity, 选择, five buttons";
        for (size_t i = 0; i < inputs.size(); ++i) {
            // The five buttons may have another parent than the group, so rectangles are compared
            // in the dialog's coordinates.
            const QRect one(inputs[i]->mapTo(dialog.get(), QPoint()), inputs[i]->size());
            EXPECT_TRUE(group->rect().contains(inputs[i]->geometry()) || inputs[i]->parentWidget() != group)
                << pixels << " px: " << inputs[i]->objectName().toStdString() << " leaves its group";
            // Starting at i + 1 compares a pair once and never a control with itself.
            for (size_t j = i + 1; j < inputs.size(); ++j) {
                const QRect other(inputs[j]->mapTo(dialog.get(), QPoint()), inputs[j]->size());
                EXPECT_FALSE(one.intersects(other)) << pixels << " px: " << inputs[i]->objectName().toStdString()
                                                    << " overlaps " << inputs[j]->objectName().toStdString();
            }
        }
        dialog.reset();
    }
}
