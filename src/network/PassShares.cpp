#include "network/PassShares.h"

#include "network/PertThd.h"
#include "platform/Dpi.h"
#include "platform/TextMetrics.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

// Fewer works than this a share cost more to hand to a helper than to lay out.
constexpr std::size_t MinShare = 512;
// A calculation sweep costs a wait on memory per node or work: below this many a
// share, one thread keeps up with the memory on its own.
constexpr std::size_t MinCalculationShare = 16384;
constexpr unsigned MaxShares = 8;
// The sweeps of one calculation, and the runs of one pass, follow each other within
// a fraction of a millisecond: waiting this long awake takes the next one without
// the system's wake-up, which costs about as much as a share of a sweep.
constexpr auto AwakeWait = std::chrono::microseconds(300);

// A breath of the processor between two looks at a flag, without asking the system.
inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Waits awake until `ready`, for at most AwakeWait; whether it became ready.
template <typename Ready> bool AwaitAwake(Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + AwakeWait;
    for (unsigned round = 1;; ++round) {
        if (ready())
            return true;
        if (round % 256 == 0 && std::chrono::steady_clock::now() > until)
            return false;
        Pause();
    }
}

} // namespace

TPassShares::TPassShares() = default;

TPassShares::~TPassShares()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_started.notify_all();
    for (std::thread &helper : m_helpers)
        helper.join();
}

void TPassShares::Run(std::size_t count, const std::function<void(std::size_t, std::size_t)> &step, Helping helping)
{
    // Asking for the cores reads the system's files: once is enough.
    static const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, MaxShares);
    std::size_t shares = 1;
    if (helping == Helping::Calculation)
        shares = std::clamp<std::size_t>(count / MinCalculationShare, 1, cores);
    else if (helping == Helping::Comparison)
        shares = std::clamp<std::size_t>(count / MinShare, 1, cores);
    else if (textmetrics::fontsUsableOffWindowThread())
        shares = std::clamp<std::size_t>(count / MinShare, 1, cores);
    if (shares <= 1) {
        if (count > 0)
            step(0, count);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        while (m_helpers.size() < shares - 1)
            m_helpers.emplace_back([this, helper = m_helpers.size()] { Serve(helper); });
        m_step = &step;
        m_count = count;
        m_shares = shares;
        m_helping = helping;
        m_running = shares - 1;
        m_failures.assign(shares, nullptr);
        ++m_run;
    }
    m_started.notify_all();
    try {
        step(0, count / shares);
    } catch (...) {
        m_failures[0] = std::current_exception();
    }
    AwaitAwake([this] { return m_running.load(std::memory_order_acquire) == 0; });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ended.wait(lock, [this] { return m_running == 0; });
    m_step = nullptr;
    for (const std::exception_ptr &failure : m_failures)
        if (failure)
            std::rethrow_exception(failure);
}

void TPassShares::Serve(std::size_t helper)
{
    std::unique_ptr<TTextMetrics> metrics;
    const std::size_t share = helper + 1;
    std::uint64_t served = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        lock.unlock();
        AwaitAwake([&] {
            return m_stopping.load(std::memory_order_acquire) || m_run.load(std::memory_order_acquire) != served;
        });
        lock.lock();
        m_started.wait(lock, [&] { return m_stopping || m_run != served; });
        if (m_stopping)
            return;
        served = m_run;
        // A run of fewer shares leaves this helper out.
        if (share >= m_shares)
            continue;
        const auto &step = *m_step;
        const std::size_t first = share * m_count / m_shares;
        const std::size_t last = (share + 1) * m_count / m_shares;
        const Helping helping = m_helping;
        lock.unlock();
        const auto exchange
            = helping == Helping::Pass ? pertgrapass::ExchangePassMetrics : pertgrapass::ExchangeHelperMetrics;
        const bool measures = helping == Helping::Pass || helping == Helping::Drawing;
        // Measured as the screen measures now: a new resolution takes new metrics.
        if (measures && (!metrics || metrics->canvas()->dpiY() != dpi::screenPixelsPerInch()))
            metrics = std::make_unique<TTextMetrics>();
        std::exception_ptr failure;
        TTextMetrics *previous = measures ? exchange(metrics.get()) : nullptr;
        try {
            step(first, last);
        } catch (...) {
            failure = std::current_exception();
        }
        if (measures)
            exchange(previous);
        lock.lock();
        m_failures[share] = failure;
        if (--m_running == 0)
            m_ended.notify_one();
    }
}
