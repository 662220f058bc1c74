#pragma once

#include "platform/Bytes.h"

#include <QString>

#include <map>
#include <vector>

class TRecSource_dt;

// The work quantity of a work: the planned quantity and its unit, a finish ratio
// entered by hand, the formula that turns a reported quantity into a work
// quantity, and the actual yield as the quantity completed on each day.
class TgclCal
{
public:
    // Date (days since 1899-12-30) to the quantity completed that day, ascending by date.
    using ProgressItems = std::map<double, double>;

    TgclCal() = default;

    // Numbers and unit back to the defaults; the progress map stays.
    void SetDefaults();

    ProgressItems GetProgressItems() const { return progressItems; }
    // Takes a copy of the other record's map; every other field stays.
    void SetProgressItems(const TgclCal &other) { progressItems = other.progressItems; }
    // Sum of the map; 0 for an empty map.
    double GetCompletedQuantity() const;
    // x × multiplier + addend.
    double ApplyFormula(double x) const { return x * multiplier + addend; }
    // Appends one "trueyield" segment per map entry, in date order, over the entry's whole day.
    void BuildActualYieldList(std::vector<TRecSource_dt> &list) const;

    bool IsEqual(const TgclCal &other) const;
    // Same entries in order: dates exactly equal, quantities within 10^-8.
    bool IsSameProgress(const TgclCal &other) const;

    void SaveToFile(ByteWriter &out) const;
    // Version 0 holds only multiplier and addend; a negative version nothing.
    void LoadFromFile(ByteReader &in);
    void SaveProgressItems(ByteWriter &out) const;
    // Replaces the map. A date stored twice keeps its first quantity; a count the
    // data cannot hold ends the data and the reader's past-end flag tells the caller.
    void LoadProgressItems(ByteReader &in);

    ProgressItems progressItems;
    double multiplier = 1.0;
    double addend = 0.0;
    double plannedQuantity = 0.0;
    // Negative means not set.
    double manualFinishRatio = -0.01;
    QString quantityUnit;
};
