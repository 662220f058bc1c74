/*
 * Carries out work edits directly on a network's nodes and works, and keeps lists of some calls
 * for tests to check. Adding makes two new nodes joined by one work, inserting splits the end of a
 * work with a new joint node, and copying goes through adding. Deleting and renumbering are only
 * recorded and leave the document as it is. With refuseInsert set, an insertion reports failure
 * before it touches anything.
 */
#pragma once

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>
#include <memory>
#include <vector>

// The document's editing operations, done the plain way on the document's public links,
// with a record of the calls the tests look at.
class FakeNetworkEdits : public TNetworkEditServices
{
public:
    Tedge *FindPrecedingSegment(const Tpertgra &document, const Tedge &work) const override
    {
        if (!work.ContinuesSegment())
            return nullptr;
        std::vector<Tedge *> all;
        document.CollectEdges(all);
        // The link is followed backwards by scanning the works for the one whose next segment is
        // this work; the first match wins.
        const auto found = std::find_if(all.begin(), all.end(), [&](Tedge *e) { return e->GetNextSegment() == &work; });
        return found == all.end() ? nullptr : *found;
    }

    void SetAllWorksExpanded(Tpertgra &document, std::int32_t flag) override
    {
        // Recorded before the works are visited, so a document without works still leaves an
        // entry.
        expandedCalls.push_back({&document, flag});
        std::vector<Tedge *> all;
        document.CollectEdges(all);
        for (Tedge *work : all)
            work->SetExpanded(flag, *this);
    }

    Tedge *AddWorkAtPoint(Tpertgra &document, const TPosition2D &, const Tworkdata &record) override
    {
        auto from = std::make_unique<Tvertex>();
        from->SetTime(record.GetStart());
        auto to = std::make_unique<Tvertex>();
        to->SetTime(record.GetStart() + record.GetDuration());
        // The unique pointers are empty after the move, so the rest of the method works with the
        // pointers AddVertex returns.
        Tvertex *start = document.AddVertex(std::move(from));
        Tvertex *end = document.AddVertex(std::move(to));
        auto edge = std::make_unique<Tedge>();
        edge->SetWorkData(record);
        Tedge *added = document.LinkEdge(start, end, std::move(edge));
        end->AddInEdge(added);
        return added;
    }

    Tedge *InsertWorkAfter(Tpertgra &document, Tedge *work, const Tworkdata &record, bool &failed) override
    {
        failed = refuseInsert;
        if (refuseInsert)
            return nullptr;
        Tvertex *oldEnd = work->GetEndVertex();
        auto node = std::make_unique<Tvertex>();
        node->SetTime(work->GetFinishDay());
        node->SetRow(work->GetRow());
        Tvertex *joint = document.AddVertex(std::move(node));
        // The list of incoming works and the in-degree are kept separately, so both are adjusted
        // when the work moves from its old end to the joint.
        oldEnd->RemoveInEdge(work);
        oldEnd->StepInDegree(-1);
        work->SetEndVertex(joint);
        joint->AddInEdge(work);
        joint->SetInDegree(1);
        auto edge = std::make_unique<Tedge>();
        edge->SetWorkData(record);
        // The record's own start is overridden: a work finishing on day 5 puts the joint, and so
        // the start of the new work, on day 5.
        edge->AssignStartDay(joint->GetTime());
        edge->SetRow(work->GetRow());
        Tedge *added = document.LinkEdge(joint, oldEnd, std::move(edge));
        oldEnd->AddInEdge(added);
        added->SetNextSegment(work->GetNextSegment());
        // The new joint changes the graph, so the order is rebuilt before the event times.
        document.SortTopologically();
        document.ComputeEventTimes();
        return added;
    }

    Tedge *CopyWorkWithSegments(Tpertgra &document, const Tedge *work) override
    {
        if (!work)
            return nullptr;
        std::unique_ptr<Tworkdata> record = work->GetWorkData()->Clone();
        // The copy starts on day 0 wherever the original lies, so a duration of 4 gives new nodes
        // at times 0 and 4. AddWorkAtPoint ignores the point.
        record->SetStart(0.0);
        Tedge *copy = AddWorkAtPoint(document, TPosition2D(0.0, 0.0), *record);
        copy->ReplaceSubplan(work->GetSubplan());
        return copy;
    }

    void DeleteWork(Tpertgra &, Tedge *work) override { deleted.push_back(work); }

    // Works ending at the node on days 3 and 7 give 7, or 3 if the later one is passed as skipped.
    // When only auxiliary works are left the result is 0, and a node with in-degree 0 answers with
    // its own time, raised to 0 if negative.
    double GetLatestNonAuxFinish(const Tpertgra &document, const Tvertex &node, const Tedge *skipped) const override
    {
        if (node.GetInDegree() == 0)
            return std::max(node.GetTime(), 0.0);
        std::vector<Tedge *> all;
        document.CollectEdges(all);
        double latest = 0.0;
        for (const Tedge *work : all) {
            if (work->GetEndVertex() == &node && work != skipped && !work->IsAuxiliary())
                latest = std::max(latest, work->GetFinishDay());
        }
        return latest;
    }

    void RenumberWorks(Tpertgra &document, int flag) override { renumbered.push_back({&document, flag}); }

    struct Call
    {
        const Tpertgra *document;
        int value;
    };
    bool refuseInsert = false;
    std::vector<Call> expandedCalls;
    std::vector<Call> renumbered;
    std::vector<Tedge *> deleted;
};
