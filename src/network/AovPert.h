#pragma once

#include "foundation/PertPosition.h"
#include "network/NextRealWorks.h"
#include "network/PointerIndex.h"

#include <cstdint>
#include <forward_list>
#include <memory>
#include <vector>

class TPertDrawMode;
class TPertgraSet;
class TPrjCalendar;
class Tpertgra;
class Tvertex;
class Tworkdata;
struct TIntRect;

class TAovVertex;

// The boxes of a single-code network while it is built, each found by the record it
// shows: one box a record, in the order they were made.
struct TAovBoxes
{
    TAovBoxes() = default;
    // For the works out of these nodes: the works that follow each node are found
    // once for all works that end there.
    explicit TAovBoxes(const std::vector<Tvertex *> &nodes);

    // The record's box, made and appended when it has none yet.
    TAovVertex *BoxOf(Tworkdata *work);

    std::vector<std::unique_ptr<TAovVertex>> list;
    // Each record's place in the list, and the place of the box for no record.
    TPointerIndex<Tworkdata> byWork;
    int withoutRecord = -1;
    TNextRealWorks nextWorks;
};

// One successor link of a box in the single-code network.
struct TAovLink
{
    TAovVertex *target = nullptr; // not owned
};

// Grid cell and size of a box; the cell is -1 until the layout sets it.
struct TAovVertexPos
{
    std::int32_t column = -1;
    std::int32_t row = -1;
    double width = 40.0; // mm
    double height = 20.0; // mm
};

// Layout constants of the single-code network, millimetres.
namespace aovgrid {
constexpr double OriginX = 20.0;
constexpr double OriginY = 40.0;
constexpr double ColumnGap = 20.0;
constexpr double RowGap = 10.0;
} // namespace aovgrid

// The box of one work record in the single-code network. It points to the record it
// shows (the work owns the record) and lists the boxes of the works that follow.
class TAovVertex
{
public:
    explicit TAovVertex(Tworkdata *work)
        : m_work(work)
    { }

    Tworkdata *GetWork() const { return m_work; }
    // Links of other boxes that point here; 0 marks a root.
    std::int32_t GetPredecessorCount() const { return m_predecessorCount; }
    // Newest link first.
    const std::forward_list<TAovLink> &GetLinks() const { return m_links; }
    const TAovVertexPos &GetPos() const { return m_pos; }
    TAovVertexPos &Pos() { return m_pos; }

    // Links this box to the successor's box, which is created and appended to the boxes
    // when it is not there yet.
    void AddSuccessor(TAovBoxes &boxes, Tworkdata *successorWork);

    // Centre of the box in millimetres, from its grid cell.
    void GetCenter(double &x, double &y) const;
    // The point (screen pixels) lies strictly inside the box; the border does not hit.
    bool ContainsPoint(const TPosition2D &point) const;
    // The frame and the four text lines: name, start, finish and duration.
    void Draw(const TPertDrawMode &mode, const TPertgraSet &settings, const TPrjCalendar &calendar,
        const Tpertgra &document) const;

private:
    friend class TAovPert;

    std::int32_t m_predecessorCount = 0;
    // The box's place in the list the layout runs over, set by the layout.
    std::int32_t m_place = 0;
    Tworkdata *m_work = nullptr;
    std::forward_list<TAovLink> m_links;
    TAovVertexPos m_pos;
};

// The single-code network derived from the works. The document holds one by value;
// it owns the boxes.
class TAovPert
{
public:
    // The first box that shows the record; null when there is none.
    static TAovVertex *FindVertexOfWork(const std::vector<std::unique_ptr<TAovVertex>> &boxes, const Tworkdata *work);

    // Deletes the boxes held and takes these in their place.
    void Assign(std::vector<std::unique_ptr<TAovVertex>> boxes);
    void Clear() { m_boxes.clear(); }
    const std::vector<std::unique_ptr<TAovVertex>> &GetBoxes() const { return m_boxes; }

    // Columns: the longest chain of links from any root. Rows: roots in list order,
    // each branch below everything placed before it; rows once set never change.
    void Layout();
    // Each box in list order, then its links in link order; with `shown` (screen
    // pixels) only the boxes and links that meet it.
    void Draw(const TPertDrawMode &mode, const TPertgraSet &settings, const TPrjCalendar &calendar,
        const Tpertgra &document, const TIntRect *shown = nullptr) const;
    // The connector from the right edge of `from` to the left edge of `to`, with
    // chamfered corners and an arrowhead; nothing when either is missing.
    static void DrawLink(
        const TPertDrawMode &mode, const TPertgraSet &settings, const TAovVertex *from, const TAovVertex *to);
    // The first box in list order that strictly holds the point (screen pixels).
    TAovVertex *FindVertexAtPoint(const TPosition2D &point) const;
    // Origin and far corner of the boxes, millimetres; the far corner is never above
    // or left of the origin (20, 40).
    void GetExtent(double &left, double &top, double &right, double &bottom) const;

private:
    // Longest chains over a topological order of the boxes: the results of walking
    // every chain from every root, in linear time.
    void SetColumns();
    // Places the box and everything reachable from it that has no row yet: a new
    // branch at b, a box without unplaced successors at a. Returns the largest row
    // of the box and every box reachable from it. Walked with an explicit stack, so
    // long chains cannot exhaust the call stack; `reach` keeps each placed box's
    // answer, so no box is walked twice; `reach` is by box place, NotReached for a
    // box not yet entered.
    static int AssignRow(TAovVertex *box, int a, int b, std::vector<int> &reach);
    static constexpr int NotReached = -2;

    std::vector<std::unique_ptr<TAovVertex>> m_boxes;
};
