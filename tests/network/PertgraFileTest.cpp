/*
 * Checks that a project document can be written to its file bytes and read back unchanged, and how
 * damaged, cut and older data is met. Helpers build documents, write and load them in memory,
 * patch single 32-bit fields and count messages; the tests then work on a whole file, the graph
 * section or one settings block. A NotifyRecorder has to exist before the load whose messages are
 * counted. A patch that changes the length of a file must also correct its last four bytes, which
 * hold the total size.
 */
#include "network/PertgraFile.h"

#include "foundation/LcFile.h"
#include "network/Edge.h"
#include "network/MixedProject.h"
#include "network/NetworkBuilder.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraTestAccess.h"
#include "network/Vertex.h"
#include "platform/CodePage.h"
#include "platform/DateTime.h"
#include "platform/ProgramTitle.h"
#include "render/Pertgrid.h"
#include "support/NotifyRecorder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

const QString Damaged = QStringLiteral("文件格式不对或是否已被破坏！");
const QString NodesRemoved = QStringLiteral("已自动清除多余的节点！");

QByteArray fileOf(const Tpertgra &doc)
{
    return WriteProjectFile(doc);
}

// The bytes come from memory and the path is just passed along. With keepPath left at true, the
// document keeps its own file name and flags.
bool load(Tpertgra &doc, const QByteArray &data, bool keepPath = true)
{
    return TPertHeader(&doc).LoadFromBytes(data, QStringLiteral("/tmp/project.prt"), keepPath);
}

// Copies the bytes instead of casting the pointer, because a field can start at an unaligned
// offset such as 5. The caller must leave four bytes from the offset on.
std::int32_t int32At(const QByteArray &data, qsizetype offset)
{
    std::int32_t value = 0;
    std::memcpy(&value, data.constData() + offset, 4);
    return value;
}

// Overwrites four bytes in place, so the size stays the same. QByteArray separates shared data on
// this write, so a patched copy does not change the array it came from.
void putInt32(QByteArray &data, qsizetype offset, std::int32_t value)
{
    std::memcpy(data.data() + offset, &value, 4);
}

// Counts exact matches of the text, so a message with other words does not raise the number.
int count(const NotifyRecorder &recorder, const QString &text)
{
    int n = 0;
    for (const notify::Message &message : recorder.messages())
        n += message.text == text ? 1 : 0;
    return n;
}

// Two nodes and one work, recalculated.
void buildChain(Tpertgra &doc, double duration)
{
    NetworkBuilder b {doc};
    Tvertex *a = b.Node(0.0);
    Tvertex *z = b.Node(duration);
    b.Work(a, z, duration);
    b.Recalculate();
}

// Everything a project carries: a split work, a sub-plan holding a sub-plan, bands,
// an annotation, a picture, a displacement and a shown vanguard line.
void buildRich(Tpertgra &doc)
{
    NetworkBuilder b {doc};
    Tvertex *n1 = b.Node(0.0);
    Tvertex *n2 = b.Node(5.0);
    Tvertex *n3 = b.Node(8.0);
    Tvertex *n4 = b.Node(12.0);
    Tedge *w1 = b.Work(n1, n2, 5.0);
    Tedge *w2 = b.Work(n2, n3, 3.0);
    Tedge *w3 = b.Work(n3, n4, 4.0);
    // Runs beside the chain of 5, 3 and 4 days and is shorter than its 12, so the network has more
    // than one path.
    b.Work(n1, n4, 9.0);
    // w3 becomes the later segment of w2. The two meet at n3, where the first ends and the second
    // starts.
    w2->RelinkSegment(w3);
    w1->SetWorkName(QStringLiteral("基础"));
    Tpertgra *sub = w1->GetOrCreateSubplan(doc);
    NetworkBuilder sb {*sub};
    Tvertex *s1 = sb.Node(0.0);
    Tvertex *s2 = sb.Node(2.0);
    Tedge *inner = sb.Work(s1, s2, 2.0);
    sb.Recalculate();
    // The third level; buildChain recalculates it itself.
    buildChain(*inner->GetOrCreateSubplan(*sub), 1.0);
    doc.AddBand(Tfenzu());
    doc.AddBand(Tfenzu());
    auto note = std::make_unique<TBiaoZhu>();
    note->SetText(QStringLiteral("说明"));
    doc.AppendNetworkAnnotation(std::move(note));
    doc.AppendNetworkPicture(std::make_unique<TPertPicture>());
    doc.AddDisplacement(5.0, 30.0, 10.0);
    doc.SetVanguardLineShown(true);
    doc.SetVanguardDate(45000.5);
    // Recalculated again now that the split, the sub-plans and the displacement are in place.
    b.Recalculate();
}

// The pointers lead to the document's own works, not to copies, so the document must outlive them.
// Works inside sub-plans are not in the list.
std::vector<Tedge *> worksOf(const Tpertgra &doc)
{
    std::vector<Tedge *> works;
    doc.CollectEdges(works);
    return works;
}

// The graph section of a document as SaveGraph writes it.
QByteArray graphOf(const Tpertgra &doc)
{
    ByteWriter out;
    const TProjectBodyIo io;
    doc.SaveGraph(out, io);
    return out.take();
}

bool loadGraph(Tpertgra &doc, const QByteArray &data)
{
    ByteReader in(data);
    TProjectBodyIo io;
    // The load runs first and pastEnd is asked afterwards, so a load that reports success but ran
    // beyond the data counts as failed.
    return doc.LoadGraph(in, io) && !in.pastEnd();
}

} // namespace

TEST(PertgraFileBytes, NewDocumentFileHasItsFixedLayout)
{
    Tpertgra doc;
    const QByteArray file = fileOf(doc);
    // The version text as a byte string: a length of 1 in four bytes, then the character 2.
    EXPECT_EQ(file.left(5), QByteArray::fromHex("0100000032"));
    // The last four bytes hold the size of the whole file, these four included.
    EXPECT_EQ(int32At(file, file.size() - 4), file.size());
    EXPECT_EQ(int32At(file, 5), 3); // body
    // The text takes bytes 0 to 4 and the body version bytes 5 to 8, so the settings start at 9.
    const QByteArray settings = file.mid(9);
    // Three integers: version 2 of the settings part, version 3 of the view list and its 7
    // elements.
    EXPECT_EQ(settings.left(12), QByteArray::fromHex("020000000300000007000000"));
    const std::int32_t viewInts[]
        = {20, 0, 0, 1, 1, doc.GetPertgraRecord().spareViewValue, doc.GetPertgraRecord().spareOptionValue};
    // The elements take four bytes each from offset 12, so the list ends at 12 + 28 = 40, where
    // the next check starts.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(int32At(settings, 12 + 4 * i), viewInts[i]) << i;
    // After 40 + 8 bytes the flag block begins at 48: version and count in four bytes each, then
    // one byte for each flag, 15 in all.
    EXPECT_EQ(settings.mid(40, 8), QByteArray::fromHex("0100000000000000"));
    // Flag bits version 4, seven of them.
    EXPECT_EQ(settings.mid(48, 15),
        QByteArray::fromHex("0400000007000000"
                            "00010100000001"));
}

TEST(PertgraFileBytes, DisplacementsAreWrittenDaySmallestLargest)
{
    Tpertgra doc;
    doc.AddDisplacement(4.0, 9.0, 2.0);
    ByteWriter out;
    doc.SaveDisplacements(out);
    ByteReader in(out.take());
    // A version of 0, then the number of entries.
    EXPECT_EQ(in.readInt32(), 0);
    EXPECT_EQ(in.readInt32(), 1);
    EXPECT_EQ(in.readDouble(), 4.0);
    // The entry was added as day 4, largest 9, smallest 2, but the file holds the smallest before
    // the largest. A reader that kept the argument order would swap the two.
    EXPECT_EQ(in.readDouble(), 2.0);
    EXPECT_EQ(in.readDouble(), 9.0);

    Tpertgra read;
    // Reads the entry back through a whole file, where the two shifts must land in their own
    // fields again.
    ASSERT_TRUE(load(read, fileOf(doc)));
    ASSERT_NE(read.FindDisplacement(4.0), nullptr);
    EXPECT_EQ(read.FindDisplacement(4.0)->maxShift, 9.0);
    EXPECT_EQ(read.FindDisplacement(4.0)->minShift, 2.0);
}

TEST(PertgraFileRoundTrip, RichDocumentSavesLoadsAndSavesTheSameBytes)
{
    Tpertgra doc;
    buildRich(doc);
    const QByteArray first = fileOf(doc);

    NotifyRecorder recorder;
    Tpertgra read;
    ASSERT_TRUE(load(read, first));
    // Any message would mean that the loader had found something to repair in a file just written.
    EXPECT_TRUE(recorder.empty());
    // Compares the saved bytes before looking at single values, so data that has no check of its
    // own below is covered too.
    EXPECT_EQ(fileOf(read), first);

    EXPECT_EQ(read.GetVertexCount(), 4);
    EXPECT_EQ(read.GetWorkCount(), 4);
    EXPECT_EQ(read.GetAnnotations().size(), 1u);
    EXPECT_EQ(read.GetAnnotations()[0]->GetText(), QStringLiteral("说明"));
    EXPECT_EQ(read.GetPictures().size(), 1u);
    EXPECT_TRUE(read.IsVanguardLineShown());
    EXPECT_EQ(read.GetVanguardDate(), 45000.5);
    int subplans = 0;
    for (Tedge *work : worksOf(read)) {
        // Only 基础 has a sub-plan at this level. The sub-plan inside it does not appear in the
        // outer list, hence the count of 1 below.
        if (Tpertgra *sub = work->GetSubplan()) {
            ++subplans;
            EXPECT_EQ(work->GetWorkName(), QStringLiteral("基础"));
            ASSERT_EQ(sub->GetWorkCount(), 1);
            EXPECT_NE(worksOf(*sub)[0]->GetSubplan(), nullptr);
        }
    }
    // Without this count the loop would also pass if no sub-plan had been read at all.
    EXPECT_EQ(subplans, 1);
}

// The bytes the file code has always written: the sample opens and saves exactly
// its own file, and a generated project of every common record form keeps its
// digest and reads back into the same bytes.
TEST(PertgraFileRoundTrip, SampleAndGeneratedProjectKeepTheirBytes)
{
    QByteArray sample;
    ASSERT_TRUE(bytes::loadFile(QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt"), sample));
    Tpertgra opened;
    ASSERT_TRUE(load(opened, sample));
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole files.
    EXPECT_TRUE(fileOf(opened) == sample);

    // A new document starts today: the digest is of one made on 16 December 2026.
    const datetime::NowSource previousNow
        = datetime::setNowSource([] { return datetime::encodeDate(2026, 12, 16) + 0.5; });
    // Built while the clock is fixed. The previous source is put back at once, so the fixed time
    // does not reach the other tests.
    Tpertgra generated;
    datetime::setNowSource(previousNow);
    BuildMixedProject(generated);
    const QByteArray file = fileOf(generated);
    // The digest changes with any byte written, so an intended change to the format or to the
    // generated project needs a new value here.
    EXPECT_EQ(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex(),
        QByteArray("e68af62368c7bca339270191e46cab6f5cf0ced08eceb12806413f6c7d3eb642"));
    Tpertgra read;
    ASSERT_TRUE(load(read, file));
    EXPECT_EQ(read.GetWorkCount(), generated.GetWorkCount());
    EXPECT_TRUE(fileOf(read) == file);
}

TEST(PertgraFileRoundTrip, PageFrameAndGanttSectionReadBackEqual)
{
    Tpertgra doc;
    buildRich(doc);
    // A reference into the document: the changes made through grid and block below are the ones
    // that get written.
    Tpertgrid &grid = *doc.GetNetworkGrid();
    grid.leftMargin = 33;
    grid.rows[Tpertgrid::DayRow].Height = 27;
    Tpertexplain &block = grid.GetExplain();
    block.Placement = 2;
    block.ShowTuli = 1;
    block.Notes.append(QStringLiteral("1. 本图按日历天绘制"));
    block.TitleStyle = 2;
    block.TitleTexts[17] = QStringLiteral("2026-03-01");
    block.LeftTitleBar.Shown = true;
    block.TilanGrid.AddRow(7.0);
    block.Tuli.CusItems.resize(3);
    block.Tuli.ShowTimeData = true;
    ChangeGanttLook(doc.GetGantt(), [&](::gantt &look) { look.title = QStringLiteral("横道图 A"); });
    ChangeGanttLook(doc.GetGantt(), [&](::gantt &look) { look.titleGap = 31; });
    doc.GetGantt().settings.MaxRowsPerPage = 17;
    doc.GetGantt().grid.GetExplain().Placement = 1;
    const QByteArray file = fileOf(doc);

    Tpertgra read;
    ASSERT_TRUE(load(read, file));
    EXPECT_TRUE(read.GetNetworkGrid()->IsEqual(&grid));
    EXPECT_TRUE(read.GetNetworkGrid()->GetExplain().IsEqual(&block));
    // A fresh document has to differ from the one read. If IsEqual ignored the changed members,
    // the equality above would hold even when they were lost.
    EXPECT_FALSE(Tpertgra().GetNetworkGrid()->IsEqual(read.GetNetworkGrid()));
    EXPECT_TRUE(read.GetGantt().IsEqual(doc.GetGantt()));
    EXPECT_FALSE(Tpertgra().GetGantt().IsEqual(read.GetGantt()));
    // The two frames are stored separately: the network block has placement 2 and the Gantt block
    // 1.
    EXPECT_EQ(read.GetGantt().grid.GetExplain().Placement, 1);
    // Writing the loaded document again also covers fields that IsEqual might not look at.
    EXPECT_EQ(fileOf(read), file);
}

TEST(PertgraGraphSection, EmptyDocumentWritesVersionAndZeroNodes)
{
    Tpertgra doc;
    const QByteArray graph = graphOf(doc);
    EXPECT_EQ(graph, QByteArray::fromHex("0100000000000000"));
    Tpertgra read;
    EXPECT_TRUE(loadGraph(read, graph));
    EXPECT_TRUE(read.IsEmpty());

    // The whole empty file loads too.
    EXPECT_TRUE(load(read, fileOf(doc)));
}

TEST(PertgraGraphSection, RefusedVersions)
{
    Tpertgra doc;
    buildChain(doc, 3.0);
    QByteArray graph = graphOf(doc);
    // The graph section starts with its version, which is 1 in what the writer produces; 0 is
    // refused.
    putInt32(graph, 0, 0);
    Tpertgra read;
    EXPECT_FALSE(loadGraph(read, graph));

    // Body block versions 0 and 1 fail the whole load with the message.
    for (std::int32_t version : {0, 1}) {
        QByteArray file = fileOf(doc);
        // Offset 5 is the body version, after the five bytes of the version text. The size does
        // not change, so the trailing length stays right and the single message comes from the
        // version.
        putInt32(file, 5, version);
        NotifyRecorder recorder;
        Tpertgra target;
        EXPECT_FALSE(load(target, file)) << version;
        EXPECT_EQ(count(recorder, Damaged), 1) << version;
    }
}

TEST(PertgraGraphSection, WorksWithAnUnknownEndIndexShareOneNewNode)
{
    Tpertgra doc;
    NetworkBuilder b {doc};
    Tvertex *start = b.Node(0.0);
    start->number = 1;
    for (double duration : {4.0, 6.0}) {
        // Built by hand, because these works need an end number with no node behind it, while the
        // builder takes two nodes.
        auto work = std::make_unique<Tedge>();
        work->AssignStartDay(0.0);
        work->AssignDuration(duration);
        // No node has the number 7. The loader has to create one, and the second work must find
        // that node instead of adding another.
        work->SetEndVertexNo(7);
        // The document takes over the work, and the null pointer leaves it without an end node.
        doc.LinkEdge(start, nullptr, std::move(work));
    }
    Tpertgra read;
    ASSERT_TRUE(loadGraph(read, graphOf(doc)));
    // The start node and one shared new node; a new node for each work would give 3.
    ASSERT_EQ(read.GetVertexCount(), 2);
    Tvertex *added = read.GetVertex(1);
    EXPECT_EQ(added->number, 7);
    for (Tedge *work : worksOf(read))
        EXPECT_EQ(work->GetEndVertex(), added);
    // The first work of the chain placed it (the chain is linked at its head).
    EXPECT_EQ(added->GetTime(), worksOf(read)[0]->GetFinishDay());
    // Both works end here, so the degree was counted while linking.
    EXPECT_EQ(added->GetInDegree(), 2);
}

TEST(PertgraGraphSection, IdentitiesAndStoredDegreesAreNotTrusted)
{
    Tpertgra doc;
    buildRich(doc);
    const QByteArray graph = graphOf(doc);
    QByteArray patched = graph;
    // The section starts with version and node count, 8 bytes together, followed by a four-byte
    // identity for each node. All identities are set to 0 here.
    const int nodes = doc.GetVertexCount();
    for (int i = 0; i < nodes; ++i)
        putInt32(patched, 8 + 4 * i, 0);
    // The first node record: version, number, time, row, in-degree, out-degree.
    const qsizetype firstNode = 8 + 4 * nodes;
    // Version 4, number 4, time 8 and row 4 bytes put the in-degree at 20 and the out-degree at 24
    // of the record. With four nodes the first record starts at 8 + 16 = 24.
    putInt32(patched, firstNode + 20, 99);
    putInt32(patched, firstNode + 24, 99);

    Tpertgra read;
    ASSERT_TRUE(loadGraph(read, patched));
    for (const auto &node : read.GetVertices()) {
        // Counts the works at each node afresh, so a stored 99 that was taken over would show.
        int in = 0;
        int out = 0;
        for (Tedge *work : worksOf(read)) {
            in += work->GetEndVertex() == node.get() ? 1 : 0;
            out += work->GetStartVertex() == node.get() ? 1 : 0;
        }
        EXPECT_EQ(node->GetInDegree(), in);
        EXPECT_EQ(node->GetOutDegree(), out);
    }
    // Apart from the degrees, which now are the counted ones again, it reads the same.
    QByteArray again = graphOf(read);
    // The identities come out as in the unpatched section too, although they were read as zeros.
    EXPECT_EQ(again, graph);
}

TEST(PertgraGraphSection, SplitWorkIsRelinkedAndItsJointShowsNoDate)
{
    Tpertgra doc;
    buildRich(doc);
    Tpertgra read;
    ASSERT_TRUE(loadGraph(read, graphOf(doc)));
    Tedge *first = nullptr;
    for (Tedge *work : worksOf(read))
        if (work->GetNextSegment())
            first = work;
    // Fails here if the link between the segments was lost, before the null pointer would be used.
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetNextSegment()->ContinuesSegment());
    // In buildRich this is node n3, between the works of 3 and 4 days; the link must join the two
    // works at that same node after loading.
    EXPECT_EQ(first->GetNextSegment()->GetStartVertex(), first->GetEndVertex());
    EXPECT_TRUE(first->GetEndVertex()->HasNoDateLabel());
}

TEST(PertgraGraphSection, NodeWithThreeWorksIsFollowedByThreeRecords)
{
    Tpertgra doc;
    NetworkBuilder b {doc};
    Tvertex *a = b.Node(0.0);
    Tvertex *z = b.Node(5.0);
    for (double d : {1.0, 2.0, 3.0})
        b.Work(a, z, d);
    b.Recalculate();
    const QByteArray graph = graphOf(doc);

    ByteReader in(graph);
    // Passes over version, count and the two identities, 8 + 8 bytes, to the first node record.
    in.skip(8 + 4 * doc.GetVertexCount());
    Tvertex node;
    node.LoadFromFile(in);
    // A stored value other than 0 says that work records follow this node. With 0 nothing follows,
    // and the next node record starts right behind it.
    const bool startsHere = node.GetStoredOutEdgeField() != 0;
    if (!startsHere) {
        // The list order put the end node first; skip it.
        node.LoadFromFile(in);
    }
    ASSERT_NE(node.GetStoredOutEdgeField(), 0);
    TProjectBodyIo io;
    std::vector<bool> more;
    for (int i = 0; i < 3; ++i) {
        Tedge record;
        // Each record says whether another work of the same node comes after it, so three works
        // give true, true, false.
        more.push_back(record.ReadRecord(in, io).nextOutEdge);
    }
    EXPECT_EQ(more, (std::vector<bool> {true, true, false}));
    EXPECT_FALSE(in.pastEnd());
}

TEST(PertgraGraphSection, FindEdgeByWorkDataComparesIdentity)
{
    Tpertgra doc;
    buildRich(doc);
    const std::vector<Tedge *> works = worksOf(doc);
    EXPECT_EQ(doc.FindEdgeByWorkData(works[2]->GetWorkData()), works[2]);
    // The copy has the same contents at another address, so a search by value would find works[2]
    // and this one must not.
    Tworkdata foreign = *works[2]->GetWorkData();
    EXPECT_EQ(doc.FindEdgeByWorkData(&foreign), nullptr);
    EXPECT_EQ(doc.FindEdgeByWorkData(nullptr), nullptr);
}

TEST(PertgraFileSubplans, TinyBodiesThatClaimMoreThanTheFileHoldsAreRefused)
{
    // Four works, each with an empty sub-plan as the writer writes it.
    Tpertgra doc;
    NetworkBuilder b {doc};
    Tvertex *from = b.Node(0.0);
    for (int i = 0; i < 4; ++i)
        b.Work(from, b.Node(2.0), 2.0)->GetOrCreateSubplan(doc);
    b.Recalculate();
    const QByteArray whole = fileOf(doc);
    // The bytes of an empty plan's body, used as the pattern to search for in the whole file.
    ByteWriter empty;
    TProjectBodyIo().SaveBody(Tpertgra(), empty);
    // The smallest body size is tied to what the writer produces: a quarter of an empty body.
    EXPECT_EQ(TProjectBodyIo().SmallestBodySize(), empty.size() / 4);
    // The replacement below changes each match of these bytes, so they must occur exactly once for
    // each of the four sub-plans.
    ASSERT_EQ(whole.count(empty.data()), 4);
    {
        Tpertgra read;
        NotifyRecorder recorder;
        // The untouched file has to load without a message, so that the refusal further down is
        // owed to the shortened bodies.
        EXPECT_TRUE(load(read, whole));
        EXPECT_EQ(count(recorder, Damaged), 0);
    }

    // Each sub-plan body cut down to block version, a settings part of an unknown
    // version (read as nothing), graph version and no nodes: a document apiece from
    // 16 bytes.
    ByteWriter tiny;
    for (const std::int32_t field : {3, 3, 1, 0})
        tiny.writeInt32(field);
    QByteArray damaged = whole;
    damaged.replace(empty.data(), tiny.data());
    // The bodies have become shorter, so the trailing size is corrected. Otherwise the message
    // counted below could come from the length check.
    putInt32(damaged, damaged.size() - 4, std::int32_t(damaged.size()));
    Tpertgra read;
    NotifyRecorder recorder;
    EXPECT_FALSE(load(read, damaged));
    EXPECT_EQ(count(recorder, Damaged), 1);
}

TEST(PertgraFileFrame, ChangedTrailingLengthWarnsAndStillOpens)
{
    Tpertgra doc;
    buildChain(doc, 4.0);
    QByteArray file = fileOf(doc);
    // A wrong length alone is no reason to refuse: the user is told once and the work is still
    // read.
    putInt32(file, file.size() - 4, 12345);
    NotifyRecorder recorder;
    Tpertgra read;
    EXPECT_TRUE(load(read, file));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.last().text, Damaged);
    EXPECT_EQ(recorder.last().caption, programTitle());
    EXPECT_EQ(recorder.last().buttons, notify::Buttons::Ok);
    EXPECT_EQ(read.GetWorkCount(), 1);
}

TEST(PertgraFileFrame, MissingFileGivesFalseSilently)
{
    NotifyRecorder recorder;
    Tpertgra doc;
    EXPECT_FALSE(TPertHeader(&doc).LoadFromFile(QStringLiteral("/nonexistent/none.prt"), false));
    EXPECT_TRUE(recorder.empty());
}

TEST(PertgraFileFrame, KeepPathDecidesPathAndFlags)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.prt"));
    Tpertgra source;
    buildChain(source, 2.0);
    ASSERT_TRUE(TPertHeader(&source).SaveToFile(path));
    EXPECT_EQ(source.GetFileName(), path);
    EXPECT_TRUE(source.IsOpenedFromFile());
    EXPECT_FALSE(source.IsModified());

    Tpertgra kept;
    // Set before loading, so that it shows whether the load touches the flag: with keepPath it
    // stays true, and without it the flag is cleared.
    kept.SetModified(true);
    ASSERT_TRUE(TPertHeader(&kept).LoadFromFile(path, true));
    EXPECT_TRUE(kept.GetFileName().isEmpty());
    EXPECT_FALSE(kept.IsOpenedFromFile());
    EXPECT_TRUE(kept.IsModified());

    Tpertgra opened;
    opened.SetModified(true);
    ASSERT_TRUE(TPertHeader(&opened).LoadFromFile(path, false));
    EXPECT_EQ(opened.GetFileName(), path);
    EXPECT_TRUE(opened.IsOpenedFromFile());
    EXPECT_FALSE(opened.IsModified());
}

TEST(PertgraFileFrame, FailedSaveKeepsTheOldFileAndTheFlags)
{
    QTemporaryDir dir;
    // A folder in place of the file: nothing can be renamed over it.
    const QString path = dir.filePath(QStringLiteral("plan.prt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("plan.prt")));
    Tpertgra doc;
    buildChain(doc, 2.0);
    doc.SetModified(true);
    NotifyRecorder recorder;
    EXPECT_FALSE(TPertHeader(&doc).SaveToFile(path));
    EXPECT_EQ(recorder.messages().size(), 1u);
    // Path, opened flag and modified flag change after a finished save only, so the user's changes
    // still count as unsaved here.
    EXPECT_TRUE(doc.GetFileName().isEmpty());
    EXPECT_FALSE(doc.IsOpenedFromFile());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(PertgraFileFrame, VersionTexts)
{
    struct Case
    {
        const char *text;
        bool ok;
        int version;
    };
    // The number is cut to its whole part, so 2.9 gives 2, while 1.55 and 1e0 are accepted with
    // version 0. Text with a comma, empty text, nan and the infinities are refused.
    const Case cases[] = {{"2", true, 2}, {"2.9", true, 2}, {"3", true, 3}, {"1.55", true, 0}, {"1e0", true, 0},
        {"abc", false, 0}, {"", false, 0}, {"2,5", false, 0}, {"nan", false, 0}, {"-nan", false, 0},
        {"inf", false, 0}, {"-inf", false, 0}};
    for (const Case &c : cases) {
        bool ok = false;
        const int version = TPertHeader::ParseFileVersion(QString::fromLatin1(c.text), ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        // The version is compared for accepted texts only; for refused ones its value does not
        // matter.
        if (c.ok) {
            EXPECT_EQ(version, c.version) << c.text;
        }
    }

    struct OldCase
    {
        const char *text;
        double version;
    };
    // This reading has no failure result. Text that is not one complete number falls back to 1.0,
    // so 1.2.3 gives 1.0 and not 1.2, while a sign is kept, as in -1.5.
    const OldCase old[] = {{"1.55", 1.55}, {"1.54", 1.54}, {"1e0", 1.0}, {"-", 1.0}, {"-1.5", -1.5}, {"1.2.3", 1.0},
        {"", 1.0}, {".", 1.0}};
    for (const OldCase &c : old)
        EXPECT_EQ(TPertHeader::ParseOldVersion(QString::fromLatin1(c.text)), c.version) << c.text;
}

TEST(PertgraFileFrame, VersionTextThatIsNoFiniteNumberFailsWithTheMessage)
{
    for (const QByteArray &text : {QByteArrayLiteral("x"), QByteArrayLiteral("nan"), QByteArrayLiteral("inf")}) {
        SCOPED_TRACE(text.toStdString());
        Tpertgra doc;
        ByteWriter out;
        WriteByteString(out, text);
        // The length counts its own four bytes: for the text x that is 4 + 1 + 4 = 9. As it is
        // right, the single message comes from the version text.
        out.writeInt32(int(out.size() + 4));
        NotifyRecorder recorder;
        EXPECT_FALSE(load(doc, out.take()));
        EXPECT_EQ(count(recorder, Damaged), 1);
    }
}

namespace {

// One settings block on its own, read into a new document.
template <typename Write> QByteArray block(Write write)
{
    ByteWriter out;
    write(out);
    return out.take();
}

} // namespace

TEST(PertgraSettingsPart, BlocksOfEveryVersion)
{
    {
        SCOPED_TRACE("view ints v3, 5 elements");
        Tpertgra doc;
        // Both spare values are set first, because the list of five ends before them: they must
        // become 0 and not keep 8 and 9.
        ChangeLook(doc, [&](::pertgra &look) { look.spareViewValue = 8; });
        ChangeLook(doc, [&](::pertgra &look) { look.spareOptionValue = 9; });
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(3);
            TLcFile::WriteIntList(std::vector<int> {30, 2, 1, 2, 3}, out);
        }));
        doc.LoadViewInts(in);
        EXPECT_EQ(doc.GetPertgraRecord().titleGap, 30);
        EXPECT_EQ(doc.GetViewMode(), TViewMode::LogicNetwork);
        EXPECT_EQ(doc.GetPertgraRecord().spareViewValue, 0);
        EXPECT_EQ(doc.GetPertgraRecord().spareOptionValue, 0);
    }
    {
        SCOPED_TRACE("view ints v3, 9 elements");
        Tpertgra doc;
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(3);
            TLcFile::WriteIntList(std::vector<int> {1, 2, 3, 4, 5, 6, 7, 8, 9}, out);
            out.writeInt32(77);
        }));
        doc.LoadViewInts(in);
        // In version 3 the spare option value is the seventh element. The two elements after it
        // have no place and are passed over.
        EXPECT_EQ(doc.GetPertgraRecord().spareOptionValue, 7);
        // The 77 stands right behind the list. Reading it shows that the surplus elements were
        // consumed and the next block would start in the right place.
        EXPECT_EQ(in.readInt32(), 77);
    }
    {
        SCOPED_TRACE("view ints v2, 8 elements");
        Tpertgra doc;
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(2);
            TLcFile::WriteIntList(std::vector<int> {1, 2, 3, 4, 5, 6, 1, 8}, out);
        }));
        doc.LoadViewInts(in);
        EXPECT_EQ(doc.PertgraSetRef().Resgra.ShowValues, 1);
        // Version 2 has the spare option value in eighth place, one later than version 3.
        EXPECT_EQ(doc.GetPertgraRecord().spareOptionValue, 8);
        EXPECT_EQ(doc.PertgraSetRef().Resgra.TimeUnit, 2);
    }
    {
        SCOPED_TRACE("flag bits v3, bit 3");
        Tpertgra doc;
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(3);
            TLcFile::WriteBoolList(std::vector<bool> {false, true, true, true, false, false, false, true}, out);
        }));
        doc.LoadFlagBits(in);
        // Bit 3, counted from 0, is set here and in the version 4 block below with opposite
        // results: version 3 shows the vanguard line, version 4 leaves it off and sets
        // durationsIncludeRestDays.
        EXPECT_TRUE(doc.IsVanguardLineShown());
        EXPECT_FALSE(doc.GetPertgraRecord().durationsIncludeRestDays);
    }
    {
        SCOPED_TRACE("flag bits v4, bit 3");
        Tpertgra doc;
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(4);
            TLcFile::WriteBoolList(std::vector<bool> {false, true, true, true, false, false, true}, out);
        }));
        doc.LoadFlagBits(in);
        EXPECT_FALSE(doc.IsVanguardLineShown());
        EXPECT_TRUE(doc.GetPertgraRecord().durationsIncludeRestDays);
    }
    {
        SCOPED_TRACE("flag bits v2, bit 2 clear");
        Tpertgra doc;
        // Starts from another view, so the change to Gantt must come from the cleared bits.
        doc.SetViewMode(TViewMode::TimeScaledNetwork);
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(2);
            TLcFile::WriteBoolList(std::vector<bool>(9, false), out);
        }));
        doc.LoadFlagBits(in);
        EXPECT_EQ(doc.GetViewMode(), TViewMode::Gantt);
        EXPECT_FALSE(doc.GetPertgraRecord().legacyNetworkView);
    }
    {
        SCOPED_TRACE("title v1");
        Tpertgra doc;
        // The title is emptied first, so the text checked below can only come from the block.
        doc.SetTitle(QString());
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(1);
            out.writeInt32(1);
            WriteByteString(out, codepage::fromUnicode(QStringLiteral("工程进度网络计划图")));
        }));
        doc.LoadTitle(in);
        EXPECT_EQ(doc.GetTitle(), QStringLiteral("工程进度网络计划图"));
    }
    {
        SCOPED_TRACE("document ints, short list");
        Tpertgra doc;
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(1);
            TLcFile::WriteIntList(std::vector<int> {5, 6}, out);
        }));
        doc.LoadDocumentInts(in);
        // The list of two gives the print colour and then the screen colour of the title. The work
        // font colour lies beyond its end, so 0xFFFF does not come from the list.
        EXPECT_EQ(doc.GetPertgraRecord().titlePrintColor, 5);
        EXPECT_EQ(doc.GetPertgraRecord().titleScreenColor, 6);
        EXPECT_EQ(doc.GetPertgraRecord().workFontScreenColor, 0xFFFF);
    }
    {
        SCOPED_TRACE("settings part v3");
        Tpertgra doc;
        ByteReader in(block([](ByteWriter &out) {
            out.writeInt32(3);
            out.writeInt32(3);
        }));
        TProjectBodyIo io;
        doc.LoadSettingsPart(in, io);
        // A settings part of version 3 is left after its four version bytes, and the second
        // integer stays unread.
        EXPECT_EQ(in.position(), 4);
    }
}

TEST(PertgraSettingsPart, StartDatesOfVersionOneAreUtcPlusEightSeconds)
{
    Tpertgra doc;
    ByteReader in(block([](ByteWriter &out) {
        out.writeInt32(1);
        // Seconds since the start of 1970 in UTC, moved eight hours ahead: -28800 + 28800 = 0
        // gives day 25569, and one day more gives 25570. The first value is the start date, the
        // second the vanguard date.
        TLcFile::WriteIntList(std::vector<int> {-28800, 86400 - 28800}, out);
    }));
    doc.LoadStartDates(in);
    EXPECT_DOUBLE_EQ(doc.GetStartDate(), 25569.0);
    EXPECT_DOUBLE_EQ(doc.GetVanguardDate(), 25570.0);
}

namespace {

// The chart settings as version 4 wrote them: the current record without its
// resource chart and management curve parts.
QByteArray settingsVersion4(const TPertgraSet &settings)
{
    ByteWriter full;
    settings.SaveToFile(full);
    // The two later parts are written once more on their own, just to learn how many bytes they
    // take. Cutting that many off the end works as long as both stay the last parts of the record.
    ByteWriter tail;
    settings.Resgra.SaveToFile(tail);
    settings.ProjectLine.SaveToFile(tail);
    QByteArray bytes = full.take();
    bytes.chop(tail.size());
    // The version is the first integer of the record and has to match the shortened form.
    putInt32(bytes, 0, 4);
    return bytes;
}

// A members block of version 8 or 9 as older programs wrote it: the two brushes
// stand after the bands.
QByteArray oldMembers(const Tpertgra &doc, std::int32_t version, const TLcBrush &first, const TLcBrush &second)
{
    // The order of these writes is the format itself. It has to match what LoadMembers reads for
    // versions 8 and 9, or each part after the first mismatch is read from the wrong place.
    ByteWriter out;
    out.writeInt32(version);
    doc.GetTitleFont().SaveToFile(out);
    doc.GetSmallFont().SaveToFile(out);
    doc.GetNetworkGrid()->SaveToFile(out);
    doc.GetGantt().SaveToFile(out);
    doc.GetBands().SaveToFile(out);
    first.SaveToFile(out);
    second.SaveToFile(out);
    doc.GetTimeAxis().SaveToFile(out);
    doc.GetRestDays().SaveToFile(out);
    doc.GetTimeDataShowMode().SaveToFile(out);
    doc.SaveAnnotations(out);
    doc.GetResourceLibrary().SaveToFile(out);
    doc.SaveCustomDrawResources(out);
    doc.SaveResourceSources(out);
    doc.SaveDisplacements(out);
    doc.SavePictures(out);
    out.writeBytes(settingsVersion4(doc.PertgraSetRef()));
    doc.CalendarRef().SaveToFile(out);
    // The vanguard line record belongs to version 9; a version 8 block goes straight on to the
    // marker.
    if (version == 9)
        Tpertgra::SaveVanguardLine(TVanguardLine {true, 44000.0}, out);
    // A marker behind the block. If the loader takes a byte too many or too few, the next integer
    // read is no longer this value.
    out.writeInt32(0x55AA);
    return out.take();
}

} // namespace

TEST(PertgraMembers, VersionsEightAndNineTakeTheFillFromTwoBrushes)
{
    const Tpertgra source;
    TLcBrush first;
    first.style = 3;
    first.color = 0x112233;
    TLcBrush second;
    second.style = 1;
    second.color = 0x445566;
    for (std::int32_t version : {8, 9}) {
        Tpertgra doc;
        // A date that differs from the 44000 in the version 9 block, so it shows whether the block
        // replaced it.
        doc.SetVanguardDate(40000.0);
        ByteReader in(oldMembers(source, version, first, second));
        TProjectBodyIo io;
        doc.LoadMembers(in, io);
        EXPECT_EQ(in.readInt32(), 0x55AA) << version;
        // The first brush gives the style and the screen colour, while the second gives its colour
        // for print; its style of 1 must not win.
        EXPECT_EQ(doc.PertgraSetRef().Resgra.Fill.style, 3) << version;
        EXPECT_EQ(doc.PertgraSetRef().Resgra.Fill.screenColor, 0x112233) << version;
        EXPECT_EQ(doc.PertgraSetRef().Resgra.Fill.printColor, 0x445566) << version;
        // Version 8 keeps the vanguard line's defaults.
        EXPECT_EQ(doc.IsVanguardLineShown(), version == 9) << version;
        EXPECT_EQ(doc.GetVanguardDate(), version == 9 ? 44000.0 : 40000.0) << version;
    }
}

TEST(PertgraAfterLoad, EachBodyThatLostNodesSaysSoOnce)
{
    Tpertgra doc;
    buildRich(doc);
    // A node without works, which the loader removes.
    doc.AddVertex(std::make_unique<Tvertex>())->number = 50;
    Tpertgra *sub = nullptr;
    for (Tedge *work : worksOf(doc))
        if (work->GetSubplan())
            sub = work->GetSubplan();
    ASSERT_NE(sub, nullptr);
    sub->AddVertex(std::make_unique<Tvertex>())->number = 60;
    // The sub-plan loses two nodes, but this still makes one message for its body. With the one
    // for the outer body that gives the 2 expected below.
    sub->AddVertex(std::make_unique<Tvertex>())->number = 61;

    NotifyRecorder recorder;
    Tpertgra read;
    ASSERT_TRUE(load(read, fileOf(doc)));
    EXPECT_EQ(count(recorder, NodesRemoved), 2);
    EXPECT_EQ(recorder.last().caption, QStringLiteral("提示"));
    EXPECT_EQ(recorder.last().icon, notify::Icon::Warning);
    // The added node is gone and the four of the network remain.
    EXPECT_EQ(read.GetVertexCount(), 4);
}

TEST(PertgraDamagedFile, TruncatedCopiesAreRefusedOnceWithTheMessage)
{
    Tpertgra doc;
    buildRich(doc);
    const QByteArray file = fileOf(doc);
    // Every cut of the body, with a correct trailing length so only the body is short.
    const qsizetype step = file.size() / 120 + 1;
    for (qsizetype cut = 0; cut < file.size() - 4; cut += step) {
        ByteWriter out;
        out.writeBytes(file.left(cut));
        // The four bytes of the length itself are included, so the length check passes and the
        // refusal comes from the short body.
        out.writeInt32(int(cut + 4));
        NotifyRecorder recorder;
        Tpertgra read;
        EXPECT_FALSE(load(read, out.take())) << cut;
        EXPECT_EQ(count(recorder, Damaged), 1) << cut;
    }
    // A plain cut: the length check and the refusal give one message.
    NotifyRecorder recorder;
    Tpertgra read;
    EXPECT_FALSE(load(read, file.left(file.size() / 2)));
    EXPECT_EQ(count(recorder, Damaged), 1);
}

TEST(PertgraDamagedFile, CorruptedCopiesNeverCrash)
{
    Tpertgra doc;
    buildRich(doc);
    const QByteArray file = fileOf(doc);
    NotifyRecorder recorder;
    // At most about 100 positions, however large the file is.
    const qsizetype step = file.size() / 100 + 1;
    // Starts behind the version text, so that the damage falls into the body.
    for (qsizetype at = 5; at < file.size() - 4; at += step) {
        // A negative number and the largest one, the two extremes for a field that is read as a
        // count or a size.
        for (std::int32_t value : {-1, 0x7FFFFFFF}) {
            QByteArray bad = file;
            // Held back to 8 bytes before the end, so the four patched bytes never reach the
            // trailing length.
            const qsizetype offset = std::min(at, bad.size() - 8);
            putInt32(bad, offset, value);
            Tpertgra read;
            load(read, bad); // either result; never a crash, hang or huge allocation
        }
    }
}
