#pragma once

#include "foundation/widgets/LcDateTimeEdit.h"
#include "platform/DateTimePicker.h"

#include <QDateTimeEdit>

// A date-time picker control on a QDateTimeEdit: values are day numbers (days since
// 30 December 1899, the time of day as the fraction), formats the calendar's.
class TDateTimeEditPicker : public TDateTimePicker
{
public:
    // The edit is a link; its parent owns it.
    explicit TDateTimeEditPicker(QDateTimeEdit *edit);

    QString Format() const override { return m_edit->displayFormat(); }
    void SetFormat(const QString &format) override { m_edit->setDisplayFormat(format); }
    double DateTime() const override;
    void SetDateTime(double value) override;
    bool Visible() const override { return m_edit->isVisibleTo(m_edit->parentWidget()); }
    void SetVisible(bool visible) override { m_edit->setVisible(visible); }
    int Left() const override { return m_edit->x(); }
    int Width() const override { return m_edit->width(); }
    void SetWidth(int width) override { m_edit->resize(width, m_edit->height()); }

private:
    QDateTimeEdit *m_edit;
};
