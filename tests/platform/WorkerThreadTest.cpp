/*
 * Checks how a worker hands calls back to the thread that owns it and how it stops. Posted calls
 * wait until the owner serves its events, and are dropped if the worker is destroyed first.
 * Destroying a running worker asks its job to stop and waits for it to end.
 */
#include "platform/WorkerThread.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

TEST(WorkerThread, PostedCallsRunOnTheOwnersThreadOnceItServesItsEvents)
{
    QThread *callThread = nullptr;
    std::unique_ptr<TWorkerThread> worker;
    // The pointer is declared before the worker is made because the job uses it through a
    // reference; it is already set when Start runs the job.
    worker = std::make_unique<TWorkerThread>(
        [&] { worker->PostToOwnerThread([&] { callThread = QThread::currentThread(); }); });
    worker->Start();
    worker->Wait();
    EXPECT_TRUE(worker->HasEnded());
    EXPECT_EQ(callThread, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(callThread, QThread::currentThread());
}

TEST(WorkerThread, ACallStillWaitingWhenTheWorkerGoesIsDropped)
{
    bool ran = false;
    {
        std::unique_ptr<TWorkerThread> worker;
        worker = std::make_unique<TWorkerThread>([&] { worker->PostToOwnerThread([&ran] { ran = true; }); });
        worker->Start();
        worker->Wait();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

TEST(WorkerThread, LettingGoStopsAJobThatRunsUntilAsked)
{
    std::atomic<bool> began {false};
    std::atomic<bool> sawStop {false};
    {
        std::unique_ptr<TWorkerThread> worker;
        worker = std::make_unique<TWorkerThread>([&] {
            began = true;
            while (!worker->IsStopRequested())
                QThread::msleep(1);
            sawStop = true;
        });
        worker->Start();
        // Waiting for the job to begin makes sure that the destructor meets it inside its loop,
        // not before it has run.
        while (!began)
            QThread::msleep(1);
    }
    EXPECT_TRUE(sawStop);
}

TEST(WorkerThread, AStopAskedBeforeTheStartIsSeenByTheJob)
{
    bool stopSeen = false;
    std::unique_ptr<TWorkerThread> worker;
    worker = std::make_unique<TWorkerThread>([&] { stopSeen = worker->IsStopRequested(); });
    worker->RequestStop();
    worker->Start();
    worker->Wait();
    EXPECT_TRUE(stopSeen);
}

TEST(WorkerThread, AWorkerNeverStartedEndsWithoutWaiting)
{
    bool ran = false;
    {
        TWorkerThread worker([&ran] { ran = true; });
        EXPECT_FALSE(worker.HasEnded());
    }
    EXPECT_FALSE(ran);
}
