#pragma once

#include "platform/WorkerThread.h"

#include <QString>

class TfmPertMain;

// The web-pane refresh of the main window's timer `timeGg`. Its own thread only
// looks at the command; the timer and the panes are touched on the window thread.
class TLcPrjThd
{
public:
    // Made on the window thread; the main window is not owned.
    TLcPrjThd(bool createSuspended, TfmPertMain *mainWindow, QString command);
    TLcPrjThd(const TLcPrjThd &) = delete;
    TLcPrjThd &operator=(const TLcPrjThd &) = delete;

    void Start();
    // Waits until the worker has ended (its refresh follows on the window thread).
    void Wait();
    bool HasEnded() const { return m_worker.HasEnded(); }

    // "InitWebgg" refreshes the panes; any other command does nothing.
    void Execute();
    // Stops `timeGg`, loads both panes and restarts the timer with 20 minutes.
    void RefreshWebPanes();

    static constexpr int RefreshIntervalMs = 1200000;

private:
    QString m_command;
    TfmPertMain *m_mainWindow;
    // Last: it stops and joins before the command goes.
    TWorkerThread m_worker;
};
