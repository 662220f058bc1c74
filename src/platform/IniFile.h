#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Settings files in ini format. Every read and every write opens the file, does its
// one job and lets it go again, so a file edited by hand is seen at the next read.
// Sections and keys are found without regard to case, as in the program's old files.
namespace ini {

// The folder named by APPDATA when it is set, else the user's configuration folder.
QString appDataFolder();

// Where the values come from. The settings files unless a test installs a double.
class TIniBackend
{
public:
    virtual ~TIniBackend() = default;
    // The value's text, or nothing when the file, the section or the key is missing.
    virtual std::optional<QString> readValue(const QString &file, const QString &section, const QString &key) = 0;
    // False when the file could not be written.
    virtual bool writeValue(const QString &file, const QString &section, const QString &key, const QString &value) = 0;
};

QString readString(const QString &file, const QString &section, const QString &key, const QString &defaultValue);
// Decimal, or hexadecimal after "0x" or "$"; anything else gives the default.
std::int32_t readInteger(const QString &file, const QString &section, const QString &key, std::int32_t defaultValue);
bool writeString(const QString &file, const QString &section, const QString &key, const QString &value);
bool writeInteger(const QString &file, const QString &section, const QString &key, std::int32_t value);

// Installs a backend for its lifetime (not owned) and puts the previous one back.
class ScopedIniBackend
{
public:
    explicit ScopedIniBackend(TIniBackend *backend);
    ~ScopedIniBackend();
    ScopedIniBackend(const ScopedIniBackend &) = delete;
    ScopedIniBackend &operator=(const ScopedIniBackend &) = delete;

private:
    TIniBackend *m_previous;
};

} // namespace ini
