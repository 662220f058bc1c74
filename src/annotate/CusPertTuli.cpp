/*
 * Compares and stores a named legend line style; the record holds a version number, the name and
 * the style, read in the order written.
 */
#include "annotate/CusPertTuli.h"

#include "foundation/LcFile.h"

bool TCusPertTuli::IsEqual(const TCusPertTuli &other) const
{
    return Name == other.Name && LineStyle.IsEqual(other.LineStyle);
}

void TCusPertTuli::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    TLcFile::WriteString(Name, out);
    LineStyle.SaveToFile(out);
}

void TCusPertTuli::LoadFromFile(ByteReader &in)
{
    in.readInt32(); // one layout only
    Name = TLcFile::ReadString(in);
    LineStyle.LoadFromFile(in);
}
