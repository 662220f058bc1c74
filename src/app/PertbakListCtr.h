#pragma once

#include "platform/WorkerThread.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

class TPertbakListCtr;
class Tpertgra;

// The next file of the auto-save ring: "pertbaktmp" and a number from 1 to 15 with
// ".prt" in the folder "自动保存文件" of the program's write folder, which is made
// when missing. The file after the chosen one is deleted, so one number stays free
// and the file after it is the oldest.
QString AutoSaveFileName();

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

    // Raises the busy flag and starts the worker on the newest snapshot; false when
    // there is none or one is being written.
    bool StartAutoSave();
    // The worker's job: writes the newest snapshot, then lowers the busy flag.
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

    static constexpr int MaxSnapshots = 4;

private:
    std::deque<std::unique_ptr<Tpertgra>> m_snapshots;
    std::int32_t m_position = 0;
    std::atomic<bool> m_busy {false};
    TSnapshotWriter m_writer;
    std::function<void()> m_pause;
    std::unique_ptr<TBakPertThread> m_worker;
};
