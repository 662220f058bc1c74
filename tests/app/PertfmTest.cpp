/*
 * Drives one chart window with mouse, wheel and close events and checks what it does to zoom,
 * scroll bars, tools, status panels and document. The host stands in for the main window: it
 * supplies the current tool and keeps the zoom button, panel texts and saved documents for the
 * tests to read. FakeTool counts its calls and returns a preset result, which shows where an event
 * went and whether the window refreshed. Tests that scroll first set the zoom, then the paint box
 * size, then the bar values, because each of these limits the next.
 */
#include "PertfmFixture.h"
#include "support/NotifyRecorder.h"

#include <cmath>

// ---- zoom ----

TEST_F(PertfmTest, SetZoomKeepsTheZoomBetweenItsLimits)
{
    // Each pair is the zoom asked for and the zoom kept. The lower limit stays above zero because
    // screen points are divided by the zoom.
    const std::pair<double, double> cases[] = {{250.0, 200.0}, {0.0, 0.00001}, {-5.0, 0.00001}, {150.0, 150.0}};
    for (const auto &[asked, stored] : cases) {
        window->SetZoom(asked);
        EXPECT_DOUBLE_EQ(window->GetZoom(), stored) << asked;
    }
}

TEST_F(PertfmTest, ZoomInStopsAtTwoHundredAndReleasesTheHundredButton)
{
    // A step is 5, so 197 would become 202 and is cut to 200.
    window->SetZoom(197.0);
    host.zoomButtonDown = true;
    window->ZoomInAt(TPosition2D(10, 10));
    EXPECT_DOUBLE_EQ(window->GetZoom(), 200.0);
    EXPECT_EQ(host.zoomButtonDown, false);

    // Emptying the optional makes any later call to the host visible: at the limit a further step
    // must not touch the button at all.
    host.zoomButtonDown.reset();
    window->ZoomInAt(TPosition2D(10, 10));
    EXPECT_DOUBLE_EQ(window->GetZoom(), 200.0);
    EXPECT_FALSE(host.zoomButtonDown.has_value());
}

TEST_F(PertfmTest, ZoomOutDoesNothingAtHundredWhenTheDrawingFitsButStepsAboveIt)
{
    // A page smaller than the scroll box: the paint box fits.
    window->SetZoom(100.0);
    window->SetPaintBoxSize(100.0, 100.0);
    window->ZoomOutAt(TPosition2D(10, 10));
    EXPECT_DOUBLE_EQ(window->GetZoom(), 100.0);

    window->SetZoom(150.0);
    // The page still fits at 150 percent, so it is the zoom above 100 that lets this step through,
    // down to 145.
    window->SetPaintBoxSize(100.0, 100.0);
    host.zoomButtonDown = true;
    window->ZoomOutAt(TPosition2D(10, 10));
    EXPECT_DOUBLE_EQ(window->GetZoom(), 145.0);
    EXPECT_EQ(host.zoomButtonDown, false);
}

TEST_F(PertfmTest, ZoomStepsKeepThePointAtItsScreenPosition)
{
    // The step is a member pointer, so one loop body can run all three zoom methods on the same
    // point.
    struct Case
    {
        const char *name;
        double zoom;
        void (Tpertfm::*step)(const TPosition2D &);
    };
    const Case cases[] = {{"in", 120.0, &Tpertfm::ZoomInAt}, {"out", 150.0, &Tpertfm::ZoomOutAt},
        {"to 100", 170.0, &Tpertfm::ZoomTo100At}};
    // The fractions make truncation matter. From 120 to 125 percent, x goes from 628.44 to
    // 654.625, kept as 628 and 654, so the bar must move by 26.
    const TPosition2D point(523.7, 377.3);
    open(1, 40);
    double w = 0.0;
    double h = 0.0;
    window->GetPageSizePixels(w, h);
    // A wide page leaves the horizontal bar room to move on from 600; a bar stopped at its end
    // would move less than the point does.
    ASSERT_GT(w, 2000.0);
    for (const Case &c : cases) {
        window->SetZoom(c.zoom);
        // The bars take their range from the paint box, so it is sized for this zoom before their
        // values are set.
        window->SetPaintBoxSize(w, h);
        hbar()->setValue(600);
        vbar()->setValue(200);
        const TPosition2D before = window->WorldToScreen(point);
        // From here h is a bar position and hides the page height of the same name. The values are
        // read back because a QScrollBar clamps what it is given.
        const int h = hbar()->value();
        const int v = vbar()->value();
        (window.get()->*c.step)(point);
        const TPosition2D after = window->WorldToScreen(point);
        // Without a real shift the next check would also pass for a step that did nothing.
        EXPECT_NE(before.x, after.x) << c.name;
        EXPECT_EQ(hbar()->value() - h, int(after.x - before.x)) << c.name;
        if (vbar()->isVisible()) {
            EXPECT_EQ(vbar()->value() - v, int(after.y - before.y)) << c.name;
        }
    }
}

TEST_F(PertfmTest, ScreenAndWorldPointsConvertThroughTheZoomTruncated)
{
    window->SetZoom(150.0);
    // 301 / 1.5 is 200.6667 and 151 / 1.5 is 100.6667: this direction keeps the fraction.
    const TPosition2D world = window->ScreenToWorld(TPosition2D(301, 151));
    EXPECT_NEAR(world.x, 200.6667, 1e-3);
    EXPECT_NEAR(world.y, 100.6667, 1e-3);
    // 10.9 * 1.5 is 16.35 and 3.3 * 1.5 is 4.95. The second gives 4 and not 5, so the result is
    // cut, not rounded.
    const TPosition2D screen = window->WorldToScreen(TPosition2D(10.9, 3.3));
    EXPECT_EQ(screen.x, 16.0);
    EXPECT_EQ(screen.y, 4.0);
}

// ---- wheel ----

TEST_F(PertfmTest, CtrlWheelZoomsOnTheSecondNotchAndClearsTheSum)
{
    window->SetZoom(100.0);
    // One notch of 120 is only added to the sum; the second brings it to 240, which makes one step
    // of 5 and clears the sum.
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 100.0);
    EXPECT_EQ(window->GetWheelDelta(), 120);
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 105.0);
    EXPECT_EQ(window->GetWheelDelta(), 0);
}

TEST_F(PertfmTest, PlainWheelNotchesCountTowardsTheFirstCtrlStep)
{
    window->SetZoom(100.0);
    window->SetPaintBoxSize(4000.0, 3000.0);
    for (int i = 0; i < 3; ++i)
        wheel(-120);
    EXPECT_EQ(window->GetWheelDelta(), -360);
    // The sum goes from -360 to -240, still large enough for a step. The zoom rises although the
    // sum is negative, so the direction comes from this notch and not from the sum.
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window->GetZoom(), 105.0);
    EXPECT_EQ(window->GetWheelDelta(), 0);
}

TEST_F(PertfmTest, PlainWheelNotchMovesTheVisibleVerticalBarBySixteen)
{
    window->SetPaintBoxSize(4000.0, 3000.0);
    ASSERT_TRUE(vbar()->isVisible());
    vbar()->setValue(100);
    // A negative delta scrolls down, which raises the bar value.
    wheel(-120);
    EXPECT_EQ(vbar()->value(), 116);
    wheel(120);
    EXPECT_EQ(vbar()->value(), 100);
}

TEST_F(PertfmTest, CtrlWheelOverANodeZoomsAboutTheNode)
{
    open(1, 40);
    window->SetZoom(100.0);
    double w = 0.0;
    double h = 0.0;
    window->GetPageSizePixels(w, h);
    window->SetPaintBoxSize(w, h);
    Tpertgra *doc = window->GetDocument();
    const Tvertex *node = doc->GetVertex(1);
    const TPosition2D centre = node->GetPosition();
    // A spot near the node whose own zoom step would scroll differently from the node's.
    auto shiftFor = [&](const TPosition2D &p) {
        const TPosition2D before = window->WorldToScreen(p);
        const double old = window->GetZoom();
        // The zoom is raised by one step just to measure the shift and is put back below, so the
        // search leaves the window at its old zoom.
        window->SetZoom(old + 5.0);
        const TPosition2D after = window->WorldToScreen(p);
        window->SetZoom(old);
        return std::pair<int, int>(int(after.x - before.x), int(after.y - before.y));
    };
    QPoint spot;
    bool found = false;
    for (int dx = -6; dx <= 6 && !found; ++dx)
        for (int dy = -6; dy <= 6 && !found; ++dy) {
            const QPoint candidate(int(centre.x) + dx, int(centre.y) + dy);
            // At 100 percent a paint box pixel and a world point have the same numbers, so the
            // candidate serves as both.
            const TPosition2D world(candidate.x(), candidate.y());
            // Shifts grow by one pixel about every 20 units: x 119 moves by 5, x 121 by 6. Only a
            // spot on the node with a shift unlike the centre's can tell which point the zoom was
            // held at.
            if (doc->FindVertexAtPoint(world) == node && shiftFor(world) != shiftFor(centre)) {
                spot = candidate;
                found = true;
            }
        }
    ASSERT_TRUE(found);
    hbar()->setValue(100);
    vbar()->setValue(100);
    // The wheel calls below carry no position, so the node under the cursor has to be known from
    // this move.
    move(spot);
    // Measured before the step, because shiftFor starts from the current zoom.
    const auto expected = shiftFor(centre);
    // 240 at once is enough for a step, which the call with Ctrl below then takes.
    window->scboxMouseWheel(240);
    TPCStateCmd::ShiftState ctrl;
    ctrl.ctrl = true;
    window->scboxMouseWheelUp(ctrl);
    EXPECT_EQ(hbar()->value() - 100, expected.first);
    if (vbar()->isVisible()) {
        EXPECT_EQ(vbar()->value() - 100, expected.second);
    }
}

// ---- mouse dispatch ----

TEST_F(PertfmTest, PressHandledByTheMainWindowToolNeverRefreshes)
{
    FakeTool tool;
    tool.downResult = TToolResult::Changed;
    host.currentTool = &tool;
    press(Qt::LeftButton, QPoint(50, 50));
    EXPECT_EQ(tool.downs, 1);
    EXPECT_EQ(tool.lastState, TPCStateCmd::LeftButton);
    // The tool reported Changed, yet a press on the main window's tool leads to no refresh and no
    // snapshot; the hover tool's result does.
    EXPECT_EQ(window->refreshes, 0);
    EXPECT_EQ(window->snapshots, 0);
}

TEST_F(PertfmTest, PressHandledByTheHoverToolRefreshesRecordsAndRepaints)
{
    FakeTool current;
    host.currentTool = &current;
    auto hover = std::make_unique<FakeTool>();
    // The window takes ownership of the hover tool below, so this pointer is good only while the
    // window keeps it.
    FakeTool *hoverTool = hover.get();
    hoverTool->downResult = TToolResult::Changed;
    window->SetHoverTool(std::move(hover));
    // The counter is not reset between tests, so paints are measured as a difference from here.
    const std::int32_t paints = PaintCounter;
    press(Qt::LeftButton, QPoint(50, 50), Qt::ShiftModifier);
    EXPECT_EQ(hoverTool->downs, 1);
    EXPECT_EQ(hoverTool->lastState, TPCStateCmd::LeftButton | TPCStateCmd::Shift);
    // A press the hover tool has handled goes no further.
    EXPECT_EQ(current.downs, 0);
    EXPECT_EQ(window->refreshes, 1);
    EXPECT_EQ(window->snapshots, 1);
    EXPECT_EQ(PaintCounter, paints + 1);
}

TEST_F(PertfmTest, LeftReleaseRefreshesOnAChangeAndRepaintsAlways)
{
    FakeTool tool;
    host.currentTool = &tool;
    struct Case
    {
        TToolResult result;
        int refreshes;
        int snapshots;
    };
    // The repaint is expected in both cases; only the refresh and the snapshot depend on the
    // result.
    for (const Case c : {Case {TToolResult::Changed, 1, 1}, Case {TToolResult::Unchanged, 0, 0}}) {
        tool.upResult = c.result;
        window->refreshes = 0;
        window->snapshots = 0;
        const std::int32_t paints = PaintCounter;
        release(Qt::LeftButton, QPoint(60, 40));
        // The state passed on a release still names the button that was let go.
        EXPECT_EQ(tool.lastState, TPCStateCmd::LeftButton);
        EXPECT_EQ(window->refreshes, c.refreshes) << int(c.result);
        EXPECT_EQ(window->snapshots, c.snapshots) << int(c.result);
        EXPECT_EQ(PaintCounter, paints + 1) << int(c.result);
    }
    // With no tool at all the release still paints once.
    host.currentTool = nullptr;
    const std::int32_t paints = PaintCounter;
    release(Qt::LeftButton, QPoint(60, 40));
    EXPECT_EQ(PaintCounter, paints + 1);
}

TEST_F(PertfmTest, ResourceChartViewCallsNoTool)
{
    open(3);
    FakeTool tool;
    // Had the release reached the tool, this result would have caused a refresh, so the zero
    // refreshes below mean something.
    tool.upResult = TToolResult::Changed;
    host.currentTool = &tool;
    move(QPoint(30, 30));
    press(Qt::LeftButton, QPoint(30, 30));
    release(Qt::LeftButton, QPoint(30, 30));
    window->paintboxDblClick();
    EXPECT_EQ(tool.moves + tool.downs + tool.ups + tool.doubleClicks, 0);
    EXPECT_EQ(window->refreshes, 0);
}

TEST_F(PertfmTest, MovesReachTheToolWithTheWorldPoint)
{
    FakeTool tool;
    host.currentTool = &tool;
    // At 200 percent (101, 50) becomes (50.5, 25): tools get the fraction, unlike the popup point.
    window->SetZoom(200.0);
    move(QPoint(101, 50), Qt::LeftButton);
    ASSERT_EQ(tool.moves, 1);
    EXPECT_EQ(tool.lastState, TPCStateCmd::LeftButton);
    EXPECT_DOUBLE_EQ(tool.lastPoint.x, 50.5);
    EXPECT_DOUBLE_EQ(tool.lastPoint.y, 25.0);
}

// The press may come with no move before it (the chart scrolled under the cursor).
TEST_F(PertfmTest, PopupPointIsThePressPointInTheWorldTruncated)
{
    window->SetZoom(150.0);
    move(QPoint(301, 151));
    press(Qt::LeftButton, QPoint(301, 151));
    // 301 / 1.5 and 151 / 1.5 are cut to 200 and 100.
    EXPECT_EQ(window->GetPopupPoint(), QPoint(200, 100));
    // No move precedes this press, so its own position must be used: 10 / 1.5 is 6.67, cut to 6.
    press(Qt::LeftButton, QPoint(10, 10));
    EXPECT_EQ(window->GetPopupPoint(), QPoint(6, 6));
}

TEST_F(PertfmTest, RightOrMiddleClickOpensThePopupAndADragPansInstead)
{
    // Both bars need a range for the drags below to show in their values.
    window->SetPaintBoxSize(4000.0, 3000.0);
    FakeTool tool;
    host.currentTool = &tool;
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        window->popups = 0;
        // Press and release on one spot count as a click and open the popup.
        press(button, QPoint(200, 200));
        release(button, QPoint(200, 200));
        EXPECT_EQ(window->popups, 1) << button;

        hbar()->setValue(300);
        vbar()->setValue(300);
        press(button, QPoint(500, 500));
        // The cursor goes 20 left and 30 up, so the bars rise by the same amounts, from 300 to 320
        // and 330, as if the page were held by the cursor. The popup count stays at 1.
        move(QPoint(480, 470), button);
        release(button, QPoint(480, 470));
        EXPECT_EQ(window->popups, 1) << button;
        EXPECT_EQ(hbar()->value(), 320) << button;
        EXPECT_EQ(vbar()->value(), 330) << button;
    }
    EXPECT_EQ(tool.downs + tool.moves + tool.ups, 0);
}

TEST_F(PertfmTest, SecondPanButtonHoldsThePanUntilBothAreUp)
{
    window->SetPaintBoxSize(4000.0, 3000.0);
    hbar()->setValue(300);
    press(Qt::MiddleButton, QPoint(500, 500));
    // Sent directly so that the state can hold both buttons, the middle one still being down.
    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::MiddleButton | Qt::RightButton, QPoint(500, 500));
    move(QPoint(450, 500), Qt::MiddleButton | Qt::RightButton);
    // A pan with one button would have moved the bar by 50 here.
    EXPECT_EQ(hbar()->value(), 300);
}

TEST_F(PertfmTest, DoubleClickInTheBandColumnOpensTheAddBandDialog)
{
    Tpertgra *doc = window->GetDocument();
    doc->SetBandColumnWidth(60.0);
    doc->Refresh();
    // The band area is looked up in the layout, which has to be finished first.
    doc->WaitForGeometryPass();
    // The qualified name runs Tpertfm's own Refresh, whatever the window's class overrides.
    window->Tpertfm::Refresh();
    QPoint spot;
    bool found = false;
    // Looks along one row for the first point in the band column, so the test does not depend on
    // where the layout puts it.
    for (int x = 0; x < 400 && !found; x += 2)
        if (doc->IsInBandArea(TPosition2D(x, 200))) {
            spot = QPoint(x, 200);
            found = true;
        }
    ASSERT_TRUE(found);
    FakeTool tool;
    tool.dblResult = TToolResult::Changed;
    host.currentTool = &tool;
    std::vector<QString> dialogs;
    // Answers the dialog with Ok in place of a user and notes its name.
    notify::setModalSink([&dialogs](const QString &name, const notify::ModalShow &) {
        dialogs.push_back(name);
        return notify::Answer::Ok;
    });
    move(spot);
    press(Qt::LeftButton, spot);
    window->paintboxDblClick();
    // The sink refers to the local vector, so it is removed before that vector goes away.
    notify::setModalSink({});
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("Tfenzushuomingfm")});
    // Ok leads to a recalculation and no snapshot here, and the tool never sees the double click.
    EXPECT_EQ(window->recalculations, 1);
    EXPECT_EQ(window->snapshots, 0);
    EXPECT_EQ(tool.doubleClicks, 0);

    // Elsewhere the main window's tool gets the double click; what it changed is a step.
    move(QPoint(700, 500));
    press(Qt::LeftButton, QPoint(700, 500));
    // The fake tool edits nothing, so the title is changed here to give the window a document
    // change to record.
    window->GetDocument()->SetTitle(QStringLiteral("changed by the tool"));
    window->paintboxDblClick();
    EXPECT_EQ(tool.doubleClicks, 1);
    EXPECT_EQ(window->snapshots, 1);
}

TEST_F(PertfmTest, HeldLeftButtonAutoScrollsNearTheEdges)
{
    window->SetPaintBoxSize(4000.0, 3000.0);
    const int w = window->GetScrollBox()->width();
    const int h = window->GetScrollBox()->height();
    struct Case
    {
        QPoint pos;
        int dh;
        int dv;
    };
    // Positions are in paint box pixels. With both bars at 500 the visible part starts at 500, so
    // 500 + 39 lies 39 pixels inside the left or top edge, near enough to scroll by 16, while 100
    // pixels inside is not.
    const Case cases[] = {
        {{500 + w - 39, 500 + 100}, 16, 0},
        {{500 + 39, 500 + 100}, -16, 0},
        {{500 + 100, 500 + h - 39}, 0, 16},
        {{500 + 100, 500 + 39}, 0, -16},
        {{500 + 100, 500 + 100}, 0, 0},
    };
    for (const Case &c : cases) {
        // Each case starts from 500 again, since the one before may have scrolled.
        hbar()->setValue(500);
        vbar()->setValue(500);
        move(c.pos, Qt::LeftButton);
        EXPECT_EQ(hbar()->value() - 500, c.dh) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(vbar()->value() - 500, c.dv) << c.pos.x() << "," << c.pos.y();
    }
    // Without the button nothing scrolls.
    hbar()->setValue(500);
    move(QPoint(500 + w - 10, 600));
    EXPECT_EQ(hbar()->value(), 500);
}

// ---- paint box size and scroll bars ----

TEST_F(PertfmTest, PaintBoxIsAtLeastTheScrollBoxAndTheZoomedPageWithItsMargin)
{
    const int w = window->GetScrollBox()->width();
    const int h = window->GetScrollBox()->height();
    window->SetZoom(150.0);
    window->SetPaintBoxSize(1000.0, 2000.0);
    // 1000 * 1.5 + 100 is 1600 and 2000 * 1.5 + 100 is 3100: the margin of 100 is not zoomed.
    EXPECT_EQ(paintbox()->width(), 1600);
    EXPECT_EQ(paintbox()->height(), 3100);
    EXPECT_TRUE(hbar()->isVisible());
    EXPECT_EQ(hbar()->maximum(), 1600 - w);

    window->SetZoom(100.0);
    // Gives the bar a value to lose, so the zero below shows that hiding the bar also scrolls
    // back.
    hbar()->setValue(20);
    window->SetPaintBoxSize(10.0, 10.0);
    EXPECT_EQ(paintbox()->width(), w);
    EXPECT_EQ(paintbox()->height(), h);
    EXPECT_FALSE(hbar()->isVisible());
    EXPECT_FALSE(vbar()->isVisible());
    EXPECT_EQ(hbar()->value(), 0);
    EXPECT_EQ(hbar()->maximum(), 30);

    // Just larger than the box: the bar shows, its maximum stays at the page size.
    window->SetPaintBoxSize(w - 90.0, 10.0);
    // w - 90 plus the margin of 100 is w + 10, ten pixels more than the scroll box, so the bar
    // appears.
    EXPECT_TRUE(hbar()->isVisible());
    EXPECT_EQ(hbar()->maximum(), 30);
}

// ---- status line ----

TEST_F(PertfmTest, StatusTextsNameTheWorkAndTheProject)
{
    Tpertgra *doc = window->GetDocument();
    std::vector<Tedge *> works;
    doc->CollectEdges(works);
    Tedge *a = nullptr;
    // Found by name, so the order in which the works are collected does not matter.
    for (Tedge *w : works)
        if (w->GetWorkName() == QStringLiteral("A"))
            a = w;
    ASSERT_NE(a, nullptr);
    window->ShowStatusTexts(a, doc);
    EXPECT_EQ(host.panels[0], QStringLiteral("工作名称：A；工作时间：2024-03-01至2024-03-03"));
    EXPECT_EQ(host.widths[0], 800);
    EXPECT_EQ(host.panels[2],
        QStringLiteral("工程开始-结束时间:2024-03-01-") + doc->GetFinishDateText() + QStringLiteral("；总工期:9天"));
    // count() looks without adding an entry, as operator[] would.
    EXPECT_EQ(host.panels.count(1), 0u);

    window->ShowStatusTexts(nullptr, doc);
    // The panel held the text of work A, so an empty string means it was overwritten and not just
    // left alone.
    EXPECT_EQ(host.panels[0], QString());
    EXPECT_EQ(host.panels.count(1), 0u);
}

// ---- closing a document under a gesture ----

TEST_F(PertfmTest, ReplacingTheDocumentDropsTheToolsFirst)
{
    FakeTool current;
    host.currentTool = &current;
    auto hover = std::make_unique<FakeTool>();
    window->SetHoverTool(std::move(hover));
    press(Qt::LeftButton, QPoint(50, 50));
    // Taken after the press, so only resets caused by the new document are counted.
    const int resets = current.resets;
    window->SetDocument(MakeSmallProject(1));
    EXPECT_EQ(window->GetHoverTool(), nullptr);
    EXPECT_EQ(current.resets, resets + 1);
    EXPECT_EQ(current.GetClickCount(), 0);

    // Replacing the document dropped the first hover tool; a new one lets the same rule be checked
    // for TakeDocument.
    window->SetHoverTool(std::make_unique<FakeTool>());
    std::unique_ptr<Tpertgra> taken = window->TakeDocument();
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(window->GetHoverTool(), nullptr);
    EXPECT_EQ(window->GetDocument(), nullptr);
    // Without a document the mouse reaches no tool and painting does nothing.
    const std::int32_t paints = PaintCounter;
    move(QPoint(40, 40));
    press(Qt::LeftButton, QPoint(40, 40));
    window->PaintView();
    EXPECT_EQ(current.moves, 0);
    EXPECT_EQ(PaintCounter, paints);
}

TEST_F(PertfmTest, ClosingTheWindowResetsTheMainWindowsTool)
{
    FakeTool current;
    host.currentTool = &current;
    press(Qt::LeftButton, QPoint(50, 50));
    // A click must be pending here, or the zero at the end would prove nothing.
    ASSERT_EQ(current.GetClickCount(), 1);
    const int resets = current.resets;
    // Destroys the window while the tool, a local of the test, lives on and can still be read.
    window.reset();
    EXPECT_EQ(current.resets, resets + 1);
    EXPECT_EQ(current.GetClickCount(), 0);
}

// ---- the close question ----

TEST_F(PertfmTest, AModifiedProjectAsksWhetherToSaveBeforeItCloses)
{
    struct Case
    {
        const char *what;
        bool modified;
        notify::Answer answer;
        bool saveSucceeds;
        bool asked;
        // Means that a save was attempted: in the failed case the document is still listed, but
        // the window stays open.
        bool saved;
        bool closes;
    };
    const Case cases[] = {
        {"unmodified closes without a question", false, notify::Answer::Yes, true, false, false, true},
        {"yes saves and closes", true, notify::Answer::Yes, true, true, true, true},
        {"yes with a failed or cancelled save stays", true, notify::Answer::Yes, false, true, true, false},
        {"no closes unsaved", true, notify::Answer::No, true, true, false, true},
        {"cancel stays", true, notify::Answer::Cancel, true, true, false, false},
    };
    // The question quotes the window title, so the expected text below contains this path.
    window->setWindowTitle(QStringLiteral("D:/计划/工程.prt"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so its message count covers this case alone.
        NotifyRecorder messages;
        messages.answerWith(c.answer);
        host.savedDocuments.clear();
        host.saveSucceeds = c.saveSucceeds;
        // A window that closed dropped its document; the next case gets a new one.
        if (!window->GetDocument())
            window->SetDocument(std::make_unique<Tpertgra>());
        Tpertgra *document = window->GetDocument();
        document->SetModified(c.modified);
        // Shown first, because for a hidden window isVisible() would be false whether or not it
        // closed.
        window->show();
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(window->GetDocument() == nullptr, c.closes);
        // Stops the test here on a wrong count, before last() is asked for a message that may not
        // exist.
        ASSERT_EQ(messages.messages().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const notify::Message &question = messages.last();
            EXPECT_EQ(question.text, QStringLiteral("是否保存D:/计划/工程.prt?"));
            EXPECT_EQ(question.caption, QStringLiteral("退出"));
            EXPECT_EQ(question.icon, notify::Icon::Question);
            EXPECT_EQ(question.buttons, notify::Buttons::YesNoCancel);
        }
        // The document may be gone by now; its address is only compared, never followed.
        EXPECT_EQ(host.savedDocuments, c.saved ? std::vector<Tpertgra *> {document} : std::vector<Tpertgra *> {});
    }
}

TEST_F(PertfmTest, AWindowWithoutADocumentClosesWithoutAQuestion)
{
    NotifyRecorder messages;
    // Marked modified so that the absence of a question can only come from the absence of a
    // document.
    window->GetDocument()->SetModified(true);
    // The returned pointer is not kept, so the document is destroyed at once.
    window->TakeDocument();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages.empty());
}
