/*
 * Drives the dialog that puts works into numbered groups, and the two calls that save and read an
 * order of values as a text file. The fixture builds a document of four works; a dialog test
 * changes groups, columns or the selection there if it needs to, then calls Open, works the
 * widgets by object name and checks the grids and the works. The first page takes names and
 * numbers from a list of groups, the second takes numbers from the order of a custom column's
 * values. Renaming and deleting reach the works at once, while numbers are checked after OK. The
 * order file test needs no dialog, only plain grids.
 */
#include "dialogs/work/Workfenzufm.h"

#include "app/PertfmFixture.h"
#include "model/GanttColumnList.h"
#include "model/Workdata.h"
#include "model/WorkdataExtras.h"
#include "platform/CodePage.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The small project A -> B -> C with D beside them, A and B in group "甲", C in "乙",
// and one custom information column holding "x", "y", " x ", "z".
class GroupingDialog : public ::testing::Test
{
protected:
    GroupingDialog()
        : document(MakeSmallProject(1))
    {
        // Work() looks names up in this map, so it has to be filled before the groups are set. The
        // pointers lead into the document and are stale once that is replaced.
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        Work("A")->SetGroup(1, QStringLiteral("甲"), false);
        Work("B")->SetGroup(1, QStringLiteral("甲"), false);
        Work("C")->SetGroup(2, QStringLiteral("乙"), false);
        std::vector<TGanttShowData> columns = document->GetGantt().GetColumns();
        // Takes out the columns of kind -1, the kind the cells below are made with, so that the
        // column added next is the only custom one. The tests rely on this when they expect one
        // entry in the combo.
        std::erase_if(columns, [](const TGanttShowData &column) { return column.kind == -1; });
        field = AddCustomInfoColumn(columns);
        // The changes so far were made to a local list; the document gets them only here.
        document->GetGantt().SetColumns(columns);
        const char *values[] = {"x", "y", " x ", "z"};
        int i = 0;
        for (const char *name : {"A", "B", "C", "D"}) {
            TGanttShowData cell(field, -1);
            cell.SetText(QString::fromLatin1(values[i++]));
            Work(name)->GetWorkData()->SetShowData(cell);
        }
    }

    // A name that is not in the map makes at() throw, which ends the test instead of handing on a
    // null work.
    Tedge *Work(const char *name) const { return byName.at(QString::fromLatin1(name)); }
    static QString Group(const Tedge *work) { return work->GetWorkData()->Extras().groupName; }
    static int Number(const Tedge *work) { return work->GetWorkData()->Extras().groupNumber; }

    void Open()
    {
        // The dialog is built from the document as it stands now, so groups, columns and selection
        // have to be set before this call.
        dialog = std::make_unique<Tworkfenzufm>(nullptr, document.get());
        dialog->show();
    }
    // Finds a child by its object name and by its type; a name that exists with another widget
    // class counts as not found.
    template <class Widget> Widget *Child(const char *name) const
    {
        Widget *widget = dialog->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Press(const char *name) const { Child<QPushButton>(name)->click(); }
    TStringGrid &Groups() const { return dialog->GroupGrid(); }
    QStringList GroupNames() const
    {
        // Row 0 is the heading, so the names start at row 1. Cells are addressed as column, then
        // row: column 0 holds the mark and column 1 the name.
        QStringList names;
        for (int row = 1; row < Groups().RowCount(); ++row)
            names << Groups().Cell(1, row);
        return names;
    }
    int Marks() const
    {
        int marks = 0;
        for (int row = 1; row < Groups().RowCount(); ++row)
            marks += Groups().Cell(0, row) == QStringLiteral("●") ? 1 : 0;
        return marks;
    }
    void Current(int row) const { Groups().SetCurrentCell(1, row); }
    // Types the name into the in-place edit and moves the focus away.
    void Type(const QString &text) const
    {
        // The assertion ends only this helper, not the test that called it. The exit handler is
        // called directly, so the result does not depend on the window really having the focus.
        auto *edit = Child<QLineEdit>("edtGroupname");
        ASSERT_TRUE(edit->isVisible());
        edit->setText(text);
        dialog->edtGroupnameExit();
    }

    NotifyRecorder messages;
    // The dialog is given a raw pointer to this document. Members are destroyed in reverse order,
    // so with the document declared first the dialog goes before it.
    std::unique_ptr<Tpertgra> document;
    std::map<QString, Tedge *> byName;
    // Index of the custom column, as AddCustomInfoColumn returned it; the cells of the works and
    // the later removal of the column go by this index.
    int field = 0;
    std::unique_ptr<Tworkfenzufm> dialog;
};

TEST_F(GroupingDialog, ListsTheSelectionAndTheNamedGroups)
{
    document->SetNetworkSelection({Work("D"), Work("A")});
    // A name of blanks only does not count as a named group, so the list below still has just the
    // two names and no third row for D.
    Work("D")->SetGroup(3, QStringLiteral("  "), false);
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("工作分组"));
    EXPECT_EQ(GroupNames(), (QStringList {QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(Marks(), 0);
    EXPECT_EQ(Child<QComboBox>("cobCusworkinf")->count(), 1);
    // The heading plus three values: the " x " of C and the "x" of A fall together once the blanks
    // are trimmed, leaving x, y and z.
    EXPECT_EQ(dialog->ValueGrid().RowCount(), 4);
    dialog->grab().save(QStringLiteral("/tmp/Tworkfenzufm.png"));
    Child<QTabWidget>("pageFenzun")->setCurrentIndex(1);
    dialog->grab().save(QStringLiteral("/tmp/Tworkfenzufm_custom.png"));
}

TEST_F(GroupingDialog, AtMostOneRowIsMarked)
{
    Open();
    Current(1);
    Press("btnSetfenzu");
    EXPECT_EQ(Groups().Cell(0, 1), QStringLiteral("●"));
    Current(2);
    Press("btnSetfenzu");
    EXPECT_EQ(Marks(), 1);
    EXPECT_EQ(Groups().Cell(0, 2), QStringLiteral("●"));
    // Pressing again on the row that already has the mark takes it away, so the button switches
    // the mark and a state with no mark can be reached again.
    Press("btnSetfenzu");
    EXPECT_EQ(Marks(), 0);
}

TEST_F(GroupingDialog, ADuplicateNameIsRefusedAndARenameReachesTheWorksAtOnce)
{
    Open();
    Current(2);
    Press("btnEditgroup");
    // Row 2 is "乙" and row 1 already has "甲", so the edit must end with one warning and the old
    // name still in the cell.
    Type(QStringLiteral("甲"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("分组名不能重复！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(Groups().Cell(1, 2), QStringLiteral("乙"));

    Current(1);
    Press("btnEditgroup");
    Type(QStringLiteral(" 丙 "));
    EXPECT_EQ(Groups().Cell(1, 1), QStringLiteral("丙"));
    // Cancel does not take the rename back: the works got the new name when the edit was left,
    // blanks trimmed. C is in the other group and must stay untouched.
    Press("butCancel");
    EXPECT_EQ(Group(Work("A")), QStringLiteral("丙"));
    EXPECT_EQ(Group(Work("B")), QStringLiteral("丙"));
    EXPECT_EQ(Group(Work("C")), QStringLiteral("乙"));
}

TEST_F(GroupingDialog, DeleteClearsTheGroupInTheWorksWithoutAQuestion)
{
    Open();
    Current(1);
    Press("butDel");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(GroupNames(), (QStringList {QStringLiteral("乙")}));
    // OK was not pressed, so these checks show that the button itself clears the names in the
    // works.
    EXPECT_EQ(Group(Work("A")), QString());
    EXPECT_EQ(Group(Work("B")), QString());
}

TEST_F(GroupingDialog, OkGroupsTheSelectionAndNumbersTheGroupsInListOrder)
{
    const struct
    {
        const char *name;
        bool newGroup;
        bool moveUp;
        bool showNames;
        // Group numbers of A, C and D after OK.
        std::vector<int> numbers;
        QString dGroup;
    } cases[] = {
        // D joins a new group left without a name: after every named one.
        {"empty new group", true, false, true, {1, 2, 3}, QString()},
        // "乙" moved above "甲" swaps their numbers.
        {"moved up", false, true, false, {2, 1, 1}, QString()},
    };
    for (const auto &c : cases) {
        // OK writes into the document, so each case needs a new one. The old works go with the old
        // document, which is why the map is emptied and filled again before Work() is used.
        document = MakeSmallProject(1);
        byName.clear();
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        Work("A")->SetGroup(1, QStringLiteral("甲"), false);
        Work("B")->SetGroup(1, QStringLiteral("甲"), false);
        Work("C")->SetGroup(2, QStringLiteral("乙"), false);
        // Unlike in the fixture, D starts in "乙" here. In the "moved up" case "乙" becomes 1 and
        // "甲" 2, which gives A 2, C 1 and D 1.
        Work("D")->SetGroup(2, QStringLiteral("乙"), false);
        document->SetNetworkSelection({Work("D")});
        Open();
        if (c.newGroup) {
            Press("butNewgroup");
            EXPECT_EQ(Marks(), 1);
            // Rows 1 and 2 are "甲" and "乙", so the new group is row 3, and it gets the mark
            // without a press on the mark button.
            EXPECT_EQ(Groups().Cell(0, 3), QStringLiteral("●"));
            Type(QString());
        }
        if (c.moveUp) {
            Current(2);
            Press("butMoveup");
            EXPECT_EQ(GroupNames(), (QStringList {QStringLiteral("乙"), QStringLiteral("甲")}));
        }
        Child<QCheckBox>("chkShowgroupname")->setChecked(c.showNames);

        Press("butOk");

        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.name;
        EXPECT_EQ((std::vector<int> {Number(Work("A")), Number(Work("C")), Number(Work("D"))}), c.numbers) << c.name;
        // The name of D is compared only in the case that makes a new group; the dGroup of the
        // other case is not used.
        if (c.newGroup)
            EXPECT_EQ(Group(Work("D")), c.dGroup) << c.name;
        EXPECT_TRUE(document->IsModified()) << c.name;
        // The column of kind 1 is shown or hidden as the check box says, so the two cases cover
        // both states.
        EXPECT_EQ(document->GetGantt().IsColumnKindShown(1), c.showNames) << c.name;
        // "按分组排序": the order numbers follow the groups.
        const int a = Work("A")->GetOrderNo();
        const int cc = Work("C")->GetOrderNo();
        // Compares the two directions: with numbers 1 and 2 A comes before C, with 2 and 1 it must
        // not.
        EXPECT_EQ(a < cc, c.numbers[0] < c.numbers[1]) << c.name;
    }
}

TEST_F(GroupingDialog, WithoutAMarkTheSelectionKeepsItsGroup)
{
    document->SetNetworkSelection({Work("A")});
    Open();
    Press("butOk");
    EXPECT_EQ(Group(Work("A")), QStringLiteral("甲"));
    EXPECT_EQ(Number(Work("A")), 1);
    // The fixture puts D in no group, and it still gets a number after OK: the one after "甲" with
    // 1 and "乙" with 2.
    EXPECT_EQ(Number(Work("D")), 3);
}

TEST_F(GroupingDialog, TheValueOrderBecomesTheGroupNumbers)
{
    Open();
    Child<QTabWidget>("pageFenzun")->setCurrentIndex(1);
    TStringGrid &values = dialog->ValueGrid();
    ASSERT_EQ(values.RowCount(), 4);
    EXPECT_EQ(values.Cell(1, 1), QStringLiteral("x"));
    // The last value up to the first row.
    const QString last = values.Cell(1, 3);
    // Two moves take the value from row 3 to row 1 and push "x" down to row 2. The current row has
    // to travel with the value, or the second click would move another one.
    values.SetCurrentCell(1, 3);
    Child<QToolButton>("btnMoveup")->click();
    Child<QToolButton>("btnMoveup")->click();
    EXPECT_EQ(values.CurrentRow(), 1);
    EXPECT_EQ(values.Cell(1, 1), last);
    EXPECT_EQ(values.Cell(1, 2), QStringLiteral("x"));
    // Replaces the order with fixed values. "w" is held by no work and "x" is gone, so both a
    // value without works and works without a value are covered.
    values.SetCell(1, 1, QStringLiteral("z"));
    values.SetCell(1, 2, QStringLiteral("w"));
    values.SetCell(1, 3, QStringLiteral("y"));

    Press("butOk");

    // z, w, y: D 1; A and C ("x") are in no place of the order and keep their groups.
    EXPECT_EQ(Number(Work("D")), 1);
    EXPECT_EQ(Group(Work("D")), QString());
    // "w" uses up number 2 although no work has it, so B with "y" gets 3. B also loses its name
    // "甲", as a number taken from a value comes without a group name.
    EXPECT_EQ(Number(Work("B")), 3);
    EXPECT_EQ(Group(Work("B")), QString());
    EXPECT_EQ(Number(Work("A")), 1);
    EXPECT_EQ(Group(Work("A")), QStringLiteral("甲"));
    EXPECT_EQ(Number(Work("C")), 2);
}

TEST_F(GroupingDialog, WithoutCustomColumnsTheValuePageStoresNothing)
{
    std::vector<TGanttShowData> columns = document->GetGantt().GetColumns();
    // The fixture left only this one custom column, so removing it empties the combo.
    RemoveCustomInfoColumn(columns, field);
    document->GetGantt().SetColumns(columns);
    Open();
    EXPECT_EQ(Child<QComboBox>("cobCusworkinf")->count(), 0);
    Child<QTabWidget>("pageFenzun")->setCurrentIndex(1);
    Press("butOk");
    EXPECT_EQ(Number(Work("A")), 1);
    EXPECT_EQ(Number(Work("C")), 2);
}

// The order files.
TEST(GroupingOrderFile, WritesAndReadsTheValueOrder)
{
    QTemporaryDir folder;
    // Builds a grid the way the dialog lays out its values: row 0 is left for the heading and the
    // values fill column 1 from row 1, hence one row more than there are values.
    const auto grid = [](const QStringList &values) {
        TStringGrid model;
        model.SetColCount(2);
        model.SetRowCount(int(values.size()) + 1);
        for (int row = 1; row <= int(values.size()); ++row)
            model.SetCell(1, row, values[row - 1]);
        return model;
    };
    const auto column = [](const TStringGrid &model) {
        QStringList values;
        for (int row = 1; row < model.RowCount(); ++row)
            values << model.Cell(1, row);
        return values;
    };
    // "written" is the grid saved, "read" the grid the file is then applied to, and "after" the
    // order expected in it.
    const struct
    {
        const char *name;
        QStringList written;
        QStringList read;
        QStringList after;
        bool fileWritten;
    } cases[] = {
        {"blanks only", {" ", ""}, {"a", "b"}, {"a", "b"}, false},
        {"other order", {"乙", "甲", "丙"}, {"甲", "丙", "乙"}, {"乙", "甲", "丙"}, true},
        // Two lines for a grid of one value row: the second line has no row and is skipped.
        {"longer file", {"甲", "乙"}, {"乙"}, {"乙"}, true},
    };
    for (const auto &c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".hst"));
        // Saving succeeds even when there are only blank values; it then writes no file, and the
        // case ends before the reading.
        ASSERT_TRUE(TWorkfenzufmCtr::SaveValueOrder(grid(c.written), path)) << c.name;
        EXPECT_EQ(QFile::exists(path), c.fileWritten) << c.name;
        if (!c.fileWritten)
            continue;
        TStringGrid read = grid(c.read);
        ASSERT_TRUE(TWorkfenzufmCtr::ReadValueOrder(read, path)) << c.name;
        // Reading rearranges values the grid already has and adds none: the "甲" of the longer file
        // is not in its grid, so "乙" stays alone.
        EXPECT_EQ(column(read), c.after) << c.name;
    }
    // Uses the file the second case left in the folder, so it must run after the loop. Each line
    // ends in CR LF, the last one too, and the text is in the encoding of codepage::fromUnicode.
    QFile file(folder.filePath(QStringLiteral("other order.hst")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), codepage::fromUnicode(QStringLiteral("乙\r\n甲\r\n丙\r\n")));
}

} // namespace
