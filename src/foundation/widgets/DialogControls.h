#pragma once

#include "platform/TextHolder.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QSize>
#include <QString>

class QDialog;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QSpinBox;
class QWidget;

// The pieces the dialogs build their forms from. Every dialog is laid out with Qt
// layouts, so that no text is cut and no row overlaps another whichever font stands
// in for the dialogs' one; the controls keep the names the tests find them by.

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

// A row of a form: `caption` at the left, a label that is the control's buddy (its
// mnemonic focuses the control) and is named `labelName` when given; `field` at the
// right. Returns the label.
QLabel *AddLabelledRow(QFormLayout *form, const QString &caption, QWidget *field, const char *labelName = nullptr);
QLabel *AddLabelledRow(QFormLayout *form, const QString &caption, QLayout *field, const char *labelName = nullptr);

// A box for a whole number that keeps to [minimum, maximum]: a number typed beyond
// the range becomes the nearest bound. `suffix` is the unit shown after the number.
QSpinBox *IntegerBox(QWidget *parent, const char *name, int minimum, int maximum, const QString &suffix = {});
// The same for a number with `decimals` places after the point.
QDoubleSpinBox *DecimalBox(
    QWidget *parent, const char *name, double minimum, double maximum, int decimals, const QString &suffix = {});

// A titled group that holds `layout`.
QGroupBox *Group(QWidget *parent, const QString &caption, const char *name, QLayout *layout);

// A dialog's closing buttons in a QDialogButtonBox. OK is the dialog's default button
// (Enter presses it); the caller connects what each button does.
struct TDialogButtons
{
    QDialogButtonBox *box = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
};

// "确定" named `okName` and "取消" named `cancelName` (none when it is null); other
// captions where a dialog closes with other words.
TDialogButtons DialogButtons(QWidget *parent, const char *okName, const char *cancelName,
    const QString &okCaption = QStringLiteral("确定"), const QString &cancelCaption = QStringLiteral("取消"));
// Adds a further button to the box; give one that deletes or moves something to
// KeepFromEnter.
QPushButton *AddButton(QDialogButtonBox *box, const QString &caption, const char *name,
    QDialogButtonBox::ButtonRole role = QDialogButtonBox::ActionRole);

// Sizes a laid-out dialog to what its contents need, and never smaller than `atLeast`.
void ResizeToContents(QWidget &dialog, QSize atLeast);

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
