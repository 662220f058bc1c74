#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "tools/GanttEditTools.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The program's main window with the sample project open in its Gantt chart;
// dialogs answer Cancel and are recorded by name.
class GanttToolsInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            dialogs.push_back(name);
            return notify::Answer::Cancel;
        });
        notify::setFileSink([](const notify::FileRequest &) -> std::optional<QString> { return std::nullopt; });
        window = std::make_unique<TfmPertMain>();
        window->GetWebTimer()->stop();
        window->show();
        window->GetController().OpenFile(QStringLiteral(LC_SAMPLE_PROJECT));
        project = window->GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        QAction *gantt = window->FindMenuAction(QStringLiteral("显示横道图"));
        ASSERT_NE(gantt, nullptr);
        gantt->trigger();
        ASSERT_EQ(Document().GetViewMode(), 0);
        Document().WaitForGeometryPass();
    }

    void TearDown() override
    {
        window.reset();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        notify::setModalSink({});
        notify::setFileSink({});
    }

    Tpertgra &Document() const { return *project->GetDocument(); }
    TListGanttEdgeRow &Rows() const { return Document().GetGanttRows(); }

    // A point in the table a little below the top of the row.
    TPosition2D InRow(int index) const
    {
        for (double y = 0.0; y < 4000.0; y += 1.0)
            if (Document().GetGantt().GetRowIndexAtY(y) == index)
                return TPosition2D(Document().GetGantt().GetOrigin().x + 20.0, y + 3.0);
        return TPosition2D(-1.0, -1.0);
    }

    // The first of two neighbouring top-level rows of plain works.
    int TwoPlainRows() const
    {
        const auto plain = [&](int i) {
            const TGanttEdgeRow *row = Rows().GetRow(i);
            return row && row->work && !row->GetParentEdge() && !row->work->GetSubplan();
        };
        for (int i = 0; i + 1 < Rows().GetCount(); ++i)
            if (plain(i) && plain(i + 1))
                return i;
        return -1;
    }

    QPoint OnScreen(const TPosition2D &world) const
    {
        const TPosition2D point = project->WorldToScreen(world);
        return QPoint(int(point.x), int(point.y));
    }

    NotifyRecorder messages;
    std::vector<QString> dialogs;
    std::unique_ptr<TfmPertMain> window;
    Tpertfm *project = nullptr;
};

} // namespace

TEST_F(GanttToolsInTheProgram, ADeleteBandOverTwoRowsDeletesBothWorksAfterYes)
{
    window->GetButton(QStringLiteral("delbut"))->click();
    ASSERT_NE(dynamic_cast<TDelGanttCmd *>(window->GetCurrentTool()), nullptr);
    const int first = TwoPlainRows();
    ASSERT_GE(first, 0);
    Tedge *a = Rows().GetRow(first)->work;
    Tedge *b = Rows().GetRow(first + 1)->work;
    const int rows = Rows().GetCount();
    const TPosition2D from = InRow(first);
    const TPosition2D to(from.x + 100.0, InRow(first + 1).y);
    messages.answerWith(notify::Answer::Yes);

    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(from));
    QTest::mousePress(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(from));
    QTest::mouseMove(paintBox, OnScreen(TPosition2D((from.x + to.x) / 2, (from.y + to.y) / 2)));
    QTest::mouseMove(paintBox, OnScreen(to));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(to));
    Document().WaitForGeometryPass();

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?"));
    std::vector<Tedge *> left;
    Document().CollectAllEdges(left);
    EXPECT_EQ(std::count(left.begin(), left.end(), a), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), b), 0);
    EXPECT_EQ(Rows().GetCount(), rows - 2);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(GanttToolsInTheProgram, AnEditDoubleClickOpensTheWorkDialog)
{
    window->GetButton(QStringLiteral("editbut"))->click();
    ASSERT_NE(dynamic_cast<TEditGanttCmd *>(window->GetCurrentTool()), nullptr);
    const TPosition2D at = InRow(TwoPlainRows());
    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(at));
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(at));
    QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(at));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(at));
    EXPECT_EQ(dialogs, (std::vector<QString> {QStringLiteral("Tworktablefm")}));
}

TEST_F(GanttToolsInTheProgram, TheChildWorkAndResourceButtonsMakeTheirTools)
{
    window->GetButton(QStringLiteral("ChildWorkbut"))->click();
    EXPECT_NE(dynamic_cast<TAddChildWorkCmd *>(window->GetCurrentTool()), nullptr);
    window->GetButton(QStringLiteral("resbut"))->click();
    EXPECT_NE(dynamic_cast<TAddResCmd *>(window->GetCurrentTool()), nullptr);
}
