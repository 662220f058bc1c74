#pragma once

#include "annotate/Pertexplain.h"
#include "model/GanttRowStyle.h"
#include "model/GanttgraStyle.h"

#include <vector>

class QWidget;
class TLcCanvas;
class Tpertgra;
class Tpertsetfm;

// The logic of the property settings dialog that is not its pages' own: working
// copies of the Gantt bar and row styles, which the Gantt page edits, and of the
// explanation block, which the explanation page edits, with the block's title grid
// and legend editing. Owned by the form, made before its pages.
class TPertSetfmCtr
{
public:
    // The row style of `level` (level 0 when outside the list) on the Gantt page.
    void ShowGanttRowStyle(Tpertsetfm &form, int level);
    // Explanation block: the working copy and the explanation page into the frames
    // of both the network and the Gantt chart.
    void StoreExplanationBlock(Tpertsetfm &form, Tpertgra &document);
    // The title grid editor on the working grid, which takes the title font in
    // black first (kept even when the editor is cancelled).
    void EditTitleGrid();
    // The preview of the title grid on `paintBox`, which is sized to fit it.
    void PaintTitleGridPreview(TLcCanvas &canvas, QWidget &paintBox) const;
    // The legend editor on the working legend and the document's Gantt settings.
    void EditLegends(const Tpertgra &document);

    // The critical-work bar style of the level the Gantt page shows.
    TGanttgraStyle WorkStyle;
    // Working copy of the Gantt settings' row styles, one per outline level.
    std::vector<TGanttRowStyle> RowStyles;
    int ShownLevel = 0;
    Tpertexplain Explain;
};
