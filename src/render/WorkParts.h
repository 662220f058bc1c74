#pragma once

#include "platform/LcCanvas.h"

#include <cstdint>
#include <vector>

// The works one tile of the drawing cache draws, in their order, cut into runs that
// each stay about one place, so that a tile whose works reach far (a fan of works
// from one node crosses every tile of its column) records and plays only the runs
// about the part shown. A run ends after a number of works, and where a work that
// reaches beyond a cell follows works that do not, or the other way round: the far
// reaching ones meet every shown part, the others only their own.
class TWorkParts
{
public:
    struct TItem
    {
        std::uint8_t pass = 0;
        std::int32_t number = 0;
    };
    struct TPart
    {
        // United boxes of the items.
        TIntRect bounds;
        std::vector<TItem> items;
    };

    // Works within a run: those about one place, and those reaching beyond a cell.
    static constexpr std::size_t ShortRun = 64;
    static constexpr std::size_t LongRun = 1024;

    TWorkParts(int cellWidth, int cellHeight);

    // The next work in drawing order and the box of what it draws.
    void Add(std::uint8_t pass, std::int32_t number, const TIntRect &box);
    // The runs in order; none are left.
    std::vector<TPart> Take();

private:
    bool ReachesFar(const TIntRect &box) const;

    int m_cellWidth;
    int m_cellHeight;
    std::vector<TPart> m_parts;
    bool m_lastFar = false;
};
