// The spacing of nodes in time, which keeps each node's facts for the whole
// network, against a spacing that asks every node afresh for each pair, on
// generated networks with many nodes at one time (ties), dummies between rows
// (crossings) and milestones, in the Gantt chart and the time-scaled network.
#include "network/NetworkFixture.h"

#include "model/Workdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace {

const QString Dummy = QStringLiteral("虚工作");
const QString Milestone = QStringLiteral("里程碑");

// One later node against the head, every fact asked of the nodes at the moment.
void SeparateAfresh(Tpertgra &doc, const Tvertex &head, double originX, double x, Tvertex &other)
{
    if (!head.IsDrawn() || !other.IsDrawn())
        return;
    const double spacing = doc.GetNodeSpacing();
    if (datetime::same(other.GetTime(), head.GetTime())) {
        if (head.HasEdgeTo(&other))
            doc.SetVertexDisplacement(other, std::max(other.xOffset, head.xOffset));
        if (head.CollidesWith(x + head.xOffset, other, x + other.xOffset, doc))
            doc.SetVertexDisplacement(other, head.xOffset + spacing);
        return;
    }
    const double otherX = other.GetTimeXFrom(doc, originX);
    if (head.CollidesWith(x, other, otherX, doc))
        doc.SetVertexDisplacement(other, spacing - (otherX - x) + other.xOffset);
}

// The displacements of the whole network, spaced pair by pair.
void SpaceAfresh(Tpertgra &doc)
{
    std::vector<Tvertex *> order = doc.GetTopologicalOrder();
    std::stable_sort(order.begin(), order.end(), VertexSequenceLess);
    doc.ClearDisplacements();
    for (Tvertex *node : order)
        doc.ResetVertexDisplacement(node);
    const double originX = doc.GetScaleOriginX();
    for (std::size_t head = 0; head + 1 < order.size(); ++head) {
        const Tvertex &first = *order[head];
        const double x = first.GetTimeXFrom(doc, originX);
        for (std::size_t other = head + 1; other < order.size(); ++other) {
            if (!first.IsCloseTo(*order[other], doc.GetNodeSpacing(), doc.GetTimeAxis(), doc.GetCalendar()))
                break;
            SeparateAfresh(doc, first, originX, x, *order[other]);
        }
    }
}

// A network in order of its nodes: short works, a third of them without duration,
// so that many nodes share a time or lie within one spacing; one in four a dummy,
// one in ten a milestone; a work's row mostly one of its nodes'. On six rows, or on
// forty with a few hubs whose works fan out to far rows (nodes whose works reach
// many rows).
void Generate(TestNetwork &net, unsigned seed, bool wide = false)
{
    std::mt19937 random(seed);
    const unsigned rowCount = wide ? 40 : 6;
    const int nodeCount = 3 + int(random() % (wide ? 60 : 30));
    std::vector<Tvertex *> nodes;
    for (int i = 0; i < nodeCount; ++i) {
        nodes.push_back(net.node());
        nodes.back()->SetRow(std::int32_t(random() % rowCount));
    }
    for (int i = 1; i < nodeCount; ++i) {
        const bool hub = wide && random() % 8 == 0;
        const int links = hub ? 6 + int(random() % 10) : 1 + int(random() % 3);
        for (int k = 0; k < links; ++k) {
            Tvertex *from = nodes[std::size_t(k == 0 ? i - 1 : int(random() % unsigned(i)))];
            Tvertex *to = nodes[std::size_t(i)];
            if (hub && k > 0) {
                from = to;
                to = nodes[std::size_t(i) + random() % std::size_t(nodeCount - i)];
                if (to == from)
                    continue;
            }
            const int kind = int(random() % 20);
            const bool dummy = kind < 5;
            const double duration = dummy || random() % 3 == 0 ? 0.0 : double(random() % 8);
            Tedge *work = net.work(from, to, 0, duration);
            if (dummy)
                work->GetWorkData()->SetKindText(Dummy);
            else if (kind < 7)
                work->GetWorkData()->SetKindText(Milestone);
            const std::int32_t rows[] {from->GetRow(), to->GetRow(), std::int32_t(random() % rowCount)};
            work->SetRow(rows[random() % 3]);
        }
    }
    net.recalculate();
}

class NodeSpacingAgainstAfresh : public ::testing::TestWithParam<std::tuple<int, unsigned, bool>>
{ };

// Ten networks a case: the legs of two nodes meet only in a few of them.
TEST_P(NodeSpacingAgainstAfresh, GivesEveryNodeTheSameOffsetAndTheSameTable)
{
    const auto [view, seed, wide] = GetParam();
    for (unsigned k = 0; k < 10; ++k) {
        SCOPED_TRACE(10 * seed + k);
        TestNetwork net;
        Generate(net, 10 * seed + k, wide);
        net.doc.SetViewMode(ViewModeFromFile(view));
        net.doc.ComputeNodeDisplacements();
        std::vector<double> kept;
        for (const auto &node : net.doc.GetVertices())
            kept.push_back(node->xOffset);
        std::vector<Tdisplace> keptTable;
        for (const Tdisplace *entry : net.doc.GetDisplacementTable())
            keptTable.push_back(*entry);

        SpaceAfresh(net.doc);
        std::size_t i = 0;
        for (const auto &node : net.doc.GetVertices())
            EXPECT_NEAR(kept[i++], node->xOffset, 1e-9) << "node " << node->number;
        const std::vector<Tdisplace *> table = net.doc.GetDisplacementTable();
        ASSERT_EQ(keptTable.size(), table.size());
        for (std::size_t e = 0; e < table.size(); ++e) {
            EXPECT_DOUBLE_EQ(keptTable[e].day, table[e]->day);
            EXPECT_NEAR(keptTable[e].maxShift, table[e]->maxShift, 1e-9);
            EXPECT_NEAR(keptTable[e].minShift, table[e]->minShift, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedNetworks, NodeSpacingAgainstAfresh,
    ::testing::Combine(::testing::Values(0, 1), ::testing::Range(1u, 41u), ::testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(GeneratedWideNetworks, NodeSpacingAgainstAfresh,
    ::testing::Combine(::testing::Values(0, 1), ::testing::Range(1u, 31u), ::testing::Values(true)));

} // namespace
