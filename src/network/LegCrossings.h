#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Tvertex;

// The rows where the legs of a geometry pass cross a node or a work's line, found
// for all legs at once before any is cut. Legs at one x (all the works out of one
// node) share one look-up over the rows they span together, and a sweep across x
// keeps the rows whose lines run across the x, so that no row is asked more than
// once per x however many legs pass it. It answers as TRowOccupancy does row by row,
// and holds nothing of the network once built.
class TLegCrossings
{
public:
    // A leg at the x (mm) asking the rows from `first` up to `stop`.
    struct TLeg
    {
        double xMm = 0.0;
        std::int32_t first = 0;
        std::int32_t stop = 0;
    };

    TLegCrossings(const std::vector<std::unique_ptr<Tvertex>> &nodes, std::vector<TLeg> legs);

    // The rows from `first` up to `stop` with a drawn node at the x (screen pixels, to
    // 8 decimals) or a work's line on the row running strictly across it (mm), in
    // order; false when no leg asked the x for all of those rows.
    bool GetRows(double xMm, std::int32_t first, std::int32_t stop, std::vector<std::int32_t> &rows) const;

private:
    // The rows from `first` up to `stop` that legs at one x ask.
    struct TSpan
    {
        std::int32_t first;
        std::int32_t stop;
    };
    // One x's spans and the rows crossed in them, as ranges of the lists below.
    struct TColumn
    {
        double xMm;
        std::size_t firstSpan;
        std::size_t endSpan;
        std::size_t firstRow;
        std::size_t endRow;
    };

    std::vector<TColumn> m_columns;
    std::vector<TSpan> m_spans;
    std::vector<std::int32_t> m_rows;
};
