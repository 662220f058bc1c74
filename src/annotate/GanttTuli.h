#pragma once

#include "model/GanttgraStyle.h"

#include <QString>

#include <cstdint>

// One item of the Gantt legend: a name, the kind of work it stands for
// (0 critical, 1 ordinary, 2 summary, 3 milestone, 4 suspended) and its bar style.
class TGanttTuli
{
public:
    void Set(const QString &name, std::int32_t kind, const TGanttgraStyle &barStyle);

    QString Name;
    std::int32_t Kind = 0;
    TGanttgraStyle BarStyle;
};
