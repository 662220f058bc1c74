/*
 * Checks that changing a document, or reading its laid-out works, waits until a running geometry
 * pass has ended. A hook blocks the pass on a promise, the call under test runs on the main
 * thread, and a second thread releases the promise after a short delay. For changes, a value read
 * just before the release must still be the old one; for reads, the release must have happened by
 * the time the call returns. The calls are listed in two tables, and each entry runs on a scene of
 * its own, so no entry sees the changes of another.
 */
#include "NetworkFixture.h"

#include "model/PertTime_out.h"
#include "model/PertgraSet.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A -> B -> C with a parallel D on row 2, laid out in the time-scaled network, with
// one rest period.
struct Scene
{
    // A, B and C fill the nine days without a gap: 3 + 2 + 4. D starts on day 3, takes one day and
    // ends at the node of day 9, so it has five days to spare.
    Scene()
    {
        n0 = net.node(0);
        n1 = net.node(3);
        n2 = net.node(5);
        n3 = net.node(9);
        a = net.work(n0, n1, 0, 3, QStringLiteral("A"));
        net.work(n1, n2, 3, 2, QStringLiteral("B"));
        net.work(n2, n3, 5, 4, QStringLiteral("C"));
        d = net.work(n1, n3, 3, 1, QStringLiteral("D"));
        d->SetRow(2);
        net.recalculate();
        // The rest period covers the second day, inside work A. It gives the case that compresses
        // rest days something to compress.
        AddRestPeriod(net.doc, Ttimeintval(start() + 1, start() + 2));
        // The view mode case switches to the plain time-scaled network, so the scene has to start
        // in a different mode for that change to show.
        net.doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
        net.doc.Relayout();
        // Lets the first pass finish, so that the starting values are read from a settled layout
        // and the only pass running later is the one a test holds.
        net.doc.WaitForGeometryPass();
    }

    double start() const { return net.startDate(); }

    TestNetwork net;
    Tvertex *n0 = nullptr;
    Tvertex *n1 = nullptr;
    Tvertex *n2 = nullptr;
    Tvertex *n3 = nullptr;
    Tedge *a = nullptr;
    Tedge *d = nullptr;
};

// One change of the document with a probe that shows whether it has taken place. The probe runs on
// the second thread while the operation is blocked, so it should only read, and it must pick a
// value that this operation really alters.
struct GuardCase
{
    const char *name;
    // Something of the document that the operation changes, read as a number.
    std::function<double(Scene &)> probe;
    std::function<void(Scene &)> operation;
};

// Holds a geometry pass, runs the operation, and lets the pass go a while later;
// returns what the probe read just before the pass was let go.
double ProbeWhileThePassIsHeld(Scene &scene, const GuardCase &c)
{
    // The release has to come from another thread: the operation blocks this one until the pass
    // ends, and the pass cannot end before the promise is set.
    std::promise<void> release;
    // The closure takes a shared_future because a plain future cannot be copied, and a
    // std::function needs a copyable target.
    scene.net.doc.SetGeometryPassHook([held = release.get_future().share()] { held.wait(); });
    // Starts the pass that then blocks in the hook.
    scene.net.doc.UpdateEdgePositions(scene.net.doc.GetTopOrigin());
    // The pass already started is meant to stay held. Taking the hook away means that passes
    // started by the operation itself run without it.
    scene.net.doc.SetGeometryPassHook({});
    double seen = 0.0;
    std::thread releaser([&] {
        // Gives the operation time to reach its wait. One that did not wait would normally have
        // changed the document by the end of the delay, and the probe would read the new value.
        std::this_thread::sleep_for(50ms);
        // The probe must come before the release. Once the promise is set the operation may go on,
        // and the probe would race with it or read the changed value.
        seen = c.probe(scene);
        release.set_value();
    });
    c.operation(scene);
    // After the join, the value written by the other thread can be read without a race, and the
    // promise and the local variables are no longer used by it.
    releaser.join();
    // The operation may have started a new pass, so this one is awaited too before the caller
    // probes the result.
    EXPECT_TRUE(scene.net.doc.WaitForGeometryPass());
    return seen;
}

// Works on a copy of the settings, so the document itself keeps its row height until the caller
// passes the result to it.
TPertgraSet TallerRows(const Tpertgra &doc)
{
    TPertgraSet settings = doc.Settings();
    settings.ShowStyle.RowHeight += 20;
    return settings;
}

// Each operation is given arguments that make its probe differ afterwards, or the last check of
// the test fails. The zoom and scale cases count the axis intervals, because setting a scale for a
// range adds one. The row cases follow work D, which starts in row 2, so rows inserted or deleted
// above it change its row number. The points for the two cases by y lie half a row and one and a
// half rows below the top origin.
const GuardCase Cases[] = {
    {"zoom in", [](Scene &t) { return double(t.net.doc.GetTimeAxis().Intervals.size()); },
        [](Scene &t) { t.net.doc.ZoomIn(t.start(), t.start() + 4, 30); }},
    {"zoom out", [](Scene &t) { return double(t.net.doc.GetTimeAxis().Intervals.size()); },
        [](Scene &t) { t.net.doc.ZoomOut(t.start(), t.start() + 4, 30); }},
    {"zoom level", [](Scene &t) { return double(t.net.doc.GetTimeAxis().Intervals.size()); },
        [](Scene &t) { t.net.doc.ZoomToLevel(t.start(), t.start() + 4, 2); }},
    {"scale", [](Scene &t) { return double(t.net.doc.GetTimeAxis().Intervals.size()); },
        [](Scene &t) { t.net.doc.SetScaleAt(t.start(), t.start() + 4, 9.0); }},
    {"compressed period", [](Scene &t) { return double(t.net.doc.GetTimeAxis().Intervals.size()); },
        [](Scene &t) { t.net.doc.CompressTimeInterval(t.start() + 1, t.start() + 2, 1); }},
    {"compressed rest days", [](Scene &t) { return double(t.net.doc.GetTimeAxis().Intervals.size()); },
        [](Scene &t) { t.net.doc.SetRestPeriodsExpanded(false); }},
    {"taller rows", [](Scene &t) { return t.net.doc.GetRowHeight(); },
        [](Scene &t) { t.net.doc.IncreaseRowHeight(10); }},
    {"lower rows", [](Scene &t) { return t.net.doc.GetRowHeight(); },
        [](Scene &t) { t.net.doc.DecreaseRowHeight(10); }},
    {"inserted rows", [](Scene &t) { return double(t.d->GetRow()); }, [](Scene &t) { t.net.doc.InsertRows(1, 2); }},
    {"deleted row", [](Scene &t) { return double(t.d->GetRow()); },
        [](Scene &t) { t.net.doc.DeleteRows(1, 1, nullptr); }},
    {"row inserted at y", [](Scene &t) { return double(t.d->GetRow()); },
        [](Scene &t) { t.net.doc.InsertRowAtY(int(t.net.doc.GetTopOrigin() + t.net.doc.GetRowHeight() / 2)); }},
    {"row deleted at y", [](Scene &t) { return double(t.d->GetRow()); },
        [](Scene &t) { t.net.doc.DeleteRowAtY(int(t.net.doc.GetTopOrigin() + t.net.doc.GetRowHeight() * 1.5)); }},
    {"empty rows removed", [](Scene &t) { return double(t.d->GetRow()); },
        [](Scene &t) { t.net.doc.RemoveEmptyRows(1, 1); }},
    {"work to row", [](Scene &t) { return double(t.d->GetRow()); }, [](Scene &t) { t.net.doc.MoveWorkToRow(t.d, 4); }},
    {"node time", [](Scene &t) { return t.n2->GetTime(); }, [](Scene &t) { t.net.doc.SetVertexTime(t.n2, 6); }},
    {"work start", [](Scene &t) { return t.a->GetStartDay(); }, [](Scene &t) { t.net.doc.MoveWorkStart(t.a, 1, 2); }},
    {"all times", [](Scene &t) { return t.n1->GetTime(); }, [](Scene &t) { t.net.doc.ShiftAllTimes(2); }},
    {"moved node", [](Scene &t) { return t.n2->GetTime(); }, [](Scene &t) { t.net.doc.MoveVertexTime(t.n2, 7); }},
    {"moved works", [](Scene &t) { return t.n3->GetTime(); }, [](Scene &t) { t.net.doc.MoveWorkSetToDate({t.d}, 6); }},
    {"settings", [](Scene &t) { return t.net.doc.GetRowHeight(); },
        [](Scene &t) { t.net.doc.SetPertgraSet(TallerRows(t.net.doc)); }},
    {"show style", [](Scene &t) { return t.net.doc.GetRowHeight(); },
        [](Scene &t) {
            // The style is edited as a copy, and only SetShowStyle touches the document. The probe
            // therefore still finds the old height while that call waits.
            TPertShowStyle style = t.net.doc.GetShowStyle();
            style.RowHeight += 20;
            t.net.doc.SetShowStyle(style);
        }},
    {"document record", [](Scene &t) { return t.net.doc.GetStartDate(); },
        [](Scene &t) {
            ::pertgra record = t.net.doc.GetPertgraRecord();
            record.projectStart += 10;
            t.net.doc.SetPertgraRecord(record);
        }},
    {"members", [](Scene &t) { return t.net.doc.GetRowHeight(); },
        [](Scene &t) {
            // A second document carries the taller rows. Preparing it leaves the scene's document
            // as it was, so AssignMembers is the only step that has to wait.
            Tpertgra other;
            other.SetPertgraSet(TallerRows(t.net.doc));
            t.net.doc.AssignMembers(other);
        }},
    {"view mode", [](Scene &t) { return double(t.net.doc.GetViewMode()); }, [](Scene &t) { t.net.doc.SetViewMode(TViewMode::TimeScaledNetwork); }},
    {"calendar", [](Scene &t) { return t.net.doc.GetCalendar().GetStartDate(); },
        [](Scene &t) {
            TPrjCalendar calendar = t.net.doc.GetCalendar();
            calendar.SetStartDate(t.start() + 3);
            t.net.doc.SetCalendar(calendar);
        }},
    {"start date", [](Scene &t) { return t.net.doc.GetCalendar().GetStartDate(); },
        [](Scene &t) { t.net.doc.SetCalendarStartDate(t.start() + 3); }},
    {"hours per day", [](Scene &t) { return double(t.net.doc.GetCalendar().GetHoursPerDay()); },
        [](Scene &t) { t.net.doc.SetHoursPerDay(8); }},
    {"rest days", [](Scene &t) { return double(t.net.doc.GetRestDays().Intervals().size()); },
        [](Scene &t) {
            // Two periods replace the scene's single one, so that the number of intervals changes.
            // Replacing it with just one other period would leave the count the same and the case
            // would prove nothing.
            TPertTime_out rest;
            rest.Append(Ttimeintval(t.start() + 6, t.start() + 7));
            rest.Append(Ttimeintval(t.start() + 8, t.start() + 9));
            t.net.doc.SetRestPeriods(rest);
        }},
    {"origin", [](Scene &t) { return t.net.doc.GetOrigin().x; },
        [](Scene &t) { t.net.doc.SetNetworkOrigin(t.net.doc.GetOrigin().x + 40, t.net.doc.GetOrigin().y); }},
    {"band column", [](Scene &t) { return t.net.doc.GetBandColumnWidth(); },
        [](Scene &t) { t.net.doc.SetBandColumnWidth(t.net.doc.GetBandColumnWidth() + 12); }},
    // Edits of works and nodes, which the pass lays out.
    {"work duration", [](Scene &t) { return t.a->GetDuration(); },
        [](Scene &t) { t.a->SetDuration(4, t.net.doc, false); }},
    {"work start day", [](Scene &t) { return t.d->GetStartDay(); }, [](Scene &t) { t.d->SetStartDay(5, t.net.doc); }},
    {"progress", [](Scene &t) { return t.d->GetWorkData()->GetFinishRatio(); },
        [](Scene &t) { t.net.doc.SetProgressFrom(t.d, 0.5); }},
    {"detached work start", [](Scene &t) { return double(t.n1->GetOutDegree()); },
        [](Scene &t) { t.net.doc.DetachWorkStart(t.d); }},
};

// One read of the laid-out works. The function returns nothing, because the test looks only at
// when the read comes back, not at what it found.
struct ReadCase
{
    const char *name;
    std::function<void(const Tpertgra &)> read;
};

// Reads of what the pass writes: the works' lines, labels and legs.
const ReadCase Reads[] = {
    {"work at point", [](const Tpertgra &doc) { doc.GetWorkAtPoint(doc.GetOrigin()); }},
    {"end line at point",
        [](const Tpertgra &doc) {
            TPosition2D at = doc.GetOrigin();
            QString token;
            doc.GetWorkEndLineAtPoint(at, token);
        }},
    {"occupied span", [](const Tpertgra &doc) { doc.IsRowSpanOccupied(0, 1000, 0, 0, nullptr); }},
    {"occupied by others", [](const Tpertgra &doc) { doc.IsRowSpanOccupiedByOthers(0, 1000, 0, 0, {}); }},
};

} // namespace

// Every change of what the geometry pass reads waits for the running pass: while
// the pass is held, the document still shows the value from before the change.
TEST(PertgraPassGuard, EveryChangeOfThePassInputsWaitsForTheRunningPass)
{
    for (const GuardCase &c : Cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the operation alters the scene and the next case needs
        // the original values.
        Scene scene;
        const double before = c.probe(scene);
        // An exact comparison is right here: the same unchanged value is read twice, with no
        // arithmetic between.
        EXPECT_EQ(ProbeWhileThePassIsHeld(scene, c), before);
        // Without this check an operation that does nothing would pass, since its probe shows the
        // old value whether or not it waited.
        EXPECT_NE(c.probe(scene), before) << "the operation changed nothing";
    }
}

// The hit and row tests read the works' geometry only once the running pass has
// placed every work.
TEST(PertgraPassGuard, ReadsOfTheLaidOutWorksWaitForTheRunningPass)
{
    for (const ReadCase &c : Reads) {
        SCOPED_TRACE(c.name);
        Scene scene;
        std::promise<void> release;
        scene.net.doc.SetGeometryPassHook([held = release.get_future().share()] { held.wait(); });
        scene.net.doc.UpdateEdgePositions(scene.net.doc.GetTopOrigin());
        scene.net.doc.SetGeometryPassHook({});
        // Atomic because this thread reads the flag before the join, while the other thread may
        // still be running.
        std::atomic<bool> released {false};
        std::thread releaser([&] {
            std::this_thread::sleep_for(50ms);
            // Set before the promise, so a read that waited for the pass is certain to find it
            // true. In the other order the pass could end and the read return before the flag was
            // written.
            released = true;
            release.set_value();
        });
        c.read(scene.net.doc);
        // Has to stand before the join; after it the flag would be true even for a read that had
        // not waited.
        EXPECT_TRUE(released);
        releaser.join();
        // Makes sure that the pass is over before the scene it works on is destroyed at the end of
        // the loop body.
        EXPECT_TRUE(scene.net.doc.WaitForGeometryPass());
    }
}
