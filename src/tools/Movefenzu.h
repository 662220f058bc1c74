#pragma once

#include "tools/PertCommand.h"

// Hover tool on a band separator line of the network views: a drag moves the
// band's lower edge to a row boundary, making room with empty rows.
class CMovefenzu : public CPertCommand
{
public:
    CMovefenzu() = default;
    ~CMovefenzu() override;

    std::int32_t GetId() override { return TToolId::BandDivider; }
    TToolResult OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    TToolResult OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;

    // The aqua XOR line across the chart at y.
    void DrawDividerFeedback(double y, const Tpertgra &document, const TPertDrawMode &mode) const;

private:
    void EndGesture();

    TPosition2D lastPoint;
    double lineRight = 0.0;
    static inline TRepaintWatch repaintWatch;
};
