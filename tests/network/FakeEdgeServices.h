#pragma once

#include "NetworkFixture.h"

#include "foundation/PertDrawMode.h"
#include "network/EdgeDrawServices.h"
#include "platform/RecordingCanvas.h"

#include <cmath>
#include <vector>

// A document for the work geometry over a test network: a uniform time axis,
// texts 10 pixels a character and 12 high, distinct colours per query and kind,
// and a list of occupied points for the leg crossings.
class FakeEdgeServices : public TEdgeDrawServices
{
public:
    explicit FakeEdgeServices(TestNetwork &network)
        : net(network)
        , settings(network.doc.Settings())
    {
        ownMetrics.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
        metrics = &ownMetrics;
    }

    // The node services.
    int GetRowHeight() const override { return settings.ShowStyle.RowHeight; }
    TPrjCalendar GetCalendar() const override { return net.doc.GetCalendar(); }
    double DayOffsetToScaleX(double offset) const override { return scaleOrigin + offset * pixelsPerDay; }
    double DayOffsetToX(double originX, double offset) const override { return originX + offset * pixelsPerDay; }
    TPertgraSet GetPertgraSet() const override { return settings; }
    TPertShowStyle GetShowStyle() const override { return settings.GetShowStyle(); }
    TLcFont GetSmallFont() const override { return {}; }
    std::int32_t GetNormalWorkColor(const TPertDrawMode &mode) const override { return 0x100 + mode.kind; }
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const override { return 0x200 + mode.kind; }
    std::int32_t GetBackgroundColor(int kind) const override { return 0x300 + kind; }
    std::int32_t GetNodeNumberColor(const TPertDrawMode &mode) const override { return 0x400 + mode.kind; }
    bool IsEqual(const Tedge &edge, const Tedge &other) const override { return edge.IsEqual(&other); }
    bool IsMilestone(const Tedge &edge) const override { return edge.IsMilestone(); }
    Tvertex *GetEndVertex(const Tedge &edge) const override { return edge.GetEndVertex(); }
    Tedge *GetNextOutEdge(const Tedge &edge) const override { return edge.GetNextOutEdge(); }

    // The work services.
    double GetTopOrigin() const override { return topOrigin; }
    int GetViewMode() const override { return viewMode; }
    double DayOffsetToScaleXInclusive(double day) const override { return scaleOrigin + day * pixelsPerDay; }
    double GetSlopeChartHeight() const override { return 120.0; }
    double RowToY(double row) const override { return row * settings.ShowStyle.RowHeight + topOrigin; }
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
    int viewMode = 5;
    double scaleOrigin = 0.0;
    double pixelsPerDay = 10.0;
    std::int32_t timeParameterSwitch = 0;
    TTimeDataShowMode showMode;
    std::vector<Occupied> occupied;
    std::vector<TRestPeriodSpan> restSpans;
    bool criticalDoubleLine = false;
};
