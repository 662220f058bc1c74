// The row indexes of the geometry pass against a walk over the whole network, on
// generated networks whose nodes and line ends share a few x values so that ties
// and touching ends come up often.
#include "network/NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcNumbers.h"
#include "model/Workdata.h"
#include "network/LegCrossings.h"
#include "network/RowOccupancy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The walk the index replaces: every node, then every work of the network.
bool ScanForNodeOrWork(const Tpertgra &doc, double xMm, int row, const Tedge *skip)
{
    const double x = MmToScreenPixels(xMm);
    for (const auto &node : doc.GetVertices())
        if (node->GetRow() == row && node->IsDrawn() && SameDouble(node->GetPosition().x, x, 8))
            return true;
    for (const auto &node : doc.GetVertices()) {
        for (const Tedge *work = node->GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
            if (work == skip || work->GetRow() != row)
                continue;
            const auto &points = work->GetGeometry().linePoints;
            const double left = std::min(points[1].x, points[2].x);
            const double right = std::max(points[1].x, points[2].x);
            if (left < xMm && xMm < right)
                return true;
        }
    }
    return false;
}

class RowOccupancyAgainstScan : public ::testing::TestWithParam<unsigned>
{
protected:
    // Nodes and line ends on a grid of a few x values, rows 0 to 4; one work in
    // eight a milestone, whose lone start or end node is not drawn.
    void Generate()
    {
        std::mt19937 random(GetParam());
        const auto gridX = [&] { return 5.0 * double(random() % 12); };
        const int nodeCount = 4 + int(random() % 20);
        for (int i = 0; i < nodeCount; ++i) {
            Tvertex *node = net.node(double(i));
            node->SetRow(std::int32_t(random() % 5));
            node->SetPositionMm({gridX(), 0.0});
            nodes.push_back(node);
        }
        const int workCount = int(random() % 40);
        for (int i = 0; i < workCount; ++i) {
            Tedge *work = net.work(nodes[random() % nodes.size()], nodes[random() % nodes.size()], 0, 1);
            work->SetRow(std::int32_t(random() % 5));
            if (random() % 8 == 0)
                work->GetWorkData()->SetKindText(QStringLiteral("里程碑"));
            // Either order of the ends; now and then a line without length.
            work->GetGeometry().linePoints[1] = {gridX(), 0.0};
            work->GetGeometry().linePoints[2] = {random() % 6 == 0 ? work->GetGeometry().linePoints[1].x : gridX(), 0.0};
            works.push_back(work);
        }
        net.doc.CountInDegrees();
        net.doc.CountOutDegrees();
    }

    TestNetwork net;
    std::vector<Tvertex *> nodes;
    std::vector<Tedge *> works;
};

TEST_P(RowOccupancyAgainstScan, AnswersAsTheWalkOverEveryNodeAndWork)
{
    Generate();
    const TRowOccupancy index(net.doc.GetVertices());
    std::mt19937 random(GetParam() + 1000);
    // The grid values themselves (ties with nodes and line ends), points between
    // them and just beside them, rows outside the network, and every skip.
    const std::vector<double> offsets {0.0, 2.5, 1e-9, -1e-9, 1e-6};
    for (int q = 0; q < 400; ++q) {
        const double xMm = 5.0 * double(random() % 13) + offsets[random() % offsets.size()];
        const int row = int(random() % 7) - 1;
        const Tedge *skip = works.empty() || random() % 3 == 0 ? nullptr : works[random() % works.size()];
        EXPECT_EQ(index.IsPointOnNodeOrWork(xMm, row, skip), ScanForNodeOrWork(net.doc, xMm, row, skip))
            << "x " << xMm << " row " << row;
        EXPECT_EQ(net.doc.IsPointOnNodeOrWork(xMm, row, skip), ScanForNodeOrWork(net.doc, xMm, row, skip));
    }
}

// The rows a walk finds from `first` up to `stop`, each asked on its own.
std::vector<std::int32_t> ScanRows(const Tpertgra &doc, double xMm, std::int32_t first, std::int32_t stop)
{
    std::vector<std::int32_t> rows;
    for (std::int32_t row = first; row < stop; ++row)
        if (ScanForNodeOrWork(doc, xMm, row, nullptr))
            rows.push_back(row);
    return rows;
}

TEST_P(RowOccupancyAgainstScan, LegCrossingsFindTheRowsOfEveryAskedSpanAsTheWalk)
{
    Generate();
    std::mt19937 random(GetParam() + 2000);
    // Legs of a few x values, many at one x with spans that overlap, touch or stand
    // apart, and one at no x at all.
    const std::vector<double> offsets {0.0, 2.5, 1e-9, -1e-9};
    std::vector<TLegCrossings::TLeg> legs;
    const int legCount = 1 + int(random() % 30);
    for (int i = 0; i < legCount; ++i) {
        const double xMm = 5.0 * double(random() % 4) + offsets[random() % offsets.size()];
        const auto first = std::int32_t(random() % 8) - 2;
        legs.push_back({xMm, first, first + std::int32_t(random() % 5)});
    }
    legs.push_back({std::nan(""), 0, 3});
    const TLegCrossings crossings(net.doc.GetVertices(), legs);
    std::vector<std::int32_t> rows;
    for (const TLegCrossings::TLeg &leg : legs) {
        if (std::isnan(leg.xMm)) {
            EXPECT_FALSE(crossings.GetRows(leg.xMm, leg.first, leg.stop, rows));
            continue;
        }
        SCOPED_TRACE(testing::Message() << "x " << leg.xMm << " rows " << leg.first << " to " << leg.stop);
        // The leg's rows and any part of them.
        const std::int32_t from = leg.first + std::int32_t(random() % std::uint32_t(leg.stop - leg.first + 1));
        const std::int32_t to = from + std::int32_t(random() % std::uint32_t(leg.stop - from + 1));
        if (leg.first == leg.stop)
            continue;
        for (const auto &[first, stop] : {std::pair {leg.first, leg.stop}, std::pair {from, to}}) {
            ASSERT_TRUE(crossings.GetRows(leg.xMm, first, stop, rows)) << first << " to " << stop;
            EXPECT_EQ(rows, ScanRows(net.doc, leg.xMm, first, stop)) << first << " to " << stop;
        }
    }
    // Rows no leg at the x asked, and an x no leg asked.
    EXPECT_FALSE(crossings.GetRows(legs.front().xMm, 100, 102, rows));
    EXPECT_FALSE(crossings.GetRows(77.5, 0, 2, rows));
}

INSTANTIATE_TEST_SUITE_P(GeneratedNetworks, RowOccupancyAgainstScan, ::testing::Range(1u, 41u));

// Two works of the same row reach equally far: skipping one leaves the other.
TEST(RowOccupancy, AWorkReachingAsFarAsTheSkippedOneStillCounts)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(5);
    a->SetPositionMm({0.0, 0.0});
    b->SetPositionMm({100.0, 0.0});
    a->SetRow(3);
    b->SetRow(3);
    Tedge *first = net.work(a, b, 0, 5);
    Tedge *second = net.work(a, b, 0, 5);
    for (Tedge *work : {first, second}) {
        work->SetRow(1);
        work->GetGeometry().linePoints[1] = {10.0, 0.0};
        work->GetGeometry().linePoints[2] = {50.0, 0.0};
    }
    const TRowOccupancy index(net.doc.GetVertices());
    EXPECT_TRUE(index.IsPointOnNodeOrWork(30.0, 1, first));
    EXPECT_TRUE(index.IsPointOnNodeOrWork(30.0, 1, second));
    second->SetRow(2);
    const TRowOccupancy moved(net.doc.GetVertices());
    EXPECT_FALSE(moved.IsPointOnNodeOrWork(30.0, 1, first));
}

} // namespace
