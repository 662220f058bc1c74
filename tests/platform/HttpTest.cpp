#include "platform/Http.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A small HTTPS server in a child process: it binds a free port on 127.0.0.1,
// prints it, and serves a body, the same body without a length (ended by closing
// the connection), an error status, a redirect to a plain http server (which
// would serve the body) and a response cut short.
const char *ServerScript = R"PY(
import http.server, ssl, sys, threading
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

QByteArray expectedBody()
{
    QByteArray body;
    for (int i = 0; i < 400; ++i)
        for (int b = 0; b < 256; ++b)
            body.append(char(b));
    return body;
}

// A port on which nothing listens: bound, read and released again.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class HttpDownload : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("NO_PROXY", "*");
        qputenv("no_proxy", "*");
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (python.isEmpty() || openssl.isEmpty())
            return;
        s_certDir = new QTemporaryDir;
        const QString cert = s_certDir->filePath(QStringLiteral("cert.pem"));
        const QString key = s_certDir->filePath(QStringLiteral("key.pem"));
        QProcess maker;
        maker.setStandardOutputFile(QProcess::nullDevice());
        maker.setStandardErrorFile(QProcess::nullDevice());
        maker.start(openssl,
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key, QStringLiteral("-out"),
                cert});
        if (!maker.waitForFinished(30000) || maker.exitCode() != 0)
            return;
        s_server = new QProcess;
        s_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        s_server->start(python, {QStringLiteral("-c"), QString::fromUtf8(ServerScript), cert, key});
        if (!s_server->waitForStarted(10000) || !s_server->waitForReadyRead(10000))
            return;
        s_port = s_server->readLine().trimmed().toInt();
        s_caFile = cert;
    }

    static void TearDownTestSuite()
    {
        if (s_server) {
            s_server->kill();
            s_server->waitForFinished(5000);
        }
        delete s_server;
        delete s_certDir;
        s_server = nullptr;
        s_certDir = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_target = m_dir.filePath(QStringLiteral("newver.txt"));
        QFile file(m_target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }

    void TearDown() override { http::setCaFileForTests(QString()); }

    bool serverRunning() const { return s_port > 0; }
    QString url(const char *path, const char *host = "127.0.0.1") const
    {
        return QStringLiteral("https://%1:%2%3").arg(host).arg(s_port).arg(path);
    }
    QByteArray target() const
    {
        QFile file(m_target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Nothing but the target is left in its folder: no temporary file stays behind.
    QStringList folderEntries() const { return QDir(m_dir.path()).entryList(QDir::Files); }

    static inline QTemporaryDir *s_certDir = nullptr;
    static inline QProcess *s_server = nullptr;
    static inline int s_port = 0;
    static inline QString s_caFile;
    QTemporaryDir m_dir;
    QString m_target;
};

TEST_F(HttpDownload, WritesTheBodyExactlyOverTheTarget)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_caFile);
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
        http::setCaFileForTests(c.trusted ? s_caFile : QString());
        EXPECT_EQ(http::downloadToFile(url(c.path, c.host), m_target), http::Result::Failed);
        EXPECT_EQ(target(), QByteArray("old contents"));
        EXPECT_EQ(folderEntries(), QStringList {QStringLiteral("newver.txt")});
    }
}

TEST_F(HttpDownload, ABodyOverTheLimitIsRefusedAndLeavesTheTargetAsItWas)
{
    if (!serverRunning())
        GTEST_SKIP() << "python3 and openssl are needed for the local TLS server";
    http::setCaFileForTests(s_caFile);
    const qint64 size = expectedBody().size();
    struct Case
    {
        const char *what;
        const char *path;
        qint64 limit;
        http::Result result;
    };
    const Case cases[] = {
        {"announced length over the limit", "/body", size - 1, http::Result::TooLarge},
        {"unannounced body over the limit", "/unsized", size - 1, http::Result::TooLarge},
        {"unannounced body at the limit", "/unsized", size, http::Result::Ok},
        {"no byte allowed", "/unsized", 0, http::Result::TooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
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
    EXPECT_EQ(http::downloadToFile(QStringLiteral("https://127.0.0.1:%1/x").arg(closedPort()), m_target),
        http::Result::Failed);
    EXPECT_LT(clock.elapsed(), http::ConnectTimeoutMs + 1000);
    EXPECT_EQ(target(), QByteArray("old contents"));
}

TEST_F(HttpDownload, AddressesOtherThanHttpsAreRefusedWithoutConnecting)
{
    const int port = serverRunning() ? s_port : closedPort();
    for (const QString &address :
        {QStringLiteral("http://127.0.0.1:%1/body").arg(port), QStringLiteral("ftp://127.0.0.1:%1/body").arg(port),
            QStringLiteral("file:///etc/hostname"), QStringLiteral("127.0.0.1/body"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        EXPECT_EQ(http::downloadToFile(address, m_target), http::Result::Refused);
        EXPECT_EQ(target(), QByteArray("old contents"));
    }
}

TEST_F(HttpDownload, ATargetThatCannotBeWrittenIsASaveFailure)
{
    EXPECT_EQ(http::downloadToFile(QStringLiteral("https://127.0.0.1:1/x"), m_dir.filePath("no/such/folder/f")),
        http::Result::SaveFailed);
}

} // namespace
