/*
 * Stores, compares and resets the frame switches, and cuts collected vertical lines down to a
 * drawing rectangle. The switches travel as a version number, an integer list and a flag list, so
 * saving and loading must keep the same order. Clipping narrows the span the lines share, then
 * filters both position lists against the same edges.
 */
#include "render/GridLine.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"

#include <algorithm>

void TScaleGridSet::Reset()
{
    dayAlignment = 0;
    dayMode = 2;
    projectDaysByMonth = 0;
    gridLineWidth = 1;
    startEndLines = 1;
}

bool TScaleGridSet::IsEqual(const TScaleGridSet &other) const
{
    return dayAlignment == other.dayAlignment && dayMode == other.dayMode
        && projectDaysByMonth == other.projectDaysByMonth && gridLineWidth == other.gridLineWidth
        && startEndLines == other.startEndLines;
}

void TScaleGridSet::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(1);
    TLcFile::WriteIntList(std::vector<int> {dayAlignment, dayMode, projectDaysByMonth, gridLineWidth}, out);
    TLcFile::WriteBoolList({startEndLines != 0}, out);
}

void TScaleGridSet::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // A negative version leaves every field as it was.
    if (version < 0)
        return;
    // A short list leaves the missing switches at 0 but keeps the line width.
    std::vector<int> values {0, 0, 0, gridLineWidth};
    TLcFile::ReadIntList(values, in);
    dayAlignment = values[0];
    dayMode = values[1];
    projectDaysByMonth = values[2];
    gridLineWidth = values[3];
    // Version 0 skips the flag list, so startEndLines keeps its current value.
    if (version >= 1) {
        std::vector<bool> flags {true};
        TLcFile::ReadBoolList(flags, in);
        startEndLines = flags[0] ? 1 : 0;
    }
}

void TGridLine::SetSpan(double spanTop, double spanHeight)
{
    top = spanTop;
    height = spanHeight;
}

void TGridLine::ClipToRect(int left, int rectTop, int right, int bottom)
{
    const double l = ScreenPixelsToMm(left);
    const double t = ScreenPixelsToMm(rectTop);
    const double r = ScreenPixelsToMm(right);
    const double b = ScreenPixelsToMm(bottom);
    // The bottom comes from the old top, so both ends are found before top changes. A span from 10
    // to 20 clipped to 30 to 40 gets height -10.
    const double newTop = std::max(top, t);
    const double newBottom = std::min(top + height, b);
    top = newTop;
    height = newBottom - newTop;
    const auto outside = [l, r](double x) { return x < l || x > r; };
    std::erase_if(gridLines, outside);
    std::erase_if(divisionLines, outside);
}
