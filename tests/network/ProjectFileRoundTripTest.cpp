// What the program saves, it opens again unchanged: every project file the tests
// have, of every version, opened as the window opens it and saved; that save opens
// again, and saving what it opened gives the same bytes.

#include "network/MixedProject.h"
#include "network/NetworkBuilder.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "network/Vertex.h"
#include "platform/Bytes.h"
#include "support/NotifyRecorder.h"
#include "support/RecordBytes.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString NodesRemoved = QStringLiteral("已自动清除多余的节点！");

QByteArray fileAt(const QString &path)
{
    QByteArray data;
    bytes::loadFile(path, data);
    return data;
}

// The trailing length made right again after a patch.
QByteArray withTrailingLength(QByteArray file)
{
    file.chop(4);
    ByteWriter length;
    length.writeInt32(std::int32_t(file.size() + 4));
    return file + length.data();
}

bool openAsTheWindowDoes(Tpertgra &doc, const QByteArray &file)
{
    if (!TPertHeader(&doc).LoadFromBytes(file, QStringLiteral("/tmp/round/trip.prt"), false))
        return false;
    doc.Refresh();
    doc.WaitForGeometryPass();
    return true;
}

// A network with a cycle (2 -> 3 -> 2 behind the start node 1), saved as the program
// saves it and with its node records of the early layout, which carry the
// calculation's earliest and latest times: the order finds the cycle, so no event
// pass replaces them.
struct CycleFiles
{
    QByteArray current;
    QByteArray early;
};

CycleFiles cycleFiles()
{
    Tpertgra doc;
    NetworkBuilder b {doc};
    Tvertex *n1 = b.Node(0.0);
    Tvertex *n2 = b.Node(2.0);
    Tvertex *n3 = b.Node(5.0);
    b.Work(n1, n2, 2.0);
    b.Work(n2, n3, 3.0);
    b.Work(n3, n2, 1.0);
    n1->number = 1;
    n2->number = 2;
    n3->number = 3;
    CycleFiles files {WriteProjectFile(doc), {}};
    QByteArray early = files.current;
    for (const Tvertex *node : {n1, n2, n3}) {
        const QByteArray current = savedBytes(*node);
        ByteWriter record;
        record.writeInt32(2);
        record.writeInt32(node->number);
        for (const float time : {7.0f, 9.0f, float(node->GetTime())})
            record.write(&time, sizeof time);
        record.writeInt32(node->GetRow());
        record.writeInt32(std::int32_t(node->xOffset));
        record.writeInt32(node->GetInDegree());
        record.writeInt32(node->GetOutDegree());
        record.writeBool(true); // critical
        record.writeDouble(0.0);
        record.writeInt32(node->GetFirstOutEdge() ? 1 : 0);
        record.writeBool(node->HasNoDateLabel());
        const qsizetype at = early.indexOf(current);
        if (at < 0 || early.indexOf(current, at + 1) >= 0)
            return {};
        early.replace(at, current.size(), record.data());
    }
    files.early = withTrailingLength(early);
    return files;
}

QByteArray mixedProject()
{
    Tpertgra doc;
    BuildMixedProject(doc);
    return WriteProjectFile(doc);
}

struct Fixture
{
    QString name;
    std::function<QByteArray()> bytes;
};

std::vector<Fixture> everyFixture()
{
    std::vector<Fixture> fixtures {
        {QStringLiteral("sample"),
            [] { return fileAt(QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt")); }},
        {QStringLiteral("mixed"), mixedProject},
        {QStringLiteral("cycle with early node records"), [] { return cycleFiles().early; }},
    };
    const QDir old(QStringLiteral(LC_TEST_DATA_DIR "/old_projects"));
    for (const QString &name : old.entryList({QStringLiteral("*.prt")}, QDir::Files, QDir::Name)) {
        // The one fixture whose data runs out in the middle, refused by its own test.
        if (name == QStringLiteral("legacy_cut_chain.prt"))
            continue;
        const QString path = old.filePath(name);
        fixtures.push_back({name, [path] { return fileAt(path); }});
    }
    return fixtures;
}

} // namespace

TEST(ProjectFileRoundTrip, EverySaveOpensAgainAndSavesItsOwnBytes)
{
    const std::vector<Fixture> fixtures = everyFixture();
    ASSERT_GE(fixtures.size(), 7u);
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name.toStdString());
        const NotifyRecorder recorder;
        const QByteArray original = fixture.bytes();
        ASSERT_FALSE(original.isEmpty());
        Tpertgra opened;
        ASSERT_TRUE(openAsTheWindowDoes(opened, original));
        const QByteArray first = WriteProjectFile(opened);
        Tpertgra reopened;
        ASSERT_TRUE(openAsTheWindowDoes(reopened, first));
        EXPECT_TRUE(WriteProjectFile(reopened) == first);
        EXPECT_EQ(reopened.GetVertexCount(), opened.GetVertexCount());
    }
}

TEST(ProjectFileRoundTrip, EarlyNodeRecordsOfACycleOpenAsTheCurrentOnes)
{
    const CycleFiles files = cycleFiles();
    ASSERT_FALSE(files.early.isEmpty());
    const NotifyRecorder recorder;
    Tpertgra current;
    Tpertgra early;
    ASSERT_TRUE(openAsTheWindowDoes(current, files.current));
    ASSERT_TRUE(openAsTheWindowDoes(early, files.early));
    ASSERT_EQ(early.GetVertexCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(early.GetVertex(i)->GetTime(), current.GetVertex(i)->GetTime());
        EXPECT_EQ(early.GetVertex(i)->earliestTime, current.GetVertex(i)->earliestTime);
        EXPECT_EQ(early.GetVertex(i)->critical, current.GetVertex(i)->critical);
    }
}
