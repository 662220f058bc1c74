#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Downloads over HTTPS. Only "https://" addresses are fetched; the server's
// certificate and host name are verified, redirects are followed only to https
// addresses, and the body goes to a temporary file beside the target that
// replaces the target only once the whole body has arrived. A body larger than
// the caller's limit is given up as soon as it is known to be too large.
namespace http {

enum class Result {
    Ok,
    // The address is not an https address; nothing was connected.
    Refused,
    // Connecting, the TLS handshake, a stall, an error status or a cut transfer.
    Failed,
    // The body arrived but could not be written beside the target.
    SaveFailed,
    // The body is larger than the limit; the target was left as it was.
    TooLarge,
    // The caller gave the transfer up; the target was left as it was.
    Cancelled,
};

inline constexpr int ConnectTimeoutMs = 5000;
// A transfer that moves no byte for this long is given up.
inline constexpr int ReadTimeoutMs = 5000;

// Downloads larger than this are not files the program fetches.
inline constexpr qint64 DefaultMaxBytes = qint64(64) * 1024 * 1024;

struct Options
{
    qint64 maxBytes = DefaultMaxBytes;
    // Further request headers, each "Name: value".
    QList<QByteArray> headers;
    // Keeps the cookies the server sets and sends them back along its redirects.
    bool cookies = false;
    // Progress, called on the downloading thread. `onBegin` comes when the body
    // starts, with its announced length (0 when the server announces none);
    // `onWork` after each piece with the bytes received so far; `onEnd` once the
    // transfer is over, whether it succeeded or not, when `onBegin` came.
    std::function<void(qint64 expectedBytes)> onBegin;
    std::function<void(qint64 receivedBytes)> onWork;
    std::function<void()> onEnd;
    // Polled while the transfer runs (at least once a second); true gives it up.
    std::function<bool()> cancelled;
};

struct Outcome
{
    Result result = Result::Failed;
    // What went wrong, in the words of the layer that failed; empty on success.
    QString errorText;
};

// A valid absolute address with the scheme "https" and a host.
bool isHttpsAddress(const QString &url);

Outcome download(const QString &url, const QString &targetPath, const Options &options);

Result downloadToFile(const QString &url, const QString &targetPath, qint64 maxBytes = DefaultMaxBytes);

// Tests trust their own certificate authority through this file; an empty path
// restores the system's trust store. Returns the previous path.
QString setCaFileForTests(const QString &caFile);

} // namespace http
