/*
 * Builds small networks by hand, rewires their works and nodes, and checks what the document then
 * holds. Each test links works through a TestNetwork, mostly recalculates the times, calls one
 * relinking method and reads back ends, times, rows and degrees. Where a change may move start
 * times the document asks a question, which a NotifyRecorder answers and records. The answer No
 * lets the change stand if the start times can stay and undoes it otherwise, while Yes moves the
 * times. Refused changes must ask nothing and leave the links alone.
 */
#include "network/NetworkFixture.h"

#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Compares addresses without dereferencing node, so it can be asked about a node that the document
// has already destroyed.
bool Holds(const Tpertgra &doc, const Tvertex *node)
{
    const auto &nodes = doc.GetVertices();
    return std::any_of(nodes.begin(), nodes.end(), [node](const auto &each) { return each.get() == node; });
}

// s -a(2)-> v, s -b(10)-> e, and w from its start through m -x(1)-> e.
class ReattachStart : public ::testing::Test
{
protected:
    // workStart decides whether w fits behind v, which is reached on day 2. With 2, w can hang on
    // v and still start on day 2; with 0, it would have to start two days later. aloneOnItsStart
    // gives w a start node of its own, which is left without works once w is moved away.
    void Build(double workStart, bool aloneOnItsStart)
    {
        s = net.node(0);
        v = net.node(2);
        e = net.node(10);
        m = net.node(workStart + 3);
        net.work(s, v, 0, 2);
        net.work(s, e, 0, 10);
        Tvertex *from = aloneOnItsStart ? net.node(workStart) : s;
        w = net.work(from, m, workStart, 3);
        // The row belongs to the work here; a start node rebuilt by an undo is expected on this
        // same row 3.
        w->SetRow(3);
        net.work(m, e, workStart + 3, 1);
        net.work(v, e, 2, 1);
        net.recalculate();
    }

    // Declared before the network, so the recorder is in place before any document call and
    // outlives the document.
    NotifyRecorder messages;
    TestNetwork net;
    Tvertex *s = nullptr;
    Tvertex *v = nullptr;
    Tvertex *e = nullptr;
    Tvertex *m = nullptr;
    Tedge *w = nullptr;
};

TEST_F(ReattachStart, AnsweredNoAStartWithinItsFloatStaysWithoutMoving)
{
    // w starts on day 2 and v is reached on day 2, so the new link needs no change of time and the
    // answer No does not block it.
    Build(2, false);
    messages.answerWith(notify::Answer::No);

    EXPECT_TRUE(net.doc.ReattachWorkStart(w, v));

    EXPECT_EQ(w->GetStartVertex(), v);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 2.0);
    ASSERT_EQ(messages.messages().size(), 1u);
    // The wording, the buttons and the default answer are part of what is checked: with No as
    // default, a dismissed question must not allow times to move.
    const notify::Message &asked = messages.last();
    EXPECT_EQ(asked.text, QStringLiteral("调整工作关系，允许改变开始时间吗？"));
    EXPECT_EQ(asked.caption, QStringLiteral("提示"));
    EXPECT_EQ(asked.icon, notify::Icon::Information);
    EXPECT_EQ(asked.buttons, notify::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, notify::Answer::No);
    EXPECT_TRUE(asked.topmost);
}

TEST_F(ReattachStart, AnsweredNoAStartOutsideItsFloatIsUndone)
{
    // w starts on day 0 but v is reached only on day 2. Keeping the start is impossible behind v,
    // so No must restore both the link to s and day 0.
    Build(0, false);
    messages.answerWith(notify::Answer::No);

    EXPECT_FALSE(net.doc.ReattachWorkStart(w, v));

    EXPECT_EQ(w->GetStartVertex(), s);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 0.0);
}

TEST_F(ReattachStart, AnUndoneStartGetsANewNodeWhenTheOldOneWentAway)
{
    Build(0, true);
    // Taken before the call, so that the final count shows one node removed and one put back, with
    // no extra node left over.
    const int nodes = net.doc.GetVertexCount();
    // No answer queued: the question's default button answers, which is No.

    EXPECT_FALSE(net.doc.ReattachWorkStart(w, v));

    // The old start went away with its only work. The new node may well have its
    // address, so what is asked is that no node is left without works.
    const auto &all = net.doc.GetVertices();
    EXPECT_TRUE(std::none_of(all.begin(), all.end(),
        [](const auto &node) { return node->GetInDegree() + node->GetOutDegree() == 0; }));
    Tvertex *start = w->GetStartVertex();
    // From here on the start is read through w, because the pointer to the former start node may
    // no longer be valid.
    ASSERT_NE(start, v);
    EXPECT_EQ(start->GetRow(), 3);
    EXPECT_DOUBLE_EQ(start->GetTime(), 0.0);
    EXPECT_EQ(start->GetOutDegree(), 1);
    EXPECT_EQ(net.doc.GetVertexCount(), nodes);
}

TEST_F(ReattachStart, AnsweredYesTheTimesFollowTheNewStart)
{
    // Same network as in the undone case, now with leave to move: w shifts from day 0 to day 2,
    // and with its 3 days m moves from day 3 to day 5.
    Build(0, false);
    messages.answerWith(notify::Answer::Yes);

    EXPECT_TRUE(net.doc.ReattachWorkStart(w, v));

    EXPECT_EQ(w->GetStartVertex(), v);
    EXPECT_DOUBLE_EQ(w->GetStartDay(), 2.0);
    EXPECT_DOUBLE_EQ(m->GetTime(), 5.0);
}

TEST(ReattachEnd, AWorkWithANextSegmentIsRefusedWithoutAQuestion)
{
    NotifyRecorder messages;
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *joint = net.node(2);
    Tvertex *b = net.node(5);
    Tvertex *other = net.node(7);
    Tedge *piece = net.work(a, joint, 0, 2);
    // Makes the second work the next segment of piece, so joint lies inside one segmented work.
    // Moving that end would tear the segments apart, hence the refusal before any question.
    piece->RelinkSegment(net.work(joint, b, 2, 3));
    net.recalculate();

    EXPECT_FALSE(net.doc.ReattachWorkEnd(piece, other));
    EXPECT_EQ(piece->GetEndVertex(), joint);
    EXPECT_TRUE(messages.empty());
}

// s -a(5)-> t -c(2)-> f; s -b-> d -y(1)-> g: d is dragged onto t.
class MergeNodes : public ::testing::Test
{
protected:
    // bDuration sets the day of d, while t stays on day 5. With 5 both nodes share a day; with 2,
    // y starts on day 2 and would have to wait for t.
    void Build(double bDuration)
    {
        s = net.node(0);
        t = net.node(5);
        f = net.node(7);
        d = net.node(bDuration);
        g = net.node(bDuration + 1);
        net.work(s, t, 0, 5);
        net.work(t, f, 5, 2);
        b = net.work(s, d, 0, bDuration);
        y = net.work(d, g, bDuration, 1);
        net.work(g, f, bDuration + 1, 0);
        // Row, position and offset get values of their own, so that a node rebuilt by an undo can
        // be told from one with default values.
        d->SetRow(2);
        d->SetPositionMm(TPosition2D(31.0, 42.0));
        d->xOffset = 4.0;
        net.recalculate();
    }

    NotifyRecorder messages;
    TestNetwork net;
    Tvertex *s = nullptr;
    Tvertex *t = nullptr;
    Tvertex *f = nullptr;
    Tvertex *d = nullptr;
    Tvertex *g = nullptr;
    Tedge *b = nullptr;
    Tedge *y = nullptr;
};

TEST_F(MergeNodes, WithinTheFloatTheDraggedNodeGoesAndItsWorksMeetAtTheTarget)
{
    Build(5);
    messages.answerWith(notify::Answer::No);

    EXPECT_TRUE(net.doc.MergeVertices(d, t));

    // Only the address of d is used after the merge, since the node is gone; b and y survive and
    // now meet at t.
    EXPECT_FALSE(Holds(net.doc, d));
    EXPECT_EQ(b->GetEndVertex(), t);
    EXPECT_EQ(y->GetStartVertex(), t);
    EXPECT_DOUBLE_EQ(t->GetTime(), 5.0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("调整工作关系，允许自动修改开始时间吗？"));
    EXPECT_EQ(messages.last().defaultButton, notify::Answer::No);
}

TEST_F(MergeNodes, OutsideTheFloatTheDraggedNodeComesBack)
{
    Build(2);
    messages.answerWith(notify::Answer::No);
    const int nodes = net.doc.GetVertexCount();

    EXPECT_FALSE(net.doc.MergeVertices(d, t));

    // The restored node is looked up through b, as it need not be the object d pointed to. It must
    // carry day 2, row 2, the position and the offset of the former node.
    Tvertex *back = b->GetEndVertex();
    ASSERT_NE(back, t);
    EXPECT_EQ(y->GetStartVertex(), back);
    EXPECT_DOUBLE_EQ(back->GetTime(), 2.0);
    EXPECT_EQ(back->GetRow(), 2);
    EXPECT_DOUBLE_EQ(back->GetPositionMm().x, 31.0);
    EXPECT_DOUBLE_EQ(back->GetPositionMm().y, 42.0);
    EXPECT_DOUBLE_EQ(back->xOffset, 4.0);
    EXPECT_EQ(net.doc.GetVertexCount(), nodes);
    // Just the work from s ends at t again; a 2 here would mean that b was left linked to it.
    EXPECT_EQ(t->GetInDegree(), 1);
}

TEST_F(MergeNodes, ASegmentJointIsNotMergedAndNothingIsAsked)
{
    // The days are those of the successful merge, so the refusal can come only from d being a
    // joint.
    Build(5);
    b->RelinkSegment(y);
    // Guards the setup: the link between b and y must have turned d into a joint before the merge
    // is tried.
    ASSERT_TRUE(d->HasNoDateLabel());

    EXPECT_FALSE(net.doc.MergeVertices(d, t));

    EXPECT_TRUE(Holds(net.doc, d));
    EXPECT_EQ(b->GetEndVertex(), d);
    EXPECT_TRUE(messages.empty());
}

TEST(JoinNodes, JoiningRetimesTheNodeThatStays)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(4);
    Tvertex *c = net.node(0);
    Tvertex *d = net.node(6);
    Tvertex *e = net.node(9);
    net.work(a, b, 0, 4);
    net.work(c, d, 0, 6);
    Tedge *after = net.work(b, e, 4, 3);
    net.recalculate();

    // d is reached on day 6 and b on day 4. The joined node has to wait for the later of its two
    // incoming works, so b moves to day 6 and the work after it starts then too.
    EXPECT_TRUE(net.doc.JoinVertexAndRetime(d, b));

    EXPECT_FALSE(Holds(net.doc, d));
    EXPECT_EQ(b->GetInDegree(), 2);
    EXPECT_DOUBLE_EQ(b->GetTime(), 6.0);
    EXPECT_DOUBLE_EQ(after->GetStartDay(), 6.0);
}

TEST(JoinNodes, SeveralNodesJoinOneTarget)
{
    TestNetwork net;
    Tvertex *target = net.node(0);
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(0);
    Tvertex *unused = net.node(0);
    net.work(target, net.node(1), 0, 1);
    net.work(a, net.node(2), 0, 2);
    net.work(b, net.node(3), 0, 3);
    net.recalculate();

    // The list names a twice and holds a node without works. The repeated entry must do no harm
    // once a has been joined, and the unused node must vanish as well. The target ends with its
    // own work plus those of a and b, three in all.
    net.doc.JoinVerticesInto({a, b, a, unused}, target);

    EXPECT_EQ(target->GetOutDegree(), 3);
    EXPECT_FALSE(Holds(net.doc, a));
    EXPECT_FALSE(Holds(net.doc, b));
    EXPECT_FALSE(Holds(net.doc, unused));
    EXPECT_TRUE(Holds(net.doc, target));
}

TEST(JoinNodes, UnlinkingAWorkClosesTheChain)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tedge *first = net.work(a, net.node(1), 0, 1);
    Tedge *second = net.work(a, net.node(2), 0, 2);
    Tedge *third = net.work(a, net.node(3), 0, 3);
    // New works go to the head of the chain, which therefore runs third, second, first. This puts
    // second in the middle, where unlinking has to bridge its neighbours.
    ASSERT_EQ(a->GetFirstOutEdge(), third);

    EXPECT_TRUE(net.doc.UnlinkOutEdge(a, second));
    EXPECT_EQ(third->GetNextOutEdge(), first);
    EXPECT_EQ(second->GetNextOutEdge(), nullptr);
    EXPECT_EQ(a->GetOutDegree(), 2);
    // A second try finds the work no longer in the chain and reports false.
    EXPECT_FALSE(net.doc.UnlinkOutEdge(a, second));
    // The work is no longer in the document's graph; give it back to the store's owner.
    net.doc.TakeEdge(second);
}

} // namespace
