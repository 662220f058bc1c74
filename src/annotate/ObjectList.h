#pragma once

#include "foundation/PertPosition.h"

#include <algorithm>
#include <memory>
#include <vector>

// Lookups, copies and comparisons of an owner's list of annotations or pictures.
namespace objectlist {

// The first object in list order whose hit test takes the point; none otherwise.
template <class Object> Object *FirstHit(const std::vector<std::unique_ptr<Object>> &list, const TPosition2D &point)
{
    for (const auto &object : list)
        if (object->HitTest(point))
            return object.get();
    return nullptr;
}

// Deletes the object from the list, the others keeping their order; false when it is not there.
template <class Object> bool DeleteFrom(std::vector<std::unique_ptr<Object>> &list, const Object *object)
{
    const auto found
        = std::find_if(list.begin(), list.end(), [object](const auto &held) { return held.get() == object; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

// The largest of an edge (a right or bottom edge in mm) over the list; 0.0 for an
// empty list or when every edge is negative.
template <class Objects, class Edge> double LargestEdge(const Objects &objects, Edge edge)
{
    double largest = 0.0;
    for (const auto &object : objects)
        largest = std::max(largest, ((*object).*edge)());
    return largest;
}

// The target's objects deleted, then a clone of each of the source's in order. A list
// copied onto itself would free what it is about to clone, so it stays as it is.
template <class Object>
void CloneInto(std::vector<std::unique_ptr<Object>> &target, const std::vector<std::unique_ptr<Object>> &source)
{
    if (&target == &source)
        return;
    target.clear();
    for (const auto &object : source)
        target.push_back(object->Clone());
}

// Same count and pairwise equal by the objects' own comparison, in list order.
template <class Object>
bool AllEqual(const std::vector<std::unique_ptr<Object>> &a, const std::vector<std::unique_ptr<Object>> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const auto &mine, const auto &theirs) { return mine->IsEqual(*theirs); });
}

} // namespace objectlist
