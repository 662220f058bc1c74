/*
 * Checks the conversions between day offsets, dates and x positions in both directions, and the
 * search for a node under a point. Displacement entries push later days to the right, and the
 * conversion variants differ in how they count an entry that lies on the asked day. Expected
 * values are built from the bare time axis plus shifts added by hand. Further tests compare the
 * conversions with the document's own table of day offsets and make sure that values fixed during
 * a relayout do not outlive it.
 */
#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A time-scaled network view whose time scale starts at x 90 (origin 30 and the
// label column of 60), with one displacement entry {day 5, largest 20, smallest 12}.
class Coordinates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        net.doc.SetNetworkOrigin(TPosition2D(30, 40));
        AddEntry(5.0, 20.0, 12.0);
    }

    void AddEntry(double day, double largest, double smallest) { net.doc.AddDisplacement(day, largest, smallest); }

    // The x of a day on the bare axis, without origin or displacements, so that each test adds the
    // shifts it expects itself.
    double AxisX(double offset) const { return net.doc.GetTimeAxis().DayToX(offset, net.doc.GetCalendar()); }

    // Declared before net: members are built in this order and destroyed in reverse, so the
    // resolution is 96 for the whole life of the document. The conversions between pixels and
    // millimetres depend on it.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    const double scaleOrigin = 90.0;
};

TEST_F(Coordinates, AnEntryAtTheDayCountsByVariant)
{
    struct Case
    {
        double offset;
        double plain;
        double inclusive;
        double atDate;
    };
    // Day 4 lies before the entry and gets no shift; day 6 lies after it and gets the full 20 in
    // each variant. On day 5 itself the plain conversion leaves the entry out, the inclusive one
    // adds the largest shift, 20, and the one at the date adds the smallest, 12.
    for (const Case c : {Case {4, 0, 0, 0}, {5, 0, 20, 12}, {6, 20, 20, 20}}) {
        SCOPED_TRACE(c.offset);
        const double axis = 7 + AxisX(c.offset);
        EXPECT_NEAR(net.doc.DayOffsetToX(7, c.offset), axis + c.plain, 1e-9);
        EXPECT_NEAR(net.doc.DayOffsetToXInclusive(7, c.offset), axis + c.inclusive, 1e-9);
        EXPECT_NEAR(net.doc.DayOffsetToXAtDate(7, c.offset), axis + c.atDate, 1e-9);
    }
    // Just below the day by less than 10^-8 is still before it.
    net.doc.GetDisplacementEntries().front()->day = 5 - 5e-9;
    const double axis = 7 + AxisX(5);
    EXPECT_NEAR(net.doc.DayOffsetToX(7, 5), axis + 20, 1e-9);
    EXPECT_NEAR(net.doc.DayOffsetToXInclusive(7, 5), axis + 20, 1e-9);
    // The entry is within 10^-8 of the day, but as it is strictly earlier it counts with its
    // largest shift here too, not with the 12 of an entry on the day.
    EXPECT_NEAR(net.doc.DayOffsetToXAtDate(7, 5), axis + 20, 1e-9);
}

// The number by which a spacing keeps the x of the day it last converted changes
// with every change of the day's shifts, which move the later days, and with no other
// displacement of a node.
TEST_F(Coordinates, TheDayMappingChangesWithTheShiftsOfADay)
{
    Tvertex *node = net.node(5.0);
    struct Step
    {
        double shift;
        bool changesTheShifts;
    };
    // The entry starts with largest 20 and smallest 12. Shifts 15 and 20 stay within that range
    // and change nothing, 25 raises the largest, 10 lowers the smallest, and 12 is inside the
    // widened range again.
    for (const Step step : {Step {15, false}, {20, false}, {25, true}, {10, true}, {12, false}}) {
        SCOPED_TRACE(step.shift);
        const std::optional<std::uint64_t> mapping = net.doc.GetDayOffsetMapping();
        const double later = net.doc.DayOffsetToX(7, 6);
        net.doc.SetVertexDisplacement(*node, step.shift);
        EXPECT_EQ(node->xOffset, step.shift);
        EXPECT_EQ(net.doc.GetDayOffsetMapping() != mapping, step.changesTheShifts);
        if (!step.changesTheShifts) {
            EXPECT_EQ(net.doc.DayOffsetToX(7, 6), later);
        }
    }
    // The largest shift stays 25 after the smaller ones that followed it, so day 6 is moved by 25.
    EXPECT_NEAR(net.doc.DayOffsetToX(7, 6), 7 + AxisX(6) + 25, 1e-9);
}

TEST_F(Coordinates, DatesAndProjectDaysGoThroughTheCalendar)
{
    const double start = net.startDate();
    // Day 5 carries the entry, so DateToX adds the largest shift as the inclusive conversion does,
    // while DateToXAtDate adds the smallest.
    EXPECT_NEAR(net.doc.DateToX(7, start + 5), 7 + AxisX(5) + 20, 1e-9);
    EXPECT_NEAR(net.doc.DateToXAtDate(7, start + 5), 7 + AxisX(5) + 12, 1e-9);
    // The origin is turned into pixels first, the sum is formed in pixels and the result is turned
    // back into millimetres.
    EXPECT_NEAR(net.doc.DateToXMm(1, start + 5), ScreenPixelsToMm(MmToScreenPixels(1) + AxisX(5) + 20), 1e-9);
    // A project day is measured from the start of the scale and takes no displacement.
    EXPECT_NEAR(net.doc.ProjectDayToX(5), scaleOrigin + AxisX(5), 1e-9);
    // The second argument is a shift in pixels given by the caller, and the third is the day: 7 +
    // 3 + the axis x of day 2.
    EXPECT_NEAR(net.doc.DayOffsetToShiftedX(7, 3, 2), 7 + AxisX(2) + 3, 1e-9);
    EXPECT_NEAR(net.doc.DateToScaleXMm(start + 6), ScreenPixelsToMm(scaleOrigin + AxisX(6) + 20), 1e-9);
}

TEST_F(Coordinates, TheGanttViewTakesItsOwnAxisAndNoShifts)
{
    // A scale set on the Gantt axis alone sets it apart from the network axis used by the other
    // tests.
    net.doc.GetGantt().timeAxis.DefaultScale = 0.3;
    net.doc.SetViewMode(TViewMode::Gantt);
    const double gantt = net.doc.GetGantt().timeAxis.DayToX(6, net.doc.GetCalendar());
    EXPECT_NEAR(net.doc.DayOffsetToX(7, 6), 7 + gantt, 1e-9);
    EXPECT_NEAR(net.doc.DayOffsetToXInclusive(7, 6), 7 + gantt, 1e-9);
    EXPECT_NEAR(net.doc.DayOffsetToXAtDate(7, 6), 7 + gantt, 1e-9);
    // In the Gantt view the caller's shift of 3 is dropped as well.
    EXPECT_NEAR(net.doc.DayOffsetToShiftedX(7, 3, 6), 7 + gantt, 1e-9);
}

TEST_F(Coordinates, XToDayOffsetInsideAndBeyondTheDisplacedStretch)
{
    // The x of day 5 before any shift. The entry stretches that day from here to e + 20.
    const double e = scaleOrigin + AxisX(5);
    struct Case
    {
        double x;
        double day;
        double zone;
    };
    // Below the smallest shift of 12, a point such as e + 6 belongs to the time just before day 5,
    // a tenth of a second earlier, with zone 0. From e + 12 to e + 20 the day is 5 and zone is the
    // distance from e. Beyond the stretch the axis runs on, so e + 20 plus one day of axis gives
    // day 6.
    for (const Case c : {Case {e + 6, 5 - 1.1574074074074074e-6, 0}, {e + 12, 5, 12}, {e + 15, 5, 15}, {e + 20, 5, 20},
             {e, 5, 0}, {e + 20 + AxisX(1), 6, 0}}) {
        SCOPED_TRACE(c.x - e);
        // Starts at -1, a value no case expects, so a call that does not write zone shows.
        double zone = -1;
        EXPECT_NEAR(net.doc.XToDayOffset(TPosition2D(c.x, 0), zone), c.day, 1e-9);
        EXPECT_NEAR(zone, c.zone, 1e-9);
    }
    net.doc.ClearDisplacements();
    double zone = -1;
    EXPECT_NEAR(net.doc.XToDayOffset(TPosition2D(scaleOrigin + AxisX(3), 0), zone), 3, 1e-9);
    EXPECT_EQ(zone, 0);
}

TEST_F(Coordinates, DatesUnderAPoint)
{
    net.doc.ClearDisplacements();
    double zone = -1;
    const double start = net.startDate();
    EXPECT_NEAR(net.doc.XToDate(scaleOrigin + AxisX(2.5), zone, 0), start + 2.5, 1e-9);
    // No node is near this point, so the date follows from x alone and the y of 999 plays no part.
    EXPECT_NEAR(net.doc.GetDateAtPoint(TPosition2D(scaleOrigin + AxisX(4), 999)), start + 4, 1e-9);

    // The Gantt chart measures from where its bars begin.
    net.doc.SetViewMode(TViewMode::Gantt);
    const double left = net.doc.GetGantt().GetChartLeft();
    const double ganttX = net.doc.GetGantt().timeAxis.DayToX(3, net.doc.GetCalendar());
    EXPECT_NEAR(net.doc.GetDayOffsetAtPoint(TPosition2D(left + ganttX, 0), zone), 3, 1e-9);
    EXPECT_EQ(zone, 0);
}

// Nodes on row 1 of the view: row lines every 50 from the top origin 160 (origin 40,
// three top rows of 20 and the top margin of 60).
class NodeUnderPoint : public Coordinates
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the origin it sets goes into the top origin
        // checked next.
        Coordinates::SetUp();
        ASSERT_DOUBLE_EQ(net.doc.GetTopOrigin(), 160);
        ASSERT_EQ(net.doc.GetRowHeight(), 50);
        a = net.node(0);
        b = net.node(2);
        net.work(a, b, 0, 2);
        a->SetPosition(100, 210);
        b->SetPosition(300, 210);
    }

    Tvertex *a = nullptr;
    Tvertex *b = nullptr;
};

TEST_F(NodeUnderPoint, NeedsLessThanEightInBothAxesAndARowLineNearby)
{
    struct Case
    {
        TPosition2D point;
        bool found;
    };
    // Node a is at (100, 210). A distance of 7.9 in both axes still finds it, and a distance of
    // exactly 8 in just one axis does not.
    for (const Case c : {Case {{107.9, 217.9}, true}, {{92.1, 202.1}, true}, {{108, 210}, false}, {{100, 218}, false},
             {{300, 210}, true}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(net.doc.FindVertexAtPoint(c.point) != nullptr, c.found);
    }
    // Between two row lines nothing is found, even on the node itself.
    b->SetPosition(300, 235);
    // 235 is halfway between the row lines at 210 and 260, 25 from each.
    EXPECT_EQ(net.doc.FindVertexAtPoint(TPosition2D(300, 235)), nullptr);
    EXPECT_FALSE(net.doc.IsNearRowLine(160 - 8.5, 8));
    EXPECT_FALSE(net.doc.IsNearRowLine(160 - 8, 8));
    // The limit itself does not count as near: above the first line at 160, a distance of 7.9 is
    // near and 8 is not.
    EXPECT_TRUE(net.doc.IsNearRowLine(160 - 7.9, 8));

    net.doc.SetViewMode(TViewMode::SingleCodeNetwork);
    EXPECT_EQ(net.doc.FindVertexAtPoint(TPosition2D(100, 210)), nullptr);
}

TEST_F(NodeUnderPoint, SkipsTheUndrawnEndOfAMilestone)
{
    a->GetFirstOutEdge()->GetWorkData()->kindText = QStringLiteral("里程碑");
    net.recalculate();
    // Placed again after the recalculation, so that the miss cannot come from b lying somewhere
    // else.
    b->SetPosition(300, 210);
    EXPECT_EQ(net.doc.FindVertexAtPoint(TPosition2D(300, 210)), nullptr);
}

TEST_F(NodeUnderPoint, TheDateOfANodeUnderThePointIsItsFinishDate)
{
    b->SetTime(2);
    // The point is one pixel off the node in both axes, yet the result is the node's own date and
    // not the date that x 301 stands for.
    EXPECT_DOUBLE_EQ(net.doc.GetDateAtPoint(TPosition2D(301, 211)), b->GetTimeDate(net.doc.GetCalendar(), 2));
}

TEST(MaxVertexX, TruncatesTheLargestX)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(1);
    net.work(a, b, 0, 1);
    net.recalculate();
    // Without a set position the largest x is 0.
    EXPECT_DOUBLE_EQ(net.doc.GetMaxVertexX(), 0.0);
    a->SetPosition(12.7, 0);
    b->SetPosition(12.9, 0);
    // 12.9 is the largest x and is cut to 12, where rounding would give 13.
    EXPECT_DOUBLE_EQ(net.doc.GetMaxVertexX(), 12.0);
}

// The conversions outside a relayout, which take each entry's day offset as they
// go, agree with the table of day offsets the relayout fixes, on random tables
// over rest periods, at entry days, just beside them and in between.
TEST_F(Coordinates, ConversionsAgreeWithTheDayOffsetTable)
{
    AddRestPeriod(net.doc, Ttimeintval(datetime::encodeDate(2024, 3, 4), datetime::encodeDate(2024, 3, 6)));
    AddRestPeriod(net.doc, Ttimeintval(datetime::encodeDate(2024, 3, 12), datetime::encodeDate(2024, 3, 13)));
    std::mt19937 random(7);
    // The fixed seed gives the same tables in each run, so a failure can be repeated.
    std::uniform_int_distribution<int> day(0, 20);
    std::uniform_real_distribution<double> shift(0.0, 30.0);
    for (int round = 0; round < 50; ++round) {
        net.doc.ClearDisplacements();
        const int count = 1 + int(random() % 8);
        for (int i = 0; i < count; ++i) {
            // Some entries share a day or lie a hair beside one.
            const double nudge = random() % 3 == 0 ? 3e-9 : 0.0;
            const double largest = shift(random);
            AddEntry(day(random) + nudge, largest, largest * 0.5);
        }
        const std::vector<Tdisplace> table = net.doc.BuildDayOffsetDisplacements();
        std::vector<double> offsets;
        for (const Tdisplace &entry : table)
            for (const double beside : {-5e-9, 0.0, 5e-9, 0.5})
                offsets.push_back(entry.day + beside);
        offsets.push_back(day(random) + 0.25);
        for (const double offset : offsets) {
            SCOPED_TRACE(offset);
            double plain = 0.0;
            double inclusive = 0.0;
            double atDate = 0.0;
            // A plain reference calculation. An entry strictly before the offset counts in full
            // for all three variants and skips the nearness tests, so these decide only about
            // entries at or just after the offset.
            for (const Tdisplace &entry : table) {
                if (entry.day < offset) {
                    plain += entry.maxShift;
                    inclusive += entry.maxShift;
                    atDate += entry.maxShift;
                    continue;
                }
                // An entry on the day adds its largest shift to the inclusive sum and its smallest
                // to the sum at the date, and the plain sum leaves it out.
                if (SameDouble(entry.day, offset, 8))
                    inclusive += entry.maxShift;
                if (std::fabs(entry.day - offset) < 1e-8)
                    atDate += entry.minShift;
            }
            const double axis = 7 + AxisX(offset);
            // The shifts are summed first, in table order, and then added to the axis, because
            // EXPECT_DOUBLE_EQ leaves room for a few last digits only.
            EXPECT_DOUBLE_EQ(net.doc.DayOffsetToX(7, offset), axis + plain);
            EXPECT_DOUBLE_EQ(net.doc.DayOffsetToXInclusive(7, offset), axis + inclusive);
            EXPECT_DOUBLE_EQ(net.doc.DayOffsetToXAtDate(7, offset), axis + atDate);
        }
    }
}

} // namespace

// The relayout fixes the scale and the displacements for its own conversions only:
// a change after it moves every later conversion.
TEST_F(Coordinates, ConversionsAfterARelayoutFollowLaterChanges)
{
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(10);
    net.work(a, b, 0, 10, QStringLiteral("A"));
    net.recalculate();
    net.doc.Relayout();
    // The geometry pass has to be finished before the positions are read for the comparison.
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    const double origin = net.doc.GetScaleOriginX();
    const double atDay = net.doc.DayOffsetToScaleX(8.0);

    net.doc.SetNetworkOrigin(TPosition2D(80, 40));
    // The origin moved from x 30 to 80, hence the 50.
    EXPECT_NEAR(net.doc.GetScaleOriginX(), origin + 50.0, 1e-9);
    AddEntry(6.0, 30.0, 30.0);
    // Day 8 lies after the new entry on day 6, so its 30 comes on top of the 50 from the origin.
    EXPECT_NEAR(net.doc.DayOffsetToScaleX(8.0), atDay + 50.0 + 30.0, 1e-9);
}
