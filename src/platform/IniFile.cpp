#include "platform/IniFile.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cstdint>

namespace ini {

namespace {

// The name under which QSettings holds `wanted` among `names`, found without case.
std::optional<QString> findName(const QStringList &names, const QString &wanted)
{
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

class SettingsFileBackend : public TIniBackend
{
public:
    std::optional<QString> readValue(const QString &file, const QString &section, const QString &key) override
    {
        QSettings settings(file, QSettings::IniFormat);
        // A line the format does not allow (a section header without its "]") is read
        // as it stands, like the lines around it. QSettings reports it only to the one
        // object that parsed the file and keeps the parse for the next ones, so
        // refusing on it would refuse the first read and accept every later one.
        if (settings.status() == QSettings::AccessError)
            return std::nullopt;
        const std::optional<QString> group = findName(settings.childGroups(), section);
        if (!group)
            return std::nullopt;
        settings.beginGroup(*group);
        const std::optional<QString> name = findName(settings.childKeys(), key);
        if (!name)
            return std::nullopt;
        const QVariant value = settings.value(*name);
        // QSettings splits a value at its commas; the text is what the file held.
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(QLatin1Char(','));
        return value.toString();
    }

    bool writeValue(const QString &file, const QString &section, const QString &key, const QString &value) override
    {
        QSettings settings(file, QSettings::IniFormat);
        const QString group = findName(settings.childGroups(), section).value_or(section);
        settings.beginGroup(group);
        const QString name = findName(settings.childKeys(), key).value_or(key);
        settings.setValue(name, value);
        settings.endGroup();
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
};

SettingsFileBackend settingsFiles;
TIniBackend *current = &settingsFiles;

} // namespace

QString appDataFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("APPDATA");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    return current->readValue(file, section, key).value_or(defaultValue);
}

std::int32_t readInteger(const QString &file, const QString &section, const QString &key, std::int32_t defaultValue)
{
    const std::optional<QString> value = current->readValue(file, section, key);
    if (!value)
        return defaultValue;
    const QString text = value->trimmed();
    const bool dollar = text.startsWith(QLatin1Char('$'));
    const bool hex = dollar || text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    bool ok = false;
    const qint64 number = hex ? text.mid(dollar ? 1 : 2).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok)
        return defaultValue;
    // A hexadecimal text may spell a negative number as its 32 bits.
    if (hex && number >= 0 && number <= qint64(UINT32_MAX))
        return std::int32_t(std::uint32_t(number));
    if (!hex && number >= INT32_MIN && number <= INT32_MAX)
        return std::int32_t(number);
    return defaultValue;
}

bool writeString(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return current->writeValue(file, section, key, value);
}

bool writeInteger(const QString &file, const QString &section, const QString &key, std::int32_t value)
{
    return current->writeValue(file, section, key, QString::number(value));
}

ScopedIniBackend::ScopedIniBackend(TIniBackend *backend)
    : m_previous(current)
{
    current = backend ? backend : &settingsFiles;
}

ScopedIniBackend::~ScopedIniBackend()
{
    current = m_previous;
}

} // namespace ini
