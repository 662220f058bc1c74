#pragma once

#include "platform/LcCanvas.h"

#include <QLine>
#include <QRect>
#include <QRegion>

#include <optional>
#include <vector>

// The straight solid lines last drawn with one pen whose pixels nothing has drawn
// over since: a line lying within one of them, the same way round, would set no pixel
// that is not already its colour, and may be left out. Networks draw many legs down
// from one node over each other; each shorter one drawn after a longer costs nothing.
//
// Only lines along an axis are kept, under a mapping that only moves, so that a
// line's pixels are those of the longer line between the same two ends.
class TCoveredLines
{
public:
    // Whether the line, about to be drawn with `pen` under `clip` with logical (0, 0)
    // at `offset` on the device, lies within a kept line; the kept lines are forgotten
    // when any of the three differs from theirs.
    bool Covers(QLine line, const TCanvasPen &pen, const std::optional<QRegion> &clip, QPoint offset);
    // Keeps a line just drawn with the pen, clip and offset Covers last saw.
    void Keep(QLine line);
    // Something else was drawn within `box` (logical units, logical (0, 0) at
    // `offset`, none when the mapping scales): the lines it meets go.
    void Touch(const QRect &box, std::optional<QPoint> offset);
    void Clear() { m_lines.clear(); }
    bool Empty() const { return m_lines.empty(); }
    // The colour of the kept lines: a figure that sets pixels only to it leaves them.
    std::int32_t Colour() const { return m_pen.color; }

    // Whether a line can be kept at all: solid, copying and along an axis.
    static bool Keepable(QLine line, const TCanvasPen &pen);

private:
    struct TKept
    {
        QLine line;
        // Where its pixels may lie.
        QRect reach;
    };

    std::vector<TKept> m_lines;
    // Where the pixels of any kept line may lie.
    QRect m_reach;
    TCanvasPen m_pen;
    std::optional<QRegion> m_clip;
    QPoint m_offset;
};
