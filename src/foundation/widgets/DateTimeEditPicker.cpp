#include "foundation/widgets/DateTimeEditPicker.h"

#include <QSignalBlocker>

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
