/*
 * Links two works by dragging with the add tool in the single-code view of the running program,
 * then checks the network and the boxes drawn from it. The fixture switches the view and waits for
 * its geometry. The test then picks two unrelated works, drags from one box centre to the other
 * and looks the boxes up again.
 */
#include "foundation/LcDrawConvert.h"
#include "network/AovPert.h"
#include "network/Edge.h"
#include "support/SampleNetworkInTheProgram.h"
#include "tools/AovPertTools.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The sample in the single-code view of a shown main window; start-time questions
// are answered Yes.
class SingleCodeInTheProgram : public SampleNetworkInTheProgram
{
protected:
    void SetUp() override
    {
        SampleNetworkInTheProgram::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so this one has to stop by
        // itself.
        if (HasFatalFailure())
            return;
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand.
        QComboBox *views = Window().GetViewCombo();
        views->setCurrentIndex(3);
        emit views->activated(3);
        ASSERT_EQ(Document().GetViewMode(), TViewMode::SingleCodeNetwork);
        ASSERT_TRUE(Document().WaitForGeometryPass());
        for (int i = 0; i < 4; ++i)
            messages.answerWith(notify::Answer::Yes);
    }

    // Look a box up again after each change of the network, as the boxes are then remade and an
    // earlier pointer no longer holds.
    const TAovVertex *BoxOf(const Tedge *work) const
    {
        return TAovPert::FindVertexOfWork(Document().GetAovPert().GetBoxes(), work->GetWorkData());
    }

    // Box centres are in millimetres and the mouse works in pixels. The work must have a box,
    // since the result of BoxOf is used unchecked.
    TPosition2D Centre(const Tedge *work) const
    {
        double x = 0.0;
        double y = 0.0;
        BoxOf(work)->GetCenter(x, y);
        return TPosition2D(MmToScreenPixels(x), MmToScreenPixels(y));
    }
};

} // namespace

TEST_F(SingleCodeInTheProgram, TheAddToolDraggedFromBoxToBoxLinksThemAndTheBoxesShowIt)
{
    Button("addbut")->click();
    ASSERT_NE(dynamic_cast<TAddAovWorkCmd *>(Window().GetCurrentTool()), nullptr);
    Tedge *a = nullptr;
    Tedge *b = nullptr;
    // Takes the first pair of different plain works where neither precedes the other, so the new
    // link is neither already there nor closes a loop. Once a is set, later pairs are passed over.
    for (const auto &first : Document().GetAovPert().GetBoxes())
        for (const auto &second : Document().GetAovPert().GetBoxes()) {
            Tedge *x = Document().FindEdgeByWorkData(first->GetWork());
            Tedge *y = Document().FindEdgeByWorkData(second->GetWork());
            if (!a && x && y && x != y && x->IsPlainKind() && y->IsPlainKind() && !x->Precedes(*y)
                && !y->Precedes(*x)) {
                a = x;
                b = y;
            }
        }
    ASSERT_NE(a, nullptr);
    // Makes sure that the drag will start on the intended work.
    ASSERT_EQ(Document().GetWorkAtPoint(Centre(a)), a);

    DragOnPaintBox(Centre(a), Centre(b));

    EXPECT_TRUE(a->Precedes(*b));
    EXPECT_TRUE(dialogs.empty());
    // The boxes were made again from the network: A's box now leads to B's.
    const TAovVertex *boxOfA = BoxOf(a);
    const TAovVertex *boxOfB = BoxOf(b);
    ASSERT_NE(boxOfA, nullptr);
    ASSERT_NE(boxOfB, nullptr);
    const auto &links = boxOfA->GetLinks();
    EXPECT_TRUE(std::any_of(links.begin(), links.end(), [boxOfB](const TAovLink &link) { return link.target == boxOfB; }));
    EXPECT_GT(boxOfB->GetPredecessorCount(), 0);
}
