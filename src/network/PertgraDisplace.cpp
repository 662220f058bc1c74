// Node displacements: nodes whose times lie within one node spacing on the time
// axis are pushed to the right of each other, and the table of shifts per day moves
// every later day with them.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "network/NodeSpacing.h"
#include "network/Vertex.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

void Tpertgra::SetVertexDisplacement(Tvertex *node, double shift)
{
    if (!node)
        return;
    node->xOffset = shift;
    RecordVertexDisplacement(node->GetTime(), shift);
}

void Tpertgra::RecordVertexDisplacement(double nodeTime, double shift)
{
    if (Tdisplace *entry = FindDisplacement(nodeTime)) {
        // A shift within the day's own leaves the sums of the later days as they are.
        if (!(shift > entry->maxShift || shift < entry->minShift))
            return;
        entry->maxShift = std::max(entry->maxShift, shift);
        entry->minShift = std::min(entry->minShift, shift);
        ++m_dayOffsetMapping;
        if (m_spacingSums)
            m_spacingSums->Changed(entry, AddRestDaysForFinish(entry->day));
    } else if (shift > 0.0) {
        AddDisplacement(nodeTime, shift, shift);
    }
}

void Tpertgra::AddDisplacement(double day, double largest, double smallest)
{
    if (largest <= 0.0 && smallest <= 0.0)
        return;
    displacements.push_back(std::make_unique<Tdisplace>(Tdisplace {day, largest, smallest}));
    ++m_dayOffsetMapping;
    if (m_spacingSums)
        m_spacingSums->Link(displacements.back().get(), AddRestDaysForFinish(day));
}

Tdisplace *Tpertgra::FindDisplacement(double day) const
{
    if (m_spacingSums)
        return const_cast<Tdisplace *>(m_spacingSums->FindByDay(day));
    for (const auto &entry : displacements)
        if (SameDouble(entry->day, day, 8))
            return entry.get();
    return nullptr;
}

void Tpertgra::RemoveDisplacementAt(double day)
{
    const Tdisplace *first = FindDisplacement(day);
    if (!first)
        return;
    ++m_dayOffsetMapping;
    if (m_spacingSums)
        m_spacingSums->Unlink(first, AddRestDaysForFinish(first->day));
    displacements.erase(std::find_if(
        displacements.begin(), displacements.end(), [first](const auto &entry) { return entry.get() == first; }));
}

void Tpertgra::ClearDisplacements()
{
    ++m_dayOffsetMapping;
    displacements.clear();
    if (m_spacingSums)
        m_spacingSums->Clear();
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
    if (viewMode == TViewMode::TimeScaledNetwork || queue.empty())
        return;
    const double originX = GetScaleOriginX();
    // Each node's x asks the shifts of all days before it: from the table by day
    // offset, kept up to date as the nodes move, while they are spaced.
    m_spacingSums.emplace();
    const auto ended = qScopeGuard([this] { m_spacingSums.reset(); });
    for (const auto &entry : displacements)
        m_spacingSums->Link(entry.get(), AddRestDaysForFinish(entry->day));
    ResetQueuedDisplacements(std::vector<Tvertex *>(queue.begin() + 1, queue.end()));
    TNodeSpacing spacing(*this, queue);
    for (std::size_t head = 0; head + 1 < queue.size(); ++head)
        spacing.SeparateFollowing(head, originX);
}
