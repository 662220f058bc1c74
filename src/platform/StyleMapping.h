#pragma once

#include <Qt>

#include <cstdint>

// Pen and brush style codes of the records (0 solid, 1 dash, ... 5 none; 0 solid,
// 1 none, 2 horizontal, ... 7 diagonal cross) as Qt draws them. Unknown codes
// draw solid, the first code of each list.
Qt::PenStyle QtPenStyle(std::int32_t code);
// Code 4 is the hatch that falls from left to right, code 5 the one that rises.
Qt::BrushStyle QtBrushStyle(std::int32_t code);
