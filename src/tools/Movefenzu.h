#pragma once

#include "tools/PertCommand.h"

// Hover tool on a band separator line of the network views: a drag moves the
// band's lower edge to a row boundary, making room with empty rows.
class CMovefenzu : public CPertCommand
{
public:
    CMovefenzu() = default;
    ~CMovefenzu() override;

    std::int32_t GetId() override { return 18; }
    std::int32_t OnMouseUp(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    std::int32_t OnMouseDown(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    std::int32_t OnMouseMove(Tpertgra *document, std::int32_t state, TPosition2D point, TPertDrawMode mode) override;
    std::int32_t Reserved1() override { return 0; }
    std::int32_t Reserved2() override { return 0; }
    std::int32_t OnDblClick(Tpertgra *, TPertDrawMode) override { return 0; }

    // The aqua XOR line across the chart at y.
    void DrawDividerFeedback(double y, const Tpertgra &document, const TPertDrawMode &mode) const;

private:
    void EndGesture();

    TPosition2D lastPoint;
    double lineRight = 0.0;
    static inline TRepaintWatch repaintWatch;
};
