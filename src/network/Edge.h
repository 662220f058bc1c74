#pragma once

#include "foundation/PertPosition.h"
#include "foundation/Rectdb.h"
#include "network/CalcViewLinks.h"
#include "model/WorkTimeData.h"
#include "network/EdgeGeometry.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class TAovVertex;
struct TAovBoxes;
class TCusPertTuli;
class TCellPrefix;
class TGanttBarServices;
class TGanttCell;
class TGanttEdgeRow;
class TGanttRowServices;
class TGanttRowsOfWorks;
class TListGanttEdgeRow;
struct TGanttlogPos;
class TGanttSet;
class TGanttShowData;
class TGanttgraStyle;
class TRecSource;
class TGanttRowStyle;
class TLcFont;
class TNetworkEditServices;
class TLcCanvas;
class TPertDrawMode;
class TPertgraSet;
class TPrjCalendar;
class TRecSource;
class TRecSource_dt;
class TResListdt;
class TLcTime;
class TEdgeDrawServices;
struct TIntRect;
struct TNetworkBounds;
struct TLegSpan;
class Tpertgra;
class Tvertex;
class Tworkdata;
class TSubplanBodyIo;
struct TEdgeStoredLinks;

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
    void SetStartVertex(Tvertex *vertex)
    {
        m_startVertex = vertex;
        calclinks::NoteChange();
    }
    void SetEndVertex(Tvertex *vertex)
    {
        m_endVertex = vertex;
        calclinks::NoteChange();
    }
    void SetVertices(Tvertex *start, Tvertex *end);
    std::int32_t GetEndVertexNo() const { return m_endVertexNo; }
    // Counts as a link change: the calculation view writes the numbers only where they changed.
    void SetEndVertexNo(std::int32_t number)
    {
        m_endVertexNo = number;
        calclinks::NoteChange();
    }
    Tedge *GetNextOutEdge() const { return m_nextOutEdge; }
    void SetNextOutEdge(Tedge *edge)
    {
        m_nextOutEdge = edge;
        calclinks::NoteChange();
    }
    Tedge *GetNextSegment() const { return m_rareLinks ? m_rareLinks->nextSegment : nullptr; }
    void SetNextSegment(Tedge *edge)
    {
        if (edge || m_rareLinks)
            RareLinks().nextSegment = edge;
    }
    bool ContinuesSegment() const { return m_continuesSegment; }
    void SetContinuesSegment(bool continues) { m_continuesSegment = continues; }
    bool IsSegmented() const { return m_continuesSegment || GetNextSegment() != nullptr; }
    bool IsSegmentDisplaySeparate() const { return m_segmentDisplaySeparate; }
    Tedge *GetOwner() const { return m_rareLinks ? m_rareLinks->owner : nullptr; }
    void SetOwner(Tedge *owner)
    {
        if (owner || m_rareLinks)
            RareLinks().owner = owner;
    }
    Tedge *GetContainer() const { return m_rareLinks ? m_rareLinks->container : nullptr; }
    bool HasMembers() const { return !GetMembers().empty(); }
    const std::vector<Tedge *> &GetMembers() const;

    // Kept by the document that stores the work (Tpertgra::LinkEdge and TakeEdge).
    std::int32_t GetStorePlace() const { return m_storePlace; }
    void SetStorePlace(std::int32_t place) { m_storePlace = place; }

    // Record, label box, sub-plan.
    Tworkdata *GetWorkData() const { return m_workData.get(); }
    // Copies the record into the work's own one, made first when there is none.
    void SetWorkData(const Tworkdata &workData);
    // The label box and the geometry are kept apart and made the first time they
    // are asked for to be changed; until then the const accessors read the defaults.
    TWorkTimeData &GetTimeData();
    const TWorkTimeData &GetTimeData() const;
    Tpertgra *GetSubplan() const { return m_subplan.get(); }
    // Deletes the sub-plan; with a document, the sub-plan becomes a deep copy of it.
    void ReplaceSubplan(const Tpertgra *document);
    std::int32_t GetExpanded() const { return m_expanded; }
    // With a sub-plan, every work of it takes the value too.
    void SetExpanded(std::int32_t value, TNetworkEditServices &edits);
    TEdgeGeometry &GetGeometry();
    const TEdgeGeometry &GetGeometry() const;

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
    // The work's own outline flag alone; SetExpanded carries it into the sub-plan.
    void AssignExpanded(std::int32_t value) { m_expanded = value; }

    // Kinds.
    bool IsDummy() const;
    bool IsMilestone() const;
    // Milestones, dummy works and the pieces of a segmented work hold no sub-plan.
    bool CanHaveChildWorks() const { return !IsMilestone() && !IsDummy() && !IsSegmented(); }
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

    // Setters that keep the network consistent. Those that take the document wait
    // for its running geometry pass first, which reads the works and nodes they change.
    // False only for a negative duration.
    bool SetDuration(double duration, Tpertgra &document, bool takeSubplanSpan);
    bool SetStartDay(double day, Tpertgra &document);
    bool SetStartDate(const TLcTime &date, Tpertgra &document);
    // 1 accepted, 0 refused with the reason in `message`.
    int SetStartDateChecked(double date, Tpertgra &document, QString &message);
    bool SetStartAndDuration(double startDay, double duration, Tpertgra &document);
    bool CutToRemaining(Tpertgra &document);
    // Each work cut to its remaining part as CutToRemaining cuts them one after the
    // other: in one pass where the project lies at its earliest times and nothing
    // but works and nodes follows a cut.
    static void CutToRemaining(const std::vector<Tedge *> &works, Tpertgra &document);
    void UpdateEndVertexTime(Tpertgra &document);
    // Every outgoing work of the node starts at its date through the checked start
    // setter, and each end node whose time that moves follows in turn, depth first as
    // the setter would call itself, on a stack of its own: a long network cannot
    // exhaust the call stack.
    static void StartWorksAfter(Tvertex &node, Tpertgra &document);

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
    // This work and the segments after it, in chain order. Every walk along the next
    // segments goes through here: a damaged chain that comes back to one of its
    // segments ends there.
    std::vector<Tedge *> GetSegmentsFromHere();
    std::vector<const Tedge *> GetSegmentsFromHere() const;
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
    // After reading or copying: ResolveSegmentLinks with the next segment the work
    // has, or the next-segment mark its record was read with.
    void RelinkSegment();

    // Sub-plan: its works count their days from this work's start date.
    Tpertgra *GetOrCreateSubplan(Tpertgra &document);
    void SyncSubplanCalendar(const TPrjCalendar &calendar);
    double GetSubplanDuration() const;
    // Without a sub-plan (or with an empty one) the outputs are left alone.
    void GetSubplanDateRange(double &start, double &finish) const;
    bool HasSubplanWorks() const;
    // The sub-plan keeps what is left after its first `doneDays`: its works without a
    // finish ratio of their own are done, in progress or not started by that day.
    void CutSubplanAfter(double doneDays, const TPrjCalendar &calendar);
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
    // The work becomes a member of this container; a work already listed stays once.
    void AddMember(Tedge *work);
    void RemoveMember(Tedge *work);
    void DeleteMembers(Tpertgra &document, TNetworkEditServices &edits);
    bool GetSpan(double &start, double &finish, bool followChain) const;
    void UpdateSpan(Tpertgra &document);
    void UpdateContainerSpans(Tpertgra &document);
    void UpdateSpanAndRecalc(Tpertgra &document);
    bool CanMoveMembers(Tpertgra &document) const;
    void MoveMembersTo(Tpertgra &document, double day);

    // Work lists, order lists and the single-code box (EdgeLists.cpp).
    // False for a work that continues a previous segment.
    bool HasKindIn(const std::vector<QString> &kindTexts) const;
    // Without a display range every work is in it; with one, the part of the work
    // inside the range must last some time.
    bool IsInDisplayRange(const TPrjCalendar &calendar) const;
    bool HasName(const QString &text) const;
    // The first node carrying the stored end-node number; false, and the end node
    // kept, when none does.
    bool ResolveEndVertex(const std::vector<Tvertex *> &vertices);
    // The work's box, made when missing, linked to the boxes of the works that follow
    // once dummies are looked through.
    TAovVertex *BuildAovVertex(TAovBoxes &boxes) const;
    // The other work starts at or after this one's end node.
    bool Precedes(const Tedge &other) const;
    // -1, 0 or 1; starts equal to 8 decimals compare equal.
    int CompareStartDay(const Tedge &other) const;
    std::vector<Tedge *> CollectNextWorksOfKinds(const std::vector<QString> &kindTexts) const;
    // Before the first work of a greater number; equal numbers keep insertion order.
    void InsertByOrderNo(std::list<Tedge *> &order);
    void InsertByOrderNoKey(std::list<Tedge *> &order, std::int32_t key);
    // A new work goes after the works around it; a work already listed stays put.
    void PlaceInOrderList(std::list<Tedge *> &order);

    // Grouping and display accessors (EdgeGrouping.cpp). The recursive forms carry on
    // into the works of the sub-plan at every depth.
    QString GetGroupText() const;
    void RenameGroup(const QString &oldText, const QString &newText, bool recursive);
    // Whether this work matched; always false once the sub-plan was visited.
    bool SetGroupOrder(const QString &text, std::int32_t number, bool recursive);
    void SetGroup(std::int32_t number, const QString &text, bool recursive);
    // The custom-information cell of that number, looked up in the texts: a match puts
    // the work in group (place counted from 1) with an empty group text.
    void AssignGroupFromColumn(int columnNumber, const std::vector<QString> &texts, bool recursive);
    // Font and text colours of the work's Gantt table row: the own bar style's when the
    // work has one, else the row style's.
    void GetGanttTextStyle(
        const TGanttRowStyle &rowStyle, TLcFont &font, std::int32_t &valueA, std::int32_t &valueB) const;
    void ApplyTimeDataShowMode(const TTimeDataShowMode &mode);
    double GetGanttRowHeight() const;
    void SetGanttRowHeight(double height);
    // The work's record in the graph block (see EdgeFile.h): version 5 written,
    // every version read into a newly constructed work. The readers return the
    // stored links, which the document resolves after the whole block.
    void WriteRecord(ByteWriter &out, const TSubplanBodyIo &body) const;
    void WriteSubplan(ByteWriter &out, const TSubplanBodyIo &body) const;
    TEdgeStoredLinks ReadRecord(ByteReader &in, TSubplanBodyIo &body);
    void ReadSubplan(ByteReader &in, TSubplanBodyIo &body);
    // The record of the oldest project files, which carry a format number instead.
    TEdgeStoredLinks ReadLegacyRecord(ByteReader &in, double formatNumber);
    // The one after-read routine of segment links: a start node without incoming
    // works ends the segment chain before, an end node without outgoing works the
    // chain after; a stored next segment becomes the first work leaving the end node
    // that continues a segment, or none. The record's read mark is used up.
    void ResolveSegmentLinks(bool storedNextSegment);

    // ---- Resource use and quantities (EdgeResources.cpp) ----
    // Each operation that reaches a sub-plan goes on into its works with a copy of the
    // calendar that starts at this work's start date.

    // Date mode 0 planned, 1 earliest, 2 latest dates: the "gcl" segment of the
    // planned quantity, then the sub-plan's.
    void CollectPlannedUsage(const TPrjCalendar &calendar, int dateMode, TResListdt &series) const;
    // One "trueyield" segment per completed-quantity entry, then the sub-plan's.
    void CollectActualUsage(const TPrjCalendar &calendar, TResListdt &series) const;
    // The segment of the key's resource when the work uses it; the sub-plan is asked either way.
    void CollectSourceUsage(const TPrjCalendar &calendar, TResListdt &series, const TRecSource_dt &key) const;
    // The use between the two dates by this work (unless it is `excluded`) and its
    // sub-plan's works; the sub-plan keeps the calendar it was given for this.
    double SumResourceUsage(
        const TRecSource &resource, double fromDate, double toDate, const TPrjCalendar &calendar, const Tedge *excluded);
    // Appends the resources of the work and of its sub-plan, each name once.
    void CollectResources(std::vector<TRecSource> &resources) const;
    // The entered quantity of the line with the key's name; 0.0 without one.
    double GetResourceQuantity(const TRecSource &key) const;
    // Dummy and auxiliary works keep their duration; a work with a sub-plan keeps its span.
    void SetDurationFromQuantity(Tpertgra &document);
    // The sub-plan's works take this work's planned quantity through their formulas.
    void UpdateSubplanQuantities();
    // ---- end of resource use ----

    // ---- Network geometry, labels, legs and the milestone box ----
    // `document` answers for the settings, coordinates and colours of the owning
    // document; layout measures on its text metrics. Screen pixels unless said.

    // Label layout.
    double GetLineWidth(const TEdgeDrawServices &document) const;
    void GetNodeSpan(const TPertgraSet &settings, bool followChain, double &x1, double &x2) const;
    void GetLabelSpan(const TPertgraSet &settings, TLcCanvas *metrics, std::int32_t namePosition, bool followChain,
        double &x1, double &x2) const;
    // 0 left, 1 centre, 2 right.
    int GetNameAlignment() const;
    double GetNameBaseline(const TEdgeDrawServices &document, double topOrigin) const;
    // The rectangle in screen pixels.
    QStringList LayoutNameLines(const TEdgeDrawServices &document, double topOrigin, TRectdb &rect) const;
    // The rectangle in millimetres.
    QStringList LayoutNameLabel(const TEdgeDrawServices &document, double topOrigin, TRectdb &rect) const;
    void UpdateNameLabel(const TEdgeDrawServices &document, double topOrigin);
    // Laid out afresh with the document's present top origin, truncated.
    TIntRect GetNameLabelRect(const TEdgeDrawServices &document) const;
    // Stores a dragged label relative to the start node's x and the row's y.
    void StoreFreeNameRect(double rowY, const TPosition2D &corner1, const TPosition2D &corner2);
    // The free name rectangle placed at a row y.
    void GetStoredLabelRect(double rowY, TPosition2D &topLeft, TPosition2D &bottomRight) const;
    // Device pixels.
    TIntRect GetDurationLabelRect(double baseline, const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    void SelectNameFont(TLcCanvas *canvas, const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    void DrawNameLabel(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void FillTimeDataBox(TWorkTimeData &box, const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawTimeDataBox(TWorkTimeData &box, const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawTimeDataLeader(
        const TWorkTimeData &box, const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    TPosition2D GetLineMidpointDevice(const TPertDrawMode &mode) const;

    // Milestone box: corners in millimetres, smaller first.
    void GetMilestoneBox(TPosition2D &smaller, TPosition2D &larger, QStringList &lines, double topOrigin,
        const TPertgraSet &settings, TLcCanvas *metrics) const;
    void DrawMilestone(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    // The box laid out at the document's top origin on its text metrics.
    void GetMilestoneBoxAt(const TEdgeDrawServices &document, TPosition2D &smaller, TPosition2D &larger) const;

    // Line geometry.
    void UpdateGeometry(const TEdgeDrawServices &document, double topOrigin);
    // The line points and the legs' ends, without the name label or the legs' cuts.
    void UpdateLines(const TEdgeDrawServices &document, double topOrigin);
    // Empties the name label and the cut legs, which only the network's drawing reads.
    void ClearLabelAndLegCuts();
    void ComputeLogicPoints(const TEdgeDrawServices &document, double topOrigin);
    void ComputeTimePoints(const TEdgeDrawServices &document, double topOrigin);
    // P0 at the start day on the lower edge, P1 at the chain's finish on the upper edge (mm).
    void ComputeSlopeLine(const TEdgeDrawServices &document, double leftOriginMm, double lowerY, double upperY);
    void GetLinePoints(TPosition2D &p2, TPosition2D &p3, TPosition2D &p4, TPosition2D &p5) const;
    void GetLinePointsDevice(
        const TPertDrawMode &mode, TPosition2D &p2, TPosition2D &p3, TPosition2D &p4, TPosition2D &p5) const;
    TPosition2D GetLineStartPixels() const;
    TPosition2D GetLineEndPixels() const;
    TPosition2D GetLineStartDevice(const TPertDrawMode &mode) const;
    TPosition2D GetLineEndDevice(const TPertDrawMode &mode) const;
    // Closed bounds: touching counts.
    bool TouchesRect(int left, int top, int right, int bottom, const TEdgeDrawServices &document) const;
    // Ordered bounds of all TouchesRect tests: a rectangle it touches meets them.
    TIntRect GetTouchBounds(const TEdgeDrawServices &document) const;
    // The rectangles TouchesRect tests, the three legs and then a milestone's box
    // (corners as laid out, unordered); returns how many.
    std::size_t GetTouchRects(const TEdgeDrawServices &document, std::array<TIntRect, 4> &rects) const;
    TIntRect GetLegsBoundsDevice(const TPertDrawMode &mode) const;
    bool IsCrossRowDummy() const;

    // Legs.
    void ComputeStartLeg(const TEdgeDrawServices &document);
    // A milestone's end leg takes the corner of its box laid out at `topOrigin`.
    void ComputeEndLeg(const TEdgeDrawServices &document, double topOrigin);
    // The legs as cut: the rows they span and their ends.
    TLegSpan GetStartLegSpan() const;
    TLegSpan GetEndLegSpan() const;
    void CutStartLeg(const TEdgeDrawServices &document);
    void CutEndLeg(const TEdgeDrawServices &document);
    void DrawStartLeg(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawEndLeg(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawLegs(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;

    // Arrow drawing (EdgePen.cpp, EdgeDraw.cpp): device pixels on the context's canvas.
    // The pen of the work's line, legs and arrowhead; ApplyOwnStyle is its last step.
    void SetWorkPen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void ApplyOwnStyle(const TPertDrawMode &mode) const;
    // Start and end x of the horizontal line, screen pixels, kept clear of the legs.
    void GetLineSpan(double &x1, double &x2, const TPertgraSet &settings) const;
    void DrawLine(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawDummyLine(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawRestSpans(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    void DrawFloatLines(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawFloatWave(
        const TPertDrawMode &mode, const TEdgeDrawServices &document, int x1, int y1, int x2, int y2) const;
    // The inner line of a critical double line: line width less 2 pixels, mm.
    double GetInnerLineWidthMm(const TEdgeDrawServices &document) const;
    void SetInnerLinePen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawArrowhead(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void DrawSlopeLine(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    void SetSlopePen(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    TCusPertTuli GetLegendStyle(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;

    // Drawing sequence in the network views (EdgeNetworkDraw.cpp): pass 0 the work
    // itself, pass 1 its legs with the arrowhead, any other pass nothing.
    void DrawNetworkLayer(const TEdgeDrawServices &document, const TPertDrawMode &mode, int pass) const;
    void DrawInNetwork(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    void DrawCriticalDoubleLine(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    void DrawDurationLabel(const TPertDrawMode &mode, const TEdgeDrawServices &document) const;
    // The duration text and its rectangle with the name font selected; false when none is written.
    bool GetDurationLabel(
        const TEdgeDrawServices &document, const TPertDrawMode &mode, QString &text, TIntRect &rect) const;
    // Device pixels covering everything the work draws in the network: line, legs,
    // arrowhead, labels, duration text, time box and a milestone's box.
    TIntRect GetNetworkBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    // The same without the legs and the nodes they reach: all that the work draws
    // along its row (its line, waves, rest marks and labels), which is all that a
    // work other than a dummy or a milestone draws beside its legs.
    TIntRect GetRowBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    // Both of the above, the texts measured once.
    TNetworkBounds GetNetworkAndRowBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode) const;
    // The focus frame of a selected work, moved down by `yOffset` device pixels.
    void DrawNetworkSelection(const TEdgeDrawServices &document, double yOffset, const TPertDrawMode &mode) const;

    // Row occupancy (EdgeRows.cpp), screen pixels. Bounds modes: 0 both ends closed,
    // 1 the range's start open, 2 its end open, 3 both open.
    // The nodes' x; a milestone's line span.
    void GetXExtent(double &x0, double &x1, const TPertgraSet &settings) const;
    bool OccupiesRowRange(
        double fromX, double toX, double row, const TEdgeDrawServices &document, int boundsMode) const;
    // What the work takes of its row in the tests above: the nodes' x, a milestone's box.
    void GetOccupiedXSpan(const TEdgeDrawServices &document, double &xs, double &xe) const;
    // Left to right is the x range, top to bottom the rows (inclusive).
    bool OccupiesRect(const TRectdb &rect, const TEdgeDrawServices &document, int boundsMode) const;
    bool IsSpanOccupiedOnRow(std::int32_t row, const TEdgeDrawServices &document) const;
    bool CoversXOnRow(double x, std::int32_t row, const Tedge *other) const;
    // `nodes` in number order.
    bool HasLineJoinOnRow(
        std::int32_t row, const std::vector<Tvertex *> &nodes, const TEdgeDrawServices &document) const;
    bool LineStartsAtOnRow(double x, std::int32_t row, const TEdgeDrawServices &document) const;
    bool HasNodeInSpanOnRow(std::int32_t row, const TEdgeDrawServices &document) const;
    bool HasNodeAtEndsOnRow(std::int32_t row, const TEdgeDrawServices &document) const;
    bool CanStartNodeTakeRow(std::int32_t row, const TEdgeDrawServices &document) const;
    bool CanEndNodeTakeRow(std::int32_t row, const TEdgeDrawServices &document) const;
    bool PullStartNodeToRow(const TEdgeDrawServices &document);
    bool PullEndNodeToRow();
    // The selection frame of the work, or of each segment of its chain.
    void DrawSelectionChain(const TEdgeDrawServices &document, double yOffset, const TPertDrawMode &mode) const;

    // Hit tests (EdgeHitTest.cpp), screen pixels. Line tests answer 'f', 'm' or 'b'
    // for the first, middle or last third and 'n' for a miss.
    char HitTestArrow(const TPosition2D &point, const TEdgeDrawServices &document) const;
    char HitTestDummy(int px, int py, const TEdgeDrawServices &document) const;
    char HitTestMilestone(int px, int py, const TEdgeDrawServices &document) const;
    // "front" or "back" with the point's x moved onto that leg; empty for a miss.
    QString HitTestLeg(TPosition2D &point) const;
    // 1 inside the name label, -1 otherwise.
    int HitTestNameLabel(const TPosition2D &point, const TEdgeDrawServices &document) const;
    // The id of the label-moving tool (43) over the name label, -1 otherwise.
    int HitTestNameLabelCode(const TPosition2D &point, const TEdgeDrawServices &document) const;
    // 1 on the label's left edge, 2 on its right edge, -1 elsewhere; the left wins.
    int HitTestNameLabelEdge(const TPosition2D &point, const TEdgeDrawServices &document, double tolerance) const;
    // ---- end of network geometry ----

    // ---- Gantt bars (EdgeGantt.cpp) and table column values (EdgeColumnText.cpp) ----
    // Screen pixels unless said; x0 is the x of day 0 of the Gantt time axis; `side`
    // is the segment side of the row (0, or -1 and +1 along a split work).

    // The critical or ordinary style of the level, then milestone, suspended or gap,
    // and over all of them the work's own style.
    void GetGanttBarStyle(const TGanttSet &settings, int level, TGanttgraStyle &style) const;
    double GetGanttBarHeight(int level, const TGanttSet &settings) const;
    void SelectGanttBarPenBrush(
        const TGanttBarServices &document, const TGanttgraStyle &style, const TPertDrawMode &mode) const;
    void GetGanttBarXRange(
        const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, double &x1, double &x2) const;
    double GetGanttBarTop(
        const TGanttSet &settings, const TGanttEdgeRow &row, bool actual, int side, const TPertDrawMode &mode) const;
    void GetGanttBarRect(const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, int side,
        const TPertDrawMode &mode, TPosition2D &topLeft, TPosition2D &bottomRight) const;
    void GetGanttActualXRange(
        const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, double &x1, double &x2) const;
    void GetGanttActualBarRect(const TGanttBarServices &document, const TGanttEdgeRow &row, double x0, int side,
        const TPertDrawMode &mode, TPosition2D &topLeft, TPosition2D &bottomRight) const;
    double GetGanttProgressX(const TGanttBarServices &document, const TGanttEdgeRow &row, double x0) const;
    // Millimetres: one line of bar text in the font; 0 for an empty list.
    static double GetBarTextHeight(
        const std::vector<TGanttShowData> &list, const TLcFont &font, const TPertDrawMode &mode);
    // One segment; with a display date range set, clipped to the row's strip from
    // `clipCornerMm` to `rightMm`. `x0Mm` in millimetres.
    void DrawGanttBar(const TGanttBarServices &document, const TGanttEdgeRow &row, int side,
        const TPosition2D &clipCornerMm, double x0Mm, double rightMm, const TPertDrawMode &mode) const;
    void PaintGanttBar(const TGanttBarServices &document, const TGanttEdgeRow &row, int side, double x0,
        const TPertDrawMode &mode) const;
    void DrawGanttBarShape(const TGanttgraStyle &style, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        const TPertDrawMode &mode) const;
    // Only rest periods strictly inside the bar.
    void DrawGanttBarRestGaps(const TGanttBarServices &document, const TPosition2D &topLeft,
        const TPosition2D &bottomRight, std::int32_t penColor, const TPertDrawMode &mode) const;
    // Only for a work using the resource of the resource chart.
    void DrawGanttResourceHighlight(const TGanttBarServices &document, const TPosition2D &topLeft,
        const TPosition2D &bottomRight, const TPertDrawMode &mode) const;
    // The daily completed quantities in the band above the bar, whose top is `barTopMm`.
    void DrawActualYieldMarks(
        const TGanttBarServices &document, const TGanttEdgeRow &row, double barTopMm, const TPertDrawMode &mode) const;
    void DrawGanttSelection(const TGanttBarServices &document, const TGanttEdgeRow &row, int side, double x0,
        const TPertDrawMode &mode) const;
    // By the resource's name.
    bool UsesResource(const TRecSource &resource) const;

    // The text of a table column for the planned line or the actual line.
    QString GetColumnText(const TGanttShowData &column, bool actualLine, const TPrjCalendar &calendar) const;
    // A zero-length work after other works: its day is the day they finish.
    bool MarksEndOfWorks() const;
    // A child row's number column reads the parent's number, "." and its own.
    QString GetNumberedColumnText(
        const TGanttShowData &column, const QString &prefix, bool actualLine, const TPrjCalendar &calendar) const;
    QString GetCustomInfoText(const TGanttShowData &column) const;
    // From 0 to 1, within the calendar's display date range when one is set.
    double GetShownFinishRatio(const TPrjCalendar &calendar, bool wholeChain) const;
    // The planned quantity with the total of the sub-plan's works.
    double GetQuantityWithSubplan() const;
    // Stores a column read from a spreadsheet into the work.
    void SetColumnValue(Tpertgra &document, const TGanttShowData &column);
    // ---- end of Gantt bars and column values ----

    // ---- Gantt bar texts (EdgeGanttTexts.cpp) ----
    // Bar corners in screen pixels, the chart's right edge in millimetres. The five
    // slots are written right, above, below, left, inside.
    void DrawGanttBarTexts(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
        const TPertDrawMode &mode) const;
    void DrawBarTextLeft(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
        const TPertDrawMode &mode) const;
    void DrawBarTextAbove(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
        const TPertDrawMode &mode) const;
    void DrawBarTextRight(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
        const TPertDrawMode &mode) const;
    void DrawBarTextBelow(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
        const TPertDrawMode &mode) const;
    void DrawBarTextInside(const TGanttEdgeRow &row, const TPosition2D &topLeft, const TPosition2D &bottomRight,
        double rightEdgeMm, const TGanttBarServices &document, const TGanttSet &settings,
        const TPertDrawMode &mode) const;
    // The planned values of the listed columns joined by ","; empty values add nothing.
    QString JoinColumnTexts(
        const std::vector<TGanttShowData> &list, const QString &prefix, const TPrjCalendar &calendar) const;
    // The text of a slot (0 left to 4 inside) for this work in the row.
    QString GetBarSlotText(
        int slot, const TGanttEdgeRow &row, const TGanttBarServices &document, const TGanttSet &settings) const;

    // ---- Gantt rows, cells and links (EdgeGanttRows.cpp) ----
    // `counter` numbers the visited works in pre-order over the whole build; rows are
    // added for numbers from `first` to `last` (-1: no limit). Returns the height added.
    double AddGanttRowsOfWork(const TGanttRowServices &document, const TPrjCalendar &calendar, int parentLevel,
        const QString &prefix, const TPosition2D &position, TListGanttEdgeRow &rows, int &counter, int first,
        int last, bool twoLines, bool expand);
    double AddSubplanGanttRows(const TGanttRowServices &document, const TPrjCalendar &calendar, int parentLevel,
        const QString &prefix, const TPosition2D &position, TListGanttEdgeRow &rows, int &counter, int first,
        int last, bool twoLines, bool expand);
    std::unique_ptr<TGanttEdgeRow> CreateGanttRow(const TGanttRowServices &document, const TPrjCalendar &calendar,
        int parentLevel, const QString &prefix, const TPosition2D &position, bool twoLines, int counter);
    void FillGanttRow(TGanttEdgeRow &row, const TGanttRowServices &document, const TPrjCalendar &calendar,
        const QString &prefix, bool twoLines, int counter) const;
    // Line 0 the planned values, 1 the actual ones; one cell per column from `position`.
    std::vector<TGanttCell> BuildGanttCells(const TGanttEdgeRow &row, const TGanttRowServices &document,
        const TPrjCalendar &calendar, const QString &prefix, int line, const TPosition2D &position,
        int counter) const;
    TGanttCell CreateGanttCell(const TGanttEdgeRow &row, const TGanttShowData &column,
        const TGanttRowServices &document, const TPrjCalendar &calendar, const QString &prefix, int line,
        const TPosition2D &point, int counter) const;
    void FillGanttCell(TGanttCell &cell, const TGanttEdgeRow &row, const TGanttShowData &column,
        const TPrjCalendar &calendar, const QString &prefix, int line, const TPosition2D &point,
        int counter) const;
    // One link per successor of the Gantt work classes that has a row.
    std::vector<TGanttlogPos> GetGanttLinks(const TListGanttEdgeRow &rows, const TGanttSet &settings);
    std::vector<TGanttlogPos> GetGanttLinks(const TGanttRowsOfWorks &rows, const TGanttSet &settings);
    // Whether this work (or a work of its sub-plan) uses the segment's resource
    // during the segment; `date` then gets that work's start date.
    bool UsesResourceInPeriod(const TRecSource_dt &segment, double &date, const TPrjCalendar &calendar) const;
    // ---- end of Gantt rows ----

private:
    // The tail shared by the start setters: members follow, the document is rebased.
    void FinishStartChange(Tpertgra &document);
    // What the checked start setter leaves once the start is stored or refused:
    // nothing more, the tail, the tail after its source node moved, or the end
    // node's turn and then the tail.
    enum class TStartStep : std::uint8_t { Done, Finish, FinishAfterMove, EndNode };
    TStartStep StoreCheckedStart(double date, Tpertgra &document, QString &message, int &result);
    // Stores a new start and lets the end node follow when the finish crossed it;
    // false when the new finish lies exactly on the end node (nothing more to do).
    bool StoreStartAndFollow(double day, bool clamped, Tpertgra &document);
    void ShowStartRefusal(const QString &message) const;
    // The record, made when the work has none. A new record counts as a link change
    // (CalcViewLinks.h): the calculation view keeps links to the records.
    Tworkdata &EnsureWorkData();
    TIntRect NetworkBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode, bool withLegs) const;
    // The line's points (with the legs' and the nodes' they reach, or without), its
    // span and what stands out of them, device pixels.
    TIntRect LineBoundsDevice(const TEdgeDrawServices &document, const TPertDrawMode &mode, bool withLegs) const;
    // `bounds` widened by the labels, the duration text, the time box and a milestone's box.
    TIntRect UniteLabelBoundsDevice(
        TIntRect bounds, const TEdgeDrawServices &document, const TPertDrawMode &mode) const;

    // The fields the network calculation reads come first, so that a work's links,
    // record and numbers share one cache line.
    Tvertex *m_startVertex = nullptr;
    Tvertex *m_endVertex = nullptr;
    Tedge *m_nextOutEdge = nullptr;
    std::unique_ptr<Tworkdata> m_workData;
    std::int32_t m_endVertexNo = 0;
    std::int32_t m_row = 0;
    std::int32_t m_expanded = 1;
    // Place in the owning document's work store; -1 while no document holds it.
    std::int32_t m_storePlace = -1;
    // The record's next-segment mark, kept from reading until the links are resolved.
    bool m_storedNextSegment = false;
    bool m_continuesSegment = false;
    bool m_segmentDisplaySeparate = false;
    std::unique_ptr<Tpertgra> m_subplan;
    // The links a work of a plain network leaves empty: its next segment, the work
    // whose sub-plan holds it, its container and member works. Made when one is set.
    struct TRareLinks
    {
        Tedge *nextSegment = nullptr;
        Tedge *owner = nullptr;
        Tedge *container = nullptr;
        std::vector<Tedge *> members;
    };
    std::unique_ptr<TRareLinks> m_rareLinks;
    TRareLinks &RareLinks();
    // Made when first set (see GetTimeData and GetGeometry).
    std::unique_ptr<TWorkTimeData> m_timeData;
    std::unique_ptr<TEdgeGeometry> m_geometry;
};

// CollectResources of each work in vector order.
void CollectResourcesOfWorks(const std::vector<Tedge *> &works, std::vector<TRecSource> &resources);
