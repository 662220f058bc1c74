/*
 * Checks which colour a document hands out for a given draw mode. The fixture fills the screen and
 * print blocks with distinct numbers and selects the time-scaled network; the tests then vary the
 * mode's kind, the screen colour switch and the view, and compare each answer with the number of
 * the expected block and place. A last test covers how the relation line flag is stored and read
 * back.
 */
#include "foundation/PertDrawMode.h"
#include "network/Pertgra.h"
#include "network/PertgraTestAccess.h"

#include <gtest/gtest.h>

namespace {

// Each colour place has its own value in each block, so a query that reads the wrong
// block or place shows.
class DocumentColors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TPertShowStyle &screen = doc.PertgraSetRef().ScreenStyle;
        TPertShowStyle &print = doc.PertgraSetRef().PrintStyle;
        screen.CriticalColor = 0x11;
        screen.OrdinaryColor = 0x12;
        screen.FloatLineColor = 0x13;
        screen.MilestoneColor = 0x14;
        screen.NodeNumberColor = 0x15;
        print.CriticalColor = 0x21;
        print.OrdinaryColor = 0x22;
        print.FloatLineColor = 0x23;
        print.MilestoneColor = 0x24;
        print.NodeNumberColor = 0x25;
        // There is one background value, not a screen and print pair; where print colours apply,
        // the tests expect 0xFFFFFF instead.
        doc.PertgraSetRef().ShowStyle.BackColor = 0x33;
        ChangeLook(doc, [&](::pertgra &look) { look.auxiliaryScreenColor = 0x41; });
        ChangeLook(doc, [&](::pertgra &look) { look.auxiliaryPrintColor = 0x42; });
        ChangeLook(doc, [&](::pertgra &look) { look.suspendedScreenColor = 0x51; });
        ChangeLook(doc, [&](::pertgra &look) { look.suspendedPrintColor = 0x52; });
        doc.GetNetworkGrid()->screenColors = {0x61, 0x62, 0x63, 0x64};
        doc.GetNetworkGrid()->printColors = {0x71, 0x72, 0x73, 0x74};
        doc.SetViewMode(TViewMode::TimeScaledNetwork);
    }

    Tpertgra doc;
};

TEST_F(DocumentColors, EachQueryPicksItsBlockByOutputKind)
{
    struct Case
    {
        int kind;
        bool printDisplay;
        std::int32_t blockBase; // 0x10 screen block, 0x20 print block, 0 black
        std::int32_t auxiliary;
        std::int32_t suspended;
        std::int32_t background;
        std::int32_t gridLine;
    };
    // Kind 0 follows the print display switch for the work colours and the background, while its
    // auxiliary, suspended and grid line colours keep the screen values. Kind 1 with the switch
    // off and kind 3 with it on both give black works. Kinds 6 and 9 take the print values
    // although the switch is off.
    for (const Case c : {Case {0, false, 0x10, 0x41, 0x51, 0x33, 0x64}, {0, true, 0x20, 0x41, 0x51, 0xFFFFFF, 0x64},
             {1, false, 0, 0xFF0000, 0xFF0000, 0x33, 0x64}, {3, true, 0, 0xFF0000, 0xFF0000, 0x33, 0x64},
             {6, false, 0x20, 0x42, 0x52, 0xFFFFFF, 0x74}, {9, false, 0x20, 0x42, 0x52, 0xFFFFFF, 0x74}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " print display " << c.printDisplay);
        // The stored flag has the opposite sense: print display is on exactly when
        // ScreenColorsShown is false.
        doc.PertgraSetRef().ShowStyle.ScreenColorsShown = !c.printDisplay;
        EXPECT_EQ(doc.IsPrintColorDisplay(), c.printDisplay);
        TPertDrawMode mode;
        mode.kind = c.kind;
        // With blockBase 0x20, place(3) is 0x23. A base of 0 stands for black in each place, so
        // the offset must not be added to it.
        const auto place = [&](std::int32_t offset) { return c.blockBase ? c.blockBase + offset : 0; };
        EXPECT_EQ(doc.GetCriticalWorkColor(mode), place(1));
        EXPECT_EQ(doc.GetNormalWorkColor(mode), place(2));
        EXPECT_EQ(doc.GetFloatLineColor(mode), place(3));
        EXPECT_EQ(doc.GetMilestoneColor(mode), place(4));
        EXPECT_EQ(doc.GetNodeNumberColor(mode), place(5));
        EXPECT_EQ(doc.GetAuxiliaryWorkColor(mode), c.auxiliary);
        EXPECT_EQ(doc.GetSuspendedWorkColor(mode), c.suspended);
        EXPECT_EQ(doc.GetBackgroundColor(mode), c.background);
        EXPECT_EQ(doc.GetGridLineColor(mode), c.gridLine);
    }
}

TEST_F(DocumentColors, FrameColoursFollowTheirFramesAndTheBorderStaysWithTheNetwork)
{
    TPertDrawMode mode;
    doc.GetGanttGrid()->screenColors = {0x81, 0x82, 0x83, 0x84};
    doc.SetViewMode(TViewMode::Gantt);
    // The border still comes from the network grid although the Gantt view is current; the frame
    // and grid lines switch to the third and fourth values of the Gantt grid.
    EXPECT_EQ(doc.GetBorderColor(mode), 0x61);
    EXPECT_EQ(doc.GetFrameLineColor(mode), 0x83);
    EXPECT_EQ(doc.GetGridLineColor(mode), 0x84);
    mode.kind = 1;
    EXPECT_EQ(doc.GetFrameLineColor(mode), 0);
    mode.kind = 8;
    EXPECT_EQ(doc.GetBorderColor(mode), 0x71);

    doc.PertgraSetRef().Resgra.Line.screenColor = 0xB4B400;
    doc.PertgraSetRef().Resgra.Line.printColor = 0x5;
    // Kind 3, which turns the works black, still gives the curve its own screen colour.
    mode.kind = 3;
    EXPECT_EQ(doc.GetResourceCurveColor(mode), 0xB4B400);
    mode.kind = 7;
    EXPECT_EQ(doc.GetResourceCurveColor(mode), 0x5);
}

TEST(DocumentSettings, RelationLinesStoreOneForAnyNonZeroValue)
{
    Tpertgra doc;
    doc.SetRelationLinesShown(0);
    EXPECT_FALSE(doc.IsRelationLinesShown());
    // The setter has to fold 7 into 1, because the query accepts the value 1 alone and would take
    // other stored numbers for hidden.
    doc.SetRelationLinesShown(7);
    EXPECT_EQ(doc.GetGanttSet().ShowRelationLines, 1);
    EXPECT_TRUE(doc.IsRelationLinesShown());
    // A stored value other than 1 hides them.
    doc.GetGantt().settings.ShowRelationLines = 2;
    EXPECT_FALSE(doc.IsRelationLinesShown());
}

} // namespace
