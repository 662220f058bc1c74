#pragma once

#include "foundation/LcFont.h"
#include "foundation/Rectdb.h"
#include "model/GanttShowData.h"
#include "model/GanttgraStyle.h"
#include "model/GclCal.h"
#include "model/LaodongLiang.h"
#include "model/LegacyRecsource.h"
#include "model/PertLineStyle.h"
#include "model/WorkReslist.h"

#include <QString>

#include <cstdint>
#include <vector>

// The parts of a work record that a plain work leaves at their defaults: its own
// drawing styles, the label rectangle, custom cells, resources and quantities, and
// the texts beyond the name. A record holds them out of line and makes them only
// when one is set, so that a network of plain works stays small.
struct TWorkdataExtras
{
    TWorkdataExtras();

    // Every member but the legacy resource list, which copies never take.
    void AssignFrom(const TWorkdataExtras &other);
    // Nothing a file record or a copy could tell apart from a new record's parts:
    // the saved form equals the defaults' and there is no legacy resource.
    bool IsDefault() const;

    // The shared instance unset records read.
    static const TWorkdataExtras &Defaults();

    // The work's own network style.
    TLcFont font;
    bool customFont = false;
    bool customWidth = false;
    bool customColor = false;
    bool customLineStyle = false;
    bool customSlopeLine = false;
    double milestoneWidth = 0.0; // 0: not set
    std::int32_t lineWidth = 1;
    std::int32_t lineColor = 0xFFFF;
    QString lineStyle;
    TPertLineStyle slopeLineStyle;
    TRectdb freeLabelRect;
    std::int32_t placeMode = 0; // 0 upright when steep, 1 always along the line
    std::int32_t namePosition = 0;
    // The work's own Gantt bar.
    std::int32_t ownGanttStyle = 0;
    TGanttgraStyle ganttStyle;
    std::vector<TGanttShowData> showDataList;
    // Resources and quantities.
    TWorkReslist resList;
    TLaodongLiang laodongLiang;
    TgclCal gclCal;
    std::vector<Trecsource> legacyResources;
    // The actual schedule, in project days.
    double actualDuration = 0.0;
    double actualStart = 0.0;
    // Grouping, priority, delivery date and the start's offset within its day.
    std::int32_t priority = 0;
    std::int32_t groupNumber = 0;
    double deliveryDate = 25569.0; // 1970-01-01
    double startOffset = 0.0;
    // Texts beyond the name.
    QString extraText1;
    QString groupName;
    QString extraText2;
    QString extraText3;

private:
    // Every member but the lists equal to the other's as the file would keep it.
    bool SameFixedMembers(const TWorkdataExtras &other) const;
    // The column lists, resources, progress items and bar texts all empty.
    bool HasNoLists() const;
    // The members in one exact byte form: doubles by their bits, records by their
    // file form, so that two parts with equal bytes cannot be told apart.
    QByteArray ExactBytes() const;
};
