/*
 * Exercises a list of edge pointers that one thread may fill while another waits for it: lookup by
 * index, copying from an index to the end, clearing, and the completion flag. The index tests
 * share a fixture whose list points into the fixture's own array, so entries are compared by
 * address. The last test runs a real filler thread against a polling reader.
 */
#include "network/DrawEdgeList.h"

#include "network/Edge.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace {

class DrawEdgeListFive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (Tedge &edge : edges)
            list.Add(&edge);
    }

    std::array<Tedge, 5> edges;
    TDrawEdgeList list;
};

TEST_F(DrawEdgeListFive, GetAtOutsideTheListGivesNone)
{
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(5), nullptr);
    EXPECT_EQ(list.GetAt(4), &edges[4]);
    EXPECT_EQ(TDrawEdgeList().GetAt(0), nullptr);
}

TEST_F(DrawEdgeListFive, CopyTailAppendsFromTheClampedIndex)
{
    struct Case
    {
        int first;
        std::vector<int> expected;
    };
    // Index 9 is clamped to the last entry and -3 to the first. The result is the last index, 4,
    // and not the number of entries copied.
    for (const Case &c : {Case {2, {2, 3, 4}}, Case {9, {4}}, Case {-3, {0, 1, 2, 3, 4}}}) {
        Tedge marker;
        std::vector<Tedge *> out {&marker};
        EXPECT_EQ(list.CopyTail(c.first, out), 4) << c.first;
        ASSERT_EQ(out.size(), c.expected.size() + 1) << c.first;
        EXPECT_EQ(out[0], &marker);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(out[i + 1], &edges[c.expected[i]]) << c.first;
    }
}

TEST(DrawEdgeList, EmptyListCopiesNothingAndClearResetsTheFlag)
{
    TDrawEdgeList list;
    std::vector<Tedge *> out;
    EXPECT_EQ(list.CopyTail(0, out), 0);
    EXPECT_TRUE(out.empty());
    list.SetComplete(true);
    list.Clear();
    EXPECT_FALSE(list.IsComplete());
}

// A reader that sees the flag set sees every entry the filler added before it.
TEST(DrawEdgeList, CompletionFlagPublishesTheEntries)
{
    std::array<Tedge, 10> edges;
    TDrawEdgeList list;
    constexpr int Count = 10000;
    std::thread filler([&] {
        for (int i = 0; i < Count; ++i)
            list.Add(&edges[i % 10]);
        list.SetComplete(true);
    });
    while (!list.IsComplete())
        std::this_thread::yield();
    ASSERT_EQ(list.GetCount(), Count);
    bool allThere = true;
    for (int i = 0; i < Count; ++i)
        allThere = allThere && list.GetAt(i) == &edges[i % 10];
    EXPECT_TRUE(allThere);
    // Joined only after the reads: an earlier join would itself make the filler's writes visible,
    // and the check would no longer depend on the flag.
    filler.join();
}

} // namespace
