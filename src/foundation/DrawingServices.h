#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"

#include <cstdint>

// What the chart drawing routines ask of a page frame: the frame of the current
// view of a project document implements it. Nothing here changes the frame.
class TDrawingPageFrame
{
public:
    virtual ~TDrawingPageFrame() = default;

    // Width of the grid lines in screen pixels.
    virtual std::int32_t GetGridLineWidth() const = 0;
    // The first of the two fonts of the first time-scale row.
    virtual TLcFont GetRulerFont() const = 0;
    // Print colour for output kinds 6 to 9, screen colour for kind 0, black otherwise.
    virtual std::int32_t GetTextColor(const TPertDrawMode &mode) const = 0;

protected:
    TDrawingPageFrame() = default;
    TDrawingPageFrame(const TDrawingPageFrame &) = default;
    TDrawingPageFrame &operator=(const TDrawingPageFrame &) = default;
};

// What the chart drawing routines ask of a project document; the document
// implements it. Nothing here changes the document or reports a failure.
class TDrawingDocument
{
public:
    virtual ~TDrawingDocument() = default;

    // The page frame of the current view: the Gantt chart's in view mode 0, else the network's.
    virtual const TDrawingPageFrame *GetCurrentGrid() const = 0;
    // The scale count of the resource chart settings held in the document's network
    // chart settings (4 by default).
    virtual std::int32_t GetResourceScaleCount() const = 0;
    // Millimetres: one resource row of the resource chart, and that row less the gap between rows.
    virtual double GetResourceChartRowHeight() const = 0;
    virtual double GetResourceBarHeight() const = 0;
    // The resource chart's line colour: print colour for kinds 6 to 9, else screen colour.
    virtual std::int32_t GetResourceCurveColor(const TPertDrawMode &mode) const = 0;
    // The resource line width of the general block of the network chart settings, in screen pixels.
    virtual double GetResourceLineWidth() const = 0;
    // The tick font of the first time-scale row of the network's page frame, whatever the view.
    virtual TLcFont GetScaleFont() const = 0;
    // Colours of the current view's frame lines and dashed grid lines for the output kind.
    virtual std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const = 0;
    virtual std::int32_t GetGridLineColor(const TPertDrawMode &mode) const = 0;
    // Millimetres; 0.0 in view modes without a page frame.
    virtual double GetFrameLineWidth() const = 0;
    // x (mm) plus the length of the document's time scale and its margin.
    virtual double GetRightEdge(double x) const = 0;

protected:
    TDrawingDocument() = default;
    TDrawingDocument(const TDrawingDocument &) = default;
    TDrawingDocument &operator=(const TDrawingDocument &) = default;
};
