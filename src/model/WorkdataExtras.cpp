#include "model/WorkdataExtras.h"

#include "foundation/LcFile.h"
#include "model/GanttColumnList.h"

TWorkdataExtras::TWorkdataExtras()
{
    font.SetFont(QStringLiteral("宋体"), 9, 0xFFFF);
    lineStyle = QStringLiteral("实线");
    freeLabelRect.SetCorners(0.0, 12.0, 24.0, 0.0);
}

const TWorkdataExtras &TWorkdataExtras::Defaults()
{
    static const TWorkdataExtras defaults;
    return defaults;
}

void TWorkdataExtras::AssignFrom(const TWorkdataExtras &other)
{
    if (this == &other)
        return;
    font = other.font;
    customFont = other.customFont;
    customWidth = other.customWidth;
    customColor = other.customColor;
    customLineStyle = other.customLineStyle;
    customSlopeLine = other.customSlopeLine;
    milestoneWidth = other.milestoneWidth;
    lineWidth = other.lineWidth;
    lineColor = other.lineColor;
    lineStyle = other.lineStyle;
    slopeLineStyle = other.slopeLineStyle;
    freeLabelRect = other.freeLabelRect;
    actualDuration = other.actualDuration;
    actualStart = other.actualStart;
    placeMode = other.placeMode;
    namePosition = other.namePosition;
    priority = other.priority;
    groupNumber = other.groupNumber;
    deliveryDate = other.deliveryDate;
    startOffset = other.startOffset;
    ownGanttStyle = other.ownGanttStyle;
    ganttStyle.Assign(other.ganttStyle);
    showDataList = other.showDataList;
    resList = other.resList;
    laodongLiang = other.laodongLiang;
    gclCal = other.gclCal;
    extraText1 = other.extraText1;
    groupName = other.groupName;
    extraText2 = other.extraText2;
    extraText3 = other.extraText3;
}

QByteArray TWorkdataExtras::ExactBytes() const
{
    ByteWriter out;
    font.SaveToFile(out);
    for (bool flag : {customFont, customWidth, customColor, customLineStyle, customSlopeLine})
        out.writeBool(flag);
    for (double value : {milestoneWidth, freeLabelRect.left, freeLabelRect.top, freeLabelRect.right,
             freeLabelRect.bottom, actualDuration, actualStart, deliveryDate, startOffset})
        out.writeDouble(value);
    for (std::int32_t value : {lineWidth, lineColor, ownGanttStyle, placeMode, namePosition, priority, groupNumber})
        out.writeInt32(value);
    TLcFile::WriteStringList({lineStyle, extraText1, groupName, extraText2, extraText3}, out);
    slopeLineStyle.SaveToFile(out);
    ganttStyle.SaveToFile(out);
    SaveColumnList(showDataList, out);
    resList.SaveToFile(out);
    laodongLiang.SaveToFile(out);
    gclCal.SaveToFile(out);
    return out.take();
}

bool TWorkdataExtras::IsDefault() const
{
    if (!legacyResources.empty())
        return false;
    static const QByteArray defaultBytes = Defaults().ExactBytes();
    return ExactBytes() == defaultBytes;
}
