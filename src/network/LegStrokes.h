#pragma once

#include "foundation/PertPosition.h"
#include "network/EdgeGeometry.h"

#include <cstdint>
#include <vector>

class TEdgeDrawServices;
class TPertDrawMode;
class Tedge;

// A work's vertical leg between its row and its node's: the rows it spans, the
// point beside the node whose x the crossings are looked up at, and its two ends
// (millimetres).
struct TLegSpan
{
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
    TPosition2D nodeSide;
    TPosition2D top;
    TPosition2D bottom;
};

// The rows a leg's cut walks, from `first` up to `stop`. `even` when the rows' bands
// lie a row height apart well within a double's precision: then each band reaches
// below the one before, and the walk ends only where a band starts below the leg,
// so the rows it bridges can be looked up at once instead of row by row.
struct TLegRows
{
    std::int64_t first = 0;
    std::int64_t stop = 0;
    bool even = false;
};
TLegRows LegRowsCrossed(const TEdgeDrawServices &document, const TLegSpan &leg);

// Cuts a vertical leg, from `top` down to `bottom` at the top point's x, into
// straight strokes and bridge strokes: every row strictly between `firstRow` and
// `lastRow` is crossed in a band of the jump size around its line, a bridge where
// the document has a node or another work at that row and the x of `nodeSide`.
// Between bridges the leg is one straight stroke. Strokes are appended (millimetres).
void CutLegAtCrossings(const Tedge &work, const TEdgeDrawServices &document, std::int32_t firstRow,
    std::int32_t lastRow, const TPosition2D &nodeSide, const TPosition2D &top, const TPosition2D &bottom,
    std::vector<TPertBox2d> &bridges, std::vector<TPertBox2d> &lines);
void CutLegAtCrossings(const Tedge &work, const TEdgeDrawServices &document, const TLegSpan &leg,
    std::vector<TPertBox2d> &bridges, std::vector<TPertBox2d> &lines);

// The straight strokes with the canvas pen; a pen that is not solid draws them as
// styled geometric lines of its width and colour.
void DrawLegLines(const TPertDrawMode &mode, const std::vector<TPertBox2d> &strokes);
// The bridge strokes as solid Bezier bows `jumpSize` device pixels to the right.
void DrawLegBridges(int jumpSize, const TPertDrawMode &mode, const std::vector<TPertBox2d> &strokes);
