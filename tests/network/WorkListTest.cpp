/*
 * Checks the functions that sort, place, filter and number lists of works. The fixture supplies
 * five parallel works between the same two nodes, and the tests pass lists of them and compare the
 * order that comes back. Functions that fill a caller's list keep what it already holds.
 */
#include "LinkedNetwork.h"

#include "network/WorkList.h"

#include <gtest/gtest.h>

namespace {

class WorkList : public ::testing::Test
{
protected:
    WorkList()
    {
        Tvertex *a = net.node(0);
        Tvertex *b = net.node(1);
        for (int i = 0; i < 5; ++i)
            w[i] = linkWork(net, a, b, RealKind, QStringLiteral("W%1").arg(i + 1));
    }

    TestNetwork net;
    // w[i] carries the name W followed by i + 1, so w[0] is W1.
    Tedge *w[5];
};

TEST_F(WorkList, SortByOrderNoKeepsEqualNumbersInInputOrder)
{
    const std::int32_t numbers[] = {3, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        w[i]->SetOrderNo(numbers[i]);
    // w[0] and w[2] share the number 3 and stay in that order behind 1 and 2, so the sort has to
    // be stable.
    EXPECT_EQ(SortWorksByOrderNo({w[0], w[1], w[2], w[3]}), (std::vector<Tedge *> {w[1], w[3], w[0], w[2]}));
}

TEST_F(WorkList, PlaceWorksAfterAnAnchor)
{
    // The group is taken out of the list first and inserted after the anchor in its own order. If
    // the anchor is null or left together with the group, the group goes to the end.
    const struct
    {
        const char *what;
        Tedge *anchor;
        std::list<Tedge *> group;
        std::list<Tedge *> expected;
    } cases[] = {
        {"anchor in the list", w[1], {w[4], w[3]}, {w[0], w[1], w[4], w[3], w[2]}},
        {"anchor missing", nullptr, {w[1], w[0]}, {w[2], w[3], w[4], w[1], w[0]}},
        {"anchor in the group", w[1], {w[1], w[0]}, {w[2], w[3], w[4], w[1], w[0]}},
        {"after the last", w[4], {w[0]}, {w[1], w[2], w[3], w[4], w[0]}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, because the call changes the list in place.
        std::list<Tedge *> order {w[0], w[1], w[2], w[3], w[4]};
        PlaceWorksAfter(order, c.anchor, c.group);
        EXPECT_EQ(order, c.expected);
    }
    // Every occurrence of a group work leaves the list.
    std::list<Tedge *> doubled {w[0], w[2], w[1], w[2]};
    PlaceWorksAfter(doubled, w[0], {w[2]});
    EXPECT_EQ(doubled, (std::list<Tedge *> {w[0], w[2], w[1]}));
}

TEST_F(WorkList, InclusionAndSelection)
{
    // An empty second list is contained in whatever the first one holds, and order does not
    // matter.
    EXPECT_TRUE(ContainsAllWorks({}, {}));
    EXPECT_TRUE(ContainsAllWorks({w[0], w[1]}, {}));
    EXPECT_TRUE(ContainsAllWorks({w[0], w[1], w[2]}, {w[2], w[0]}));
    EXPECT_FALSE(ContainsAllWorks({w[0], w[1]}, {w[0], w[3]}));

    std::vector<Tedge *> selection;
    for (Tedge *edge : {w[1], w[0], w[1]})
        AddWorkOnce(selection, edge);
    // The repeated work keeps its first position.
    EXPECT_EQ(selection, (std::vector<Tedge *> {w[1], w[0]}));
}

TEST_F(WorkList, RealWorksAndNumbering)
{
    w[1]->GetWorkData()->SetKindText(DummyKind);
    w[2]->GetWorkData()->SetKindText(MilestoneKind);
    w[3]->GetWorkData()->SetKindText(QStringLiteral("辅助工作"));
    w[4]->GetWorkData()->SetKindText(QStringLiteral("挂起工作"));
    std::vector<Tedge *> real {w[1]};
    CollectRealWorks({w[0], nullptr, w[1], w[2], w[3], w[4]}, real);
    // w[1] stays because it was there before the call, although its kind is not collected. The
    // null entry is skipped.
    EXPECT_EQ(real, (std::vector<Tedge *> {w[1], w[0], w[4]}));

    // Numbers start at 1 and follow the list, whatever the kind of the work.
    NumberWorksInOrder({w[3], w[0], w[4]});
    EXPECT_EQ(w[3]->GetOrderNo(), 1);
    EXPECT_EQ(w[0]->GetOrderNo(), 2);
    EXPECT_EQ(w[4]->GetOrderNo(), 3);
}

TEST_F(WorkList, SelectByOwner)
{
    Tedge owner;
    w[1]->SetOwner(&owner);
    w[3]->SetOwner(&owner);
    std::list<Tedge *> out;
    // The first work decides: its owner is returned, and works with a different owner are left
    // out.
    EXPECT_EQ(SelectWorksOfSameOwner({w[1], w[0], w[3]}, out), &owner);
    EXPECT_EQ(out, (std::list<Tedge *> {w[1], w[3]}));
    out.clear();
    // w[0] has no owner, so the works without one are selected. The same null comes back for an
    // empty list, and only the output tells the two apart.
    EXPECT_EQ(SelectWorksOfSameOwner({w[0], w[1], w[2]}, out), nullptr);
    EXPECT_EQ(out, (std::list<Tedge *> {w[0], w[2]}));
    // Member lists are empty in every network, so every work shares the empty container.
    out.clear();
    EXPECT_EQ(SelectWorksOfSameContainer({w[1], w[0]}, out), nullptr);
    EXPECT_EQ(out.size(), 2u);
    out.clear();
    EXPECT_EQ(SelectWorksOfSameOwner({}, out), nullptr);
    EXPECT_TRUE(out.empty());
}

} // namespace
