/*
 * Builds one work record with recognisable values, for tests that need a lost or mixed-up field to
 * show. Some fields are set on the record itself and the rest through a reference to its extras,
 * and the finished record is returned by value.
 */
#pragma once

#include "model/Workdata.h"

#include "model/GanttShowData.h"
#include "model/RecSource.h"

// A record whose every stored member differs from the defaults.
inline Tworkdata sampleRecord()
{
    Tworkdata w;
    // x is a reference, not a copy, so what is written through it belongs to the record returned
    // at the end.
    TWorkdataExtras &x = w.EditExtras();
    w.duration = 10.5;
    w.start = 5.25;
    x.actualDuration = 3.0;
    x.actualStart = 6.0;
    TWorkRes line;
    line.Assign(TRecSource(QStringLiteral("钢筋")), TWorkRes::PerDay);
    x.resList.Add(line);
    x.laodongLiang.labourQuantity = 40.0;
    x.gclCal.plannedQuantity = 20.0;
    x.gclCal.quantityUnit = QStringLiteral("m3");
    x.gclCal.progressItems[45000.0] = 4.0;
    x.priority = 2;
    x.deliveryDate = 45500.5;
    x.extraText1 = "x1";
    x.groupNumber = 3;
    x.groupName = "g";
    w.name = QStringLiteral("挖土");
    x.font.SetFont(QStringLiteral("黑体"), 12, 0x123456);
    x.customFont = x.customWidth = x.customColor = x.customLineStyle = true;
    x.milestoneWidth = 4.5;
    x.lineWidth = 3;
    x.lineColor = 0xFF;
    x.lineStyle = QStringLiteral("虚线");
    x.ownGanttStyle = 1;
    x.ganttStyle.height = 9.0;
    w.ganttRowHeight = 30.0;
    x.customSlopeLine = true;
    x.slopeLineStyle.width = 4;
    x.placeMode = 1;
    x.namePosition = 7;
    x.freeLabelRect = TRectdb(1, 2, 30, 14);
    w.kindText = QStringLiteral("里程碑");
    w.critical = true;
    x.extraText2 = "x2";
    x.extraText3 = "x3";
    w.workNumber = 12;
    TGanttShowData cell(4, -1);
    cell.SetText("v");
    // The list is replaced as a whole, so it holds just this cell.
    x.showDataList = {cell};
    w.noRestDays = true;
    x.startOffset = 0.25;
    return w;
}
