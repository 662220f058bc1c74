#pragma once

#include "platform/WorkerThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>

class TfmSoftUpdate;

// The daily look for a newer release. On a worker of its own it downloads the
// version file, compares the release dates it announces with the program file's
// date and, when something is newer, opens "软件更新" on the window thread.
// Its owner lets it go at exit: a download still running is given up within
// about a second, and a window it opened is closed with it.
class TAutoUpdate
{
public:
    // `programFile` gives the program's date; made on the window thread.
    TAutoUpdate(bool createSuspended, QString address, QString programFile = QCoreApplication::applicationFilePath());
    ~TAutoUpdate();
    TAutoUpdate(const TAutoUpdate &) = delete;
    TAutoUpdate &operator=(const TAutoUpdate &) = delete;

    void Start();
    // Waits until the worker has ended (tests); the window comes once the window
    // thread serves its events.
    void Wait();

    // The worker's run.
    void Execute();
    void CheckNewVersion();
    // Downloads and reads the version file; returns the full release's date
    // (yyyymmdd), -1 when it has none or the download failed, with every text empty.
    // Addresses that are not https read as empty.
    int ReadVersionFile(QString &page, QString &package, QString &updatePackage, int &updateDate);
    // The values of a downloaded version file, as ReadVersionFile returns them.
    static int ReadVersionValues(
        const QString &path, QString &page, QString &package, QString &updatePackage, int &updateDate);

    // The new-version window it opened; none before, or once it was closed.
    TfmSoftUpdate *GetWindow() const;

    // The local copy of the version file, in the program's write folder.
    static QString LocalCopyPath();
    // A version file is a few lines; anything larger is no version file.
    static constexpr qint64 MaxVersionFileBytes = qint64(64) * 1024;

private:
    void ShowNewVersionWindow();

    QString m_address;
    QString m_programFile;
    QString m_page;
    QString m_package;
    QString m_updatePackage;
    QPointer<TfmSoftUpdate> m_window;
    // Last: it stops and joins before the texts it reads go.
    TWorkerThread m_worker;
};
