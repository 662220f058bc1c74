#pragma once

class TLcCanvas;

// A canvas measuring like the screen, one per thread and kept: layout passes
// measure many texts. A caller sets the font it measures with and changes nothing
// else on it.
TLcCanvas &ScreenMeasureCanvas();
