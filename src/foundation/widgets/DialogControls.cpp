/*
 * Builds the common parts of dialogs: form rows, number boxes, groups and button boxes. The two
 * AddLabelledRow overloads share RowLabel, the two number boxes share NumberBox, and each button
 * of a button box comes from BoxButton, so names, least sizes and input behaviour stay alike.
 * LayOutWithOkCancel puts a whole dialog together on top of DialogButtons. No signal is connected
 * here: callers use the returned pointers for that, while Qt parents and layouts own the widgets.
 */
#include "foundation/widgets/DialogControls.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The buttons' least size at the dialogs' font; a wider caption widens its button.
constexpr QSize ButtonLeastSize(75, 25);

QLabel *RowLabel(const QString &caption, QWidget *parent, const char *labelName)
{
    auto *label = new QLabel(caption, parent);
    if (labelName)
        label->setObjectName(QLatin1String(labelName));
    return label;
}

// A template because setSuffix belongs to QSpinBox and QDoubleSpinBox separately, not to their
// common base; the concrete type also comes back to the caller, which sets the range.
template <class Box> Box *NumberBox(Box *box, const char *name, const QString &suffix)
{
    box->setObjectName(QLatin1String(name));
    box->setSuffix(suffix);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QPushButton *BoxButton(QDialogButtonBox *box, const QString &caption, const char *name,
    QDialogButtonBox::ButtonRole role)
{
    // Created without a parent: addButton below hands the button to the box, which then owns and
    // places it by its role.
    auto *button = Named(new QPushButton(caption), name);
    button->setMinimumSize(ButtonLeastSize);
    box->addButton(button, role);
    return button;
}

} // namespace

QLabel *AddLabelledRow(QFormLayout *form, const QString &caption, QWidget *field, const char *labelName)
{
    // The form's parent widget is null until the form is set on a widget; the label is then
    // adopted together with the layout.
    QLabel *label = RowLabel(caption, form->parentWidget(), labelName);
    label->setBuddy(field);
    form->addRow(label, field);
    return label;
}

QLabel *AddLabelledRow(QFormLayout *form, const QString &caption, QLayout *field, const char *labelName)
{
    // No buddy is set, since a layout cannot take the focus; a mnemonic in the caption has no
    // control to go to.
    QLabel *label = RowLabel(caption, form->parentWidget(), labelName);
    form->addRow(label, field);
    return label;
}

QSpinBox *IntegerBox(QWidget *parent, const char *name, int minimum, int maximum, const QString &suffix)
{
    auto *box = NumberBox(new QSpinBox(parent), name, suffix);
    box->setRange(minimum, maximum);
    return box;
}

QDoubleSpinBox *DecimalBox(
    QWidget *parent, const char *name, double minimum, double maximum, int decimals, const QString &suffix)
{
    auto *box = NumberBox(new QDoubleSpinBox(parent), name, suffix);
    // The places first: setRange rounds the bounds to them.
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    return box;
}

QGroupBox *Group(QWidget *parent, const QString &caption, const char *name, QLayout *layout)
{
    auto *group = Named(new QGroupBox(caption, parent), name);
    group->setLayout(layout);
    return group;
}

TDialogButtons DialogButtons(QWidget *parent, const char *okName, const char *cancelName, const QString &okCaption,
    const QString &cancelCaption)
{
    TDialogButtons buttons;
    buttons.box = Named(new QDialogButtonBox(Qt::Horizontal, parent), "buttonBox");
    buttons.ok = BoxButton(buttons.box, okCaption, okName, QDialogButtonBox::AcceptRole);
    // Without a cancel name no button is made and `buttons.cancel` stays null, so callers that
    // pass null must not use it.
    if (cancelName)
        buttons.cancel = BoxButton(buttons.box, cancelCaption, cancelName, QDialogButtonBox::RejectRole);
    buttons.ok->setDefault(true);
    return buttons;
}

QPushButton *AddButton(QDialogButtonBox *box, const QString &caption, const char *name,
    QDialogButtonBox::ButtonRole role)
{
    return BoxButton(box, caption, name, role);
}

void ResizeToContents(QWidget &dialog, QSize atLeast)
{
    // Brings pending layout changes into effect first, so that the hints read below reflect the
    // present contents.
    if (QLayout *layout = dialog.layout())
        layout->activate();
    // Width and height are raised separately: a hint of 300x180 with `atLeast` 320x150 gives
    // 320x180.
    dialog.resize(dialog.sizeHint().expandedTo(atLeast).expandedTo(dialog.minimumSizeHint()));
}

TOkCancelButtons LayOutWithOkCancel(
    QDialog *dialog, QWidget *content, const char *okName, const char *cancelName, QWidget *left)
{
    auto *bottom = Named(new QWidget(dialog), "pnlBottom");
    const TDialogButtons buttons = DialogButtons(bottom, okName, cancelName);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(8, 6, 8, 6);
    if (left)
        row->addWidget(left);
    // The stretch takes the spare width, which keeps `left` at the left edge and the buttons at
    // the right.
    row->addStretch();
    row->addWidget(buttons.box);
    auto *main = new QVBoxLayout(dialog);
    main->setContentsMargins(4, 4, 4, 0);
    main->setSpacing(0);
    // Only the content has a stretch factor, so it takes the extra height when the dialog grows.
    main->addWidget(content, 1);
    main->addWidget(bottom);
    return {buttons.ok, buttons.cancel};
}
