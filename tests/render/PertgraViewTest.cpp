/*
 * Checks what a document paints in its views by drawing onto a recording canvas and examining the
 * operations, their order, coordinates and pens. Most drawing goes through a draw mode bound to
 * that canvas, either directly or by way of a cache layer whose single tile is attached to the
 * mode. One test records into tiled layers and replays them into an image instead. The fixture
 * supplies a laid-out network of four works, and tests move nodes or change the look before
 * drawing. The remaining tests cover the geometry pass that feeds the painter, deletion with a
 * question to the user, and small document services.
 */
#include "ViewFixture.h"
#include "network/PertgraTestAccess.h"
#include "support/NotifyRecorder.h"

#include "foundation/LcDrawConvert.h"
#include "network/Edge.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemColors.h"
#include "render/CacheMeta.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A recording canvas behind a direct drawing context over a large page.
struct DirectTarget
{
    // Binds the mode to this object's own canvas, so a copied target would still draw into the
    // original. The clip rectangle is made large to keep the network inside it.
    DirectTarget()
    {
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, 4000, 3000);
    }

    // Texts written either way: labels go through text rectangles.
    int count(const QString &text) const
    {
        // Counts whole texts only: a label that merely contains the wanted text does not match.
        int n = 0;
        for (const TCanvasRecord &r : canvas.records())
            if ((r.op == QStringLiteral("textOut") || r.op == QStringLiteral("textRect")) && r.text == text)
                ++n;
        return n;
    }
    // The end marker's flag is the only five-point polygon.
    std::size_t flags() const
    {
        std::size_t n = 0;
        for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("polygon")))
            if (r.args.size() == 10)
                ++n;
        return n;
    }

    TRecordingCanvas canvas;
    TPertDrawMode mode;
};

// The four works laid out in the time-scaled network, with a title.
class PertgraViewTest : public FourWorkNetwork
{
protected:
    // The base setup comes first because the title and the layout apply to the network it
    // prepares.
    void SetUp() override
    {
        FourWorkNetwork::SetUp();
        net.doc.SetTitle(QStringLiteral("工程"));
        layout(1);
    }
};

TEST(PertgraViewEmptyTest, ViewsOfADocumentWithoutNodes)
{
    // Fixes the screen resolution for the whole test, so the result does not depend on the
    // machine's display.
    dpi::ScopedScreenDpi screenDpi(96);
    struct Case
    {
        int viewMode;
        bool draws;
    };
    // Without nodes, views 1, 2, 5 and 6 stay blank even though a title is set, while 3, 4 and 8
    // still draw theirs. The values 9, -1 and 42 must draw nothing rather than fall back to some
    // other view.
    const Case cases[] = {{1, false}, {2, false}, {5, false}, {6, false}, {3, true}, {4, true}, {8, true}, {9, false},
        {-1, false}, {42, false}};
    for (const Case &c : cases) {
        TestNetwork net;
        net.doc.SetTitle(QStringLiteral("工程"));
        // The title is stored in separate places for different views. The same text goes into
        // each, so one count serves every case that draws.
        net.doc.PertgraSetRef().Resgra.Title.Lines = {QStringLiteral("工程")};
        net.doc.PertgraSetRef().ProjectLine.Title.Lines = {QStringLiteral("工程")};
        net.doc.SetViewMode(ViewModeFromFile(c.viewMode));
        DirectTarget target;
        net.doc.DrawViewDirect(target.mode);
        EXPECT_EQ(!target.canvas.records().empty(), c.draws) << "view " << c.viewMode;
        if (c.draws) {
            EXPECT_EQ(target.count(QStringLiteral("工程")), 1) << "view " << c.viewMode;
        }
    }
}

TEST_F(PertgraViewTest, TimeScaledNetworkDrawsEveryWorkAndNodeOnce)
{
    DirectTarget target;
    net.doc.DrawViewDirect(target.mode);
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        EXPECT_EQ(target.count(name), 1) << name.toStdString();
    EXPECT_EQ(target.count(QStringLiteral("工程")), 1);
    // One ellipse per node: four nodes, and none painted twice.
    EXPECT_EQ(target.canvas.recordsOf(QStringLiteral("ellipse")).size(), 4u);
    EXPECT_EQ(target.flags(), 1u);
}

TEST_F(PertgraViewTest, CachedRecordingFillsTheNetworkLayersOnly)
{
    const int width = 1000;
    const int height = 700;
    TPertMeta network;
    TGanttMeta gantt;
    // Both caches get the same tiles over the same area, so the Gantt layers stay empty because of
    // the view and not for want of tiles.
    network.BuildTiles(0, 100.0, 100.0, 256.0, 256.0, width, height);
    gantt.BuildTiles(0, 100.0, 100.0, 256.0, 256.0, width, height);
    net.doc.DrawViewToCache(network, gantt, 100.0, 100.0);
    EXPECT_EQ(network.GetLayer(3).GetRowCount(), 0);
    // The scale rows' tile is bounded to their band, the frame's tile to the whole area.
    const int scaleBottom = int(net.doc.GetOrigin().y + net.doc.GetTopScaleHeight());
    EXPECT_EQ(network.GetLayer(0).GetTile(0)->GetBounds(), (TIntRect {0, 0, width, scaleBottom}));
    EXPECT_EQ(network.GetLayer(1).GetTile(0)->GetBounds(), (TIntRect {0, 0, width, height}));
    // Counts the tiles that hold recorded output. A tile that exists but was never drawn into has
    // an empty metafile and is left out.
    const auto recorded = [](const TCacheMetaList &layer) {
        int n = 0;
        for (int i = 0; i < layer.GetTileCount(); ++i)
            if (layer.GetTile(i)->GetMetafile().size() > 0)
                ++n;
        return n;
    };
    // A single filled tile is enough for a network layer, as the drawing need not reach every
    // tile. For the Gantt layers one filled tile is already a failure.
    for (int i = 0; i < TPertMeta::LayerCount; ++i)
        EXPECT_GT(recorded(network.GetLayer(i)), 0) << "network layer " << i;
    for (int i = 0; i < TGanttMeta::LayerCount; ++i)
        EXPECT_EQ(recorded(gantt.GetLayer(i)), 0) << "Gantt layer " << i;
    // Replayed, the works' layer paints the critical line's colour somewhere.
    TPainterCanvas target(QSize(width, height), 96, 96);
    for (int i = 0; i < network.GetLayer(3).GetTileCount(); ++i)
        network.GetLayer(3).GetTile(i)->Draw(0, 0, &target, 1.0);
    // The canvas is finished before its image is read, so that the replayed drawing is complete
    // when the pixels are compared.
    target.finish();
    TPertDrawMode screen;
    const QColor critical = colors::toQColor(net.doc.GetCriticalWorkColor(screen));
    bool found = false;
    // found is assigned for each pixel, not accumulated. Both loops therefore have to stop at the
    // first match, or the next pixel would overwrite it.
    for (int y = 0; y < height && !found; ++y)
        for (int x = 0; x < width && !found; ++x)
            found = target.image()->pixelColor(x, y) == critical;
    EXPECT_TRUE(found);
}

TEST_F(PertgraViewTest, WithoutTheFrameOnlyObjectsAndTheEndMarkerRemain)
{
    auto note = std::make_unique<TBiaoZhu>();
    note->SetText(QStringLiteral("注"));
    note->position = TPosition2D(300.0, 300.0);
    // The document takes ownership of the note, and the pointer is empty afterwards. The note
    // stays in the document for all three drawings below.
    net.doc.AppendNetworkAnnotation(std::move(note));
    DirectTarget framed;
    net.doc.DrawViewDirect(framed.mode);

    ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = false; });
    ChangeLook(net.doc, [&](::pertgra &look) { look.alwaysShowTitle = false; });
    // The look has changed since the setup laid the network out, so the layout runs again before
    // the bare drawing.
    layout(1);
    DirectTarget bare;
    net.doc.DrawViewDirect(bare.mode);
    EXPECT_EQ(bare.count(QStringLiteral("工程")), 0);
    EXPECT_EQ(bare.count(QStringLiteral("注")), 1);
    EXPECT_EQ(bare.flags(), 1u);
    // Scale rows, grid lines and the frame are gone: far fewer strokes than framed.
    EXPECT_LT(bare.canvas.recordsOf(QStringLiteral("lineTo")).size(),
        framed.canvas.recordsOf(QStringLiteral("lineTo")).size());

    // The title returns through this setting alone, with the grid still hidden and no new layout.
    ChangeLook(net.doc, [&](::pertgra &look) { look.alwaysShowTitle = true; });
    DirectTarget titled;
    net.doc.DrawViewDirect(titled.mode);
    EXPECT_EQ(titled.count(QStringLiteral("工程")), 1);
}

TEST_F(PertgraViewTest, TitleLinesStackUpwardsFromTheGap)
{
    net.doc.SetTitle(QStringLiteral("A\r\nBB"));
    ChangeLook(net.doc, [&](::pertgra &look) { look.titleFrame = true; });
    ChangeLook(net.doc, [&](::pertgra &look) { look.titleUnderline = true; });
    ChangeLook(net.doc, [&](::pertgra &look) { look.titleGap = 20; });
    DirectTarget target;
    // Fixed text sizes make the expected positions independent of installed fonts: 10 pixels per
    // character and 16 per line, so "BB" is 20 wide.
    target.canvas.setTextMeasure([](const QString &text) { return 10 * int(text.size()); }, 16);
    const TPosition2D origin(100.0, 200.0);
    net.doc.DrawNetworkTitle(origin, target.mode);
    const auto lines = target.canvas.recordsOf(QStringLiteral("textOut"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("BB"));
    EXPECT_EQ(lines[1].text, QStringLiteral("A"));
    EXPECT_EQ(lines[0].args[1], 200 - 20 - 16);
    EXPECT_EQ(lines[1].args[1], 200 - 20 - 32);
    const double width = net.doc.GetDrawingWidth();
    // Centred over the drawing's width: half of what the 20 pixel text leaves free goes to its
    // left.
    EXPECT_EQ(lines[0].args[0], int(100 + (width - 20) / 2));

    // Frame: up the left side, across above both lines and the double gap, down the right.
    const auto strokes = target.canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(strokes.size(), 4u);
    const int s = int(net.doc.GetBorderWidth());
    const int top = 200 - 2 * 16 - 2 * 20;
    // A stroke's arguments are its start x and y followed by its end x and y. Index 2 is therefore
    // where the second stroke ends across, and index 3 where the third ends down.
    EXPECT_EQ(strokes[0].args, (std::vector<int> {int(100 - s / 2.0), int(200 - s / 2.0), int(100 - s / 2.0), top}));
    EXPECT_EQ(strokes[1].args[2], int(100 + width));
    // A border of 1 pixel gives max(2, 4), so the line is at 196. From a border of 3 the doubled
    // width wins, giving 194.
    EXPECT_EQ(strokes[2].args[3], int(200 - s / 2.0));
    // The underline sits max(2s, 4) above the frame's top.
    EXPECT_EQ(strokes[3].args[1], 200 - std::max(2 * s, 4));
    EXPECT_EQ(strokes[3].pen.width, s / 2);
}

TEST_F(PertgraViewTest, DateRangeSkipsNodesLeftOfTheOrigin)
{
    TCacheMetaList layer;
    DirectTarget target;
    // Attaches the target's mode to the layer, so that whatever the document draws through the
    // layer is recorded on the target's canvas.
    layer.SetSingleTile(&target.mode, 100.0, 100.0);
    net.doc.DrawNodes(layer);
    EXPECT_EQ(target.canvas.recordsOf(QStringLiteral("ellipse")).size(), 4u);

    // The first node moved left of the view origin.
    n0->SetPosition(net.doc.GetOrigin().x - 30.0, n0->GetPosition().y);
    // Works on a copy of the calendar, which has no effect on the document until it is handed back
    // below.
    TPrjCalendar calendar = net.doc.CalendarRef();
    calendar.SetDateRange(net.startDate(), net.startDate() + 30);
    net.doc.SetCalendar(calendar);
    // The expected count of three is about a calendar with a date range, so the test stops here if
    // none was taken over.
    ASSERT_FALSE(net.doc.CalendarRef().IsDateRangeUnset());
    // Records add up over drawings. Without clearing, the first four ellipses would be counted
    // again.
    target.canvas.clear();
    net.doc.DrawNodes(layer);
    EXPECT_EQ(target.canvas.recordsOf(QStringLiteral("ellipse")).size(), 3u);
}

TEST_F(PertgraViewTest, WorksLandInTheFirstTileTheyMeetAndWidenItsBounds)
{
    const TIntRect box = net.doc.GetVertex(0)->GetBox(net.doc.PertgraSetRef());
    TCacheMetaList layer;
    layer.BuildTiles(0, 100.0, 100.0, 200, 200, 4000, 3000);
    // The tiles need open canvases before works can be drawn into them, and these are closed again
    // once the bounds have been checked.
    layer.OpenCanvases(100.0, 100.0);
    net.doc.DrawWorks(ScreenPixelsToMm(net.doc.GetNetworkHeight()), layer);
    int widened = 0;
    // Tiles start with bounds equal to their cell. A work that reaches beyond the 200 by 200 cell
    // it is assigned to widens the bounds, so any difference shows that this happened.
    for (int i = 0; i < layer.GetTileCount(); ++i)
        if (layer.GetTile(i)->GetBounds() != layer.GetTile(i)->GetCellRect())
            ++widened;
    EXPECT_GT(widened, 0);
    layer.CloseCanvases();
    (void)box;

    // A layer far away from every work draws none of them.
    TCacheMetaList far;
    DirectTarget target;
    far.BuildTiles(0, 100.0, 100.0, 100, 100, 100, 100);
    // The tile draws into the target, so a work painted by mistake would show up as a record. The
    // tile is then moved to 3000, 2000, away from the network.
    far.GetTile(0)->AttachDrawMode(&target.mode);
    far.GetTile(0)->SetTile(0, 100.0, 100.0, 3000.0, 2000.0, 100.0, 100.0, 4000.0, 3000.0);
    net.doc.DrawWorks(ScreenPixelsToMm(net.doc.GetNetworkHeight()), far);
    EXPECT_TRUE(target.canvas.records().empty());
}

TEST_F(PertgraViewTest, WorksArePaintedAsTheGeometryPassPublishesThem)
{
    // A pass that publishes the works one at a time, then fails: the painter draws
    // each as it comes and is not kept waiting by the failure.
    const std::vector<Tedge *> works {a, b, c, d};
    // The list of works is captured by value, so the hook has its own copy while the pass runs.
    // The fixture is captured by pointer, which is why the pass has to end before the test does.
    net.doc.SetGeometryPassHook([this, works] {
        for (Tedge *work : works) {
            {
                // The inner scope releases the lock before the pause. Held during the sleep, it
                // would keep the painter from the list until the pass was over.
                const auto lock = net.doc.LockDrawLists();
                TPertgraTestAccess::AllDrawList(net.doc).Add(work);
            }
            // Four pauses of 15 ms keep the pass busy for at least 60 ms, long enough for the
            // painter to meet a list that is still growing.
            std::this_thread::sleep_for(15ms);
        }
        throw std::runtime_error("stopped");
    });
    net.doc.UpdateEdgePositions(net.doc.GetTopOrigin());
    TCacheMetaList layer;
    DirectTarget target;
    layer.SetSingleTile(&target.mode, 100.0, 100.0);
    net.doc.DrawWorks(ScreenPixelsToMm(net.doc.GetNetworkHeight()), layer);
    // False reports the pass that ended in the exception. The wait also comes before the hook is
    // removed, so the hook is not replaced while it is running.
    EXPECT_FALSE(net.doc.WaitForGeometryPass());
    net.doc.SetGeometryPassHook({});
    // Exactly one label each: no work is missed because it arrived late, and none is painted again
    // when the list grows.
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        EXPECT_EQ(target.count(name), 1) << name.toStdString();
}

TEST_F(PertgraViewTest, AListLeftIncompleteWithoutAPassDoesNotBlock)
{
    // No pass is running that could ever mark the list complete, so a painter that waited for the
    // mark alone would hang here.
    TPertgraTestAccess::AllDrawList(net.doc).SetComplete(false);
    TCacheMetaList layer;
    DirectTarget target;
    layer.SetSingleTile(&target.mode, 100.0, 100.0);
    net.doc.DrawWorks(ScreenPixelsToMm(net.doc.GetNetworkHeight()), layer);
    EXPECT_EQ(target.count(QStringLiteral("A")), 1);
}

TEST_F(PertgraViewTest, LabelsLieUnderTheLinesAndCriticalLinesComeLast)
{
    ASSERT_TRUE(a->IsCritical());
    ASSERT_FALSE(d->IsCritical());
    TCacheMetaList layer;
    DirectTarget target;
    layer.SetSingleTile(&target.mode, 100.0, 100.0);
    net.doc.DrawWorks(ScreenPixelsToMm(net.doc.GetNetworkHeight()), layer);
    const auto &records = target.canvas.records();
    const std::int32_t critical = net.doc.GetCriticalWorkColor(target.mode);
    const std::int32_t normal = net.doc.GetNormalWorkColor(target.mode);
    // Strokes are told apart by pen colour only, so equal colours would make the order below
    // meaningless.
    ASSERT_NE(critical, normal);
    std::size_t lastLabel = 0;
    std::size_t lastNormal = 0;
    // Finds the last text and the last stroke in the normal colour. Text is tested first, so a
    // label written with a pen of that colour does not pass for a line.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].op == QStringLiteral("textRect") || records[i].op == QStringLiteral("textOut"))
            lastLabel = i;
        else if (records[i].pen.color == normal)
            lastNormal = i;
    }
    // The lines of the normal works come after every label, those of the critical ones after them.
    EXPECT_LT(lastLabel, lastNormal);
    std::size_t criticalStrokes = 0;
    // Everything after the last normal stroke has to be critical. The count makes sure this loop
    // saw something, since it would also pass with no records left.
    for (std::size_t i = lastNormal + 1; i < records.size(); ++i) {
        EXPECT_EQ(records[i].pen.color, critical) << records[i].op.toStdString();
        ++criticalStrokes;
    }
    EXPECT_GT(criticalStrokes, 0u);
}

TEST_F(PertgraViewTest, EndMarkerStandsOnlyWithinTheDrawing)
{
    const double origin = net.doc.GetOriginMm().x;
    const double right = net.doc.GetDrawingRightMm();
    const double y = n3->GetPosition().y;
    struct Case
    {
        double xMm;
        bool drawn;
    };
    // Both edges belong to the drawing: a node exactly on one keeps its marker, and half a
    // millimetre outside it loses it.
    const Case cases[] = {{origin, true}, {right, true}, {origin - 0.5, false}, {right + 0.5, false}};
    for (const Case &c : cases) {
        n3->SetPosition(MmToScreenPixels(c.xMm), y);
        DirectTarget target;
        net.doc.DrawEndMarker(target.mode);
        EXPECT_EQ(target.canvas.recordsOf(QStringLiteral("polygon")).size(), c.drawn ? 1u : 0u) << c.xMm;
    }
    net.doc.SetEndMarkerShown(false);
    DirectTarget hidden;
    net.doc.DrawEndMarker(hidden.mode);
    EXPECT_TRUE(hidden.canvas.records().empty());
}

TEST_F(PertgraViewTest, EndMarkerFlagAtTheNodesRightEdge)
{
    double rx = 0.0;
    double ry = 0.0;
    net.doc.GetNodeRadius(rx, ry);
    // The marker's measures grow with the resolution. The unit u is 1 pixel at 96 dpi and 2 at
    // 192, so the first stroke is 4 pixels long in one case and 8 in the other.
    for (int dpiValue : {96, 192}) {
        TRecordingCanvas canvas(dpiValue, dpiValue);
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        net.doc.DrawEndMarker(mode);
        const int u = dpiValue / 96;
        // The marker starts at the node's centre plus its horizontal radius. The position stays
        // fractional here and is cut to whole pixels only after each offset is added, as the
        // expected values below do.
        const double x = mode.MmToDeviceX(ScreenPixelsToMm(n3->GetPosition().x + rx));
        const double y = mode.MmToDeviceX(ScreenPixelsToMm(n3->GetPosition().y));
        const auto strokes = canvas.recordsOf(QStringLiteral("lineTo"));
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(strokes[0].args, (std::vector<int> {int(x), int(y), int(x + 4 * u), int(y)}));
        EXPECT_EQ(strokes[1].args, (std::vector<int> {int(x + 4 * u), int(y), int(x + 12 * u), int(y - 8 * u)}));
        EXPECT_EQ(strokes[0].pen.width, u);
        EXPECT_EQ(strokes[0].pen.color, net.doc.GetNormalWorkColor(mode));
        const auto flag = canvas.recordsOf(QStringLiteral("polygon"));
        ASSERT_EQ(flag.size(), 1u);
        // The first two points are the same, so the five points outline a slanted four-cornered
        // flag. It begins where the second stroke ends, 12u to the right and 8u up.
        EXPECT_EQ(flag[0].args,
            (std::vector<int> {int(x + 12 * u), int(y - 8 * u), int(x + 12 * u), int(y - 8 * u), int(x + 20 * u),
                int(y - 16 * u), int(x + 34 * u), int(y - 16 * u), int(x + 26 * u), int(y - 8 * u)}));
        EXPECT_EQ(flag[0].brush.color, net.doc.GetCriticalWorkColor(mode));
    }
}

TEST_F(PertgraViewTest, DeletingTheObjectUnderThePointAsksFirst)
{
    struct Case
    {
        bool picture;
        notify::Answer answer;
        bool result;
        bool deleted;
    };
    // The result and the deleted flag are separate answers. Refusing to delete an annotation still
    // returns true, whereas refusing for a picture returns false; with Yes both are true in either
    // case.
    const Case cases[] = {{false, notify::Answer::No, true, false}, {false, notify::Answer::Yes, true, true},
        {true, notify::Answer::No, false, false}, {true, notify::Answer::Yes, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "picture " << c.picture << " answer " << int(c.answer));
        // Cases answered with No leave their object behind. Clearing both lists gives each case
        // exactly one object under the point.
        while (!net.doc.GetAnnotations().empty())
            net.doc.RemoveAnnotation(net.doc.GetAnnotations().front().get());
        while (!net.doc.GetPictures().empty())
            net.doc.RemovePicture(net.doc.GetPictures().front().get());
        auto object = c.picture ? std::unique_ptr<TBiaoZhu>() : std::make_unique<TBiaoZhu>();
        if (c.picture) {
            auto picture = std::make_unique<TPertPicture>();
            picture->position = TPosition2D(50.0, 50.0);
            picture->width = picture->height = 20.0;
            net.doc.AppendNetworkPicture(std::move(picture));
        } else {
            // The object covers 50 to 70 both ways, so the point 60, 60 used below is in its
            // middle.
            object->position = TPosition2D(50.0, 50.0);
            object->width = object->height = 20.0;
            net.doc.AppendNetworkAnnotation(std::move(object));
        }
        NotifyRecorder recorder;
        recorder.answerWith(c.answer);
        // Starts as true so that a refusal has to write false for the check to pass.
        bool deleted = true;
        EXPECT_EQ(net.doc.DeleteObjectAtPoint(TPosition2D(60.0, 60.0), deleted), c.result);
        EXPECT_EQ(deleted, c.deleted);
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.last().text,
            c.picture ? QStringLiteral("真的要删除该图片吗?") : QStringLiteral("真的要删除该标注吗?"));
        EXPECT_EQ(recorder.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(recorder.last().icon, notify::Icon::Question);
        EXPECT_EQ(recorder.last().buttons, notify::Buttons::YesNo);
        EXPECT_EQ(net.doc.GetAnnotations().size() + net.doc.GetPictures().size(), c.deleted ? 0u : 1u);
    }

    // Nothing under the point, and never anything in the single-code view.
    NotifyRecorder recorder;
    bool deleted = true;
    EXPECT_FALSE(net.doc.DeleteObjectAtPoint(TPosition2D(500.0, 500.0), deleted));
    EXPECT_FALSE(deleted);
    auto note = std::make_unique<TBiaoZhu>();
    note->position = TPosition2D(50.0, 50.0);
    note->width = note->height = 20.0;
    net.doc.AppendNetworkAnnotation(std::move(note));
    net.doc.SetViewMode(TViewMode::SingleCodeNetwork);
    // The note does lie under the point. Only the view hides it from the search, and so from
    // deletion.
    EXPECT_EQ(net.doc.GetAnnotationAtPoint(TPosition2D(60.0, 60.0)), nullptr);
    EXPECT_FALSE(net.doc.DeleteObjectAtPoint(TPosition2D(60.0, 60.0), deleted));
    EXPECT_TRUE(recorder.empty());
}

TEST_F(PertgraViewTest, ServicesOfTheDocument)
{
    EXPECT_EQ(net.doc.GetAnnotationsMaxX(), 0.0);
    EXPECT_EQ(net.doc.GetPicturesMaxX(), 0.0);
    struct Case
    {
        std::int32_t kind;
        std::int32_t title;
        std::int32_t gantt;
    };
    ChangeLook(net.doc, [&](::pertgra &look) { look.titleScreenColor = 0x11; });
    ChangeLook(net.doc, [&](::pertgra &look) { look.titlePrintColor = 0x22; });
    net.doc.GetGantt().settings.TitleScreenColor = 0x33;
    net.doc.GetGantt().settings.TitlePrintColor = 0x44;
    // Kind 0 takes the screen colour, 6 and 9 the print colour. Other kinds fall back to 0 for the
    // network title but to 0xFFFFFF for the Gantt title.
    const Case cases[] = {{0, 0x11, 0x33}, {6, 0x22, 0x44}, {9, 0x22, 0x44}, {1, 0, 0xFFFFFF}, {3, 0, 0xFFFFFF}};
    for (const Case &c : cases) {
        TPertDrawMode mode;
        mode.kind = c.kind;
        EXPECT_EQ(net.doc.GetTitleColor(c.kind), c.title) << c.kind;
        EXPECT_EQ(net.doc.GetGanttTitleColor(mode), c.gantt) << c.kind;
    }
    net.doc.SetNetworkOrigin(12.0, 34.0);
    EXPECT_EQ(net.doc.GetNetworkOrigin().x, 12.0);
    EXPECT_EQ(net.doc.GetNetworkOrigin().y, 34.0);
}

} // namespace
