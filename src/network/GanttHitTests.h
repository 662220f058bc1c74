#pragma once

#include "foundation/PertPosition.h"

class TPertDrawMode;
class Tedge;
class Tpertgra;

// The hit tests on the Gantt chart's bars that the facade forwards. The Gantt chart
// view answers them once it has its row and bar hit tests; until then a document
// without them finds no bar.
class TGanttHitTests
{
public:
    virtual ~TGanttHitTests() = default;

    // The work whose bar lies under the point, with the index of the row under it
    // (-1 when none).
    virtual Tedge *GetWorkAtPoint(
        const Tpertgra &document, const TPosition2D &point, int &row, const TPertDrawMode &mode) const = 0;
    // The work of the row whose bar spans x.
    virtual Tedge *GetWorkInRowAtX(const Tpertgra &document, double x, int row) const = 0;
};
