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
#include "model/WorkdataExtras.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TPertReslist;
class TPrjCalendar;
class TRecSource;
class TRecSource_dt;

// The network drawing fields a work may set for itself, as the style dialog
// exchanges them with the work record.
struct TPertWorkStyle
{
    bool customFont = false;
    bool customColor = false;
    bool customLineStyle = false;
    bool customWidth = false;
    bool customMilestoneWidth = false;
    TLcFont font;
    std::int32_t color = 0;
    std::int32_t width = 0;
    QString lineStyle;
    double milestoneWidth = 0.0;
};

// The attributes of one work: planned and actual schedule in project days, its
// resources, labour and quantity records, texts, its own drawing styles, custom
// information cells, and the three results the network calculation writes in
// (earliest start, latest start, critical flag).
//
// A plain value. Copies take every member but the legacy resource list, which only
// the readers of old records fill and only ConvertLegacyResources reads. The rarely
// set parts live out of line (see Extras), so a plain work takes little memory.
class Tworkdata
{
public:
    Tworkdata();
    // Copies through CopyFrom; the legacy resource list stays empty.
    Tworkdata(const Tworkdata &other);
    // Copies through CopyFrom; the legacy resource list stays as it was.
    Tworkdata &operator=(const Tworkdata &other);
    ~Tworkdata();

    std::unique_ptr<Tworkdata> Clone() const;
    // Duration, start, earliest and latest start and the critical flag, then Assign.
    void CopyFrom(const Tworkdata &other);
    // Every member but those five and the legacy resource list.
    void Assign(const Tworkdata &other);
    // False for a null record.
    bool IsEqual(const Tworkdata *other) const;

    // Schedule, in project days.
    double GetDuration() const { return duration; }
    void SetDuration(double value) { duration = value; }
    double GetStart() const { return start; }
    void SetStart(double value) { start = value; }
    double GetActualDuration() const { return Extras().actualDuration; }
    void SetActualDuration(double value) { EditExtras().actualDuration = value; }
    double GetActualStart() const { return Extras().actualStart; }
    void SetActualStart(double value) { EditExtras().actualStart = value; }
    double GetFinish() const { return start + duration; }
    double GetProgressDay() const { return start + duration * GetFinishRatio(); }
    double GetRemainingDuration() const { return duration - GetFinishRatio() * duration; }
    // Completed over planned quantity when both are positive (not limited to 1),
    // else the manual ratio.
    double GetFinishRatio() const;
    void SetFinishRatio(double ratio);

    // Work dates through the calendar; rest modes 0 none, 1 start, 2 finish, 3 beyond.
    double GetStartDate(const TPrjCalendar &calendar, int restMode) const;
    double GetFinishDate(const TPrjCalendar &calendar, int restMode) const;
    double GetActualStartDate(const TPrjCalendar &calendar) const;
    double GetActualFinishDate(const TPrjCalendar &calendar, int restMode) const;
    double GetEarliestStartDate(const TPrjCalendar &calendar) const;
    double GetEarliestFinishDate(const TPrjCalendar &calendar) const;
    double GetLatestStartDate(const TPrjCalendar &calendar) const;
    double GetLatestFinishDate(const TPrjCalendar &calendar) const;

    const QString &GetName() const { return name; }
    void SetName(const QString &text) { name = text; }
    const QString &GetKindText() const { return kindText; }
    void SetKindText(const QString &text) { kindText = text; }
    // 0 "实工作", 1 "虚工作"; any other number leaves the kind.
    void SetKind(int kind);

    std::int32_t GetPlaceMode() const { return Extras().placeMode; }
    void SetPlaceMode(std::int32_t mode) { EditExtras().placeMode = mode; }
    std::int32_t GetNamePosition() const { return Extras().namePosition; }
    void SetNamePosition(std::int32_t position) { EditExtras().namePosition = position; }
    // Only the flag value 1 counts; a file may hold others.
    bool HasCustomGanttStyle() const { return Extras().ownGanttStyle == 1; }
    void SetGanttStyle(bool custom, const TGanttgraStyle &style);
    double GetGanttRowHeight() const { return ganttRowHeight; }
    void SetGanttRowHeight(double height) { ganttRowHeight = height; }
    void GetWorkStyle(TPertWorkStyle &style) const;
    // Without the milestone-width flag the own milestone width is cleared.
    void SetWorkStyle(const TPertWorkStyle &style);
    // The own font when the custom font flag is set, else the default.
    const TPlatformFont &GetEffectiveFont(const TLcFont &defaultFont) const;
    void AssignEffectiveFont(TLcFont &target, const TLcFont &defaultFont) const;

    // Custom information cells: kind -1, index = the field's number.
    TGanttShowData GetShowData(int index) const;
    void SetShowData(const TGanttShowData &cell);
    int RemoveShowData(int index);
    void SetShowDataList(const std::vector<TGanttShowData> &list);
    const std::vector<TGanttShowData> &GetShowDataList() const { return Extras().showDataList; }

    TWorkReslist GetResList() const { return Extras().resList; }
    TWorkReslist &AccessResList() { return EditExtras().resList; }
    void SetResList(const TWorkReslist &list) { EditExtras().resList = list; }
    TLaodongLiang GetLaodongLiang() const { return Extras().laodongLiang; }
    void SetLaodongLiang(const TLaodongLiang &record) { EditExtras().laodongLiang = record; }
    TgclCal GetGclCal() const { return Extras().gclCal; }
    TgclCal &AccessGclCal() { return EditExtras().gclCal; }
    void SetGclCal(const TgclCal &record) { EditExtras().gclCal = record; }
    double GetQuantity() const { return Extras().gclCal.plannedQuantity; }
    void SetQuantity(double quantity) { EditExtras().gclCal.plannedQuantity = quantity; }
    const QString &GetQuantityUnit() const { return Extras().gclCal.quantityUnit; }
    void SetQuantityUnit(const QString &unit) { EditExtras().gclCal.quantityUnit = unit; }

    // Resources, quantities and imported values.
    // Unit text of the first line whose resource has the id; empty when none.
    QString GetResourceText(std::int32_t id) const;
    // "name:quantityunit" of every line, joined by " ; ".
    QString GetResourceListText() const;
    // Per-day amount for the kinds -5 and -3, total for -4 and -2, else 0.
    double GetResourceAmount(const TRecSource &resource, std::int32_t kind, const TPrjCalendar &calendar) const;
    double GetResourceDailyRate(const TRecSource &resource, const TPrjCalendar &calendar) const;
    // The amount inside the period [from, from + length] of project days.
    double GetResourceAmountInPeriod(
        const TRecSource &resource, double from, double length, const TPrjCalendar &calendar) const;
    // Type 0 planned, 1 earliest, 2 latest dates; any other type leaves the segment.
    void BuildQuantitySeries(TRecSource_dt &segment, std::int32_t type, const TPrjCalendar &calendar) const;
    // False, and the segment untouched, when the work does not use the resource.
    bool BuildResourceSeries(TRecSource_dt &segment, const TPrjCalendar &calendar, const TRecSource &resource) const;
    // Replaces the resource lines by those of the legacy records, adding each
    // definition to the library unless its name is there; the legacy list stays.
    void ConvertLegacyResources(TPertReslist &library, const TPrjCalendar &calendar);
    // A value imported into the column of that identity; (-1, -1) names no column.
    void SetColumnText(const QString &text, const TGanttColIden &identity);
    void SetScheduleFromTexts(
        const QString &startText, const QString &finishText, const QString &durationText, const TPrjCalendar &calendar);

    // The file record: version 11 written; versions 0 to 11 read (any above 11 as 11).
    // Fields an older version lacks keep the values the record had; earliest and
    // latest start are not stored.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // The attributes of the oldest project files, which carry no record version but
    // the file's format number.
    void LoadLegacyRecord(ByteReader &in, double formatNumber);

    // The rarely set parts (styles, label placement, custom cells, resources,
    // quantities, actual schedule, grouping, priority, delivery date, texts beyond
    // the name): the
    // defaults until one of them is set.
    const TWorkdataExtras &Extras() const { return m_extras ? *m_extras : TWorkdataExtras::Defaults(); }
    // Makes the parts first when the record has none.
    TWorkdataExtras &EditExtras();
    bool HasExtras() const { return m_extras != nullptr; }

    // What the network calculation reads and writes comes first, in one cache line.
    double duration = 0.0;
    double start = 0.0;
    double earliestStart = 0.0;
    double latestStart = 0.0;
    bool critical = false;
    bool noRestDays = false;
    std::int32_t workNumber = 0;
    QString kindText;
    QString name;
    double ganttRowHeight = 25.0;

private:
    // Drops parts that hold nothing but the defaults, as a file record read in full leaves them.
    void DropDefaultExtras();

    std::unique_ptr<TWorkdataExtras> m_extras;
};

// Days the labour takes: quantity × days per unit over the crew (units per shift
// × shifts); 0 without a crew, never negative.
double DurationFromLabour(double quantity, TLaodongLiang labour);
