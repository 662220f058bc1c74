#pragma once

#include "foundation/LcFont.h"
#include "foundation/LcPenStyle.h"
#include "model/GanttColumnList.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

class TGanttRowStyle;
class TPertDrawMode;

// The fill of selected rows; light bar colours give way to its inverse there.
inline constexpr std::int32_t SelectionBackColor = 0xC0DCC0;

// The style of one bar of the Gantt chart: fill and outline, height, colours on
// screen and in print, and the columns written around the bar in its font.
class TGanttgraStyle
{
public:
    TGanttgraStyle();
    // The bar style a legend item of `legendKind` shows for `rowStyle`.
    TGanttgraStyle(const TGanttRowStyle &rowStyle, int legendKind);

    // Every member but the five text lists.
    void SetDefaults();
    void Assign(const TGanttgraStyle &other);
    void AssignBarTexts(const TGanttgraStyle &other);
    bool IsEqual(const TGanttgraStyle &other) const;

    double GetHeightMm() const;
    std::int32_t GetDrawColor(int outputKind) const;
    // Sets pen, brush and text background of the context's canvas for drawing the bar.
    void SelectPenBrush(std::int32_t textBackColor, const TPertDrawMode &mode) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::int32_t shape = 1;
    std::int32_t brushStyle = brushstyle::bsSolid;
    std::int32_t penStyle = penstyle::psSolid;
    double height = 6.0; // screen pixels
    std::int32_t screenColor = 255;
    std::int32_t printColor = 0;
    std::int32_t thirdColor = 0x80FFFF;
    std::int32_t fourthValue = 0;
    TLcFont font;
    std::vector<TGanttShowData> leftTexts;
    std::vector<TGanttShowData> aboveTexts;
    std::vector<TGanttShowData> rightTexts;
    std::vector<TGanttShowData> belowTexts;
    std::vector<TGanttShowData> insideTexts;
};
