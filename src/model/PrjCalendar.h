#pragma once

#include "model/PertTime_out.h"
#include "model/UsageCalendar.h"
#include "platform/Bytes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class TDateTimePicker;

// The project calendar: turns project days (working days counted from the start date,
// rest periods left out) into dates and back, maps fractions of the working day to
// clock times and formats dates and durations. A small value: copied, compared and
// stored field by field.
//
// Three kinds of time pass through it: project days; work dates (days since
// 30 December 1899 whose fraction is a fraction of the working day); clock dates
// (ordinary date-times). The working day always begins at midnight.
//
// Rest modes of the day conversions: 0 none, 1 start rule (a start on the beginning
// of a rest moves past it), 2 finish rule (a finish on the beginning of a rest stays
// before it), 3 only rests that end before the value.
class TPrjCalendar : public TUsageCalendar
{
public:
    // Starts today at midnight, 24 working hours, no rest periods.
    TPrjCalendar();

    void Assign(const TPrjCalendar &other);
    // Every field but the rest periods back to its default.
    void SetDefaults();

    double GetStartDate() const { return m_startDate; }
    void SetStartDate(double date) { m_startDate = date; }
    int GetHoursPerDay() const override { return m_hoursPerDay; }
    // Below 1 the working-hours mappings would divide by zero or a negative number;
    // such a value is taken as the default 24. Above 24 it is 24.
    void SetHoursPerDay(int hours);
    void SetStartAndRest(double startDate, const TPertTime_out &restPeriods);
    const TPertTime_out &GetRestPeriods() const { return m_restPeriods; }
    int GetDateStyle() const { return m_dateStyle; }
    void SetDateStyle(int style) { m_dateStyle = style; }
    int GetTimeUnit() const { return m_timeUnit; }
    void SetTimeUnit(int unit) { m_timeUnit = unit; }
    void GetDateRange(double &rangeStart, double &rangeEnd) const;
    void SetDateRange(double rangeStart, double rangeEnd);
    // True when either end is the unset marker -1.0.
    bool IsDateRangeUnset() const;
    bool IsSameDateRange(double rangeStart, double rangeEnd) const;
    static int GetLastSecondOfDay() { return 86399; }

    // Day conversions.
    double DateToDayOffset(double date) const;
    double DayOffsetToDate(double offset) const;
    double AddRestDaysForStart(double projectDay) const;
    double AddRestDaysForFinish(double projectDay) const;
    double AddRestDaysBeyond(double projectDay) const;
    // A mode outside 0 to 3 gives the start date itself.
    double ProjectDayToDate(double projectDay, int restMode) const;
    double SubtractRestDays(double offset) const;
    double DateToProjectDay(double date) const;
    double DateToDay(double date, bool noRestDays) const;
    double OffsetToDate(double projectDay, double duration, int restMode) const;
    double DateAfterDuration(double date, double duration, int restMode) const;
    // 0 when the finish is not later than the start.
    double WorkDaysBetween(double start, double finish, bool noRestDays) const;
    // The difference with its fraction shortened by one second in 86400; no order test.
    double WorkDaysBetweenTrimmed(double from, double to, bool noRestDays) const override;

    // Clock conversions.
    double WorkTimeToClock(double workDate) const;
    double ClockToWorkTime(double clockDate) const;
    double StartClockToWorkTime(double clockDate) const { return ClockToWorkTime(clockDate); }
    // A start at the last second of a day is shown at the next midnight.
    double WorkTimeToStartClock(double workDate) const;
    // A finish at midnight is shown at the end of the previous day.
    double WorkTimeToFinishClock(double workDate) const;
    double DayHourToWorkTime(double day, int hour) const;
    double ClockPartsToWorkTime(int days, int hour, int minute, int second, int millisecond) const;
    void SplitWorkTime(double workTime, int &days, int &hour, int &minute, int &second, int &millisecond) const;
    // The picker's clock date cut to the time unit; a date in days means the end of that day.
    double PickerToWorkTime(double clockDate) const;
    // A text that is no date-time counts as the start date.
    double StartTextToProjectDay(const QString &text) const;
    double FinishTextToProjectDay(const QString &text) const;

    // Texts.
    QString GetDateTimeFormat() const;
    QString GetTimeFormat() const;
    QString FormatDate(double dateTime) const;
    QString FormatDuration(double duration) const;

    // Pickers.
    void ShowStartInPicker(double workDate, TDateTimePicker &picker) const;
    void ShowFinishInPicker(double startWorkDate, double duration, TDateTimePicker &picker) const;
    void SyncFinishPicker(TDateTimePicker &startPicker, double duration, TDateTimePicker &finishPicker) const;
    void SyncStartPicker(TDateTimePicker &startPicker, double duration, TDateTimePicker &finishPicker) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    bool IsEqual(const TPrjCalendar &other) const;

private:
    // Parses a typed date-time; false when no accepted form matches.
    bool ParseDateTimeText(const QString &text, double &value) const;
    // Drops the milliseconds of the time of day unless the unit is milliseconds.
    double DropMilliseconds(double value) const;
    // Clips an hour beyond the working day to 0 and writes the time back.
    void ClipPickerHour(TDateTimePicker &picker) const;

    double m_startDate = 0.0;
    std::int32_t m_hoursPerDay = 24;
    TPertTime_out m_restPeriods;
    std::int32_t m_dateStyle = 0;
    double m_rangeStart = -1.0;
    double m_rangeEnd = -1.0;
    std::int32_t m_timeUnit = 2;
};

// Date part and time part of the display format of a date style at a time unit.
void GetDateTimeFormatParts(int dateStyle, int timeUnit, QString &datePart, QString &timePart);
// The two parts joined, blanks trimmed at both ends.
QString GetDateTimeFormatOf(int dateStyle, int timeUnit);
// The display formats of styles 0 to 4 to the second, in style order.
QStringList GetDateStyleNames();
// The one reader of a date-time that a user types or a file keeps as text: the given
// format first (when not empty), then "-" and "/" dates with an optional time, then
// every display format. Blanks at both ends are ignored; false when no form fits.
bool ParseDateTimeText(const QString &text, double &value, const QString &preferredFormat = QString());
// A clock date and its parts as a work date, cut to the time unit.
double ClockToWorkTimeInUnit(
    double date, int hour, int minute, int second, int millisecond, int timeUnit, int hoursPerDay);
