/*
 * Answers how a work relates to others and to lists: whether it passes a filter, what follows it,
 * and where it belongs in a list sorted by order number. Links between works run through their
 * nodes, so the queries about successors begin at the end node and find nothing when it is
 * missing. Insertion first picks a key from the neighbouring works, then searches the list with
 * it.
 */
#include "network/Edge.h"

#include "foundation/LcNumbers.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/AovPert.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <algorithm>

bool Tedge::HasKindIn(const std::vector<QString> &kindTexts) const
{
    // A continuing segment does not match, even when its kind is listed.
    if (m_continuesSegment)
        return false;
    return std::find(kindTexts.begin(), kindTexts.end(), GetKindText()) != kindTexts.end();
}

bool Tedge::IsInDisplayRange(const TPrjCalendar &calendar) const
{
    if (calendar.IsDateRangeUnset())
        return true;
    // The shown dates are the work's dates clipped to the range.
    const bool noRestDays = m_workData && m_workData->noRestDays;
    const double length
        = calendar.WorkDaysBetween(GetShownStartDate(calendar), GetShownFinishDate(calendar), noRestDays);
    // A clipped length of zero counts as outside the range.
    return !datetime::same(length, 0.0);
}

bool Tedge::HasName(const QString &text) const
{
    return GetWorkName() == text;
}

bool Tedge::ResolveEndVertex(const std::vector<Tvertex *> &vertices)
{
    // Null entries are passed over and the first vertex with the number wins. If there is none,
    // the end vertex stays unchanged.
    const auto found = std::find_if(vertices.begin(), vertices.end(),
        [this](const Tvertex *vertex) { return vertex && vertex->number == m_endVertexNo; });
    if (found == vertices.end())
        return false;
    SetEndVertex(*found);
    return true;
}

TAovVertex *Tedge::BuildAovVertex(TAovBoxes &boxes) const
{
    TAovVertex *box = boxes.BoxOf(m_workData.get());
    if (m_endVertex && m_endVertex->GetFirstOutEdge())
        for (const Tedge *successor : boxes.nextWorks.Of(m_endVertex))
            box->AddSuccessor(boxes, successor->GetWorkData());
    return box;
}

bool Tedge::Precedes(const Tedge &other) const
{
    const Tvertex *otherStart = other.GetStartVertex();
    if (!m_endVertex || !otherStart)
        return false;
    // Sharing the node is enough; otherwise a path must lead from this work's end to the other's
    // start.
    return otherStart == m_endVertex || m_endVertex->CanReach(otherStart, nullptr);
}

int Tedge::CompareStartDay(const Tedge &other) const
{
    const double mine = GetStartDay();
    const double theirs = other.GetStartDay();
    // The tolerant test comes first, so days that differ only by rounding rank as equal.
    if (SameDouble(mine, theirs, 8))
        return 0;
    return mine > theirs ? 1 : -1;
}

std::vector<Tedge *> Tedge::CollectNextWorksOfKinds(const std::vector<QString> &kindTexts) const
{
    std::vector<Tedge *> works;
    if (m_endVertex)
        m_endVertex->CollectNextWorksOfKinds(works, kindTexts);
    return works;
}

void Tedge::InsertByOrderNo(std::list<Tedge *> &order)
{
    InsertByOrderNoKey(order, GetOrderNo());
}

void Tedge::InsertByOrderNoKey(std::list<Tedge *> &order, std::int32_t key)
{
    // The list must already ascend by order number. The work goes before the first greater number
    // and so after equal ones: key 3 in 1, 3, 3, 5 lands between the second 3 and the 5. With no
    // greater number it goes to the end.
    const auto later = std::find_if(
        order.begin(), order.end(), [key](const Tedge *edge) { return edge && edge->GetOrderNo() > key; });
    order.insert(later, this);
}

void Tedge::PlaceInOrderList(std::list<Tedge *> &order)
{
    if (order.empty()) {
        order.push_back(this);
        return;
    }
    if (std::find(order.begin(), order.end(), this) != order.end())
        return;
    std::int32_t key = 0;
    if (!IsLinked()) {
        // Nothing around it to follow: it goes with the last work.
        key = order.back() ? order.back()->GetOrderNo() : 0;
    } else if (!m_startVertex || m_startVertex->GetInDegree() + m_startVertex->GetOutDegree() < 2) {
        // The start node has no other work, so the place depends on what follows. If the lowest
        // number leaving the end node is 7, the key is 6 and the work lands ahead of that 7.
        key = (m_endVertex ? m_endVertex->GetMinOutOrderNo() : 0) - 1;
    } else {
        // This work is marked as visited before the walk begins. Taking the greater of the two
        // numbers then places it behind both the downstream and the incoming works.
        std::vector<Tedge *> visited {this};
        key = std::max(m_startVertex->GetMaxOrderNoDownstream(visited), m_startVertex->GetMaxInOrderNo());
    }
    InsertByOrderNoKey(order, key);
}
