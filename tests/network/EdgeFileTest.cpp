/*
 * Tests how a work is written to and read from its binary record, in the version 5 layout and in
 * older ones, and how segment links are restored afterwards. A record calls GraphBody for its
 * sub-plan, and GraphBody handles the records of that plan's works, so the two recurse into each
 * other. Loading has two stages: ReadRecord returns only marks for a next work and a next segment,
 * and the links are made once the nodes and works of the plan exist. Cut or damaged input must end
 * with the reader's past-end flag set and no next work reported.
 */
#include "network/EdgeFile.h"

#include "foundation/LcFile.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/NetworkBuilder.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// A sub-plan body of nodes and works the way the graph block stores them: a node
// count, then each node's record followed by the records of its outgoing works; on
// reading, the chains and end nodes are linked, the degrees recounted (the stored
// ones are never trusted) and the segments relinked from the records' marks.
// Enough to frame nested bodies.
class GraphBody : public TSubplanBodyIo
{
public:
    // The recursion runs through WriteRecord: a work with a sub-plan calls SaveBody again for that
    // plan, so the nested body lands inside the work's own record.
    void SaveBody(const Tpertgra &plan, ByteWriter &out) const override
    {
        out.writeInt32(plan.GetVertexCount());
        for (const auto &node : plan.GetVertices()) {
            // The node record carries the mark that tells LoadBody whether work records follow, so
            // a node's works must come directly after it.
            node->SaveToFile(out);
            for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
                work->WriteRecord(out, *this);
        }
    }

    // The body has no length in front of it; the node count and the marks in the records tell
    // where it ends. A cut input leaves a partly filled plan behind, so the past-end flag has to
    // be checked after the call.
    void LoadBody(Tpertgra &plan, ByteReader &in) override
    {
        // Counted on entry, so a body that turns out to be cut short still counts as one load.
        ++loads;
        const qsizetype count = TLcFile::ReadCount(in, 4);
        // Without the past-end test a damaged count would go on adding nodes after the input has
        // run out.
        for (qsizetype i = 0; i < count && !in.pastEnd(); ++i) {
            Tvertex *node = plan.AddVertex(std::make_unique<Tvertex>());
            node->LoadFromFile(in);
            // The works wait here until the node's whole chain is read, because LinkEdge puts each
            // new work at the head of the chain.
            std::vector<std::unique_ptr<Tedge>> chain;
            // Used as a yes or no only: any value but 0 means that at least one work record
            // follows.
            bool more = node->GetStoredOutEdgeField() != 0;
            while (more && !in.pastEnd()) {
                chain.push_back(std::make_unique<Tedge>());
                more = chain.back()->ReadRecord(in, *this).nextOutEdge;
            }
            // Linked from the last, so the chain keeps the file's order.
            for (size_t k = chain.size(); k-- > 0;)
                plan.LinkEdge(node, node, std::move(chain[k]));
        }
        // Up to here each work ends provisionally at its own start node; now the stored end number
        // gives the real one. In-degrees can be counted only after that, and the segments come
        // last because resolving them depends on the degrees.
        plan.ResolveEndVertices();
        plan.CountInDegrees();
        plan.CountOutDegrees();
        plan.RelinkSegments();
    }

    // The node count alone, which is the whole body of an empty plan. With fewer bytes left than
    // this, a record's reader does not start a body at all.
    qsizetype SmallestBodySize() const override { return 4; }

    int loads = 0;
};

// A body of one node whose outgoing works are the given records.
QByteArray oneNodeBody(const QByteArray &records)
{
    Tvertex node;
    node.number = 1;
    // Its presence alone matters: it makes the node store a non-zero mark, so that LoadBody goes
    // on to read the given records. The placeholder itself is not written.
    Tedge placeholder;
    node.SetFirstOutEdge(records.isEmpty() ? nullptr : &placeholder);
    ByteWriter out;
    out.writeInt32(1);
    node.SaveToFile(out);
    out.writeBytes(records);
    return out.take();
}

// Uses the real writer, so the tests can compare, cut or patch true record bytes. GraphBody writes
// the sub-plan if the work has one.
QByteArray written(const Tedge &work)
{
    GraphBody body;
    ByteWriter out;
    work.WriteRecord(out, body);
    return out.take();
}

// What a read leaves behind, kept for the checks after the reader and the body object are gone.
struct Read
{
    std::unique_ptr<Tedge> work = std::make_unique<Tedge>();
    // Marks from the record, not pointers: nextSegment may be true while the work's own next
    // segment is still null.
    TEdgeStoredLinks links;
    qsizetype position = 0;
    bool pastEnd = false;
};

// The position is taken right after the read, so it tells how many bytes the layout consumed. A
// reader that takes a field too many or too few shows up there even when the values look right.
Read readRecord(const QByteArray &bytes)
{
    Read r;
    GraphBody body;
    ByteReader in(bytes);
    r.links = r.work->ReadRecord(in, body);
    r.position = in.position();
    r.pastEnd = in.pastEnd();
    return r;
}

// Serves both sides of a test: the record is built from these values, and the data read back is
// compared with them.
Tworkdata sampleWorkData(const QString &name)
{
    Tworkdata w;
    w.name = name;
    w.duration = 4.0;
    w.start = 2.0;
    w.EditExtras().lineStyle = QStringLiteral("虚线");
    w.critical = true;
    return w;
}

TWorkTimeData sampleTimeData()
{
    TWorkTimeData box;
    box.left = 3.5;
    box.bottom = 7.25;
    box.penColor = 0x123456;
    box.captions[0] = "ES";
    return box;
}

// Builds a record field by field, independently of the real writer. Each call returns the same
// object, so a chain of calls spells out the layout; nothing is padded or checked, and the order
// of the calls is the order of the bytes.
struct Bytes
{
    ByteWriter out;
    Bytes &i32(std::int32_t v)
    {
        out.writeInt32(v);
        return *this;
    }
    Bytes &f64(double v)
    {
        out.writeDouble(v);
        return *this;
    }
    Bytes &byte(std::uint8_t v)
    {
        out.writeByte(v);
        return *this;
    }
    Bytes &zeros(int n)
    {
        for (int i = 0; i < n; ++i)
            out.writeByte(0);
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        out.writeBytes(bytes);
        return *this;
    }
    Bytes &narrow(const QString &text)
    {
        WriteCodePageString(out, text);
        return *this;
    }
    // Returned by value, so the bytes stay valid after a temporary builder is destroyed.
    QByteArray bytes() const { return out.data(); }
};

// A record of an older version, built field by field: row 6, end node number 4,
// next work and next segment present, continuing, expanded 0, per-segment flag 1.
QByteArray olderRecord(std::int32_t version, std::int32_t subplanIdentity = 0, const QByteArray &body = {})
{
    Bytes b;
    // Compared as unsigned, so version -1 becomes the largest number and gets the newest layout.
    // As a signed value it would fall under the branch for versions up to 3.
    const std::uint32_t v = std::uint32_t(version);
    b.i32(version).i32(77).i32(4).i32(88);
    // Up to version 3 the row stands between four reals and two more; from version 4 on it follows
    // the fourth integer directly.
    if (v <= 3)
        b.f64(1).f64(2).f64(3).f64(4).i32(6).f64(5).f64(6);
    else
        b.i32(6);
    // 99 and 55 are the marks for a next work and a next segment. The current writer stores 1
    // there, so these values check that anything but 0 counts as present.
    b.i32(99).i32(55).byte(1);
    b.raw(savedBytes(sampleWorkData(QStringLiteral("旧"))));
    b.zeros(8).raw(savedBytes(sampleTimeData()));
    // Version 2 has neither the expanded state nor a sub-plan identity. A body belongs here only
    // together with an identity other than 0.
    if (v >= 3)
        b.i32(0).i32(subplanIdentity).raw(body);
    // Written for each version, although those before 5 leave it unread; the position checks look
    // for exactly this one byte left over.
    b.byte(1);
    return b.bytes();
}

} // namespace

// Pins the byte offsets themselves. A round trip alone would still pass if writer and reader
// changed their field order together.
TEST(EdgeFile, Version5LayoutInAChain)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(4);
    b->number = 7;
    Tedge *last = net.Work(a, b, 4);
    Tedge *first = net.Work(a, b, 4); // the head of a's chain
    first->SetWorkData(sampleWorkData("w"));
    first->SetRow(3);
    first->SetContinuesSegment(true);
    first->SetNextSegment(last);
    first->GetTimeData() = sampleTimeData();

    const QByteArray bytes = written(*first);
    // The fixed part takes 29 bytes: the version at 0, the end node's number at 8, the row at 16,
    // the marks for the next work and next segment at 20 and 24, and the continuing byte at 28.
    EXPECT_EQ(int32At(bytes, 0), 5);
    EXPECT_EQ(int32At(bytes, 8), 7);
    EXPECT_EQ(int32At(bytes, 16), 3);
    EXPECT_EQ(int32At(bytes, 20), 1);
    EXPECT_EQ(int32At(bytes, 24), 1);
    EXPECT_EQ(bytes[28], 1);
    // Identity fields are presence marks only, whatever the objects' addresses.
    for (qsizetype offset : {4, 12, 20, 24})
        EXPECT_EQ(int32At(bytes, offset), 1) << offset;

    const QByteArray record = savedBytes(*first->GetWorkData());
    const QByteArray box = savedBytes(first->GetTimeData());
    EXPECT_EQ(bytes.mid(29, record.size()), record);
    // Eight zero bytes stand between the work data and the label box, so the box starts at 29 + 8
    // = 37 plus the size of the work data.
    EXPECT_EQ(bytes.mid(29 + record.size(), 8), QByteArray(8, '\0'));
    EXPECT_EQ(bytes.mid(37 + record.size(), box.size()), box);
    const qsizetype tail = 37 + record.size() + box.size();
    EXPECT_EQ(int32At(bytes, tail), 1); // expanded
    EXPECT_EQ(int32At(bytes, tail + 4), 0); // no sub-plan
    // Two integers and the per-segment byte close the record: 4 + 4 + 1 = 9.
    EXPECT_EQ(bytes.size(), tail + 9);
    EXPECT_EQ(bytes.back(), 0);

    // The last of the chain and a work without a next segment store 0.
    const QByteArray lastBytes = written(*last);
    EXPECT_EQ(int32At(lastBytes, 20), 0);
    EXPECT_EQ(int32At(lastBytes, 24), 0);
    EXPECT_EQ(lastBytes[28], 0);
}

TEST(EdgeFile, RoundTripWithASubplan)
{
    Tpertgra plan;
    NetworkBuilder net {plan};
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(2);
    Tvertex *c = net.Node(5);
    Tedge *first = net.Work(a, b, 2);
    first->SetWorkData(sampleWorkData(QStringLiteral("子")));
    Tedge *continuing = net.Work(b, c, 3);
    continuing->SetContinuesSegment(true);
    first->SetNextSegment(continuing);
    b->SetNoDateLabel(true);
    net.Work(b, c, 3)->SetRow(2);
    // Both sides of the comparison are recalculated, the source plan here and the plan read back
    // further down; otherwise calculated fields could differ although the stored ones agree.
    net.Recalculate();

    Tedge source;
    source.SetWorkData(sampleWorkData(QStringLiteral("父")));
    source.SetRow(5);
    // This work lies in no plan and has no end node to take a number from, so the number is set
    // directly.
    source.SetEndVertexNo(9);
    source.SetContinuesSegment(true);
    source.GetTimeData() = sampleTimeData();
    source.ReplaceSubplan(&plan);
    ASSERT_NE(source.GetSubplan(), nullptr);

    // Two records back to back: the body is framed exactly.
    Tedge plain;
    plain.SetRow(11);
    QByteArray bytes = written(source) + written(plain);

    GraphBody body;
    ByteReader in(bytes);
    Tedge read;
    const TEdgeStoredLinks links = read.ReadRecord(in, body);
    Tedge next;
    next.ReadRecord(in, body);
    EXPECT_FALSE(in.pastEnd());
    EXPECT_TRUE(in.atEnd());
    // The plain work stores identity 0, so only the first of the two reads enters LoadBody.
    EXPECT_EQ(body.loads, 1);
    EXPECT_FALSE(links.nextOutEdge);
    EXPECT_FALSE(links.nextSegment);
    ASSERT_NE(read.GetSubplan(), nullptr);
    EXPECT_EQ(read.GetSubplan()->GetWorkCount(), 3);
    // Node flags and count numbers are the calculation's; a load recalculates.
    NetworkBuilder {*read.GetSubplan()}.Recalculate();
    EXPECT_TRUE(read.IsEqual(&source));
    EXPECT_EQ(read.GetEndVertexNo(), 9);
    EXPECT_EQ(next.GetRow(), 11);
    EXPECT_EQ(next.GetSubplan(), nullptr);
}

// Goes through a whole plan body, because a single record cannot restore segment links: they need
// the neighbouring works and the node between them.
TEST(EdgeFile, WorkSplitInThreeKeepsItsSegmentsThroughWriteAndRead)
{
    Tpertgra source;
    NetworkBuilder net {source};
    Tvertex *a = net.Node(0);
    Tvertex *j1 = net.Node(2);
    Tvertex *j2 = net.Node(5);
    Tvertex *e = net.Node(9);
    Tedge *s1 = net.Work(a, j1, 2);
    Tedge *s2 = net.Work(j1, j2, 3);
    Tedge *s3 = net.Work(j2, e, 4);
    s1->SetNextSegment(s2);
    s2->SetNextSegment(s3);
    s2->SetContinuesSegment(true);
    s3->SetContinuesSegment(true);
    j1->SetNoDateLabel(true);
    j2->SetNoDateLabel(true);
    net.Recalculate();

    GraphBody body;
    ByteWriter out;
    body.SaveBody(source, out);
    Tpertgra read;
    ByteReader in(out.take());
    body.LoadBody(read, in);
    ASSERT_FALSE(in.pastEnd());

    std::vector<Tedge *> works;
    read.CollectEdges(works);
    ASSERT_EQ(works.size(), 3u);
    // The order in which the works are collected is not relied on. The first piece is the one
    // without the continuing mark, and the others are reached from it through the segment links.
    Tedge *head = nullptr;
    for (Tedge *work : works)
        if (!work->ContinuesSegment())
            head = work;
    ASSERT_NE(head, nullptr);
    std::vector<Tedge *> chain;
    head->CollectSegments(chain);
    ASSERT_EQ(chain.size(), 3u);
    const double durations[] = {2, 3, 4};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(chain[i]->GetDuration(), durations[i]) << i;
        // A joint must be one shared node object, not two nodes with equal numbers, and it must
        // have kept its missing date label.
        if (i > 0) {
            EXPECT_EQ(chain[i]->GetStartVertex(), chain[i - 1]->GetEndVertex()) << i;
            EXPECT_TRUE(chain[i]->GetStartVertex()->HasNoDateLabel()) << i;
        }
    }
    // The outer nodes were not marked as joints, and loading must not turn them into some.
    EXPECT_FALSE(chain[0]->GetStartVertex()->HasNoDateLabel());
    EXPECT_FALSE(chain[2]->GetEndVertex()->HasNoDateLabel());
    EXPECT_EQ(chain[2]->GetNextSegment(), nullptr);
}

// INT_MAX plus one overflows a signed int. A load therefore counts the degrees afresh from the
// links instead of adding to the stored ones, and linking by hand stops at the limit.
TEST(EdgeFile, StoredDegreesAreRecountedWithoutOverflow)
{
    // A node record that stored the largest degrees, with one work of its own.
    Tvertex node;
    node.number = 1;
    node.SetInDegree(INT_MAX);
    node.SetOutDegree(INT_MAX);
    Tedge placeholder;
    node.SetFirstOutEdge(&placeholder);
    Tedge work;
    // No stored node has the number 2, so the load has to add one; this is why two nodes are
    // expected from a node count of 1.
    work.SetEndVertexNo(2);
    ByteWriter out;
    out.writeInt32(1);
    node.SaveToFile(out);
    out.writeBytes(written(work));

    GraphBody body;
    Tpertgra read;
    ByteReader in(out.take());
    body.LoadBody(read, in);
    EXPECT_FALSE(in.pastEnd());
    ASSERT_EQ(read.GetVertexCount(), 2);
    EXPECT_EQ(read.GetVertex(0)->GetInDegree(), 0);
    EXPECT_EQ(read.GetVertex(0)->GetOutDegree(), 1);
    EXPECT_EQ(read.GetVertex(1)->GetInDegree(), 1);

    // Linking onto such a node stops at the largest degree.
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *full = net.Node();
    Tvertex *other = net.Node();
    full->SetInDegree(INT_MAX);
    full->SetOutDegree(INT_MAX);
    // One work in each direction: the first would raise the full node's out-degree, the second its
    // in-degree.
    net.Work(full, other, 1);
    net.Work(other, full, 1);
    EXPECT_EQ(full->GetInDegree(), INT_MAX);
    EXPECT_EQ(full->GetOutDegree(), INT_MAX);
}

TEST(EdgeFile, SubplanDocumentNeedsRoomForABodyAndAWholeBody)
{
    // Identity 1 with fewer bytes left than the smallest body: no document is built.
    const QByteArray record = written(Tedge());
    // Drops the sub-plan identity (4 bytes) and the per-segment byte, so that each case can append
    // an identity of its own.
    const QByteArray head = record.left(record.size() - 5);
    // Leaves 0 and 3 bytes after the identity, both less than the 4 that GraphBody names as its
    // smallest body.
    for (const QByteArray &tail : {QByteArray(), QByteArray(3, '\0')}) {
        GraphBody body;
        const QByteArray bytes = head + Bytes().i32(1).bytes() + tail;
        ByteReader in(bytes);
        Tedge read;
        EXPECT_FALSE(read.ReadRecord(in, body).nextOutEdge);
        EXPECT_TRUE(in.pastEnd());
        EXPECT_EQ(body.loads, 0) << tail.size();
        EXPECT_EQ(read.GetSubplan(), nullptr);
    }
    // A body that starts but is cut short: the document is dropped.
    Tedge inner;
    const QByteArray whole = oneNodeBody(written(inner));
    GraphBody body;
    const QByteArray bytes = head + Bytes().i32(1).bytes() + whole.left(whole.size() / 2);
    ByteReader in(bytes);
    Tedge read;
    read.ReadRecord(in, body);
    EXPECT_TRUE(in.pastEnd());
    EXPECT_EQ(body.loads, 1);
    EXPECT_EQ(read.GetSubplan(), nullptr);
}

TEST(EdgeFile, OlderVersions)
{
    // The flags say which trailing fields the version stores. olderRecord writes expanded as 0 and
    // per-segment as 1, the opposite of a new work's values, so a field that was skipped reads
    // back as 1 and false.
    struct Case
    {
        std::int32_t version;
        bool expandedStored, perSegmentStored;
    };
    // Version 6 and version -1, the largest when unsigned, are read with the layout of version 5.
    for (const Case &c : {Case {2, false, false}, Case {3, true, false}, Case {4, true, false}, Case {5, true, true},
             Case {6, true, true}, Case {-1, true, true}}) {
        SCOPED_TRACE(c.version);
        const QByteArray bytes = olderRecord(c.version);
        const Read r = readRecord(bytes);
        EXPECT_FALSE(r.pastEnd);
        // Versions before 5 end before the per-segment byte.
        EXPECT_EQ(r.position, bytes.size() - (c.perSegmentStored ? 0 : 1));
        EXPECT_EQ(r.work->GetRow(), 6);
        EXPECT_EQ(r.work->GetEndVertexNo(), 4);
        EXPECT_TRUE(r.links.nextOutEdge);
        EXPECT_TRUE(r.links.nextSegment);
        EXPECT_EQ(r.work->GetNextSegment(), nullptr); // resolved later
        EXPECT_TRUE(r.work->ContinuesSegment());
        EXPECT_EQ(r.work->GetWorkData()->name, QStringLiteral("旧"));
        EXPECT_TRUE(r.work->GetTimeData().IsEqual(sampleTimeData()));
        EXPECT_EQ(r.work->GetExpanded(), c.expandedStored ? 0 : 1);
        EXPECT_EQ(r.work->IsSegmentDisplaySeparate(), c.perSegmentStored);
        EXPECT_EQ(r.work->GetSubplan(), nullptr);
    }
    // The read ends after the version number: the position stays at 4, and the 6 behind it must
    // not reach the row. This is not treated as damage to a chain; the record just reports no next
    // work.
    for (std::int32_t version : {0, 1}) {
        const Read r = readRecord(Bytes().i32(version).i32(6).bytes());
        EXPECT_EQ(r.position, 4);
        EXPECT_EQ(r.work->GetRow(), 0);
        EXPECT_FALSE(r.links.nextOutEdge);
    }
}

TEST(EdgeFile, Version3SubplanIdentity)
{
    // Not 0: a nested body follows, here of one work in row 12.
    Tedge inner;
    inner.SetRow(12);
    const QByteArray body = oneNodeBody(written(inner));
    const QByteArray withPlan = olderRecord(3, 1, body);
    const Read r = readRecord(withPlan);
    EXPECT_FALSE(r.pastEnd);
    // The nested body is consumed in full, and only the per-segment byte that version 3 does not
    // know is left.
    EXPECT_EQ(r.position, withPlan.size() - 1);
    ASSERT_NE(r.work->GetSubplan(), nullptr);
    std::vector<Tedge *> works;
    r.work->GetSubplan()->CollectEdges(works);
    ASSERT_EQ(works.size(), 1u);
    EXPECT_EQ(works[0]->GetRow(), 12);
}

namespace {

// An oldest-format work record; with a format number above 1.529 the label box follows.
QByteArray legacyRecord(double f)
{
    Bytes b;
    // No version number leads this format. The end node number 3 comes second, and the row 8
    // follows 32 bytes of reals. After 16 more bytes come the next-work mark 1, the next-segment
    // mark 0 and the continuing byte 1.
    b.i32(1).i32(3).i32(2).zeros(32).i32(8).zeros(16).i32(1).i32(0).byte(1);
    b.narrow(QStringLiteral("老")).i32(0).narrow(QStringLiteral("宋体")).i32(9);
    b.byte(0).byte(0).byte(0).byte(0).i32(1).i32(0).narrow(QStringLiteral("实线")).i32(0).i32(0);
    // Duration and start are 4-byte floats in this format, so they are written raw; f64 would put
    // out 8 bytes and shift the fields behind them.
    const float duration = 3.0f, start = 1.0f;
    b.out.write(&duration, 4);
    b.narrow(QStringLiteral("实工作")).i32(0).i32(0);
    b.out.write(&start, 4);
    b.byte(0);
    b.narrow("").narrow("").i32(0).f64(0).narrow("").i32(0); // from 1.2 and 1.28
    b.narrow("").narrow("").f64(0).f64(0).i32(5).f64(0.5); // from 1.38 and 1.5
    if (f > 1.529) {
        b.zeros(8).f64(2.5).f64(6.5).f64(1).f64(0).i32(0).narrow(QStringLiteral("宋体")).i32(9).i32(0x11).i32(0);
        for (int i = 0; i < 6; ++i)
            b.narrow(i == 0 ? QStringLiteral("最早") : QString());
        b.zeros(6);
    }
    return b.bytes();
}

} // namespace

TEST(EdgeFile, LegacyRecordReadsTheLabelBoxAbove1529)
{
    // 1.529 itself is the edge: the comparison is strict, so 1.52 and 1.529 come without a label
    // box and 1.53 comes with one.
    for (double f : {1.52, 1.529, 1.53}) {
        SCOPED_TRACE(f);
        const QByteArray bytes = legacyRecord(f);
        ByteReader in(bytes);
        Tedge work;
        const TEdgeStoredLinks links = work.ReadLegacyRecord(in, f);
        EXPECT_FALSE(in.pastEnd());
        // Ending exactly at the last byte shows that the box was neither missed nor read where
        // there is none.
        EXPECT_EQ(in.position(), bytes.size());
        EXPECT_EQ(work.GetEndVertexNo(), 3);
        EXPECT_EQ(work.GetRow(), 8);
        EXPECT_TRUE(links.nextOutEdge);
        EXPECT_FALSE(links.nextSegment);
        EXPECT_TRUE(work.ContinuesSegment());
        EXPECT_EQ(work.GetWorkData()->name, QStringLiteral("老"));
        EXPECT_EQ(work.GetWorkData()->workNumber, 5);
        EXPECT_EQ(work.GetTimeData().left, f > 1.529 ? 2.5 : TWorkTimeData().left);
        EXPECT_EQ(work.GetTimeData().captions[0], f > 1.529 ? QStringLiteral("最早") : TWorkTimeData().captions[0]);
    }
}

// With no work entering the start node, the work stops being a continuation and that node's joint
// flag is cleared. With no work leaving the end node, the end's joint flag is cleared. A next
// segment is linked only if the record had the mark and a continuing work leaves the end node.
TEST(EdgeFile, ResolveSegmentLinks)
{
    struct Case
    {
        const char *what;
        // Degrees set on the two nodes by hand after linking, so they need not match the works
        // that really meet there.
        int startIn, endOut;
        bool stored, continuingAfter;
        bool continues, linked, endJoint, startJoint;
    };
    const Case cases[] = {
        {"start node without incoming works", 0, 1, false, false, false, false, true, false},
        {"end node without outgoing works", 1, 0, true, true, true, false, false, true},
        {"no continuing work after the end node", 1, 1, true, false, true, false, true, true},
        {"a continuing work after the end node", 1, 1, true, true, true, true, true, true},
        {"nothing stored", 1, 1, false, true, true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tpertgra doc;
        NetworkBuilder net {doc};
        Tvertex *a = net.Node(0);
        Tvertex *b = net.Node(2);
        Tvertex *z = net.Node(5);
        Tedge *work = net.Work(a, b, 2);
        // Lies second in b's chain, behind the work added below, so the search has to go past the
        // head to find it.
        Tedge *continuing = net.Work(b, z, 3);
        continuing->SetContinuesSegment(c.continuingAfter);
        net.Work(b, z, 3); // the head of b's chain never continues
        work->SetContinuesSegment(true);
        a->SetInDegree(c.startIn);
        b->SetOutDegree(c.endOut);
        a->SetNoDateLabel(true);
        b->SetNoDateLabel(true);

        work->ResolveSegmentLinks(c.stored);
        EXPECT_EQ(work->ContinuesSegment(), c.continues);
        EXPECT_EQ(work->GetNextSegment(), c.linked ? continuing : nullptr);
        EXPECT_EQ(b->HasNoDateLabel(), c.endJoint);
        EXPECT_EQ(a->HasNoDateLabel(), c.startJoint);
    }
}

TEST(EdgeFile, RowsReadAreHeldToTheDrawableRange)
{
    // One value beyond each end of the range. INT32_MIN has no positive counterpart, so it would
    // also catch a limit check that negates the row first.
    for (const std::int32_t stored : {Tvertex::MaxStoredRow * 2, INT32_MIN}) {
        SCOPED_TRACE(stored);
        const std::int32_t held = stored > 0 ? Tvertex::MaxStoredRow : -Tvertex::MaxStoredRow;
        Tedge work;
        work.SetRow(stored);
        EXPECT_EQ(readRecord(written(work)).work->GetRow(), held);
        // Versions up to 3 keep the row after four reals.
        QByteArray older = olderRecord(3);
        // Patched straight into the bytes, past SetRow, so that only the reader can hold the row
        // in range. Four integers and four reals put it at 16 + 32 = 48.
        std::memcpy(older.data() + 4 * 4 + 4 * 8, &stored, 4);
        EXPECT_EQ(readRecord(older).work->GetRow(), held);
    }
}

TEST(EdgeFile, WorkEndingAtItsOwnStartNeverContinuesItself)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(0);
    Tvertex *b = net.Node(0);
    net.Work(b, a, 1);
    // The only work leaving this node is the loop itself, and it has the continuing mark, so it is
    // the one candidate for its own next segment. Linking it would make a segment chain that leads
    // back to itself.
    Tedge *loop = net.Work(a, a, 2);
    loop->SetContinuesSegment(true);
    loop->ResolveSegmentLinks(true);
    EXPECT_EQ(loop->GetNextSegment(), nullptr);
}

namespace {

// `levels` sub-plans nested in one another, each body holding one work.
QByteArray nestedRecord(int levels)
{
    const QByteArray leaf = written(Tedge());
    // A record without sub-plan ends with the identity 0 and the per-segment byte.
    const QByteArray head = leaf.left(leaf.size() - 5);
    // Built from the inside out: each turn wraps the record so far in the one-node body of a new
    // outer work. With two levels the leaf is wrapped first, and that result then becomes the body
    // of the outermost record.
    QByteArray bytes = leaf;
    for (int i = 0; i < levels; ++i)
        bytes = head + Bytes().i32(1).bytes() + oneNodeBody(bytes) + QByteArray(1, '\0');
    return bytes;
}

int nestingDepth(const Tedge &work)
{
    int depth = 0;
    // Following the first work of each plan is enough, because nestedRecord puts exactly one work
    // into each body.
    for (const Tpertgra *plan = work.GetSubplan(); plan;) {
        ++depth;
        std::vector<Tedge *> works;
        plan->CollectEdges(works);
        plan = works.empty() ? nullptr : works[0]->GetSubplan();
    }
    return depth;
}

} // namespace

TEST(EdgeFile, NestingIsLimited)
{
    const QByteArray allowed = nestedRecord(TSubplanBodyIo::MaxNesting);
    const Read ok = readRecord(allowed);
    EXPECT_FALSE(ok.pastEnd);
    EXPECT_EQ(ok.position, allowed.size());
    EXPECT_EQ(nestingDepth(*ok.work), TSubplanBodyIo::MaxNesting);

    // The bytes are complete here, so the past-end flag comes from the nesting limit and not from
    // short input.
    const Read refused = readRecord(nestedRecord(TSubplanBodyIo::MaxNesting + 1));
    EXPECT_TRUE(refused.pastEnd);
    EXPECT_FALSE(refused.links.nextOutEdge);
}

TEST(EdgeFile, DamagedRecordsSetThePastEndFlag)
{
    Tpertgra plan;
    NetworkBuilder net {plan};
    net.Work(net.Node(), net.Node(), 2);
    net.Recalculate();
    Tedge source;
    source.SetWorkData(sampleWorkData("w"));
    source.ReplaceSubplan(&plan);
    QByteArray bytes = written(source);
    // A cut behind this field has already read a yes. The result must still be no, or LoadBody
    // would try to read another record from an exhausted input.
    bytes[20] = 1; // as if another work followed
    // Tries each length from 0 to one byte short, so the cut also falls inside numbers, texts and
    // the nested body.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const Read r = readRecord(bytes.left(length));
        EXPECT_TRUE(r.pastEnd) << length;
        EXPECT_FALSE(r.links.nextOutEdge) << length;
    }
    // The uncut record does report the next work, which shows that the false results above come
    // from the cuts.
    EXPECT_TRUE(readRecord(bytes).links.nextOutEdge);

    // A work record of version 5 cut right after a legacy resource count of 2^31 - 1.
    Bytes b;
    b.i32(5).i32(1).i32(2).i32(1).i32(0).i32(1).i32(0).byte(0);
    b.i32(5).narrow("n");
    Tworkdata().Extras().font.SaveToFile(b.out);
    b.zeros(4).i32(1).i32(0).narrow("").i32(0).i32(0).zeros(4).narrow("").i32(0).i32(0).zeros(4);
    b.byte(0).narrow("").narrow("").i32(0).f64(0).narrow("").i32(INT_MAX);
    // The count promises entries that have no bytes behind them, so the read must fail on the
    // missing input whatever the number says.
    const Read huge = readRecord(b.bytes());
    EXPECT_TRUE(huge.pastEnd);
    EXPECT_FALSE(huge.links.nextOutEdge);
    EXPECT_EQ(huge.work->GetSubplan(), nullptr);
}
