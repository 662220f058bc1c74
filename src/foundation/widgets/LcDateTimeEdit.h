#pragma once

#include "platform/DateTimePicker.h"

#include <QDateTimeEdit>

// A date-time picker on a window: the calendar's pickers shown as a date-time edit.
// The format is one the edit understands (the calendar's formats are).
class TLcDateTimeEdit : public QDateTimeEdit, public TDateTimePicker
{
public:
    explicit TLcDateTimeEdit(QWidget *parent = nullptr);

    QString Format() const override { return displayFormat(); }
    void SetFormat(const QString &format) override { setDisplayFormat(format); }
    double DateTime() const override;
    void SetDateTime(double value) override;
    bool Visible() const override { return !isHidden(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    int Left() const override { return x(); }
    int Width() const override { return width(); }
    void SetWidth(int width) override { resize(width, height()); }
};
