#pragma once

#include <QDialog>

#include <initializer_list>

class QPushButton;

// The frame of the program's dialogs: a title, the system menu and the close box.
constexpr Qt::WindowFlags DialogFormFlags
    = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Gives a dialog its object name, its caption and the dialogs' font ("宋体", 12 pixels).
void InitDialogForm(QDialog &form, const QString &name, const QString &caption);
// Centres the form on its screen.
void CentreOnScreen(QWidget &form);
// Buttons that delete or move something: Enter in their dialog never presses them,
// neither as its default button nor when they have the focus.
void KeepFromEnter(std::initializer_list<QPushButton *> buttons);
