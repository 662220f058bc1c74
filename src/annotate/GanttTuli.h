#pragma once

#include "model/GanttgraStyle.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>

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
