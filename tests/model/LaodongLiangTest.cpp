/*
 * A labour record combines a quantity, units per shift, shifts and a unit with a nested
 * productivity, which is a quantity per number of days. The tests cover the two rates of that
 * pair, resetting, comparing and two file layouts. The current layout stores the productivity as a
 * nested record with its own version; the older one has a single days figure, from which the pair
 * is built. Short lists are fed to both, since the fallback for a missing value differs from list
 * to list.
 */
#include "model/LaodongLiang.h"

#include "foundation/LcFile.h"

#include <gtest/gtest.h>

namespace {

TLaodongLiang labour(double quantity, double unitsPerShift, double shifts)
{
    // Unit and productivity are left at their defaults; tests that need others set them
    // afterwards.
    TLaodongLiang record;
    record.labourQuantity = quantity;
    record.unitsPerShift = unitsPerShift;
    record.shifts = shifts;
    return record;
}

} // namespace

TEST(Capacity, RatesGiveZeroInsteadOfDividingByZero)
{
    struct Case
    {
        double quantity, days, daysPerUnit, unitsPerDay;
    };
    // For 5 units in 2 days the rates are 2 / 5 = 0.4 and 5 / 2 = 2.5. The check for zero has a
    // tolerance and looks at the divisor alone: a quantity of 1e-9 gives 0 days per unit, while
    // 1e-9 / 2 = 5e-10 units per day is still worked out.
    const Case cases[] = {
        {5.0, 2.0, 0.4, 2.5},
        {0.0, 2.0, 0.0, 0.0},
        {1e-9, 2.0, 0.0, 5e-10},
        {5.0, 0.0, 0.0, 0.0},
        {5.0, 1e-9, 2e-10, 0.0},
    };
    for (const Case &c : cases) {
        const TCapacity capacity(c.quantity, c.days);
        EXPECT_DOUBLE_EQ(capacity.GetDaysPerUnit(), c.daysPerUnit) << c.quantity << " in " << c.days;
        EXPECT_DOUBLE_EQ(capacity.GetUnitsPerDay(), c.unitsPerDay) << c.quantity << " in " << c.days;
    }
}

TEST(LaodongLiang, DefaultsAndSetDefaultsKeepProductivity)
{
    TLaodongLiang record;
    EXPECT_EQ(record.labourQuantity, 0.0);
    EXPECT_EQ(record.unitsPerShift, 1.0);
    EXPECT_EQ(record.shifts, 1.0);
    EXPECT_EQ(record.productivity.quantity, 1.0);
    EXPECT_EQ(record.productivity.days, 1.0);
    EXPECT_EQ(record.labourUnit, QStringLiteral("工日"));

    record = labour(7, 3, 2);
    record.labourUnit = "h";
    // The productivity is moved off its 1.0 and 1.0 first, as otherwise a reset that touched it
    // would go unnoticed.
    record.SetCapacityValues(5, 2);
    record.SetDefaults();
    EXPECT_EQ(record.productivity.quantity, 5.0);
    EXPECT_EQ(record.productivity.days, 2.0);
    EXPECT_EQ(record.labourQuantity, 0.0);
    EXPECT_EQ(record.labourUnit, QStringLiteral("工日"));
    EXPECT_EQ(record.unitsPerShift, 1.0);
}

TEST(LaodongLiang, EqualityLooksAtEveryField)
{
    const TLaodongLiang base = labour(10, 2, 3);
    TLaodongLiang near = base;
    // A shift of 1e-9 lies within the tolerance, the 1e-6 below lies outside it.
    near.labourQuantity += 1e-9;
    EXPECT_TRUE(base.IsEqual(near));

    TLaodongLiang other = base;
    other.labourQuantity += 1e-6;
    EXPECT_FALSE(base.IsEqual(other));
    other = base;
    other.shifts = 4;
    EXPECT_FALSE(base.IsEqual(other));
    other = base;
    other.labourUnit = "h";
    EXPECT_FALSE(base.IsEqual(other));
    other = base;
    // The default productivity is 1.0 in 1.0 days, so the days differ here, and that alone must
    // make the whole records unequal.
    other.SetCapacityValues(1.0, 2.0);
    EXPECT_FALSE(base.IsSameCapacity(other));
    EXPECT_FALSE(base.IsEqual(other));
}

TEST(LaodongLiang, RecordLayoutAndRoundTrip)
{
    TLaodongLiang record = labour(12.5, 3, 2);
    record.labourUnit = "台班";
    record.SetCapacityValues(5, 2);
    ByteWriter out;
    record.SaveToFile(out);

    ByteReader in(out.data());
    // The stored order is version, three doubles with their count, then the string list holding
    // the unit.
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readInt32(), 3);
    EXPECT_EQ(in.readDouble(), 12.5);
    EXPECT_EQ(in.readDouble(), 3.0);
    EXPECT_EQ(in.readDouble(), 2.0);
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(TLcFile::ReadString(in), QStringLiteral("台班"));
    // From here on it is the nested productivity record, with a version of its own, 0, and two
    // doubles.
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt32(), 2);
    EXPECT_EQ(in.readDouble(), 5.0);
    EXPECT_EQ(in.readDouble(), 2.0);
    EXPECT_TRUE(in.atEnd());

    // The target differs from the stored record in each field, its productivity included, so a
    // value that was not loaded would show.
    TLaodongLiang back = labour(99, 99, 99);
    ByteReader again(out.data());
    back.LoadFromFile(again);
    EXPECT_TRUE(back.IsEqual(record));
    EXPECT_FALSE(again.pastEnd());
}

TEST(LaodongLiang, ShortVersionOneListsReadAsZeroAndEmpty)
{
    ByteWriter out;
    out.writeInt32(1);
    // Three values are expected and one is given. The missing two become 0.0, not the default 1.0,
    // and the empty string list likewise clears the unit rather than leaving "工日".
    TLcFile::WriteDoubleList({4.0}, out);
    TLcFile::WriteStringList({}, out);
    out.writeInt32(0);
    TLcFile::WriteDoubleList({3.0}, out);

    TLaodongLiang record;
    // Values other than the defaults show what the nested list does: its one entry sets the
    // quantity to 3.0, and the days stay at 9.0.
    record.SetCapacityValues(7.0, 9.0);
    ByteReader in(out.data());
    record.LoadFromFile(in);
    EXPECT_EQ(record.labourQuantity, 4.0);
    EXPECT_EQ(record.unitsPerShift, 0.0);
    EXPECT_EQ(record.shifts, 0.0);
    EXPECT_EQ(record.labourUnit, QString());
    // The productivity record keeps what its short list does not reach.
    EXPECT_EQ(record.productivity.quantity, 3.0);
    EXPECT_EQ(record.productivity.days, 9.0);
}

TEST(LaodongLiang, OlderLayoutTakesDaysPerUnitAsProductivity)
{
    struct Case
    {
        std::vector<double> values;
        double expectedDays;
        double expectedShifts;
    };
    // The third value is the days for one unit, so 4 becomes a productivity of 1.0 in 4.0 days.
    // Zero, negative or absent days fall back to 1.0, which keeps the pair usable as a divisor.
    // The fourth value is the shifts.
    const Case cases[] = {
        {{8, 2, 4, 3}, 4.0, 3.0}, {{8, 2, 0, 3}, 1.0, 3.0}, {{8, 2, -2, 3}, 1.0, 3.0},
        {{8, 2}, 1.0, 1.0}, // the fourth slot starts at 1.0
    };
    for (const Case &c : cases) {
        ByteWriter out;
        out.writeInt32(0);
        TLcFile::WriteDoubleList(c.values, out);
        // The older layout has an integer list between the doubles and the unit. It must be read
        // past to reach the string, though none of the fields checked takes the 5.
        TLcFile::WriteIntList(std::vector<int> {5}, out);
        TLcFile::WriteStringList({QStringLiteral("工日")}, out);
        out.writeInt32(0x7777); // whatever follows is not this record's

        TLaodongLiang record;
        ByteReader in(out.data());
        record.LoadFromFile(in);
        EXPECT_EQ(record.labourQuantity, 8.0);
        EXPECT_EQ(record.unitsPerShift, 2.0);
        EXPECT_EQ(record.productivity.quantity, 1.0);
        EXPECT_EQ(record.productivity.days, c.expectedDays) << c.values.size();
        EXPECT_EQ(record.shifts, c.expectedShifts);
        EXPECT_EQ(record.labourUnit, QStringLiteral("工日"));
        EXPECT_EQ(in.readInt32(), 0x7777);
    }
}
