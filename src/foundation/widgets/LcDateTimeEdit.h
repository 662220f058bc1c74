#pragma once

#include "platform/DateTimePicker.h"

#include <QDateTimeEdit>

// The windows' date-time picker: a QDateTimeEdit that takes and gives date-times
// as days since 30 December 1899. The value is held without a time zone, so every
// clock time exists and none moves with daylight saving.
class TLcDateTimeEdit : public QDateTimeEdit, public TDateTimePicker
{
public:
    explicit TLcDateTimeEdit(QWidget *parent = nullptr);

    QString Format() const override { return displayFormat(); }
    void SetFormat(const QString &format) override { setDisplayFormat(format); }
    // To the millisecond; values outside 1 January 0001 .. 31 December 9999 are held at its ends.
    double DateTime() const override;
    void SetDateTime(double value) override;
    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    int Left() const override { return x(); }
    int Width() const override { return width(); }
    void SetWidth(int width) override { resize(width, height()); }
};

// The day number (days since 30 December 1899) of a clock date-time and back, to the
// millisecond; the clock is held in UTC.
double DayNumberOf(const QDateTime &clock);
QDateTime ClockOfDayNumber(double value);
