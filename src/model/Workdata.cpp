#include "model/Workdata.h"

#include "foundation/LcNumbers.h"
#include "model/PertReslist.h"
#include "model/PrjCalendar.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "model/WorkKinds.h"
#include "platform/CodePage.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

bool sameCells(const std::vector<TGanttShowData> &a, const std::vector<TGanttShowData> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const TGanttShowData &x, const TGanttShowData &y) { return x.IsEqual(y); });
}

bool isCustomCell(const TGanttShowData &cell, int index)
{
    return cell.index == index && cell.kind == -1;
}

} // namespace

Tworkdata::Tworkdata()
{
    font.SetFont(QStringLiteral("宋体"), 9, 0xFFFF);
    kindText = workkind::Real();
    lineStyle = QStringLiteral("实线");
    freeLabelRect.SetCorners(0.0, 12.0, 24.0, 0.0);
}

Tworkdata::Tworkdata(const Tworkdata &other)
    : Tworkdata()
{
    CopyFrom(other);
}

Tworkdata &Tworkdata::operator=(const Tworkdata &other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

Tworkdata::~Tworkdata() = default;

std::unique_ptr<Tworkdata> Tworkdata::Clone() const
{
    auto copy = std::make_unique<Tworkdata>();
    copy->CopyFrom(*this);
    return copy;
}

void Tworkdata::CopyFrom(const Tworkdata &other)
{
    duration = other.duration;
    earliestStart = other.earliestStart;
    latestStart = other.latestStart;
    start = other.start;
    critical = other.critical;
    Assign(other);
}

void Tworkdata::Assign(const Tworkdata &other)
{
    if (this == &other)
        return;
    actualDuration = other.actualDuration;
    actualStart = other.actualStart;
    resList = other.resList;
    laodongLiang = other.laodongLiang;
    gclCal = other.gclCal;
    priority = other.priority;
    deliveryDate = other.deliveryDate;
    extraText1 = other.extraText1;
    groupNumber = other.groupNumber;
    groupName = other.groupName;
    name = other.name;
    font = other.font;
    customFont = other.customFont;
    customWidth = other.customWidth;
    customColor = other.customColor;
    customLineStyle = other.customLineStyle;
    milestoneWidth = other.milestoneWidth;
    lineWidth = other.lineWidth;
    lineColor = other.lineColor;
    lineStyle = other.lineStyle;
    ownGanttStyle = other.ownGanttStyle;
    ganttStyle.Assign(other.ganttStyle);
    ganttRowHeight = other.ganttRowHeight;
    customSlopeLine = other.customSlopeLine;
    slopeLineStyle = other.slopeLineStyle;
    placeMode = other.placeMode;
    namePosition = other.namePosition;
    freeLabelRect = other.freeLabelRect;
    kindText = other.kindText;
    extraText2 = other.extraText2;
    extraText3 = other.extraText3;
    workNumber = other.workNumber;
    showDataList = other.showDataList;
    noRestDays = other.noRestDays;
    startOffset = other.startOffset;
}

bool Tworkdata::IsEqual(const Tworkdata *other) const
{
    if (!other)
        return false;
    const Tworkdata &o = *other;
    const bool texts = name == o.name && kindText == o.kindText && lineStyle == o.lineStyle && groupName == o.groupName
        && extraText1 == o.extraText1 && extraText2 == o.extraText2 && extraText3 == o.extraText3;
    const bool integers = groupNumber == o.groupNumber && priority == o.priority && workNumber == o.workNumber
        && lineWidth == o.lineWidth && lineColor == o.lineColor && ownGanttStyle == o.ownGanttStyle
        && placeMode == o.placeMode && namePosition == o.namePosition && customFont == o.customFont
        && customWidth == o.customWidth && customColor == o.customColor && customLineStyle == o.customLineStyle
        && customSlopeLine == o.customSlopeLine && critical == o.critical && noRestDays == o.noRestDays;
    const bool near = SameDouble(duration, o.duration, 8) && SameDouble(start, o.start, 8)
        && SameDouble(actualDuration, o.actualDuration, 8) && SameDouble(actualStart, o.actualStart, 8)
        && SameDouble(ganttRowHeight, o.ganttRowHeight, 8) && SameDouble(milestoneWidth, o.milestoneWidth, 8)
        && SameDouble(startOffset, o.startOffset, 8);
    const bool exact
        = earliestStart == o.earliestStart && latestStart == o.latestStart && deliveryDate == o.deliveryDate;
    const bool records = font == o.font && ganttStyle.IsEqual(o.ganttStyle) && slopeLineStyle.IsEqual(o.slopeLineStyle)
        && freeLabelRect.SameAs(o.freeLabelRect) && sameCells(showDataList, o.showDataList) && resList == o.resList
        && laodongLiang.IsEqual(o.laodongLiang) && gclCal.IsEqual(o.gclCal);
    return texts && integers && near && exact && records;
}

double Tworkdata::GetFinishRatio() const
{
    const double completed = gclCal.GetCompletedQuantity();
    if (completed > 0.0 && gclCal.plannedQuantity > 0.0)
        return completed / gclCal.plannedQuantity;
    return gclCal.manualFinishRatio;
}

double Tworkdata::GetStartDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(start, restMode);
}

double Tworkdata::GetFinishDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(start + duration, restMode);
}

double Tworkdata::GetActualStartDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(actualStart, 1);
}

double Tworkdata::GetActualFinishDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(actualStart + actualDuration, restMode);
}

double Tworkdata::GetEarliestStartDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(earliestStart, 1);
}

double Tworkdata::GetEarliestFinishDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(earliestStart + duration, 2);
}

double Tworkdata::GetLatestStartDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(latestStart, 1);
}

double Tworkdata::GetLatestFinishDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(latestStart + duration, 2);
}

void Tworkdata::SetKind(int kind)
{
    if (kind == 0)
        kindText = workkind::Real();
    else if (kind == 1)
        kindText = workkind::Dummy();
}

void Tworkdata::SetGanttStyle(bool custom, const TGanttgraStyle &style)
{
    ownGanttStyle = custom ? 1 : 0;
    ganttStyle.Assign(style);
}

void Tworkdata::GetWorkStyle(TPertWorkStyle &style) const
{
    style.customFont = customFont;
    style.customColor = customColor;
    style.customLineStyle = customLineStyle;
    style.customWidth = customWidth;
    style.font = font;
    style.color = lineColor;
    style.width = lineWidth;
    style.lineStyle = lineStyle;
    style.milestoneWidth = milestoneWidth;
    style.customMilestoneWidth = !SameDouble(milestoneWidth, 0.0, 8);
}

void Tworkdata::SetWorkStyle(const TPertWorkStyle &style)
{
    customFont = style.customFont;
    customColor = style.customColor;
    customLineStyle = style.customLineStyle;
    customWidth = style.customWidth;
    font = style.font;
    lineColor = style.color;
    lineWidth = style.width;
    lineStyle = style.lineStyle;
    milestoneWidth = style.customMilestoneWidth ? style.milestoneWidth : 0.0;
}

const TPlatformFont &Tworkdata::GetEffectiveFont(const TLcFont &defaultFont) const
{
    return customFont ? font.Font() : defaultFont.Font();
}

void Tworkdata::AssignEffectiveFont(TLcFont &target, const TLcFont &defaultFont) const
{
    target = customFont ? font : defaultFont;
}

TGanttShowData Tworkdata::GetShowData(int index) const
{
    for (const TGanttShowData &cell : showDataList) {
        if (isCustomCell(cell, index))
            return cell;
    }
    return TGanttShowData(index, -1);
}

void Tworkdata::SetShowData(const TGanttShowData &cell)
{
    for (TGanttShowData &held : showDataList) {
        if (held.IsSameColumn(cell)) {
            held = cell;
            return;
        }
    }
    showDataList.push_back(cell);
}

int Tworkdata::RemoveShowData(int index)
{
    const auto found = std::find_if(showDataList.begin(), showDataList.end(),
        [index](const TGanttShowData &cell) { return isCustomCell(cell, index); });
    if (found == showDataList.end())
        return 0;
    showDataList.erase(found);
    return 1;
}

void Tworkdata::SetShowDataList(const std::vector<TGanttShowData> &list)
{
    if (&list != &showDataList)
        showDataList = list;
}

QString Tworkdata::GetResourceText(std::int32_t id) const
{
    TWorkRes line;
    return resList.FindById(line, id) ? line.GetUnit() : QString();
}

QString Tworkdata::GetResourceListText() const
{
    QStringList items;
    for (const TWorkRes &line : resList.Lines()) {
        const TRecSource &resource = line.resource;
        items << resource.name + QLatin1Char(':') + QString::asprintf("%.15g", resource.GetQuantity()) + resource.unit;
    }
    return items.join(QStringLiteral(" ; "));
}

double Tworkdata::GetResourceAmount(const TRecSource &resource, std::int32_t kind, const TPrjCalendar &calendar) const
{
    TWorkRes line;
    if (!resList.FindByName(line, resource))
        return 0.0;
    switch (kind) {
    case -5:
    case -3:
        return line.GetAmount(TWorkRes::AmountPerDay, duration, calendar, resource.IsTimeBased());
    case -4:
    case -2:
        return line.GetAmount(TWorkRes::AmountTotal, duration, calendar, resource.IsTimeBased());
    default:
        return 0.0;
    }
}

double Tworkdata::GetResourceDailyRate(const TRecSource &resource, const TPrjCalendar &calendar) const
{
    TWorkRes line;
    if (!resList.FindByName(line, resource))
        return 0.0;
    const double quantity = line.resource.GetQuantity();
    if (line.resource.IsTimeBased())
        return quantity;
    switch (line.statisticMode) {
    case TWorkRes::Total:
        return duration > 0.0 ? quantity / duration : quantity;
    case TWorkRes::PerHour:
        return quantity * calendar.GetHoursPerDay();
    default:
        return quantity;
    }
}

double Tworkdata::GetResourceAmountInPeriod(
    const TRecSource &resource, double from, double length, const TPrjCalendar &calendar) const
{
    TWorkRes line;
    if (!resList.FindByName(line, resource))
        return 0.0;
    const double low = std::max(start, from);
    const double high = std::min(from + length, start + duration);
    const double overlap = high - low;
    if (overlap <= 0.0)
        return 0.0;
    return GetResourceDailyRate(resource, calendar) * overlap;
}

void Tworkdata::BuildQuantitySeries(TRecSource_dt &segment, std::int32_t type, const TPrjCalendar &calendar) const
{
    double from = 0.0;
    double to = 0.0;
    switch (type) {
    case 0:
        from = GetStartDate(calendar, 1);
        to = GetFinishDate(calendar, 2);
        break;
    case 1:
        from = GetEarliestStartDate(calendar);
        to = GetEarliestFinishDate(calendar);
        break;
    case 2:
        from = GetLatestStartDate(calendar);
        to = GetLatestFinishDate(calendar);
        break;
    default:
        return;
    }
    TRecSource quantity(QStringLiteral("gcl"));
    quantity.SetQuantity(gclCal.plannedQuantity);
    segment.SetRecSource(quantity);
    segment.SetInterval(from, to);
}

bool Tworkdata::BuildResourceSeries(
    TRecSource_dt &segment, const TPrjCalendar &calendar, const TRecSource &resource) const
{
    TWorkRes line;
    if (!resList.FindByName(line, resource))
        return false;
    segment.SetRecSource(resource);
    segment.SetInterval(GetStartDate(calendar, 1), GetFinishDate(calendar, 2));
    segment.SetQuantity(line.GetTotal(duration, calendar.GetHoursPerDay(), line.resource.IsTimeBased()));
    return true;
}

void Tworkdata::ConvertLegacyResources(TPertReslist &library, const TPrjCalendar &calendar)
{
    TWorkReslist lines;
    for (const Trecsource &record : legacyResources) {
        TRecSource resource;
        resource.SetNumber(codepage::toUnicode(record.number));
        resource.name = codepage::toUnicode(record.name);
        resource.category = codepage::toUnicode(record.category);
        resource.unit = codepage::toUnicode(record.unit);
        resource.unitPrice = double(record.unitPrice);
        if (record.mode == 0)
            resource.SetQuantity(record.total);
        else if (record.mode == 1)
            resource.SetQuantity(record.GetRate(usageunit::Day, calendar));
        library.AddRecSource(resource);
        TWorkRes line;
        line.Assign(resource, record.mode);
        lines.Add(line);
    }
    resList = lines;
}

void Tworkdata::SetColumnText(const QString &text, const TGanttColIden &identity)
{
    if (identity.kind == -1 && identity.index == -1)
        return;
    switch (identity.kind) {
    case 3:
        name = text;
        break;
    case 4:
        gclCal.plannedQuantity = TextToDoubleDef(text, 0.0);
        break;
    case 14:
        gclCal.manualFinishRatio = TextToDoubleDef(text, 0.0) / 100.0;
        break;
    case 24:
        laodongLiang.SetCapacityValues(TextToDoubleDef(text, 0.0), 1.0);
        break;
    case 29: {
        double date = 0.0;
        if (ParseDateTimeText(text, date))
            deliveryDate = date;
        break;
    }
    case 31:
        gclCal.quantityUnit = text;
        break;
    case -1: {
        TGanttShowData cell(identity.index, -1);
        cell.SetText(text);
        SetShowData(cell);
        break;
    }
    default:
        break;
    }
}

void Tworkdata::SetScheduleFromTexts(
    const QString &startText, const QString &finishText, const QString &durationText, const TPrjCalendar &calendar)
{
    start = calendar.StartTextToProjectDay(startText);
    const double days = TextToDoubleDef(durationText, 0.0);
    if (days > 0.0)
        duration = days;
    else
        duration = std::max(0.0, calendar.FinishTextToProjectDay(finishText) - start);
}

double DurationFromLabour(double quantity, TLaodongLiang labour)
{
    const double labourDays = quantity * labour.GetDaysPerUnit();
    const double crew = labour.unitsPerShift * labour.shifts;
    const double days = crew > 0.0 ? labourDays / crew : 0.0;
    return std::max(0.0, days);
}
