#pragma once

#include "foundation/Rectdb.h"

#include <cstdint>
#include <vector>

class TEdgeDrawServices;
class TPertDrawMode;
class TPertgraSet;
class Tedge;

// Rows and rectangles of a group of works, in the caller's order. An empty group
// leaves the outputs alone and gives empty rectangles.
void GetWorksRowRange(const std::vector<Tedge *> &works, std::int32_t &smallest, std::int32_t &largest);
// One row per work: the target plus its distance from the group's smallest row.
std::vector<std::int32_t> GetShiftedRows(const std::vector<Tedge *> &works, std::int32_t target);
// The x extent of the group, with the rows themselves as top and bottom.
TRectdb GetWorksBoundingBox(const std::vector<Tedge *> &works, const TPertgraSet &settings);
// The x extent, from the smallest row's y less the node radius to the largest row's y plus it.
TRectdb GetWorksSelectionRect(const std::vector<Tedge *> &works, const TEdgeDrawServices &document);
// Moved so that its top is the target; the height stays.
TRectdb MoveRectToRow(const TRectdb &rect, std::int32_t targetTop);
bool ContainsWork(std::vector<Tedge *> works, const Tedge *work);
// The focus frame round the group, moved down by the offset.
void DrawWorksSelectionFrame(
    const std::vector<Tedge *> &works, const TEdgeDrawServices &document, double yOffset, const TPertDrawMode &mode);
