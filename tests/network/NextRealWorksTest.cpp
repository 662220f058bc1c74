// The works that follow each node, found once per node and put together from the
// answers of the nodes the dummies lead to, against the walk from each node on its
// own, on generated networks with dummy chains, dummies that meet again, parallel
// dummies, cycles, self-loops and nodes left out of the list.

#include "NetworkBuilder.h"

#include "network/AovPert.h"
#include "network/NextRealWorks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const QString Dummy = QStringLiteral("虚工作");
const QString Real = QStringLiteral("实工作");

std::vector<Tedge *> Walked(const Tvertex *node)
{
    std::vector<Tedge *> works;
    node->CollectNextWorksSkippingKinds(works, {1});
    return works;
}

struct TGenerated
{
    std::vector<Tvertex *> nodes;
    std::vector<Tvertex *> listed;
};

// Mostly forward works, most of them dummies; with `cycles` some run backwards or
// back to their own node.
TGenerated Generate(Tpertgra &doc, std::mt19937 &random, bool cycles)
{
    NetworkBuilder net {doc};
    TGenerated made;
    // The walk from a node goes round every path of dummies, so networks with cycles stay small.
    const int n = 2 + int(random() % (cycles ? 14 : 40));
    for (int i = 0; i < n; ++i)
        made.nodes.push_back(net.Node(double(i)));
    const int works = int(random() % unsigned((cycles ? 2 : 3) * n));
    for (int w = 0; w < works; ++w) {
        int from = int(random() % unsigned(n));
        int to = int(random() % unsigned(n));
        if (!cycles && from >= to) {
            if (from == to)
                continue;
            std::swap(from, to);
        }
        net.Work(made.nodes[std::size_t(from)], made.nodes[std::size_t(to)], 1.0, random() % 3 ? Dummy : Real);
    }
    for (Tvertex *node : made.nodes)
        if (random() % 8 != 0)
            made.listed.push_back(node);
    std::shuffle(made.listed.begin(), made.listed.end(), random);
    return made;
}

void ExpectSameAsTheWalk(const TGenerated &made, std::mt19937 &random)
{
    TNextRealWorks next(made.listed);
    std::vector<Tvertex *> asked = made.nodes;
    asked.insert(asked.end(), made.nodes.begin(), made.nodes.end());
    std::shuffle(asked.begin(), asked.end(), random);
    for (const Tvertex *node : asked) {
        const std::span<Tedge *const> found = next.Of(node);
        EXPECT_EQ(std::vector<Tedge *>(found.begin(), found.end()), Walked(node));
    }
}

TEST(NextRealWorks, GeneratedNetworksGiveWhatTheWalkFromEachNodeGives)
{
    struct TCase
    {
        bool cycles;
        unsigned seed;
    };
    for (const TCase &kind : {TCase {false, 11}, TCase {true, 12}}) {
        std::mt19937 random(kind.seed);
        for (int trial = 0; trial < 200; ++trial) {
            SCOPED_TRACE(testing::Message() << (kind.cycles ? "with cycles, trial " : "acyclic, trial ") << trial);
            Tpertgra doc;
            const TGenerated made = Generate(doc, random, kind.cycles);
            ExpectSameAsTheWalk(made, random);
        }
    }
}

TEST(NextRealWorks, AChainThatRunsBackIntoItselfEndsBeforeTheWorkMetAgain)
{
    Tpertgra doc;
    NetworkBuilder net {doc};
    Tvertex *a = net.Node(0.0);
    Tvertex *b = net.Node(1.0);
    Tvertex *c = net.Node(2.0);
    Tedge *last = net.Work(b, c, 1.0, Real);
    Tedge *middle = net.Work(b, c, 1.0, Real);
    Tedge *first = net.Work(b, c, 1.0, Real);
    net.Work(a, b, 0.0, Dummy);
    // b's chain: first, middle, last, then middle again.
    last->SetNextOutEdge(middle);
    TNextRealWorks next({a, b, c});
    const std::span<Tedge *const> found = next.Of(a);
    EXPECT_EQ(std::vector<Tedge *>(found.begin(), found.end()), (std::vector<Tedge *> {first, middle, last}));
    EXPECT_EQ(std::vector<Tedge *>(found.begin(), found.end()), Walked(a));
    last->SetNextOutEdge(nullptr);
}

// The single-code network of a generated layered project, laid out by the document,
// against the boxes built with every work walking its own successors.
TEST(NextRealWorks, TheSingleCodeLayoutIsTheOneEachWorksOwnWalkGives)
{
    std::mt19937 random(13);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        Tpertgra doc;
        NetworkBuilder net {doc};
        std::vector<Tvertex *> previous {net.Node(0.0), net.Node(0.0)};
        for (int layer = 1; layer < 12; ++layer) {
            std::vector<Tvertex *> nodes;
            for (int i = 0, width = 1 + int(random() % 6); i < width; ++i) {
                Tvertex *node = net.Node(double(layer));
                for (int k = 0, links = 1 + int(random() % 3); k < links; ++k)
                    net.Work(previous[random() % previous.size()], node, 1.0, random() % 2 ? Dummy : Real);
                nodes.push_back(node);
            }
            previous.swap(nodes);
        }
        net.Recalculate();
        doc.LayoutAovPert();

        TAovBoxes own;
        for (Tvertex *node : doc.GetTopologicalOrder())
            for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
                if (!work->IsDummy())
                    work->BuildAovVertex(own);
        TAovPert expected;
        expected.Assign(std::move(own.list));
        expected.Layout();

        const auto &boxes = doc.GetAovPert().GetBoxes();
        ASSERT_EQ(boxes.size(), expected.GetBoxes().size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const TAovVertex &box = *boxes[i];
            const TAovVertex &want = *expected.GetBoxes()[i];
            EXPECT_EQ(box.GetWork(), want.GetWork());
            EXPECT_EQ(box.GetPredecessorCount(), want.GetPredecessorCount());
            EXPECT_EQ(box.GetPos().column, want.GetPos().column);
            EXPECT_EQ(box.GetPos().row, want.GetPos().row);
            std::vector<const Tworkdata *> links;
            std::vector<const Tworkdata *> wanted;
            for (const TAovLink &link : box.GetLinks())
                links.push_back(link.target->GetWork());
            for (const TAovLink &link : want.GetLinks())
                wanted.push_back(link.target->GetWork());
            EXPECT_EQ(links, wanted);
        }
    }
}

} // namespace
