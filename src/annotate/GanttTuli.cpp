#include "annotate/GanttTuli.h"

void TGanttTuli::Set(const QString &name, std::int32_t kind, const TGanttgraStyle &style)
{
    Name = name;
    Kind = kind;
    Style = style;
}

void TGanttTuli::Assign(const TGanttTuli &other)
{
    if (&other == this)
        return;
    Set(other.Name, other.Kind, other.Style);
}

bool TGanttTuli::IsEqual(const TGanttTuli &other) const
{
    return Name == other.Name && Kind == other.Kind && Style.IsEqual(other.Style);
}
