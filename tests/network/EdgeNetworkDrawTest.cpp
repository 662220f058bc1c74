/*
 * Draws single works onto a recording canvas and checks the calls that come out: their order,
 * pens, texts and rectangles. A test places a work, updates its geometry where it changed
 * something that geometry depends on, draws, and reads the records back. The canvas is shared
 * within a test and keeps adding records, so it is cleared before each new drawing. Pen colours
 * stand for the role of a line, which is how waves, erased stretches and plain lines are told
 * apart.
 */
#include "EdgeDrawFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"

#include <gtest/gtest.h>

namespace {

using namespace edgedraw;

// What each drawing call was, in order, with repeats of one kind folded together.
std::vector<QString> Steps(const TRecordingCanvas &canvas)
{
    // The colour is looked at before the style, so a dotted pen in the wave or erase colour is
    // still named by its colour. Text calls are named by the text they draw.
    std::vector<QString> steps;
    for (const TCanvasRecord &r : canvas.records()) {
        QString step = r.op;
        if (r.op == QStringLiteral("lineTo"))
            step = r.pen.color == 0x900 ? QStringLiteral("wave")
                : r.pen.color == 0x300  ? QStringLiteral("erase")
                : r.pen.style == 2      ? QStringLiteral("dots")
                                        : QStringLiteral("line");
        else if (r.op == QStringLiteral("textRect"))
            step = r.text;
        // Only neighbours are folded: line, line, wave, line gives line, wave, line, so a kind
        // that comes back later stays visible in the order.
        if (steps.empty() || steps.back() != step)
            steps.push_back(step);
    }
    return steps;
}

class NetworkDraw : public EdgeDraw
{
protected:
    NetworkDraw()
    {
        // Text is 10 wide per character and 12 high, so label positions do not depend on installed
        // fonts.
        canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
    }
};

TEST_F(NetworkDraw, WorkIsDrawnLineWavesTextsThenRestMarks)
{
    // Starts late and finishes early; a rest period lies under the line.
    Tedge *edge = arrow(12, 15);
    edge->SetWorkName(QStringLiteral("Dig"));
    edge->UpdateGeometry(doc, 0.0);
    doc.restSpans = {{200, 220}};
    edge->DrawNetworkLayer(doc, context(), 0);
    EXPECT_EQ(Steps(canvas),
        (std::vector<QString> {QStringLiteral("line"), QStringLiteral("wave"), QStringLiteral("15"),
            QStringLiteral("Dig"), QStringLiteral("erase"), QStringLiteral("dots")}));

    canvas.clear();
    // A work that takes no rest days gets no rest marks even though the rest span is still there,
    // so its name becomes the last step.
    edge->GetWorkData()->noRestDays = true;
    edge->DrawNetworkLayer(doc, context(), 0);
    EXPECT_EQ(Steps(canvas).back(), QStringLiteral("Dig"));

    // Pass 1 is the legs and the arrowhead; other passes draw nothing.
    canvas.clear();
    edge->DrawNetworkLayer(doc, context(), 1);
    EXPECT_EQ(Steps(canvas).back(), QStringLiteral("polygon"));
    canvas.clear();
    edge->DrawNetworkLayer(doc, context(), 2);
    EXPECT_TRUE(canvas.records().empty());
}

TEST_F(NetworkDraw, MilestoneIsOnlyItsBox)
{
    Tedge *edge = arrow(12, 0, Milestone);
    // The span is wide enough to lie under the whole milestone, so a rest mark would show up here
    // as a record with another pen.
    doc.restSpans = {{0, 400}};
    edge->DrawInNetwork(doc, context());
    for (const TCanvasRecord &r : canvas.records()) {
        EXPECT_NE(r.op, QStringLiteral("textRect"));
        EXPECT_EQ(r.pen.color, 0x800) << r.op.toStdString();
    }
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("rectangle")).size(), 1u);
}

TEST_F(NetworkDraw, CriticalDoubleLineOnlyForAWideCriticalLineOfTheDefaultStyle)
{
    struct Case
    {
        const char *what;
        bool asked;
        bool critical;
        QString kind;
        bool ownStyle;
        int width;
        bool hollowed;
    };
    // Each row after the first changes one condition of the row that is hollowed, so each
    // condition is shown to be needed. A width of 3 leaves room for an inner line of 1 with an
    // edge on both sides; a width of 2 does not.
    const Case cases[] = {
        {"double", true, true, QString(), false, 3, true},
        {"not asked", false, true, QString(), false, 3, false},
        {"not critical", true, false, QString(), false, 3, false},
        {"dummy", true, true, Dummy, false, 3, false},
        {"own style", true, true, QString(), true, 3, false},
        {"two pixels", true, true, QString(), false, 2, false},
    };
    for (const Case &c : cases) {
        canvas.clear();
        Tedge *edge = arrow(10, 20, c.kind);
        edge->GetWorkData()->critical = c.critical;
        edge->GetWorkData()->EditExtras().customLineStyle = c.ownStyle;
        doc.criticalDoubleLine = c.asked;
        doc.settings.ShowStyle.CriticalLineWidth = c.width;
        edge->SetWorkPen(context(), doc);
        edge->DrawCriticalDoubleLine(doc, context());
        const auto inner = lines();
        EXPECT_EQ(inner.size(), c.hollowed ? 1u : 0u) << c.what;
        if (c.hollowed && !inner.empty()) {
            EXPECT_EQ(inner[0].pen.color, 0x300);
            EXPECT_EQ(inner[0].pen.width, 1);
        }
    }
}

TEST_F(NetworkDraw, DurationStandsUnderTheLineOncePerChainUnlessSegmentsShowTheirOwn)
{
    Tvertex *joint = placed(200, 1, 20);
    // The two segments last 10 days each. Drawn as one chain, the first carries the total of 20
    // and the second stays blank.
    Tedge *first = net.work(placed(100, 1, 10), joint, 10, 10);
    Tedge *second = net.work(joint, placed(300, 1, 30), 20, 10);
    first->SetNextSegment(second);
    second->SetContinuesSegment(true);
    for (Tedge *edge : {first, second}) {
        edge->SetRow(1);
        edge->UpdateGeometry(doc, 0.0);
    }
    const auto texts = [&](Tedge *edge) {
        canvas.clear();
        edge->DrawDurationLabel(context(), doc);
        return canvas.recordsOf(QStringLiteral("textRect"));
    };
    auto head = texts(first);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].text, QStringLiteral("20"));
    // Row y 50 plus the line width, then the text's height: the baseline.
    EXPECT_EQ(head[0].args[3], 63);
    // The rectangle computed from baseline 63 must equal the one drawn. With a text height of 12,
    // 63 is 50 for the row, 1 for the line and 12 for the text.
    EXPECT_EQ(TIntRect({head[0].args[0], head[0].args[1], head[0].args[2], head[0].args[3]}),
        first->GetDurationLabelRect(63, doc, context()));
    EXPECT_TRUE(texts(second).empty());

    // Set on the first segment, this also governs the second: each now shows its own 10.
    first->SetSegmentDisplaySeparate(true);
    ASSERT_EQ(texts(second).size(), 1u);
    EXPECT_EQ(texts(second)[0].text, QStringLiteral("10"));
    EXPECT_EQ(texts(first)[0].text, QStringLiteral("10"));

    doc.settings.ShowStyle.ShowWorkTimes = false;
    EXPECT_TRUE(texts(first).empty());
    // Switched back on so that the next check fails to draw because of the dummy kind alone.
    doc.settings.ShowStyle.ShowWorkTimes = true;
    first->GetWorkData()->kindText = Dummy;
    EXPECT_TRUE(texts(first).empty());
}

TEST_F(NetworkDraw, SelectionFrameSpansTheCornersAndTheNodeHeight)
{
    const auto frame = [&](Tedge *edge, double offset, double zoom) {
        canvas.clear();
        TPertDrawMode mode = context();
        mode.zoomX = zoom;
        mode.zoomY = zoom;
        edge->DrawNetworkSelection(doc, offset, mode);
        const auto frames = canvas.recordsOf(QStringLiteral("focusRect"));
        // Anything but exactly one frame gives an empty list, so a missing or doubled frame fails
        // the comparison.
        return frames.size() == 1 ? frames[0].args : std::vector<int> {};
    };
    Tedge *edge = arrow();
    EXPECT_EQ(frame(edge, 0, 100), (std::vector<int> {100, 41, 300, 59}));
    // The offset shifts y only and is added before the zoom: (41 + 5) * 2 is 92 and (59 + 5) * 2
    // is 128, while x is simply doubled.
    EXPECT_EQ(frame(edge, 5, 200), (std::vector<int> {200, 92, 600, 128}));

    // Both corners on one x: three leg offsets either side.
    Tedge *vertical = net.work(placed(400, 0, 10), placed(400, 2, 10), 10, 0);
    vertical->SetRow(1);
    vertical->UpdateGeometry(doc, 0.0);
    EXPECT_EQ(frame(vertical, 0, 100), (std::vector<int> {391, 41, 409, 59}));

    Tedge *milestone = arrow(10, 0, Milestone);
    TPosition2D smaller;
    TPosition2D larger;
    QStringList lines;
    milestone->GetMilestoneBox(smaller, larger, lines, 0.0, doc.settings, doc.metrics);
    const auto px = [](double mm) { return TruncToPixel(MmToScreenPixels(mm)); };
    // A milestone is framed by its own box instead. The offset is added in pixels after the
    // conversion from millimetres and before truncation; truncating first could differ by a pixel
    // when the offset has a fraction.
    EXPECT_EQ(frame(milestone, 4, 100),
        (std::vector<int> {px(smaller.x), TruncToPixel(MmToScreenPixels(smaller.y) + 4), px(larger.x),
            TruncToPixel(MmToScreenPixels(larger.y) + 4)}));
}

} // namespace
