// The network calculation on flat arrays: the same steps as the pointer passes, in
// the same order, so that every sum, comparison and tie comes out the same.

#include "network/CalcView.h"

#include "network/CalcViewLinks.h"

#include "foundation/LcNumbers.h"
#include "model/WorkKinds.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <numeric>
#include <type_traits>
#include <unordered_map>

namespace {

constexpr int Unset = -1;
constexpr int Mixed = -2;
// Above this many outgoing works a node's ends are looked up in a sorted copy.
constexpr std::uint32_t ShortChain = 16;

// Nodes and works lie all over the heap, and a sweep over them waits on memory for
// each one it reaches. Asking for the ones a few steps ahead keeps several loads
// in flight, so the sweep runs at the speed of the memory, not of its latency.
constexpr std::size_t Ahead = 16;

template <typename T> void Prefetch(const std::vector<T *> &objects, std::size_t k)
{
    if (k + Ahead < objects.size())
        __builtin_prefetch(objects[k + Ahead], 1);
}

// Unsigned keys in the order of the doubles (-0.0 taken as 0.0), for a radix sort.
std::uint64_t DoubleKey(double value)
{
    if (value == 0.0)
        value = 0.0;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits & 0x8000000000000000ULL) ? ~bits : bits | 0x8000000000000000ULL;
}

} // namespace

void SortTimesWithPlaces(std::vector<std::pair<double, std::uint32_t>> &items)
{
    std::vector<std::pair<double, std::uint32_t>> itemsOut;
    std::vector<std::uint64_t> keys;
    std::vector<std::uint64_t> keysOut;
    std::vector<std::uint32_t> counts;
    SortTimesWithPlaces(items, itemsOut, keys, keysOut, counts);
}

void SortTimesWithPlaces(std::vector<std::pair<double, std::uint32_t>> &items,
    std::vector<std::pair<double, std::uint32_t>> &itemsOut, std::vector<std::uint64_t> &keys,
    std::vector<std::uint64_t> &keysOut, std::vector<std::uint32_t> &counts)
{
    const std::size_t n = items.size();
    // A comparison sort is as quick for short lists, and the only one defined for NaN.
    if (n < 256 || std::any_of(items.begin(), items.end(), [](const auto &item) { return std::isnan(item.first); })) {
        std::sort(items.begin(), items.end());
        return;
    }
    // Stable least-significant-digit radix sort on the key; the places are still in
    // ascending order within equal keys, as the pair comparison orders them.
    keys.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = DoubleKey(items[i].first);
    constexpr int Bits = 11;
    constexpr int Digits = (64 + Bits - 1) / Bits;
    constexpr std::size_t Buckets = std::size_t(1) << Bits;
    counts.assign(Digits * Buckets, 0);
    for (const std::uint64_t key : keys)
        for (int d = 0; d < Digits; ++d)
            ++counts[std::size_t(d) * Buckets + ((key >> (d * Bits)) & (Buckets - 1))];
    keysOut.resize(n);
    itemsOut.resize(n);
    for (int d = 0; d < Digits; ++d) {
        std::uint32_t *count = &counts[std::size_t(d) * Buckets];
        // A digit that every key shares moves nothing.
        if (count[(keys[0] >> (d * Bits)) & (Buckets - 1)] == n)
            continue;
        std::uint32_t sum = 0;
        for (std::size_t b = 0; b < Buckets; ++b)
            sum += std::exchange(count[b], sum);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t to = count[(keys[i] >> (d * Bits)) & (Buckets - 1)]++;
            keysOut[to] = keys[i];
            itemsOut[to] = items[i];
        }
        keys.swap(keysOut);
        items.swap(itemsOut);
    }
}

TCalcView::TCalcView(TSweep sweep)
    : m_sweep(std::move(sweep))
{ }

void TCalcView::Sweep(std::size_t count, const TStep &step) const
{
    if (m_sweep)
        m_sweep(count, step);
    else if (count > 0)
        step(0, count);
}

void TCalcView::Build(const std::vector<Tvertex *> &nodes, bool withTimes, const std::vector<Tvertex *> *listOrder)
{
    m_generation = calclinks::Generation();
    m_built = true;
    m_placedInOrder = false;
    m_timesKnown = false;
    m_timesUnchecked = false;
    m_nodes = nodes;
    m_regular = true;
    m_passed = false;
    m_partsFound = false;
    m_sortKept = false;
    m_inListsValid = false;
    m_endNumbersKept = false;
    m_sortedEnds.clear();
    m_works.clear();
    m_data.clear();
    m_ends.clear();
    m_durations.clear();
    m_hasData.clear();
    const std::size_t n = nodes.size();
    // Places written last to first, so a node listed twice keeps its first place.
    for (std::size_t i = n; i-- > 0;)
        nodes[i]->calcIndex = std::int32_t(i);
    for (std::size_t i = 0; i < n; ++i)
        if (nodes[i]->calcIndex != std::int32_t(i))
            m_regular = false;
    m_firstOut.resize(n + 1);
    m_inDegree.resize(n);
    m_outDegree.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Tvertex *node = nodes[i];
        m_firstOut[i] = std::uint32_t(m_works.size());
        m_inDegree[i] = node->GetInDegree();
        m_outDegree[i] = node->GetOutDegree();
        for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            const Tvertex *end = work->GetEndVertex();
            const int k = Find(end);
            if (end != nullptr && k < 0)
                m_regular = false;
            m_works.push_back(work);
            m_data.push_back(work->GetWorkData());
            m_ends.push_back(k);
        }
    }
    m_firstOut[n] = std::uint32_t(m_works.size());
    CollectIncoming(listOrder != nullptr ? *listOrder : nodes);
    All();
    // Stored degrees need not match the links, so an order found from them is checked.
    m_baseTopological = true;
    for (std::size_t k = 0; k < n && m_baseTopological; ++k)
        for (std::uint32_t w = m_firstOut[k]; w < m_firstOut[k + 1]; ++w)
            if (m_ends[w] >= 0 && std::size_t(m_ends[w]) <= k)
                m_baseTopological = false;
    m_sources.clear();
    for (std::size_t k = 0; k < n; ++k)
        if (m_inDegree[k] == 0)
            m_sources.push_back(std::uint32_t(k));
    // The works whose kind decides whether a start or end node is drawn.
    m_kindWorks.clear();
    for (std::size_t k = 0; k < n; ++k) {
        if (m_inDegree[k] == 0 && m_outDegree[k] == 1)
            for (std::uint32_t w = m_firstOut[k]; w < m_firstOut[k + 1]; ++w)
                m_kindWorks.push_back(w);
        if (m_inDegree[k] == 1 && m_outDegree[k] == 0)
            for (std::uint32_t slot = m_firstIn[k]; slot < m_firstIn[k + 1]; ++slot)
                m_kindWorks.push_back(m_inWorks[slot]);
    }
    m_milestone.assign(m_works.size(), 0);
    if (withTimes)
        ReadTimes(true);
}

void TCalcView::CollectIncoming(const std::vector<Tvertex *> &list)
{
    const std::size_t n = m_nodes.size();
    m_firstIn.assign(n + 1, 0);
    m_endless.clear();
    for (const std::int32_t end : m_ends)
        if (end >= 0)
            ++m_firstIn[std::size_t(end) + 1];
    std::partial_sum(m_firstIn.begin(), m_firstIn.end(), m_firstIn.begin());
    m_inWorks.resize(m_firstIn[n]);
    std::vector<std::uint32_t> &next = m_next;
    next.assign(m_firstIn.begin(), m_firstIn.end() - 1);
    for (const Tvertex *node : list) {
        const int k = Find(node);
        if (k < 0)
            continue;
        const Range out = Out(k);
        for (std::uint32_t w = out.first; w < out.last; ++w) {
            if (m_ends[w] >= 0)
                m_inWorks[next[std::size_t(m_ends[w])]++] = w;
            else
                m_endless.push_back(w);
        }
    }
}

void TCalcView::ReadTimes(bool withDurations, bool timesChecked)
{
    const std::size_t n = m_nodes.size();
    if (timesChecked && m_timesKnown) {
        // The passes read the start nodes' times, the numbering reads them all.
        for (const std::uint32_t k : m_sources)
            m_time[k] = m_nodes[k]->GetTime();
        m_timesUnchecked = true;
    } else {
        m_time.resize(n);
        m_segmentJoint.resize(n);
        Sweep(n, [this](std::size_t first, std::size_t last) {
            for (std::size_t i = first; i < last; ++i) {
                Prefetch(m_nodes, i);
                m_time[i] = m_nodes[i]->GetTime();
                m_segmentJoint[i] = m_nodes[i]->HasNoDateLabel();
            }
        });
        m_timesKnown = true;
        m_timesUnchecked = false;
    }
    const QString milestone = workkind::Milestone();
    for (std::size_t i = 0; i < m_kindWorks.size(); ++i) {
        if (i + Ahead < m_kindWorks.size())
            __builtin_prefetch(m_data[m_kindWorks[i + Ahead]]);
        const Tworkdata *data = m_data[m_kindWorks[i]];
        m_milestone[m_kindWorks[i]] = data != nullptr && data->GetKindText() == milestone;
    }
    if (!withDurations)
        return;
    const std::size_t works = m_works.size();
    m_durations.resize(works);
    m_hasData.resize(works);
    Sweep(works, [this](std::size_t first, std::size_t last) {
        for (std::size_t w = first; w < last; ++w) {
            Prefetch(m_data, w);
            const Tworkdata *data = m_data[w];
            m_durations[w] = data != nullptr ? data->GetDuration() : 0.0;
            m_hasData[w] = data != nullptr;
        }
    });
}

bool TCalcView::IsCurrentFor(const std::vector<std::unique_ptr<Tvertex>> &nodes) const
{
    if (!m_built || m_generation != calclinks::Generation() || nodes.size() != m_list.size()
        || m_list.size() != m_nodes.size())
        return false;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() != m_list[i])
            return false;
    return true;
}

bool TCalcView::SameOrder(const std::vector<Tvertex *> &order) const
{
    return order == m_nodes;
}

void TCalcView::Prepare(const std::vector<std::unique_ptr<Tvertex>> &nodes, bool withTimes)
{
    if (!IsCurrentFor(nodes)) {
        std::vector<Tvertex *> list;
        list.reserve(nodes.size());
        for (const auto &node : nodes)
            list.push_back(node.get());
        Build(list, withTimes);
        m_list = std::move(list);
        return;
    }
    m_passed = false;
    if (withTimes)
        ReadTimes(true);
}

void TCalcView::PrepareOrder(const std::vector<Tvertex *> &order, bool withTimes, bool withDurations, bool timesChecked)
{
    if (!m_built || m_generation != calclinks::Generation() || !SameOrder(order)) {
        Build(order, withTimes);
        m_list.clear();
        return;
    }
    m_passed = false;
    if (withTimes)
        ReadTimes(withDurations, timesChecked);
}

bool TCalcView::PlaceInTopologicalOrder()
{
    std::vector<int> &order = m_order;
    if (!OrderAll(order))
        return false;
    std::vector<Tvertex *> &nodes = m_placing;
    nodes.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        nodes[i] = m_nodes[std::size_t(order[i])];
    Build(nodes, false, &m_list);
    m_placedInOrder = true;
    return true;
}

// The node times as ComputeNodeTimes sets them: each node at its earliest time, then
// at the latest finish of its incoming works, each start first clamped into its
// float; the works in the order of the node list and its chains, as the pointer
// walk takes them. Each node is read and written once, its incoming works with it.
void TCalcView::ComputeNodeTimes()
{
    const auto clamped = [](Tworkdata *data) {
        if (data == nullptr)
            return 0.0;
        double day = data->start;
        if (data->latestStart < day)
            day = data->latestStart;
        if (data->earliestStart > day)
            day = data->earliestStart;
        data->start = day;
        return day + data->duration;
    };
    const std::size_t inCount = m_inWorks.size();
    // A work is in the incoming list of one node only.
    Sweep(m_nodes.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) {
            Prefetch(m_nodes, k);
            Tvertex *node = m_nodes[k];
            double time = node->earliestTime;
            for (std::uint32_t slot = m_firstIn[k]; slot < m_firstIn[k + 1]; ++slot) {
                if (slot + Ahead < inCount)
                    __builtin_prefetch(m_data[m_inWorks[slot + Ahead]], 1);
                time = std::max(time, clamped(m_data[m_inWorks[slot]]));
            }
            node->SetTime(time);
            if (m_timesKnown)
                m_time[k] = time;
        }
    });
    for (const std::uint32_t w : m_endless)
        clamped(m_data[w]);
}

int TCalcView::Find(const Tvertex *node) const
{
    if (node == nullptr)
        return -1;
    const std::int32_t k = node->calcIndex;
    return k >= 0 && std::size_t(k) < m_nodes.size() && m_nodes[std::size_t(k)] == node ? k : -1;
}

// The ready stack is threaded through the count array: a ready entry holds the
// place of the entry below it, -1 at the bottom. A node whose count would fall
// below zero is left alone, so the stack cannot be corrupted.
template <typename Place> bool TCalcView::Kahn(const std::vector<int> &list, Place place, std::vector<int> &order)
{
    const int m = int(list.size());
    std::vector<int> &count = m_count;
    std::vector<char> &freed = m_freed;
    count.resize(std::size_t(m));
    freed.assign(std::size_t(m), 0);
    int top = -1;
    for (int i = 0; i < m; ++i) {
        count[std::size_t(i)] = m_inDegree[std::size_t(list[std::size_t(i)])];
        if (count[std::size_t(i)] == 0) {
            count[std::size_t(i)] = top;
            freed[std::size_t(i)] = 1;
            top = i;
        }
    }
    order.clear();
    order.reserve(std::size_t(m));
    for (int step = 0; step < m; ++step) {
        if (top == -1) {
            order.clear();
            return false;
        }
        const int j = top;
        top = count[std::size_t(j)];
        order.push_back(list[std::size_t(j)]);
        const Range out = Out(list[std::size_t(j)]);
        for (std::uint32_t w = out.first; w < out.last; ++w) {
            const int end = m_ends[w];
            if (end < 0)
                continue;
            const int k = place(end);
            // A stored degree at or below zero that the links disagree with never frees its
            // node, and counting it down further could overflow.
            if (k < 0 || freed[std::size_t(k)] || count[std::size_t(k)] <= 0)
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

const std::vector<int> &TCalcView::All()
{
    if (m_all.size() != m_nodes.size()) {
        m_all.resize(m_nodes.size());
        std::iota(m_all.begin(), m_all.end(), 0);
    }
    return m_all;
}

bool TCalcView::OrderAll(std::vector<int> &order)
{
    return Kahn(
        All(), [](int k) { return k; }, order);
}

bool TCalcView::Order(const std::vector<int> &list, std::vector<int> &order)
{
    m_place.resize(m_nodes.size(), -1);
    for (std::size_t i = list.size(); i-- > 0;)
        m_place[std::size_t(list[i])] = int(i);
    const bool done = Kahn(
        list, [this](int k) { return m_place[std::size_t(k)]; }, order);
    for (const int k : list)
        m_place[std::size_t(k)] = -1;
    return done;
}

void TCalcView::FindParts()
{
    // In topological order a node's label is final when the node is reached, so the
    // chains are walked once; the links out of labelled nodes are checked after,
    // with the label each node had when it was reached.
    const std::size_t n = m_nodes.size();
    m_label.assign(n, Unset);
    m_shared.assign(n, 0);
    std::vector<int> &labelAtVisit = m_labelAtVisit;
    labelAtVisit.resize(n);
    for (const int place : m_all) {
        const std::size_t i = std::size_t(place);
        if (m_inDegree[i] == 0 && m_label[i] == Unset)
            m_label[i] = place;
        const int label = m_label[i];
        labelAtVisit[i] = label;
        const Range out = Out(place);
        for (std::uint32_t w = out.first; w < out.last; ++w) {
            const int k = m_ends[w];
            if (k < 0)
                continue;
            int &target = m_label[std::size_t(k)];
            if (target == Unset)
                target = label;
            else if (target != label)
                target = Mixed;
        }
    }
    for (const int place : m_all) {
        const int label = labelAtVisit[std::size_t(place)];
        if (label < 0)
            continue;
        const Range out = Out(place);
        for (std::uint32_t w = out.first; w < out.last; ++w)
            if (m_ends[w] >= 0 && m_label[std::size_t(m_ends[w])] == Mixed)
                m_shared[std::size_t(label)] = 1;
    }
    m_partsFound = true;
}

bool TCalcView::IsIndependent(int source) const
{
    return source >= 0 && m_label[std::size_t(source)] == source && !m_shared[std::size_t(source)];
}

void TCalcView::Reach(int start, std::vector<int> &out)
{
    out.clear();
    m_place.resize(m_nodes.size(), -1);
    out.push_back(start);
    m_place[std::size_t(start)] = 0;
    std::vector<Range> stack {Out(start)};
    while (!stack.empty()) {
        Range &top = stack.back();
        if (top.first == top.last) {
            stack.pop_back();
            continue;
        }
        const int end = m_ends[top.first++];
        if (end >= 0 && m_place[std::size_t(end)] < 0) {
            m_place[std::size_t(end)] = 0;
            out.push_back(end);
            stack.push_back(Out(end));
        }
    }
    for (const int k : out)
        m_place[std::size_t(k)] = -1;
}

void TCalcView::PassAll()
{
    RunPass(m_all, EventTimeRule, m_baseTopological);
}

namespace {

// The keys the running earliest and latest times are compared by.
struct TMillisecondKeys
{
    using Key = std::int64_t;
    static Key Of(double value) { return datetime::dayKey(value); }
};

struct TPlainKeys
{
    using Key = double;
    static Key Of(double value) { return value; }
};

} // namespace

void TCalcView::Pass(const std::vector<int> &list, const TTimeRule &rule)
{
    RunPass(list, rule, false);
}

void TCalcView::RunPass(const std::vector<int> &list, const TTimeRule &rule, bool topological)
{
    if (rule.times == TTimeRule::TCompare::Millisecond)
        RunPass<TMillisecondKeys>(list, rule, m_running, topological);
    else
        RunPass<TPlainKeys>(list, rule, m_plainRunning, topological);
}

template <typename Keys>
void TCalcView::RunPass(const std::vector<int> &list, const TTimeRule &rule,
    std::vector<std::pair<double, typename Keys::Key>> &running, bool topological)
{
    if (list.size() < 2)
        return;
    bool found = false;
    double es = 0.0;
    for (const int k : list)
        if (m_inDegree[std::size_t(k)] == 0 && (!found || m_time[std::size_t(k)] < es)) {
            es = m_time[std::size_t(k)];
            found = true;
        }
    if (rule.needsStart && !found)
        return;
    if (!m_passed) {
        const std::size_t n = m_nodes.size();
        m_earliest.resize(n);
        m_latest.resize(n);
        m_critical.resize(n);
        m_workEarliest.resize(m_works.size());
        m_workLatest.resize(m_works.size());
        m_workCritical.resize(m_works.size());
        m_passed = true;
    }
    // The running earliest (then latest) time of each node with its key beside it,
    // so that a look at an end node reads one place.
    running.resize(m_nodes.size());
    for (const int k : list) {
        m_critical[std::size_t(k)] = 0;
        const double earliest = m_inDegree[std::size_t(k)] == 0 ? m_time[std::size_t(k)] : es;
        running[std::size_t(k)] = {earliest, Keys::Of(earliest)};
    }
    double latestEvent = es;
    typename Keys::Key latestKey = Keys::Of(es);
    for (const int k : list) {
        const double from = running[std::size_t(k)].first;
        const Range out = Out(k);
        for (std::uint32_t w = out.first; w < out.last; ++w) {
            const int end = m_ends[w];
            if (end < 0)
                continue;
            const double t = from + m_durations[w];
            const auto tk = Keys::Of(t);
            auto &target = running[std::size_t(end)];
            if (tk > target.second)
                target = {t, tk};
            if (target.second > latestKey) {
                latestEvent = target.first;
                latestKey = target.second;
            }
        }
    }
    for (const int k : list)
        m_earliest[std::size_t(k)] = running[std::size_t(k)].first;
    if (rule.latest == TTimeRule::TLatest::LastNode) {
        latestEvent = m_earliest[std::size_t(list.back())];
        latestKey = Keys::Of(latestEvent);
    }
    for (const int k : list)
        running[std::size_t(k)] = {latestEvent, latestKey};
    const bool byMillisecond = rule.criticalDecimals < 0;
    const double tolerance = byMillisecond ? 0.0 : std::pow(10.0, -rule.criticalDecimals);
    const bool anyTolerance = std::isfinite(tolerance);
    const auto settle = [&](int k, std::uint32_t w, int end, double start, std::int64_t startKey, double latestStart,
                            std::int64_t latestStartKey) {
        m_workEarliest[w] = start;
        m_workLatest[w] = latestStart;
        const bool critical = byMillisecond ? latestStartKey == startKey
                                            : anyTolerance && std::fabs(latestStart - start) < tolerance;
        m_workCritical[w] = critical;
        if (critical) {
            m_critical[std::size_t(k)] = 1;
            m_critical[std::size_t(end)] = 1;
        }
    };
    const auto millisecondKey = [=](double value, typename Keys::Key key) -> std::int64_t {
        if constexpr (std::is_same_v<typename Keys::Key, std::int64_t>)
            return key;
        else
            return byMillisecond ? datetime::dayKey(value) : 0;
    };
    // The latest times backwards from the second last node. Over a topological order
    // every end node is settled before the works into it are reached, so the works
    // are settled in the same sweep; over any other order they are settled after.
    for (std::size_t i = list.size(); i-- > 0;) {
        const int k = list[i];
        const bool last = i + 1 == list.size();
        if (!last || topological) {
            const double start = m_earliest[std::size_t(k)];
            const std::int64_t startKey = topological && byMillisecond ? datetime::dayKey(start) : 0;
            auto &own = running[std::size_t(k)];
            const Range out = Out(k);
            for (std::uint32_t w = out.first; w < out.last; ++w) {
                const int end = m_ends[w];
                if (end < 0)
                    continue;
                const double t = running[std::size_t(end)].first - m_durations[w];
                const auto tk = Keys::Of(t);
                if (!last && tk < own.second)
                    own = {t, tk};
                if (topological && m_hasData[w])
                    settle(k, w, end, start, startKey, t, millisecondKey(t, tk));
            }
        }
        // Final now: every later use of this node's latest time comes after.
        m_latest[std::size_t(k)] = running[std::size_t(k)].first;
    }
    if (topological)
        return;
    for (const int k : list) {
        const double start = m_earliest[std::size_t(k)];
        const std::int64_t startKey = byMillisecond ? datetime::dayKey(start) : 0;
        const Range out = Out(k);
        for (std::uint32_t w = out.first; w < out.last; ++w) {
            const int end = m_ends[w];
            if (end < 0 || !m_hasData[w])
                continue;
            const double latestStart = m_latest[std::size_t(end)] - m_durations[w];
            settle(k, w, end, start, startKey, latestStart, byMillisecond ? datetime::dayKey(latestStart) : 0);
        }
    }
}

void TCalcView::CollectInLists(const std::vector<int> &passOrder)
{
    const std::size_t n = m_nodes.size();
    m_inSlotFirst.assign(n + 1, 0);
    for (const int k : passOrder) {
        const Range out = Out(k);
        for (std::uint32_t w = out.first; w < out.last; ++w)
            if (m_ends[w] >= 0)
                ++m_inSlotFirst[std::size_t(m_ends[w]) + 1];
    }
    std::partial_sum(m_inSlotFirst.begin(), m_inSlotFirst.end(), m_inSlotFirst.begin());
    m_inSlots.resize(m_inSlotFirst[n]);
    std::vector<std::uint32_t> &next = m_next;
    next.assign(m_inSlotFirst.begin(), m_inSlotFirst.end() - 1);
    for (const int k : passOrder) {
        const Range out = Out(k);
        for (std::uint32_t w = out.first; w < out.last; ++w)
            if (m_ends[w] >= 0)
                m_inSlots[next[std::size_t(m_ends[w])]++] = m_works[w];
    }
}

void TCalcView::WriteBack(const std::vector<int> *passOrder, bool numbers)
{
    const bool times = passOrder != nullptr && m_passed;
    if (!times && !numbers)
        return;
    // The in-lists come out as a pass over the order builds them; while the view
    // is kept they are still the ones written last for the same order.
    const bool inLists = times && !(m_inListsValid && passOrder == &m_all);
    if (inLists)
        CollectInLists(*passOrder);
    const std::uint64_t generation = calclinks::Generation();
    const bool check = numbers && m_timesUnchecked;
    std::atomic<bool> differs = false;
    Sweep(m_nodes.size(), [&](std::size_t first, std::size_t last) {
        bool shareDiffers = false;
        for (std::size_t k = first; k < last; ++k) {
            Prefetch(m_nodes, k);
            Tvertex *node = m_nodes[k];
            if (check) {
                const double time = node->GetTime();
                const bool joint = node->HasNoDateLabel();
                if (std::bit_cast<std::uint64_t>(time) != std::bit_cast<std::uint64_t>(m_time[k])
                    || joint != bool(m_segmentJoint[k])) {
                    m_time[k] = time;
                    m_segmentJoint[k] = joint;
                    shareDiffers = true;
                }
            }
            if (times) {
                node->critical = m_critical[k] != 0;
                node->earliestTime = m_earliest[k];
                node->latestTime = m_latest[k];
                if (inLists)
                    node->AssignInEdges(m_inSlots.data() + m_inSlotFirst[k], m_inSlots.data() + m_inSlotFirst[k + 1]);
            }
            if (numbers) {
                node->number = m_numbers[k];
                node->countNumber = m_countNumbers[k];
            }
        }
        if (shareDiffers)
            differs = true;
    });
    if (times) {
        Sweep(m_works.size(), [this](std::size_t first, std::size_t last) {
            for (std::size_t w = first; w < last; ++w) {
                Prefetch(m_data, w);
                if (m_ends[w] < 0 || !m_hasData[w])
                    continue;
                Tworkdata *data = m_data[w];
                data->earliestStart = m_workEarliest[w];
                data->latestStart = m_workLatest[w];
                data->critical = m_workCritical[w] != 0;
            }
        });
    }
    if (inLists)
        m_inListsValid = passOrder == &m_all;
    const bool endNumbers = numbers && WriteEndNumbers();
    // The lists and numbers written are the view's own: it is still the topology,
    // unless something else changed a link meanwhile.
    if ((inLists || endNumbers) && generation == m_generation)
        m_generation = calclinks::Generation();
    m_timesUnchecked = m_timesUnchecked && !check;
    // The numbers came from times that were not the nodes' own: number again.
    if (differs) {
        ComputeNumbers(m_inListsValid);
        WriteBack(nullptr, true);
    }
}

bool TCalcView::WriteEndNumbers()
{
    // Every write of an end number counts as a link change, so while the view is
    // kept the works still carry the numbers it wrote last.
    const std::size_t n = m_nodes.size();
    const bool all = !m_endNumbersKept || m_endNumbers.size() != n;
    const std::size_t inCount = m_inWorks.size();
    std::atomic<bool> wrote = false;
    // A work is in the incoming list of one node only.
    Sweep(n, [&](std::size_t first, std::size_t last) {
        bool shareWrote = false;
        for (std::size_t k = first; k < last; ++k) {
            if (!all && m_endNumbers[k] == m_numbers[k])
                continue;
            for (std::uint32_t slot = m_firstIn[k]; slot < m_firstIn[k + 1]; ++slot) {
                if (all && slot + Ahead < inCount)
                    __builtin_prefetch(m_works[m_inWorks[slot + Ahead]], 1);
                // An unchanged number is not written: every write is a link change that
                // makes the views of all other documents stale.
                Tedge *work = m_works[m_inWorks[slot]];
                if (work->GetEndVertexNo() != m_numbers[k]) {
                    work->SetEndVertexNo(m_numbers[k]);
                    shareWrote = true;
                }
            }
        }
        if (shareWrote)
            wrote = true;
    });
    m_endNumbers = m_numbers;
    m_endNumbersKept = true;
    return wrote;
}

bool TCalcView::LinksTo(int a, int b)
{
    const Range out = Out(a);
    if (out.last - out.first <= ShortChain) {
        for (std::uint32_t w = out.first; w < out.last; ++w)
            if (m_ends[w] == b)
                return true;
        return false;
    }
    if (m_sortedEnds.empty())
        m_sortedEnds.resize(m_nodes.size());
    std::vector<std::int32_t> &ends = m_sortedEnds[std::size_t(a)];
    if (ends.empty()) {
        ends.assign(m_ends.begin() + long(out.first), m_ends.begin() + long(out.last));
        std::sort(ends.begin(), ends.end());
    }
    return std::binary_search(ends.begin(), ends.end(), b);
}

// VertexBefore for two nodes whose times agree to 10^-8.
bool TCalcView::BeforeAtEqualTime(int a, int b)
{
    if (m_inDegree[std::size_t(a)] == 0 && m_inDegree[std::size_t(b)] != 0)
        return LinksTo(a, b);
    const bool aHasOut = m_firstOut[std::size_t(a)] != m_firstOut[std::size_t(a) + 1];
    const bool bHasOut = m_firstOut[std::size_t(b)] != m_firstOut[std::size_t(b) + 1];
    if (!aHasOut || bHasOut)
        return true;
    return LinksTo(a, b);
}

bool TCalcView::Before(int a, int b)
{
    const double ta = m_time[std::size_t(a)];
    const double tb = m_time[std::size_t(b)];
    if (!SameDouble(ta, tb, 8))
        return ta < tb;
    return BeforeAtEqualTime(a, b);
}

// The comparator's insertion sort, exactly; see Tpertgra::SortByComparator.
bool TCalcView::SortByComparator(std::vector<int> &list)
{
    const std::size_t n = list.size();
    if (n < 2)
        return false;
    std::vector<std::pair<double, std::uint32_t>> &byTime = m_byTime;
    byTime.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        byTime[i] = {m_time[std::size_t(list[i])], std::uint32_t(i)};
    SortTimesWithPlaces(byTime, m_byTimeOut, m_radixKeys, m_radixKeysOut, m_radixCounts);
    const double tolerance = std::pow(10.0, -8);
    std::vector<std::uint32_t> &order = m_classOrder;
    order.resize(n);
    std::vector<std::uint32_t> &classStarts = m_classStarts;
    classStarts.assign(1, 0);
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
    if (!separated) {
        for (std::size_t i = 1; i < n; ++i) {
            const int moving = list[i];
            std::size_t j = i;
            while (j > 0 && !Before(list[j - 1], moving)) {
                list[j] = list[j - 1];
                --j;
            }
            list[j] = moving;
        }
        return false;
    }
    // Within a class of equal times the insertion sort runs in list order; between
    // classes a node moves past every later class and stops at an earlier one.
    std::vector<int> &sorted = m_classSorted;
    sorted.resize(n);
    for (std::size_t c = 0; c + 1 < classStarts.size(); ++c) {
        const std::size_t first = classStarts[c];
        const std::size_t last = classStarts[c + 1];
        if (last - first > 1 && !std::is_sorted(order.begin() + long(first), order.begin() + long(last)))
            std::sort(order.begin() + long(first), order.begin() + long(last));
        sorted[first] = list[order[first]];
        for (std::size_t i = first + 1; i < last; ++i) {
            const int moving = list[order[i]];
            std::size_t j = i;
            while (j > first && !BeforeAtEqualTime(sorted[j - 1], moving)) {
                sorted[j] = sorted[j - 1];
                --j;
            }
            sorted[j] = moving;
        }
    }
    list.swap(sorted);
    return true;
}

bool TCalcView::KeepsSortedClasses() const
{
    if (!m_sortSeparated || m_sortedTimes.size() != m_time.size() || m_sortedClasses.size() < 2)
        return false;
    // The sort's tests on the smallest and largest time of each class: the class's
    // first element after sorting is its smallest, and every difference within it
    // is at most the largest minus the smallest.
    const double tolerance = std::pow(10.0, -8);
    double previousLargest = 0.0;
    for (std::size_t c = 0; c + 1 < m_sortedClasses.size(); ++c) {
        double smallest = m_time[std::size_t(m_sorted[m_sortedClasses[c]])];
        double largest = smallest;
        for (std::uint32_t i = m_sortedClasses[c]; i < m_sortedClasses[c + 1]; ++i) {
            const double t = m_time[std::size_t(m_sorted[i])];
            if (std::isnan(t))
                return false;
            smallest = std::min(smallest, t);
            largest = std::max(largest, t);
        }
        if (!(largest - smallest < tolerance))
            return false;
        if (c > 0 && !(previousLargest < smallest && !(std::fabs(previousLargest - smallest) < tolerance)))
            return false;
        previousLargest = largest;
    }
    return true;
}

bool TCalcView::IsNumbered(int k, bool inListsWritten) const
{
    const std::size_t i = std::size_t(k);
    if (m_segmentJoint[i])
        return false;
    if (m_inDegree[i] == 0 && m_outDegree[i] == 1) {
        const Range out = Out(k);
        for (std::uint32_t w = out.first; w < out.last; ++w)
            if (m_milestone[w])
                return false;
    }
    if (m_inDegree[i] == 1 && m_outDegree[i] == 0) {
        if (!inListsWritten)
            return !m_nodes[i]->HasIncomingMilestone();
        const Range in = In(k);
        for (std::uint32_t slot = in.first; slot < in.last; ++slot)
            if (m_milestone[m_inWorks[slot]])
                return false;
    }
    return true;
}

void TCalcView::AssignNumbers(const std::vector<int> &list)
{
    std::int32_t next = 0;
    for (const int k : list)
        m_countNumbers[std::size_t(k)] = m_numbered[std::size_t(k)] ? ++next : 0;
}

void TCalcView::NumberInOrder(bool inListsWritten)
{
    const std::size_t n = m_nodes.size();
    // Kinds and segment joints change without any link changing.
    m_numbered.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        m_numbered[k] = IsNumbered(int(k), inListsWritten);
    std::vector<int> &sorted = m_sorted;
    // The comparator reads the node times, the in-degrees and the links; the last
    // two stay while the view is kept, so the same times give the same order.
    const bool same = m_sortKept && m_sortedTimes.size() == n
        && std::equal(m_time.begin(), m_time.end(), m_sortedTimes.begin(),
            [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); });
    // Times that moved without leaving their classes or passing another class sort
    // the same: the order depends on the times only through those classes.
    if (!same && !(m_sortKept && KeepsSortedClasses())) {
        sorted = m_all;
        m_sortSeparated = SortByComparator(sorted);
        m_sortedClasses = m_classStarts;
        m_sortKept = true;
    }
    if (!same)
        m_sortedTimes = m_time;
    m_numbers.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        m_numbers[std::size_t(sorted[i])] = std::int32_t(i + 1);
    m_countNumbers.resize(n);
    AssignNumbers(sorted);
}

// Each independent part of more than one node in the comparator's order, after
// NumberInOrder. The parts are disjoint, so the order they come in does not matter.
template <typename Visit> void TCalcView::ForEachSortedPart(Visit visit)
{
    std::vector<int> sources;
    for (const int k : m_sorted)
        if (m_inDegree[std::size_t(k)] == 0)
            sources.push_back(k);
    if (sources.size() < 2)
        return;
    if (!m_partsFound)
        FindParts();
    std::vector<int> part;
    std::vector<int> ordered;
    for (const int source : sources) {
        if (!IsIndependent(source))
            continue;
        Reach(source, part);
        if (part.size() > 1 && Order(part, ordered)) {
            SortByComparator(ordered);
            visit(ordered);
        }
    }
}

void TCalcView::ComputeNumbers(bool inListsWritten)
{
    NumberInOrder(inListsWritten);
    ForEachSortedPart([&](const std::vector<int> &part) { AssignNumbers(part); });
}

void TCalcView::Number()
{
    ComputeNumbers(m_inListsValid);
    WriteBack(nullptr, true);
}

void TCalcView::WriteTimesAndNumber()
{
    // The numbering reads none of the times written, and reads the in-lists as
    // they will be written.
    ComputeNumbers(m_passed || m_inListsValid);
    WriteBack(&m_all, true);
}

void TCalcView::NumberPerStart()
{
    NumberInOrder(m_inListsValid);
    m_passed = false;
    Pass(m_sorted, PerStartTimeRule);
    ForEachSortedPart([&](const std::vector<int> &part) {
        Pass(part, PerStartTimeRule);
        AssignNumbers(part);
    });
    WriteBack(&m_sorted, true);
}
