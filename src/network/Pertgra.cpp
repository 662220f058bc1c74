#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "model/Vertex.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <QCoreApplication>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// The works leaving a node, in chain order. The chain is cut at a work met twice so
// that a damaged chain cannot loop.
std::vector<Tedge *> OutEdges(const Tvertex &vertex)
{
    std::vector<Tedge *> edges;
    std::unordered_set<const Tedge *> seen;
    for (Tedge *edge = vertex.GetFirstOutEdge(); edge && seen.insert(edge).second; edge = edge->GetNextOutEdge())
        edges.push_back(edge);
    return edges;
}

// The distinct start and end nodes of the works, in the order met.
std::vector<Tvertex *> CollectVertices(const std::vector<Tedge *> &edges)
{
    std::vector<Tvertex *> vertices;
    for (const Tedge *edge : edges) {
        for (Tvertex *vertex : {edge->GetStartVertex(), edge->GetEndVertex()}) {
            if (vertex && std::find(vertices.begin(), vertices.end(), vertex) == vertices.end())
                vertices.push_back(vertex);
        }
    }
    return vertices;
}

} // namespace

Tpertgra::Tpertgra() = default;

// Works go before the nodes they point to.
Tpertgra::~Tpertgra()
{
    m_edges.clear();
    m_vertices.clear();
}

std::unique_ptr<Tpertgra> Tpertgra::Clone(const Tpertgra &other)
{
    auto copy = std::make_unique<Tpertgra>();
    copy->m_calendar.Assign(other.m_calendar);
    copy->m_settings = other.m_settings;
    copy->m_originY = other.m_originY;
    std::unordered_map<const Tvertex *, Tvertex *> vertexCopies;
    for (const auto &vertex : other.m_vertices)
        vertexCopies[vertex.get()] = copy->AddVertex(vertex->Clone());
    const auto copyOf = [&vertexCopies](const Tvertex *vertex) -> Tvertex * {
        const auto found = vertexCopies.find(vertex);
        return found != vertexCopies.end() ? found->second : nullptr;
    };
    std::unordered_map<const Tedge *, Tedge *> edgeCopies;
    for (const auto &vertex : other.m_vertices) {
        // Linking puts each work at the head of the chain, so the chain is linked from its end.
        const std::vector<Tedge *> chain = OutEdges(*vertex);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            edgeCopies[*it] = copy->LinkEdge(copyOf(vertex.get()), copyOf((*it)->GetEndVertex()), Tedge::Clone(**it));
    }
    // The copied nodes came with their degrees; linking counted the works once more.
    for (const auto &vertex : other.m_vertices) {
        Tvertex *vertexCopy = copyOf(vertex.get());
        vertexCopy->inDegree = vertex->inDegree;
        vertexCopy->outDegree = vertex->outDegree;
        for (const Tedge *edge : vertex->GetInEdges()) {
            if (const auto found = edgeCopies.find(edge); found != edgeCopies.end())
                vertexCopy->AddInEdge(found->second);
        }
    }
    for (const Tvertex *vertex : other.m_topoOrder)
        copy->m_topoOrder.push_back(copyOf(vertex));
    return copy;
}

bool Tpertgra::IsEqual(const Tpertgra *other) const
{
    if (!other)
        return false;
    if (!m_calendar.IsEqual(other->m_calendar) || !m_settings.IsEqual(other->m_settings))
        return false;
    if (m_vertices.size() != other->m_vertices.size())
        return false;
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const Tvertex &mine = *m_vertices[i];
        const Tvertex &theirs = *other->m_vertices[i];
        if (mine.number != theirs.number || mine.countNumber != theirs.countNumber || mine.row != theirs.row
            || !datetime::same(mine.time, theirs.time) || mine.xOffset != theirs.xOffset
            || mine.inDegree != theirs.inDegree || mine.outDegree != theirs.outDegree
            || mine.critical != theirs.critical || mine.segmentJoint != theirs.segmentJoint)
            return false;
        const Tedge *first = mine.GetFirstOutEdge();
        const Tedge *otherFirst = theirs.GetFirstOutEdge();
        if (first ? !first->IsEqual(otherFirst) : otherFirst != nullptr)
            return false;
    }
    return true;
}

Tvertex *Tpertgra::AddVertex(std::unique_ptr<Tvertex> vertex)
{
    m_vertices.push_back(std::move(vertex));
    return m_vertices.back().get();
}

Tedge *Tpertgra::LinkEdge(Tvertex *start, Tvertex *end, std::unique_ptr<Tedge> edge)
{
    Tedge *linked = edge.get();
    m_edges.push_back(std::move(edge));
    linked->SetNextOutEdge(start->GetFirstOutEdge());
    start->SetFirstOutEdge(linked);
    linked->SetVertices(start, end);
    ++start->outDegree;
    if (end)
        ++end->inDegree;
    return linked;
}

double Tpertgra::GetVertexDate(const Tvertex &vertex) const
{
    return vertex.GetTimeDate(m_calendar, 1);
}

double Tpertgra::GetTotalDuration(int flag) const
{
    double earliest = 0.0;
    double latest = 0.0;
    for (const auto &vertex : m_vertices) {
        earliest = std::min(earliest, vertex->time);
        latest = std::max(latest, vertex->time);
    }
    const double span = latest - earliest;
    return flag ? m_calendar.AddRestDaysForStart(span) : span;
}

double Tpertgra::GetEarliestStartTime(const std::vector<Tvertex *> &vertices)
{
    bool found = false;
    double earliest = 0.0;
    for (const Tvertex *vertex : vertices) {
        if (vertex->inDegree == 0 && (!found || vertex->time < earliest)) {
            earliest = vertex->time;
            found = true;
        }
    }
    return earliest;
}

bool Tpertgra::SortTopologically()
{
    m_topoOrder.clear();
    if (m_vertices.empty())
        return false;
    std::unordered_map<const Tvertex *, std::size_t> index;
    std::vector<std::int32_t> remaining(m_vertices.size());
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        index[m_vertices[i].get()] = i;
        remaining[i] = m_vertices[i]->inDegree;
    }
    // The most recently freed node is taken next.
    std::vector<std::size_t> ready;
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        if (remaining[i] == 0)
            ready.push_back(i);
    }
    while (m_topoOrder.size() < m_vertices.size()) {
        if (ready.empty()) {
            m_topoOrder.clear();
            notify::show(QStringLiteral("网络图不能有回路"), QCoreApplication::applicationName());
            return false;
        }
        Tvertex *vertex = m_vertices[ready.back()].get();
        ready.pop_back();
        m_topoOrder.push_back(vertex);
        for (const Tedge *edge : OutEdges(*vertex)) {
            const auto found = index.find(edge->GetEndVertex());
            if (found != index.end() && --remaining[found->second] == 0)
                ready.push_back(found->second);
        }
    }
    return true;
}

void Tpertgra::ComputeTimesPass(const std::vector<Tvertex *> &order)
{
    if (order.size() < 2)
        return;
    const double earliestStart = GetEarliestStartTime(order);
    for (Tvertex *vertex : order) {
        vertex->critical = false;
        vertex->earliestTime = vertex->inDegree == 0 ? vertex->time : earliestStart;
        vertex->ClearInEdges();
    }
    double latestSeen = earliestStart;
    for (Tvertex *vertex : order) {
        for (Tedge *edge : OutEdges(*vertex)) {
            Tvertex *end = edge->GetEndVertex();
            if (!end)
                continue;
            const double t = vertex->earliestTime + edge->GetDuration();
            if (datetime::compare(t, end->earliestTime) > 0)
                end->earliestTime = t;
            if (datetime::compare(end->earliestTime, latestSeen) > 0)
                latestSeen = end->earliestTime;
            end->AddInEdge(edge);
        }
    }
    for (Tvertex *vertex : order)
        vertex->latestTime = latestSeen;
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        Tvertex *vertex = order[i];
        for (const Tedge *edge : OutEdges(*vertex)) {
            if (!edge->GetEndVertex())
                continue;
            const double t = edge->GetEndVertex()->latestTime - edge->GetDuration();
            if (datetime::compare(t, vertex->latestTime) < 0)
                vertex->latestTime = t;
        }
    }
    for (Tvertex *vertex : order) {
        for (Tedge *edge : OutEdges(*vertex)) {
            Tworkdata *data = edge->GetWorkData();
            Tvertex *end = edge->GetEndVertex();
            if (!data || !end)
                continue;
            data->earliestStart = vertex->earliestTime;
            data->latestStart = end->latestTime - edge->GetDuration();
            data->critical = datetime::same(data->earliestStart, data->latestStart);
            if (data->critical) {
                vertex->critical = true;
                end->critical = true;
            }
        }
    }
}

void Tpertgra::ComputeEventTimes()
{
    if (m_topoOrder.empty())
        return;
    ComputeTimesPass(m_topoOrder);
    NumberVertices();
}

void Tpertgra::ComputeNodeTimes()
{
    for (const auto &vertex : m_vertices)
        vertex->time = vertex->earliestTime;
    for (const auto &vertex : m_vertices) {
        for (Tedge *edge : OutEdges(*vertex)) {
            edge->ClampStartToFloat();
            if (Tvertex *end = edge->GetEndVertex())
                end->time = std::max(end->time, edge->GetFinishDay());
        }
    }
}

void Tpertgra::NumberVertices()
{
    std::int32_t number = 0;
    for (Tvertex *vertex : m_topoOrder)
        vertex->number = ++number;
    for (Tvertex *vertex : m_topoOrder) {
        for (Tedge *edge : OutEdges(*vertex)) {
            if (edge->GetEndVertex())
                edge->SetEndVertexNo(edge->GetEndVertex()->number);
        }
    }
}

void Tpertgra::ShiftVertexTimes(const std::vector<Tvertex *> &vertices, double days)
{
    for (Tvertex *vertex : vertices) {
        vertex->time += days;
        for (Tedge *edge : OutEdges(*vertex))
            edge->AssignStartDay(edge->GetStartDay() + days);
    }
}

void Tpertgra::RebaseStart()
{
    std::vector<Tvertex *> all;
    for (const auto &vertex : m_vertices)
        all.push_back(vertex.get());
    const double earliest = GetEarliestStartTime(all);
    if (SameDouble(earliest, 0.0, 8))
        return;
    const double date = m_calendar.ProjectDayToDate(earliest, 0);
    ShiftVertexTimes(all, -earliest);
    ComputeEventTimes();
    m_calendar.SetStartDate(date);
}

void Tpertgra::MoveVertexTime(Tvertex *vertex, double day)
{
    if (!vertex)
        return;
    const double days = day - vertex->time;
    std::vector<Tvertex *> downstream {vertex};
    std::unordered_set<const Tvertex *> seen {vertex};
    for (std::size_t i = 0; i < downstream.size(); ++i) {
        for (const Tedge *edge : OutEdges(*downstream[i])) {
            Tvertex *end = edge->GetEndVertex();
            if (end && seen.insert(end).second)
                downstream.push_back(end);
        }
    }
    ShiftVertexTimes(downstream, days);
    RebaseStart();
    NumberVertices();
}

void Tpertgra::MoveVertexToDate(Tvertex *vertex, double date)
{
    if (!vertex)
        return;
    MoveVertexTime(vertex, m_calendar.DateToDay(date, false));
}

bool Tpertgra::IsWorkSetClosed(const std::vector<Tedge *> &edges) const
{
    const auto inSet
        = [&edges](const Tedge *edge) { return std::find(edges.begin(), edges.end(), edge) != edges.end(); };
    for (const Tvertex *vertex : CollectVertices(edges)) {
        for (const Tedge *edge : vertex->GetInEdges()) {
            if (!inSet(edge))
                return false;
        }
        for (const Tedge *edge : OutEdges(*vertex)) {
            if (!inSet(edge))
                return false;
        }
    }
    return true;
}

void Tpertgra::MoveWorkSetToDate(const std::vector<Tedge *> &edges, double day)
{
    const std::vector<Tvertex *> vertices = CollectVertices(edges);
    ShiftVertexTimes(vertices, day - GetEarliestStartTime(vertices));
    RebaseStart();
}

void Tpertgra::SetParent(Tpertgra *parentDocument, Tedge *parentWork)
{
    m_parentDocument = parentDocument;
    m_parentWork = parentWork;
}

bool Tpertgra::UpdateParentWork()
{
    if (!m_parentDocument || !m_parentWork)
        return true;
    if (!m_parentWork->SetDuration(GetTotalDuration(0), *m_parentDocument, false))
        return false;
    QString message;
    return m_parentWork->SetStartDateChecked(m_calendar.GetStartDate(), *m_parentDocument, message) == 1;
}

bool Tpertgra::SetParentWorkDuration(double duration)
{
    if (!m_parentWork || !m_parentDocument || SameDouble(m_parentWork->GetDuration(), duration, 8))
        return false;
    m_parentWork->SetDuration(duration, *m_parentDocument, false);
    return true;
}

bool Tpertgra::IsReachable(Tvertex *from, Tvertex *to, const Tedge *excluded, std::vector<Tvertex *> &visited) const
{
    // Depth first with a stack of its own, so a long chain cannot exhaust the call stack.
    std::vector<Tvertex *> pending {from};
    while (!pending.empty()) {
        Tvertex *vertex = pending.back();
        pending.pop_back();
        if (!vertex || std::find(visited.begin(), visited.end(), vertex) != visited.end())
            continue;
        visited.push_back(vertex);
        for (const Tedge *edge : OutEdges(*vertex)) {
            if (edge == excluded)
                continue;
            if (edge->GetEndVertex() == to)
                return true;
            pending.push_back(edge->GetEndVertex());
        }
    }
    return false;
}
