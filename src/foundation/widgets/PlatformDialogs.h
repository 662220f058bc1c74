#pragma once

#include "platform/PlatformFont.h"

#include <QFont>

#include <cstdint>

class QColorDialog;
class QFontDialog;
class QWidget;

// The platform's font and colour dialogs as the program's forms hold them: of the
// program's own kind (not the desktop's), named, freed with their parent. The font
// dialog knows family, size and styles only.

// The font the dialog starts from, at the screen's resolution.
QFont ToDialogFont(const TPlatformFont &font);
// The picked family, size and styles; the colour and the rest stay.
void TakeDialogFont(const QFont &picked, TPlatformFont &font);
QFontDialog *CreateFontDialog(QWidget *parent, const char *name);
// Runs a plain font dialog over `font`; false (and the font untouched) when it is cancelled.
bool PickWithFontDialog(QWidget *parent, TPlatformFont &font);
// Runs `dialog` on the font; false, with the font unchanged, when it is cancelled.
bool ExecFontDialog(QFontDialog &dialog, TPlatformFont &font);

QColorDialog *CreateColorDialog(QWidget *parent, const char *name);
// Runs `dialog` starting from the colour; false, with the colour unchanged, when it is cancelled.
bool ExecColorDialog(QColorDialog &dialog, std::int32_t &color);
