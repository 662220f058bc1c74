#pragma once

#include <QDialog>

// The frame of the program's dialogs: a title, the system menu and the close box.
constexpr Qt::WindowFlags DialogFormFlags
    = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Gives a dialog its object name, its caption and the dialogs' font ("宋体", 12 pixels).
void InitDialogForm(QDialog &form, const QString &name, const QString &caption);
// Centres the form on its screen.
void CentreOnScreen(QWidget &form);
