/*
 * Converts between calendar dates, project days (days counted from the project start with rest
 * periods taken out) and two readings of the time of day: clock time, and work time scaled by the
 * hours per day. Typed text or a picker value goes from clock to work time and then to a project
 * day; the way back adds the rest periods, converts to clock time and formats it. The conversions
 * share the start date, the rest list, the hours per day and the time unit, so changing one of
 * these changes what the same project day shows. The rest list must be in ascending order, because
 * adding rest days moves the value as it goes.
 */
#include "model/PrjCalendar.h"

#include "foundation/LcNumbers.h"
#include "foundation/LcTime.h"
#include "platform/DateTime.h"
#include "platform/DateTimePicker.h"
#include "platform/DateTimeText.h"

#include <algorithm>
#include <cmath>

namespace {

// Also the replacement for an hours value below 1, see SetHoursPerDay.
constexpr int DefaultHoursPerDay = 24;
// Time units run 2 day, 3 hour, 4 minute, 5 second, 6 millisecond; this is the one unit in which
// DropMilliseconds leaves a value alone.
constexpr int MillisecondUnit = 6;
// Compared with == in IsDateRangeUnset, which works because -1.0 is exact in binary and is stored
// unchanged.
constexpr double UnsetRange = -1.0;

struct ClockParts
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

double dayPart(double value)
{
    return datetime::dateOf(value);
}

ClockParts decodeClock(double value)
{
    const datetime::Parts parts = datetime::decode(value);
    return {parts.hour, parts.minute, parts.second, parts.msec};
}

// Plain arithmetic, so parts beyond their range (an hour of 24 from a caller) never fail.
double encodeClock(int hour, int minute, int second, int millisecond)
{
    // 1:30:00.000 gives 5400000 ms, or 0.0625 of a day. Hour 24 gives 1.0, which carries into the
    // next day when added to a date.
    const double ms = ((double(hour) * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
    return ms / double(datetime::MsPerDay);
}

// The value with its time of day replaced, the day kept.
double withClock(double value, int hour, int minute, int second, int millisecond)
{
    return datetime::dateOf(value) + encodeClock(hour, minute, second, millisecond);
}

// The forms a typed date-time is read in after the calendar's own display format.
const QStringList &typedDateTimeForms()
{
    // Built once on first use. Callers try the forms in order and stop at the first that fits, so
    // the order decides how an ambiguous text is read.
    static const QStringList forms = [] {
        QStringList list;
        for (const QString &separator : {QStringLiteral("-"), QStringLiteral("/")}) {
            const QString date = QStringLiteral("yyyy%1MM%1dd").arg(separator);
            list << date + QStringLiteral(" HH:mm:ss.zzz") << date + QStringLiteral(" HH:mm:ss")
                 << date + QStringLiteral(" HH:mm") << date + QStringLiteral(" HH") << date;
        }
        // Unit 6 is not listed because it yields the same format as unit 5.
        for (int unit = 5; unit >= 2; --unit) {
            for (int style = 0; style <= 4; ++style)
                list << GetDateTimeFormatOf(style, unit);
        }
        // Some calendar formats repeat a form from above; style 0 with unit 5 is again yyyy-MM-dd
        // HH:mm:ss.
        list.removeDuplicates();
        return list;
    }();
    return forms;
}

} // namespace

void GetDateTimeFormatParts(int dateStyle, int timeUnit, QString &datePart, QString &timePart)
{
    // The dash styles end the date part with a space that separates it from the time; the styles
    // with Chinese characters need none. Any style outside 1 to 4 gets the default.
    switch (dateStyle) {
    case 1:
        datePart = QStringLiteral("yy-MM-dd ");
        timePart = QStringLiteral("HH:mm:ss");
        break;
    case 2:
        datePart = QStringLiteral("yyyy年MM月dd日");
        timePart = QStringLiteral("HH时mm分ss秒");
        break;
    case 3:
        datePart = QStringLiteral("yy年MM月dd日");
        timePart = QStringLiteral("HH时mm分ss秒");
        break;
    case 4:
        datePart = QStringLiteral("MM月dd日");
        timePart = QStringLiteral("HH时mm分ss秒");
        break;
    default:
        datePart = QStringLiteral("yyyy-MM-dd ");
        timePart = QStringLiteral("HH:mm:ss");
        break;
    }
    switch (timeUnit) {
    case 2:
        // The date part may keep its trailing space here, so users of the joined format trim it.
        timePart.clear();
        break;
    case 3:
        // The first two characters are HH in every style, so hours read HH时 even after a date with
        // dashes.
        timePart = timePart.left(2) + QStringLiteral("时");
        break;
    case 4:
        // Five characters cover HH:mm as well as HH时mm, since the Chinese sign counts as one; the
        // results are HH:mm分 and HH时mm分.
        timePart = timePart.left(5) + QStringLiteral("分");
        break;
    default:
        break;
    }
}

QString GetDateTimeFormatOf(int dateStyle, int timeUnit)
{
    QString datePart;
    QString timePart;
    GetDateTimeFormatParts(dateStyle, timeUnit, datePart, timePart);
    return (datePart + timePart).trimmed();
}

bool ParseDateTimeText(const QString &text, double &value, const QString &preferredFormat)
{
    const QString trimmed = text.trimmed();
    // The preferred format goes first, so a text the calendar itself displayed is read back in the
    // same form before the general ones get a chance.
    if (!preferredFormat.isEmpty() && datetimetext::parse(trimmed, preferredFormat, value))
        return true;
    for (const QString &form : typedDateTimeForms()) {
        if (datetimetext::parse(trimmed, form, value))
            return true;
    }
    return false;
}

QStringList GetDateStyleNames()
{
    QStringList names;
    // The position in the list is the dateStyle number, so the names must stay in the order 0 to
    // 4.
    for (int style = 0; style <= 4; ++style)
        names.append(GetDateTimeFormatOf(style, 5));
    return names;
}

double ClockToWorkTimeInUnit(
    double date, int hour, int minute, int second, int millisecond, int timeUnit, int hoursPerDay)
{
    double day = dayPart(date);
    // Parts finer than the unit stay 0: in unit 4, 10:20:45 becomes 10:20:00. In unit 2 the clock
    // is dropped altogether and day 5 becomes 6.0, the midnight that closes it.
    ClockParts kept;
    switch (timeUnit) {
    case 2:
        // A date entered in days means the end of that day.
        day += 1.0;
        break;
    case 3:
        kept.hour = hour;
        break;
    case 4:
        kept.hour = hour;
        kept.minute = minute;
        break;
    case 5:
        kept.hour = hour;
        kept.minute = minute;
        kept.second = second;
        break;
    case MillisecondUnit:
        kept = {hour, minute, second, millisecond};
        break;
    // An unknown unit gives midnight at the beginning of the day, without the extra day of unit 2.
    default:
        break;
    }
    const double clock = day + encodeClock(kept.hour, kept.minute, kept.second, kept.millisecond);
    return ClockToWorkdayFraction(clock, hoursPerDay);
}

TPrjCalendar::TPrjCalendar()
{
    SetDefaults();
}

void TPrjCalendar::Assign(const TPrjCalendar &other)
{
    m_startDate = other.m_startDate;
    m_hoursPerDay = other.m_hoursPerDay;
    m_restPeriods.Assign(other.m_restPeriods);
    m_dateStyle = other.m_dateStyle;
    m_rangeStart = other.m_rangeStart;
    m_rangeEnd = other.m_rangeEnd;
    m_timeUnit = other.m_timeUnit;
}

void TPrjCalendar::SetDefaults()
{
    // The time of day is cut off so that project day 0 begins at midnight. The rest periods are
    // not reset here.
    m_startDate = datetime::dateOf(datetime::now());
    m_hoursPerDay = DefaultHoursPerDay;
    m_dateStyle = 0;
    m_rangeStart = UnsetRange;
    m_rangeEnd = UnsetRange;
    m_timeUnit = 2;
}

// Keeps the field within 1 to 24: 0 becomes 24, 8 stays 8, 30 becomes 24. LoadFromFile sends the
// stored number through here as well.
void TPrjCalendar::SetHoursPerDay(int hours)
{
    // A working day is never longer than a day.
    m_hoursPerDay = hours < 1 ? DefaultHoursPerDay : std::min(hours, 24);
}

void TPrjCalendar::SetStartAndRest(double startDate, const TPertTime_out &restPeriods)
{
    m_startDate = startDate;
    m_restPeriods.Assign(restPeriods);
}

void TPrjCalendar::GetDateRange(double &rangeStart, double &rangeEnd) const
{
    rangeStart = m_rangeStart;
    rangeEnd = m_rangeEnd;
}

void TPrjCalendar::SetDateRange(double rangeStart, double rangeEnd)
{
    m_rangeStart = rangeStart;
    m_rangeEnd = rangeEnd;
}

bool TPrjCalendar::IsDateRangeUnset() const
{
    // One unset end is enough to make the whole range count as unset.
    return m_rangeStart == UnsetRange || m_rangeEnd == UnsetRange;
}

bool TPrjCalendar::IsSameDateRange(double rangeStart, double rangeEnd) const
{
    return SameDouble(m_rangeStart, rangeStart, 10) && SameDouble(m_rangeEnd, rangeEnd, 10);
}

double TPrjCalendar::DateToDayOffset(double date) const
{
    // Plain calendar days, rest periods included; DateToProjectDay is the counterpart that leaves
    // them out.
    return date - m_startDate;
}

double TPrjCalendar::DayOffsetToDate(double offset) const
{
    return m_startDate + offset;
}

double TPrjCalendar::AddRestDaysForStart(double projectDay) const
{
    // x grows with each rest passed and the next rest is compared with the grown value, hence the
    // need for ascending order. With rests at offsets 5 to 7 and 8 to 9, project day 6 becomes 8,
    // which meets the second rest and becomes 9.
    double x = projectDay;
    for (const Ttimeintval &rest : m_restPeriods.Intervals()) {
        const double s = rest.Start() - m_startDate;
        const double e = rest.End() - m_startDate;
        // A start that falls on the beginning of a rest moves behind it: with a rest from 5 to 7,
        // day 5 becomes 7. SameDouble lets rounding noise at that boundary count as a hit. Rests
        // that begin at or before the project start are left out.
        if (s > 0 && (x > s || SameDouble(x, s, 10)))
            x += e - s;
    }
    return x;
}

double TPrjCalendar::AddRestDaysForFinish(double projectDay) const
{
    // Differs from the start variant at the boundary: work that finishes just as a rest begins
    // stays there. With a rest from 5 to 7, day 5 stays 5, while day 6 becomes 8.
    double x = projectDay;
    for (const Ttimeintval &rest : m_restPeriods.Intervals()) {
        const double s = rest.Start() - m_startDate;
        const double e = rest.End() - m_startDate;
        if (x > s && s > 0)
            x += e - s;
    }
    return x;
}

double TPrjCalendar::AddRestDaysBeyond(double projectDay) const
{
    // Counts a rest once the value lies past its end, so with a rest from 5 to 7, day 6 stays 6
    // and day 8 becomes 10.
    double x = projectDay;
    for (const Ttimeintval &rest : m_restPeriods.Intervals()) {
        const double s = rest.Start() - m_startDate;
        const double e = rest.End() - m_startDate;
        if (x > e && e > 0)
            x += e - s;
    }
    return x;
}

double TPrjCalendar::ProjectDayToDate(double projectDay, int restMode) const
{
    double offset = 0.0;
    // Mode 0 ignores rests, 1 suits starts, 2 suits finishes and 3 adds the rests already passed.
    // Any other mode leaves the offset at 0 and returns the project start.
    switch (restMode) {
    case 0:
        offset = projectDay;
        break;
    case 1:
        offset = AddRestDaysForStart(projectDay);
        break;
    case 2:
        offset = AddRestDaysForFinish(projectDay);
        break;
    case 3:
        offset = AddRestDaysBeyond(projectDay);
        break;
    default:
        break;
    }
    return m_startDate + offset;
}

double TPrjCalendar::SubtractRestDays(double offset) const
{
    // The tests use the unchanged calendar offset, since the rest bounds are calendar offsets too;
    // testing the shrinking result would miss later rests. With a rest from 5 to 7, offset 8 gives
    // 6, and offset 6 gives 5, as does each moment inside the rest.
    const double a = offset;
    double result = a;
    for (const Ttimeintval &rest : m_restPeriods.Intervals()) {
        const double s = rest.Start() - m_startDate;
        const double e = rest.End() - m_startDate;
        // Skips the rests that AddRestDaysForStart and AddRestDaysForFinish skip, so that going
        // there and back agrees.
        if (s <= 0 || e <= 0)
            continue;
        if (a > e)
            result -= e - s;
        else if (a > s)
            result -= a - s;
    }
    return result;
}

double TPrjCalendar::DateToProjectDay(double date) const
{
    return SubtractRestDays(date - m_startDate);
}

double TPrjCalendar::DateToDay(double date, bool noRestDays) const
{
    return noRestDays ? date - m_startDate : DateToProjectDay(date);
}

double TPrjCalendar::OffsetToDate(double projectDay, double duration, int restMode) const
{
    // The duration is added in project days before rests are put in, so work across a rest ends
    // later: day 4 plus 3 with a rest from 5 to 7 gives 7, and mode 2 turns it into offset 9.
    return ProjectDayToDate(projectDay + duration, restMode);
}

double TPrjCalendar::DateAfterDuration(double date, double duration, int restMode) const
{
    // The date is first reduced to a project day; adding the duration to the date itself would
    // count rest days as work.
    return ProjectDayToDate(DateToDay(date, false) + duration, restMode);
}

double TPrjCalendar::WorkDaysBetween(double start, double finish, bool noRestDays) const
{
    // Written as a negation so that a NaN on either side also gives 0.
    if (!(start < finish))
        return 0.0;
    if (noRestDays)
        return finish - start;
    return DateToDay(finish, false) - DateToDay(start, false);
}

double TPrjCalendar::WorkDaysBetweenTrimmed(double from, double to, bool noRestDays) const
{
    const double d = DateToDay(to, noRestDays) - DateToDay(from, noRestDays);
    // Whole days stay as they are and just the fraction is scaled. Truncation keeps the sign on
    // both parts, so -1.25 splits into -1 and -0.25; reversed dates give a negative result here,
    // not 0.
    const double whole = std::trunc(d);
    const double fraction = d - whole;
    return whole + fraction * GetLastSecondOfDay() / 86400.0;
}

double TPrjCalendar::DropMilliseconds(double value) const
{
    if (m_timeUnit == MillisecondUnit)
        return value;
    datetime::Parts parts = datetime::decode(value);
    // Cuts and does not round: 10:15:30.750 becomes 10:15:30.
    parts.msec = 0;
    return datetime::encode(parts);
}

double TPrjCalendar::WorkTimeToClock(double workDate) const
{
    return DropMilliseconds(WorkdayFractionToClock(workDate, m_hoursPerDay));
}

double TPrjCalendar::ClockToWorkTime(double clockDate) const
{
    // The inverse of WorkTimeToClock, apart from milliseconds dropped on either way.
    return DropMilliseconds(ClockToWorkdayFraction(clockDate, m_hoursPerDay));
}

double TPrjCalendar::WorkTimeToStartClock(double workDate) const
{
    const ClockParts parts = decodeClock(workDate);
    // A start in the last second of a day stands for the beginning of the next one. In coarser
    // units the milliseconds do not matter; in unit 6 the moment must be exactly 23:59:59.999.
    const bool lastSecond = parts.hour == 23 && parts.minute == 59 && parts.second == 59
        && (m_timeUnit != MillisecondUnit || parts.millisecond == 999);
    double v = workDate;
    if (lastSecond)
        v = dayPart(workDate) + 1.0;
    return WorkdayFractionToClock(v, m_hoursPerDay);
}

double TPrjCalendar::WorkTimeToFinishClock(double workDate) const
{
    const ClockParts parts = decodeClock(workDate);
    double v = workDate;
    // A finish at midnight belongs to the day it closes, so it moves to 23:59:59.999 of the day
    // before. This undoes the day that ClockToWorkTimeInUnit adds in unit 2: day 5 entered is
    // stored as 6.0 and shown as day 5 again.
    if (parts.hour == 0 && parts.minute == 0 && parts.second == 0 && parts.millisecond == 0)
        v = withClock(datetime::incDay(workDate, -1), 23, 59, 59, 999);
    return WorkdayFractionToClock(v, m_hoursPerDay);
}

double TPrjCalendar::DayHourToWorkTime(double day, int hour) const
{
    // The hour that ends the working day is hour 0 of the next one: with 8 hours per day, hour 8
    // of day 3 becomes day 4, hour 0.
    if (hour >= m_hoursPerDay) {
        day += 1.0;
        hour = 0;
    }
    return ClockToWorkTime(dayPart(day) + hour / 24.0);
}

double TPrjCalendar::ClockPartsToWorkTime(int days, int hour, int minute, int second, int millisecond) const
{
    // Just the clock part is scaled; the day count is already in working days and is added
    // afterwards.
    return days + ClockToWorkdayFraction(encodeClock(hour, minute, second, millisecond), m_hoursPerDay);
}

void TPrjCalendar::SplitWorkTime(
    double workTime, int &days, int &hour, int &minute, int &second, int &millisecond) const
{
    // Snapped to the millisecond first, so 2.9999999999 splits as 3 days like its clock time.
    workTime = std::round(workTime * double(datetime::MsPerDay)) / double(datetime::MsPerDay);
    days = TruncToInt(workTime);
    // Detects a day count that did not fit into an int by comparing it with the truncated double.
    if (double(days) != std::trunc(workTime)) {
        // Beyond the days an int holds (a duration from a file can be any number) the
        // time of day says nothing.
        hour = minute = second = millisecond = 0;
        return;
    }
    // The parts are clock hours, not fractions of 24 hours, and milliseconds come out as 0 unless
    // the unit is 6.
    const ClockParts parts = decodeClock(WorkTimeToClock(workTime));
    hour = parts.hour;
    minute = parts.minute;
    second = parts.second;
    millisecond = parts.millisecond;
}

double TPrjCalendar::PickerToWorkTime(double clockDate) const
{
    const ClockParts parts = decodeClock(clockDate);
    return ClockToWorkTimeInUnit(
        clockDate, parts.hour, parts.minute, parts.second, parts.millisecond, m_timeUnit, m_hoursPerDay);
}

double TPrjCalendar::StartTextToProjectDay(const QString &text) const
{
    double value = 0.0;
    // Unreadable text falls back to the project start, so the caller gets a usable day and no sign
    // of the failure.
    if (!ParseDateTimeText(text, value))
        value = m_startDate;
    return DateToProjectDay(ClockToWorkTime(value));
}

double TPrjCalendar::FinishTextToProjectDay(const QString &text) const
{
    double value = 0.0;
    if (!ParseDateTimeText(text, value))
        value = m_startDate;
    // Goes through the picker conversion, unlike the start text, so a bare date in unit 2 means
    // the end of that day: typing the start date as finish gives one day of work when no rest
    // falls there.
    return DateToProjectDay(PickerToWorkTime(value));
}

bool TPrjCalendar::ParseDateTimeText(const QString &text, double &value) const
{
    // The :: is needed, as the member hides the free function of the same name.
    return ::ParseDateTimeText(text, value, GetDateTimeFormat());
}

QString TPrjCalendar::GetDateTimeFormat() const
{
    return GetDateTimeFormatOf(m_dateStyle, m_timeUnit).trimmed();
}

QString TPrjCalendar::GetTimeFormat() const
{
    QString datePart;
    QString timePart;
    GetDateTimeFormatParts(m_dateStyle, m_timeUnit, datePart, timePart);
    // Empty in unit 2, which FormatDuration takes as the sign to show days alone.
    return timePart.trimmed();
}

QString TPrjCalendar::FormatDate(double dateTime) const
{
    return datetimetext::format(dateTime, GetDateTimeFormat()).trimmed();
}

QString TPrjCalendar::FormatDuration(double duration) const
{
    int days = 0;
    ClockParts parts;
    SplitWorkTime(duration, days, parts.hour, parts.minute, parts.second, parts.millisecond);
    QString text = QString::number(days);
    const QString timeFormat = GetTimeFormat();
    // A whole number of days is shown as a bare number, such as 3, without the day sign.
    if (timeFormat.isEmpty() || (parts.hour == 0 && parts.minute == 0 && parts.second == 0 && parts.millisecond == 0))
        return text;
    // With a time part the day sign separates the two; at 0 days the day part is dropped and the
    // time stands alone.
    text = days > 0 ? text + QStringLiteral("天") : QString();
    const double clock = encodeClock(parts.hour, parts.minute, parts.second, parts.millisecond);
    return text + datetimetext::format(clock, timeFormat);
}

void TPrjCalendar::ShowStartInPicker(double workDate, TDateTimePicker &picker) const
{
    picker.SetFormat(GetDateTimeFormat());
    picker.SetDateTime(WorkTimeToStartClock(workDate));
}

void TPrjCalendar::ShowFinishInPicker(double startWorkDate, double duration, TDateTimePicker &picker) const
{
    picker.SetFormat(GetDateTimeFormat());
    // A zero-length work finishes when it starts, not at the end of the day before.
    if (std::abs(duration) < datetime::OneMillisecond) {
        picker.SetDateTime(WorkTimeToClock(startWorkDate));
        return;
    }
    // Mode 2 keeps a finish that meets the beginning of a rest in front of it; mode 1 would show
    // it after the rest.
    picker.SetDateTime(WorkTimeToFinishClock(DateAfterDuration(startWorkDate, duration, 2)));
}

void TPrjCalendar::ClipPickerHour(TDateTimePicker &picker) const
{
    ClockParts parts = decodeClock(picker.Time());
    // The hour wraps to 0 while minutes and the picker's date stay: with 8 hours per day, 9:30
    // becomes 0:30.
    if (parts.hour >= m_hoursPerDay)
        parts.hour = 0;
    picker.SetTime(encodeClock(parts.hour, parts.minute, parts.second, parts.millisecond));
}

void TPrjCalendar::SyncFinishPicker(TDateTimePicker &startPicker, double duration, TDateTimePicker &finishPicker) const
{
    // Clipping comes first, so the finish is computed from the time the start picker then shows.
    ClipPickerHour(startPicker);
    ShowFinishInPicker(StartClockToWorkTime(startPicker.DateTime()), duration, finishPicker);
}

void TPrjCalendar::SyncStartPicker(TDateTimePicker &startPicker, double duration, TDateTimePicker &finishPicker) const
{
    // The finish picker is the source here, so it is the one clipped before its value is read.
    ClipPickerHour(finishPicker);
    ShowStartInPicker(PickerToWorkTime(finishPicker.DateTime()) - duration, startPicker);
}

void TPrjCalendar::SaveToFile(ByteWriter &out) const
{
    // Version 3 is the layout whose start date the loader accepts. New fields belong at the end
    // under a higher version, as the range (1) and the time unit (2) did.
    out.writeInt32(3);
    out.writeDouble(m_startDate);
    out.writeInt32(m_hoursPerDay);
    m_restPeriods.SaveToFile(out);
    out.writeInt32(m_dateStyle);
    out.writeDouble(m_rangeStart);
    out.writeDouble(m_rangeEnd);
    out.writeInt32(m_timeUnit);
}

void TPrjCalendar::LoadFromFile(ByteReader &in)
{
    // A record cut short leaves the fields it no longer reaches as they were.
    const auto readInt = [&in](std::int32_t &field) {
        // The value goes into a local first, because pastEnd can be asked only after the read.
        const std::int32_t value = in.readInt32();
        if (!in.pastEnd())
            field = value;
    };
    const auto readDouble = [&in](double &field) {
        const double value = in.readFiniteDouble(field);
        if (!in.pastEnd())
            field = value;
    };

    const std::int32_t version = in.readInt32();
    // Only the current layout carries the project start; older ones keep the calendar's own.
    double startDate = m_startDate;
    // Read in every version, as the eight bytes are there in older records too and skipping them
    // would shift what follows.
    readDouble(startDate);
    if (version == 3)
        m_startDate = startDate;
    // Read into a local so that the value passes the limits of SetHoursPerDay; if the record ends
    // here, the current hours are set again.
    std::int32_t hours = m_hoursPerDay;
    readInt(hours);
    SetHoursPerDay(hours);
    m_restPeriods.LoadFromFile(in);
    readInt(m_dateStyle);
    if (version >= 1) {
        readDouble(m_rangeStart);
        readDouble(m_rangeEnd);
    }
    if (version >= 2)
        readInt(m_timeUnit);
}

bool TPrjCalendar::IsEqual(const TPrjCalendar &other) const
{
    // Dates match within a tolerance, the counts and styles exactly. The rest list's hide flag
    // takes part through its own IsEqual.
    return datetime::same(m_startDate, other.m_startDate) && m_hoursPerDay == other.m_hoursPerDay
        && m_restPeriods.IsEqual(other.m_restPeriods) && m_dateStyle == other.m_dateStyle
        && IsSameDateRange(other.m_rangeStart, other.m_rangeEnd) && m_timeUnit == other.m_timeUnit;
}
