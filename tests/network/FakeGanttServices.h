/*
 * Answers the questions a Gantt bar asks of its document from plain public members, so a test sets
 * a member and the next query returns it. Horizontal places follow one linear scale: the calendar
 * turns a date into a day offset, and PixelsPerDay turns that into pixels. Several getters return
 * references into this object, so it has to outlive the code that holds them.
 */
#pragma once

#include "foundation/LcDrawConvert.h"
#include "model/RecSource.h"
#include "network/EdgeGantt.h"
#include "platform/DateTime.h"

#include <vector>

// A document and Gantt time axis for the bars: a calendar starting on 1 March 2024,
// ten screen pixels per day and a white background.
class FakeGanttServices : public TGanttBarServices
{
public:
    FakeGanttServices() { calendar.SetStartDate(datetime::encodeDate(2024, 3, 1)); }

    const TGanttSet &GetGanttSet() const override { return settings; }
    const TPrjCalendar &GetCalendar() const override { return calendar; }
    std::int32_t GetBackgroundColor(int outputKind) const override { return outputKind == 0 ? background : 0xFFFFFF; }
    std::vector<std::pair<TPosition2D, TPosition2D>> GetRestPeriodSpans() const override { return restSpans; }
    double DateToScaleXMm(double date) const override
    {
        // No left origin is added here: a day offset of 3 gives the millimetres of 30 screen
        // pixels.
        return ScreenPixelsToMm(calendar.DateToDayOffset(date) * PixelsPerDay);
    }
    const TRecSource *GetCurrentResource() const override { return currentResource; }
    double DateToX(double x, double dayOffset, const TPrjCalendar &) const override
    {
        // The offset is already in days, so the calendar is not needed: x 5 and offset 2 give 25.
        return x + dayOffset * PixelsPerDay;
    }
    double DateToXMillimetres(double xMm, double date, const TPrjCalendar &on) const override
    {
        // Measures with the calendar passed in, not with the member.
        return xMm + ScreenPixelsToMm(on.DateToDayOffset(date) * PixelsPerDay);
    }

    double GetLeftOrigin() const override { return leftOrigin; }
    std::vector<TGanttShowData> GetGanttColumns() const override { return columns; }

    static constexpr double PixelsPerDay = 10.0;
    TGanttSet settings;
    TPrjCalendar calendar;
    std::int32_t background = 0x000000;
    std::vector<std::pair<TPosition2D, TPosition2D>> restSpans;
    // Not owned; null until a test sets it.
    const TRecSource *currentResource = nullptr;
    double leftOrigin = 0.0;
    std::vector<TGanttShowData> columns;
};
