/*
 * Runs one command against a document on a worker thread that starts inside the constructor. The
 * document's measured text widths are borrowed for the run and handed back at its end, and an
 * exception becomes an error text that makes Join return false.
 */
#include "network/PertThd.h"

#include "network/Pertgra.h"
#include "platform/TextMetrics.h"

#include <exception>

TPertThd::TPertThd(const QString &command, Tpertgra &document, double topY, std::function<void()> beforeRun)
    : m_command(command)
    , m_document(document)
    , m_topY(topY)
    , m_beforeRun(std::move(beforeRun))
    , m_thread([this] { Execute(); })
{ }

TPertThd::~TPertThd()
{
    Join();
}

bool TPertThd::Join()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_error.isEmpty();
}

void TPertThd::Execute()
{
    // A failed run still ends, leaves the lists ready and says why, so that nobody
    // waits for it for ever.
    TTextMetrics metrics;
    {
        const std::lock_guard<std::mutex> lock(m_document.m_passWidthsMutex);
        metrics.canvas()->adoptMeasuredWidths(std::move(m_document.m_passWidths));
        m_document.m_passWidths.clear();
    }
    // The previous metrics are put back at the end, so Execute can also be called directly on a
    // thread that already has some installed.
    TTextMetrics *previous = pertgrapass::ExchangePassMetrics(&metrics);
    try {
        if (m_beforeRun)
            m_beforeRun();
        if (m_command == QLatin1String("SetEdgetblPos"))
            m_document.ComputeEdgePositions(m_topY);
    } catch (const std::exception &failure) {
        m_error = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        m_error = QStringLiteral("geometry pass failed");
    }
    if (!m_error.isEmpty()) {
        m_document.MarkDrawListReady(m_document.allDrawList);
        m_document.MarkDrawListReady(m_document.normalDrawList);
        m_document.MarkDrawListReady(m_document.criticalDrawList);
    }
    pertgrapass::ExchangePassMetrics(previous);
    {
        const std::lock_guard<std::mutex> lock(m_document.m_passWidthsMutex);
        m_document.m_passWidths = metrics.canvas()->takeMeasuredWidths();
    }
    {
        // The flag changes under the draw-list mutex, so a thread that tests it under that mutex
        // before waiting on the condition cannot miss the notification below.
        const std::lock_guard<std::mutex> lock(m_document.m_drawListMutex);
        m_ended.store(true, std::memory_order_release);
    }
    m_document.m_drawListChanged.notify_all();
}
