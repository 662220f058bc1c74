#pragma once

// A rectangle of doubles: millimetres in the drawing context, document units in
// works, bands and annotations. Built from four values it keeps them as given;
// SetCorners normalises.
class TRectdb
{
public:
    TRectdb() = default;
    TRectdb(double left, double top, double right, double bottom)
        : left(left)
        , top(top)
        , right(right)
        , bottom(bottom)
    { }

    void SetCorners(double x1, double y1, double x2, double y2);
    // Inside, not on the border.
    bool ContainsStrictly(double x, double y) const;
    // Each side equal to 8 decimals.
    bool SameAs(const TRectdb &other) const;
    void GetBounds(double &outLeft, double &outTop, double &outRight, double &outBottom) const;
    double Width() const;
    double Height() const;

    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
