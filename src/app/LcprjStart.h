#pragma once

#include "platform/ExceptionBox.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class TAutoUpdate;
class TQuitSignals;
class TfmPertMain;

// The steps of start-up before the message loop. One lives for the whole run of
// the entry and holds the update check it started, which goes with it.
class TLcprjStart
{
public:
    TLcprjStart();
    ~TLcprjStart();
    TLcprjStart(const TLcprjStart &) = delete;
    TLcprjStart &operator=(const TLcprjStart &) = delete;

    // Single-instance test, application title, daily update check, grid control
    // registration. False: another instance runs and the program ends.
    bool CheckStart();
    // Starts the update worker at most once a day.
    void CheckForUpdate();
    // The usage grid is our own widget: there is nothing to register.
    void RegisterGridControl();
    // Opens the project file the command line names; always true.
    bool OpenCommandLineFile(QString commandLine);
    // True for the budget hand-off file "sjms-wljh.dbf", whose path is then kept
    // for the project windows (SetBudgetHandOffPath).
    bool IsBudgetHandOff(QString commandLine);

    // The command line with one double quote removed from each end where present.
    static QString StripQuotes(QString commandLine);
    // Today's date as a day number (days since 30 December 1899, with the time of day).
    static double Today();

    // The update check started by CheckForUpdate; none when none was due.
    TAutoUpdate *GetUpdateCheck() const { return m_updateCheck.get(); }

private:
    std::unique_ptr<TAutoUpdate> m_updateCheck;
};

// The application object of LcSkd. An exception that leaves an event handler is
// shown in the exception box and the message loop goes on.
class TLcApplication : public QApplication
{
public:
    TLcApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The entry's steps from the start check to the exit step, on an application
// object that exists already. `messageLoop` runs the loop until the main window
// has closed. The exit code is always 0.
int RunEntry(const QString &commandLine, const std::function<int()> &messageLoop);

// Watches for the program being ended from outside: on SIGTERM or SIGHUP the main
// window writes a last auto-save of every modified project and ends the message
// loop; when the session manager asks for the work to be kept, the same auto-saves
// are written. The watch lasts as long as the object returned.
std::unique_ptr<TQuitSignals> WatchEndFromOutside(TfmPertMain &window);
