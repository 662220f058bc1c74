#pragma once

#include "foundation/PertPosition.h"

#include <algorithm>
#include <memory>
#include <vector>

// Lookups in an owner's list of annotations or pictures.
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

} // namespace objectlist
