// The index of boxes a window's drawing looks its works up in, against a walk over
// every box: plain boxes on a small grid (shared and touching edges), and the works
// of generated time-scaled networks, whose every work a rectangle touches must be
// among the ones the index hands out, also after the geometry or the screen changed,
// and whose tile found on a grid of tiles is the first one a walk finds.
#include "network/NetworkFixture.h"

#include "network/BoxIndex.h"
#include "platform/Dpi.h"
#include "render/CacheMeta.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

bool Meet(const TIntRect &a, const TIntRect &b)
{
    return !(a.right < b.left || a.bottom < b.top || b.right < a.left || b.bottom < a.top);
}

TIntRect RandomBox(std::mt19937 &random, int extent)
{
    const int left = int(random() % 40);
    const int top = int(random() % 40);
    return {left, top, left + int(random() % extent), top + int(random() % extent)};
}

class BoxIndexAgainstWalk : public ::testing::TestWithParam<unsigned>
{ };

TEST_P(BoxIndexAgainstWalk, HandsOutTheBoxesARectangleMeetsInAscendingOrder)
{
    std::mt19937 random(GetParam());
    // None, fewer than a run, and enough for several slabs of several runs.
    const std::vector<int> counts {0, 1, 7, 200, 1500};
    std::vector<TIntRect> boxes;
    for (int i = counts[GetParam() % counts.size()]; i > 0; --i)
        boxes.push_back(RandomBox(random, random() % 10 == 0 ? 30 : 4));
    const TBoxIndex index(boxes);
    ASSERT_EQ(index.GetCount(), std::int32_t(boxes.size()));
    for (int q = 0; q < 100; ++q) {
        const TIntRect rect = RandomBox(random, 12);
        std::vector<std::int32_t> expected;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (Meet(boxes[i], rect))
                expected.push_back(std::int32_t(i));
        EXPECT_EQ(index.Meeting(rect), expected) << rect.left << "," << rect.top << " " << rect.right << "," << rect.bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedBoxes, BoxIndexAgainstWalk, ::testing::Range(1u, 31u));

// Works on random rows between nodes of random days, one in six a milestone, laid out
// in the time-scaled network.
class WorkBoxesAgainstWalk : public ::testing::TestWithParam<unsigned>
{
protected:
    void Generate()
    {
        std::mt19937 random(GetParam());
        std::vector<Tvertex *> nodes {net.node()};
        for (int i = 1 + int(random() % 30); i > 0; --i) {
            Tvertex *from = nodes[random() % nodes.size()];
            Tvertex *to = net.node();
            to->SetRow(std::int32_t(random() % 6));
            const bool milestone = random() % 6 == 0;
            Tedge *work = net.work(from, to, 0, milestone ? 0 : 1 + random() % 8, QStringLiteral("工作%1").arg(i));
            if (milestone)
                work->GetWorkData()->SetKindText(QStringLiteral("里程碑"));
            work->SetRow(to->GetRow());
            nodes.push_back(to);
        }
        net.recalculate();
        net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
        net.doc.Refresh();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
    }

    // Every work of each list that a rectangle touches is among those the list's index
    // hands out for it.
    void ExpectIndexHoldsEveryTouchedWork(unsigned seed)
    {
        std::mt19937 random(seed);
        for (const TDrawEdgeList *list :
            {&net.doc.GetAllDrawList(), &net.doc.GetNormalDrawList(), &net.doc.GetCriticalDrawList()}) {
            ASSERT_TRUE(list->IsComplete());
            const auto lock = net.doc.LockDrawLists();
            const TBoxIndex &index = net.doc.GetWorkBoxIndex(*list);
            for (int q = 0; q < 60; ++q) {
                const int left = int(random() % 900) - 50;
                const int top = int(random() % 500) - 50;
                const TIntRect rect {left, top, left + int(random() % 200), top + int(random() % 150)};
                const std::vector<std::int32_t> found = index.Meeting(rect);
                for (std::int32_t i = 0; i < list->GetCount(); ++i)
                    if (list->GetAt(i)->TouchesRect(rect.left, rect.top, rect.right, rect.bottom, net.doc)) {
                        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i))
                            << "work " << i << " at " << left << "," << top;
                    }
            }
        }
    }

    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
};

TEST_P(WorkBoxesAgainstWalk, EveryTouchedWorkIsLookedUp)
{
    Generate();
    ExpectIndexHoldsEveryTouchedWork(GetParam() + 1000);
    // Kept for the next drawing.
    const auto lock = net.doc.LockDrawLists();
    EXPECT_EQ(&net.doc.GetWorkBoxIndex(net.doc.GetAllDrawList()), &net.doc.GetWorkBoxIndex(net.doc.GetAllDrawList()));
}

TEST_P(WorkBoxesAgainstWalk, AKeptIndexFollowsTheGeometryAndTheScreen)
{
    Generate();
    ExpectIndexHoldsEveryTouchedWork(GetParam() + 2000);
    // Works moved two rows down and laid out again on their own, the lists kept.
    std::vector<Tedge *> works;
    net.doc.CollectEdges(works);
    for (Tedge *work : works) {
        work->SetRow(work->GetRow() + 2);
        work->GetEndVertex()->SetRow(work->GetRow());
    }
    net.doc.UpdateEdgeGeometry(works, net.doc.GetTopOrigin());
    ExpectIndexHoldsEveryTouchedWork(GetParam() + 3000);
    const dpi::ScopedScreenDpi at144 {144};
    ExpectIndexHoldsEveryTouchedWork(GetParam() + 4000);
}

// The tile a work is recorded into, found on the grid, is the first tile in order
// whose cell the work touches, found by asking every tile; tiles small beside the
// works, so that works span and share their edges.
TEST_P(WorkBoxesAgainstWalk, EachWorkLandsInTheFirstTileItTouches)
{
    Generate();
    std::mt19937 random(GetParam() + 5000);
    for (int round = 0; round < 3; ++round) {
        TCacheMetaList layer;
        layer.BuildTiles(0, 100.0, 100.0, 7 + int(random() % 60), 5 + int(random() % 40), 900, 500);
        for (std::int32_t i = 0; i < net.doc.GetAllDrawList().GetCount(); ++i) {
            const Tedge &work = *net.doc.GetAllDrawList().GetAt(i);
            int walked = -1;
            for (int k = 0; k < layer.GetTileCount() && walked < 0; ++k) {
                const TIntRect cell = layer.GetTile(k)->GetCellRect();
                if (work.TouchesRect(cell.left, cell.top, cell.right, cell.bottom, net.doc))
                    walked = k;
            }
            EXPECT_EQ(net.doc.FindFirstTileTouched(work, layer), walked) << "work " << i << " round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedNetworks, WorkBoxesAgainstWalk, ::testing::Range(1u, 21u));

} // namespace
