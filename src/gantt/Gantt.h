#pragma once

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "foundation/PertPosition.h"
#include "model/DurInterval.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "render/Pertgrid.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TPrjCalendar;
class Tedge;
class Tpertgra;

// The view settings of a Gantt chart as the property settings dialog exchanges them.
struct gantt
{
    QString title;
    std::int32_t titleGap = 0;
    std::int32_t secondLayoutValue = 0;
    std::int32_t tableLineWidth = 0;
    // Neither filled nor read by the view.
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t originX = 0; // screen pixels
    std::int32_t originY = 0;
    TPertgridSet frameSettings;
};

// The Gantt chart view of a document, held by the document by value. So far it holds
// what the document reaches: its own page frame and time axis, the sub-mode (7 the
// resource Gantt chart, else 0), the table's column list, the title and layout values,
// the chart settings and its own annotations and pictures.
class Tgantt
{
public:
    Tgantt() { SetDefaults(); }

    // The layout values of a new view.
    void SetDefaults();
    // The layout values, the page frame and the time axis back to their reset values;
    // title, columns, settings, flags and the lists stay.
    void ResetView();
    ::gantt GetViewSettings() const;
    void SetViewSettings(const ::gantt &record);

    TPosition2D GetOrigin() const;
    // The shown columns' widths, screen pixels.
    double GetTableWidthPixels() const;
    // Where the bar area begins.
    double GetChartLeft() const;
    // x of a calendar-day offset on this chart's time axis, day 0 at `x`.
    double DateToX(double x, double offset, const TPrjCalendar &calendar) const;
    // x of the document's latest node time, millimetres.
    double GetProjectEndX(const Tpertgra &document) const;
    // Screen pixels per day of this chart's axis at a date.
    double GetDayWidthAt(double date, const TPrjCalendar &calendar) const;
    // Total height of the rows; 0 until the rows are laid out here.
    double GetRowsHeight() const;
    // y of the middle of the row showing the work; 0 when none shows it.
    double GetRowCentreY(double yOffset, const Tedge &work) const;
    // Largest right and bottom edge of the chart's annotations and pictures, millimetres.
    double GetObjectsMaxX() const;
    double GetObjectsMaxY() const;

    TGanttSet settings;
    std::vector<TGanttShowData> columns;
    QString title;
    std::int32_t titleGap = 20;
    std::int32_t secondLayoutValue = 28;
    std::int32_t tableLineWidth = 1;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    bool titleUnderline = true;
    bool titleFrame = false;
    bool childRowBorders = true;
    Tlistdurinterval_x timeAxis;
    Tpertgrid grid;
    std::vector<std::unique_ptr<TBiaoZhu>> annotations;
    std::vector<std::unique_ptr<TPertPicture>> pictures;
    std::int32_t page = 1;
    std::int32_t subMode = 0;
};
