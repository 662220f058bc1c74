/*
 * Translates between the edit's date and time fields and day numbers, part by part. Both
 * directions treat the clock time as UTC, matching the constructor, so no zone shift enters.
 */
#include "foundation/widgets/DateTimeEdit.h"

#include "platform/DateTime.h"

TDateTimeEdit::TDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setTimeSpec(Qt::UTC);
}

double TDateTimeEdit::DateTime() const
{
    const QDateTime value = dateTime();
    const QTime time = value.time();
    datetime::Parts parts;
    parts.year = value.date().year();
    parts.month = value.date().month();
    parts.day = value.date().day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    parts.msec = time.msec();
    return datetime::encode(parts);
}

void TDateTimeEdit::SetDateTime(double value)
{
    const datetime::Parts parts = datetime::decode(value);
    // Signals are not blocked here, so a changed value also reaches the listeners of the edit.
    setDateTime(QDateTime(
        QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second, parts.msec), Qt::UTC));
}
