/*
 * Stores a page frame's grid-line settings and trims the vertical lines collected for a drawing
 * pass. The settings are written as a version number, a list of integers and a list of flags, and
 * loading has to read them in that order. The line positions are kept in millimetres, so a clip
 * rectangle in pixels is converted before it is compared.
 */
#include "render/ScaleGridSet.h"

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
    // Stored as a flag, so any non-zero value comes back as 1.
    TLcFile::WriteBoolList(std::vector<bool> {startEndLines != 0}, out);
}

void TScaleGridSet::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    if (version < 0)
        return;
    // Missing values leave the first three at 0 and keep the grid-line width.
    std::vector<int> stored {0, 0, 0, gridLineWidth};
    TLcFile::ReadIntList(stored, in);
    dayAlignment = stored[0];
    dayMode = stored[1];
    projectDaysByMonth = stored[2];
    gridLineWidth = stored[3];
    // Version 0 data ends after the integers, and startEndLines keeps its current value.
    if (version < 1)
        return;
    std::vector<bool> flags {true};
    TLcFile::ReadBoolList(flags, in);
    startEndLines = flags.front() ? 1 : 0;
}

void TGridLine::SetSpan(double spanTop, double spanHeight)
{
    top = spanTop;
    height = spanHeight;
}

void TGridLine::ClipToRect(int left, int rectTop, int right, int rectBottom)
{
    const double leftMm = ScreenPixelsToMm(left);
    const double rightMm = ScreenPixelsToMm(right);
    const double newTop = std::max(top, ScreenPixelsToMm(rectTop));
    // Both ends are worked out before top changes, since the bottom depends on the old top. A span
    // from 10 to 60 mm clipped to 20 to 40 becomes top 20, height 20.
    const double newBottom = std::min(top + height, ScreenPixelsToMm(rectBottom));
    top = newTop;
    height = newBottom - newTop;
    const auto outside = [leftMm, rightMm](double x) { return x < leftMm || x > rightMm; };
    gridLines.erase(std::remove_if(gridLines.begin(), gridLines.end(), outside), gridLines.end());
    divisionLines.erase(std::remove_if(divisionLines.begin(), divisionLines.end(), outside), divisionLines.end());
}
