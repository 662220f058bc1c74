#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The helpers with which a document's geometry pass lays out its works, and a drawing
// measures them, in shares at once. The helper threads start at the first run that
// needs them and stay until the document goes, so that their fonts and the widths
// they measured stay warm from one run to the next (a fresh thread looks every font
// up again). One run at a time: the pass's, or the window thread's while no pass runs.
class TPassShares
{
public:
    TPassShares();
    ~TPassShares();
    TPassShares(const TPassShares &) = delete;
    TPassShares &operator=(const TPassShares &) = delete;

    // Whether the helpers count as in the geometry pass, help a drawing (which
    // reads the scale figures it holds), sweep the calculation's nodes and works
    // (which measures no text: its shares are larger, and run on any platform), or
    // compare two documents' nodes (no text either, but each node costs more).
    enum class Helping { Pass, Drawing, Calculation, Comparison };

    // Runs `step(first, last)` over [0, count) in contiguous shares, the first on the
    // calling thread and the others on helpers that measure texts with metrics of
    // their own; returns when every share has ended, rethrowing the first failure.
    // The steps of different shares must write different works only. Small counts,
    // and (but for the calculation and the comparison) platforms whose fonts are
    // measured on the window thread only, run in one share here.
    void Run(std::size_t count, const std::function<void(std::size_t, std::size_t)> &step,
        Helping helping = Helping::Pass);

private:
    void Serve(std::size_t helper);

    std::vector<std::thread> m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_started;
    std::condition_variable m_ended;
    // What the current run hands out; read by the helpers under the mutex. The run
    // count, the shares still running and the stop are written under it too, and
    // watched without it while a thread waits awake.
    const std::function<void(std::size_t, std::size_t)> *m_step = nullptr;
    std::size_t m_count = 0;
    std::size_t m_shares = 0;
    std::atomic<std::size_t> m_running = 0;
    Helping m_helping = Helping::Pass;
    std::atomic<std::uint64_t> m_run = 0;
    std::atomic<bool> m_stopping = false;
    std::vector<std::exception_ptr> m_failures;
};
