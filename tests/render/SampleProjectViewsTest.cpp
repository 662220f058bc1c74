// The sample project shipped in data/samples/, opened with the program's loader and
// drawn in every view: each view must draw something that belongs to it. The
// pictures go to a folder of the temporary directory ("lcskd-sample-views") so that
// they can be looked at.
#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/SystemColors.h"
#include "render/CacheMeta.h"
#include "support/NotifyRecorder.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

QString SamplePath()
{
    return QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt");
}

// Where the pictures of the views go; kept after the run.
QString PictureFolder()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("lcskd-sample-views"));
    QDir().mkpath(folder);
    return folder;
}

// Texts written either way: labels and cells go through text rectangles.
QStringList TextCallsOf(const TRecordingCanvas &canvas)
{
    QStringList texts;
    for (const TCanvasRecord &r : canvas.records())
        if (r.op == QStringLiteral("textOut") || r.op == QStringLiteral("textRect"))
            texts.push_back(r.text);
    return texts;
}

QSet<QString> TextsOf(const TRecordingCanvas &canvas)
{
    const QStringList texts = TextCallsOf(canvas);
    return QSet<QString>(texts.begin(), texts.end());
}

// A label too long for its line is wrapped and written line by line, one call each,
// the lowest line first.
bool IsWritten(const QStringList &texts, const QString &name)
{
    QStringList reversed(texts.rbegin(), texts.rend());
    return texts.contains(name) || reversed.join(QString()).contains(name);
}

std::size_t CountOf(const TRecordingCanvas &canvas, std::initializer_list<const char *> ops)
{
    std::size_t n = 0;
    for (const char *op : ops)
        n += canvas.recordsOf(QString::fromLatin1(op)).size();
    return n;
}

// Every work of the document and of its sub-plans.
void CollectWorks(const Tpertgra &document, std::vector<Tedge *> &works)
{
    std::vector<Tedge *> own;
    document.CollectEdges(own);
    for (Tedge *work : own) {
        works.push_back(work);
        if (work->GetSubplan())
            CollectWorks(*work->GetSubplan(), works);
    }
}

// The names of the works a network view labels: named works other than milestones,
// without their sub-plans.
QSet<QString> LabelledNames(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectEdges(works);
    QSet<QString> names;
    for (const Tedge *work : works)
        if (!work->GetWorkName().isEmpty() && !work->IsMilestone() && !work->IsDummy())
            names.insert(work->GetWorkName());
    return names;
}

struct Picture
{
    QImage image;
    // Pixels other than the background, and the box they fill.
    int inked = 0;
    QRect box;
};

// The sample loaded through the facade, as the project window opens a file.
class SampleProjectViews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NotifyRecorder messages;
        TPertHeader header(&document);
        ASSERT_TRUE(header.LoadFromFile(SamplePath(), false)) << SamplePath().toStdString();
        EXPECT_TRUE(messages.empty());
    }

    // The view laid out as the window does after a switch of view.
    void Show(int viewMode)
    {
        document.SetViewMode(ViewModeFromFile(viewMode));
        document.Refresh();
        ASSERT_TRUE(document.WaitForGeometryPass()) << document.GetGeometryPassError().toStdString();
    }

    // The page of the current view in screen pixels, with a small margin (bounded).
    QSize PageSize() const
    {
        return QSize(std::clamp(int(MmToScreenPixels(document.GetPageWidthMm())) + 20, 200, 6000),
            std::clamp(int(MmToScreenPixels(document.GetPageHeightMm())) + 20, 200, 6000));
    }

    // The whole page straight onto the canvas, as the off-screen bitmap is drawn.
    void DrawPage(TLcCanvas &canvas)
    {
        const QSize size = PageSize();
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, size.width(), size.height());
        document.DrawViewDirect(mode);
    }

    void Record(TRecordingCanvas &canvas) { DrawPage(canvas); }

    // The page's picture when only `window` is asked for: what lies wholly outside
    // it may be left out.
    // The view drawn for the window onto an image of the page, the canvas clipped to
    // the window too where `clipped` (as the view bitmap draws its parts).
    QImage RenderWindow(const QRect &window, bool clipped = false)
    {
        const QSize size = PageSize();
        TPainterCanvas canvas(size, 96, 96);
        canvas.setBrush({document.GetBackgroundColor(0), 0});
        canvas.fillRect({0, 0, size.width(), size.height()});
        if (clipped)
            canvas.selectClipRegion(QRegion(window));
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(window.left(), window.top(), window.left() + window.width(), window.top() + window.height());
        document.DrawViewDirect(mode);
        canvas.finish();
        return canvas.image()->convertToFormat(QImage::Format_RGB32);
    }

    // The view on a white image of the page's size (bounded), written as a PNG.
    Picture Render(const QString &name)
    {
        const QSize size = PageSize();
        const int width = size.width();
        const int height = size.height();
        TPainterCanvas canvas(size, 96, 96);
        // The window clears its back buffer to the view's background before painting.
        canvas.setBrush({document.GetBackgroundColor(0), 0});
        canvas.fillRect({0, 0, width, height});
        DrawPage(canvas);
        canvas.finish();
        Picture picture;
        picture.image = canvas.image()->convertToFormat(QImage::Format_RGB32);
        const QRgb background = colors::toQColor(document.GetBackgroundColor(0)).rgb();
        for (int y = 0; y < height; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(picture.image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (line[x] != background) {
                    ++picture.inked;
                    picture.box |= QRect(x, y, 1, 1);
                }
            }
        }
        const QString path = QDir(PictureFolder()).filePath(name + QStringLiteral(".png"));
        EXPECT_TRUE(picture.image.save(path)) << path.toStdString();
        return picture;
    }

    // Not blank: some ink, spread over a good part of the picture.
    static void ExpectDrawn(const Picture &picture)
    {
        EXPECT_GT(picture.inked, 2000);
        EXPECT_GT(picture.box.width(), picture.image.width() / 3);
        EXPECT_GT(picture.box.height(), 100);
    }

    dpi::ScopedScreenDpi screenDpi {96};
    Tpertgra document;
};

TEST_F(SampleProjectViews, FileHoldsWhatTheSampleShows)
{
    std::vector<Tedge *> works;
    CollectWorks(document, works);
    EXPECT_GE(works.size(), 30u);
    int subplans = 0, milestones = 0, segmented = 0, withResources = 0;
    for (const Tedge *work : works) {
        subplans += work->GetSubplan() && work->HasSubplanWorks() ? 1 : 0;
        milestones += work->IsMilestone() ? 1 : 0;
        segmented += work->GetNextSegment() ? 1 : 0;
        withResources += work->GetWorkData()->GetResList().Count() > 0 ? 1 : 0;
    }
    EXPECT_EQ(subplans, 2);
    EXPECT_GE(milestones, 3);
    EXPECT_EQ(segmented, 1);
    EXPECT_GE(withResources, 8);
    EXPECT_EQ(document.GetRestPeriods().size(), 2u);
    EXPECT_EQ(document.GetResourceLibrary().Count(), 4);
    EXPECT_EQ(document.GetResourceChartRowCount(), 2);
    EXPECT_GT(document.GetProjectDuration(), 60.0);
}

// What each view must have drawn: the names of the works it labels, node circles,
// and shapes of the kinds that make up its picture.
struct ViewCase
{
    int viewMode;
    const char *picture;
    bool labelsEveryWork;
    std::size_t nodes;
    std::initializer_list<const char *> shapes;
    std::size_t minShapes;
};

TEST_F(SampleProjectViews, EveryViewDrawsItsPicture)
{
    const ViewCase cases[] = {
        {1, "1-time-scaled-network", true, 20, {"lineTo", "polyline"}, 40},
        {2, "2-logic-network", true, 20, {"lineTo", "polyline"}, 30},
        {4, "4-single-code-network", true, 0, {"polygon"}, 20},
        {0, "0-gantt-chart", false, 0, {"rectangle", "fillRect", "polygon"}, 30},
        {3, "3-resource-chart", false, 0, {"polygon", "polyline", "fillRect", "rectangle"}, 2},
        {6, "6-slope-chart", false, 0, {"lineTo", "polyline"}, 25},
        {8, "8-management-curve", false, 0, {"polyline", "polyBezier"}, 3},
    };
    for (const ViewCase &c : cases) {
        SCOPED_TRACE(c.picture);
        Show(c.viewMode);
        TRecordingCanvas canvas;
        Record(canvas);
        const QStringList texts = TextCallsOf(canvas);
        if (c.labelsEveryWork) {
            for (const QString &name : LabelledNames(document))
                EXPECT_TRUE(IsWritten(texts, name)) << name.toStdString();
        }
        EXPECT_GE(canvas.recordsOf(QStringLiteral("ellipse")).size(), c.nodes);
        EXPECT_GE(CountOf(canvas, c.shapes), c.minShapes);
        ExpectDrawn(Render(QString::fromLatin1(c.picture)));
    }
}

TEST_F(SampleProjectViews, TimeScaledNetworkHasTitleNumbersAndScale)
{
    Show(1);
    TRecordingCanvas canvas;
    Record(canvas);
    const QSet<QString> texts = TextsOf(canvas);
    EXPECT_TRUE(texts.contains(document.GetTitle()));
    EXPECT_TRUE(texts.contains(QStringLiteral("1")));
}

// A work line over a rest period is first erased in the background colour, then dotted.
std::size_t RestPeriodErasures(const TRecordingCanvas &canvas, std::int32_t background)
{
    std::size_t n = 0;
    for (const TCanvasRecord &r : canvas.recordsOf(QStringLiteral("lineTo")))
        n += r.pen.color == background && r.args[1] == r.args[3] ? 1 : 0;
    return n;
}

TEST_F(SampleProjectViews, OnlyTheTimeScaledNetworkDotsWorksOverRestPeriods)
{
    // The May holiday lies inside the interior finish, the April one inside the second floor.
    Show(1);
    TRecordingCanvas timeScaled;
    Record(timeScaled);
    EXPECT_GE(RestPeriodErasures(timeScaled, document.GetBackgroundColor(0)), 2u);
    // Without a time scale no line crosses a rest period.
    Show(2);
    TRecordingCanvas logic;
    Record(logic);
    EXPECT_EQ(RestPeriodErasures(logic, document.GetBackgroundColor(0)), 0u);
}

TEST_F(SampleProjectViews, GanttChartListsSubplanWorksUnderTheirParents)
{
    Show(0);
    ASSERT_GE(document.GetGanttRows().GetCount(), 30);
    TRecordingCanvas canvas;
    Record(canvas);
    const QSet<QString> texts = TextsOf(canvas);
    for (const QString &name : {QStringLiteral("施工准备"), QStringLiteral("基础工程"), QStringLiteral("基础垫层"),
             QStringLiteral("屋面防水层"), QStringLiteral("室内装饰"), QStringLiteral("竣工")})
        EXPECT_TRUE(texts.contains(name)) << name.toStdString();
    EXPECT_TRUE(texts.contains(document.GetGanttTitle()));
}

// The tiles of a layer replayed onto an image of the window's size: those whose
// bounds meet the window, as the project window paints, or all of them.
QImage ReplayWindow(const TCacheMetaList &layer, const QRect &window, bool everyTile)
{
    TPainterCanvas canvas(window.size(), 96, 96);
    const TIntRect visible {
        window.left(), window.top(), window.left() + window.width(), window.top() + window.height()};
    for (int i = 0; i < layer.GetTileCount(); ++i) {
        const TCacheMeta *tile = layer.GetTile(i);
        if (everyTile || tile->Intersects(visible))
            tile->Draw(-window.left(), -window.top(), &canvas, 1.0);
    }
    canvas.finish();
    return canvas.image()->copy();
}

// A window of the logic or single-code network drawn straight onto its canvas
// leaves out what lies outside it, and shows exactly what the whole page shows there.
TEST_F(SampleProjectViews, DirectWindowsShowWhatTheWholePageShowsThere)
{
    for (int viewMode : {2, 4}) {
        SCOPED_TRACE(viewMode);
        Show(viewMode);
        const QSize page = PageSize();
        const QImage whole = RenderWindow(QRect(QPoint(0, 0), page));
        const QSize size(page.width() / 3, page.height() / 3);
        QStringList faulty;
        for (int y = 0; y + size.height() <= page.height(); y += size.height() / 2 + 7) {
            for (int x = 0; x + size.width() <= page.width(); x += size.width() / 2 + 11) {
                const QRect window(QPoint(x, y), size);
                for (const bool clipped : {false, true})
                    if (RenderWindow(window, clipped).copy(window) != whole.copy(window))
                        faulty.push_back(QStringLiteral("%1,%2%3").arg(x).arg(y).arg(clipped ? " clipped" : ""));
            }
        }
        EXPECT_TRUE(faulty.isEmpty()) << faulty.join(QStringLiteral(" ")).toStdString();
        // A window over the lower right corner asks for fewer strokes and texts.
        TRecordingCanvas all;
        Record(all);
        TRecordingCanvas corner;
        TPertDrawMode mode;
        mode.Set(&corner, 0, 100.0, 100.0);
        mode.SetClipRect(page.width() - size.width(), page.height() - size.height(), page.width(), page.height());
        document.DrawViewDirect(mode);
        EXPECT_LT(corner.records().size(), all.records().size());
    }
}

// The view bitmap draws a part of the page with the whole page asked for and the
// canvas clipped to the part: the works drawn are only those that reach the part,
// and the part shows what the whole page shows there. A line crossing the part's
// edge may be stepped a pixel apart where the painter cuts it; a label or a line
// left out would differ in many.
TEST_F(SampleProjectViews, PagePartsClippedOnTheCanvasShowWhatTheWholePageShowsThere)
{
    for (int viewMode : {1, 5, 0}) {
        SCOPED_TRACE(viewMode);
        Show(viewMode);
        const QSize page = PageSize();
        const QImage whole = RenderWindow(QRect(QPoint(0, 0), page));
        const QSize size(page.width() / 4, page.height() / 4);
        QStringList faulty;
        for (int y = 0; y + size.height() <= page.height(); y += size.height() / 2 + 5) {
            for (int x = 0; x + size.width() <= page.width(); x += size.width() / 2 + 13) {
                const QRect part(QPoint(x, y), size);
                TPainterCanvas canvas(page, 96, 96);
                canvas.selectClipRegion(QRegion(part));
                canvas.setBrush({document.GetBackgroundColor(0), 0});
                canvas.fillRect({0, 0, page.width(), page.height()});
                DrawPage(canvas);
                canvas.finish();
                const QImage drawn = canvas.image()->convertToFormat(QImage::Format_RGB32);
                int differing = 0;
                for (int py = part.top(); py <= part.bottom(); ++py)
                    for (int px = part.left(); px <= part.right(); ++px)
                        differing += drawn.pixel(px, py) != whole.pixel(px, py);
                if (differing > 4)
                    faulty.push_back(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(differing));
            }
        }
        EXPECT_TRUE(faulty.isEmpty()) << faulty.join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(SampleProjectViews, SmallWindowsOverTheWorkTilesShowEveryWorkWhole)
{
    for (int viewMode : {1, 2}) {
        SCOPED_TRACE(viewMode);
        Show(viewMode);
        const QSize page = PageSize();
        TPertMeta network;
        TGanttMeta gantt;
        network.BuildTiles(0, 100.0, 100.0, 160.0, 120.0, page.width(), page.height());
        gantt.BuildTiles(0, 100.0, 100.0, 160.0, 120.0, page.width(), page.height());
        document.DrawViewToCache(network, gantt, 100.0, 100.0);
        const TCacheMetaList &works = network.GetLayer(3);
        int windows = 0;
        QStringList faulty;
        for (int y = 0; y + 40 <= page.height(); y += 37) {
            for (int x = 0; x + 60 <= page.width(); x += 53) {
                const QRect window(x, y, 60, 40);
                ++windows;
                // Both onto an image of the window, so that both are cut at the same edges.
                if (ReplayWindow(works, window, false) != ReplayWindow(works, window, true))
                    faulty.push_back(QStringLiteral("%1,%2").arg(x).arg(y));
            }
        }
        EXPECT_GT(windows, 100);
        EXPECT_TRUE(faulty.isEmpty()) << faulty.size() << " of " << windows << " windows differ, first at "
                                      << faulty.value(0).toStdString();
    }
}

} // namespace
