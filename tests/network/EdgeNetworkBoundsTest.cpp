/*
 * Compares two ways of measuring the box of a work on random networks: one call that returns the
 * row box and the whole box together, and two calls that return them apart. Each seed fixes a
 * network, names, rows and style, and the document is then laid out again for each view before the
 * works are measured at two resolutions and four zooms. That makes 384 settings per work, so a
 * mismatch is reported with the seed and setting that repeat it.
 */
#include "network/RandomNetwork.h"

#include "foundation/PertDrawMode.h"
#include "network/NetworkBounds.h"
#include "network/ViewMode.h"
#include "platform/Dpi.h"
#include "platform/PainterCanvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A name of the seed's choosing: none, short, long, or in other scripts.
QString RandomName(std::mt19937 &r)
{
    static const QString names[] = {QString(), QStringLiteral("A"), QStringLiteral("基础开挖"),
        QStringLiteral("A rather long name that runs far past its line"), QStringLiteral("工作 12 / W")};
    // The draw comes from the caller's generator, so the names repeat with the seed.
    return names[r() % std::size(names)];
}

std::string Where(unsigned seed, TViewMode view, double zoomX, double zoomY, int dpi, std::size_t work)
{
    return "seed " + std::to_string(seed) + ", view " + std::to_string(ViewModeToFile(view)) + ", zoom "
        + std::to_string(zoomX) + "x" + std::to_string(zoomY) + ", " + std::to_string(dpi) + " dpi, work "
        + std::to_string(work);
}

} // namespace

// The one measure of a work's two boxes gives what the two measures give apart, for
// random works in every view, at several zooms and resolutions, with and without
// their durations and time boxes.
TEST(EdgeNetworkBounds, OneMeasureGivesTheRowAndTheWholeBoundsOfTheTwoMeasures)
{
    // Pins the screen resolution so that the pixel results do not depend on the machine running
    // the test.
    const dpi::ScopedScreenDpi screenDpi {96};
    const TViewMode views[] = {TViewMode::Gantt, TViewMode::TimeScaledLogicNetwork, TViewMode::LogicNetwork,
        TViewMode::ResourceChart, TViewMode::SingleCodeNetwork, TViewMode::TimeScaledNetwork, TViewMode::SlopeChart,
        TViewMode::ManagementCurve};
    // The last two pairs differ in x and y, so a mix-up of the two axes would show.
    const std::pair<double, double> zooms[] = {{100, 100}, {25, 25}, {50, 175}, {400, 250}};
    for (unsigned seed = 0; seed < 6; ++seed) {
        std::mt19937 r(seed);
        TestNetwork net;
        BuildRandomNetwork(net, seed);
        std::vector<Tedge *> works = WorksOf(net.doc);
        for (Tedge *work : works) {
            work->SetWorkName(RandomName(r));
            work->SetRow(std::int32_t(r() % 5));
        }
        // The style is changed on a copy and takes effect only when handed back to the document.
        TPertShowStyle style = net.doc.GetShowStyle();
        style.ShowWorkTimes = r() % 3 != 0;
        style.FloatLineWidth = std::int32_t(r() % 4);
        net.doc.SetShowStyle(style);
        net.doc.SetTimeParameterSwitch(std::int32_t(r() % 3));
        for (const TViewMode view : views) {
            net.doc.SetViewMode(view);
            net.doc.Relayout();
            // The boxes depend on the layout, so the geometry pass must have ended before anything
            // is measured. The work list is then read again, since it was taken before the
            // relayout.
            ASSERT_TRUE(net.doc.WaitForGeometryPass());
            works = WorksOf(net.doc);
            for (const int dpi : {96, 300}) {
                // One pixel is enough, because the canvas only supplies a resolution and nothing
                // is painted.
                TPainterCanvas canvas(QSize(1, 1), dpi, dpi);
                for (const auto &[zoomX, zoomY] : zooms) {
                    TPertDrawMode mode;
                    mode.Set(&canvas, dpi == 96 ? 0 : 1, zoomX, zoomY);
                    for (std::size_t i = 0; i < works.size(); ++i) {
                        const Tedge &work = *works[i];
                        const TNetworkBounds both = work.GetNetworkAndRowBoundsDevice(net.doc, mode);
                        const std::string where = Where(seed, view, zoomX, zoomY, dpi, i);
                        // A fatal check stops at the first mismatch instead of repeating it over
                        // the remaining settings.
                        ASSERT_EQ(both.row, work.GetRowBoundsDevice(net.doc, mode)) << where;
                        ASSERT_EQ(both.whole, work.GetNetworkBoundsDevice(net.doc, mode)) << where;
                    }
                }
            }
        }
    }
}
