#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

// The frame switches shared by the day rows and the grid lines: how the 日 row lays
// out its cells, what it shows, how project days are numbered, the grid-line width
// and whether the chart's first and last date get their own marked lines.
class TScaleGridSet
{
public:
    TScaleGridSet() { Reset(); }

    // 0, 2, 0, 1, 1.
    void Reset();
    bool IsEqual(const TScaleGridSet &other) const;
    bool operator==(const TScaleGridSet &other) const { return IsEqual(other); }

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    // 1: day cells restart on the first of every month; 0: continuously.
    std::int32_t dayAlignment = 0;
    // 0 days, 1 weekdays, 2 ten-day periods and half months at steps of 10 and 15.
    std::int32_t dayMode = 2;
    // 1: project days numbered within 30-day months.
    std::int32_t projectDaysByMonth = 0;
    // World pixels.
    std::int32_t gridLineWidth = 1;
    // 1: the first and last date lines in the critical-work colour with end marks.
    std::int32_t startEndLines = 1;
};

// The vertical lines of one drawing pass, in millimetres: dashed grid lines and
// solid date division lines across one span. Positions stay in the order the rows
// appended them; duplicates are kept.
class TGridLine
{
public:
    void SetSpan(double top, double height);
    void AddDashedLine(double x) { gridLines.push_back(x); }
    void AddDivisionLine(double x) { divisionLines.push_back(x); }
    // Narrows the span and drops the positions outside the rectangle (world pixels);
    // a position on the left or right edge stays, so a line on a tile edge is drawn
    // in both tiles.
    void ClipToRect(int left, int top, int right, int bottom);

    double top = 0.0;
    double height = 0.0;
    std::vector<double> gridLines;
    std::vector<double> divisionLines;
};
