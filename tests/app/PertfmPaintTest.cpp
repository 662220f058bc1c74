#include "PertfmFixture.h"

#include "foundation/PertDrawMode.h"
#include "gantt/Gantt.h"
#include "render/Custombitmap.h"

namespace {

// A copy of the part of the back buffer the paint box shows.
QImage Shown(const Tpertfm &window)
{
    return window.GetBackBuffer().copy();
}

// Pixels of the rectangle alike in both images (the images' other properties aside).
bool SamePixels(const QImage &a, const QImage &b, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST_F(PertfmTest, LargePagePaintsFromMetafileTilesWithAnEmptyTopBand)
{
    EXPECT_FALSE(Tpertfm::UseMetafileLayers(5000.0, 6000.0));
    EXPECT_TRUE(Tpertfm::UseMetafileLayers(5000.0, 7000.0));
    window->RenderCaches(5000.0, 7000.0);
    EXPECT_EQ(window->GetViewBitmap().GetWidth(), 0);
    int w = -1;
    int h = -1;
    window->GetTopBandSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_GT(window->GetNetworkLayers().GetLayer(3).GetTileCount(), 1);
    EXPECT_GE(window->GetNetworkLayers().GetLayer(0).GetTileCount(), 1);

    // Scrolled below the chart top, the band comes from the layer-0 tiles.
    window->SetPaintBoxSize(5000.0, 7000.0);
    vbar()->setValue(400);
    const std::int32_t paints = PaintCounter;
    window->PaintView();
    EXPECT_EQ(PaintCounter, paints + 1);
    const QImage pinned = Shown(*window);

    ini.set(QStringLiteral("ShowTopScale"), QStringLiteral("0"));
    window->RenderCaches(5000.0, 7000.0);
    window->PaintView();
    EXPECT_NE(Shown(*window), pinned);
}

TEST_F(PertfmTest, ShowScrEmfPaintsFromTilesWhateverThePageSize)
{
    ini.set(QStringLiteral("ShowScrEmf"), QStringLiteral("1"));
    EXPECT_TRUE(Tpertfm::UseMetafileLayers(10.0, 10.0));
}

TEST_F(PertfmTest, TopBandIsPinnedOnlyInTheTimeScaledViewsWhenTheSettingIsOn)
{
    struct Case
    {
        int view;
        bool setting;
        bool pinned;
    };
    const Case cases[] = {{1, true, true}, {1, false, false}, {5, true, true}, {2, true, false}, {4, true, false}};
    for (const Case &c : cases) {
        ini.set(QStringLiteral("ShowTopScale"), QStringLiteral("0"));
        open(c.view);
        window->SetPaintBoxSize(3000.0, 3000.0);
        vbar()->setValue(300);
        window->RepaintPaintBox();
        const QImage plain = Shown(*window);

        ini.set(QStringLiteral("ShowTopScale"), c.setting ? QStringLiteral("1") : QStringLiteral("0"));
        window->Tpertfm::Refresh();
        EXPECT_EQ(window->IsTopScaleShown(), c.setting) << c.view;
        window->SetPaintBoxSize(3000.0, 3000.0);
        vbar()->setValue(300);
        window->RepaintPaintBox();
        EXPECT_EQ(Shown(*window) != plain, c.pinned) << "view " << c.view << " setting " << c.setting;
    }
}

TEST_F(PertfmTest, WithoutAShownResourceTheBottomBandIsEmptyAndAddsNoHeight)
{
    EXPECT_EQ(window->GetBottomBandBitmap().GetWidth(), 0);
    window->SetZoom(100.0);
    window->SetPaintBoxSize(1000.0, 2000.0);
    EXPECT_EQ(paintbox()->height(), 2100);
}

TEST_F(PertfmTest, PaintCounterGrowsByOnePerPaint)
{
    const std::int32_t before = PaintCounter;
    window->PaintView();
    window->PaintView();
    EXPECT_EQ(PaintCounter, before + 2);
}

TEST_F(PertfmTest, CachesHoldTheViewAtHundredAndPaintingScalesThemOnce)
{
    window->SetZoom(150.0);
    window->Tpertfm::Refresh();
    window->RepaintPaintBox();
    const QImage refreshedAtZoom = Shown(*window);

    window->SetZoom(100.0);
    window->Tpertfm::Refresh();
    window->SetZoom(150.0);
    double w = 0.0;
    double h = 0.0;
    window->GetPageSizePixels(w, h);
    window->SetPaintBoxSize(w, h);
    window->RepaintPaintBox();
    EXPECT_EQ(Shown(*window), refreshedAtZoom);
}

TEST_F(PertfmTest, FeedbackShowsWithoutAPaintAndARepaintWipesIt)
{
    window->RepaintPaintBox();
    const QImage clean = Shown(*window);
    const std::int32_t paints = PaintCounter;
    TPertDrawMode mode = window->MakeScreenMode();
    mode.canvas->setPen(TCanvasPen {0xFFFFFF, 1, 0, TPenMode::Xor, false});
    mode.canvas->moveTo(10, 10);
    mode.canvas->lineTo(200, 10);
    window->ShowBackBuffer();
    QApplication::processEvents();
    EXPECT_EQ(PaintCounter, paints);
    EXPECT_NE(Shown(*window), clean);
    // The same figure again erases it.
    mode.canvas->moveTo(10, 10);
    mode.canvas->lineTo(200, 10);
    EXPECT_EQ(Shown(*window), clean);

    mode.canvas->moveTo(10, 20);
    mode.canvas->lineTo(200, 20);
    window->RepaintPaintBox();
    EXPECT_EQ(PaintCounter, paints + 1);
    EXPECT_EQ(Shown(*window), clean);
}

TEST_F(PertfmTest, GanttFixedColumnsStayAtTheLeftEdgeWhenScrolledPastTheTable)
{
    open(0);
    Tpertgra *doc = window->GetDocument();
    const Tgantt &gantt = doc->GetGantt();
    double fw = 0.0;
    double fh = 0.0;
    window->GetFixedColumnsSize(fw, fh);
    if (fw <= 4.0 || fh <= 4.0)
        GTEST_SKIP() << "the default columns have no fixed part";
    window->SetPaintBoxSize(6000.0, 3000.0);
    const int tableRight = int(gantt.GetFixedColumnsLeft(int(doc->GetOrigin().x)) + fw);

    // Scrolled back, the table is drawn once as part of the view.
    hbar()->setValue(0);
    window->RepaintPaintBox();
    const QImage atStart = Shown(*window);
    QImage view = window->GetViewBitmap().GetImage().convertToFormat(QImage::Format_RGB32);
    const QRect table(0, 0, std::min(tableRight, atStart.width()), std::min(int(fh), atStart.height()));
    EXPECT_TRUE(SamePixels(atStart, view, table));

    // Scrolled past it, the left edge shows the fixed columns below the body top.
    hbar()->setValue(tableRight + 200);
    window->RepaintPaintBox();
    const QImage scrolled = Shown(*window);
    const QImage columns = window->GetFixedColumnsBitmap().GetImage().convertToFormat(QImage::Format_RGB32);
    // The pinned header corner covers the top of the body.
    const int cornerBottom = int(doc->GetOrigin().y) + window->GetFixedCornerBitmap().GetHeight();
    const int bodyTop = std::max(int(gantt.GetBodyOrigin().y), cornerBottom);
    const int rows = std::min(columns.height(), scrolled.height()) - bodyTop;
    ASSERT_GT(rows, 0);
    const QRect body(0, bodyTop, std::min(columns.width(), scrolled.width()), rows);
    // Unpinned, the same spot showed the table from its first column.
    EXPECT_FALSE(SamePixels(scrolled, atStart, body));
    EXPECT_TRUE(SamePixels(scrolled, columns, body));
}

// A page larger than a screen is drawn into the view bitmap a screen at a time as
// painting reaches it: the parts shown first, the rest when scrolled to, and all of it
// together as one drawing of the whole page draws it, labels and dotted lines across
// the parts' edges included.
TEST_F(PertfmTest, SmallPageBitmapDrawsThePartsShownAndAddsUpToTheWholePage)
{
    for (const int view : {1, 0}) {
        SCOPED_TRACE(view);
        open(view, 12, 40);
        double w = 0.0;
        double h = 0.0;
        window->GetPageSizePixels(w, h);
        ASSERT_FALSE(Tpertfm::UseMetafileLayers(w, h));
        ASSERT_GT(w, 800.0);
        ASSERT_GT(h, 800.0);
        TCustombitmap &bitmap = window->GetViewBitmap();
        EXPECT_TRUE(bitmap.HasWaitingCells());
        const QImage atStart = Shown(*window);

        hbar()->setValue(hbar()->maximum());
        vbar()->setValue(vbar()->maximum());
        window->RepaintPaintBox();
        EXPECT_NE(Shown(*window), atStart);
        // Scrolled back, the part drawn first shows again as it was.
        hbar()->setValue(0);
        vbar()->setValue(0);
        window->RepaintPaintBox();
        EXPECT_EQ(Shown(*window), atStart);

        TCustombitmap whole;
        whole.SetSize(w, h);
        Tpertgra *doc = window->GetDocument();
        TLcCanvas *canvas = whole.GetCanvas();
        canvas->setBrush(TCanvasBrush {doc->GetBackgroundColor(0), 0});
        canvas->fillRect(TIntRect {0, 0, whole.GetWidth(), whole.GetHeight()});
        TPertDrawMode mode;
        mode.Set(canvas, 0, 100.0, 100.0);
        mode.SetClipRect(0, 0, int(w), int(h));
        doc->DrawViewDirect(mode);
        const QImage expected = whole.GetImage();
        const QImage drawn = bitmap.GetImage();
        EXPECT_FALSE(bitmap.HasWaitingCells());
        ASSERT_EQ(drawn.size(), expected.size());
        // A sloping line that crosses a part's edge may be stepped a pixel apart where
        // the painter cuts it; a label or a line left out would differ in many.
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        EXPECT_LE(differing, 8);
    }
}
