#pragma once

#include "dialogs/ContainerControl.h"
#include "platform/TextHolder.h"

#include <QLineEdit>
#include <QSignalBlocker>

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
