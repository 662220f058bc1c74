#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the signals that end the program from outside (SIGTERM at a logout or
// shutdown, SIGHUP when its terminal goes) into `Received` on the window thread,
// so the program can save before it ends. One watcher at a time; the signals'
// former handlers come back when it goes.
class TQuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit TQuitSignals(QObject *parent = nullptr);
    ~TQuitSignals() override;
    TQuitSignals(const TQuitSignals &) = delete;
    TQuitSignals &operator=(const TQuitSignals &) = delete;

signals:
    void Received();

private:
    void Drain();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previousTerm {};
    struct sigaction m_previousHup {};
};
