#pragma once

#include "model/Workdata.h"

#include "model/GanttShowData.h"
#include "model/RecSource.h"

// A record whose every stored member differs from the defaults.
inline Tworkdata sampleRecord()
{
    Tworkdata w;
    w.duration = 10.5;
    w.start = 5.25;
    w.actualDuration = 3.0;
    w.actualStart = 6.0;
    TWorkRes line;
    line.Assign(TRecSource(QStringLiteral("钢筋")), TWorkRes::PerDay);
    w.resList.Add(line);
    w.laodongLiang.labourQuantity = 40.0;
    w.gclCal.plannedQuantity = 20.0;
    w.gclCal.quantityUnit = QStringLiteral("m3");
    w.gclCal.progressItems[45000.0] = 4.0;
    w.priority = 2;
    w.deliveryDate = 45500.5;
    w.extraText1 = "x1";
    w.groupNumber = 3;
    w.groupName = "g";
    w.name = QStringLiteral("挖土");
    w.font.SetFont(QStringLiteral("黑体"), 12, 0x123456);
    w.customFont = w.customWidth = w.customColor = w.customLineStyle = true;
    w.milestoneWidth = 4.5;
    w.lineWidth = 3;
    w.lineColor = 0xFF;
    w.lineStyle = QStringLiteral("虚线");
    w.ownGanttStyle = 1;
    w.ganttStyle.height = 9.0;
    w.ganttRowHeight = 30.0;
    w.customSlopeLine = true;
    w.slopeLineStyle.width = 4;
    w.placeMode = 1;
    w.namePosition = 7;
    w.freeLabelRect = TRectdb(1, 2, 30, 14);
    w.kindText = QStringLiteral("里程碑");
    w.critical = true;
    w.extraText2 = "x2";
    w.extraText3 = "x3";
    w.workNumber = 12;
    TGanttShowData cell(4, -1);
    cell.SetText("v");
    w.showDataList = {cell};
    w.noRestDays = true;
    w.startOffset = 0.25;
    return w;
}
