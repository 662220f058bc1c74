#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "model/PrjCalendar.h"
#include "network/Pertgra.h"

#include <algorithm>

void Tgantt::SetDefaults()
{
    title = QStringLiteral("工程进度横道图");
    titleGap = 20;
    secondLayoutValue = 28;
    tableLineWidth = 1;
    originX = static_cast<std::int32_t>(MmToScreenPixels(5.0));
    originY = static_cast<std::int32_t>(MmToScreenPixels(20.0));
    grid.SetLeftMargin(originY);
    titleUnderline = true;
    titleFrame = false;
    childRowBorders = true;
    page = 1;
}

void Tgantt::ResetView()
{
    titleGap = 20;
    secondLayoutValue = 28;
    tableLineWidth = 1;
    // Fixed pixels, whatever the screen's resolution.
    originX = 50;
    originY = 100;
    // The frame's reset follows and gives the margin its own default again.
    grid.SetLeftMargin(100);
    grid.Reset();
    timeAxis.SetDefaults();
}

gantt Tgantt::GetViewSettings() const
{
    ::gantt record;
    record.title = title;
    record.titleGap = titleGap;
    record.secondLayoutValue = secondLayoutValue;
    record.tableLineWidth = tableLineWidth;
    record.originX = originX;
    record.originY = originY;
    record.frameSettings = grid.GetSettings();
    return record;
}

void Tgantt::SetViewSettings(const ::gantt &record)
{
    title = record.title;
    titleGap = record.titleGap;
    secondLayoutValue = record.secondLayoutValue;
    tableLineWidth = record.tableLineWidth;
    originX = record.originX;
    originY = record.originY;
    grid.SetSettings(record.frameSettings);
}

TPosition2D Tgantt::GetOrigin() const
{
    return TPosition2D(originX, originY);
}

double Tgantt::GetTableWidthPixels() const
{
    double width = 0.0;
    for (const TGanttShowData &column : columns)
        if (column.shown)
            width += column.width;
    return MmToScreenPixels(width);
}

double Tgantt::GetChartLeft() const
{
    return GetTableWidthPixels() + originX;
}

double Tgantt::DateToX(double x, double offset, const TPrjCalendar &calendar) const
{
    return timeAxis.DayToX(offset, calendar) + x;
}

double Tgantt::GetProjectEndX(const Tpertgra &document) const
{
    return ScreenPixelsToMm(DateToX(GetChartLeft(), document.GetLatestVertexTime(), document.GetCalendar()));
}

double Tgantt::GetDayWidthAt(double date, const TPrjCalendar &calendar) const
{
    return timeAxis.GetScaleAt(date, calendar);
}

double Tgantt::GetRowsHeight() const
{
    return 0.0;
}

namespace {

double LargestObjectEdge(const Tgantt &chart, double (TBiaoZhu::*edge)() const)
{
    double largest = 0.0;
    for (const auto &annotation : chart.annotations)
        largest = std::max(largest, ((*annotation).*edge)());
    for (const auto &picture : chart.pictures)
        largest = std::max(largest, ((*picture).*edge)());
    return largest;
}

} // namespace

double Tgantt::GetRowCentreY(double, const Tedge &) const
{
    return 0.0;
}

double Tgantt::GetObjectsMaxX() const
{
    return LargestObjectEdge(*this, &TBiaoZhu::GetRightMm);
}

double Tgantt::GetObjectsMaxY() const
{
    return LargestObjectEdge(*this, &TBiaoZhu::GetBottomMm);
}
