#include "NetworkFixture.h"
#include "model/ResListdt.h"
#include "support/NotifyRecorder.h"

#include <gtest/gtest.h>

namespace {

TRecSource carpenter()
{
    TRecSource r(QStringLiteral("1"), QStringLiteral("木工"), QStringLiteral("人力"));
    r.id = 11;
    return r;
}

TRecSource mason()
{
    TRecSource r(QStringLiteral("2"), QStringLiteral("瓦工"), QStringLiteral("人力"));
    r.id = 12;
    return r;
}

// Works on nodes of their own, free to start anywhere from day 0 to day 100; the
// library allows three carpenters and three masons.
class Levelling : public ::testing::Test
{
protected:
    Levelling()
    {
        net.doc.AddLibraryEntry(carpenter(), 3.0);
        net.doc.AddLibraryEntry(mason(), 3.0);
    }

    Tedge *Use(const QString &name, double start, double duration, const TRecSource &resource, double level)
    {
        Tedge *work = net.work(net.node(start), net.node(start + duration), start, duration, name);
        work->GetWorkData()->earliestStart = 0.0;
        work->GetWorkData()->latestStart = 100.0;
        if (level > 0.0) {
            TRecSource line = resource;
            line.SetQuantity(level);
            TWorkRes entry;
            entry.Assign(line, TWorkRes::Total);
            work->GetWorkData()->EditExtras().resList.Add(entry);
        }
        return work;
    }

    double StartDay(const Tedge *work) const { return work->GetStartDay(); }

    TestNetwork net;
    NotifyRecorder messages;
};

} // namespace

TEST_F(Levelling, NothingToLevelReturnsFalseSilently)
{
    Tedge *a = Use(QStringLiteral("A"), 0, 2, carpenter(), 2);
    Tedge *b = Use(QStringLiteral("B"), 0, 2, carpenter(), 1);
    // Three carpenters at once is exactly the limit.
    EXPECT_FALSE(net.doc.LevelResources({a, b}));
    // Without a limit nothing is over it.
    Use(QStringLiteral("C"), 0, 2, carpenter(), 5);
    net.doc.SetResourceLibrary(TPertReslist());
    net.doc.AddLibraryEntry(carpenter(), -1.0);
    EXPECT_FALSE(net.doc.LevelResources({a, b}));
    EXPECT_FALSE(net.doc.LevelResources({}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(StartDay(a), 0.0);
    EXPECT_EQ(StartDay(b), 0.0);
}

TEST_F(Levelling, TheLastWorkMovesFirstAndTheCheckRestartsWithTheNewUsage)
{
    Tedge *w1 = Use(QStringLiteral("W1"), 0, 1, carpenter(), 0);
    Tedge *w2 = Use(QStringLiteral("W2"), 0, 2, carpenter(), 2);
    Tedge *w3 = Use(QStringLiteral("W3"), 1, 1, carpenter(), 2);
    EXPECT_TRUE(net.doc.LevelResources({w1, w2, w3}));
    EXPECT_EQ(StartDay(w1), 0.0);
    EXPECT_EQ(StartDay(w2), 0.0);
    // Day 1 held four carpenters: W3 starts at its end.
    EXPECT_EQ(StartDay(w3), 2.0);
    std::vector<TResListdt> over;
    net.doc.CollectOverLimitSeries(over);
    EXPECT_TRUE(over.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Levelling, OfEqualStartsTheResourceLaterInTheLibraryGoesFirst)
{
    Tedge *c1 = Use(QStringLiteral("C1"), 0, 1, carpenter(), 2);
    Tedge *c2 = Use(QStringLiteral("C2"), 0, 1, carpenter(), 2);
    Tedge *m1 = Use(QStringLiteral("M1"), 0, 1, mason(), 2);
    Tedge *m2 = Use(QStringLiteral("M2"), 0, 1, mason(), 2);
    // Only the mason's period is ever tried on C1 and M1: M1 does not use carpenters.
    EXPECT_TRUE(net.doc.LevelResources({c1, m1}));
    EXPECT_EQ(StartDay(m1), 1.0);
    EXPECT_EQ(StartDay(c1), 1.0);
    EXPECT_EQ(StartDay(c2), 0.0);
    EXPECT_EQ(StartDay(m2), 0.0);
}

TEST_F(Levelling, AWorkOverTheLimitOnItsOwnEndsThePassWithAWarning)
{
    net.doc.SetResourceLibrary(TPertReslist());
    net.doc.AddLibraryEntry(carpenter(), 3.0);
    net.doc.AddLibraryEntry(mason(), 0.0);
    Tedge *c1 = Use(QStringLiteral("C1"), 0, 1, carpenter(), 2);
    Tedge *c2 = Use(QStringLiteral("C2"), 0, 1, carpenter(), 2);
    Tedge *m = Use(QStringLiteral("砌墙"), 3, 1, mason(), 1);
    // The carpenters' day comes first and is levelled; then the mason alone is too many.
    EXPECT_TRUE(net.doc.LevelResources({c1, c2, m}));
    EXPECT_EQ(StartDay(c2), 1.0);
    EXPECT_EQ(StartDay(m), 3.0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("砌墙：使用的资源《 瓦工 》超过最大可用量！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::Ok);
    // With nothing moved before, the result is false.
    EXPECT_FALSE(net.doc.LevelResources({m}));
    EXPECT_EQ(messages.messages().size(), 2u);
}

TEST_F(Levelling, APinnedWorkEndsThePass)
{
    Tedge *a = Use(QStringLiteral("A"), 0, 1, carpenter(), 2);
    Tedge *b = Use(QStringLiteral("B"), 0, 1, carpenter(), 2);
    // Start nodes with a work entering them are held by the latest start.
    for (Tedge *pinned : {a, b}) {
        pinned->GetWorkData()->latestStart = 0.0;
        net.work(net.node(0), pinned->GetStartVertex(), 0, 0);
    }
    EXPECT_FALSE(net.doc.LevelResources({a, b}));
    EXPECT_EQ(StartDay(a), 0.0);
    EXPECT_EQ(StartDay(b), 0.0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Levelling, ASubplanUserMovesItsOwningWork)
{
    Use(QStringLiteral("anchor"), 0, 1, carpenter(), 0);
    Tedge *owner = Use(QStringLiteral("P"), 0, 4, carpenter(), 0);
    Tedge *other = Use(QStringLiteral("O"), 2, 1, carpenter(), 2);
    Tpertgra *plan = owner->GetOrCreateSubplan(net.doc);
    auto from = std::make_unique<Tvertex>();
    from->SetTime(2);
    auto to = std::make_unique<Tvertex>();
    to->SetTime(3);
    Tvertex *a = plan->AddVertex(std::move(from));
    Tvertex *b = plan->AddVertex(std::move(to));
    auto child = std::make_unique<Tedge>();
    child->AssignStartDay(2);
    child->AssignDuration(1);
    TRecSource line = carpenter();
    line.SetQuantity(2);
    TWorkRes entry;
    entry.Assign(line, TWorkRes::Total);
    child->GetWorkData()->EditExtras().resList.Add(entry);
    plan->LinkEdge(a, b, std::move(child));
    owner->SyncSubplanCalendar(net.doc.GetCalendar());
    // The child's day 2 is the owner's day 2, over the limit with O; the owner moves by one day.
    const TRecSource_dt segment(carpenter(), net.startDate() + 2, net.startDate() + 3);
    EXPECT_TRUE(net.doc.ShiftWorkPastSegment(owner, segment));
    EXPECT_EQ(StartDay(owner), 1.0);
    EXPECT_FALSE(net.doc.ShiftWorkPastSegment(other, TRecSource_dt(mason(), net.startDate(), net.startDate() + 9)));
}
