#pragma once

#include "foundation/PertPosition.h"
#include "platform/Bytes.h"
#include "platform/LcCanvas.h"

#include <cstdint>
#include <memory>
#include <vector>

class TNetworkEditServices;
class TNodeDrawServices;
class TPertDrawMode;
class TPertgraSet;
class TPrjCalendar;
class Tedge;
class Tpertgra;

// A node (event) of the network. The document owns the nodes; a node points to the
// first of its outgoing works and lists its incoming works, and owns none of them.
// The document and the editing tools read and write the members directly where no
// operation says otherwise.
class Tvertex
{
public:
    Tvertex() = default;
    // Copies the node's own values; the copy starts unlinked (no works in or out)
    // and with earliest and latest time 0, since whoever copies a network re-links it.
    Tvertex(const Tvertex &other);
    Tvertex &operator=(const Tvertex &) = delete;
    ~Tvertex();

    std::unique_ptr<Tvertex> Clone() const;
    // Node times are compared to the millisecond; the outgoing works by the works'
    // own comparison along their chain. Earliest and latest time, position and the
    // incoming list are left out.
    bool IsEqual(const Tvertex &other, const TNodeDrawServices &services) const;

    // Time and calendar.
    double GetTime() const { return time; }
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
    void SetFirstOutEdge(Tedge *edge) { firstOutEdge = edge; }
    void SetInDegree(std::int32_t degree) { inDegree = degree; }
    void SetOutDegree(std::int32_t degree) { outDegree = degree; }
    bool IsIsolated() const { return firstOutEdge == nullptr && inDegree == 0; }
    void ClearInEdges() { inEdges.clear(); }
    void AddInEdge(Tedge *edge) { inEdges.push_back(edge); }
    std::vector<Tedge *> GetInEdges() const { return inEdges; }
    bool HasNoDateLabel() const { return segmentJoint; }
    void SetNoDateLabel(bool joint) { segmentJoint = joint; }

    // Rows and positions; positions are exchanged in screen pixels and kept in mm.
    std::int32_t GetRow() const { return row; }
    void SetRow(std::int32_t nodeRow) { row = nodeRow; }
    TPosition2D GetPosition() const;
    void SetPosition(double x, double y);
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
    bool IsDrawn(const TNodeDrawServices &document) const;
    bool HasOutgoingMilestone(const TNodeDrawServices &document) const;
    // An incoming milestone that ends at this node.
    bool HasIncomingMilestone(const TNodeDrawServices &document) const;
    // Draws the symbol, its number and its date label when the node's x lies
    // between the two bounds (millimetres, both included).
    void Draw(const TPertDrawMode &mode, const TNodeDrawServices &document, double lowestX, double highestX) const;
    void DrawDateLabel(const TPertDrawMode &mode, const TNodeDrawServices &document) const;
    // The symbol's rectangle in screen pixels.
    TIntRect GetBox(const TPertgraSet &settings) const;
    // Overlapping or touching.
    bool BoxIntersects(const TPertgraSet &settings, const TIntRect &rect) const;

    // The node record: version 5 written, every older version read.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // The record of the oldest project files, without a version.
    void LoadOldFromFile(ByteReader &in);
    // The first-outgoing-work field of the record read last: when it is not 0, the
    // records of the node's outgoing works follow in the file.
    std::int32_t GetStoredOutEdgeField() const { return storedOutEdgeField; }

    double earliestTime = 0.0;
    double latestTime = 0.0;
    double time = 0.0; // project days
    bool critical = false;
    TPosition2D position; // centre of the symbol, mm
    std::vector<Tedge *> inEdges;
    std::int32_t countNumber = 0;
    std::int32_t number = 0;
    std::int32_t row = 0;
    double xOffset = 0.0; // screen pixels
    std::int32_t inDegree = 0;
    std::int32_t outDegree = 0;
    Tedge *firstOutEdge = nullptr;
    bool segmentJoint = false;

private:
    // Versions 0 to 2 and the oldest records share one layout.
    void LoadEarlyLayout(ByteReader &in);

    std::int32_t storedOutEdgeField = 0;
};

// Tvertex::ShiftTime on each listed node in order; a node listed twice moves twice.
void ShiftVertexTimes(const std::vector<Tvertex *> &vertices, double days);
