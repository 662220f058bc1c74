// Copies of another network in this document: at a date and a row (paste and import),
// after a work in the Gantt chart's work order, or in the place of one work.

#include "network/Pertgra.h"

#include "network/Edge.h"
#include "network/NetworkInsertServices.h"
#include "network/Vertex.h"
#include "network/WorkList.h"

#include <cmath>
#include <list>

namespace {

void AppendOutgoingWorks(const std::vector<Tvertex *> &nodes, std::vector<Tedge *> &works)
{
    for (const Tvertex *node : nodes)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            works.push_back(work);
}

} // namespace

std::vector<Tvertex *> Tpertgra::TakeOverGraph(Tpertgra &other)
{
    // Held until the return, so it spans every change to the edges and to the vertex list below.
    const auto change = ChangePassInputs();
    std::vector<Tvertex *> taken;
    taken.reserve(other.vertices.size());
    for (auto &node : other.vertices) {
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            // Ownership moves but the edge stays where it is on the heap, so the raw pointer still
            // serves for LinkToOwner and for the step to the next work.
            if (std::unique_ptr<Tedge> owned = other.TakeEdge(work))
                StoreEdge(std::move(owned));
            // Sub-plans know the document that holds their work.
            work->LinkToOwner(parentWork, *this);
        }
        // The raw pointer is noted before the move, because the move leaves the unique_ptr in the
        // source list null.
        taken.push_back(node.get());
        vertices.push_back(std::move(node));
    }
    other.vertices.clear();
    // The order, the lists and the selection of the other document named the graph.
    other.ClearGraph();
    return taken;
}

void Tpertgra::MergeNetworkAt(double date, Tpertgra &copy, std::vector<Tedge *> &works)
{
    if (vertices.empty())
        SetCalendarStartDate(date);
    const double start = GetStartDate();
    // DateToDay must follow the new calendar start, since the shift is counted from it. With an
    // old start of 10 and a date of 4 on a calendar without gaps, the existing works shift by 6
    // and the copy keeps its own times.
    if (start > date) {
        // The project now starts at the date; its works keep their dates.
        SetCalendarStartDate(date);
        ShiftAllTimes(GetCalendar().DateToDay(start, false));
    } else {
        copy.ShiftAllTimes(GetCalendar().DateToDay(date, false));
    }
    // Both shifts come before this step: ShiftAllTimes moves a whole document, and once the graphs
    // are merged neither could be shifted alone.
    const std::vector<Tvertex *> taken = TakeOverGraph(copy);
    SortTopologically();
    ComputeEventTimes();
    ComputeNodeTimes();
    AppendOutgoingWorks(taken, works);
}

std::vector<Tedge *> Tpertgra::InsertNetwork(double date, Tvertex *node, double y, const Tpertgra &source)
{
    // Both values are read before the merge, which would otherwise count the copied works too.
    const int highestRow = GetMaxRow();
    const int workCount = GetWorkCount();
    std::vector<Tedge *> inserted;
    MergeNetworkAt(date, *Clone(source), inserted);

    // A start vertex with several works is listed once per work; JoinVerticesInto skips the
    // repeats, and does nothing at all when no node was given.
    std::vector<Tvertex *> starts;
    for (const Tedge *work : inserted)
        if (work->GetStartVertex()->GetInDegree() == 0)
            starts.push_back(work->GetStartVertex());
    JoinVerticesInto(starts, node);

    UpdateEdgeGeometry(inserted, GetTopOrigin());
    PlaceWorksAtRow(inserted, IsNetworkView(viewMode) ? RowAtY(y) : highestRow + 1);

    std::vector<Tedge *> numbered = SortWorksByOrderNo(inserted);
    // Numbering goes on from the old count: with 12 works before, the copies get 13, 14 and so on,
    // in the order they had among themselves.
    std::int32_t number = workCount;
    for (Tedge *work : numbered)
        work->SetOrderNo(++number);
    return numbered;
}

int Tpertgra::InsertNetworkInGantt(double date, const TPosition2D &point, const Tpertgra &source, Tpertgra *pointDocument)
{
    if (viewMode != TViewMode::Gantt)
        return 0;
    const Tedge *anchor = pointDocument ? pointDocument->GetWorkAtPoint(point) : nullptr;
    const std::vector<Tedge *> inserted = InsertNetwork(date, nullptr, point.y, source);
    SetSelection(inserted);
    std::vector<Tedge *> ordered;
    GetOrderedWorks(ordered, nullptr);
    std::list<Tedge *> order(ordered.begin(), ordered.end());
    PlaceWorksAfter(order, anchor, std::list<Tedge *>(inserted.begin(), inserted.end()));
    // Replaces the numbers InsertNetwork gave, which only continued the old count.
    NumberWorksInOrder(order);
    return 1;
}

int Tpertgra::ReplaceWorkWithNetwork(Tedge *work, const Tpertgra &source)
{
    if (!work)
        return 0;
    TPosition2D p2, p3, p4, p5;
    // The height is read now because the work is deleted further down. Truncation drops the
    // fraction, so 42.7 becomes 42.
    work->GetLinePoints(p2, p3, p4, p5);
    const double y = std::trunc(p3.y);

    const std::vector<Tvertex *> taken = TakeOverGraph(*Clone(source));
    ClearSelection();
    AppendOutgoingWorks(taken, selection);
    Tvertex *earliest = GetEarliestVertex(taken);
    Tvertex *latest = GetLatestVertex(taken);
    if (earliest && earliest->GetInDegree() == 0)
        JoinVertexAndRetime(earliest, work->GetStartVertex());
    // The comparison with the earliest vertex stands before the call on the latest one: with a
    // single vertex both pointers are equal, and the join above may already have deleted it.
    if (latest && latest != earliest && latest->GetOutDegree() == 0)
        JoinVertexAndRetime(latest, work->GetEndVertex());
    // Deleted only after the joins, which still need its start and end vertices.
    DeleteWork(work);

    // The rows are chosen over the inserted works' own spans, not the source's.
    UpdateEdgeGeometry(selection, GetTopOrigin());
    MoveSelectionToY(selection, y);
    Refresh();
    return 1;
}

std::vector<Tedge *> TPertgraInsertServices::InsertNetwork(
    Tpertgra &document, double startDate, Tvertex *node, double y, const Tpertgra &source)
{
    return document.InsertNetwork(startDate, node, y, source);
}
