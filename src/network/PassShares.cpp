#include "network/PassShares.h"

#include "network/PertThd.h"
#include "platform/Dpi.h"
#include "platform/TextMetrics.h"

#include <algorithm>
#include <memory>

namespace {

// Fewer works than this a share cost more to hand to a helper than to lay out.
constexpr std::size_t MinShare = 512;
constexpr unsigned MaxShares = 8;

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
    const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, MaxShares);
    const std::size_t shares
        = textmetrics::fontsUsableOffWindowThread() ? std::clamp<std::size_t>(count / MinShare, 1, cores) : 1;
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
        const auto exchange = m_helping == Helping::Pass ? pertgrapass::ExchangePassMetrics
                                                         : pertgrapass::ExchangeHelperMetrics;
        lock.unlock();
        // Measured as the screen measures now: a new resolution takes new metrics.
        if (!metrics || metrics->canvas()->dpiY() != dpi::screenPixelsPerInch())
            metrics = std::make_unique<TTextMetrics>();
        std::exception_ptr failure;
        TTextMetrics *previous = exchange(metrics.get());
        try {
            step(first, last);
        } catch (...) {
            failure = std::current_exception();
        }
        exchange(previous);
        lock.lock();
        m_failures[share] = failure;
        if (--m_running == 0)
            m_ended.notify_one();
    }
}
