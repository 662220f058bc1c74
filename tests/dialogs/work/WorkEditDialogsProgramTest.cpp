/*
 * Runs the delete, flow and sort dialogs inside the whole program with the sample project open. A
 * test picks suitable works from the document, prepares an answer for the modal dialog, starts the
 * command, and then checks the document for the result. The answer has to be in place first,
 * because a modal dialog holds up the caller until it is closed. Geometry is computed in a
 * separate pass, so tests wait for it before relying on positions or rows.
 */
#include "app/ProgramToolDialogs.h"
#include "app/Pertfm.h"
#include "dialogs/work/FakeNetworkInsert.h"
#include "dialogs/work/Paixufm.h"
#include "gantt/GanttEdgeRow.h"
#include "network/Vertex.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WorkBands.h"
#include "tools/DeleteCmd.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The program with the sample project open in its time-scaled network.
class WorkEditDialogsInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QAction *network = program.Window().FindMenuAction(QStringLiteral("显示网络图"));
        ASSERT_NE(network, nullptr);
        network->trigger();
        project = program.Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(Document().GetViewMode(), TViewMode::TimeScaledLogicNetwork);
        Document().WaitForGeometryPass();
    }
    void TearDown() override
    {
        // The sink and the cursor stack are global to the process. The sink also keeps the test's
        // answer, which may refer to local variables that no longer exist.
        notify::setModalSink({});
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    Tpertgra &Document() const { return *project->GetDocument(); }
    // The answer is armed as the dialog opens, so the mouse events before it cannot use it up.
    static void AnswerWhenShown(std::function<void(QWidget *)> answer)
    {
        // The sink stays set until TearDown, so the answer is armed again for every modal that
        // passes through it. A modal without a show function counts as cancelled.
        notify::setModalSink([answer](const QString &, const notify::ModalShow &show) {
            AnswerNextModal(answer);
            return show ? show() : notify::Answer::Cancel;
        });
    }
    QPoint OnScreen(const TPosition2D &world) const
    {
        const TPosition2D point = project->WorldToScreen(world);
        // Fractions are cut off, so the pixel may lie slightly up or left of the exact point.
        return QPoint(int(point.x), int(point.y));
    }

    NotifyRecorder messages;
    TSampleMainWindow program;
    // Points into the program's main window and is not owned here.
    Tpertfm *project = nullptr;
};

TEST_F(WorkEditDialogsInTheProgram, TheDeleteToolCutsAWorkFromItsSuccessorsOnly)
{
    // A real work whose middle the hit test finds and whose end node leads on.
    Tedge *work = nullptr;
    TPosition2D middle;
    for (Tedge *each : workbands::Works(Document())) {
        // A work whose end node has nothing leaving it is of no use, since cutting it off from
        // successors would change nothing.
        if (each->IsDummy() || each->GetEndVertex()->GetOutDegree() == 0)
            continue;
        TPosition2D p2, p3, p4, p5;
        each->GetLinePoints(p2, p3, p4, p5);
        // The midpoint between the third and fourth line points: x 10 and 30 give 20. It counts
        // only if the hit test finds this work there, because the mouse events below have to land
        // on it.
        middle = TPosition2D((p3.x + p4.x) / 2.0, p3.y);
        if (Document().GetWorkAtPoint(middle) == each) {
            work = each;
            break;
        }
    }
    ASSERT_NE(work, nullptr);
    // Kept to compare addresses after the cut.
    const Tvertex *oldEnd = work->GetEndVertex();
    const int works = Document().GetWorkCount();
    program.Window().GetButton(QStringLiteral("delbut"))->click();
    ASSERT_NE(dynamic_cast<TDeleteCmd *>(program.Window().GetCurrentTool()), nullptr);
    bool answered = false;
    AnswerWhenShown([&](QWidget *modal) {
        // Shows that the dialog really opened; without it, the checks in this function could be
        // skipped unnoticed.
        answered = true;
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("删除工作"));
        EXPECT_EQ(modal->findChild<QCheckBox *>(QStringLiteral("chkedge"))->text(), work->GetWorkName());
        // The click goes to a point near the left edge, where the check mark is, instead of the
        // default centre. Ticking this box must clear the other one, which would delete the work
        // itself.
        QTest::mouseClick(modal->findChild<QCheckBox *>(QStringLiteral("chkbacklink")), Qt::LeftButton, {}, QPoint(6, 10));
        EXPECT_FALSE(modal->findChild<QCheckBox *>(QStringLiteral("chkedge"))->isChecked());
        modal->findChild<QPushButton *>(QStringLiteral("btnok"))->click();
    });

    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(middle));
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    Document().WaitForGeometryPass();

    EXPECT_TRUE(answered);
    // The work must survive with the count unchanged, but end at a different node that nothing
    // leaves.
    EXPECT_EQ(Document().GetWorkCount(), works);
    const std::vector<Tedge *> left = workbands::Works(Document());
    EXPECT_NE(std::find(left.begin(), left.end(), work), left.end());
    EXPECT_NE(work->GetEndVertex(), oldEnd);
    EXPECT_EQ(work->GetEndVertex()->GetOutDegree(), 0);
}

TEST_F(WorkEditDialogsInTheProgram, TheFlowDialogRepeatsASelectedChainOverFloorsAndSections)
{
    // Two plain works in series, the first ending where only the second leaves.
    Tedge *first = nullptr;
    Tedge *second = nullptr;
    for (Tedge *each : workbands::Works(Document())) {
        // Takes the first edge leaving the end node, which is null where the network ends.
        Tedge *next = each->GetEndVertex()->GetFirstOutEdge();
        if (each->IsPlainUnsegmented() && next != nullptr && next->IsPlainUnsegmented()
            && each->GetKindText() == QStringLiteral("实工作") && next->GetKindText() == QStringLiteral("实工作")) {
            first = each;
            second = next;
            break;
        }
    }
    // Both pointers are set together, so this covers the second as well.
    ASSERT_NE(first, nullptr);
    // The names are copied before the flow is built, to serve as the prefixes of the new names.
    const QString a = first->GetWorkName();
    const QString b = second->GetWorkName();
    const int works = Document().GetWorkCount();
    // The flow is built from the selection, so this must come before BuildFlow.
    Document().SetNetworkSelection({first, second});
    FakeNetworkInsert inserts;
    AnswerWhenShown([](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("参数设置"));
        modal->findChild<QLineEdit *>(QStringLiteral("liushuicengnumedit"))->setText(QStringLiteral("2"));
        modal->findChild<QLineEdit *>(QStringLiteral("liushuiduannumedit"))->setText(QStringLiteral("2"));
        modal->findChild<QPushButton *>(QStringLiteral("okbut"))->click();
    });

    EXPECT_EQ(TProgramToolDialogs::Instance().BuildFlow(Document(), inserts), notify::Answer::Ok);
    project->Refresh();

    QStringList names;
    for (Tedge *each : workbands::Works(Document())) {
        for (const QString &start : {a, b})
            if (each->GetWorkName().startsWith(start) && each->GetWorkName() != start)
                names << each->GetWorkName();
    }
    names.sort();
    QStringList expected;
    // Two by two gives four suffixes for each work, eight names in all. Both lists are sorted, so
    // the order in the document does not matter.
    for (const QString &start : {a, b})
        for (const char *suffix : {"1-1", "1-2", "2-1", "2-2"})
            expected << start + QLatin1String(suffix);
    expected.sort();
    EXPECT_EQ(names, expected);
    // Eight works in place of two are six more. The bound is a minimum, which leaves room for
    // connecting works.
    EXPECT_GE(Document().GetWorkCount(), works + 6);
    EXPECT_TRUE(Document().GetNetworkSelection().empty());
    // Recalculated: every work starts no earlier than the node it leaves.
    for (Tedge *each : workbands::Works(Document()))
        EXPECT_GE(each->GetStartDay() + 1e-9, each->GetStartVertex()->GetTime()) << each->GetWorkName().toStdString();
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

TEST(SortDialogInTheProgram, TheSortButtonRenumbersByStartAndHidesDummies)
{
    NotifyRecorder messages;
    TSampleMainWindow program;
    QAction *gantt = program.Window().FindMenuAction(QStringLiteral("显示横道图"));
    ASSERT_NE(gantt, nullptr);
    gantt->trigger();
    Tpertfm *project = program.Window().GetActiveProjectWindow();
    ASSERT_NE(project, nullptr);
    Tpertgra &document = *project->GetDocument();
    ASSERT_EQ(document.GetViewMode(), TViewMode::Gantt);
    bool answered = false;
    // Armed before the button is clicked, since the click does not return until the dialog closes.
    AnswerNextModal([&answered](QWidget *modal) {
        answered = true;
        auto *dialog = dynamic_cast<Tpaixufm *>(modal);
        // A fatal assertion here leaves just this lambda. The flag is set above it, so it tells
        // whether the dialog appeared, not whether the answer ran to its end.
        ASSERT_NE(dialog, nullptr);
        modal->findChild<QRadioButton *>(QStringLiteral("paixumode1"))->click();
        TStringGrid &kinds = dialog->KindGrid();
        // Cells are addressed by column, then row. The loop starts below row 0 and marks the dummy
        // kind with × in column 1, which is what hides those works.
        for (int row = 1; row < kinds.RowCount(); ++row)
            if (kinds.Cell(0, row) == QStringLiteral("虚工作"))
                kinds.SetCell(1, row, QStringLiteral("×"));
        modal->findChild<QPushButton *>(QStringLiteral("okbut"))->click();
    });

    program.Window().GetButton(QStringLiteral("paixubut"))->click();
    document.WaitForGeometryPass();

    ASSERT_TRUE(answered);
    const TListGanttEdgeRow &rows = document.GetGanttRows();
    // With a single row the order check below would prove nothing.
    ASSERT_GT(rows.GetCount(), 1);
    // Below any expected start, so a first work on day 0 passes.
    double previous = -1.0;
    for (int i = 0; i < rows.GetCount(); ++i) {
        const Tedge *work = rows.GetRow(i)->work;
        // Rows without a work, and works that belong to a container or an owner, take no part in
        // the order check.
        if (work == nullptr || work->GetContainer() != nullptr || work->GetOwner() != nullptr)
            continue;
        EXPECT_FALSE(work->IsDummy()) << work->GetWorkName().toStdString();
        // Equal starts are allowed: 0, 0, 2.5 passes, while 2.5 followed by 2.0 fails.
        EXPECT_GE(work->GetStartDay() + 1e-8, previous) << work->GetWorkName().toStdString();
        previous = work->GetStartDay();
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
