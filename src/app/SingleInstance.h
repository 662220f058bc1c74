#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running program per user and title. The first process listens on a local
// socket named after the program title and the user; a later start finds it,
// and after telling the user it asks the first one to raise its main window.
class TSingleInstance : public QObject
{
public:
    explicit TSingleInstance(const QString &title);
    ~TSingleInstance() override;

    // True when a process of this user already runs under the title.
    bool IsOtherRunning();
    // Asks the running process found by IsOtherRunning to raise its main window.
    void RaiseOther();
    // Starts listening; `raise` runs on the window thread for every later start.
    // False when another process listens already or the socket cannot be made.
    bool Listen(std::function<void()> raise);

    // The socket's name for a title and the current user.
    static QString ServerName(const QString &title);

private:
    void Serve();

    QString m_name;
    std::unique_ptr<QLocalSocket> m_other;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_raise;
};
