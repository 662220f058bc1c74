#pragma once

// Routes a print job's dialog and progress window to real windows: the platform's
// print dialog, and a modal progress window with a Cancel button; installed once
// when the program starts.
void installPrintJobWindows();
