// Adding one work to the network: the nodes it needs, their times and rows, the work
// with its record, the calculation and the work's place in the work order. The out
// flag tells the caller whether it still refreshes the document (0) or not (1).

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Vertex.h"
#include "network/WorkList.h"

#include <algorithm>
#include <list>
#include <memory>

namespace {

std::uint8_t FlagFor(const Tedge *work)
{
    return work == nullptr ? 1 : 0;
}

} // namespace

Tvertex *Tpertgra::AddVertexAt(double time, int row)
{
    auto node = std::make_unique<Tvertex>();
    node->SetTimeRowOffset(time, row, 0);
    return AddVertex(std::move(node));
}

// The common end of the ways to add a work here. The edge is linked before the sort so that the
// sort sees it, and the record goes in before the times are computed, since it carries the
// duration. The row is left to the caller, and a null node returns before anything is linked.
Tedge *Tpertgra::CreateWork(Tvertex *start, Tvertex *end, const Tworkdata &record)
{
    if (start == nullptr || end == nullptr)
        return nullptr;
    Tedge *work = LinkEdge(start, end, std::make_unique<Tedge>());
    SortTopologically();
    // A refused record leaves the default one, with the refusal's own warning.
    work->ApplyNewWorkData(record, *this);
    ComputeEventTimes();
    ComputeNodeTimes();
    NumberVertices();
    InsertWorkIntoOrder(work);
    return work;
}

void Tpertgra::InsertWorkIntoOrder(Tedge *work)
{
    std::vector<Tedge *> ordered;
    GetOrderedWorks(ordered, work);
    std::list<Tedge *> order(ordered.begin(), ordered.end());
    work->PlaceInOrderList(order);
    NumberWorksInOrder(order);
}

// The span comes from the record, and of the point just the height counts. A record starting on
// day 5 with duration 3 asks for a row for days 5 to 8.
Tedge *Tpertgra::AddWorkAtPoint(const TPosition2D &point, const Tworkdata &record)
{
    const double start = record.GetStart();
    const double finish = start + record.GetDuration();
    const double x1 = ProjectDayToX(start);
    const double x2 = ProjectDayToX(finish);
    // The chooser runs in every view, since it may insert the row it picks.
    int row = ChooseRowAtY(x1, x2, point.y, 0, nullptr);
    if (viewMode == TViewMode::Gantt)
        row = FindFreeRow(x1, x2, 0, nullptr);
    return AddWorkOnRow(row, record);
}

Tedge *Tpertgra::AddFirstWork(const Tworkdata &record, std::uint8_t &outFlag)
{
    Tedge *work = AddWorkAtPoint(TPosition2D(0.0, 0.0), record);
    outFlag = FlagFor(work);
    return work;
}

Tedge *Tpertgra::AddWorkOnRow(int row, const Tworkdata &record)
{
    const double start = record.GetStart();
    Tvertex *from = AddVertexAt(start, row);
    Tvertex *to = AddVertexAt(start + record.GetDuration(), row);
    Tedge *work = CreateWork(from, to, record);
    if (work != nullptr)
        work->SetRow(row);
    return work;
}

Tedge *Tpertgra::AddWorkAtGanttRow(
    const TPosition2D &point, const Tworkdata &record, std::uint8_t &outFlag, TGanttOrderEdits &edits)
{
    // The rows of the last refresh, without the new work.
    EnsureGanttRows();
    Tedge *work = AddWorkAtPoint(point, record);
    outFlag = FlagFor(work);
    // With no rows there is no neighbour to move the work next to, and the last-row index below
    // would be -1.
    if (work == nullptr || gantt.GetRowCount() == 0)
        return work;
    if (point.y < gantt.GetBodyOrigin().y) {
        gantt.MoveWorkToFront(*this, work, edits);
    } else {
        // A point that hits no row puts the work after the last one.
        const int index = gantt.GetRowIndexAtPoint(*this, point);
        gantt.MoveWorkAfter(*this, work, gantt.GetRowWork(index < 0 ? gantt.GetRowCount() - 1 : index), edits);
    }
    outFlag = 0;
    return work;
}

Tedge *Tpertgra::AddWorkFromVertex(Tvertex *start, const Tworkdata &record, double y, std::uint8_t &outFlag)
{
    Tworkdata copy(record);
    // The work has to leave from this node, so the node's time replaces the record's start; the
    // copy keeps the caller's record unchanged.
    copy.SetStart(start->GetTime());
    const double finish = start->GetTime() + copy.GetDuration();
    const double x1 = start->GetPosition().x;
    // The logic network has no time scale: the new work is one layout spacing long.
    const double x2 = viewMode == TViewMode::LogicNetwork
        ? x1 + GetIntervalList().GetDefaultScalePerDay(GetCalendar()) * logicLayout.GetDaySpacing()
        : ProjectDayToX(finish);
    const int row = ChooseRowAtY(x1, x2, y, 1, nullptr);
    Tedge *work = CreateWork(start, AddVertexAt(finish, row), copy);
    if (work != nullptr)
        work->SetRow(row);
    outFlag = FlagFor(work);
    return work;
}

// The mirror of AddWorkFromVertex: the span reaches from the record's own start to the given end
// node, and the start node is the new one.
Tedge *Tpertgra::AddWorkToVertex(Tvertex *end, const Tworkdata &record, const TPosition2D &point, std::uint8_t &outFlag)
{
    const double start = record.GetStart();
    const int row = ChooseRowAtY(ProjectDayToX(start), end->GetTimeX(*this), point.y, 2, nullptr);
    Tedge *work = CreateWork(AddVertexAt(start, row), end, record);
    if (work != nullptr)
        work->SetRow(row);
    outFlag = FlagFor(work);
    return work;
}

// Later tests override earlier ones. With a start node at time 10 and earliest 8, and an end node
// at latest 20, a record starting at 6 with duration 5 moves to 10. With duration 15 it first goes
// to 10, where it would finish at 25, and then to 8, since 8 + 15 still passes 20.
void Tpertgra::ClampStartBetween(const Tvertex &start, const Tvertex &end, Tworkdata &record)
{
    const double duration = record.GetDuration();
    if (record.GetStart() < start.GetTime())
        record.SetStart(start.GetTime());
    if (end.latestTime < start.GetTime() + duration)
        record.SetStart(start.GetTime());
    if (start.earliestTime + duration > end.latestTime)
        record.SetStart(start.earliestTime);
}

Tedge *Tpertgra::AddWorkBetweenVertices(
    Tvertex *start, Tvertex *end, const Tworkdata &record, const TPosition2D &point, std::uint8_t &outFlag)
{
    Tworkdata copy(record);
    ClampStartBetween(*start, *end, copy);
    Tedge *work = CreateWork(start, end, copy);
    if (work != nullptr) {
        work->SetRow(-1);
        work->SetRow(ChooseRowBetweenVertices(start, end, work, point));
    }
    Refresh();
    // Refresh has just run, so the caller is told not to repeat it, whether or not a work was
    // made.
    outFlag = 1;
    return work;
}

int Tpertgra::ChooseRowBetweenVertices(Tvertex *start, Tvertex *end, Tedge *work, const TPosition2D &point)
{
    const double x1 = start->GetTimeX(*this);
    double x2 = end->GetTimeX(*this);
    if (SameDouble(x1, x2, 8))
        x2 = x1 + GetNodeSpacing();
    // Equal rows must leave here: the loop below would start at from - 1 and move away from its
    // end value, never meeting it.
    if (start->GetRow() == end->GetRow())
        return ChooseRowAtY(x1, x2, point.y, 3, work);
    const int from = start->GetRow();
    const int to = end->GetRow();
    // Tries the two node rows first, then those between, beginning next to the start node. From
    // row 2 to row 5 the order is 2, 5, 3, 4.
    std::vector<int> candidates {from, to};
    const int step = to > from ? 1 : -1;
    for (int row = from + step; row != to; row += step)
        candidates.push_back(row);
    for (int row : candidates)
        if (!IsRowSpanOccupied(x1, x2, row, 3, work) && FindVertexOnWork(*work, row) == nullptr)
            return row;
    // No candidate fits, so a row is opened just after the smaller of the two: rows 2 and 5 give a
    // new row 3.
    const int inserted = std::min(from, to) + 1;
    InsertRows(inserted, 1);
    return inserted;
}

Tedge *Tpertgra::AddWorkParallel(Tedge *work, const Tworkdata &record, std::uint8_t &outFlag)
{
    Tvertex *start = work->GetStartVertex();
    Tvertex *end = work->GetEndVertex();
    // The point matters when both nodes share a row, as then its height guides ChooseRowAtY; its y
    // is 1 less than the start node's.
    const TPosition2D point(
        (start->GetPosition().x + end->GetPosition().x) / 2.0, start->GetPosition().y - 1.0);
    return AddWorkBetweenVertices(start, end, record, point, outFlag);
}

// Adjusts the caller's own record, unlike AddWorkBetweenVertices, which clamps a copy. Instead of
// a full Refresh it updates the Gantt rows if the work's kind belongs there, the grouping by time
// from the end node, and the edge positions.
void Tpertgra::AddConnectingWork(Tvertex *start, Tvertex *end, Tworkdata &record, const TPosition2D &point)
{
    ClampStartBetween(*start, *end, record);
    Tedge *work = CreateWork(start, end, record);
    if (work == nullptr)
        return;
    work->SetRow(-1);
    work->SetRow(ChooseRowBetweenVertices(start, end, work, point));
    if (work->HasKindIn(GetGanttSet().GetWorkClassNames()))
        RefreshGanttRows();
    GroupVerticesByTime(*end, *this);
    UpdateEdgePositions(1.0);
}

// Splits the node in two: incoming works stay on it, outgoing ones move to a new node at the same
// time and row, and the new work joins the pair.
Tedge *Tpertgra::InsertWorkAtVertex(Tvertex *node, const Tworkdata &record, std::uint8_t &outFlag)
{
    if (node->HasNoDateLabel())
        return nullptr;
    Tvertex *next = AddVertexAt(node->GetTime(), node->GetRow());
    next->SetFirstOutEdge(node->GetFirstOutEdge());
    next->SetOutDegree(node->GetOutDegree());
    LinkOutEdgesToVertex(next);
    // The old node must give up its out list before CreateWork links the new work from it;
    // otherwise both nodes would claim the same works.
    node->SetFirstOutEdge(nullptr);
    node->SetOutDegree(0);
    Tedge *work = CreateWork(node, next, record);
    if (work != nullptr)
        work->SetRow(node->GetRow());
    outFlag = FlagFor(work);
    return work;
}

Tedge *Tpertgra::InsertWorkAfter(Tedge *work, const Tworkdata &record, std::uint8_t &outFlag)
{
    Tworkdata copy(record);
    // A work starting on day 4 with duration 3 puts the joint at day 7, and a record starting on
    // day 5 is then raised to 7.
    Tvertex *joint = AddVertexAt(work->GetStartDay() + work->GetDuration(), work->GetRow());
    if (copy.GetStart() < joint->GetTime())
        copy.SetStart(joint->GetTime());
    Tvertex *oldEnd = work->GetEndVertex();
    // Moving the work's end is matched by hand in both counts: the joint gains an incoming work
    // and the old end loses one.
    joint->StepInDegree(1);
    work->SetEndVertex(joint);
    oldEnd->StepInDegree(-1);
    Tedge *added = CreateWork(joint, oldEnd, copy);
    outFlag = FlagFor(added);
    if (added == nullptr)
        return nullptr;
    added->SetRow(work->GetRow());
    // If the work was followed by another segment, the new one goes between them, giving work,
    // added, following.
    if (Tedge *following = work->GetNextSegment()) {
        added->SetNextSegment(following);
        joint->SetNoDateLabel(true);
        work->SetNextSegment(added);
        added->SetContinuesSegment(true);
    }
    return added;
}

Tedge *Tpertgra::InsertWorkBefore(Tedge *work, const Tworkdata &record, std::uint8_t &outFlag)
{
    Tedge *previous = nullptr;
    // Checked before the network is touched, so a segment whose predecessor is not found leaves it
    // as it was.
    if (work->ContinuesSegment()) {
        previous = work->GetPreviousSegment();
        if (previous == nullptr) {
            outFlag = 1;
            return nullptr;
        }
    }
    Tvertex *joint = AddVertex(std::make_unique<Tvertex>());
    Tedge *added = InsertWorkBeforeAt(joint, work, record);
    if (previous != nullptr && added != nullptr) {
        previous->SetNextSegment(added);
        added->SetContinuesSegment(true);
        added->SetNextSegment(work);
        joint->SetNoDateLabel(true);
    }
    outFlag = 0;
    return added;
}

Tedge *Tpertgra::InsertWorkBeforeAt(Tvertex *joint, Tedge *work, const Tworkdata &record)
{
    Tvertex *start = work->GetStartVertex();
    // The work leaves the start node's out list while its link to the next edge still stands;
    // clearing that link first would cut off the rest of the list.
    UnlinkOutEdge(start, work);
    joint->SetTimeRowOffset(work->GetStartDay(), work->GetRow(), 0);
    work->SetNextOutEdge(nullptr);
    joint->SetFirstOutEdge(work);
    joint->SetOutDegree(1);
    work->SetStartVertex(joint);
    Tedge *added = CreateWork(start, joint, record);
    if (added != nullptr)
        added->SetRow(work->GetRow());
    return added;
}

Tedge *Tpertgra::CopyWorkWithSegments(const Tedge *work)
{
    if (work == nullptr || work->GetWorkData() == nullptr)
        return nullptr;
    Tworkdata record(*work->GetWorkData());
    record.SetStart(0.0);
    Tedge *first = AddWorkAtPoint(TPosition2D(0.0, 0.0), record);
    if (first == nullptr)
        return nullptr;
    first->ReplaceSubplan(work->GetSubplan());
    Tedge *last = first;
    // InsertWorkAfter ties segments together when the earlier work already has a following one,
    // which the last copy never has, so the loop sets the links itself. A failed piece ends the
    // copy, and the pieces made so far stay.
    for (const Tedge *piece = work->GetNextSegment(); piece != nullptr; piece = piece->GetNextSegment()) {
        std::uint8_t flag = 0;
        Tedge *copied = InsertWorkAfter(last, *piece->GetWorkData(), flag);
        if (copied == nullptr)
            break;
        copied->ReplaceSubplan(piece->GetSubplan());
        last->GetEndVertex()->SetNoDateLabel(true);
        copied->SetContinuesSegment(true);
        last->SetNextSegment(copied);
        last = copied;
    }
    first->LinkToOwner(GetParentWork(), *this);
    return first;
}

void Tpertgra::RenumberWorksAlongNetwork()
{
    std::vector<Tedge *> starting;
    CollectStartWorksByOrder(starting);
    // A start work never lies downstream of another, so each is listed once.
    std::list<Tedge *> order;
    // Each start work is followed by what lies downstream of it, so the numbers run along the
    // network from one start before the next start is taken.
    for (Tedge *work : starting) {
        order.push_back(work);
        if (const Tvertex *end = work->GetEndVertex())
            end->CollectDownstreamWorks(order);
    }
    NumberWorksInOrder(order);
}

Tedge *TPertgraEditServices::AddWorkAtPoint(Tpertgra &document, const TPosition2D &point, const Tworkdata &record)
{
    return document.AddWorkAtPoint(point, record);
}

// The flag is dropped because the null result already says the same.
Tedge *TPertgraEditServices::InsertWorkAfter(Tpertgra &document, Tedge *work, const Tworkdata &record, bool &failed)
{
    std::uint8_t flag = 0;
    Tedge *added = document.InsertWorkAfter(work, record, flag);
    failed = added == nullptr;
    return added;
}

Tedge *TPertgraEditServices::CopyWorkWithSegments(Tpertgra &document, const Tedge *work)
{
    return document.CopyWorkWithSegments(work);
}

void TPertgraEditServices::RenumberWorks(Tpertgra &document, int flag)
{
    // Flag 0, the default order, is the only numbering asked for through here.
    if (flag == 0)
        document.RenumberWorks();
}
