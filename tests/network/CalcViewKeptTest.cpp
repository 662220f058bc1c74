// The document keeps its calculation view from one operation to the next while no
// link changes. Two documents get the same networks and the same edits; one keeps
// its view, the other has the link count moved before every operation, so that it
// builds its view afresh each time. Every time, flag, number, start and in-list
// must come out the same: what the kept view reads again (times, durations, kinds,
// joints) and what it keeps (the sort of the numbering) give what a new view gives.
// That a link change is seen at all is shown on small networks with known results.

#include "NetworkBuilder.h"
#include "SameCalculation.h"

#include "network/CalcView.h"
#include "network/CalcViewLinks.h"
#include "network/PertgraTestAccess.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>

namespace {

const double Durations[] = {0.0, 1.0, 2.0, 3.0, 0.5, 1.0 / 3.0, 1e-9, 2.0 + 1e-9, 7.0};

// A node list not in topological order: node i may only lead to nodes of higher rank.
struct TRankedNetwork
{
    std::vector<Tvertex *> byRank;
};

TRankedNetwork BuildNetwork(Tpertgra &doc, unsigned seed)
{
    std::mt19937 random(seed);
    NetworkBuilder net {doc};
    const int n = 2 + int(random() % 30);
    std::vector<int> rank(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rank[std::size_t(i)] = i;
    std::shuffle(rank.begin(), rank.end(), random);
    TRankedNetwork result;
    result.byRank.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        result.byRank[std::size_t(rank[std::size_t(i)])] = net.Node(random() % 5 == 0 ? 1.0 : 0.0);
    const int groups = 1 + int(random() % 3);
    for (int r = 1; r < n; ++r)
        for (int k = int(random() % 4); k > 0; --k) {
            const int from = int(random() % unsigned(r));
            if (from % groups == r % groups)
                net.Work(result.byRank[std::size_t(from)], result.byRank[std::size_t(r)],
                    Durations[random() % std::size(Durations)],
                    random() % 13 == 0 ? QStringLiteral("里程碑") : QStringLiteral("实工作"));
        }
    return result;
}

std::vector<Tedge *> AllWorks(const Tpertgra &doc)
{
    std::vector<Tedge *> works;
    for (const auto &node : doc.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            works.push_back(work);
    return works;
}

// One edit, the same on both documents for the same random state: durations, kinds,
// segment joints and node times, which change no link, or a new work, a new node or
// a work moved to another start node, which do.
void Edit(Tpertgra &doc, TRankedNetwork &network, std::mt19937 &random)
{
    NetworkBuilder net {doc};
    const std::vector<Tedge *> works = AllWorks(doc);
    const std::size_t n = network.byRank.size();
    switch (random() % 7) {
    case 0:
    case 1:
        for (Tedge *work : works)
            if (random() % 3 == 0)
                work->GetWorkData()->SetDuration(Durations[random() % std::size(Durations)]);
        break;
    case 2:
        if (!works.empty())
            works[random() % works.size()]->GetWorkData()->SetKindText(
                random() % 2 ? QStringLiteral("里程碑") : QStringLiteral("实工作"));
        break;
    case 3: {
        Tvertex *node = network.byRank[random() % n];
        if (random() % 2)
            node->SetNoDateLabel(!node->HasNoDateLabel());
        else
            node->SetTime(node->GetTime() + 0.25);
        break;
    }
    case 4: {
        const std::size_t from = random() % (n - 1);
        const std::size_t to = from + 1 + random() % (n - 1 - from);
        net.Work(network.byRank[from], network.byRank[to], Durations[random() % std::size(Durations)]);
        break;
    }
    case 5: {
        // A new last node, fed from an earlier one.
        Tvertex *node = net.Node(0.0);
        net.Work(network.byRank[random() % n], node, 1.0);
        network.byRank.push_back(node);
        break;
    }
    default: {
        // A work moved to an earlier start node keeps the order acyclic.
        if (works.empty())
            break;
        Tedge *work = works[random() % works.size()];
        Tvertex *start = work->GetStartVertex();
        const auto at = std::find(network.byRank.begin(), network.byRank.end(), start);
        if (at != network.byRank.begin())
            start->MoveOutEdgeTo(work, network.byRank[random() % std::size_t(at - network.byRank.begin())]);
        break;
    }
    }
}

// The recalculation the program runs after a change; `fresh` moves the link count
// before every step, so that no view is kept.
void Recalculate(Tpertgra &doc, bool fresh, bool perStart)
{
    const std::function<void()> steps[] = {[&] { doc.SortTopologically(); }, [&] { doc.ComputeEventTimes(); },
        [&] { doc.ComputeNodeTimes(); }, [&] { doc.NumberVertices(); },
        [&] {
            if (perStart)
                doc.NumberVerticesPerStart();
        }};
    for (const auto &step : steps) {
        if (fresh)
            calclinks::NoteChange();
        step();
    }
}


TEST(CalcViewKept, EditsBetweenRecalculationsGiveWhatAFreshViewGives)
{
    NotifyRecorder notices;
    std::mt19937 random(515);
    for (int round = 0; round < 600; ++round) {
        const unsigned seed = unsigned(random());
        const bool perStart = round % 4 == 0;
        Tpertgra kept;
        Tpertgra fresh;
        TRankedNetwork keptNetwork = BuildNetwork(kept, seed);
        TRankedNetwork freshNetwork = BuildNetwork(fresh, seed);
        // Each document runs all its steps before the other starts, so the fresh
        // one's moves of the link count never reach the kept one between its steps.
        std::mt19937 keptEdits(seed + 1);
        std::mt19937 freshEdits(seed + 1);
        Recalculate(kept, false, perStart);
        for (int step = 0; step < 6; ++step) {
            Edit(kept, keptNetwork, keptEdits);
            Recalculate(kept, false, perStart);
        }
        Recalculate(fresh, true, perStart);
        for (int step = 0; step < 6; ++step) {
            Edit(fresh, freshNetwork, freshEdits);
            Recalculate(fresh, true, perStart);
        }
        ExpectSameCalculation(kept, fresh, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

// The same with the edits falling between any two steps of a recalculation, where
// the kept view takes the node times it wrote or read last and must notice any
// that changed since.
TEST(CalcViewKept, EditsBetweenTheStepsGiveWhatAFreshViewGives)
{
    NotifyRecorder notices;
    std::mt19937 random(733);
    for (int round = 0; round < 400; ++round) {
        const unsigned seed = unsigned(random());
        const bool perStart = round % 4 == 0;
        const auto run = [&](Tpertgra &doc, bool fresh) {
            TRankedNetwork network = BuildNetwork(doc, seed);
            std::mt19937 edits(seed + 1);
            Recalculate(doc, fresh, perStart);
            for (int pass = 0; pass < 6; ++pass) {
                const std::function<void()> steps[] = {[&] { doc.SortTopologically(); },
                    [&] { doc.ComputeEventTimes(); }, [&] { doc.ComputeNodeTimes(); }, [&] { doc.NumberVertices(); },
                    [&] {
                        if (perStart)
                            doc.NumberVerticesPerStart();
                    }};
                const std::size_t editBefore = edits() % std::size(steps);
                for (std::size_t step = 0; step < std::size(steps); ++step) {
                    if (step == editBefore)
                        Edit(doc, network, edits);
                    if (fresh)
                        calclinks::NoteChange();
                    steps[step]();
                }
            }
        };
        Tpertgra kept;
        Tpertgra fresh;
        run(kept, false);
        run(fresh, true);
        ExpectSameCalculation(kept, fresh, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

// Numbers set by hand between recalculations are set right again by the next one,
// though the numbering itself comes out as before.
TEST(CalcViewKept, NumbersSetByHandAreRenumbered)
{
    NotifyRecorder notices;
    const std::function<void(Tvertex *const *, Tedge *const *)> edits[] = {
        [](Tvertex *const *, Tedge *const *w) { w[1]->SetEndVertexNo(99); },
        [](Tvertex *const *n, Tedge *const *) { n[2]->number = 77; },
        [](Tvertex *const *n, Tedge *const *) { n[3]->countNumber = 0; },
    };
    for (const auto &edit : edits) {
        Tpertgra doc;
        NetworkBuilder net {doc};
        Tvertex *nodes[] = {net.Node(), net.Node(), net.Node(), net.Node()};
        Tedge *works[] = {net.Work(nodes[0], nodes[1], 2), net.Work(nodes[1], nodes[2], 3), net.Work(nodes[2], nodes[3], 1)};
        net.Recalculate();
        edit(nodes, works);
        net.Recalculate();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(nodes[k]->number, k + 1);
            EXPECT_EQ(nodes[k]->countNumber, k + 1);
        }
        for (Tedge *work : works)
            EXPECT_EQ(work->GetEndVertexNo(), work->GetEndVertex()->number);
    }
}

// A network a -> b -> c -> d (2, 3 and 1 days), recalculated once, then changed
// through one kind of link edit and recalculated: the kept view must see the edit
// (a view kept by mistake gives the earliest times of the chain, 0, 2, 5 and 6).
struct TLinkEdit
{
    const char *name;
    std::function<void(Tpertgra &, NetworkBuilder &, Tvertex *const *, Tedge *const *)> edit;
    double earliest[4];
};

TEST(CalcViewKept, EveryKindOfLinkEditIsSeenByTheNextRecalculation)
{
    NotifyRecorder notices;
    const TLinkEdit edits[] = {
        {"new work", [](Tpertgra &, NetworkBuilder &net, Tvertex *const *n, Tedge *const *) { net.Work(n[0], n[2], 10); },
            {0, 2, 10, 11}},
        {"work moved to another start",
            [](Tpertgra &, NetworkBuilder &, Tvertex *const *n, Tedge *const *w) { n[1]->MoveOutEdgeTo(w[1], n[0]); },
            {0, 2, 3, 4}},
        {"end node set by hand",
            [](Tpertgra &, NetworkBuilder &, Tvertex *const *n, Tedge *const *w) {
                w[1]->SetEndVertex(n[3]);
                n[2]->StepInDegree(-1);
                n[3]->StepInDegree(1);
            },
            {0, 2, 0, 5}},
        {"chain cut by hand",
            [](Tpertgra &, NetworkBuilder &, Tvertex *const *n, Tedge *const *) {
                n[2]->SetFirstOutEdge(nullptr);
                n[2]->StepOutDegree(-1);
                n[3]->StepInDegree(-1);
            },
            {0, 2, 5, 0}},
    };
    for (const TLinkEdit &edit : edits) {
        Tpertgra doc;
        NetworkBuilder net {doc};
        Tvertex *nodes[] = {net.Node(), net.Node(), net.Node(), net.Node()};
        Tedge *works[] = {net.Work(nodes[0], nodes[1], 2), net.Work(nodes[1], nodes[2], 3), net.Work(nodes[2], nodes[3], 1)};
        net.Recalculate();
        ASSERT_EQ(nodes[3]->earliestTime, 6.0);
        // A node that loses its incoming works starts at its own time: day 0 here.
        for (Tvertex *node : nodes)
            node->SetTime(0.0);
        edit.edit(doc, net, nodes, works);
        net.Recalculate();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(nodes[k]->earliestTime, edit.earliest[k]) << edit.name << " node " << k;
    }
}

// The steps of a recalculation on a view of its own, as the document runs them,
// with `edit` run before the step `editBefore` (none past the last).
void RecalculateOnView(
    TCalcView &view, Tpertgra &doc, bool perStart, std::size_t editBefore = 99, const std::function<void()> &edit = {})
{
    const std::function<void()> steps[] = {[&] {
                                               view.Prepare(doc.GetVertices(), false);
                                               ASSERT_TRUE(view.IsPlacedInOrder() || view.PlaceInTopologicalOrder());
                                               TPertgraTestAccess::TopologicalOrder(doc) = view.Nodes();
                                           },
        [&] {
            view.PrepareOrder(TPertgraTestAccess::TopologicalOrder(doc), true, true, true);
            view.PassAll();
            view.WriteTimesAndNumber();
        },
        [&] { view.ComputeNodeTimes(); },
        [&] {
            view.PrepareOrder(TPertgraTestAccess::TopologicalOrder(doc), true, false, true);
            view.Number();
        },
        [&] {
            if (!perStart)
                return;
            view.PrepareOrder(TPertgraTestAccess::TopologicalOrder(doc), true);
            view.NumberPerStart();
        }};
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        if (step == editBefore)
            edit();
        steps[step]();
    }
}

// Sweeps in two to five contiguous shares, each on a thread of its own.
TCalcView::TSweep SweepInShares(std::mt19937 &random)
{
    return [&random](std::size_t count, const TCalcView::TStep &step) {
        const std::size_t shares = 2 + random() % 4;
        std::vector<std::thread> threads;
        for (std::size_t share = 0; share < shares; ++share) {
            const std::size_t first = share * count / shares;
            const std::size_t last = (share + 1) * count / shares;
            if (first < last)
                threads.emplace_back([&step, first, last] { step(first, last); });
        }
        for (std::thread &thread : threads)
            thread.join();
    };
}

// A view whose sweeps over the nodes and works run in shares at once gives what one
// sweeping in one share gives, also with edits between its steps that leave the
// kept view numbering from node times it took unchecked.
TEST(CalcViewKept, SweepsInSharesGiveWhatOneShareGives)
{
    NotifyRecorder notices;
    std::mt19937 random(404);
    std::mt19937 shareSizes(405);
    for (int round = 0; round < 40; ++round) {
        const unsigned seed = unsigned(random());
        const bool perStart = round % 3 == 0;
        const auto run = [&](Tpertgra &doc, TCalcView &view) {
            TRankedNetwork network = BuildNetwork(doc, seed);
            std::mt19937 edits(seed + 1);
            RecalculateOnView(view, doc, perStart);
            for (int pass = 0; pass < 6; ++pass)
                RecalculateOnView(view, doc, perStart, edits() % 5, [&] { Edit(doc, network, edits); });
        };
        Tpertgra inShares;
        Tpertgra inOne;
        TCalcView sharedView(SweepInShares(shareSizes));
        TCalcView plainView;
        run(inShares, sharedView);
        run(inOne, plainView);
        ExpectSameCalculation(inShares, inOne, "round " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

} // namespace

// Two open documents recalculated in turn: once each has rebuilt its view after the
// other's first recalculation, neither writes a link the other sees again, so both
// keep their views.
TEST(CalcViewKept, TwoDocumentsRecalculatedInTurnStopMovingTheLinkCount)
{
    NotifyRecorder notices;
    Tpertgra first;
    Tpertgra second;
    BuildNetwork(first, 21);
    BuildNetwork(second, 22);
    for (int round = 0; round < 2; ++round) {
        Recalculate(first, false, false);
        Recalculate(second, false, false);
    }
    const std::uint64_t settled = calclinks::Generation();
    for (int round = 0; round < 3; ++round) {
        Recalculate(first, false, false);
        Recalculate(second, false, false);
    }
    EXPECT_EQ(calclinks::Generation(), settled);
}
