#pragma once

#include "platform/DateTimePicker.h"

#include <QDateTimeEdit>

// The windows' date-time picker: a spin-box date-time edit that the calendar and the
// dialogs read and set through TDateTimePicker, in days since 30 December 1899. It
// keeps its values free of daylight-saving jumps, so every clock time can be shown.
class TDateTimeEdit : public QDateTimeEdit, public TDateTimePicker
{
public:
    explicit TDateTimeEdit(QWidget *parent = nullptr);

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
