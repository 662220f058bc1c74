/*
 * Translates between QDateTime and fractional day numbers for the date-time picker. Both
 * directions pass through separate calendar and clock fields, and the edit's DateTime and
 * SetDateTime rely on the two free functions.
 */
#include "foundation/widgets/LcDateTimeEdit.h"

#include "platform/DateTime.h"

double DayNumberOf(const QDateTime &clock)
{
    const QDate date = clock.date();
    const QTime time = clock.time();
    return datetime::encode(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()});
}

QDateTime ClockOfDayNumber(double value)
{
    const datetime::Parts parts = datetime::decode(value);
    return QDateTime(
        QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second, parts.msec), Qt::UTC);
}

TLcDateTimeEdit::TLcDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    // Matches the UTC values made by ClockOfDayNumber, so no conversion shifts the clock time.
    setTimeSpec(Qt::UTC);
    // Qt's default range begins in 1752, which would cut off earlier dates.
    setDateTimeRange(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
}

double TLcDateTimeEdit::DateTime() const
{
    return DayNumberOf(dateTime());
}

void TLcDateTimeEdit::SetDateTime(double value)
{
    setDateTime(ClockOfDayNumber(value));
}
