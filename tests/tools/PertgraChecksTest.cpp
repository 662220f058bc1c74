/*
 * Checks two searches: one for a work whose line runs into another on its row or lies on a band
 * divider, and one for dummy works that the network can do without. The overlap tests place nodes
 * and works on rows and must lay out the document before they search. The dummy tests depend on
 * how works link the nodes, so each case builds a bare network and returns the works that the
 * search must report.
 */
#include "tools/LaidOutNetwork.h"

#include "network/Fenzu.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// ---- overlapping work lines ----

using OverlapCheck = LaidOutNetwork;

TEST_F(OverlapCheck, WorksMeetingAtANodeDoNotOverlap)
{
    Tvertex *middle = Node(4, 0);
    Work(Node(0, 0), middle, 4, 0);
    Work(middle, Node(9, 0), 5, 0);
    // This work shares days 2 to 6 with the others but lies on row 1, so sharing time alone must
    // not count as an overlap.
    Work(Node(2, 1), Node(6, 1), 4, 1);
    Layout();
    EXPECT_EQ(doc().FindOverlappingWork(), nullptr);
}

TEST_F(OverlapCheck, TheFirstWorkWhoseLineRunsIntoAnotherOnItsRowIsFound)
{
    Work(Node(0, 1), Node(3, 1), 3, 1);
    Tedge *first = Work(Node(4, 0), Node(9, 0), 5, 0);
    // This work and the one from day 4 to 9 share days 6 to 9 on row 0. The search must pass over
    // the work on row 1, though it was added first, and report the earlier of the two.
    Work(Node(6, 0), Node(12, 0), 6, 0);
    Layout();
    EXPECT_EQ(doc().FindOverlappingWork(), first);
}

TEST_F(OverlapCheck, AWorkOnTheRowOfABandDividerIsFound)
{
    Tedge *lone = Work(Node(0, 0), Node(4, 0), 4, 0);
    Layout();
    ASSERT_EQ(doc().FindOverlappingWork(), nullptr);
    Tfenzu band;
    // The band's lower edge lies on the line of row 2.
    band.height = doc().GetTopOrigin() - doc().GetOrigin().y + RowHeight() * 2.0;
    doc().SetBandColumnWidth(60.0);
    doc().InsertBand(0, band);
    doc().Refresh();
    ASSERT_TRUE(doc().WaitForGeometryPass());
    // The row is looked up, because a divider lying on the line between two rows could be counted
    // to either of them.
    int dividerRow = -1;
    for (int row = 0; row < 20 && dividerRow < 0; ++row)
        if (doc().GetBandDividerOnRow(row) >= 0)
            dividerRow = row;
    ASSERT_GE(dividerRow, 0);
    // Only the work's own row changes, without a new layout. One row below the divider nothing is
    // found, which shows that the divider itself causes the result that follows.
    lone->SetRow(dividerRow + 1);
    EXPECT_EQ(doc().FindOverlappingWork(), nullptr);
    lone->SetRow(dividerRow);
    EXPECT_EQ(doc().FindOverlappingWork(), lone);
}

// ---- redundant dummy works ----

// Builds its network and answers the dummy works the check must report.
struct DummyCase
{
    // Ends up in the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char *name;
    std::function<std::vector<Tedge *>(TestNetwork &net)> build;
};

Tedge *Real(TestNetwork &net, Tvertex *from, Tvertex *to)
{
    // Start and duration follow from the node times: from day 2 to day 4 gives a work of 2 days.
    Tedge *work = net.work(from, to, from->GetTime(), to->GetTime() - from->GetTime());
    to->AddInEdge(work);
    return work;
}

Tedge *Dummy(TestNetwork &net, Tvertex *from, Tvertex *to)
{
    Tedge *work = Real(net, from, to);
    // The kind text alone makes the work a dummy. Its duration stays as the nodes give it, so it
    // need not be zero.
    work->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    return work;
}

class RedundantDummies : public ::testing::TestWithParam<DummyCase>
{ };

TEST_P(RedundantDummies, AreTheDummiesWhoseRelationIsImpliedOrAlone)
{
    TestNetwork net;
    const std::vector<Tedge *> expected = GetParam().build(net);
    net.recalculate();
    // Compares the work pointers and their order, so a case with several expected works must list
    // them in the order of the search.
    EXPECT_EQ(net.doc.FindRedundantDummyWorks(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RedundantDummies,
    ::testing::Values(
        DummyCase {"NoDummies",
            [](TestNetwork &net) {
                Tvertex *s = net.node(0);
                Tvertex *e = net.node(4);
                Real(net, s, e);
                Real(net, s, net.node(2));
                return std::vector<Tedge *>();
            }},
        // S has W and X going out, E has W and Y coming in.
        DummyCase {"ImpliedThroughAnotherWork",
            [](TestNetwork &net) {
                Tvertex *s = net.node(0);
                Tvertex *p = net.node(2);
                Tvertex *e = net.node(4);
                // The path from s over p to e already says that e comes after s, so the dummy adds
                // nothing.
                Tedge *w = Dummy(net, s, e);
                Real(net, s, p);
                Real(net, p, e);
                Real(net, e, net.node(6));
                return std::vector<Tedge *> {w};
            }},
        DummyCase {"ParallelToAnotherWork",
            [](TestNetwork &net) {
                Tvertex *s = net.node(0);
                Tvertex *e = net.node(4);
                Tedge *w = Dummy(net, s, e);
                Real(net, s, e);
                return std::vector<Tedge *> {w};
            }},
        DummyCase {"NeededWhereTheOtherWorkLeadsElsewhere",
            [](TestNetwork &net) {
                Tvertex *s = net.node(0);
                Tvertex *e = net.node(4);
                Real(net, net.node(0), e);
                Dummy(net, s, e);
                // This work gives s a second way out, but it ends at a node that does not lead to
                // e. The dummy stays the only link and must not be reported.
                Real(net, s, net.node(3));
                return std::vector<Tedge *>();
            }},
        // The only link between A and B, yet its start node has nothing else going out.
        DummyCase {"StartNodeWithNoOtherWork",
            [](TestNetwork &net) {
                Tvertex *a = net.node(0);
                Tvertex *s = net.node(2);
                Tvertex *e = net.node(5);
                Real(net, a, s);
                // The dummy is all that leaves s, so the work from a could end at e directly.
                Tedge *w = Dummy(net, s, e);
                Real(net, net.node(1), e);
                Real(net, e, net.node(7));
                return std::vector<Tedge *> {w};
            }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
