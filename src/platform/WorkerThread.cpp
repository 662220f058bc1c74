/*
 * Wraps one QThread whose job stops by cooperation. The stop flag is atomic because the job reads
 * it from its own thread, while m_started is plain, so starting and waiting need to stay on one
 * thread.
 */
#include "platform/WorkerThread.h"

#include <QMetaObject>
#include <QObject>

TWorkerThread::TWorkerThread(std::function<void()> job)
    : m_receiver(std::make_unique<QObject>())
    , m_thread(QThread::create(std::move(job)))
{ }

TWorkerThread::~TWorkerThread()
{
    // The flag goes up before the wait; otherwise a job that runs until told to stop would block
    // here forever.
    RequestStop();
    Wait();
}

void TWorkerThread::Start(QThread::Priority priority)
{
    if (m_started)
        return;
    m_started = true;
    m_thread->start(priority);
}

void TWorkerThread::RequestStop()
{
    m_stopRequested = true;
}

bool TWorkerThread::IsStopRequested() const
{
    return m_stopRequested;
}

void TWorkerThread::Wait()
{
    if (m_started)
        m_thread->wait();
}

bool TWorkerThread::HasEnded() const
{
    return m_started && m_thread->isFinished();
}

void TWorkerThread::PostToOwnerThread(std::function<void()> call) const
{
    QMetaObject::invokeMethod(m_receiver.get(), std::move(call), Qt::QueuedConnection);
}
