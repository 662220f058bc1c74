#include "platform/ProgramTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString programTitle()
{
    const QString builtIn = QStringLiteral("岚川星桥");
    const QString branding = QDir(programFolder()).filePath(QStringLiteral("lcsoftname.ini"));
    if (!QFileInfo::exists(branding))
        return builtIn;
    QSettings ini(branding, QSettings::IniFormat);
    return ini.value(QStringLiteral("softname/name"), builtIn).toString();
}
