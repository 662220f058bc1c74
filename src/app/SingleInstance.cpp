#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");
constexpr int ConnectWaitMs = 1000;

} // namespace

TSingleInstance::TSingleInstance(const QString &title)
    : m_name(ServerName(title))
{ }

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName(const QString &title)
{
    // The title may hold any character; the socket name is kept to safe ones.
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("LcSkd-%1-%2").arg(QString::number(getuid()), QString::fromLatin1(hash));
}

bool TSingleInstance::IsOtherRunning()
{
    m_other = std::make_unique<QLocalSocket>();
    m_other->connectToServer(m_name);
    if (m_other->waitForConnected(ConnectWaitMs))
        return true;
    m_other.reset();
    return false;
}

void TSingleInstance::RaiseOther()
{
    if (!m_other)
        return;
    m_other->write(RaiseRequest);
    m_other->waitForBytesWritten(ConnectWaitMs);
    m_other->disconnectFromServer();
    m_other.reset();
}

bool TSingleInstance::Listen(std::function<void()> raise)
{
    m_raise = std::move(raise);
    // Listening would replace the socket of a running process.
    if (IsOtherRunning()) {
        m_other.reset();
        return false;
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A socket left behind by a process that ended without closing it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            m_server.reset();
            return false;
        }
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &TSingleInstance::Serve);
    return true;
}

void TSingleInstance::Serve()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only a whole request counts; anything longer is not ours.
            if (socket->bytesAvailable() > 64) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == RaiseRequest && m_raise)
                m_raise();
            socket->disconnectFromServer();
        });
    }
}
