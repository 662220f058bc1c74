#include "model/Workdata.h"

#include "foundation/LcNumbers.h"
#include "model/PrjCalendar.h"

#include <algorithm>

namespace {

const QString RealWork = QStringLiteral("实工作");
const QString DummyWork = QStringLiteral("虚工作");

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
    kindText = RealWork;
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
        kindText = RealWork;
    else if (kind == 1)
        kindText = DummyWork;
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
