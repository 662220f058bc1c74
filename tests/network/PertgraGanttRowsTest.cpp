// A refresh in a network view leaves the Gantt rows to their first reader: the rows
// read then are those an eager build right after the refresh makes, and the works
// are numbered by the refresh itself.
#include "RandomNetwork.h"

#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace {

std::string Number(double value)
{
    return QString::number(value, 'g', 17).toStdString();
}

// Works, nodes and sub-plans differ between documents: works are named by their
// place in the document's list of every work.
std::map<const Tedge *, int> WorkIndexes(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectAllEdges(works);
    std::map<const Tedge *, int> indexes;
    for (std::size_t i = 0; i < works.size(); ++i)
        indexes.emplace(works[i], int(i));
    return indexes;
}

int IndexOf(const std::map<const Tedge *, int> &indexes, const Tedge *work)
{
    const auto found = indexes.find(work);
    return found == indexes.end() ? -1 : found->second;
}

void WriteCell(std::ostringstream &out, const TGanttCell &cell)
{
    out << " [" << cell.lines.join(QStringLiteral("|")).toStdString() << ' ' << Number(cell.position.x) << ','
        << Number(cell.position.y) << ' ' << Number(cell.width) << 'x' << Number(cell.height) << ' '
        << cell.alignment << ' ' << cell.fillColor << ' ' << cell.borderStyle << ' ' << cell.screenTextColor << ']';
}

// Everything a reader of the rows can see, as text.
std::string RowsText(const Tpertgra &document, const TListGanttEdgeRow &rows)
{
    const std::map<const Tedge *, int> indexes = WorkIndexes(document);
    std::ostringstream out;
    for (const auto &row : rows.rows) {
        out << "row " << IndexOf(indexes, row->work) << " level " << row->level << " at " << Number(row->position.x)
            << ',' << Number(row->position.y) << " h " << Number(row->height) << " preset "
            << Number(row->presetHeight) << (row->separator ? " separator" : "") << '\n';
        for (const TGanttCell &cell : row->cells)
            WriteCell(out, cell);
        out << "\n second";
        for (const TGanttCell &cell : row->secondLineCells)
            WriteCell(out, cell);
        out << "\n links";
        for (const TGanttlogPos &link : row->GetLinks())
            out << ' ' << IndexOf(indexes, link.from) << '>' << IndexOf(indexes, link.to) << '@'
                << rows.IndexOfEdge(link.targetRow ? link.targetRow->work : nullptr) << (link.critical ? "!" : "");
        out << '\n';
    }
    out << "merged";
    for (const TGanttCell &cell : rows.mergedCells)
        WriteCell(out, cell);
    out << "\nfixed";
    for (const TGanttCell &cell : rows.fixedCells)
        WriteCell(out, cell);
    return out.str();
}

std::string OrderNumbersText(const Tpertgra &document)
{
    std::vector<Tedge *> works;
    document.CollectAllEdges(works);
    std::ostringstream out;
    for (const Tedge *work : works)
        out << work->GetOrderNo() << ' ';
    return out.str();
}

// The same network twice from the seed, its order numbers shuffled alike.
void BuildShuffledNetwork(TestNetwork &net, unsigned seed)
{
    BuildRandomNetwork(net, seed);
    std::mt19937 r(seed);
    std::vector<Tedge *> works;
    net.doc.CollectAllEdges(works);
    for (Tedge *work : works)
        work->SetOrderNo(std::int32_t(r() % 40));
}

// One edit alike in both networks: a work deleted and another one moved later.
void EditNetwork(TestNetwork &net, unsigned seed)
{
    std::mt19937 r(seed + 1000);
    std::vector<Tedge *> works = WorksOf(net.doc);
    if (works.size() < 3)
        return;
    Tedge *moved = works[r() % works.size()];
    moved->AssignStartDay(moved->GetStartDay() + 1.0);
    Tedge *deleted = works[r() % works.size()];
    if (deleted != moved && !deleted->HasMembers())
        net.doc.DeleteWorks({deleted});
}

// The rows of `lazy`, refreshed in a network view and read afterwards, against the
// rows of `eager` built straight after the same refresh.
void ExpectLazyRowsAsEager(Tpertgra &eager, Tpertgra &lazy, const std::string &where)
{
    eager.Refresh();
    ASSERT_TRUE(eager.WaitForGeometryPass()) << where;
    eager.BuildGanttRows();
    lazy.Refresh();
    ASSERT_TRUE(lazy.WaitForGeometryPass()) << where;
    ASSERT_TRUE(lazy.AreGanttRowsOutOfDate()) << where;
    // The refresh numbers the works before any row is read.
    EXPECT_EQ(OrderNumbersText(lazy), OrderNumbersText(eager)) << where;
    const TListGanttEdgeRow &rows = std::as_const(lazy).GetGanttRows();
    EXPECT_FALSE(lazy.AreGanttRowsOutOfDate()) << where;
    EXPECT_GT(rows.GetCount(), 0) << where;
    EXPECT_EQ(RowsText(lazy, rows), RowsText(eager, eager.GetGanttRows())) << where;
    EXPECT_EQ(OrderNumbersText(lazy), OrderNumbersText(eager)) << where;
}

TEST(PertgraGanttRows, RowsReadAfterANetworkViewRefreshAreThoseOfAnEagerBuild)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const std::string where = "seed " + std::to_string(seed);
        TestNetwork eager;
        TestNetwork lazy;
        BuildShuffledNetwork(eager, seed);
        BuildShuffledNetwork(lazy, seed);
        for (TestNetwork *net : {&eager, &lazy})
            net->doc.SetViewMode(seed % 2 ? TViewMode::TimeScaledLogicNetwork : TViewMode::TimeScaledNetwork);
        ExpectLazyRowsAsEager(eager.doc, lazy.doc, where);
        EditNetwork(eager, seed);
        EditNetwork(lazy, seed);
        ExpectLazyRowsAsEager(eager.doc, lazy.doc, where + " after an edit");
    }
}

TEST(PertgraGanttRows, TheSampleProjectsRowsReadAfterANetworkViewRefreshAreThoseOfAnEagerBuild)
{
    Tpertgra eager;
    Tpertgra lazy;
    for (Tpertgra *document : {&eager, &lazy}) {
        const NotifyRecorder messages;
        LoadSampleProject(*document);
        document->SetViewMode(TViewMode::TimeScaledLogicNetwork);
    }
    ExpectLazyRowsAsEager(eager, lazy, "sample");
    EXPECT_GE(lazy.GetGanttRows().GetCount(), 30);
}

// A view that shows the rows finds those of the network view's last refresh.
TEST(PertgraGanttRows, ASwitchToTheGanttViewBuildsTheRowsLeftOutOfDate)
{
    TestNetwork eager;
    TestNetwork lazy;
    BuildShuffledNetwork(eager, 7);
    BuildShuffledNetwork(lazy, 7);
    for (TestNetwork *net : {&eager, &lazy}) {
        net->doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
        net->doc.Refresh();
        ASSERT_TRUE(net->doc.WaitForGeometryPass());
    }
    eager.doc.BuildGanttRows();
    lazy.doc.SetViewMode(TViewMode::Gantt);
    EXPECT_FALSE(lazy.doc.AreGanttRowsOutOfDate());
    const Tpertgra &shown = lazy.doc;
    EXPECT_EQ(RowsText(shown, shown.GetGantt().rows), RowsText(eager.doc, eager.doc.GetGanttRows()));
}

} // namespace
