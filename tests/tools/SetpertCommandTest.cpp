/*
 * Checks how TSetpertCommand picks tools: for a button by the document's view mode, and for the
 * pointer by the object beneath it. The tests mostly compare tool ids, with -1 for no tool, using
 * a registry filled by RegisterProgramTools. In the Chooser fixture, Pick passes the hover tool in
 * and PickHoverTool keeps, replaces or drops it, so each call starts from what the last one left.
 * Points on the Gantt chart are searched for on a grid instead of being written down. One further
 * test covers the dialog for annotation properties.
 */
#include "SampleDocument.h"

#include "annotate/PertPicture.h"
#include "network/Edge.h"
#include "platform/Notify.h"
#include "tools/ExpansionEdge.h"
#include "tools/AdjGanttbarCmd.h"
#include "tools/SelectGanttCmd.h"
#include "tools/SetpertCommand.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// A current tool that is known only by its id.
class IdTool : public CPertCommand
{
public:
    explicit IdTool(std::int32_t id)
        : id(id)
    { }

    std::int32_t GetId() override { return id; }

    const std::int32_t id;
};

TToolRegistry ProgramTools()
{
    TToolRegistry registry;
    RegisterProgramTools(registry);
    return registry;
}

// The -1 for a null pointer lets the tables list a missing tool like a tool id.
std::int32_t IdOf(const std::unique_ptr<CPertCommand> &tool)
{
    return tool ? tool->GetId() : -1;
}

class Chooser : public SampleDocument
{
protected:
    void Pick(std::int32_t state, const TPosition2D &point, CPertCommand *current = nullptr)
    {
        // hover goes in as the tool in use and holds the outcome afterwards; current is the
        // separate tool in force, null for none.
        chooser.PickHoverTool(current, &doc, hover, state, mode, point);
    }

    // Null both when there is no hover tool and when it is of another type.
    CAdjGanttbarCmd *BarTool() const { return dynamic_cast<CAdjGanttbarCmd *>(hover.get()); }

    TBiaoZhu *AddAnnotationAt(const TPosition2D &position)
    {
        auto annotation = std::make_unique<TBiaoZhu>();
        annotation->width = 40.0;
        annotation->height = 20.0;
        // Kept because the document owns the annotation once it is moved in.
        TBiaoZhu *added = annotation.get();
        doc.AddAnnotation(std::move(annotation));
        // Written after the handover, so this position stands whatever AddAnnotation sets.
        added->position = position;
        return added;
    }

    // The first point of a grid over the view's left part that the test accepts.
    std::optional<TPosition2D> FindPoint(
        const std::function<bool(const TPosition2D &)> &accepts, double right, double step) const
    {
        // Runs along x first, then down, and stops at the first accepted point. A test function
        // that stores a row through a captured variable is therefore left with the row of the
        // returned point.
        for (double y = 0.0; y < 900.0; y += step)
            for (double x = 0.0; x < right; x += step)
                if (accepts(TPosition2D(x, y)))
                    return TPosition2D(x, y);
        return std::nullopt;
    }

    // Has to stand before chooser, whose initialiser uses it.
    const TToolRegistry registry = ProgramTools();
    const TSetpertCommand chooser {registry};
    std::unique_ptr<CPertCommand> hover;
};

} // namespace

TEST(ToolChooser, CreatesTheFourToolsByViewMode)
{
    const TToolRegistry registry = ProgramTools();
    const TSetpertCommand chooser(registry);
    struct Case
    {
        // No value means a null document, not a document with a default view.
        std::optional<int> view;
        std::int32_t edit, add, remove, floating;
    };
    // Views 1, 2 and 5 share one set of tools and view 0 has its own. View 4 lacks a float tool,
    // and views 3, 6 and 8 get no tools, just like a null document.
    const Case cases[] = {
        {std::nullopt, -1, -1, -1, -1},
        {1, 24, 23, 25, 26},
        {2, 24, 23, 25, 26},
        {5, 24, 23, 25, 26},
        {4, 45, 47, 46, -1},
        {0, 37, 36, 38, 39},
        {3, -1, -1, -1, -1},
        {6, -1, -1, -1, -1},
        {8, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view.value_or(-1));
        Tpertgra doc;
        Tpertgra *document = nullptr;
        if (c.view) {
            doc.SetViewMode(ViewModeFromFile(*c.view));
            document = &doc;
        }
        EXPECT_EQ(IdOf(chooser.CreateEditTool(document)), c.edit);
        EXPECT_EQ(IdOf(chooser.CreateAddTool(document)), c.add);
        EXPECT_EQ(IdOf(chooser.CreateDeleteTool(document)), c.remove);
        EXPECT_EQ(IdOf(chooser.CreateFloatTool(document)), c.floating);
        // The two buttons must lead to the same tools as the direct calls, down to none where the
        // view has none.
        EXPECT_EQ(IdOf(chooser.CreateButtonTool(QStringLiteral("selectbut"), document)), c.edit);
        EXPECT_EQ(IdOf(chooser.CreateButtonTool(QStringLiteral("timedicbut"), document)), c.floating);
    }
    // A document whose view mode was not set: the annotation and picture buttons still make their
    // tools, and an unknown button name makes none.
    Tpertgra doc;
    EXPECT_EQ(IdOf(chooser.CreateButtonTool(QStringLiteral("biaozhubut"), &doc)), 34);
    EXPECT_EQ(IdOf(chooser.CreateButtonTool(QStringLiteral("btnPicture"), &doc)), 48);
    EXPECT_EQ(IdOf(chooser.CreateButtonTool(QStringLiteral("nobut"), &doc)), -1);
}

TEST(ToolChooser, HandsItsDialogsToEveryToolItMakes)
{
    const TToolRegistry registry = ProgramTools();
    TToolDialogs windowDialogs;
    const TSetpertCommand chooser(registry, windowDialogs);
    Tpertgra doc;
    doc.SetViewMode(TViewMode::TimeScaledLogicNetwork);
    for (const char *button : {"addbut", "delbut", "selectbut", "timedicbut", "biaozhubut"}) {
        SCOPED_TRACE(button);
        const std::unique_ptr<CPertCommand> tool = chooser.CreateButtonTool(QString::fromLatin1(button), &doc);
        ASSERT_TRUE(tool);
        // Compares addresses, as the tool has to refer to the very dialogs the chooser was given.
        EXPECT_EQ(&tool->Dialogs(), &windowDialogs);
    }
    // A chooser made without dialogs falls back on the shared windowless ones.
    EXPECT_EQ(&TSetpertCommand(registry).CreateAddTool(&doc)->Dialogs(), &TToolDialogs::Windowless());
}

TEST(ToolChooser, WithoutEditToolsTheSelectToolsStandIn)
{
    const TToolRegistry empty;
    const TSetpertCommand chooser(empty);
    struct Case
    {
        int view;
        std::int32_t edit;
    };
    for (const Case c : {Case {1, 22}, Case {2, 22}, Case {5, 22}, Case {0, 35}, Case {4, -1}, Case {3, -1}}) {
        Tpertgra doc;
        doc.SetViewMode(ViewModeFromFile(c.view));
        EXPECT_EQ(IdOf(chooser.CreateEditTool(&doc)), c.edit) << c.view;
        EXPECT_EQ(IdOf(chooser.CreateAddTool(&doc)), -1) << c.view;
    }
}

TEST_F(Chooser, AnAnnotationToolStaysFromOneAnnotationToTheNext)
{
    Load(5);
    AddAnnotationAt(TPosition2D(300.0, 500.0));
    AddAnnotationAt(TPosition2D(400.0, 500.0));
    Pick(0, TPosition2D(310.0, 510.0));
    ASSERT_EQ(IdOf(hover), 21);
    // Compared by address below: a new tool with the same id 21 would not do.
    const CPertCommand *first = hover.get();
    Pick(0, TPosition2D(410.0, 510.0));
    EXPECT_EQ(hover.get(), first);
}

TEST_F(Chooser, ABandDividerToolGivesWayToAnAnnotationTool)
{
    Load(5);
    Tfenzu band;
    band.height = 300.0;
    doc.InsertBand(0, band);
    // The band is 300 high, so its divider lies 300 under the origin. The annotation is placed 50
    // further down, clear of the divider.
    const double divider = doc.GetOrigin().y + 300.0;
    AddAnnotationAt(TPosition2D(300.0, divider + 50.0));
    Pick(0, TPosition2D(300.0, divider));
    ASSERT_EQ(IdOf(hover), 18);
    // Off every object in a network view the hover tool goes.
    Pick(0, TPosition2D(310.0, divider + 120.0));
    EXPECT_EQ(hover, nullptr);
    Pick(0, TPosition2D(300.0, divider));
    ASSERT_EQ(IdOf(hover), 18);
    // Straight from the divider onto the annotation: tool 18 has to be replaced in one step, with
    // no empty hover between.
    Pick(0, TPosition2D(310.0, divider + 55.0));
    EXPECT_EQ(IdOf(hover), 21);
}

TEST_F(Chooser, AnAnnotationToolInTheMiddleOfItsGestureOutlivesLeavingIt)
{
    Load(5);
    AddAnnotationAt(TPosition2D(300.0, 500.0));
    const TPosition2D on(310.0, 510.0);
    const TPosition2D off(600.0, 520.0);
    Pick(0, on);
    ASSERT_EQ(IdOf(hover), 21);
    // The hover tool gets these calls directly, so that it is in the middle of a gesture when the
    // pointer leaves.
    hover->OnMouseMove(&doc, 0, on, mode);
    hover->OnMouseDown(&doc, TPCStateCmd::LeftButton, on, mode);
    const CPertCommand *busy = hover.get();
    // State 0 rules out the held button as the reason for staying; the tool's own unfinished
    // gesture keeps it.
    Pick(0, off);
    EXPECT_EQ(hover.get(), busy);
    hover->OnMouseMove(&doc, TPCStateCmd::LeftButton, off, mode);
    hover->OnMouseUp(&doc, TPCStateCmd::LeftButton, off, mode);
    // The gesture is over and the point is far from both ends of the drag, so nothing is hit and
    // the tool goes.
    Pick(0, TPosition2D(900.0, 800.0));
    EXPECT_EQ(hover, nullptr);
}

TEST_F(Chooser, AnAnnotationOverAPictureWinsAndTheSingleCodeViewHitsNeither)
{
    Load(5);
    auto picture = std::make_unique<TPertPicture>();
    picture->width = 200.0;
    picture->height = 100.0;
    TPertPicture *placed = picture.get();
    doc.AddPicture(std::move(picture));
    // Measured from its position, the 200 by 100 picture reaches (450, 550) and so lies under the
    // annotation at (300, 500). The point (260, 460) hits the picture alone, (310, 510) hits both.
    placed->position = TPosition2D(250.0, 450.0);
    AddAnnotationAt(TPosition2D(300.0, 500.0));
    Pick(0, TPosition2D(260.0, 460.0));
    EXPECT_EQ(IdOf(hover), 49);
    Pick(0, TPosition2D(310.0, 510.0));
    EXPECT_EQ(IdOf(hover), 21);
    // Cleared first, so the null below means that no tool was made in this view.
    hover.reset();
    doc.SetViewMode(TViewMode::SingleCodeNetwork);
    Pick(0, TPosition2D(310.0, 510.0));
    EXPECT_EQ(hover, nullptr);
}

TEST_F(Chooser, AHeldLeftButtonChangesNothing)
{
    Load(5);
    AddAnnotationAt(TPosition2D(300.0, 500.0));
    // With the button down no tool is made, though the point is on the annotation. The last pick
    // shows the other half: none is dropped either when the pointer leaves.
    Pick(TPCStateCmd::LeftButton, TPosition2D(310.0, 510.0));
    EXPECT_EQ(hover, nullptr);
    Pick(0, TPosition2D(310.0, 510.0));
    const CPertCommand *tool = hover.get();
    ASSERT_NE(tool, nullptr);
    Pick(TPCStateCmd::LeftButton, TPosition2D(600.0, 520.0));
    EXPECT_EQ(hover.get(), tool);
}

TEST_F(Chooser, ABarMakesABarToolOnlyUnderTheSelectAddAndEditTools)
{
    Load(0);
    const Tgantt &chart = doc.GetGantt();
    const std::optional<TPosition2D> bar = FindPoint([&](const TPosition2D &point) {
        int row = -1;
        // Leaves out cells of kind 3, which hold the expand markers, and points that count as a
        // column edge, so that the bar alone decides the pick.
        return chart.GetWorkAtPoint(doc, point, row, mode) && !chart.GetWorkAtCell(3, doc, point, mode)
            && chart.GetColumnEdgeAtPoint(doc, point, 3.5) < 0;
    }, 1600.0, 6.0);
    ASSERT_TRUE(bar.has_value());
    int row = -1;
    // Fills row as well, which the bar tool has to report along with the work.
    Tedge *work = chart.GetWorkAtPoint(doc, *bar, row, mode);
    struct Case
    {
        std::int32_t current;
        bool barTool;
    };
    // In the Gantt view 35 selects, 36 adds and 37 edits; 38 deletes and 39 is the float tool, and
    // these two get no bar tool.
    for (const Case c : {Case {35, true}, Case {36, true}, Case {37, true}, Case {38, false}, Case {39, false}}) {
        SCOPED_TRACE(c.current);
        IdTool current(c.current);
        // Each case starts without a hover tool, so a bar tool cannot be left over from the case
        // before.
        hover.reset();
        Pick(0, *bar, &current);
        EXPECT_EQ(IdOf(hover), c.barTool ? 42 : -1);
        if (c.barTool) {
            ASSERT_NE(BarTool(), nullptr);
            EXPECT_EQ(BarTool()->GetHeldWork(), work);
            EXPECT_EQ(BarTool()->GetRowIndex(), row);
        }
    }
    Pick(0, *bar, nullptr);
    EXPECT_EQ(hover, nullptr);
    // The real Gantt select tool counts as the select tool.
    TSelectGanttCmd select;
    Pick(0, *bar, &select);
    EXPECT_EQ(IdOf(hover), 42);
}

TEST_F(Chooser, ABarToolStaysOnItsBarAndIsRebuiltForTheNextBar)
{
    Load(0);
    const Tgantt &chart = doc.GetGantt();
    // row may be overwritten at each point tried, even a rejected one; it fits the found point
    // because the search stops there.
    const auto barInRow = [&](const TPosition2D &point, int &row) {
        return chart.GetWorkAtPoint(doc, point, row, mode) && !chart.GetWorkAtCell(3, doc, point, mode)
            && chart.GetColumnEdgeAtPoint(doc, point, 3.5) < 0;
    };
    int firstRow = -1;
    const std::optional<TPosition2D> first
        = FindPoint([&](const TPosition2D &point) { return barInRow(point, firstRow); }, 1600.0, 3.0);
    ASSERT_TRUE(first.has_value());
    const std::optional<TPosition2D> second = FindPoint([&](const TPosition2D &point) {
        // A local row is used in this search, so that firstRow keeps the row of the first bar.
        int row = -1;
        return barInRow(point, row) && row != firstRow;
    }, 1600.0, 3.0);
    ASSERT_TRUE(second.has_value());
    int secondRow = -1;
    Tedge *secondWork = chart.GetWorkAtPoint(doc, *second, secondRow, mode);
    TSelectGanttCmd select;

    Pick(0, *first, &select);
    const CPertCommand *onFirst = hover.get();
    ASSERT_NE(BarTool(), nullptr);
    // One unit further along the same bar must keep the same object, not build an equal one.
    Pick(0, TPosition2D(first->x + 1.0, first->y), &select);
    EXPECT_EQ(hover.get(), onFirst);
    // Straight onto the other bar without leaving the bars.
    Pick(0, *second, &select);
    ASSERT_NE(BarTool(), nullptr);
    // The type alone proves nothing, since a tool kept from the first bar would be a bar tool too;
    // row and work have to be those of the new bar.
    EXPECT_EQ(BarTool()->GetRowIndex(), secondRow);
    EXPECT_EQ(BarTool()->GetHeldWork(), secondWork);
}

TEST_F(Chooser, AFloatingPinnedExpandMarkerIsFoundThroughTheScroll)
{
    Load(0);
    Tgantt &chart = doc.GetGantt();
    for (TGanttShowData &column : chart.columns)
        if (column.GetKind() == 3)
            column.fixed = true;
    // Has to come after the flags are set, as the pinned cells are built from them.
    chart.BuildMergedAndFixedCells();
    const std::optional<TPosition2D> marker = FindPoint(
        [&](const TPosition2D &point) { return chart.GetWorkAtPinnedCell(3, doc, point, mode) != nullptr; }, 400.0,
        2.0);
    ASSERT_TRUE(marker.has_value());
    Tedge *work = chart.GetWorkAtPinnedCell(3, doc, *marker, mode);
    // 400 beyond what GetFixedColumnsLeft gives, so the chart counts as scrolled past the pinned
    // columns and they float.
    const int scroll = int(chart.GetFixedColumnsLeft(int(doc.GetOrigin().x))) + 400;
    // The marker keeps its place in the view while the chart moves under it: a marker at x 20 with
    // a scroll of 500 lies over chart point 520.
    const TPosition2D onChart(marker->x + scroll, marker->y);
    std::unique_ptr<CPertCommand> expand = chooser.PickGanttExpandTool(&doc, onChart, scroll, mode);
    ASSERT_EQ(IdOf(expand), 41);
    EXPECT_EQ(dynamic_cast<CExpansionEdge &>(*expand).GetWork(), work);
    // Not scrolled past the pinned columns they do not float.
    EXPECT_EQ(chooser.PickGanttExpandTool(&doc, onChart, 0, mode), nullptr);
    doc.SetViewMode(TViewMode::TimeScaledNetwork);
    EXPECT_EQ(chooser.PickGanttExpandTool(&doc, onChart, scroll, mode), nullptr);
}

TEST(AnnotationDialog, OpensTheAnnotationPropertiesAndTellsWhetherOkClosedIt)
{
    std::vector<QString> opened;
    notify::Answer answer = notify::Answer::Ok;
    // The sink holds answer and opened by reference, so changing answer below steers the next
    // dialog without a new sink.
    notify::setModalSink([&](const QString &name, const notify::ModalShow &) {
        opened.push_back(name);
        return answer;
    });
    TBiaoZhu annotation;
    EXPECT_TRUE(TSetPertShuxing::EditBiaoZhu(TToolDialogs::Windowless(), annotation));
    answer = notify::Answer::Cancel;
    EXPECT_FALSE(TSetPertShuxing::EditBiaoZhu(TToolDialogs::Windowless(), annotation));
    // The sink refers to this test's locals and has to be gone before they are.
    notify::setModalSink({});
    EXPECT_EQ(opened, (std::vector<QString> {"TfmSetBiaoZhu", "TfmSetBiaoZhu"}));
}

TEST_F(Chooser, StraightFromOneExpandMarkerOntoAnotherTheToolTogglesTheNewWork)
{
    Load(0);
    const Tgantt &chart = doc.GetGantt();
    std::vector<std::pair<Tedge *, TPosition2D>> markers;
    for (const auto &row : doc.GetGanttRows().rows) {
        // A row without a work, or whose work has no subplan, has nothing to expand.
        if (!row->work || !row->work->GetSubplan())
            continue;
        const std::optional<TPosition2D> marker = FindPoint([&](const TPosition2D &point) {
            return point.y >= row->position.y && chart.GetWorkAtCell(3, doc, point, mode) == row->work;
        }, 400.0, 1.0);
        ASSERT_TRUE(marker.has_value());
        markers.emplace_back(row->work, *marker);
    }
    ASSERT_GE(markers.size(), 2u);
    const auto &[first, onFirst] = markers[0];
    const auto &[second, onSecond] = markers[1];
    Pick(0, onFirst);
    ASSERT_EQ(IdOf(hover), 41);
    EXPECT_EQ(dynamic_cast<CExpansionEdge &>(*hover).GetWork(), first);
    Pick(0, onSecond);
    ASSERT_EQ(IdOf(hover), 41);
    EXPECT_EQ(dynamic_cast<CExpansionEdge &>(*hover).GetWork(), second);
    // The press sets the second work to 0 while the first stays at 1. A tool still holding the
    // first work would have folded that one instead.
    EXPECT_EQ(hover->OnMouseDown(&doc, TPCStateCmd::LeftButton, onSecond, mode), TToolResult::Changed);
    EXPECT_EQ(second->GetExpanded(), 0);
    EXPECT_EQ(first->GetExpanded(), 1);
}
