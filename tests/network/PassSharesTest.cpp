// The shares a geometry pass lays its works out in, and a large project laid out in
// shares against the same works laid out one by one on the calling thread.
#include "network/NetworkFixture.h"
#include "network/PassShares.h"
#include "network/PertThd.h"
#include "platform/Dpi.h"
#include "platform/LcCanvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(PassShares, EveryIndexIsSteppedOnceInRunAfterRun)
{
    // All eight runs use this one object, with sizes that grow and then drop back to 700, so state
    // left by a larger run would show as an index stepped twice or missed.
    TPassShares shares;
    for (const std::size_t count : {0u, 1u, 511u, 1024u, 1025u, 5000u, 100003u, 700u}) {
        // Shares may step on several threads, so the counters are atomic. They are locals captured
        // by reference, so Run must not return while a share is still stepping.
        std::vector<std::atomic<int>> visits(count);
        std::atomic<int> steps {0};
        shares.Run(count, [&](std::size_t first, std::size_t last) {
            // A run of 0 must not call the step at all: an empty range fails here. The assertion
            // leaves only this call of the lambda, so the indexes of a failed share stay at 0 and
            // are reported again below.
            ASSERT_LT(first, last);
            ++steps;
            for (std::size_t i = first; i < last; ++i)
                ++visits[i];
        });
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(visits[i].load(), 1) << "index " << i << " of " << count;
        // Thousands of works go to more than one share where there is more than one core.
        if (count >= 5000 && std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(steps.load(), 1) << count;
        }
        // Small runs are not worth a helper: 511 is one step and 0 is none. The sizes 700, 1024
        // and 1025 are checked for coverage only.
        if (count <= 511) {
            EXPECT_LE(steps.load(), 1) << count;
        }
    }
}

// A calculation sweep waits on memory, not on texts: shares of thousands of nodes,
// on helpers that are not in the pass and take no metrics.
TEST(PassShares, CalculationSweepsRunInLargeSharesOutsideThePass)
{
    TPassShares shares;
    for (const std::size_t count : {0u, 16383u, 32768u, 100000u}) {
        std::vector<std::atomic<int>> visits(count);
        std::atomic<int> steps {0};
        std::atomic<bool> inPass {false};
        // The third argument picks the kind of help. Without it, as in the other tests, the
        // helpers count as being in the pass.
        shares.Run(
            count,
            [&](std::size_t first, std::size_t last) {
                ++steps;
                inPass = inPass || pertgrapass::IsInPass();
                for (std::size_t i = first; i < last; ++i)
                    ++visits[i];
            },
            TPassShares::Helping::Calculation);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(visits[i].load(), 1) << "index " << i << " of " << count;
        EXPECT_FALSE(inPass.load()) << count;
        // 16383 has to stay in one piece, while 32768 is the smallest size here that must be split
        // when there is a second core.
        if (count < 32768) {
            EXPECT_LE(steps.load(), 1) << count;
        } else if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(steps.load(), 1) << count;
        }
    }
}

TEST(PassShares, HelpersCountAsInThePassAndMeasureOnCanvasesOfTheirOwn)
{
    // hardware_concurrency may also answer 0 when the number of cores is unknown, and that skips
    // the test too.
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: every run is one share on the calling thread";
    TPassShares shares;
    std::mutex mutex;
    std::set<std::thread::id> helpers;
    bool allInPass = true;
    shares.Run(8192, [&](std::size_t first, std::size_t) {
        // The share that starts at index 0 is the calling thread's own and is left out, so that
        // only helpers are recorded.
        if (first == 0)
            return;
        // The set and the plain bool are shared by the helpers, so both are touched only under the
        // lock.
        const std::lock_guard<std::mutex> lock(mutex);
        helpers.insert(std::this_thread::get_id());
        allInPass = allInPass && pertgrapass::IsInPass();
    });
    // Without this check a run that used no helper would pass the next two checks with nothing
    // recorded.
    EXPECT_FALSE(helpers.empty());
    // Holds only if the calling thread takes no share beyond the first one.
    EXPECT_EQ(helpers.count(std::this_thread::get_id()), 0u);
    EXPECT_TRUE(allInPass);
    EXPECT_FALSE(pertgrapass::IsInPass());
}

// The helpers outlive a run: in one at another screen resolution they measure at that one.
TEST(PassShares, HelpersMeasureAtTheResolutionOfTheirRun)
{
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one core: every run is one share on the calling thread";
    TPassShares shares;
    const Tpertgra doc;
    // The return to 96 after 144 catches a helper that keeps the metrics of an earlier run, in
    // either direction.
    for (const int resolution : {96, 144, 96}) {
        // Set before the run and kept until the end of this round, so the resolution holds while
        // the helpers measure.
        const dpi::ScopedScreenDpi screen(resolution);
        std::mutex mutex;
        std::set<int> measuredAt;
        shares.Run(8192, [&](std::size_t first, std::size_t) {
            if (first == 0)
                return;
            // Asked for before the lock is taken, so that helpers can fetch their metrics at the
            // same time and not one after another.
            const int dpiY = doc.GetTextMetrics()->dpiY();
            const std::lock_guard<std::mutex> lock(mutex);
            measuredAt.insert(dpiY);
        });
        // Comparing whole sets also fails when no helper measured, or when just one of them used
        // another resolution.
        EXPECT_EQ(measuredAt, std::set<int> {resolution});
    }
}

TEST(PassShares, AFailingShareFailsTheRunOnceEveryShareHasEnded)
{
    TPassShares shares;
    EXPECT_THROW(shares.Run(8192,
                     [](std::size_t, std::size_t last) {
                         // Only the share that ends the range throws. With a single share that one
                         // ends at 8192 too, so the test needs no second core.
                         if (last == 8192)
                             throw std::runtime_error("share failed");
                     }),
        std::runtime_error);
    // The run after a failed one still covers every index.
    std::atomic<std::size_t> covered {0};
    // Adds up the lengths of the ranges. That each index comes exactly once is left to the first
    // test.
    shares.Run(8192, [&](std::size_t first, std::size_t last) { covered += last - first; });
    EXPECT_EQ(covered.load(), 8192u);
}

// A layered project of named works over 12 rows, long enough for several shares.
void BuildLayeredProject(TestNetwork &net, int works)
{
    // The fixed seed gives the same project in every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::vector<Tvertex *> previous;
    for (int i = 0; i < 12; ++i) {
        previous.push_back(net.node(0.0));
        previous.back()->SetRow(i);
    }
    int made = 0;
    // The count is looked at once per layer, and a layer adds 12 to 36 works. Asking for 3000
    // therefore gives between 3000 and 3035.
    for (int layer = 1; made < works; ++layer) {
        std::vector<Tvertex *> next;
        for (int i = 0; i < 12; ++i) {
            Tvertex *node = net.node(double(layer));
            node->SetRow(i);
            const int links = 1 + int(random() % 3);
            for (int k = 0; k < links; ++k, ++made) {
                // The first link comes from the node in the same row, so each node has a
                // predecessor. The others come from a random row, which sends legs across rows.
                Tvertex *from = k == 0 ? previous[std::size_t(i)] : previous[random() % previous.size()];
                const bool dummy = random() % 5 == 0;
                Tedge *work = net.work(from, node, from->GetTime(), dummy ? 0.0 : double(1 + random() % 4),
                    dummy ? QString() : QStringLiteral("工作%1").arg(made));
                if (dummy)
                    work->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
                // The work lies in the row of one of its ends, so when the ends differ it has to
                // change rows at the other end.
                work->SetRow(random() % 2 ? from->GetRow() : node->GetRow());
            }
            next.push_back(node);
        }
        previous.swap(next);
    }
    net.doc.SortTopologically();
    net.doc.ComputeEventTimes();
    net.doc.ComputeNodeTimes();
    net.doc.NumberVertices();
}

// Holds copies and no references into the work, because the second layout overwrites the geometry
// the first one left.
struct TLaidOut
{
    std::array<TPosition2D, 10> points;
    QStringList label;
    double labelLeft, labelTop, labelRight, labelBottom;
};

TLaidOut LaidOut(const Tedge &work)
{
    const TEdgeGeometry &g = work.GetGeometry();
    // Filled by position, so the order here must match the order of the fields in TLaidOut.
    return {g.linePoints, g.nameLabel.lines, g.nameLabel.left, g.nameLabel.top, g.nameLabel.right, g.nameLabel.bottom};
}

void ExpectSame(const TLaidOut &shared, const TLaidOut &alone, std::size_t index)
{
    for (std::size_t p = 0; p < shared.points.size(); ++p) {
        // Compared exactly, without a tolerance: the way works are shared out must not change even
        // the last digit. The message numbers points from 2, so index 0 is reported as point 2 and
        // index 9 as point 11.
        EXPECT_EQ(shared.points[p].x, alone.points[p].x) << "work " << index << " point " << p + 2;
        EXPECT_EQ(shared.points[p].y, alone.points[p].y) << "work " << index << " point " << p + 2;
    }
    EXPECT_EQ(shared.label, alone.label) << "work " << index;
    EXPECT_EQ(shared.labelLeft, alone.labelLeft) << "work " << index;
    EXPECT_EQ(shared.labelTop, alone.labelTop) << "work " << index;
    EXPECT_EQ(shared.labelRight, alone.labelRight) << "work " << index;
    EXPECT_EQ(shared.labelBottom, alone.labelBottom) << "work " << index;
}

TEST(PertgraPassShares, WorksLaidOutInSharesLieWhereTheyLieLaidOutOneByOne)
{
    // Qt's fonts need an application object, so the test stops here if there is none.
    ASSERT_NE(QGuiApplication::instance(), nullptr);
    TestNetwork net;
    BuildLayeredProject(net, 3000);
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.Relayout();
    // Geometry and draw lists are read only after this wait, since the pass may still be running
    // when Relayout returns.
    ASSERT_TRUE(net.doc.WaitForGeometryPass());

    std::vector<Tedge *> works;
    // Nodes in document order, and each node's outgoing works in chain order: this is the order
    // the draw lists are held to below.
    for (const auto &node : net.doc.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            works.push_back(work);
    ASSERT_GE(works.size(), 3000u);

    // Every work once, in node order; the critical ones in the critical list, the
    // others in the normal list, each in the same order.
    ASSERT_TRUE(net.doc.GetAllDrawList().IsComplete());
    ASSERT_EQ(net.doc.GetAllDrawList().GetCount(), std::int32_t(works.size()));
    std::vector<Tedge *> critical;
    std::vector<Tedge *> others;
    for (std::size_t i = 0; i < works.size(); ++i) {
        ASSERT_EQ(net.doc.GetAllDrawList().GetAt(std::int32_t(i)), works[i]) << i;
        (works[i]->IsCritical() ? critical : others).push_back(works[i]);
    }
    // With no critical work, the check of the critical list would compare two empty lists.
    ASSERT_FALSE(critical.empty());
    for (const auto &[list, expected] :
        {std::pair {&net.doc.GetCriticalDrawList(), &critical}, std::pair {&net.doc.GetNormalDrawList(), &others}}) {
        ASSERT_TRUE(list->IsComplete());
        ASSERT_EQ(list->GetCount(), std::int32_t(expected->size()));
        for (std::size_t i = 0; i < expected->size(); ++i)
            ASSERT_EQ(list->GetAt(std::int32_t(i)), (*expected)[i]) << i;
    }

    std::vector<TLaidOut> shared;
    for (const Tedge *work : works)
        shared.push_back(LaidOut(*work));
    // The legs run across many rows: some of them are cut.
    EXPECT_TRUE(std::any_of(works.begin(), works.end(), [](const Tedge *work) {
        return !work->GetGeometry().legParts[TEdgeGeometry::StartBridges].empty()
            || !work->GetGeometry().legParts[TEdgeGeometry::EndBridges].empty();
    }));
    // Lays out the same works again in place, so the copies in shared must have been taken before
    // this call.
    net.doc.UpdateEdgeGeometry(works, net.doc.GetTopOrigin());
    for (std::size_t i = 0; i < works.size(); ++i)
        ExpectSame(shared[i], LaidOut(*works[i]), i);
}

} // namespace
