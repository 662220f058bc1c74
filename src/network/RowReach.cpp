/*
 * Answers whether a stretch starts before one x and ends past another by one binary search over
 * sorted left ends. Index turns the added stretches into running maxima, which Reaches reads; it
 * drops its input, so it is to run once, after the last Add.
 */
#include "network/RowReach.h"

#include <algorithm>

void TRowReach::Index()
{
    std::sort(m_stretches.begin(), m_stretches.end(),
        [](const TStretch &a, const TStretch &b) { return a.left < b.left; });
    constexpr double none = -std::numeric_limits<double>::infinity();
    TReach reach {none, nullptr, none};
    m_lefts.clear();
    m_reaches.clear();
    m_lefts.reserve(m_stretches.size());
    m_reaches.reserve(m_stretches.size());
    // Stretches A 0..10, B 2..6 and C 4..8 give a farthest end of 10 three times, with runner-ups
    // of minus infinity, 6 and 8. Reaches(5, 7, A) then finds three lefts below 5 and answers by
    // C's 8.
    for (const TStretch &stretch : m_stretches) {
        if (stretch.right > reach.farthest)
            reach = {stretch.right, stretch.work, reach.farthest};
        else if (stretch.right > reach.runnerUp)
            reach.runnerUp = stretch.right;
        m_lefts.push_back(stretch.left);
        m_reaches.push_back(reach);
    }
    m_stretches.clear();
    m_stretches.shrink_to_fit();
}

bool TRowReach::Reaches(
    double before, double after, const Tedge *skip, bool touchingBefore, bool touchingAfter) const
{
    const auto end = touchingBefore ? std::upper_bound(m_lefts.begin(), m_lefts.end(), before)
                                    : std::lower_bound(m_lefts.begin(), m_lefts.end(), before);
    const auto count = end - m_lefts.begin();
    if (count == 0)
        return false;
    const TReach &reach = m_reaches[std::size_t(count - 1)];
    const double right = reach.farthestWork != skip ? reach.farthest : reach.runnerUp;
    return touchingAfter ? right >= after : right > after;
}
