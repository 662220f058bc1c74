// Merging usage into a series and cutting windows out of it.
#include "model/ResListdt.h"

#include "model/UsageCalendar.h"
#include "platform/DateTime.h"
#include "platform/Notify.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// Insertion sort: stays well defined whatever the values (NaN included).
std::array<double, 4> sorted(std::array<double, 4> values)
{
    for (size_t i = 1; i < values.size(); ++i) {
        for (size_t j = i; j > 0 && values[j] < values[j - 1]; --j)
            std::swap(values[j], values[j - 1]);
    }
    return values;
}

// A piece of `source`'s resource over [start, end] with the share of `source` for its days.
TRecSource_dt shareOf(const TRecSource_dt &source, double start, double end, const TUsageCalendar &calendar)
{
    TRecSource_dt piece(source.GetRecSource(), start, end);
    piece.SetQuantity(source.GetQuantityForDays(calendar.WorkDaysBetweenTrimmed(start, end, false), calendar));
    return piece;
}

// Replaces the segment at `at` by the pieces; returns the position after them.
TResListdt::Segments::iterator replaceBy(
    TResListdt::Segments &segments, TResListdt::Segments::iterator at, std::vector<TRecSource_dt> &pieces)
{
    for (TRecSource_dt &piece : pieces)
        segments.insert(at, std::make_unique<TRecSource_dt>(std::move(piece)));
    return segments.erase(at);
}

} // namespace

TOverlapCut TRecSource_dt::CutOverlap(const TRecSource_dt &a, const TRecSource_dt &b, const TUsageCalendar &calendar)
{
    TOverlapCut cut;
    const double e1 = a.GetEnd();
    if (!(b.GetStart() < e1))
        return cut;
    const std::array<double, 4> bounds = sorted({a.GetStart(), e1, b.GetStart(), b.GetEnd()});
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        const double x = bounds[i];
        const double y = bounds[i + 1];
        // Equal boundaries make no zero-length pieces.
        if (!(x < y))
            continue;
        TRecSource_dt piece(a.GetRecSource(), x, y);
        piece.SetQuantity(0.0);
        const double days = piece.GetLengthInDays(calendar);
        double quantity = 0.0;
        if (a.Contains(piece))
            quantity += a.GetQuantityForDays(days, calendar);
        if (b.Contains(piece))
            quantity += b.GetQuantityForDays(days, calendar);
        piece.SetQuantity(quantity);
        if (y > e1) {
            cut.remainder = std::move(piece);
            break;
        }
        cut.pieces.push_back(std::move(piece));
    }
    return cut;
}

bool TRecSource_dt::CutOutWindow(
    const TRecSource_dt &s, double from, double to, const TUsageCalendar &calendar, std::vector<TRecSource_dt> &pieces)
{
    // A window that only touches the segment at a boundary does not meet it.
    if (datetime::compare(to, s.GetStart()) <= 0 || datetime::compare(from, s.GetEnd()) >= 0)
        return false;
    if (s.LiesWithin(from, to))
        return true;
    if (datetime::compare(from, s.GetStart()) > 0)
        pieces.push_back(shareOf(s, s.GetStart(), from, calendar));
    if (datetime::compare(to, s.GetEnd()) < 0)
        pieces.push_back(shareOf(s, to, s.GetEnd(), calendar));
    return true;
}

void TResListdt::AddUsage(const TRecSource_dt &segment, const TUsageCalendar &calendar)
{
    // Each remainder is merged again from the first segment. A remainder begins
    // at the end of the segment it was cut from, after the start of the usage it
    // came from, so the walks end; the budget only guards values that do not
    // order (NaN), which could otherwise keep a remainder going.
    std::optional<TRecSource_dt> pending = segment;
    std::size_t budget = 2 * m_segments.size() + 4;
    while (pending && budget-- > 0) {
        const TRecSource_dt usage = std::move(*pending);
        pending.reset();
        bool placed = false;
        for (auto it = m_segments.begin(); it != m_segments.end(); ++it) {
            TOverlapCut cut = TRecSource_dt::CutOverlap(**it, usage, calendar);
            if (cut.pieces.empty())
                continue;
            replaceBy(m_segments, it, cut.pieces);
            pending = std::move(cut.remainder);
            placed = true;
            break;
        }
        if (!placed)
            AppendCopy(usage);
    }
}

void TResListdt::ClearWindow(double from, double to, const TUsageCalendar &calendar)
{
    for (auto it = m_segments.begin(); it != m_segments.end();) {
        std::vector<TRecSource_dt> pieces;
        if (TRecSource_dt::CutOutWindow(**it, from, to, calendar, pieces))
            it = replaceBy(m_segments, it, pieces);
        else
            ++it;
    }
}

void TResListdt::InsertSegment(const TRecSource_dt &segment, const TUsageCalendar &calendar)
{
    if (m_segments.empty()) {
        AppendCopy(segment);
        return;
    }
    if (GetNumber() != segment.GetNumber()) {
        notify::showMessage(QStringLiteral("插入的资源编号与当前资源编号不一致！"));
        return;
    }
    UpdateRecSource(segment.GetRecSource());
    ClearWindow(segment.GetStart(), segment.GetEnd(), calendar);
    auto later = std::find_if(m_segments.begin(), m_segments.end(),
        [&](const auto &s) { return datetime::compare(s->GetStart(), segment.GetStart()) > 0; });
    m_segments.insert(later, std::make_unique<TRecSource_dt>(segment));
}
