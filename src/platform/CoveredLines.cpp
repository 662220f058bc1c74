#include "platform/CoveredLines.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Few rows and columns are kept, and few stretches on each: those looked for again
// are the ones just drawn. A short line costs less to draw again than to keep, and
// a short stretch to fill than to step over.
constexpr std::size_t KeptLines = 32;
constexpr int ShortestKept = 24;
constexpr int ShortestStretch = 8;
// Kept pixels between two stretches still to draw are drawn over with them when
// they are fewer than this: one call costs more than the pixels.
constexpr int JoinedAcross = 32;

bool Vertical(QLine line)
{
    return line.x1() == line.x2();
}

// The line's row or column, and its ends along it in drawing order.
int Across(QLine line)
{
    return Vertical(line) ? line.x1() : line.y1();
}

int From(QLine line)
{
    return Vertical(line) ? line.y1() : line.x1();
}

int To(QLine line)
{
    return Vertical(line) ? line.y2() : line.x2();
}

bool OnOneAxisLine(QLine a, QLine b)
{
    return Vertical(a) == Vertical(b) && Across(a) == Across(b);
}

QLine AlongAxis(bool vertical, int across, int from, int to)
{
    return vertical ? QLine(across, from, across, to) : QLine(from, across, to, across);
}

// Whether `inner` lies within `outer` on one axis line: strictly inside, or sharing
// ends that are ends of the same kind (a thin line may leave out its last pixel).
bool Within(QLine inner, QLine outer)
{
    if (!OnOneAxisLine(inner, outer))
        return false;
    const int a1 = From(inner);
    const int a2 = To(inner);
    const int b1 = From(outer);
    const int b2 = To(outer);
    const int innerLow = std::min(a1, a2);
    const int innerHigh = std::max(a1, a2);
    const int outerLow = std::min(b1, b2);
    const int outerHigh = std::max(b1, b2);
    if (outerLow < innerLow && innerHigh < outerHigh)
        return true;
    if ((a1 < a2) != (b1 < b2))
        return false;
    return outerLow <= innerLow && innerHigh <= outerHigh;
}

struct TSpan
{
    int low;
    int high;
};

} // namespace

bool TCoveredLines::Keepable(QLine line, const TCanvasPen &pen)
{
    // Far out, the differences and sums of two ends would leave int: such a line is
    // drawn as it comes.
    constexpr int Reach = 1 << 29;
    const auto near = [](QPoint p) { return std::abs(p.x()) <= Reach && std::abs(p.y()) <= Reach; };
    return pen.style == 0 && pen.mode == TPenMode::Copy && line.p1() != line.p2()
        && (line.x1() == line.x2() || line.y1() == line.y2()) && near(line.p1()) && near(line.p2());
}

std::uint64_t TCoveredLines::TAxisLine::Used() const
{
    std::uint64_t newest = 0;
    for (const TStretch &stretch : *this)
        newest = std::max(newest, stretch.used);
    return newest;
}

std::pair<TCoveredLines::TAxisLines::iterator, TCoveredLines::TAxisLines::iterator> TCoveredLines::OnLines(
    bool vertical, int low, int high)
{
    const auto first = std::partition_point(m_lines.begin(), m_lines.end(),
        [&](const TAxisLine &kept) { return std::pair(kept.vertical, kept.across) < std::pair(vertical, low); });
    const auto last = std::partition_point(first, m_lines.end(),
        [&](const TAxisLine &kept) { return std::pair(kept.vertical, kept.across) <= std::pair(vertical, high); });
    return {first, last};
}

TCoveredLines::TParts TCoveredLines::Uncovered(
    QLine line, const TCanvasPen &pen, const std::optional<QRegion> &clip, QPoint offset)
{
    TParts whole;
    whole.lines[whole.count++] = line;
    if (pen != m_pen || clip != m_clip || offset != m_offset) {
        Clear();
        m_pen = pen;
        m_clip = clip;
        m_offset = offset;
        return whole;
    }
    const int across = Across(line);
    const auto [first, last] = OnLines(Vertical(line), across, across);
    if (first == last)
        return whole;
    TAxisLine &kept = *first;
    const auto found = std::find_if(kept.begin(), kept.end(),
        [line](const TStretch &stretch) { return stretch.lowEnd && stretch.highEnd && Within(line, stretch.line); });
    if (found != kept.end()) {
        // The line looked for stays among the newest.
        found->used = ++m_uses;
        return {};
    }
    // A round cap's pixels about a stretch's end are not those of the line there.
    if (pen.geometric || std::abs(From(line) - To(line)) < ShortestKept)
        return whole;
    return Gaps(line, kept);
}

TCoveredLines::TParts TCoveredLines::Gaps(QLine line, const TAxisLine &kept) const
{
    const bool forward = From(line) < To(line);
    const int low = std::min(From(line), To(line));
    const int high = std::max(From(line), To(line));
    // Past its ends a flat-capped line sets no pixel this far.
    const int overhang = m_pen.width / 2 + 1;
    const TSpan needed {low - overhang, high + overhang};

    // What the kept stretches on the line's row or column cover of it. One that ends
    // where the line does, the same way round, sets the same pixels about that end.
    std::array<TSpan, TAxisLine::Most> covered;
    std::size_t coveredCount = 0;
    for (const TStretch &stretch : kept) {
        const bool sameWay = (From(stretch.line) < To(stretch.line)) == forward;
        TSpan span {stretch.inkedLow, stretch.inkedHigh};
        if (sameWay && stretch.lowEnd && std::min(From(stretch.line), To(stretch.line)) == low)
            span.low = needed.low;
        if (sameWay && stretch.highEnd && std::max(From(stretch.line), To(stretch.line)) == high)
            span.high = needed.high;
        if (span.low <= span.high)
            covered[coveredCount++] = span;
    }
    // A handful at most: sorted in place by insertion (the library sort's steps of 16
    // are more than such an array holds, and GCC warns of them).
    for (std::size_t i = 1; i < coveredCount; ++i)
        for (std::size_t j = i; j > 0 && covered[j].low < covered[j - 1].low; --j)
            std::swap(covered[j], covered[j - 1]);

    // The stretches of the line about each gap, a pixel into the covered pixels on
    // either side, so that their own ends set nothing the line would not.
    std::array<TSpan, TParts::Most> stretches {};
    std::size_t count = 0;
    bool tooMany = false;
    const auto addGap = [&](int from, int to) {
        int s1 = std::clamp(from - 1, low, high);
        int s2 = std::clamp(to + 1, low, high);
        s1 = std::max(low, std::min(s1, s2 - 2));
        s2 = std::min(high, std::max(s2, s1 + 2));
        if (count > 0 && s1 <= stretches[count - 1].high + JoinedAcross) {
            stretches[count - 1].high = std::max(stretches[count - 1].high, s2);
            return;
        }
        if (count == stretches.size()) {
            tooMany = true;
            return;
        }
        stretches[count++] = {s1, s2};
    };
    int next = needed.low;
    for (std::size_t i = 0; i < coveredCount && next <= needed.high; ++i) {
        const TSpan &span = covered[i];
        if (span.low > next)
            addGap(next, std::min(span.low - 1, needed.high));
        next = std::max(next, span.high + 1);
    }
    if (next <= needed.high)
        addGap(next, needed.high);

    TParts parts;
    if (tooMany || (count == 1 && stretches[0].low == low && stretches[0].high == high)) {
        parts.lines[parts.count++] = line;
        return parts;
    }
    const bool vertical = Vertical(line);
    const int across = Across(line);
    for (std::size_t i = 0; i < count; ++i) {
        const TSpan &s = stretches[i];
        parts.lines[parts.count++]
            = forward ? AlongAxis(vertical, across, s.low, s.high) : AlongAxis(vertical, across, s.high, s.low);
    }
    return parts;
}

void TCoveredLines::Keep(QLine line)
{
    if (std::abs(line.dx()) + std::abs(line.dy()) < ShortestKept)
        return;
    const bool vertical = Vertical(line);
    const int across = Across(line);
    const int low = std::min(From(line), To(line));
    const int high = std::max(From(line), To(line));
    // A pen reaches half its width beside the line and, round-capped, past its
    // ends; the pixels between the ends keep its colour across its width.
    const int w = m_pen.width + 1;
    const TStretch drawn {line, low + 1, high - 1, true, true, ++m_uses};
    auto [first, last] = OnLines(vertical, across, across);
    if (first == last) {
        if (m_lines.size() >= KeptLines) {
            m_lines.erase(std::min_element(m_lines.begin(), m_lines.end(),
                [](const TAxisLine &a, const TAxisLine &b) { return a.Used() < b.Used(); }));
            first = OnLines(vertical, across, across).first;
        }
        TAxisLine added;
        added.vertical = vertical;
        added.across = across;
        added.reachLow = low - w;
        added.reachHigh = high + w;
        first = m_lines.insert(first, added);
    }
    TAxisLine &kept = *first;
    const auto subsumed = [&drawn](const TStretch &stretch) {
        if (stretch.lowEnd && stretch.highEnd)
            return Within(stretch.line, drawn.line);
        return drawn.inkedLow <= stretch.inkedLow && stretch.inkedHigh <= drawn.inkedHigh;
    };
    kept.count = std::size_t(std::remove_if(kept.begin(), kept.end(), subsumed) - kept.begin());
    if (kept.count == TAxisLine::Most) {
        TStretch *oldest = std::min_element(
            kept.begin(), kept.end(), [](const TStretch &a, const TStretch &b) { return a.used < b.used; });
        *oldest = drawn;
    } else {
        kept.stretches[kept.count++] = drawn;
    }
    kept.reachLow = std::min(kept.reachLow, low - w);
    kept.reachHigh = std::max(kept.reachHigh, high + w);
    m_reach = m_reach.united(QRect(line.p1(), line.p2()).normalized().adjusted(-w, -w, w, w));
}

void TCoveredLines::Cut(TAxisLine &kept, int touchedLow, int touchedHigh) const
{
    // Each stretch keeps what lies beside the touched stretch along its axis; a side
    // the touch reaches past loses the line's end.
    std::array<TStretch, TAxisLine::Most> beyond;
    std::size_t beyondCount = 0;
    std::size_t left = 0;
    for (TStretch &stretch : kept) {
        if (touchedHigh < stretch.inkedLow - 1 - m_pen.width || touchedLow > stretch.inkedHigh + 1 + m_pen.width) {
            kept.stretches[left++] = stretch;
            continue;
        }
        if (const int from = std::max(stretch.inkedLow, touchedHigh + 1);
            stretch.inkedHigh - from + 1 >= ShortestStretch && beyondCount < beyond.size()) {
            TStretch &piece = beyond[beyondCount++];
            piece = stretch;
            piece.inkedLow = from;
            piece.lowEnd = false;
        }
        const int to = std::min(stretch.inkedHigh, touchedLow - 1);
        if (to - stretch.inkedLow + 1 >= ShortestStretch) {
            TStretch &piece = kept.stretches[left++];
            piece = stretch;
            piece.inkedHigh = to;
            piece.highEnd = false;
        }
    }
    kept.count = left;
    // What is cut off beyond the touch goes in the free places, the newest first.
    for (std::size_t i = 0; i < beyondCount && kept.count < TAxisLine::Most; ++i)
        kept.stretches[kept.count++] = beyond[i];
}

void TCoveredLines::Touch(const QRect &box, std::optional<QPoint> offset)
{
    if (m_lines.empty())
        return;
    if (offset != m_offset) {
        Clear();
        return;
    }
    if (!m_reach.intersects(box))
        return;
    // Every stretch reaches as far beside its line as the pen, and past its ends.
    const int beside = m_pen.width + 1;
    bool emptied = false;
    for (const bool vertical : {false, true}) {
        const int low = (vertical ? box.left() : box.top()) - beside;
        const int high = (vertical ? box.right() : box.bottom()) + beside;
        const int touchedLow = (vertical ? box.top() : box.left()) - 1;
        const int touchedHigh = (vertical ? box.bottom() : box.right()) + 1;
        const auto [first, last] = OnLines(vertical, low, high);
        for (auto kept = first; kept != last; ++kept) {
            if (touchedHigh < kept->reachLow || touchedLow > kept->reachHigh)
                continue;
            Cut(*kept, touchedLow, touchedHigh);
            emptied = emptied || kept->count == 0;
        }
    }
    if (!emptied)
        return;
    std::erase_if(m_lines, [](const TAxisLine &kept) { return kept.count == 0; });
    m_reach = QRect();
    for (const TAxisLine &kept : m_lines) {
        const QRect reach = kept.vertical
            ? QRect(QPoint(kept.across - beside, kept.reachLow), QPoint(kept.across + beside, kept.reachHigh))
            : QRect(QPoint(kept.reachLow, kept.across - beside), QPoint(kept.reachHigh, kept.across + beside));
        m_reach = m_reach.united(reach);
    }
}
