/*
 * Makes a two-day self-signed certificate with openssl, then starts the Python script with it and
 * takes the first line the script prints as the port. A step that fails returns early and leaves
 * the port at 0, so running() stays false. The destructor ends the child process.
 */
#include "support/LoopbackHttpsServer.h"

#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackHttpsServer::LoopbackHttpsServer(const char *script, const QStringList &arguments)
{
    // Keeps loopback requests away from a proxy set in the environment; it stays set for the rest
    // of the test process.
    qputenv("NO_PROXY", "*");
    qputenv("no_proxy", "*");
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (python.isEmpty() || openssl.isEmpty() || !m_certDir.isValid())
        return;
    const QString cert = m_certDir.filePath(QStringLiteral("cert.pem"));
    const QString key = m_certDir.filePath(QStringLiteral("key.pem"));
    QProcess maker;
    maker.setStandardOutputFile(QProcess::nullDevice());
    maker.setStandardErrorFile(QProcess::nullDevice());
    maker.start(openssl,
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
            QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
            QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    if (!maker.waitForFinished(30000) || maker.exitCode() != 0)
        return;
    m_server = std::make_unique<QProcess>();
    // Script errors show up in the test's own output, leaving standard output for the port line.
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(python, QStringList {QStringLiteral("-c"), QString::fromUtf8(script), cert, key} + arguments);
    if (!m_server->waitForStarted(10000) || !m_server->waitForReadyRead(10000))
        return;
    // Text that is not a number gives 0, which counts as not running.
    m_port = m_server->readLine().trimmed().toInt();
    m_caFile = cert;
}

LoopbackHttpsServer::~LoopbackHttpsServer()
{
    if (m_server) {
        m_server->kill();
        // A QProcess should not be destroyed while its child still runs.
        m_server->waitForFinished(5000);
    }
}

int closedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    // The port stays 0, so bind picks a free one and getsockname reads it back.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
