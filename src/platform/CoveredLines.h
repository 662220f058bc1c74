#pragma once

#include "platform/LcCanvas.h"

#include <QLine>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The straight solid lines last drawn with one pen, and which of their pixels nothing
// has drawn over since: a line lying within one of them, the same way round, would
// set no pixel that is not already its colour, and may be left out. Networks draw
// many legs down from one node over each other; each shorter one drawn after a
// longer costs nothing. A line that runs on past what is kept, or across what a
// label drew over, need only be drawn where it does: a row of works from one node,
// each longer than the last with its labels between, costs a line and the labels'
// stretches.
//
// Only lines along an axis are kept, under a mapping that only moves, so that a
// line's pixels are those of the longer line between the same two ends.
class TCoveredLines
{
public:
    // The stretches of a line still to be drawn, each the same way round as the line.
    struct TParts
    {
        static constexpr std::size_t Most = 4;
        std::array<QLine, Most> lines;
        std::size_t count = 0;

        const QLine *begin() const { return lines.data(); }
        const QLine *end() const { return lines.data() + count; }
        bool Empty() const { return count == 0; }
    };

    // What of the line, about to be drawn with `pen` under `clip` with logical (0, 0)
    // at `offset` on the device, sets pixels that the kept lines have not: nothing
    // when it lies within them, the whole line at worst. The kept lines are forgotten
    // when any of the three differs from theirs.
    TParts Uncovered(QLine line, const TCanvasPen &pen, const std::optional<QRegion> &clip, QPoint offset);
    // Keeps a line just drawn with the pen, clip and offset Uncovered last saw.
    void Keep(QLine line);
    // Something else was drawn within `box` (logical units, logical (0, 0) at
    // `offset`, none when the mapping scales): the kept pixels it meets go.
    void Touch(const QRect &box, std::optional<QPoint> offset);
    void Clear()
    {
        m_lines.clear();
        m_reach = QRect();
    }
    bool Empty() const { return m_lines.empty(); }
    // The colour of the kept lines: a figure that sets pixels only to it leaves them.
    std::int32_t Colour() const { return m_pen.color; }

    // Whether a line can be kept at all: solid, copying, along an axis and not far out.
    static bool Keepable(QLine line, const TCanvasPen &pen);

private:
    // A stretch of a drawn line whose pixels keep the pen's colour across its width.
    struct TStretch
    {
        // The line as drawn.
        QLine line;
        // Along its axis: the pixels known to keep the colour, ends included.
        int inkedLow = 0;
        int inkedHigh = 0;
        // Whether the stretch reaches on to the line's own end on that side, so that
        // a line with that end, the same way round, sets the same pixels about it.
        bool lowEnd = true;
        bool highEnd = true;
        // When it was drawn or last looked for: the oldest goes first.
        std::uint64_t used = 0;
    };
    // The stretches kept on one row or column.
    struct TAxisLine
    {
        static constexpr std::size_t Most = 6;
        bool vertical = false;
        int across = 0;
        // Along the axis, where the pixels of its stretches may lie, or more.
        int reachLow = 0;
        int reachHigh = 0;
        std::size_t count = 0;
        std::array<TStretch, Most> stretches;

        TStretch *begin() { return stretches.data(); }
        TStretch *end() { return stretches.data() + count; }
        const TStretch *begin() const { return stretches.data(); }
        const TStretch *end() const { return stretches.data() + count; }
        std::uint64_t Used() const;
    };
    using TAxisLines = std::vector<TAxisLine>;

    // The kept rows (or columns) from `low` to `high`: the list is ordered by axis,
    // then row or column.
    std::pair<TAxisLines::iterator, TAxisLines::iterator> OnLines(bool vertical, int low, int high);
    // The partly covered line's stretches to draw.
    TParts Gaps(QLine line, const TAxisLine &kept) const;
    // Takes out of the stretches on `kept` what the box drew over along it.
    void Cut(TAxisLine &kept, int touchedLow, int touchedHigh) const;

    TAxisLines m_lines;
    // Where the pixels of any kept line may lie, or more.
    QRect m_reach;
    std::uint64_t m_uses = 0;
    TCanvasPen m_pen;
    std::optional<QRegion> m_clip;
    QPoint m_offset;
};
