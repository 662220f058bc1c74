/*
 * Checks how a schedule document compresses rest periods on its time axis, expands them again and
 * hands them out as spans or copies. The fixture gives a document one recalculated work and two
 * periods, and the tests read back the axis intervals or the recorded messages. Compressed periods
 * and intervals added by hand share one list, where Id 1 marks the former and Id 0 the latter.
 */
#include "NetworkFixture.h"
#include "support/NotifyRecorder.h"

#include "platform/DateTimeText.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

namespace {

// A ten-day project from 1 March 2024 with rest periods on days 2 to 3 and 5 to 6.
class RestPeriods : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvertex *a = net.node(0);
        Tvertex *b = net.node(10);
        net.work(a, b, 0, 10);
        net.recalculate();
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        start = net.startDate();
        TPertTime_out periods;
        periods.Append(Ttimeintval(start + 2, start + 3));
        periods.Append(Ttimeintval(start + 5, start + 6));
        net.doc.SetRestPeriods(periods);
    }

    // Declared before net, so the resolution is set before the document is built and held until it
    // is destroyed.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    NotifyRecorder messages;
    double start = 0.0;
};

TEST_F(RestPeriods, CompressingTheSameDatesAgainSucceedsSilently)
{
    EXPECT_TRUE(net.doc.CompressTimeInterval(start + 2, start + 3, 1));
    EXPECT_TRUE(net.doc.CompressTimeInterval(start + 2, start + 3, 1));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(net.doc.GetTimeAxis().Intervals.size(), 1u);
    // A scale of 0 is how a compressed period appears on the axis; repeating the call must not add
    // a second interval.
    EXPECT_DOUBLE_EQ(net.doc.GetTimeAxis().Intervals[0].Scale, 0.0);
}

TEST_F(RestPeriods, AnOverlapIsRefusedWithAWarningAndStopsCompressingAll)
{
    // Days 5.5 to 7 cut into the second period, days 5 to 6, so that period cannot be compressed.
    net.doc.AddNetworkScaleInterval(start + 5.5, start + 7, 20);
    net.doc.SetRestPeriodsExpanded(false);
    ASSERT_EQ(messages.messages().size(), 1u);
    const notify::Message &warning = messages.last();
    EXPECT_EQ(warning.text,
        datetimetext::platformText(start + 5) + QStringLiteral("到") + datetimetext::platformText(start + 6)
            + QStringLiteral("该休息时间段已被压缩过！"));
    EXPECT_EQ(warning.caption, QStringLiteral("警告"));
    EXPECT_EQ(warning.icon, notify::Icon::Warning);
    // The first period stays compressed, the refused one left the axis as it was.
    ASSERT_EQ(net.doc.GetTimeAxis().Intervals.size(), 2u);
    EXPECT_EQ(net.doc.GetTimeAxis().Intervals[0].Id, 1);
    EXPECT_EQ(net.doc.GetTimeAxis().Intervals[1].Id, 0);

    // Expanding drops only the interval with Id 1, so the one added by hand survives.
    net.doc.ExpandRestPeriods();
    ASSERT_EQ(net.doc.GetTimeAxis().Intervals.size(), 1u);
    EXPECT_EQ(net.doc.GetTimeAxis().Intervals[0].Id, 0);
}

TEST(DateTimeText, TimeDateOrBoth)
{
    const double day = datetime::encodeDate(2024, 3, 1);
    // The value picks the format: no whole days gives the time alone, no fraction gives the date
    // alone.
    EXPECT_EQ(datetimetext::platformText(0.5), QStringLiteral("12:00:00"));
    EXPECT_EQ(datetimetext::platformText(day), QStringLiteral("2024-03-01"));
    EXPECT_EQ(datetimetext::platformText(day + 0.25), QStringLiteral("2024-03-01 06:00:00"));
}

TEST_F(RestPeriods, TheGanttViewCompressesItsOwnAxis)
{
    net.doc.SetViewMode(TViewMode::Gantt);
    net.doc.SetRestPeriodsExpanded(false);
    EXPECT_EQ(net.doc.GetGantt().timeAxis.Intervals.size(), 2u);
    EXPECT_TRUE(net.doc.GetTimeAxis().Intervals.empty());
    // The interval list follows the current view, so it shows the Gantt axis while the network's
    // stays empty.
    EXPECT_EQ(net.doc.GetIntervalList().Intervals.size(), 2u);
    net.doc.SetRestPeriodsExpanded(true);
    EXPECT_TRUE(net.doc.GetGantt().timeAxis.Intervals.empty());
}

TEST_F(RestPeriods, SpansOnlyForPeriodsWithinTheProject)
{
    TPertTime_out periods;
    periods.Append(Ttimeintval(start, start + 1));
    // This period begins a day before the project, so it is left out whole, not clipped to the
    // half day inside.
    periods.Append(Ttimeintval(start - 1, start + 0.5));
    net.doc.SetRestPeriods(periods);
    std::vector<std::pair<TPosition2D, TPosition2D>> spans;
    net.doc.GetRestPeriodSpans(spans);
    ASSERT_EQ(spans.size(), 1u);
    const double origin = net.doc.GetScaleOriginX();
    EXPECT_DOUBLE_EQ(spans[0].first.x, net.doc.DateToXAtDate(origin, start));
    EXPECT_DOUBLE_EQ(spans[0].second.x, net.doc.DateToX(origin, start + 1));
}

TEST_F(RestPeriods, CopiedAndAppliedListsAreTheDocumentsOwn)
{
    Tpertgra other;
    other.CopyRestPeriodsFrom(net.doc);
    EXPECT_EQ(other.GetRestPeriods().size(), 2u);
    Tlistdurinterval_x axis;
    axis.DefaultScale = 0.3;
    axis.Intervals.push_back(Tdurinterval_x(start, start + 1, 0.5, 0));
    net.doc.ApplyIntervalList(axis);
    EXPECT_TRUE(net.doc.GetTimeAxis().IsEqual(axis));
}

} // namespace
