// The network calculation of the document: topological order, event times, node
// times, the node comparator and the numbering, start and end nodes.
//
// Every pass is linear in the nodes and works. The regular cases run on the
// document's calculation view (CalcView.h), which the sort, the event times, the
// node times and the numbering share while no link changes; the pointer passes
// below stay for node lists the view cannot stand for. The independent
// sub-networks are found by a single labelling sweep instead of walking every
// start node's reachable part.

#include "network/Pertgra.h"

#include "foundation/LcNumbers.h"
#include "model/Workdata.h"
#include "network/CalcView.h"
#include "network/Edge.h"
#include "network/PassShares.h"
#include "network/PertThd.h"
#include "network/Vertex.h"
#include "network/PointerIndex.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// 10^-n as SameDouble computes it, once per call site instead of once per comparison.
double Tolerance(int n)
{
    return std::pow(10.0, -n);
}

std::vector<Tvertex *> RawList(const std::vector<std::unique_ptr<Tvertex>> &nodes)
{
    std::vector<Tvertex *> list;
    list.reserve(nodes.size());
    for (const auto &node : nodes)
        list.push_back(node.get());
    return list;
}

bool LinksTo(const Tvertex *a, const Tvertex *b)
{
    for (Tedge *work = a->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
        if (work->GetEndVertex() == b)
            return true;
    return false;
}

// Kahn's method with the stack of ready nodes threaded through the count array: a
// ready entry holds the index of the entry below it, -1 at the bottom. A node whose
// count would fall below zero (degrees out of step with the works) is left alone, so
// the stack can never be corrupted.
bool KahnOrder(const std::vector<Tvertex *> &nodes, std::vector<Tvertex *> &order)
{
    const int n = static_cast<int>(nodes.size());
    const TVertexIndex index(nodes);
    std::vector<int> count(static_cast<std::size_t>(n));
    std::vector<char> freed(static_cast<std::size_t>(n), 0);
    int top = -1;
    for (int i = 0; i < n; ++i) {
        count[std::size_t(i)] = nodes[std::size_t(i)]->GetInDegree();
        if (count[std::size_t(i)] == 0) {
            count[std::size_t(i)] = top;
            freed[std::size_t(i)] = 1;
            top = i;
        }
    }
    order.clear();
    order.reserve(std::size_t(n));
    for (int step = 0; step < n; ++step) {
        if (top == -1) {
            order.clear();
            return false;
        }
        const int j = top;
        top = count[std::size_t(j)];
        Tvertex *node = nodes[std::size_t(j)];
        order.push_back(node);
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            const int k = index.Find(work->GetEndVertex());
            if (k < 0 || freed[std::size_t(k)])
                continue;
            if (--count[std::size_t(k)] == 0) {
                count[std::size_t(k)] = top;
                freed[std::size_t(k)] = 1;
                top = k;
            }
        }
    }
    return true;
}

// For every source node of a topologically ordered list, whether its reachable part
// shares no node with the part of another source. A node is labelled with the one
// source it is reached from, or marked as reached from several; a source is shared
// as soon as one of its nodes leads into a node of several sources.
class TSourceParts
{
public:
    explicit TSourceParts(const std::vector<Tvertex *> &topological)
        : m_index(topological)
        , m_label(topological.size(), Unset)
        , m_shared(topological.size(), 0)
    {
        // In topological order a node's label is final when the node is reached, so the
        // chains are walked once; the links out of labelled nodes are checked at the end,
        // when every node that several sources reach is known.
        std::vector<std::pair<int, int>> links;
        for (std::size_t i = 0; i < topological.size(); ++i) {
            Tvertex *node = topological[i];
            if (node->GetInDegree() == 0 && m_label[i] == Unset)
                m_label[i] = static_cast<int>(i);
            const int label = m_label[i];
            for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
                const int k = m_index.Find(work->GetEndVertex());
                if (k < 0)
                    continue;
                if (label >= 0)
                    links.emplace_back(label, k);
                int &target = m_label[std::size_t(k)];
                if (target == Unset)
                    target = label;
                else if (target != label)
                    target = Mixed;
            }
        }
        for (const auto &[label, k] : links)
            if (m_label[std::size_t(k)] == Mixed)
                m_shared[std::size_t(label)] = 1;
    }

    // True when the source's part would sort as a subset of the network.
    bool IsIndependent(const Tvertex *source) const
    {
        const int i = m_index.Find(source);
        return i >= 0 && m_label[std::size_t(i)] == i && !m_shared[std::size_t(i)];
    }

private:
    static constexpr int Unset = -1;
    static constexpr int Mixed = -2;
    TVertexIndex m_index;
    std::vector<int> m_label;
    std::vector<char> m_shared;
};

void NumberWithParts(Tpertgra &doc, const TSourceParts *parts);

// Whether a node has an outgoing work that ends at another node, for the ties of the
// numbering sort. A short chain is walked; a long one (the start node of a wide fan)
// is turned into a set once, the first time it is asked about.
class TLinkLookup
{
public:
    bool LinksTo(const Tvertex *a, const Tvertex *b)
    {
        if (a->GetOutDegree() <= ShortChain)
            return ::LinksTo(a, b);
        auto found = m_ends.find(a);
        if (found == m_ends.end()) {
            std::unordered_set<const Tvertex *> ends;
            for (const Tedge *work = a->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
                ends.insert(work->GetEndVertex());
            found = m_ends.emplace(a, std::move(ends)).first;
        }
        return found->second.count(b) != 0;
    }

private:
    static constexpr std::int32_t ShortChain = 16;
    std::unordered_map<const Tvertex *, std::unordered_set<const Tvertex *>> m_ends;
};

// VertexBefore for two nodes whose times agree to 10^-8.
bool BeforeAtEqualTime(const Tvertex *a, const Tvertex *b, TLinkLookup &links)
{
    if (a->GetInDegree() == 0 && b->GetInDegree() != 0)
        return links.LinksTo(a, b);
    if (a->GetFirstOutEdge() == nullptr || b->GetFirstOutEdge() != nullptr)
        return true;
    return links.LinksTo(a, b);
}

// The comparator's insertion sort, exactly, for a list whose node times fall into
// classes: within a class all times agree to 10^-8, between classes they differ by
// more. A node then moves left past every node of a later class and stops at the
// first node of an earlier one, so the result is a stable sort by class with the
// insertion sort run inside each class. `order` holds the positions of the nodes
// sorted by time; each run of one class is put back into list order first.
void SortByClasses(
    std::vector<Tvertex *> &nodes, std::vector<std::uint32_t> &order, const std::vector<std::uint32_t> &classStarts)
{
    TLinkLookup links;
    std::vector<Tvertex *> sorted(nodes.size());
    for (std::size_t c = 0; c + 1 < classStarts.size(); ++c) {
        const std::size_t first = classStarts[c];
        const std::size_t last = classStarts[c + 1];
        if (last - first > 1 && !std::is_sorted(order.begin() + long(first), order.begin() + long(last)))
            std::sort(order.begin() + long(first), order.begin() + long(last));
        sorted[first] = nodes[order[first]];
        for (std::size_t i = first + 1; i < last; ++i) {
            Tvertex *moving = nodes[order[i]];
            std::size_t j = i;
            while (j > first && !BeforeAtEqualTime(sorted[j - 1], moving, links)) {
                sorted[j] = sorted[j - 1];
                --j;
            }
            sorted[j] = moving;
        }
    }
    nodes.swap(sorted);
}

} // namespace

bool VertexBefore(const Tvertex *a, const Tvertex *b)
{
    if (!SameDouble(a->GetTime(), b->GetTime(), 8))
        return a->GetTime() < b->GetTime();
    if (a->GetInDegree() == 0 && b->GetInDegree() != 0)
        return LinksTo(a, b);
    if (a->GetFirstOutEdge() == nullptr || b->GetFirstOutEdge() != nullptr)
        return true;
    return LinksTo(a, b);
}

bool VertexSequenceLess(const Tvertex *a, const Tvertex *b)
{
    return a->number < b->number;
}

Tvertex *GetEarliestVertex(const std::vector<Tvertex *> &nodes)
{
    Tvertex *best = nullptr;
    for (Tvertex *node : nodes)
        if (best == nullptr || node->GetTime() < best->GetTime())
            best = node;
    return best;
}

Tvertex *GetLatestVertex(const std::vector<Tvertex *> &nodes)
{
    Tvertex *best = nullptr;
    for (Tvertex *node : nodes)
        if (best == nullptr || node->GetTime() > best->GetTime())
            best = node;
    return best;
}

void Tpertgra::ShowCycleMessage() const
{
    notify::showMessage(QStringLiteral("网络图不能有回路"));
}

TCalcView &Tpertgra::CalcView()
{
    if (!m_calcView)
        m_calcView = std::make_unique<TCalcView>(
            [this](std::size_t count, const TCalcView::TStep &step) { RunCalculationShares(count, step); });
    return *m_calcView;
}

void Tpertgra::RunCalculationShares(std::size_t count, const std::function<void(std::size_t, std::size_t)> &step) const
{
    // The helpers are the pass's while it runs.
    if (m_pass && !m_pass->HasEnded()) {
        step(0, count);
        return;
    }
    m_shares->Run(count, step, TPassShares::Helping::Calculation);
}

bool Tpertgra::SortTopologically()
{
    topoOrder.clear();
    if (vertices.empty())
        return false;
    TCalcView &view = CalcView();
    view.Prepare(vertices, false);
    // The passes that follow run on this view over the order found, unless a link or
    // the order changes first.
    if (!view.IsPlacedInOrder() && !view.PlaceInTopologicalOrder()) {
        ShowCycleMessage();
        return false;
    }
    topoOrder = view.Nodes();
    return true;
}

bool Tpertgra::SortSubset(std::vector<Tvertex *> &nodes) const
{
    std::vector<Tvertex *> order;
    if (!KahnOrder(nodes, order))
        return false;
    nodes.swap(order);
    return true;
}

void Tpertgra::CollectReachableVertices(Tvertex *start, std::vector<Tvertex *> &out) const
{
    // Depth first in chain order, with an explicit stack of chain positions so that a
    // long chain of works cannot exhaust the call stack.
    out.clear();
    if (start == nullptr)
        return;
    std::unordered_set<const Tvertex *> seen;
    out.push_back(start);
    seen.insert(start);
    std::vector<Tedge *> stack {start->GetFirstOutEdge()};
    while (!stack.empty()) {
        Tedge *work = stack.back();
        if (work == nullptr) {
            stack.pop_back();
            continue;
        }
        stack.back() = work->GetNextOutEdge();
        Tvertex *end = work->GetEndVertex();
        if (end != nullptr && seen.insert(end).second) {
            out.push_back(end);
            stack.push_back(end->GetFirstOutEdge());
        }
    }
}

void Tpertgra::CollectSourceVertices(const std::vector<Tvertex *> &nodes, std::vector<Tvertex *> &out)
{
    for (Tvertex *node : nodes)
        if (node->GetInDegree() == 0)
            out.push_back(node);
}

double Tpertgra::GetEarliestStartTime(const std::vector<Tvertex *> &nodes)
{
    bool found = false;
    double earliest = 0.0;
    for (const Tvertex *node : nodes) {
        if (node->GetInDegree() != 0)
            continue;
        if (!found || node->GetTime() < earliest)
            earliest = node->GetTime();
        found = true;
    }
    return earliest;
}

double Tpertgra::GetEarliestStartTimeOfAll() const
{
    return GetEarliestStartTime(RawList(vertices));
}

void Tpertgra::ComputeTimesPass(const std::vector<Tvertex *> &nodes, bool rebuildInEdges, const TTimeRule &rule)
{
    if (nodes.size() < 2)
        return;
    if (rule.needsStart
        && std::none_of(nodes.begin(), nodes.end(), [](const Tvertex *node) { return node->GetInDegree() == 0; }))
        return;
    const bool plain = rule.times == TTimeRule::TCompare::Plain;
    const auto later = [plain](double a, double b) { return plain ? a > b : datetime::compare(a, b) > 0; };
    const auto earlier = [plain](double a, double b) { return plain ? a < b : datetime::compare(a, b) < 0; };
    const auto sameStart = [&rule](double earliest, double latest) {
        return rule.criticalDecimals < 0 ? datetime::same(earliest, latest)
                                         : SameDouble(latest, earliest, rule.criticalDecimals);
    };
    const double es = GetEarliestStartTime(nodes);
    for (Tvertex *node : nodes) {
        node->critical = false;
        node->earliestTime = node->GetInDegree() == 0 ? node->GetTime() : es;
        if (rebuildInEdges)
            node->ClearInEdges();
    }
    // The works are walked once and kept in a flat list, chain by chain in list order,
    // for the three sweeps that follow: the chains and records lie all over the heap.
    struct TWorkStep
    {
        Tedge *work;
        Tvertex *end;
        double duration;
    };
    std::vector<TWorkStep> steps;
    std::vector<std::size_t> firstStep(nodes.size() + 1);
    steps.reserve(nodes.size() * 2);
    double latestEvent = es;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Tvertex *node = nodes[i];
        firstStep[i] = steps.size();
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            Tvertex *end = work->GetEndVertex();
            if (end == nullptr)
                continue;
            const double duration = work->GetDuration();
            steps.push_back({work, end, duration});
            const double t = node->earliestTime + duration;
            if (later(t, end->earliestTime))
                end->earliestTime = t;
            if (later(end->earliestTime, latestEvent))
                latestEvent = end->earliestTime;
            if (rebuildInEdges)
                end->AddInEdge(work);
        }
    }
    firstStep[nodes.size()] = steps.size();
    if (rule.latest == TTimeRule::TLatest::LastNode)
        latestEvent = nodes.back()->earliestTime;
    for (Tvertex *node : nodes)
        node->latestTime = latestEvent;
    for (std::size_t i = nodes.size() - 1; i-- > 0;) {
        Tvertex *node = nodes[i];
        for (std::size_t k = firstStep[i]; k < firstStep[i + 1]; ++k) {
            const double t = steps[k].end->latestTime - steps[k].duration;
            if (earlier(t, node->latestTime))
                node->latestTime = t;
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Tvertex *node = nodes[i];
        for (std::size_t k = firstStep[i]; k < firstStep[i + 1]; ++k) {
            Tworkdata *data = steps[k].work->GetWorkData();
            if (data == nullptr)
                continue;
            Tvertex *end = steps[k].end;
            data->earliestStart = node->earliestTime;
            data->latestStart = end->latestTime - steps[k].duration;
            data->critical = sameStart(data->earliestStart, data->latestStart);
            if (data->critical) {
                node->critical = true;
                end->critical = true;
            }
        }
    }
}

void Tpertgra::ComputeEventTimes()
{
    WaitForGeometryPass();
    if (topoOrder.empty())
        return;
    TCalcView &view = CalcView();
    view.PrepareOrder(topoOrder, true, true, true);
    if (view.IsRegular()) {
        view.PassAll();
        const std::vector<std::uint32_t> &sources = view.Sources();
        if (sources.size() >= 2) {
            // Kept with the view: the parts change only when a link or the order does.
            if (!view.PartsFound())
                view.FindParts();
            std::vector<int> part;
            std::vector<int> ordered;
            for (const std::uint32_t source : sources) {
                if (!view.IsIndependent(int(source)))
                    continue;
                view.Reach(int(source), part);
                if (part.size() > 1 && view.Order(part, ordered))
                    view.Pass(ordered, EventTimeRule);
            }
        }
        // The passes change no link, so the sub-networks found above still hold.
        view.WriteTimesAndNumber();
        return;
    }
    // A node listed twice, or a work ending at a node not listed (an order left
    // stale by an edit): the pointer passes, which follow the works wherever they go.
    ComputeTimesPass(topoOrder, true, EventTimeRule);
    std::vector<Tvertex *> sources;
    CollectSourceVertices(topoOrder, sources);
    std::unique_ptr<TSourceParts> parts;
    if (sources.size() >= 2) {
        parts = std::make_unique<TSourceParts>(topoOrder);
        std::vector<Tvertex *> part;
        for (Tvertex *source : sources) {
            if (!parts->IsIndependent(source))
                continue;
            CollectReachableVertices(source, part);
            if (part.size() > 1 && SortSubset(part))
                ComputeTimesPass(part, false, EventTimeRule);
        }
    }
    // The passes change no link, so the sub-networks found above still hold.
    NumberWithParts(*this, parts.get());
}

void Tpertgra::ComputeNodeTimes()
{
    WaitForGeometryPass();
    if (m_calcView && m_calcView->IsCurrentFor(vertices) && m_calcView->IsRegular()) {
        m_calcView->ComputeNodeTimes();
        return;
    }
    for (const auto &node : vertices)
        node->SetTime(node->earliestTime);
    for (const auto &node : vertices) {
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            work->ClampStartToFloat();
            Tvertex *end = work->GetEndVertex();
            if (end != nullptr)
                end->SetTime(std::max(end->GetTime(), work->GetFinishDay()));
        }
    }
}

void Tpertgra::AssignNumbers(const std::vector<Tvertex *> &nodes) const
{
    for (Tvertex *node : nodes)
        node->countNumber = 0;
    std::int32_t next = 0;
    for (Tvertex *node : nodes)
        if (node->IsDrawn() && !node->HasNoDateLabel())
            node->countNumber = ++next;
}

void Tpertgra::SortByComparator(std::vector<Tvertex *> &nodes)
{
    const std::size_t n = nodes.size();
    if (n < 2)
        return;
    // Classes of node times; when the 10^-8 rule is not transitive on these times
    // (a run of times each close to the next but not to all), only the plain
    // insertion sort gives the order. The times are sorted with their positions,
    // so that the sort reads no node.
    std::vector<std::pair<double, std::uint32_t>> byTime(n);
    for (std::size_t i = 0; i < n; ++i)
        byTime[i] = {nodes[i]->GetTime(), std::uint32_t(i)};
    SortTimesWithPlaces(byTime);
    const double tolerance = Tolerance(8);
    std::vector<std::uint32_t> order(n);
    std::vector<std::uint32_t> classStarts {0};
    bool separated = true;
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = byTime[i].second;
        if (i == 0)
            continue;
        if (!(std::fabs(byTime[i - 1].first - byTime[i].first) < tolerance))
            classStarts.push_back(std::uint32_t(i));
        else if (!(std::fabs(byTime[classStarts.back()].first - byTime[i].first) < tolerance))
            separated = false;
    }
    classStarts.push_back(std::uint32_t(n));
    if (separated) {
        SortByClasses(nodes, order, classStarts);
        return;
    }
    for (std::size_t i = 1; i < n; ++i) {
        Tvertex *moving = nodes[i];
        std::size_t j = i;
        while (j > 0 && !VertexBefore(nodes[j - 1], moving)) {
            nodes[j] = nodes[j - 1];
            --j;
        }
        nodes[j] = moving;
    }
}

std::vector<Tvertex *> Tpertgra::SortVertices()
{
    std::vector<Tvertex *> sorted = topoOrder;
    SortByComparator(sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i]->number = static_cast<std::int32_t>(i + 1);
    for (Tvertex *node : topoOrder)
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
            if (work->GetEndVertex() != nullptr)
                work->SetEndVertexNo(work->GetEndVertex()->number);
    return sorted;
}

namespace {

// The numbering; `parts` may carry the independent sub-networks of the present
// topological order, found already by the event times.
void NumberWithParts(Tpertgra &doc, const TSourceParts *parts)
{
    // Sorting topoOrder a second time gives the same list, so the first sort is numbered.
    const std::vector<Tvertex *> sorted = doc.SortVertices();
    doc.AssignNumbers(sorted);
    std::vector<Tvertex *> sources;
    Tpertgra::CollectSourceVertices(sorted, sources);
    if (sources.size() == 1 || sources.empty())
        return;
    std::unique_ptr<TSourceParts> own;
    if (parts == nullptr) {
        own = std::make_unique<TSourceParts>(doc.GetTopologicalOrder());
        parts = own.get();
    }
    std::vector<Tvertex *> part;
    for (Tvertex *source : sources) {
        if (!parts->IsIndependent(source))
            continue;
        doc.CollectReachableVertices(source, part);
        if (part.size() > 1 && doc.SortSubset(part)) {
            Tpertgra::SortByComparator(part);
            doc.AssignNumbers(part);
        }
    }
}

} // namespace

void Tpertgra::NumberVertices()
{
    TCalcView &view = CalcView();
    view.PrepareOrder(topoOrder, true, false, true);
    if (view.IsRegular())
        view.Number();
    else
        NumberWithParts(*this, nullptr);
}

void Tpertgra::NumberVerticesPerStart()
{
    if (vertices.empty())
        return;
    TCalcView &view = CalcView();
    view.PrepareOrder(topoOrder, true);
    if (view.IsRegular()) {
        view.NumberPerStart();
        return;
    }
    std::vector<Tvertex *> sources;
    CollectSourceVertices(topoOrder, sources);
    const std::vector<Tvertex *> sorted = SortVertices();
    AssignNumbers(sorted);
    ComputeTimesPass(sorted, true, PerStartTimeRule);
    if (sources.size() == 1 || sources.empty())
        return;
    const TSourceParts parts(topoOrder);
    std::vector<Tvertex *> part;
    for (Tvertex *source : sources) {
        if (!parts.IsIndependent(source))
            continue;
        CollectReachableVertices(source, part);
        if (part.size() > 1 && SortSubset(part)) {
            SortByComparator(part);
            ComputeTimesPass(part, false, PerStartTimeRule);
            AssignNumbers(part);
        }
    }
}

std::vector<Tvertex *> Tpertgra::CollectStartVertices() const
{
    std::vector<Tvertex *> list;
    for (const auto &node : vertices) {
        if (!node->IsDrawn())
            continue;
        if (node->GetInDegree() == 0)
            list.push_back(node.get());
        else if (node->GetInDegree() == 1 && node->GetInEdges().size() == 1
            && node->GetInEdges().front()->IsMilestone())
            list.push_back(node.get());
    }
    return list;
}

std::vector<Tvertex *> Tpertgra::CollectEndVertices() const
{
    std::vector<Tvertex *> list;
    for (const auto &node : vertices) {
        if (!node->IsDrawn())
            continue;
        const Tedge *first = node->GetFirstOutEdge();
        if (first == nullptr)
            list.push_back(node.get());
        else if (first->GetNextOutEdge() == nullptr && first->IsMilestone())
            list.push_back(node.get());
    }
    return list;
}

Tvertex *Tpertgra::FindEndVertex() const
{
    if (vertices.empty())
        return nullptr;
    Tvertex *candidate = nullptr;
    for (const auto &node : vertices) {
        if (SameDouble(node->GetTime(), 0.0, 8)) {
            candidate = node.get();
            break;
        }
    }
    double candidateTime = 0.0;
    bool later = false;
    for (const auto &node : vertices) {
        if (!node->critical)
            continue;
        if (SameDouble(node->GetTime(), candidateTime, 8)) {
            if (candidate == nullptr || node->number > candidate->number)
                candidate = node.get();
        } else if (node->GetTime() > candidateTime) {
            candidate = node.get();
            candidateTime = node->GetTime();
            later = true;
        }
    }
    return later ? candidate : vertices.front().get();
}
