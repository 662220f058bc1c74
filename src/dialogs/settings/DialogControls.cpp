/*
 * Builds the common dialog frame: the caller's content on top, a strip with two buttons below, and
 * returns the buttons for the caller to connect.
 */
#include "dialogs/settings/DialogControls.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TOkCancelButtons LayOutWithOkCancel(
    QDialog *dialog, QWidget *content, const char *okName, const char *cancelName, QWidget *left)
{
    auto *bottom = Named(new QWidget(dialog), "pnlBottom");
    TOkCancelButtons buttons {Named(new QPushButton(QStringLiteral("确定"), bottom), okName),
        Named(new QPushButton(QStringLiteral("取消"), bottom), cancelName)};
    buttons.ok->setDefault(true);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(8, 6, 8, 6);
    if (left)
        row->addWidget(left);
    // The stretch takes the spare width and so keeps `left` and the buttons at opposite ends.
    row->addStretch();
    for (QPushButton *button : {buttons.ok, buttons.cancel}) {
        button->setFixedSize(75, 25);
        row->addWidget(button);
    }
    auto *main = new QVBoxLayout(dialog);
    main->setContentsMargins(4, 4, 4, 0);
    main->setSpacing(0);
    // Only the content has a stretch factor, so it gets the extra height.
    main->addWidget(content, 1);
    main->addWidget(bottom);
    return buttons;
}
