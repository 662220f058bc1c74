#pragma once

#include "app/DocumentDisposer.h"
#include "platform/WorkerThread.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class TPertbakListCtr;
class Tpertgra;

// The next file of the auto-save ring: "pertbaktmp" and a number from 1 to 15 with
// ".prt" in the folder "自动保存文件" of the program's write folder, which is made
// when missing. The file after the chosen one is deleted, so one number stays free
// and the file after it is the oldest.
QString AutoSaveFileName();
// The folder of the auto-save ring, without a trailing separator.
QString AutoSaveFolder();
// True when `path` lies in the folder of the auto-save ring: the ring may delete it.
bool IsInAutoSaveFolder(const QString &path);

// Writes the snapshot to the next file of the ring; false when it could not. The
// file is written under a temporary name and renamed when complete, so a failed
// write leaves no broken file in the ring.
bool WriteAutoSaveFile(const Tpertgra &snapshot);

// The auto-save worker: writes the newest snapshot of its history once, at idle
// priority. The history owns it and joins it.
class TBakPertThread
{
public:
    TBakPertThread(bool startSuspended, TPertbakListCtr &history);
    TBakPertThread(const TBakPertThread &) = delete;
    TBakPertThread &operator=(const TBakPertThread &) = delete;

    void Start();
    // Blocks until the write has ended.
    void Wait();

private:
    void Execute();

    TPertbakListCtr &m_history;
    TWorkerThread m_thread;
};

// The undo history of one project window: at most four whole copies of its
// document, newest first, and the position the window's document was last set from.
// The newest snapshot is also written in the background to the auto-save ring.
//
// While an auto-save runs its busy flag is raised: the window thread records
// nothing then, so the snapshot being written stays; undo and redo only read.
class TPertbakListCtr
{
public:
    using TSnapshotWriter = std::function<bool(const Tpertgra &snapshot)>;
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    TPertbakListCtr();
    // Waits for a running auto-save first.
    ~TPertbakListCtr();
    TPertbakListCtr(const TPertbakListCtr &) = delete;
    TPertbakListCtr &operator=(const TPertbakListCtr &) = delete;

    // Records a copy of the document; false when nothing was recorded: an auto-save
    // is running, or the document is unmodified and equal to the newest snapshot.
    // A recorded unmodified document is marked modified.
    bool Push(Tpertgra &document);
    // A copy of the next older (undo) or newer (redo) snapshot, staying at the ends;
    // none while fewer than two are held.
    std::unique_ptr<Tpertgra> StepBack();
    std::unique_ptr<Tpertgra> StepForward();

    // Raises the busy flag and starts the worker on the snapshot at the position (the
    // newest unless undone); false when there is none or one is being written.
    bool StartAutoSave();
    // The worker's job: writes that snapshot, then lowers the busy flag.
    void SaveNewest();
    // Blocks until no auto-save is being written, showing "关闭中..." meanwhile.
    void WaitUntilIdle();
    bool IsBusy() const { return m_busy; }

    int GetCount() const { return int(m_snapshots.size()); }
    int GetPosition() const { return m_position; }
    // Index 0 is the newest.
    const Tpertgra *GetSnapshot(int index) const;

    // Where the worker writes; the auto-save ring by default.
    void SetWriter(TSnapshotWriter writer) { m_writer = std::move(writer); }
    // What WaitUntilIdle does between two looks at the flag; 500 ms by default.
    void SetPollPause(std::function<void()> pause) { m_pause = std::move(pause); }

    // ---- what the file holds ----
    // Push, keeping track of the snapshot that holds what the file holds.
    bool Record(Tpertgra &document);
    // The document as it now is is what its file holds (after opening or saving):
    // the snapshot at the position becomes the saved one.
    void MarkSaved(Tpertgra &document);
    // The window's document holds a change that no snapshot has (it came while an
    // auto-save was written), or holds none again.
    void NoteUnrecordedChange() { m_unrecorded = true; }
    void NoteDocumentRecorded() { m_unrecorded = false; }
    bool HasUnrecordedChange() const { return m_unrecorded; }
    // True when undo and redo stand at the saved snapshot: the document is what its
    // file holds.
    bool IsSaved() const;
    // Every snapshot takes the window's file: undo never brings back another file.
    // Waits for a running auto-save first.
    void FollowFile(const QString &path, bool openedFromFile);

    // ---- when the auto-save runs ----
    // The window's state has changed since its last auto-save: one is due.
    void RequestAutoSave() { m_unwritten = true; }
    bool IsAutoSaveDue() const { return m_unwritten; }
    // Starts the due auto-save of the snapshot the window's document was last set
    // from, unless one ran less than AutoSavePeriod ago or one is being written;
    // a held-back one stays due and a later call starts it.
    bool AutoSaveIfDue();
    // The clock the period is measured with; the steady clock by default.
    void SetClock(TClock clock) { m_clock = std::move(clock); }
    // The result of the last finished auto-save, once: true written, false failed.
    std::optional<bool> TakeWriteResult();

    static constexpr int MaxSnapshots = 4;
    static constexpr std::chrono::seconds AutoSavePeriod {60};

private:
    // Declared first, so that it goes last: the steps dropped are freed on its thread.
    TDocumentDisposer m_dropped;
    std::deque<std::unique_ptr<Tpertgra>> m_snapshots;
    std::int32_t m_position = 0;
    std::atomic<bool> m_busy {false};
    TSnapshotWriter m_writer;
    std::function<void()> m_pause;
    std::unique_ptr<TBakPertThread> m_worker;
    // The index of the snapshot the file holds; -1 when none does.
    int m_savedIndex = -1;
    TClock m_clock;
    std::optional<std::chrono::steady_clock::time_point> m_lastAutoSave;
    bool m_unwritten = false;
    bool m_unrecorded = false;
    // Set before the worker starts, read by it: the snapshot it writes.
    int m_writing = 0;
    // 0 nothing to tell, 1 written, 2 failed; set by the worker.
    std::atomic<int> m_writeResult {0};
};
