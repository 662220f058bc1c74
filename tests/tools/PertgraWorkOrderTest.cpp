/*
 * Checks the orders in which works are listed and numbered: by start day, by order number and by
 * group. Most tests build a fan of works from one node, give them starts, numbers or groups, and
 * compare the resulting list or the numbers written back. Ties are the main concern, since equal
 * keys must keep the order the works came in. For lists taken from the document, that order is the
 * one in which it walks its nodes and their chains of works.
 */
#include "network/NetworkFixture.h"

#include "model/WorkdataExtras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::int32_t GroupOf(const Tedge *work)
{
    return work->GetWorkData()->Extras().groupNumber;
}

// Keeps the order of the given works, so the result reads as the number each work received, not as
// a sorted list.
std::vector<std::int32_t> OrderNumbers(const std::vector<Tedge *> &works)
{
    std::vector<std::int32_t> numbers;
    for (const Tedge *work : works)
        numbers.push_back(work->GetOrderNo());
    return numbers;
}

// Works from one start node, each to a node of its own, with the given starts.
std::vector<Tedge *> Fan(TestNetwork &net, const std::vector<double> &starts)
{
    // All works share this node whatever their start, so they sit in one chain; each end node lies
    // one day after its work's start.
    Tvertex *from = net.node(0);
    std::vector<Tedge *> works;
    for (double start : starts)
        works.push_back(net.work(from, net.node(start + 1), start, 1));
    return works;
}

TEST(WorkOrder, SortingByStartIsStableWithinTheTolerance)
{
    TestNetwork net;
    const std::vector<Tedge *> w = Fan(net, {3.0, 1.0, 3.0 + 1e-9, 1.0 - 1e-9, 2.0});

    // Starts a billionth apart count as equal. An exact comparison would put w[3] before w[1];
    // here both count as day 1 and keep their given order, as do w[0] and w[2] on day 3.
    EXPECT_EQ(Tpertgra::SortWorksByStart(w), (std::vector<Tedge *> {w[1], w[3], w[4], w[0], w[2]}));

    Tpertgra::NumberWorksByStart(w);
    // Numbers begin at 1 and follow the sorted order: w[0] comes fourth and gets 4, w[1] comes
    // first and gets 1.
    EXPECT_EQ(OrderNumbers(w), (std::vector<std::int32_t> {4, 1, 5, 2, 3}));
}

TEST(WorkOrder, RenumberingNumbersEachSubplanOnItsOwn)
{
    TestNetwork net;
    const std::vector<Tedge *> w = Fan(net, {5.0, 0.0});
    Tpertgra &subplan = *w[0]->GetOrCreateSubplan(net.doc);
    // The sub-plan takes ownership of the node and hands back a plain pointer, which stays usable
    // while the sub-plan lives.
    auto node = [&subplan](double time) {
        auto made = std::make_unique<Tvertex>();
        made->SetTime(time);
        return subplan.AddVertex(std::move(made));
    };
    Tvertex *a = node(0);
    std::vector<Tedge *> children;
    for (double start : {2.0, 0.0, 1.0}) {
        auto child = std::make_unique<Tedge>();
        child->AssignStartDay(start);
        child->AssignDuration(1);
        children.push_back(subplan.LinkEdge(a, node(start + 1), std::move(child)));
    }

    net.doc.RenumberWorks();

    EXPECT_EQ(OrderNumbers(w), (std::vector<std::int32_t> {2, 1}));
    // The children start on days 2, 0 and 1 and get 3, 1, 2. Their count begins again at 1 instead
    // of going on from the two works outside.
    EXPECT_EQ(OrderNumbers(children), (std::vector<std::int32_t> {3, 1, 2}));
}

TEST(WorkOrder, OrderedWorksGoByOrderNumberWithoutMembersOrTheLeftOutWork)
{
    TestNetwork net;
    const std::vector<Tedge *> w = Fan(net, {0, 0, 0, 0});
    for (const auto &[work, number] : {std::pair {w[0], 3}, {w[1], 1}, {w[2], 3}, {w[3], 2}})
        work->SetOrderNo(number);
    Tedge *member = net.work(net.node(0), net.node(1), 0, 1);
    // As a member of w[3], this work must not show up in the ordered list.
    w[3]->AddMember(member);

    std::vector<Tedge *> ordered;
    // w[1] has the lowest number but is the work to leave out. What remains is w[3] with 2, then
    // w[2] and w[0], which tie at 3.
    net.doc.GetOrderedWorks(ordered, w[1]);

    // The chain of the fan node lists its works last added first.
    EXPECT_EQ(ordered, (std::vector<Tedge *> {w[3], w[2], w[0]}));
}

TEST(WorkOrder, OrderedWorksAreAStableSortByOrderNumberOfTheWorksInListOrder)
{
    // A fixed seed makes each run draw the same lists, so a failing trial can be repeated.
    std::mt19937 random(31);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        TestNetwork net;
        std::vector<Tedge *> works = Fan(net, std::vector<double>(std::size_t(1 + random() % 400), 0.0));
        // Few numbers, so that many works tie; some lists already in order.
        const bool inOrder = trial % 4 == 0;
        // At least 1, because it is used as a divisor below.
        const unsigned spread = 1 + random() % 30;
        // The remainder is cast to a signed type before 5 is taken off; unsigned arithmetic would
        // wrap instead of giving numbers from -5 up.
        for (Tedge *work : works)
            work->SetOrderNo(inOrder ? 0 : std::int32_t(random() % spread) - 5);
        std::vector<Tedge *> expected;
        // The document's own walk supplies the order for ties, so the expected list is a plain
        // stable sort of it.
        net.doc.CollectEdges(expected);
        std::stable_sort(expected.begin(), expected.end(),
            [](const Tedge *a, const Tedge *b) { return a->GetOrderNo() < b->GetOrderNo(); });

        std::vector<Tedge *> ordered;
        net.doc.GetOrderedWorks(ordered, nullptr);
        EXPECT_EQ(ordered, expected);
    }
}

TEST(WorkOrder, StartWorksAreThoseOfNodesWithoutIncomingWorks)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    Tedge *first = net.work(a, b, 0, 1);
    Tedge *later = net.work(b, net.node(2), 1, 1);
    Tedge *second = net.work(a, net.node(3), 0, 3);
    first->SetOrderNo(2);
    second->SetOrderNo(1);
    // later has the lowest number of all, yet it starts at b, which has an incoming work, so it
    // must be missing from the result.
    later->SetOrderNo(0);
    net.recalculate();

    std::vector<Tedge *> starting;
    net.doc.CollectStartWorksByOrder(starting);

    EXPECT_EQ(starting, (std::vector<Tedge *> {second, first}));
}

TEST(WorkOrder, GroupsOrderAscendingAndStableWithinAGroup)
{
    TestNetwork net;
    const std::vector<Tedge *> w = Fan(net, {0, 0, 0, 0});
    const std::int32_t groups[] = {3, 1, 3, 2};
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i]->SetGroup(groups[i], QStringLiteral("g%1").arg(groups[i]), false);

    EXPECT_EQ(Tpertgra::OrderWorksByGroup(w), (std::vector<Tedge *> {w[1], w[3], w[0], w[2]}));
    // Distinct numbers come in order of first appearance, 3, 1, 2, and are not sorted.
    EXPECT_EQ(Tpertgra::GetDistinctGroupNumbers(w), (std::vector<std::int32_t> {3, 1, 2}));
    Tpertgra::NumberWorksByGroup(w);
    // Groups 3, 1, 3, 2 sort to w[1], w[3], w[0], w[2], so w[0] is numbered 3 and w[2], the later
    // work of group 3, gets 4.
    EXPECT_EQ(OrderNumbers(w), (std::vector<std::int32_t> {3, 1, 4, 2}));
    EXPECT_EQ(net.doc.GetGroupNamesInOrder(), (std::vector<QString> {"g1", "g2", "g3"}));
}

TEST(WorkOrder, GroupingByAColumnTrimsAndComparesCaseSensitively)
{
    TestNetwork net;
    const std::vector<Tedge *> w = Fan(net, {0, 0, 0, 0});
    const char *cells[] = {"A ", "B", "a", " A"};
    for (std::size_t i = 0; i < w.size(); ++i) {
        TGanttShowData cell(4, -1);
        cell.SetText(QString::fromLatin1(cells[i]));
        w[i]->GetWorkData()->SetShowData(cell);
        // 7 lies outside the numbers the call can hand out for two values, so a work that was not
        // matched is easy to spot.
        w[i]->SetGroup(7, QStringLiteral("old"), false);
    }

    // A work's group is the position of its cell text in this list, counted from 1, with blanks
    // trimmed on both sides. "A " and " A" both match the second value and get 2, and their old
    // group text is emptied. "a" matches nothing, so that work keeps group 7 and its text.
    net.doc.SetWorkGroupsByColumnValues(4, {QStringLiteral("B"), QStringLiteral(" A ")}, false);

    EXPECT_EQ(GroupOf(w[0]), 2);
    EXPECT_EQ(w[0]->GetGroupText(), QString());
    EXPECT_EQ(GroupOf(w[1]), 1);
    EXPECT_EQ(GroupOf(w[2]), 7);
    EXPECT_EQ(w[2]->GetGroupText(), QStringLiteral("old"));
    EXPECT_EQ(GroupOf(w[3]), 2);
}

} // namespace
