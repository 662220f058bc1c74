/*
 * Fetches one https address into a file through libcurl, blocking the caller until the transfer
 * ends. download() checks the address, opens the target, sets up the handle and runs it; during
 * that run libcurl calls back for body data, header lines and progress. The callbacks share one
 * Sink, where they note why they stopped a transfer, because libcurl's own code cannot tell those
 * reasons apart. download() then turns the flags and the code into an Outcome, and only a complete
 * transfer is committed over the target.
 */
#include "platform/Http.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace http {

namespace {

// One path for the whole process, read at the start of each download and not guarded by a lock.
QString &caFileOverride()
{
    static QString path;
    return path;
}

// libcurl's global setup must come before the first handle; call_once makes downloads starting at
// the same time on several threads wait for it.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Lives on the stack of download() for one transfer and owns none of what it points to.
struct Sink
{
    CURL *handle = nullptr;
    QSaveFile *file = nullptr;
    const Options *options = nullptr;
    qint64 maxBytes = 0;
    qint64 written = 0;
    bool writeFailed = false;
    bool tooLarge = false;
    bool began = false;
    bool stalled = false;
    // When a byte last arrived, or the connection was still being made.
    std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();

    void begin()
    {
        began = true;
        if (!options->onBegin)
            return;
        // libcurl reports -1 for an unknown length, which reaches the caller as 0.
        curl_off_t announced = -1;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        options->onBegin(std::max<qint64>(announced, 0));
    }
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    sink->lastData = std::chrono::steady_clock::now();
    if (!sink->began)
        sink->begin();
    // `written` never exceeds `maxBytes`, so the difference below is not negative and no sum can
    // overflow. With a limit of 100 and 90 bytes written, a piece of 20 exceeds the remaining 10
    // and is refused whole.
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
    if (sink->options->onWork)
        sink->options->onWork(sink->written);
    return size_t(length);
}

// Header lines only restart the stall clock. The full size must be returned, since libcurl takes
// any other value as an error.
size_t readHeader(char *, size_t size, size_t count, void *user)
{
    static_cast<Sink *>(user)->lastData = std::chrono::steady_clock::now();
    return size * count;
}

// Called about once a second and whenever data moves. The read time-out counts from
// the last byte received, once the connection (with its handshake) is made; the
// connect time-out covers the time before. Non-zero aborts the transfer.
int pollTransfer(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *sink = static_cast<Sink *>(user);
    if (sink->options->cancelled && sink->options->cancelled())
        return 1;
    const auto now = std::chrono::steady_clock::now();
    // This time stays 0 until the TLS handshake is done, so the stall clock is held at the present
    // until then and a slow connection is left to the connect time-out.
    curl_off_t connected = 0;
    curl_easy_getinfo(sink->handle, CURLINFO_APPCONNECT_TIME_T, &connected);
    if (connected == 0)
        sink->lastData = now;
    else if (now - sink->lastData > std::chrono::milliseconds(ReadTimeoutMs))
        sink->stalled = true;
    return sink->stalled ? 1 : 0;
}

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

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

bool isHttpsAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !parsed.host().isEmpty();
}

Outcome download(const QString &url, const QString &targetPath, const Options &options)
{
    if (!isHttpsAddress(url))
        return {Result::Refused, QStringLiteral("Not an https address: %1").arg(url)};
    const QUrl parsed(url, QUrl::StrictMode);

    initCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return {Result::Failed, QStringLiteral("The HTTP client could not be started.")};

    // Opened before anything is connected, so a target that cannot be written costs no request.
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return {Result::SaveFailed, file.errorString()};
    CURL *handle = curl.get();
    // A negative limit counts as 0, and with 0 writeBody() refuses the first byte of any body.
    Sink sink {handle, &file, &options, std::max<qint64>(options.maxBytes, 0)};

    // Appending returns the head of the list, so ownership is released for the call and taken back
    // afterwards. The list has to live until the transfer is over.
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    for (const QByteArray &header : options.headers)
        headers.reset(curl_slist_append(headers.release(), header.constData()));

    const QByteArray address = parsed.toEncoded();
    const QByteArray caFile = caFileOverride().toLocal8Bit();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(ConnectTimeoutMs));
    // An error status of 400 or above fails the transfer, so the server's error page is not saved
    // as the file.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // A body whose announced length is too large is refused before it is read.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(sink.maxBytes));
    // Keeps libcurl from using signals for time-outs, which would be unsuitable with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, pollTransfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &sink);
    // Progress calls are off by default; without this line pollTransfer() would not run, and
    // neither cancelling nor the stall check would work.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    if (headers)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    if (options.cookies)
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, ""); // an empty name keeps cookies in memory only

    const CURLcode code = curl_easy_perform(handle);
    // writeBody() is not called for an empty body, so the begin callback is made up for here and
    // onEnd keeps its partner.
    if (code == CURLE_OK && !sink.began)
        sink.begin(); // an empty body
    if (sink.began && options.onEnd)
        options.onEnd();
    if (code != CURLE_OK) {
        // The text is taken before cancelWriting(), so that it still describes the failed write.
        // The flags are tested before the general codes: size and write failures both end as a
        // write error, and a stall ends with the same code as a cancellation.
        const QString saveError = file.errorString();
        file.cancelWriting();
        if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return {Result::TooLarge, QStringLiteral("The download is larger than %1 bytes.").arg(sink.maxBytes)};
        if (sink.writeFailed)
            return {Result::SaveFailed, saveError};
        if (sink.stalled)
            return {Result::Failed, QStringLiteral("Operation timed out: no data arrived for %1 ms.").arg(ReadTimeoutMs)};
        if (code == CURLE_ABORTED_BY_CALLBACK)
            return {Result::Cancelled, QStringLiteral("The download was cancelled.")};
        return {Result::Failed,
            QString::fromUtf8(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code)).trimmed()};
    }
    // Only here does the temporary file replace the target; a QSaveFile destroyed without a commit
    // discards what was written.
    if (!file.commit())
        return {Result::SaveFailed, file.errorString()};
    return {Result::Ok, QString()};
}

// For callers that need neither progress, cancelling nor the error text.
Result downloadToFile(const QString &url, const QString &targetPath, qint64 maxBytes)
{
    Options options;
    options.maxBytes = maxBytes;
    return download(url, targetPath, options).result;
}

} // namespace http
