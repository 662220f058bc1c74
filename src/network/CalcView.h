#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Tedge;
class Tpertgra;
class Tworkdata;
class Tvertex;

// The points where the times passes of the calculation differ. The event times
// compare at millisecond resolution and run the latest time from the greatest
// event time; the numbering per start node compares plainly, runs it from the
// last node of its list, calls a work critical within 10^-4 days and leaves a
// list without a start node alone.
struct TTimeRule
{
    enum class TCompare { Millisecond, Plain };
    enum class TLatest { GreatestEvent, LastNode };
    TCompare times;
    TLatest latest;
    // Earliest and latest start of a critical work agree to 10^-n days; -1: in the same millisecond.
    int criticalDecimals;
    bool needsStart;
};
inline constexpr TTimeRule EventTimeRule {
    TTimeRule::TCompare::Millisecond, TTimeRule::TLatest::GreatestEvent, -1, false};
inline constexpr TTimeRule PerStartTimeRule {TTimeRule::TCompare::Plain, TTimeRule::TLatest::LastNode, 4, true};

// The topology of a node list in flat arrays for the network calculation: nodes by
// their place in the list, each node's outgoing works (in chain order) in one
// compressed run, with end index, duration and start-node time copied out, so the
// passes run on arrays instead of chasing node and work pointers.
//
// The document keeps one view. It is kept from one operation to the next while it
// was built on the same node list and no link changed since (the link count of
// CalcViewLinks.h). The passes run over the base order: the list itself, or the
// topological order the sort found on it. Once the sort has found that order, the
// nodes are placed in it, so that the passes walk the arrays front to back; the
// order stays found while the view is kept, as the same links in the same list give
// the same order.
//
// Durations change without any link changing, so they are read again for every
// operation that needs them. Node times and joints are read again too, or taken as
// the view last saw them and checked while the numbers are written. In-lists and
// end numbers count as links, so the view rewrites them only where its own last
// writes no longer hold.
class TCalcView
{
public:
    using TStep = std::function<void(std::size_t first, std::size_t last)>;
    // Runs a step over [0, count) in contiguous shares, perhaps at once; the shares of
    // a sweep write different nodes and works only.
    using TSweep = std::function<void(std::size_t count, const TStep &step)>;

    // Without `sweep` every sweep runs in one share.
    explicit TCalcView(TSweep sweep = {});

    // With `withTimes` false the durations and node times are not read (the sort needs
    // none). Incoming works are listed in the order of `listOrder` (else `nodes`).
    void Build(const std::vector<Tvertex *> &nodes, bool withTimes, const std::vector<Tvertex *> *listOrder = nullptr);
    // The view of the document's node list: kept when it is over that list and no
    // link changed, else built on it.
    void Prepare(const std::vector<std::unique_ptr<Tvertex>> &nodes, bool withTimes);
    // The topological order of the list (OrderAll) becomes the places and the base
    // order; false, and nothing changed, when the network has a cycle.
    bool PlaceInTopologicalOrder();
    // The places are the topological order of the list the view was prepared for.
    bool IsPlacedInOrder() const { return m_placedInOrder; }
    // The view for a topological order: kept when its base order lists the same nodes
    // as `order` and no link changed, else built on `order` itself. The numbering
    // alone reads no durations. With `timesChecked` a kept view takes the node times
    // it saw last (reading only the start nodes' now) and checks them while it
    // writes the numbers, numbering again if any differs.
    void PrepareOrder(
        const std::vector<Tvertex *> &order, bool withTimes, bool withDurations = true, bool timesChecked = false);
    // Built on this list, and no link changed since.
    bool IsCurrentFor(const std::vector<std::unique_ptr<Tvertex>> &nodes) const;
    // Tpertgra::ComputeNodeTimes on a regular view that IsCurrentFor the node list.
    void ComputeNodeTimes();

    // Every node listed once and every work's end node (if it has one) listed: only
    // then do the array passes give what the pointer passes give.
    bool IsRegular() const { return m_regular; }
    // The nodes by place: the list itself, or its topological order once placed in it.
    const std::vector<Tvertex *> &Nodes() const { return m_nodes; }
    // The places of the nodes without incoming works, in place order.
    const std::vector<std::uint32_t> &Sources() const { return m_sources; }
    // The place of a node in the list (its first place), -1 when not listed.
    int Find(const Tvertex *node) const;

    // Kahn's method over the listed places, the last freed node first; a node's
    // count starts at its in-degree and only works between listed nodes count
    // down. False (and `order` empty) when some node is never freed.
    bool Order(const std::vector<int> &list, std::vector<int> &order);
    bool OrderAll(std::vector<int> &order);

    // For each source of the base order, whether its reachable part shares no node
    // with the part of another source.
    void FindParts();
    bool PartsFound() const { return m_partsFound; }
    bool IsIndependent(int source) const;
    // Depth first in chain order from a node: the nodes of its reachable part.
    void Reach(int start, std::vector<int> &out);

    // The times pass over a list; results stay in the view. PassAll runs it over the base order.
    void Pass(const std::vector<int> &list, const TTimeRule &rule);
    void PassAll();
    // The numbering: the comparator's order of the base order, the sequence numbers and
    // end numbers, the counted numbers; then each independent part on its own.
    void Number();
    // Writes node and work results of the passes back (with the in-lists as a pass over
    // the base order builds them), then numbers, each node and work written once.
    void WriteTimesAndNumber();
    // The same numbering with the per-start times pass over the whole list and
    // over each independent part, written back at the end.
    void NumberPerStart();

private:
    struct Range
    {
        std::uint32_t first;
        std::uint32_t last;
    };
    Range Out(int k) const { return {m_firstOut[std::size_t(k)], m_firstOut[std::size_t(k) + 1]}; }
    Range In(int k) const { return {m_firstIn[std::size_t(k)], m_firstIn[std::size_t(k) + 1]}; }
    // Tvertex::IsDrawn and no segment joint; `inListsWritten`: the in-lists are (or
    // are about to be) the view's own, else the nodes' own lists are asked.
    bool IsNumbered(int k, bool inListsWritten) const;
    // The numbering into m_numbers and m_countNumbers.
    void ComputeNumbers(bool inListsWritten);
    // Writes what the passes (when `passOrder` is given) and the numbering (when
    // `numbers`) left in the view, each node and each work touched once.
    void WriteBack(const std::vector<int> *passOrder, bool numbers);
    // The works' end numbers from m_numbers, where they changed; true when any was written.
    bool WriteEndNumbers();
    // The in-lists as a pass over `passOrder` builds them, into m_inSlots.
    void CollectInLists(const std::vector<int> &passOrder);
    bool LinksTo(int a, int b);
    bool BeforeAtEqualTime(int a, int b);
    bool Before(int a, int b);
    // True when the times fell into separate classes, sorted one by one (m_classStarts).
    bool SortByComparator(std::vector<int> &list);
    // Whether the node times still give the classes of m_sorted, in the same order.
    bool KeepsSortedClasses() const;
    void AssignNumbers(const std::vector<int> &list);
    // The comparator's order of all nodes into m_sorted, with the numbers it gives.
    void NumberInOrder(bool inListsWritten);
    template <typename Visit> void ForEachSortedPart(Visit visit);
    // `topological`: every work between listed nodes runs forward in the list.
    void RunPass(const std::vector<int> &list, const TTimeRule &rule, bool topological);
    template <typename Keys>
    void RunPass(const std::vector<int> &list, const TTimeRule &rule,
        std::vector<std::pair<double, typename Keys::Key>> &running, bool topological);
    template <typename Place> bool Kahn(const std::vector<int> &list, Place place, std::vector<int> &order);
    const std::vector<int> &All();
    void SortTimes(std::vector<std::pair<double, std::uint32_t>> &items);
    void ReadTimes(bool withDurations, bool timesChecked = false);
    // Each node's incoming works, the lists' nodes and their chains taken in order.
    void CollectIncoming(const std::vector<Tvertex *> &list);
    // Whether the places hold the nodes of `order` in its order.
    bool SameOrder(const std::vector<Tvertex *> &order) const;
    // The sweeps over every node or work that wait on memory for each one run in shares.
    void Sweep(std::size_t count, const TStep &step) const;

    TSweep m_sweep;

    std::vector<Tvertex *> m_nodes;
    // The document's list the view was prepared for; empty when built on another list.
    std::vector<Tvertex *> m_list;
    bool m_placedInOrder = false;
    std::vector<std::uint32_t> m_firstOut;
    std::vector<Tedge *> m_works;
    // Each work's record, null for none; a new record counts as a link change.
    std::vector<Tworkdata *> m_data;
    std::vector<std::int32_t> m_ends;
    std::vector<double> m_durations;
    std::vector<char> m_hasData;
    std::vector<std::int32_t> m_inDegree;
    std::vector<std::int32_t> m_outDegree;
    // Each node's incoming works (places in m_works), in the order of the document's list.
    std::vector<std::uint32_t> m_firstIn;
    std::vector<std::uint32_t> m_inWorks;
    // The works whose kind IsNumbered reads, and whether each work is a milestone
    // (read for those works only, with the times).
    std::vector<std::uint32_t> m_kindWorks;
    std::vector<char> m_milestone;
    // Works without an end node.
    std::vector<std::uint32_t> m_endless;
    std::vector<double> m_time;
    std::vector<char> m_segmentJoint;
    // m_time and m_segmentJoint hold what the nodes had when last read or written;
    // unchecked: taken so without reading, to be checked by the next numbers written.
    bool m_timesKnown = false;
    bool m_timesUnchecked = false;
    std::vector<std::uint32_t> m_sources;
    bool m_regular = true;
    bool m_built = false;
    std::uint64_t m_generation = 0;
    // The base order is topological (see RunPass).
    bool m_baseTopological = false;

    // Pass results.
    bool m_passed = false;
    std::vector<double> m_earliest;
    std::vector<double> m_latest;
    std::vector<char> m_critical;
    std::vector<double> m_workEarliest;
    std::vector<double> m_workLatest;
    std::vector<char> m_workCritical;

    // Sub-networks.
    bool m_partsFound = false;
    std::vector<int> m_label;
    std::vector<char> m_shared;

    // Scratch: the place of a node in a part, a visit mark, the counted-number rule.
    std::vector<int> m_place;
    std::vector<char> m_numbered;
    std::vector<std::vector<std::int32_t>> m_sortedEnds;

    // Buffers kept between operations: a large buffer freed and made again costs the
    // system far more than its use.
    std::vector<std::uint32_t> m_next;
    std::vector<int> m_order;
    std::vector<Tvertex *> m_placing;
    std::vector<int> m_labelAtVisit;
    std::vector<int> m_all;
    std::vector<std::pair<double, std::int64_t>> m_running;
    std::vector<std::pair<double, double>> m_plainRunning;
    std::vector<int> m_count;
    std::vector<char> m_freed;
    std::vector<std::pair<double, std::uint32_t>> m_byTime;
    std::vector<std::pair<double, std::uint32_t>> m_byTimeOut;
    std::vector<std::uint64_t> m_radixKeys;
    std::vector<std::uint64_t> m_radixKeysOut;
    std::vector<std::uint32_t> m_radixCounts;
    std::vector<std::uint32_t> m_classOrder;
    std::vector<std::uint32_t> m_classStarts;
    std::vector<int> m_classSorted;
    std::vector<int> m_sorted;
    std::vector<std::int32_t> m_numbers;
    std::vector<std::int32_t> m_countNumbers;
    // The nodes' in-lists are the ones written for the base order; every change to
    // an in-list counts as a link change, so they stay so while the view is kept.
    bool m_inListsValid = false;
    // The end numbers the works carry, as written last.
    bool m_endNumbersKept = false;
    std::vector<std::int32_t> m_endNumbers;
    std::vector<std::uint32_t> m_inSlotFirst;
    std::vector<Tedge *> m_inSlots;
    // The node times m_sorted was sorted by; the same times in the same view sort the same.
    bool m_sortKept = false;
    std::vector<double> m_sortedTimes;
    bool m_sortSeparated = false;
    std::vector<std::uint32_t> m_sortedClasses;
};

// Sorts (time, place) pairs as std::sort orders them, by an integer radix sort on
// the times' bits for long lists; the other vectors are its buffers.
void SortTimesWithPlaces(std::vector<std::pair<double, std::uint32_t>> &items,
    std::vector<std::pair<double, std::uint32_t>> &itemsOut, std::vector<std::uint64_t> &keys,
    std::vector<std::uint64_t> &keysOut, std::vector<std::uint32_t> &counts);
void SortTimesWithPlaces(std::vector<std::pair<double, std::uint32_t>> &items);
