#include "foundation/widgets/LcDateTimeEdit.h"

#include "platform/DateTime.h"

TLcDateTimeEdit::TLcDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setTimeSpec(Qt::UTC);
    setDateTimeRange(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
}

double TLcDateTimeEdit::DateTime() const
{
    const QDateTime shown = dateTime();
    const QDate date = shown.date();
    const QTime time = shown.time();
    return datetime::encode(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()});
}

void TLcDateTimeEdit::SetDateTime(double value)
{
    const datetime::Parts parts = datetime::decode(value);
    setDateTime(QDateTime(
        QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second, parts.msec), Qt::UTC));
}
