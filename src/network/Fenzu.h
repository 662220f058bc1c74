#pragma once

#include "foundation/PertPosition.h"

// The horizontal bands of the network views and the origin point (top left, screen
// pixels) of the network drawing. Only the origin is held so far; the bands come
// with their own operations.
class Tfenzuarray
{
public:
    TPosition2D GetOrigin() const { return m_origin; }
    void SetOrigin(const TPosition2D &point) { m_origin = point; }

private:
    TPosition2D m_origin;
};
