// The walk that starts the works after a node whose time moved: the same times as
// the checked start setter calling itself once per work it moves, and on a long
// chain within a small stack.

#include "foundation/LcNumbers.h"
#include "model/Workdata.h"
#include "network/NetworkFixture.h"
#include "network/RandomNetwork.h"
#include "platform/DateTime.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// The setter and the duration change as they called themselves, one call a work:
// the reference the walk must match.
namespace reference {

// Declared ahead because the two functions call each other: a moved start updates the end node,
// which starts the following works.
int SetStartDateChecked(Tedge &work, double date, Tpertgra &document, QString &message);

// The end node's time is taken from its incoming works before its date is read, so the works after
// it start from the new time. Each of them is followed to its end before the next one begins. A
// refusal further down is dropped with its message and does not stop the others.
void UpdateEndVertexTime(Tedge &work, Tpertgra &document)
{
    Tvertex *end = work.GetEndVertex();
    if (!end)
        return;
    end->UpdateTimeFromInEdges();
    const double date = document.GetVertexDate(*end);
    for (Tedge *next = end->GetFirstOutEdge(); next; next = next->GetNextOutEdge()) {
        QString message;
        SetStartDateChecked(*next, date, document, message);
    }
}

int SetStartDateChecked(Tedge &work, double date, Tpertgra &document, QString &message)
{
    const TPrjCalendar calendar = document.GetCalendar();
    const double day = calendar.DateToProjectDay(date);
    // Stored before the comparison below, because a date within rest days can give the same
    // project day and still need a new offset.
    if (work.GetWorkData()->noRestDays)
        work.GetWorkData()->EditExtras().startOffset = date - calendar.ProjectDayToDate(day, 1);
    if (SameDouble(day, work.GetStartDay(), 8))
        return 1;
    Tvertex *start = work.GetStartVertex();
    // A start node that belongs to this work alone is moved itself. If the parent work does not
    // accept the change, the old date is put back and the parent updated once more; the result is
    // still 1.
    if (start && start->GetInDegree() == 0 && start->GetOutDegree() == 1) {
        const double oldDate = calendar.ProjectDayToDate(work.GetStartDay(), 1);
        document.MoveVertexToDate(start, date);
        if (!document.UpdateParentWork()) {
            document.MoveVertexToDate(start, oldDate);
            document.UpdateParentWork();
        }
    } else {
        // Checked before anything is assigned, so a refused day leaves the start as it was and the
        // caller gets the message.
        if (work.CheckStartDay(day, message) == 0)
            return 0;
        const double oldFinish = work.GetFinishDay();
        work.AssignStartDay(day);
        if (const Tvertex *end = work.GetEndVertex()) {
            const double newFinish = work.GetFinishDay();
            const double endTime = end->GetTime();
            // This return also skips the members and container spans below, and the walk has to
            // agree with that too.
            if (SameDouble(newFinish, endTime, 8))
                return 1;
            // When the end node is at 10 and the finish goes from 6 to 8, another work holds the
            // node and nothing has to follow. A finish going from 10 to 8 or from 8 to 12 does
            // reach the node.
            if (!(oldFinish < endTime && newFinish < endTime))
                UpdateEndVertexTime(work, document);
        }
    }
    if (work.CanMoveMembers(document))
        work.MoveMembersTo(document, work.GetStartDay());
    work.UpdateContainerSpans(document);
    return 1;
}

void SetDuration(Tedge &work, double duration, Tpertgra &document)
{
    if (std::abs(duration - work.GetDuration()) < datetime::OneMillisecond)
        return;
    // Read before the duration changes. The new finish is read only after the start has been
    // clamped, since clamping can move it.
    const double oldFinish = work.GetFinishDay();
    work.AssignDuration(duration);
    document.ComputeEventTimes();
    work.ClampStartToFloat();
    const double newFinish = work.GetFinishDay();
    if (const Tvertex *end = work.GetEndVertex()) {
        const double endTime = end->GetTime();
        if (!SameDouble(newFinish, endTime, 8)) {
            if (!(oldFinish < endTime && newFinish < endTime))
                UpdateEndVertexTime(work, document);
            // Runs whenever the finish and the node differ, even if the following works were left
            // alone.
            document.ComputeNodeTimes();
        }
    }
    work.UpdateContainerSpans(document);
}

} // namespace reference

// A new duration and a checked start on random works of random networks: the walk
// leaves what the setter calling itself leaves, bit for bit.
TEST(EdgeStartWalk, MatchesTheSetterCallingItselfOnRandomNetworks)
{
    const double durations[] = {0, 0.5, 1, 3, 7, 12.25};
    // A fixed seed makes each run repeat the same rounds, so a reported round number can be
    // reproduced.
    std::mt19937 random(20261217);
    for (int round = 0; round < 400; ++round) {
        const unsigned seed = unsigned(random());
        // Both nets are built from the same seed because the works are changed in place. The same
        // index then picks the matching work in each.
        TestNetwork ref;
        TestNetwork net;
        BuildRandomNetwork(ref, seed);
        BuildRandomNetwork(net, seed);
        const std::size_t workCount = WorksOf(ref.doc).size();
        const std::size_t which = random() % workCount;
        const bool byStart = random() % 3 == 0;
        // Start dates lie 0 to 5 days after the project's start, so some moves are refused or
        // change nothing; durations include zero and fractions.
        const double value = byStart ? ref.startDate() + double(random() % 6) : durations[random() % std::size(durations)];
        Tedge &a = *WorksOf(ref.doc)[which];
        Tedge &b = *WorksOf(net.doc)[which];
        const std::string where = "round " + std::to_string(round);
        if (byStart) {
            QString refMessage;
            QString message;
            // Only this branch has a result and a message to compare; the times are compared for
            // both.
            const int refResult = reference::SetStartDateChecked(a, value, ref.doc, refMessage);
            EXPECT_EQ(b.SetStartDateChecked(value, net.doc, message), refResult) << where;
            EXPECT_EQ(message, refMessage) << where;
        } else {
            reference::SetDuration(a, value, ref.doc);
            b.SetDuration(value, net.doc, true);
        }
        ExpectSameTimes(ref, net, where);
    }
}

// A chain of 200,000 works: the first work's new duration, applied as the work
// dialog applies it, moves every later work within a 256 KB stack.
TEST(EdgeStartWalk, NewDurationRunsDownALongChainWithinASmallStack)
{
    constexpr int works = 200000;
    TestNetwork net;
    std::vector<Tvertex *> nodes {net.node(0.0)};
    for (int i = 0; i < works; ++i) {
        nodes.push_back(net.node(double(i + 1) * 2));
        // Work i runs from day 2i to 2i + 2 without a gap, so a delay of the first reaches each
        // one after it.
        net.work(nodes[std::size_t(i)], nodes.back(), double(i) * 2, 2);
    }
    net.recalculate();
    Tedge *first = nodes[0]->GetFirstOutEdge();
    Tworkdata record;
    record.CopyFrom(*first->GetWorkData());
    // The edit is made in a copy; the work keeps its duration of 2 until the data is applied.
    record.SetDuration(5);
    const double startDate = first->GetStartDate(net.doc.GetCalendar());

    bool applied = false;
    std::unique_ptr<QThread> thread(QThread::create(
        [&] { applied = first->ApplyEditedData(record, startDate, 5, net.doc) == 1; }));
    // Has to be set before the thread starts. Spread over 200,000 works it leaves little more than
    // one byte each, so one nested call per work cannot fit.
    thread->setStackSize(256 * 1024);
    thread->start();
    // Waiting first makes it valid to read the flag that the thread writes.
    ASSERT_TRUE(thread->wait());
    ASSERT_TRUE(applied);

    EXPECT_EQ(first->GetDuration(), 5);
    for (int i = 1; i <= works; ++i)
        ASSERT_EQ(nodes[std::size_t(i)]->GetTime(), double(i) * 2 + 3) << "node " << i;
    for (int i = 1; i < works; ++i)
        ASSERT_EQ(nodes[std::size_t(i)]->GetFirstOutEdge()->GetStartDay(), double(i) * 2 + 3) << "work " << i;
    EXPECT_EQ(net.doc.GetTotalDuration(0), double(works) * 2 + 3);
}

} // namespace
