#pragma once

#include <QString>

class Tpertfm;

// Searches the window's Gantt rows from row `start` on for the next work named
// `text`, makes it the only selected work and repaints the window. The row's
// index, or -1 when no row from `start` on holds such a work.
int FindAndSelectWork(Tpertfm &window, const QString &text, int start);
