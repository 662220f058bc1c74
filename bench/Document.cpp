// Timings of what a whole document costs: saving it to the file image, opening
// that image, recalculating, the relayout of the network, Gantt, logic and
// single-code views, drawing one window of each, and the resident memory an opened
// document takes per work. The projects are generated: a long chain, a wide fan
// and a layered network with dummy works, named works spread over 100 rows, and a
// fan with one work a row whose split and join nodes carry all of its works.

#include "BenchMain.h"
#include "ChildProcess.h"
#include "GeneratedProject.h"

#include "foundation/PertDrawMode.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/PainterCanvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace bench;

// The view modes as the window switches to them, by the numbers the file stores, as
// the benchmarks' arguments carry them.
enum View { GanttView = 0, NetworkView = 1, LogicView = 2, SingleCodeView = 4 };

bool Open(Tpertgra &doc, const QByteArray &image)
{
    return TPertHeader(&doc).LoadFromBytes(image, QString(), true);
}

// The view laid out as the window does after a switch of view.
void Show(Tpertgra &doc, int view)
{
    doc.SetViewMode(ViewModeFromFile(view));
    doc.Refresh();
    doc.WaitForGeometryPass();
}

// A window's back buffer, kept from one drawing to the next as the window keeps it.
QImage WindowImage()
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(96 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(96 / 0.0254)));
    return image;
}

void DrawWindow(Tpertgra &doc, QImage &image)
{
    image.fill(Qt::white);
    {
        TPainterCanvas canvas(&image);
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, 1600, 1000);
        doc.DrawViewDirect(mode);
    }
    // LC_BENCH_PNG=<prefix> keeps the window drawn, to look at: <prefix><view>.png.
    static const QString keptAs = qEnvironmentVariable("LC_BENCH_PNG");
    if (!keptAs.isEmpty())
        image.save(keptAs + QString::number(ViewModeToFile(doc.GetViewMode())) + ".png");
}

// The sizes of a shape; the planned fan's include the steps between, to show how
// its times grow.
std::vector<int> Sizes(int shape)
{
    if (shape == PlannedFan)
        return {1000, 5000, 10000, 50000, 100000};
    return {1000, 10000, 100000};
}

void Arguments(benchmark::internal::Benchmark *b)
{
    for (int shape : {Chain, Fan, Layered, PlannedFan})
        for (int works : Sizes(shape))
            b->Args({shape, works});
    b->Unit(benchmark::kMillisecond);
}

void ViewArguments(benchmark::internal::Benchmark *b)
{
    for (int view : {NetworkView, GanttView, LogicView, SingleCodeView})
        for (int shape : {Chain, Fan, Layered, PlannedFan})
            for (int works : Sizes(shape))
                b->Args({view, shape, works});
    b->Unit(benchmark::kMillisecond);
}

void SetCounters(benchmark::State &state, int works)
{
    state.SetItemsProcessed(state.iterations() * works);
}

void BM_SaveToBytes(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    qsizetype size = 0;
    const double faultsBefore = MinorFaults();
    for (auto _ : state) {
        const QByteArray image = WriteProjectFile(*doc);
        size = image.size();
        benchmark::DoNotOptimize(image.constData());
    }
    state.counters["bytes_per_work"] = double(size) / double(state.range(1));
    state.counters["faults"] = benchmark::Counter(MinorFaults() - faultsBefore, benchmark::Counter::kAvgIterations);
    SetCounters(state, int(state.range(1)));
}

void BM_OpenFromBytes(benchmark::State &state)
{
    const QByteArray image = WriteProjectFile(*MakeProject(Shape(state.range(0)), int(state.range(1))));
    double faults = 0.0;
    for (auto _ : state) {
        const double faultsBefore = MinorFaults();
        auto doc = std::make_unique<Tpertgra>();
        if (!Open(*doc, image))
            state.SkipWithError("the file image did not open");
        // The document goes untimed.
        state.PauseTiming();
        faults += MinorFaults() - faultsBefore;
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    SetCounters(state, int(state.range(1)));
}

void BM_Recalculation(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        Recalculate(*doc);
    SetCounters(state, int(state.range(1)));
}

void BM_Relayout(benchmark::State &state)
{
    const int view = int(state.range(0));
    auto doc = MakeProject(Shape(state.range(1)), int(state.range(2)));
    Show(*doc, view);
    for (auto _ : state)
        Show(*doc, view);
    SetCounters(state, int(state.range(2)));
}

void BM_DrawWindow(benchmark::State &state)
{
    const int view = int(state.range(0));
    auto doc = MakeProject(Shape(state.range(1)), int(state.range(2)));
    Show(*doc, view);
    QImage window = WindowImage();
    // The first drawing after a relayout indexes the works' boxes, as the window's
    // first paint does (the window bench's view switch times that): this times the
    // drawings of a window that follow, as on a scroll.
    DrawWindow(*doc, window);
    for (auto _ : state)
        DrawWindow(*doc, window);
    SetCounters(state, int(state.range(2)));
}

// One drag step of a block of selected works, a tenth of the project on rows 10 to
// 19, five rows down and back up on the next step: the rows it takes and frees, not
// the relayout that follows.
void BM_MoveSelection(benchmark::State &state)
{
    auto doc = MakeProject(Layered, int(state.range(0)));
    Show(*doc, NetworkView);
    std::vector<Tedge *> block;
    for (const auto &node : doc->GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (work->GetRow() >= 10 && work->GetRow() < 20)
                block.push_back(work);
    bool down = true;
    for (auto _ : state) {
        doc->MoveSelectionToY(block, doc->RowToY(down ? 15 : 10));
        down = !down;
    }
    state.counters["selected"] = double(block.size());
    SetCounters(state, int(state.range(0)));
}

struct TOpeningMemory
{
    double residentPerWork = -1.0;
    double heapPerWork = -1.0;
};

// The resident and heap growth per work of opening the image in a child process;
// negative when the child failed.
TOpeningMemory MemoryPerWorkAfterOpening(const QByteArray &image, int works)
{
    return bench::MeasureInChild(
        [&image, works] {
            const double resident = bench::ResidentBytes();
            const double heap = bench::HeapBytesInUse();
            Tpertgra doc;
            if (!Open(doc, image))
                return TOpeningMemory {};
            return TOpeningMemory {
                (bench::ResidentBytes() - resident) / double(works), (bench::HeapBytesInUse() - heap) / double(works)};
        },
        TOpeningMemory {});
}

// The reported figures are the counters; the time is the child's whole run.
void BM_ResidentAfterOpening(benchmark::State &state)
{
    const int works = int(state.range(1));
    const QByteArray image = WriteProjectFile(*MakeProject(Shape(state.range(0)), works));
    TOpeningMemory memory;
    for (auto _ : state)
        memory = MemoryPerWorkAfterOpening(image, works);
    if (memory.heapPerWork < 0.0)
        state.SkipWithError("the child process failed");
    state.counters["resident_per_work"] = memory.residentPerWork;
    state.counters["heap_per_work"] = memory.heapPerWork;
    SetCounters(state, works);
}

BENCHMARK(BM_SaveToBytes)->Apply(Arguments);
BENCHMARK(BM_OpenFromBytes)->Apply(Arguments);
BENCHMARK(BM_Recalculation)->Apply(Arguments);
BENCHMARK(BM_Relayout)->Apply(ViewArguments);
BENCHMARK(BM_DrawWindow)->Apply(ViewArguments);
BENCHMARK(BM_MoveSelection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResidentAfterOpening)->Apply(Arguments)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunOffscreen(argc, argv);
}
