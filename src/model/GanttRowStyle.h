#pragma once

#include "foundation/LcFont.h"
#include "foundation/LcPenStyle.h"
#include "model/GanttgraStyle.h"
#include "platform/Bytes.h"

#include <array>
#include <cstdint>

// Bar styles the work classes select (5 to 7 are kept but never selected).
namespace barclass {
enum : int {
    Critical = 0,
    Ordinary = 1,
    Milestone = 2,
    Suspended = 3,
    WorkGap = 4,
};
} // namespace barclass

// The style of one outline level of Gantt rows: table cell fill and text colours,
// the font of the row's texts and one bar style per work class.
class TGanttRowStyle
{
public:
    static constexpr int BarStyleCount = 8;

    TGanttRowStyle();

    void SetDefaults();
    void SetDefaultBarStyles();
    // The cell brush style takes no part.
    bool IsEqual(const TGanttRowStyle &other) const;
    // One set of bar texts for every work class.
    void SetAllBarTexts(const TGanttgraStyle &barStyle);
    // The bar style a legend item of `legendKind` shows; null for kinds without one.
    const TGanttgraStyle *LegendBarStyle(int legendKind) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::int32_t cellBrushStyle = brushstyle::bsClear;
    std::int32_t cellBackColor = 0;
    std::int32_t textScreenColor = 0xFFFF;
    std::int32_t textPrintColor = 0;
    TLcFont font;
    std::array<TGanttgraStyle, BarStyleCount> barStyles;
};
