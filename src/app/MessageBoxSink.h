#pragma once

// Routes notify::show to real message boxes; installed once when the program starts.
void installMessageBoxSink();

// Routes notify::chooseFile to the real file dialogs; installed with the message boxes.
void installFileDialogSink();
