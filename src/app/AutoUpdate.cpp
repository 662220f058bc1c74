/*
 * Looks for a newer release on an idle-priority worker and reports back by opening a window on the
 * owner's thread. Execute runs CheckNewVersion, which downloads and reads the version file,
 * compares its two dates with the program file's date, and posts ShowNewVersionWindow when either
 * is later. The address members are filled on the worker before that post and read by the window
 * afterwards.
 */
#include "app/AutoUpdate.h"

#include "app/FmSoftUpdate.h"
#include "foundation/LcSystem.h"
#include "foundation/ProgramFolders.h"
#include "platform/Http.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>

namespace {

// The test trims, but the text is returned as it came, so whoever opens the address has to trim it
// again.
QString httpsOrEmpty(const QString &address)
{
    return http::isHttpsAddress(address.trimmed()) ? address : QString();
}

} // namespace

TAutoUpdate::TAutoUpdate(bool createSuspended, QString address, QString programFile)
    : m_address(std::move(address))
    , m_programFile(std::move(programFile))
    , m_worker([this] { Execute(); })
{
    if (!createSuspended)
        Start();
}

// The worker is stopped and joined first, so it no longer touches the members when the window
// goes. The guarded pointer is null if the user closed the window earlier, and deleting null does
// nothing.
TAutoUpdate::~TAutoUpdate()
{
    m_worker.RequestStop();
    m_worker.Wait();
    delete m_window.data();
}

void TAutoUpdate::Start()
{
    m_worker.Start(QThread::IdlePriority);
}

void TAutoUpdate::Wait()
{
    m_worker.Wait();
}

void TAutoUpdate::Execute()
{
    CheckNewVersion();
}

QString TAutoUpdate::LocalCopyPath()
{
    return QDir(programWriteFolder()).filePath(QStringLiteral("newver.txt"));
}

int TAutoUpdate::ReadVersionFile(QString &page, QString &package, QString &updatePackage, int &updateDate)
{
    // Cleared up front, so a failed download leaves empty texts and -1 rather than the caller's
    // old values.
    page.clear();
    package.clear();
    updatePackage.clear();
    updateDate = -1;
    const QString local = LocalCopyPath();
    http::Options options;
    options.maxBytes = MaxVersionFileBytes;
    // Exit does not wait for the server's time-outs.
    options.cancelled = [this] { return m_worker.IsStopRequested(); };
    const bool downloaded = DownloadToFile(m_address, local, options);
    const int releaseDate = downloaded ? ReadVersionValues(local, page, package, updatePackage, updateDate) : -1;
    // Also a copy some earlier run left behind goes.
    QFile::remove(local);
    return releaseDate;
}

int TAutoUpdate::ReadVersionValues(
    const QString &path, QString &page, QString &package, QString &updatePackage, int &updateDate)
{
    page = httpsOrEmpty(ini::readString(path, QStringLiteral("HTTP"), QStringLiteral("http"), QString()));
    package = httpsOrEmpty(ini::readString(path, QStringLiteral("DownLoadFile"), QStringLiteral("downloadfile"), QString()));
    updatePackage
        = httpsOrEmpty(ini::readString(path, QStringLiteral("DownExefile"), QStringLiteral("DownExefile"), QString()));
    updateDate = ini::readInteger(path, QStringLiteral("ExeVer"), QStringLiteral("ExeVer"), -1);
    return ini::readInteger(path, QStringLiteral("filever"), QStringLiteral("FileVer"), -1);
}

void TAutoUpdate::CheckNewVersion()
{
    const int ownDate = FileDateNumber(m_programFile);
    QString page;
    QString package;
    QString updatePackage;
    int updateDate = -1;
    const int releaseDate = ReadVersionFile(page, package, updatePackage, updateDate);
    // The two dates are judged separately. A missing one reads -1, below any yyyymmdd number, and
    // its addresses then stay empty, which the window uses to decide what to offer.
    const bool newRelease = ownDate < releaseDate;
    const bool newUpdate = ownDate < updateDate;
    if (newRelease) {
        m_page = page;
        m_package = package;
    }
    if (newUpdate)
        m_updatePackage = updatePackage;
    if (newRelease || newUpdate)
        m_worker.PostToOwnerThread([this] { ShowNewVersionWindow(); });
}

void TAutoUpdate::ShowNewVersionWindow()
{
    m_window = new TfmSoftUpdate(nullptr, m_page, m_package, m_updatePackage);
    m_window->show();
}

TfmSoftUpdate *TAutoUpdate::GetWindow() const
{
    return m_window.data();
}
