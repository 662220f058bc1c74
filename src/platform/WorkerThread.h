#pragma once

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QObject;

// A thread owned by the object that made it. It runs one job, and whoever lets
// it go asks the job to stop and waits for it, so no job outlives its owner.
// A job hands its results to the owner's thread by queued calls; a call still
// waiting when the worker goes is dropped, so it never reaches a dead owner.
class TWorkerThread
{
public:
    explicit TWorkerThread(std::function<void()> job);
    ~TWorkerThread();
    TWorkerThread(const TWorkerThread &) = delete;
    TWorkerThread &operator=(const TWorkerThread &) = delete;

    // Starts the job; a second start does nothing.
    void Start(QThread::Priority priority = QThread::IdlePriority);
    // Asks the job to stop, also before it started; the job sees it through
    // IsStopRequested.
    void RequestStop();
    bool IsStopRequested() const;
    // Waits until the job has ended (at once when it never started).
    void Wait();
    bool HasEnded() const;

    // Runs `call` on the thread that made the worker, once that thread serves its
    // events; any thread may ask.
    void PostToOwnerThread(std::function<void()> call) const;

private:
    // Lives on the owner's thread; queued calls are addressed to it.
    std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<QThread> m_thread;
    bool m_started = false;
    std::atomic<bool> m_stopRequested {false};
};
