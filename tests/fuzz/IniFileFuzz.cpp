// A settings file: the values the program reads from its ini files, each read twice
// (a file must give the same answer at every read).

#include "FuzzTarget.h"

#include "platform/IniFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteInput(fuzz::Bytes(data, size), QStringLiteral("settings.ini"));
    const QString section = QStringLiteral("Main");
    const QString first = ini::readString(path, section, QStringLiteral("Name"), QStringLiteral("-"));
    const std::int32_t number = ini::readInteger(path, section, QStringLiteral("Count"), -7);
    if (ini::readString(path, section, QStringLiteral("Name"), QStringLiteral("-")) != first
        || ini::readInteger(path, section, QStringLiteral("Count"), -7) != number)
        std::abort();
    ini::writeString(path, section, QStringLiteral("Name"), QStringLiteral("值"));
    ini::writeInteger(path, QStringLiteral("Other"), QStringLiteral("Count"), 12);
    return 0;
}
