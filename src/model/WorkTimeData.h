#pragma once

#include "foundation/LcFont.h"
#include "platform/Bytes.h"

#include <QString>

#include <array>
#include <cstdint>

class TPertDrawMode;
class TPlatformFont;

// What the time-parameter labels of a project show: fifteen one-byte flags. Flag
// 14 (project-day numbers instead of dates) is read and written directly.
class TTimeDataShowMode
{
public:
    enum Flag {
        ShowES = 0,
        ShowEF = 1,
        ShowLS = 2,
        ShowLF = 3,
        ShowTF = 4,
        ShowFF = 5,
        ConnectingLine = 6,
        NonCriticalOnly = 7,
        DateYear = 8,
        DateMonth = 9,
        DateDay = 10,
        ProjectDayNumbers = 14,
        FlagCount = 15
    };

    TTimeDataShowMode() { SetDefaults(); }
    void SetDefaults();
    void Assign(const TTimeDataShowMode &other) { flags = other.flags; }
    bool IsEqual(const TTimeDataShowMode &other) const { return flags == other.flags; }

    // ES, EF, LS, LF, TF, FF.
    std::array<bool, 6> GetParameterFlags() const;
    void SetParameterFlags(const std::array<bool, 6> &shown);
    void GetLineOptions(bool &connectingLine, bool &nonCriticalOnly) const;
    void SetLineOptions(bool connectingLine, bool nonCriticalOnly);
    void GetDateParts(bool &year, bool &month, bool &day) const;
    bool IsMonthDayOnly() const;
    // Month and day on, the year off when `monthDayOnly`, else on.
    void SetMonthDayOnly(bool monthDayOnly);

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // Eight bytes without a version into flags 0 to 7.
    void LoadOldFromFile(ByteReader &in);

    std::array<std::uint8_t, FlagCount> flags {};
};

// The time-parameter label box of one work: two rows, three columns (ES over EF,
// LS over LF, TF over FF), centred in a slot above a bottom edge, in device pixels
// of the drawing target.
//
// Captions are kept in the order ES, LS, EF, LF, TF, FF, the show flags in the
// order of the show mode, ES, EF, LS, LF, TF, FF.
class TWorkTimeData
{
public:
    enum Caption { CaptionES = 0, CaptionLS = 1, CaptionEF = 2, CaptionLF = 3, CaptionTF = 4, CaptionFF = 5 };

    TWorkTimeData() { SetDefaults(); }
    void SetDefaults();
    void Assign(const TWorkTimeData &other);
    bool IsEqual(const TWorkTimeData &other) const;

    // Null changes nothing.
    void SetFont(const TPlatformFont *platformFont);
    void SetCaptions(const QString &es, const QString &ls, const QString &ef, const QString &lf, const QString &tf,
        const QString &ff);
    // Dates with the show mode's date parts; the floats as numbers.
    void SetValues(double es, double ls, double ef, double lf, double tf, double ff, const TTimeDataShowMode &mode);
    void SetShowFlags(const std::array<bool, 6> &shown);
    void ApplyShowMode(const TTimeDataShowMode &mode) { SetShowFlags(mode.GetParameterFlags()); }

    // Device pixels of the context's canvas (the box's font is selected into it).
    double GetWidth(const TPertDrawMode &mode) const;
    double GetHeight(const TPertDrawMode &mode) const;
    double GetColumnsWidth(const TPertDrawMode &mode) const;
    double GetTextHeight(const TPertDrawMode &mode) const;
    void Draw(const TPertDrawMode &mode) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // The works of the oldest project files: the version 2 layout without a version.
    void LoadOldFromFile(ByteReader &in);

    // The show flag of a caption.
    bool IsCaptionShown(int caption) const;

    double left = 0.0;
    double bottom = 0.0;
    double slotWidth = 0.0;
    double reserve = 0.0;
    TLcFont font;
    std::int32_t penColor = 0xFFFFFF;
    std::int32_t brushColor = 0;
    std::array<QString, 6> captions;
    std::array<bool, 6> showFlags {};

private:
    struct Layout
    {
        double rx = 1.0;
        double ry = 1.0;
        double c1 = 0.0;
        double c2 = 0.0;
        double c3 = 0.0;
        double width = 0.0;
        double height = 0.0;
    };
    Layout Measure(const TPertDrawMode &mode) const;
    double CaptionWidth(const TPertDrawMode &mode, int caption) const;
    void ReadBody(ByteReader &in, bool legacyFont);
};
