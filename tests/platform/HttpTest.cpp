/*
 * Exercises HTTPS downloads to a file against a local server run as a child process. The suite
 * starts that server once, and each test gets a new folder with a target file holding "old
 * contents". A test registers the server's certificate file, downloads, then compares the result
 * code, the target's bytes and often the folder listing, since a failed download must change
 * nothing on disk. Tests that need the server are skipped when it could not start.
 */
#include "platform/Http.h"

#include "support/LoopbackHttpsServer.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A small HTTPS server in a child process: it binds a free port on 127.0.0.1,
// prints it, and serves a body, the same body without a length (ended by closing
// the connection), an error status, a redirect to a plain http server (which
// would serve the body), a response cut short, a body that stalls after its first bytes, the request's own headers, and a
// redirect that sets a cookie to a page that wants it back.
const char *ServerScript = R"PY(
import http.server, ssl, sys, threading, time
body = bytes(range(256)) * 400
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_GET(self):
        if self.path == "/body":
            self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
            self.wfile.write(body)
        elif self.path == "/unsized":
            self.send_response(200); self.end_headers()
            self.wfile.write(body); self.close_connection = True
        elif self.path == "/to-http":
            self.send_response(302); self.send_header("Location", "http://127.0.0.1:%d/body" % plain_port)
            self.send_header("Content-Length", "0"); self.end_headers()
        elif self.path == "/cut":
            self.send_response(200); self.send_header("Content-Length", "100000"); self.end_headers()
            self.wfile.write(body[:1000]); self.wfile.flush()
            self.close_connection = True
        elif self.path == "/stall":
            self.send_response(200); self.send_header("Content-Length", "100000"); self.end_headers()
            self.wfile.write(body[:10]); self.wfile.flush()
            time.sleep(8)
        elif self.path == "/headers":
            text = ("%s\n%s" % (self.headers.get("Accept"), self.headers.get("User-Agent"))).encode()
            self.send_response(200); self.send_header("Content-Length", str(len(text))); self.end_headers()
            self.wfile.write(text)
        elif self.path == "/cookie":
            self.send_response(302); self.send_header("Location", "/needs-cookie")
            self.send_header("Set-Cookie", "session=42; Path=/")
            self.send_header("Content-Length", "0"); self.end_headers()
        elif self.path == "/needs-cookie" and self.headers.get("Cookie") == "session=42":
            self.send_response(200); self.send_header("Content-Length", "2"); self.end_headers()
            self.wfile.write(b"ok")
        else:
            self.send_error(404)
plain = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
plain_port = plain.server_address[1]
threading.Thread(target=plain.serve_forever, daemon=True).start()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
port = server.server_address[1]
print(port, flush=True)
server.serve_forever()
)PY";

// Rebuilds the script's body, 256 byte values times 400 = 102400 bytes, and must change together
// with it. Having every byte value in it exposes text translation or a stop at a zero byte.
QByteArray expectedBody()
{
    QByteArray body;
    for (int i = 0; i < 400; ++i)
        for (int b = 0; b < 256; ++b)
            body.append(char(b));
    return body;
}

// The server is shared by the suite because starting it is slow compared with a request; the
// folder and target belong to a single test, so results do not carry over.
class HttpDownload : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<LoopbackHttpsServer>(ServerScript); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override
    {
        // A failed assertion here keeps the test body from running. The file object closes at the
        // end of this method, so the old contents are on disk before a download starts.
        ASSERT_TRUE(m_dir.isValid());
        m_target = m_dir.filePath(QStringLiteral("newver.txt"));
        QFile file(m_target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }

    // The certificate setting outlives a single download, so it is cleared after each test, also
    // after a skipped or failed one.
    void TearDown() override { http::setCaFileForTests(QString()); }

    bool serverRunning() const { return s_server->running(); }
    QString url(const char *path, const char *host = "127.0.0.1") const
    {
        // Each arg call fills the lowest marker still left, so the order has to stay host, port,
        // path.
        return QStringLiteral("https://%1:%2%3").arg(host).arg(s_server->port()).arg(path);
    }
    QByteArray target() const
    {
        QFile file(m_target);
        // The text for a file that cannot be opened keeps a deleted target distinct from an
        // emptied one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Nothing but the target is left in its folder: no temporary file stays behind.
    QStringList folderEntries() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    static inline std::unique_ptr<LoopbackHttpsServer> s_server;
    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(HttpDownload, WritesTheBodyExactlyOverTheTarget)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    // Must come before the download: the server's certificate is accepted only through this file,
    // as the untrusted case in the next test shows.
    http::setCaFileForTests(s_server->caFile());
    EXPECT_EQ(http::downloadToFile(url("/body"), m_target), http::Result::Ok);
    EXPECT_EQ(target(), expectedBody());
    EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("newver.txt")});
}

TEST_F(HttpDownload, FailuresLeaveTheTargetAsItWas)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    struct Case
    {
        const char *what;
        const char *path;
        bool trusted;
        const char *host = "127.0.0.1";
    };
    // The plain server behind /to-http would deliver the body, so that case fails because of the
    // redirect itself and not for want of an answer. /cut announces 100000 bytes and sends 1000,
    // so a closed connection must not pass for a complete body.
    const Case cases[] = {
        {"error status", "/missing", true},
        {"redirect to plain http", "/to-http", true},
        {"body cut short", "/cut", true},
        {"certificate not trusted", "/body", false},
        // The certificate names only the address, not this name for it.
        {"host name not in the certificate", "/body", true, "localhost"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        http::setCaFileForTests(c.trusted ? s_server->caFile() : QString());
        EXPECT_EQ(http::downloadToFile(url(c.path, c.host), m_target), http::Result::Failed);
        EXPECT_EQ(target(), QByteArray("old contents"));
        // One entry means the partial download was removed as well as kept out of the target.
        EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("newver.txt")});
    }
}

TEST_F(HttpDownload, ABodyOverTheLimitIsRefusedAndLeavesTheTargetAsItWas)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_server->caFile());
    const qint64 size = expectedBody().size();
    struct Case
    {
        const char *what;
        const char *path;
        qint64 limit;
        http::Result result;
    };
    // /body gives its length up front, while /unsized can be caught only by counting what arrives.
    // The limit is inclusive: 102400 bytes pass at 102400 and fail at 102399. A limit of 0 allows
    // nothing; it does not mean unlimited.
    const Case cases[] = {
        {"announced length over the limit", "/body", size - 1, http::Result::TooLarge},
        {"unannounced body over the limit", "/unsized", size - 1, http::Result::TooLarge},
        {"unannounced body at the limit", "/unsized", size, http::Result::Ok},
        {"no byte allowed", "/unsized", 0, http::Result::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew in each round, because the round that succeeds replaces the target and the
        // next one expects the old contents.
        QFile old(m_target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        EXPECT_EQ(http::downloadToFile(url(c.path), m_target, c.limit), c.result);
        EXPECT_EQ(target(), c.result == http::Result::Ok ? expectedBody() : QByteArray("old contents"));
        EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("newver.txt")});
    }
}

TEST_F(HttpDownload, AClosedPortFailsWithinTheConnectTimeout)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(http::downloadToFile(QStringLiteral("https://127.0.0.1:%1/x").arg(closedLoopbackPort()), m_target),
        http::Result::Failed);
    // The extra second leaves room for a slow machine; the point is that the call comes back and
    // does not hang.
    EXPECT_LT(clock.elapsed(), http::ConnectTimeoutMs + 1000);
    EXPECT_EQ(target(), QByteArray("old contents"));
}

TEST_F(HttpDownload, AddressesOtherThanHttpsAreRefusedWithoutConnecting)
{
    // Needs no running server, so it is not skipped. Refused, as opposed to the Failed of a closed
    // port, tells that the address itself was turned down.
    const int port = serverRunning() ? s_server->port() : closedLoopbackPort();
    for (const QString &address :
        {QStringLiteral("http://127.0.0.1:%1/body").arg(port), QStringLiteral("ftp://127.0.0.1:%1/body").arg(port),
            QStringLiteral("file:///etc/hostname"), QStringLiteral("127.0.0.1/body"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(http::downloadToFile(address, m_target), http::Result::Refused);
        EXPECT_EQ(target(), QByteArray("old contents"));
    }
}

TEST_F(HttpDownload, ReportsProgressFromTheAnnouncedLengthToTheEnd)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_server->caFile());
    const qint64 size = expectedBody().size();
    // An unannounced length is reported as 0, so a progress display has to treat 0 as unknown and
    // not as an empty body.
    for (const auto &[path, announced] : {std::pair {"/body", size}, std::pair {"/unsized", qint64(0)}}) {
        SCOPED_TRACE(path);
        QList<qint64> begins;
        QList<qint64> received;
        int ends = 0;
        http::Options options;
        options.onBegin = [&](qint64 expected) { begins << expected; };
        // The figure is the running total, not the size of the latest block: the values never fall
        // and the last equals the whole body. The begin callback has to come first so that a
        // receiver can set its range.
        options.onWork = [&](qint64 bytes) {
            EXPECT_EQ(begins.size(), 1);
            received << bytes;
        };
        options.onEnd = [&] { ++ends; };
        EXPECT_EQ(http::download(url(path), m_target, options).result, http::Result::Ok);
        EXPECT_EQ(begins, QList<qint64> {announced});
        // Stops the test on an empty list, on which last() below would be invalid.
        ASSERT_FALSE(received.isEmpty());
        EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
        EXPECT_EQ(received.last(), size);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(HttpDownload, SendsTheCallersHeadersAndKeepsCookiesAlongRedirects)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_server->caFile());
    http::Options options;
    // Each entry is a complete header line. The server echoes Accept and User-Agent on two lines,
    // so the target shows what was really sent.
    options.headers = {"Accept: text/html", "User-Agent: tester/1.0"};
    ASSERT_EQ(http::download(url("/headers"), m_target, options).result, http::Result::Ok);
    EXPECT_EQ(target(), QByteArray("text/html\ntester/1.0"));

    // Cookies are off unless asked for: the redirect is followed without session=42, and the
    // second page answers 404. With them on, the cookie set by the first answer is returned along
    // the redirect and the page sends "ok".
    EXPECT_EQ(http::download(url("/cookie"), m_target, options).result, http::Result::Failed);
    options.cookies = true;
    ASSERT_EQ(http::download(url("/cookie"), m_target, options).result, http::Result::Ok);
    EXPECT_EQ(target(), QByteArray("ok"));
}

TEST_F(HttpDownload, FailuresAndCancellingSayWhatHappened)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_server->caFile());
    const http::Outcome missing = http::download(url("/missing"), m_target, {});
    EXPECT_EQ(missing.result, http::Result::Failed);
    EXPECT_TRUE(missing.errorText.contains(QLatin1String("404"))) << missing.errorText.toStdString();

    http::Options options;
    // Answers true from the first time it is asked, so the download stops early; it must be
    // reported as Cancelled, apart from Failed, and still carry a text.
    options.cancelled = [] { return true; };
    const http::Outcome cancelled = http::download(url("/body"), m_target, options);
    EXPECT_EQ(cancelled.result, http::Result::Cancelled);
    EXPECT_FALSE(cancelled.errorText.isEmpty());
    EXPECT_EQ(target(), QByteArray("old contents"));
    EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("newver.txt")});

    // Has to stay last, since this download succeeds and replaces the old contents checked above.
    // Success leaves the error text empty.
    EXPECT_EQ(http::download(url("/body"), m_target, {}).errorText, QString());
}

// The server goes quiet after its first bytes and closes the connection later than
// the read time-out: the download has been given up by then.
TEST_F(HttpDownload, AServerThatGoesQuietTimesOut)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_server->caFile());
    // The server sends 10 of 100000 bytes and sleeps 8 seconds, so the read time-out must stay
    // below that. With a longer one the connection would close first and the failure would be a
    // short body, which the check for "timed out" tells apart.
    const http::Outcome outcome = http::download(url("/stall"), m_target, {});
    EXPECT_EQ(outcome.result, http::Result::Failed);
    EXPECT_TRUE(outcome.errorText.contains(QLatin1String("timed out"))) << outcome.errorText.toStdString();
    EXPECT_EQ(target(), QByteArray("old contents"));
}

TEST_F(HttpDownload, ATargetThatCannotBeWrittenIsASaveFailure)
{
    // The parent folders do not exist, so the file cannot be created. The result has to name the
    // save problem, not the connection, and no server is needed.
    EXPECT_EQ(http::downloadToFile(QStringLiteral("https://127.0.0.1:1/x"), m_dir.filePath("no/such/folder/f")),
        http::Result::SaveFailed);
}

} // namespace
