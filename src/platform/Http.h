#pragma once

#include <QString>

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
};

inline constexpr int ConnectTimeoutMs = 5000;
// A transfer that moves no byte for this long is given up.
inline constexpr int ReadTimeoutMs = 5000;

// Downloads larger than this are not files the program fetches.
inline constexpr qint64 DefaultMaxBytes = qint64(64) * 1024 * 1024;

Result downloadToFile(const QString &url, const QString &targetPath, qint64 maxBytes = DefaultMaxBytes);

// Tests trust their own certificate authority through this file; an empty path
// restores the system's trust store. Returns the previous path.
QString setCaFileForTests(const QString &caFile);

} // namespace http
