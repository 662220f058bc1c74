/*
 * Draws the management curve, the chart titles and the slope chart of a small network onto a
 * recording canvas, then checks the recorded texts, pens and coordinates instead of pixels. The
 * tests set options on the document, lay it out, draw, and read the records back, clearing the
 * canvas between drawings whose records must not mix. The last test also runs a geometry pass in
 * the background to check that drawing waits for its list.
 */
#include "render/AuxCharts.h"
#include "network/PertgraTestAccess.h"

#include "ViewFixture.h"

#include "foundation/LcDrawConvert.h"
#include "model/AuxChartSets.h"
#include "model/Workdata.h"
#include "platform/Dpi.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The four works with a planned quantity each, drawn on a recording canvas.
class AuxChartsTest : public FourWorkNetwork
{
protected:
    void SetUp() override
    {
        FourWorkNetwork::SetUp();
        // The quantities let the curves climb; with 0.0 they stay on the bottom line, as a later
        // test checks.
        for (Tedge *work : {a, b, c, d})
            work->GetWorkData()->EditExtras().gclCal.plannedQuantity = 10.0;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, 4000, 3000);
    }

    std::vector<QString> texts() const { return TextsOf(canvas); }
    // The work names among the texts (a slope line also writes its duration).
    std::vector<QString> names() const
    {
        // A one-digit duration is also a single character, so length alone would not keep it out;
        // the letter check does.
        std::vector<QString> found;
        for (const QString &text : texts())
            if (text.size() == 1 && text[0].isLetter())
                found.push_back(text);
        return found;
    }

    // The chart's bottom line in device pixels.
    int chartBottom() const
    {
        // The distances are added in millimetres and cut to whole pixels once at the end. Tests
        // compare this value exactly, so cutting the parts separately could put it a pixel off.
        const TProjectLineSet &curves = net.doc.PertgraSetRef().ProjectLine;
        const double top = ScreenPixelsToMm(net.doc.GetOrigin().y + net.doc.GetTopScaleHeight()) + curves.TopDistance;
        return int(mode.MmToDeviceX(top + curves.ScaleLineHeight));
    }

    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

TEST_F(AuxChartsTest, ManagementCurveDrawsEachShownCurveInItsPen)
{
    TProjectLineSet &curves = net.doc.PertgraSetRef().ProjectLine;
    curves.Title.Lines = {QStringLiteral("工程管理曲线")};
    curves.PlanPen.screenColor = 0x0000FF;
    curves.EsLsPen.screenColor = 0x00FF00;
    curves.ActualPen.screenColor = 0xFF0000;
    curves.PlanPen.width = 3.0;
    struct Case
    {
        bool plan, esLs, actual;
        std::vector<std::int32_t> pens;
    };
    // ShowEsLs draws two polylines with one pen, which is why its colour appears twice, between
    // the plan and the actual curve.
    const Case cases[] = {
        {false, false, false, {}},
        {true, false, false, {0x0000FF}},
        {true, true, true, {0x0000FF, 0x00FF00, 0x00FF00, 0xFF0000}},
    };
    layout(8);
    for (const Case &c : cases) {
        curves.ShowPlan = c.plan;
        curves.ShowEsLs = c.esLs;
        curves.ShowActual = c.actual;
        canvas.clear();
        DrawProjectManagementCurve(net.doc, mode);
        const auto labels = texts();
        EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("工程管理曲线")), 1);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("100%")), 1);
        // Whole texts are counted, so "100%" does not count as "0%"; the bottom line must carry no
        // label of its own.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("0%")), 0);
        std::vector<std::int32_t> pens;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("polyline")))
            pens.push_back(r.pen.color);
        EXPECT_EQ(pens, c.pens);
        if (c.plan) {
            EXPECT_EQ(canvas.recordsOf(QStringLiteral("polyline"))[0].pen.width, 3);
        }
    }
    // The plan curve climbs from the bottom line to the top at 100 %.
    curves.ShowEsLs = curves.ShowActual = false;
    canvas.clear();
    DrawProjectManagementCurve(net.doc, mode);
    const auto plan = canvas.recordsOf(QStringLiteral("polyline"));
    ASSERT_EQ(plan.size(), 1u);
    const std::vector<int> &xy = plan[0].args;
    EXPECT_EQ(xy[1], chartBottom());
    // Device y grows downwards, so the top is the bottom minus the height. The two are cut to
    // whole pixels separately: with a top at 10.6 and a height of 20.6 the bottom is 31, and 31 -
    // 20 gives 11 instead of 10, hence the tolerance of 1.
    EXPECT_NEAR(xy.back(), chartBottom() - int(mode.MmToDeviceX(curves.ScaleLineHeight)), 1);
}

TEST_F(AuxChartsTest, WithoutPlannedQuantityEveryCurveLiesOnTheBottomLine)
{
    for (Tedge *work : {a, b, c, d})
        work->GetWorkData()->EditExtras().gclCal.plannedQuantity = 0.0;
    EXPECT_EQ(net.doc.GetTotalQuantity(), 0.0);
    net.doc.PertgraSetRef().ProjectLine.ShowEsLs = true;
    layout(8);
    DrawProjectManagementCurve(net.doc, mode);
    const auto curves = canvas.recordsOf(QStringLiteral("polyline"));
    // Only ShowEsLs is set here, so the count of four relies on the plan and actual curves being
    // shown by default.
    ASSERT_EQ(curves.size(), 4u);
    // The arguments alternate x and y, so the odd places hold the heights.
    for (const TCanvasRecord &curve : curves)
        for (std::size_t i = 1; i < curve.args.size(); i += 2)
            EXPECT_EQ(curve.args[i], chartBottom());
}

TEST_F(AuxChartsTest, TitleFrameAndUnderline)
{
    TPrjTitle title;
    title.Lines = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    title.Frame = true;
    title.Underline = true;
    title.FrameDistance = 5.0;
    // A fixed text height of 16 makes the expected positions plain sums.
    canvas.setTextMeasure([](const QString &) { return 20; }, 16);
    DrawAuxChartTitle(title, TPosition2D(100.0, 300.0), 400.0, 4.0, 0x123456, mode);
    const auto lines = canvas.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(lines.size(), 3u);
    // The lines are stacked upwards from y 300, so the last one is drawn first. Its top lies at
    // 300 - d - 16, and that of the first line, three heights up, at 300 - d - 48.
    EXPECT_EQ(lines[0].text, QStringLiteral("三"));
    const double d = mode.MmToDeviceY(5.0);
    EXPECT_EQ(lines[0].args[1], int(300 - d - 16));
    EXPECT_EQ(lines[2].args[1], int(300 - d - 48));
    const auto strokes = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].args[3], int(300 - 2 * d - 48));
    EXPECT_EQ(strokes[0].pen.color, 0x123456);
    EXPECT_EQ(strokes[0].pen.width, 4);
    EXPECT_EQ(strokes[3].args[1], 300 - 8);
    // The last stroke has half the width of 4 that was passed in, and lies twice that width, 8
    // pixels, above y 300.
    EXPECT_EQ(strokes[3].pen.width, 2);
}

TEST_F(AuxChartsTest, TitleColourFollowsTheOutputKind)
{
    TPrjTitle title;
    title.Lines = {QStringLiteral("T")};
    title.ScreenColor = 0x0000FF;
    title.PrintColor = 0x00FF00;
    // Kind 0 takes the screen colour and 6 to 9 the print colour; 1 and 3 use neither and come out
    // black.
    const std::pair<std::int32_t, std::int32_t> cases[]
        = {{0, 0x0000FF}, {6, 0x00FF00}, {7, 0x00FF00}, {8, 0x00FF00}, {9, 0x00FF00}, {1, 0}, {3, 0}};
    for (const auto &[kind, colour] : cases) {
        canvas.clear();
        mode.kind = kind;
        DrawAuxChartTitle(title, TPosition2D(0.0, 100.0), 100.0, 1.0, 0, mode);
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_EQ(canvas.recordsOf(QStringLiteral("textOut"))[0].textColor, colour) << kind;
    }
}

TEST_F(AuxChartsTest, SlopeChartOfADocumentWithoutNodesIsEmpty)
{
    TestNetwork empty;
    empty.doc.SetViewMode(TViewMode::SlopeChart);
    DrawScheduleSlopeChart(empty.doc, mode);
    EXPECT_TRUE(canvas.records().empty());
    empty.doc.SetViewMode(TViewMode::ManagementCurve);
    empty.doc.PertgraSetRef().ProjectLine.Title.Lines = {QStringLiteral("曲线")};
    // The canvas is not cleared in between because the slope chart left it empty. Unlike that
    // chart, the curve still draws its title and scale without any nodes.
    DrawProjectManagementCurve(empty.doc, mode);
    const auto labels = texts();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("曲线")), 1);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QStringLiteral("100%")), 1);
}

TEST_F(AuxChartsTest, SlopeWorksWaitForTheListAndDrawCriticalOnesLast)
{
    layout(6);
    // The order check needs a work in both lists; with only critical or only normal works it would
    // prove nothing.
    ASSERT_TRUE(a->IsCritical());
    ASSERT_FALSE(d->IsCritical());
    canvas.clear();
    DrawSlopeWorks(net.doc, 0.0, 1000.0, mode);
    // Normal works first, critical ones after, each list in its own order.
    std::vector<Tedge *> normal;
    std::vector<Tedge *> critical;
    net.doc.CopyDrawList(net.doc.GetNormalDrawList(), 0, normal);
    net.doc.CopyDrawList(net.doc.GetCriticalDrawList(), 0, critical);
    std::vector<QString> listed;
    for (Tedge *work : normal)
        listed.push_back(work->GetWorkName());
    for (Tedge *work : critical)
        listed.push_back(work->GetWorkName());
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(names(), listed);
    for (std::size_t i = 0; i < normal.size(); ++i)
        EXPECT_FALSE(normal[i]->IsCritical());
}

TEST_F(AuxChartsTest, SlopeListIsDrawnOnlyOnceReadyOrOnceItsPassFailed)
{
    layout(6);
    std::atomic<bool> published {false};
    std::atomic<bool> release {false};
    // The hook stands in the middle of the pass: it fills the list with B and D, holds the pass
    // there until released, and then makes it fail. The lock ends with the inner block, so a
    // drawing thread can take it while the pass is held.
    net.doc.SetGeometryPassHook([&] {
        {
            const auto lock = net.doc.LockDrawLists();
            TPertgraTestAccess::NormalDrawList(net.doc).Add(b);
            TPertgraTestAccess::NormalDrawList(net.doc).Add(d);
        }
        published = true;
        while (!release)
            std::this_thread::sleep_for(2ms);
        throw std::runtime_error("stopped");
    });
    net.doc.UpdateEdgePositions(net.doc.GetTopOrigin());
    // Drawing must start only after the two works are in the list, or an empty canvas would not
    // show that the drawing waited.
    while (!published)
        std::this_thread::sleep_for(2ms);
    std::thread releaser([&] {
        // The pause gives the drawing below time to reach its wait before the canvas is checked.
        std::this_thread::sleep_for(40ms);
        // Nothing may have been drawn while the list was still being filled.
        EXPECT_TRUE(canvas.records().empty());
        release = true;
    });
    // This call returns only after the releaser lets the pass end, so the release has to come from
    // another thread.
    DrawSlopeWorkList(net.doc, net.doc.GetNormalDrawList(), mode);
    releaser.join();
    // The pass ended with an exception, which is reported as false; B and D are drawn all the
    // same.
    EXPECT_FALSE(net.doc.WaitForGeometryPass());
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    net.doc.SetGeometryPassHook({});
    EXPECT_EQ(names(), (std::vector<QString> {QStringLiteral("B"), QStringLiteral("D")}));
}

} // namespace
