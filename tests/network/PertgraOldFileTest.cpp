// Reading the project files of earlier releases: the legacy format (fixtures written
// byte by byte by tests/data/make_old_projects.py), bodies of block version 2 and
// members blocks up to version 7 (assembled here from the program's record writers),
// and the resource data those layouts carry.

#include "foundation/LcDrawConvert.h"
#include "foundation/LcFile.h"
#include "foundation/LcTime.h"
#include "model/LegacyRecsource.h"
#include "model/PertTime_out.h"
#include "model/ResListdt.h"
#include "network/Edge.h"
#include "network/NetworkBuilder.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "network/Vertex.h"
#include "platform/CodePage.h"
#include "render/Pertgrid.h"
#include "support/NotifyRecorder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

namespace {

// The text a refused project must notify; it is compared for exact equality, so one changed
// character in the program's message makes the count zero.
const QString Damaged = QStringLiteral("文件格式不对或是否已被破坏！");
// Handed to the loader along with the bytes. It differs from the path stored inside the test
// bodies, so a document that took over the stored one would show it at once.
const QString OpenedPath = QStringLiteral("/work/opened/here.prt");
// What make_old_projects.py writes.
const QString CraftedPath = QStringLiteral("/tmp/crafted/elsewhere.prt");
// Seconds since the Unix epoch. Later dates are this value plus whole days of 86400 seconds, and
// the largest sum used here, five days on, still fits a signed 32-bit integer.
constexpr std::int32_t Day0 = 1577808000 - 28800;

// A file that cannot be opened gives an empty array instead of failing here, so a test that
// depends on the content should assert on it, or on the load, before looking at the document.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(LC_TEST_DATA_DIR "/old_projects/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool openProject(Tpertgra &doc, const QByteArray &data)
{
    return TPertHeader(&doc).LoadFromBytes(data, OpenedPath, false);
}

// Counts exact matches, which lets a test ask for one message and no repeat of it, or for none,
// whatever else was notified.
int count(const NotifyRecorder &recorder, const QString &text)
{
    int n = 0;
    for (const notify::Message &message : recorder.messages())
        n += message.text == text ? 1 : 0;
    return n;
}

// Puts the project frame around a body: the version text in front, the total length behind. The
// length counts its own four bytes. With the text "2", which takes five bytes, and a body of 100
// bytes, the size before the last write is 105 and the stored length 109.
QByteArray framed(const QByteArray &versionText, const QByteArray &body)
{
    ByteWriter out;
    WriteByteString(out, versionText);
    out.writeBytes(body);
    out.writeInt32(std::int32_t(out.size() + 4));
    return out.take();
}

// The images hold plain integer slots, so a float mark in one of them has to be compared by its
// bit pattern; 10.0f for instance is 0x41200000, not 10.
std::uint32_t floatBits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Adds the quantities as they stand, without weighting them by the length of the segments. Two
// segments of 2 and 3 give 5 whether they cover one day or several.
double totalQuantity(const TResListdt &series)
{
    double sum = 0.0;
    for (const auto &segment : series.GetSegments())
        sum += segment->GetQuantity();
    return sum;
}

// The pointers refer to works held by the document, so the list must not be used after the
// document is gone.
std::vector<Tedge *> worksOf(const Tpertgra &doc)
{
    std::vector<Tedge *> works;
    doc.CollectEdges(works);
    return works;
}

} // namespace

// ---- The legacy format ----

TEST(LegacyProjectFile, VersionOneReadsTheOldestLayout)
{
    const QByteArray data = fixture("legacy_v1_0.prt");
    // Stops here when the fixture is missing or empty, so that this is not mistaken for a reader
    // that refuses the layout.
    ASSERT_FALSE(data.isEmpty());
    // Has to exist before the project is opened, as it can record only what is notified during its
    // lifetime.
    NotifyRecorder recorder;
    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, data));
    EXPECT_TRUE(recorder.messages().empty());

    EXPECT_EQ(doc.GetTitle(), QStringLiteral("旧工程"));
    EXPECT_EQ(doc.GetGantt().GetTitle(), QStringLiteral("旧横道图"));
    EXPECT_EQ(doc.GetTitleFont().Font().name(), QStringLiteral("黑体"));
    EXPECT_EQ(doc.GetPertgraRecord().titlePrintColor, 0x0000FF);
    EXPECT_EQ(doc.GetPertgraRecord().titleScreenColor, 0x0000FF);
    EXPECT_EQ(doc.GetPertgraRecord().titleGap, 30);
    EXPECT_TRUE(doc.GetPertgraRecord().alwaysShowTitle);
    // The stored moment is cut to its whole day for the start date. The vanguard date and the rest
    // days are compared without that cut.
    EXPECT_DOUBLE_EQ(doc.GetStartDate(), std::trunc(UnixTimeToDateTime(Day0)));
    EXPECT_EQ(doc.GetPertgraRecord().workFontPrintColor, 0x111111);
    EXPECT_EQ(doc.GetPertgraRecord().workFontScreenColor, 0x222222);
    EXPECT_EQ(doc.GetNetworkGrid()->screenColors[0], 0x10);
    EXPECT_EQ(doc.GetNetworkGrid()->printColors[0], 0x20);

    // The images in their order, the general one marked 10.0 in its fourth field.
    const TPertgraSet &settings = doc.PertgraSetRef();
    EXPECT_EQ(settings.ShowStyle.RowHeight, 100);
    EXPECT_EQ(settings.ShowStyle.Reserved3, floatBits(10.0f));
    EXPECT_EQ(settings.PrintStyle.RowHeight, 200);
    EXPECT_EQ(settings.ScreenStyle.RowHeight, 300);

    // Nothing of 1.1 and later: no view mode, no Gantt or bands, no annotations, the
    // default brushes as fill.
    EXPECT_EQ(doc.GetViewMode(), TViewMode::Gantt);
    EXPECT_TRUE(doc.GetAnnotations().empty());
    EXPECT_EQ(settings.Resgra.Fill.style, 0);
    EXPECT_EQ(settings.Resgra.Fill.screenColor, 0xFF0000);
    EXPECT_EQ(settings.Resgra.Fill.printColor, 0xFF0000);
}

// Both fixtures carry a path of their own. Taking it over would make a later save go to a place
// the user did not open, so the path given to the loader must win, with the document marked as
// opened and unmodified.
TEST(LegacyProjectFile, StoredPathNeverReplacesTheOpenedOne)
{
    for (const char *name : {"legacy_v1_0.prt", "legacy_v1_52.prt"}) {
        Tpertgra doc;
        ASSERT_TRUE(openProject(doc, fixture(name))) << name;
        EXPECT_EQ(doc.GetFileName(), OpenedPath) << name;
        EXPECT_NE(doc.GetFileName(), CraftedPath) << name;
        EXPECT_TRUE(doc.IsOpenedFromFile()) << name;
        EXPECT_FALSE(doc.IsModified()) << name;
    }
}

TEST(LegacyProjectFile, WorkWithoutItsEndNodeGetsOneAndTheNetworkCalculates)
{
    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, fixture("legacy_v1_0.prt")));
    // Two stored nodes (the identity 0 names none) and the end node the file lacks.
    ASSERT_EQ(doc.GetVertexCount(), 3);
    const std::vector<Tedge *> works = worksOf(doc);
    ASSERT_EQ(works.size(), 2u);
    for (Tedge *work : works)
        ASSERT_NE(work->GetEndVertex(), nullptr);
    // Numbered by the calculation, as every version opens: the file's 7 becomes 3.
    Tvertex *created = doc.GetVertex(2);
    EXPECT_EQ(created->number, 3);
    // The node is absent from the file, so its time can come only from the works leading to it.
    EXPECT_DOUBLE_EQ(created->GetTime(), 6.0);
    EXPECT_EQ(created->GetInDegree(), 1);
    EXPECT_EQ(doc.GetVertex(0)->GetOutDegree(), 2);
    // The order covers every node, the created one included.
    EXPECT_EQ(doc.GetTopologicalOrder().size(), 3u);
    // These two calls have no expectation behind them; it is enough that they run through a
    // network containing the created node.
    doc.ComputeEventTimes();
    doc.ComputeNodeTimes();
}

// Patches the fixture in memory so that its stored degrees contradict its works. The expected
// degrees are those the links give, which proves that the stored pair has no influence.
TEST(LegacyProjectFile, StoredDegreesAreCountedFromTheLinks)
{
    // The second node of the fixture, which one work ends at and none leaves, stored
    // with the degrees swapped.
    QByteArray data = fixture("legacy_v1_0.prt");
    // Rebuilds the node's record byte for byte to find it in the fixture: its number, three
    // floats, two integers, then the in-degree 1 and the out-degree 0.
    ByteWriter record;
    record.writeInt32(2);
    for (int i = 0; i < 3; ++i)
        record.writeUInt32(floatBits(4.0f));
    record.writeInt32(0);
    record.writeInt32(0);
    record.writeInt32(1);
    record.writeInt32(0);
    const qsizetype at = data.indexOf(record.data());
    // A search without a match gives -1. The assertion ends the test when the fixture no longer
    // holds this record, before the replacement could write to a wrong place.
    ASSERT_GT(at, 0);
    ByteWriter degrees;
    degrees.writeInt32(0);
    degrees.writeInt32(1);
    // The degrees lie 24 bytes into the record: 4 for the number, 12 for the three floats and 8
    // for the two integers. The eight bytes replaced are the pair itself, turned from 1, 0 into 0,
    // 1.
    data.replace(at + 24, 8, degrees.data());

    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, data));
    ASSERT_EQ(doc.GetVertexCount(), 3);
    EXPECT_EQ(doc.GetVertex(1)->GetInDegree(), 1);
    EXPECT_EQ(doc.GetVertex(1)->GetOutDegree(), 0);
    EXPECT_EQ(doc.GetVertex(0)->GetOutDegree(), 2);
}

// Looks for the end of a chain of segments. A work linked to itself would keep a walk along the
// next segments going forever, and this patched work is the one candidate the search at its end
// node can find.
TEST(LegacyProjectFile, WorkEndingAtItsOwnStartNeverContinuesItself)
{
    // The fixture's second work "垫层", made to end at its start node, to continue a
    // segment and to have had a next segment: of the works leaving its end node it is
    // the only continuing one.
    QByteArray data = fixture("legacy_v1_0.prt");
    ByteWriter name;
    WriteCodePageString(name, QStringLiteral("垫层"));
    const qsizetype at = data.indexOf(name.data());
    // The patches below reach back as far as 69 bytes before the name. This also catches the -1 of
    // a search without a match.
    ASSERT_GT(at, 69);
    ByteWriter one;
    one.writeInt32(1);
    // The same four bytes serve twice: here as the number 1 of the start node, in the next patch
    // as the mark that a next segment exists.
    data.replace(at - 69, 4, one.data()); // end node number
    data.replace(at - 5, 4, one.data()); // next segment
    data[at - 1] = 1; // continues a segment

    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, data));
    const std::vector<Tedge *> works = worksOf(doc);
    ASSERT_EQ(works.size(), 2u);
    // Asks just that no work follows itself; whether a work has another next segment or none is
    // left open.
    for (const Tedge *work : works)
        EXPECT_NE(work->GetNextSegment(), work);
}

TEST(LegacyProjectFile, OpensCalculatedAndWithoutUnusedNodesAsEveryVersion)
{
    const struct
    {
        const char *name;
        // Nodes left after opening, the end node made by the loader included. In the second case
        // one stored node is dropped and one is created, so the count is 3 again.
        int nodes;
        int removedMessages;
    } cases[] = {
        {"legacy_v1_0.prt", 3, 0},
        // A third stored node that no work touches goes, with the message.
        {"legacy_lone_node.prt", 3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NotifyRecorder recorder;
        Tpertgra doc;
        ASSERT_TRUE(openProject(doc, fixture(c.name)));
        EXPECT_EQ(doc.GetVertexCount(), c.nodes);
        EXPECT_EQ(count(recorder, QStringLiteral("已自动清除多余的节点！")), c.removedMessages);
        // A second run of the calculation finds nothing left to change.
        std::vector<std::pair<double, double>> starts;
        // Taken before the calculation runs again, together with the node numbers below, so that
        // both can be compared with what the second run leaves.
        for (const Tedge *work : worksOf(doc))
            starts.emplace_back(work->GetWorkData()->earliestStart, work->GetWorkData()->latestStart);
        std::vector<std::int32_t> numbers;
        for (int i = 0; i < doc.GetVertexCount(); ++i)
            numbers.push_back(doc.GetVertex(i)->number);
        doc.SortTopologically();
        doc.ComputeEventTimes();
        doc.ComputeNodeTimes();
        doc.NumberVertices();
        // Compared by index, which relies on the works being collected in the same order before
        // and after. The values are compared exactly, without a tolerance, because a repeated
        // calculation has to arrive at the very same numbers.
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(worksOf(doc)[i]->GetWorkData()->earliestStart, starts[i].first) << i;
            EXPECT_EQ(worksOf(doc)[i]->GetWorkData()->latestStart, starts[i].second) << i;
        }
        for (int i = 0; i < doc.GetVertexCount(); ++i)
            EXPECT_EQ(doc.GetVertex(i)->number, numbers[std::size_t(i)]) << i;
    }
}

TEST(LegacyProjectFile, DayResourcesBecomeChartEntriesAndWorkResourcesMigrate)
{
    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, fixture("legacy_v1_0.prt")));
    // One entry per resource number, in a fixed order, so the index is enough to address an entry
    // here.
    ASSERT_EQ(doc.GetCustomDrawResources().Count(), 2);
    EXPECT_EQ(doc.GetCustomDrawResources()[0].GetNumber(), QStringLiteral("001"));
    EXPECT_EQ(doc.GetCustomDrawResources()[1].GetNumber(), QStringLiteral("002"));
    EXPECT_NEAR(totalQuantity(doc.GetCustomDrawResources()[0].GetSeries()), 5.0, 1e-9);
    // The numbers name no entry of a library the legacy format does not hold.
    EXPECT_TRUE(doc.GetResourceSources().empty());
    // The work's own legacy record went into the library (below 1.56).
    ASSERT_EQ(doc.GetResourceLibrary().Count(), 1);
    EXPECT_EQ(doc.GetResourceLibrary().At(0).resource.name, QStringLiteral("工人"));
}

TEST(LegacyProjectFile, VersionTextThatIsNoPlainNumberReadsAsOne)
{
    // The 1.0 fixture serves as the measure: the odd version text must lead to the same title and
    // the same counts of nodes and chart entries as the plain one.
    Tpertgra plain;
    Tpertgra odd;
    ASSERT_TRUE(openProject(plain, fixture("legacy_v1_0.prt")));
    ASSERT_TRUE(openProject(odd, fixture("legacy_1e0.prt")));
    EXPECT_EQ(odd.GetTitle(), plain.GetTitle());
    EXPECT_EQ(odd.GetVertexCount(), plain.GetVertexCount());
    EXPECT_EQ(odd.GetCustomDrawResources().Count(), plain.GetCustomDrawResources().Count());
}

TEST(LegacyProjectFile, VersionOneFiftyTwoReadsRestDaysVanguardAndFill)
{
    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, fixture("legacy_v1_52.prt")));
    // No node identities: the graph reader fails, the file still opens, empty.
    EXPECT_TRUE(doc.IsEmpty());

    const std::vector<Ttimeintval> rest = doc.GetRestPeriods();
    // The two days touch, the end of the first being the start of the second, and still have to
    // come back as two periods. A reader that joined neighbours would give one.
    ASSERT_EQ(rest.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Day0 itself is no rest day: index 0 stands for Day0 plus 86400 seconds, index 1 for Day0
        // plus 172800.
        const double day = UnixTimeToDateTime(Day0 + (i + 1) * 86400);
        EXPECT_DOUBLE_EQ(rest[std::size_t(i)].Start(), day) << i;
        EXPECT_DOUBLE_EQ(rest[std::size_t(i)].End(), day + 1.0) << i;
    }
    EXPECT_FALSE(doc.GetRestDays().IsHidden());
    EXPECT_TRUE(doc.IsVanguardLineShown());
    EXPECT_DOUBLE_EQ(doc.GetVanguardDate(), UnixTimeToDateTime(Day0 + 5 * 86400));

    const TPertgraSet &settings = doc.PertgraSetRef();
    EXPECT_EQ(settings.Resgra.Fill.style, 2);
    EXPECT_EQ(settings.Resgra.Fill.screenColor, 0x123456);
    EXPECT_EQ(settings.Resgra.Fill.printColor, 0x654321);
    EXPECT_EQ(doc.GetViewMode(), TViewMode::TimeScaledNetwork);
    EXPECT_FALSE(doc.IsEndMarkerShown());
    EXPECT_EQ(doc.GetTimeParameterSwitch(), 1);
    EXPECT_EQ(doc.GetPertgraRecord().auxiliaryScreenColor, 0x40);
    EXPECT_EQ(doc.GetPertgraRecord().sparePrintColor, 0x45);
    EXPECT_EQ(doc.GetPertgraRecord().spareViewValue, 7);
}

TEST(LegacyProjectFile, ChainRunningPastTheEndIsRefusedWithTheMessage)
{
    NotifyRecorder recorder;
    Tpertgra doc;
    // The refusal has two sides: the loader returns false, and the message appears exactly once,
    // even if several levels of reading notice the end of the data.
    EXPECT_FALSE(openProject(doc, fixture("legacy_cut_chain.prt")));
    EXPECT_EQ(count(recorder, Damaged), 1);
}

// Takes a body from the program's present writer and frames it with the version text "1.55".
// Opening it successfully shows that this version goes to the current reader and not to the legacy
// one.
TEST(OldProjectDispatch, VersionOneFiftyFiveIsACurrentBody)
{
    Tpertgra source;
    NetworkBuilder b {source};
    Tvertex *a = b.Node(0.0);
    Tvertex *z = b.Node(4.0);
    b.Work(a, z, 4.0);
    b.Recalculate();
    // A stale entry: the load recomputes the table.
    source.AddDisplacement(99.0, 5.0, 1.0);
    QByteArray current = WriteProjectFile(source);
    // Drop the frame: version text "2" in front, the length behind.
    const QByteArray body = current.mid(5, current.size() - 9);

    Tpertgra doc;
    ASSERT_TRUE(openProject(doc, framed("1.55", body)));
    EXPECT_EQ(doc.GetVertexCount(), 2);
    EXPECT_EQ(doc.GetFileName(), OpenedPath);
    // The entry was added to the source after its calculation, so it would still be found here if
    // the load kept the stored table.
    EXPECT_EQ(doc.FindDisplacement(99.0), nullptr);
}

// ---- Bodies of block version 2 ----

namespace {

// The second counts and show-style images of the old layouts.
void writeImages(ByteWriter &out, std::int32_t seed)
{
    // Gives the slots values that tell where they came from. With the seed 1000 the three images
    // start at 1000, 1100 and 1200, and the fourth slot of the first is 1003. A shift by one slot
    // or a swap of two images therefore shows in the expectations.
    for (int image = 0; image < 3; ++image)
        for (int field = 0; field < TPertShowStyle::SlotCount; ++field)
            out.writeInt32(seed + image * 100 + field);
}

// A block-version-2 body: the fixed fields around the program's own records, then
// the graph of `network` without its version.
QByteArray bodyV2(const Tpertgra &network, bool withGraph = true)
{
    // Supplies records whose content does not matter here, written by the program's present
    // writers. A change to the layout of one of them changes these old bodies too, so it must be
    // weighed against what the old reader expects.
    const Tpertgra defaults;
    ByteWriter out;
    out.writeInt32(2);
    WriteCodePageString(out, QStringLiteral("二版"));
    WriteCodePageString(out, QStringLiteral("横道"));
    // A foreign path, stored on purpose: after the load the document must still carry the path it
    // was opened from.
    WriteCodePageString(out, CraftedPath);
    defaults.GetTitleFont().SaveToFile(out);
    out.writeInt32(0x0A);
    out.writeInt32(0x0B);
    out.writeInt32(33);
    out.writeInt32(22);
    out.writeBool(true);
    out.writeInt32(0);
    out.writeInt32(Day0);
    writeImages(out, 1000);
    out.writeBool(false);
    out.writeBool(true);
    defaults.PertgraSetRef().WorkNameFont.SaveToFile(out);
    out.writeInt32(0x0C);
    out.writeInt32(0x0D);
    out.writeBool(false);
    out.writeInt32(4);
    defaults.GetSmallFont().SaveToFile(out);
    defaults.GetNetworkGrid()->SaveToFile(out);
    out.writeInt32(0); // day resources
    out.writeInt32(0); // resource numbers
    // Gantt records of version 1, which hold nothing more: the title stays.
    for (int i = 0; i < 3; ++i)
        out.writeInt32(1);
    defaults.GetBands().SaveToFile(out);
    out.writeInt32(1);
    // Six neighbouring slots with rising values, 0x60 to 0x65. The first comes back as the
    // auxiliary screen colour, so a reader that is off by one slot would deliver 0x61 or something
    // else.
    for (int i = 0; i < 6; ++i)
        out.writeInt32(0x60 + i);
    out.writeInt32(3);
    out.writeInt32(4);
    out.writeInt32(9);
    // Comes back as the vanguard date, one day after the start, so that the two dates cannot be
    // confused.
    out.writeInt32(Day0 + 86400);
    out.writeInt32(0);
    TLcBrush brush;
    brush.SaveToFile(out);
    brush.SaveToFile(out);
    defaults.GetTimeAxis().SaveToFile(out);
    out.writeInt32(0); // rest days
    out.writeBool(true);
    defaults.GetTimeDataShowMode().SaveToFile(out);
    out.writeInt32(0); // annotations
    if (withGraph) {
        // The graph writer puts a version of four bytes first, which this old layout does not
        // have. The graph is therefore written to a buffer of its own and appended without them.
        ByteWriter graph;
        network.SaveGraph(graph, TProjectBodyIo());
        out.writeBytes(graph.data().mid(4));
    } else {
        // A node count of zero ends the body, the case in which the load has to fail.
        out.writeInt32(0);
    }
    return out.take();
}

// Two nodes and a work of three days between them, calculated.
void buildOneWork(Tpertgra &network)
{
    // The calculation at the end fills in degrees and times, so a test that wants wrong stored
    // values has to set them after this call.
    NetworkBuilder b {network};
    Tvertex *a = b.Node(0.0);
    Tvertex *z = b.Node(3.0);
    b.Work(a, z, 3.0);
    b.Recalculate();
}

} // namespace

TEST(OldBodyVersion2, ReadsItsFieldsAndKeepsThePathItWasOpenedFrom)
{
    Tpertgra network;
    buildOneWork(network);

    Tpertgra doc;
    NotifyRecorder recorder;
    ASSERT_TRUE(openProject(doc, framed("2", bodyV2(network))));
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("二版"));
    EXPECT_EQ(doc.GetGantt().GetTitle(), QStringLiteral("横道"));
    EXPECT_EQ(doc.GetFileName(), OpenedPath);
    EXPECT_EQ(doc.GetPertgraRecord().titleGap, 33);
    EXPECT_EQ(doc.GetGantt().GetTitleGap(), 22);
    EXPECT_DOUBLE_EQ(doc.GetStartDate(), std::trunc(UnixTimeToDateTime(Day0)));
    EXPECT_DOUBLE_EQ(doc.GetVanguardDate(), UnixTimeToDateTime(Day0 + 86400));
    EXPECT_TRUE(doc.IsVanguardLineShown());
    EXPECT_EQ(doc.GetViewMode(), TViewMode::SingleCodeNetwork);
    EXPECT_EQ(doc.GetPertgraRecord().auxiliaryScreenColor, 0x60);
    EXPECT_EQ(doc.GetPertgraRecord().spareViewValue, 9);
    // The images as stored: no mark in the fourth field.
    EXPECT_EQ(doc.PertgraSetRef().ShowStyle.RowHeight, 1000);
    EXPECT_EQ(doc.PertgraSetRef().ShowStyle.Reserved3, 1003u);
    EXPECT_EQ(doc.PertgraSetRef().ScreenStyle.RowHeight, 1200);
    EXPECT_EQ(doc.GetVertexCount(), 2);
    EXPECT_EQ(worksOf(doc).size(), 1u);
}

TEST(OldBodyVersion2, GraphCountsTheDegreesFromTheLinks)
{
    Tpertgra network;
    buildOneWork(network);
    // Wrong on purpose and set after the calculation, so they reach the stored graph unchanged.
    network.GetVertex(0)->SetInDegree(4);
    network.GetVertex(1)->SetOutDegree(6);
    ByteWriter graph;
    network.SaveGraph(graph, TProjectBodyIo());
    ByteReader in(graph.data().mid(4));

    Tpertgra doc;
    TProjectBodyIo io;
    // Calls the graph reader directly, without the steps that opening a project adds. The degrees
    // checked below are thus the reader's own work, not the result of a later calculation.
    ASSERT_TRUE(doc.LoadGraphV2(in, io));
    ASSERT_EQ(doc.GetVertexCount(), 2);
    EXPECT_EQ(doc.GetVertex(0)->GetInDegree(), 0);
    EXPECT_EQ(doc.GetVertex(0)->GetOutDegree(), 1);
    EXPECT_EQ(doc.GetVertex(1)->GetInDegree(), 1);
    EXPECT_EQ(doc.GetVertex(1)->GetOutDegree(), 0);
    EXPECT_EQ(worksOf(doc).front()->GetEndVertex(), doc.GetVertex(1));
}

TEST(OldBodyVersion2, EndNodeStoredWithoutItsWorkIsKept)
{
    // Stored in-degrees that deny the work ending at the node: removing it as unused
    // would leave the work pointing at a freed node.
    for (const std::int32_t stored : {0, INT32_MIN, 5}) {
        SCOPED_TRACE(stored);
        Tpertgra network;
        buildOneWork(network);
        // Each value catches a different mistake. If the reader added the one link to the stored
        // number, 0 would still give the right 1, but INT32_MIN would stay far below zero and 5
        // would become 6.
        network.GetVertex(1)->SetInDegree(stored);

        Tpertgra doc;
        NotifyRecorder recorder;
        ASSERT_TRUE(openProject(doc, framed("2", bodyV2(network))));
        EXPECT_EQ(count(recorder, QStringLiteral("已自动清除多余的节点！")), 0);
        ASSERT_EQ(doc.GetVertexCount(), 2);
        EXPECT_EQ(worksOf(doc).front()->GetEndVertex(), doc.GetVertex(1));
        EXPECT_EQ(doc.GetVertex(1)->GetInDegree(), 1);
        // The work of three days leads from time 0 to this node, so 3.0 shows that the calculation
        // still passes along the work.
        EXPECT_DOUBLE_EQ(doc.GetVertex(1)->earliestTime, 3.0);
    }
}

TEST(OldBodyVersion2, BodyWithoutNodesFailsTheLoad)
{
    const Tpertgra network;
    NotifyRecorder recorder;
    Tpertgra doc;
    // The same body with a node count of zero. Unlike a legacy file whose graph cannot be read,
    // which opens empty, this one must be refused.
    EXPECT_FALSE(openProject(doc, framed("2", bodyV2(network, false))));

    // Versions 0 and 1 of the body are refused without reading on.
    for (std::uint32_t version : {0u, 1u}) {
        Tpertgra other;
        // Sixteen bytes are at hand to be read, so a position that stays at 0 means the refusal
        // came from the version alone and not from the end of the data.
        ByteReader in(QByteArray(16, '\0'));
        TProjectBodyIo io;
        EXPECT_FALSE(other.LoadOldBody(in, version, io)) << version;
        EXPECT_EQ(in.position(), 0) << version;
    }
}

// ---- Members blocks of versions up to 7 ----

namespace {

// Written right behind a members block. If the reader takes one field too few or too many, the
// next integer it delivers is not this value, which checks the length of the whole block at once.
constexpr std::int32_t Sentinel = 0x55AA;

struct TOldMembers
{
    // The cases below fill this struct by position, so the order of the members must stay as it is
    // or the initializers must change with it.
    std::uint32_t version = 6;
    bool images = true;
    // Written as the chart settings record of versions 5 and later.
    TPertgraSet settings;
    // May be empty. It is applied to the general image just before that is written, and so has no
    // effect in a block without images.
    std::function<void(TPertShowStyle &)> tuneGeneral;
};

QByteArray membersBlock(const TOldMembers &m)
{
    // A fresh document provides the parts that no test looks at closely. The version decides which
    // sections follow, and the order of the writes is the layout itself: moving one line shifts
    // all that is read after it.
    const Tpertgra defaults;
    ByteWriter out;
    out.writeInt32(std::int32_t(m.version));
    defaults.GetTitleFont().SaveToFile(out);
    defaults.PertgraSetRef().WorkNameFont.SaveToFile(out);
    defaults.GetSmallFont().SaveToFile(out);
    // The flag is written in either case and tells the reader whether three images follow:
    // general, print, screen.
    out.writeInt32(m.images ? 1 : 0);
    if (m.images) {
        TPertShowStyle general = defaults.PertgraSetRef().ShowStyle;
        // Differs from the 77 a test puts into the chart settings record, so the height found
        // afterwards tells which of the two sources won.
        general.RowHeight = 41;
        if (m.tuneGeneral)
            m.tuneGeneral(general);
        general.SaveToFile(out);
        TPertShowStyle print = defaults.PertgraSetRef().PrintStyle;
        print.CriticalColor = 0x4242;
        print.SaveToFile(out);
        defaults.PertgraSetRef().ScreenStyle.SaveToFile(out);
    }
    defaults.GetNetworkGrid()->SaveToFile(out);
    // Up to version 6 the day resources and their numbers stand here as two counts, both left at
    // zero. Version 7 has nothing in this place and carries its own records after the library
    // instead.
    if (m.version != 7) {
        out.writeInt32(0); // day resources
        out.writeInt32(0); // resource numbers
    }
    for (int i = 0; i < 3; ++i)
        defaults.GetGantt().SaveToFile(out);
    defaults.GetBands().SaveToFile(out);
    TLcBrush brush;
    brush.SaveToFile(out);
    brush.SaveToFile(out);
    defaults.GetTimeAxis().SaveToFile(out);
    defaults.GetRestDays().SaveToFile(out);
    defaults.GetTimeDataShowMode().SaveToFile(out);
    defaults.SaveAnnotations(out);
    // From here on the sections pile up with the version: the library from 2, displacements from
    // 3, pictures from 4, chart settings from 5, the calendar from 6. A block of version 4 thus
    // ends after its picture.
    if (m.version >= 2)
        defaults.GetResourceLibrary().SaveToFile(out);
    if (m.version == 7) {
        defaults.SaveCustomDrawResources(out);
        defaults.SaveResourceSources(out);
    }
    if (m.version >= 3)
        defaults.SaveDisplacements(out);
    if (m.version >= 4) {
        // The number of pictures, followed by one picture with its default content.
        out.writeInt32(1);
        TPertPicture().SaveToFile(out);
    }
    // Stands behind the images in the stream although the images take precedence over it. The
    // reader therefore has to apply them after this record, not at the moment it reads them.
    if (m.version >= 5)
        m.settings.SaveToFile(out);
    if (m.version >= 6) {
        TPrjCalendar calendar = defaults.CalendarRef();
        // A date of its own, so that a start date taken from the block can be told from the one a
        // fresh document has.
        calendar.SetStartDate(45000.0);
        calendar.SaveToFile(out);
    }
    out.writeInt32(Sentinel);
    return out.take();
}

} // namespace

TEST(OldMembersBlock, VersionsUpToSeven)
{
    // Gives the expected values for the sections a version lacks: what the block does not bring
    // must remain as in a new document.
    const Tpertgra fresh;
    TPertgraSet marked;
    marked.ShowStyle.RowHeight = 77;
    marked.Resgra.TimeUnit = 3;

    struct Case
    {
        const char *name;
        TOldMembers block;
        int pictures;
        int rowHeight; // of the general show style afterwards
        int timeUnit; // of the resource chart settings afterwards
        double startDate;
    };
    const Case cases[] = {
        // Pictures, but neither chart settings nor calendar: the images land on the defaults.
        {"v4", {4, true, {}, {}}, 1, 41, fresh.PertgraSetRef().Resgra.TimeUnit, fresh.GetStartDate()},
        // No images: the show styles of the chart settings record stay.
        {"v5 without images", {5, false, marked, {}}, 1, 77, 3, fresh.GetStartDate()},
        // The images replace what the chart settings record brought in.
        {"v5 with images", {5, true, marked, {}}, 1, 41, 3, fresh.GetStartDate()},
        {"v6", {6, true, marked, {}}, 1, 41, 3, 45000.0},
    };
    for (const Case &c : cases) {
        Tpertgra doc;
        ByteReader in(membersBlock(c.block));
        TProjectBodyIo io;
        doc.LoadMembers(in, io);
        // Checked first, since a misplaced read would make the values below meaningless.
        EXPECT_EQ(in.readInt32(), Sentinel) << c.name;
        EXPECT_EQ(int(doc.GetPictures().size()), c.pictures) << c.name;
        EXPECT_EQ(doc.PertgraSetRef().ShowStyle.RowHeight, c.rowHeight) << c.name;
        EXPECT_EQ(doc.PertgraSetRef().Resgra.TimeUnit, c.timeUnit) << c.name;
        EXPECT_DOUBLE_EQ(doc.GetStartDate(), c.startDate) << c.name;
        if (c.block.images) {
            // The general image is marked here with the bits of 16.0 in its fourth slot, where the
            // legacy format has 10.0 and block version 2 leaves the stored value alone.
            EXPECT_EQ(doc.PertgraSetRef().ShowStyle.Reserved3, floatBits(16.0f)) << c.name;
            EXPECT_EQ(doc.PertgraSetRef().PrintStyle.CriticalColor, 0x4242) << c.name;
        }
    }
}

TEST(OldMembersBlock, VersionSevenTakesTheResourceChartFromTheImage)
{
    TOldMembers block;
    block.version = 7;
    // In version 7 the resource chart's height, gap and scale count lie in slots of the general
    // image. Heights and gaps there are screen pixels.
    block.tuneGeneral = [](TPertShowStyle &general) {
        general.OldResChartHeight = 96;
        general.OldResChartGap = 48;
        general.OldResScaleCount = 6;
    };
    Tpertgra doc;
    ByteReader in(membersBlock(block));
    TProjectBodyIo io;
    doc.LoadMembers(in, io);
    EXPECT_EQ(in.readInt32(), Sentinel);
    const TResgraSet &chart = doc.PertgraSetRef().Resgra;
    // The two lengths are converted from pixels to millimetres, 96 and 48 each on its own, while
    // the number of scales is taken over unchanged.
    EXPECT_DOUBLE_EQ(chart.Height, ScreenPixelsToMm(96));
    EXPECT_DOUBLE_EQ(chart.Gap, ScreenPixelsToMm(48));
    EXPECT_EQ(chart.ScaleCount, 6);
    EXPECT_DOUBLE_EQ(doc.GetStartDate(), 45000.0);

    // Without images the three values keep the record's.
    block.images = false;
    // A second document, so that nothing the first load brought in can pass for the record's
    // values. The tuning function is still set but not called, as no image is written.
    Tpertgra plain;
    ByteReader again(membersBlock(block));
    plain.LoadMembers(again, io);
    EXPECT_EQ(again.readInt32(), Sentinel);
    // The block's chart settings were left at their defaults, so a default record gives the
    // expected values.
    EXPECT_DOUBLE_EQ(plain.PertgraSetRef().Resgra.Height, TResgraSet().Height);
    EXPECT_EQ(plain.PertgraSetRef().Resgra.ScaleCount, TResgraSet().ScaleCount);
}

// ---- Resource data of the older layouts ----

namespace {

struct TDayRecord
{
    // Borrowed, not copied: the text must live until the chains have been written.
    const char *number;
    double quantity;
};

// The day chains of member blocks up to version 6: presence, then chained records.
QByteArray dayChains(const std::vector<std::vector<TDayRecord>> &days)
{
    ByteWriter out;
    out.writeInt32(std::int32_t(days.size()));
    for (const auto &day : days) {
        // A day without resources still takes its place with a 0, and no record follows. For the
        // days {A}, {}, {B} the bytes are the count 3, then 1 and A's record, then 0, then 1 and
        // B's record.
        out.writeInt32(day.empty() ? 0 : 1);
        for (std::size_t i = 0; i < day.size(); ++i) {
            out.writeInt32(2);
            WriteByteString(out, QByteArray(day[i].number));
            WriteByteString(out, QByteArrayLiteral("name"));
            WriteByteString(out, QByteArrayLiteral("t"));
            WriteByteString(out, QByteArray());
            out.writeDouble(1.0); // unit price
            out.writeDouble(day[i].quantity);
            out.writeDouble(0.0);
            out.writeDouble(0.0);
            out.writeDouble(0.0);
            out.writeInt32(1);
            out.writeInt32(0);
            // Closes each record by telling whether another one of the same day follows: for two
            // records 1, then 0. The reader has no count per day and depends on this flag alone.
            out.writeInt32(i + 1 < day.size() ? 1 : 0);
        }
    }
    return out.take();
}

} // namespace

TEST(LegacyResources, DayChainsBecomeOneSeriesPerNumber)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<TDayRecord>> days;
        // In the order in which the numbers first appear in the chains; the totals below belong to
        // the same positions.
        std::vector<QString> numbers;
        std::vector<double> totals;
    };
    const Case cases[] = {
        {"no days", {}, {}, {}},
        {"two records of one number on one day add up", {{{"A", 2.0}, {"A", 3.0}}}, {"A"}, {5.0}},
        {"later records of a day add their numbers", {{{"A", 1.0}, {"B", 4.0}}, {}, {{"A", 2.0}}}, {"A", "B"},
            {3.0, 4.0}},
    };
    for (const Case &c : cases) {
        Tpertgra doc;
        ByteReader in(dayChains(c.days));
        Tpertgra::TLegacyDayChains chains;
        Tpertgra::ReadLegacyDayResources(in, chains);
        EXPECT_FALSE(in.pastEnd()) << c.name;
        // Empty days count too. In the third case the middle day has no record, yet three entries
        // are expected.
        EXPECT_EQ(chains.size(), c.days.size()) << c.name;
        doc.TakeLegacyDayResources(chains);
        // The document consumes the chains, so the caller must not expect to use them again.
        EXPECT_TRUE(chains.empty()) << c.name;
        ASSERT_EQ(doc.GetCustomDrawResources().Count(), int(c.numbers.size())) << c.name;
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            EXPECT_EQ(doc.GetCustomDrawResources()[int(i)].GetNumber(), c.numbers[i]) << c.name;
            EXPECT_NEAR(totalQuantity(doc.GetCustomDrawResources()[int(i)].GetSeries()), c.totals[i], 1e-9) << c.name;
        }
    }
}

namespace {

// The series as merging each segment of a number into its series from the start gives them.
std::vector<TResListdt> mergedOneByOne(const Tpertgra &doc, const Tpertgra::TLegacyDayChains &chains)
{
    std::vector<QString> numbers;
    Tpertgra::CollectLegacyNumbers(chains, numbers);
    std::vector<TRecSource_dt> segments;
    doc.ListLegacySegments(chains, segments);
    std::vector<TResListdt> list;
    // The slow but plain way, kept as a reference: for each number it goes through all segments
    // and merges the matching ones into an empty series. The cost is numbers times segments, so it
    // suits small inputs.
    for (const QString &number : numbers) {
        TResListdt series;
        for (const TRecSource_dt &segment : segments)
            if (segment.GetNumber() == number)
                series.AddUsage(segment, doc.GetCalendar());
        list.push_back(series);
    }
    return list;
}

Tpertgra::TLegacyDayChains readChains(const std::vector<std::vector<TDayRecord>> &days)
{
    ByteReader in(dayChains(days));
    Tpertgra::TLegacyDayChains chains;
    Tpertgra::ReadLegacyDayResources(in, chains);
    return chains;
}

} // namespace

TEST(LegacyResources, SeriesAreThoseOfMergingEverySegmentFromTheStart)
{
    // Mixes the awkward cases: a number repeated within a day, with another between or directly in
    // a row, an empty day, and numbers that pause for some days and come back.
    const std::vector<std::vector<TDayRecord>> days = {{{"A", 1.0}, {"B", 2.0}, {"A", 0.5}}, {}, {{"B", 4.0}},
        {{"C", 1.0}, {"A", 3.0}, {"C", 2.0}, {"C", 0.25}}, {{"A", 1.0}}, {{"B", 1.0}, {"A", 2.0}}};
    for (const bool withRest : {false, true}) {
        SCOPED_TRACE(withRest ? "with rest days" : "without rest days");
        Tpertgra doc;
        doc.SetCalendarStartDate(44000.0);
        if (withRest) {
            TPertTime_out periods;
            periods.Append(Ttimeintval(44001.0, 44002.0));
            // Ends in the middle of a day, so the calendar also has to handle a rest period that
            // does not close on a day boundary.
            periods.Append(Ttimeintval(44004.0, 44005.5));
            doc.SetRestPeriods(periods);
        }
        const Tpertgra::TLegacyDayChains chains = readChains(days);
        const std::vector<TResListdt> expected = mergedOneByOne(doc, chains);
        std::vector<TResListdt> built;
        doc.BuildLegacyUsageSeries(chains, built);
        ASSERT_EQ(built.size(), expected.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            const auto &got = built[i].GetSegments();
            const auto &want = expected[i].GetSegments();
            // An assertion, not an expectation: the loop below watches the end of one list only
            // and would run past the end of the other if the lengths differed.
            ASSERT_EQ(got.size(), want.size());
            for (auto g = got.begin(), w = want.begin(); g != got.end(); ++g, ++w) {
                EXPECT_EQ((*g)->GetNumber(), (*w)->GetNumber());
                EXPECT_DOUBLE_EQ((*g)->GetStart(), (*w)->GetStart());
                EXPECT_DOUBLE_EQ((*g)->GetEnd(), (*w)->GetEnd());
                EXPECT_DOUBLE_EQ((*g)->GetQuantity(), (*w)->GetQuantity());
            }
        }
    }
}

TEST(LegacyResources, ManyDaysAndManyNumbersAreTurnedIntoSeriesInOnePass)
{
    // Every day one record of A and one of a number of its own: merging every segment
    // of each number from the start would take some 10^8 steps.
    constexpr int Days = 5000;
    // Keeps the texts alive, as the day records hold just pointers into them. It must therefore
    // outlive the call that writes the chains.
    std::vector<QByteArray> names;
    names.reserve(Days);
    std::vector<std::vector<TDayRecord>> days(Days);
    for (int day = 0; day < Days; ++day) {
        names.push_back("D" + QByteArray::number(day));
        days[std::size_t(day)] = {{"A", 1.0}, {names.back().constData(), 2.0}};
    }
    Tpertgra doc;
    std::vector<TResListdt> built;
    doc.BuildLegacyUsageSeries(readChains(days), built);
    ASSERT_EQ(built.size(), std::size_t(Days) + 1);
    // A is used daily with the same quantity, and still keeps one segment per day: 5000 neighbours
    // are not joined into one.
    EXPECT_EQ(built[0].GetSegments().size(), std::size_t(Days));
    EXPECT_NEAR(totalQuantity(built[0]), Days, 1e-6);
    // A was met first and has index 0, so the number of day d stands at d + 1; the last one,
    // D4999, is at index 5000.
    EXPECT_EQ(built[Days].GetNumber(), QStringLiteral("D4999"));
    EXPECT_DOUBLE_EQ(totalQuantity(built[Days]), 2.0);
}

TEST(LegacyResources, EachSegmentSpansItsWholeProjectDay)
{
    Tpertgra doc;
    doc.SetCalendarStartDate(44000.0);
    // Day 1 is empty and must not shift day 2.
    ByteReader in(dayChains({{{"A", 1.0}}, {}, {{"B", 2.0}}}));
    Tpertgra::TLegacyDayChains chains;
    Tpertgra::ReadLegacyDayResources(in, chains);
    ASSERT_EQ(chains.size(), 3u);
    // An empty day is a null entry, not a missing one, which keeps the index equal to the project
    // day. Code that walks the chains must expect null.
    EXPECT_EQ(chains[1], nullptr);
    std::vector<TRecSource_dt> segments;
    doc.ListLegacySegments(chains, segments);
    ASSERT_EQ(segments.size(), 2u);
    const TPrjCalendar calendar = doc.GetCalendar();
    // The project days of the two segments. The second is 2, not 1: it runs from project day 2.0
    // to 3.0.
    const double days[] = {0.0, 2.0};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(segments[i].GetStart(), calendar.ProjectDayToDate(days[i], 1)) << i;
        EXPECT_DOUBLE_EQ(segments[i].GetEnd(), calendar.ProjectDayToDate(days[i] + 1.0, 2)) << i;
    }
    EXPECT_EQ(segments[1].GetNumber(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(segments[1].GetQuantity(), 2.0);
}

TEST(LegacyResources, ChainCutByTheEndOfTheDataStopsThere)
{
    QByteArray data = dayChains({{{"A", 1.0}, {"B", 1.0}}});
    // The last 20 bytes are the final double and the three closing integers of B's record. A's
    // record is complete, so the data ends inside the second link of the chain.
    data.chop(20);
    ByteReader in(data);
    Tpertgra::TLegacyDayChains chains;
    Tpertgra::ReadLegacyDayResources(in, chains);
    EXPECT_TRUE(in.pastEnd());
    // Leaves open whether the damaged day is kept; it just must not turn into more days than were
    // stored.
    EXPECT_LE(chains.size(), 1u);

    // A day count far beyond the data reads nothing.
    ByteWriter huge;
    // Just the count, with no data behind it. A reader that reserved room for that many days up
    // front would ask for over two billion entries.
    huge.writeInt32(0x7FFFFFFF);
    ByteReader big(huge.data());
    // Goes into the list used above, which may still hold a day, so the empty list expected next
    // also means that old content does not survive.
    Tpertgra::ReadOldestDayResources(big, chains);
    EXPECT_TRUE(chains.empty());
    EXPECT_TRUE(big.pastEnd());
}

TEST(LegacyResources, NumbersMissingFromTheLibraryAddNoSource)
{
    Tpertgra doc;
    for (const char *number : {"A", "C"}) {
        TRecSource source;
        source.SetNumber(QString::fromLatin1(number));
        source.name = QStringLiteral("res ") + QString::fromLatin1(number);
        doc.AddLibraryResource(source);
    }
    ByteWriter out;
    out.writeInt32(3);
    // X has no entry in the library. The two others come in the opposite order to the library's,
    // which shows whose order the result follows.
    for (const char *number : {"C", "X", "A"})
        WriteByteString(out, QByteArray(number));
    ByteReader in(out.data());
    std::vector<QString> numbers;
    Tpertgra::ReadResourceNumbers(in, numbers);
    ASSERT_EQ(numbers.size(), 3u);
    doc.ResolveResourceNumbers(numbers);
    // X is left out without a gap, and the sources follow the order of the numbers, C before A.
    ASSERT_EQ(doc.GetResourceSources().size(), 2u);
    EXPECT_EQ(doc.GetResourceSources()[0].GetNumber(), QStringLiteral("C"));
    EXPECT_EQ(doc.GetResourceSources()[1].GetNumber(), QStringLiteral("A"));
}

TEST(PertgraOldFile, ResourceNumberTakesTheFirstLibraryEntryOfThatNumber)
{
    // The library accepts two entries with the same number, so a lookup by number has to settle
    // which one counts.
    Tpertgra doc;
    for (const char *name : {"first", "second"}) {
        TRecSource source;
        source.SetNumber(QStringLiteral("R1"));
        source.name = QString::fromLatin1(name);
        doc.AddLibraryResource(source);
    }
    doc.ResolveResourceNumbers({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R1")});
    // R2 is unknown and adds nothing, while the repeated R1 is resolved twice: duplicates in the
    // list of numbers are kept, and both take the name "first".
    ASSERT_EQ(doc.GetResourceSources().size(), 2u);
    for (const TRecSource &source : doc.GetResourceSources())
        EXPECT_EQ(source.name, QStringLiteral("first"));
}
