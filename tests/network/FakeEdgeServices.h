/*
 * Stands in for the drawing and row services, so that geometry code can run on a small network
 * with predictable numbers. Row queries walk the nodes and the chains of works leaving them, so
 * they see each edit at once. Scales, colours, spans and leg crossings come from constants or from
 * public fields that a test sets beforehand. What the code under test requested can be read
 * afterwards from log and placed, and from the network itself.
 */
#pragma once

#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/DurInterval.h"
#include "network/NetworkRowServices.h"
#include "platform/RecordingCanvas.h"

#include <QStringList>

#include <cmath>
#include <list>
#include <vector>

// A document for the work geometry over a test network: a uniform time axis,
// texts 10 pixels a character and 12 high, distinct colours per query and kind,
// and a list of occupied points for the leg crossings. Row edits and node
// displacements change the test network itself and are logged.
class FakeEdgeServices : public TNetworkRowServices
{
public:
    // The network is held by reference and must outlive this object. The settings are a member of
    // their own, from which the row height, node spacing and node radius are read.
    explicit FakeEdgeServices(TestNetwork &network)
        : net(network)
        , settings(network.doc.Settings())
    {
        ownMetrics.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
        // GetTextMetrics returns this pointer, so a test can supply another canvas by reassigning
        // it.
        metrics = &ownMetrics;
    }

    // The node services.
    double GetRowHeight() const override { return settings.ShowStyle.RowHeight; }
    const TPrjCalendar &GetCalendar() const override { return net.doc.GetCalendar(); }
    // Measures from the fake's own origin, while DayOffsetToX takes the origin from the caller.
    // With the defaults, day 3 lies at 0 + 3 * 10 = 30.
    double DayOffsetToScaleX(double offset) const override { return scaleOrigin + offset * pixelsPerDay; }
    double DayOffsetToX(double originX, double offset) const override { return originX + offset * pixelsPerDay; }
    const TPertgraSet &GetPertgraSet() const override { return settings; }
    TPertShowStyle GetShowStyle() const override { return settings.GetShowStyle(); }
    TLcFont GetSmallFont() const override { return {}; }
    // Each colour query has its own base, so a drawn value tells both the query and the kind:
    // 0x203 can only be the critical colour of kind 3. This holds while kinds stay below 0x100.
    std::int32_t GetNormalWorkColor(const TPertDrawMode &mode) const override { return 0x100 + mode.kind; }
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const override { return 0x200 + mode.kind; }
    std::int32_t GetBackgroundColor(int kind) const override { return 0x300 + kind; }
    std::int32_t GetNodeNumberColor(const TPertDrawMode &mode) const override { return 0x400 + mode.kind; }

    // The work services.
    double GetTopOrigin() const override { return topOrigin; }
    TViewMode GetViewMode() const override { return viewMode; }
    // Gives the same x as DayOffsetToScaleX, since the uniform axis has no rest periods at which
    // the two could differ.
    double DayOffsetToScaleXInclusive(double day) const override { return scaleOrigin + day * pixelsPerDay; }
    double GetSlopeChartHeight() const override { return 120.0; }
    double RowToY(double row) const override { return row * settings.ShowStyle.RowHeight + topOrigin; }
    // Answers from the occupied list alone; nodes and works of the network don't count unless a
    // test enters their points there.
    bool IsPointOnNodeOrWork(double xMm, std::int32_t row, const Tedge *) const override
    {
        for (const Occupied &o : occupied)
            if (o.row == row && std::fabs(o.xMm - xMm) < 1e-8)
                return true;
        return false;
    }
    std::int32_t GetFrameTextColor(const TPertDrawMode &mode) const override { return 0x500 + mode.kind; }
    std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const override { return 0x600 + mode.kind; }
    std::int32_t GetWorkFontColor(const TPertDrawMode &mode) const override { return 0x700 + mode.kind; }
    std::int32_t GetMilestoneColor(const TPertDrawMode &mode) const override { return 0x800 + mode.kind; }
    std::int32_t GetTimeParameterSwitch() const override { return timeParameterSwitch; }
    TTimeDataShowMode GetTimeDataShowMode() const override { return showMode; }
    std::int32_t GetAuxiliaryLineWidth() const override { return 5; }
    std::int32_t GetSuspendedLineWidth() const override { return 7; }
    TLcCanvas *GetTextMetrics() const override { return metrics; }
    std::int32_t GetFloatLineColor(const TPertDrawMode &mode) const override { return 0x900 + mode.kind; }
    std::int32_t GetAuxiliaryWorkColor(int kind) const override { return 0xA00 + kind; }
    std::int32_t GetSuspendedWorkColor(int kind) const override { return 0xB00 + kind; }
    void GetRestPeriodSpans(std::vector<TRestPeriodSpan> &spans) const override { spans = restSpans; }
    bool IsCriticalDoubleLine() const override { return criticalDoubleLine; }

    // The row queries, answered over the test network's nodes and works.
    double GetNodeSpacing() const override { return settings.ShowStyle.NodeSpacing; }
    // Returns the nodes in the document's stored order without sorting, so a test must create them
    // from front to back. The pointers remain owned by the document.
    std::vector<Tvertex *> GetTopologicalOrder() const override
    {
        std::vector<Tvertex *> nodes;
        for (const auto &vertex : net.doc.GetVertices())
            nodes.push_back(vertex.get());
        return nodes;
    }
    // Asks each work itself, passing the mode on unchanged, and stops at the first hit. Nodes are
    // not considered.
    bool IsRowSpanOccupied(double fromX, double toX, double row, int mode, const Tedge *excluded) const override
    {
        for (Tvertex *node : GetTopologicalOrder())
            for (const Tedge *edge = node->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
                if (edge != excluded && edge->OccupiesRowRange(fromX, toX, row, *this, mode))
                    return true;
        return false;
    }
    std::vector<Tvertex *> GetVerticesInRowSpan(double fromXMm, double toXMm, std::int32_t row) const override
    {
        // The radius is set in pixels but positions are in millimetres, so it is converted before
        // the two are compared.
        const double r = ScreenPixelsToMm(settings.ShowStyle.NodeRadiusX);
        std::vector<Tvertex *> found;
        for (Tvertex *node : GetTopologicalOrder())
            if (node->GetRow() == row && node->GetPositionMm().x - r <= toXMm && node->GetPositionMm().x + r >= fromXMm)
                found.push_back(node);
        return found;
    }
    // Looks for node centres at one of the two positions, not between them, and ignores the node
    // radius.
    std::vector<Tvertex *> GetVerticesAtRowX(double xaMm, double xbMm, std::int32_t row) const override
    {
        std::vector<Tvertex *> found;
        for (Tvertex *node : GetTopologicalOrder())
            if (node->GetRow() == row
                && (std::fabs(node->GetPositionMm().x - xaMm) < 1e-8
                    || std::fabs(node->GetPositionMm().x - xbMm) < 1e-8))
                found.push_back(node);
        return found;
    }

    // The row edits.
    const Tlistdurinterval_x &GetTimeAxis() const override { return net.doc.GetTimeAxis(); }
    bool IsRowOccupied(std::int32_t row, const Tedge *work) const override
    {
        for (Tvertex *node : GetTopologicalOrder()) {
            for (const Tedge *edge = node->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
                if (edge != work && edge->GetRow() == row)
                    return true;
            // The work's own end nodes don't block its row. Without a work no node is looked at,
            // and just the rows of the works count.
            if (work && node != work->GetStartVertex() && node != work->GetEndVertex() && node->GetRow() == row)
                return true;
        }
        return false;
    }
    void InsertRows(std::int32_t row, std::int32_t count) override
    {
        log << QStringLiteral("insert %1 %2").arg(row).arg(count);
        ShiftFrom(row, count, nullptr);
    }
    // Everything from the given row on moves up by count: after deleting one row at 4, a work on
    // row 5 is on 4. The work in leftOut keeps its row, but nodes always move.
    void DeleteRows(std::int32_t row, std::int32_t count, const Tedge *leftOut) override
    {
        log << QStringLiteral("delete %1 %2").arg(row).arg(count);
        ShiftFrom(row, -count, leftOut);
    }
    // Only logged, so a test can see that the geometry was to be rebuilt and from which origin.
    void UpdateEdgePositions(double yOrigin) override { log << QStringLiteral("geometry %1").arg(yOrigin); }
    void SetVertexDisplacement(Tvertex &node, double displacement) override { node.xOffset = displacement; }
    void PlaceQueuedVertices(std::list<Tvertex *> &group) override
    {
        // Copied first, because the loop below empties the group.
        placed.assign(group.begin(), group.end());
        // In the time-scaled view nodes stay where their time puts them, so the group is left as
        // it is.
        if (viewMode == TViewMode::TimeScaledNetwork || group.empty())
            return;
        Tvertex *first = group.front();
        group.pop_front();
        // Old displacements are cleared before spacing begins, so they can't add up; the first
        // node keeps its own as the fixed point.
        for (Tvertex *node : group)
            node->xOffset = 0.0;
        while (first) {
            // Each node pushes away those still in the group and must have been taken out itself
            // before. The front is read afresh each round, because the call receives the group by
            // reference.
            first->SeparateFollowingVertices(scaleOrigin, group, *this);
            first = group.empty() ? nullptr : group.front();
            if (first)
                group.pop_front();
        }
    }
    // The x scale of the time axis, so that closeness and positions agree.
    void FollowTimeAxis() { pixelsPerDay = std::fabs(net.doc.GetTimeAxis().XDistance(0, 1, net.doc.GetCalendar())); }

    struct Occupied
    {
        std::int32_t row;
        double xMm;
    };

    TestNetwork &net;
    TPertgraSet settings;
    TRecordingCanvas ownMetrics;
    TLcCanvas *metrics = nullptr;
    double topOrigin = 0.0;
    TViewMode viewMode = TViewMode::TimeScaledNetwork;
    double scaleOrigin = 0.0;
    double pixelsPerDay = 10.0;
    std::int32_t timeParameterSwitch = 0;
    TTimeDataShowMode showMode;
    std::vector<Occupied> occupied;
    std::vector<TRestPeriodSpan> restSpans;
    bool criticalDoubleLine = false;
    QStringList log;
    // Holds the last group only; each call of PlaceQueuedVertices replaces it.
    std::vector<Tvertex *> placed;

private:
    void ShiftFrom(std::int32_t row, std::int32_t count, const Tedge *leftOut)
    {
        for (Tvertex *node : GetTopologicalOrder()) {
            node->ShiftRowFrom(row, count, GetRowHeight());
            // A work is reached through its start node alone, so it is shifted once even though it
            // touches two nodes.
            for (Tedge *edge = node->GetFirstOutEdge(); edge; edge = edge->GetNextOutEdge())
                if (edge != leftOut)
                    edge->ShiftRowFrom(row, count);
        }
    }
};
