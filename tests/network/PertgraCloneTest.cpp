// A copy of a document, as the undo history takes it, equals the document: its
// nodes keep their numbers, shifts and order, the works their chains, and the
// displacement table and the file it writes stay the same.

#include "NetworkFixture.h"

#include "network/PertHeader.h"
#include "network/PertgraFile.h"
#include "support/NotifyRecorder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

QByteArray oldProject(const char *name)
{
    QFile file(QStringLiteral(LC_TEST_DATA_DIR "/old_projects/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::int32_t> NumbersOf(const Tpertgra &document)
{
    std::vector<std::int32_t> numbers;
    for (const auto &node : document.GetVertices())
        numbers.push_back(node->number);
    return numbers;
}

std::vector<double> ShiftsOf(const Tpertgra &document)
{
    std::vector<double> shifts;
    for (const auto &node : document.GetVertices())
        shifts.push_back(node->xOffset);
    for (const Tdisplace *entry : document.GetDisplacementTable()) {
        shifts.push_back(entry->day);
        shifts.push_back(entry->maxShift);
        shifts.push_back(entry->minShift);
    }
    return shifts;
}

void ExpectSameDocument(const Tpertgra &document, const Tpertgra &copy, const std::string &where)
{
    EXPECT_TRUE(copy.IsEqual(&document)) << where;
    EXPECT_TRUE(document.IsEqual(&copy)) << where;
    EXPECT_EQ(NumbersOf(copy), NumbersOf(document)) << where;
    EXPECT_EQ(ShiftsOf(copy), ShiftsOf(document)) << where;
    EXPECT_EQ(WriteProjectFile(copy), WriteProjectFile(document)) << where;
}

// The projects of earlier releases, opened and laid out as the project window does:
// the copy is the document, and a copy of the copy too.
TEST(DocumentClone, AnOpenedOldProjectCopiesAsItIs)
{
    for (const char *name : {"legacy_v1_0.prt", "legacy_v1_52.prt"}) {
        SCOPED_TRACE(name);
        NotifyRecorder messages;
        Tpertgra document;
        TPertHeader header(&document);
        ASSERT_TRUE(header.LoadFromBytes(oldProject(name), QStringLiteral("/work/opened/here.prt"), false));
        header.RecalculateAndLayout();
        document.WaitForGeometryPass();
        const auto copy = Tpertgra::Clone(document);
        ExpectSameDocument(document, *copy, name);
        ExpectSameDocument(document, *Tpertgra::Clone(*copy), name);
    }
}

// Random networks with gaps in the node numbers, nodes listed out of their order,
// shifted nodes, a displacement table and the project start away from day 0.
TEST(DocumentClone, RandomNetworksCopyNodeForNodeAndWorkForWork)
{
    std::mt19937 random(135);
    for (int round = 0; round < 100; ++round) {
        TestNetwork net;
        const int n = 2 + int(random() % 12);
        std::vector<Tvertex *> nodes;
        for (int i = 0; i < n; ++i) {
            nodes.push_back(net.node(double(random() % 4)));
            nodes.back()->number += int(random() % 3) * 7;
            nodes.back()->xOffset = double(random() % 3) * 12.5;
            nodes.back()->SetRow(std::int32_t(random() % 5));
        }
        // The works run along a shuffled order of the list.
        std::vector<Tvertex *> order = nodes;
        std::shuffle(order.begin(), order.end(), random);
        for (int i = 1; i < n; ++i)
            for (int k = int(random() % 3); k >= 0; --k) {
                Tvertex *from = order[random() % unsigned(i)];
                net.work(from, order[std::size_t(i)], from->GetTime(), double(random() % 5));
            }
        net.doc.SortTopologically();
        net.doc.ComputeEventTimes();
        for (int k = int(random() % 4); k > 0; --k)
            net.doc.RecordVertexDisplacement(double(random() % 6), double(random() % 40));
        ExpectSameDocument(net.doc, *Tpertgra::Clone(net.doc), "round " + std::to_string(round));
    }
}

} // namespace
