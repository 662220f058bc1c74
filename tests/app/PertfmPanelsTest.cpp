/*
 * Runs the project window inside the whole main window, on a temporary copy of the sample project.
 * SetUp opens the copy and keeps pointers to the active window and its document. The tests then
 * trigger menu commands, click in the panels, close the window or switch between two windows, and
 * compare what is shown with the document. Questions and error boxes go to a recorder, which gives
 * the prepared answer; that answer has to be set before the call that asks.
 */
#include "app/PertMainTools.h"
#include "app/Pertfm.h"

#include "foundation/widgets/StringGridView.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A copy of the sample project open in a shown main window.
class SidePanelsInTheProgram : public ::testing::Test
{
protected:
    // Each step needs the one before, so a failed assertion ends the setup, and the test body is
    // then not run.
    void SetUp() override
    {
        project = files.path(QStringLiteral("project.prt"));
        ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
        sample = std::make_unique<TSampleMainWindow>(project);
        window = sample->Window().GetActiveProjectWindow();
        ASSERT_NE(window, nullptr);
        document = window->GetDocument();
        ASSERT_NE(document, nullptr);
    }

    // Declared first and so destroyed last, after the main window that has the project open.
    ScopedProgramFiles files;
    NotifyRecorder messages;
    QString project;
    std::unique_ptr<TSampleMainWindow> sample;
    // Borrowed from the sample window. Once a close is accepted the window has no document, and
    // the pointer kept below must not be used again.
    Tpertfm *window = nullptr;
    Tpertgra *document = nullptr;
};

} // namespace

TEST_F(SidePanelsInTheProgram, TheWorkListShowsTheGanttRowsAndAClickSelectsTheRowsWork)
{
    ASSERT_FALSE(window->IsWorkPanelShown());
    QAction *workList = sample->Window().FindMenuAction(QStringLiteral("工作列表"));
    ASSERT_NE(workList, nullptr);
    workList->trigger();
    // Lets the panel be laid out before cell positions are taken from it.
    QApplication::processEvents();
    ASSERT_TRUE(window->IsWorkPanelShown());
    const TListGanttEdgeRow &rows = window->GetHeader()->GetGanttRows();
    // The click below goes to the third work, so the list must be long enough.
    ASSERT_GT(rows.GetCount(), 3);
    const TStringGrid &grid = window->GetWorkGrid();
    // One header row stands above the works: grid row 3 shows GetRow(2).
    EXPECT_EQ(grid.RowCount(), rows.GetCount() + 1);
    EXPECT_FALSE(grid.Cell(0, 0).isEmpty() && grid.Cell(1, 0).isEmpty());

    TStringGridView *view = window->GetWorkGridView();
    int column = 0;
    // A column of width 0 has no area to click, so the first visible one is taken.
    while (column < grid.ColCount() && grid.ColWidth(column) == 0)
        ++column;
    const QRect cell = view->CellRect(column, 3);
    // Sent to the viewport, whose coordinates the cell's rectangle uses.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    const std::vector<Tedge *> selected = document->GetSelectedWorks();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), rows.GetRow(2)->work);
    view->grab().save(QStringLiteral("/tmp/t9_worklist.png"));
    window->grab().save(QStringLiteral("/tmp/t9_projectwindow.png"));

    // The same menu item switches the panel off again.
    workList->trigger();
    EXPECT_FALSE(window->IsWorkPanelShown());
}

TEST_F(SidePanelsInTheProgram, ResourceUseOpensTheConflictPanelWithItsCount)
{
    QAction *action = sample->Window().FindMenuAction(QStringLiteral("资源使用状况"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(window->IsResourcePanelShown());
    EXPECT_TRUE(window->GetConflictCountLabel()->text().startsWith(QStringLiteral("资源冲突数量为：")));
    const TStringGrid &grid = window->GetResourceGrid();
    const int last = grid.ColCount() - 1;
    // Without conflicts only the header row may be there, and no row is left to check.
    if (grid.RowCount() > 1) {
        EXPECT_EQ(grid.CurrentRow(), 1);
        // The last column holds 0 in the first row and -1 in those below: with four grid rows, row
        // 1 has 0 and rows 2 and 3 have -1.
        EXPECT_EQ(grid.Cell(last, 1), QStringLiteral("0"));
        for (int row = 2; row < grid.RowCount(); ++row)
            EXPECT_EQ(grid.Cell(last, row), QStringLiteral("-1")) << row;
    }
    window->grab().save(QStringLiteral("/tmp/t9_resourcepanel.png"));
    window->btnCloseResConflictClick();
    EXPECT_FALSE(window->IsResourcePanelShown());
}

// The close question of a changed project, by its answer.
TEST_F(SidePanelsInTheProgram, ClosingAChangedProjectAsks)
{
    // Read in a scope of its own, so the file is closed again before the window is asked to close.
    const QByteArray before = [&] {
        QFile file(project);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    document->SetModified(true);

    // Cancel refuses the close and leaves both the document and its mark as they were.
    messages.answerWith(notify::Answer::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("是否保存") + window->windowTitle() + QStringLiteral("?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("退出"));
    EXPECT_EQ(window->GetDocument(), document);
    EXPECT_TRUE(document->IsModified());

    // No closes the window and drops the change: the file must hold the same bytes as before.
    messages.answerWith(notify::Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->GetDocument(), nullptr);
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(SidePanelsInTheProgram, ASaveThatFailsKeepsTheWindowOpenAndTheProjectChanged)
{
    document->SetModified(true);
    // A folder of that name stands where the file would be written.
    const QString blocked = files.path(QStringLiteral("blocked.prt"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // Only the path to save to changes; the project stays the one opened in SetUp.
    document->SetFileName(blocked);
    messages.answerWith(notify::Answer::Yes);
    // An assertion, because the lines below read the document, which an accepted close would have
    // taken away.
    ASSERT_FALSE(window->close());
    EXPECT_EQ(window->GetDocument(), document);
    EXPECT_TRUE(document->IsModified());
    // The question comes first, and the failed save adds at least one more message.
    EXPECT_GE(messages.messages().size(), 2u);
}

TEST_F(SidePanelsInTheProgram, ActivatingAProjectWindowClosesTheCoverAndSwitchesToItsView)
{
    const QString second = files.path(QStringLiteral("second.prt"));
    ASSERT_TRUE(QFile::copy(project, second));
    sample->Window().GetController().OpenFile(second);
    Tpertfm *other = sample->Window().GetActiveProjectWindow();
    ASSERT_NE(other, window);
    QMdiArea *area = sample->Window().GetMdiArea();
    QMdiSubWindow *first = nullptr;
    QMdiSubWindow *next = nullptr;
    // The conditional picks the variable to assign: the sub-window holding the first project goes
    // to first, the other to next.
    for (QMdiSubWindow *child : area->subWindowList())
        (child->widget() == window ? first : next) = child;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
    QWidget *viewCombo = sample->Window().GetViewCombo();

    // The first in a network view, the other in the resource Gantt chart.
    document->SetViewMode(TViewMode::TimeScaledLogicNetwork);
    other->GetDocument()->SetViewMode(TViewMode::ResourceGantt);
    CoverWindow() = new QWidget;
    // Turns null when the widget is deleted, so the check below proves the cover was destroyed and
    // not merely forgotten.
    const QPointer<QWidget> cover = CoverWindow();
    area->setActiveSubWindow(first);
    EXPECT_EQ(CoverWindow(), nullptr);
    EXPECT_TRUE(cover.isNull());
    // Asked relative to the main window, so the answer doesn't depend on that window being shown
    // itself.
    EXPECT_TRUE(viewCombo->isVisibleTo(&sample->Window()));

    area->setActiveSubWindow(next);
    // Activation takes up the view the document is in and doesn't change it.
    EXPECT_TRUE(other->GetDocument()->IsResourceGanttMode());

    other->GetDocument()->SetViewMode(TViewMode::Gantt);
    // Leaves the window first, since activating the one already active would switch nothing.
    area->setActiveSubWindow(first);
    area->setActiveSubWindow(next);
    EXPECT_EQ(other->GetDocument()->GetViewMode(), TViewMode::Gantt);
    // The view box belongs to the network views, so it is hidden again for the Gantt chart.
    EXPECT_FALSE(viewCombo->isVisibleTo(&sample->Window()));
}
