#include "network/VertexTimes.h"

#include "model/Vertex.h"
#include "network/Edge.h"
#include "network/Pertgra.h"

#include <QString>

Tedge *GetLatestInEdge(const Tvertex &vertex)
{
    Tedge *latest = nullptr;
    for (Tedge *edge : vertex.GetInEdges()) {
        if (!latest || edge->GetFinishDay() > latest->GetFinishDay())
            latest = edge;
    }
    return latest;
}

void UpdateTimeFromInEdges(Tvertex &vertex)
{
    if (const Tedge *latest = GetLatestInEdge(vertex))
        vertex.time = latest->GetFinishDay();
}

void StartOutEdgesAtNodeDate(Tvertex &vertex, Tpertgra &document)
{
    const double date = document.GetVertexDate(vertex);
    for (Tedge *edge = vertex.GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge()) {
        QString message;
        edge->SetStartDateChecked(date, document, message);
    }
}
