#pragma once

#include <QCalendarWidget>
#include <QDate>

// A month calendar that selects a run of days: a click selects one day, a click
// with Shift held extends the run from the last plain click to the clicked day.
class TRangeCalendar : public QCalendarWidget
{
public:
    explicit TRangeCalendar(QWidget *parent = nullptr);

    QDate FirstSelected() const { return m_first; }
    QDate LastSelected() const { return m_last; }
    // The days from `first` to `last`, both included, in either order.
    void SelectRange(QDate first, QDate last);

private:
    void OnClicked(QDate date);
    void Highlight(bool on);

    QDate m_anchor;
    QDate m_first;
    QDate m_last;
};
