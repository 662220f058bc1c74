/*
 * Keeps two orders of the same displacement entries, by offset for Shift and by day for FindByDay.
 * Shift finds its place in the offset order and reads a running sum that is extended only as far
 * as a question needs; Link, Unlink and Changed cut the valid part back to the entry they touch.
 * The constructor from a table fills the offset order alone and computes its sums at once, so
 * FindByDay finds nothing there until entries are linked.
 */
#include "network/DisplacementSums.h"

#include "foundation/LcNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int DayDecimals = 8;
constexpr double AtDateTolerance = 1e-8;
// Wider than the comparisons: each candidate in the window is judged by them.
constexpr double SearchMargin = 1e-7;

} // namespace

TDisplacementSums::TDisplacementSums(std::vector<Tdisplace> dayOffsets)
    : m_owned(std::move(dayOffsets))
{
    m_byOffset.reserve(m_owned.size());
    // A NaN day compares false with everything and would break the ordering that the sort and the
    // searches need. The stored pointers lead into m_owned, so that vector must not be resized
    // while they are in use.
    for (const Tdisplace &entry : m_owned)
        if (!std::isnan(entry.day))
            m_byOffset.push_back({entry.day, &entry});
    std::stable_sort(m_byOffset.begin(), m_byOffset.end(),
        [](const TByOffset &a, const TByOffset &b) { return a.offset < b.offset; });
    // Read from the geometry pass's thread as well: nothing is left to extend.
    m_prefix.resize(m_byOffset.size() + 1);
    LargestShiftsBefore(m_byOffset.size());
}

void TDisplacementSums::Link(const Tdisplace *entry, double offset)
{
    // An entry without a day adds to no offset and is found by no day.
    if (std::isnan(offset) || std::isnan(entry->day))
        return;
    const auto at = std::upper_bound(m_byOffset.begin(), m_byOffset.end(), offset,
        [](double value, const TByOffset &item) { return value < item.offset; });
    Invalidate(std::size_t(at - m_byOffset.begin()));
    m_byOffset.insert(at, {offset, entry});
    m_prefix.resize(m_byOffset.size() + 1);
    // The sequence number preserves the link order, which sorting by day loses and FindByDay needs
    // to choose among nearly equal days.
    const TByDay item {entry->day, m_nextSequence++, entry};
    const auto byDay = std::upper_bound(m_byDay.begin(), m_byDay.end(), item,
        [](const TByDay &a, const TByDay &b) { return a.day < b.day; });
    m_byDay.insert(byDay, item);
}

void TDisplacementSums::Unlink(const Tdisplace *entry, double offset)
{
    const std::size_t position = PositionOf(entry, offset);
    if (position < m_byOffset.size()) {
        Invalidate(position);
        m_byOffset.erase(m_byOffset.begin() + std::ptrdiff_t(position));
        m_prefix.resize(m_byOffset.size() + 1);
    }
    const auto byDay
        = std::find_if(m_byDay.begin(), m_byDay.end(), [entry](const TByDay &item) { return item.entry == entry; });
    if (byDay != m_byDay.end())
        m_byDay.erase(byDay);
}

void TDisplacementSums::Changed(const Tdisplace *entry, double offset)
{
    // For an entry that is not linked, PositionOf gives the entry count, which the valid length
    // does not exceed, so nothing is dropped.
    Invalidate(PositionOf(entry, offset));
}

void TDisplacementSums::Clear()
{
    m_owned.clear();
    m_byOffset.clear();
    m_byDay.clear();
    // The single zero must remain, because Shift on an empty table reads m_prefix[0].
    m_prefix.assign(1, 0.0);
    m_validPrefix = 0;
}

double TDisplacementSums::Shift(double offset, AtOffset at) const
{
    // With offsets 1, 3, 3, largest shifts 10, 5, 7 and smallest shifts 2, 1, 4, the result at
    // offset 3 is 10 for Skip, 22 for Largest and 10 + 1 + 4 = 15 for Smallest.
    const auto first = std::lower_bound(m_byOffset.begin(), m_byOffset.end(), offset,
        [](const TByOffset &item, double value) { return item.offset < value; });
    auto end = first;
    if (at == AtOffset::Largest)
        while (end != m_byOffset.end() && SameDouble(end->offset, offset, DayDecimals))
            ++end;
    double shift = LargestShiftsBefore(std::size_t(end - m_byOffset.begin()));
    if (at == AtOffset::Smallest)
        for (auto item = first; item != m_byOffset.end() && std::fabs(item->offset - offset) < AtDateTolerance;
             ++item)
            shift += item->entry->minShift;
    return shift;
}

const Tdisplace *TDisplacementSums::FindByDay(double day) const
{
    auto item = std::lower_bound(m_byDay.begin(), m_byDay.end(), day - SearchMargin,
        [](const TByDay &a, double value) { return a.day < value; });
    const TByDay *first = nullptr;
    // The scan cannot stop at its first match, because a later day in the window may have been
    // linked earlier.
    for (; item != m_byDay.end() && item->day <= day + SearchMargin; ++item)
        if (SameDouble(item->day, day, DayDecimals) && (!first || item->sequence < first->sequence))
            first = &*item;
    return first ? first->entry : nullptr;
}

std::size_t TDisplacementSums::PositionOf(const Tdisplace *entry, double offset) const
{
    auto item = std::lower_bound(m_byOffset.begin(), m_byOffset.end(), offset,
        [](const TByOffset &a, double value) { return a.offset < value; });
    while (item != m_byOffset.end() && item->offset == offset && item->entry != entry)
        ++item;
    if (item != m_byOffset.end() && item->entry == entry)
        return std::size_t(item - m_byOffset.begin());
    // Not where its offset says: look everywhere rather than leave a stale link.
    const auto found = std::find_if(
        m_byOffset.begin(), m_byOffset.end(), [entry](const TByOffset &a) { return a.entry == entry; });
    return std::size_t(found - m_byOffset.begin());
}

void TDisplacementSums::Invalidate(std::size_t position)
{
    // With 5 valid sums, a change at position 2 leaves 2; a later question about 4 entries
    // recomputes m_prefix[3] and m_prefix[4] from m_prefix[2].
    m_validPrefix = std::min(m_validPrefix, position);
}

double TDisplacementSums::LargestShiftsBefore(std::size_t count) const
{
    for (; m_validPrefix < count; ++m_validPrefix)
        m_prefix[m_validPrefix + 1] = m_prefix[m_validPrefix] + m_byOffset[m_validPrefix].entry->maxShift;
    return m_prefix[count];
}
