#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

// The grid-line settings of a page frame: how the day rows lay out and label their
// cells, the width of the dashed grid lines and whether the chart's first and last
// date get start and end lines.
class TScaleGridSet
{
public:
    TScaleGridSet() { Reset(); }

    void Reset();
    bool IsEqual(const TScaleGridSet &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    // 1: the day row starts its cells at each month's first day.
    std::int32_t dayAlignment = 0;
    // 0 days, 1 weekdays, 2 ten-day periods and half months at steps of 10 and 15.
    std::int32_t dayMode = 2;
    // 1: the project-day row numbers the days within 30-day months.
    std::int32_t projectDaysByMonth = 0;
    std::int32_t gridLineWidth = 1; // world pixels
    std::int32_t startEndLines = 1;
};

// The vertical lines of one drawing pass: dashed grid lines and solid date division
// lines at the x positions (millimetres) the time-scale rows append, across one span.
class TGridLine
{
public:
    void SetSpan(double spanTop, double spanHeight);
    void AddDashedLine(double x) { gridLines.push_back(x); }
    void AddDivisionLine(double x) { divisionLines.push_back(x); }
    // Narrows the span to the rectangle (world pixels) and drops the positions outside
    // it; a position on the left or right edge stays.
    void ClipToRect(int left, int top, int right, int bottom);

    double top = 0.0;
    double height = 0.0;
    std::vector<double> gridLines;
    std::vector<double> divisionLines;
};
