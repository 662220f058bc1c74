/*
 * Checks the two pages of Tpaixufm: sorting, which rewrites the order numbers of the works, and
 * the kind grid, which decides what classes the header shows. Load builds a project whose numbers
 * run against the direction of the network, so that a sort leaves a visible trace. A test opens
 * the dialog, picks an order or marks kinds in the grid, and presses OK; the results are then read
 * from the works and from the header, not from the dialog.
 */
#include "dialogs/work/Paixufm.h"

#include "app/PertfmFixture.h"
#include "network/PertHeader.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The small project with E0 after C: A -> B -> C -> E0, D from B's start to C's end;
// the order numbers run backwards (E0 1 … A 5).
class SortDialog : public ::testing::Test
{
protected:
    SortDialog() { Load(); }
    // A test may install a modal sink that refers to its own local variables; it is removed here
    // so that it cannot be called after they are gone.
    ~SortDialog() override { notify::setModalSink({}); }

    // Run again for each case that needs the starting numbers. The header and the map point into
    // the document and are therefore renewed right after it.
    void Load()
    {
        document = MakeSmallProject(0, 1);
        header = std::make_unique<TPertHeader>(document.get());
        byName.clear();
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        int number = 0;
        for (const char *name : {"E0", "D", "C", "B", "A"})
            Work(name)->SetOrderNo(++number);
    }
    Tedge *Work(const char *name) const { return byName.at(QString::fromLatin1(name)); }
    // The numbers come in the fixed order A, B, C, D, E0, whatever the sort did; after Load that
    // is 5, 4, 3, 2, 1.
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const char *name : {"A", "B", "C", "D", "E0"})
            numbers.push_back(Work(name)->GetOrderNo());
        return numbers;
    }
    void Open()
    {
        dialog = std::make_unique<Tpaixufm>(header.get());
        dialog->show();
    }
    void Choose(int item) const
    {
        dialog->findChild<QRadioButton *>(QStringLiteral("paixumode%1").arg(item))->click();
    }
    void PressOk() const { dialog->findChild<QPushButton *>(QStringLiteral("okbut"))->click(); }

    NotifyRecorder messages;
    std::unique_ptr<Tpertgra> document;
    std::unique_ptr<TPertHeader> header;
    std::map<QString, Tedge *> byName;
    std::unique_ptr<Tpaixufm> dialog;
};

TEST_F(SortDialog, TheKindGridShowsTheShownClasses)
{
    // Set before Open, so that the grid is filled from these two classes: rows 1 and 3 get the
    // tick, the other five the cross.
    header->SetWorkClassNames({QStringLiteral("实工作"), QStringLiteral("里程碑")});
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("排序与筛选"));
    const TStringGrid &kinds = dialog->KindGrid();
    const QStringList names = {QStringLiteral("实工作"), QStringLiteral("虚工作"), QStringLiteral("里程碑"),
        QStringLiteral("辅助工作"), QStringLiteral("挂起工作"), QStringLiteral("工作间隙"), QStringLiteral("其它工作")};
    ASSERT_EQ(kinds.RowCount(), int(names.size()) + 1);
    for (int row = 1; row < kinds.RowCount(); ++row) {
        EXPECT_EQ(kinds.Cell(0, row), names[row - 1]);
        EXPECT_EQ(kinds.Cell(1, row), row == 1 || row == 3 ? QStringLiteral("√") : QStringLiteral("×")) << row;
    }
    dialog->grab().save(QStringLiteral("/tmp/Tpaixufm.png"));
}

TEST_F(SortDialog, TheDropDownSitsOverTheShowColumnOnly)
{
    Open();
    // The grid and its drop-down are on the second page; on a page that is not current isVisible()
    // would be false in any case.
    dialog->findChild<QTabWidget *>(QStringLiteral("pagePaixu"))->setCurrentIndex(1);
    QComboBox *box = dialog->KindBox();
    // The arguments are column, then row. Column 0 holds the kind's name, so the box stays hidden
    // and is not even filled.
    dialog->gridWorkTypeSelectCell(0, 2);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->count(), 0);
    dialog->KindGrid().SetCurrentCell(1, 2);
    dialog->gridWorkTypeSelectCell(1, 2);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentText(), dialog->KindGrid().Cell(1, 2));
    box->setCurrentIndex(box->findText(QStringLiteral("×")));
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test sends it itself.
    emit box->activated(box->currentIndex());
    EXPECT_EQ(dialog->KindGrid().Cell(1, 2), QStringLiteral("×"));
    // After scrolling the cell has moved away from under the box, so the box has to go.
    dialog->gridWorkTypeTopLeftChanged();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(SortDialog, OkRenumbersByTheChosenOrder)
{
    const struct
    {
        int item;
        std::vector<int> numbers; // A, B, C, D, E0
    } cases[] = {
        {0, {5, 4, 3, 2, 1}},
        // B and D start together and keep the order in which they are collected.
        {1, {1, 3, 4, 2, 5}},
        // E0 is reached from D first and from C later: numbered once, after B.
        {4, {1, 3, 5, 2, 4}},
    };
    for (const auto &c : cases) {
        Load();
        Open();
        Choose(c.item);
        PressOk();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.item;
        EXPECT_EQ(Numbers(), c.numbers) << c.item;
    }
}

TEST_F(SortDialog, SortingByGroupRenumbersByTheGroupsEvenAfterTheGroupingWasCancelled)
{
    std::vector<QString> opened;
    // Stands in for showing the grouping dialog: it notes the name and answers with Cancel, so the
    // test does not wait for a user.
    notify::setModalSink([&opened](const QString &name, const notify::ModalShow &) {
        opened.push_back(name);
        return notify::Answer::Cancel;
    });
    for (const char *name : {"A", "C"})
        Work(name)->SetGroup(2, QStringLiteral("乙"), false);
    for (const char *name : {"B", "D", "E0"})
        Work(name)->SetGroup(1, QStringLiteral("甲"), false);
    document->SetNetworkSelection({Work("A")});
    Open();
    // Choosing the item opens the grouping dialog at once, before OK, and clears the selection
    // made above.
    Choose(3);
    EXPECT_EQ(opened, (std::vector<QString> {QStringLiteral("Tworkfenzufm")}));
    EXPECT_TRUE(document->GetNetworkSelection().empty());
    PressOk();
    // Group 1 by the old numbers (E0, D, B), then group 2 (C, A).
    EXPECT_EQ(Numbers(), (std::vector<int> {5, 3, 4, 2, 1}));
}

TEST_F(SortDialog, OkShowsTheKindsMarkedShown)
{
    const struct
    {
        const char *name;
        std::vector<int> hiddenRows;
        std::vector<QString> shown;
    } cases[] = {
        {"no dummies", {2}, {}},
        {"nothing", {1, 2, 3, 4, 5, 6, 7}, {}},
    };
    for (const auto &c : cases) {
        Load();
        Open();
        std::vector<QString> expected;
        TStringGrid &kinds = dialog->KindGrid();
        for (int row = 1; row < kinds.RowCount(); ++row) {
            // The expected names are taken from the grid in row order. In the second case every
            // kind is hidden, and the header must then return an empty list.
            const bool hide = std::find(c.hiddenRows.begin(), c.hiddenRows.end(), row) != c.hiddenRows.end();
            kinds.SetCell(1, row, hide ? QStringLiteral("×") : QStringLiteral("√"));
            if (!hide)
                expected.push_back(kinds.Cell(0, row));
        }
        PressOk();
        std::vector<QString> shown;
        header->GetWorkClassNames(shown);
        EXPECT_EQ(shown, expected) << c.name;
    }
}

} // namespace
