/*
 * Sets up what dialogs have in common: name, caption, font, position and which buttons Enter may
 * press.
 */
#include "foundation/widgets/LcDialogForm.h"

#include <QPushButton>
#include <QScreen>

void InitDialogForm(QDialog &form, const QString &name, const QString &caption)
{
    form.setObjectName(name);
    form.setWindowTitle(caption);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    form.setFont(font);
}

void CentreOnScreen(QWidget &form)
{
    if (const QScreen *screen = form.screen()) {
        // The size excludes the window's frame, so it is the contents that are centred.
        QRect frame(QPoint(), form.size());
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
}

void KeepFromEnter(std::initializer_list<QPushButton *> buttons)
{
    for (QPushButton *button : buttons) {
        // In a QDialog an auto-default button becomes the default when focused, so clearing the
        // default flag alone would not last.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}
