/*
 * Checks where a work's name label is placed and what is drawn along with it: its span, wrapping,
 * free position, line width, time-data box, leader and colours. The layout tests set node
 * positions or line ends by hand and compare the resulting rectangles. The drawing tests paint
 * onto a recording canvas and look through the recorded calls. Geometry is stored in millimetres
 * while most expectations are in pixels, so the screen resolution is fixed at 96 dpi before
 * anything is laid out. The last test repeats a layout on a second thread.
 */
#include "FakeEdgeServices.h"

#include "foundation/LcDrawConvert.h"
#include "platform/Dpi.h"
#include "platform/TextMetrics.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace {

const QString Auxiliary = QStringLiteral("辅助工作");

// Position and row number are set separately on a vertex, so both are given here and kept in step
// at 50 pixels a row: row 1 lies at y 50.
Tvertex *placed(TestNetwork &net, double x, std::int32_t row, double time = 0.0)
{
    Tvertex *vertex = net.node(time);
    vertex->SetPosition(x, row * 50.0);
    vertex->SetRow(row);
    return vertex;
}

// Writes the two line ends straight into the geometry, so that a case can choose a line that does
// not follow from the nodes. The arguments are pixels and are stored as millimetres.
void setLine(Tedge *edge, double a, double b)
{
    edge->GetGeometry().point(6) = {ScreenPixelsToMm(a), 0.0};
    edge->GetGeometry().point(7) = {ScreenPixelsToMm(b), 0.0};
}

class EdgeLabel : public ::testing::Test
{
protected:
    // Declared first so that the resolution is already in force when the network and the services
    // are built, and stays so until both are gone.
    dpi::ScopedScreenDpi screen {96};
    TestNetwork net;
    FakeEdgeServices doc {net};
};

// a and b are the ends of the drawn line, x1 and x2 the span expected for the label, all in
// pixels. The name's width follows from characters, at 10 pixels each.
struct SpanCase
{
    const char *what;
    double a;
    double b;
    int characters;
    double x1;
    double x2;
    bool auxiliary = false;
};

// Node span (109, 291): nodes at 100 and 300 in the work's row, node radius 9.
TEST_F(EdgeLabel, AutomaticPositionPicksTheSpanByFit)
{
    // 19 characters take 190 pixels, more than the 182 between the nodes, so the whole node span
    // is used; 5 take 50 and fit the 100-pixel line. 14 take 140 on a line of 130 and end flush at
    // 291, and 10 take 100 on a line of 85 and start flush at 109. 6 characters on a 40-pixel line
    // are centred on its middle, 200, giving 170 to 230. A name exactly as long as the line gets
    // the node span, as does an auxiliary work whose name would fit its line.
    const SpanCase cases[] = {
        {"wider than the node span", 150, 250, 19, 109, 291},
        {"narrower than the line", 150, 250, 5, 150, 250},
        {"near the end", 150, 280, 14, 151, 291},
        {"near the start", 115, 200, 10, 109, 209},
        {"wider than the line", 180, 220, 6, 170, 230},
        {"exactly the line's length", 180, 240, 6, 109, 291},
        {"auxiliary work on its node span", 150, 250, 5, 109, 291, true},
    };
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 0), 0, 5);
    for (const SpanCase &c : cases) {
        SCOPED_TRACE(c.what);
        edge->SetWorkName(QString(c.characters, QLatin1Char('W')));
        edge->GetWorkData()->kindText = c.auxiliary ? Auxiliary : QString();
        setLine(edge, c.a, c.b);
        double x1 = 0;
        double x2 = 0;
        edge->GetLabelSpan(doc.settings, doc.metrics, 0, false, x1, x2);
        EXPECT_NEAR(x1, c.x1, 1e-6);
        EXPECT_NEAR(x2, c.x2, 1e-6);
    }
}

TEST_F(EdgeLabel, NameAlignmentFollowsThePosition)
{
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 0), 0, 5);
    const int expected[] = {1, 1, 0, 2, 1, 0, 2, 1, 0, 0};
    for (int position = 0; position < 10; ++position) {
        // The tenth entry stands for position -1, which gives 0 just as position 8 does.
        edge->GetWorkData()->EditExtras().namePosition = position == 9 ? -1 : position;
        EXPECT_EQ(edge->GetNameAlignment(), expected[position]) << position;
    }
}

TEST_F(EdgeLabel, CloseNodesCollapseTheSpanAndLeaveNoWrappedLines)
{
    // The nodes are 10 pixels apart with a radius of 9, so the free span would run backwards from
    // 109 to 101. It collapses to the midpoint 105, where no character fits.
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 110, 0), 0, 5, QStringLiteral("ABC"));
    double x1 = 0;
    double x2 = 0;
    edge->GetNodeSpan(doc.settings, true, x1, x2);
    EXPECT_DOUBLE_EQ(x1, 105.0);
    EXPECT_DOUBLE_EQ(x2, 105.0);
    TRectdb rect;
    EXPECT_TRUE(edge->LayoutNameLines(doc, 0.0, rect).isEmpty());
    EXPECT_DOUBLE_EQ(rect.Height(), 0.0);
}

TEST_F(EdgeLabel, PlaceModesWrapOrKeepOneLine)
{
    // Node span (109, 209), 100 pixels; the name is 200 pixels wide.
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 218, 0), 0, 5, QString(20, QLatin1Char('N')));
    TRectdb rect;
    // The mode is left at its initial value here, which wraps: 100 pixels hold 10 characters of 10
    // pixels, so 20 characters make two lines. Their height is two times 12 plus 2 pixels.
    const QStringList wrapped = edge->LayoutNameLines(doc, 0.0, rect);
    ASSERT_EQ(wrapped.size(), 2);
    EXPECT_EQ(wrapped[0].size(), 10);
    EXPECT_NEAR(rect.Height(), 2 * 12 + 1 + 1, 1e-6);
    EXPECT_NEAR(rect.Width(), 100, 1e-6);
    // Baseline: the row's y less the line width and a pixel.
    EXPECT_NEAR(rect.bottom, -2.0, 1e-9);

    // Mode 1 keeps the 200 pixels on one line, centred on 159, the middle of the node span. The
    // label then sticks out 50 pixels past the span on both sides.
    edge->GetWorkData()->EditExtras().placeMode = 1;
    const QStringList single = edge->LayoutNameLines(doc, 0.0, rect);
    ASSERT_EQ(single.size(), 1);
    EXPECT_NEAR(rect.left, 59.0, 1e-6);
    EXPECT_NEAR(rect.right, 259.0, 1e-6);
    EXPECT_NEAR(rect.Height(), 12.0, 1e-6);

    // Mode 2 lays out no name at all.
    edge->GetWorkData()->EditExtras().placeMode = 2;
    EXPECT_TRUE(edge->LayoutNameLines(doc, 0.0, rect).isEmpty());
}

TEST_F(EdgeLabel, AChainedSegmentLabelsUpToTheLastSegmentsEndNode)
{
    Tvertex *a = placed(net, 100, 0);
    Tvertex *b = placed(net, 200, 0);
    Tvertex *c = placed(net, 400, 1);
    Tedge *first = net.work(a, b, 0, 5);
    Tedge *second = net.work(b, c, 5, 5);
    first->SetNextSegment(second);
    second->SetContinuesSegment(true);
    second->SetNextSegment(first); // a damaged chain ends where it returns
    double x1 = 0;
    double x2 = 0;
    // The span starts at the first segment's node, 100 + 9, but ends at the node of the second
    // segment. Stopping at the first segment's own end node would give 191. The walk has to end
    // even though the second segment points back to the first.
    first->GetNodeSpan(doc.settings, true, x1, x2);
    EXPECT_DOUBLE_EQ(x1, 109.0);
    EXPECT_NEAR(x2, 400.0 - 3.0, 1e-9); // the last end node lies off the segment's row
}

TEST_F(EdgeLabel, AFreeLabelIsStoredNormalisedAndFollowsNodeAndRow)
{
    Tvertex *start = placed(net, 100, 0);
    Tedge *edge = net.work(start, placed(net, 300, 0), 0, 5, QStringLiteral("AB"));
    // The corners are passed lower right first and come back in order. The x values are kept
    // relative to the start node at 100, so 110 and 150 become 10 and 50. The stored bottom, 20,
    // is the distance from the lower edge at 180 to the 200 passed in.
    edge->StoreFreeNameRect(200, {150, 180}, {110, 170});
    const TRectdb stored = edge->GetWorkData()->Extras().freeLabelRect;
    EXPECT_NEAR(stored.left, 10, 1e-9);
    EXPECT_NEAR(stored.top, 10, 1e-9);
    EXPECT_NEAR(stored.right, 50, 1e-9);
    EXPECT_NEAR(stored.bottom, 20, 1e-9);

    edge->SetRow(2);
    edge->StoreFreeNameRect(100, {120, 80}, {180, 95});
    edge->GetWorkData()->EditExtras().namePosition = 7;
    edge->GetWorkData()->EditExtras().placeMode = 1;
    TRectdb rect;
    // The text is 20 pixels wide and centred in the box from 120 to 180, hence 140 to 160. It
    // stands on the box's lower edge at 95 and is 12 high, so its top is 83 and not the 80 of the
    // box.
    edge->LayoutNameLines(doc, 0.0, rect);
    EXPECT_NEAR(rect.left, 140, 1e-6);
    EXPECT_NEAR(rect.top, 83, 1e-6);
    EXPECT_NEAR(rect.right, 160, 1e-6);
    EXPECT_NEAR(rect.bottom, 95, 1e-6);

    // Nothing is stored again: the node moves 40 pixels to the right and the row 50 down, and the
    // label moves by the same amounts.
    start->SetPosition(140, 0);
    edge->SetRow(3);
    edge->LayoutNameLines(doc, 0.0, rect);
    EXPECT_NEAR(rect.left, 180, 1e-6);
    EXPECT_NEAR(rect.top, 133, 1e-6);
    EXPECT_NEAR(rect.bottom, 145, 1e-6);
}

TEST_F(EdgeLabel, LabelRectForToolsUsesThePresentTopOriginAndTruncates)
{
    Tedge *edge = net.work(placed(net, 100, 1), placed(net, 300, 1), 0, 5, QStringLiteral("AB"));
    edge->SetRow(1);
    edge->GetWorkData()->EditExtras().placeMode = 1;
    edge->UpdateNameLabel(doc, 0.0);
    // Changed only after the label was laid out, so the cached place no longer fits and the origin
    // has to be applied on request. The fraction shows the truncation: 78.7 becomes 78.
    doc.topOrigin = 30.7;
    const TIntRect rect = edge->GetNameLabelRect(doc);
    EXPECT_EQ(rect.top, 66); // 30.7 + 50 - 2 - 12
    EXPECT_EQ(rect.bottom, 78);
    EXPECT_NEAR(edge->GetGeometry().nameLabel.bottom, ScreenPixelsToMm(48), 1e-9); // the cache keeps its origin
}

TEST_F(EdgeLabel, LineWidthTakesTheLastMatchingRule)
{
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 0), 0, 5);
    Tworkdata *data = edge->GetWorkData();
    EXPECT_EQ(edge->GetLineWidth(doc), 1.0);
    // The work stays critical from here on, so each later width has to win over the rules that
    // still apply. The last one, 4, is less than the 7 before it, which shows that the widest rule
    // is not simply the one taken.
    data->critical = true;
    EXPECT_EQ(edge->GetLineWidth(doc), 3.0);
    data->kindText = Auxiliary;
    EXPECT_EQ(edge->GetLineWidth(doc), 5.0);
    data->kindText = QStringLiteral("挂起工作");
    EXPECT_EQ(edge->GetLineWidth(doc), 7.0);
    data->EditExtras().customWidth = true;
    data->EditExtras().lineWidth = 4;
    EXPECT_EQ(edge->GetLineWidth(doc), 4.0);
}

class EdgeLabelDrawing : public EdgeLabel
{
protected:
    void SetUp() override
    {
        edge = net.work(placed(net, 100, 1), placed(net, 300, 1, 5), 0, 5, QStringLiteral("AB"));
        edge->SetRow(1);
        edge->UpdateGeometry(doc, 0.0);
        // The tests compare recorded coordinates with layout pixels directly: the middle of this
        // work's line is expected at (200, 50).
        mode.Set(&canvas, 0, 100, 100);
        doc.showMode.SetLineOptions(true, false);
    }

    // A bare name is recorded as one textRect, so another operation or a second textRect must come
    // from the box or the leader. Records pile up over several drawings, so the canvas has to be
    // cleared before each one that is to be judged alone.
    bool drewBoxOrLeader() const
    {
        for (const TCanvasRecord &r : canvas.records())
            if (r.op != QStringLiteral("textRect"))
                return true;
        return canvas.recordsOf(QStringLiteral("textRect")).size() > 1;
    }

    Tedge *edge = nullptr;
    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

TEST_F(EdgeLabelDrawing, TimeParameterSwitchOffDrawsOnlyTheName)
{
    edge->DrawNameLabel(mode, doc);
    ASSERT_EQ(canvas.recordsOf(QStringLiteral("textRect")).size(), 1u);
    EXPECT_FALSE(drewBoxOrLeader());

    doc.timeParameterSwitch = 1;
    // Without this the name from the first drawing would already make two textRect records and the
    // check below would pass on its own.
    canvas.clear();
    edge->DrawNameLabel(mode, doc);
    EXPECT_TRUE(drewBoxOrLeader());
}

TEST_F(EdgeLabelDrawing, NonCriticalOnlyLeavesCriticalWorksBare)
{
    doc.timeParameterSwitch = 1;
    // The second option is what differs from the setup. With it on and the work critical, the name
    // is left alone although the switch is on.
    doc.showMode.SetLineOptions(true, true);
    edge->GetWorkData()->critical = true;
    edge->DrawNameLabel(mode, doc);
    EXPECT_FALSE(drewBoxOrLeader());
}

TEST_F(EdgeLabelDrawing, ConnectingLineOnlyForALabelFarFromTheLine)
{
    doc.timeParameterSwitch = 1;
    // Counts lines in the leader's colour that end at the middle of the work's line, so that the
    // strokes of the time-data box are not taken for leaders.
    const auto leaders = [&] {
        int count = 0;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            count += r.pen.color == 0x600 && r.args[2] == 200 && r.args[3] == 50 ? 1 : 0;
        return count;
    };
    // A centred label stands line width + 1 pixel above the line: no leader.
    edge->DrawNameLabel(mode, doc);
    EXPECT_EQ(leaders(), 0);
    canvas.clear();
    edge->GetWorkData()->EditExtras().namePosition = 7;
    // The lower edge at y 12 is 38 pixels above the line at y 50, far enough for a leader.
    edge->StoreFreeNameRect(50, {120, 0}, {160, 12});
    edge->UpdateNameLabel(doc, 0.0);
    edge->DrawNameLabel(mode, doc);
    // From the label's bottom centre (140, 12) to the middle of the line.
    EXPECT_EQ(leaders(), 1);
}

TEST_F(EdgeLabelDrawing, LeaderAppearsOnlyBeyondTenDevicePixels)
{
    doc.timeParameterSwitch = 1;
    edge->GetWorkData()->EditExtras().namePosition = 7;
    // The first pass leaves the label's lower edge at y 40 and stores its count here; the second
    // raises it to 39 and must find exactly one more. The check after the loop pins the first
    // count to 0, so the limit itself still gives no leader.
    int previous = 0;
    for (double offset : {10.0, 11.0}) {
        canvas.clear();
        // Label bottom centre at x 200 (the line's middle), `offset` above the line.
        edge->StoreFreeNameRect(50, {190, 50 - offset - 12}, {210, 50 - offset});
        edge->UpdateNameLabel(doc, 0.0);
        edge->DrawNameLabel(mode, doc);
        int count = 0;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
            count += r.pen.color == 0x600 && r.args[2] == 200 && r.args[3] == 50 ? 1 : 0;
        if (offset == 10.0)
            previous = count;
        else
            EXPECT_EQ(count, previous + 1);
    }
    EXPECT_EQ(previous, 0);
}

TEST_F(EdgeLabelDrawing, DrawingLeavesTheWorksOwnBoxAlone)
{
    doc.timeParameterSwitch = 1;
    // Painting with the switch on needs a filled box. This copy shows that the filling does not
    // happen in the work's own time data.
    TWorkTimeData before;
    before.Assign(edge->GetTimeData());
    edge->DrawNameLabel(mode, doc);
    EXPECT_TRUE(edge->GetTimeData().IsEqual(before));
}

// The box stands on the label's upper edge; with project-day numbers its captions
// are ES, LS, EF, LF, TF, FF, each a number.
TEST_F(EdgeLabelDrawing, TimeDataBoxOnTheLabelWithNumbersInCaptionOrder)
{
    Tworkdata *data = edge->GetWorkData();
    // With a duration of 5 the starts 1 and 3 give the finishes 6 and 8, and the total float is 3
    // - 1 = 2.
    data->earliestStart = 1.0;
    data->latestStart = 3.0;
    doc.showMode.flags[TTimeDataShowMode::ProjectDayNumbers] = 1;
    TWorkTimeData box;
    edge->FillTimeDataBox(box, mode, doc);
    const TEdgePlace &label = edge->GetGeometry().nameLabel;
    // The box stands on the label's top edge. If the label had no height, the check on box.bottom
    // could not tell the top edge from the bottom one.
    ASSERT_LT(label.top, label.bottom);
    EXPECT_DOUBLE_EQ(box.bottom, mode.MmToDeviceY(label.top));
    EXPECT_DOUBLE_EQ(box.left, mode.MmToDeviceX(label.left));
    EXPECT_DOUBLE_EQ(box.slotWidth, mode.MmToDeviceX(label.right - label.left));
    EXPECT_EQ(box.font.Font().color(), 0x500);
    // Duration 5; the end node at day 5 has no outgoing work, so the free float is 5 - 1 - 5.
    const std::array<QString, 6> numbers {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6"),
        QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("-1")};
    EXPECT_EQ(box.captions, numbers);

    // Without day numbers the captions change, but the total float is a length of time and not a
    // day, so it still reads 2.
    doc.showMode.flags[TTimeDataShowMode::ProjectDayNumbers] = 0;
    edge->FillTimeDataBox(box, mode, doc);
    EXPECT_NE(box.captions, numbers);
    EXPECT_EQ(box.captions[TWorkTimeData::CaptionTF], QStringLiteral("2"));
}

TEST_F(EdgeLabelDrawing, NameTakesTheSmallFontColourUnlessItHasItsOwnFont)
{
    edge->DrawNameLabel(mode, doc);
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("textRect")).at(0).textColor, 0x700);
    canvas.clear();
    // With this flag set the name takes the colour of the work's own font in place of the 0x700 of
    // the services. The canvas was cleared, so record 0 belongs to the second drawing.
    edge->GetWorkData()->EditExtras().customFont = true;
    edge->GetWorkData()->EditExtras().font.Font().setColor(0x123456);
    edge->DrawNameLabel(mode, doc);
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("textRect")).at(0).textColor, 0x123456);
}

TEST_F(EdgeLabelDrawing, DurationTextStandsInTheLabelSpan)
{
    // Span (109, 291) centred: a 10-pixel wide "5" (fixed measure) centred on 200.
    canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
    // The given y becomes the lower edge, truncated from 80.7 to 80, and the 12-pixel text height
    // puts the top at 68.
    const TIntRect rect = edge->GetDurationLabelRect(80.7, doc, mode);
    EXPECT_EQ(rect.left, 195);
    EXPECT_EQ(rect.right, 205);
    EXPECT_EQ(rect.bottom, 80);
    EXPECT_EQ(rect.top, 68);
}

// Text metrics belong to the thread that lays out: a pass on a worker thread with
// its own metrics gives the window thread's rectangles.
TEST(EdgeLabelThreads, ALayoutOnASecondThreadMatchesTheWindowThread)
{
    dpi::ScopedScreenDpi screen(96);
    // The comparison means something only where fonts can be used off the window thread, so the
    // test stops here otherwise.
    ASSERT_TRUE(textmetrics::fontsUsableOffWindowThread());
    TestNetwork net;
    Tedge *edge = net.work(placed(net, 100, 0), placed(net, 300, 0), 0, 5, QStringLiteral("混凝土浇筑 Concrete"));
    edge->GetWorkData()->EditExtras().placeMode = 0;
    FakeEdgeServices windowDoc(net);
    TTextMetrics windowMetrics;
    windowDoc.metrics = windowMetrics.canvas();
    const TIntRect onWindow = edge->GetNameLabelRect(windowDoc);
    // Two empty rectangles would be equal as well, so the first must be shown to have a width.
    ASSERT_GT(onWindow.width(), 0);

    TIntRect onWorker;
    // The worker builds its services and metrics inside the thread, so that the metrics belong to
    // it. Network and work are shared, but the window thread has finished its layout before the
    // worker starts and waits in join, so the two never use them at the same time.
    std::thread worker([&] {
        FakeEdgeServices workerDoc(net);
        TTextMetrics workerMetrics;
        EXPECT_TRUE(workerMetrics.isOwnThread());
        workerDoc.metrics = workerMetrics.canvas();
        onWorker = edge->GetNameLabelRect(workerDoc);
    });
    // onWorker is written through a reference, so it may be read only after the thread has ended.
    worker.join();
    EXPECT_EQ(onWorker, onWindow);
}

} // namespace
