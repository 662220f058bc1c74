#pragma once

#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkInsertServices.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <cmath>
#include <memory>
#include <vector>

// The insertion of a copied network done the plain way: the source's works by start, chained from the node (or from a new node at the first work's start), on
// the row at y; every call is counted.
class FakeNetworkInsert : public TNetworkInsertServices
{
public:
    std::vector<Tedge *> InsertNetwork(
        Tpertgra &document, double, Tvertex *node, double y, const Tpertgra &source) override
    {
        ++calls;
        std::vector<Tedge *> collected;
        source.CollectEdges(collected);
        // The sources are chains, and copies keep their days: by start is chain order.
        const std::vector<Tedge *> works = Tpertgra::SortWorksByStart(collected);
        const int row = int(std::lround((y - document.GetTopOrigin()) / document.GetRowHeight()));
        std::vector<Tedge *> inserted;
        Tvertex *from = node;
        for (const Tedge *work : works) {
            if (from == nullptr)
                from = NewNode(document, work->GetStartDay(), row);
            Tvertex *to = NewNode(document, from->GetTime() + work->GetDuration(), row);
            auto copy = std::make_unique<Tedge>();
            copy->SetWorkData(*work->GetWorkData());
            copy->AssignStartDay(from->GetTime());
            copy->SetRow(row);
            Tedge *added = document.LinkEdge(from, to, std::move(copy));
            to->AddInEdge(added);
            inserted.push_back(added);
            from = to;
        }
        document.CountInDegrees();
        document.CountOutDegrees();
        return inserted;
    }

    int calls = 0;

private:
    static Tvertex *NewNode(Tpertgra &document, double time, int row)
    {
        auto node = std::make_unique<Tvertex>();
        node->SetTime(time);
        node->SetRow(row);
        // Copies of a document tell nodes apart by their numbers.
        node->number = document.GetVertexCount() + 1;
        return document.AddVertex(std::move(node));
    }
};
