#include "platform/Http.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace http {

namespace {

QString &caFileOverride()
{
    static QString path;
    return path;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink
{
    QSaveFile *file = nullptr;
    qint64 maxBytes = 0;
    qint64 written = 0;
    bool writeFailed = false;
    bool tooLarge = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const qint64 length = qint64(size * count);
    // A body without a length (or with a false one) is counted as it arrives.
    if (length > sink->maxBytes - sink->written) {
        sink->tooLarge = true;
        return 0; // aborts the transfer
    }
    sink->written += length;
    if (sink->file->write(data, length) != length) {
        sink->writeFailed = true;
        return 0; // aborts the transfer
    }
    return size_t(length);
}

struct CurlDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

} // namespace

QString setCaFileForTests(const QString &caFile)
{
    QString previous = caFileOverride();
    caFileOverride() = caFile;
    return previous;
}

Result downloadToFile(const QString &url, const QString &targetPath, qint64 maxBytes)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || parsed.host().isEmpty())
        return Result::Refused;

    initCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return Result::Failed;

    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return Result::SaveFailed;
    Sink sink {&file, std::max<qint64>(maxBytes, 0)};

    const QByteArray address = parsed.toEncoded();
    const QByteArray caFile = caFileOverride().toLocal8Bit();
    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(ConnectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long((ReadTimeoutMs + 999) / 1000));
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // A body whose announced length is too large is refused before it is read.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.maxBytes));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        file.cancelWriting();
        if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return Result::TooLarge;
        return sink.writeFailed ? Result::SaveFailed : Result::Failed;
    }
    return file.commit() ? Result::Ok : Result::SaveFailed;
}

} // namespace http
