/*
 * Tests the annotation TBiaoZhu: its anchor and position, its records, its hit tests and its
 * drawing. Many cases start from sample(), whose texts, colours and sizes differ from the
 * defaults, so a field that a reader skips shows up as an unchanged value. record() and
 * oldRecord() build short, damaged and earlier records by hand for the load methods, and
 * GridAnchors takes the place of the document that turns anchors into points. The drawing tests
 * look at what a recording canvas was asked to draw.
 */
#include "annotate/BiaoZhu.h"

#include "annotate/AnchorSource.h"
#include "foundation/LcFile.h"
#include "foundation/PertDrawMode.h"
#include "platform/CodePage.h"
#include "platform/RecordingCanvas.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// The constructor takes anchorX, offsetX, anchorY, offsetY, width and height, so offsetY is 7, the
// value the reader tests look for when a record leaves it alone. The four colours differ from each
// other, so that a swapped pair in a record or a drawing is noticed.
TBiaoZhu sample()
{
    TBiaoZhu a(45420.5, 3.0, 2.0, 7.0, 100.0, 50.0);
    a.SetText(QStringLiteral("混凝土养护"));
    a.printTextColor = 0x000011;
    a.screenTextColor = 0x000022;
    a.printFrameColor = 0x000033;
    a.screenFrameColor = 0x000044;
    a.frameWidth = 2.0;
    a.marginLeft = 4.0;
    a.font.SetFont(QStringLiteral("黑体"), 12, 0x00FF00);
    return a;
}

// A record of the current reader's form with the lists and text the case gives.
QByteArray record(std::int32_t version, const std::vector<double> &doubles, const std::vector<int> &colors,
    const std::vector<bool> &flags, const std::function<void(ByteWriter &)> &writeText)
{
    // An int32 version leads the record, where oldRecord() has a double. The text is left to the
    // case because version 2 stores it as a byte string and version 3 through WriteString().
    ByteWriter out;
    out.writeInt32(version);
    TLcFile::WriteDoubleList(doubles, out);
    TLcFile::WriteIntList(colors, out);
    TLcFile::WriteBoolList(flags, out);
    TLcFont().SaveToFile(out);
    writeText(out);
    TPosition2D().SaveToFile(out);
    return out.take();
}

void wide(ByteWriter &out)
{
    TLcFile::WriteString(QStringLiteral("宽"), out);
}

// The old record: a double version, the three lists and a legacy text label.
QByteArray oldRecord(double version, const std::vector<double> &doubles)
{
    ByteWriter out;
    out.writeDouble(version);
    TLcFile::WriteDoubleList(doubles, out);
    TLcFile::WriteIntList(std::vector<int> {1, 2, 3, 4}, out);
    TLcFile::WriteBoolList({false}, out);
    // The label, seven integers and four positions fill the place before the text. The reader has
    // to step over them exactly, or the text and font behind them come out wrong.
    WriteByteString(out, "label");
    for (int i = 0; i < 7; ++i)
        out.writeInt32(i);
    for (int i = 0; i < 4; ++i)
        TPosition2D(i, i).SaveToFile(out);
    // The text is stored as code page bytes; the font name and the size 15 further on are expected
    // in the annotation's own font after loading.
    WriteByteString(out, codepage::fromUnicode(QStringLiteral("旧标注")));
    out.writeInt32(0x0000FF);
    WriteCodePageString(out, QStringLiteral("黑体"));
    out.writeInt32(15);
    out.writeInt32(0);
    out.writeByte(0);
    return out.take();
}

// Columns of 10 and rows of 20 pixels: the key is the column (row), the offset the rest.
class GridAnchors : public TAnchorSource
{
public:
    TPosition2D GetPointOfAnchor(double xKey, double xOffset, double yKey, double yOffset) const override
    {
        return {xKey * 10 + xOffset, yKey * 20 + yOffset};
    }
    // The reverse of GetPointOfAnchor(): (51, 15) gives column 5 with offset 1 and row 0 with
    // offset 15. floor() rather than a cast keeps the offset from going below zero left of or
    // above the grid, so x = -3 is column -1 with offset 7.
    void GetAnchorAtPoint(
        const TPosition2D &point, double &xKey, double &xOffset, double &yKey, double &yOffset) const override
    {
        xKey = std::floor(point.x / 10);
        xOffset = point.x - xKey * 10;
        yKey = std::floor(point.y / 20);
        yOffset = point.y - yKey * 20;
    }
};

// One value short of the full list of eleven: the last one, offsetY, is missing.
const std::vector<double> tenDoubles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST(BiaoZhu, ConstructorsAndDefaults)
{
    const TBiaoZhu plain;
    EXPECT_EQ(plain.GetText(), QStringLiteral("网络计划标注"));
    EXPECT_EQ(plain.GetPosition().x, 0.0);
    EXPECT_EQ(plain.anchorX, 0.0);
    EXPECT_EQ(plain.width, 0.0);
    EXPECT_EQ(plain.GetFont().name(), QStringLiteral("宋体"));
    EXPECT_EQ(plain.GetFont().size(), 9);
    EXPECT_EQ(plain.GetFont().color(), 0x0000FFFF);
    EXPECT_EQ(plain.screenFrameColor, 0x00008080);
    EXPECT_TRUE(plain.frameShown);

    // The placing constructor starts with another text than the default one.
    const TBiaoZhu placed(10, 1, 20, 2, 30, 40);
    EXPECT_EQ(placed.GetText(), QStringLiteral("标注"));
    EXPECT_EQ(placed.offsetY, 2.0);
    EXPECT_EQ(placed.height, 40.0);
    EXPECT_EQ(placed.marginTop, 5.0);
}

// The position is worked out from the anchor, so a copy stays at (0, 0) until
// UpdatePositionFromAnchor() is called, and two annotations that differ only in it are equal.
TEST(BiaoZhu, CloneCopiesAllButThePositionWhichEqualityIgnores)
{
    TBiaoZhu a = sample();
    a.position = TPosition2D(50, 60);
    const auto copy = a.Clone();
    EXPECT_EQ(copy->GetPosition().x, 0.0);
    EXPECT_EQ(copy->GetPosition().y, 0.0);
    EXPECT_TRUE(copy->IsEqual(a));
    EXPECT_EQ(copy->GetFont().name(), QStringLiteral("黑体"));

    TBiaoZhu b = sample();
    // 1e-9 is within the tolerance of the comparison. The next step adds to it, so the difference
    // is then 1.01e-7 and counts.
    b.frameWidth += 1e-9;
    EXPECT_TRUE(b.IsEqual(a));
    b.frameWidth += 1e-7;
    EXPECT_FALSE(b.IsEqual(a));
    TBiaoZhu c = sample();
    c.screenFrameColor = 1;
    EXPECT_FALSE(c.IsEqual(a));
}

// MoveBy() works out the new anchor from the old anchor's point plus the drag, and leaves the
// position at (34, 45) until UpdatePositionFromAnchor() is called. A hit test right after a move
// therefore still sees the old place.
TEST(BiaoZhu, PositionFollowsTheAnchorAndAMoveStoresANewAnchorOnly)
{
    const GridAnchors document;
    TBiaoZhu a(3, 4, 2, 5, 30, 30);
    a.position = TPosition2D(50, 60);
    auto copy = a.Clone();
    EXPECT_EQ(copy->GetPosition().x, 0.0);
    copy->UpdatePositionFromAnchor(document);
    EXPECT_EQ(copy->GetPosition().x, 34.0);
    EXPECT_EQ(copy->GetPosition().y, 45.0);

    // Dragged by (17, -30): the anchor's point (34, 45) becomes (51, 15).
    copy->MoveBy(document, {100, 100}, {117, 70});
    EXPECT_EQ(copy->GetPosition().x, 34.0);
    EXPECT_EQ(copy->anchorX, 5.0);
    EXPECT_EQ(copy->offsetX, 1.0);
    EXPECT_EQ(copy->anchorY, 0.0);
    EXPECT_EQ(copy->offsetY, 15.0);
    copy->UpdatePositionFromAnchor(document);
    EXPECT_EQ(copy->GetPosition().x, 51.0);
    EXPECT_EQ(copy->GetPosition().y, 15.0);
}

TEST(BiaoZhu, RecordLayoutAndRoundTrip)
{
    TBiaoZhu a = sample();
    a.position = TPosition2D(120, 40);
    const QByteArray bytes = savedBytes(a);
    // The offsets follow from the sizes: the version at 0, the count of doubles at 4, eleven
    // doubles from 8 to 95, the count of colours at 96 and the colours from 100, the count of
    // flags at 116 and one byte for the flag at 120.
    EXPECT_EQ(int32At(bytes, 0), 3);
    EXPECT_EQ(int32At(bytes, 4), 11);
    // Not the order of the constructor: offsetY (7) comes last, after the frame width 2, so a
    // record with ten doubles lacks just that value.
    const double doubles[] = {45420.5, 3, 2, 100, 50, 4, 5, 5, 5, 2, 7};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(doubleAt(bytes, 8 + 8 * i), doubles[i]) << i;
    EXPECT_EQ(int32At(bytes, 96), 4);
    EXPECT_EQ(int32At(bytes, 100), 0x11);
    EXPECT_EQ(int32At(bytes, 104), 0x22);
    EXPECT_EQ(int32At(bytes, 108), 0x33);
    EXPECT_EQ(int32At(bytes, 112), 0x44);
    EXPECT_EQ(int32At(bytes, 116), 1);
    EXPECT_EQ(bytes[120], 1);
    // The position's place is the last 16 bytes, and it holds zeros although the annotation is at
    // (120, 40).
    EXPECT_EQ(doubleAt(bytes, bytes.size() - 16), 0.0);
    EXPECT_EQ(doubleAt(bytes, bytes.size() - 8), 0.0);

    TBiaoZhu read;
    // Loading leaves the position alone: (9, 8) must still be there afterwards.
    read.position = TPosition2D(9, 8);
    ByteReader in(bytes);
    read.LoadFromFile(in);
    EXPECT_TRUE(read.IsEqual(a));
    EXPECT_EQ(read.GetPosition().x, 9.0);
    EXPECT_EQ(read.GetPosition().y, 8.0);
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_FALSE(in.pastEnd());
}

// Each case loads into a fresh sample(), so 7.0, 混凝土养护 and unchangedColors in the table mean that
// the reader left the field as it was.
TEST(BiaoZhu, Readers)
{
    const QByteArray narrowText = QByteArray::fromHex("CAB5CFDF"); // 实线
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool old;
        double offsetY;
        QString text;
        std::vector<int> colors;
        bool frame;
        qsizetype consumed; // -1: all of it
    };
    const std::vector<int> unchangedColors = {0x11, 0x22, 0x33, 0x44};
    const std::vector<double> eleven = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Version 3 with ten doubles sets the missing offsetY to 0, while the old form keeps it. A
    // version that isn't supported ends the read at once: version 1 uses only its 4 bytes, an old
    // version below 1.0 only its 8. Missing list entries don't keep the sample's values: the
    // colours {1, 2} are completed with 0 and 0x8080, and an absent flag reads as true.
    const Case cases[] = {
        {"version 3, ten doubles", record(3, tenDoubles, {1, 2, 3, 4}, {false}, wide), false, 0.0, "宽", {1, 2, 3, 4},
            false, -1},
        {"version 2, narrow text",
            record(2, eleven, {1, 2, 3, 4}, {true}, [&](ByteWriter &out) { WriteByteString(out, narrowText); }), false,
            11.0, "实线", {1, 2, 3, 4}, true, -1},
        {"version 1", record(1, eleven, {1, 2, 3, 4}, {false}, wide), false, 7.0, "混凝土养护", unchangedColors, true,
            4},
        {"short colour and flag lists", record(3, eleven, {1, 2}, {}, wide), false, 11.0, "宽", {1, 2, 0, 0x8080}, true,
            -1},
        {"old record below 1.0", oldRecord(0.5, tenDoubles), true, 7.0, "混凝土养护", unchangedColors, true, 8},
        {"old record", oldRecord(1.0, tenDoubles), true, 7.0, "旧标注", {1, 2, 3, 4}, false, -1},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.name);
        TBiaoZhu a = sample();
        ByteReader in(t.bytes);
        if (t.old)
            a.LoadFromOldFile(in);
        else
            a.LoadFromFile(in);
        EXPECT_EQ(a.offsetY, t.offsetY);
        EXPECT_EQ(a.GetText(), t.text);
        EXPECT_EQ(
            std::vector<int>({a.printTextColor, a.screenTextColor, a.printFrameColor, a.screenFrameColor}), t.colors);
        EXPECT_EQ(a.frameShown, t.frame);
        // A record that is read must be used up to its last byte, so that whatever follows it in a
        // file would be read from the right place.
        EXPECT_EQ(t.bytes.size() - in.remaining(), t.consumed < 0 ? t.bytes.size() : t.consumed);
        EXPECT_FALSE(in.pastEnd());
    }
}

TEST(BiaoZhu, OldRecordTakesTheLabelsFontAndFillsAShortListWithZeros)
{
    TBiaoZhu a = sample();
    // Three doubles are given; the width and the frame width become 0 instead of keeping the
    // sample's 100 and 2.
    ByteReader in(oldRecord(2.0, {1, 2, 3}));
    a.LoadFromOldFile(in);
    EXPECT_EQ(a.anchorX, 1.0);
    EXPECT_EQ(a.anchorY, 3.0);
    EXPECT_EQ(a.width, 0.0);
    EXPECT_EQ(a.frameWidth, 0.0);
    EXPECT_EQ(a.GetFont().name(), QStringLiteral("黑体"));
    EXPECT_EQ(a.GetFont().size(), 15);
    EXPECT_EQ(a.GetText(), QStringLiteral("旧标注"));
}

// The count promises 0x7FFFFFFF doubles but only 8 bytes follow. The read must end there, past the
// end of the data, with the text not yet touched.
TEST(BiaoZhu, DamagedCountsEndTheReadWithoutAllocating)
{
    ByteWriter out;
    out.writeInt32(3);
    out.writeInt32(0x7FFFFFFF);
    out.writeDouble(1.0);
    TBiaoZhu a = sample();
    ByteReader in(out.data());
    a.LoadFromFile(in);
    EXPECT_TRUE(in.pastEnd());
    EXPECT_EQ(a.GetText(), QStringLiteral("混凝土养护"));

    // A text length beyond the data.
    QByteArray bytes = record(3, tenDoubles, {1, 2, 3, 4}, {true}, [](ByteWriter &o) { o.writeInt32(1 << 30); });
    // Here the lists are complete and only the text's length is too large, so reading gets as far
    // as the text and leaves it empty.
    ByteReader second(bytes);
    a.LoadFromFile(second);
    EXPECT_TRUE(second.pastEnd());
    EXPECT_TRUE(a.GetText().isEmpty());
}

// A size is taken only when both sides are more than 10; otherwise both become 10. (10, 50) and
// (80, 10) therefore both give 10 by 10, as does dragging up and left, while 10.5 by 50 is kept.
TEST(BiaoZhu, SizeFromCorners)
{
    struct Case
    {
        TPosition2D topLeft;
        TPosition2D end;
        double width;
        double height;
    };
    const Case cases[] = {
        {{0, 0}, {10, 50}, 10, 10},
        {{0, 0}, {10.5, 50}, 10.5, 50},
        {{20, 20}, {5, 0}, 10, 10},
        {{0, 0}, {80, 10}, 10, 10},
        {{1, 2}, {31, 42}, 30, 40},
    };
    for (const Case &t : cases) {
        TBiaoZhu a;
        a.SetSizeFromCorners(t.topLeft, t.end);
        EXPECT_EQ(a.width, t.width) << t.end.x << "," << t.end.y;
        EXPECT_EQ(a.height, t.height) << t.end.x << "," << t.end.y;
    }
}

// The box runs from (10, 20) to (110, 70) and is hit up to 3.5 outside it, the limit itself
// excluded: x = 6.6 is a hit, x = 6.5 is not.
TEST(BiaoZhu, HitTestsAndExtents)
{
    TBiaoZhu a(0, 0, 0, 0, 100, 50);
    a.position = TPosition2D(10, 20);
    const std::pair<TPosition2D, bool> hits[] = {
        {{10 - 3.5, 40}, false},
        {{10 - 3.4, 40}, true},
        {{110 + 3.5, 40}, false},
        {{110 + 3.4, 40}, true},
        {{50, 20 - 3.5}, false},
        {{50, 70 + 3.4}, true},
        {{50, 40}, true},
    };
    for (const auto &[point, inside] : hits)
        EXPECT_EQ(a.HitTest(point), inside) << point.x << "," << point.y;
    // The corner meant is the bottom right one, (110, 70). The top left one doesn't count, and a
    // distance of exactly 3.5 is too far.
    EXPECT_TRUE(a.IsNearCorner({112, 71}, 3.5));
    EXPECT_FALSE(a.IsNearCorner({113.5, 70}, 3.5));
    EXPECT_FALSE(a.IsNearCorner({10, 20}, 3.5));
    EXPECT_EQ(a.GetBottomRight(a.GetPosition()).x, 110.0);
    // One pixel is added to the far edge before converting at 96 dpi: 111 * 25.4 / 96 is about
    // 29.37 mm.
    EXPECT_NEAR(a.GetRightMm(), (10 + 100 + 1) * 25.4 / 96.0, 1e-9);
    EXPECT_NEAR(a.GetBottomMm(), (20 + 50 + 1) * 25.4 / 96.0, 1e-9);
}

// gtest builds a new fixture for each test, so canvas and annotation start fresh there. Within a
// test the canvas keeps its records until clear(), and Draw() changes the annotation's font
// colour.
class AnnotationDrawing : public ::testing::Test
{
protected:
    TPertDrawMode mode(int kind)
    {
        TPertDrawMode m;
        m.Set(&canvas, kind, 100, 100);
        return m;
    }

    TRecordingCanvas canvas;
    TBiaoZhu a = sample();
};

// Kind 0 takes the screen colours, kinds 8 and 6 the print colours. Draw() also leaves the chosen
// colour in the annotation's font, so it has to set it anew on each draw; running the kinds on one
// annotation checks that.
TEST_F(AnnotationDrawing, ColoursFollowTheOutputKind)
{
    struct Case
    {
        int kind;
        std::int32_t text;
        std::int32_t frame;
    };
    for (const Case &t : {Case {0, 0x22, 0x44}, Case {8, 0x11, 0x33}, Case {6, 0x11, 0x33}}) {
        SCOPED_TRACE(t.kind);
        canvas.clear();
        a.Draw({10, 20}, mode(t.kind));
        const auto texts = canvas.recordsOf(QStringLiteral("textRect"));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].textColor, t.text);
        EXPECT_EQ(a.GetFont().color(), t.text);
        EXPECT_EQ(texts[0].font.name(), QStringLiteral("黑体"));
        EXPECT_TRUE(texts[0].backgroundTransparent);
        EXPECT_EQ(texts[0].text, QStringLiteral("混凝土养护"));
        // Margins 4, 5, 5, 5 in device pixels.
        EXPECT_EQ(texts[0].args, (std::vector<int> {14, 25, 105, 65}));
        EXPECT_EQ(texts[0].flags, 0x0310u);
        const auto frames = canvas.recordsOf(QStringLiteral("polygon"));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].args, (std::vector<int> {10, 20, 110, 20, 110, 70, 10, 70}));
        EXPECT_EQ(frames[0].pen.color, t.frame);
        EXPECT_EQ(frames[0].pen.width, 2);
        EXPECT_EQ(frames[0].pen.style, 0);
        EXPECT_EQ(frames[0].brush.style, 1);
    }
}

// In kind 3 the frame is drawn in XOR mode, so that drawing it a second time at the same place
// removes it again. With the frame hidden nothing is drawn in kind 3, while kind 0 still draws the
// text.
TEST_F(AnnotationDrawing, DragFeedbackIsOnlyTheDottedXorFrame)
{
    a.Draw({10, 20}, mode(3));
    ASSERT_EQ(canvas.records().size(), 1u);
    const TCanvasRecord &frame = canvas.records()[0];
    EXPECT_EQ(frame.op, QStringLiteral("polygon"));
    EXPECT_EQ(frame.pen, (TCanvasPen {0xFFFFFF, 1, 2, TPenMode::Xor, false}));

    canvas.clear();
    a.frameShown = false;
    a.Draw({10, 20}, mode(3));
    EXPECT_TRUE(canvas.records().empty());
    a.Draw({10, 20}, mode(0));
    EXPECT_EQ(canvas.records().size(), 1u);
    EXPECT_EQ(canvas.records()[0].op, QStringLiteral("textRect"));
}

// The handle reaches 4 pixels to each side of the corner even at 200 by 150 percent: 220 - 4 = 216
// and 105 + 4 = 109.
TEST_F(AnnotationDrawing, ResizeHandleIsARedSquareOnTheZoomedCorner)
{
    a.position = TPosition2D(10, 20);
    TPertDrawMode zoomed;
    zoomed.Set(&canvas, 0, 200, 150);
    a.DrawResizeHandle(zoomed);
    const auto squares = canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(squares.size(), 1u);
    // Corner (110, 70) zoomed to (220, 105).
    EXPECT_EQ(squares[0].args, (std::vector<int> {216, 101, 224, 109}));
    EXPECT_EQ(squares[0].pen, (TCanvasPen {0x0000FF, 1, 0, TPenMode::Copy, false}));
    EXPECT_EQ(squares[0].brush.style, 1);
}

} // namespace
