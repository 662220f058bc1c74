// The span indexes against a walk over every node, on generated spans: narrow and
// wide ones, spans that touch at one row, inverted spans, and many nodes at one x.
#include "network/RowSpanIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Spans on rows -20 to 40, most of a few rows; one in six wider than the narrow
// limit, one in six just within it (so across two blocks of rows), one in forty
// inverted.
TRowSpan RandomSpan(std::mt19937 &random)
{
    const std::int32_t top = std::int32_t(random() % 61) - 20;
    const int kind = int(random() % 40);
    if (kind == 0)
        return {top, top - 1 - std::int32_t(random() % 3)};
    // Kinds 1 to 6 give lengths 16 to 45, kinds 7 to 13 give 10 to 15, the rest 0 to 3. Both ends
    // belong to the span, so length 0 is one row; top 40 with length 45 reaches down to row 85.
    const std::int32_t length = kind < 7 ? 16 + std::int32_t(random() % 30)
        : kind < 14                      ? 10 + std::int32_t(random() % 6)
                                         : std::int32_t(random() % 4);
    return {top, top + length};
}

class GeneratedSpans : public ::testing::TestWithParam<unsigned>
{ };

TEST_P(GeneratedSpans, TheIndexOfPlacesFindsWhatAWalkFinds)
{
    std::mt19937 random(GetParam());
    std::vector<TRowSpan> spans(1 + random() % 300);
    for (TRowSpan &span : spans)
        span = RandomSpan(random);
    const TRowSpanIndex index(spans);
    std::vector<std::size_t> found;
    for (int question = 0; question < 200; ++question) {
        // The first place may lie at or past the end of the list, and last may equal first, which
        // asks for nothing. The walk cuts last off at the list's size; the index is handed the
        // uncut value and must cope with it.
        const std::size_t first = random() % (spans.size() + 2);
        const std::size_t last = first + random() % 80;
        const TRowSpan span = RandomSpan(random);
        std::vector<std::size_t> walked;
        for (std::size_t place = first; place < std::min(last, spans.size()); ++place)
            if (spans[place].Overlaps(span))
                walked.push_back(place);
        // The same vector serves all questions, so Collect has to replace what the previous one
        // left there. The places must come in ascending order, as the walk lists them.
        index.Collect(first, last, span, found);
        ASSERT_EQ(found, walked) << "rows " << span.top << " to " << span.bottom << ", places " << first << " to "
                                 << last;
    }
}

TEST_P(GeneratedSpans, TheIndexOfMovingNodesFindsWhatAWalkFinds)
{
    std::mt19937 random(GetParam());
    const std::size_t count = 1 + random() % 200;
    std::vector<TRowSpan> spans(count);
    std::vector<double> x(count);
    for (std::size_t node = 0; node < count; ++node) {
        spans[node] = RandomSpan(random);
        // A coarse grid: ties and distances of exactly one step are common.
        x[node] = 10.0 * double(random() % 20);
    }
    // Together with x this mirrors the state the index should be in after each step; both must
    // change along with every Remove and Move.
    std::vector<bool> present(count, true);
    TMovingSpanIndex index(spans, x);
    std::vector<std::size_t> found;
    for (int step = 0; step < 300; ++step) {
        const std::size_t node = random() % count;
        switch (random() % 3) {
        case 0:
            // A removed node does not come back, so the index thins out as the steps go on, and
            // neither Remove nor Move is called for a node already gone.
            if (present[node]) {
                index.Remove(node);
                present[node] = false;
            }
            break;
        case 1:
            if (present[node]) {
                // Moves go to the right by 0 to 3 grid steps, never to the left; a move by 0 must
                // leave the node findable where it was.
                x[node] += 10.0 * double(random() % 4);
                index.Move(node, x[node]);
            }
            break;
        default: {
            // Asked ranges start between -10 and 200 and are 0 to 30 wide, with both ends
            // included: from 20 to 20 still finds the nodes at x 20.
            const double from = 10.0 * double(random() % 22) - 10.0;
            const double to = from + 10.0 * double(random() % 4);
            const TRowSpan span = RandomSpan(random);
            std::vector<std::size_t> walked;
            for (std::size_t other = 0; other < count; ++other)
                if (present[other] && from <= x[other] && x[other] <= to && spans[other].Overlaps(span))
                    walked.push_back(other);
            // The walk gathers by node number, but the index answers by x and then by number.
            // Nodes 2 and 4 at x 20 and node 7 at x 10 must come as 7, 2, 4.
            std::ranges::sort(walked, [&](std::size_t a, std::size_t b) { return std::pair(x[a], a) < std::pair(x[b], b); });
            index.Collect(from, to, span, found);
            ASSERT_EQ(found, walked) << "step " << step << ", rows " << span.top << " to " << span.bottom;
        }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedSpans, ::testing::Range(1u, 41u));

TEST(RowSpan, SpansThatShareOneRowOverlapAndNeighboursDoNot)
{
    const struct
    {
        TRowSpan a;
        TRowSpan b;
        bool overlap;
    } cases[] {
        {{0, 3}, {3, 5}, true},
        {{0, 3}, {4, 5}, false},
        {{4, 4}, {0, 9}, true},
        {{-2, -1}, {-1, 0}, true},
        {{5, 2}, {3, 4}, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.a.top << "-" << c.a.bottom << " " << c.b.top << "-" << c.b.bottom;
        // Overlap must not depend on which span is asked.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap);
    }
}

} // namespace
