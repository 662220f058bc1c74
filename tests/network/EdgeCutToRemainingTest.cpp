// Works cut to their remaining parts all at once: the same network as cutting them
// one after the other.

#include "model/Workdata.h"
#include "network/NetworkFixture.h"
#include "network/RandomNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// Finish ratios on random works, as a planner reports progress: whole percents or
// eighths, some works done or not started. Half of the networks are first laid at
// their earliest times without rest-day works, as the one pass takes them.
void ReportProgress(TestNetwork &net, unsigned seed)
{
    std::mt19937 r(seed);
    const bool eighths = r() % 2 == 0;
    if (r() % 2 == 0) {
        // Durations of whole eighths, the project rebased to day 0.
        for (Tedge *work : WorksOf(net.doc)) {
            work->AssignDuration(std::round(work->GetDuration() * 8.0) / 8.0);
            work->GetWorkData()->noRestDays = false;
        }
        net.doc.RebaseStart();
        net.doc.ComputeEventTimes();
        for (const auto &node : net.doc.GetVertices())
            node->SetTime(node->earliestTime);
        for (Tedge *work : WorksOf(net.doc))
            work->AssignStartDay(work->GetEarliestStart());
    }
    for (Tedge *work : WorksOf(net.doc)) {
        Tworkdata &data = *work->GetWorkData();
        switch (r() % 6) {
        case 0:
            data.SetFinishRatio(1.0);
            break;
        case 1:
            break;
        default:
            data.SetFinishRatio(eighths ? double(r() % 8) / 8.0 : double(r() % 100) / 100.0);
        }
    }
}

void CutOneByOne(TestNetwork &net)
{
    std::vector<Tedge *> works;
    net.doc.CollectWorksInProgress(works);
    for (Tedge *work : works)
        work->CutToRemaining(net.doc);
    net.doc.ComputeEventTimes();
}

void CutAtOnce(TestNetwork &net)
{
    std::vector<Tedge *> works;
    net.doc.CollectWorksInProgress(works);
    Tedge::CutToRemaining(works, net.doc);
    net.doc.ComputeEventTimes();
}

TEST(EdgeCutToRemaining, AllAtOnceMatchesOneByOneOnRandomNetworks)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 600; ++round) {
        const unsigned seed = unsigned(random());
        TestNetwork ref;
        TestNetwork net;
        for (TestNetwork *each : {&ref, &net}) {
            BuildRandomNetwork(*each, seed);
            ReportProgress(*each, seed);
        }
        CutOneByOne(ref);
        CutAtOnce(net);
        const std::string where = "round " + std::to_string(round);
        ExpectSameTimes(ref, net, where);
        const std::vector<Tedge *> refWorks = WorksOf(ref.doc);
        const std::vector<Tedge *> works = WorksOf(net.doc);
        for (std::size_t i = 0; i < works.size(); ++i) {
            ASSERT_EQ(refWorks[i]->GetWorkData()->GetFinishRatio(), works[i]->GetWorkData()->GetFinishRatio()) << where;
            ASSERT_EQ(refWorks[i]->IsCritical(), works[i]->IsCritical()) << where;
        }
    }
}

// A chain whose every work is half done: each cut moves all the works after it, and
// the chain ends up as long as the halves.
TEST(EdgeCutToRemaining, HalfDoneChainEndsAtTheSumOfTheHalves)
{
    TestNetwork net;
    std::vector<Tvertex *> nodes {net.node(0.0)};
    for (int i = 0; i < 50; ++i) {
        nodes.push_back(net.node(double(i + 1) * 4));
        net.work(nodes[std::size_t(i)], nodes.back(), double(i) * 4, 4)->GetWorkData()->SetFinishRatio(0.5);
    }
    net.recalculate();
    CutAtOnce(net);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        ASSERT_EQ(nodes[i]->GetTime(), double(i) * 2) << "node " << i;
        ASSERT_EQ(nodes[i - 1]->GetFirstOutEdge()->GetStartDay(), double(i - 1) * 2) << "work " << i;
    }
}

} // namespace
