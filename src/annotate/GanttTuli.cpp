#include "annotate/GanttTuli.h"

void TGanttTuli::Set(const QString &name, std::int32_t kind, const TGanttgraStyle &barStyle)
{
    Name = name;
    Kind = kind;
    BarStyle = barStyle;
}
