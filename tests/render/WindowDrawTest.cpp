// A window of the time-scaled network drawn straight onto an image shows the float
// waves the whole view shows there: the stretches of a wave the drawing passes over
// because they lie outside the window draw nothing inside it. Generated networks with
// float, at several day widths and windows; the pixels of the float colour are
// compared (a window looks its works up by their lines, so a label or arrowhead of
// one outside it may be left out).

#include "network/NetworkFixture.h"

#include "foundation/PertDrawMode.h"
#include "model/DurInterval.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"
#include "platform/SystemColors.h"

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

class WindowAgainstWholeDraw : public ::testing::TestWithParam<unsigned>
{
protected:
    // A start, a layer of middle nodes and a few ends, each middle node joined to one
    // or two ends by works of unequal durations, so that most works have float; the
    // nodes spread over rows.
    void Generate(std::mt19937 &random)
    {
        Tvertex *start = net.node();
        std::vector<Tvertex *> ends;
        for (int i = 1 + int(random() % 3); i > 0; --i)
            ends.push_back(net.node());
        const auto link = [&](Tvertex *from, Tvertex *to) {
            Tedge *work = net.work(from, to, 0, 1 + random() % 12);
            work->SetRow(to->GetRow());
        };
        for (Tvertex *end : ends)
            end->SetRow(std::int32_t(random() % 8));
        for (int i = 2 + int(random() % 12); i > 0; --i) {
            Tvertex *middle = net.node();
            middle->SetRow(std::int32_t(random() % 8));
            link(start, middle);
            link(middle, ends[random() % ends.size()]);
            if (random() % 3 == 0)
                link(middle, ends[random() % ends.size()]);
        }
        // A short path beside a long one to the first end has float whatever came before.
        Tvertex *shortPath = net.node();
        Tvertex *longPath = net.node();
        net.work(start, shortPath, 0, 1);
        net.work(shortPath, ends[0], 0, 1)->SetRow(shortPath->GetRow());
        net.work(start, longPath, 0, 12);
        net.work(longPath, ends[0], 0, 12);
        net.recalculate();
    }

    void Show(int view, double dayScale)
    {
        Tlistdurinterval_x axis = net.doc.GetIntervalList();
        axis.DefaultScale *= dayScale;
        net.doc.ApplyIntervalList(axis);
        // A float colour nothing else is drawn in.
        net.doc.PertgraSetRef().ScreenStyle.FloatLineColor = 0x7F3F1F;
        net.doc.SetViewMode(ViewModeFromFile(view));
        net.doc.Refresh();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
    }

    // The view drawn on a white image of the page's size, narrowed to the window when
    // one is given.
    QImage Draw(QSize page, const QRect &window)
    {
        TPainterCanvas canvas(page, 96, 96);
        canvas.selectClipRegion(QRegion(window));
        TPertDrawMode mode;
        mode.Set(&canvas, 0, 100.0, 100.0);
        mode.SetClipRect(window.left(), window.top(), window.right() + 1, window.bottom() + 1);
        net.doc.DrawViewDirect(mode);
        canvas.finish();
        return canvas.image()->copy();
    }

    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
};

constexpr int ArrowReach = 10;

// Where the image shows the colour within the rectangle, row by row.
std::vector<bool> PixelsOf(const QImage &image, const QRect &rect, const QColor &color)
{
    std::vector<bool> found;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            found.push_back(image.pixelColor(x, y) == color);
    return found;
}

TEST_P(WindowAgainstWholeDraw, TheWindowShowsTheWavesTheWholeViewShowsThere)
{
    std::mt19937 random(GetParam());
    Generate(random);
    const double dayScales[] = {0.3, 1.0, 2.5, 6.0};
    Show(1, dayScales[random() % std::size(dayScales)]);
    const QSize page(std::clamp(int(net.doc.GetDrawingRight()) + 60, 200, 6000),
        std::clamp(int(net.doc.GetDrawingBottom()) + 60, 200, 3000));
    const QImage whole = Draw(page, QRect(QPoint(0, 0), page));
    const QColor wave = colors::toQColor(net.doc.GetFloatLineColor(TPertDrawMode()));
    ASSERT_TRUE(std::ranges::count(PixelsOf(whole, whole.rect(), wave), true) > 0) << "no float drawn";
    for (int w = 0; w < 6; ++w) {
        const int left = int(random() % unsigned(page.width()));
        const int top = int(random() % unsigned(page.height()));
        const QRect window = QRect(left, top, 30 + int(random() % 500), 30 + int(random() % 300));
        SCOPED_TRACE(testing::Message() << "window " << window.left() << "," << window.top() << " " << window.width()
                                        << "x" << window.height());
        // The arrowheads of works looked up by their lines may reach a few pixels in
        // from outside.
        const QRect inner = window.adjusted(ArrowReach, ArrowReach, -ArrowReach, -ArrowReach) & whole.rect();
        if (inner.isEmpty())
            continue;
        EXPECT_EQ(PixelsOf(Draw(page, window), inner, wave), PixelsOf(whole, inner, wave));
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedNetworks, WindowAgainstWholeDraw, ::testing::Range(1u, 21u));

} // namespace
