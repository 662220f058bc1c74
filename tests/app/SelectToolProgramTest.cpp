/*
 * Checks the select tool in the main window: a band dragged over the Gantt chart and the cursor
 * shown over the network. The fixture silences dialogs and file requests, opens the sample and
 * afterwards restores the application-wide state. Points are computed in the document's world
 * coordinates and converted to the paint box before mouse events are sent. Results are read from
 * the document, from the pixels of the back buffer and from the program's screen cursor.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "tools/PertCurSor.h"
#include "tools/SelectGanttCmd.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The program's main window with the sample project open and its own tools.
class SelectToolInTheProgram : public ::testing::Test
{
protected:
    // The sinks go in before the window is created, so a dialog or file request during startup is
    // cancelled instead of waiting for a user. The web timer is stopped so that it cannot fire in
    // the middle of a test.
    void SetUp() override
    {
        notify::setModalSink([](const QString &, const notify::ModalShow &) { return notify::Answer::Cancel; });
        notify::setFileSink([](const notify::FileRequest &) -> std::optional<QString> { return std::nullopt; });
        window = std::make_unique<TfmPertMain>();
        window->GetWebTimer()->stop();
        window->show();
        window->GetController().OpenFile(QStringLiteral(LC_SAMPLE_PROJECT));
        project = window->GetActiveProjectWindow();
    }

    // The window is destroyed while the sinks still answer, so closing it cannot stop at a
    // question. Override cursors form an application-wide stack, so they are popped until none is
    // left for the next test to inherit.
    void TearDown() override
    {
        window.reset();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        notify::setModalSink({});
        notify::setFileSink({});
    }

    void Trigger(const QString &caption)
    {
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    Tpertgra &Document() const { return *project->GetDocument(); }

    // A paint-box point a few pixels below the top of the Gantt row.
    QPoint RowPoint(int index, double x) const
    {
        // Scans world heights from 0 to 2999 for the first one inside the row and goes 4 further
        // down, off the border: a row beginning at y 60 gives y 64. If the row is not found, the
        // null point (0, 0) is returned.
        const Tgantt &chart = Document().GetGantt();
        for (int y = 0; y < 3000; ++y)
            if (chart.GetRowIndexAtY(y) == index) {
                const TPosition2D point = project->WorldToScreen(TPosition2D(x, y + 4));
                return QPoint(int(point.x), int(point.y));
            }
        return QPoint();
    }

    // One line of the back buffer across the whole window.
    std::vector<QRgb> Line(int y) const
    {
        const QImage &buffer = project->GetBackBuffer();
        std::vector<QRgb> line;
        for (int x = 0; x < buffer.width(); ++x)
            line.push_back(buffer.pixel(x, y));
        return line;
    }

    NotifyRecorder messages;
    std::unique_ptr<TfmPertMain> window;
    Tpertfm *project = nullptr;
};

} // namespace

TEST_F(SelectToolInTheProgram, ABandDraggedInTheGanttChartSelectsTheRowsItMeets)
{
    ASSERT_NE(project, nullptr);
    window->GetButton(QStringLiteral("selectbut"))->click();
    Trigger(QStringLiteral("显示横道图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    ASSERT_NE(dynamic_cast<TSelectGanttCmd *>(window->GetCurrentTool()), nullptr);
    // Row index 5 serves as the unselected row below, so at least six rows are needed.
    ASSERT_GT(Document().GetGantt().rows.GetCount(), 5);

    const double x = Document().GetGantt().GetOrigin().x + 20.0;
    const QPoint from = RowPoint(1, x);
    const QPoint to = RowPoint(3, x + 150.0);
    const QPoint outside = RowPoint(5, x);
    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, from);
    QTest::mousePress(paintBox, Qt::LeftButton, Qt::NoModifier, from);
    // The halfway move gives the tool a drag in progress before the pointer reaches the final
    // corner.
    QTest::mouseMove(paintBox, (from + to) / 2);
    QTest::mouseMove(paintBox, to);
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, to);

    // Row 2 was neither pressed nor released on; it is selected because the band crosses it.
    EXPECT_EQ(Document().GetGantt().GetSelectedRowIndexes(), (std::vector<int> {1, 2, 3}));
    // The window repainted at the release: the selected rows are drawn highlighted,
    // the others as without a selection.
    const std::vector<QRgb> selectedRow = Line(RowPoint(2, x).y());
    const std::vector<QRgb> otherRow = Line(outside.y());
    // The same two lines are read again without a selection: the one in row 2 must change and the
    // one in row 5 must be identical, so the highlight is confined to the selected rows.
    Document().GetGantt().ClearSelection();
    project->RepaintPaintBox();
    EXPECT_NE(Line(RowPoint(2, x).y()), selectedRow);
    EXPECT_EQ(Line(outside.y()), otherRow);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SelectToolInTheProgram, InTheNetworkTheCursorFollowsWhatLiesUnderThePointer)
{
    ASSERT_NE(project, nullptr);
    window->GetButton(QStringLiteral("selectbut"))->click();
    // Going to the Gantt chart first makes the next command a real switch of view, with the select
    // tool already chosen.
    Trigger(QStringLiteral("显示横道图"));
    Trigger(QStringLiteral("显示网络图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    const Tvertex *node = nullptr;
    for (const auto &each : Document().GetVertices())
        if (each->IsDrawn() && Document().FindVertexAtPoint(each->GetPosition()) == each.get()) {
            node = each.get();
            break;
        }
    ASSERT_NE(node, nullptr);
    const TPosition2D at = project->WorldToScreen(node->GetPosition());
    QWidget *paintBox = project->GetPaintBox();
    // The pointer first rests 25 pixels below the node, where the arrow is expected, and then
    // moves onto it. Seeing both shapes proves that the hand comes from the node and was not set
    // before.
    QTest::mouseMove(paintBox, QPoint(int(at.x), int(at.y) + 25));
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::ArrowCursor));
    QTest::mouseMove(paintBox, QPoint(int(at.x), int(at.y)));
    EXPECT_EQ(TPertCurSor::GetScreenCursor(), TPertCurSor::StandardNumber(Qt::PointingHandCursor));
    EXPECT_TRUE(messages.empty());
}
