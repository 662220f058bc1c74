#pragma once

#include "dialogs/ContainerControl.h"
#include "platform/TextHolder.h"

#include <QLineEdit>
#include <QSignalBlocker>

class TUpDown;

// The day edit as the duration controls read and write it; what they write is no
// typing by the user, so the edit's change handler does not run.
class TQuietLineEditText : public TTextHolder
{
public:
    explicit TQuietLineEditText(QLineEdit *edit)
        : m_edit(edit)
    { }
    QString Text() const override { return m_edit->text(); }
    void SetText(const QString &text) override
    {
        const QSignalBlocker quiet(m_edit);
        m_edit->setText(text);
    }

private:
    QLineEdit *m_edit;
};

// A duration's row: the day edit (whole days, seven digits at most) with its up-down
// arrows close beside it, "天", and the time picker the caller made; the row ends
// where the picker begins when the picker is hidden.
struct TDurationRow
{
    QWidget *row = nullptr;
    QLineEdit *days = nullptr;
    TUpDown *upDown = nullptr;
};

TDurationRow MakeDurationRow(
    QWidget *parent, const char *daysName, const char *upDownName, const QString &initial, QWidget *timePicker);
