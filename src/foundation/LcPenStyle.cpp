/*
 * Holds pen and brush styles, saves and loads their records, and maps line style codes to the
 * names shown for them. Each saver writes a version number first; the fields after it carry no
 * labels, so a loader has to read them in exactly the order its saver wrote them. The pen and
 * TLcBrushStyle go through the list helpers of TLcFile, while TLcBrush writes bare integers.
 */
#include "foundation/LcPenStyle.h"

#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"

#include <array>
#include <vector>

namespace {

// The position in the array is the pen style code, so moving or inserting a name changes the
// result of both lookups below.
const std::array<QString, 6> &lineStyleNames()
{
    static const std::array<QString, 6> names = {
        QStringLiteral("实线"),
        QStringLiteral("破折线"),
        QStringLiteral("虚线"),
        QStringLiteral("破折线+点"),
        QStringLiteral("破折线+点+点"),
        QStringLiteral("不绘制"),
    };
    return names;
}

} // namespace

void TLcPenStyle::Reset()
{
    style = penstyle::psSolid;
    width = 1.0;
    printColor = 0;
    screenColor = 0xFFFFFF;
}

bool TLcPenStyle::operator==(const TLcPenStyle &other) const
{
    // The width goes through SameDouble instead of ==, so this comparison cannot be defaulted as
    // the one of TLcBrushStyle is.
    return style == other.style && SameDouble(width, other.width, 8) && printColor == other.printColor
        && screenColor == other.screenColor;
}

void TLcPenStyle::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    TLcFile::WriteDoubleList({width}, out);
    TLcFile::WriteIntList(std::vector<int> {printColor, screenColor}, out);
    TLcFile::WriteIntList(std::vector<int> {style}, out);
}

void TLcPenStyle::LoadFromFile(ByteReader &in)
{
    // A negative version leaves the pen as it was and the rest of the record unread.
    if (in.readInt32() < 0)
        return;
    // The slots are preset to zero, not to the defaults: a field the file lacks becomes 0.
    std::vector<double> widths(1, 0.0);
    TLcFile::ReadDoubleList(widths, in);
    width = widths[0];
    std::vector<int> colors(2, 0);
    TLcFile::ReadIntList(colors, in);
    printColor = colors[0];
    screenColor = colors[1];
    std::vector<int> styles(1, 0);
    TLcFile::ReadIntList(styles, in);
    style = styles[0];
}

void TLcBrushStyle::Reset()
{
    style = brushstyle::bsClear;
    printColor = 0;
    screenColor = 0xFFFFFF;
}

void TLcBrushStyle::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    // The style comes before the colours here, the reverse of the pen record.
    TLcFile::WriteIntList(std::vector<int> {style}, out);
    TLcFile::WriteIntList(std::vector<int> {printColor, screenColor}, out);
}

void TLcBrushStyle::LoadFromFile(ByteReader &in)
{
    in.readInt32(); // only version 0 exists
    std::vector<int> styles(1, 0);
    TLcFile::ReadIntList(styles, in);
    style = styles[0];
    std::vector<int> colors(2, 0);
    TLcFile::ReadIntList(colors, in);
    printColor = colors[0];
    screenColor = colors[1];
}

void TLcBrush::SaveToFile(ByteWriter &out) const
{
    // LoadFromFile reads style and colour only from version 2 up; a smaller number here would make
    // it skip both.
    out.writeInt32(2);
    out.writeInt32(style);
    out.writeInt32(color);
}

void TLcBrush::LoadFromFile(ByteReader &in)
{
    // Versions 0 and 1 carried no brush; a negative version counts as newer.
    if (in.readUInt32() >= 2u)
        LoadUnversioned(in);
}

void TLcBrush::LoadUnversioned(ByteReader &in)
{
    style = in.readInt32();
    color = in.readInt32();
}

std::int32_t LineStyleFromName(const QString &name)
{
    const auto &names = lineStyleNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return std::int32_t(i);
    }
    return penstyle::psSolid;
}

QString LineStyleName(std::int32_t code)
{
    // Tested before the cast to size_t, which would turn -1 into a huge index.
    if (code < 0 || code >= std::int32_t(lineStyleNames().size()))
        return {};
    return lineStyleNames()[size_t(code)];
}
