/*
 * Runs the whole main window with a sample project and follows one added work from the document to
 * the pixels on screen. The work is added beside an existing one, the project is recalculated, and
 * the view is switched to the Gantt chart through its menu entry. The test then checks the row
 * order, the lookup of a work by point and finally the painted bar in the back buffer.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The program's main window with the sample project open; dialogs answer Cancel.
class AddWorkInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the window exists, so that a dialog raised during start or opening is
        // answered at once instead of waiting for a user.
        notify::setModalSink([](const QString &, const notify::ModalShow &) { return notify::Answer::Cancel; });
        window = std::make_unique<TfmPertMain>();
        window->GetWebTimer()->stop();
        window->show();
        window->GetController().OpenFile(QStringLiteral(LC_SAMPLE_PROJECT));
        project = window->GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        Document().WaitForGeometryPass();
    }

    void TearDown() override
    {
        // The window goes first while the sink is still set, so a dialog raised on closing is
        // answered too. The project pointer must not be used after this.
        window.reset();
        notify::setModalSink({});
    }

    Tpertgra &Document() const { return *project->GetDocument(); }

    std::unique_ptr<TfmPertMain> window;
    Tpertfm *project = nullptr;
};

} // namespace

TEST_F(AddWorkInTheProgram, AParallelWorkBecomesAGanttRowInItsOrderWithItsBarDrawn)
{
    Tedge *beside = nullptr;
    std::vector<Tedge *> works;
    Document().CollectEdges(works);
    // The first work longer than one day that is not a milestone, so that the added work, with the
    // same start and duration, gets a bar wide enough to measure.
    for (Tedge *work : works)
        if (!beside && work->GetDuration() > 1 && !work->IsMilestone())
            beside = work;
    ASSERT_NE(beside, nullptr);
    Tworkdata record;
    record.SetName(QStringLiteral("并行工作"));
    record.SetStart(beside->GetStartDay());
    record.SetDuration(beside->GetDuration());
    std::uint8_t flag = 0;

    Tedge *added = Document().AddWorkParallel(beside, record, flag);
    ASSERT_NE(added, nullptr);
    project->RecalculateAndRefresh();
    QAction *gantt = window->FindMenuAction(QStringLiteral("显示横道图"));
    ASSERT_NE(gantt, nullptr);
    gantt->trigger();
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    Document().WaitForGeometryPass();
    QApplication::processEvents();

    // The rows go by order number: the new work comes after every work numbered before it.
    const Tgantt &chart = Document().GetGantt();
    const int row = chart.GetRowIndexOfEdge(added);
    ASSERT_GE(row, 0);
    std::vector<Tedge *> topLevel;
    Document().CollectEdges(topLevel);
    for (Tedge *work : topLevel) {
        const int other = chart.GetRowIndexOfEdge(work);
        // Works without a row in the chart give a negative index and are passed over.
        if (other >= 0 && work != added)
            EXPECT_EQ(other < row, work->GetOrderNo() < added->GetOrderNo()) << work->GetWorkName().toStdString();
    }

    // Scroll the row into the viewport; the back buffer holds the viewport's pixels.
    const TGanttEdgeRow &shown = *chart.GetRow(row);
    const double top = shown.position.y;
    const double bottom = top + shown.GetHeight();
    const double from = Document().ProjectDayToX(added->GetStartDay());
    const double to = Document().ProjectDayToX(added->GetStartDay() + added->GetDuration());
    EXPECT_EQ(Document().GetWorkAtPoint(TPosition2D((from + to) / 2, (top + bottom) / 2)), added);
    QScrollBar *vertical = project->GetVerticalScrollBar();
    // Puts the row about 200 pixels below the top of the viewport, as far as the scroll range
    // allows. Without this the row could lie outside the back buffer and no pixel would count.
    vertical->setValue(int(project->WorldToScreen(TPosition2D(from, top)).y) - 200);
    project->RepaintPaintBox();
    // Bright pixels (the bar and its name) over the work's days, few beside them.
    const auto brightPixels = [&](double x1, double x2) {
        const TPosition2D a = project->WorldToScreen(TPosition2D(x1, top));
        const TPosition2D b = project->WorldToScreen(TPosition2D(x2, bottom));
        const QPoint scroll(project->GetHorizontalScrollBar()->value(), vertical->value());
        const QImage &buffer = project->GetBackBuffer();
        int count = 0;
        // WorldToScreen gives positions on the whole scrolled area, so the scroll offsets are
        // taken off to index the buffer. Points outside the buffer count as not bright.
        for (int y = int(a.y) - scroll.y(); y < int(b.y) - scroll.y(); ++y)
            for (int x = int(a.x) - scroll.x(); x < int(b.x) - scroll.x(); ++x)
                if (buffer.valid(x, y) && buffer.pixelColor(x, y).lightness() > 160)
                    ++count;
        return count;
    };
    // The second area has the same size and starts one bar length after the bar ends. The bar must
    // have more than four times its bright pixels plus 20, so at least 21 even when the other area
    // has none.
    EXPECT_GT(brightPixels(from, to), 4 * brightPixels(to + (to - from), to + 2 * (to - from)) + 20);
}
