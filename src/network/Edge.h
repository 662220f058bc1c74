#pragma once

#include "model/WorkTimeData.h"
#include "network/EdgeGeometry.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TCellPrefix;
class TNetworkEditServices;
class TPrjCalendar;
class TLcTime;
class Tpertgra;
class Tvertex;
class Tworkdata;

// One work of the double-code network: an arrow from its start node to its end node.
// It owns its work record, its time-parameter label box and its sub-plan; the nodes,
// the next work of the start node's chain, the segments, the owner, the container
// and the member works belong to the document and are only pointed to.
class Tedge
{
public:
    Tedge();
    ~Tedge();
    Tedge(const Tedge &) = delete;
    Tedge &operator=(const Tedge &) = delete;

    // A new work that took Assign of the other one (it is linked to nothing).
    static std::unique_ptr<Tedge> Clone(const Tedge &other);
    // Copies everything but the nodes, the next outgoing work, the owner and the
    // geometry caches: whoever copies works into a network links them itself.
    void Assign(const Tedge &other);
    // Walks the remaining outgoing chain and the sub-plans; false for none.
    bool IsEqual(const Tedge *other) const;
    bool IsWorkDataEqual(const Tedge &other) const;

    // Nodes and links.
    Tvertex *GetStartVertex() const { return m_startVertex; }
    Tvertex *GetEndVertex() const { return m_endVertex; }
    void SetStartVertex(Tvertex *vertex) { m_startVertex = vertex; }
    void SetEndVertex(Tvertex *vertex) { m_endVertex = vertex; }
    void SetVertices(Tvertex *start, Tvertex *end);
    std::int32_t GetEndVertexNo() const { return m_endVertexNo; }
    void SetEndVertexNo(std::int32_t number) { m_endVertexNo = number; }
    Tedge *GetNextOutEdge() const { return m_nextOutEdge; }
    void SetNextOutEdge(Tedge *edge) { m_nextOutEdge = edge; }
    Tedge *GetNextSegment() const { return m_nextSegment; }
    void SetNextSegment(Tedge *edge) { m_nextSegment = edge; }
    bool ContinuesSegment() const { return m_continuesSegment; }
    void SetContinuesSegment(bool continues) { m_continuesSegment = continues; }
    bool IsSegmented() const { return m_continuesSegment || m_nextSegment != nullptr; }
    bool IsSegmentDisplaySeparate() const { return m_segmentDisplaySeparate; }
    Tedge *GetOwner() const { return m_owner; }
    void SetOwner(Tedge *owner) { m_owner = owner; }
    Tedge *GetContainer() const { return m_container; }
    bool HasMembers() const { return !m_members.empty(); }
    const std::vector<Tedge *> &GetMembers() const { return m_members; }

    // Record, label box, sub-plan.
    Tworkdata *GetWorkData() const { return m_workData.get(); }
    // Copies the record into the work's own one, made first when there is none.
    void SetWorkData(const Tworkdata &workData);
    TWorkTimeData &GetTimeData() { return m_timeData; }
    const TWorkTimeData &GetTimeData() const { return m_timeData; }
    Tpertgra *GetSubplan() const { return m_subplan.get(); }
    // Deletes the sub-plan; with a document, the sub-plan becomes a deep copy of it.
    void ReplaceSubplan(const Tpertgra *document);
    std::int32_t GetExpanded() const { return m_expanded; }
    // With a sub-plan, every work of it takes the value too.
    void SetExpanded(std::int32_t value, TNetworkEditServices &edits);
    TEdgeGeometry &GetGeometry() { return m_geometry; }
    const TEdgeGeometry &GetGeometry() const { return m_geometry; }

    // Row and simple accessors.
    std::int32_t GetRow() const { return m_row; }
    void SetRow(std::int32_t row) { m_row = row; }
    void ShiftRowFrom(std::int32_t firstRow, std::int32_t count);
    // y of the work's row in screen pixels.
    double GetRowY(const Tpertgra &document) const;
    std::int32_t GetOrderNo() const;
    void SetOrderNo(std::int32_t number);
    QString GetWorkName() const;
    void SetWorkName(const QString &name);
    QString GetKindText() const;
    QString GetQuantityUnit() const;
    // owner's full name .. container's full name .. name.
    QString GetFullName() const;
    bool IsCritical() const;

    // Kinds.
    bool IsDummy() const;
    bool IsMilestone() const;
    bool IsAuxiliary() const;
    bool IsSuspended() const;
    bool IsGap() const;
    // 0 real, 1 dummy, 2 milestone, 3 auxiliary, 4 suspended, 5 gap, 6 other.
    int GetKindCode() const;
    // Not a milestone, a dummy or an auxiliary work.
    bool IsPlainKind() const;
    // Some other work touches one of the two nodes.
    bool IsLinked() const;

    // Derived days (project days; 0 without a record).
    double GetStartDay() const;
    double GetDuration() const;
    double GetFinishDay() const;
    double GetEarliestStart() const;
    double GetLatestStart() const;
    double GetEarliestFinish() const;
    double GetLatestFinish() const;
    double GetTotalFloat() const;
    double GetFreeFloat() const;
    double GetChainFinishDay(bool followChain) const;
    double GetChainDuration(bool followChain, bool countGaps) const;
    double GetChainActualDuration(bool followChain, bool countGaps) const;

    // Dates through the given calendar.
    double GetStartDate(const TPrjCalendar &calendar) const;
    double GetFinishDate(const TPrjCalendar &calendar, bool followChain) const;
    double GetActualFinishDate(const TPrjCalendar &calendar, bool followChain) const;
    double GetEarliestStartDate(const TPrjCalendar &calendar) const;
    double GetEarliestFinishDate(const TPrjCalendar &calendar) const;
    double GetLatestStartDate(const TPrjCalendar &calendar) const;
    double GetLatestFinishDate(const TPrjCalendar &calendar) const;
    double GetStartDayOffset(const TPrjCalendar &calendar) const;
    double GetShownStartDate(const TPrjCalendar &calendar) const;
    double GetShownActualStartDate(const TPrjCalendar &calendar) const;
    double GetShownFinishDate(const TPrjCalendar &calendar) const;
    double GetShownActualFinishDate(const TPrjCalendar &calendar) const;
    double GetShownDuration(const TPrjCalendar &calendar, bool thisSegmentOnly) const;
    double GetShownActualDuration(const TPrjCalendar &calendar) const;

    // Raw setters: nothing else is adjusted, and nothing happens without a record.
    void AssignStartDay(double day);
    void AssignDuration(double days);
    // Latest start first, then earliest start, so the earliest wins when they cross.
    void AssignStartClamped(double day);
    void ClampStartToFloat();
    bool IsStartWithinFloat() const;

    // Setters that keep the network consistent.
    // False only for a negative duration.
    bool SetDuration(double duration, Tpertgra &document, bool takeSubplanSpan);
    bool SetStartDay(double day, Tpertgra &document);
    bool SetStartDate(const TLcTime &date, Tpertgra &document);
    // 1 accepted, 0 refused with the reason in `message`.
    int SetStartDateChecked(double date, Tpertgra &document, QString &message);
    bool SetStartAndDuration(double startDay, double duration, Tpertgra &document);
    bool CutToRemaining(Tpertgra &document);
    void UpdateEndVertexTime(Tpertgra &document);

    // Checks and kind changes.
    int CheckStartDay(double day, QString &message) const;
    bool HasParallelPath(Tpertgra &document) const;
    bool CanBeMilestone() const;
    int RecheckAuxiliary(Tpertgra &document);
    int ApplyEditedData(const Tworkdata &workData, double startDate, double duration, Tpertgra &document);
    int ApplyNewWorkData(const Tworkdata &workData, Tpertgra &document);
    int SwapWorkData(Tedge &other, Tpertgra &document);

    // Segments: a split work is a chain of works, each leaving the end node of the one
    // before; the nodes between them are segment joints.
    // The incoming work of the start node whose next segment this is; none unless this
    // work continues a segment and its start node is a joint.
    Tedge *GetPreviousSegment() const;
    // For a segmented work, the whole chain in order where this work is appended;
    // nothing for a work that is not segmented.
    void CollectSegments(std::vector<Tedge *> &out);
    void CollectSegmentsConst(std::vector<const Tedge *> &out) const;
    // Neither a milestone nor a dummy work, and no segment of a chain.
    bool IsPlainUnsegmented() const;
    // This work and every following segment.
    void SetSegmentDisplaySeparate(bool separate);
    // Shows the first refusal; the work is not changed.
    bool CanSplit() const;
    // This work keeps `firstDuration`; the rest goes to a new segment after it, which is
    // returned. None when the document refuses, or when the first part would not lie
    // within the work.
    Tedge *SplitAt(double firstDuration, Tpertgra &document, TNetworkEditServices &edits);
    void UnlinkNextSegment();
    void UnlinkPreviousSegment(const Tpertgra &document, const TNetworkEditServices &edits);
    void UnlinkSegments(const Tpertgra &document, const TNetworkEditServices &edits);
    // Only a work leaving this work's end node becomes its next segment.
    void RelinkSegment(Tedge *work);

    // Sub-plan: its works count their days from this work's start date.
    Tpertgra *GetOrCreateSubplan(Tpertgra &document);
    void SyncSubplanCalendar(const TPrjCalendar &calendar);
    double GetSubplanDuration() const;
    // Without a sub-plan (or with an empty one) the outputs are left alone.
    void GetSubplanDateRange(double &start, double &finish) const;
    bool HasSubplanWorks() const;
    void DeleteSubplan();
    // `document` holds this work.
    void LinkToOwner(Tedge *owner, Tpertgra &document);
    Tedge *AddCopyToSubplan(Tpertgra &document, const Tedge *work, TNetworkEditServices &edits);
    // None without a sub-plan.
    Tedge *AddWorkToSubplan(const Tworkdata &workData, Tpertgra &document, TNetworkEditServices &edits);
    void RenumberSubplan(int flag, TNetworkEditServices &edits);
    void RemoveCustomField(std::int32_t number);
    // Indentation and outline marker of the work-name column (kind 3); other kinds are left.
    void FillNameCellPrefix(std::int32_t columnKind, TCellPrefix &prefix, std::int32_t level) const;

    // Member works (member lists stay empty in every network built).
    bool IsMemberOf(const Tedge *other) const;
    bool IsMemberOfAny(const std::vector<Tedge *> &works) const;
    void RemoveMember(Tedge *work);
    void DeleteMembers(Tpertgra &document, TNetworkEditServices &edits);
    bool GetSpan(double &start, double &finish, bool followChain) const;
    void UpdateSpan(Tpertgra &document);
    void UpdateContainerSpans(Tpertgra &document);
    void UpdateSpanAndRecalc(Tpertgra &document);
    bool CanMoveMembers(Tpertgra &document) const;
    void MoveMembersTo(Tpertgra &document, double day);

private:
    // The tail shared by the start setters: members follow, the document is rebased.
    void FinishStartChange(Tpertgra &document);
    // Stores a new start and lets the end node follow when the finish crossed it;
    // false when the new finish lies exactly on the end node (nothing more to do).
    bool StoreStartAndFollow(double day, bool clamped, Tpertgra &document);
    void ShowStartRefusal(const QString &message) const;

    TEdgeGeometry m_geometry;
    Tvertex *m_endVertex = nullptr;
    std::int32_t m_endVertexNo = 0;
    Tvertex *m_startVertex = nullptr;
    Tedge *m_nextOutEdge = nullptr;
    Tedge *m_nextSegment = nullptr;
    bool m_continuesSegment = false;
    std::unique_ptr<Tworkdata> m_workData;
    std::int32_t m_row = 0;
    std::unique_ptr<Tpertgra> m_subplan;
    std::int32_t m_expanded = 1;
    TWorkTimeData m_timeData;
    bool m_segmentDisplaySeparate = false;
    Tedge *m_owner = nullptr;
    Tedge *m_container = nullptr;
    std::vector<Tedge *> m_members;
};
