#pragma once

#include "platform/TextHolder.h"

#include <QLineEdit>
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// Small pieces the settings dialogs build their forms from.

// Gives the control its name (tests and callers find it by that) and returns it.
template <class Widget> Widget *Named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
template <class Widget> Widget *Named(Widget *widget, const char *name)
{
    return Named(widget, QLatin1String(name));
}

struct TOkCancelButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

// Fills the dialog with `content` above a bottom strip holding "确定" (the default
// button) and "取消" at its right and `left`, when given, at its left.
TOkCancelButtons LayOutWithOkCancel(
    QDialog *dialog, QWidget *content, const char *okName, const char *cancelName, QWidget *left = nullptr);

// An edit's text for the helpers that supply default texts.
class TLineEditText : public TTextHolder
{
public:
    explicit TLineEditText(QLineEdit *edit)
        : m_edit(edit)
    { }
    QString Text() const override { return m_edit->text(); }
    void SetText(const QString &text) override { m_edit->setText(text); }

private:
    QLineEdit *m_edit;
};
