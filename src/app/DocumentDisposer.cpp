/*
 * Takes over documents under a mutex and destroys them on a worker thread that is started on
 * demand. Run swaps the waiting list out and frees it with the mutex released, so Dispose need not
 * wait for a long destruction.
 */
#include "app/DocumentDisposer.h"

#include "network/Pertgra.h"

TDocumentDisposer::~TDocumentDisposer()
{
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
    // Whatever came after the thread's last look goes here.
    m_pending.clear();
}

void TDocumentDisposer::Dispose(std::unique_ptr<Tpertgra> document)
{
    if (!document)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(std::move(document));
        if (!m_thread.joinable())
            m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    }
    m_wake.notify_one();
}

void TDocumentDisposer::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_pending.empty() && !m_freeing; });
}

void TDocumentDisposer::Run(std::stop_token stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A stop request also ends the wait, but the loop returns only once nothing is pending.
        m_wake.wait(lock, stop, [this] { return !m_pending.empty(); });
        if (m_pending.empty())
            return;
        std::vector<std::unique_ptr<Tpertgra>> freed;
        freed.swap(m_pending);
        // Tells WaitUntilIdle that documents are still being destroyed although the list is
        // already empty.
        m_freeing = true;
        lock.unlock();
        freed.clear();
        lock.lock();
        m_freeing = false;
        m_idle.notify_all();
    }
}
