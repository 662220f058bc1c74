#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class TDateTimePicker;
class TPrjCalendar;
class TTextHolder;

// The control that holds a duration row: its width ends the row.
class TContainerControl
{
public:
    virtual ~TContainerControl() = default;
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
};

// Words of the calendar's time units 2 to 5 (day, hour, minute, second).
QStringList GetTimeUnitNames();
// Only the exact words are known; any other text is a day (2).
int TimeUnitFromName(const QString &name);
// "日" for every unit outside 2 to 5.
QString TimeUnitName(int unit);
// Working hours per day offered: 24, 12, 8.
std::vector<std::int32_t> GetHoursPerDayChoices();

// A duration in working days from a day edit (none: 0 days) and the time of day of
// a picker. An empty edit is set to "0" first. An edit text that is no whole number
// once its commas are removed gives no duration, after a warning.
std::optional<double> ReadDurationControls(
    TTextHolder *edit, const TDateTimePicker &picker, const TPrjCalendar &calendar);
// Whole days in the edit, the rest as the picker's time of day; in days (time unit 2)
// the picker is hidden and the container ends where the picker began.
void ShowDurationControls(TTextHolder *edit, TDateTimePicker &picker, TContainerControl &container, double duration,
    const TPrjCalendar &calendar);
// An hour beyond the working day becomes 0; minutes and seconds stay.
void ClampTimeToWorkday(TDateTimePicker &picker, const TPrjCalendar &calendar);
