#pragma once

#include "foundation/PertPosition.h"

#include <array>

class Tpertgra;

// What annotations and pictures share so far: the anchor (x key, x offset, y key,
// y offset) that keeps them in place on the chart, and the top-left point in
// millimetres, which stands for the right and bottom edge until the object has a size.
class TAnchoredObject
{
public:
    // Recomputes the point from the anchor for the document's current view.
    void UpdatePositionFromAnchor(const Tpertgra &document);
    double GetRightMm() const { return position.x; }
    double GetBottomMm() const { return position.y; }

    std::array<double, 4> anchor {};
    TPosition2D position;
};
