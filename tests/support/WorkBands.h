#pragma once

#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>
#include <utility>
#include <vector>

// Rubber bands over works of a laid-out network view, in world points.
namespace workbands {

// From the start of the first work's horizontal segment to the end of the last
// one's, reaching far enough above and below the row line that its corners lie on
// no work.
inline std::pair<TPosition2D, TPosition2D> Over(const Tedge &first, const Tedge &last)
{
    TPosition2D p2, p3, p4, p5, q2, q3, q4, q5;
    first.GetLinePoints(p2, p3, p4, p5);
    last.GetLinePoints(q2, q3, q4, q5);
    return {TPosition2D(p3.x + 2.0, p3.y - 10.0), TPosition2D(q4.x - 2.0, q4.y + 10.0)};
}

// Whether the band over the works selects exactly them; the selection is left empty.
inline bool SelectsOnly(Tpertgra &document, Tedge &first, Tedge &last)
{
    const auto [from, to] = Over(first, last);
    document.SelectWorksInRect(from, to);
    std::vector<Tedge *> selected = document.GetNetworkSelection();
    document.ClearSelection();
    std::vector<Tedge *> wanted {&first, &last};
    std::sort(selected.begin(), selected.end());
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    return selected == wanted;
}

inline std::vector<Tedge *> Works(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectAllEdges(works);
    return works;
}

// A real work that its band selects alone.
inline Tedge *AloneInItsBand(Tpertgra &document)
{
    for (Tedge *work : Works(document))
        if (!work->IsDummy() && SelectsOnly(document, *work, *work))
            return work;
    return nullptr;
}

// Two real works one after the other on one row, the band over both selecting only them.
inline std::pair<Tedge *, Tedge *> TwoInARow(Tpertgra &document)
{
    for (Tedge *first : Works(document)) {
        Tedge *second = first->GetEndVertex() ? first->GetEndVertex()->GetFirstOutEdge() : nullptr;
        if (second && second->GetRow() == first->GetRow() && !first->IsDummy() && !second->IsDummy()
            && SelectsOnly(document, *first, *second))
            return {first, second};
    }
    return {nullptr, nullptr};
}

} // namespace workbands
