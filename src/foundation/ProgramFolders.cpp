/*
 * Decides where the program's own files are written and found. The program's folder is preferred
 * for writing, with the user's data folder as the fallback. Lookups try the write folder first, so
 * a file the user has changed hides the shipped one of the same name.
 */
#include "foundation/ProgramFolders.h"

#include "platform/ProgramTitle.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString programWriteFolder()
{
    const QString folder = programFolder();
    const QFileInfo info(folder);
    if (info.isDir() && info.isWritable())
        return folder;
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(userFolder);
    return userFolder;
}

// A lookup can create the user's folder, because it asks programWriteFolder. The returned path may
// name a file that does not exist, so readers must handle that.
QString findBesideProgram(const QString &relativePath)
{
    const QString written = QDir(programWriteFolder()).filePath(relativePath);
    if (QFileInfo::exists(written))
        return written;
    const QString shipped = QDir(programFolder()).filePath(relativePath);
    return QFileInfo::exists(shipped) ? shipped : written;
}

QString defaultTemplatePath()
{
    return findBesideProgram(QStringLiteral("ModeStyle/PertModeStyle.prt"));
}

bool brandingFileExists()
{
    return QFileInfo::exists(QDir(programFolder()).filePath(QStringLiteral("lcsoftname.ini")));
}
