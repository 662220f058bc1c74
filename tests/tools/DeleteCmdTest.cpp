/*
 * Checks the delete tool on the time-scaled network: which gesture leads to which question, and
 * what is gone afterwards. A band over one work or a double click on an end line opens the delete
 * dialog, while a band over several works asks a yes/no question instead. RecordingDeleteDialog
 * keeps the requests and on Ok applies the ticked boxes to the document, so a test can follow a
 * gesture through to the network. The fixture loads view 1 and gives the dialog to the tool before
 * each test; tests then use Band, send single mouse events or call ConfirmDeleteWork directly.
 */
#include "tools/SampleDocument.h"

#include "foundation/LcDrawConvert.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"
#include "tools/DeleteCmd.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The delete dialog: records what it was opened with, gives the answer set for it
// and on OK carries out the boxes as they were ticked.
class RecordingDeleteDialog : public TToolDialogs
{
public:
    notify::Answer DeleteWork(const TDeleteDialogRequest &request) override
    {
        // Recorded before the choice is applied. After an Ok that deletes the work, the pointer
        // kept here is good for comparing only.
        requests.push_back(request);
        if (answer == notify::Answer::Ok)
            TDeleteCmd::ApplyDeleteChoice(*request.document, request.work, request.choice);
        return answer;
    }

    std::vector<TDeleteDialogRequest> requests;
    // Cancel is the default, so a test has to ask for Ok explicitly before the dialog changes the
    // document.
    notify::Answer answer = notify::Answer::Cancel;
};

// The delete tool on the sample project's time-scaled network.
class DeleteTool : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(1);
        tool.SetDialogs(dialogs);
    }

    // Gives the work of the latest request, or null if no dialog was opened; tests use the null to
    // show that none was.
    Tedge *DialogWork() const { return dialogs.requests.empty() ? nullptr : dialogs.requests.back().work; }
    std::optional<TDeleteChoice> DialogChoice() const
    {
        if (dialogs.requests.empty())
            return std::nullopt;
        return dialogs.requests.back().choice;
    }

    std::vector<Tedge *> Works() const { return workbands::Works(doc); }

    // Compares pointers and never looks into the work, so it can be asked about a work that has
    // already been deleted.
    bool Holds(const Tedge *work) const
    {
        const std::vector<Tedge *> works = Works();
        return std::find(works.begin(), works.end(), work) != works.end();
    }

    // A point on the middle of the work's front (8, 9) or back (10, 11) leg where
    // the end-line test finds that very leg and no work lies under the point.
    std::optional<TPosition2D> LegPoint(const Tedge &work, int first, const QString &token) const
    {
        const TPosition2D a = work.GetGeometry().point(first);
        const TPosition2D b = work.GetGeometry().point(first + 1);
        // The ends are in millimetres. A leg whose ends differ by less than 4 in height is
        // skipped, for example y = 20 and y = 23.5.
        if (std::fabs(a.y - b.y) < 4.0)
            return std::nullopt;
        TPosition2D mid(MmToScreenPixels((a.x + b.x) / 2.0), MmToScreenPixels((a.y + b.y) / 2.0));
        // The lookup gets a copy, so the point returned stays the exact middle whatever the call
        // does to its argument.
        TPosition2D probe = mid;
        QString found;
        // All three must hold: the line found belongs to this work, it is the leg asked for, and
        // no work lies there. Otherwise the double click could reach another target than the test
        // means.
        if (doc.GetWorkEndLineAtPoint(probe, found) != &work || found != token || doc.GetWorkAtPoint(mid))
            return std::nullopt;
        return mid;
    }

    // The first work with a leg of that kind, and the point on it.
    Tedge *WorkWithLeg(int first, const QString &token, TPosition2D &point, bool dummy) const
    {
        // Works of the other kind, dummy or not, are passed over. The point is written only when a
        // work is returned.
        for (Tedge *work : Works())
            if (work->IsDummy() == dummy)
                if (const auto at = LegPoint(*work, first, token)) {
                    point = *at;
                    return work;
                }
        return nullptr;
    }

    void Band(const Tedge &first, const Tedge &last)
    {
        // One work given as both first and last yields a band around that work alone; two works
        // yield one that spans both.
        const auto [from, to] = workbands::Over(first, last);
        tool.OnMouseMove(&doc, 0, from, mode);
        // The press must start in Select mode, or the drag would not draw a band. If this
        // assertion fails, Band returns early and result stays empty, which equals none of the
        // results the tests expect.
        ASSERT_EQ(tool.GetHitMode(), THitMode::Select);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        result = tool.OnMouseUp(&doc, Left, to, mode);
    }

    NotifyRecorder messages;
    RecordingDeleteDialog dialogs;
    // Declared after dialogs, so it is destroyed first and the dialogs it was given outlive it.
    TDeleteCmd tool;
    std::optional<TToolResult> result;
};

TEST_F(DeleteTool, IsTheProgramsDeleteToolOfTheNetworkViews)
{
    const auto made = TToolRegistry::Program().Create(25);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<TDeleteCmd *>(made.get()), nullptr);
    EXPECT_EQ(made->GetId(), 25);
}

TEST_F(DeleteTool, ABandOverOneWorkOpensTheDialogAndAsksNothing)
{
    // A band over a work with close neighbours would catch several and lead to the question
    // instead of the dialog.
    Tedge *work = workbands::AloneInItsBand(doc);
    ASSERT_NE(work, nullptr);
    Band(*work, *work);
    // Only this work lies in the band when the dialog opened for it.
    ASSERT_EQ(DialogWork(), work);
    EXPECT_EQ(dialogs.requests.back().document, &doc);
    ASSERT_TRUE(DialogChoice().has_value());
    EXPECT_TRUE(DialogChoice()->work);
    EXPECT_FALSE(DialogChoice()->predecessors || DialogChoice()->successors);
    // The dialog answers Cancel by default, so the work has to be still there.
    EXPECT_EQ(result, TToolResult::Unchanged);
    EXPECT_TRUE(Holds(work));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeleteTool, SeveralWorksAskFirstAndNoChangesNothing)
{
    const auto [first, second] = workbands::TwoInARow(doc);
    ASSERT_NE(first, nullptr);
    const int works = doc.GetWorkCount();
    messages.answerWith(notify::Answer::No);

    Band(*first, *second);

    EXPECT_EQ(result, TToolResult::Unchanged);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要删除吗?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Question);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
    EXPECT_EQ(doc.GetWorkCount(), works);
    // No must also clear the selection made by the band, or the works would stay marked for a
    // later command.
    EXPECT_TRUE(doc.GetNetworkSelection().empty());
    EXPECT_EQ(DialogWork(), nullptr);
}

TEST_F(DeleteTool, SeveralWorksGoAfterYes)
{
    const auto [first, second] = workbands::TwoInARow(doc);
    ASSERT_NE(first, nullptr);
    const int works = doc.GetWorkCount();
    messages.answerWith(notify::Answer::Yes);

    Band(*first, *second);

    EXPECT_EQ(result, TToolResult::Changed);
    // Exactly the two works in the band are gone; no others went with them.
    EXPECT_EQ(doc.GetWorkCount(), works - 2);
    EXPECT_FALSE(Holds(first));
    EXPECT_FALSE(Holds(second));
    // Nodes that lost their last work must go too: none may be left without a work.
    for (const auto &node : doc.GetVertices())
        EXPECT_FALSE(node->IsIsolated()) << node->number;
}

TEST_F(DeleteTool, AReleaseOnANodeAtThePressPointSelectsNothing)
{
    const Tvertex *node = nullptr;
    // Where nodes overlap, the lookup at one node's position may return another, so a node is
    // taken only if it is found at its own place. Its position serves as a screen point
    // unconverted, unlike the millimetre points of a work's legs.
    for (const auto &each : doc.GetVertices())
        if (each->IsDrawn() && doc.FindVertexAtPoint(each->GetPosition()) == each.get()) {
            node = each.get();
            break;
        }
    ASSERT_NE(node, nullptr);
    const TPosition2D at = node->GetPosition();
    tool.OnMouseMove(&doc, 0, at, mode);
    // Over a node the tool is in LinkEnd mode, so this press starts no band.
    ASSERT_EQ(tool.GetHitMode(), THitMode::LinkEnd);
    tool.OnMouseDown(&doc, Left, at, mode);

    EXPECT_EQ(tool.OnMouseUp(&doc, Left, at, mode), TToolResult::Unchanged);

    EXPECT_TRUE(doc.GetNetworkSelection().empty());
    EXPECT_EQ(DialogWork(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeleteTool, ADoubleClickOnAnEndLineChecksThatLinesBox)
{
    const struct
    {
        int firstPoint;
        const char *token;
        // A pointer to member names the box each end line should tick, which lets one loop body
        // check both lines.
        bool TDeleteChoice::*box;
    } cases[] = {{8, "front", &TDeleteChoice::predecessors}, {10, "back", &TDeleteChoice::successors}};
    for (const auto &c : cases) {
        TPosition2D at;
        Tedge *work = WorkWithLeg(c.firstPoint, QString::fromLatin1(c.token), at, false);
        ASSERT_NE(work, nullptr) << c.token;
        // DialogWork reads the latest request; without clearing, the second round could pass on
        // the first round's entry.
        dialogs.requests.clear();
        tool.OnMouseDown(&doc, Left, at, mode);

        EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged) << c.token;

        EXPECT_EQ(DialogWork(), work) << c.token;
        ASSERT_TRUE(DialogChoice().has_value());
        EXPECT_TRUE((*DialogChoice()).*c.box) << c.token;
        EXPECT_FALSE(DialogChoice()->work) << c.token;
        // The release that belongs to the double click is still to come. The tool swallows it, so
        // it is not taken for the end of a gesture, and is back to normal afterwards.
        EXPECT_TRUE(tool.IsSwallowing());
        tool.OnMouseUp(&doc, Left, at, mode);
        EXPECT_FALSE(tool.IsSwallowing());
    }
}

TEST_F(DeleteTool, ConfirmingTheFrontBoxCutsTheWorkFromItsPredecessors)
{
    TPosition2D at;
    Tedge *work = WorkWithLeg(8, QStringLiteral("front"), at, false);
    ASSERT_NE(work, nullptr);
    // The start node must carry another work besides this one, otherwise there would be nothing to
    // cut.
    ASSERT_GT(work->GetStartVertex()->GetInDegree() + work->GetStartVertex()->GetOutDegree(), 1);
    dialogs.answer = notify::Answer::Ok;

    EXPECT_TRUE(tool.ConfirmDeleteWork(&doc, work, QStringLiteral("front")));

    EXPECT_TRUE(Holds(work));
    EXPECT_EQ(work->GetStartVertex()->GetInDegree(), 0);
    // The work now starts at a node of its own, with nothing entering it and only this work
    // leaving.
    EXPECT_EQ(work->GetStartVertex()->GetOutDegree(), 1);
}

TEST_F(DeleteTool, ADummyWorkIgnoresTheToken)
{
    Tedge *dummy = nullptr;
    for (Tedge *work : Works())
        if (work->IsDummy()) {
            dummy = work;
            break;
        }
    ASSERT_NE(dummy, nullptr);
    dialogs.answer = notify::Answer::Ok;

    // For an ordinary work "back" would tick the successors box. For a dummy the work itself is
    // ticked, and Ok then removes it.
    EXPECT_TRUE(tool.ConfirmDeleteWork(&doc, dummy, QStringLiteral("back")));

    ASSERT_TRUE(DialogChoice().has_value());
    EXPECT_TRUE(DialogChoice()->work);
    EXPECT_FALSE(DialogChoice()->successors);
    EXPECT_FALSE(Holds(dummy));
}

TEST_F(DeleteTool, WithoutADocumentOrAWorkNothingOpens)
{
    EXPECT_FALSE(tool.ConfirmDeleteWork(nullptr, Works().front(), QString()));
    EXPECT_FALSE(tool.ConfirmDeleteWork(&doc, nullptr, QString()));
    // An empty list returns at once: no question and no dialog.
    EXPECT_EQ(tool.DeleteWorks(doc, {}), TToolResult::Unchanged);
    EXPECT_EQ(DialogWork(), nullptr);
}

TEST_F(DeleteTool, TheProgramsDialogAnswersThroughTheModalLayer)
{
    std::vector<QString> shown;
    notify::setModalSink([&](const QString &name, const notify::ModalShow &) {
        shown.push_back(name);
        return notify::Answer::Cancel;
    });
    // SetDialogs is not called on this tool, so it uses the program's own dialog, which reaches
    // the sink above under its name.
    TDeleteCmd programs;
    const int works = doc.GetWorkCount();

    EXPECT_FALSE(programs.ConfirmDeleteWork(&doc, Works().front(), QString()));

    // The sink holds a reference to the local list shown, so it is taken out before the test ends.
    notify::setModalSink({});
    EXPECT_EQ(shown, (std::vector<QString> {QStringLiteral("TDeletefm")}));
    EXPECT_EQ(doc.GetWorkCount(), works);
}

} // namespace
