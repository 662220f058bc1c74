#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"

#include <QString>

#include <cstdint>

// The tree marker in front of a Gantt table cell's text: room for the indentation
// text, a square box with a plus or a minus, and dotted connectors to the tree line
// of the rows above. The owner cell draws its own text after the prefix's width.
class TCellPrefix
{
public:
    void SetText(const QString &text) { this->text = text; }
    // Screen pixels, the Gantt chart's world unit.
    void SetPosition(double x, double y) { position = TPosition2D(x, y); }
    void SetFont(const TLcFont &font) { this->font = font; }
    void SetHeight(double height) { this->height = height; }

    // Millimetres: 0.0 when not shown, else the text's width in the font plus the margin.
    double GetWidth() const;
    double GetDeviceWidth(const TPertDrawMode &mode) const;
    // Whether the point (device pixels) lies strictly inside the box of a prefix at
    // `origin` in a cell `height` high (both screen pixels); never without a box.
    bool HitTest(const TPosition2D &origin, double height, const TPosition2D &point, const TPertDrawMode &mode) const;
    // The box, its sign and the connectors in `color`, in a cell `height` screen pixels high.
    void Draw(const TPertDrawMode &mode, double height, std::int32_t color) const;

    // Only its width in the font counts; the prefix never draws it.
    QString text;
    TPosition2D position;
    TLcFont font;
    // The owner cell's height; the operations take theirs as an argument.
    double height = 0.0;
    // The box's side in millimetres.
    double margin = 2.0;
    // -1 no box, 0 plus (collapsed), 1 minus (expanded).
    std::int32_t marker = -1;
    bool shown = false;
};
