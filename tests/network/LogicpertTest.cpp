#include "LinkedNetwork.h"

#include "network/Logicpert.h"
#include "network/NodeSeparation.h"
#include "network/PertgraTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class LogicLayout : public testing::Test
{
protected:
    LogicLayout()
    {
        TPertShowStyle style = net.doc.GetShowStyle();
        style.NodeSpacing = 30;
        net.doc.SetShowStyle(style);
    }
    // Pixels per day at the default scale and the view's left origin.
    double perDay() const { return net.doc.GetIntervalList().GetDefaultScalePerDay(net.doc.GetCalendar()); }
    double originX() const { return net.doc.GetOriginForView(TViewMode::LogicNetwork).x; }
    void layout() { TPertgraTestAccess::LayoutLogicNetwork(net.doc, net.doc.GetTopOrigin()); }
    static double x(const Tvertex *node) { return node->GetPosition().x; }

    TestNetwork net;
};

TEST_F(LogicLayout, ChainStepsByTheDaySpacingWhateverTheDurations)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(40);
    Tvertex *c = net.node(41);
    linkWork(net, a, b, RealKind, QString(), 0, 40);
    linkWork(net, b, c, RealKind, QString(), 40, 1);
    net.recalculate();
    ASSERT_GT(10 * perDay(), 2 * net.doc.GetNodeSpacing());
    net.doc.SetViewMode(TViewMode::LogicNetwork);
    net.doc.Relayout();
    EXPECT_DOUBLE_EQ(x(a), originX());
    EXPECT_DOUBLE_EQ(x(b), originX() + 10 * perDay());
    EXPECT_DOUBLE_EQ(x(c), originX() + 20 * perDay());
    EXPECT_TRUE(net.doc.GetAllDrawList().IsComplete());
    EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 2);
}

TEST_F(LogicLayout, CollidingNodeMovesToTheEarlierOnePlusTheSpacing)
{
    // Two sources and their ends, all in row 0, numbered a, c, b, d.
    Tvertex *a = net.node(0);
    Tvertex *c = net.node(0);
    Tvertex *b = net.node(1);
    Tvertex *d = net.node(1);
    linkWork(net, a, b);
    linkWork(net, c, d);
    net.recalculate();
    a->number = 1;
    c->number = 2;
    b->number = 3;
    d->number = 4;
    layout();
    const double spacing = net.doc.GetNodeSpacing();
    EXPECT_DOUBLE_EQ(x(a), originX());
    EXPECT_DOUBLE_EQ(x(c), originX() + spacing);
    EXPECT_DOUBLE_EQ(x(b), originX() + 10 * perDay());
    EXPECT_DOUBLE_EQ(x(d), originX() + 10 * perDay() + spacing);
}

TEST_F(LogicLayout, EqualSequenceIndexesKeepTheTopologicalOrder)
{
    // c has no works and a row of its own; it shares b's index, so it follows b's x
    // only when it comes after b in the topological order.
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tvertex *d = net.node(2);
    Tvertex *c = net.node(0);
    linkWork(net, a, b);
    linkWork(net, b, d);
    net.recalculate();
    a->number = 1;
    b->number = 2;
    c->number = 2;
    d->number = 3;
    c->SetRow(20);
    const std::vector<Tvertex *> order = net.doc.GetTopologicalOrder();
    const bool bFirst = std::find(order.begin(), order.end(), b) < std::find(order.begin(), order.end(), c);
    layout();
    EXPECT_DOUBLE_EQ(x(c), bFirst ? x(b) : originX());
    EXPECT_DOUBLE_EQ(x(b), originX() + 10 * perDay());
}

TEST_F(LogicLayout, CycleMovesNoNodeButTheWorksGetTheirGeometry)
{
    // A network with a cycle has no topological order.
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    linkWork(net, a, b);
    linkWork(net, b, a);
    a->SetPosition(111.0, 222.0);
    b->SetPosition(333.0, 444.0);
    ASSERT_TRUE(net.doc.GetTopologicalOrder().empty());
    layout();
    EXPECT_EQ(a->GetPosition().x, 111.0);
    EXPECT_EQ(b->GetPosition().y, 444.0);
    EXPECT_TRUE(net.doc.GetAllDrawList().IsComplete());
    EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 2);
}

// Every pair in order, every place read anew: what the indexed separation must equal.
void SeparateByAllPairs(const std::vector<Tvertex *> &order, const Tpertgra &document)
{
    const double spacing = document.GetNodeSpacing();
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t k = i + 1; k < order.size(); ++k) {
            const double xi = order[i]->GetPosition().x;
            if (order[i]->CollidesWith(xi, *order[k], order[k]->GetPosition().x, document))
                order[k]->SetPosition(xi + spacing, order[k]->GetPosition().y);
        }
}

// Random networks on `rowCount` rows; with `wide`, hubs whose works reach far rows and
// dummies between rows, half of them with nodes at one x offset (cross-row dummies).
void SeparateGeneratedNetworks(unsigned seed, unsigned rowCount, bool wide)
{
    std::mt19937 random(seed);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        TestNetwork network;
        TPertShowStyle style = network.doc.GetShowStyle();
        style.NodeSpacing = 30;
        network.doc.SetShowStyle(style);
        std::vector<Tvertex *> nodes;
        const int count = 20 + int(random() % 60);
        for (int n = 0; n < count; ++n) {
            nodes.push_back(network.node(0));
            nodes.back()->SetRow(std::int32_t(random() % rowCount));
        }
        // Works between rows give the nodes legs over the rows between.
        for (int w = 0; w < count; ++w) {
            const std::size_t from = random() % nodes.size();
            const std::size_t to = random() % nodes.size();
            if (from < to)
                linkWork(network, nodes[from], nodes[to]);
        }
        if (wide) {
            for (int w = 0; w < count / 2; ++w) {
                const std::size_t from = random() % nodes.size();
                const std::size_t to = random() % nodes.size();
                if (from >= to)
                    continue;
                const bool hub = random() % 4 == 0;
                Tedge *work = linkWork(network, nodes[from], nodes[to], hub ? QStringLiteral("实工作") : DummyKind);
                work->SetRow(hub ? std::int32_t(random() % rowCount) : nodes[from]->GetRow());
                nodes[to]->xOffset = random() % 2 == 0 ? nodes[from]->xOffset : 5.0;
            }
        }
        // Places on a coarse grid of the spacing: ties and distances of exactly one
        // spacing are common.
        std::vector<double> places;
        for (std::size_t n = 0; n < nodes.size(); ++n)
            places.push_back(15.0 * double(random() % 12));
        const auto placeAll = [&] {
            for (std::size_t n = 0; n < nodes.size(); ++n)
                nodes[n]->SetPosition(places[n], 40.0 * nodes[n]->GetRow());
        };
        std::vector<Tvertex *> order = nodes;
        std::shuffle(order.begin(), order.end(), random);

        placeAll();
        SeparateByAllPairs(order, network.doc);
        std::vector<double> expected;
        for (const Tvertex *node : nodes)
            expected.push_back(node->GetPosition().x);
        placeAll();
        SeparateCollidingNodes(order, network.doc);

        for (std::size_t n = 0; n < nodes.size(); ++n)
            ASSERT_EQ(nodes[n]->GetPosition().x, expected[n]) << "node " << n;
    }
}

TEST_F(LogicLayout, SeparatingThroughThePlaceIndexMovesTheNodesAsTestingEveryPair)
{
    SeparateGeneratedNetworks(7, 6, false);
}

// Nodes whose works reach more rows than the index files row by row, and reaches
// that change with the cross-row dummies.
TEST_F(LogicLayout, SeparatingNodesThatReachManyRowsMovesThemAsTestingEveryPair)
{
    for (const unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        SeparateGeneratedNetworks(seed, 40, true);
    }
}

TEST_F(LogicLayout, WithoutADocumentOrNodesNothingHappens)
{
    Tlogicpert alone;
    alone.Layout(0.0);
    EXPECT_EQ(alone.GetDaySpacing(), 10.0);
    layout();
    EXPECT_EQ(net.doc.GetAllDrawList().GetCount(), 0);
    EXPECT_FALSE(net.doc.GetAllDrawList().IsComplete());
}

} // namespace
