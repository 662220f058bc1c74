/*
 * Runs the commands that move works up and down within their level of the Gantt outline and those
 * that shift them a level up or down. A test loads or uses the sample project, selects works by
 * name, calls a command, rebuilds the rows and reads back the names in each level. Questions to
 * the user go to a message recorder, which supplies the prepared answers and keeps the texts for
 * comparison. Cases that change the document load it afresh, as the expected orders start from the
 * unchanged sample.
 */
#include "GanttOutlineFixture.h"

#include "network/PertHeader.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "tools/GanttCmd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString TopLevelQuestion = QStringLiteral("不能升级位于顶层的工作，是否继续?");
const QString LinksQuestion = QStringLiteral("选择的工作存在前后连接关系，继续将会断开，是否继续?");

class OutlineCommands : public GanttOutlineFixture
{
protected:
    // Level down takes the network facade where the other commands take the document, so the
    // wrapper builds one for the call.
    bool LevelDown()
    {
        TPertHeader facade(&doc);
        return TGanttCmd().LevelDown(facade);
    }

    // The run of names lies in the level in this order.
    bool LevelHolds(const QString &parent, const QStringList &run)
    {
        // Joins both lists with a separator and looks for the run as a substring, so the names
        // must be neighbours: "a|b|c" holds "b|c" but not "a|c". An empty parent means the top
        // level.
        return ChildrenOf(parent).join(QLatin1Char('|')).contains(run.join(QLatin1Char('|')));
    }

    NotifyRecorder messages;
};

} // namespace

TEST_F(OutlineCommands, MoveUpAndDownKeepTheOrderOfTheSelectedRowsWithinTheirLevel)
{
    struct Case
    {
        const char *title;
        QStringList selected;
        bool up;
        bool moved;
        QString level;
        QStringList run;
    };
    // In the second case the children start as 垫层, 钢筋, 模板, 混凝土. Moving the first two down puts 模板
    // in front of them, and they keep their own order behind it.
    const Case cases[] = {
        {"two adjacent rows go before the work before the first", {"一层主体结构", "二层主体结构"}, true, true, {},
            {"基础工程", "一层主体结构", "二层主体结构", "基础验收", "三层主体结构"}},
        {"two children go after the work after the last", {"基础垫层", "基础钢筋绑扎"}, false, true, "基础工程",
            {"基础模板支设", "基础垫层", "基础钢筋绑扎", "基础混凝土浇筑"}},
        {"a parent selected with its child moves alone", {"基础工程", "基础垫层"}, true, true, {},
            {"施工准备", "基础工程", "土方开挖", "基础验收"}},
        {"the first top-level work stays", {"施工准备"}, true, false, {}, {"施工准备", "土方开挖"}},
        {"the last top-level work stays", {"塔吊拆除"}, false, false, {}, {"塔吊安装", "塔吊拆除"}},
        {"the first child stays", {"基础垫层"}, true, false, "基础工程", {"基础垫层", "基础钢筋绑扎"}},
        {"the last child stays", {"基础防水"}, false, false, "基础工程", {"基槽回填", "基础防水"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Load(0);
        const QStringList children = ChildrenOf(QStringLiteral("基础工程"));
        Select(c.selected);
        const TGanttCmd command;
        EXPECT_EQ(c.up ? command.MoveUp(doc) : command.MoveDown(doc), c.moved);
        // The rows are rebuilt before the level is read, so the comparison sees the order after
        // the move.
        Rebuild();
        EXPECT_TRUE(LevelHolds(c.level, c.run)) << qPrintable(ChildrenOf(c.level).join(QLatin1Char(' ')));
        // For the top-level cases the children of 基础工程 must be unchanged. This matters when the
        // parent is selected with its first child: the child must not be moved a second time on
        // its own.
        if (c.level.isEmpty()) {
            EXPECT_EQ(ChildrenOf(QStringLiteral("基础工程")), children);
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(OutlineCommands, NothingSelectedOrAnotherViewMovesNothing)
{
    EXPECT_FALSE(TGanttCmd().MoveUp(doc));
    EXPECT_FALSE(TGanttCmd().LevelUp(doc));
    // From here a work is selected, so the refusals come from the view mode and not from an empty
    // selection.
    Select({QStringLiteral("土方开挖")});
    doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    EXPECT_FALSE(TGanttCmd().MoveUp(doc));
    EXPECT_FALSE(LevelDown());
    EXPECT_TRUE(messages.empty());
}

TEST_F(OutlineCommands, LevelUpOfAMiddleChildTakesTheNextChildAlongAndFollowsItsParent)
{
    Select({QStringLiteral("屋面防水层")});
    messages.answerWith(notify::Answer::Yes);
    EXPECT_TRUE(TGanttCmd().LevelUp(doc));
    EXPECT_EQ(SelectedNames(), QStringList {"屋面防水层"});
    Rebuild();
    // Of the three children, the one before the promoted work stays. The one after it becomes a
    // child of the promoted work, which itself lands directly behind its old parent.
    EXPECT_EQ(ChildrenOf(QStringLiteral("屋面工程")), QStringList {"屋面找平层"});
    EXPECT_EQ(TopLevelFrom(QStringLiteral("屋面工程"), 3), (QStringList {"屋面工程", "屋面防水层", "室内装饰"}));
    EXPECT_EQ(ChildrenOf(QStringLiteral("屋面防水层")), QStringList {"屋面保护层"});
    EXPECT_EQ(SelectedNames(), QStringList {"屋面防水层"});
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, LinksQuestion);
}

TEST_F(OutlineCommands, LevelUpOfAFirstChildTakesAllItsSiblingsAndEmptiesTheParent)
{
    Select({QStringLiteral("屋面找平层")});
    EXPECT_TRUE(TGanttCmd().LevelUp(doc));
    Rebuild();
    // With no child left, the parent has no subplan at all rather than an empty one.
    EXPECT_EQ(WorkOf(QStringLiteral("屋面工程"))->GetSubplan(), nullptr);
    EXPECT_EQ(TopLevelFrom(QStringLiteral("屋面工程"), 2), (QStringList {"屋面工程", "屋面找平层"}));
    EXPECT_EQ(ChildrenOf(QStringLiteral("屋面找平层")), (QStringList {"屋面防水层", "屋面保护层"}));
}

TEST_F(OutlineCommands, LevelUpOfAnOnlyChildRemovesTheParentsSubplan)
{
    Select({QStringLiteral("屋面防水层")});
    // Asserted because the rest needs its outcome: the middle child takes the last one along,
    // which leaves 屋面找平层 as the only child.
    ASSERT_TRUE(TGanttCmd().LevelUp(doc));
    Rebuild();
    Select({QStringLiteral("屋面找平层")});
    EXPECT_TRUE(TGanttCmd().LevelUp(doc));
    Rebuild();
    EXPECT_EQ(WorkOf(QStringLiteral("屋面工程"))->GetSubplan(), nullptr);
    // The work promoted last stands first after the parent, ahead of the one promoted before it.
    EXPECT_EQ(TopLevelFrom(QStringLiteral("屋面工程"), 3), (QStringList {"屋面工程", "屋面找平层", "屋面防水层"}));
}

TEST_F(OutlineCommands, TheQuestionsDecideWhatChangesLevel)
{
    struct Case
    {
        const char *title;
        QStringList selected;
        bool up;
        std::vector<notify::Answer> answers;
        QStringList asked;
        bool moved;
    };
    using notify::Answer;
    // The answers are given in the order of the questions, the top-level one first. A No there
    // ends the command, so the question about links is not asked.
    const Case cases[] = {
        {"yes twice promotes the child and skips the top-level work", {"施工准备", "屋面防水层"}, true,
            {Answer::Yes, Answer::Yes}, {TopLevelQuestion, LinksQuestion}, true},
        {"no to the top-level question changes nothing", {"施工准备", "屋面防水层"}, true, {Answer::No},
            {TopLevelQuestion}, false},
        {"no to the links question changes nothing", {"屋面防水层"}, true, {Answer::No}, {LinksQuestion}, false},
        {"level down asks no top-level question", {"土方开挖"}, false, {Answer::No}, {LinksQuestion}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Load(0);
        // A fresh recorder keeps the questions and answers of one case out of the next.
        NotifyRecorder recorder;
        for (const Answer answer : c.answers)
            recorder.answerWith(answer);
        const QStringList top = ChildrenOf();
        Select(c.selected);
        EXPECT_EQ(c.up ? TGanttCmd().LevelUp(doc) : LevelDown(), c.moved);
        QStringList asked;
        for (const notify::Message &message : recorder.messages()) {
            asked << message.text;
            EXPECT_EQ(message.caption, QStringLiteral("提示"));
            EXPECT_EQ(message.icon, notify::Icon::Question);
            EXPECT_EQ(message.buttons, notify::Buttons::YesNo);
        }
        EXPECT_EQ(asked, c.asked);
        Rebuild();
        EXPECT_TRUE(LevelHolds({}, {"施工准备", "土方开挖"}));
        // A promotion leaves 屋面工程 with one child, since the middle child goes and takes the last
        // with it. In the other cases all three remain.
        EXPECT_EQ(ChildrenOf(QStringLiteral("屋面工程")).size(), c.moved ? 1 : 3);
        if (!c.moved) {
            EXPECT_EQ(ChildrenOf(), top);
        }
    }
}

TEST_F(OutlineCommands, LevelDownMakesAWorkAChildOfTheWorkBeforeIt)
{
    Tedge *before = WorkOf(QStringLiteral("施工准备"));
    ASSERT_EQ(before->GetSubplan(), nullptr);
    Select({QStringLiteral("土方开挖")});
    EXPECT_TRUE(LevelDown());
    ASSERT_NE(before->GetSubplan(), nullptr);
    // The subplan made for the first child must have a calendar equal to that of the document.
    EXPECT_TRUE(before->GetSubplan()->GetCalendar().IsEqual(doc.GetCalendar()));
    EXPECT_EQ(SelectedNames(), QStringList {"土方开挖"});
    Rebuild();
    EXPECT_EQ(ChildrenOf(QStringLiteral("施工准备")), QStringList {"土方开挖"});
    EXPECT_EQ(TopLevelFrom(QStringLiteral("施工准备"), 2), (QStringList {"施工准备", "基础工程"}));
}

TEST_F(OutlineCommands, LevelDownCarriesAWholeSubplanAlong)
{
    Select({QStringLiteral("基础工程")});
    EXPECT_TRUE(LevelDown());
    Rebuild();
    EXPECT_EQ(ChildrenOf(QStringLiteral("土方开挖")), QStringList {"基础工程"});
    // The six children stay below 基础工程, which is now itself a child, so the outline is one level
    // deeper here.
    EXPECT_EQ(ChildrenOf(QStringLiteral("基础工程")).size(), 6);
}

TEST_F(OutlineCommands, LevelDownLeavesTheFirstWorkAndAWorkAfterAMilestone)
{
    struct Case
    {
        const char *name;
        const char *before;
    };
    // 施工准备 has no work before it to become its parent. 一层主体结构 has one, but it is a milestone and
    // must not receive a subplan.
    for (const Case c : {Case {"施工准备", nullptr}, Case {"一层主体结构", "基础验收"}}) {
        SCOPED_TRACE(c.name);
        Load(0);
        const QStringList top = ChildrenOf();
        Select({QString::fromUtf8(c.name)});
        EXPECT_FALSE(LevelDown());
        Rebuild();
        EXPECT_EQ(ChildrenOf(), top);
        if (c.before) {
            EXPECT_EQ(WorkOf(QString::fromUtf8(c.before))->GetSubplan(), nullptr);
        }
    }
}
