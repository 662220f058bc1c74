/*
 * Supplies, compares and stores the look of one outline level of rows. Construction runs
 * SetDefaults, which ends in SetDefaultBarStyles, so an object is complete before LoadFromFile
 * overwrites it; old records rely on this because they carry fewer bar styles. The position in
 * barStyles is what ties the default table, the legend lookup and the file order together, so
 * moving a bar style means changing all three.
 */
#include "model/GanttRowStyle.h"

#include "foundation/LcFile.h"

#include <vector>

namespace {

TGanttShowData workNameColumn()
{
    TGanttShowData column;
    column.kind = 3;
    column.index = 0;
    column.SetHeader({QStringLiteral("工作名称")}, 35.0, 0, true);
    return column;
}

} // namespace

TGanttRowStyle::TGanttRowStyle()
{
    SetDefaults();
}

void TGanttRowStyle::SetDefaults()
{
    cellBrushStyle = brushstyle::bsClear;
    cellBackColor = 0;
    textScreenColor = 0xFFFF;
    textPrintColor = 0;
    font.SetFont(QStringLiteral("宋体"), 10, 0xFFFF);
    SetDefaultBarStyles();
}

void TGanttRowStyle::SetDefaultBarStyles()
{
    struct Defaults
    {
        std::int32_t brushStyle;
        std::int32_t penStyle;
        double height;
        std::int32_t screenColor;
        std::int32_t printColor;
        bool workName;
    };
    // Row i becomes barStyles[i], so rows 0 to 4 must stay in the order of the barclass constants.
    // A row left out would be filled with zeros without a compile error.
    static constexpr Defaults table[BarStyleCount] = {
        {brushstyle::bsSolid, penstyle::psSolid, 6.0, 255, 255, true},
        {brushstyle::bsBDiagonal, penstyle::psSolid, 6.0, 0xFFFFFF, 0, true},
        {brushstyle::bsSolid, penstyle::psSolid, 6.0, 0xFFFFFF, 0, true},
        {brushstyle::bsClear, penstyle::psDot, 6.0, 0xFFFF, 0, true},
        {brushstyle::bsClear, penstyle::psClear, 1.0, 0xFFFF, 0, false},
        {brushstyle::bsSolid, penstyle::psSolid, 6.0, 255, 0, false},
        {brushstyle::bsSolid, penstyle::psSolid, 6.0, 255, 0, false},
        {brushstyle::bsSolid, penstyle::psSolid, 6.0, 255, 0, false},
    };
    for (int i = 0; i < BarStyleCount; ++i) {
        // A new style for each pass makes a repeated call replace the bars; reusing the old ones
        // would add a second work name text above them.
        TGanttgraStyle style;
        style.brushStyle = table[i].brushStyle;
        style.penStyle = table[i].penStyle;
        style.height = table[i].height;
        style.screenColor = table[i].screenColor;
        style.printColor = table[i].printColor;
        if (table[i].workName)
            style.aboveTexts.push_back(workNameColumn());
        barStyles[size_t(i)] = std::move(style);
    }
}

bool TGanttRowStyle::IsEqual(const TGanttRowStyle &other) const
{
    if (cellBackColor != other.cellBackColor || !(font == other.font) || textScreenColor != other.textScreenColor
        || textPrintColor != other.textPrintColor)
        return false;
    // Bars are compared by position, so the same bars in another order make the styles unequal.
    for (size_t i = 0; i < barStyles.size(); ++i) {
        if (!barStyles[i].IsEqual(other.barStyles[i]))
            return false;
    }
    return true;
}

void TGanttRowStyle::SetAllBarTexts(const TGanttgraStyle &barStyle)
{
    // Copy first: the given style may be one of ours.
    const TGanttgraStyle texts = barStyle;
    for (TGanttgraStyle &style : barStyles)
        style.AssignBarTexts(texts);
}

// Legend kinds are not bar positions: kind 3 leads to position 2 and kind 4 to position 3, while 0
// and 2 share position 0. The pointer refers into this object, so it must not outlive it, and a
// later load changes what it shows.
const TGanttgraStyle *TGanttRowStyle::LegendBarStyle(int legendKind) const
{
    switch (legendKind) {
    case 0: // critical work
    case 2: // summary work
        return &barStyles[barclass::Critical];
    case 1:
        return &barStyles[barclass::Ordinary];
    case 3:
        return &barStyles[barclass::Milestone];
    case 4:
        return &barStyles[barclass::Suspended];
    default:
        return nullptr;
    }
}

void TGanttRowStyle::SaveToFile(ByteWriter &out) const
{
    // No bar count is written. Version 1 itself means that all eight bar styles follow, so another
    // number of bars needs a new version.
    out.writeInt32(1);
    // The cell brush style, first in memory, goes last in the file.
    TLcFile::WriteIntList(std::vector<int> {cellBackColor, textScreenColor, textPrintColor, cellBrushStyle}, out);
    font.SaveToFile(out);
    for (const TGanttgraStyle &style : barStyles)
        style.SaveToFile(out);
}

void TGanttRowStyle::LoadFromFile(ByteReader &in)
{
    const std::uint32_t version = in.readUInt32();
    std::vector<int> values(4, 0);
    TLcFile::ReadIntList(values, in);
    cellBackColor = values[0];
    textScreenColor = values[1];
    textPrintColor = values[2];
    cellBrushStyle = values[3];
    font.LoadFromFile(in);
    // Version 0 carried the first three bar styles only.
    const size_t stored = version >= 1 ? barStyles.size() : 3;
    // A version 0 record fills positions 0 to 2; positions 3 to 7 keep what the object already
    // held, which is the defaults for a new one.
    for (size_t i = 0; i < stored; ++i)
        barStyles[i].LoadFromFile(in);
}
