/*
 * Plays mouse gestures on the real main window and checks the outcome in the document and in the
 * painted back buffer. SetUp installs the dialog sinks, opens the sample project and keeps its
 * project window; the tests reach everything through that pointer, so they assert it before use. A
 * test picks a spot in world coordinates or pixels, drags there, and converts the dragged pixels
 * back to world coordinates to work out the expected result.
 */
#include "annotate/PertPicture.h"
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "gantt/Gantt.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "tools/CreateBiaozhu.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The program's main window with the sample project open; file dialogs name
// `chosenFile`, modal dialogs are cancelled.
class ObjectToolsInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sinks go in before the window exists, so a dialog raised while it is built or while
        // the file opens is answered here and does not block the run.
        notify::setModalSink([](const QString &, const notify::ModalShow &) { return notify::Answer::Cancel; });
        notify::setFileSink([this](const notify::FileRequest &) { return chosenFile; });
        window = std::make_unique<TfmPertMain>();
        // Stopped early so that no tick of this timer can fire in the middle of a test.
        window->GetWebTimer()->stop();
        window->show();
        window->GetController().OpenFile(QStringLiteral(LC_SAMPLE_PROJECT));
        project = window->GetActiveProjectWindow();
    }

    void TearDown() override
    {
        // Destroyed while the sinks are still installed, so a question asked on closing still gets
        // an answer. `project` must not be used after this.
        window.reset();
        // Qt keeps override cursors on a stack and one restore pops one entry, hence the loop; a
        // leftover cursor would carry over into the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        notify::setModalSink({});
        // The file sink captured `this`, so it has to be gone before the fixture is.
        notify::setFileSink({});
    }

    void Trigger(const QString &caption)
    {
        QAction *action = window->FindMenuAction(caption);
        // A failed ASSERT here leaves this helper alone and the calling test runs on, so callers
        // assert the resulting view mode themselves.
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    Tpertgra &Document() const { return *project->GetDocument(); }

    QPoint ToPaintBox(const TPosition2D &world) const
    {
        const TPosition2D screen = project->WorldToScreen(world);
        // The cast drops the fraction of a pixel. Tests therefore compute expected values from
        // ToWorld() of the pixel used, not from the world point they began with.
        return QPoint(int(screen.x), int(screen.y));
    }

    TPosition2D ToWorld(const QPoint &point) const { return project->ScreenToWorld(TPosition2D(point.x(), point.y())); }

    // A press at `from`, moves half-way and to `to`, and the release there.
    void Drag(const QPoint &from, const QPoint &to) const
    {
        QWidget *paintBox = project->GetPaintBox();
        // Moving there before the press lets code that reacts to hovering see the position first.
        QTest::mouseMove(paintBox, from);
        QTest::mousePress(paintBox, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(paintBox, (from + to) / 2);
        QTest::mouseMove(paintBox, to);
        QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, to);
    }

    NotifyRecorder messages;
    // Empty until a test sets it; a file request then gets no name back.
    std::optional<QString> chosenFile;
    std::unique_ptr<TfmPertMain> window;
    Tpertfm *project = nullptr;
};

} // namespace

TEST_F(ObjectToolsInTheProgram, AGanttColumnEdgeDraggedFortyPixelsWidensTheColumn)
{
    ASSERT_NE(project, nullptr);
    Trigger(QStringLiteral("显示横道图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    Tgantt &chart = Document().GetGantt();
    std::vector<int> shown;
    for (std::size_t i = 0; i < chart.columns.size(); ++i)
        if (chart.columns[i].shown)
            shown.push_back(int(i));
    ASSERT_GE(shown.size(), 3u);
    const int column = shown[2];
    // Hidden columns take no room, so the column's left edge is the chart origin plus the widths
    // of the visible columns before it.
    double left = chart.GetOriginX();
    for (int i = 0; i < column; ++i)
        if (chart.columns[std::size_t(i)].shown)
            left += MmToScreenPixels(chart.columns[std::size_t(i)].width);
    const double right = left + MmToScreenPixels(chart.columns[std::size_t(column)].width);
    const QPoint edge = ToPaintBox(TPosition2D(right, chart.GetOriginY() + 5.0));
    const QPoint to = edge + QPoint(40, 0);

    Drag(edge, to);

    // The new width runs from the column's left edge to the drop point, in whole millimetres. The
    // 1e-9 keeps floating-point error from pulling a value just below a rounding boundary.
    const double expected = RoundToDecimals(ScreenPixelsToMm(ToWorld(to).x - left) + 1e-9, 0);
    EXPECT_DOUBLE_EQ(chart.columns[std::size_t(column)].width, expected);
    // Without this the test could pass on a drag too short to change the rounded width.
    EXPECT_GT(expected, RoundToDecimals(ScreenPixelsToMm(right - left) + 1e-9, 0));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ObjectToolsInTheProgram, ThePictureButtonPlacesTheChosenPictureStretchedIntoTheDraggedBoxAndADragMovesIt)
{
    ASSERT_NE(project, nullptr);
    QTemporaryDir folder;
    QImage source(8, 6, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    const QString path = folder.filePath(QStringLiteral("blue.png"));
    ASSERT_TRUE(source.save(path));
    chosenFile = path;

    QToolButton *button = window->GetButton(QStringLiteral("btnPicture"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_NE(dynamic_cast<CCreatePertpic *>(window->GetCurrentTool()), nullptr);
    // The Gantt chart and the network keep separate picture lists, so the one for the view the
    // sample opened in has to be watched.
    auto &pictures = Document().GetViewMode() == TViewMode::Gantt ? Document().GetGantt().pictures : Document().GetPictures();
    const std::size_t before = pictures.size();

    const QPoint from(200, 150);
    const QPoint to(320, 230);
    Drag(from, to);

    ASSERT_EQ(pictures.size(), before + 1);
    const TPertPicture &placed = *pictures.back();
    // The stored picture keeps its 8 by 6 pixels; the stretching to the 120 by 80 box shows in the
    // painted result alone.
    EXPECT_EQ(placed.GetPicture().size(), QSize(8, 6));
    EXPECT_EQ(placed.GetExtension(), QStringLiteral(".bmp"));
    const QImage &shown = project->GetBackBuffer();
    // The points lie 5 to 10 pixels inside three corners of the box, so a picture drawn at its own
    // small size would miss two of them.
    for (const QPoint inside : {QPoint(205, 155), QPoint(210, 225), QPoint(315, 225)})
        EXPECT_EQ(shown.pixelColor(inside), QColor(0, 0, 255)) << inside.x() << "," << inside.y();
    EXPECT_NE(shown.pixelColor(QPoint(330, 190)), QColor(0, 0, 255));

    // Over the picture the window's hover tool takes the drag and moves it.
    const TPosition2D placedAt = placed.GetPosition();
    const QPoint grab(240, 170);
    const QPoint drop = grab + QPoint(60, 40);
    Drag(grab, drop);
    const TPosition2D shift = ToWorld(drop) - ToWorld(grab);
    EXPECT_NEAR(placed.GetPosition().x, placedAt.x + shift.x, 1e-6);
    EXPECT_NEAR(placed.GetPosition().y, placedAt.y + shift.y, 1e-6);
    // The table's texts are drawn over it; these points lie between them.
    for (const QPoint inside : {QPoint(265, 195), QPoint(355, 205)})
        EXPECT_EQ(project->GetBackBuffer().pixelColor(inside), QColor(0, 0, 255)) << inside.x() << "," << inside.y();
    EXPECT_TRUE(messages.empty());
}

TEST_F(ObjectToolsInTheProgram, ASelectedWorksNameLabelIsDraggedInTheNetwork)
{
    ASSERT_NE(project, nullptr);
    Trigger(QStringLiteral("显示横道图"));
    Trigger(QStringLiteral("显示网络图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    std::vector<Tedge *> works;
    Document().CollectAllEdges(works);
    Tedge *work = nullptr;
    for (Tedge *candidate : works) {
        const TIntRect rect = candidate->GetNameLabelRect(Document());
        const QPoint middle = ToPaintBox(TPosition2D((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0));
        // The label must be wide enough to grab and its middle must lie inside the paint box,
        // where the mouse events are sent.
        if (candidate->GetWorkData() && rect.right - rect.left > 30 && project->GetPaintBox()->rect().contains(middle)) {
            work = candidate;
            break;
        }
    }
    ASSERT_NE(work, nullptr);
    Document().SetNetworkSelection({work});
    const TIntRect label = work->GetNameLabelRect(Document());
    const QPoint grab = ToPaintBox(TPosition2D((label.left + label.right) / 2.0, (label.top + label.bottom) / 2.0));
    const QPoint drop = grab + QPoint(30, 20);

    Drag(grab, drop);

    EXPECT_EQ(work->GetWorkData()->GetNamePosition(), 7);
    TPosition2D topLeft, bottomRight;
    work->GetStoredLabelRect(work->GetRowY(Document()), topLeft, bottomRight);
    const TPosition2D shift = ToWorld(drop) - ToWorld(grab);
    // The label rectangle is in integers while the shift has fractions, hence a tolerance of one
    // unit.
    EXPECT_NEAR(topLeft.x, label.left + shift.x, 1.0);
    EXPECT_NEAR(topLeft.y, label.top + shift.y, 1.0);
    EXPECT_TRUE(messages.empty());
}
