// The index of the nodes by x against the walk of Tvertex::HasNeighbourInRow, on
// generated nodes half a spacing apart (so that some stand exactly the spacing away),
// with numbers that now and then repeat, skip or fall below 1, and works on random
// rows for the rows the nodes span.
#include "EdgeDrawFixture.h"

#include "network/NodeNeighbours.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

class NodeNeighboursAgainstWalk
    : public edgedraw::EdgeDraw
    , public ::testing::WithParamInterface<unsigned>
{
protected:
    void Generate()
    {
        std::mt19937 random(GetParam());
        doc.settings.ShowStyle.NodeSpacing = 28;
        const int count = 1 + int(random() % 25);
        for (int i = 0; i < count; ++i) {
            Tvertex *node = placed(14.0 * double(random() % 12), std::int32_t(random() % 6), double(i));
            if (random() % 6 == 0)
                node->number = std::int32_t(random() % (count + 3)) - 1;
            nodes.push_back(node);
        }
        for (int i = int(random() % 40); i > 0; --i) {
            Tedge *edge = net.work(nodes[random() % nodes.size()], nodes[random() % nodes.size()], 0, 1);
            edge->SetRow(std::int32_t(random() % 6));
            edge->GetEndVertex()->AddInEdge(edge);
        }
    }

    std::vector<Tvertex *> nodes;
};

TEST_P(NodeNeighboursAgainstWalk, AnswersAsTheWalkOverTheNumbering)
{
    Generate();
    const TNodeNeighbours neighbours(doc.GetTopologicalOrder(), doc.GetNodeSpacing());
    std::mt19937 random(GetParam() + 1000);
    for (int q = 0; q < 100; ++q) {
        const Tvertex *node = nodes[random() % nodes.size()];
        const std::int32_t row = std::int32_t(random() % 8) - 1;
        EXPECT_EQ(neighbours.HasNeighbourInRow(*node, row, doc), node->HasNeighbourInRow(row, doc))
            << "node " << node->number << " row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedNodes, NodeNeighboursAgainstWalk, ::testing::Range(1u, 61u));

} // namespace
