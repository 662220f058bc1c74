#pragma once

#include "foundation/LcFont.h"
#include "model/GanttRowStyle.h"
#include "model/GanttgraStyle.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>
#include <vector>

class TPertDrawMode;

// Every setting of the Gantt chart that is not a table column. A plain value:
// copies are deep. Colours are 0x00BBGGRR; the vanguard line width is in screen pixels.
class TGanttSet
{
public:
    TGanttSet();

    void Assign(const TGanttSet &other);
    // Every member but ShowActualYield; doubles compared exactly.
    bool IsEqual(const TGanttSet &other) const;
    bool RowStylesEqual(const std::vector<TGanttRowStyle> &rowStyles) const;

    std::int32_t GetVanguardLineColor(const TPertDrawMode &mode) const;
    double GetVanguardLineWidth(const TPertDrawMode &mode) const;
    std::vector<QString> GetWorkClassNames() const { return WorkClassNames; }
    void SetWorkClassNames(const std::vector<QString> &names) { WorkClassNames = names; }
    // A default row style outside the list.
    TGanttRowStyle GetRowStyle(std::int32_t level) const;
    bool GetActualGantt() const { return ActualGantt; }
    void SetActualGantt(bool actual) { ActualGantt = actual; }

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    void SaveRowStyles(ByteWriter &out) const;
    void LoadRowStyles(ByteReader &in);

    // Shown in each row from the works' daily quantities; copied, neither compared nor stored.
    bool ShowActualYield = false;
    std::int32_t ProgressBoxColor = 0;
    std::int32_t TextScreenColor = 0x80FFFF;
    std::int32_t TextPrintColor = 0;
    // 1 draws the relation lines between the bars; any other value hides them.
    std::int32_t ShowRelationLines = 1;
    std::int32_t TitleScreenColor = 0xFF00FF;
    std::int32_t TitlePrintColor = 0;
    // Carried values: copied, compared and stored, read by no drawing.
    double Size1 = 50.0;
    double Size2 = 100.0;
    double Size3 = 5.0;
    double Size4 = 5.0;
    bool ScaleOnEveryPage = true;
    bool ExplainPerScale = false;
    bool PagedDisplay = true;
    std::int32_t MaxRowsPerPage = 300;
    // 0 above the bar, 1 through its middle, 2 below it.
    std::int32_t VanguardLinePosition = 1;
    double VanguardLineWidth = 2.0;
    std::int32_t VanguardScreenColor = 0xFFFF;
    std::int32_t VanguardPrintColor = 0;
    bool ShowVanguardLine = false;
    bool ActualGantt = false;
    bool PrintNamePrefix = false;
    bool WholeBarSetting = true;
    bool ShowBarFrame = true;
    TLcFont TextFont;
    TLcFont TitleFont;
    TGanttgraStyle ActualBarStyle;
    // Element k for works k levels deep.
    std::vector<TGanttRowStyle> RowStyles;
    // The kind texts of the works the chart shows.
    std::vector<QString> WorkClassNames;

private:
    // Appends rather than replaces: meant for a freshly constructed object.
    void SetDefaults();
    void AddDefaultRowStyles();
    void LoadOldVersion(std::uint32_t version, ByteReader &in);
    void LoadVersion1(ByteReader &in);
    void LoadLeadingLists(ByteReader &in, bool withRowsPerPage);
    void LoadVersion2(ByteReader &in);
};
