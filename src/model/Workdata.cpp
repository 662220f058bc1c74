/*
 * Implements the work record: copying and comparing, calendar dates, drawing styles, custom cells,
 * resource amounts and values imported as text. Common fields sit in the record itself, while the
 * rarely set ones are read through Extras, which falls back on shared defaults, and written
 * through EditExtras, which allocates a block on first use. Dates are not stored but worked out by
 * passing project days to the calendar given by the caller. Resource queries first look up the
 * work's line by the resource's name, then derive a rate, a total or a share of a period from it.
 * ConvertLegacyResources has to run after an old record has been read, because it builds the
 * resource lines from the legacy list.
 */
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
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// Order counts: the same cells in another sequence compare as different. Passing both end
// iterators makes lists of unequal length differ instead of reading past the shorter one.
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
    kindText = workkind::Real();
}

// Default construction comes first, so the members CopyFrom leaves out start from their initial
// values and the parts pointer is null before Assign tests it.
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

// A reference taken from Extras before the first call here may point to the shared defaults and
// will not show later edits, so fetch it again after editing. The returned reference lasts until
// the parts are dropped or the record is destroyed.
TWorkdataExtras &Tworkdata::EditExtras()
{
    if (!m_extras)
        m_extras = std::make_unique<TWorkdataExtras>();
    return *m_extras;
}

// The shortcut applies only while there are no parts; once they exist, even the default ratio is
// written, or an earlier ratio would survive. Comparing bits rather than values keeps the record
// exact: a negative zero is not taken for a positive one.
void Tworkdata::SetFinishRatio(double ratio)
{
    // The progress of a plan marks most works not started, as a record without parts
    // reads already: those keep no parts of their own.
    if (!m_extras
        && std::bit_cast<std::uint64_t>(ratio)
            == std::bit_cast<std::uint64_t>(TWorkdataExtras::Defaults().gclCal.manualFinishRatio))
        return;
    EditExtras().gclCal.manualFinishRatio = ratio;
}

// After the reset, Extras reads the shared defaults again, so the values seen stay the same, but
// references obtained from EditExtras are dangling.
void Tworkdata::DropDefaultExtras()
{
    if (m_extras && m_extras->IsDefault())
        m_extras.reset();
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

// When only this record has parts, the other's defaults are assigned over them, so old styles or
// resources do not linger. The block itself stays allocated in that case.
void Tworkdata::Assign(const Tworkdata &other)
{
    if (this == &other)
        return;
    name = other.name;
    ganttRowHeight = other.ganttRowHeight;
    kindText = other.kindText;
    workNumber = other.workNumber;
    noRestDays = other.noRestDays;
    // Neither record with parts of its own: both read the defaults already.
    if (other.m_extras || m_extras)
        EditExtras().AssignFrom(other.Extras());
}

// Parts are compared through Extras, so a record without them equals one whose parts merely hold
// the defaults. The legacy resource list takes no part in the comparison.
bool Tworkdata::IsEqual(const Tworkdata *other) const
{
    if (!other)
        return false;
    const Tworkdata &o = *other;
    const TWorkdataExtras &x = Extras();
    const TWorkdataExtras &ox = o.Extras();
    const bool texts = name == o.name && kindText == o.kindText && x.lineStyle == ox.lineStyle
        && x.groupName == ox.groupName && x.extraText1 == ox.extraText1 && x.extraText2 == ox.extraText2
        && x.extraText3 == ox.extraText3;
    const bool integers = x.groupNumber == ox.groupNumber && x.priority == ox.priority && workNumber == o.workNumber
        && x.lineWidth == ox.lineWidth && x.lineColor == ox.lineColor && x.ownGanttStyle == ox.ownGanttStyle
        && x.placeMode == ox.placeMode && x.namePosition == ox.namePosition && x.customFont == ox.customFont
        && x.customWidth == ox.customWidth && x.customColor == ox.customColor && x.customLineStyle == ox.customLineStyle
        && x.customSlopeLine == ox.customSlopeLine && critical == o.critical && noRestDays == o.noRestDays;
    const bool near = SameDouble(duration, o.duration, 8) && SameDouble(start, o.start, 8)
        && SameDouble(x.actualDuration, ox.actualDuration, 8) && SameDouble(x.actualStart, ox.actualStart, 8)
        && SameDouble(ganttRowHeight, o.ganttRowHeight, 8) && SameDouble(x.milestoneWidth, ox.milestoneWidth, 8)
        && SameDouble(x.startOffset, ox.startOffset, 8);
    // These three are compared with ==, so a difference in the last bit makes the records unequal,
    // whereas the group above goes through SameDouble.
    const bool exact
        = earliestStart == o.earliestStart && latestStart == o.latestStart && x.deliveryDate == ox.deliveryDate;
    const bool records = x.font == ox.font && x.ganttStyle.IsEqual(ox.ganttStyle)
        && x.slopeLineStyle.IsEqual(ox.slopeLineStyle) && x.freeLabelRect.SameAs(ox.freeLabelRect)
        && sameCells(x.showDataList, ox.showDataList) && x.resList == ox.resList
        && x.laodongLiang.IsEqual(ox.laodongLiang) && x.gclCal.IsEqual(ox.gclCal);
    return texts && integers && near && exact && records;
}

// Completed 30 of planned 120 gives 0.25; 150 of 120 gives 1.25, and with a duration of 10
// GetRemainingDuration then returns -2.5. A completed quantity of zero falls back to the manual
// ratio, and the test on the planned quantity prevents a division by zero.
double Tworkdata::GetFinishRatio() const
{
    const double completed = Extras().gclCal.GetCompletedQuantity();
    if (completed > 0.0 && Extras().gclCal.plannedQuantity > 0.0)
        return completed / Extras().gclCal.plannedQuantity;
    return Extras().gclCal.manualFinishRatio;
}

double Tworkdata::GetStartDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(start, restMode);
}

// Start 10 with duration 5 asks the calendar for project day 15.
double Tworkdata::GetFinishDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(start + duration, restMode);
}

double Tworkdata::GetActualStartDate(const TPrjCalendar &calendar) const
{
    return calendar.ProjectDayToDate(Extras().actualStart, 1);
}

double Tworkdata::GetActualFinishDate(const TPrjCalendar &calendar, int restMode) const
{
    return calendar.ProjectDayToDate(Extras().actualStart + Extras().actualDuration, restMode);
}

// Meaningful only once the network calculation has written earliestStart; until then it is the
// date of project day 0 or of whatever was copied in.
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

// The latest finish is not kept as a field: it follows from the latest start, so a changed
// duration moves it at once. Rest mode 2 treats the day as a finish, where the matching start uses
// 1.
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

// The style is stored even when custom is false; only the flag decides whether HasCustomGanttStyle
// reports it.
void Tworkdata::SetGanttStyle(bool custom, const TGanttgraStyle &style)
{
    TWorkdataExtras &mine = EditExtras();
    mine.ownGanttStyle = custom ? 1 : 0;
    mine.ganttStyle.Assign(style);
}

void Tworkdata::GetWorkStyle(TPertWorkStyle &style) const
{
    const TWorkdataExtras &mine = Extras();
    style.customFont = mine.customFont;
    style.customColor = mine.customColor;
    style.customLineStyle = mine.customLineStyle;
    style.customWidth = mine.customWidth;
    style.font = mine.font;
    style.color = mine.lineColor;
    style.width = mine.lineWidth;
    style.lineStyle = mine.lineStyle;
    style.milestoneWidth = mine.milestoneWidth;
    // No flag is stored for the milestone width: zero stands for "not set". A style saved with the
    // flag on and a width of 0 therefore reads back with the flag off.
    style.customMilestoneWidth = !SameDouble(mine.milestoneWidth, 0.0, 8);
}

void Tworkdata::SetWorkStyle(const TPertWorkStyle &style)
{
    TWorkdataExtras &mine = EditExtras();
    mine.customFont = style.customFont;
    mine.customColor = style.customColor;
    mine.customLineStyle = style.customLineStyle;
    mine.customWidth = style.customWidth;
    mine.font = style.font;
    mine.lineColor = style.color;
    mine.lineWidth = style.width;
    mine.lineStyle = style.lineStyle;
    mine.milestoneWidth = style.customMilestoneWidth ? style.milestoneWidth : 0.0;
}

// The reference points either into this record's parts or at the caller's default font, so it must
// not outlive either of them. AssignEffectiveFont copies instead.
const TPlatformFont &Tworkdata::GetEffectiveFont(const TLcFont &defaultFont) const
{
    return Extras().customFont ? Extras().font.Font() : defaultFont.Font();
}

void Tworkdata::AssignEffectiveFont(TLcFont &target, const TLcFont &defaultFont) const
{
    target = Extras().customFont ? Extras().font : defaultFont;
}

// Without a match the caller gets a fresh cell for that index, and nothing is added to the record.
TGanttShowData Tworkdata::GetShowData(int index) const
{
    for (const TGanttShowData &cell : Extras().showDataList) {
        if (isCustomCell(cell, index))
            return cell;
    }
    return TGanttShowData(index, -1);
}

// A cell for the same column is overwritten in place, which keeps the list order that IsEqual
// depends on; otherwise the cell goes to the end.
void Tworkdata::SetShowData(const TGanttShowData &cell)
{
    std::vector<TGanttShowData> &showDataList = EditExtras().showDataList;
    for (TGanttShowData &held : showDataList) {
        if (held.IsSameColumn(cell)) {
            held = cell;
            return;
        }
    }
    showDataList.push_back(cell);
}

// Returns how many cells were removed, 0 or 1. Testing m_extras first avoids allocating parts just
// to find nothing in them.
int Tworkdata::RemoveShowData(int index)
{
    if (!m_extras)
        return 0;
    std::vector<TGanttShowData> &showDataList = m_extras->showDataList;
    const auto found = std::find_if(showDataList.begin(), showDataList.end(),
        [index](const TGanttShowData &cell) { return isCustomCell(cell, index); });
    if (found == showDataList.end())
        return 0;
    showDataList.erase(found);
    return 1;
}

void Tworkdata::SetShowDataList(const std::vector<TGanttShowData> &list)
{
    // Passing back the list from GetShowDataList changes nothing, and for a record without parts
    // it does not create them.
    if (&list != &Extras().showDataList)
        EditExtras().showDataList = list;
}

QString Tworkdata::GetResourceText(std::int32_t id) const
{
    TWorkRes line;
    return Extras().resList.FindById(line, id) ? line.GetUnit() : QString();
}

QString Tworkdata::GetResourceListText() const
{
    QStringList items;
    for (const TWorkRes &line : Extras().resList.Lines()) {
        const TRecSource &resource = line.resource;
        // Up to 15 significant digits without trailing zeros: name "Steel", quantity 2.50 and unit
        // "t" give "Steel:2.5t".
        items << resource.name + QLatin1Char(':') + QString::asprintf("%.15g", resource.GetQuantity()) + resource.unit;
    }
    return items.join(QStringLiteral(" ; "));
}

// The time-based property is asked of the resource passed in, while the quantity comes from the
// line found under its name. A resource the work does not use yields 0, just like an unknown kind.
double Tworkdata::GetResourceAmount(const TRecSource &resource, std::int32_t kind, const TPrjCalendar &calendar) const
{
    TWorkRes line;
    if (!Extras().resList.FindByName(line, resource))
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

// A time-based quantity is returned as it stands. Otherwise a total of 40 over 8 days gives 5 per
// day, and 2 per hour in an 8-hour day gives 16; other modes count as daily already.
double Tworkdata::GetResourceDailyRate(const TRecSource &resource, const TPrjCalendar &calendar) const
{
    TWorkRes line;
    if (!Extras().resList.FindByName(line, resource))
        return 0.0;
    const double quantity = line.resource.GetQuantity();
    if (line.resource.IsTimeBased())
        return quantity;
    switch (line.statisticMode) {
    case TWorkRes::Total:
        // A work without duration has no days to spread over, so its whole quantity stands as the
        // rate.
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
    if (!Extras().resList.FindByName(line, resource))
        return 0.0;
    // Intersects the work's span with the period. Start 10, duration 5 and the period from 12 to
    // 20 overlap from 12 to 15, so a rate of 5 gives 15. Spans that only touch give 0, and so does
    // a work of zero duration.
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
        // Leaving here, before any setter is called, is what keeps the segment unchanged for an
        // unknown type.
        return;
    }
    // The planned quantity is wrapped in a resource named "gcl", so the segment can carry it like
    // any other resource.
    TRecSource quantity(QStringLiteral("gcl"));
    quantity.SetQuantity(Extras().gclCal.plannedQuantity);
    segment.SetRecSource(quantity);
    segment.SetInterval(from, to);
}

bool Tworkdata::BuildResourceSeries(
    TRecSource_dt &segment, const TPrjCalendar &calendar, const TRecSource &resource) const
{
    TWorkRes line;
    if (!Extras().resList.FindByName(line, resource))
        return false;
    segment.SetRecSource(resource);
    segment.SetInterval(GetStartDate(calendar, 1), GetFinishDate(calendar, 2));
    // Set after the caller's definition, so that the segment ends up with the work's own total
    // over its duration rather than the quantity in that definition.
    segment.SetQuantity(line.GetTotal(duration, calendar.GetHoursPerDay(), line.resource.IsTimeBased()));
    return true;
}

// Texts are converted from the old code page to Unicode first. Mode 0 takes the record's total as
// quantity, mode 1 its rate per day; with other modes no quantity is set.
void Tworkdata::ConvertLegacyResources(TPertReslist &library, const TPrjCalendar &calendar)
{
    TWorkReslist lines;
    for (const Trecsource &record : Extras().legacyResources) {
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
    // The new lines replace the old list in one step, so an empty legacy list clears any resources
    // the work had. Call this only for records read from the old format.
    EditExtras().resList = lines;
}

void Tworkdata::SetColumnText(const QString &text, const TGanttColIden &identity)
{
    // Without this test the pair would reach the case for kind -1 below and store a custom cell
    // with index -1.
    if (identity.kind == -1 && identity.index == -1)
        return;
    switch (identity.kind) {
    case 3:
        name = text;
        break;
    case 4:
        EditExtras().gclCal.plannedQuantity = TextToDoubleDef(text, 0.0);
        break;
    case 14:
        // The column holds a percentage: "45" is stored as 0.45. GetFinishRatio returns it only
        // while completed or planned quantity is not positive.
        EditExtras().gclCal.manualFinishRatio = TextToDoubleDef(text, 0.0) / 100.0;
        break;
    case 24:
        EditExtras().laodongLiang.SetCapacityValues(TextToDoubleDef(text, 0.0), 1.0);
        break;
    case 29: {
        double date = 0.0;
        // A text that does not parse as a date leaves the delivery date alone, whereas the number
        // columns pass 0.0 as their fallback.
        if (ParseDateTimeText(text, date))
            EditExtras().deliveryDate = date;
        break;
    }
    case 31:
        EditExtras().gclCal.quantityUnit = text;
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

// The start must be set first, since the finish is measured from it. A positive duration text wins
// and the finish text is then ignored; otherwise start day 4 and finish day 9 give 5, and a finish
// before the start gives 0.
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

// For example, 100 units at 0.2 days each are 20 labour days; 5 units per shift in 2 shifts make a
// crew of 10, so the work takes 2 days.
double DurationFromLabour(double quantity, TLaodongLiang labour)
{
    const double labourDays = quantity * labour.GetDaysPerUnit();
    const double crew = labour.unitsPerShift * labour.shifts;
    const double days = crew > 0.0 ? labourDays / crew : 0.0;
    return std::max(0.0, days);
}
