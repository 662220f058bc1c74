// The kept latest incoming works against the scan of every incoming work, on nodes
// where many works meet: finishes that tie, zeros of both signs, NaNs (first and
// later in the list), lists that hold a work twice, moves between the questions and
// forgetting in the middle.
#include "network/LatestInEdges.h"

#include "network/NetworkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace {

double RandomFinishPart(std::mt19937 &random)
{
    switch (random() % 12) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return -0.0;
    case 2:
        return 0.0;
    default:
        // Few distinct values, so that finishes tie often.
        return double(random() % 8) / 2.0;
    }
}

class GeneratedMeetings : public ::testing::TestWithParam<unsigned>
{ };

TEST_P(GeneratedMeetings, TheKeptLatestWorkIsTheOneTheScanFinds)
{
    std::mt19937 random(GetParam());
    TestNetwork net;
    std::vector<Tvertex *> ends;
    std::vector<Tedge *> works;
    for (int k = 0; k < 3; ++k) {
        Tvertex *end = net.node(10.0);
        ends.push_back(end);
        const std::size_t count = TLatestInEdges::KeptFrom - 4 + random() % 140;
        std::vector<Tedge *> listed;
        for (std::size_t i = 0; i < count; ++i) {
            const double start = RandomFinishPart(random);
            listed.push_back(net.work(net.node(0.0), end, start, RandomFinishPart(random)));
            works.push_back(listed.back());
        }
        if (random() % 2 == 0) {
            // A stale list: a work listed twice, and one that ends elsewhere.
            listed.push_back(listed[random() % listed.size()]);
            listed.insert(listed.begin() + std::ptrdiff_t(random() % listed.size()), works[random() % works.size()]);
        }
        end->AssignInEdges(listed.data(), listed.data() + listed.size());
    }
    TLatestInEdges latest;
    for (int step = 0; step < 600; ++step) {
        const unsigned what = random() % 20;
        if (what == 0) {
            latest.Forget();
        } else if (what < 9) {
            Tedge *work = works[random() % works.size()];
            if (random() % 2 == 0)
                work->AssignStartDay(RandomFinishPart(random));
            else
                work->AssignDuration(RandomFinishPart(random));
            latest.Moved(*work);
        } else {
            const Tvertex &end = *ends[random() % ends.size()];
            ASSERT_EQ(latest.Latest(end), end.GetLatestInEdge()) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedMeetings, ::testing::Range(1u, 41u));

// The walk after a changed duration enters the join once per parallel work: the
// join ends at its latest incoming finish, and the work after it starts there.
TEST(LatestInEdgesWalk, AFanOfManyWorksEndsAtItsLatestFinish)
{
    for (const double change : {3.0, -2.0}) {
        TestNetwork net;
        Tvertex *first = net.node(0.0);
        Tvertex *split = net.node(4.0);
        Tvertex *join = net.node(0.0);
        Tedge *start = net.work(first, split, 0.0, 4.0);
        std::mt19937 random(7);
        for (std::size_t i = 0; i < 3 * TLatestInEdges::KeptFrom; ++i) {
            Tvertex *middle = net.node(0.0);
            net.work(split, middle, 4.0, double(1 + random() % 20));
            net.work(middle, join, 0.0, 0.0);
        }
        Tedge *last = net.work(join, net.node(0.0), 0.0, 2.0);
        net.recalculate();
        start->SetDuration(4.0 + change, net.doc, true);
        double latestFinish = 0.0;
        for (const Tedge *work : join->GetInEdges())
            latestFinish = std::max(latestFinish, work->GetFinishDay());
        EXPECT_EQ(join->GetTime(), latestFinish) << change;
        EXPECT_EQ(last->GetStartDay(), latestFinish) << change;
        EXPECT_EQ(split->GetTime(), 4.0 + change) << change;
    }
}

} // namespace
