/*
 * Answers which rows a vertical leg crosses from a table computed once for all legs. The
 * constructor sorts legs, nodes and line ends by x, then sweeps from left to right: it merges the
 * row ranges asked at each x, keeps count of the lines open there, and stores the crossed rows of
 * each range. GetRows then needs only binary searches, and it refuses a question that the merged
 * ranges do not cover.
 */
#include "network/LegCrossings.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "network/RowOccupancy.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The x is in screen pixels, unlike the line ends below, so the sweep converts a column's x before
// comparing.
struct TNodeMark
{
    double x;
    std::int32_t row;
};

// One end of a work's line on its row, mm.
struct TLineEnd
{
    double x;
    std::int32_t row;
};

bool ByX(const TLineEnd &a, const TLineEnd &b)
{
    return a.x < b.x;
}

} // namespace

TLegCrossings::TLegCrossings(const std::vector<std::unique_ptr<Tvertex>> &nodes, std::vector<TLeg> legs)
{
    // A NaN x meets nothing and cannot be ordered: such legs go row by row.
    std::erase_if(legs, [](const TLeg &leg) { return std::isnan(leg.xMm) || leg.first >= leg.stop; });
    // Ordering by first row within one x lets the merge below look only at the latest span.
    std::sort(legs.begin(), legs.end(),
        [](const TLeg &a, const TLeg &b) { return a.xMm < b.xMm || (a.xMm == b.xMm && a.first < b.first); });
    std::vector<TNodeMark> marks;
    std::vector<TLineEnd> lefts;
    std::vector<TLineEnd> rights;
    ForEachRowMark(
        nodes, [&](std::int32_t row, double x) { marks.push_back({x, row}); },
        [&](std::int32_t row, double left, double right, const Tedge *) {
            lefts.push_back({left, row});
            rights.push_back({right, row});
        });
    std::sort(marks.begin(), marks.end(),
        [](const TNodeMark &a, const TNodeMark &b) { return a.x < b.x || (a.x == b.x && a.row < b.row); });
    std::sort(lefts.begin(), lefts.end(), ByX);
    std::sort(rights.begin(), rights.end(), ByX);
    // The rows whose lines start left of the x and end right of it, with how many do.
    std::map<std::int32_t, int> across;
    std::size_t nextLeft = 0;
    std::size_t nextRight = 0;
    for (std::size_t i = 0; i < legs.size();) {
        TColumn column {legs[i].xMm, m_spans.size(), 0, m_rows.size(), 0};
        for (; i < legs.size() && legs[i].xMm == column.xMm; ++i) {
            // Ranges that overlap or touch become one: 2 to 5 and 5 to 8 give 2 to 8, while 2 to 5
            // and 6 to 8 stay apart because row 5 was not asked. The firstSpan test keeps a range
            // from joining the previous column's span.
            if (m_spans.size() > column.firstSpan && legs[i].first <= m_spans.back().stop)
                m_spans.back().stop = std::max(m_spans.back().stop, legs[i].stop);
            else
                m_spans.push_back({legs[i].first, legs[i].stop});
        }
        column.endSpan = m_spans.size();
        // Every line that ends at or left of the x started left of it, so it is in.
        for (; nextLeft < lefts.size() && lefts[nextLeft].x < column.xMm; ++nextLeft)
            ++across[lefts[nextLeft].row];
        // Together with the strict test for left ends, this leaves out lines that merely touch the
        // x: a line from 10 to 20 counts at 15 but not at 10 or 20. A row leaves the map with its
        // last open line.
        for (; nextRight < rights.size() && rights[nextRight].x <= column.xMm; ++nextRight) {
            const auto row = across.find(rights[nextRight].row);
            if (--row->second == 0)
                across.erase(row);
        }
        const double x = MmToScreenPixels(column.xMm);
        const auto firstMark = std::lower_bound(marks.begin(), marks.end(), x - TRowOccupancy::SearchMargin,
            [](const TNodeMark &mark, double value) { return mark.x < value; });
        for (std::size_t s = column.firstSpan; s < column.endSpan; ++s) {
            const TSpan span = m_spans[s];
            for (auto row = across.lower_bound(span.first); row != across.end() && row->first < span.stop; ++row)
                m_rows.push_back(row->first);
            // The nodes near the x, one x at a time, each x's in order of rows.
            for (auto run = firstMark; run != marks.end() && run->x <= x + TRowOccupancy::SearchMargin;) {
                const auto runEnd = std::upper_bound(
                    run, marks.end(), run->x, [](double value, const TNodeMark &mark) { return value < mark.x; });
                // The margin only narrows the candidates; this rounded comparison decides, and
                // more than one run may pass it.
                if (SameDouble(run->x, x, TRowOccupancy::NodeDecimals)) {
                    // Rows ascend only within a run of equal x, so each run needs its own search.
                    auto mark = std::lower_bound(
                        run, runEnd, span.first, [](const TNodeMark &m, std::int32_t row) { return m.row < row; });
                    for (; mark != runEnd && mark->row < span.stop; ++mark)
                        m_rows.push_back(mark->row);
                }
                run = runEnd;
            }
        }
        // A row can be found both by a line and by a node. Only this column's tail is sorted and
        // stripped of duplicates, which leaves the ranges of earlier columns intact.
        std::sort(m_rows.begin() + std::ptrdiff_t(column.firstRow), m_rows.end());
        m_rows.erase(std::unique(m_rows.begin() + std::ptrdiff_t(column.firstRow), m_rows.end()), m_rows.end());
        column.endRow = m_rows.size();
        m_columns.push_back(column);
    }
}

bool TLegCrossings::GetRows(double xMm, std::int32_t first, std::int32_t stop, std::vector<std::int32_t> &rows) const
{
    rows.clear();
    const auto column = std::lower_bound(
        m_columns.begin(), m_columns.end(), xMm, [](const TColumn &c, double x) { return c.xMm < x; });
    // The x must be the very double a leg was given with; a NaN also ends here.
    if (column == m_columns.end() || !(column->xMm == xMm))
        return false;
    // The span that starts last at or before `first` is the only one that can hold it.
    const auto spansBegin = m_spans.begin() + std::ptrdiff_t(column->firstSpan);
    const auto spansEnd = m_spans.begin() + std::ptrdiff_t(column->endSpan);
    const auto after
        = std::upper_bound(spansBegin, spansEnd, first, [](std::int32_t row, const TSpan &s) { return row < s.first; });
    // Spans of one x never touch, so a question reaching past its span includes an unasked row:
    // with spans 2 to 5 and 6 to 8, rows 3 to 7 are refused. An empty range passes and yields no
    // rows.
    if (first < stop && (after == spansBegin || std::prev(after)->stop < stop))
        return false;
    const auto rowsBegin = m_rows.begin() + std::ptrdiff_t(column->firstRow);
    const auto rowsEnd = m_rows.begin() + std::ptrdiff_t(column->endRow);
    for (auto row = std::lower_bound(rowsBegin, rowsEnd, first); row != rowsEnd && *row < stop; ++row)
        rows.push_back(*row);
    return true;
}
