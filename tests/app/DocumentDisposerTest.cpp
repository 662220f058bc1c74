/*
 * Checks where and when documents given to the disposer are destroyed, and that undo snapshots
 * survive the dropping of older ones. A noting document appends its thread's id to a shared vector
 * from its destructor, so the vector's size counts the frees and its entries name the threads. The
 * history tests work on real documents and compare what is kept with what was pushed.
 */
#include "app/DocumentDisposer.h"
#include "app/PertbakListCtr.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A document that notes the thread it is freed on.
class TNotedDocument : public Tpertgra
{
public:
    TNotedDocument(std::mutex &mutex, std::vector<std::thread::id> &freedOn)
        : m_mutex(mutex)
        , m_freedOn(freedOn)
    { }
    ~TNotedDocument() override
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_freedOn.push_back(std::this_thread::get_id());
    }

private:
    // Both are references, so the mutex and the vector must outlive every document; the tests
    // therefore declare them before the disposer.
    std::mutex &m_mutex;
    std::vector<std::thread::id> &m_freedOn;
};

} // namespace

TEST(DocumentDisposer, DocumentsHandedOverAreFreedOnItsOwnThread)
{
    std::mutex mutex;
    std::vector<std::thread::id> freedOn;
    TDocumentDisposer disposer;
    for (int i = 0; i < 20; ++i)
        disposer.Dispose(std::make_unique<TNotedDocument>(mutex, freedOn));
    // A null document leaves no entry, so the count below stays at 20.
    disposer.Dispose(nullptr);
    disposer.WaitUntilIdle();
    const std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(freedOn.size(), 20u);
    for (const std::thread::id id : freedOn)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DocumentDisposer, WhatIsStillPendingGoesWithTheDisposer)
{
    std::mutex mutex;
    std::vector<std::thread::id> freedOn;
    {
        TDocumentDisposer disposer;
        for (int i = 0; i < 200; ++i)
            disposer.Dispose(std::make_unique<TNotedDocument>(mutex, freedOn));
    }
    // Read without the lock: the disposer has been destroyed at the end of the inner block, and
    // all 200 frees must have happened by then.
    EXPECT_EQ(freedOn.size(), 200u);
}

TEST(DocumentDisposer, WaitingWithNothingHandedOverReturnsAtOnce)
{
    TDocumentDisposer disposer;
    disposer.WaitUntilIdle();
    SUCCEED();
}

// The history keeps working while the steps it drops are freed behind it: records
// from the window thread interleaved with the frees of the worker.
TEST(SnapshotHistory, StepsDroppedWhileRecordingLeaveTheKeptOnesWhole)
{
    TPertbakListCtr history;
    Tpertgra document;
    for (int i = 0; i < 40; ++i) {
        document.SetModified(true);
        ASSERT_TRUE(history.Push(document));
        if (i % 3 == 1) {
            std::unique_ptr<Tpertgra> step = history.StepBack();
            ASSERT_NE(step, nullptr);
        }
    }
    EXPECT_EQ(history.GetCount(), TPertbakListCtr::MaxSnapshots);
    for (int i = 0; i < history.GetCount(); ++i)
        EXPECT_TRUE(history.GetSnapshot(i)->IsEqual(&document));
}

// Steps of a large project are dropped to the disposer's thread; the ones kept stay
// whole and undo reaches them.
TEST(SnapshotHistory, LargeStepsDroppedLeaveTheKeptOnesWhole)
{
    TPertbakListCtr history;
    Tpertgra document;
    for (int i = 0; i < 20000; ++i)
        document.AddVertex(std::make_unique<Tvertex>());
    // Two pushes more than the history keeps, each with its own row number, so the snapshots of
    // rows 0 and 1 must fall out.
    for (int i = 0; i < TPertbakListCtr::MaxSnapshots + 2; ++i) {
        document.GetVertices().front()->SetRow(i);
        document.SetModified(true);
        ASSERT_TRUE(history.Push(document));
    }
    for (int i = 1; i < TPertbakListCtr::MaxSnapshots; ++i) {
        std::unique_ptr<Tpertgra> step = history.StepBack();
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->GetVertices().size(), document.GetVertices().size());
        // The newest snapshot has row MaxSnapshots + 1, so the first step back gives MaxSnapshots
        // and the last one gives 2, the oldest row still kept.
        EXPECT_EQ(step->GetVertices().front()->GetRow(), TPertbakListCtr::MaxSnapshots + 1 - i);
    }
}
