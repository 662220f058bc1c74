// The popup's checks of the double-code network: work lines that overlap on a row,
// and dummy works whose relation is implied otherwise.

#include "network/Pertgra.h"

#include "network/Edge.h"
#include "network/RowStretches.h"
#include "network/Vertex.h"

#include <unordered_map>
#include <vector>

namespace {

// Whether another work leaving the dummy's start node ends at its end node or leads there.
bool IsImpliedByAnotherWork(const Tpertgra &document, const Tedge &dummy)
{
    Tvertex *end = dummy.GetEndVertex();
    // One search for all the start node's other works: a node it entered without
    // reaching the end node leads there from no other work either.
    std::vector<Tvertex *> visited;
    for (const Tedge *other = dummy.GetStartVertex()->GetFirstOutEdge(); other; other = other->GetNextOutEdge()) {
        if (other == &dummy)
            continue;
        if (other->GetEndVertex() == end || document.IsReachable(other->GetEndVertex(), end, nullptr, visited))
            return true;
    }
    return false;
}

} // namespace

Tedge *Tpertgra::FindOverlappingWork() const
{
    const TPertgraSet set = GetPertgraSet();
    const TRowStretches stretches(*this);
    std::unordered_map<std::int32_t, bool> dividerOnRow;
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            const std::int32_t row = work->GetRow();
            const auto divider = dividerOnRow.try_emplace(row, false);
            if (divider.second)
                divider.first->second = GetBandDividerOnRow(row) >= 0;
            double left = 0.0;
            double right = 0.0;
            work->GetXExtent(left, right, set);
            // Both ends open: touching does not count.
            if (divider.first->second || stretches.Occupies(left, right, row, 3, work))
                return work;
        }
    return nullptr;
}

std::vector<Tedge *> Tpertgra::FindRedundantDummyWorks() const
{
    std::vector<Tedge *> redundant;
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge()) {
            if (!work->IsDummy() || !work->GetStartVertex() || !work->GetEndVertex())
                continue;
            if (work->GetStartVertex()->GetOutDegree() == 1 || work->GetEndVertex()->GetInDegree() == 1
                || IsImpliedByAnotherWork(*this, *work))
                redundant.push_back(work);
        }
    return redundant;
}
