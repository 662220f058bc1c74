#include "render/WorkParts.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct TAdded
{
    std::uint8_t pass;
    std::int32_t number;
    TIntRect box;
};

bool Within(const TIntRect &box, const TIntRect &bounds)
{
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right && box.bottom <= bounds.bottom;
}

bool ReachesFar(const TIntRect &box, int cellWidth, int cellHeight)
{
    return box.right - box.left > cellWidth || box.bottom - box.top > cellHeight;
}

// Random works, near ones and far reaching ones in runs of random length, cut into
// parts and checked against the plain list: the same works in the same order, each
// within its part's bounds, no part longer than its run or mixing near and far, and
// a new part only where one of those demands it.
TEST(WorkPartsTest, PartsKeepTheOrderAndBoundEachWork)
{
    std::mt19937 random(141);
    for (int round = 0; round < 200; ++round) {
        const int cellWidth = 50 + int(random() % 400);
        const int cellHeight = 50 + int(random() % 400);
        TWorkParts parts(cellWidth, cellHeight);
        std::vector<TAdded> added;
        const int count = int(random() % 3000);
        bool far = false;
        for (int i = 0; i < count; ++i) {
            if (random() % 40 == 0)
                far = !far;
            const int x = int(random() % 20000) - 1000;
            const int y = int(random() % 200000) - 1000;
            const int w = far ? cellWidth + 1 + int(random() % 5000) : int(random() % (cellWidth + 1));
            const int h = far && random() % 2 == 0 ? cellHeight + 1 + int(random() % 90000)
                                                   : int(random() % (cellHeight + 1));
            added.push_back({std::uint8_t(random() % 3), std::int32_t(random() % 100000), {x, y, x + w, y + h}});
            parts.Add(added.back().pass, added.back().number, added.back().box);
        }
        const std::vector<TWorkParts::TPart> taken = parts.Take();
        EXPECT_TRUE(parts.Take().empty());
        std::size_t next = 0;
        for (std::size_t p = 0; p < taken.size(); ++p) {
            const TWorkParts::TPart &part = taken[p];
            ASSERT_FALSE(part.items.empty());
            const bool partFar = ReachesFar(added[next].box, cellWidth, cellHeight);
            EXPECT_LE(part.items.size(), partFar ? TWorkParts::LongRun : TWorkParts::ShortRun);
            for (const TWorkParts::TItem &item : part.items) {
                ASSERT_LT(next, added.size());
                EXPECT_EQ(item.pass, added[next].pass);
                EXPECT_EQ(item.number, added[next].number);
                EXPECT_TRUE(Within(added[next].box, part.bounds)) << "round " << round << " work " << next;
                EXPECT_EQ(ReachesFar(added[next].box, cellWidth, cellHeight), partFar);
                ++next;
            }
            // The part ends only at its run's length or where the next one changes kind.
            if (p + 1 < taken.size()) {
                const bool nextFar = ReachesFar(added[next].box, cellWidth, cellHeight);
                EXPECT_TRUE(nextFar != partFar
                    || part.items.size() == (partFar ? TWorkParts::LongRun : TWorkParts::ShortRun));
            }
        }
        EXPECT_EQ(next, added.size());
    }
}

} // namespace
