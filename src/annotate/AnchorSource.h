#pragma once

#include "foundation/PertPosition.h"

// What an annotation asks of the document it is placed on: the point of an anchor in
// the document's current view, and the anchor of a point. The project document is
// one; the annotations' own tests use a plain grid.
class TAnchorSource
{
public:
    virtual ~TAnchorSource() = default;

    virtual TPosition2D GetPointOfAnchor(double xKey, double xOffset, double yKey, double yOffset) const = 0;
    virtual void GetAnchorAtPoint(
        const TPosition2D &point, double &xKey, double &xOffset, double &yKey, double &yOffset) const = 0;

protected:
    TAnchorSource() = default;
    TAnchorSource(const TAnchorSource &) = default;
    TAnchorSource &operator=(const TAnchorSource &) = default;
};
