/*
 * Converts between durations in working days and the edit and picker that show them, and between
 * time unit numbers and their words. Reading and showing are counterparts: the calendar joins
 * whole days and a clock into a duration, and splits it again. Reading and clamping share one
 * helper that drops hours the working day does not have.
 */
#include "model/UnitWords.h"

#include "model/PrjCalendar.h"
#include "platform/DateTime.h"
#include "platform/DateTimePicker.h"
#include "platform/Notify.h"
#include "platform/ProgramTitle.h"
#include "platform/TextHolder.h"

namespace {

constexpr int DayUnit = 2;
constexpr int MillisecondUnit = 6;

const char16_t *const unitWords[] = {u"日", u"时", u"分", u"秒"};

// The picker's time of day with an hour beyond the working day taken as 0.
datetime::Parts clampedClock(const TDateTimePicker &picker, const TPrjCalendar &calendar)
{
    datetime::Parts parts = datetime::decode(picker.Time());
    // With an 8-hour day 07:30 stays, while 08:30 becomes 00:30.
    if (parts.hour >= calendar.GetHoursPerDay())
        parts.hour = 0;
    return parts;
}

double clockOf(const datetime::Parts &parts)
{
    // 06:00 gives 21,600,000 ms, which is 0.25 of a day.
    const double ms = ((double(parts.hour) * 60.0 + parts.minute) * 60.0 + parts.second) * 1000.0 + parts.msec;
    return ms / double(datetime::MsPerDay);
}

} // namespace

QStringList GetTimeUnitNames()
{
    QStringList names;
    for (const char16_t *word : unitWords)
        names << QString::fromUtf16(word);
    return names;
}

int TimeUnitFromName(const QString &name)
{
    for (int i = 0; i < 4; ++i) {
        // Index plus DayUnit is the unit number: the word at index 2 gives 4, so the array must
        // stay in unit order.
        if (name == QString::fromUtf16(unitWords[i]))
            return DayUnit + i;
    }
    return DayUnit;
}

QString TimeUnitName(int unit)
{
    if (unit < DayUnit || unit > DayUnit + 3)
        unit = DayUnit;
    return QString::fromUtf16(unitWords[unit - DayUnit]);
}

std::vector<std::int32_t> GetHoursPerDayChoices()
{
    return {24, 12, 8};
}

std::optional<double> ReadDurationControls(
    TTextHolder *edit, const TDateTimePicker &picker, const TPrjCalendar &calendar)
{
    int days = 0;
    if (edit) {
        if (edit->Text().isEmpty())
            edit->SetText(QStringLiteral("0"));
        bool ok = false;
        // "1,234" reads as 1234.
        days = QString(edit->Text()).remove(QLatin1Char(',')).toInt(&ok);
        if (!ok) {
            notify::show(QStringLiteral("请输入数字！"), programTitle(), notify::Icon::Warning);
            return std::nullopt;
        }
    }
    datetime::Parts clock = clampedClock(picker, calendar);
    // In coarser units a millisecond part left in the picker would slip into the duration.
    if (calendar.GetTimeUnit() != MillisecondUnit)
        clock.msec = 0;
    return calendar.ClockPartsToWorkTime(days, clock.hour, clock.minute, clock.second, clock.msec);
}

void ShowDurationControls(TTextHolder *edit, TDateTimePicker &picker, TContainerControl &container, double duration,
    const TPrjCalendar &calendar)
{
    int days = 0;
    datetime::Parts clock;
    calendar.SplitWorkTime(duration, days, clock.hour, clock.minute, clock.second, clock.msec);
    if (edit)
        edit->SetText(QString::number(days));
    picker.SetTime(clockOf(clock));
    // Made visible first, since an earlier call in days may have hidden it.
    picker.SetVisible(true);
    picker.SetFormat(calendar.GetTimeFormat());
    if (calendar.GetTimeUnit() == DayUnit) {
        picker.SetVisible(false);
        container.SetWidth(picker.Left());
    }
}

void ClampTimeToWorkday(TDateTimePicker &picker, const TPrjCalendar &calendar)
{
    picker.SetTime(clockOf(clampedClock(picker, calendar)));
}
