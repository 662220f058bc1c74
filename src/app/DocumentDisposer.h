#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class Tpertgra;

// Frees documents on a thread of its own, so that the edit that drops an old undo
// step, or the undo that replaces the window's document, does not wait while its
// thousands of works are freed. Only documents no other thread reads, no geometry
// pass runs on any more and nothing else points into are handed over. The thread
// starts with the first document; the destructor frees what is left and joins it.
class TDocumentDisposer
{
public:
    TDocumentDisposer() = default;
    ~TDocumentDisposer();
    TDocumentDisposer(const TDocumentDisposer &) = delete;
    TDocumentDisposer &operator=(const TDocumentDisposer &) = delete;

    void Dispose(std::unique_ptr<Tpertgra> document);
    // Blocks until every document handed over is freed.
    void WaitUntilIdle();

private:
    void Run(std::stop_token stop);

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_idle;
    std::vector<std::unique_ptr<Tpertgra>> m_pending;
    bool m_freeing = false;
    // Last, so that it is joined before the members it reads go.
    std::jthread m_thread;
};
