#include "updater/AntiFreezeDownload.h"

#include <QEventLoop>

#include <thread>
#include <utility>

namespace {

// Wraps a progress call so that it runs on the receiver's thread.
template <typename... Args>
std::function<void(Args...)> queuedTo(QObject *receiver, std::function<void(Args...)> call)
{
    if (!call)
        return {};
    return [receiver, call = std::move(call)](Args... args) {
        QMetaObject::invokeMethod(receiver, [call, args...] { call(args...); }, Qt::QueuedConnection);
    };
}

} // namespace

http::Outcome AntiFreezeDownload::run(const QString &url, const QString &targetPath, http::Options options)
{
    m_cancelled = false;
    options.onBegin = queuedTo(m_receiver, std::move(options.onBegin));
    options.onWork = queuedTo(m_receiver, std::move(options.onWork));
    options.onEnd = queuedTo(m_receiver, std::move(options.onEnd));
    options.cancelled = [this] { return m_cancelled.load(); };

    QEventLoop loop;
    bool ended = false;
    http::Outcome outcome;
    // The end reaches the loop after every progress call the worker queued before it.
    std::thread worker([&] {
        outcome = http::download(url, targetPath, options);
        QMetaObject::invokeMethod(&loop, [&] { ended = true; loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends when the application quits; the download is then given up.
    if (!ended)
        cancel();
    worker.join();
    return outcome;
}
