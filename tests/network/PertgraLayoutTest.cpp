/*
 * Checks the defaults of the page frame and the Gantt view, the records that carry their settings,
 * and the x positions the document derives from days in its view modes. For the time-scaled views
 * such a position is a left edge plus the time axis's length up to the day plus the shifts of the
 * displacement entries, and the ProjectEnd cases add up these parts themselves. Cases that convert
 * millimetres to pixels fix the screen at 96 dpi first. The last cases cover the colours chosen by
 * output kind and the latest finish at a node.
 */
#include "NetworkFixture.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "model/GanttShowData.h"
#include "network/NetworkEditServices.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

namespace {

TEST(PertgraPageFrame, DefaultsResetAndSettingsRecord)
{
    Tpertgrid grid;
    EXPECT_EQ(grid.leftMargin, 200);
    EXPECT_EQ(grid.rightMargin, 50);
    EXPECT_EQ(grid.bottomMargin, 60);
    EXPECT_EQ(grid.topMargin, 60);
    EXPECT_EQ(grid.borderWidth, 5);
    EXPECT_EQ(grid.screenColors, (std::array<std::int32_t, 4> {0xB4B400, 0x00FF00, 0xB4B400, 0x008080}));
    EXPECT_EQ(grid.restHatchScreen.color, 0x808080);
    // Compared with the screen hatch instead of a fixed value, so the two styles must agree
    // whatever the default is.
    EXPECT_EQ(grid.restHatchPrint.style, grid.restHatchScreen.style);
    // 月, 日 and 工程标尺 above; side, 工程标尺 and 星期 below.
    EXPECT_EQ(grid.topRowFlags, (Tpertgrid::TRowFlags {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(grid.bottomRowFlags, (Tpertgrid::TRowFlags {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0}));

    TPertgridSet values = grid.GetSettings();
    EXPECT_EQ(values.firstRowHeight, 20);
    values.topMargin = 7;
    // Zero must be taken as a real width and not replaced by the default 5.
    values.borderWidth = 0;
    values.printColors[2] = 0x123456;
    values.firstRowHeight = 99; // not taken
    // The values go into a second, untouched frame, so whatever SetSettings does not take over
    // still shows its default there, as the first row's height of 20 does.
    Tpertgrid edited;
    edited.SetSettings(values);
    EXPECT_EQ(edited.topMargin, 7);
    EXPECT_EQ(edited.borderWidth, 0);
    EXPECT_EQ(edited.printColors[2], 0x123456);
    EXPECT_EQ(edited.rows[0].Height, 20);
    edited.Reset();
    // Compares the whole frame with a new one, so a changed value that Reset leaves behind fails
    // here if the comparison covers it.
    EXPECT_EQ(edited, Tpertgrid());
}

TEST(PertgraGantt, NewViewAndResetOrigins)
{
    // Must exist before the view is built, since the view already has its origin and margins when
    // the first checks read them.
    const dpi::ScopedScreenDpi at96(96);
    Tgantt view;
    EXPECT_EQ(view.GetTitle(), QStringLiteral("工程进度横道图"));
    EXPECT_EQ(view.GetOrigin().x, 18);
    EXPECT_EQ(view.GetOrigin().y, 75);
    EXPECT_EQ(view.grid.leftMargin, 75);
    EXPECT_EQ(view.GetSecondLayoutValue(), 28);
    EXPECT_EQ(view.page, 1);
    ChangeGanttLook(view, [&](::gantt &look) { look.titleGap = 3; });
    ChangeGanttLook(view, [&](::gantt &look) { look.title = QStringLiteral("横道"); });
    view.grid.borderWidth = 1;
    // The reset does not return to the state of a new view: the origin goes from 18, 75 to 50, 100
    // and the left margin from 75 to 100, while the title keeps its edited text.
    view.ResetView();
    EXPECT_EQ(view.GetOrigin().x, 50);
    EXPECT_EQ(view.GetOrigin().y, 100);
    EXPECT_EQ(view.GetTitleGap(), 20);
    EXPECT_EQ(view.grid.borderWidth, 5);
    EXPECT_EQ(view.grid.leftMargin, 100); // set after the frame's reset, as origin y
    EXPECT_EQ(view.GetTitle(), QStringLiteral("横道"));
}

TEST(PertgraGantt, RecordRoundTripThroughTheDocument)
{
    Tpertgra doc;
    ::gantt record;
    doc.GetGanttRecord(record);
    EXPECT_EQ(record.title, QStringLiteral("工程进度横道图"));
    EXPECT_EQ(record.titleGap, 20);
    EXPECT_EQ(record.frameSettings, doc.GetGanttGrid()->GetSettings());
    record.title = QStringLiteral("进度");
    record.titleGap = 12;
    record.tableLineWidth = 2;
    record.originX = 40;
    record.originY = 90;
    record.frameSettings.rightMargin = 11;
    // Written once, then read back both through a second record and from the view and its frame,
    // so a value stored only for the record would be noticed.
    doc.SetGanttRecord(record);
    ::gantt back;
    doc.GetGanttRecord(back);
    EXPECT_EQ(back.title, QStringLiteral("进度"));
    EXPECT_EQ(back.titleGap, 12);
    EXPECT_EQ(back.tableLineWidth, 2);
    EXPECT_EQ(doc.GetGantt().GetOrigin().x, 40);
    EXPECT_EQ(doc.GetGantt().GetOrigin().y, 90);
    EXPECT_EQ(doc.GetGanttGrid()->rightMargin, 11);
}

TEST(PertgraGantt, DefaultFontsResetBothFramesAndTheGanttLayout)
{
    Tpertgra doc;
    doc.SetTitle(QStringLiteral("别的工程"));
    doc.GetNetworkGrid()->topMargin = 1;
    ChangeGanttLook(doc.GetGantt(), [&](::gantt &look) { look.originX = 3; });
    ChangeGanttLook(doc.GetGantt(), [&](::gantt &look) { look.titleGap = 4; });
    // Resets more than its name says: the network frame's margin, the Gantt origin and the title
    // gap all return to defaults, while the project title stays.
    doc.SetDefaultFonts();
    EXPECT_EQ(doc.GetNetworkGrid()->topMargin, 60);
    EXPECT_EQ(doc.GetGantt().GetOrigin().x, 50);
    EXPECT_EQ(doc.GetGantt().GetOrigin().y, 100);
    EXPECT_EQ(doc.GetGantt().GetTitleGap(), 20);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("别的工程"));
}

TEST(PertgraGantt, DefaultFontsResetTheDefaultScaleAndKeepTheTimeAxisRanges)
{
    Tpertgra doc;
    Tlistdurinterval_x axis = doc.GetTimeAxis();
    // A scale of 0.0 is included because it must survive as a value of its own and not be taken
    // for an unset one.
    axis.Intervals = {Tdurinterval_x(10, 12, 0.0, 1), Tdurinterval_x(20, 30, 0.4, 2)};
    axis.DefaultScale = 0.5;
    doc.SetNetworkTimeAxis(axis);
    doc.SetDefaultFonts();
    EXPECT_EQ(doc.GetTimeAxis().DefaultScale, Tlistdurinterval_x::StandardScale);
    ASSERT_EQ(doc.GetTimeAxis().Intervals.size(), 2u);
    EXPECT_EQ(doc.GetTimeAxis().Intervals[0].GetScale(), 0.0);
    EXPECT_EQ(doc.GetTimeAxis().Intervals[1].GetScale(), 0.4);
}

// A network from day 0 to day 9 with a displacement entry before, at and after day 9.
class ProjectEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvertex *a = net.node(0);
        Tvertex *b = net.node(9);
        net.work(a, b, 0, 9);
        net.doc.SortTopologically();
        net.doc.ComputeEventTimes();
        net.doc.ComputeNodeTimes();
        // Each pair is a day and its shift. The shifts 3, 5 and 7 give a different sum for every
        // choice of entries: 3 before the end, 8 up to and including it, 15 for all.
        for (auto [day, shift] : {std::pair {2.0, 3.0}, {9.0, 5.0}, {12.0, 7.0}}) {
            net.doc.AddDisplacement(day, shift, 0.0);
        }
        net.doc.SetNetworkOrigin(TPosition2D(30, 40));
        net.doc.SetBandColumnWidth(12);
    }

    // The bare length of the time axis up to the day, without left edge or shifts, so the cases
    // can add those themselves.
    double AxisX(double offset) const { return net.doc.GetTimeAxis().DayToX(offset, net.doc.GetCalendar()); }

    // Declared before net, so the resolution is fixed before the document is constructed and
    // released only after it is destroyed.
    const dpi::ScopedScreenDpi at96 {96};
    TestNetwork net;
};

TEST_F(ProjectEnd, TimeScaledViewsCountTheShiftsUpToTheEnd)
{
    struct Case
    {
        int mode;
        bool gridShown;
        double left; // where the time scale starts
    };
    // The left edges come to 102, 30, 90 and 90. The origin's 30 is always in, the band column's
    // 12 counts only in mode 5, and showing the grid in mode 3 does not add it.
    for (const Case c : {Case {5, true, 30 + 12 + 60}, {1, false, 30}, {3, true, 30 + 60}, {6, false, 30 + 60}}) {
        SCOPED_TRACE(c.mode);
        net.doc.SetViewMode(ViewModeFromFile(c.mode));
        ChangeLook(net.doc, [&](::pertgra &look) { look.gridShown = c.gridShown; });
        EXPECT_NEAR(net.doc.GetScaleOriginX(), c.left, 1e-9);
        // The entries on days 2 and 9 count, giving 3 + 5; the one on day 12 lies past the end and
        // is left out.
        EXPECT_NEAR(net.doc.GetProjectEndX(), c.left + AxisX(9) + 3 + 5, 1e-9);
        // The plain conversion leaves out the entry at the day itself.
        EXPECT_NEAR(net.doc.DayOffsetToScaleX(9), c.left + AxisX(9) + 3, 1e-9);
    }
}

TEST_F(ProjectEnd, GanttLogicNetworkAndOtherViews)
{
    TGanttShowData shown;
    shown.width = 10;
    TGanttShowData hidden;
    hidden.width = 30;
    hidden.shown = false;
    net.doc.GetGantt().columns = {shown, hidden};
    net.doc.SetViewMode(TViewMode::Gantt);
    // Only the shown column's 10 mm widen the left side, the hidden 30 mm do not, and none of the
    // displacement shifts enter the Gantt view.
    EXPECT_NEAR(net.doc.GetProjectEndX(), 18 + MmToScreenPixels(10) + AxisX(9), 1e-9);
    EXPECT_NEAR(net.doc.GetLeftOrigin(), 18 + MmToScreenPixels(10), 1e-9);

    net.doc.SetViewMode(TViewMode::LogicNetwork);
    // Both positions would round to 13, so the expected 12 shows that the fraction is cut off.
    // Further down, with both nodes left of zero, the result stops at 0.
    net.doc.GetVertex(0)->SetPosition(12.7, 0);
    net.doc.GetVertex(1)->SetPosition(12.9, 0);
    EXPECT_DOUBLE_EQ(net.doc.GetProjectEndX(), 12.0);
    net.doc.GetVertex(0)->SetPosition(-4, 0);
    net.doc.GetVertex(1)->SetPosition(-2, 0);
    EXPECT_DOUBLE_EQ(net.doc.GetProjectEndX(), 0.0);

    for (int mode : {4, 8}) {
        net.doc.SetViewMode(ViewModeFromFile(mode));
        EXPECT_DOUBLE_EQ(net.doc.GetProjectEndX(), 0.0);
    }
}

TEST_F(ProjectEnd, ScaleStartsAtTheDisplayRangeOrTheEarlierWorks)
{
    double first = 0;
    double last = 0;
    const double start = net.doc.GetStartDate();
    // False means that no display range is set, yet both values are still filled in, from the
    // project start to its end on day 9.
    EXPECT_FALSE(net.doc.GetScaleDateRange(first, last));
    EXPECT_DOUBLE_EQ(first, start);
    EXPECT_DOUBLE_EQ(last, start + 9);

    net.doc.GetVertex(0)->GetFirstOutEdge()->AssignStartDay(-2);
    // With this setting on, a work starting two days before the project start pulls the scale's
    // beginning back to it.
    net.doc.GetGantt().settings.SetActualGantt(true);
    net.doc.GetScaleDateRange(first, last);
    EXPECT_DOUBLE_EQ(first, start - 2);

    // A copy is edited and handed back through SetCalendar. Its range then takes precedence even
    // over the work that starts earlier.
    TPrjCalendar ranged = net.doc.CalendarRef();
    ranged.SetDateRange(start + 1, start + 5);
    net.doc.SetCalendar(ranged);
    EXPECT_TRUE(net.doc.GetScaleDateRange(first, last));
    EXPECT_DOUBLE_EQ(first, start + 1);
    EXPECT_DOUBLE_EQ(last, start + 5);
}

TEST(PertgraNodeServices, BlockColoursByOutputKind)
{
    Tpertgra doc;
    doc.PertgraSetRef().ScreenStyle.CriticalColor = 0x11;
    doc.PertgraSetRef().PrintStyle.CriticalColor = 0x22;
    doc.PertgraSetRef().ShowStyle.BackColor = 0x33;
    doc.PertgraSetRef().ShowStyle.ScreenColorsShown = true;
    // Asked through the interface, the way drawing code that only knows TNodeDrawServices would
    // ask.
    const TNodeDrawServices &services = doc;
    TPertDrawMode mode;
    struct Case
    {
        int kind;
        bool printDisplay;
        std::int32_t critical;
        std::int32_t background;
    };
    // Kind 0 follows the print switch, kinds 6 and 9 take the print colour and a white background
    // even with screen colours shown, and kinds 1 and 3 have no critical colour and keep the
    // screen background in either setting.
    for (const Case c : {Case {0, false, 0x11, 0x33}, {0, true, 0x22, 0xFFFFFF}, {6, false, 0x22, 0xFFFFFF},
             {9, false, 0x22, 0xFFFFFF}, {1, true, 0, 0x33}, {3, false, 0, 0x33}}) {
        SCOPED_TRACE(c.kind);
        doc.PertgraSetRef().ShowStyle.ScreenColorsShown = !c.printDisplay;
        mode.kind = c.kind;
        EXPECT_EQ(services.GetCriticalWorkColor(mode), c.critical);
        EXPECT_EQ(services.GetBackgroundColor(c.kind), c.background);
    }
}

// The editing operations the document does not answer yet, left empty.
class PartialEdits : public TPertgraEditServices
{
public:
    // GetLatestNonAuxFinish is not among these overrides, so the case below runs the inherited
    // implementation.
    Tedge *FindPrecedingSegment(const Tpertgra &, const Tedge &) const override { return nullptr; }
    void SetAllWorksExpanded(Tpertgra &, std::int32_t) override { }
    Tedge *AddWorkAtPoint(Tpertgra &, const TPosition2D &, const Tworkdata &) override { return nullptr; }
    Tedge *InsertWorkAfter(Tpertgra &, Tedge *, const Tworkdata &, bool &) override { return nullptr; }
    Tedge *CopyWorkWithSegments(Tpertgra &, const Tedge *) override { return nullptr; }
    void RenumberWorks(Tpertgra &, int) override { }
};

TEST(PertgraEditServices, LatestNonAuxiliaryFinishIsNeverNegative)
{
    TestNetwork net;
    Tvertex *a = net.node(0);
    Tvertex *b = net.node(0);
    Tvertex *c = net.node(6);
    Tedge *ac = net.work(a, c, 0, 6);
    Tedge *bc = net.work(b, c, 0, 4);
    net.doc.SortTopologically();
    net.doc.ComputeEventTimes();
    const PartialEdits edits;
    EXPECT_DOUBLE_EQ(c->GetEarliestTimeExcept(net.doc, nullptr, edits), 6.0);
    // Without ac only bc is left to enter c, finishing on 0 + 4 = 4; passing null leaves no work
    // out and gives the larger 6.
    EXPECT_DOUBLE_EQ(c->GetEarliestTimeExcept(net.doc, ac, edits), 4.0);
    (void)bc;
    a->SetTime(-3); // a start node before the project start
    // No work enters a, and the answer is 0 rather than the node's own time of -3.
    EXPECT_DOUBLE_EQ(edits.GetLatestNonAuxFinish(net.doc, *a, nullptr), 0.0);
}

} // namespace
