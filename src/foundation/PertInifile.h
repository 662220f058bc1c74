#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The program's per-user settings file "lcpertIniFile.INI" in the APPDATA folder.
// Stateless: every call opens the file, reads or writes one key and lets it go,
// so a value written through one object is seen by the next read anywhere.
// Writes other than those of "imename", "addmode" and "Activepage" throw a
// PlatformError when the file cannot be written.
class TPertInifile
{
public:
    static QString GetIniFileName();
    static QString FileName() { return GetIniFileName(); }

    // Section "imename": the keyboard layout last used in an edit. Linux has no
    // layout handle to activate, so the stored text is kept and activation does nothing.
    static void SaveKeyboardLayout(const QByteArray &key);
    // The stored text, "NULL" when nothing is stored or the file is missing.
    static QString RestoreKeyboardLayout(const QByteArray &key);

    // These two reads leave `value` alone unless the file holds digits only.
    static void WriteWordbookAddMode(int value);
    static void ReadWordbookAddMode(int &value);
    static void WriteWorktableActivePage(int value);
    static void ReadWorktableActivePage(int &value);

    static void WriteShowTopScale(bool value);
    static bool ReadShowTopScale();
    // The dot spacing of dashed lines in picture export and printing.
    static void WriteDotInv(std::int32_t value);
    static std::int32_t ReadDotInv();
    static void WriteShowScrEmf(bool value);
    static bool ReadShowScrEmf();
    static void WriteTimePrecision(int value);
    static int ReadTimePrecision();
    static void WriteHoursOfDay(int value);
    static int ReadHoursOfDay();
    static void WriteDateShowStyle(int value);
    static int ReadDateShowStyle();
    // Minutes; not positive means the timed progress refresh is off.
    static void WriteProgressRefreshTime(int value);
    static int ReadProgressRefreshTime();
    // Whole days since 30 December 1899 of the last update check.
    static void WriteUpdateCheckDay(int value);
    static int ReadUpdateCheckDay();
    // The update server's base address, without a closing "/".
    static QString ReadUpdateServer();
    // The maker's web site, where releases are published.
    static QString ReadMakerWebSite();
};
