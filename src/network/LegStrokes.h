#pragma once

#include "foundation/PertPosition.h"
#include "network/EdgeGeometry.h"

#include <cstdint>
#include <vector>

class TEdgeDrawServices;
class TPertDrawMode;
class Tedge;

// Cuts a vertical leg, from `top` down to `bottom` at the top point's x, into
// straight strokes and bridge strokes: every row strictly between `firstRow` and
// `lastRow` is crossed in a band of the jump size around its line, a bridge where
// the document has a node or another work at that row and the x of `nodeSide`.
// Between bridges the leg is one straight stroke. Strokes are appended (millimetres).
void CutLegAtCrossings(const Tedge &work, const TEdgeDrawServices &document, std::int32_t firstRow,
    std::int32_t lastRow, const TPosition2D &nodeSide, const TPosition2D &top, const TPosition2D &bottom,
    std::vector<TPertBox2d> &bridges, std::vector<TPertBox2d> &lines);

// The straight strokes with the canvas pen; a pen that is not solid draws them as
// styled geometric lines of its width and colour.
void DrawLegLines(const TPertDrawMode &mode, const std::vector<TPertBox2d> &strokes);
// The bridge strokes as solid Bezier bows `jumpSize` device pixels to the right.
void DrawLegBridges(int jumpSize, const TPertDrawMode &mode, const std::vector<TPertBox2d> &strokes);
