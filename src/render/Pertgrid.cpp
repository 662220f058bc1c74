#include "render/Pertgrid.h"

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
