#pragma once

#include "render/ResourceChart.h"

class Tpertgra;
class Tpertgrid;

// What the chart drawing asks of a page frame, answered from a frame's colours.
class TPertgridFrameServices : public TDrawingPageFrame
{
public:
    explicit TPertgridFrameServices(const Tpertgrid &grid)
        : m_grid(grid)
    { }

    std::int32_t GetGridLineWidth() const override;
    TLcFont GetRulerFont() const override;
    std::int32_t GetTextColor(const TPertDrawMode &mode) const override;
    // Colour slot 0 border, 1 texts, 2 frame lines, 3 grid lines, as the frame picks
    // them for the output kind.
    std::int32_t GetColor(int slot, const TPertDrawMode &mode) const;
    // Its rest-period hatch for the output kind, with the frame-line pen.
    void SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const;

private:
    const Tpertgrid &m_grid;
};

// What the resource chart rows ask of a project document, answered by a document
// from its settings, page frames, time axis and rest periods.
class TPertgraChartServices : public TResourceChartHost
{
public:
    explicit TPertgraChartServices(const Tpertgra &document);

    const TDrawingPageFrame *GetCurrentGrid() const override { return &m_frame; }
    std::int32_t GetResourceScaleCount() const override;
    double GetResourceChartRowHeight() const override;
    double GetResourceBarHeight() const override;
    std::int32_t GetResourceCurveColor(const TPertDrawMode &mode) const override;
    double GetResourceLineWidth() const override;
    TLcFont GetScaleFont() const override;
    std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const override;
    std::int32_t GetGridLineColor(const TPertDrawMode &mode) const override;
    double GetFrameLineWidth() const override;
    double GetRightEdge(double x) const override;

    const TResgraSet &GetResourceChartSettings() const override;
    const TPertReslist &GetResourceLibrary() const override;
    double GetLeftOrigin() const override;
    std::int32_t GetBackgroundColor(int outputKind) const override;
    std::int32_t GetFrameTextColor(const TPertDrawMode &mode) const override;
    std::vector<std::pair<double, double>> GetRestPeriodSpans() const override;
    void SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const override;
    void BuildResourceStepOutline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const override;
    void BuildResourceStepPolyline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const override;
    void BuildResourceAreaPolygon(
        const TResListdt &series, const TPosition2D &origin, std::vector<TPosition2D> &points) const override;

private:
    const Tpertgra &m_document;
    TPertgridFrameServices m_frame;
};
