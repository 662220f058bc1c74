#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>

class TGridLine;
class TScaleGridSet;
class TScaleRowDocument;

// The settings of one row exchanged with the page frame's settings snapshot.
struct TScaleRowSettings
{
    std::int32_t nameColumnWidth = 60;
    std::int32_t lineWidth = 1;
    bool addsGridLines = false;
    std::int32_t height = 20;
    bool addsDivisionLines = false;

    bool operator==(const TScaleRowSettings &other) const = default;
};

// One row of the time scale above or below a time-based chart: cells, ticks and
// numbers over the document's time axis with the row's name left of the chart. The
// row has no kind: the page frame calls the drawing operation of the kind it wants.
// Sizes are world pixels.
class Tprojectscale
{
public:
    Tprojectscale() = default;

    // The name and every default.
    void Init(const QString &name);

    TLcFont GetNameFont() const { return NameFont; }
    void SetNameFont(const TLcFont &font) { NameFont = font; }
    TLcFont GetTickFont() const { return TickFont; }
    void SetTickFont(const TLcFont &font) { TickFont = font; }
    double GetHeightMm() const;
    double GetLineWidthMm() const;

    void Assign(const Tprojectscale &other) { *this = other; }
    // Every field but MinTickSpacing.
    bool IsEqual(const Tprojectscale &other) const;

    TScaleRowSettings GetSettings() const;
    void SetSettings(const TScaleRowSettings &values);

    void SaveToFile(ByteWriter &out) const;
    // Version 3 and above, or 2; any other version reads nothing more.
    void LoadFromFile(ByteReader &in);
    // The row record of the old project format, which has no version.
    void LoadFromOldFile(ByteReader &in);

    // The drawing of each kind. `first` and `last` are the dates of the time scale,
    // `origin` the row's top left (world pixels: x the time scale's origin).
    void DrawProjectDays(double first, double last, double minLabelStep, const TPosition2D &origin, TGridLine &lines,
        bool showName, const TScaleRowDocument &document, const TPertDrawMode &mode) const;
    void DrawYears(double first, double last, const TPosition2D &origin, TGridLine &lines, bool showName,
        const TScaleRowDocument &document, const TPertDrawMode &mode) const;
    void DrawMonths(double first, double last, bool yearRowHidden, const TPosition2D &origin, TGridLine &lines,
        bool showName, const TScaleRowDocument &document, const TPertDrawMode &mode) const;
    void DrawProjectPeriods(double first, double last, double period, const TPosition2D &origin, TGridLine &lines,
        bool showName, const TScaleRowDocument &document, const TPertDrawMode &mode) const;
    void DrawDays(double first, double last, const TScaleGridSet &gridSet, double minLabelStep,
        const TPosition2D &origin, TGridLine &lines, bool showName, const TScaleRowDocument &document,
        const TPertDrawMode &mode) const;
    void DrawHours(double first, double last, const TPosition2D &origin, TGridLine &lines, bool showName,
        const TScaleRowDocument &document, const TPertDrawMode &mode) const;

    // Days between numbered ticks of the project-day row at a day width (mm).
    static double ProjectDayLabelStep(double dayWidthMm);
    // Days per cell of the day row at a day width, both widths in mm.
    static int DayStepFor(double dayWidthMm, double labelWidthMm);
    // Hours between numbered ticks of the hour row; 0 when it shows none.
    static int HourStepFor(int hoursPerDay, double dayWidthMm, double labelWidthMm);
    // The room one cell number needs: "30" in the tick font and a line width, mm.
    double LabelWidthMm() const;

    QString Name;
    TLcFont NameFont;
    TLcFont TickFont;
    std::int32_t NameColumnWidth = 60;
    // Screen pixels.
    std::int32_t LineWidth = 1;
    // Millimetres of the time axis; not stored, not compared.
    double MinTickSpacing = 1.0;
    std::int32_t Reserved1 = 1;
    std::int32_t Reserved2 = 1;
    std::int32_t Height = 20;
    std::int32_t ReservedColour = 0x008080;
    bool AddsGridLines = false;
    bool AddsDivisionLines = false;
};
