#include "network/DisplacementSums.h"

#include "foundation/LcNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using AtOffset = TDisplacementSums::AtOffset;

// The shift of an offset summed entry by entry over the table in table order, as a
// conversion without the sums does.
double ScannedShift(const std::vector<const Tdisplace *> &table, double offset, AtOffset at)
{
    double shift = 0.0;
    for (const Tdisplace *entry : table) {
        if (entry->day < offset || (at == AtOffset::Largest && SameDouble(entry->day, offset, 8)))
            shift += entry->maxShift;
        else if (at == AtOffset::Smallest && std::fabs(entry->day - offset) < 1e-8)
            shift += entry->minShift;
    }
    return shift;
}

const Tdisplace *ScannedFind(const std::vector<const Tdisplace *> &table, double day)
{
    for (const Tdisplace *entry : table)
        if (SameDouble(entry->day, day, 8))
            return entry;
    return nullptr;
}

// A day of a few whole days, some shared, some a hair beside one, now and then none.
double RandomDay(std::mt19937 &random)
{
    const double day = double(random() % 12);
    switch (random() % 8) {
    case 0:
        return day + 3e-9;
    case 1:
        return day - 6e-9;
    case 2:
        return day + 0.5;
    case 3:
        return random() % 4 == 0 ? std::numeric_limits<double>::quiet_NaN() : day;
    default:
        return day;
    }
}

// The offsets a conversion asks: at each entry, just beside it, between and beyond.
std::vector<double> AskedOffsets(const std::vector<const Tdisplace *> &table, std::mt19937 &random)
{
    std::vector<double> offsets {-1.0, 100.0, double(random() % 12) + 0.25};
    for (const Tdisplace *entry : table)
        for (const double beside : {-5e-9, -1e-8, 0.0, 5e-9, 1e-8, 0.5})
            offsets.push_back(entry->day + beside);
    return offsets;
}

void ExpectAgreement(const TDisplacementSums &sums, const std::vector<const Tdisplace *> &table, std::mt19937 &random,
    bool findsByDay)
{
    for (const double offset : AskedOffsets(table, random)) {
        SCOPED_TRACE(offset);
        for (const AtOffset at : {AtOffset::Skip, AtOffset::Largest, AtOffset::Smallest})
            EXPECT_DOUBLE_EQ(sums.Shift(offset, at), ScannedShift(table, offset, at));
        if (findsByDay)
            EXPECT_EQ(sums.FindByDay(offset), ScannedFind(table, offset));
    }
}

Tdisplace RandomEntry(std::mt19937 &random)
{
    std::uniform_real_distribution<double> shift(0.0, 30.0);
    const double largest = shift(random);
    return {RandomDay(random), largest, largest * 0.25};
}

// Sums over a fixed table answer as the walk over it does, whatever the table's order.
TEST(DisplacementSums, FixedTableAgreesWithTheWalk)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<Tdisplace> entries(random() % 10);
        for (Tdisplace &entry : entries)
            entry = RandomEntry(random);
        std::vector<const Tdisplace *> table;
        for (const Tdisplace &entry : entries)
            table.push_back(&entry);
        const TDisplacementSums sums(entries);
        ExpectAgreement(sums, table, random, false);
    }
}

// Linked to a live table that grows, shrinks and changes shifts between the
// questions, the sums and the search by day answer as walks over the table do.
TEST(DisplacementSums, LiveTableAgreesWithTheWalkThroughChanges)
{
    std::mt19937 random(5);
    for (int round = 0; round < 100; ++round) {
        std::vector<std::unique_ptr<Tdisplace>> owned;
        std::vector<const Tdisplace *> table;
        TDisplacementSums sums;
        for (int step = 0; step < 30; ++step) {
            const unsigned what = random() % 5;
            if (what <= 1 || table.empty()) {
                owned.push_back(std::make_unique<Tdisplace>(RandomEntry(random)));
                table.push_back(owned.back().get());
                sums.Link(owned.back().get(), owned.back()->day);
            } else if (what == 2) {
                const std::size_t k = random() % table.size();
                Tdisplace *entry = const_cast<Tdisplace *>(table[k]);
                entry->maxShift += 1.5;
                entry->minShift = std::min(entry->minShift, 0.5);
                sums.Changed(entry, entry->day);
            } else if (what == 3) {
                const std::size_t k = random() % table.size();
                sums.Unlink(table[k], table[k]->day);
                table.erase(table.begin() + std::ptrdiff_t(k));
            } else {
                ExpectAgreement(sums, table, random, true);
            }
        }
        ExpectAgreement(sums, table, random, true);
        sums.Clear();
        table.clear();
        ExpectAgreement(sums, table, random, true);
    }
}

} // namespace
