// Whether two documents hold the same project: every stored member in a fixed order,
// the first difference deciding. Selection, orders, caches, the derived networks, the
// draw lists, the conflict view, the parent links and the opened and modified flags
// take no part.

#include "network/Pertgra.h"

#include "annotate/ObjectList.h"
#include "network/Edge.h"
#include "network/PassShares.h"
#include "network/PertThd.h"
#include "network/Vertex.h"

#include <algorithm>
#include <atomic>
#include <tuple>

namespace {

bool SameGrid(const Tpertgrid *a, const Tpertgrid *b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->IsEqual(b);
}

} // namespace

bool Tpertgra::AnnotationsEqual(const Tpertgra &other) const
{
    return objectlist::AllEqual(annotations, other.annotations);
}

bool Tpertgra::PicturesEqual(const Tpertgra &other) const
{
    return objectlist::AllEqual(pictures, other.pictures);
}

bool Tpertgra::NodesEqualInOrder(const Tpertgra &other) const
{
    const auto compare = [&](std::size_t first, std::size_t last, const std::atomic<bool> &differs) {
        for (std::size_t i = first; i < last && !differs.load(std::memory_order_relaxed); ++i)
            if (!vertices[i]->IsEqual(*other.vertices[i]))
                return false;
        return true;
    };
    std::atomic<bool> differs = false;
    // Every edit ends with this comparison: the nodes are compared in shares at once,
    // unless a geometry pass holds the helpers (then on this thread alone).
    if (m_pass && !m_pass->HasEnded())
        return compare(0, vertices.size(), differs);
    m_shares->Run(
        vertices.size(),
        [&](std::size_t first, std::size_t last) {
            if (!compare(first, last, differs))
                differs.store(true, std::memory_order_relaxed);
        },
        TPassShares::Helping::Comparison);
    return !differs.load();
}

bool Tpertgra::NodesEqual(const Tpertgra &other) const
{
    // The list's order is not part of the project: a copy lists the nodes in the order
    // its works meet them. Both lists are sorted by values the node comparison checks,
    // and each run of equal keys is matched node by node.
    if (vertices.size() != other.vertices.size())
        return false;
    // A copy made link for link lists its nodes in the same order: equal node by node
    // is equal without sorting. A difference in order falls through to the matching.
    if (NodesEqualInOrder(other))
        return true;
    const auto key = [](const Tvertex *node) {
        return std::tuple(node->number, node->countNumber, node->GetRow(), node->xOffset);
    };
    const auto sorted = [&key](const std::vector<std::unique_ptr<Tvertex>> &nodes) {
        std::vector<const Tvertex *> order;
        order.reserve(nodes.size());
        for (const auto &node : nodes)
            order.push_back(node.get());
        std::stable_sort(
            order.begin(), order.end(), [&key](const Tvertex *a, const Tvertex *b) { return key(a) < key(b); });
        return order;
    };
    const std::vector<const Tvertex *> mine = sorted(vertices);
    std::vector<const Tvertex *> theirs = sorted(other.vertices);
    for (std::size_t first = 0; first < mine.size();) {
        std::size_t end = first + 1;
        while (end < mine.size() && key(mine[end]) == key(mine[first]))
            ++end;
        // Within a run every node needs an equal partner not taken yet.
        for (std::size_t i = first; i < end; ++i) {
            std::size_t j = i;
            while (j < end && !mine[i]->IsEqual(*theirs[j]))
                ++j;
            if (j == end)
                return false;
            std::swap(theirs[i], theirs[j]);
        }
        first = end;
    }
    return true;
}

bool Tpertgra::IsEqual(const Tpertgra *other) const
{
    if (other == nullptr)
        return false;
    const Tpertgra &o = *other;
    if (&o == this)
        return true;
    if (title != o.title || gantt.title != o.gantt.title || fileName != o.fileName || !(titleFont == o.titleFont))
        return false;
    if (titlePrintColor != o.titlePrintColor || titleScreenColor != o.titleScreenColor || titleGap != o.titleGap
        || gantt.titleGap != o.gantt.titleGap)
        return false;
    if (alwaysShowTitle != o.alwaysShowTitle || titleFrame != o.titleFrame || titleUnderline != o.titleUnderline)
        return false;
    if (!settings.IsEqual(o.settings) || !SameGrid(networkGrid.get(), o.networkGrid.get()) || gridShown != o.gridShown)
        return false;
    if (!gantt.IsEqual(o.gantt) || legacyNetworkView != o.legacyNetworkView)
        return false;
    if (workFontPrintColor != o.workFontPrintColor || workFontScreenColor != o.workFontScreenColor
        || !(nodeFont == o.nodeFont))
        return false;
    if (!(customDrawResources == o.customDrawResources) || resourceSources != o.resourceSources)
        return false;
    if (!NodesEqual(o))
        return false;
    if (endMarkerShown != o.endMarkerShown || viewMode != o.viewMode || !bands.IsEqual(o.bands))
        return false;
    if (showTimeParameters != o.showTimeParameters || auxiliaryScreenColor != o.auxiliaryScreenColor
        || auxiliaryPrintColor != o.auxiliaryPrintColor || suspendedScreenColor != o.suspendedScreenColor
        || suspendedPrintColor != o.suspendedPrintColor || spareScreenColor != o.spareScreenColor
        || sparePrintColor != o.sparePrintColor || auxiliaryLineWidth != o.auxiliaryLineWidth
        || suspendedLineWidth != o.suspendedLineWidth || spareViewValue != o.spareViewValue)
        return false;
    if (!timeAxis.IsEqual(o.timeAxis) || !timeDataShowMode.IsEqual(o.timeDataShowMode))
        return false;
    if (!AnnotationsEqual(o) || !PicturesEqual(o) || !restDays.IsEqual(o.restDays))
        return false;
    if (durationsIncludeRestDays != o.durationsIncludeRestDays || spareOptionValue != o.spareOptionValue
        || criticalDoubleLine != o.criticalDoubleLine)
        return false;
    return resourceLibrary == o.resourceLibrary && calendar.IsEqual(o.calendar) && vanguardLine == o.vanguardLine;
}
