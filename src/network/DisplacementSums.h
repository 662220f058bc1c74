#pragma once

#include "network/Displace.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The displacement table ordered by day offset, so that the shift a conversion adds
// at an offset (the shifts of every entry before it) is a search and a running sum
// instead of a walk over the table. Entries of equal offset keep table order. It
// either owns a copy of a table whose days are day offsets already (fixed for a
// geometry pass), or links the entries of a live table while nodes are spaced; then
// every change to the table must reach it through Link, Unlink and Changed.
class TDisplacementSums
{
public:
    // How an entry at exactly the offset counts: not at all, with its largest shift
    // (to 8 decimals) or with its smallest shift (closer than 10^-8).
    enum class AtOffset { Skip, Largest, Smallest };

    TDisplacementSums() = default;
    explicit TDisplacementSums(std::vector<Tdisplace> dayOffsets);
    TDisplacementSums(TDisplacementSums &&) = default;
    TDisplacementSums &operator=(TDisplacementSums &&) = default;
    TDisplacementSums(const TDisplacementSums &) = delete;
    TDisplacementSums &operator=(const TDisplacementSums &) = delete;

    // A linked entry sorts after the linked ones of its offset; it must outlive its link.
    void Link(const Tdisplace *entry, double offset);
    void Unlink(const Tdisplace *entry, double offset);
    // The linked entry's shifts changed.
    void Changed(const Tdisplace *entry, double offset);
    void Clear();

    // The sum of the shifts the entries add at the offset.
    double Shift(double offset, AtOffset at) const;
    // The first linked entry in table order whose day is the day to 8 decimals.
    const Tdisplace *FindByDay(double day) const;

private:
    struct TByOffset
    {
        double offset;
        const Tdisplace *entry;
    };
    struct TByDay
    {
        double day;
        std::uint64_t sequence;
        const Tdisplace *entry;
    };

    std::size_t PositionOf(const Tdisplace *entry, double offset) const;
    void Invalidate(std::size_t position);
    double LargestShiftsBefore(std::size_t count) const;

    std::vector<Tdisplace> m_owned;
    std::vector<TByOffset> m_byOffset;
    std::vector<TByDay> m_byDay;
    std::uint64_t m_nextSequence = 0;
    // m_prefix[i]: the largest shifts of the first i entries by offset, summed in
    // that order; valid up to m_validPrefix, extended as conversions ask.
    mutable std::vector<double> m_prefix {0.0};
    mutable std::size_t m_validPrefix = 0;
};
