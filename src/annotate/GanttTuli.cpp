#include "annotate/GanttTuli.h"

#include "foundation/LcFile.h"
#include "foundation/LcTexts.h"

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
    Name = version == 0 ? ToUnicodeString(TLcFile::ReadStdString(in)) : TLcFile::ReadString(in);
    Kind = in.readInt32();
    Style.LoadFromFile(in);
}
