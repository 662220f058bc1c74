/*
 * Checks what counts as equal between two project documents, and how their contents are copied and
 * moved. Most tests make a copy, change one thing and expect the comparison to fail from both
 * sides, or to hold if the change lies outside the project. Others cover node order, large
 * networks, the tolerance for resource numbers and copying the members without the network. The
 * last test follows old resource records from nested sub-plans into the library of the top
 * document.
 */
#include "NetworkBuilder.h"
#include "NetworkFixture.h"

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "model/LegacyRecsource.h"
#include "model/PertReslist.h"
#include "model/RecSource.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Fenzu.h"
#include "network/Pertgra.h"
#include "network/PertgraTestAccess.h"
#include "network/Vertex.h"
#include "platform/CodePage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// The code is the same for each source, so two sources from here differ by name, quantity or price
// only.
TRecSource source(const QString &name, double quantity, double unitPrice)
{
    TRecSource resource(QStringLiteral("001"), name);
    resource.SetQuantity(quantity);
    resource.unitPrice = unitPrice;
    return resource;
}

// A project of two works, the second with a sub-plan of one work, an annotation and
// a picture, and one resource source.
class DocumentEquality : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvertex *a = net.node(0.0);
        Tvertex *b = net.node(3.0);
        net.work(a, b, 0.0, 3.0, QStringLiteral("挖土"));
        owner = net.work(b, net.node(7.0), 3.0, 4.0, QStringLiteral("浇筑"));
        Tpertgra *plan = owner->GetOrCreateSubplan(net.doc);
        NetworkBuilder inPlan {*plan};
        // A copy lists the nodes in the order the works meet them, and numbers them.
        Tvertex *first = inPlan.Node(0.0);
        // The first node is created in a statement of its own, which fixes the order of the two
        // nodes.
        inPlan.Work(first, inPlan.Node(4.0), 4.0);
        inPlan.Recalculate();
        // The outer network is recalculated after its sub-plan has been built and recalculated.
        net.recalculate();
        net.doc.AppendNetworkAnnotation(std::make_unique<TBiaoZhu>(1.0, 0.0, 1.0, 0.0, 30.0, 10.0));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(0x00FF00);
        net.doc.AppendNetworkPicture(
            std::make_unique<TPertPicture>(2.0, 0.0, 2.0, 0.0, 20.0, 20.0, image, QStringLiteral("png")));
        net.doc.SetResourceSources({source(QStringLiteral("工人"), 5.0, 2.0)});
    }

    // Each call gives a new document owned by the caller, so a test can change it without touching
    // net.doc.
    std::unique_ptr<Tpertgra> clone() const { return Tpertgra::Clone(net.doc); }

    TestNetwork net;
    Tedge *owner = nullptr;
};

TEST_F(DocumentEquality, ItselfYesNoneNo)
{
    EXPECT_TRUE(net.doc.IsEqual(&net.doc));
    EXPECT_FALSE(net.doc.IsEqual(nullptr));
    const auto copy = clone();
    EXPECT_TRUE(net.doc.IsEqual(copy.get()));
    // Equality is asked from both sides here and below, since a comparison that walks just one
    // document's contents could miss what the other has in addition.
    EXPECT_TRUE(copy->IsEqual(&net.doc));
}

TEST(DocumentNodeOrder, ACopyListingTheNodesInAnotherOrderIsEqual)
{
    // The node list runs end, start, middle; the works meet start, middle, end, and a
    // network rebuilt from its works lists its nodes in that order.
    Tpertgra document;
    NetworkBuilder net {document};
    Tvertex *end = net.Node(5.0);
    Tvertex *start = net.Node(0.0);
    Tvertex *middle = net.Node(2.0);
    net.Work(start, middle, 2.0);
    net.Work(middle, end, 3.0);
    net.Recalculate();
    const auto copy = std::make_unique<Tpertgra>();
    copy->CopyFrom(document);
    // Makes sure that the two lists really differ in order; otherwise the equality below would
    // show nothing about order.
    ASSERT_NE(copy->GetVertex(0)->number, document.GetVertex(0)->number);
    EXPECT_TRUE(document.IsEqual(copy.get()));
    EXPECT_TRUE(copy->IsEqual(&document));

    // A real difference still tells them apart, whichever node it is on.
    const std::function<void(Tpertgra &)> changes[] = {
        [](Tpertgra &d) { d.GetVertex(0)->SetRow(3); },
        [](Tpertgra &d) { d.GetVertex(2)->SetTime(2.5); },
        [](Tpertgra &d) { d.GetVertex(1)->number += 10; },
    };
    // Each change goes into a fresh copy, so a difference is found on its own and not because of
    // an earlier one.
    for (const auto &change : changes) {
        const auto changed = Tpertgra::Clone(document);
        change(*changed);
        EXPECT_FALSE(document.IsEqual(changed.get()));
        EXPECT_FALSE(changed->IsEqual(&document));
    }
}

// A network of thousands of nodes is compared in shares at once: a difference is
// found in whichever share it lies, at its first and last node too, and from either
// side.
TEST(DocumentNodeOrder, ADifferenceAnywhereInALargeNetworkIsFound)
{
    // Four shares of 512 nodes.
    constexpr int Nodes = 2048;
    Tpertgra document;
    NetworkBuilder net {document};
    Tvertex *from = net.Node(0.0);
    for (int i = 1; i < Nodes; ++i) {
        Tvertex *to = net.Node(double(i));
        net.Work(from, to, 1.0);
        from = to;
    }
    net.Recalculate();
    const auto same = Tpertgra::Clone(document);
    // The unchanged copy has to be equal first, or the failures expected below would prove
    // nothing.
    EXPECT_TRUE(document.IsEqual(same.get()));
    EXPECT_TRUE(same->IsEqual(&document));

    std::mt19937 random(7);
    // Shares of 512 nodes: each share's first and last node, and a few anywhere.
    std::vector<std::size_t> positions = {0, 1, 511, 512, 1023, 1024, 1535, 1536, Nodes - 2, Nodes - 1};
    // Four more positions from a fixed seed, so they are the same in each run.
    for (int k = 0; k < 4; ++k)
        positions.push_back(random() % Nodes);
    for (const std::size_t position : positions) {
        const auto changed = Tpertgra::Clone(document);
        // One changed row is the whole difference, so just the share that holds this node can find
        // it.
        changed->GetVertex(std::int32_t(position))->SetRow(7);
        EXPECT_FALSE(document.IsEqual(changed.get())) << "node " << position;
        EXPECT_FALSE(changed->IsEqual(&document)) << "node " << position;
    }
}

TEST_F(DocumentEquality, StateOutsideTheProjectIsIgnored)
{
    const auto copy = clone();
    // Both flags get the opposite of the original's value, so they differ whatever the defaults
    // are.
    copy->SetModified(!net.doc.IsModified());
    copy->SetOpenedFromFile(!net.doc.IsOpenedFromFile());
    copy->SetNetworkSelection({owner});
    copy->SetCurrentResource(TRecSource(QStringLiteral("钢筋")));
    EXPECT_TRUE(net.doc.IsEqual(copy.get()));
}

TEST_F(DocumentEquality, ResourceSourcesCompareWithinTheTolerance)
{
    const auto copy = clone();
    // A deviation of 1e-9 in both numbers passes and one of 1e-6 does not, so the tolerance lies
    // between them. The failing cases change the quantity and the price separately, to show that
    // each is compared.
    copy->SetResourceSources({source(QStringLiteral("工人"), 5.0 + 1e-9, 2.0 - 1e-9)});
    EXPECT_TRUE(net.doc.IsEqual(copy.get()));
    copy->SetResourceSources({source(QStringLiteral("工人"), 5.0 + 1e-6, 2.0)});
    EXPECT_FALSE(net.doc.IsEqual(copy.get()));
    copy->SetResourceSources({source(QStringLiteral("工人"), 5.0, 2.0 + 1e-6)});
    EXPECT_FALSE(net.doc.IsEqual(copy.get()));
}

TEST_F(DocumentEquality, AChangedSubplanWorkMakesTheOwnersDiffer)
{
    const auto copy = clone();
    std::vector<Tedge *> works;
    copy->CollectEdges(works);
    Tedge *copiedOwner = nullptr;
    // The copy has works of its own, so the fixture's owner pointer does not lead into it. The
    // owner is found as the one work with a sub-plan.
    for (Tedge *work : works)
        if (work->GetSubplan() != nullptr)
            copiedOwner = work;
    ASSERT_NE(copiedOwner, nullptr);
    std::vector<Tedge *> planWorks;
    copiedOwner->GetSubplan()->CollectEdges(planWorks);
    // Stops the test before the first element is used if the plan was not copied.
    ASSERT_EQ(planWorks.size(), 1u);
    // The outer works stay the same; the difference is one level down and must still reach the
    // comparison of the whole documents.
    planWorks[0]->SetWorkName(QStringLiteral("养护"));
    EXPECT_FALSE(net.doc.IsEqual(copy.get()));
}

// One change to a copied document. The text is used only in failure messages, to say which member
// was not compared.
struct MemberChange
{
    const char *member;
    std::function<void(Tpertgra &)> change;
};

TEST_F(DocumentEquality, EachComparedMemberMakesADifference)
{
    // Entries that flip a flag or add 1 differ from the original whatever its value is, so they do
    // not depend on the defaults. The others set values the fixture does not have, such as time
    // 3.5 on a node that stands at 3. A member that takes part in the comparison gets its own
    // entry here.
    const MemberChange changes[] = {
        {"title", [](Tpertgra &d) { d.SetTitle(QStringLiteral("另一个")); }},
        {"gantt title", [](Tpertgra &d) { d.SetGanttTitle(QStringLiteral("另一个")); }},
        {"file name", [](Tpertgra &d) { d.SetFileName(QStringLiteral("other.lcp")); }},
        {"title gap", [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.titleGap += 1; }); }},
        {"gantt title height",
            [](Tpertgra &d) { ChangeGanttLook(d.GetGantt(), [](::gantt &look) { look.titleGap += 1; }); }},
        {"title frame",
            [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.titleFrame = !look.titleFrame; }); }},
        {"grid shown", [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.gridShown = !look.gridShown; }); }},
        {"legacy view",
            [](Tpertgra &d) {
                ChangeLook(d, [](::pertgra &look) { look.legacyNetworkView = !look.legacyNetworkView; });
            }},
        {"work font colour",
            [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.workFontScreenColor += 1; }); }},
        {"node time", [](Tpertgra &d) { d.GetVertex(1)->SetTime(3.5); }},
        {"end marker", [](Tpertgra &d) { d.SetEndMarkerShown(!d.IsEndMarkerShown()); }},
        {"view mode", [](Tpertgra &d) { d.SetViewMode(TViewMode::TimeScaledLogicNetwork); }},
        {"bands", [](Tpertgra &d) { d.AddBand(Tfenzu()); }},
        {"spare view value", [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.spareViewValue += 1; }); }},
        {"suspended colour",
            [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.suspendedPrintColor += 1; }); }},
        {"annotation text", [](Tpertgra &d) { d.GetAnnotations()[0]->SetText(QStringLiteral("改")); }},
        {"picture count", [](Tpertgra &d) { d.RemovePicture(d.GetPictures().front().get()); }},
        {"spare option", [](Tpertgra &d) { ChangeLook(d, [](::pertgra &look) { look.spareOptionValue += 1; }); }},
        {"critical double line", [](Tpertgra &d) { d.SetCriticalDoubleLine(!d.IsCriticalDoubleLine()); }},
        {"library", [](Tpertgra &d) { d.AddLibraryResource(TRecSource(QStringLiteral("砂"))); }},
        {"calendar", [](Tpertgra &d) { d.SetCalendarStartDate(d.GetStartDate() + 1.0); }},
        {"vanguard line", [](Tpertgra &d) { d.SetVanguardLineShown(!d.IsVanguardLineShown()); }},
    };
    for (const MemberChange &c : changes) {
        // A fresh copy for each entry keeps the changes apart.
        const auto copy = clone();
        c.change(*copy);
        EXPECT_FALSE(net.doc.IsEqual(copy.get())) << c.member;
        EXPECT_FALSE(copy->IsEqual(&net.doc)) << c.member;
    }
}

TEST_F(DocumentEquality, AssigningFromItselfLosesNothing)
{
    net.doc.AppendNetworkAnnotation(std::make_unique<TBiaoZhu>(3.0, 0.0, 3.0, 0.0, 10.0, 10.0));
    // Taken before the assignment, as the record of what must still be there afterwards.
    const auto before = clone();
    // If the lists were emptied before being filled from the source, assigning a document to
    // itself would lose the annotations and pictures.
    net.doc.AssignMembers(net.doc);
    ASSERT_EQ(net.doc.GetAnnotations().size(), 2u);
    ASSERT_EQ(net.doc.GetPictures().size(), 1u);
    EXPECT_EQ(net.doc.GetAnnotations()[0]->GetText(), before->GetAnnotations()[0]->GetText());
    EXPECT_EQ(net.doc.GetPictures()[0]->GetPicture().width(), 4);
    EXPECT_TRUE(net.doc.IsEqual(before.get()));
}

TEST_F(DocumentEquality, MembersCopyOverAnotherDocument)
{
    TestNetwork other;
    other.doc.AppendNetworkAnnotation(std::make_unique<TBiaoZhu>(5.0, 0.0, 5.0, 0.0, 10.0, 10.0));
    other.doc.AppendNetworkAnnotation(std::make_unique<TBiaoZhu>(6.0, 0.0, 6.0, 0.0, 10.0, 10.0));
    other.doc.SetModified(true);
    other.doc.AssignMembers(net.doc);
    // The two annotations the target had are replaced, not added to, so the single one of the
    // source is left.
    EXPECT_EQ(other.doc.GetAnnotations().size(), 1u);
    EXPECT_TRUE(other.doc.AnnotationsEqual(net.doc));
    EXPECT_TRUE(other.doc.PicturesEqual(net.doc));
    // The modified flag is copied as well: the target's own true gives way to the value of the
    // source.
    EXPECT_EQ(other.doc.IsModified(), net.doc.IsModified());
    EXPECT_EQ(other.doc.GetResourceSources(), net.doc.GetResourceSources());
    // The network is not part of it.
    EXPECT_TRUE(other.doc.IsEmpty());
    // The target still has no nodes after the call, so its nodes differ from those of the source.
    EXPECT_FALSE(other.doc.NodesEqual(net.doc));
}

// An old resource record. The name is stored as bytes in the program's code page, so the UTF-8
// literal is converted first. The number is the same in each record, which leaves the name to tell
// two resources apart.
Trecsource legacy(const char *name, double total)
{
    Trecsource record;
    record.name = codepage::fromUnicode(QString::fromUtf8(name));
    record.number = QByteArray("1");
    record.total = total;
    record.mode = 0;
    return record;
}

TEST(ResourceMigration, NestedSubplansFeedTheTopLibraryOncePerName)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tedge *top = net.work(a, net.node(3.0), 0.0, 3.0);
    // Across the three levels the names are 工人 and 钢筋, then 工人 and 水泥, then 水泥: five records with
    // three different names.
    top->GetWorkData()->EditExtras().legacyResources = {legacy("工人", 4.0), legacy("钢筋", 2.0)};
    Tpertgra *plan = top->GetOrCreateSubplan(net.doc);
    NetworkBuilder inPlan {*plan};
    // C++ leaves open which of the two nodes is created first; nothing checked below depends on
    // it.
    Tedge *middle = inPlan.Work(inPlan.Node(0.0), inPlan.Node(3.0), 3.0);
    middle->GetWorkData()->EditExtras().legacyResources = {legacy("工人", 1.0), legacy("水泥", 6.0)};
    Tpertgra *inner = middle->GetOrCreateSubplan(*plan);
    NetworkBuilder inInner {*inner};
    Tedge *deepest = inInner.Work(inInner.Node(0.0), inInner.Node(3.0), 3.0);
    deepest->GetWorkData()->EditExtras().legacyResources = {legacy("水泥", 3.0)};

    // One call on the top document has to reach the works of both nested plans.
    net.doc.MigrateWorkResourcesToLibrary();

    const TPertReslist &library = net.doc.GetResourceLibrary();
    // Names enter the library in the order in which they are first met, the outer work before its
    // sub-plan: 水泥 comes last, from the middle plan, and the deepest plan adds nothing new.
    ASSERT_EQ(library.Count(), 3);
    EXPECT_EQ(library.At(0).resource.name, QStringLiteral("工人"));
    EXPECT_EQ(library.At(1).resource.name, QStringLiteral("钢筋"));
    EXPECT_EQ(library.At(2).resource.name, QStringLiteral("水泥"));
    // The sub-plans' own libraries stay empty; the names are gathered at the top alone.
    EXPECT_EQ(plan->GetResourceLibrary().Count(), 0);
    EXPECT_EQ(inner->GetResourceLibrary().Count(), 0);
    // Each work keeps a list of its own resources, so a shared name still counts in both works
    // that use it.
    EXPECT_EQ(top->GetWorkData()->GetResList().Count(), 2);
    EXPECT_EQ(middle->GetWorkData()->GetResList().Count(), 2);
    EXPECT_EQ(deepest->GetWorkData()->GetResList().Count(), 1);
}

} // namespace
