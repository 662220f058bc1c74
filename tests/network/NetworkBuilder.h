/*
 * Adds nodes and works to a document that the caller owns and hands back plain pointers for wiring
 * them together. Nodes come first, because a work takes its start from the node it leaves;
 * Recalculate follows once the links are in place.
 */
#pragma once

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <QString>

#include <memory>
#include <vector>

// Builds small networks on a document: nodes by time, works by duration.
struct NetworkBuilder
{
    Tpertgra &doc;

    Tvertex *Node(double time = 0.0)
    {
        auto node = std::make_unique<Tvertex>();
        node->SetTime(time);
        return doc.AddVertex(std::move(node));
    }

    Tedge *Work(Tvertex *from, Tvertex *to, double duration, const QString &kind = QStringLiteral("实工作"))
    {
        auto work = std::make_unique<Tedge>();
        work->GetWorkData()->SetDuration(duration);
        // Read once, here: setting another time on the node later does not by itself change this
        // start.
        work->GetWorkData()->start = from->GetTime();
        work->GetWorkData()->SetKindText(kind);
        return doc.LinkEdge(from, to, std::move(work));
    }

    void Recalculate()
    {
        doc.SortTopologically();
        doc.ComputeEventTimes();
        doc.ComputeNodeTimes();
        doc.NumberVertices();
    }
};
