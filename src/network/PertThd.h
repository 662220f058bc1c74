#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class Tpertgra;

// Helpers of the geometry pass: the pass's own text metrics on its thread.
class TTextMetrics;
namespace pertgrapass {
// Installs the metrics of the pass running on this thread (none to end it) and
// returns the previous ones.
TTextMetrics *ExchangePassMetrics(TTextMetrics *metrics);
// A geometry pass runs on the calling thread.
bool IsInPass();
// Installs the metrics of a drawing's helper on this thread (none to end it), which
// measures its texts there without being in a pass, and returns the previous ones.
TTextMetrics *ExchangeHelperMetrics(TTextMetrics *metrics);
} // namespace pertgrapass

// The worker of one geometry pass of a document, started at once by its
// constructor. The document owns it and joins it before the next pass, before any
// change of the network and before it is deleted.
class TPertThd
{
public:
    // `beforeRun` runs on the worker before its command (empty for none).
    TPertThd(const QString &command, Tpertgra &document, double topY, std::function<void()> beforeRun = {});
    ~TPertThd();
    TPertThd(const TPertThd &) = delete;
    TPertThd &operator=(const TPertThd &) = delete;

    // Waits for the run to end; false when it failed. Only the owner calls it.
    bool Join();
    // The run has ended, well or not; any thread may ask.
    bool HasEnded() const { return m_ended.load(std::memory_order_acquire); }
    // Empty unless the run failed; read after Join.
    QString GetError() const { return m_error; }

    // The command's work, on the calling thread: the geometry pass for "SetEdgetblPos".
    void Execute();

private:
    QString m_command;
    Tpertgra &m_document;
    double m_topY = 0.0;
    std::function<void()> m_beforeRun;
    QString m_error;
    std::atomic<bool> m_ended {false};
    // Last, so that it starts after every other member is set.
    std::thread m_thread;
};
