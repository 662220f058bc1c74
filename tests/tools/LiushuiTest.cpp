/*
 * Plays mouse gestures on the flow tool over a small laid-out network and judges them by four
 * things: the tool's result, the works left selected, the dialogs asked for and the messages
 * recorded. The fixture builds and lays out the network first, because the band corners are
 * computed from laid-out lines. It then installs a modal sink that logs a dialog's name and
 * returns the answer the test has set, so no real dialog has to be answered. One tool and one
 * message recorder serve a whole test, so what an earlier gesture leaves behind counts for the
 * next.
 */
#include "tools/LaidOutNetwork.h"

#include "support/NotifyRecorder.h"
#include "tools/Liushui.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// A chain A, B, C on row 0 and D branching off after A on row 2; the flow tool over
// them, its dialog answered as the test says.
class FlowTool : public LaidOutNetwork
{
protected:
    void SetUp() override
    {
        // Node times and durations agree: A runs 0 to 4, B 4 to 7, C 7 to 9 and D 4 to 6. A is
        // followed by both B and D, which makes the branch.
        Tvertex *n0 = Node(0, 0);
        Tvertex *n1 = Node(4, 0);
        Tvertex *n2 = Node(7, 0);
        Tvertex *n3 = Node(9, 0);
        a = Work(n0, n1, 4, 0, QStringLiteral("A"));
        b = Work(n1, n2, 3, 0, QStringLiteral("B"));
        c = Work(n2, n3, 2, 0, QStringLiteral("C"));
        d = Work(n1, Node(6, 2), 2, 2, QStringLiteral("D"));
        Layout();
        // The sink captures the fixture, so TearDown has to replace it before the fixture goes
        // away.
        notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            dialogs.push_back(name);
            return answer;
        });
    }

    void TearDown() override { notify::setModalSink({}); }

    // A rubber band from the start of the first work's line to below the end of the
    // last one's, reaching down to the row.
    std::pair<TPosition2D, TPosition2D> Band(const Tedge &first, const Tedge &last, int lowestRow) const
    {
        // With lowest row 0 the band spans 10 above to 10 below that row and takes in the chain
        // alone; with 2 it reaches below D's row as well.
        return {TPosition2D(StartPart(first).x - 4.0, RowY(0) - 10.0),
            TPosition2D(EndPart(last).x + 4.0, RowY(lowestRow) + 10.0)};
    }

    TToolResult Drag(const TPosition2D &from, const TPosition2D &to, std::int32_t releaseState = Left)
    {
        tool.OnMouseMove(&doc(), 0, from, mode);
        tool.OnMouseDown(&doc(), Left, from, mode);
        tool.OnMouseMove(&doc(), Left, to, mode);
        // The release state is separate from the pressed button, so passing 0 plays a release that
        // does not report the left button.
        return tool.OnMouseUp(&doc(), releaseState, to, mode);
    }

    std::vector<Tedge *> Selected() const { return doc().GetSelectedWorks(); }

    NotifyRecorder messages;
    std::vector<QString> dialogs;
    notify::Answer answer = notify::Answer::Ok;
    Cliushui tool;
    TPertDrawMode mode;
    Tedge *a = nullptr;
    Tedge *b = nullptr;
    Tedge *c = nullptr;
    Tedge *d = nullptr;
};

TEST_F(FlowTool, IsTheProgramsToolOfItsButton)
{
    const auto made = TToolRegistry::Program().CreateForButton(QStringLiteral("liushuibut"));
    ASSERT_NE(dynamic_cast<Cliushui *>(made.get()), nullptr);
    EXPECT_EQ(made->GetId(), 30);
}

TEST_F(FlowTool, ABandAroundASimpleChainOpensTheFlowDialog)
{
    const auto [from, to] = Band(*a, *c, 0);
    for (const notify::Answer given : {notify::Answer::Ok, notify::Answer::Cancel}) {
        answer = given;
        // The log is emptied for each answer, so the comparison below means exactly one dialog per
        // drag.
        dialogs.clear();
        EXPECT_EQ(Drag(from, to), given == notify::Answer::Ok ? TToolResult::Changed : TToolResult::Unchanged);
        EXPECT_EQ(Selected().size(), 3u);
        EXPECT_EQ(dialogs, std::vector<QString> {"Tliushuisetfm"});
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(FlowTool, OneWorkOrABranchingSelectionOpensNoDialog)
{
    const struct
    {
        const char *name;
        const Tedge *first;
        const Tedge *last;
        int lowestRow;
        std::size_t selected;
        bool refused;
    } cases[] = {
        {"OneWork", b, b, 0, 1, false},
        {"Branching", a, b, 2, 3, true},
    };
    // The recorder is not cleared between cases, so the case that expects no message has to run
    // before the one that leaves a warning. The second band takes in A, B and D.
    for (const auto &s : cases) {
        SCOPED_TRACE(s.name);
        const auto [from, to] = Band(*s.first, *s.last, s.lowestRow);
        EXPECT_EQ(Drag(from, to), TToolResult::Unchanged);
        EXPECT_EQ(Selected().size(), s.selected);
        EXPECT_TRUE(dialogs.empty());
        if (s.refused) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.last().text, QStringLiteral("不能生成流水！"));
            EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
            EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

TEST_F(FlowTool, AClickOrAReleaseWithoutTheLeftButtonNeverOpensTheDialog)
{
    const auto [from, to] = Band(*a, *c, 0);
    answer = notify::Answer::Cancel;
    // This drag only builds the selection. Its dialog is logged too, hence the clearing before the
    // gestures under test.
    Drag(from, to);
    ASSERT_EQ(Selected().size(), 3u);
    dialogs.clear();
    // A Ctrl click keeps the chain selected while it waits for its second click.
    const std::int32_t ctrl = Left | TPCStateCmd::Ctrl;
    tool.OnMouseMove(&doc(), 0, to, mode);
    tool.OnMouseDown(&doc(), ctrl, to, mode);
    EXPECT_EQ(tool.OnMouseUp(&doc(), ctrl, to, mode), TToolResult::Unchanged);
    EXPECT_EQ(Selected().size(), 3u);
    // Drops the click that still waits for its partner; otherwise the next press would count as
    // the second one.
    tool.Reset();
    EXPECT_EQ(Drag(from, to, 0), TToolResult::Unchanged);
    EXPECT_EQ(Selected().size(), 3u);
    // With Cancel as the answer an opened dialog would give Unchanged too, so the empty log is
    // what proves that none was shown.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(tool.IsIdle());
    EXPECT_EQ(tool.GetClickCount(), 0);
}

} // namespace
