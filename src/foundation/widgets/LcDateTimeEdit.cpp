#include "foundation/widgets/LcDateTimeEdit.h"

#include "platform/DateTime.h"

TLcDateTimeEdit::TLcDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    // The edit's own minimum would clip older dates; 100 is the earliest it takes.
    setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
}

double TLcDateTimeEdit::DateTime() const
{
    const QDateTime value = dateTime();
    const QDate date = value.date();
    const QTime time = value.time();
    return datetime::encode(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()});
}

void TLcDateTimeEdit::SetDateTime(double value)
{
    const datetime::Parts parts = datetime::decode(value);
    setDateTime(QDateTime(QDate(parts.year, parts.month, parts.day),
        QTime(parts.hour, parts.minute, parts.second, parts.msec)));
}
