/*
 * Finds the folder the program runs from and reads the title from the branding file there, so a
 * ScopedProgramFolder redirects the title lookup as well.
 */
#include "platform/ProgramTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace {

// Empty means that no override is set.
QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    const QString &override = folderOverride();
    return override.isEmpty() ? QCoreApplication::applicationDirPath() : override;
}

// Keeps the earlier override for the destructor to put back, so nested scopes have to end in
// reverse order of creation.
ScopedProgramFolder::ScopedProgramFolder(const QString &folder)
    : m_previous(std::exchange(folderOverride(), folder))
{ }

ScopedProgramFolder::~ScopedProgramFolder()
{
    folderOverride() = m_previous;
}

QString programTitle()
{
    const QString builtIn = QStringLiteral("岚川星桥");
    const QString branding = QDir(programFolder()).filePath(QStringLiteral("lcsoftname.ini"));
    if (!QFileInfo::exists(branding))
        return builtIn;
    QSettings ini(branding, QSettings::IniFormat);
    // A branding file without the key still gives the built-in title.
    return ini.value(QStringLiteral("softname/name"), builtIn).toString();
}
