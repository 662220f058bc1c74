#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A small HTTPS server of a Python script in a child process. A certificate for
// 127.0.0.1 is made with openssl at start; the script gets the certificate and
// key files, then `arguments`, and prints the port it listens on. Tests trust the
// certificate through http::setCaFileForTests(caFile()).
class LoopbackHttpsServer
{
public:
    explicit LoopbackHttpsServer(const char *script, const QStringList &arguments = {});
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer &) = delete;
    LoopbackHttpsServer &operator=(const LoopbackHttpsServer &) = delete;

    // False when python3 or openssl is missing or the server did not start.
    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    QString caFile() const { return m_caFile; }

private:
    QTemporaryDir m_certDir;
    std::unique_ptr<QProcess> m_server;
    int m_port = 0;
    QString m_caFile;
};

// A loopback port on which nothing listens: bound, read and released again.
int closedLoopbackPort();
