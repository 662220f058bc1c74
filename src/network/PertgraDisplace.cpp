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

namespace {

// Within the node spacing of each other on the time axis; the shifts do not count.
bool AreClose(const Tpertgra &document, const Tvertex &a, const Tvertex &b)
{
    const TPrjCalendar cal = document.GetCalendar();
    const double distance = document.timeAxis.XDistance(a.GetDayOffset(cal), b.GetDayOffset(cal), cal);
    return std::fabs(distance) <= std::fabs(document.GetNodeSpacing());
}

// Pushes the nodes after the head that would collide with it one node spacing to its
// right. Until the nodes' own step lands, nodes collide when they share a row.
void SeparateFollowing(Tpertgra &document, const Tvertex &head, double originX, const std::vector<Tvertex *> &queue)
{
    const TNodeDrawServices &services = document;
    const double spacing = document.GetNodeSpacing();
    const double px = head.GetTimeXFrom(services, originX);
    for (Tvertex *node : queue) {
        if (!AreClose(document, head, *node))
            return;
        if (!head.IsDrawn() || !node->IsDrawn() || node->GetRow() != head.GetRow())
            continue;
        const double tx = node->GetTimeXFrom(services, originX);
        if (std::fabs(tx - px) <= spacing)
            document.SetVertexDisplacement(node, spacing - (tx - px) + node->xOffset);
    }
}

} // namespace

void Tpertgra::PlaceQueuedVertices(std::vector<Tvertex *> queue)
{
    if (viewMode == 5 || queue.empty())
        return;
    std::size_t next = 0;
    const Tvertex *head = queue[next++];
    const double originX = GetScaleOriginX();
    ResetQueuedDisplacements(std::vector<Tvertex *>(queue.begin() + 1, queue.end()));
    while (next < queue.size()) {
        SeparateFollowing(*this, *head, originX, std::vector<Tvertex *>(queue.begin() + long(next), queue.end()));
        head = queue[next++];
    }
}

void Tpertgra::GroupVerticesByTime(Tvertex *node)
{
    if (!node)
        return;
    std::vector<Tvertex *> sorted = topoOrder;
    std::stable_sort(sorted.begin(), sorted.end(), VertexSequenceLess);
    const auto at = std::find(sorted.begin(), sorted.end(), node);
    if (at == sorted.end())
        return;
    const std::size_t index = std::size_t(at - sorted.begin());
    std::vector<Tvertex *> group;
    for (std::size_t i = index; i > 0 && AreClose(*this, *sorted[i], *sorted[i - 1]); --i)
        group.push_back(sorted[i - 1]);
    group.push_back(node);
    for (std::size_t j = index; j + 1 < sorted.size() && AreClose(*this, *sorted[j], *sorted[j + 1]); ++j)
        group.push_back(sorted[j + 1]);
    PlaceQueuedVertices(std::move(group));
}
