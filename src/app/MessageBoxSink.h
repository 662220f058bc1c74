#pragma once

// Routes notify::show to real message boxes; installed once when the program starts.
void installMessageBoxSink();
