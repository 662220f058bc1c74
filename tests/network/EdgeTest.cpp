/*
 * Checks what a single work does as a value: comparing, cloning, assigning, kind codes, full
 * names, rows and links to neighbours. Works that need nodes are built through TestNetwork, the
 * others are bare Tedge objects. TestNetwork puts a new work at the head of its start node's
 * chain, so chain order is the reverse of creation order.
 */
#include "NetworkFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Edge, CloneWithoutNextWorkEqualsItsSource)
{
    TestNetwork net;
    Tedge *edge = net.work(net.node(), net.node(4), 0, 4, QStringLiteral("A"));
    edge->SetRow(3);
    edge->SetEndVertexNo(2);
    const auto copy = Tedge::Clone(*edge);
    // Equality leaves the end nodes out: the copy has none, yet it equals a source that has both.
    EXPECT_TRUE(copy->IsEqual(edge));
    EXPECT_EQ(copy->GetStartVertex(), nullptr);
    EXPECT_EQ(copy->GetEndVertex(), nullptr);
    EXPECT_FALSE(copy->IsEqual(nullptr));
}

TEST(Edge, ChainsThatDifferInTheirThirdWorkAreUnequal)
{
    TestNetwork net;
    Tvertex *start = net.node();
    Tvertex *end = net.node(5);
    // Created as C, B, A, the chain reads A, B, C, so the third work renamed below is C.
    for (const char *name : {"C", "B", "A"})
        net.work(start, end, 0, 5, QString::fromLatin1(name));
    net.recalculate();
    const auto copy = Tpertgra::Clone(net.doc);
    Tedge *first = start->GetFirstOutEdge();
    Tedge *copyFirst = copy->GetVertices()[0]->GetFirstOutEdge();
    EXPECT_TRUE(first->IsEqual(copyFirst));
    EXPECT_TRUE(net.doc.IsEqual(copy.get()));
    copyFirst->GetNextOutEdge()->GetNextOutEdge()->SetWorkName(QStringLiteral("X"));
    // Comparing the first works also compares those chained behind them, so a change two links on
    // shows here.
    EXPECT_FALSE(first->IsEqual(copyFirst));
    // A shorter chain on the other side is unequal too.
    copyFirst->GetNextOutEdge()->SetNextOutEdge(nullptr);
    EXPECT_FALSE(first->IsEqual(copyFirst));
}

TEST(Edge, AssignCopiesTheWorkButNotItsLinks)
{
    TestNetwork net;
    Tvertex *a = net.node();
    Tvertex *b = net.node(3);
    Tedge *source = net.work(a, b, 0, 3, QStringLiteral("A"));
    net.work(a, b, 0, 3, QStringLiteral("B")); // source's chain neighbour, ahead of it
    Tedge owner;
    source->SetOwner(&owner);
    source->SetRow(7);
    // A point that differs from the target's 0.0, so that copied geometry would show.
    source->GetGeometry().linePoints[0] = TPosition2D(1, 2);
    TestNetwork other;
    Tvertex *c = other.node();
    Tvertex *d = other.node(9);
    Tedge *target = other.work(c, d, 1, 8, QStringLiteral("T"));

    target->Assign(*source);
    EXPECT_EQ(target->GetWorkName(), QStringLiteral("A"));
    EXPECT_EQ(target->GetRow(), 7);
    // The target gets a record of its own; sharing one would let an edit of either work change
    // both.
    EXPECT_NE(target->GetWorkData(), source->GetWorkData());
    EXPECT_EQ(target->GetStartVertex(), c);
    EXPECT_EQ(target->GetEndVertex(), d);
    EXPECT_EQ(target->GetNextOutEdge(), nullptr);
    EXPECT_EQ(target->GetOwner(), nullptr);
    EXPECT_EQ(target->GetGeometry().linePoints[0].x, 0.0);

    // Self-assignment must not lose the record, so a clone taken beforehand serves as the
    // reference.
    const auto before = Tedge::Clone(*source);
    source->Assign(*source);
    EXPECT_TRUE(source->IsWorkDataEqual(*before));
    EXPECT_EQ(source->GetRow(), 7);
}

TEST(Edge, KindCodes)
{
    // The text must match exactly: with a trailing blank, the text for code 0 yields 6, the code
    // for unknown kinds.
    const std::pair<const char *, int> cases[] = {{"虚工作", 1}, {"辅助工作", 3}, {"挂起工作", 4}, {"工作间隙", 5},
        {"里程碑", 2}, {"实工作", 0}, {"", 6}, {"实工作 ", 6}};
    for (const auto &[kind, code] : cases) {
        Tedge edge;
        edge.GetWorkData()->SetKindText(QString::fromUtf8(kind));
        EXPECT_EQ(edge.GetKindCode(), code) << kind;
        EXPECT_EQ(edge.IsPlainKind(), code != 1 && code != 2 && code != 3) << kind;
    }
}

TEST(Edge, FullNameRunsThroughTheOwners)
{
    Tedge outer;
    outer.SetWorkName(QStringLiteral("Q"));
    Tedge owner;
    owner.SetWorkName(QStringLiteral("P"));
    Tedge edge;
    edge.SetWorkName(QStringLiteral("A"));
    EXPECT_EQ(edge.GetFullName(), QStringLiteral("A"));
    edge.SetOwner(&owner);
    EXPECT_EQ(edge.GetFullName(), QStringLiteral("P..A"));
    owner.SetOwner(&outer);
    // Names run from the outermost owner inwards, joined by two dots.
    EXPECT_EQ(edge.GetFullName(), QStringLiteral("Q..P..A"));
}

TEST(Edge, RowsAndTheirY)
{
    Tedge onFive;
    onFive.SetRow(5);
    Tedge onFour;
    onFour.SetRow(4);
    // Rows from 5 on move down by 2, so 5 becomes 7 while 4 stays.
    onFive.ShiftRowFrom(5, 2);
    onFour.ShiftRowFrom(5, 2);
    EXPECT_EQ(onFive.GetRow(), 7);
    EXPECT_EQ(onFour.GetRow(), 4);
    TestNetwork net;
    EXPECT_DOUBLE_EQ(onFive.GetRowY(net.doc), net.doc.GetTopOrigin() + 7 * 50.0);
}

TEST(Edge, LinkedWhenAnotherWorkTouchesANode)
{
    TestNetwork net;
    Tvertex *a = net.node();
    Tvertex *b = net.node(2);
    Tedge *lone = net.work(a, b, 0, 2);
    EXPECT_FALSE(lone->IsLinked());
    // The second work leaves the lone work's end node, and sharing that one node is enough.
    net.work(b, net.node(4), 2, 2);
    EXPECT_TRUE(lone->IsLinked());
}

} // namespace
