// The document's work orders: works collected by order number, sorted by start or
// by group, numbered 1, 2, 3 … in list order, and grouped by a custom column.

#include "network/Pertgra.h"

#include "model/Workdata.h"
#include "model/WorkdataExtras.h"
#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <utility>

namespace {

// Ordered insertion of each work in turn: before the first work of a greater order
// number. A stable sort by order number gives the same list without a walk per work;
// the numbers are read once into (number, place) keys, so that the sort compares
// values beside each other instead of reading works all over the heap, and a list
// already in order (the usual case, as the works are numbered in it) is not sorted.
void InsertByOrderNumber(std::vector<Tedge *> &list, const std::vector<Tedge *> &works)
{
    list.insert(list.end(), works.begin(), works.end());
    std::vector<std::pair<std::int32_t, std::uint32_t>> keys(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        keys[i] = {list[i]->GetOrderNo(), std::uint32_t(i)};
    if (std::is_sorted(keys.begin(), keys.end()))
        return;
    std::sort(keys.begin(), keys.end());
    std::vector<Tedge *> sorted(list.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        sorted[i] = list[keys[i].second];
    list.swap(sorted);
}

std::int32_t GroupNumberOf(const Tedge *work)
{
    return work->GetWorkData() ? work->GetWorkData()->Extras().groupNumber : 0;
}

void NumberInOrder(const std::vector<Tedge *> &works)
{
    for (std::size_t i = 0; i < works.size(); ++i)
        works[i]->SetOrderNo(std::int32_t(i + 1));
}

} // namespace

void Tpertgra::GetOrderedWorks(std::vector<Tedge *> &out, const Tedge *leftOut) const
{
    std::vector<Tedge *> all;
    CollectEdges(all);
    std::erase_if(all, [leftOut](const Tedge *work) { return work->GetContainer() != nullptr || work == leftOut; });
    InsertByOrderNumber(out, all);
}

void Tpertgra::CollectStartWorksByOrder(std::vector<Tedge *> &out) const
{
    std::vector<Tedge *> starting;
    for (const auto &node : vertices)
        if (node->GetInDegree() == 0)
            for (Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge())
                starting.push_back(work);
    InsertByOrderNumber(out, starting);
}

std::vector<Tedge *> Tpertgra::SortWorksByStart(const std::vector<Tedge *> &works)
{
    // Starts within 1e-8 days of each other are equal and keep their input order.
    std::vector<Tedge *> sorted = works;
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const Tedge *a, const Tedge *b) { return a->CompareStartDay(*b) < 0; });
    return sorted;
}

void Tpertgra::NumberWorksByStart(const std::vector<Tedge *> &works)
{
    NumberInOrder(SortWorksByStart(works));
}

void Tpertgra::RenumberWorks()
{
    std::vector<Tedge *> works;
    CollectEdges(works);
    NumberWorksByStart(works);
    for (const Tedge *work : works)
        if (Tpertgra *subplan = work->GetSubplan())
            subplan->RenumberWorks();
}

std::vector<std::int32_t> Tpertgra::GetDistinctGroupNumbers(const std::vector<Tedge *> &works)
{
    std::vector<std::int32_t> numbers;
    std::unordered_set<std::int32_t> seen;
    for (const Tedge *work : works)
        if (seen.insert(GroupNumberOf(work)).second)
            numbers.push_back(GroupNumberOf(work));
    return numbers;
}

std::vector<Tedge *> Tpertgra::OrderWorksByGroup(const std::vector<Tedge *> &works)
{
    // Group by group in ascending number, each group in input order.
    std::vector<Tedge *> ordered = works;
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const Tedge *a, const Tedge *b) { return GroupNumberOf(a) < GroupNumberOf(b); });
    return ordered;
}

void Tpertgra::NumberWorksByGroup(const std::vector<Tedge *> &works)
{
    NumberInOrder(OrderWorksByGroup(works));
}

std::vector<QString> Tpertgra::GetGroupNamesInOrder() const
{
    std::vector<Tedge *> all;
    CollectAllEdges(all);
    std::vector<std::int32_t> numbers;
    std::vector<QString> names;
    std::unordered_set<std::int32_t> met;
    for (const Tedge *work : OrderWorksByGroup(all)) {
        const std::int32_t number = GroupNumberOf(work);
        if (!met.insert(number).second)
            continue;
        numbers.push_back(number);
        names.push_back(work->GetGroupText());
        const std::size_t last = numbers.size() - 1;
        if (last > 0 && numbers[last] < numbers[last - 1]) {
            std::swap(numbers[last], numbers[last - 1]);
            std::swap(names[last], names[last - 1]);
        }
    }
    return names;
}

void Tpertgra::SetWorkGroupsByColumnValues(int columnNumber, const std::vector<QString> &values, bool recursive)
{
    std::vector<Tedge *> works;
    CollectEdges(works);
    for (Tedge *work : works) {
        if (work->GetWorkData() == nullptr)
            continue;
        const QString text = work->GetWorkData()->GetShowData(columnNumber).GetText().trimmed();
        const auto found = std::find_if(
            values.begin(), values.end(), [&text](const QString &value) { return value.trimmed() == text; });
        if (found != values.end())
            work->SetGroup(std::int32_t(found - values.begin()) + 1, QString(), recursive);
    }
}

void Tpertgra::NumberWorksByLogic()
{
    const auto topLevel = [](const Tedge *work) { return work->GetContainer() == nullptr; };
    std::vector<Tedge *> starting;
    CollectStartWorksByOrder(starting);
    std::deque<Tedge *> queue;
    std::unordered_set<const Tedge *> queued;
    for (Tedge *work : starting)
        if (topLevel(work) && queued.insert(work).second)
            queue.push_back(work);
    std::int32_t number = 0;
    while (!queue.empty()) {
        Tedge *work = queue.front();
        queue.pop_front();
        work->SetOrderNo(++number);
        const Tvertex *end = work->GetEndVertex();
        for (Tedge *next = end ? end->GetFirstOutEdge() : nullptr; next != nullptr; next = next->GetNextOutEdge())
            if (topLevel(next) && queued.insert(next).second)
                queue.push_back(next);
    }
}
