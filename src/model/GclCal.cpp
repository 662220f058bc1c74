/*
 * Keeps the planned quantity of a work together with what was completed on each date. The progress
 * map feeds both the completed total and the list of one-day yield segments, while the formula
 * fields only serve ApplyFormula. The map is saved as a block of its own with its own version
 * number, placed after the numbers and the unit.
 */
#include "model/GclCal.h"

#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "model/RecSource.h"
#include "model/ResListdt.h"
#include "platform/DateTime.h"

#include <cmath>
#include <cstdint>

void TgclCal::SetDefaults()
{
    // With multiplier 1 and addend 0, ApplyFormula returns its argument unchanged.
    multiplier = 1.0;
    addend = 0.0;
    plannedQuantity = 0.0;
    manualFinishRatio = -0.01;
    quantityUnit.clear();
}

double TgclCal::GetCompletedQuantity() const
{
    double sum = 0.0;
    for (const auto &[date, quantity] : progressItems)
        sum += quantity;
    return sum;
}

void TgclCal::BuildActualYieldList(std::vector<TRecSource_dt> &list) const
{
    for (const auto &[date, quantity] : progressItems) {
        TRecSource source(QStringLiteral("trueyield"));
        source.SetQuantity(quantity);
        // Drops the time of day, so an entry at 45000.75 gives the segment 45000 to 45001. Two
        // entries at different times of one day give two segments over the same day.
        const double day = datetime::dateOf(date);
        list.emplace_back(source, day, day + 1.0);
    }
}

bool TgclCal::IsEqual(const TgclCal &other) const
{
    return SameDouble(multiplier, other.multiplier, 8) && SameDouble(addend, other.addend, 8)
        && SameDouble(plannedQuantity, other.plannedQuantity, 8) && IsSameProgress(other)
        && quantityUnit == other.quantityUnit && SameDouble(manualFinishRatio, other.manualFinishRatio, 8);
}

bool TgclCal::IsSameProgress(const TgclCal &other) const
{
    if (progressItems.size() != other.progressItems.size())
        return false;
    // The sizes are equal at this point, so b needs no end check of its own. Both maps are sorted
    // by date, which makes comparing them in step enough.
    auto b = other.progressItems.begin();
    for (auto a = progressItems.begin(); a != progressItems.end(); ++a, ++b) {
        if (a->first != b->first || !SameDouble(a->second, b->second, 8))
            return false;
    }
    return true;
}

void TgclCal::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(1);
    TLcFile::WriteDoubleList({multiplier, addend, plannedQuantity, manualFinishRatio}, out);
    TLcFile::WriteStringList({quantityUnit}, out);
    SaveProgressItems(out);
}

void TgclCal::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // A negative version changes no field and reads nothing further.
    if (version < 0)
        return;
    if (version == 0) {
        // Version 0 ends after these two numbers; planned quantity, ratio, unit and progress map
        // keep their current values.
        std::vector<double> values(2, 0.0);
        TLcFile::ReadDoubleList(values, in);
        multiplier = values[0];
        addend = values[1];
        return;
    }
    // Every version from 1 up is read in this layout.
    std::vector<double> values(4, 0.0);
    TLcFile::ReadDoubleList(values, in);
    std::vector<QString> texts(1);
    TLcFile::ReadStringList(texts, in);
    multiplier = values[0];
    addend = values[1];
    plannedQuantity = values[2];
    manualFinishRatio = values[3];
    quantityUnit = texts[0];
    LoadProgressItems(in);
}

void TgclCal::SaveProgressItems(ByteWriter &out) const
{
    out.writeInt32(0);
    out.writeInt32(std::int32_t(progressItems.size()));
    for (const auto &[date, quantity] : progressItems) {
        out.writeDouble(date);
        out.writeDouble(quantity);
    }
}

void TgclCal::LoadProgressItems(ByteReader &in)
{
    in.readInt32(); // version, one layout so far
    progressItems.clear();
    // Items have a fixed size, so the count check leaves no item cut off.
    const qsizetype count = TLcFile::ReadCount(in, 16);
    // The 16 bytes passed to ReadCount are the two 8-byte doubles read here; another field per
    // item must raise that number.
    for (qsizetype i = 0; i < count; ++i) {
        const double date = in.readDouble();
        const double quantity = in.readFiniteDouble(0.0);
        // A NaN or infinite date is damage, and has no place in the date order.
        if (!std::isfinite(date)) {
            in.markDamaged();
            // Both values of the item are already read, so skipping it leaves the reader at the
            // start of the next one.
            continue;
        }
        progressItems.emplace(date, quantity);
    }
}
