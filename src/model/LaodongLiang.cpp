/*
 * Stores the labour of a work and the productivity that relates quantity to days. TCapacity saves
 * itself as a nested record with its own version, which TLaodongLiang writes last. Loading also
 * accepts an older layout and turns its days per unit into a TCapacity, so callers see one form
 * only.
 */
#include "model/LaodongLiang.h"

#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"

#include <cstdint>
#include <vector>

double TCapacity::GetDaysPerUnit() const
{
    // Quantity 50 in 2 days gives 0.04 days per unit; a quantity near zero gives 0 instead of a
    // huge or infinite result.
    return SameDouble(quantity, 0.0, 8) ? 0.0 : days / quantity;
}

double TCapacity::GetUnitsPerDay() const
{
    return SameDouble(days, 0.0, 8) ? 0.0 : quantity / days;
}

bool TCapacity::IsSame(const TCapacity &other) const
{
    return SameDouble(quantity, other.quantity, 8) && SameDouble(days, other.days, 8);
}

void TCapacity::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(0);
    TLcFile::WriteDoubleList({quantity, days}, out);
}

void TCapacity::LoadFromFile(ByteReader &in)
{
    in.readInt32(); // version, one layout so far
    std::vector<double> values {quantity, days};
    TLcFile::ReadDoubleList(values, in);
    quantity = values[0];
    days = values[1];
}

void TLaodongLiang::SetDefaults()
{
    labourQuantity = 0.0;
    unitsPerShift = 1.0;
    shifts = 1.0;
    labourUnit = QStringLiteral("工日");
}

bool TLaodongLiang::IsEqual(const TLaodongLiang &other) const
{
    return SameDouble(labourQuantity, other.labourQuantity, 8) && SameDouble(unitsPerShift, other.unitsPerShift, 8)
        && SameDouble(shifts, other.shifts, 8) && IsSameCapacity(other) && labourUnit == other.labourUnit;
}

void TLaodongLiang::SaveToFile(ByteWriter &out) const
{
    // LoadFromFile tests for exactly 1, so writing another number needs a new branch there, or the
    // record is read in the older layout.
    out.writeInt32(1);
    TLcFile::WriteDoubleList({labourQuantity, unitsPerShift, shifts}, out);
    TLcFile::WriteStringList({labourUnit}, out);
    productivity.SaveToFile(out);
}

void TLaodongLiang::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    if (version == 1) {
        std::vector<double> values(3, 0.0);
        TLcFile::ReadDoubleList(values, in);
        std::vector<QString> texts(1);
        TLcFile::ReadStringList(texts, in);
        labourQuantity = values[0];
        unitsPerShift = values[1];
        shifts = values[2];
        labourUnit = texts[0];
        productivity.LoadFromFile(in);
        return;
    }
    // The older layout kept the days for one unit of work in place of a productivity.
    std::vector<double> values {0.0, 0.0, 0.0, 1.0};
    TLcFile::ReadDoubleList(values, in);
    std::vector<int> unused(1, 0);
    // Read only to move past the list, since the unit text follows it.
    TLcFile::ReadIntList(unused, in);
    std::vector<QString> texts(1);
    TLcFile::ReadStringList(texts, in);
    labourQuantity = values[0];
    unitsPerShift = values[1];
    // A stored 0.5 days per unit becomes quantity 1 in 0.5 days, which is 2 units a day. Zero or
    // negative values become one day per unit.
    productivity = TCapacity(1.0, values[2] > 0.0 ? values[2] : 1.0);
    shifts = values[3];
    labourUnit = texts[0];
}
