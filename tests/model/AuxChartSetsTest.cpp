/*
 * Checks the settings of three auxiliary charts and the title they share: defaults, reset,
 * equality and the binary record each one reads and writes. Most tests fill an object or write a
 * record by hand, read it back through a byte reader and compare members, reader position or both.
 * Hand-written records must follow the exact field order of the version they carry, since the
 * reader takes fields in sequence. The short-list cases pin which members keep their value and
 * which fall back to zero or false when a stored list ends early.
 */
#include "model/AuxChartSets.h"

#include "foundation/LcFile.h"

#include "support/RecordBytes.h"

#include <gtest/gtest.h>

namespace {

// The members other than the lines stay at their defaults.
TPrjTitle TitleWithLines(std::vector<QString> lines)
{
    TPrjTitle title;
    title.Lines = std::move(lines);
    return title;
}

} // namespace

TEST(PrjTitle, NegativeVersionConsumesOnlyItsVersion)
{
    TPrjTitle title = TitleWithLines({"a", "b"});
    title.PrintColor = 0x123456;
    title.Frame = true;
    const TPrjTitle before = title;
    ByteWriter out;
    // A negative version stops the read right after its four bytes. The 77 behind it remains
    // unread, and the title keeps what it had.
    out.writeInt32(-1);
    out.writeInt32(77);
    ByteReader in(out.take());
    title.LoadFromFile(in);
    EXPECT_EQ(in.position(), 4);
    EXPECT_TRUE(title.IsEqual(before));
}

TEST(PrjTitle, ReadingReplacesTheLinesAndKeepsEveryMember)
{
    TPrjTitle source = TitleWithLines({"only"});
    source.Font.SetFont(QStringLiteral("黑体"), 16, 0x00FF00);
    source.PrintColor = 0x010203;
    source.ScreenColor = 0x040506;
    source.FrameDistance = 7.25;
    source.Underline = true;
    // The target starts with more lines than the record holds, so a reader that appended or
    // overwrote in place would leave some of them behind.
    TPrjTitle title = TitleWithLines({"one", "two", "three"});
    ByteReader in(savedBytes(source));
    title.LoadFromFile(in);
    EXPECT_EQ(title.Lines, std::vector<QString> {"only"});
    EXPECT_TRUE(title.IsEqual(source));
    EXPECT_FALSE(in.pastEnd());
    EXPECT_TRUE(in.atEnd());
}

// Equality uses a tolerance, not rounding: a difference of 9e-9 still counts as equal, although it
// would round to 1e-8 at eight decimals. At 2e-8 the titles differ. Lines are compared with regard
// to case.
TEST(PrjTitle, FrameDistancesCompareAtEightDecimals)
{
    const struct
    {
        double delta;
        bool equal;
    } cases[] = {{5e-9, true}, {-9e-9, true}, {2e-8, false}};
    for (const auto &c : cases) {
        TPrjTitle a, b;
        b.FrameDistance += c.delta;
        EXPECT_EQ(a.IsEqual(b), c.equal) << c.delta;
    }
    TPrjTitle a = TitleWithLines({"x"}), b = TitleWithLines({"X"});
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(AuxChartSets, DefaultsAndRecordSizes)
{
    TResgraSet res;
    TXielvgraSet slope;
    TProjectLineSet curve;
    EXPECT_EQ(res.Title.Lines, std::vector<QString> {QStringLiteral("资源曲线图")});
    EXPECT_EQ(slope.Title.Lines, std::vector<QString> {QStringLiteral("进度计划斜率图")});
    EXPECT_EQ(curve.Title.Lines, std::vector<QString> {QStringLiteral("工程管理曲线")});
    EXPECT_EQ(res.Line.screenColor, 0xB4B400);
    EXPECT_EQ(res.Fill.screenColor, 0x808080);
    EXPECT_EQ(res.Fill.style, brushstyle::bsClear);
    // These sizes belong to default objects, title text included. A changed size means the record
    // layout or a default has changed, and records already stored depend on that layout.
    EXPECT_EQ(savedBytes(res).size(), 213);
    EXPECT_EQ(savedBytes(slope).size(), 213);
    EXPECT_EQ(savedBytes(curve).size(), 256);

    EXPECT_FALSE(curve.ShowEsLs);
    EXPECT_TRUE(curve.ShowPlan);
    EXPECT_TRUE(curve.ShowActual);
    EXPECT_EQ(curve.EsLsPen.style, penstyle::psDot);
    EXPECT_EQ(curve.ActualPen.printColor, 0x0000FF);
    EXPECT_EQ(curve.ActualPen.screenColor, 0x0000FF);
    EXPECT_EQ(curve.ActualPen.width, 2.0);
    EXPECT_EQ(curve.PlanPen.width, 1.0);
}

// Reset restores the chart's own members and the title's text, but leaves other title members such
// as the screen colour as the user set them.
TEST(AuxChartSets, ResetKeepsTheTitleMembersButNotItsLines)
{
    TResgraSet res;
    res.Title.Lines = {"a", "b"};
    res.Title.ScreenColor = 0x222222;
    res.Height = 40;
    res.Reset();
    EXPECT_EQ(res.Title.Lines, std::vector<QString> {QStringLiteral("资源曲线图")});
    EXPECT_EQ(res.Title.ScreenColor, 0x222222);
    EXPECT_EQ(res.Height, 25.0);
}

TEST(AuxChartSets, ChangedSettingsSurviveTheirRecords)
{
    TResgraSet res;
    res.Title.Lines = {"r1", "r2"};
    res.Height = 33.5;
    res.Gap = 4.5;
    res.UnderGantt = false;
    res.ScaleCount = 7;
    res.ShowValues = 1;
    res.TimeUnit = 3;
    res.Fill.style = brushstyle::bsCross;
    res.Line.width = 2.5;
    TResgraSet resRead;
    ByteReader resIn(savedBytes(res));
    resRead.LoadFromFile(resIn);
    EXPECT_TRUE(resRead.IsEqual(res));
    // Gap and scale count are checked on their own because equality ignores them; the comparison
    // above would pass even if they were lost.
    EXPECT_EQ(resRead.Gap, 4.5);
    EXPECT_EQ(resRead.ScaleCount, 7);

    TXielvgraSet slope;
    slope.WorkNameFont.SetFont(QStringLiteral("黑体"), 9, 0x111111);
    slope.WorkNameScreenColor = 0x0A0B0C;
    slope.Height = 99;
    slope.TopDistance = 8;
    slope.ScaleCount = 3;
    slope.ShowResourceChart = true;
    TXielvgraSet slopeRead;
    ByteReader slopeIn(savedBytes(slope));
    slopeRead.LoadFromFile(slopeIn);
    EXPECT_TRUE(slopeRead.IsEqual(slope));

    TProjectLineSet curve;
    curve.ShowEsLs = true;
    curve.ShowActual = false;
    curve.ScaleLineHeight = 60;
    curve.ScaleCount = 12;
    curve.PlanPen.style = penstyle::psDash;
    TProjectLineSet curveRead;
    ByteReader curveIn(savedBytes(curve));
    curveRead.LoadFromFile(curveIn);
    EXPECT_TRUE(curveRead.IsEqual(curve));
    EXPECT_FALSE(curveIn.pastEnd());
}

// Version 0 stores a screen brush and a print brush in place of one fill style and has no pen. The
// fill takes its style and screen colour from the first brush and just the print colour from the
// second, so the second brush's style is lost.
TEST(ResgraSet, VersionZeroTakesTheFillFromTwoBrushesAndKeepsTheLine)
{
    ByteWriter out;
    out.writeInt32(0);
    TitleWithLines({"old"}).SaveToFile(out);
    TLcBrush screen {brushstyle::bsFDiagonal, 0x112233};
    TLcBrush print {brushstyle::bsBDiagonal, 0x445566};
    screen.SaveToFile(out);
    print.SaveToFile(out);
    TLcFile::WriteDoubleList({30.0, 6.0}, out);
    // The order is value display, time unit, scale count, so the 5 ends up as the scale count.
    TLcFile::WriteIntList(std::vector<int> {1, 3, 5}, out);
    // The first flag is for the network and the second for the Gantt chart.
    TLcFile::WriteBoolList({false, true}, out);

    TResgraSet res;
    // A width other than the default shows that the line is really left alone, not reset to a
    // fresh pen.
    res.Line.width = 3.0;
    const TLcPenStyle line = res.Line;
    ByteReader in(out.take());
    res.LoadFromFile(in);
    EXPECT_EQ(res.Fill.style, brushstyle::bsFDiagonal);
    EXPECT_EQ(res.Fill.screenColor, 0x112233);
    EXPECT_EQ(res.Fill.printColor, 0x445566);
    EXPECT_EQ(res.Line, line);
    EXPECT_EQ(res.Title.Lines, std::vector<QString> {"old"});
    EXPECT_EQ(res.Height, 30.0);
    EXPECT_EQ(res.ScaleCount, 5);
    EXPECT_FALSE(res.UnderNetwork);
    EXPECT_TRUE(in.atEnd());
    EXPECT_FALSE(in.pastEnd());
}

TEST(ResgraSet, NegativeVersionConsumesOnlyItsVersion)
{
    TResgraSet res;
    res.Height = 31.0;
    res.Title = TitleWithLines({"keep"});
    const TResgraSet before = res;
    ByteWriter out;
    out.writeInt32(-1);
    // A complete record follows the negative version, so data that could be read is present and
    // must still be left alone.
    TResgraSet().SaveToFile(out);
    ByteReader in(out.take());
    res.LoadFromFile(in);
    EXPECT_EQ(in.position(), 4);
    EXPECT_TRUE(res.IsEqual(before));
}

// Extra integers are consumed and dropped, so 99 has no effect and the next list starts at the
// right place. A slot missing from the record becomes 0 and does not keep the default.
TEST(ResgraSet, IntegerListFillsThreeSlots)
{
    const struct
    {
        std::vector<int> values;
        int showValues, timeUnit, scaleCount;
    } cases[] = {
        {{1, 3, 6, 99}, 1, 3, 6},
        {{1, 3}, 1, 3, 0},
    };
    for (const auto &c : cases) {
        ByteWriter out;
        out.writeInt32(1);
        TPrjTitle().SaveToFile(out);
        TLcBrushStyle().SaveToFile(out);
        TLcPenStyle().SaveToFile(out);
        TLcFile::WriteDoubleList({25.0, 10.0}, out);
        TLcFile::WriteIntList(c.values, out);
        TLcFile::WriteBoolList({true, false}, out);
        TResgraSet res;
        ByteReader in(out.take());
        res.LoadFromFile(in);
        SCOPED_TRACE(c.values.size());
        EXPECT_EQ(res.ShowValues, c.showValues);
        EXPECT_EQ(res.TimeUnit, c.timeUnit);
        EXPECT_EQ(res.ScaleCount, c.scaleCount);
        EXPECT_FALSE(res.UnderGantt); // the bool list after it was read in place
        EXPECT_TRUE(in.atEnd());
    }
}

// Code that uses equality to detect edits will not notice a change to the gap or the scale count
// alone, whereas a changed time unit does count.
TEST(ResgraSet, GapAndScaleCountTakeNoPartInEquality)
{
    TResgraSet a, b;
    b.Gap = 3.0;
    b.ScaleCount = 9;
    EXPECT_TRUE(a.IsEqual(b));
    b.TimeUnit = 1;
    EXPECT_FALSE(a.IsEqual(b));
}

// The two kinds of list treat missing values differently. A double list with just 80 sets the
// height and leaves the top distance at 9, while the empty integer list overwrites the scale count
// of 6 with 0.
TEST(XielvgraSet, ShortDoubleListKeepsTheTopDistance)
{
    ByteWriter out;
    out.writeInt32(0);
    TPrjTitle().SaveToFile(out);
    TLcFont().SaveToFile(out);
    TLcFile::WriteIntList(std::vector<int> {1, 2}, out);
    TLcFile::WriteDoubleList({80.0}, out);
    TLcFile::WriteIntList(std::vector<int> {}, out);
    TLcFile::WriteBoolList({true}, out);
    TXielvgraSet slope;
    slope.TopDistance = 9.0;
    slope.ScaleCount = 6;
    ByteReader in(out.take());
    slope.LoadFromFile(in);
    EXPECT_EQ(slope.Height, 80.0);
    EXPECT_EQ(slope.TopDistance, 9.0);
    EXPECT_EQ(slope.ScaleCount, 0); // its slot starts at 0
    EXPECT_TRUE(slope.ShowResourceChart);
}

// Here an empty integer list keeps the scale count, unlike in the slope chart. The other short
// lists do not keep values: plan display goes from its default of true to false, and the scale
// line height becomes 0.
TEST(ProjectLineSet, EmptyIntegerListKeepsTheScaleCount)
{
    ByteWriter out;
    out.writeInt32(0);
    TLcFile::WriteBoolList({true}, out);
    TLcFile::WriteDoubleList({}, out);
    TLcFile::WriteIntList(std::vector<int> {}, out);
    TPrjTitle().SaveToFile(out);
    // This record puts its lists before the title and ends with three pens. The plain pens written
    // here replace the chart's own, so the actual pen's width drops from 2 to 1.
    for (int i = 0; i < 3; ++i)
        TLcPenStyle().SaveToFile(out);
    TProjectLineSet curve;
    curve.ScaleCount = 14;
    ByteReader in(out.take());
    curve.LoadFromFile(in);
    EXPECT_EQ(curve.ScaleCount, 14);
    EXPECT_TRUE(curve.ShowEsLs);
    EXPECT_FALSE(curve.ShowPlan);
    EXPECT_EQ(curve.ScaleLineHeight, 0.0);
    EXPECT_EQ(curve.ActualPen.width, 1.0);
}
