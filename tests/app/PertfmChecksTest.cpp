#include "PertfmPopupFixture.h"
#include "model/Workdata.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// Three works that start apart and meet in one node, followed by one work; with
// `starts` false the mirror image: one work, then three works that part to their own
// end nodes. The last start node and the first end node lie on the middle row.
std::unique_ptr<Tpertgra> MakeFan(bool starts)
{
    const int rows[] = {starts ? 0 : 10, starts ? 20 : 0, starts ? 10 : 20};
    auto doc = std::make_unique<Tpertgra>();
    TPrjCalendar calendar;
    calendar.SetStartDate(datetime::encodeDate(2024, 3, 1));
    doc->SetCalendar(calendar);
    auto node = [&](double time, int row) {
        auto vertex = std::make_unique<Tvertex>();
        vertex->SetTime(time);
        vertex->SetRow(row);
        return doc->AddVertex(std::move(vertex));
    };
    auto work = [&](Tvertex *from, Tvertex *to, double duration, int row) {
        auto edge = std::make_unique<Tedge>();
        edge->AssignStartDay(from->GetTime());
        edge->AssignDuration(duration);
        edge->SetRow(row);
        return doc->LinkEdge(from, to, std::move(edge));
    };
    Tvertex *hub = node(5, 0);
    if (starts) {
        for (int i = 0; i < 3; ++i)
            work(node(i, rows[i]), hub, 5 - i, rows[i]);
        work(hub, node(9, 0), 4, 0);
    } else {
        Tvertex *first = node(0, 0);
        work(first, hub, 5, 0);
        for (int i = 0; i < 3; ++i)
            work(hub, node(9 + i, rows[i]), 4 + i, rows[i]);
    }
    doc->SortTopologically();
    doc->ComputeEventTimes();
    doc->ComputeNodeTimes();
    doc->NumberVertices();
    doc->SetViewMode(TViewMode::TimeScaledLogicNetwork);
    doc->Refresh();
    doc->WaitForGeometryPass();
    return doc;
}

// A work of the work's sub-plan from the day for the duration, between nodes of its own.
Tedge *AddSubplanWork(Tpertgra &document, Tedge &owner, const QString &name, double day, double duration)
{
    Tpertgra *plan = owner.GetOrCreateSubplan(document);
    auto from = std::make_unique<Tvertex>();
    from->SetTime(day);
    auto to = std::make_unique<Tvertex>();
    to->SetTime(day + duration);
    Tvertex *start = plan->AddVertex(std::move(from));
    Tvertex *end = plan->AddVertex(std::move(to));
    auto edge = std::make_unique<Tedge>();
    edge->AssignStartDay(day);
    edge->AssignDuration(duration);
    edge->SetWorkName(name);
    Tedge *work = plan->LinkEdge(start, end, std::move(edge));
    plan->SortTopologically();
    plan->ComputeEventTimes();
    plan->ComputeNodeTimes();
    plan->NumberVertices();
    return work;
}

// Answers the date dialog shown next with the day, confirmed; `shown` gets the day
// it opened on.
void AnswerDateDialog(QDate day, QDate *shown = nullptr)
{
    AnswerNextModal([day, shown](QWidget *modal) {
        auto *calendar = modal->findChild<QCalendarWidget *>(QStringLiteral("cal1"));
        ASSERT_NE(calendar, nullptr);
        if (shown)
            *shown = calendar->selectedDate();
        calendar->setSelectedDate(day);
        modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
}

QDate DateOf(double date)
{
    const datetime::Parts parts = datetime::decode(date);
    return QDate(parts.year, parts.month, parts.day);
}

class PertfmChecksTest : public PertfmPopupTest
{
protected:
    // The message sink answers from the queue and notes the selection at each box.
    void answerAndWatchSelection(std::deque<notify::Answer> answers)
    {
        m_previousSink = notify::setSink([this, answers = std::move(answers)](const notify::Message &message) mutable {
            asked.push_back(message);
            selectedAtBox.push_back(doc().GetNetworkSelection());
            if (answers.empty())
                return notify::defaultAnswer(message);
            const notify::Answer answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        if (m_previousSink)
            notify::setSink(m_previousSink);
        PertfmPopupTest::TearDown();
    }

    int halfHeight() const { return window->GetScrollBox()->height() / 2; }
    int halfWidth() const { return window->GetScrollBox()->width() / 2; }

    std::vector<notify::Message> asked;
    std::vector<std::vector<Tedge *>> selectedAtBox;

private:
    notify::Sink m_previousSink;
};

} // namespace

// ---- start and end nodes ----

TEST_F(PertfmChecksTest, SeveralStartOrEndNodesAreShownAndMergedOnYes)
{
    const struct
    {
        bool starts;
        const char *item;
        const char *question;
    } cases[] = {{true, "chkStartpopm", "该网络图有3个起点,是否合为单起点？"},
        {false, "chkEndpopm", "该网络图有3个终点,是否合为单终点？"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        openDocument(MakeFan(c.starts));
        const std::vector<Tvertex *> nodes = c.starts ? doc().CollectStartVertices() : doc().CollectEndVertices();
        ASSERT_EQ(nodes.size(), 3u);
        // The start check shows the last start node, the end check the first end node.
        const TPosition2D shown = (c.starts ? nodes.back() : nodes.front())->GetPosition();
        const TPosition2D other = (c.starts ? nodes.front() : nodes.back())->GetPosition();
        ASSERT_NE(int(shown.y), int(other.y));
        const int expected = int(shown.y) - halfHeight();
        ASSERT_GT(expected, 0);
        ASSERT_LT(expected, vbar()->maximum());

        const std::size_t before = messages.messages().size();
        messages.answerWith(notify::Answer::No);
        choose(c.item);
        EXPECT_EQ(vbar()->value(), expected);
        ASSERT_EQ(messages.messages().size(), before + 1);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.question));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().icon, notify::Icon::Question);
        EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
        EXPECT_EQ((c.starts ? doc().CollectStartVertices() : doc().CollectEndVertices()).size(), 3u);
        EXPECT_EQ(window->recalculations, 0);

        messages.answerWith(notify::Answer::Yes);
        choose(c.item);
        EXPECT_EQ((c.starts ? doc().CollectStartVertices() : doc().CollectEndVertices()).size(), 1u);
        EXPECT_EQ(window->recalculations, 1);
        // The merge is one step of the history.
        EXPECT_EQ(window->snapshots, 1);
    }
}

TEST_F(PertfmChecksTest, OneStartOrEndNodeIsReportedAndAnEmptyNetworkIsNotChecked)
{
    choose("chkStartpopm");
    choose("chkEndpopm");
    expectMessages(Names({"检查已完成，该网络图为单起点!", "检查已完成，该网络图为单终点!"}), QStringLiteral("警告"),
        notify::Icon::Warning);

    openDocument(std::make_unique<Tpertgra>());
    choose("chkStartpopm");
    choose("chkEndpopm");
    EXPECT_EQ(messages.messages().size(), 2u);
}

// ---- overlapping work lines ----

// D and F0 laid out on row 0 over B and C. Each overlap found is shown and, on Yes,
// repaired by moving the work two-thirds of a row below its row line, which takes it
// to the row below: D goes to row 1, then F0, on row 0 over B and C and on row 1 over
// D, to row 2; the check runs on until none is left. On No it ends.
TEST_F(PertfmChecksTest, EachOverlapIsRepairedTwoThirdsOfARowBelowItsRowUntilNoneIsLeft)
{
    const struct
    {
        std::vector<notify::Answer> answers;
        std::vector<std::pair<const char *, int>> rows;
        int recalculations;
        bool reportsNone;
    } cases[] = {
        {{notify::Answer::Yes, notify::Answer::Yes}, {{"A", 0}, {"B", 0}, {"C", 0}, {"D", 1}, {"F0", 2}}, 2, true},
        {{notify::Answer::No}, {{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}, {"F0", 0}}, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answers.size());
        open(1, 0, 1);
        workNamed(QStringLiteral("D"))->SetRow(0);
        workNamed(QStringLiteral("F0"))->SetRow(0);
        doc().Refresh();
        doc().WaitForGeometryPass();
        ASSERT_NE(doc().FindOverlappingWork(), nullptr);
        asked.clear();
        answerAndWatchSelection({c.answers.begin(), c.answers.end()});
        choose("chkWorklinepopm");

        for (const auto &[name, row] : c.rows)
            EXPECT_EQ(workNamed(QString::fromUtf8(name))->GetRow(), row) << name;
        EXPECT_EQ(doc().FindOverlappingWork() == nullptr, c.reportsNone);
        EXPECT_EQ(window->recalculations, c.recalculations);
        ASSERT_EQ(asked.size(), c.answers.size() + (c.reportsNone ? 1 : 0));
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(asked[i].text, QStringLiteral("工作线有重叠，是否修复！"));
            EXPECT_EQ(asked[i].caption, QStringLiteral("警告"));
            EXPECT_EQ(asked[i].icon, notify::Icon::Question);
            EXPECT_EQ(asked[i].buttons, notify::Buttons::YesNo);
            EXPECT_TRUE(asked[i].topmost);
        }
        if (c.reportsNone) {
            EXPECT_EQ(asked.back().text, QStringLiteral("检查已完成，工作线无重叠!"));
            EXPECT_EQ(asked.back().icon, notify::Icon::Warning);
            EXPECT_TRUE(asked.back().topmost);
        }
        // The repairs of one check are one step of the history.
        EXPECT_EQ(window->snapshots, c.recalculations > 0 ? 1 : 0);
    }
}

// A repair that moves nothing would find the same overlap again: the check ends. D
// is on row 0 but still laid out on row 1, so the drop point lies within half a row
// of its line.
TEST_F(PertfmChecksTest, AnOverlapRepairThatMovesNothingEndsTheCheck)
{
    Tedge *d = workNamed(QStringLiteral("D"));
    d->SetRow(0);
    ASSERT_EQ(doc().FindOverlappingWork(), d);
    answerAndWatchSelection({notify::Answer::Yes, notify::Answer::Yes});
    choose("chkWorklinepopm");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, QStringLiteral("工作线有重叠，是否修复！"));
    EXPECT_EQ(d->GetRow(), 0);
    EXPECT_EQ(window->recalculations, 1);
}

// ---- redundant relations ----

// E5, E6 and E7 made dummies of the chain: each is its start node's only outgoing work.
TEST_F(PertfmChecksTest, RedundantRelationsAreShownSelectedOneByOneAndYesDeletesOnlyThatOne)
{
    open(1, 10);
    const std::vector<Tedge *> candidates {workNamed(QStringLiteral("E5")), workNamed(QStringLiteral("E6")),
        workNamed(QStringLiteral("E7"))};
    for (Tedge *work : candidates)
        work->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    doc().Refresh();
    doc().WaitForGeometryPass();
    ASSERT_EQ(doc().FindRedundantDummyWorks(), candidates);
    const int secondStartX = int(std::trunc(candidates[1]->GetStartVertex()->GetPosition().x));
    ASSERT_GT(secondStartX, halfWidth());
    ASSERT_LT(secondStartX, hbar()->maximum());
    std::vector<int> scrolledTo;
    QObject::connect(hbar(), &QScrollBar::valueChanged, [&scrolledTo](int value) { scrolledTo.push_back(value); });

    answerAndWatchSelection({notify::Answer::No, notify::Answer::Yes});
    choose("chkLogpopm");

    ASSERT_EQ(asked.size(), 2u);
    for (const notify::Message &question : asked) {
        EXPECT_EQ(question.text, QStringLiteral("有多余逻辑关系，是否修复！"));
        EXPECT_EQ(question.caption, QStringLiteral("警告"));
        EXPECT_EQ(question.icon, notify::Icon::Question);
        EXPECT_EQ(question.buttons, notify::Buttons::YesNoCancel);
    }
    EXPECT_EQ(selectedAtBox, (std::vector<std::vector<Tedge *>> {{candidates[0]}, {candidates[1]}}));
    // Not centred: the view starts at the start node of the relation asked about.
    ASSERT_FALSE(scrolledTo.empty());
    EXPECT_EQ(scrolledTo.back(), secondStartX);
    EXPECT_NE(workNamed(QStringLiteral("E5")), nullptr);
    EXPECT_EQ(workNamed(QStringLiteral("E6")), nullptr);
    EXPECT_NE(workNamed(QStringLiteral("E7")), nullptr);
    EXPECT_TRUE(doc().GetNetworkSelection().empty());
    EXPECT_EQ(window->snapshots, 1);
}

// B and C made dummies: B is its end node's only incoming work, C its start node's
// only outgoing one.
TEST_F(PertfmChecksTest, CancelEndsTheRedundantRelationCheckAndNoneFoundIsReported)
{
    for (const char *name : {"B", "C"})
        workNamed(QString::fromUtf8(name))->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    ASSERT_EQ(doc().FindRedundantDummyWorks().size(), 2u);
    answerAndWatchSelection({notify::Answer::Cancel});
    choose("chkLogpopm");
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_NE(workNamed(QStringLiteral("B")), nullptr);
    EXPECT_NE(workNamed(QStringLiteral("C")), nullptr);

    for (const char *name : {"B", "C"})
        workNamed(QString::fromUtf8(name))->GetWorkData()->SetKindText(QStringLiteral("实工作"));
    choose("chkLogpopm");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().text, QStringLiteral("检查已完成，无多余逻辑关系!"));
    EXPECT_EQ(asked.back().icon, notify::Icon::Warning);
}

// The program's own checks on the small project: D on row 1 alone, then moved onto
// row 0 over B and C, then turned into a dummy that B and C already imply.
TEST_F(PertfmChecksTest, TheProgramsChecksFindTheRealOverlapAndRedundantRelation)
{
    Tedge *d = workNamed(QStringLiteral("D"));
    answerAndWatchSelection({notify::Answer::Ok, notify::Answer::Ok, notify::Answer::No, notify::Answer::Yes});
    choose("chkWorklinepopm");
    choose("chkLogpopm");
    d->SetRow(0);
    choose("chkWorklinepopm");
    d->SetRow(1);
    d->GetWorkData()->SetKindText(QStringLiteral("虚工作"));
    choose("chkLogpopm");

    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].text, QStringLiteral("检查已完成，工作线无重叠!"));
    EXPECT_EQ(asked[1].text, QStringLiteral("检查已完成，无多余逻辑关系!"));
    EXPECT_EQ(asked[2].text, QStringLiteral("工作线有重叠，是否修复！"));
    EXPECT_EQ(asked[3].text, QStringLiteral("有多余逻辑关系，是否修复！"));
    EXPECT_EQ(selectedAtBox[3], std::vector<Tedge *> {d});
    EXPECT_EQ(workNamed(QStringLiteral("D")), nullptr);
    EXPECT_NE(workNamed(QStringLiteral("B")), nullptr);
}

// ---- moving the selected works to a date ----

TEST_F(PertfmChecksTest, MovingNeedsSelectedWorksThatTouchNoOtherWork)
{
    answerModals(notify::Answer::Cancel);
    choose("popMoveNodetime");
    doc().SetNetworkSelection({workNamed(QStringLiteral("B"))});
    choose("popMoveNodetime");
    expectMessages(Names({"没有发现选择的工作！", "选择的工作与其它工作有链接，不能平移！"}), QStringLiteral("提示"),
        notify::Icon::Warning);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PertfmChecksTest, TheSelectedWorksMoveToTheChosenDateAsOneStep)
{
    Tedge *a = workNamed(QStringLiteral("A"));
    doc().SetNetworkSelection(
        {a, workNamed(QStringLiteral("B")), workNamed(QStringLiteral("C")), workNamed(QStringLiteral("D"))});
    QDate shown;
    AnswerDateDialog(QDate(2024, 3, 11), &shown);
    choose("popMoveNodetime");
    EXPECT_EQ(shown, QDate(2024, 3, 1));
    EXPECT_EQ(DateOf(a->GetStartDate(doc().GetCalendar())), QDate(2024, 3, 11));
    EXPECT_EQ(DateOf(workNamed(QStringLiteral("C"))->GetStartDate(doc().GetCalendar())), QDate(2024, 3, 16));
    EXPECT_EQ(window->refreshes, 1);
    EXPECT_EQ(window->snapshots, 1);
}

TEST_F(PertfmChecksTest, WorksOfASubPlanWhoseOwnerRefusesTheNewSpanStayWhereTheyWere)
{
    // B (days 3 to 5) holds Y over its two days and X on its second day, apart.
    Tedge *b = workNamed(QStringLiteral("B"));
    Tedge *y = AddSubplanWork(doc(), *b, QStringLiteral("Y"), 0, 2);
    Tedge *x = AddSubplanWork(doc(), *b, QStringLiteral("X"), 1, 1);
    doc().Refresh();
    doc().WaitForGeometryPass();
    ASSERT_EQ(x->GetOwner(), b);
    const auto dateIn = [b](const Tedge *work) { return DateOf(work->GetStartDate(b->GetSubplan()->GetCalendar())); };
    ASSERT_EQ(dateIn(y), QDate(2024, 3, 4));
    ASSERT_EQ(dateIn(x), QDate(2024, 3, 5));
    const double ownerStart = b->GetStartDay();
    const double ownerDuration = b->GetDuration();
    doc().SetNetworkSelection({x});

    // Before the owner's start node: the owner cannot start there.
    QDate shown;
    AnswerDateDialog(QDate(2024, 3, 2), &shown);
    choose("popMoveNodetime");

    EXPECT_EQ(shown, QDate(2024, 3, 5));
    EXPECT_EQ(dateIn(x), QDate(2024, 3, 5));
    EXPECT_EQ(dateIn(y), QDate(2024, 3, 4));
    EXPECT_DOUBLE_EQ(b->GetStartDay(), ownerStart);
    EXPECT_DOUBLE_EQ(b->GetDuration(), ownerDuration);
    EXPECT_EQ(window->snapshots, 0);
}
