#pragma once

#include <QString>

#include <cmath>

// A date-time picker control as the calendar and the dialogs use it: a display
// format, a date-time (days since 30 December 1899) and its time of day. The windows
// implement it on a QDateTimeEdit; code without windows and tests use the plain
// value below.
class TDateTimePicker
{
public:
    virtual ~TDateTimePicker() = default;

    virtual QString Format() const = 0;
    virtual void SetFormat(const QString &format) = 0;

    virtual double DateTime() const = 0;
    virtual void SetDateTime(double value) = 0;

    // The time of day as a fraction of 24 hours; setting it keeps the date.
    virtual double Time() const { return DateTime() - std::floor(DateTime()); }
    virtual void SetTime(double timeOfDay)
    {
        SetDateTime(std::floor(DateTime()) + (timeOfDay - std::floor(timeOfDay)));
    }

    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Position and width in the parent's pixels.
    virtual int Left() const = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int width) = 0;
};

// A picker without a window: it only keeps what it is given.
class TPlainDateTimePicker : public TDateTimePicker
{
public:
    QString Format() const override { return m_format; }
    void SetFormat(const QString &format) override { m_format = format; }
    double DateTime() const override { return m_value; }
    void SetDateTime(double value) override { m_value = value; }
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    int Left() const override { return m_left; }
    void SetLeft(int left) { m_left = left; }
    int Width() const override { return m_width; }
    void SetWidth(int width) override { m_width = width; }

private:
    QString m_format;
    double m_value = 0.0;
    bool m_visible = true;
    int m_left = 0;
    int m_width = 0;
};
