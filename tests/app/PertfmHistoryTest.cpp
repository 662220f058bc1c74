/*
 * Drives a project window's undo history from outside: the document is changed, a snapshot is
 * pushed, and the recorded steps, the current position and the auto-saved titles are compared. The
 * fixture shows a window on a small project and replaces the history's file writer with one that
 * keeps titles in memory. Position 0 is the newest step and grows towards older ones, so Undo adds
 * one and Redo takes one away. Undo and Redo put another document object into the window, so
 * pointers into the document must be fetched again afterwards. Auto-saves run beside the test's
 * thread; WaitUntilIdle comes before their results are read.
 */
#include "PertfmFixture.h"

#include "app/PertbakListCtr.h"
#include "dialogs/settings/FmProgress.h"
#include "network/PertgraTestAccess.h"
#include "tools/SelectCmd.h"
#include "tools/SelectionEdits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <future>
#include <thread>

namespace {

// The main window with its auto-save throttle: while it runs no auto-save starts.
class ThrottlingHost : public FakeHost
{
public:
    // A granted turn starts the throttle again, so one reset of throttleRunning lets a single
    // auto-save through.
    bool TakeAutoSaveTurn() override
    {
        // Refused turns count too, which lets a test tell "asked and refused" from "never asked".
        ++turnsAsked;
        if (throttleRunning)
            return false;
        throttleRunning = true;
        return true;
    }

    // On from the start, so the snapshot recorded in SetUp writes nothing.
    bool throttleRunning = true;
    int turnsAsked = 0;
};

// Records the drags the select tool hands on.
class RecordingDrags : public TSelectionEdits
{
public:
    void SelectWorksInRect(Tpertgra &, const TPosition2D &, const TPosition2D &) override { }
    // Reports success but leaves the document alone: a finished gesture shows only in the count.
    bool ApplyDrag(Tpertgra &, Tedge *, const TPosition2D &, const TPosition2D &) override
    {
        ++drags;
        return true;
    }
    std::vector<Tedge *> GetSelectedWorks(const Tpertgra &document) override { return document.GetNetworkSelection(); }

    int drags = 0;
};

// A shown project window on the small project with its real history, its first
// snapshot recorded as on opening; auto-saves go to memory.
class ProjectWindowHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ini.set(QStringLiteral("ShowScrEmf"), QStringLiteral("0"));
        window = std::make_unique<Tpertfm>(&host, MakeSmallProject(1));
        window->resize(800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Called while the test's thread goes on, so written is read only once the history is
        // idle.
        History().SetWriter([this](const Tpertgra &snapshot) {
            written.push_back(snapshot.GetTitle());
            return true;
        });
        // Runs between two looks at a running auto-save; yielding keeps the waits short.
        History().SetPollPause([] { std::this_thread::yield(); });
        window->Refresh();
        window->PushSnapshot();
        // A marked document is recorded even when unchanged, so the mark is cleared to let each
        // test start from a document that PushSnapshot would pass over.
        window->GetDocument()->SetModified(false);
    }
    // A tool set by a test is a local of its body and is gone by now, while the window still lives
    // and can reach the host.
    void TearDown() override { host.currentTool = nullptr; }

    TPertbakListCtr &History() { return window->GetHistory(); }
    Tpertgra &Document() { return *window->GetDocument(); }
    // A change of the document as a tool would report it.
    void Change(const QString &title)
    {
        Document().SetTitle(title);
        window->Refresh();
        // The new title makes the document differ from the newest snapshot, which is what gets it
        // recorded.
        window->PushSnapshot();
    }
    QPoint OnScreen(const TPosition2D &world) const
    {
        const TPosition2D point = window->WorldToScreen(world);
        return QPoint(int(point.x), int(point.y));
    }
    void Send(QEvent::Type type, Qt::MouseButtons buttons, QPoint pos, Qt::KeyboardModifiers modifiers = {})
    {
        // Qt reports no causing button for a move; buttons holds what is still down after the
        // event, hence none on a release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(pos), window->GetPaintBox()->mapToGlobal(QPointF(pos)), button, buttons,
            modifiers);
        QApplication::sendEvent(window->GetPaintBox(), &event);
    }
    void Click(QPoint pos, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseMove, Qt::NoButton, pos, modifiers);
        Send(QEvent::MouseButtonPress, Qt::LeftButton, pos, modifiers);
        Send(QEvent::MouseButtonRelease, Qt::NoButton, pos, modifiers);
    }

    const dpi::ScopedScreenDpi screenDpi {96};
    FakeIni ini;
    ini::ScopedIniBackend iniBackend {&ini};
    ThrottlingHost host;
    // Declared after the host and the settings it uses, so it is destroyed before them.
    std::unique_ptr<Tpertfm> window;
    std::vector<QString> written;
};

} // namespace

// The throttle holds back the file, not the step: "throttled" is recorded as the second snapshot
// and never written. The next change takes the free turn, writes only its own title and leaves the
// throttle running again.
TEST_F(ProjectWindowHistory, ARecordedChangeStartsAnAutoSaveOnlyWhenTheThrottleIsOff)
{
    ASSERT_EQ(History().GetCount(), 1);
    Change(QStringLiteral("throttled"));
    History().WaitUntilIdle();
    EXPECT_EQ(History().GetCount(), 2);
    EXPECT_TRUE(written.empty());

    host.throttleRunning = false;
    Change(QStringLiteral("saved"));
    History().WaitUntilIdle();
    EXPECT_EQ(written, std::vector<QString> {QStringLiteral("saved")});
    EXPECT_TRUE(host.throttleRunning);
}

TEST_F(ProjectWindowHistory, AnUnchangedDocumentRecordsNothingAndStartsNoAutoSave)
{
    host.throttleRunning = false;
    // Counted from here, as opening may have asked already.
    const int asked = host.turnsAsked;
    window->PushSnapshot();
    EXPECT_EQ(History().GetCount(), 1);
    // The comparison comes before the throttle: with nothing to record the host is not even asked.
    EXPECT_EQ(host.turnsAsked, asked);
    EXPECT_FALSE(History().IsBusy());
    EXPECT_FALSE(Document().IsModified());

    // Marked modified it is recorded all the same.
    Document().SetModified(true);
    window->PushSnapshot();
    EXPECT_EQ(History().GetCount(), 2);
    History().WaitUntilIdle();
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(ProjectWindowHistory, UndoAndRedoBringBackEachStepWithItsViewAndRecordNothing)
{
    const QString opened = Document().GetTitle();
    Change(QStringLiteral("changed"));
    // The view is switched after the change, as the view commands do: a step of its own.
    window->RunEdit([this] {
        Document().SetViewMode(TViewMode::TimeScaledNetwork);
        Document().Refresh();
        window->Refresh();
    });
    ASSERT_EQ(History().GetCount(), 3);
    const Tpertgra *before = &Document();
    // A value no step expects, so the 0 after the first undo must have been set by that undo.
    host.viewCombo = -1;

    // Three snapshots are walked from position 0 to 2 and back: the undos reach the title change
    // and then the opened project, the redos return to the title change and then to the switched
    // view. A null title stands for the opened one, and viewMode is the number used in the file.
    const struct
    {
        bool undo;
        const char *title;
        int viewMode;
        int viewCombo;
        int position;
    } steps[] = {
        {true, "changed", 1, 0, 1},
        {true, nullptr, 1, 0, 2},
        {false, "changed", 1, 0, 1},
        {false, "changed", 5, 1, 0},
    };
    for (const auto &step : steps) {
        if (step.undo)
            window->Undo();
        else
            window->Redo();
        const QString title = step.title ? QString::fromUtf8(step.title) : opened;
        EXPECT_EQ(Document().GetTitle(), title) << step.position;
        EXPECT_EQ(Document().GetViewMode(), ViewModeFromFile(step.viewMode)) << step.position;
        // The header must follow to the new document, since the one it pointed to has been
        // replaced.
        EXPECT_EQ(window->GetHeader()->GetDocument(), &Document()) << step.position;
        EXPECT_EQ(host.viewCombo, step.viewCombo) << step.position;
        EXPECT_EQ(History().GetCount(), 3) << step.position;
        EXPECT_EQ(History().GetPosition(), step.position);
    }
    // Back at the newest step the content is the same, but the object is a different one.
    EXPECT_NE(&Document(), before);
    EXPECT_TRUE(written.empty());
}

// The step brought back measures the texts the window's document measured before: the
// widths its passes remembered, on the same helpers.
TEST_F(ProjectWindowHistory, UndoAndRedoHandTheRememberedWidthsToTheStepTheyBringBack)
{
    Change(QStringLiteral("changed"));
    // The pass fills the widths, so they are looked at only after it has ended.
    ASSERT_TRUE(Document().WaitForGeometryPass());
    std::vector<TMeasuredWidths> &widths = TPertgraTestAccess::PassWidths(Document());
    // A font may be listed with no text measured yet; the first with one will do.
    const auto measured = std::find_if(
        widths.begin(), widths.end(), [](const TMeasuredWidths &font) { return !font.widths.isEmpty(); });
    ASSERT_NE(measured, widths.end());
    // Copied out, because the undo below replaces the document that owns the list.
    const TPlatformFont font = measured->font;
    const int dpi = measured->dpi;
    const QString text = measured->widths.begin().key();
    // Planted: only a pass that started from these widths answers with it.
    const int planted = measured->widths.value(text) + 1000;
    measured->widths.insert(text, planted);
    const TPassShares *helpers = TPertgraTestAccess::Shares(Document());
    // The redo must pass on what the undo handed over, so the widths have to survive two
    // replacements.
    for (const bool undo : {true, false}) {
        if (undo)
            window->Undo();
        else
            window->Redo();
        ASSERT_TRUE(Document().WaitForGeometryPass());
        EXPECT_EQ(TPertgraTestAccess::Shares(Document()), helpers) << undo;
        // Stays 0 when no entry has the same font and resolution, which can't equal the planted
        // width.
        int answered = 0;
        for (const TMeasuredWidths &kept : TPertgraTestAccess::PassWidths(Document()))
            if (kept.font.measuresLike(font) && kept.dpi == dpi)
                answered = kept.widths.value(text);
        EXPECT_EQ(answered, planted) << undo;
    }
}

// The document an undo or a redo replaces goes to the disposer's thread only once its
// geometry pass has ended: a pass held back on it finishes on the document it began
// on, and the window goes on with the step it stepped to.
TEST_F(ProjectWindowHistory, AReplacedDocumentIsFreedAfterItsPassEnds)
{
    const QString opened = Document().GetTitle();
    Change(QStringLiteral("changed"));
    // With two snapshots this goes to position 1, back to 0 and to 1 again.
    for (const bool undo : {true, false, true}) {
        // Atomic because the hook counts on the pass's thread. The hook holds a reference to it,
        // so the wait for the replaced documents has to finish before this round ends.
        std::atomic<int> passes {0};
        Document().SetGeometryPassHook([&passes] {
            // Holds the pass long enough that the step usually happens while it still runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++passes;
        });
        Document().Refresh();
        // The pass may be over already; the count is checked only when it was seen running.
        const bool running = Document().IsGeometryPassRunning();
        if (undo)
            window->Undo();
        else
            window->Redo();
        window->WaitForReplacedDocuments();
        if (running)
            EXPECT_EQ(passes.load(), 1);
        EXPECT_EQ(Document().GetTitle(), undo ? opened : QStringLiteral("changed"));
        EXPECT_EQ(window->GetHeader()->GetDocument(), &Document());
    }
}

// There is neither an older nor a newer step, so both commands must leave the very same object in
// place.
TEST_F(ProjectWindowHistory, WithOneSnapshotUndoKeepsTheDocument)
{
    const Tpertgra *opened = &Document();
    window->Undo();
    window->Redo();
    EXPECT_EQ(&Document(), opened);
}

TEST_F(ProjectWindowHistory, AnUndoBetweenTheTwoClicksOfACtrlGestureEditsNothing)
{
    TSelectCmd tool;
    RecordingDrags drags;
    tool.SetSelectionEdits(drags);
    host.currentTool = &tool;
    Change(QStringLiteral("changed"));
    Document().WaitForGeometryPass();
    // Positions are taken by value after the pass, so they stay usable when the undo replaces the
    // document and its vertices.
    const TPosition2D first = Document().GetVertices()[0]->GetPosition();
    const TPosition2D second = Document().GetVertices()[2]->GetPosition();

    Click(OnScreen(first), Qt::ControlModifier);
    ASSERT_EQ(tool.GetClickCount(), 1);
    // Comes after the first click was counted: the tool is halfway through a gesture begun on a
    // document that is now replaced.
    window->Undo();
    Document().WaitForGeometryPass();
    Click(OnScreen(second));
    EXPECT_EQ(drags.drags, 0);
    // Still the opened project and the change; the broken gesture added no step.
    EXPECT_EQ(History().GetCount(), 2);
}

TEST_F(ProjectWindowHistory, ClosingWhileTheAutoSaveRunsWaitsForTheFile)
{
    // Fulfilled from the poll pause, so the write can't end before closing has begun to wait for
    // it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool finished = false;
    History().SetWriter([&](const Tpertgra &) {
        // Bounded, so a close that never polls ends in a failed check instead of hanging.
        released.wait_for(std::chrono::seconds(30));
        finished = true;
        return true;
    });
    std::vector<QString> shown;
    History().SetPollPause([&] {
        if (shown.empty()) {
            // The writer is still blocked at the first poll, so a progress window found here is on
            // screen during the wait.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (dynamic_cast<TfmProgress *>(widget) && widget->isVisible())
                    shown.push_back(widget->windowTitle());
            release.set_value();
        }
        std::this_thread::yield();
    });
    host.throttleRunning = false;
    Change(QStringLiteral("changed"));
    // An unmarked project closes without the question whether to save.
    Document().SetModified(false);
    ASSERT_TRUE(History().IsBusy());

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(History().IsBusy());
    EXPECT_EQ(shown, std::vector<QString> {QStringLiteral("关闭中...")});
}

TEST_F(ProjectWindowHistory, AnEditRecordsOneStepOnlyWhenTheProjectChangedAndKeepsTheMarkOtherwise)
{
    // Each command runs as an edit of the window, from an unmarked project.
    const struct
    {
        const char *name;
        std::function<void(Tpertfm &window)> command;
        int steps;
        bool marked;
    } cases[] = {
        {"a dialog confirmed unchanged marks the project", [](Tpertfm &window) { window.GetDocument()->SetModified(true); },
            0, false},
        {"a change", [](Tpertfm &window) { window.GetDocument()->SetTitle(QStringLiteral("changed")); }, 1, true},
        {"a change made in two nested edits is one step",
            [](Tpertfm &window) {
                // The inner edit ends first but must leave recording to the outer one; otherwise
                // "inner" would become a step and the count would be 2.
                window.RunEdit([&window] { window.GetDocument()->SetTitle(QStringLiteral("inner")); });
                window.GetDocument()->SetTitle(QStringLiteral("outer"));
            },
            1, true},
        {"a change and its return", [](Tpertfm &window) {
             const QString title = window.GetDocument()->GetTitle();
             window.GetDocument()->SetTitle(QStringLiteral("for a moment"));
             // The project is compared as it stands when the edit ends, so the title in between
             // leaves neither a step nor a mark.
             window.GetDocument()->SetTitle(title);
         },
            0, false},
    };
    for (const auto &c : cases) {
        // Called again by hand to give each case a new window and history, so no step or mark
        // carries over.
        SetUp();
        const int steps = History().GetCount();
        window->RunEdit([this, &c] { c.command(*window); });
        EXPECT_EQ(History().GetCount() - steps, c.steps) << c.name;
        EXPECT_EQ(History().GetPosition(), 0) << c.name;
        EXPECT_EQ(Document().IsModified(), c.marked) << c.name;
        if (c.steps == 1) {
            window->Undo();
            EXPECT_EQ(Document().GetTitle(), History().GetSnapshot(1)->GetTitle()) << c.name;
            // The undo is no step of its own.
            window->RunEdit([] {});
            // Had the empty edit recorded the restored document, it would be the newest step and
            // the position 0.
            EXPECT_EQ(History().GetPosition(), 1) << c.name;
        }
    }
}

// The exception passes through RunEdit to the caller, but the changes made before it are recorded
// first, so "half done" can still be undone.
TEST_F(ProjectWindowHistory, AnEditThatFailsKeepsWhatItChangedAsAStep)
{
    const int steps = History().GetCount();
    EXPECT_THROW(window->RunEdit([this] {
        Document().SetTitle(QStringLiteral("half done"));
        throw std::runtime_error("failed");
    }),
        std::runtime_error);
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(History().GetSnapshot(0)->GetTitle(), QStringLiteral("half done"));
}
