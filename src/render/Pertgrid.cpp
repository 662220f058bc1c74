#include "render/Pertgrid.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"

namespace {

enum ColorPlace { BorderPlace = 0, TextPlace = 1, FrameLinePlace = 2, GridLinePlace = 3 };

// Indexes of the shown-row flags that count towards the heights; the reserved and
// side flags are never drawn.
constexpr int TopRowFlagIndexes[] = {0, 1, 4, 5, 6, 7, 8, 9};
constexpr int BottomRowFlagIndexes[] = {1, 2, 5, 6, 7, 8, 9, 10};

template <std::size_t N>
double SumShownRows(const Tpertgrid::TRowFlags &flags, const int (&indexes)[N], double rowHeight)
{
    double height = 0.0;
    for (int index : indexes)
        if (flags[std::size_t(index)])
            height += rowHeight;
    return height;
}

} // namespace

void Tpertgrid::Reset()
{
    // 月, 日 and 工程标尺 above; the side flag, 工程标尺 and 星期 below.
    topRowFlags = {false, true, false, false, true, false, false, true, false, false, false};
    bottomRowFlags = {true, false, false, false, false, false, false, false, true, true, false};
    minLabelStep = 1.0f;
    leftMargin = 200;
    rightMargin = 50;
    bottomMargin = 60;
    topMargin = 60;
    borderWidth = 5;
    restHatchScreen.style = brushstyle::bsBDiagonal;
    restHatchScreen.color = 0x808080;
    restHatchPrint.style = brushstyle::bsBDiagonal;
    restHatchPrint.color = 0;
    printColors = {0, 0, 0, 0};
    screenColors = {0xB4B400, 0x00FF00, 0xB4B400, 0x008080};
}

TPertgridSet Tpertgrid::GetSettings() const
{
    TPertgridSet values;
    values.minLabelStep = minLabelStep;
    values.leftMargin = leftMargin;
    values.rightMargin = rightMargin;
    values.bottomMargin = bottomMargin;
    values.topMargin = topMargin;
    values.firstRowHeight = firstRowHeight;
    values.spare = 0;
    values.borderWidth = borderWidth;
    values.printColors = printColors;
    values.screenColors = screenColors;
    return values;
}

void Tpertgrid::SetSettings(const TPertgridSet &values)
{
    minLabelStep = values.minLabelStep;
    leftMargin = values.leftMargin;
    rightMargin = values.rightMargin;
    bottomMargin = values.bottomMargin;
    topMargin = values.topMargin;
    borderWidth = values.borderWidth;
    printColors = values.printColors;
    screenColors = values.screenColors;
}

namespace {

std::int32_t PickFrameColor(const Tpertgrid &frame, int place, const TPertDrawMode &mode)
{
    if (mode.IsOffScreenOutput())
        return frame.printColors[std::size_t(place)];
    return mode.kind == 0 ? frame.screenColors[std::size_t(place)] : 0;
}

} // namespace

std::int32_t Tpertgrid::GetBorderColor(const TPertDrawMode &mode) const
{
    return PickFrameColor(*this, BorderPlace, mode);
}

std::int32_t Tpertgrid::GetTextColor(const TPertDrawMode &mode) const
{
    return PickFrameColor(*this, TextPlace, mode);
}

std::int32_t Tpertgrid::GetFrameLineColor(const TPertDrawMode &mode) const
{
    return PickFrameColor(*this, FrameLinePlace, mode);
}

std::int32_t Tpertgrid::GetGridLineColor(const TPertDrawMode &mode) const
{
    return mode.IsOffScreenOutput() ? printColors[GridLinePlace] : screenColors[GridLinePlace];
}

double Tpertgrid::GetFrameLineWidth() const
{
    return ScreenPixelsToMm(firstRowLineWidth);
}

double Tpertgrid::GetTopScaleHeight() const
{
    return SumShownRows(topRowFlags, TopRowFlagIndexes, firstRowHeight);
}

double Tpertgrid::GetBottomScaleHeight() const
{
    return SumShownRows(bottomRowFlags, BottomRowFlagIndexes, firstRowHeight);
}

double Tpertgrid::GetExplainBottomHeight() const
{
    return explainPlacement == 2 ? explainHeight : 0.0;
}

double Tpertgrid::GetExplainRightWidth() const
{
    return explainPlacement == 1 ? explainWidth : 0.0;
}

double Tpertgrid::GetExplainRightWidthDevice(const TPertDrawMode &mode) const
{
    return explainPlacement == 1 ? mode.ScreenToDeviceX(explainWidth) : 0.0;
}
