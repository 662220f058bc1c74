/*
 * The record holds a linear formula, a planned quantity, a finish ratio, a unit and a map from
 * date to finished quantity, whose sum is the completed quantity. Tests cover resetting,
 * comparing, turning the map into day-long segments, and the binary form. In that form the map is
 * a nested record with its own version and count, so it can also be loaded alone. Loads often run
 * over a filled record, which separates fields that were kept from fields that were reset.
 */
#include "model/GclCal.h"

#include "foundation/LcFile.h"
#include "model/ResListdt.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

double march(int day, int hour = 0)
{
    // Dates are counted in days with the time as a fraction, so march(3, 15) is the third of March
    // plus 15 / 24 = 0.625.
    return datetime::encodeDate(2024, 3, day) + hour / 24.0;
}

TgclCal filledRecord()
{
    TgclCal record;
    record.multiplier = 2.0;
    record.addend = 0.5;
    record.plannedQuantity = 40.0;
    record.manualFinishRatio = 0.3;
    record.quantityUnit = "m3";
    // The later date is written first and carries an hour, which lets other tests check the map's
    // ordering and the rounding to whole days. The quantities add up to 7.0.
    record.progressItems = {{march(3, 15), 2.0}, {march(1), 5.0}};
    return record;
}

} // namespace

TEST(GclCal, DefaultsFormulaAndCompletedQuantity)
{
    TgclCal record;
    EXPECT_EQ(record.multiplier, 1.0);
    EXPECT_EQ(record.addend, 0.0);
    EXPECT_EQ(record.plannedQuantity, 0.0);
    EXPECT_EQ(record.manualFinishRatio, -0.01);
    EXPECT_TRUE(record.quantityUnit.isEmpty());
    EXPECT_EQ(record.GetCompletedQuantity(), 0.0);

    record = filledRecord();
    EXPECT_EQ(record.GetCompletedQuantity(), 7.0);
    // The multiplier is applied before the addend: 3.0 * 2.0 + 0.5 = 6.5.
    EXPECT_EQ(record.ApplyFormula(3.0), 6.5);

    // A reset restores the plain fields and the unit but keeps the progress map, so it is not the
    // same as assigning a new record.
    record.SetDefaults();
    EXPECT_TRUE(record.IsSameProgress(filledRecord()));
    EXPECT_EQ(record.manualFinishRatio, -0.01);
    EXPECT_EQ(record.multiplier, 1.0);
    EXPECT_TRUE(record.quantityUnit.isEmpty());
}

TEST(GclCal, SetProgressItemsTakesOnlyTheMap)
{
    TgclCal record;
    record.plannedQuantity = 9.0;
    // The source also has a planned quantity of 40.0 and a multiplier of 2.0; neither may replace
    // the 9.0 and 1.0 here.
    record.SetProgressItems(filledRecord());
    EXPECT_EQ(record.GetProgressItems(), filledRecord().progressItems);
    EXPECT_EQ(record.plannedQuantity, 9.0);
    EXPECT_EQ(record.multiplier, 1.0);
}

TEST(GclCal, EqualityOfFieldsAndMap)
{
    const TgclCal base = filledRecord();
    TgclCal near = base;
    // Quantities and the ratio are compared with a tolerance: a shift of 1e-9 is equal, the 1e-6
    // below is not.
    near.progressItems[march(1)] += 1e-9;
    near.manualFinishRatio += 1e-9;
    EXPECT_TRUE(base.IsEqual(near));

    TgclCal other = base;
    other.manualFinishRatio += 1e-6;
    EXPECT_FALSE(base.IsEqual(other));
    other = base;
    other.quantityUnit = "t";
    EXPECT_FALSE(base.IsEqual(other));
    other = base;
    other.addend = 0.6;
    EXPECT_FALSE(base.IsEqual(other));

    // Dates compare exactly.
    other = base;
    // A map key cannot be edited, so the entry is removed and put back 1e-10 later. That is less
    // than the shift accepted for quantities, yet it makes the maps differ.
    other.progressItems.erase(march(1));
    other.progressItems[march(1) + 1e-10] = 5.0;
    EXPECT_FALSE(base.IsSameProgress(other));
    other = base;
    other.progressItems.erase(march(1));
    EXPECT_FALSE(base.IsSameProgress(other));
}

TEST(GclCal, ActualYieldSegmentsCoverWholeDaysInDateOrder)
{
    // The list starts with one element, so a size of 3 shows that two segments were appended and
    // the existing one was kept.
    std::vector<TRecSource_dt> list(1);
    filledRecord().BuildActualYieldList(list);
    ASSERT_EQ(list.size(), 3u);
    // The entry for 15:00 on the third runs from midnight to midnight, so the hour is dropped and
    // not carried into the segment.
    const struct
    {
        double start, end, quantity;
    } expected[] = {{march(1), march(2), 5.0}, {march(3), march(4), 2.0}};
    for (int i = 0; i < 2; ++i) {
        // The offset of one skips the element that was there before the call.
        const TRecSource_dt &segment = list[size_t(i) + 1];
        EXPECT_EQ(segment.GetRecSource().name, QStringLiteral("trueyield"));
        EXPECT_TRUE(datetime::same(segment.GetStart(), expected[i].start)) << i;
        EXPECT_TRUE(datetime::same(segment.GetEnd(), expected[i].end)) << i;
        EXPECT_EQ(segment.GetQuantity(), expected[i].quantity);
    }

    std::vector<TRecSource_dt> none;
    TgclCal().BuildActualYieldList(none);
    EXPECT_TRUE(none.empty());
}

TEST(GclCal, RecordLayoutAndRoundTrip)
{
    const TgclCal record = filledRecord();
    ByteWriter out;
    record.SaveToFile(out);

    ByteReader in(out.data());
    // The fields are read one by one to fix the layout itself, since a round trip alone would not
    // notice a change made to both saving and loading. It goes version, count of doubles, the four
    // doubles, count of strings, the unit.
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readInt32(), 4);
    EXPECT_EQ(in.readDouble(), 2.0);
    EXPECT_EQ(in.readDouble(), 0.5);
    EXPECT_EQ(in.readDouble(), 40.0);
    EXPECT_EQ(in.readDouble(), 0.3);
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(TLcFile::ReadString(in), QStringLiteral("m3"));
    const qsizetype mapStart = in.position();
    // The nested map starts with its own version, 0, and the number of pairs. The pairs follow in
    // ascending date order, although filledRecord lists them the other way round.
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt32(), 2);
    EXPECT_EQ(in.readDouble(), march(1));
    EXPECT_EQ(in.readDouble(), 5.0);
    EXPECT_EQ(in.readDouble(), march(3, 15));
    EXPECT_EQ(in.readDouble(), 2.0);
    EXPECT_TRUE(in.atEnd());
    // Two four-byte integers make 8 bytes and each pair of doubles 16, so the map takes 40 bytes.
    EXPECT_EQ(in.size() - mapStart, 8 + 2 * 16);

    TgclCal back;
    ByteReader again(out.data());
    back.LoadFromFile(again);
    EXPECT_TRUE(back.IsEqual(record));
    EXPECT_FALSE(again.pastEnd());
}

TEST(GclCal, OldAndNegativeVersionsKeepWhatTheyDoNotHold)
{
    ByteWriter v0;
    v0.writeInt32(0);
    // A version 0 record ends after this list, so unit and map must survive the load. One value
    // fills the multiplier; planned quantity and ratio are not part of this version and stay at
    // 40.0 and 0.3.
    TLcFile::WriteDoubleList({3.0}, v0);
    TgclCal record = filledRecord();
    ByteReader in0(v0.data());
    record.LoadFromFile(in0);
    EXPECT_EQ(record.multiplier, 3.0);
    EXPECT_EQ(record.addend, 0.0); // short list: zero, not the default
    EXPECT_EQ(record.plannedQuantity, 40.0);
    EXPECT_EQ(record.manualFinishRatio, 0.3);
    EXPECT_EQ(record.quantityUnit, QStringLiteral("m3"));
    EXPECT_TRUE(record.IsSameProgress(filledRecord()));
    EXPECT_TRUE(in0.atEnd());

    ByteWriter negative;
    // A negative version stops the load right after its four bytes: the record stays as it was,
    // and the integer that follows is left unread.
    negative.writeInt32(-1);
    negative.writeInt32(4);
    record = filledRecord();
    ByteReader inNegative(negative.data());
    record.LoadFromFile(inNegative);
    EXPECT_TRUE(record.IsEqual(filledRecord()));
    EXPECT_EQ(inNegative.position(), 4);
}

TEST(GclCal, ProgressMapKeepsTheFirstQuantityOfADate)
{
    ByteWriter out;
    out.writeInt32(0);
    out.writeInt32(3);
    // The second of March comes twice, with the first of March between. The 4.0 read first stays
    // and the 9.0 is dropped, but its bytes are still consumed, and the result is sorted.
    for (const auto &[date, quantity] : {std::pair {march(2), 4.0}, {march(1), 1.0}, {march(2), 9.0}}) {
        out.writeDouble(date);
        out.writeDouble(quantity);
    }
    // Starting from a filled map shows that loading replaces the entries: the one for the third of
    // March must be gone.
    TgclCal record = filledRecord();
    ByteReader in(out.data());
    record.LoadProgressItems(in);
    const TgclCal::ProgressItems expected {{march(1), 1.0}, {march(2), 4.0}};
    EXPECT_EQ(record.progressItems, expected);
    EXPECT_FALSE(in.pastEnd());
}

TEST(GclCal, DamagedProgressCountEndsTheData)
{
    // After the 8 bytes of version and count, 22 remain, enough for one pair and part of another,
    // against a claimed count of 2147483647. The load has to give up with an empty map and a
    // reader past its end, not keep the one pair that would fit.
    QByteArray data(30, '\0');
    ByteWriter head;
    head.writeInt32(0);
    head.writeInt32(std::numeric_limits<std::int32_t>::max());
    data.replace(0, head.size(), head.data());

    TgclCal record = filledRecord();
    ByteReader in(data);
    record.LoadProgressItems(in);
    EXPECT_TRUE(in.pastEnd());
    EXPECT_TRUE(record.progressItems.empty());

    // A NaN date cannot be ordered and is dropped.
    ByteWriter nan;
    nan.writeInt32(0);
    nan.writeInt32(2);
    nan.writeDouble(std::nan(""));
    nan.writeDouble(1.0);
    nan.writeDouble(march(1));
    nan.writeDouble(2.0);
    ByteReader inNan(nan.data());
    record.LoadProgressItems(inNan);
    // The pair after the bad date is still stored, so one NaN does not cost the entries behind it.
    EXPECT_EQ(record.progressItems, (TgclCal::ProgressItems {{march(1), 2.0}}));
    EXPECT_TRUE(inNan.pastEnd()); // and the file is damaged
}
