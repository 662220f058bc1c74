/*
 * Picks, numbers, sorts and regroups lists of work pointers, none of which it dereferences when
 * null. The selecting functions append to the caller's list without clearing it. Both selections
 * by a shared link run through one template that compares the link pointers.
 */
#include "network/WorkList.h"

#include "network/Edge.h"

#include <algorithm>
#include <unordered_set>

namespace {

// A null work counts as 0, so it sorts ahead of works numbered from 1.
std::int32_t OrderNoOf(const Tedge *edge)
{
    return edge ? edge->GetOrderNo() : 0;
}

template <typename Link> Tedge *SelectWorksSharing(const std::list<Tedge *> &works, std::list<Tedge *> &out, Link link)
{
    // A null first entry gives no link to compare with, so nothing is selected even if real works
    // follow.
    if (works.empty() || !works.front())
        return nullptr;
    Tedge *shared = link(*works.front());
    for (Tedge *edge : works) {
        if (edge && link(*edge) == shared)
            out.push_back(edge);
    }
    return shared;
}

} // namespace

void CollectRealWorks(const std::vector<Tedge *> &works, std::vector<Tedge *> &out)
{
    for (Tedge *edge : works) {
        if (edge && edge->IsPlainKind())
            out.push_back(edge);
    }
}

void NumberWorksInOrder(const std::list<Tedge *> &works)
{
    std::int32_t number = 0;
    for (Tedge *edge : works) {
        // Null entries use up a number too: work, null, work gives 1 and 3.
        ++number;
        if (edge)
            edge->SetOrderNo(number);
    }
}

std::vector<Tedge *> SortWorksByOrderNo(const std::vector<Tedge *> &works)
{
    // A stable sort gives what an insertion sort that stops at equal numbers gives.
    std::vector<Tedge *> sorted(works);
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Tedge *a, const Tedge *b) { return OrderNoOf(a) < OrderNoOf(b); });
    return sorted;
}

// Repeats do not matter: A, A is contained in A, B. An empty second list is contained in any first
// list.
bool ContainsAllWorks(const std::list<Tedge *> &first, const std::list<Tedge *> &second)
{
    const std::unordered_set<const Tedge *> held(first.begin(), first.end());
    return std::all_of(second.begin(), second.end(), [&held](const Tedge *edge) { return held.count(edge) > 0; });
}

Tedge *SelectWorksOfSameContainer(const std::list<Tedge *> &works, std::list<Tedge *> &out)
{
    return SelectWorksSharing(works, out, [](const Tedge &edge) { return edge.GetContainer(); });
}

Tedge *SelectWorksOfSameOwner(const std::list<Tedge *> &works, std::list<Tedge *> &out)
{
    return SelectWorksSharing(works, out, [](const Tedge &edge) { return edge.GetOwner(); });
}

void PlaceWorksAfter(std::list<Tedge *> &order, const Tedge *anchor, const std::list<Tedge *> &group)
{
    const std::unordered_set<const Tedge *> moving(group.begin(), group.end());
    // The group leaves first so that its works do not appear twice. With A B C D, anchor C and
    // group A D, this leaves B C, and the result is B C A D.
    order.remove_if([&moving](const Tedge *edge) { return moving.count(edge) > 0; });
    auto place = std::find(order.begin(), order.end(), anchor);
    if (place != order.end())
        ++place;
    order.insert(place, group.begin(), group.end());
}

void AddWorkOnce(std::vector<Tedge *> &selection, Tedge *work)
{
    if (std::find(selection.begin(), selection.end(), work) == selection.end())
        selection.push_back(work);
}
