/*
 * Reads single project-window settings from one INI section, passing a default with each read and
 * keeping no value here between calls.
 */
#include "app/PertfmSettings.h"

#include "foundation/PertInifile.h"
#include "platform/IniFile.h"

namespace pertfmsettings {

namespace {

const QString Section = QStringLiteral("PertConfig");

bool ReadBool(const QString &key, bool defaultValue)
{
    // Booleans are stored as integers: 0 is false and any other number, such as 2, is true.
    return ini::readInteger(TPertInifile::FileName(), Section, key, defaultValue ? 1 : 0) != 0;
}

} // namespace

bool ReadShowScrEmf()
{
    return ReadBool(QStringLiteral("ShowScrEmf"), false);
}

bool ReadShowTopScale()
{
    return ReadBool(QStringLiteral("ShowTopScale"), true);
}

std::int32_t ReadProgressRefreshTime()
{
    return ini::readInteger(TPertInifile::FileName(), Section, QStringLiteral("ProgfreshTime"), -1);
}

} // namespace pertfmsettings
