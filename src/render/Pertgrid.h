#pragma once

#include "foundation/LcPenStyle.h"
#include "foundation/PertPosition.h"
#include "render/GridLine.h"

#include <array>
#include <cstdint>

class TPertDrawMode;
class TScaleRowDocument;
class TTileLayer;

// The frame settings that the settings dialog and the Gantt chart's view snapshot
// exchange with a page frame. The settings of the nine time-scale rows join it with
// the rows themselves.
struct TPertgridSet
{
    float minLabelStep = 1.0f;
    std::int32_t leftMargin = 0;
    std::int32_t rightMargin = 0;
    std::int32_t bottomMargin = 0;
    std::int32_t topMargin = 0;
    std::int32_t firstRowHeight = 0;
    std::int32_t spare = 0;
    std::int32_t borderWidth = 0;
    std::array<std::int32_t, 4> printColors {}; // border, texts, frame lines, grid lines
    std::array<std::int32_t, 4> screenColors {};

    bool operator==(const TPertgridSet &other) const = default;
};

// The page frame around a drawing: time-scale rows, grid lines, borders and the
// explanation block. The documents and the Gantt chart own one each. So far it holds
// its flags, margins, border, hatch brushes and colours; the time-scale rows, the
// explanation block, the grid-line settings and the drawing come with the frame itself.
class Tpertgrid
{
public:
    // Top flags: 年, 月, reserved, reserved, 日, 工程周, 工程月, 工程标尺, 星期, 小时, side.
    // Bottom flags: side, 年, 月, reserved, reserved, 日, 工程周, 工程月, 工程标尺, 星期, 小时.
    using TRowFlags = std::array<bool, 11>;

    Tpertgrid() { Reset(); }

    bool operator==(const Tpertgrid &other) const = default;

    // The defaults of everything the reset covers.
    void Reset();
    TPertgridSet GetSettings() const;
    // The height of row 0 and the spare value of the record are not taken.
    void SetSettings(const TPertgridSet &values);
    void SetLeftMargin(std::int32_t margin) { leftMargin = margin; }
    // Width of the name column of the time-scale rows, world pixels.
    double GetLabelColumnWidth() const { return firstRowNameColumnWidth; }

    // Colours for the output kind: print colours for kinds 6 to 9, screen colours for
    // kind 0, black for the others; grid lines keep the screen colour outside 6 to 9.
    std::int32_t GetBorderColor(const TPertDrawMode &mode) const;
    std::int32_t GetTextColor(const TPertDrawMode &mode) const;
    std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const;
    std::int32_t GetGridLineColor(const TPertDrawMode &mode) const;
    // Line width of the time-scale rows, millimetres.
    double GetFrameLineWidth() const;
    // Sums of the heights of the shown rows above and below the chart, world pixels.
    // Until the rows join the frame every row is as high as row 0.
    double GetTopScaleHeight() const;
    double GetBottomScaleHeight() const;
    // The explanation block: 0 none, 1 at the right of the chart, 2 below it.
    std::int32_t GetExplainPlacement() const { return explainPlacement; }
    double GetExplainBottomHeight() const;
    double GetExplainRightWidth() const;
    double GetExplainRightWidthDevice(const TPertDrawMode &mode) const;

    // Grid lines of a drawing pass. The span starts below the top rows at p0 (world
    // pixels) and runs down through the chart (mm) and the resource chart.
    void BuildGridLines(
        const TPosition2D &p0, double chartHeight, const TScaleRowDocument &document, TGridLine &lines) const;
    std::int32_t GetGridLineWidth() const { return scaleGridSet.gridLineWidth; }
    void DrawGridLinesOnCanvas(const TGridLine &lines, const TPertDrawMode &mode) const;
    // Into every tile of the layer, each through a copy clipped to the tile.
    void DrawGridLines(const TGridLine &lines, const TTileLayer &layer) const;

    double reservedValue = 0.0;
    std::int32_t reservedCount = 0;
    TRowFlags topRowFlags {};
    float minLabelStep = 1.0f;
    std::int32_t leftMargin = 200;
    std::int32_t rightMargin = 50;
    std::int32_t bottomMargin = 60;
    std::int32_t topMargin = 60;
    std::int32_t borderWidth = 5;
    TLcBrush restHatchScreen;
    TLcBrush restHatchPrint;
    TRowFlags bottomRowFlags {};
    std::array<std::int32_t, 4> printColors {}; // border, texts, frame lines, grid lines
    std::array<std::int32_t, 4> screenColors {};
    // Row 0's name-column width and height, kept here until the time-scale rows land.
    std::int32_t firstRowNameColumnWidth = 60;
    std::int32_t firstRowHeight = 20;
    std::int32_t firstRowLineWidth = 1;
    // The explanation block's placement and size (world pixels), kept here until the
    // block joins the frame.
    std::int32_t explainPlacement = 0;
    std::int32_t explainWidth = 300;
    std::int32_t explainHeight = 150;
    TScaleGridSet scaleGridSet;
};
