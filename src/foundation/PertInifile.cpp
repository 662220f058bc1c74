/*
 * Reads and writes single settings in one INI file, with a pair of methods for most settings. The
 * public methods only choose section, key and default; the helpers at the top do the access.
 * Writes follow two policies: writeValue reports failure by its result, which the interface-state
 * settings ignore, while writeOrThrow turns it into an exception. Reads either return a default
 * or, through readDigitsOnly, leave the caller's variable untouched. Section and key names are the
 * stored format, so renaming one loses the values users already have.
 */
#include "foundation/PertInifile.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"
#include "platform/IniFile.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString PertConfig = QStringLiteral("PertConfig");
// Serves as the default that marks a missing entry, so a stored text "NULL" cannot be told from no
// entry.
const QString NullText = QStringLiteral("NULL");

// A folder of the same name does not count as the file.
bool fileExists()
{
    return QFileInfo(TPertInifile::GetIniFileName()).isFile();
}

// Without APPDATA the file lives in the user's configuration folder, which may
// not exist yet.
bool writeValue(const QString &section, const QString &key, const QString &value)
{
    const QString file = TPertInifile::GetIniFileName();
    if (qEnvironmentVariable("APPDATA").isEmpty())
        QDir().mkpath(QFileInfo(file).absolutePath());
    // The result is false when the write fails; each caller decides whether that matters.
    return ini::writeString(file, section, key, value);
}

// For settings the user expects to be kept: the message names the file, so the user can see which
// path refused the write.
void writeOrThrow(const QString &section, const QString &key, const QString &value)
{
    if (!writeValue(section, key, value))
        throw PlatformError(QStringLiteral("无法写入设置文件 ") + TPertInifile::GetIniFileName());
}

int readInteger(const QString &section, const QString &key, int defaultValue)
{
    return ini::readInteger(TPertInifile::GetIniFileName(), section, key, defaultValue);
}

// Any non-zero integer text is true; anything else gives the default.
bool readBool(const QString &section, const QString &key, bool defaultValue)
{
    // The default travels through the integer read as 1 or 0, so a missing key comes back as the
    // same truth value. A stored 2 or -1 also reads as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void writeBool(const QString &section, const QString &key, bool value)
{
    writeOrThrow(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// The caller puts its default into `value` beforehand; every early return keeps it.
void readDigitsOnly(const QString &section, const QString &key, int &value)
{
    if (!fileExists())
        return;
    const QString text = ini::readString(TPertInifile::GetIniFileName(), section, key, NullText);
    if (text == NullText || !IsIntegerText(text))
        return;
    // Text can pass the digit test and still not fit an int, such as 99999999999. The conversion
    // then reports failure and `value` stays as it was.
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        value = number;
}

} // namespace

QString TPertInifile::GetIniFileName()
{
    return QDir(ini::appDataFolder()).filePath(QStringLiteral("lcpertIniFile.INI"));
}

// The key becomes the entry's name inside the section, so each key has its own stored layout. A
// failed write is ignored, since losing this entry costs only a convenience.
void TPertInifile::SaveKeyboardLayout(const QByteArray &key)
{
    // The layout in use cannot be asked for here; "0" stands for the default layout.
    writeValue(QStringLiteral("imename"), ToUnicodeString(key), QStringLiteral("0"));
}

QString TPertInifile::RestoreKeyboardLayout(const QByteArray &key)
{
    if (!fileExists())
        return NullText;
    return ini::readString(GetIniFileName(), QStringLiteral("imename"), ToUnicodeString(key), NullText);
}

// The result of the write is dropped, so a read-only settings file does not disturb the user here.
void TPertInifile::WriteWordbookAddMode(int value)
{
    writeValue(QStringLiteral("WordbookSet"), QStringLiteral("addmode"), QString::number(value));
}

void TPertInifile::ReadWordbookAddMode(int &value)
{
    readDigitsOnly(QStringLiteral("WordbookSet"), QStringLiteral("addmode"), value);
}

void TPertInifile::WriteWorktableActivePage(int value)
{
    writeValue(QStringLiteral("Worktablefm"), QStringLiteral("Activepage"), QString::number(value));
}

void TPertInifile::ReadWorktableActivePage(int &value)
{
    readDigitsOnly(QStringLiteral("Worktablefm"), QStringLiteral("Activepage"), value);
}

void TPertInifile::WriteShowTopScale(bool value)
{
    writeBool(PertConfig, QStringLiteral("ShowTopScale"), value);
}

// A missing entry shows the top scale, unlike ReadShowScrEmf, whose default is off.
bool TPertInifile::ReadShowTopScale()
{
    return readBool(PertConfig, QStringLiteral("ShowTopScale"), true);
}

void TPertInifile::WriteDotInv(std::int32_t value)
{
    writeOrThrow(PertConfig, QStringLiteral("DotInv"), QString::number(value));
}

std::int32_t TPertInifile::ReadDotInv()
{
    return readInteger(PertConfig, QStringLiteral("DotInv"), 1);
}

void TPertInifile::WriteShowScrEmf(bool value)
{
    writeBool(PertConfig, QStringLiteral("ShowScrEmf"), value);
}

bool TPertInifile::ReadShowScrEmf()
{
    return readBool(PertConfig, QStringLiteral("ShowScrEmf"), false);
}

void TPertInifile::WriteTimePrecision(int value)
{
    writeOrThrow(PertConfig, QStringLiteral("cbbTimePrs"), QString::number(value));
}

int TPertInifile::ReadTimePrecision()
{
    return readInteger(PertConfig, QStringLiteral("cbbTimePrs"), 0);
}

void TPertInifile::WriteHoursOfDay(int value)
{
    writeOrThrow(PertConfig, QStringLiteral("cbbHoursofday"), QString::number(value));
}

// Without an entry a day counts as 24 hours.
int TPertInifile::ReadHoursOfDay()
{
    return readInteger(PertConfig, QStringLiteral("cbbHoursofday"), 24);
}

void TPertInifile::WriteDateShowStyle(int value)
{
    writeOrThrow(PertConfig, QStringLiteral("cbbDateShowStyle"), QString::number(value));
}

int TPertInifile::ReadDateShowStyle()
{
    return readInteger(PertConfig, QStringLiteral("cbbDateShowStyle"), 0);
}

void TPertInifile::WriteProgressRefreshTime(int value)
{
    writeOrThrow(PertConfig, QStringLiteral("ProgfreshTime"), QString::number(value));
}

// The default -1 is not positive, so the timed refresh stays off until a value has been stored.
int TPertInifile::ReadProgressRefreshTime()
{
    return readInteger(PertConfig, QStringLiteral("ProgfreshTime"), -1);
}

void TPertInifile::WriteUpdateCheckDay(int value)
{
    writeOrThrow(QStringLiteral("UpSoftInf"), QStringLiteral("UpDateTime"), QString::number(value));
}

// The default -1 lies before day 0, 30 December 1899, so a missing entry cannot be mistaken for a
// check made today.
int TPertInifile::ReadUpdateCheckDay()
{
    return readInteger(QStringLiteral("UpSoftInf"), QStringLiteral("UpDateTime"), -1);
}

QString TPertInifile::ReadUpdateServer()
{
    QString address = ini::readString(
        GetIniFileName(), QStringLiteral("UpSoftInf"), QStringLiteral("UpServer"), QStringLiteral("https://update.lcskd.cn"));
    // Strips every closing slash, not just one, so that a path can be appended with its own "/".
    // An entry of "host//" becomes "host"; an empty text ends the loop at once.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

QString TPertInifile::ReadMakerWebSite()
{
    return ini::readString(
        GetIniFileName(), QStringLiteral("UpSoftInf"), QStringLiteral("WebSite"), QStringLiteral("https://www.lcskd.cn"));
}
