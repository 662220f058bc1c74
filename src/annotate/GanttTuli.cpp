/*
 * Builds, compares and stores the items of the Gantt legend. GanttTuliItems picks a level's row
 * style and BuildGanttTuliItems turns it into five named items, each with its own copy of a bar
 * style.
 */
#include "annotate/GanttTuli.h"

#include "foundation/LcFile.h"
#include "foundation/LcTexts.h"
#include "model/GanttSet.h"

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

void TGanttTuli::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(1);
    TLcFile::WriteString(Name, out);
    out.writeInt32(Kind);
    Style.SaveToFile(out);
}

void TGanttTuli::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // Version 0 kept the name as bytes, which are converted here; the fields after it are the same
    // in both versions.
    Name = version == 0 ? ToUnicodeString(TLcFile::ReadStdString(in)) : TLcFile::ReadString(in);
    Kind = in.readInt32();
    Style.LoadFromFile(in);
}

std::vector<TGanttTuli> GanttTuliItems(const TGanttSet &set, std::int32_t level)
{
    if (level >= 0 && size_t(level) < set.RowStyles.size())
        return BuildGanttTuliItems(set.RowStyles[size_t(level)]);
    return {};
}

std::vector<TGanttTuli> BuildGanttTuliItems(const TGanttRowStyle &rowStyle)
{
    // Kind and bar style are numbered separately: summary is kind 2 but shares bar 0 with critical
    // work, and milestone is kind 3 with bar 2. The row style needs bars 0 to 3.
    const struct
    {
        const char16_t *name;
        std::int32_t kind;
        int barStyle;
    } items[] = {
        {u"关键工作", 0, 0},
        {u"一般工作", 1, 1},
        {u"概要工作", 2, 0},
        {u"里程碑", 3, 2},
        {u"挂起工作", 4, 3},
    };
    std::vector<TGanttTuli> result(std::size(items));
    for (size_t i = 0; i < std::size(items); ++i)
        result[i].Set(QString::fromUtf16(items[i].name), items[i].kind, rowStyle.barStyles[items[i].barStyle]);
    return result;
}
