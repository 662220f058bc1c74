// Node displacements: nodes whose times lie within one node spacing on the time
// axis are pushed to the right of each other, and the table of shifts per day moves
// every later day with them.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>

void Tpertgra::SetVertexDisplacement(Tvertex *node, double shift)
{
    if (!node)
        return;
    node->xOffset = shift;
    if (Tdisplace *entry = FindDisplacement(node->GetTime())) {
        entry->maxShift = std::max(entry->maxShift, shift);
        entry->minShift = std::min(entry->minShift, shift);
    } else if (shift > 0.0) {
        AddDisplacement(node->GetTime(), shift, shift);
    }
}

void Tpertgra::AddDisplacement(double day, double largest, double smallest)
{
    if (largest <= 0.0 && smallest <= 0.0)
        return;
    displacements.push_back(std::make_unique<Tdisplace>(Tdisplace {day, largest, smallest}));
}

Tdisplace *Tpertgra::FindDisplacement(double day) const
{
    for (const auto &entry : displacements)
        if (SameDouble(entry->day, day, 8))
            return entry.get();
    return nullptr;
}

void Tpertgra::RemoveDisplacementAt(double day)
{
    const auto found = std::find_if(displacements.begin(), displacements.end(),
        [day](const auto &entry) { return SameDouble(entry->day, day, 8); });
    if (found != displacements.end())
        displacements.erase(found);
}

void Tpertgra::ResetVertexDisplacement(Tvertex *node)
{
    if (!node)
        return;
    node->xOffset = 0.0;
    RemoveDisplacementAt(node->GetTime());
}

void Tpertgra::ResetQueuedDisplacements(const std::vector<Tvertex *> &queue)
{
    for (Tvertex *node : queue)
        ResetVertexDisplacement(node);
}

void Tpertgra::ResetDisplacements()
{
    ClearDisplacements();
    for (const auto &node : vertices)
        ResetVertexDisplacement(node.get());
}

void Tpertgra::SetAllVertexX(double x)
{
    for (const auto &node : vertices)
        node->SetPosition(x, node->GetPosition().y);
}

void Tpertgra::ComputeNodeDisplacements()
{
    std::vector<Tvertex *> order = topoOrder;
    std::stable_sort(order.begin(), order.end(), VertexSequenceLess);
    if (order.empty())
        return;
    ClearDisplacements();
    ResetVertexDisplacement(order.front());
    PlaceQueuedVertices(std::move(order));
}

void Tpertgra::PlaceQueuedVertices(std::vector<Tvertex *> queue)
{
    if (viewMode == 5 || queue.empty())
        return;
    std::list<Tvertex *> rest(queue.begin(), queue.end());
    Tvertex *head = rest.front();
    rest.pop_front();
    const double originX = GetScaleOriginX();
    ResetQueuedDisplacements(std::vector<Tvertex *>(rest.begin(), rest.end()));
    while (!rest.empty()) {
        head->SeparateFollowingVertices(originX, rest, *this);
        head = rest.front();
        rest.pop_front();
    }
}
