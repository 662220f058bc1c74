// The pointer index against a hash map, with pointers listed twice and the index
// growing from its smallest size.

#include "network/PointerIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace {

TEST(PointerIndex, FindsWhatAMapOfFirstPlacesFinds)
{
    std::mt19937 random(5);
    std::vector<int> objects(5000);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        TPointerIndex<int> index;
        std::unordered_map<const int *, int> first;
        const int count = int(random() % 3000);
        for (int i = 0; i < count; ++i) {
            // The divisor 1 + trial % 4 narrows the pool to 5000, 2500, 1666 or 1250 objects, so
            // pointers repeat more often in some trials than in others.
            const int *key = &objects[random() % (objects.size() / (1 + trial % 4))];
            index.Insert(key, i);
            // try_emplace leaves an existing entry alone, so the map keeps the first place of a
            // repeated pointer, as the index has to.
            first.try_emplace(key, i);
        }
        index.Insert(nullptr, count);
        EXPECT_EQ(index.Find(nullptr), -1);
        // Asking for all 5000 objects also covers those not inserted, which must give -1.
        for (const int &object : objects) {
            const auto found = first.find(&object);
            EXPECT_EQ(index.Find(&object), found == first.end() ? -1 : found->second);
        }
    }
}

TEST(PointerIndex, AListGivesEachPointerItsFirstPlace)
{
    int a = 0;
    int b = 0;
    // &a stands at places 0 and 2 and must answer 0.
    const TPointerIndex<int> index(std::vector<int *> {&a, &b, &a, nullptr});
    EXPECT_EQ(index.Find(&a), 0);
    EXPECT_EQ(index.Find(&b), 1);
    EXPECT_EQ(index.Find(nullptr), -1);
}

} // namespace
