/*
 * Exercises a bounded undo history of document snapshots, the mark for the saved snapshot, and the
 * auto-save that writes a snapshot on a worker thread. Documents are told apart by title, so a
 * test pushes titled documents, steps back and forward, and compares the titles that come out.
 * Tests of the running save replace the writer with one they can hold back, and set the pause used
 * while waiting. The ring tests keep the default writer and look at the numbered files it leaves
 * in a temporary program folder.
 */
#include "app/PertbakListCtr.h"
#include "dialogs/settings/FmProgress.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<Tpertgra> Titled(const QString &title)
{
    auto document = std::make_unique<Tpertgra>();
    document->SetTitle(title);
    return document;
}

// A null result becomes readable text, so an undo that gives nothing fails a comparison instead of
// crashing the test.
QString TitleOf(const std::unique_ptr<Tpertgra> &document)
{
    return document ? document->GetTitle() : QStringLiteral("<none>");
}

// Pushes unmodified documents with the titles; each differs from the one before.
void PushTitles(TPertbakListCtr &history, std::initializer_list<const char *> titles)
{
    // Neighbouring titles must differ because Push refuses an unmodified document equal to the
    // newest snapshot. A failed ASSERT here leaves only this helper; the calling test goes on.
    for (const char *title : titles) {
        auto document = Titled(QString::fromUtf8(title));
        ASSERT_TRUE(history.Push(*document)) << title;
    }
}

// A writer the test holds back: it tells when it has the snapshot and writes it
// to memory once released.
class HeldWriter
{
public:
    // The returned function captures this object, so the object must outlive the write; tests call
    // WaitUntilIdle before they end. It serves one save only, since a promise can be set, and its
    // future taken, just once.
    TPertbakListCtr::TSnapshotWriter Writer()
    {
        return [this](const Tpertgra &snapshot) {
            entered.set_value();
            // Bounded, so that a fault fails the test instead of hanging it.
            release.get_future().wait_for(std::chrono::seconds(30));
            // Runs on the worker thread, so a test may read the result only after WaitUntilIdle
            // has returned.
            written = WriteProjectFile(snapshot);
            return true;
        };
    }

    std::promise<void> entered;
    std::promise<void> release;
    QByteArray written;
};

} // namespace

// An empty history and one with a single snapshot both answer null. With two or more, a step past
// either end repeats the end snapshot instead.
TEST(SnapshotHistory, WithOneSnapshotUndoAndRedoGiveNothing)
{
    TPertbakListCtr history;
    EXPECT_EQ(history.StepBack(), nullptr);
    PushTitles(history, {"A"});
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.StepForward(), nullptr);
    EXPECT_EQ(history.GetPosition(), 0);
}

// The saved mark has to stay with its snapshot while indices shift, and has to vanish with it. For
// example, A, s, B, C, D, E holds only E, D, C, B, so four undos end at B and never at the saved
// A. With one recording fewer, three undos reach A and the history counts as saved.
TEST(SnapshotHistory, TheSavedSnapshotIsFollowedThroughRecordingsUndoAndRedo)
{
    // Steps: a title records it, "<" undoes, ">" redoes, "s" saves; after the steps
    // the history stands at the saved snapshot or not.
    struct Case
    {
        const char *what;
        std::vector<const char *> steps;
        bool saved;
    };
    const Case cases[] = {
        {"saved and changed", {"A", "s", "B"}, false},
        {"saved, changed and undone", {"A", "s", "B", "<"}, true},
        {"saved after an undo, redone", {"A", "B", "<", "s", ">"}, false},
        {"saved after an undo, a new change drops the redo but not the saved", {"A", "B", "<", "s", "C", "<"}, true},
        {"a change after undoing past the saved drops it", {"A", "B", "s", "<", "C", ">"}, false},
        {"the saved pushed out as the oldest", {"A", "s", "B", "C", "D", "E", "<", "<", "<", "<"}, false},
        {"the saved is the oldest still held", {"A", "s", "B", "C", "D", "<", "<", "<"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TPertbakListCtr history;
        // Holds the current document: the one last recorded, or the copy the last step handed out.
        // "s" passes it to MarkSaved, so a case must record something before it saves.
        std::unique_ptr<Tpertgra> document;
        for (const char *step : c.steps) {
            const QString name = QString::fromUtf8(step);
            if (name == QStringLiteral("<") || name == QStringLiteral(">")) {
                std::unique_ptr<Tpertgra> copy = name == QStringLiteral("<") ? history.StepBack() : history.StepForward();
                // Each case has at least two snapshots when it steps, so null would be a failure
                // here.
                ASSERT_NE(copy, nullptr);
                document = std::move(copy);
            } else if (name == QStringLiteral("s")) {
                history.MarkSaved(*document);
            } else {
                document = Titled(name);
                ASSERT_TRUE(history.Record(*document));
            }
        }
        EXPECT_EQ(history.IsSaved(), c.saved);
    }
}

// Four snapshots are held, index 0 being the newest. Pushing E therefore drops A and leaves B at
// index 3.
TEST(SnapshotHistory, AFifthSnapshotDropsTheOldestAndThreeUndosReachIt)
{
    TPertbakListCtr history;
    PushTitles(history, {"A", "B", "C", "D", "E"});
    ASSERT_EQ(history.GetCount(), 4);
    EXPECT_EQ(history.GetSnapshot(0)->GetTitle(), QStringLiteral("E"));
    EXPECT_EQ(history.GetSnapshot(3)->GetTitle(), QStringLiteral("B"));
    // At the ends a step hands back the same snapshot again.
    const std::vector<QString> undos = {TitleOf(history.StepBack()), TitleOf(history.StepBack()),
        TitleOf(history.StepBack()), TitleOf(history.StepBack())};
    EXPECT_EQ(undos, (std::vector<QString> {"D", "C", "B", "B"}));
    const std::vector<QString> redos = {TitleOf(history.StepForward()), TitleOf(history.StepForward()),
        TitleOf(history.StepForward()), TitleOf(history.StepForward())};
    EXPECT_EQ(redos, (std::vector<QString> {"C", "D", "E", "E"}));
}

TEST(SnapshotHistory, AChangeAfterTwoUndosDropsTheTwoNewerSnapshots)
{
    TPertbakListCtr history;
    PushTitles(history, {"A", "B", "C"});
    EXPECT_EQ(TitleOf(history.StepBack()), QStringLiteral("B"));
    EXPECT_EQ(TitleOf(history.StepBack()), QStringLiteral("A"));
    // The history stands at A, so recording D discards B and C and returns the position to 0.
    PushTitles(history, {"D"});
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetPosition(), 0);
    EXPECT_EQ(TitleOf(history.StepForward()), QStringLiteral("D"));
    EXPECT_EQ(TitleOf(history.StepBack()), QStringLiteral("A"));
}

TEST(SnapshotHistory, AnEditAfterUndosUndoesToTheStepItWasMadeFrom)
{
    // Four edits A to D, some undos, then the edit E: the redo steps go before the
    // oldest does, and one undo of E gives the step E was made from.
    const struct
    {
        int undos;
        // Titles from the newest to the oldest, so entry 1 is the step E was made from.
        std::vector<QString> held;
    } cases[] = {
        {3, {"E", "A"}},
        {2, {"E", "B", "A"}},
        {1, {"E", "C", "B", "A"}},
        {0, {"E", "D", "C", "B"}},
    };
    for (const auto &c : cases) {
        TPertbakListCtr history;
        PushTitles(history, {"A", "B", "C", "D"});
        for (int i = 0; i < c.undos; ++i)
            history.StepBack();
        // With one undo the history stands at C: D goes first, which makes room for E, and A
        // survives. Dropping the oldest first would lose A for nothing. Without undos there is no
        // redo step to drop, so A goes.
        PushTitles(history, {"E"});
        std::vector<QString> held;
        for (int i = 0; i < history.GetCount(); ++i)
            held.push_back(history.GetSnapshot(i)->GetTitle());
        EXPECT_EQ(held, c.held) << c.undos;
        EXPECT_EQ(history.GetPosition(), 0) << c.undos;
        EXPECT_EQ(TitleOf(history.StepBack()), c.held[1]) << c.undos;
        EXPECT_EQ(TitleOf(history.StepForward()), QStringLiteral("E")) << c.undos;
    }
}

// Push skips a document only if its content matches the newest snapshot and its modified flag is
// down. Either a raised flag or changed content is enough to record it.
TEST(SnapshotHistory, OnlyAnUnmodifiedDocumentEqualToTheNewestIsLeftOut)
{
    TPertbakListCtr history;
    auto document = Titled(QStringLiteral("A"));
    ASSERT_TRUE(history.Push(*document));
    EXPECT_FALSE(document->IsModified());

    EXPECT_FALSE(history.Push(*document));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(history.GetCount(), 1);

    document->SetModified(true);
    EXPECT_TRUE(history.Push(*document));
    EXPECT_EQ(history.GetCount(), 2);

    // A change is recorded and marks the document modified.
    document->SetModified(false);
    // The flag was cleared just before, otherwise the one raised for the previous push would
    // already satisfy the check below.
    document->SetTitle(QStringLiteral("B"));
    EXPECT_TRUE(history.Push(*document));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(history.GetCount(), 3);
}

// Editing the live document, or a copy handed out by a step, must not reach the stored snapshots.
TEST(SnapshotHistory, SnapshotsAndStepsAreCopiesOfTheirOwn)
{
    TPertbakListCtr history;
    auto document = Titled(QStringLiteral("A"));
    history.Push(*document);
    document->SetTitle(QStringLiteral("B"));
    history.Push(*document);
    document->SetTitle(QStringLiteral("changed later"));
    EXPECT_EQ(history.GetSnapshot(0)->GetTitle(), QStringLiteral("B"));
    std::unique_ptr<Tpertgra> first = history.StepBack();
    // The history already stands at the oldest snapshot, so this gives A again, but as a separate
    // object.
    std::unique_ptr<Tpertgra> again = history.StepBack();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), history.GetSnapshot(1));
    EXPECT_NE(first.get(), again.get());
    first->SetTitle(QStringLiteral("edited"));
    EXPECT_EQ(history.GetSnapshot(1)->GetTitle(), QStringLiteral("A"));
}

TEST(SnapshotHistory, WhileAnAutoSaveRunsNothingIsRecordedAndTheSnapshotStays)
{
    TPertbakListCtr history;
    HeldWriter held;
    history.SetWriter(held.Writer());
    history.SetPollPause([] { std::this_thread::yield(); });
    PushTitles(history, {"A", "B", "C", "D"});
    auto document = Titled(QStringLiteral("E"));
    // A modified document would normally be recorded, so each refusal below comes from the running
    // save alone.
    document->SetModified(true);

    ASSERT_TRUE(history.StartAutoSave());
    // Raised before the worker has even begun.
    EXPECT_TRUE(history.IsBusy());
    EXPECT_FALSE(history.StartAutoSave());
    // Six pushes exceed the four places, so if they were recorded they would push out the snapshot
    // being written.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(history.Push(*document));
    // From here the worker has the snapshot, so the second round of pushes covers the time during
    // the write, not only the time before it.
    held.entered.get_future().wait();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(history.Push(*document));
    // Undo and redo only read meanwhile.
    EXPECT_EQ(TitleOf(history.StepBack()), QStringLiteral("C"));
    EXPECT_EQ(TitleOf(history.StepForward()), QStringLiteral("D"));
    // Must come before the wait, or the writer would sit out its full time limit.
    held.release.set_value();
    history.WaitUntilIdle();

    EXPECT_FALSE(history.IsBusy());
    EXPECT_EQ(history.GetCount(), 4);
    EXPECT_EQ(history.GetSnapshot(0)->GetTitle(), QStringLiteral("D"));
    EXPECT_EQ(held.written, WriteProjectFile(*history.GetSnapshot(0)));
    EXPECT_TRUE(history.Push(*document));
}

TEST(SnapshotHistory, NoAutoSaveStartsWithoutASnapshot)
{
    TPertbakListCtr history;
    EXPECT_FALSE(history.StartAutoSave());
    EXPECT_FALSE(history.IsBusy());
}

namespace {

// A program folder of its own, where the auto-save ring lies.
class AutoSaveRing : public ::testing::Test
{
protected:
    QString Folder() const { return QDir(programDir.path()).filePath(QStringLiteral("自动保存文件")); }
    QString FileNumbered(int number) const
    {
        return Folder() + QStringLiteral("/pertbaktmp%1.prt").arg(number);
    }
    void MakeFiles(const std::set<int> &numbers) const
    {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        for (int number : numbers) {
            QFile file(FileNumbered(number));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // This text cannot yield the title a test reads back, so a file that was not rewritten
            // is noticed.
            file.write("old");
        }
    }
    std::set<int> Numbers() const
    {
        std::set<int> numbers;
        // Looks beyond 15, the highest number of the ring, so that a stray higher number shows up
        // too.
        for (int number = 1; number <= 20; ++number)
            if (QFile::exists(FileNumbered(number)))
                numbers.insert(number);
        return numbers;
    }
    // Saves one snapshot titled `title` in the background and waits for it.
    void AutoSave(const QString &title)
    {
        TPertbakListCtr history;
        history.SetPollPause([] { std::this_thread::yield(); });
        auto document = Titled(title);
        ASSERT_TRUE(history.Push(*document));
        ASSERT_TRUE(history.StartAutoSave());
        history.WaitUntilIdle();
        EXPECT_FALSE(history.IsBusy());
    }

    QTemporaryDir programDir;
    ScopedProgramFolder programFolder {programDir.path()};
    NotifyRecorder messages;
};

} // namespace

// Deleting the following number leaves a gap that tells the next save where to go. With 1, 2, 3
// and 5 present, 4 is written and 5 deleted, so 5 is the next free one. After 15 the ring wraps:
// 15 is written and 1 deleted. With no gap at all, 1 is overwritten and 2 deleted.
TEST_F(AutoSaveRing, TheSaveTakesTheFirstFreeNumberAndDeletesTheNext)
{
    struct Case
    {
        const char *what;
        std::set<int> present;
        int written;
        std::set<int> after;
    };
    const auto range = [](int from, int to) {
        std::set<int> numbers;
        for (int number = from; number <= to; ++number)
            numbers.insert(number);
        return numbers;
    };
    const Case cases[] = {
        {"no folder yet", {}, 1, {1}},
        {"1 to 3 and 5", {1, 2, 3, 5}, 4, {1, 2, 3, 4}},
        {"1 to 14", range(1, 14), 15, range(2, 15)},
        // Left full by another copy: the oldest is written over, the ring keeps its names.
        {"1 to 15", range(1, 15), 1, [&] {
             std::set<int> numbers = range(1, 15);
             numbers.erase(2);
             return numbers;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the folder; the case with no files leaves it missing, so the
        // save has to create it.
        QDir(Folder()).removeRecursively();
        if (!c.present.empty())
            MakeFiles(c.present);
        AutoSave(QString::fromUtf8(c.what));
        EXPECT_EQ(Numbers(), c.after);
        // A whole project file.
        Tpertgra read;
        ASSERT_TRUE(TPertHeader(&read).LoadFromFile(FileNumbered(c.written), false));
        EXPECT_EQ(read.GetTitle(), QString::fromUtf8(c.what));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(AutoSaveRing, TheNameIsTheNextOfTheRingInTheProgramsWriteFolder)
{
    // Asking for the name also creates the folder, since nothing else in this test does.
    EXPECT_EQ(AutoSaveFileName(), FileNumbered(1));
    EXPECT_TRUE(QFileInfo(Folder()).isDir());
}

TEST_F(AutoSaveRing, AFailedWriteLowersTheFlagLeavesNoFileAndTheNextSaveWorks)
{
    // The folder's name is taken by a file, so nothing can be written there.
    {
        QFile blocker(Folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    AutoSave(QStringLiteral("lost"));
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(messages.empty());
    // Only the blocking file may remain, so a leftover partial file under some other name would
    // fail here.
    EXPECT_EQ(QDir(programDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("自动保存文件")});

    ASSERT_TRUE(QFile::remove(Folder()));
    AutoSave(QStringLiteral("kept"));
    // The failed save used up no number, so the ring starts at 1.
    EXPECT_EQ(Numbers(), (std::set<int> {1}));
}

TEST(SnapshotHistoryWait, WaitingShowsClosingUntilTheFileIsWritten)
{
    TPertbakListCtr history;
    HeldWriter held;
    history.SetWriter(held.Writer());
    std::vector<QString> seen;
    int pauses = 0;
    history.SetPollPause([&] {
        // Acts on the first pause only, because the release promise can be set once. Releasing
        // from inside the pause keeps the write unfinished until the wait has begun, so the window
        // can be observed.
        if (pauses++ == 0) {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (dynamic_cast<TfmProgress *>(widget) && widget->isVisible())
                    seen.push_back(widget->windowTitle());
            held.release.set_value();
        }
        std::this_thread::yield();
    });
    // Not busy: nothing is shown and nothing waits.
    history.WaitUntilIdle();
    // A pause here would also have spent the release meant for the save below.
    EXPECT_EQ(pauses, 0);

    PushTitles(history, {"A"});
    ASSERT_TRUE(history.StartAutoSave());
    history.WaitUntilIdle();
    EXPECT_FALSE(history.IsBusy());
    EXPECT_FALSE(held.written.isEmpty());
    EXPECT_EQ(seen, std::vector<QString> {QStringLiteral("关闭中...")});
    // The progress window must be destroyed, not merely hidden, once the wait is over.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TfmProgress *>(widget), nullptr);
}
