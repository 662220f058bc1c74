#pragma once

#include "platform/PlatformFont.h"

class QWidget;

// The font at the screen's resolution.
QFont ScreenQFont(const TPlatformFont &font);
// The picked family, size and styles; the colour and the rest stay.
void TakeQFont(const QFont &picked, TPlatformFont &font);
// Runs the font dialog over `font`; false (and the font untouched) when it was cancelled.
bool PickWithFontDialog(QWidget *parent, TPlatformFont &font);
