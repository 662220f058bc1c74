/*
 * Tries the segment, insert and grouping tools, and pasting over a work, with real mouse events on
 * the sample's network. Most tests first pick their works with TouchingPair, which finds two
 * neighbours that a dragged band can select by itself, and then drag, click or double-click at
 * points worked out from those works. Messages are answered through the recorder and dialogs
 * through the modal sink, which either gives an answer at once or lets the dialog open for a
 * handler to inspect. Answers and sinks must be set before the mouse event that needs them.
 */
#include "app/PertfmPopup.h"
#include "dialogs/work/Fenduanfm.h"
#include "dialogs/work/Workfenzufm.h"
#include "network/Edge.h"
#include "network/Vertex.h"
#include "support/SampleNetworkInTheProgram.h"
#include "tools/ImportCmd.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>

#include <optional>

namespace {

// The segment and insert tools in the sample's time-scaled network.
class SegmentAndInsertToolsInTheProgram : public SampleNetworkInTheProgram
{
protected:
    // The middle of the work's line, in world points.
    static TPosition2D LineMiddle(const Tedge &work, const Tpertgra &document)
    {
        // Midway between the two end nodes, at the height of the work's own row: nodes at x 100
        // and 300 give x 200.
        const double left = work.GetStartVertex()->GetPosition().x;
        const double right = work.GetEndVertex()->GetPosition().x;
        return TPosition2D((left + right) / 2.0, work.GetRowY(document));
    }

    // Two plain works of one row, the second leaving the first's end node, that a band
    // between the middles of their lines selects alone; in view.
    std::optional<std::pair<Tedge *, Tedge *>> TouchingPair()
    {
        // Tries each plain work with every plain work leaving its end node in the same row, and
        // returns the first pair that passes. The result is empty if none does, so callers assert
        // on it. The selection is used for the trial and cleared, so one made earlier is lost.
        std::vector<Tedge *> works;
        Document().CollectEdges(works);
        // Keeps 20 pixels away from each viewport edge, so both ends of the band can be reached by
        // the mouse without scrolling.
        const QRect visible = project->GetScrollBox()->viewport()->rect().adjusted(20, 20, -20, -20);
        for (Tedge *first : works) {
            if (!first->IsPlainUnsegmented())
                continue;
            for (Tedge *second = first->GetEndVertex()->GetFirstOutEdge(); second; second = second->GetNextOutEdge()) {
                if (!second->IsPlainUnsegmented() || second->GetRow() != first->GetRow())
                    continue;
                const auto [from, to] = Band(*first, *second);
                // The band is tried out on the document itself: a count other than two means that
                // it missed one of the pair or caught a further work.
                Document().SelectWorksInRect(from, to);
                const bool alone = Document().GetSelectedWorks().size() == 2;
                Document().ClearSelection();
                if (alone && visible.contains(OnScreen(from)) && visible.contains(OnScreen(to)))
                    return std::make_pair(first, second);
            }
        }
        return std::nullopt;
    }

    // As the platform sends it: the first click, then the double click and its release.
    void DoubleClickOnPaintBox(const QPoint &at) const
    {
        QWidget *paintBox = project->GetPaintBox();
        QTest::mouseMove(paintBox, at);
        QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The band's height comes from the first work's row alone, which is enough because the pair
    // shares it. Middles at x 200 and 400 in a row at y 50 give (200, 40) to (400, 60).
    std::pair<TPosition2D, TPosition2D> Band(const Tedge &first, const Tedge &second) const
    {
        const double y = first.GetRowY(Document());
        return {TPosition2D(LineMiddle(first, Document()).x, y - 10), TPosition2D(LineMiddle(second, Document()).x, y + 10)};
    }
};

} // namespace

TEST_F(SegmentAndInsertToolsInTheProgram, ABandRoundTwoTouchingWorksJoinsThemIntoOneSegmentedWorkOnYes)
{
    // The tool is chosen before the pair is looked for, and its id confirms that the button really
    // switched to the segment tool.
    Window().PressAndClick(Button("fenduanbut"));
    ASSERT_NE(Window().GetCurrentTool(), nullptr);
    ASSERT_EQ(Window().GetCurrentTool()->GetId(), 29);
    const auto pair = TouchingPair();
    ASSERT_TRUE(pair);
    auto [earlier, later] = *pair;
    const auto [from, to] = Band(*earlier, *later);
    Document().SetModified(false);

    // The question comes up while the drag below is handled, so the answer must already be
    // waiting.
    messages.answerWith(notify::Answer::Yes);
    DragOnPaintBox(from, to);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("是否组合为分段工作？"));
    // Joining links the works instead of merging them: the earlier points to the later as its next
    // segment, the later knows that it continues one, and the node they share loses its date
    // label.
    EXPECT_EQ(earlier->GetNextSegment(), later);
    EXPECT_TRUE(later->ContinuesSegment());
    EXPECT_TRUE(earlier->GetEndVertex()->HasNoDateLabel());
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(SegmentAndInsertToolsInTheProgram, CopiedWorksPastedOverAnotherWorkReplaceIt)
{
    const auto pair = TouchingPair();
    ASSERT_TRUE(pair);
    auto [copied, replaced] = *pair;
    const QString copiedName = copied->GetWorkName();
    const QString replacedName = replaced->GetWorkName();
    // The counts at the end tell the works apart by name, so the two names must differ.
    ASSERT_NE(copiedName, replacedName);
    Document().SetSelection({copied});
    project->GetPopup().GetItem(QStringLiteral("CopyPopmenu"))->trigger();
    ASSERT_NE(Window().GetClipboardDocument(), nullptr);

    // The import dialog keeps the clipboard chosen and is confirmed.
    notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
        dialogs.push_back(name);
        return notify::Answer::Ok;
    });
    const QPoint onReplaced = OnScreen(LineMiddle(*replaced, Document()));
    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, onReplaced);
    // The right click lands on the work to be replaced and brings up the popup menu. The menu is
    // hidden again and its item triggered directly, so no menu is left open.
    QTest::mouseClick(paintBox, Qt::RightButton, Qt::NoModifier, onReplaced);
    project->GetPopupMenu()->hide();
    // Set only now, for the replacement question raised by the paste.
    messages.answerWith(notify::Answer::Yes);
    project->GetPopup().GetItem(QStringLiteral("inpopmenu"))->trigger();

    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("TfmImport")});
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要替换“") + replacedName + QStringLiteral("”吗?"));
    std::vector<Tedge *> works;
    Document().CollectEdges(works);
    const auto named = [&works](const QString &name) {
        return std::count_if(works.begin(), works.end(), [&name](const Tedge *w) { return w->GetWorkName() == name; });
    };
    EXPECT_EQ(named(replacedName), 0);
    // Two works carry the copied name: the original and the one that took the replaced work's
    // place.
    EXPECT_EQ(named(copiedName), 2);
}

TEST_F(SegmentAndInsertToolsInTheProgram, TheInsertButtonsToolAsksForAFileOnADoubleClickOnEmptySpace)
{
    Window().PressToolButton(28);
    ASSERT_NE(dynamic_cast<TimportCmd *>(Window().GetCurrentTool()), nullptr);
    const std::size_t before = Document().GetWorkCount();
    QWidget *paintBox = project->GetPaintBox();
    // A spot 30 pixels in from the bottom right corner. The assertion after it makes sure that no
    // work lies there, since the test is about empty space.
    const QPoint empty(paintBox->width() - 30, paintBox->height() - 30);
    ASSERT_EQ(Document().GetWorkAtPoint(project->ScreenToWorld(TPosition2D(empty.x(), empty.y()))), nullptr);
    DoubleClickOnPaintBox(empty);
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("TfmImport")});
    // The dialog was asked for but nothing was imported, so the number of works must not change.
    EXPECT_EQ(std::size_t(Document().GetWorkCount()), before);
}

TEST_F(SegmentAndInsertToolsInTheProgram, TheGroupingToolOpensWorkGroupingOnTheBandsWorks)
{
    Window().PressAndClick(Button("fenzubut"));
    const auto pair = TouchingPair();
    ASSERT_TRUE(pair);
    const auto [from, to] = Band(*pair->first, *pair->second);
    // Each starting value is the opposite of what is expected, so a handler that never ran would
    // fail the checks.
    int listed = -1;
    bool customPageShown = true;
    bool namesShown = false;
    bool selectionPageActive = false;
    // The inner handler is armed first, and then show() opens the dialog for real. Its result is
    // passed on, so the tool sees the rejection as its answer.
    notify::setModalSink([&](const QString &name, const notify::ModalShow &show) {
        dialogs.push_back(name);
        AnswerNextModal([&](QWidget *modal) {
            auto *grouping = dynamic_cast<Tworkfenzufm *>(modal);
            ASSERT_NE(grouping, nullptr);
            QTabWidget *pages = grouping->PageControl();
            customPageShown = pages->isTabVisible(pages->indexOf(grouping->CustomInfoPage()));
            namesShown = grouping->ShowGroupNameBox()->isChecked();
            selectionPageActive = pages->currentWidget() == grouping->SelectionPage();
            listed = grouping->findChild<QTreeWidget *>()->topLevelItemCount();
            grouping->reject();
        });
        return show();
    });
    DragOnPaintBox(from, to);
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("Tworkfenzufm")});
    EXPECT_FALSE(customPageShown);
    EXPECT_TRUE(namesShown);
    EXPECT_TRUE(selectionPageActive);
    // The list holds the two works of the band and no others.
    EXPECT_EQ(listed, 2);
}

TEST_F(SegmentAndInsertToolsInTheProgram, ADoubleClickWithTheSegmentToolOpensTheSplitDialogOnTheWork)
{
    Window().PressAndClick(Button("fenduanbut"));
    const auto pair = TouchingPair();
    ASSERT_TRUE(pair);
    Tedge *work = pair->first;
    // Starts at a value other than the expected 'a', so the check fails if the dialog never
    // opened.
    char mode = 0;
    notify::setModalSink([&](const QString &name, const notify::ModalShow &show) {
        dialogs.push_back(name);
        AnswerNextModal([&](QWidget *modal) {
            auto *split = dynamic_cast<Tfenduanfm *>(modal);
            ASSERT_NE(split, nullptr);
            mode = split->Mode();
            split->grab().save(QStringLiteral("/tmp/t14seg_split_in_program.png"));
            split->reject();
        });
        return show();
    });
    const QPoint on = OnScreen(LineMiddle(*work, Document()));
    DoubleClickOnPaintBox(on);
    EXPECT_EQ(dialogs, std::vector<QString> {QStringLiteral("Tfenduanfm")});
    EXPECT_EQ(mode, 'a');
    // The handler rejected the dialog, so the work must still be unsegmented.
    EXPECT_EQ(work->GetNextSegment(), nullptr);
}
