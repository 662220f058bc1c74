#pragma once

#include "foundation/PertPosition.h"

// The horizontal bands of the network views, the origin point (top left, screen
// pixels) of the network drawing and the width of the band column. Only the origin
// and the column width are held so far; the bands come with their own operations.
class Tfenzuarray
{
public:
    TPosition2D GetOrigin() const { return m_origin; }
    void SetOrigin(const TPosition2D &point) { m_origin = point; }
    // 0 when no bands are shown.
    double GetColumnWidth() const { return m_columnWidth; }
    void SetColumnWidth(double width) { m_columnWidth = width; }

private:
    TPosition2D m_origin;
    double m_columnWidth = 0.0;
};
