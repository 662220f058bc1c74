#include "foundation/PertInifile.h"

#include "platform/IniFile.h"

#include <QDir>

QString TPertInifile::FileName()
{
    return QDir(ini::appDataFolder()).filePath(QStringLiteral("lcpertIniFile.INI"));
}

std::int32_t TPertInifile::ReadDotInv()
{
    return ini::readInteger(FileName(), QStringLiteral("PertConfig"), QStringLiteral("DotInv"), 1);
}
