// Timings of the project window on generated projects, shown at 1600 x 1000 on the
// offscreen platform: opening a project file's image into a new window as the main
// window opens a file, a zoom step as the toolbar's zoom buttons make it, a page
// step of the vertical scroll bar, and a switch between the network and the Gantt
// chart as the view commands make it, each until the window has painted (again).

#include "BenchMain.h"
#include "BenchWindow.h"
#include "GeneratedProject.h"

#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "tools/PertCommand.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace bench;

// The views by the numbers the file stores, as the benchmarks' arguments carry them.
enum View { GanttView = 0, NetworkView = 1 };

// A shown project window of 1600 x 1000 on a generated project in the view.
class TShownWindow
{
public:
    TShownWindow(Shape shape, int works, int view)
    {
        m_window = std::make_unique<Tpertfm>(&m_host, MakeProject(shape, works));
        m_window->resize(1600, 1000);
        m_window->show();
        QApplication::processEvents();
        SwitchTo(view);
    }

    Tpertfm &Window() const { return *m_window; }

    // LC_BENCH_PNG=<prefix> keeps each window painted, to look at or compare:
    // <prefix>v<view>-z<zoom>-<horizontal>-<vertical>.png.
    bool Kept(bool painted) const
    {
        static const QString keptAs = qEnvironmentVariable("LC_BENCH_PNG");
        if (painted && !keptAs.isEmpty())
            m_window->GetBackBuffer().save(keptAs
                + QStringLiteral("v%1-z%2-%3-%4.png")
                      .arg(ViewModeToFile(m_window->GetDocument()->GetViewMode()))
                      .arg(m_window->GetZoom())
                      .arg(m_window->GetHorizontalScrollBar()->value())
                      .arg(m_window->GetVerticalScrollBar()->value()));
        return painted;
    }

    // As the view commands switch: the view, 100 %, a recalculation and refresh.
    bool SwitchTo(int view)
    {
        const std::int32_t paints = PaintCounter;
        m_host.SwitchView(m_window->GetDocument(), ViewModeFromFile(view));
        m_window->ZoomTo100At(TPosition2D(0.0, 0.0));
        m_window->RecalculateAndRefresh();
        return Kept(WaitForPaint(paints));
    }

    // As the toolbar's zoom buttons do: about the middle of the visible part.
    bool Zoom(bool in)
    {
        const std::int32_t paints = PaintCounter;
        const QAbstractScrollArea *box = m_window->GetScrollBox();
        const TPosition2D middle(box->width() / 2.0 + m_window->GetHorizontalScrollBar()->value(),
            box->height() / 2.0 + m_window->GetVerticalScrollBar()->value());
        const TPosition2D centre = m_window->ScreenToWorld(middle);
        if (in)
            m_window->ZoomInAt(centre);
        else
            m_window->ZoomOutAt(centre);
        return Kept(WaitForPaint(paints));
    }

    // A click into the vertical scroll bar's trough, below or above the handle.
    bool PageStep(bool down)
    {
        const std::int32_t paints = PaintCounter;
        m_window->GetVerticalScrollBar()->triggerAction(
            down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        return Kept(WaitForPaint(paints));
    }

private:
    TBenchHost m_host;
    std::unique_ptr<Tpertfm> m_window;
};

void Arguments(benchmark::internal::Benchmark *b)
{
    for (int view : {NetworkView, GanttView}) {
        for (int shape : {Chain, Fan, Layered})
            for (int works : {1000, 10000, 100000})
                b->Args({view, shape, works});
        for (int works : {1000, 5000, 10000, 50000, 100000})
            b->Args({view, PlannedFan, works});
    }
    b->Unit(benchmark::kMillisecond);
}

// Zooms in and out by turns.
void BM_ZoomStep(benchmark::State &state)
{
    TShownWindow shown(Shape(state.range(1)), int(state.range(2)), int(state.range(0)));
    bool in = true;
    for (auto _ : state) {
        if (!shown.Zoom(in))
            state.SkipWithError("the window did not paint");
        in = !in;
    }
}

// Pages down to the end of the drawing and back up again.
void BM_ScrollStep(benchmark::State &state)
{
    TShownWindow shown(Shape(state.range(1)), int(state.range(2)), int(state.range(0)));
    const QScrollBar *bar = shown.Window().GetVerticalScrollBar();
    bool down = true;
    for (auto _ : state) {
        if (down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum())
            down = !down;
        if (!shown.PageStep(down))
            state.SkipWithError("the window did not paint");
    }
}

// The switch into the view from the other one; the switch back goes untimed.
void BM_ViewSwitch(benchmark::State &state)
{
    const int view = int(state.range(0));
    const int other = view == NetworkView ? GanttView : NetworkView;
    TShownWindow shown(Shape(state.range(1)), int(state.range(2)), other);
    for (auto _ : state) {
        if (!shown.SwitchTo(view))
            state.SkipWithError("the window did not paint");
        state.PauseTiming();
        shown.SwitchTo(other);
        state.ResumeTiming();
    }
}

// Opens the image of a project saved in the view into a new window, as the main
// window opens a file, until the window has painted; closing it goes untimed.
void BM_OpenWindow(benchmark::State &state)
{
    auto saved = MakeProject(Shape(state.range(1)), int(state.range(2)));
    saved->SetViewMode(ViewModeFromFile(int(state.range(0))));
    const QByteArray image = WriteProjectFile(*saved);
    saved.reset();
    TBenchHost host;
    for (auto _ : state) {
        const std::int32_t paints = PaintCounter;
        auto document = std::make_unique<Tpertgra>();
        if (!TPertHeader(document.get()).LoadFromBytes(image, QString(), false))
            state.SkipWithError("the file image did not open");
        Tpertgra *opened = document.get();
        auto window = std::make_unique<Tpertfm>(&host, std::move(document));
        window->resize(1600, 1000);
        opened->Refresh();
        window->Refresh();
        window->PushSnapshot();
        window->RepaintPaintBox();
        opened->SetModified(false);
        window->show();
        if (!WaitForPaint(paints))
            state.SkipWithError("the window did not paint");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void OpenArguments(benchmark::internal::Benchmark *b)
{
    for (int view : {NetworkView, GanttView}) {
        for (int shape : {Chain, Fan, Layered})
            b->Args({view, shape, 100000});
        for (int works : {1000, 5000, 10000, 50000, 100000})
            b->Args({view, PlannedFan, works});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OpenWindow)->Apply(OpenArguments);
BENCHMARK(BM_ZoomStep)->Apply(Arguments);
BENCHMARK(BM_ScrollStep)->Apply(Arguments);
BENCHMARK(BM_ViewSwitch)->Apply(Arguments);

} // namespace

int main(int argc, char **argv)
{
    bench::QuietSizeHints();
    return bench::RunOffscreen<QApplication>(argc, argv);
}
