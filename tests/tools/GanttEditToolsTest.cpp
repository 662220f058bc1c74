/*
 * Checks the Gantt chart's tools for adding, editing and deleting works, adding child works and
 * entering resources, using the sample project. Tests send mouse events or call a tool's own
 * operation, then look at the result, the dialog requests and message boxes recorded, and the
 * works left in the document. The delete tests use a dialog that carries out the deletion through
 * the callback in the request, so the tool's own deletion code runs. Results depend on the answer
 * set beforehand: Ok can give Changed, while a cancelled dialog gives Unchanged.
 */
#include "tools/SampleDocument.h"

#include "tools/GanttOutline.h"

#include "gantt/Gantt.h"
#include "gantt/GanttEdgeRow.h"
#include "gantt/ListGanttEdgeRow.h"
#include "network/Edge.h"
#include "network/NetworkEditServices.h"
#include "network/PertHeader.h"
#include "network/Vertex.h"
#include "model/Workdata.h"
#include "support/NotifyRecorder.h"
#include "tools/AddWorkGanttCmd.h"
#include "tools/GanttEditTools.h"
#include "tools/RecordingToolDialogs.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The sample project's Gantt chart with recording tool dialogs.
class GanttTools : public SampleDocument
{
protected:
    void SetUp() override
    {
        Load(0);
        x = doc.GetGantt().GetOrigin().x + 20.0;
        // The tests address rows by fixed index, up to 6, and would read beyond the list in a
        // shorter project.
        ASSERT_GT(Rows().GetCount(), 8);
    }

    TListGanttEdgeRow &Rows() { return doc.GetGanttRows(); }
    TGanttEdgeRow *Row(int index) { return Rows().GetRow(index); }

    double RowY(int index) const { return ganttoutline::RowY(doc, index); }

    TToolResult Drag(CPertCommand &tool, const TPosition2D &from, const TPosition2D &to)
    {
        // The move without a button comes first, as the pointer reaches the place before the
        // press. With equal end points this serves as a plain click.
        tool.OnMouseMove(&doc, 0, from, mode);
        tool.OnMouseDown(&doc, Left, from, mode);
        tool.OnMouseMove(&doc, Left, to, mode);
        return tool.OnMouseUp(&doc, Left, to, mode);
    }

    TToolResult DragRows(CPertCommand &tool, int first, int last)
    {
        // The 200 units sideways make this a drag even when first and last are the same row and y
        // does not change.
        return Drag(tool, TPosition2D(x, RowY(first)), TPosition2D(x + 200.0, RowY(last)));
    }

    bool Holds(const Tedge *work) const
    {
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        // Compares addresses without reading the work, so it may be asked about a work that has
        // since been deleted.
        return std::find(works.begin(), works.end(), work) != works.end();
    }

    Tedge *MakeParent(std::vector<Tedge *> &children) { return ganttoutline::MakeParentOfTwo(doc, children); }

    RecordingToolDialogs dialogs;
    double x = 0.0;
};

class GanttDeleteTool : public GanttTools
{
protected:
    void SetUp() override
    {
        GanttTools::SetUp();
        tool.SetDialogs(deleteDialog);
    }

    // The delete dialog as the program's acts on OK: the row's work goes.
    class DeleteDialog : public TToolDialogs
    {
    public:
        notify::Answer DeleteWork(const TDeleteDialogRequest &request) override
        {
            works.push_back(request.work);
            EXPECT_TRUE(request.choice.work);
            // The request brings its own deletion callback, called here with the row and the work
            // it names. With Cancel nothing is called and the document stays as it is.
            if (answer == notify::Answer::Ok && request.header && request.deleteRowWork)
                request.deleteRowWork(*request.header, request.ganttRow, request.work);
            return answer;
        }
        std::vector<Tedge *> works;
        notify::Answer answer = notify::Answer::Cancel;
    };

    TDelGanttCmd tool;
    DeleteDialog deleteDialog;
    // References into deleteDialog, declared after it: writing dialogAnswer changes what the
    // dialog returns next.
    std::vector<Tedge *> &dialogWorks = deleteDialog.works;
    notify::Answer &dialogAnswer = deleteDialog.answer;
};

} // namespace

TEST(GanttToolRegistry, TheGanttToolsAreTheProgramsByIdAndButton)
{
    const TToolRegistry &registry = TToolRegistry::Program();
    EXPECT_NE(dynamic_cast<TAddWorkGanttCmd *>(registry.Create(36).get()), nullptr);
    EXPECT_NE(dynamic_cast<TEditGanttCmd *>(registry.Create(37).get()), nullptr);
    EXPECT_NE(dynamic_cast<TDelGanttCmd *>(registry.Create(38).get()), nullptr);
    EXPECT_NE(dynamic_cast<TAddChildWorkCmd *>(registry.CreateForButton(QStringLiteral("ChildWorkbut")).get()), nullptr);
    EXPECT_NE(dynamic_cast<TAddResCmd *>(registry.CreateForButton(QStringLiteral("resbut")).get()), nullptr);
}

TEST_F(GanttDeleteTool, AClickOnlySelects)
{
    NotifyRecorder boxes;
    const TPosition2D at(x, RowY(2));
    // Press and release at the same point: the row is selected, but neither the dialog nor a
    // message box appears.
    EXPECT_EQ(Drag(tool, at, at), TToolResult::Unchanged);
    EXPECT_TRUE(dialogWorks.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(doc.GetGantt().GetSelectedRowIndexes(), (std::vector<int> {2}));
}

TEST_F(GanttDeleteTool, ABandOverOneRowOpensTheDialogForTheRowAtItsStart)
{
    NotifyRecorder boxes;
    // Fetched before the tool runs, because row 3 belongs to another work once this one is
    // deleted.
    Tedge *work = Row(3)->work;
    EXPECT_EQ(DragRows(tool, 3, 3), TToolResult::Unchanged);
    EXPECT_EQ(dialogWorks, (std::vector<Tedge *> {work}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Holds(work));
    EXPECT_TRUE(tool.IsIdle());

    // The first round was cancelled and the work survived, so the same band can be repeated, this
    // time with Ok.
    dialogAnswer = notify::Answer::Ok;
    EXPECT_EQ(DragRows(tool, 3, 3), TToolResult::Changed);
    EXPECT_FALSE(Holds(work));
}

TEST_F(GanttDeleteTool, ABandOverTwoRowsAsksAndDeletesBoth)
{
    NotifyRecorder boxes;
    boxes.answerWith(notify::Answer::Yes);
    Tedge *first = Row(4)->work;
    Tedge *second = Row(5)->work;
    const int count = Rows().GetCount();
    EXPECT_EQ(DragRows(tool, 4, 5), TToolResult::Changed);
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("真的要删除吗?"));
    // For more than one row a single yes/no box takes the place of the delete dialog.
    EXPECT_TRUE(dialogWorks.empty());
    EXPECT_FALSE(Holds(first));
    EXPECT_FALSE(Holds(second));
    EXPECT_EQ(Rows().GetCount(), count - 2);
}

TEST_F(GanttDeleteTool, InTheNetworkViewsADoubleClickOnAWorkOpensTheToolsOwnDeleteDialog)
{
    for (const int view : {1, 5}) {
        SCOPED_TRACE(view);
        doc.SetViewMode(ViewModeFromFile(view));
        doc.Refresh();
        // The positions read below come from the geometry pass started by the refresh, so it has
        // to finish first.
        ASSERT_TRUE(doc.WaitForGeometryPass());
        Tedge *work = nullptr;
        TPosition2D onLine;
        std::vector<Tedge *> works;
        doc.CollectAllEdges(works);
        for (Tedge *candidate : works) {
            if (candidate->IsDummy())
                continue;
            const double x1 = candidate->GetStartVertex()->GetPosition().x;
            const double x2 = candidate->GetEndVertex()->GetPosition().x;
            onLine = TPosition2D((x1 + x2) / 2.0, candidate->GetRowY(doc));
            // The middle of the line serves only if the work is more than 20 units long and the
            // document's own hit test finds this very work there, not another one crossing it.
            if (x2 - x1 > 20.0 && doc.GetWorkAtPoint(onLine) == candidate) {
                work = candidate;
                break;
            }
        }
        ASSERT_NE(work, nullptr);
        dialogWorks.clear();
        // No press is sent; the end point set here tells the tool where the double click falls.
        tool.SetEndPoint(onLine.x, onLine.y);
        EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
        EXPECT_EQ(dialogWorks, (std::vector<Tedge *> {work}));
    }
}

TEST_F(GanttDeleteTool, DeletingTheOnlyChildDropsTheSubplanAndOtherwiseTheParentShrinks)
{
    std::vector<Tedge *> children;
    Tedge *parent = MakeParent(children);
    TPertHeader facade(&doc);
    // With no work given, the row index alone decides which one is deleted; the second call below
    // passes both.
    TDelGanttCmd::DeleteRowWork(facade, Rows().IndexOfEdge(children[1]), nullptr);
    ASSERT_NE(parent->GetSubplan(), nullptr);
    EXPECT_DOUBLE_EQ(parent->GetDuration(), parent->GetSubplan()->GetTotalDuration(false));
    // Only children[0] is left, so the subplan's total, and with it the parent's duration, must
    // equal that one child's duration.
    EXPECT_DOUBLE_EQ(parent->GetDuration(), children[0]->GetDuration());
    // The index is looked up anew, since the first deletion has changed the list of rows.
    TDelGanttCmd::DeleteRowWork(facade, Rows().IndexOfEdge(children[0]), children[0]);
    EXPECT_EQ(parent->GetSubplan(), nullptr);
    EXPECT_TRUE(Holds(parent));
}

TEST_F(GanttTools, TheEditToolEditsTheRowUnderADoubleClick)
{
    TEditGanttCmd tool;
    tool.SetDialogs(dialogs);
    const TPosition2D at(x, RowY(2));
    // A click on the spot, which gives the tool the position that the double click does not carry.
    Drag(tool, at, at);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Unchanged);
    ASSERT_EQ(dialogs.workRequests.size(), 1u);
    EXPECT_EQ(dialogs.workRequests[0].mode, 7);
    EXPECT_EQ(dialogs.workRequests[0].work, Row(2)->work);
    EXPECT_TRUE(tool.IsSwallowing());
}

TEST_F(GanttTools, WorksThatCannotHoldChildWorksAreRefusedWithAWarning)
{
    Tworkdata kind;
    kind.SetKindText(QStringLiteral("里程碑"));
    // A work outside the document is enough here, as the refusal depends on its kind.
    Tedge milestone;
    milestone.SetWorkData(kind);
    std::vector<Tedge *> works;
    doc.CollectEdges(works);
    const auto dummy = std::find_if(works.begin(), works.end(), [](const Tedge *work) { return work->IsDummy(); });
    std::vector<Tedge *> refused {&milestone};
    // The sample's first dummy work is tried as well if there is one; otherwise the milestone
    // alone is tested.
    if (dummy != works.end())
        refused.push_back(*dummy);
    TAddChildWorkCmd tool;
    tool.SetDialogs(dialogs);
    for (Tedge *work : refused) {
        // One recorder for each refused work, so that exactly one box is counted for it.
        NotifyRecorder boxes;
        EXPECT_EQ(tool.AddChildWork(doc, work, doc), TToolResult::Unchanged);
        ASSERT_EQ(boxes.messages().size(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("该工作不能添加子工作!"));
        EXPECT_EQ(boxes.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(boxes.last().icon, notify::Icon::Warning);
    }
    EXPECT_TRUE(dialogs.workRequests.empty());
}

TEST_F(GanttTools, TheFirstChildWorkGivesTheParentItsSubplansSpan)
{
    Tedge *parent = Row(2)->work;
    Tedge *source = Row(6)->work;
    // If the durations were equal, the parent would match its new subplan at the end even without
    // having been updated.
    ASSERT_NE(parent->GetDuration(), source->GetDuration());
    dialogs.answer = notify::Answer::Ok;
    // Plays the part of the user's input: on Ok a copy of the source work is put into the parent's
    // subplan, and the tool then has to fit the parent to it.
    dialogs.onWorkOk = [&](const TWorkDialogRequest &request) {
        TPertgraEditServices services;
        request.work->AddCopyToSubplan(*request.document, source, services);
    };
    TAddChildWorkCmd tool;
    tool.SetDialogs(dialogs);
    EXPECT_EQ(tool.AddChildWork(doc, parent, doc), TToolResult::Changed);
    ASSERT_EQ(dialogs.workRequests.size(), 1u);
    EXPECT_EQ(dialogs.workRequests[0].mode, 6);
    // The popup's tool has seen no mouse.
    EXPECT_EQ(dialogs.workRequests[0].end.x, 0.0);
    ASSERT_NE(parent->GetSubplan(), nullptr);
    EXPECT_DOUBLE_EQ(parent->GetDuration(), parent->GetSubplan()->GetTotalDuration(false));
}

TEST_F(GanttTools, TheAddToolSelectsOnAClickAndAsksForAWorkOnALongerDragOrADoubleClick)
{
    TAddWorkGanttCmd tool;
    tool.SetDialogs(dialogs);
    // A whole x: the drag's length counts from the truncated start.
    const TPosition2D at(std::trunc(x + 300.0), RowY(2));
    EXPECT_EQ(Drag(tool, at, at), TToolResult::Unchanged);
    EXPECT_EQ(doc.GetGantt().GetSelectedRowIndexes(), (std::vector<int> {2}));
    // A drag of 8 units still counts as a click, while the one of 40 below asks for a work.
    EXPECT_EQ(Drag(tool, at, TPosition2D(at.x + 8.0, at.y)), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.workRequests.empty()) << "eight units are no drag";

    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(Drag(tool, at, TPosition2D(at.x + 40.0, at.y)), TToolResult::Changed);
    ASSERT_EQ(dialogs.workRequests.size(), 1u);
    EXPECT_EQ(dialogs.workRequests[0].mode, 1);
    EXPECT_EQ(dialogs.workRequests[0].start.x, at.x) << "the press point is not snapped";

    // A double click asks for mode 0 at the point; its release adds nothing more.
    tool.OnMouseDown(&doc, Left, at, mode);
    tool.OnMouseUp(&doc, Left, at, mode);
    // Here the double click arrives with the button still down from the second press. The release
    // after it must not ask again, so the total stays at two requests.
    tool.OnMouseDown(&doc, Left, at, mode);
    EXPECT_EQ(tool.OnDblClick(&doc, mode), TToolResult::Changed);
    EXPECT_EQ(tool.OnMouseUp(&doc, Left, at, mode), TToolResult::Unchanged);
    ASSERT_EQ(dialogs.workRequests.size(), 2u);
    EXPECT_EQ(dialogs.workRequests[1].mode, 0);
    EXPECT_EQ(dialogs.workRequests[1].middle.x, at.x);
    EXPECT_EQ(dialogs.workRequests[1].end.y, at.y);
    EXPECT_EQ(dialogs.workRequests[1].work, nullptr);
}

TEST_F(GanttTools, TheResourceToolOpensForADragOfAtLeastOneDay)
{
    TAddResCmd tool;
    tool.SetDialogs(dialogs);
    // The scale is cut to whole units and gives the shortest drag that opens the dialog.
    const double day = std::trunc(doc.GetScaleAt(-1.0));
    ASSERT_GT(day, 1.0);
    const double from = x + 300.4;
    // The length counts from the truncated start. With from 320.4 and day 30, this drag ends at
    // 349.4 and measures 29.4, just short; the next one ends at 350 and measures exactly 30, which
    // is enough.
    EXPECT_EQ(tool.OpenResourceInput(doc, TPosition2D(from, 10.7), TPosition2D(from + day - 1.0, 10.0)),
        TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.resourceRequests.empty());
    dialogs.answer = notify::Answer::Ok;
    EXPECT_EQ(tool.OpenResourceInput(doc, TPosition2D(from, 10.7), TPosition2D(std::trunc(from) + day, 10.0)),
        TToolResult::Changed);
    ASSERT_EQ(dialogs.resourceRequests.size(), 1u);
    EXPECT_EQ(dialogs.resourceRequests[0].start.x, std::trunc(from));
    // The y of the start is truncated too, from 10.7 to 10.
    EXPECT_EQ(dialogs.resourceRequests[0].start.y, 10.0);
    EXPECT_EQ(dialogs.resourceRequests[0].document, &doc);

    Tpertgra empty;
    // The length of 10000 would be ample, but a document without works opens no dialog.
    EXPECT_EQ(tool.OpenResourceInput(empty, TPosition2D(0, 0), TPosition2D(10000, 0)), TToolResult::Unchanged);
    EXPECT_EQ(dialogs.resourceRequests.size(), 1u);
}

TEST_F(GanttTools, TheResourceToolSelectsNothingInOtherViews)
{
    TAddResCmd tool;
    tool.SetDialogs(dialogs);
    doc.SetViewMode(TViewMode::LogicNetwork);
    doc.Refresh();
    ASSERT_TRUE(doc.WaitForGeometryPass());
    // Starts from an empty selection, so that a work found selected after the drag could only have
    // come from the tool.
    doc.ClearSelection();
    EXPECT_EQ(Drag(tool, TPosition2D(0, 0), TPosition2D(3000, 3000)), TToolResult::Unchanged);
    EXPECT_TRUE(doc.GetNetworkSelection().empty());
    EXPECT_TRUE(tool.IsIdle());
}
