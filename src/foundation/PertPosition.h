#pragma once

#include "platform/Bytes.h"

// A point of a drawing, in the caller's units; y grows downwards as on the screen.
class TPosition2D
{
public:
    TPosition2D() = default;
    TPosition2D(double x, double y)
        : x(x)
        , y(y)
    { }

    TPosition2D operator+(const TPosition2D &other) const { return {x + other.x, y + other.y}; }
    TPosition2D operator-(const TPosition2D &other) const { return {x - other.x, y - other.y}; }
    TPosition2D operator*(double s) const { return {x * s, y * s}; }

    // Euclidean distance; 1.0 when the computation overflows or is not a number.
    double DistanceTo(const TPosition2D &other) const;
    // Closer than 0.0001.
    bool IsSamePoint(const TPosition2D &other) const;
    bool IsNear(const TPosition2D &other, double tolerance) const;
    // The point r away at angle a (radians, counter-clockwise as seen on the screen).
    TPosition2D PolarOffset(double r, double a) const;

    // x then y, two 8-byte doubles with nothing in front.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    double x = 0.0;
    double y = 0.0;
};

bool IsSamePoint(TPosition2D a, TPosition2D b);

// Direction from `from` to `to` in radians, counter-clockwise as seen on the
// screen, from 0 to 2π; 0 for points closer than 0.000001.
double ScreenAngle(const TPosition2D &from, const TPosition2D &to);
