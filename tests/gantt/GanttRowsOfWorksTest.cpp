// The rows of a Gantt row list by their works against the walk over all rows, on
// generated lists: works split into chains of segments, a chain's later segments
// with rows of their own, works in several rows, rows without a work.
#include "gantt/GanttRowsOfWorks.h"

#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/FakeNetworkEdits.h"
#include "network/NetworkFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

class GanttRowsOfWorksAgainstWalk : public ::testing::TestWithParam<unsigned>
{
protected:
    // A chain of works; some are split into two to four segments.
    void Generate(std::mt19937 &random)
    {
        const int count = 1 + int(random() % 12);
        Tvertex *from = net.node(0);
        for (int i = 0; i < count; ++i) {
            Tvertex *to = net.node(10.0 * (i + 1));
            Tedge *work = net.work(from, to, 10.0 * i, 10);
            works.push_back(work);
            for (int cuts = int(random() % 4); cuts > 0 && work; --cuts)
                if (Tedge *later = work->SplitAt(1 + random() % 3, net.doc, edits)) {
                    works.push_back(later);
                    work = later;
                }
            from = to;
        }
    }

    // Rows in a shuffled order: some works twice, some not at all, a few rows blank.
    void FillRows(std::mt19937 &random)
    {
        for (int i = 0, n = int(works.size()) + int(random() % 6); i < n; ++i) {
            auto row = std::make_unique<TGanttEdgeRow>();
            row->work = random() % 7 == 0 ? nullptr : works[random() % works.size()];
            rows.AddRow(std::move(row));
        }
    }

    TestNetwork net;
    FakeNetworkEdits edits;
    std::vector<Tedge *> works;
    TListGanttEdgeRow rows;
};

TEST_P(GanttRowsOfWorksAgainstWalk, FindsTheRowTheWalkFinds)
{
    std::mt19937 random(GetParam());
    Generate(random);
    FillRows(random);
    const TGanttRowsOfWorks index(rows);
    Tedge outside;
    for (const Tedge *work : works)
        EXPECT_EQ(index.Find(work), rows.FindRowOfEdge(work));
    EXPECT_EQ(index.Find(&outside), nullptr);
    EXPECT_EQ(index.Find(nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GeneratedRows, GanttRowsOfWorksAgainstWalk, ::testing::Range(1u, 61u));

} // namespace
