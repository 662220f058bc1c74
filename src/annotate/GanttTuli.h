#pragma once

#include "model/GanttgraStyle.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>
#include <vector>

class TGanttRowStyle;
class TLcFont;
class TPertDrawMode;
class TPosition2D;

// One item of the Gantt legend: a name, the kind of work it stands for and its bar
// style. Kind -1 is an item with a bar style of its own; 0 critical, 1 ordinary,
// 2 summary, 3 milestone and 4 suspended take pen and brush from the Gantt
// settings' first row style; any other kind shows the name only. The style's bar
// height sets the height of the sample for every kind.
class TGanttTuli
{
public:
    void Set(const QString &name, std::int32_t kind, const TGanttgraStyle &style);
    void Assign(const TGanttTuli &other);
    bool IsEqual(const TGanttTuli &other) const;
    const QString &GetName() const { return Name; }

    double GetTextWidthMm(const TLcFont &font) const;
    // The name at (x, y) mm and the sample bar ending at x + columnWidth, centred on
    // the name's line.
    void Draw(double x, double y, double columnWidth, double sampleLength, const TLcFont &font,
        const TGanttRowStyle &rowStyle, std::int32_t color, const TPertDrawMode &mode) const;
    // A diamond as wide as high in the middle of the box (screen pixels).
    static void DrawMilestone(const TPosition2D &topLeft, const TPosition2D &bottomRight, const TPertDrawMode &mode);

    // Version 1 written; version 0 held the name as ANSI bytes.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // Version, name count, kind and the bar style's version at least.
    static constexpr qsizetype MinRecordSize = 16;

    QString Name;
    // Every creator sets the kind; a bare item starts as a critical-work item.
    std::int32_t Kind = 0;
    TGanttgraStyle Style;
};

class TGanttSet;

// The legend items of a level's row style in the Gantt settings; none outside the list.
std::vector<TGanttTuli> GanttTuliItems(const TGanttSet &set, std::int32_t level);
// The items critical, normal, summary, milestone and suspended with the row style's bars.
std::vector<TGanttTuli> BuildGanttTuliItems(const TGanttRowStyle &rowStyle);
