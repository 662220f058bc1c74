#pragma once

#include "foundation/PertPosition.h"
#include "network/CalcViewLinks.h"
#include "platform/Bytes.h"
#include "platform/LcCanvas.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <vector>

class TNetworkEditServices;
class TNetworkRowServices;
class Tlistdurinterval_x;
class TNodeDrawServices;
class TPertDrawMode;
class TPertgraSet;
class TPrjCalendar;
class Tedge;
class Tpertgra;

// A node (event) of the network. The document owns the nodes; a node points to the
// first of its outgoing works and lists its incoming works, and owns none of them.
// Time, row, degrees and position go through their accessors; the public members are
// plain values the document and the editing tools set directly.
class Tvertex
{
public:
    Tvertex() { calclinks::NoteChange(); }
    // Copies the node's own values; the copy starts unlinked (no works in or out)
    // and with earliest and latest time 0, since whoever copies a network re-links it.
    Tvertex(const Tvertex &other);
    Tvertex &operator=(const Tvertex &) = delete;
    ~Tvertex();

    std::unique_ptr<Tvertex> Clone() const;
    // Node times are compared to the millisecond; the outgoing works by the works'
    // own comparison along their chain. Earliest and latest time, position and the
    // incoming list are left out.
    bool IsEqual(const Tvertex &other) const;

    // Time and calendar.
    double GetTime() const { return time; }
    void SetTime(double nodeTime) { time = nodeTime; }
    // Calendar-day offset by the finish rule.
    double GetDayOffset(const TPrjCalendar &calendar) const;
    double GetTimeDate(const TPrjCalendar &calendar, int restMode) const;
    void SetTimeRowOffset(double nodeTime, std::int32_t nodeRow, std::int32_t offset);

    // Time moves. None of them renumbers or relayouts: the caller recalculates after.
    // The node and the starts of its outgoing works move by `days`; nothing else.
    void ShiftTime(double days);
    // Outgoing works that started at the node, or that the node now passes, start at the
    // new time; false (and nothing changed) when the time is the same to 8 decimals.
    bool MoveTime(double newTime, Tpertgra &document);
    // Every outgoing work is started at the node's date through the checked start
    // setter; a refusal leaves that work as it was and is not reported.
    void StartOutEdgesAtNodeDate(Tpertgra &document);
    // Every work downstream starts at its start node's time, each end node at the finish
    // of its latest incoming work.
    void PropagateTimes(Tpertgra &document);
    // The incoming work with the latest finish; the earlier work of the list wins a tie.
    Tedge *GetLatestInEdge() const;
    // The node takes the finish of its latest incoming work; without one it keeps its time.
    void UpdateTimeFromInEdges();
    double GetEarliestTimeExcept(const Tpertgra &document, const Tedge *work, const TNetworkEditServices &edits) const;
    // Pulls the node time back to its incoming works, each start clamped into its float,
    // and recomputes earlier nodes that lie later than their works' starts.
    void ComputeEarliestTime();
    // True when every incoming (outgoing) work starts within its float, and for none.
    bool AreInEdgesWithinFloat() const;
    bool AreOutEdgesWithinFloat() const;

    // Structure.
    Tedge *GetFirstOutEdge() const { return firstOutEdge; }
    void SetFirstOutEdge(Tedge *edge)
    {
        firstOutEdge = edge;
        calclinks::NoteChange();
    }
    std::int32_t GetInDegree() const { return inDegree; }
    std::int32_t GetOutDegree() const { return outDegree; }
    void SetInDegree(std::int32_t degree)
    {
        inDegree = degree;
        calclinks::NoteChange();
    }
    void SetOutDegree(std::int32_t degree)
    {
        outDegree = degree;
        calclinks::NoteChange();
    }
    // A degree one up or down; a node record may have stored any value, so the
    // counters stop at the ends of their range instead of overflowing.
    void StepInDegree(int step)
    {
        inDegree = SteppedDegree(inDegree, step);
        calclinks::NoteChange();
    }
    void StepOutDegree(int step)
    {
        outDegree = SteppedDegree(outDegree, step);
        calclinks::NoteChange();
    }
    bool IsIsolated() const { return firstOutEdge == nullptr && inDegree == 0; }
    // The incoming list counts among the links (see CalcViewLinks.h).
    void ClearInEdges()
    {
        inEdges.clear();
        calclinks::NoteChange();
    }
    void AddInEdge(Tedge *edge)
    {
        inEdges.push_back(edge);
        calclinks::NoteChange();
    }
    // The same list again is no change.
    void AssignInEdges(Tedge *const *first, Tedge *const *last)
    {
        if (std::equal(inEdges.begin(), inEdges.end(), first, last))
            return;
        inEdges.assign(first, last);
        calclinks::NoteChange();
    }
    // Every entry of the work leaves the incoming list.
    void RemoveInEdge(const Tedge *edge)
    {
        std::erase(inEdges, edge);
        calclinks::NoteChange();
    }
    // Read by layout and timing for every node, many times a pass: not a copy.
    const std::vector<Tedge *> &GetInEdges() const { return inEdges; }
    bool HasNoDateLabel() const { return segmentJoint; }
    void SetNoDateLabel(bool joint) { segmentJoint = joint; }

    // Rows and positions; positions are exchanged in screen pixels and kept in mm.
    std::int32_t GetRow() const { return row; }
    void SetRow(std::int32_t nodeRow) { row = nodeRow; }
    TPosition2D GetPosition() const;
    void SetPosition(double x, double y);
    TPosition2D GetPositionMm() const { return position; }
    void SetPositionMm(const TPosition2D &point) { position = point; }
    // Same row, and the same x to 8 decimals.
    bool IsAt(double x, std::int32_t nodeRow) const;
    // A negative row is taken as row 0 (and kept so).
    void UpdateY(const TNodeDrawServices &document, double yOffset);
    double GetTimeX(const TNodeDrawServices &document) const;
    double GetTimeXFrom(const TNodeDrawServices &document, double originX) const;
    void UpdateX(const TNodeDrawServices &document);
    void UpdatePosition(const TNodeDrawServices &document, double yOffset);
    // Moves the node down by `count` rows when it lies in `firstRow` or below.
    void ShiftRowFrom(std::int32_t firstRow, std::int32_t count, std::int32_t rowHeight);

    // Drawing. The dangling node of a milestone is neither drawn, numbered nor hit.
    bool IsDrawn() const;
    bool HasOutgoingMilestone() const;
    // An incoming milestone that ends at this node.
    bool HasIncomingMilestone() const;
    // Draws the symbol, its number and its date label when the node's x lies
    // between the two bounds (millimetres, both included).
    void Draw(const TPertDrawMode &mode, const TNodeDrawServices &document, double lowestX, double highestX) const;
    void DrawDateLabel(const TPertDrawMode &mode, const TNodeDrawServices &document) const;
    // The symbol's rectangle in screen pixels.
    TIntRect GetBox(const TPertgraSet &settings) const;
    // Overlapping or touching.
    bool BoxIntersects(const TPertgraSet &settings, const TIntRect &rect) const;

    // Rows (VertexRows.cpp). The ranges start at the node's own row and take in the
    // rows of the incoming (outgoing) works; cross-row dummies count only with the flag.
    void GetInEdgeRowRange(std::int32_t &smallest, std::int32_t &largest, bool withCrossRowDummies) const;
    void GetOutEdgeRowRange(std::int32_t &smallest, std::int32_t &largest, bool withCrossRowDummies) const;
    void GetEdgeRowRanges(std::int32_t &inSmallest, std::int32_t &inLargest, std::int32_t &outSmallest,
        std::int32_t &outLargest, bool withCrossRowDummies) const;
    bool SpansRow(std::int32_t row) const;
    // The row from the incoming or the outgoing works, by the degrees.
    void UpdateRow();
    void UpdateRowFromInEdges();
    void UpdateRowFromOutEdges();
    // The real outgoing works, in chain order, whose latest start is the smallest.
    std::vector<Tedge *> GetOutEdgesWithSmallestLatestStart() const;
    // A segment joint takes the row of the segment continuing from it; false otherwise.
    bool SyncJointRow();
    // Another node within the node spacing, numbered between 2 and n - 1, spans the row.
    bool HasNeighbourInRow(std::int32_t row, const TNodeDrawServices &document) const;
    bool IsNeighbourInRow(double x, std::int32_t row, const TNodeDrawServices &document) const;
    // The row a drop at the point lands on, -1 for none.
    std::int32_t GetDropRow(const TPosition2D &point, const TNodeDrawServices &document) const;
    // A segment joint whose continuing segment lies in its row stays.
    bool CanChangeRow() const;
    // A dotted XOR frame round the node moved down by dy; drawn twice it is gone.
    void DrawDragFeedback(const TNodeDrawServices &document, double dy, const TPertDrawMode &mode) const;
    // A work other than the node's own lies on the row at the node's x.
    bool IsRowTakenAt(std::int32_t row, const TNetworkRowServices &document) const;
    // Opens the target row where a work passes, closes the row left empty and
    // regroups the node with its neighbours in time.
    void MoveToRow(std::int32_t row, TNetworkRowServices &document);
    // False, and nothing changed, when the point lands on no other row.
    bool DragToRow(const TPosition2D &point, TNetworkRowServices &document);

    // Horizontal spacing (VertexSpacing.cpp), screen pixels. Only the other node is
    // ever displaced, to the right.
    // Appends the node's time group from `nodes` (sorted by number): the preceding
    // neighbours nearest first, the node, the following ones nearest first.
    void CollectTimeGroup(const std::vector<Tvertex *> &nodes, std::list<Tvertex *> &group, double spacing,
        const Tlistdurinterval_x &axis, const TPrjCalendar &calendar) const;
    bool IsCloseTo(
        const Tvertex &other, double distance, const Tlistdurinterval_x &axis, const TPrjCalendar &calendar) const;
    void SeparateFollowingVertices(double originX, const std::list<Tvertex *> &nodes, TNetworkRowServices &document);
    void SeparateVertex(double originX, double x, Tvertex &other, TNetworkRowServices &document);
    void SeparateSameTimeVertex(double x, Tvertex &other, TNetworkRowServices &document);
    bool CollidesWith(double x, const Tvertex &other, double otherX, const TNodeDrawServices &document) const;
    bool EdgesCoincide(double x, double otherX, double halfGap, const Tvertex &other) const;

    // The node record: version 5 written, every older version read.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // The record of the oldest project files, without a version.
    void LoadOldFromFile(ByteReader &in);
    // Rows read from a file, of nodes and works alike, are held to plus or minus this:
    // room for a plan of hundreds of thousands of works on rows of their own, so that
    // every row the program lets a planner make opens where it was saved, while even
    // at the largest row height the zoom gives (800 pixels) a row stays inside the int
    // coordinates of a drawing.
    static constexpr std::int32_t MaxStoredRow = 1'000'000;
    static std::int32_t ReadStoredRow(ByteReader &in);
    // The first-outgoing-work field of the record read last: when it is not 0, the
    // records of the node's outgoing works follow in the file.
    std::int32_t GetStoredOutEdgeField() const { return storedOutEdgeField; }

    // Graph walks and re-linking (VertexWalks.cpp). Result containers are appended to,
    // never cleared, except by GetAllEdges. A walk never enters a node that is already
    // on its current path, so a network that holds a cycle cannot make it loop.
    bool HasEdgeTo(const Tvertex *other) const;
    // Depth first along the outgoing works, `excluded` left out at every step; a node
    // later than the target ends that path.
    bool CanReach(const Tvertex *target, const Tedge *excluded) const;
    // Outgoing dummies that add nothing: the only work leaving here, the only work
    // entering their end node, or with another path to their end node.
    void CollectRedundantDummies(std::vector<Tedge *> &edges) const;
    void GetAllEdges(std::list<Tedge *> &edges) const;
    void GetOutEdges(std::list<Tedge *> &edges) const;
    bool HasSameSuccessorsAs(const std::vector<Tvertex *> &vertices) const;
    // Depth first, chain order; this node itself is never added.
    void CollectDownstreamVertices(std::vector<Tvertex *> &vertices) const;
    void CollectDownstream(std::set<Tvertex *> &vertices, std::set<Tedge *> &edges) const;
    void CollectUpstream(std::set<Tvertex *> &vertices, std::set<Tedge *> &edges) const;
    void CollectDownstreamWorks(std::list<Tedge *> &edges) const;
    // The works that follow, looking through works whose kind code is listed. A work
    // reached along two paths is added twice.
    void CollectNextWorksSkippingKinds(std::vector<Tedge *> &edges, const std::vector<int> &kindCodes) const;
    // The works that follow whose kind text is listed, looking through all others.
    void CollectNextWorksOfKinds(std::vector<Tedge *> &edges, const std::vector<QString> &kindTexts) const;
    std::int32_t GetMinOutOrderNo() const;
    std::int32_t GetMaxInOrderNo() const;
    // Works examined are added to `visited` and not examined again.
    std::int32_t GetMaxOrderNoDownstream(std::vector<Tedge *> &visited) const;
    // Called on the work's end node; refuses a work with a next segment.
    bool MoveInEdgeTo(Tedge *edge, Tvertex *target);
    // Called on the work's start node; refuses a work that continues a segment.
    bool MoveOutEdgeTo(Tedge *edge, Tvertex *target);
    // True when at least one work moved.
    bool MoveEdgesTo(
        const std::list<Tedge *> &inEdgesToMove, const std::list<Tedge *> &outEdgesToMove, Tvertex *target);

    // The calculation's fields, with time, degrees and links below, share the first
    // cache line of the node.
    double earliestTime = 0.0;
    double latestTime = 0.0;
    std::int32_t countNumber = 0;
    std::int32_t number = 0;
    // The node's place in the list the last calculation view was built on; trusted
    // only where the view's list holds this node at that place.
    std::int32_t calcIndex = -1;
    bool critical = false;
    double xOffset = 0.0; // screen pixels

private:
    static std::int32_t SteppedDegree(std::int32_t degree, int step)
    {
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t(degree) + step, INT32_MIN, INT32_MAX));
    }
    // Versions 0 to 2 and the oldest records share one layout.
    void LoadEarlyLayout(ByteReader &in);

    double time = 0.0; // project days
    Tedge *firstOutEdge = nullptr;
    std::int32_t inDegree = 0;
    std::int32_t outDegree = 0;
    std::vector<Tedge *> inEdges;
    std::int32_t row = 0;
    std::int32_t storedOutEdgeField = 0;
    bool segmentJoint = false;
    TPosition2D position; // centre of the symbol, mm
};

// Gathers the node's time group among the document's nodes and has the document space it out.
void GroupVerticesByTime(Tvertex &node, TNetworkRowServices &document);

// The start and end node of each work in list order, each node added once.
void CollectWorkVertices(const std::vector<Tedge *> &edges, std::vector<Tvertex *> &vertices);

// Tvertex::ShiftTime on each listed node in order; a node listed twice moves twice.
void ShiftVertexTimes(const std::vector<Tvertex *> &vertices, double days);
