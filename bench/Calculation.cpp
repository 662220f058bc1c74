// Timings of the network calculation on generated projects: a long chain, a wide
// fan and a random layered network with dummy works, and what a freshly built
// document costs in time and resident memory.

#include "BenchMain.h"
#include "ChildProcess.h"

#include "network/Vertex.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

#include <malloc.h>

namespace {

enum Shape { Chain = 0, Fan = 1, Layered = 2 };

Tvertex *NewNode(Tpertgra &doc)
{
    return doc.AddVertex(std::make_unique<Tvertex>());
}

void NewWork(Tpertgra &doc, Tvertex *from, Tvertex *to, double duration, bool dummy)
{
    auto work = std::make_unique<Tedge>();
    work->GetWorkData()->SetDuration(duration);
    work->GetWorkData()->SetKindText(dummy ? QStringLiteral("虚工作") : QStringLiteral("实工作"));
    doc.LinkEdge(from, to, std::move(work));
}

std::unique_ptr<Tpertgra> BuildProject(Shape shape, int works)
{
    auto doc = std::make_unique<Tpertgra>();
    std::mt19937 random(42);
    if (shape == Chain) {
        Tvertex *previous = NewNode(*doc);
        for (int i = 0; i < works; ++i) {
            Tvertex *next = NewNode(*doc);
            NewWork(*doc, previous, next, 1 + random() % 5, false);
            previous = next;
        }
    } else if (shape == Fan) {
        Tvertex *start = NewNode(*doc);
        Tvertex *end = NewNode(*doc);
        for (int i = 0; i < works / 2; ++i) {
            Tvertex *middle = NewNode(*doc);
            NewWork(*doc, start, middle, 1 + random() % 20, false);
            NewWork(*doc, middle, end, 1 + random() % 20, false);
        }
    } else {
        // Layers of about 100 nodes; each node gets one to three works from the layer
        // before, one in five of them a dummy.
        const int width = 100;
        std::vector<Tvertex *> previous;
        for (int i = 0; i < width; ++i)
            previous.push_back(NewNode(*doc));
        int made = 0;
        while (made < works) {
            std::vector<Tvertex *> layer;
            for (int i = 0; i < width && made < works; ++i) {
                Tvertex *node = NewNode(*doc);
                const int links = 1 + int(random() % 3);
                for (int k = 0; k < links && made < works; ++k, ++made) {
                    const bool dummy = random() % 5 == 0;
                    NewWork(*doc, previous[random() % previous.size()], node, dummy ? 0 : 1 + random() % 10, dummy);
                }
                layer.push_back(node);
            }
            previous.swap(layer);
        }
    }
    return doc;
}

std::unique_ptr<Tpertgra> MakeProject(Shape shape, int works)
{
    auto doc = BuildProject(shape, works);
    doc->SortTopologically();
    doc->ComputeEventTimes();
    doc->ComputeNodeTimes();
    return doc;
}

void Arguments(benchmark::internal::Benchmark *b)
{
    for (int shape : {Chain, Fan, Layered})
        for (int works : {1000, 10000, 100000, 1000000})
            b->Args({shape, works});
    b->Args({Layered, 244000});
    b->Unit(benchmark::kMillisecond);
}

// Heap bytes in use: unlike the resident size it does not hide what a freed earlier
// project left in the allocator's pools.
double HeapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void SetCounters(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_SortTopologically(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->SortTopologically());
    SetCounters(state);
}

void BM_ComputeEventTimes(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        doc->ComputeEventTimes();
    SetCounters(state);
}

void BM_ComputeNodeTimes(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        doc->ComputeNodeTimes();
    SetCounters(state);
}

void BM_NumberVertices(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        doc->NumberVertices();
    SetCounters(state);
}

void BM_Recalculation(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        doc->SortTopologically();
        doc->ComputeEventTimes();
        doc->ComputeNodeTimes();
        doc->NumberVertices();
    }
    SetCounters(state);
}

// A planner's drag: one work's duration changes, and the whole network recalculates.
void BM_RecalculationAfterChange(benchmark::State &state)
{
    auto doc = MakeProject(Shape(state.range(0)), int(state.range(1)));
    Tedge *work = nullptr;
    for (const auto &node : doc->GetVertices())
        if (work == nullptr)
            work = node->GetFirstOutEdge();
    double extra = 0.0;
    for (auto _ : state) {
        extra = extra == 0.0 ? 1.0 : 0.0;
        work->GetWorkData()->SetDuration(3.0 + extra);
        doc->SortTopologically();
        doc->ComputeEventTimes();
        doc->ComputeNodeTimes();
        doc->NumberVertices();
    }
    SetCounters(state);
}

// Building the network through AddVertex and LinkEdge, and the heap it takes per work.
void BM_BuildDocument(benchmark::State &state)
{
    double bytesPerWork = 0.0;
    for (auto _ : state) {
        const double before = HeapBytesInUse();
        auto doc = BuildProject(Shape(state.range(0)), int(state.range(1)));
        bytesPerWork = (HeapBytesInUse() - before) / double(state.range(1));
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_work"] = bytesPerWork;
    SetCounters(state);
}

struct TFreshFigures
{
    double buildSeconds = 0.0;
    double firstRecalcSeconds = 0.0;
    double residentPerWork = 0.0;
    double heapPerWork = 0.0;
    // With the calculation's own arrays, after the first recalculation.
    double residentCalculatedPerWork = 0.0;
};

// Processor time of the process: on a shared machine the wall clock also counts the
// time other programs ran.
double ProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// In a child process, whose heap holds nothing a freed project left: the build
// through AddVertex and LinkEdge, the first recalculation after it, and the
// resident and heap growth per work that the document takes.
TFreshFigures MeasureFreshDocument(Shape shape, int works)
{
    return bench::MeasureInChild(
        [shape, works] {
            const double resident = bench::ResidentBytes();
            const double heap = HeapBytesInUse();
            TFreshFigures own;
            double start = ProcessSeconds();
            auto doc = BuildProject(shape, works);
            own.buildSeconds = ProcessSeconds() - start;
            own.residentPerWork = (bench::ResidentBytes() - resident) / double(works);
            own.heapPerWork = (HeapBytesInUse() - heap) / double(works);
            start = ProcessSeconds();
            doc->SortTopologically();
            doc->ComputeEventTimes();
            doc->ComputeNodeTimes();
            doc->NumberVertices();
            own.firstRecalcSeconds = ProcessSeconds() - start;
            own.residentCalculatedPerWork = (bench::ResidentBytes() - resident) / double(works);
            return own;
        },
        TFreshFigures());
}

// The reported time is the build's processor time; the counters give the first
// recalculation's and the memory per work.
void BM_FreshDocument(benchmark::State &state)
{
    TFreshFigures figures;
    for (auto _ : state) {
        figures = MeasureFreshDocument(Shape(state.range(0)), int(state.range(1)));
        state.SetIterationTime(figures.buildSeconds);
    }
    state.counters["first_recalc_ms"] = figures.firstRecalcSeconds * 1000.0;
    state.counters["resident_per_work"] = figures.residentPerWork;
    state.counters["heap_per_work"] = figures.heapPerWork;
    state.counters["resident_calculated_per_work"] = figures.residentCalculatedPerWork;
    state.counters["sizeof_edge"] = double(sizeof(Tedge));
    state.counters["sizeof_workdata"] = double(sizeof(Tworkdata));
    state.counters["sizeof_vertex"] = double(sizeof(Tvertex));
    SetCounters(state);
}

BENCHMARK(BM_FreshDocument)->Apply(Arguments)->Iterations(1)->UseManualTime();
BENCHMARK(BM_BuildDocument)->Apply(Arguments)->Iterations(1);
BENCHMARK(BM_SortTopologically)->Apply(Arguments);
BENCHMARK(BM_ComputeEventTimes)->Apply(Arguments);
BENCHMARK(BM_ComputeNodeTimes)->Apply(Arguments);
BENCHMARK(BM_NumberVertices)->Apply(Arguments);
BENCHMARK(BM_Recalculation)->Apply(Arguments);
BENCHMARK(BM_RecalculationAfterChange)->Apply(Arguments);

} // namespace

int main(int argc, char **argv)
{
    return bench::RunOffscreen(argc, argv);
}
