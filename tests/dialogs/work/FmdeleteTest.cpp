/*
 * Opens TDeletefm on the work B from both places it serves and checks what OK does. On the network
 * the dialog changes the document itself; on the Gantt chart it hands the deletion of the work to
 * a callback. A test opens the dialog with a choice, presses OK, then counts the works and the
 * edges at B's two end nodes to see which relations are left. Header, name map and dialog are
 * built on the document, so replacing it means rebuilding them in that order.
 */
#include "dialogs/work/Fmdelete.h"

#include "app/PertfmFixture.h"
#include "model/Workdata.h"
#include "network/PertHeader.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// The small project A -> B -> C with D beside B and C; B is the work the dialog is on.
class DeleteDialog : public ::testing::Test
{
protected:
    DeleteDialog()
        : document(MakeSmallProject(1))
        , header(document.get())
    {
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
    }

    Tedge *Work(const char *name) { return byName.at(QString::fromLatin1(name)); }

    // TDeleteChoice holds the work first, then the predecessor relations, then the successor
    // relations. Assigning a new dialog destroys the one before it, so the helpers below look into
    // the latest one.
    void OpenOnNetwork(Tedge *work, const TDeleteChoice &choice)
    {
        dialog = std::make_unique<TDeletefm>(document.get(), work);
        dialog->CheckBoxes(choice);
        dialog->show();
    }
    void OpenOnGantt(Tedge *work, int row)
    {
        // This callback stores its arguments and deletes nothing, so B stays valid and the
        // document still has 4 works after OK.
        dialog = std::make_unique<TDeletefm>(&header, work, row, [this](TPertHeader &h, int r, Tedge *w) {
            rowDeletes.push_back({&h, r, w});
        });
        dialog->CheckBoxes({true, false, false});
        dialog->show();
    }
    QCheckBox *Box(const char *name) const { return dialog->findChild<QCheckBox *>(QLatin1String(name)); }
    void PressOk() const { dialog->findChild<QPushButton *>(QStringLiteral("btnok"))->click(); }
    void MakeMilestone(Tedge *work)
    {
        Tworkdata data = *work->GetWorkData();
        data.SetKindText(QStringLiteral("里程碑"));
        work->SetWorkData(data);
    }
    // Works leaving the work's end node, and works entering its start node other than itself.
    int Successors(const Tedge *work) const { return work->GetEndVertex()->GetOutDegree(); }
    // The work's own edge leaves its start node, hence the minus one. For B at the start, A enters
    // and B and D leave: 1 + 2 - 1 = 2. Once B is cut from its predecessors it has a start node to
    // itself: 0 + 1 - 1 = 0.
    int StartNodeOthers(const Tedge *work) const
    {
        const Tvertex *start = work->GetStartVertex();
        return start->GetInDegree() + start->GetOutDegree() - 1;
    }

    struct RowDelete
    {
        TPertHeader *header;
        int row;
        Tedge *work;
    };

    NotifyRecorder messages;
    std::unique_ptr<Tpertgra> document;
    TPertHeader header;
    std::map<QString, Tedge *> byName;
    std::unique_ptr<TDeletefm> dialog;
    std::vector<RowDelete> rowDeletes;
};

TEST_F(DeleteDialog, TheWorkBoxCarriesTheWorksName)
{
    OpenOnNetwork(Work("B"), {true, false, false});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("删除工作"));
    EXPECT_EQ(Box("chkedge")->text(), QStringLiteral("B"));
    EXPECT_EQ(Box("chkbacklink")->text(), QStringLiteral("删除紧后逻辑关系"));
    EXPECT_EQ(Box("chkfrontlink")->text(), QStringLiteral("删除紧前逻辑关系"));
    EXPECT_TRUE(Box("chkedge")->isChecked());
    dialog->grab().save(QStringLiteral("/tmp/TDeletefm.png"));
}

TEST_F(DeleteDialog, OkOnTheNetworkDoesWhatTheBoxesSay)
{
    const struct
    {
        const char *name;
        TDeleteChoice choice;
        bool milestone;
        int works;
        // -1 marks the case that deletes B: its pointer must not be read afterwards, so the loop
        // goes on before the relation checks.
        int successors;
        int startOthers;
    } cases[] = {
        // Nothing ticked: nothing goes, and the dialog still ends with OK.
        {"none", {false, false, false}, false, 4, 1, 2},
        {"work", {true, false, false}, false, 3, -1, -1},
        {"successors", {false, false, true}, false, 4, 0, 2},
        {"predecessors", {false, true, false}, false, 4, 1, 0},
        {"both", {false, true, true}, false, 4, 0, 0},
        // The network keeps a milestone's relations.
        {"milestone", {false, true, true}, true, 4, 1, 2},
    };
    for (const auto &c : cases) {
        document = MakeSmallProject(1);
        header = TPertHeader(document.get());
        byName.clear();
        for (Tedge *work : workbands::Works(*document))
            byName[work->GetWorkName()] = work;
        Tedge *b = Work("B");
        if (c.milestone)
            MakeMilestone(b);
        // B is selected first, so that the empty selection after OK shows that it was cleared.
        document->AddToSelection(b);
        OpenOnNetwork(b, c.choice);

        PressOk();

        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(document->GetWorkCount(), c.works) << c.name;
        EXPECT_TRUE(document->GetNetworkSelection().empty()) << c.name;
        if (c.successors < 0)
            continue;
        EXPECT_EQ(Successors(b), c.successors) << c.name;
        EXPECT_EQ(StartNodeOthers(b), c.startOthers) << c.name;
    }
}

TEST_F(DeleteDialog, OkOnTheGanttDeletesThroughTheRowAndCutsAMilestonesRelations)
{
    Tedge *b = Work("B");
    OpenOnGantt(b, 1);
    PressOk();
    ASSERT_EQ(rowDeletes.size(), 1u);
    EXPECT_EQ(rowDeletes.front().header, &header);
    EXPECT_EQ(rowDeletes.front().row, 1);
    EXPECT_EQ(rowDeletes.front().work, b);
    EXPECT_EQ(document->GetWorkCount(), 4);

    MakeMilestone(b);
    OpenOnGantt(b, 1);
    Box("chkbacklink")->setChecked(true);
    Box("chkfrontlink")->setChecked(true);
    // The dialog opened with the work box ticked. With it cleared and both relation boxes on, the
    // count of row deletes must stay at 1 while the milestone loses its relations, which it would
    // keep on the network.
    Box("chkedge")->setChecked(false);
    PressOk();
    EXPECT_EQ(rowDeletes.size(), 1u);
    EXPECT_EQ(Successors(b), 0);
    EXPECT_EQ(StartNodeOthers(b), 0);
}

TEST_F(DeleteDialog, TheMouseKeepsTheWorkApartFromItsRelations)
{
    OpenOnNetwork(Work("B"), {true, false, false});
    // The click goes to the left end of the box, where the indicator is drawn; the default, the
    // centre of the widget, can miss the clickable part of a wide check box.
    const auto click = [this](const char *name) { QTest::mouseClick(Box(name), Qt::LeftButton, {}, QPoint(6, 10)); };
    // The order here is work, successors, predecessors, which differs from TDeleteChoice.
    const auto ticks = [this] {
        return std::vector<bool> {
            Box("chkedge")->isChecked(), Box("chkbacklink")->isChecked(), Box("chkfrontlink")->isChecked()};
    };
    click("chkbacklink");
    EXPECT_EQ(ticks(), (std::vector<bool> {false, true, false}));
    click("chkfrontlink");
    EXPECT_EQ(ticks(), (std::vector<bool> {false, true, true}));
    click("chkedge");
    EXPECT_EQ(ticks(), (std::vector<bool> {true, false, false}));
    click("chkfrontlink");
    EXPECT_EQ(ticks(), (std::vector<bool> {false, false, true}));
}

} // namespace
