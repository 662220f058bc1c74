/*
 * Turns clicks into a run of days, painting the run through per-day text formats because the base
 * calendar selects a single day.
 */
#include "dialogs/settings/RangeCalendar.h"

#include <QApplication>
#include <QTextCharFormat>

TRangeCalendar::TRangeCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{
    connect(this, &QCalendarWidget::clicked, this, &TRangeCalendar::OnClicked);
}

void TRangeCalendar::OnClicked(QDate date)
{
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier && m_anchor.isValid()) {
        SelectRange(m_anchor, date);
        return;
    }
    m_anchor = date;
    SelectRange(date, date);
}

void TRangeCalendar::SelectRange(QDate first, QDate last)
{
    if (last < first)
        std::swap(first, last);
    // Must come before m_first and m_last change, or the old run's days would stay painted.
    Highlight(false);
    m_first = std::max(first, minimumDate());
    m_last = std::min(last, maximumDate());
    if (!m_anchor.isValid())
        m_anchor = m_first;
    setSelectedDate(m_last);
    Highlight(true);
}

void TRangeCalendar::Highlight(bool on)
{
    if (!m_first.isValid())
        return;
    // Left empty when switching off, which takes the colours away again.
    QTextCharFormat format;
    if (on) {
        format.setBackground(palette().brush(QPalette::Highlight));
        format.setForeground(palette().brush(QPalette::HighlightedText));
    }
    for (QDate day = m_first; day <= m_last; day = day.addDays(1))
        setDateTextFormat(day, format);
}
