/*
 * Runs popup commands on selected works, and the settings dialog, in a real project window on the
 * small project, then checks the works, the dialogs, the messages and the window's counters. The
 * order of a selection matters: its first work is the one expanded, or the one whose style or row
 * height the others take. Answers to dialogs are set up with answerModals before the command is
 * chosen, and `dialogs` then lists what came up. Opening another view replaces window and
 * document, so works have to be looked up by name again after it.
 */
#include "PertfmPopupFixture.h"
#include "gantt/Gantt.h"
#include "model/GanttgraStyle.h"
#include "model/Workdata.h"

namespace {

// A sub-plan of two works in a chain under the work.
std::vector<Tedge *> AddSubplan(Tpertgra &document, Tedge &owner)
{
    // Days count from the sub-plan's own start: with nodes at 0, 1 and 2 the first work spans day
    // 0 to 1 and the second day 1 to 2.
    Tpertgra *plan = owner.GetOrCreateSubplan(document);
    std::vector<Tvertex *> nodes;
    for (double time : {0.0, 1.0, 2.0}) {
        auto node = std::make_unique<Tvertex>();
        node->SetTime(time);
        nodes.push_back(plan->AddVertex(std::move(node)));
    }
    std::vector<Tedge *> works;
    for (int i = 0; i < 2; ++i) {
        auto edge = std::make_unique<Tedge>();
        edge->AssignStartDay(i);
        edge->AssignDuration(1);
        works.push_back(plan->LinkEdge(nodes[std::size_t(i)], nodes[std::size_t(i) + 1], std::move(edge)));
    }
    // Sorting, times and numbers come after the last link, so they cover the finished chain.
    plan->SortTopologically();
    plan->ComputeEventTimes();
    plan->ComputeNodeTimes();
    plan->NumberVertices();
    return works;
}

// Reads the style a bar ends up with under the document's Gantt settings, so two works can be
// compared by look and not just by their own records.
TGanttgraStyle BarStyleOf(const Tedge &work, const Tpertgra &document)
{
    TGanttgraStyle style;
    work.GetGanttBarStyle(document.GetGanttSet(), 0, style);
    return style;
}

using PertfmCtrTest = PertfmPopupTest;

} // namespace

TEST_F(PertfmCtrTest, ExpandingTheSelectedWorksExpandsOnlyTheFirstAndItsSubPlan)
{
    Tedge *b = workNamed(QStringLiteral("B"));
    const std::vector<Tedge *> children = AddSubplan(doc(), *b);
    // All works start collapsed, so a 1 found below can only come from the command.
    doc().SetAllWorksExpanded(0);
    doc().SetNetworkSelection({b, workNamed(QStringLiteral("A")), workNamed(QStringLiteral("C"))});
    choose("mniN5");
    EXPECT_EQ(b->GetExpanded(), 1);
    for (const Tedge *child : children)
        EXPECT_EQ(child->GetExpanded(), 1);
    EXPECT_EQ(workNamed(QStringLiteral("A"))->GetExpanded(), 0);
    EXPECT_EQ(workNamed(QStringLiteral("C"))->GetExpanded(), 0);
    EXPECT_EQ(window->refreshes, 1);

    choose("mniN3");
    EXPECT_EQ(b->GetExpanded(), 0);
    for (const Tedge *child : children)
        EXPECT_EQ(child->GetExpanded(), 0);
    // The outline is saved with the project: each command is a step.
    EXPECT_EQ(window->snapshots, 2);
}

TEST_F(PertfmCtrTest, TheCommandsOnSelectedWorksWarnWhenNoneIsSelectedAndOpenNoDialog)
{
    // The prepared answer would close a dialog opened by mistake and leave its name in `dialogs`.
    answerModals(notify::Answer::Ok);
    for (const char *name : {"pmGanttRow", "popmCusWorkStyle", "mniN3", "mniN5"})
        choose(name);
    expectMessages(std::vector<QString>(4, QStringLiteral("没有发现选择的工作！")), QStringLiteral("提示"),
        notify::Icon::Warning);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(window->refreshes + window->recalculations, 0);
}

TEST_F(PertfmCtrTest, TheCustomStyleOfTheFirstSelectedWorkGoesToEverySelectedWork)
{
    // In the Gantt view: the bar style of the critical C, with the own-style flag.
    open(0);
    // C lies on the longest path, 3 + 2 + 4 = 9 days, while D needs 1 of the 6 days between its
    // nodes. Their bars differ at first, so equal styles afterwards prove a transfer.
    Tedge *c = workNamed(QStringLiteral("C"));
    Tedge *d = workNamed(QStringLiteral("D"));
    ASSERT_TRUE(c->IsCritical());
    ASSERT_FALSE(d->IsCritical());
    ASSERT_FALSE(BarStyleOf(*c, doc()).IsEqual(BarStyleOf(*d, doc())));
    doc().GetGantt().AddToSelection(c);
    doc().GetGantt().AddToSelection(d);
    answerModals(notify::Answer::Ok);
    choose("popmCusWorkStyle");
    EXPECT_EQ(dialogs, Names({"TfmGanttStyleSet"}));
    EXPECT_TRUE(c->GetWorkData()->HasCustomGanttStyle());
    EXPECT_TRUE(d->GetWorkData()->HasCustomGanttStyle());
    EXPECT_TRUE(BarStyleOf(*d, doc()).IsEqual(BarStyleOf(*c, doc())));
    EXPECT_EQ(window->refreshes, 1);

    // In a network view: the first work's line style.
    open(1);
    // The second open built a new project; `c` and the old `d` belong to the replaced one, hence
    // the new lookups.
    Tedge *a = workNamed(QStringLiteral("A"));
    d = workNamed(QStringLiteral("D"));
    TPertWorkStyle red;
    red.customColor = true;
    red.color = 0x0000FF;
    a->GetWorkData()->SetWorkStyle(red);
    doc().SetNetworkSelection({a, d});
    choose("popmCusWorkStyle");
    TPertWorkStyle taken;
    d->GetWorkData()->GetWorkStyle(taken);
    EXPECT_TRUE(taken.customColor);
    EXPECT_EQ(taken.color, 0x0000FF);

    // The single-code view has no style dialog.
    doc().SetViewMode(TViewMode::SingleCodeNetwork);
    // Names from the earlier parts are dropped, so an empty list speaks for this command alone.
    dialogs.clear();
    choose("popmCusWorkStyle");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PertfmCtrTest, TheRowHeightOfTheFirstSelectedWorkGoesToEverySelectedWorkOnOk)
{
    Tedge *a = workNamed(QStringLiteral("A"));
    Tedge *d = workNamed(QStringLiteral("D"));
    doc().SetNetworkSelection({a, d});
    // The dialog writes the height into the first work's record.
    answerModals(notify::Answer::Cancel, [a](const QString &) { a->SetGanttRowHeight(31.0); });
    choose("pmGanttRow");
    EXPECT_NE(d->GetGanttRowHeight(), 31.0);
    EXPECT_EQ(window->recalculations, 0);

    // A height other than 31, so that 40 on D cannot stem from the cancelled round.
    answerModals(notify::Answer::Ok, [a](const QString &) { a->SetGanttRowHeight(40.0); });
    choose("pmGanttRow");
    EXPECT_EQ(dialogs, Names({"TfmGanttRow", "TfmGanttRow"}));
    EXPECT_DOUBLE_EQ(d->GetGanttRowHeight(), 40.0);
    EXPECT_EQ(window->recalculations, 1);
}

TEST_F(PertfmCtrTest, TheSettingsDialogRefreshesAndAnswersTrueOnlyWhenConfirmed)
{
    const struct
    {
        notify::Answer answer;
        bool confirmed;
        int refreshes;
    } cases[] = {{notify::Answer::Cancel, false, 0}, {notify::Answer::Ok, true, 1}};
    for (const auto &c : cases) {
        window->refreshes = 0;
        dialogs.clear();
        answerModals(c.answer);
        // The paint counter runs on across cases, so it is compared with its value just before the
        // call.
        const std::int32_t paints = PaintCounter;
        EXPECT_EQ(window->GetController().OpenSettingsDialog(window.get(), QLatin1Char('t')), c.confirmed);
        EXPECT_EQ(dialogs, Names({"Tpertsetfm:t"}));
        EXPECT_EQ(window->refreshes, c.refreshes);
        EXPECT_EQ(PaintCounter != paints, c.confirmed);
    }
    EXPECT_FALSE(window->GetController().OpenSettingsDialog(nullptr, QLatin1Char('n')));
}
