#pragma once

#include "platform/Bytes.h"

#include <QString>

// A productivity: a quantity of work done in a number of working days.
class TCapacity
{
public:
    TCapacity() = default;
    TCapacity(double quantity, double days)
        : quantity(quantity)
        , days(days)
    { }

    // Days for one unit of work; 0 when the quantity is 0 (within 10^-8).
    double GetDaysPerUnit() const;
    // Units of work a day; 0 when the days are 0 (within 10^-8).
    double GetUnitsPerDay() const;
    // Quantity and days each within 10^-8.
    bool IsSame(const TCapacity &other) const;

    void SaveToFile(ByteWriter &out) const;
    // A shorter list keeps the current values; values beyond two are dropped.
    void LoadFromFile(ByteReader &in);

    double quantity = 1.0;
    double days = 1.0;
};

// The labour a work needs: the labour quantity, the crew (units per shift times
// shifts) and the productivity the work dialog derives durations from.
class TLaodongLiang
{
public:
    TLaodongLiang() = default;

    // Numbers and unit back to the defaults; the productivity stays.
    void SetDefaults();

    void SetCapacityValues(double quantity, double days) { productivity = TCapacity(quantity, days); }
    void SetCapacity(const TCapacity &capacity) { productivity = capacity; }
    const TCapacity &GetCapacity() const { return productivity; }
    double GetDaysPerUnit() const { return productivity.GetDaysPerUnit(); }
    double GetUnitsPerDay() const { return productivity.GetUnitsPerDay(); }

    // Numbers within 10^-8, the same productivity and the same unit text.
    bool IsEqual(const TLaodongLiang &other) const;
    bool IsSameCapacity(const TLaodongLiang &other) const { return productivity.IsSame(other.productivity); }

    void SaveToFile(ByteWriter &out) const;
    // Version 1, or the older layout without a productivity record for any other version.
    void LoadFromFile(ByteReader &in);

    double labourQuantity = 0.0;
    double unitsPerShift = 1.0;
    double shifts = 1.0;
    TCapacity productivity;
    QString labourUnit = QStringLiteral("工日");
};
