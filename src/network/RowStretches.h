#pragma once

#include "network/RowReach.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_set>

class Tedge;
class Tpertgra;

// What every work takes of its row, as the row tests see it (Tedge::GetOccupiedXSpan),
// built once so that each question costs a search on one row instead of a walk over
// the network. It holds links to works it does not own; the network must not change
// while it is asked.
class TRowStretches
{
public:
    // Every row's works.
    explicit TRowStretches(const Tpertgra &document);
    // Only the rows from `first` to `last` (the ones a question asks), without the
    // works left out: the ones a drag moves, say.
    TRowStretches(const Tpertgra &document, std::int32_t first, std::int32_t last,
        const std::unordered_set<const Tedge *> &leftOut);

    // Whether a work other than `skip` on the row overlaps the span in the overlap
    // mode of Tedge::OccupiesRowRange (0 closed, 1 open at `from`, 2 open at `to`, 3
    // open at both ends).
    bool Occupies(double from, double to, std::int32_t row, int mode, const Tedge *skip = nullptr) const;
    // Adds the rows from `top` to `bottom` on which a work overlaps the span.
    void MarkRows(double from, double to, double top, double bottom, int mode, std::set<int> &rows) const;

private:
    std::map<std::int32_t, TRowReach> m_rows;
};
