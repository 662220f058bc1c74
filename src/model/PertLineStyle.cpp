/*
 * Compares, saves and loads the line style of a work arrow, and picks its screen or print colour
 * by output.
 */
#include "model/PertLineStyle.h"

#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"

#include <vector>

bool TPertLineStyle::IsEqual(const TPertLineStyle &other) const
{
    return lineStyle == other.lineStyle && width == other.width && screenColor == other.screenColor
        && printColor == other.printColor;
}

std::int32_t TPertLineStyle::GetDrawColor(const TPertDrawMode &mode) const
{
    return mode.IsOffScreenOutput() ? printColor : screenColor;
}

void TPertLineStyle::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    TLcFile::WriteIntList(std::vector<int> {lineStyle, width}, out);
    TLcFile::WriteIntList(std::vector<int> {screenColor, printColor}, out);
}

void TPertLineStyle::LoadFromFile(ByteReader &in)
{
    // A negative version leaves the style as it was.
    if (in.readInt32() < 0)
        return;
    // These presets remain for values missing from a short list.
    std::vector<int> shape {1, 1};
    TLcFile::ReadIntList(shape, in);
    lineStyle = shape[0];
    width = shape[1];
    // Colours missing from the list become 0, not the current ones.
    std::vector<int> colors {0, 0};
    TLcFile::ReadIntList(colors, in);
    screenColor = colors[0];
    printColor = colors[1];
}
