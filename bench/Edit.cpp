// Timings of the edits a planner makes all day, on generated projects in a project
// window of 1600 x 1000 on the offscreen platform, each from the action to the
// window painted again with the undo snapshot and the modified mark recorded: the
// work dialog's OK with a new duration for the first work (on a chain it moves every
// later work), the delete dialog's OK on a work, the snapshot alone, and undo and redo. The counters split the time:
// the action itself, the window's refresh, the snapshot and the paint.

#include "BenchMain.h"
#include "BenchWindow.h"
#include "GeneratedProject.h"

#include "app/PertbakListCtr.h"
#include "app/Pertfm.h"
#include "dialogs/work/Fmdelete.h"
#include "dialogs/work/Worktablefm.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/Notify.h"
#include "tools/ToolDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace bench;

// Milliseconds of the phases of an edit, summed over the iterations.
struct TPhases
{
    double action = 0.0;
    double refresh = 0.0;
    double snapshot = 0.0;
    double paint = 0.0;

    void Report(benchmark::State &state) const
    {
        const auto average = [](double ms) { return benchmark::Counter(ms, benchmark::Counter::kAvgIterations); };
        state.counters["action_ms"] = average(action);
        state.counters["refresh_ms"] = average(refresh);
        state.counters["snapshot_ms"] = average(snapshot);
        state.counters["paint_ms"] = average(paint);
    }
};

double Lap(QElapsedTimer &clock)
{
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

// A shown project window on a generated project in the network view, its first
// snapshot recorded as opening records it.
class TEditedWindow
{
public:
    TEditedWindow(Shape shape, int works)
    {
        m_window = std::make_unique<Tpertfm>(&m_host, MakeProject(shape, works));
        m_window->resize(1600, 1000);
        m_window->show();
        QApplication::processEvents();
        Document().SetViewMode(TViewMode::TimeScaledLogicNetwork);
        m_window->RecalculateAndRefresh();
        WaitForPaint(PaintCounter - 1);
        m_window->PushSnapshot();
    }

    Tpertfm &Window() const { return *m_window; }
    Tpertgra &Document() const { return *m_window->GetDocument(); }

    // A dialog's OK button pressed, then the edit path after it: the refresh, the
    // snapshot, the repaint; false when no paint came.
    bool ConfirmAndCommit(QDialog &dialog, const QString &okButton, TPhases &phases)
    {
        QElapsedTimer clock;
        clock.start();
        dialog.findChild<QPushButton *>(okButton)->click();
        phases.action += Lap(clock);
        const std::int32_t paints = PaintCounter;
        m_window->Refresh();
        phases.refresh += Lap(clock);
        m_window->PushSnapshot();
        phases.snapshot += Lap(clock);
        m_window->RepaintPaintBox();
        const bool painted = WaitForPaint(paints);
        phases.paint += Lap(clock);
        return painted;
    }

private:
    TBenchHost m_host;
    std::unique_ptr<Tpertfm> m_window;
};

void SetCounters(benchmark::State &state, int works)
{
    state.SetItemsProcessed(state.iterations() * works);
}

void Arguments(benchmark::internal::Benchmark *b)
{
    for (int shape : {Chain, Fan, Layered})
        for (int works : {1000, 10000, 100000})
            b->Args({shape, works});
    // The fan as a planner draws it, whose two nodes carry every work.
    for (int works : {1000, 5000, 10000, 50000, 100000})
        b->Args({PlannedFan, works});
    b->Unit(benchmark::kMillisecond);
}

// The first work of the project takes 3 days more and then 3 days less by turns, in
// the work-properties dialog opened on it in edit mode, confirmed with "确定".
void BM_WorkDialogOk(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    Tedge *work = shown.Document().GetVertices().front()->GetFirstOutEdge();
    const double duration = work->GetDuration();
    const TPosition2D point(10, 10);
    TPhases phases;
    bool longer = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = std::make_unique<TWorktablefmCtr>(
            7, shown.Window().GetHeader(), &shown.Document(), work, nullptr, point, point, point);
        auto dialog = std::make_unique<Tworktablefm>(controller.get());
        // Shown, it fills its boxes from the work.
        dialog->show();
        QApplication::processEvents();
        const int requested = int(duration) + (longer ? 3 : 0);
        dialog->findChild<QLineEdit *>(QStringLiteral("edtWorkdur"))->setText(QString::number(requested));
        longer = !longer;
        state.ResumeTiming();
        const bool painted = shown.ConfirmAndCommit(*dialog, QStringLiteral("okbtn"), phases);
        state.PauseTiming();
        dialog.reset();
        controller.reset();
        if (!painted || work->GetDuration() != requested) {
            state.SkipWithError(painted ? "the dialog did not change the duration" : "the window did not paint");
            break;
        }
        state.ResumeTiming();
    }
    phases.Report(state);
    SetCounters(state, int(state.range(1)));
}

// A work in the middle of the node list deleted in the delete dialog, confirmed with
// "确定"; the undo that brings it back goes untimed.
void BM_DeleteWork(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    const std::size_t middle = shown.Document().GetVertices().size() / 2;
    TPhases phases;
    for (auto _ : state) {
        state.PauseTiming();
        Tedge *work = shown.Document().GetVertices()[middle]->GetFirstOutEdge();
        const int works = shown.Document().GetWorkCount();
        auto dialog = std::make_unique<TDeletefm>(&shown.Document(), work);
        TDeleteChoice choice;
        choice.work = true;
        dialog->CheckBoxes(choice);
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();
        const bool painted = shown.ConfirmAndCommit(*dialog, QStringLiteral("btnok"), phases);
        state.PauseTiming();
        dialog.reset();
        const bool deleted = shown.Document().GetWorkCount() < works;
        const std::int32_t paints = PaintCounter;
        shown.Window().Undo();
        WaitForPaint(paints);
        if (!painted || !deleted) {
            state.SkipWithError(painted ? "the dialog deleted nothing" : "the window did not paint");
            break;
        }
        state.ResumeTiming();
    }
    phases.Report(state);
    SetCounters(state, int(state.range(1)));
}

// The snapshot of a modified document, as the edit path records it.
void BM_Snapshot(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        shown.Document().SetModified(true);
        shown.Window().PushSnapshot();
    }
    SetCounters(state, int(state.range(1)));
}

// Undo and redo by turns between the project and the project with the first work
// 3 days longer, each until the window has painted the other one.
void BM_UndoRedo(benchmark::State &state)
{
    TEditedWindow shown(Shape(state.range(0)), int(state.range(1)));
    Tedge *work = shown.Document().GetVertices().front()->GetFirstOutEdge();
    work->SetDuration(work->GetDuration() + 3, shown.Document(), true);
    shown.Document().SetModified(true);
    shown.Window().PushSnapshot();
    bool undo = true;
    for (auto _ : state) {
        const std::int32_t paints = PaintCounter;
        if (undo)
            shown.Window().Undo();
        else
            shown.Window().Redo();
        undo = !undo;
        if (!WaitForPaint(paints)) {
            state.SkipWithError("the window did not paint");
            break;
        }
    }
    SetCounters(state, int(state.range(1)));
}

// A longer chain as well: every later work moves.
BENCHMARK(BM_WorkDialogOk)->Apply(Arguments)->Args({Chain, 300000});
BENCHMARK(BM_DeleteWork)->Apply(Arguments);
BENCHMARK(BM_Snapshot)->Apply(Arguments);
BENCHMARK(BM_UndoRedo)->Apply(Arguments);

} // namespace

int main(int argc, char **argv)
{
    bench::QuietSizeHints();
    // A message the dialog would show is answered at once.
    notify::setSink([](const notify::Message &) { return notify::Answer::Ok; });
    return bench::RunOffscreen<QApplication>(argc, argv);
}
