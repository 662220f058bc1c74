// The row queries of drags and row removal, answered through the index of the works'
// stretches by row, against the walks over the whole network they replace. The
// generated networks put nodes on a few x values, so that ties and touching ends come
// up often, and band dividers on some row lines.
#include "network/NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

// Works are reached through the out edges of their start nodes. The walk cannot be stopped early,
// so callers that need only one hit remember it themselves.
template <typename Visit> void ForEachWork(const Tpertgra &doc, Visit visit)
{
    for (const auto &node : doc.GetVertices())
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            visit(work);
}

bool Listed(const std::vector<Tedge *> &works, const Tedge *work)
{
    return std::find(works.begin(), works.end(), work) != works.end();
}

// The walks the index replaces.
bool ScanRowSpanOccupiedByOthers(
    const Tpertgra &doc, double x1, double x2, int row, int mode, const std::vector<Tedge *> &works)
{
    // Without nodes the answer is false before the dividers are looked at, so a divider's row
    // counts as free in an empty network.
    if (doc.GetVertices().empty())
        return false;
    bool taken = false;
    ForEachWork(doc, [&](const Tedge *work) {
        taken = taken || (!Listed(works, work) && work->OccupiesRowRange(x1, x2, row, doc, mode));
    });
    // The list of skipped works has no say over dividers: a divider's row is taken even if every
    // work is skipped.
    return taken || doc.GetBandDividerOnRow(row) >= 0;
}

std::set<int> ScanRowsInRect(
    const Tpertgra &doc, double x1, double x2, double top, double bottom, const std::vector<Tedge *> &skip, int mode)
{
    std::set<int> rows;
    const TRectdb rect(x1, top, x2, bottom);
    ForEachWork(doc, [&](const Tedge *work) {
        if (!Listed(skip, work) && work->OccupiesRect(rect, doc, mode))
            rows.insert(work->GetRow());
    });
    // Truncation goes toward zero, so top 0.5 and bottom 2.5 ask rows 0, 1 and 2. With top 5 and
    // bottom 2 the loop does not run and no divider row is added, though the works above were
    // still tested against the reversed rectangle.
    for (int row = int(std::trunc(top)); row <= int(std::trunc(bottom)); ++row)
        if (doc.GetBandDividerOnRow(row) >= 0)
            rows.insert(row);
    return rows;
}

void ScanRemoveEmptyRowsOf(Tpertgra &doc, std::vector<int> rows)
{
    // Rows go from the highest number down, so that a deletion does not renumber a row still
    // waiting: taking row 2 before row 5 would turn 5 into 4. A row listed twice is asked twice,
    // the second time in the state the first deletion left.
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (!doc.IsRowOccupied(*it, nullptr))
            doc.DeleteRows(*it, 1, nullptr);
}

constexpr int RowCount = 8;

// A time-scaled network without its frame at origin (0, 40), rows every 50 from the
// top origin 100, generated from a seed: nodes and works on rows 0 to 7, some rows
// left empty, one work in eight a milestone, and two bands whose dividers lie on
// row lines.
struct TGenerated
{
    // All choices come from one generator in a fixed order, so two objects made from the same seed
    // hold the same network. The row removal test depends on this, since it changes one copy by
    // each method and compares them.
    explicit TGenerated(unsigned seed)
    {
        net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
        ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = false; });
        net.doc.SetNetworkOrigin(TPosition2D(0, 40));
        std::mt19937 random(seed);
        const auto row = [&] { return std::int32_t(random() % RowCount); };
        if (random() % 2 == 0) {
            net.doc.SetBandColumnWidth(20);
            Tfenzu band;
            // The member itself is the loop counter: it ends at 2 here and stays 0 without bands,
            // which tells Rows how many heights to read.
            for (bandCount = 0; bandCount < 2; ++bandCount) {
                // Heights are 60, 110, 160 or 210; the step equals the distance between rows, so
                // another draw shifts a divider by whole rows.
                band.SetHeight(60.0 + 50.0 * double(random() % 4));
                net.doc.AddBand(band);
            }
        }
        const int nodeCount = 2 + int(random() % 20);
        for (int i = 0; i < nodeCount; ++i) {
            Tvertex *node = net.node(double(i));
            node->SetRow(row());
            node->SetPositionMm({5.0 * double(random() % 10), 0.0});
            nodes.push_back(node);
        }
        const int workCount = int(random() % 40);
        for (int i = 0; i < workCount; ++i) {
            // Both ends are drawn freely, so a work may run backwards or start and end at the same
            // node.
            Tedge *work = net.work(nodes[random() % nodes.size()], nodes[random() % nodes.size()], 0, 1);
            work->SetRow(row());
            if (random() % 8 == 0)
                work->GetWorkData()->SetKindText(QStringLiteral("里程碑"));
            works.push_back(work);
        }
        // Counted only after the last work is in, so that the degrees cover the whole network.
        net.doc.CountInDegrees();
        net.doc.CountOutDegrees();
    }

    // The rows of every node and work and the bands' heights, in the order made.
    std::vector<double> Rows() const
    {
        std::vector<double> rows;
        for (const Tvertex *node : nodes)
            rows.push_back(node->GetRow());
        for (const Tedge *work : works)
            rows.push_back(work->GetRow());
        // Heights are compared too, so that a removal which leaves the rows right but resizes a
        // band differently still shows.
        for (int i = 0; i < bandCount; ++i)
            rows.push_back(net.doc.GetBand(i).height);
        return rows;
    }

    // Declared before the network, so the resolution is set before the network is built and
    // restored only after it is gone. The tests also keep a TGenerated alive while SpanEnd
    // converts to pixels.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
    std::vector<Tvertex *> nodes;
    std::vector<Tedge *> works;
    int bandCount = 0;
};

class RowStretchesAgainstScan : public ::testing::TestWithParam<unsigned>
{
protected:
    // A node's x (ties), a point between two of them, or just beside one; either end first.
    double SpanEnd()
    {
        // At 96 dpi a grid step of 5 mm is about 18.9 pixels, so 9.5 lands near the middle between
        // two nodes, while 1e-7 probes the tolerance around a tie. Listing 0.0 twice makes exact
        // ties two draws in five.
        const std::vector<double> offsets {0.0, 0.0, 9.5, 1e-7, -1e-7};
        return MmToScreenPixels(5.0 * double(random() % 11)) + offsets[random() % offsets.size()];
    }

    std::vector<Tedge *> Skip(const TGenerated &generated)
    {
        std::vector<Tedge *> skip;
        for (Tedge *work : generated.works)
            if (random() % 3 == 0)
                skip.push_back(work);
        return skip;
    }

    // Seeded apart from the network's own generator, so the questions do not repeat the draws that
    // built it.
    std::mt19937 random {GetParam() + 1000};
};

TEST_P(RowStretchesAgainstScan, RowSpanOccupancyAnswersAsTheWalk)
{
    const TGenerated generated(GetParam());
    const Tpertgra &doc = generated.net.doc;
    for (int q = 0; q < 300; ++q) {
        const double x1 = SpanEnd();
        const double x2 = SpanEnd();
        // Rows -1 to 8, one beyond each end of the generated rows 0 to 7.
        const int row = int(random() % (RowCount + 2)) - 1;
        const int mode = int(random() % 5);
        const std::vector<Tedge *> skip = Skip(generated);
        EXPECT_EQ(doc.IsRowSpanOccupiedByOthers(x1, x2, row, mode, skip),
            ScanRowSpanOccupiedByOthers(doc, x1, x2, row, mode, skip))
            << x1 << " " << x2 << " row " << row << " mode " << mode;
    }
}

TEST_P(RowStretchesAgainstScan, RowsInARectangleAreTheWalksRows)
{
    const TGenerated generated(GetParam());
    const Tpertgra &doc = generated.net.doc;
    // The ends are drawn independently, so top may lie below bottom; the halves exercise the
    // truncation, and -1 and 9 reach outside the rows.
    const std::vector<double> rowEnds {-1.0, 0.0, 0.5, 1.0, 2.0, 2.5, 3.0, 5.0, 7.0, 7.5, 9.0};
    for (int q = 0; q < 200; ++q) {
        const double x1 = SpanEnd();
        const double x2 = SpanEnd();
        const double top = rowEnds[random() % rowEnds.size()];
        const double bottom = rowEnds[random() % rowEnds.size()];
        const int mode = int(random() % 5);
        const std::vector<Tedge *> skip = Skip(generated);
        // Row 99 lies outside anything the query can find. It must survive, which shows that
        // MarkRowsInRect adds to the set it is given and does not clear it.
        std::set<int> rows {99};
        doc.MarkRowsInRect(x1, x2, top, bottom, skip, mode, rows);
        std::set<int> expected = ScanRowsInRect(doc, x1, x2, top, bottom, skip, mode);
        expected.insert(99);
        EXPECT_EQ(rows, expected) << x1 << " " << x2 << " rows " << top << " to " << bottom << " mode " << mode;
    }
}

TEST_P(RowStretchesAgainstScan, EmptyRowsGoAsOneAtATimeWouldTakeThem)
{
    // Up to 11 rows from -1 to 8, unsorted and possibly repeated; the list may also be empty.
    std::vector<int> asked;
    for (int i = int(random() % 12); i > 0; --i)
        asked.push_back(int(random() % (RowCount + 2)) - 1);
    const int first = int(random() % RowCount) - 1;
    // The range runs from first - 1, which is empty, to first + 7: with first 6 it may end at 13,
    // well past the last row.
    const int last = first + int(random() % (RowCount + 1)) - 1;
    {
        TGenerated indexed(GetParam());
        TGenerated scanned(GetParam());
        indexed.net.doc.RemoveEmptyRowsOf(asked);
        ScanRemoveEmptyRowsOf(scanned.net.doc, asked);
        EXPECT_EQ(indexed.Rows(), scanned.Rows());
    }
    // Fresh copies, because the removals above have already changed the first pair.
    TGenerated indexed(GetParam());
    TGenerated scanned(GetParam());
    indexed.net.doc.RemoveEmptyRows(first, last);
    std::vector<int> range;
    for (int row = first; row <= last; ++row)
        range.push_back(row);
    ScanRemoveEmptyRowsOf(scanned.net.doc, range);
    EXPECT_EQ(indexed.Rows(), scanned.Rows()) << first << " to " << last;
}

// The upper end is excluded, so the seeds are 1 to 60.
INSTANTIATE_TEST_SUITE_P(GeneratedNetworks, RowStretchesAgainstScan, ::testing::Range(1u, 61u));

} // namespace
