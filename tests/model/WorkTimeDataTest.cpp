/*
 * Checks the box that shows the six time values of a work item, and the flags that decide what it
 * shows. The show mode is a set of 15 flags with its own versioned record; the box takes captions,
 * visibility flags and colours, derives its size from the measured texts and draws itself centred
 * in a slot. Drawing goes to a canvas that records each operation, so that tests can compare exact
 * coordinates. Captions are ordered ES, LS, EF, LF, TF, FF but visibility flags ES, EF, LS, LF,
 * TF, FF, so the second and third positions must be swapped when the two are matched.
 */
#include "model/WorkTimeData.h"

#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "foundation/PertDrawMode.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Flags = std::array<bool, 6>; // ES, EF, LS, LF, TF, FF

// Every character 10 pixels wide, every text 12 high.
void fixedMeasure(TRecordingCanvas &canvas)
{
    canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
}

// Writes the version followed by flagCount equal bytes. The count is free, so a test can supply
// more bytes than a version reads and see what is left over.
QByteArray showModeRecord(int version, std::uint8_t fill, int flagCount)
{
    ByteWriter out;
    out.writeInt32(version);
    for (int i = 0; i < flagCount; ++i)
        out.writeByte(fill);
    return out.data();
}

} // namespace

TEST(TimeDataShowMode, DefaultsAndRecord)
{
    TTimeDataShowMode mode;
    const std::array<std::uint8_t, 15> defaults = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(mode.flags, defaults);

    // Both flags are 0 by default, so losing either on the way through the record would show.
    mode.flags[14] = 1;
    mode.flags[12] = 1;
    ByteWriter out;
    mode.SaveToFile(out);
    // The record is the 4-byte version, 3 in little-endian order, followed by one byte for each of
    // the 15 flags.
    ASSERT_EQ(out.size(), 19);
    EXPECT_EQ(out.data().left(4), QByteArray("\x03\x00\x00\x00", 4));
    EXPECT_EQ(out.data().at(4 + 14), 1);

    TTimeDataShowMode read;
    ByteReader in(out.data());
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(mode));
    EXPECT_EQ(in.remaining(), 0);
}

// Version 2 holds 14 flags, so one of the 15 bytes stays unread and flag 14 keeps the value it had
// before loading. Versions 0 and 1 consume the version alone and change no flag.
TEST(TimeDataShowMode, OlderVersions)
{
    {
        TTimeDataShowMode mode;
        mode.flags[14] = 1;
        ByteReader in(showModeRecord(2, 0, 15));
        mode.LoadFromFile(in);
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(mode.flags[size_t(i)], 0) << i;
        EXPECT_EQ(mode.flags[14], 1);
        EXPECT_EQ(in.remaining(), 1);
    }
    for (int version : {0, 1}) {
        TTimeDataShowMode mode;
        ByteReader in(showModeRecord(version, 0, 15));
        mode.LoadFromFile(in);
        EXPECT_TRUE(mode.IsEqual(TTimeDataShowMode())) << version;
        EXPECT_EQ(in.remaining(), 15);
    }
    {
        // The oldest layout has no version number and just eight flags. The ninth byte, 7, is
        // there to show that it is neither read nor stored in flag 8, which keeps its default of
        // 1.
        TTimeDataShowMode mode;
        ByteWriter out;
        for (int i = 0; i < 9; ++i)
            out.writeByte(i < 8 ? 0 : 7);
        ByteReader in(out.data());
        mode.LoadOldFromFile(in);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(mode.flags[size_t(i)], 0) << i;
        EXPECT_EQ(mode.flags[8], 1);
        EXPECT_EQ(in.remaining(), 1);
    }
}

TEST(TimeDataShowMode, Accessors)
{
    TTimeDataShowMode mode;
    EXPECT_FALSE(mode.IsMonthDayOnly());
    mode.SetMonthDayOnly(true);
    // The three variables start as the opposite of the expected answers, so each must really be
    // written.
    bool year = true;
    bool month = false;
    bool day = false;
    mode.GetDateParts(year, month, day);
    EXPECT_FALSE(year);
    EXPECT_TRUE(month);
    EXPECT_TRUE(day);
    EXPECT_TRUE(mode.IsMonthDayOnly());
    mode.SetMonthDayOnly(false);
    // Flag 8 stands for the year: dates show month and day alone when it is off.
    EXPECT_EQ(mode.flags[8], 1);

    mode.SetParameterFlags({true, false, true, false, false, true});
    EXPECT_EQ(mode.GetParameterFlags(), (Flags {true, false, true, false, false, true}));
    mode.SetLineOptions(false, true);
    // Again the starting values are the reverse of the expected ones. The two options are stored
    // in flags 6 and 7.
    bool line = true;
    bool nonCritical = false;
    mode.GetLineOptions(line, nonCritical);
    EXPECT_FALSE(line);
    EXPECT_TRUE(nonCritical);
    EXPECT_EQ(mode.flags[6], 0);
    EXPECT_EQ(mode.flags[7], 1);
}

class WorkTimeDataTest : public ::testing::Test
{
protected:
    void SetUp() override { fixedMeasure(canvas); }

    // Binds a canvas to a drawing kind at 100 percent zoom in both directions. The kind changes
    // what Draw does: in these tests 0 fills the background, 6 and 9 do not, and 3 draws just a
    // focus rectangle.
    TPertDrawMode context(TLcCanvas &target, int kind = 0)
    {
        TPertDrawMode mode;
        mode.Set(&target, kind, 100.0, 100.0);
        return mode;
    }

    // Pins the screen to 96 dpi while a test runs, since the printer ratios are measured against
    // it.
    dpi::ScopedScreenDpi screen {96};
    TRecordingCanvas canvas;
};

TEST_F(WorkTimeDataTest, Defaults)
{
    const TWorkTimeData box;
    EXPECT_EQ(box.captions, (std::array<QString, 6> {"ES", "LS", "EF", "LF", "TF", "FF"}));
    EXPECT_EQ(box.showFlags, (Flags {true, true, true, true, true, true}));
    EXPECT_EQ(box.penColor, 0xFFFFFF);
    EXPECT_EQ(box.brushColor, 0);
    EXPECT_EQ(box.left, 0.0);
    EXPECT_EQ(box.slotWidth, 0.0);
}

// Each shown column is as wide as the wider of its visible captions, at 10 pixels a character. The
// lines add 1 pixel when nothing lies right of the ES and EF column, 2 when LS is the last one,
// and 3 when TF and FF are shown. All flags give 3 * 20 + 3 = 63, and LFLFLF gives 20 + 60 + 20 +
// 3 = 103. The height does not depend on the flags: two texts of 12 and 2 pixels for lines make
// 26.
TEST_F(WorkTimeDataTest, BoxSize)
{
    struct Case
    {
        const char *name;
        Flags shown;
        std::array<QString, 6> captions; // ES, LS, EF, LF, TF, FF
        double width;
    };
    const std::array<QString, 6> two = {"ES", "LS", "EF", "LF", "TF", "FF"};
    const Case cases[] = {
        {"all", {true, true, true, true, true, true}, two, 63.0},
        {"ES and EF only", {true, true, false, false, false, false}, two, 21.0},
        {"TF and FF without LS and LF", {true, true, false, false, true, true}, two, 43.0},
        {"LS alone", {false, false, true, false, false, false}, two, 22.0},
        {"none", {false, false, false, false, false, false}, two, 1.0},
        {"EF alone", {false, true, false, false, false, false}, {"E", "LS", "EFEFEF", "LF", "TF", "FF"}, 61.0},
        {"longer lower caption", {true, true, true, true, true, true}, {"ES", "LS", "EF", "LFLFLF", "TF", "FF"}, 103.0},
    };
    // The flags and the captions in a case use their different orders: EF is flag 1 but caption 2.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TWorkTimeData box;
        box.SetShowFlags(c.shown);
        box.captions = c.captions;
        const TPertDrawMode mode = context(canvas);
        EXPECT_DOUBLE_EQ(box.GetWidth(mode), c.width);
        EXPECT_DOUBLE_EQ(box.GetHeight(mode), 26.0);
        EXPECT_DOUBLE_EQ(box.GetTextHeight(mode), 24.0);
    }
}

// The box is centred in the slot: the middle is 100 + 50 / 2 = 125, and 125 - 63 / 2 = 93.5.
// Coordinates are kept as fractions and cut off on output, so 93.5 becomes 93 and the right edge
// 156.5 becomes 156. The fill must come first, or it would cover the lines and texts.
TEST_F(WorkTimeDataTest, ScreenDrawingFillsThenDrawsLinesAndTexts)
{
    TWorkTimeData box;
    box.left = 100.0;
    box.slotWidth = 50.0;
    box.bottom = 200.0;
    box.penColor = 0x123456;
    box.brushColor = 0x00FF00;
    box.Draw(context(canvas, 0));

    const auto &records = canvas.records();
    ASSERT_FALSE(records.empty());
    // W = 63, H = 26: x0 = 93.5, top 174.
    EXPECT_EQ(records[0].op, "fillRect");
    EXPECT_EQ(records[0].args, (std::vector<int> {93, 174, 156, 200}));
    EXPECT_EQ(records[0].pen.style, 5);
    EXPECT_EQ(records[0].brush.style, 0);
    EXPECT_EQ(records[0].brush.color, 0x00FF00);
    EXPECT_EQ(canvas.recordsOf("rectangle").size(), 0u);

    // The middle line lies at 174 + 13 = 187. The dividers stand at 93.5 + 20 = 113.5 and 93.5 +
    // 41 = 134.5, both cut to whole pixels, and run from the bottom up.
    const auto lines = canvas.recordsOf("lineTo");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].args, (std::vector<int> {93, 187, 156, 187}));
    EXPECT_EQ(lines[0].pen.style, 0);
    EXPECT_EQ(lines[0].pen.color, 0x123456);
    EXPECT_EQ(lines[1].args, (std::vector<int> {113, 200, 113, 174}));
    EXPECT_EQ(lines[2].args, (std::vector<int> {134, 200, 134, 174}));

    const auto texts = canvas.recordsOf("textOut");
    ASSERT_EQ(texts.size(), 6u);
    // Texts are drawn column by column, upper before lower. Upper ones start at the top, 174, and
    // lower ones at 174 + 12 + 2 = 188, just below the middle line. Their background is
    // transparent, so that the fill stays visible behind them.
    const std::vector<std::pair<QString, std::vector<int>>> expected = {{"ES", {93, 174}}, {"EF", {93, 188}},
        {"LS", {114, 174}}, {"LF", {114, 188}}, {"TF", {135, 174}}, {"FF", {135, 188}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].first);
        EXPECT_EQ(texts[i].args, expected[i].second);
        EXPECT_EQ(texts[i].brush.style, 1);
        EXPECT_TRUE(texts[i].backgroundTransparent);
    }
}

// Hidden columns take no room and lose their divider, and the box is centred anew: with ES and EF
// alone it is 21 wide and starts at 125 - 10.5 = 114.5. With no flag set, the middle line is still
// drawn across the remaining width of 1.
TEST_F(WorkTimeDataTest, DividersFollowTheShownColumns)
{
    struct Case
    {
        const char *name;
        Flags shown;
        std::vector<std::vector<int>> lines;
        std::vector<std::vector<int>> texts;
    };
    // slot 100..150, bottom 200; c = 20 per shown column.
    const Case cases[] = {
        {"ES and EF only", {true, true, false, false, false, false}, {{114, 187, 135, 187}}, {{114, 174}, {114, 188}}},
        // W = 43, x0 = 103.5: TF and FF at x0 + c1 + 2.
        {"TF and FF without LS and LF", {true, true, false, false, true, true},
            {{103, 187, 146, 187}, {123, 200, 123, 174}}, {{103, 174}, {103, 188}, {125, 174}, {125, 188}}},
        {"none", {false, false, false, false, false, false}, {{124, 187, 125, 187}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas belongs to the fixture and lives through the whole loop, so records of the
        // previous case must be dropped.
        canvas.clear();
        TWorkTimeData box;
        box.left = 100.0;
        box.slotWidth = 50.0;
        box.bottom = 200.0;
        box.SetShowFlags(c.shown);
        box.Draw(context(canvas, 6));
        std::vector<std::vector<int>> lines;
        for (const auto &r : canvas.recordsOf("lineTo"))
            lines.push_back(r.args);
        std::vector<std::vector<int>> texts;
        for (const auto &r : canvas.recordsOf("textOut"))
            texts.push_back(r.args);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(texts, c.texts);
        EXPECT_TRUE(canvas.recordsOf("fillRect").empty());
    }
}

// One line pixel on the screen becomes 600 / 96 = 6.25 across and 300 / 96 = 3.125 down. The width
// is therefore 60 + 3 * 6.25 = 78.75 and the height 24 + 2 * 3.125 = 30.25. Texts are not scaled
// here, as the canvas already measures them in its own pixels.
TEST_F(WorkTimeDataTest, PrinterWidthsComeFromTheResolutionRatios)
{
    TRecordingCanvas printer(600, 300);
    fixedMeasure(printer);
    TWorkTimeData box;
    const TPertDrawMode mode = context(printer, 9);
    EXPECT_DOUBLE_EQ(mode.DpiRatioX(), 6.25);
    EXPECT_DOUBLE_EQ(box.GetWidth(mode), 60.0 + 3 * 6.25);
    EXPECT_DOUBLE_EQ(box.GetHeight(mode), 24.0 + 2 * 3.125);

    // The pen mode is set before drawing to check that Draw changes the pen's width but keeps the
    // mode.
    printer.setPen(TCanvasPen {0, 1, 0, TPenMode::Xor});
    box.Draw(mode);
    const auto lines = printer.recordsOf("lineTo");
    ASSERT_EQ(lines.size(), 3u);
    // The thickness of a horizontal line runs down the page and follows the vertical ratio; that
    // of the upright dividers follows the horizontal one.
    EXPECT_EQ(lines[0].pen.width, 3); // trunc(ry)
    EXPECT_EQ(lines[1].pen.width, 6); // trunc(rx)
    for (const auto &line : lines)
        EXPECT_EQ(line.pen.mode, TPenMode::Xor);
    EXPECT_TRUE(printer.recordsOf("fillRect").empty());
}

// With equal resolutions both ratios are 600 / 96 = 6.25, cut to 6. Kind 0 fills the background on
// a printer canvas as well.
TEST_F(WorkTimeDataTest, SquarePrinterMiddleLineIsSixPixels)
{
    TRecordingCanvas printer(600, 600);
    fixedMeasure(printer);
    TWorkTimeData box;
    box.Draw(context(printer, 0));
    const auto lines = printer.recordsOf("lineTo");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].pen.width, 6);
    EXPECT_EQ(printer.records()[0].op, "fillRect");
}

TEST_F(WorkTimeDataTest, DragFeedbackDrawsOnlyTheZoomedFocusRectangle)
{
    TWorkTimeData box;
    box.left = 100.0;
    box.slotWidth = 50.0;
    box.bottom = 200.0;
    TPertDrawMode mode;
    // Unequal zooms, 200 percent across and 50 percent down, would expose a mix-up of the two
    // directions.
    mode.Set(&canvas, 3, 200.0, 50.0);
    box.Draw(mode);
    ASSERT_EQ(canvas.records().size(), 1u);
    EXPECT_EQ(canvas.records()[0].op, "focusRect");
    // (93.5, 174) to (156.5, 200), x doubled and y halved.
    EXPECT_EQ(canvas.records()[0].args, (std::vector<int> {187, 87, 313, 100}));
}

// The arguments come in caption order, ES, LS, EF, LF, TF, FF. The first four are day numbers
// shown as dates, with or without the year depending on the show mode. The last two are floats: a
// value very close to a whole number loses its decimals, so 3.999999 becomes 4, and others get
// two, so 1.5 becomes 1.50.
TEST_F(WorkTimeDataTest, SetValuesFormatsDatesAndFloats)
{
    TTimeDataShowMode mode;
    mode.SetMonthDayOnly(true);
    TWorkTimeData box;
    const double day = 45292.0; // 2024-01-01
    box.SetValues(day, day + 1, day + 40, day + 41, 2.0, 1.5, mode);
    EXPECT_EQ(box.captions, (std::array<QString, 6> {"01-01", "01-02", "02-10", "02-11", "2", "1.50"}));

    mode.SetMonthDayOnly(false);
    box.SetValues(day, day, day, day, 0.00001, 3.999999, mode);
    EXPECT_EQ(box.captions[0], "2024-01-01");
    EXPECT_EQ(box.captions[4], "0");
    EXPECT_EQ(box.captions[5], "4");
}

// The current layout is version 3, four doubles, the font, two colours, six captions and six flag
// bytes. The flags are set in one order and stored in the order of the captions.
TEST_F(WorkTimeDataTest, RecordStoresFlagsInCaptionOrder)
{
    TWorkTimeData box;
    box.left = 1.5;
    box.bottom = 2.5;
    box.slotWidth = 3.5;
    box.reserve = 4.5;
    box.penColor = 0x0102;
    box.brushColor = 0x0304;
    box.font.SetFont(QStringLiteral("黑体"), 12, 0xFF);
    box.SetCaptions("最早", "LS", "EF", "LF", "TF", "FF");
    box.SetShowFlags({false, true, true, false, true, false}); // ES, EF, LS, LF, TF, FF

    ByteWriter out;
    box.SaveToFile(out);
    ByteReader in(out.data());
    EXPECT_EQ(in.readInt32(), 3);
    // Skips left, bottom, slot width and reserve, 4 * 8 bytes; the skip of 8 further down passes
    // the two colours.
    in.skip(32);
    TLcFont font;
    font.LoadFromFile(in);
    EXPECT_TRUE(font == box.font);
    in.skip(8);
    // Captions are stored as code page bytes, two for each of these Chinese characters, and not as
    // UTF-8.
    EXPECT_EQ(ReadByteString(in), QByteArray("\xd7\xee\xd4\xe7"));
    for (int i = 0; i < 5; ++i)
        ReadByteString(in);
    // ES, LS, EF, LF, TF, FF.
    const std::vector<int> stored
        = {in.readByte(), in.readByte(), in.readByte(), in.readByte(), in.readByte(), in.readByte()};
    EXPECT_EQ(stored, (std::vector<int> {0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(in.remaining(), 0);

    TWorkTimeData read;
    ByteReader again(out.data());
    read.LoadFromFile(again);
    EXPECT_TRUE(read.IsEqual(box));
    EXPECT_EQ(read.showFlags, box.showFlags);
}

// Version 2 and the oldest layout share this body, and the oldest just lacks the version in front.
// Both store the font as colour, name and size in place of the nested font record of version 3.
TEST_F(WorkTimeDataTest, OlderRecords)
{
    TWorkTimeData source;
    source.SetCaptions("A", "B", "C", "D", "E", "F");
    source.SetShowFlags({true, false, false, false, false, true});
    ByteWriter body;
    body.writeDouble(1.0);
    body.writeDouble(2.0);
    body.writeDouble(3.0);
    body.writeDouble(4.0);
    body.writeInt32(0xFF); // legacy font: colour, name, size
    WriteCodePageString(body, QStringLiteral("宋体"));
    body.writeInt32(14);
    body.writeInt32(0x11);
    body.writeInt32(0x22);
    for (const QString &caption : source.captions)
        WriteCodePageString(body, caption);
    for (int flag : {1, 0, 0, 0, 0, 1}) // caption order
        body.writeByte(std::uint8_t(flag));

    // Both layouts must give the same box, so they share one set of checks.
    const auto check = [&](const TWorkTimeData &read) {
        EXPECT_EQ(read.slotWidth, 3.0);
        EXPECT_EQ(read.reserve, 4.0);
        EXPECT_EQ(read.font.Font().name(), QStringLiteral("宋体"));
        EXPECT_EQ(read.font.Font().size(), 14);
        EXPECT_EQ(read.penColor, 0x11);
        EXPECT_EQ(read.brushColor, 0x22);
        EXPECT_EQ(read.captions, source.captions);
        EXPECT_EQ(read.showFlags, source.showFlags);
    };
    {
        ByteWriter out;
        out.writeInt32(2);
        out.writeBytes(body.data());
        ByteReader in(out.data());
        TWorkTimeData read;
        read.LoadFromFile(in);
        check(read);
        EXPECT_EQ(in.remaining(), 0);
    }
    {
        ByteReader in(body.data());
        TWorkTimeData read;
        read.LoadOldFromFile(in);
        check(read);
    }
    // Versions below 2 and above 3 are not interpreted: the box keeps its defaults although a
    // complete body follows.
    for (int version : {1, 4}) {
        ByteWriter out;
        out.writeInt32(version);
        out.writeBytes(body.data());
        ByteReader in(out.data());
        TWorkTimeData read;
        read.LoadFromFile(in);
        EXPECT_TRUE(read.IsEqual(TWorkTimeData())) << version;
    }
}

TEST_F(WorkTimeDataTest, CopyAndCompare)
{
    TWorkTimeData box;
    box.reserve = 1.0;
    box.SetShowFlags({true, true, true, false, true, true});
    TPlatformFont font;
    font.setName(QStringLiteral("Arial"));
    box.SetFont(&font);
    // A null font is ignored and the one set before stays.
    box.SetFont(nullptr);
    EXPECT_EQ(box.font.Font().name(), QStringLiteral("Arial"));

    TWorkTimeData copy;
    copy.Assign(box);
    EXPECT_TRUE(copy.IsEqual(box));
    // Even the reserve value, which drawing does not show, takes part in the comparison.
    copy.reserve = 2.0;
    EXPECT_FALSE(copy.IsEqual(box));

    TTimeDataShowMode mode;
    // Flag 3 of the show mode belongs to LF, so applying the mode hides that one value and leaves
    // the others shown.
    mode.flags[3] = 0;
    TWorkTimeData other;
    other.ApplyShowMode(mode);
    EXPECT_EQ(other.showFlags, (Flags {true, true, true, false, true, true}));
}
