#include "NetworkBuilder.h"

#include <gtest/gtest.h>

#include <list>
#include <random>

namespace {

// The order the works had when each was inserted before the first of a higher order
// number: equal numbers stay in the order the document collects them.
std::vector<Tedge *> InsertedInOrder(const Tpertgra &plan)
{
    std::vector<Tedge *> all;
    plan.CollectEdges(all);
    std::list<Tedge *> order;
    for (Tedge *work : all)
        work->InsertByOrderNo(order);
    return {order.begin(), order.end()};
}

// Random networks with many equal, negative and zero order numbers: the ordered works
// are the inserted order, numbered anew from 1.
TEST(PertgraGanttServices, OrderedWorksFollowOrderNumbersAndKeepTiesInCollectionOrder)
{
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        Tpertgra doc;
        NetworkBuilder make {doc};
        std::vector<Tvertex *> nodes {make.Node()};
        const int works = 1 + int(random() % 60);
        const int numbers = 1 + int(random() % 8);
        for (int i = 0; i < works; ++i) {
            Tvertex *from = nodes[random() % nodes.size()];
            Tvertex *to = make.Node();
            nodes.push_back(to);
            make.Work(from, to, 1.0)->SetOrderNo(std::int32_t(random() % numbers) - 2);
        }
        SCOPED_TRACE(round);
        const std::vector<Tedge *> expected = InsertedInOrder(doc);
        const std::vector<Tedge *> ordered = doc.CollectOrderedWorks(doc, {QStringLiteral("实工作")});
        ASSERT_EQ(ordered, expected);
        for (std::size_t i = 0; i < ordered.size(); ++i)
            EXPECT_EQ(ordered[i]->GetOrderNo(), std::int32_t(i + 1));
    }
}

} // namespace
