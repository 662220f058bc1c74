#pragma once

#include "annotate/CusPertTuli.h"
#include "annotate/GanttTuli.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

class TGanttRowStyle;
class TLcCanvas;
class TLcFont;
class TPertDrawMode;

// The legend of a printed page: which default rows the network legend shows, the
// user's own line styles, and the items of the Gantt legend with their sizes.
class TPertTuli
{
public:
    TPertTuli();

    // Every field but the custom line styles, which stay as they are.
    void SetDefaults();
    // The level-0 legend items of default Gantt settings.
    void SetDefaultGanttItems();

    void Assign(const TPertTuli &other);
    // Every field, both item lists included.
    void CopyFrom(const TPertTuli &other);
    void CopyGanttItems(const TPertTuli &other);
    // Sizes compare exactly.
    bool IsEqual(const TPertTuli &other) const;

    std::vector<TGanttTuli> GetGanttItems() const { return GanttItems; }
    void SetGanttItems(const std::vector<TGanttTuli> &items) { GanttItems = items; }
    double GetHeightMm() const;

    // Legend drawing. The Gantt items go in columns into the box (mm), clipped to it,
    // in `font`, with pen and brush from the row style for each item's kind.
    void DrawGanttItems(double x, double y, double width, double height, const TLcFont &font,
        const TGanttRowStyle &rowStyle, std::int32_t color, const TPertDrawMode &mode) const;
    // The line at the right of a legend column (device pixels), with the canvas's pen;
    // only for a block below the chart.
    static void DrawColumnSeparator(
        std::int32_t placement, double x, double y, double width, double height, TLcCanvas *canvas);
    // The widest name plus ColumnGap and SampleLength; 0 without items.
    double GetGanttColumnWidthMm(const TLcFont &font) const;
    double GetGanttItemsHeightMm(double gap, const TLcFont &font) const;

    // Version 4 written; versions 0 to 4 read, any higher (unsigned) as 4.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // The unversioned record of the old project format.
    void LoadFromOldFile(ByteReader &in);
    void SaveGanttItems(ByteWriter &out) const;
    void LoadGanttItems(ByteReader &in);
    void SaveCusItems(ByteWriter &out) const;
    void LoadCusItems(ByteReader &in);

    double Width = 150.0; // screen pixels, used when the block stands below the chart
    double Height = 150.0; // screen pixels, used when the block stands at the right
    double ColumnGap = 4.0; // mm, between name and sample and between Gantt columns
    double SampleLength = 10.0; // mm, the sample bar of a Gantt item
    bool ShowSuspended = false;
    bool ShowAuxiliary = false;
    bool ShowDummy = false;
    std::vector<TCusPertTuli> CusItems;
    std::vector<TGanttTuli> GanttItems;
    bool ShowCritical = true;
    bool ShowGeneral = true;
    bool ShowFloatLine = true;
    bool ShowTimeData = false;
};
