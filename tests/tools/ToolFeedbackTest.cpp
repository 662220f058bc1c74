/*
 * Checks the figures drawn for mouse tools and the time hints, both as pixels and as recorded
 * drawing calls. The pixel test draws through the sample document's own mode and compares whole
 * pictures. The other figure tests draw through `recording`, whose canvas keeps each call with its
 * arguments, pen and brush. Records pile up there until cleared, so a test that draws more than
 * once has to clear it in between.
 */
#include "SampleDocument.h"

#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/RecordingCanvas.h"
#include "tools/ToolFeedback.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Args = std::vector<int>;

class Feedback : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(5);
        // At a zoom of 100 the recorded arguments are the document coordinates themselves, cut to
        // whole pixels.
        recording.Set(&recorder, 0, 100.0, 100.0);
    }

    // The document keeps ownership of the node. The tests dereference the result at once, so the
    // numbers they ask for have to exist in the loaded sample.
    Tvertex *NodeNumbered(int number) const
    {
        for (const auto &node : doc.GetVertices())
            if (node->number == number)
                return node.get();
        return nullptr;
    }

    TRecordingCanvas recorder;
    TPertDrawMode recording;
};

// Takes the place of the hint on screen and keeps the last texts in the order start, finish,
// duration. Placement is ignored, so nothing here checks where a hint appears.
class HintWindow : public TTimeHintWindow
{
public:
    void SetTexts(const QString &start, const QString &finish, const QString &duration) override
    {
        texts = {start, finish, duration};
    }
    void ShowHint() override { shown = true; }
    void HideHint() override { shown = false; }
    void PlaceAtPointer(const QPoint &) override { }

    std::vector<QString> texts;
    bool shown = false;
};

} // namespace

// Drawing in xor mode twice restores each pixel: grey 0x808080 under a pen of 0xFFFF00 turns into
// 0x7F7F80, and the second pass turns that back into 0x808080. Tools depend on this to erase a
// figure without repainting the view.
TEST_F(Feedback, EveryXorFigureDrawnTwiceLeavesTheCanvasAsItWas)
{
    // Something under the figures, as the view would be.
    TCanvasBrush grey;
    grey.color = 0x808080;
    canvas.setBrush(grey);
    canvas.fillRect({50, 150, 700, 420});
    const QImage before = Picture();
    const Tvertex *start = NodeNumbered(6);
    const Tvertex *target = NodeNumbered(19);
    const TPosition2D from = start->GetPosition();
    struct Case
    {
        const char *what;
        std::function<void()> draw;
    };
    // The link to the pointer has no target node, so its end comes from the pointer's position,
    // here (500, 250).
    const Case cases[] = {
        {"elbow arrow", [&] { DrawElbowArrow(mode, from, TPosition2D(600.0, 390.0)); }},
        {"short elbow", [&] { DrawElbowArrow(mode, from, TPosition2D(from.x + 4.0, 300.0)); }},
        {"node link", [&] { DrawNodeLinkArrow(mode, doc, from, start, TPosition2D(), *target); }},
        {"link to the pointer",
            [&] { DrawLinkFeedback(doc, start, from, nullptr, TPosition2D(500, 250), TPosition2D(), mode); }},
        {"xor line", [&] { DrawXorLine(mode, TPosition2D(60, 160), TPosition2D(650, 400)); }},
        {"drag frame", [&] { DrawDragFrame(mode, TPosition2D(70, 170), TPosition2D(640, 410)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.draw();
        // Without this check a figure that draws nothing would pass the comparison below.
        EXPECT_NE(Picture(), before);
        c.draw();
        EXPECT_EQ(Picture(), before);
    }
}

TEST_F(Feedback, TheElbowArrowStopsShortOfItsHeadOnlyWhenFarEnough)
{
    struct Case
    {
        TPosition2D to;
        double zoom;
        Args lines;
        Args head;
    };
    // The elbow goes vertically first, then across. From (100, 100) to (200, 150) it runs down to
    // y 150 and across to x 190, leaving the last 10 pixels to a head that is 5 wide on either
    // side. At a distance of 10 the line runs to the end and still gets its head; at 5 there is no
    // head. The head's size does not follow the zoom: 200.7 at 50 becomes 100, and the line ends
    // at 90.
    const Case cases[] = {
        {{200, 150}, 100.0, {100, 100, 100, 150, 100, 150, 190, 150}, {200, 150, 190, 145, 190, 155}},
        {{20, 50}, 100.0, {100, 100, 100, 50, 100, 50, 30, 50}, {20, 50, 30, 45, 30, 55}},
        {{110, 150}, 100.0, {100, 100, 100, 150, 100, 150, 110, 150}, {110, 150, 100, 145, 100, 155}},
        {{105, 150}, 100.0, {100, 100, 100, 150, 100, 150, 105, 150}, {}},
        // Zoomed points are truncated.
        {{200.7, 150.7}, 50.0, {50, 50, 50, 75, 50, 75, 90, 75}, {100, 75, 90, 70, 90, 80}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to.x);
        recorder.clear();
        recording.Set(&recorder, 0, c.zoom, c.zoom);
        DrawElbowArrow(recording, TPosition2D(100, 100), c.to);
        // A lineTo record holds the start and the end of its segment, so the two segments give
        // eight numbers.
        Args lines;
        for (const TCanvasRecord &r : recorder.recordsOf(QStringLiteral("lineTo"))) {
            lines.insert(lines.end(), r.args.begin(), r.args.end());
            EXPECT_EQ(r.pen.mode, TPenMode::Xor);
            EXPECT_EQ(r.pen.color, 0xFFFF00);
        }
        EXPECT_EQ(lines, c.lines);
        const auto heads = recorder.recordsOf(QStringLiteral("polygon"));
        EXPECT_EQ(heads.empty() ? Args() : heads[0].args, c.head);
    }
}

TEST_F(Feedback, ALinkToThePointerKeepsToTheStartRowNearIt)
{
    // A pointer less than a third of a row above or below the start counts as being on the start's
    // row. With a row height of 60 the third is 20: an offset of 19.5 ends at 200, one of 20.5 at
    // 220. A start node that already has a work leaving it gets no such snapping, so an offset of
    // 3 ends at 203.
    const double third = doc.GetRowHeight() / 3.0;
    Tvertex *busy = NodeNumbered(6);
    // The last case means something only while node 6 has an outgoing work in the sample.
    ASSERT_GT(busy->GetOutDegree(), 0);
    struct Case
    {
        const Tvertex *start;
        double dy;
        int endY;
    };
    const Case cases[] = {
        {nullptr, third - 0.5, 200},
        {nullptr, -(third - 0.5), 200},
        {nullptr, third + 0.5, int(200 + third + 0.5)},
        {busy, 3.0, 203},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dy);
        recorder.clear();
        DrawLinkFeedback(doc, c.start, TPosition2D(100, 200), nullptr, TPosition2D(300, 200 + c.dy), TPosition2D(),
            recording);
        const auto lines = recorder.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(lines.size(), 2u);
        // The second segment is the horizontal one, and its fourth number is the y where the link
        // ends.
        EXPECT_EQ(lines[1].args[3], c.endY);
    }
    // A link back to the start node draws nothing.
    recorder.clear();
    DrawLinkFeedback(doc, busy, busy->GetPosition(), busy, busy->GetPosition(), TPosition2D(), recording);
    EXPECT_TRUE(recorder.records().empty());
}

TEST_F(Feedback, ANodeLinkRunsHalfARowFromTheStartAndEndsTenBeforeTheNode)
{
    const Tvertex *start = NodeNumbered(6); // row 1, has a work leaving it
    const Tvertex *target = NodeNumbered(19); // row 3, further right
    const TPosition2D a = start->GetPosition();
    const TPosition2D n = target->GetPosition();
    const int half = int(doc.GetRowHeight() / 2.0);
    DrawNodeLinkArrow(recording, doc, a, start, TPosition2D(), *target);
    const auto route = recorder.recordsOf(QStringLiteral("polyline"));
    ASSERT_EQ(route.size(), 1u);
    // Four points: the start, half a row below it, the same height above the target, and 10 short
    // of the target. The head fills those last 10 with its tip on the node.
    EXPECT_EQ(route[0].args,
        (Args {int(a.x), int(a.y), int(a.x), int(a.y) + half, int(n.x), int(a.y) + half, int(n.x), int(n.y - 10)}));
    const auto head = recorder.recordsOf(QStringLiteral("polygon"));
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].args, (Args {int(n.x), int(n.y), int(n.x - 5), int(n.y - 10), int(n.x + 5), int(n.y - 10)}));
    EXPECT_EQ(head[0].brush.style, 1);
}

TEST_F(Feedback, ThePressMarkerIsACopyModeSquareRoundThePoint)
{
    DrawPressMarker(TPosition2D(100.9, 50.2), recording);
    const auto marks = recorder.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(marks.size(), 1u);
    // The point is truncated, not rounded: 100.9 becomes 100 and the square reaches 4 to each
    // side, 96 to 104. Rounding would give 97 to 105. In copy mode a second drawing would not
    // erase the marker.
    EXPECT_EQ(marks[0].args, (Args {96, 46, 104, 54}));
    EXPECT_EQ(marks[0].pen.mode, TPenMode::Copy);
    EXPECT_EQ(marks[0].pen.color, 0xFFFF00);
    EXPECT_EQ(marks[0].brush.color, 0xFFFFFF);
}

TEST_F(Feedback, TimeHintsShowDatesAndTheDuration)
{
    const double start = datetime::encodeDate(2024, 3, 5);
    const double finish = datetime::encodeDate(2024, 3, 16);
    HintWindow hint;
    // The duration is passed in separately: the two dates are 11 days apart, and the hint shows
    // the 12 it was given. Only the hint window adds the unit; the box below draws the bare
    // number.
    ShowBarTimeHint(hint, start, finish, 12);
    EXPECT_EQ(hint.texts, (std::vector<QString> {"2024-03-05", "2024-03-16", "12天"}));
    EXPECT_TRUE(hint.shown);

    DrawTimeHintBox(start, finish, 12, 10, 10, 250, 50, true, recording);
    std::vector<QString> texts;
    for (const TCanvasRecord &r : recorder.recordsOf(QStringLiteral("textRect")))
        texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<QString> {"开始时间", "结束时间", "持续时间", "2024-03-05", "2024-03-16", "12"}));
    const auto outline = recorder.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].args, (Args {10, 10, 250, 50}));
    EXPECT_EQ(outline[0].brush.color, 0xFF0000);

    recorder.clear();
    // With the flag off only the three values are drawn again, on filled backgrounds, without
    // headings or outline.
    DrawTimeHintBox(start, finish, 12, 10, 10, 250, 50, false, recording);
    EXPECT_TRUE(recorder.recordsOf(QStringLiteral("rectangle")).empty());
    EXPECT_EQ(recorder.recordsOf(QStringLiteral("textRect")).size(), 3u);
    EXPECT_EQ(recorder.recordsOf(QStringLiteral("fillRect")).size(), 3u);
}
