#pragma once

#include "model/UnitWords.h"
#include "platform/TextHolder.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QWidget>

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

// The row that holds a day edit and its time picker.
class TWidgetContainer : public TContainerControl
{
public:
    explicit TWidgetContainer(QWidget *widget)
        : m_widget(widget)
    { }
    int Width() const override { return m_widget->width(); }
    void SetWidth(int width) override { m_widget->resize(width, m_widget->height()); }

private:
    QWidget *m_widget;
};
