// Rows of the time-scaled views: which rows works, nodes and band dividers take,
// the row a work gets, inserting and deleting rows with the bands they stretch, and
// moving a work with its nodes to another row.

#include "network/Pertgra.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "network/Edge.h"
#include "network/RowStretches.h"
#include "network/Vertex.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>

namespace {

// Works are reached through the out list of their start node. The next link is read after the
// visit returns, so a visitor must not unlink or free the work it is given.
template <typename Visit> void ForEachWork(const Tpertgra &document, Visit visit)
{
    for (const auto &node : document.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            visit(work);
}

// Stops at the first work that passes the test; a document without works answers false.
template <typename Test> bool AnyWork(const Tpertgra &document, Test test)
{
    for (const auto &node : document.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (test(work))
                return true;
    return false;
}

bool Contains(const std::vector<Tedge *> &works, const Tedge *work)
{
    return std::find(works.begin(), works.end(), work) != works.end();
}

} // namespace

// With a row height of 40 and a top origin of 100, row 3 lies at 3 * 40 + 100 = 220. The row is a
// double, so a fraction gives a point between two rows.
double Tpertgra::RowToY(double row) const
{
    return row * GetRowHeight() + GetTopOrigin();
}

// Probes a single point at the row's y, one column width to the right of the bands' origin,
// because GetBandDividerAtPoint accepts only points right of the chart's origin. The answer is the
// index of the band, or -1 when no divider lies there.
int Tpertgra::GetBandDividerOnRow(int row) const
{
    const TPosition2D origin = bands.GetOrigin();
    return GetBandDividerAtPoint(TPosition2D(origin.x + bands.GetColumnWidth(), RowToY(row)));
}

// Works are asked first and the divider last. Nodes standing on the row are not asked about here,
// so only a work other than skip or a band divider makes the span occupied.
bool Tpertgra::IsRowSpanOccupied(double x1, double x2, int row, int mode, const Tedge *skip) const
{
    WaitForLaidOutWorks();
    if (AnyWork(
            *this, [&](const Tedge *work) { return work != skip && work->OccupiesRowRange(x1, x2, row, *this, mode); }))
        return true;
    return GetBandDividerOnRow(row) >= 0;
}

// The same question as IsRowSpanOccupied, with a whole group of works left out instead of one. A
// document without nodes answers false before any divider is looked at.
bool Tpertgra::IsRowSpanOccupiedByOthers(
    double x1, double x2, int row, int mode, const std::vector<Tedge *> &works) const
{
    WaitForLaidOutWorks();
    if (vertices.empty())
        return false;
    // First and last row are the same, so the stretches are gathered for this one row only.
    const TRowStretches others(*this, row, row, {works.begin(), works.end()});
    return others.Occupies(x1, x2, row, mode) || GetBandDividerOnRow(row) >= 0;
}

// Asks about the whole row, not a span. With a work given, nodes on the row count too, except that
// work's own two ends. With null, only works and dividers count, so a row holding nothing but
// nodes reads as free; the callers that delete rows rely on this form.
bool Tpertgra::IsRowOccupied(int row, const Tedge *work) const
{
    if (AnyWork(*this, [&](const Tedge *other) { return other != work && other->GetRow() == row; }))
        return true;
    if (GetBandDividerOnRow(row) >= 0)
        return true;
    if (!work)
        return false;
    return std::any_of(vertices.begin(), vertices.end(), [&](const auto &node) {
        return node->GetRow() == row && node.get() != work->GetStartVertex() && node.get() != work->GetEndVertex();
    });
}

// Looks for nodes anywhere within the work's span, where IsRowBlockedForWorkMove looks only at its
// ends and at line joins.
bool Tpertgra::IsRowBlockedForWork(const Tedge &work, int row) const
{
    return work.IsSpanOccupiedOnRow(row, *this) || work.HasNodeInSpanOnRow(row, *this) || GetBandDividerOnRow(row) >= 0;
}

bool Tpertgra::IsRowBlockedForWorkMove(const Tedge &work, int row) const
{
    if (work.IsSpanOccupiedOnRow(row, *this) || work.HasNodeAtEndsOnRow(row, *this))
        return true;
    // The order is sorted in a copy, so topoOrder itself stays as it is. The stable sort keeps the
    // topological order among nodes that compare equal.
    std::vector<Tvertex *> bySequence = topoOrder;
    std::stable_sort(bySequence.begin(), bySequence.end(), VertexSequenceLess);
    return work.HasLineJoinOnRow(row, bySequence, *this) || GetBandDividerOnRow(row) >= 0;
}

// Adds to the set without clearing it, so a caller can gather several rectangles into one set. The
// row bounds may be fractions: from 2.3 to 5.7 the stretches are built for rows 3 to 5, while
// dividers are asked for from the truncated row 2 to 5.
void Tpertgra::MarkRowsInRect(double x1, double x2, double topRow, double bottomRow, const std::vector<Tedge *> &skip,
    int mode, std::set<int> &rows) const
{
    // Converting a double outside the range of the integer type is undefined, so the value is
    // limited before the cast.
    const auto clampedRow = [](double value) {
        return std::int32_t(std::clamp(value, double(std::numeric_limits<std::int32_t>::min()),
            double(std::numeric_limits<std::int32_t>::max())));
    };
    if (topRow <= bottomRow) {
        const TRowStretches stretches(
            *this, clampedRow(std::ceil(topRow)), clampedRow(std::floor(bottomRow)), {skip.begin(), skip.end()});
        stretches.MarkRows(x1, x2, topRow, bottomRow, mode, rows);
    }
    // Runs even when the bounds are inverted within one row: 3.8 and 3.2 both truncate to 3, and
    // that row is still asked for a divider.
    for (int row = TruncToInt(topRow); row <= TruncToInt(bottomRow); ++row)
        if (GetBandDividerOnRow(row) >= 0)
            rows.insert(row);
}

// A node counts with its whole width: it is found when its centre, widened by the radius on both
// sides, meets the interval. All lengths are in millimetres, so the node's pixel position is
// converted first.
std::vector<Tvertex *> Tpertgra::GetVerticesInRowSpan(double x1Mm, double x2Mm, int row) const
{
    double radiusX = 0.0;
    double radiusY = 0.0;
    GetNodeRadiusMm(radiusX, radiusY);
    std::vector<Tvertex *> found;
    for (const auto &node : vertices) {
        if (node->GetRow() != row)
            continue;
        const double x = ScreenPixelsToMm(node->GetPosition().x);
        // Fresh copies for each node, so a change the intersection test makes to them cannot carry
        // over to the next node.
        double from = x1Mm;
        double to = x2Mm;
        if (IntersectInterval(x - radiusX, x + radiusX, from, to))
            found.push_back(node.get());
    }
    return found;
}

// Unlike GetVerticesInRowSpan this looks at the node's centre only, and the two ends may come in
// either order: with 50 and 20, a node at 35 is found.
std::vector<Tvertex *> Tpertgra::GetVerticesAtRowX(double xaMm, double xbMm, int row) const
{
    const double low = std::min(xaMm, xbMm);
    const double high = std::max(xaMm, xbMm);
    std::vector<Tvertex *> found;
    for (const auto &node : vertices) {
        if (node->GetRow() != row)
            continue;
        const double x = ScreenPixelsToMm(node->GetPosition().x);
        // The ends are compared with a tolerance because x has been through a unit conversion; a
        // node meant to lie exactly on an end could otherwise fall just outside.
        if (SameDouble(x, xaMm, 8) || SameDouble(x, xbMm, 8) || (low < x && x < high))
            found.push_back(node.get());
    }
    return found;
}

// Both limits are included. When several nodes fit, the first in the document's order is returned,
// which need not be the earliest.
Tvertex *Tpertgra::FindVertexInDayRange(double from, double to, int row) const
{
    for (const auto &node : vertices)
        if (node->GetRow() == row && from <= node->GetTime() && node->GetTime() <= to)
            return node.get();
    return nullptr;
}

Tvertex *Tpertgra::FindVertexOnWork(const Tedge &work, int row) const
{
    Tvertex *node = FindVertexInDayRange(work.GetStartDay(), work.GetFinishDay(), row);
    const Tvertex *start = work.GetStartVertex();
    // The number must be greater than the start node's, which also rules out the start node
    // itself.
    return node && start && node->number > start->number ? node : nullptr;
}

double Tpertgra::GetWorkRowY(double yOffset, const Tedge &work) const
{
    switch (viewMode) {
    case TViewMode::TimeScaledLogicNetwork:
    case TViewMode::LogicNetwork:
    case TViewMode::TimeScaledNetwork: {
        // The frame above the rows is added only while the grid is shown, and networkGrid must
        // exist then, as it is read without a check.
        const double frame = gridShown ? networkGrid->topMargin + GetTopScaleHeight() : 0.0;
        return GetRowHeight() * work.GetRow() + yOffset + frame;
    }
    case TViewMode::Gantt:
        return gantt.GetRowCentreY(yOffset, work);
    default:
        return 0.0;
    }
}

// Null when no work ending at the node finishes on day 0 or later. On a tie the work visited last
// wins: with finishes 4, 7 and 7 it is the second of the two sevens.
Tedge *Tpertgra::GetLatestInWork(const Tvertex &node) const
{
    Tedge *latest = nullptr;
    float best = 0.0f;
    ForEachWork(*this, [&](Tedge *work) {
        if (work->GetEndVertex() == &node && work->GetFinishDay() >= best) {
            best = float(work->GetFinishDay());
            latest = work;
        }
    });
    return latest;
}

// Searches downward from StartRow without a last row; the loop ends at the first row where neither
// a work nor a divider is in the way. Nothing is inserted, unlike in ChooseRowAtY.
int Tpertgra::FindFreeRow(double x1, double x2, int mode, const Tedge *skip) const
{
    int row = GetShowStyle().StartRow;
    while (IsRowSpanOccupied(x1, x2, row, mode, skip))
        ++row;
    return row;
}

// Takes the nearer of the two rows around y, then the other one, and inserts a row between them
// when both are taken. With top 100 and height 40, y 150 gives q 1.25 and tries row 1, then row 2;
// y 170 gives 1.75 and tries row 2, then row 1. In both cases a new row would be row 2.
int Tpertgra::ChooseRowAtY(double x1, double x2, double y, int mode, const Tedge *skip)
{
    const double top = GetTopOrigin();
    const double height = GetRowHeight();
    const auto taken = [&](int row) { return IsRowSpanOccupied(x1, x2, row, mode, skip); };
    const int first = GetShowStyle().StartRow;
    if (top > y) {
        // Above the top the answer is StartRow either way. With height 40, a point 15 above the
        // top uses that row if it is free, while a point 30 above is past half a row and gets a
        // new one.
        if (std::fabs(y - top) > height * 0.5 || taken(first))
            InsertRows(first, 1);
        return first;
    }
    const double q = (y - top) / height;
    const int whole = TruncToInt(q);
    const double fraction = q - whole;
    if (fraction < 0.5) {
        if (!taken(whole))
            return whole;
        if (taken(whole + 1))
            InsertRows(whole + 1, 1);
        return whole + 1;
    }
    if (!taken(whole + 1))
        return whole + 1;
    if (taken(whole)) {
        InsertRows(whole + 1, 1);
        return whole + 1;
    }
    return whole;
}

void Tpertgra::InsertRows(int row, int count)
{
    InsertRowsExcept(row, count, {}, {});
}

// The listed nodes and works keep their rows while the others are offered the shift. The band at
// the row grows by the same number of rows, so that the bands stretch along with their content.
void Tpertgra::InsertRowsExcept(
    int row, int count, const std::vector<Tvertex *> &nodes, const std::vector<Tedge *> &works)
{
    // Held to the end of the method, over all the row changes. GrowBandAtRow takes one of its own
    // inside it, so these guards nest.
    const auto change = ChangePassInputs();
    const std::int32_t height = GetShowStyle().RowHeight;
    for (const auto &node : vertices)
        if (std::find(nodes.begin(), nodes.end(), node.get()) == nodes.end())
            node->ShiftRowFrom(row, count, height);
    ForEachWork(*this, [&](Tedge *work) {
        if (!Contains(works, work))
            work->ShiftRowFrom(row, count);
    });
    GrowBandAtRow(row, count);
}

// Everything on the given row and beyond moves up by count: for row 5 and count 1, row 5 becomes 4
// and row 6 becomes 5. What stands on the row is not removed but lands on the row above, so
// callers first check that the row is free of works.
void Tpertgra::DeleteRows(int row, int count, const Tedge *skip)
{
    const auto change = ChangePassInputs();
    for (const auto &node : vertices)
        if (node->GetRow() >= row)
            node->SetRow(node->GetRow() - count);
    ForEachWork(*this, [&](Tedge *work) {
        if (work != skip && work->GetRow() >= row)
            work->SetRow(work->GetRow() - count);
    });
    ShrinkBandAtRow(row, count);
}

void Tpertgra::GrowBandAtRow(int row, int count)
{
    const auto change = ChangePassInputs();
    const int band = bands.BandAtY(GetOrigin().y, RowToY(row));
    // Two rows of height 40 make the band 80 taller. A row outside the bands gives a negative
    // index and changes nothing.
    if (band >= 0)
        bands.SetBandHeight(band, bands.GetBand(band).height + count * GetRowHeight());
}

void Tpertgra::ShrinkBandAtRow(int row, int count)
{
    const auto change = ChangePassInputs();
    const int band = bands.BandAtY(GetOrigin().y, RowToY(row));
    if (band >= 0)
        bands.SetBandHeight(band, bands.GetBand(band).height - count * GetRowHeight());
}

namespace {

// (y - top) truncated over the truncated row height, plus one.
int RowBelowY(int y, double top, double rowHeight)
{
    // The height must be at least 1 after truncation, since it divides. For y 190, top 100 and
    // height 40.6 the result is 90 / 40 + 1 = 3.
    const int height = TruncToInt(rowHeight);
    return TruncToInt(y - top) / height + 1;
}

} // namespace

int Tpertgra::InsertRowAtY(int y)
{
    const double top = GetTopOrigin();
    const double truncatedTop = std::trunc(top);
    // A y on or above the truncated top inserts before the first row. The answer of this method is
    // 1 in either case.
    const int row = truncatedTop < y ? RowBelowY(y, top, GetRowHeight()) : GetShowStyle().StartRow;
    InsertRows(row, 1);
    UpdateEdgePositions(truncatedTop);
    return 1;
}

bool Tpertgra::DeleteRowAtY(int y)
{
    const double top = GetTopOrigin();
    const int first = GetShowStyle().StartRow;
    int row = y <= top ? first : RowBelowY(y, top, GetRowHeight());
    // When the row below the point is taken, the one above it gets a chance. Passing null means
    // that nodes alone do not keep a row from being deleted.
    if (IsRowOccupied(row, nullptr)) {
        --row;
        if (row < first || IsRowOccupied(row, nullptr))
            return false;
    }
    DeleteRows(row, 1, nullptr);
    UpdateEdgePositions(top);
    return true;
}

// With last before first the list stays empty and nothing changes.
void Tpertgra::RemoveEmptyRows(int first, int last)
{
    std::vector<int> rows;
    for (int row = last; row >= first; --row)
        rows.push_back(row);
    RemoveEmptyRowsOf(std::move(rows));
}

// As if each row, from the last down, were asked (IsRowOccupied) and deleted on its
// own (DeleteRows), in one walk over the network: a row asked after deletions above
// it is, in the rows as they stood, the first one at or above it not deleted yet, and
// every node and work in the end moves up by the deleted rows at or below its own.
void Tpertgra::RemoveEmptyRowsOf(std::vector<int> rows)
{
    if (rows.empty())
        return;
    // Descending order matters twice: rows.back() is then the lowest row, and rows deleted earlier
    // never lie above the one being asked.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    // A row asked stands at most as many rows below its own as there are rows asked:
    // only the rows of works in that range are kept.
    const std::int64_t lowest = rows.back();
    // Added in 64 bits, so a row near the integer limit cannot overflow.
    const std::int64_t highest = std::int64_t(rows.front()) + std::int64_t(rows.size());
    std::vector<std::int32_t> taken;
    ForEachWork(*this, [&](const Tedge *work) {
        const std::int32_t row = work->GetRow();
        if (lowest <= row && row <= highest)
            taken.push_back(row);
    });
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    std::set<std::int32_t> deleted;
    std::optional<TPassInputChange> change;
    for (const int row : rows) {
        // The loop moves on only for a row listed twice. With 4 and 4, once the first is deleted
        // the second finds 4 gone and stands for the old row 5.
        std::int32_t stood = row;
        for (auto it = deleted.find(stood); it != deleted.end() && *it == stood; ++it)
            ++stood;
        // Works are looked up by the old row number because their rows have not been changed yet.
        // The divider is asked by the row as given, because the bands have already shrunk with
        // each earlier deletion.
        if (std::binary_search(taken.begin(), taken.end(), stood) || GetBandDividerOnRow(row) >= 0)
            continue;
        // Taken at the first deletion only, so a call that finds no empty row announces no change.
        if (!change)
            change.emplace(*this);
        deleted.insert(stood);
        ShrinkBandAtRow(row, 1);
    }
    if (deleted.empty())
        return;
    // A sorted vector lets the count of deleted rows be taken by subtracting iterators. With rows
    // 3 and 5 gone, row 7 becomes 5, row 4 becomes 3, and a node left on row 5 also becomes 3.
    const std::vector<std::int32_t> gone(deleted.begin(), deleted.end());
    const auto moved = [&gone](std::int32_t row) {
        return row - std::int32_t(std::upper_bound(gone.begin(), gone.end(), row) - gone.begin());
    };
    for (const auto &node : vertices)
        node->SetRow(moved(node->GetRow()));
    ForEachWork(*this, [&](Tedge *work) { work->SetRow(moved(work->GetRow())); });
}

// PlaceWorkOnRow settles the rows first; only then are both end nodes regrouped and the positions
// of the works updated from the new rows.
void Tpertgra::MoveWorkToRow(Tedge *work, int row)
{
    if (!work)
        return;
    PlaceWorkOnRow(work, row);
    if (Tvertex *start = work->GetStartVertex())
        GroupVerticesByTime(*start, *this);
    if (Tvertex *end = work->GetEndVertex())
        GroupVerticesByTime(*end, *this);
    UpdateEdgePositions(GetTopOrigin());
}

// Changes row numbers only; refreshing the positions is left to the caller, as MoveWorkToRow does.
// A segmented work is first tried as a group and goes on alone if the group cannot be moved.
void Tpertgra::PlaceWorkOnRow(Tedge *work, int row)
{
    const auto change = ChangePassInputs();
    if (!work)
        return;
    if (work->IsSegmented()) {
        std::vector<Tedge *> segments;
        work->CollectSegments(segments);
        if (MoveWorksToRow(segments, row))
            return;
    }
    // A blocked target gets a new row in its place, and what stood there moves down.
    if (IsRowBlockedForWorkMove(*work, row))
        InsertRows(row, 1);
    // Both nodes are asked before the work or either node moves, so the answers rest on the same
    // state.
    const bool startFollows = work->CanStartNodeTakeRow(row, *this);
    const bool endFollows = work->CanEndNodeTakeRow(row, *this);
    // Read after the insertion, which may have moved the work itself: from row 6, a row inserted
    // at 3 leaves it on 7.
    const int oldRow = work->GetRow();
    work->SetRow(row);
    if (startFollows)
        work->GetStartVertex()->SetRow(row);
    if (endFollows)
        work->GetEndVertex()->SetRow(row);
    // If nothing else holds the old row, the rows after it close the gap: with old row 5, row 6
    // becomes 5. The moved work shifts as well when its new row lies beyond the old one.
    if (!IsRowOccupied(oldRow, nullptr))
        DeleteRows(oldRow + 1, 1, nullptr);
}

bool Tpertgra::FixWorkNodeRows(Tedge *work)
{
    const auto change = ChangePassInputs();
    if (!work)
        return false;
    // The two results are stored before they are combined; joining the calls with a logical or
    // would skip the end node whenever the start node moved.
    const bool start = work->PullStartNodeToRow(*this);
    const bool end = work->PullEndNodeToRow();
    return start || end;
}

// Bands.

bool Tpertgra::IsInBandArea(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork || viewMode == TViewMode::Gantt || !gridShown)
        return false;
    return bands.IsInColumn(point);
}

int Tpertgra::GetBandAtPoint(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork || !IsInBandArea(point))
        return -1;
    return bands.BandAtPoint(point, GetOrigin());
}

int Tpertgra::GetBandDividerAtPoint(const TPosition2D &point) const
{
    if (viewMode == TViewMode::SingleCodeNetwork)
        return -1;
    const TPosition2D origin = GetOrigin();
    // The divider first: the chart's right end takes the project's finish, a walk
    // over the nodes that a row walk would repeat for every row.
    const int band = bands.SeparatorAtY(origin, point.y);
    if (band < 0)
        return -1;
    // The finish is in millimetres and the origin in pixels, so the finish is converted before the
    // sum. Both horizontal limits are exclusive.
    const double right = GetLeftOrigin() + MmToScreenPixels(GetFinishX());
    return origin.x < point.x && point.x < right ? band : -1;
}

// The grab point names the divider and its row, the drop point the new row. Without a divider
// under the grab point, or with a drop below the page bottom, nothing changes and the answer is
// false.
bool Tpertgra::MoveBandDivider(const TPosition2D &grab, const TPosition2D &drop)
{
    const auto change = ChangePassInputs();
    const int band = GetBandDividerAtPoint(grab);
    if (band < 0 || drop.y > GetPageBottom())
        return false;
    int target = RowAtYRoundedUp(drop);
    const int source = RowAtYNearest(grab);
    if (!IsRowOccupied(source, nullptr)) {
        DeleteRows(source, 1, nullptr);
        // The deletion moved the rows past the source up by one, so a target there follows: source
        // 3 and target 6 give 5.
        if (target > source && target > 0)
            --target;
    }
    if (IsRowOccupied(target, nullptr))
        InsertRows(target, 1);
    // Computed after the rows were deleted and inserted, since both can change band heights. With
    // top 100, row height 40, target 5 and a band top of 180, the height is 300 - 180 = 120.
    bands.SetBandHeight(band, GetTopOrigin() + GetRowHeight() * target - bands.GetBandTop(band, GetOrigin()));
    return true;
}

void Tpertgra::RemoveBand(int index)
{
    const auto change = ChangePassInputs();
    bands.RemoveBand(index);
}
