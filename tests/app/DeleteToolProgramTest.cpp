#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"
#include "tools/DeleteCmd.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The program's main window with the sample project open in its time-scaled
// network and the delete tool chosen; dialogs answer Cancel.
class DeleteToolInTheProgram : public ::testing::Test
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
        QAction *network = window->FindMenuAction(QStringLiteral("显示网络图"));
        ASSERT_NE(network, nullptr);
        network->trigger();
        ASSERT_EQ(Document().GetViewMode(), 1);
        window->GetButton(QStringLiteral("delbut"))->click();
        ASSERT_NE(dynamic_cast<TDeleteCmd *>(window->GetCurrentTool()), nullptr);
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

    std::vector<Tedge *> Works() const { return workbands::Works(Document()); }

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

TEST_F(DeleteToolInTheProgram, ABandAroundTwoWorksDeletesThemAndTheirUnusedNodesAfterYes)
{
    const auto [first, second] = workbands::TwoInARow(Document());
    ASSERT_NE(first, nullptr);
    const int works = Document().GetWorkCount();
    const QImage before = project->GetBackBuffer();
    const auto [from, to] = workbands::Over(*first, *second);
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
    EXPECT_EQ(Document().GetWorkCount(), works - 2);
    const std::vector<Tedge *> left = Works();
    EXPECT_EQ(std::count(left.begin(), left.end(), first), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), second), 0);
    for (const auto &node : Document().GetVertices())
        EXPECT_FALSE(node->IsIsolated()) << node->number;
    EXPECT_TRUE(Document().selection.empty());
    EXPECT_TRUE(dialogs.empty());
    // The chart was drawn again without them.
    EXPECT_NE(project->GetBackBuffer(), before);
}

TEST_F(DeleteToolInTheProgram, ADoubleClickOnAWorkOpensTheDeleteDialog)
{
    Tedge *work = nullptr;
    for (Tedge *each : Works())
        if (!each->IsDummy()) {
            work = each;
            break;
        }
    ASSERT_NE(work, nullptr);
    TPosition2D p2, p3, p4, p5;
    work->GetLinePoints(p2, p3, p4, p5);
    const TPosition2D middle((p3.x + p4.x) / 2.0, p3.y);
    ASSERT_EQ(Document().GetWorkAtPoint(middle), work);
    const int works = Document().GetWorkCount();

    // As the platform sends it: the first click, then the double click and its release.
    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(middle));
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));

    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(std::all_of(dialogs.begin(), dialogs.end(), [](const QString &name) { return name == "TDeletefm"; }));
    EXPECT_EQ(Document().GetWorkCount(), works);
    EXPECT_TRUE(messages.empty());
}
