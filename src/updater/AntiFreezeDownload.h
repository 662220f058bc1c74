#pragma once

#include "platform/Http.h"

#include <QObject>

#include <atomic>

// Runs one download on a worker thread while the calling (window) thread goes on
// serving its events, so the window paints and answers. The progress calls of the
// options reach `receiver` on its own thread through queued calls.
class AntiFreezeDownload
{
public:
    explicit AntiFreezeDownload(QObject *receiver) : m_receiver(receiver) {}

    // Returns when the download has ended; the worker is joined by then.
    http::Outcome run(const QString &url, const QString &targetPath, http::Options options);

    // Gives a running download up (within about a second); it ends as Cancelled.
    void cancel() { m_cancelled = true; }

private:
    QObject *m_receiver;
    std::atomic<bool> m_cancelled {false};
};
