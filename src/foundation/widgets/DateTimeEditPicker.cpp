#include "foundation/widgets/DateTimeEditPicker.h"

#include "platform/DateTime.h"

#include <QSignalBlocker>

double DayNumberOf(const QDateTime &clock)
{
    const QDate date = clock.date();
    const QTime time = clock.time();
    datetime::Parts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.msec = time.msec();
    return datetime::encode(parts);
}

QDateTime ClockOfDayNumber(double value)
{
    const datetime::Parts parts = datetime::decode(value);
    return QDateTime(
        QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second, parts.msec), Qt::UTC);
}

TDateTimeEditPicker::TDateTimeEditPicker(QDateTimeEdit *edit)
    : m_edit(edit)
{
    // Clock times without daylight saving, so that every midnight exists.
    m_edit->setTimeSpec(Qt::UTC);
    m_edit->setMinimumDate(QDate(100, 1, 1));
}

double TDateTimeEditPicker::DateTime() const
{
    return DayNumberOf(m_edit->dateTime());
}

void TDateTimeEditPicker::SetDateTime(double value)
{
    // A value the program sets is no change by the user.
    const QSignalBlocker quiet(m_edit);
    m_edit->setDateTime(ClockOfDayNumber(value));
}
