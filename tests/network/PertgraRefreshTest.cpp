/*
 * Places a small or generated network through UpdateEdgePositions, Relayout or Refresh and checks
 * what the geometry pass leaves behind. In the time-scaled views the placement call returns while
 * the pass is still running, so the tests wait with WaitForGeometryPass before they read geometry
 * or compare lists. The three draw lists tell by IsComplete whether their pass has ended. A hook
 * run by the pass lets a test hold it or make it fail, which makes the states in between visible
 * without guessing at timing.
 */
#include "FakeNetworkEdits.h"
#include "NetworkBuilder.h"
#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"

#include "model/GanttShowData.h"
#include "network/Edge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QString Dummy = QStringLiteral("虚工作");
const QString Milestone = QStringLiteral("里程碑");

// A -> B -> C on rows 0, with a parallel D on row 1; A and C are critical.
class SmallNetwork : public ::testing::Test
{
protected:
    // The chain A, B, C fills days 0 to 9 without a gap (3 + 2 + 4), while D runs from 3 to 4
    // towards a node at 9 and so has 5 days to spare. That is what makes D the non-critical work.
    // The recalculation comes last because the critical flags follow from the finished network.
    void SetUp() override
    {
        Tvertex *n0 = net.node(0);
        Tvertex *n1 = net.node(3);
        Tvertex *n2 = net.node(5);
        Tvertex *n3 = net.node(9);
        a = net.work(n0, n1, 0, 3, QStringLiteral("A"));
        b = net.work(n1, n2, 3, 2, QStringLiteral("B"));
        c = net.work(n2, n3, 5, 4, QStringLiteral("C"));
        d = net.work(n1, n3, 3, 1, QStringLiteral("D"));
        d->SetRow(1);
        net.recalculate();
    }

    // Reads a list by CopyDrawList, the same way the painter thread does further down. The result
    // stays a vector so that a work listed twice is still visible to the caller.
    std::vector<Tedge *> listed(const TDrawEdgeList &list) const
    {
        std::vector<Tedge *> works;
        net.doc.CopyDrawList(list, 0, works);
        return works;
    }

    TestNetwork net;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
    Tedge *c = nullptr;
    Tedge *d = nullptr;
};

// Holds the next geometry pass until released.
class PassGate
{
public:
    // share() turns the future into a copyable one, which a callable kept in a std::function has
    // to be. The copy in the hook keeps the shared state alive by itself. If a gate goes out of
    // scope unreleased, the promise's destructor makes the state ready, so the held wait() ends
    // there too.
    explicit PassGate(Tpertgra &document)
    {
        document.SetGeometryPassHook([future = m_release.get_future().share()] { future.wait(); });
    }
    // May be called once per gate, as a second set_value throws. After it the future stays ready,
    // so a hook left installed no longer holds later passes.
    void release() { m_release.set_value(); }

private:
    std::promise<void> m_release;
};

TEST_F(SmallNetwork, DrawListsBecomeReadyAfterThePassInTheTimeScaledViews)
{
    for (int mode : {0, 1, 5, 6}) {
        SCOPED_TRACE(mode);
        net.doc.SetViewMode(ViewModeFromFile(mode));
        // The gate has to be in place before the placement starts. Otherwise the pass could finish
        // before the three checks for incomplete lists are reached.
        PassGate gate(net.doc);
        net.doc.UpdateEdgePositions(net.doc.GetTopOrigin());
        EXPECT_FALSE(net.doc.GetAllDrawList().IsComplete());
        EXPECT_FALSE(net.doc.GetCriticalDrawList().IsComplete());
        EXPECT_FALSE(net.doc.GetNormalDrawList().IsComplete());
        gate.release();
        EXPECT_TRUE(net.doc.WaitForGeometryPass());
        // Removed after the wait, when no pass is using the hook, so that the next mode starts
        // with a gate of its own.
        net.doc.SetGeometryPassHook({});
        EXPECT_TRUE(net.doc.GetAllDrawList().IsComplete());
        EXPECT_TRUE(net.doc.GetCriticalDrawList().IsComplete());
        EXPECT_TRUE(net.doc.GetNormalDrawList().IsComplete());
        EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 4);
    }
}

TEST_F(SmallNetwork, LogicNetworkListsAreReadyWhenThePlacementReturns)
{
    net.doc.SetViewMode(TViewMode::LogicNetwork);
    net.doc.UpdateEdgePositions(net.doc.GetTopOrigin());
    // No wait here on purpose: the lists must be complete as soon as the call returns, and a wait
    // would hide a pass that was started after all.
    EXPECT_FALSE(net.doc.IsGeometryPassRunning());
    EXPECT_TRUE(net.doc.GetAllDrawList().IsComplete());
    EXPECT_TRUE(net.doc.GetNormalDrawList().IsComplete());
    EXPECT_TRUE(net.doc.GetCriticalDrawList().IsComplete());
    EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 4);
}

TEST_F(SmallNetwork, CriticalWorksAreListedWithAllAndCriticalOnly)
{
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.Relayout();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    // Both kinds of work must be present, or the split into two lists could hold with one of them
    // empty.
    ASSERT_TRUE(a->IsCritical());
    ASSERT_FALSE(d->IsCritical());
    const std::vector<Tedge *> all = listed(net.doc.GetAllDrawList());
    const std::vector<Tedge *> critical = listed(net.doc.GetCriticalDrawList());
    const std::vector<Tedge *> normal = listed(net.doc.GetNormalDrawList());
    EXPECT_EQ(std::set<Tedge *>(all.begin(), all.end()), (std::set<Tedge *> {a, b, c, d}));
    // The loop looks at known works alone. The sizes adding up also rules out further entries in
    // either list that the loop would not notice.
    EXPECT_EQ(critical.size() + normal.size(), all.size());
    for (Tedge *work : all) {
        // Counting to exactly one makes a double entry fail as well: a normal work listed twice
        // gives false for both flags, and the check that they differ fails.
        const bool inCritical = std::count(critical.begin(), critical.end(), work) == 1;
        const bool inNormal = std::count(normal.begin(), normal.end(), work) == 1;
        EXPECT_EQ(inCritical, work->IsCritical()) << work->GetWorkName().toStdString();
        EXPECT_NE(inCritical, inNormal) << work->GetWorkName().toStdString();
    }
}

// The Gantt chart draws no network: its pass places every line as the whole
// geometry would, leaves no name label or cut leg of an earlier network view behind,
// and the next relayout of the network has both again.
TEST_F(SmallNetwork, GanttPassPlacesTheLinesAndLeavesLabelsAndLegCutsToTheNetwork)
{
    // Counts the works that have a name label with at least one line, so 4 means that the whole
    // fixture is labelled.
    const auto labelled = [&] {
        int count = 0;
        for (const Tedge *work : {a, b, c, d})
            count += work->GetGeometry().nameLabel.lines.isEmpty() ? 0 : 1;
        return count;
    };
    // Adds up the pieces of every leg part of the four works. D on row 1 is the one away from the
    // chain's row.
    const auto legPieces = [&] {
        std::size_t pieces = 0;
        for (const Tedge *work : {a, b, c, d})
            for (const auto &part : work->GetGeometry().legParts)
                pieces += part.size();
        return pieces;
    };
    // The network view comes first so that there are labels and leg pieces to remove. Without
    // these two assertions the zeros after the Gantt pass would prove nothing.
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.Refresh();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    ASSERT_EQ(labelled(), 4);
    ASSERT_GT(legPieces(), 0u);

    net.doc.SetViewMode(TViewMode::Gantt);
    net.doc.Refresh();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 4);
    EXPECT_EQ(labelled(), 0);
    EXPECT_EQ(legPieces(), 0u);
    for (Tedge *work : {a, b, c, d}) {
        SCOPED_TRACE(work->GetWorkName().toStdString());
        // Taken as a copy, because UpdateGeometry on the next line overwrites the work's geometry
        // and the two results are then compared.
        const auto placed = work->GetGeometry().linePoints;
        work->UpdateGeometry(net.doc, net.doc.GetTopOrigin());
        // The array begins at P2, so index 0 is reported as point 2 and index 3 as point 5.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_DOUBLE_EQ(placed[i].x, work->GetGeometry().linePoints[i].x) << "point " << i + 2;
            EXPECT_DOUBLE_EQ(placed[i].y, work->GetGeometry().linePoints[i].y) << "point " << i + 2;
        }
    }

    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.Refresh();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    EXPECT_EQ(labelled(), 4);
    EXPECT_GT(legPieces(), 0u);
}

TEST_F(SmallNetwork, ViewsWithoutAPassLeaveListsOrNodesAlone)
{
    // A marker y that a node placement would overwrite.
    const auto markNodes = [&] {
        for (const auto &node : net.doc.GetVertices())
            node->SetPosition(node->GetPosition().x, 777.0);
    };
    for (int mode : {3, 4, 8}) {
        SCOPED_TRACE(mode);
        // A finished time-scaled layout gives the view under test four listed works and placed
        // nodes to start from. The markers follow after the wait, so no pass is running while the
        // positions are changed.
        net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
        net.doc.Relayout();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
        markNodes();
        net.doc.SetViewMode(ViewModeFromFile(mode));
        net.doc.Relayout();
        // With no pass started, the lists can be read at once. The count of 4 shows that the
        // switch of view did not empty them.
        EXPECT_FALSE(net.doc.IsGeometryPassRunning());
        EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 4);
        EXPECT_TRUE(net.doc.GetAllDrawList().IsComplete());
        for (const auto &node : net.doc.GetVertices())
            EXPECT_EQ(node->GetPosition().y, 777.0);
    }
}

TEST(PertgraRefresh, DocumentWithoutNodesEndsWithThreeEmptyReadyLists)
{
    TestNetwork net;
    for (int mode : {1, 2}) {
        net.doc.SetViewMode(ViewModeFromFile(mode));
        net.doc.Relayout();
        // An empty network counts as success: the wait returns true and the lists are complete
        // with a count of 0, so a reader cannot take "no works" for "not ready yet".
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
        for (const TDrawEdgeList *list :
            {&net.doc.GetAllDrawList(), &net.doc.GetCriticalDrawList(), &net.doc.GetNormalDrawList()}) {
            EXPECT_EQ(list->GetCount(), 0);
            EXPECT_TRUE(list->IsComplete());
        }
    }
}

TEST_F(SmallNetwork, FailedPassEndsReadyAndSaysSo)
{
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    // The exception is thrown inside the pass. It must not escape to the caller of Relayout; it
    // comes back as a false result of the wait and as the error text.
    net.doc.SetGeometryPassHook([] { throw std::runtime_error("no fonts"); });
    net.doc.Relayout();
    EXPECT_FALSE(net.doc.WaitForGeometryPass());
    EXPECT_EQ(net.doc.GetGeometryPassError(), QStringLiteral("no fonts"));
    // Lists count as complete after a failure too, so code that waits for completeness does not
    // hang. The wait's result and the error text are what tell the failure apart.
    EXPECT_TRUE(net.doc.GetAllDrawList().IsComplete());
    EXPECT_TRUE(net.doc.GetNormalDrawList().IsComplete());
    EXPECT_TRUE(net.doc.GetCriticalDrawList().IsComplete());
    // The throwing hook has to go before the second relayout, or that pass would fail as well. The
    // success that follows must also clear the stored error.
    net.doc.SetGeometryPassHook({});
    net.doc.Relayout();
    EXPECT_TRUE(net.doc.WaitForGeometryPass());
    EXPECT_TRUE(net.doc.GetGeometryPassError().isEmpty());
}

// Each action must not return before the held pass was let go.
TEST(PertgraRefresh, NewPassNetworkChangeAndDeletionWaitForTheRunningPass)
{
    struct Case
    {
        const char *name;
        // Takes the owning pointer by reference so that the last case can destroy the network
        // itself.
        std::function<void(std::unique_ptr<TestNetwork> &)> action;
    };
    const Case cases[] = {
        {"second pass", [](auto &net) { net->doc.UpdateEdgePositions(net->doc.GetTopOrigin()); }},
        {"new node", [](auto &net) { net->node(20); }},
        {"cleared graph", [](auto &net) { net->doc.ClearGraph(); }},
        {"deleted document", [](auto &net) { net.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto net = std::make_unique<TestNetwork>();
        net->work(net->node(0), net->node(4), 0, 4, QStringLiteral("A"));
        net->recalculate();
        net->doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
        // The gate lives outside the network, so it can still be released while the last case is
        // destroying the document.
        auto gate = std::make_shared<PassGate>(net->doc);
        net->doc.UpdateEdgePositions(net->doc.GetTopOrigin());
        // This call has to return although the pass is held, since the thread that releases it is
        // started below. Any pass begun by the action then runs without a hook.
        net->doc.SetGeometryPassHook({});
        std::atomic<bool> released {false};
        std::thread releaser([&] {
            // The delay gives an action that does not wait enough time to return early, and the
            // flag is then still false when it is checked.
            std::this_thread::sleep_for(50ms);
            // Set before the release. In the other order an action that waited correctly could
            // return between the two steps and read false.
            released = true;
            gate->release();
        });
        c.action(net);
        EXPECT_TRUE(released.load());
        // The thread refers to the gate and the flag by reference, so it must end before both go
        // out of scope.
        releaser.join();
    }
}

// A painter on its own thread reads the lists under the document's lock while the
// window thread lays the network out again and again.
TEST_F(SmallNetwork, PainterSeesEveryWorkOnceWhileRelayoutsRepeat)
{
    const std::set<Tedge *> works {a, b, c, d};
    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    std::atomic<bool> stop {false};
    std::atomic<int> readyReads {0};
    std::atomic<int> faults {0};
    // The thread counts what it finds in atomics, and the test judges the counts after the join.
    std::thread painter([&] {
        while (!stop) {
            std::vector<Tedge *> seen;
            const bool ready = net.doc.GetAllDrawList().IsComplete();
            net.doc.CopyDrawList(net.doc.GetAllDrawList(), 0, seen);
            const std::set<Tedge *> distinct(seen.begin(), seen.end());
            // A fault is a work seen twice or a pointer that is not one of the four. A short copy,
            // say two of the four works, is allowed because the list may be filling at that
            // moment.
            if (distinct.size() != seen.size()
                || !std::all_of(seen.begin(), seen.end(), [&](Tedge *w) { return works.count(w) == 1; }))
                ++faults;
            // A list read as ready may have been emptied by the next placement since.
            if (ready && distinct.size() == works.size())
                ++readyReads;
        }
    });
    // No wait between the rounds, so a relayout can meet the pass of the one before while the
    // painter is reading.
    for (int i = 0; i < 60; ++i)
        net.doc.Relayout();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    // The lists are now settled. The pause lets the painter complete a read of all four works even
    // if its reads during the loop came out short.
    std::this_thread::sleep_for(5ms);
    stop = true;
    painter.join();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_GT(readyReads.load(), 0);
}

TEST(PertgraRefresh, GanttSwitchShowsTheResourceGroupColumnOnlyInTheResourceChart)
{
    TestNetwork net;
    TGanttShowData group;
    // Kind 21 with index 0 is the column the switch shows and hides. The second column has the
    // same kind with index 1 and must stay shown, which proves that the index counts too.
    group.kind = 21;
    group.index = 0;
    TGanttShowData other = group;
    other.index = 1;
    net.doc.GetGantt().columns = {group, other};
    // Going to the resource chart twice checks both directions: the column is hidden by the second
    // mode and has to come back with the third.
    for (int mode : {7, 0, 7}) {
        net.doc.SetViewMode(ViewModeFromFile(mode));
        net.doc.Refresh();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
        EXPECT_EQ(net.doc.GetGantt().columns[0].shown, mode == 7) << mode;
        EXPECT_TRUE(net.doc.GetGantt().columns[1].shown);
    }
}

// The Gantt chart of the document itself: one row per work in order, the expanded
// sub-plan's works below their owner one level deeper, rows stacked from the
// chart's body, and the works' y in the chart read from those same rows.
TEST_F(SmallNetwork, GanttRefreshGivesEveryWorkItsRowInTheChart)
{
    FakeNetworkEdits edits;
    Tpertgra *plan = d->GetOrCreateSubplan(net.doc);
    NetworkBuilder inner {*plan};
    Tvertex *first = inner.Node(0);
    // Both inner works leave the same node and last one day, so the order numbers 1 and 2 set
    // below are what distinguishes them.
    Tedge *innerA = inner.Work(first, inner.Node(1), 1);
    Tedge *innerB = inner.Work(first, inner.Node(1), 1);
    inner.Recalculate();
    innerA->SetOrderNo(1);
    innerB->SetOrderNo(2);
    d->SetExpanded(1, edits);
    // D is the last of the four outer works, so the rows of its sub-plan follow at index 4 and 5.
    const std::vector<Tedge *> order {a, b, c, d, innerA, innerB};
    std::int32_t number = 0;
    for (Tedge *work : {a, b, c, d})
        work->SetOrderNo(++number);

    net.doc.SetViewMode(TViewMode::Gantt);
    net.doc.Refresh();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());

    const Tgantt &gantt = net.doc.GetGantt();
    const TListGanttEdgeRow &rows = net.doc.GetGanttRows();
    ASSERT_EQ(rows.GetCount(), int(order.size()));
    EXPECT_FALSE(gantt.headerCells.empty());
    // Running top edge: each row must start exactly where the heights before it add up to,
    // beginning at the chart's body.
    double top = gantt.GetBodyOrigin().y;
    for (int i = 0; i < rows.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const TGanttEdgeRow *row = rows.GetRow(i);
        EXPECT_EQ(row->work, order[std::size_t(i)]);
        EXPECT_EQ(row->level, i < 4 ? 0 : 1);
        EXPECT_DOUBLE_EQ(row->position.y, top);
        // Rows without height would satisfy the stacking check while lying on top of one another.
        EXPECT_GT(row->GetHeight(), 1.0);
        // A work's y in the chart is the middle of its row: a row from 20 with height 8 gives 24.
        EXPECT_DOUBLE_EQ(net.doc.GetWorkRowY(gantt.GetOriginY(), *row->work), top + row->GetHeight() / 2);
        top += row->GetHeight();
    }
    // A's successors B and D have their rows, so A's row links to both.
    std::set<Tedge *> linked;
    for (const TGanttlogPos &link : rows.GetRow(0)->GetLinks())
        linked.insert(link.to);
    // C follows B and not A, so it must be missing here.
    EXPECT_EQ(linked, (std::set<Tedge *> {b, d}));
}

// A recalculated document with a sub-plan work, a split work, a milestone and
// dummies, refreshed in the time-scaled logic network through its own services.
TEST(PertgraRefresh, RealDocumentGetsTheGeometryOfEveryWork)
{
    TestNetwork net;
    FakeNetworkEdits edits;
    std::vector<Tvertex *> nodes;
    for (int i = 0; i <= 12; ++i)
        nodes.push_back(net.node(2.0 * i));
    std::vector<Tedge *> works;
    for (int i = 0; i < 12; ++i) {
        works.push_back(net.work(nodes[i], nodes[i + 1], 2.0 * i, 2, QStringLiteral("主线%1").arg(i)));
        // Side works skip one node and stop at i = 10, which gives 11 of them beside the 12 main
        // ones. They last 3 days between nodes 4 days apart and go to rows 1 to 3, leaving row 4
        // to the dummy.
        if (i + 2 <= 12) {
            Tedge *side = net.work(nodes[i], nodes[i + 2], 2.0 * i, 3, QStringLiteral("支线%1").arg(i));
            side->SetRow(1 + i % 3);
            works.push_back(side);
        }
    }
    Tedge *dummy = net.work(nodes[3], nodes[5], 6, 0);
    dummy->GetWorkData()->SetKindText(Dummy);
    dummy->SetRow(4);
    Tedge *milestone = net.work(nodes[12], net.node(24), 24, 0, QStringLiteral("竣工"));
    milestone->GetWorkData()->SetKindText(Milestone);
    // Main and side works alternate in the vector, so index 4 is the main work of i = 2.
    Tedge *withPlan = works[4];
    Tpertgra *plan = withPlan->GetOrCreateSubplan(net.doc);
    NetworkBuilder inner {*plan};
    inner.Work(inner.Node(0), inner.Node(1), 1);
    net.recalculate();
    // The first main work lasts 2 days, so a split at 1 falls inside it. The split changes the
    // network, hence the second recalculation before the refresh.
    Tedge *split = works[0];
    Tedge *rest = split->SplitAt(1, net.doc, edits);
    ASSERT_NE(rest, nullptr);
    net.recalculate();

    net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    net.doc.Refresh();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());

    std::vector<Tedge *> all;
    net.doc.CollectEdges(all);
    // 12 main works, 11 side works, the dummy and the milestone make 25, and the split adds its
    // second segment.
    ASSERT_GE(all.size(), 25u);
    std::vector<Tedge *> drawn;
    net.doc.CopyDrawList(net.doc.GetAllDrawList(), 0, drawn);
    // Equal sets show that no work is missing or foreign; the equal sizes on the next line rule
    // out double entries.
    EXPECT_EQ(std::set<Tedge *>(drawn.begin(), drawn.end()), std::set<Tedge *>(all.begin(), all.end()));
    EXPECT_EQ(drawn.size(), all.size());
    for (Tedge *work : all) {
        SCOPED_TRACE(work->GetWorkName().toStdString());
        const TEdgeGeometry &g = work->GetGeometry();
        // P2 and P5 sit on the two nodes' centres.
        EXPECT_DOUBLE_EQ(g.point(2).x, ScreenPixelsToMm(work->GetStartVertex()->GetPosition().x));
        // Node positions are in screen pixels and the geometry is in millimetres, so the position
        // is converted before comparing.
        EXPECT_DOUBLE_EQ(g.point(5).x, ScreenPixelsToMm(work->GetEndVertex()->GetPosition().x));
        // Milestones and dummies here have no duration, so their line need not have any length
        // between P3 and P4.
        if (!work->IsMilestone() && !work->IsDummy()) {
            EXPECT_LT(g.point(3).x, g.point(4).x);
        }
        if (!work->GetWorkName().isEmpty() && !work->IsMilestone()) {
            EXPECT_FALSE(g.nameLabel.lines.isEmpty());
        }
        // A work off its start node's row reaches it by a start leg.
        if (work->GetRow() != work->GetStartVertex()->GetRow() && !work->IsDummy()) {
            // Pieces in either of the two parts are enough, since a leg may consist of lines or of
            // bridges.
            EXPECT_FALSE(
                g.legParts[TEdgeGeometry::StartLines].empty() && g.legParts[TEdgeGeometry::StartBridges].empty());
        }
    }
    EXPECT_TRUE(split->GetNextSegment() == rest);
}

} // namespace

namespace {

// Each work's leg cuts, coordinates in order.
std::vector<std::vector<double>> LegCuts(const Tpertgra &doc)
{
    // One entry per leg part in the order of nodes, their outgoing works and parts. Parts without
    // strokes get an empty entry, so a cut that moved to another part or work shows up as a
    // difference.
    std::vector<std::vector<double>> cuts;
    for (const auto &node : doc.GetVertices())
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            for (const auto &strokes : work->GetGeometry().legParts) {
                cuts.emplace_back();
                for (const TPertBox2d &stroke : strokes)
                    cuts.back().insert(cuts.back().end(), {stroke.x1, stroke.y1, stroke.x2, stroke.y2});
            }
    return cuts;
}

// The parameter is the seed of the generated network, so a failing case can be run again by its
// number.
class GeneratedFans : public ::testing::TestWithParam<unsigned>
{ };

// Fans as a planner draws them, a few works a row, each from a split node to its own
// end and on by a dummy to a join node, with works across from other nodes: the pass
// looks the legs' crossings up once per node, and cuts them as a leg cut on its own,
// asking row by row, does.
TEST_P(GeneratedFans, ThePassCutsEveryLegAsACutAskingRowByRow)
{
    TestNetwork net;
    std::mt19937 random(GetParam());
    std::vector<Tvertex *> nodes {net.node(0)};
    for (int i = 1; i <= 4; ++i)
        nodes.push_back(net.node());
    net.work(nodes[0], nodes[1], 0, 2, QStringLiteral("开始"));
    // Gives 3 to 22 rows. The loop makes twice as many fan works, for example 20 works on 10 rows.
    const int rows = 3 + int(random() % 20);
    for (int i = 0; i < 2 * rows; ++i) {
        Tvertex *middle = net.node();
        middle->SetRow(std::int32_t(random() % rows));
        nodes.push_back(middle);
        Tedge *work = net.work(nodes[1], middle, 0, 1 + random() % 6, QStringLiteral("工作%1").arg(i));
        work->SetRow(middle->GetRow());
        Tedge *dummy = net.work(middle, nodes[2], 0, 0);
        dummy->GetWorkData()->SetKindText(Dummy);
        // About a third of the dummies go to a random row and the rest stay beside their middle
        // node, which mixes legs that cross other works with straight ones.
        dummy->SetRow(random() % 3 == 0 ? std::int32_t(random() % rows) : middle->GetRow());
    }
    net.work(nodes[2], nodes[3], 0, 3, QStringLiteral("结束"));
    for (int i = int(random() % 6); i > 0; --i) {
        // The fan's middle nodes start at index 5. There are at least 6 of them (2 * 3 rows), so
        // the modulo never meets zero.
        Tedge *across = net.work(nodes[5 + random() % (nodes.size() - 5)], nodes[3], 0, 1 + random() % 9);
        across->SetRow(std::int32_t(random() % rows));
    }
    net.recalculate();
    for (const int view : {1, 5, 2}) {
        SCOPED_TRACE(view);
        net.doc.SetViewMode(ViewModeFromFile(view));
        net.doc.Refresh();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
        // Held as plain numbers, because the loop below cuts the legs again in place and replaces
        // what the pass left.
        const auto cut = LegCuts(net.doc);
        for (const auto &node : net.doc.GetVertices())
            for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
                work->CutStartLeg(net.doc);
                work->CutEndLeg(net.doc);
            }
        EXPECT_EQ(cut, LegCuts(net.doc));
    }
}

// The end of the range is excluded, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedFans, ::testing::Range(1u, 21u));

} // namespace
