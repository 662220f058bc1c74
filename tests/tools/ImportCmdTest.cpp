#include "LaidOutNetwork.h"

#include "model/WorkKinds.h"
#include "model/Workdata.h"
#include "network/PertHeader.h"
#include "support/NotifyRecorder.h"
#include "tools/ImportCmd.h"
#include "tools/ToolDialogs.h"
#include "tools/ToolRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

// The import and work dialogs: they record what they were opened with; the import
// dialog closes with the answer, file and date set for it, the work dialog adds
// what `addWork` adds.
class ImportDialogs : public TToolDialogs
{
public:
    // The request is recorded whatever the answer, so a cancelled import can still be checked for
    // the date it proposed. With `importDate` unset the proposed date goes back unchanged, like a
    // user who leaves the field alone.
    TImportDialogResult ChooseImportSource(const TImportDialogRequest &request) override
    {
        imports.push_back(request);
        return {importAnswer, request.source, fileName, importDate ? *importDate : request.date};
    }

    // The answer follows from `addWork`: Ok when it returns a work, Cancel when it is unset or
    // returns null. The two can't disagree.
    TWorkDialogResult EditWorkProperties(const TWorkDialogRequest &request) override
    {
        works.push_back(request);
        Tedge *added = addWork ? addWork(request) : nullptr;
        return {added ? notify::Answer::Ok : notify::Answer::Cancel, added};
    }

    notify::Answer importAnswer = notify::Answer::Ok;
    QString fileName;
    std::optional<double> importDate;
    std::function<Tedge *(const TWorkDialogRequest &)> addWork;
    // Requests pile up over a test and are not cleared between gestures, so a test with several
    // gestures looks at back(). A reference to an element is good only until the next request is
    // appended.
    std::vector<TImportDialogRequest> imports;
    std::vector<TWorkDialogRequest> works;
};

// Row 0: a -A(10)-> b; row 2: c -C(4)-> d. A project file of its own holds
// x -X(3)-> y -Y(4)-> z.
class InsertTool : public LaidOutNetwork
{
protected:
    // Builds the chart first, because the points the tests click come from its layout, then writes
    // the second network to a file. X runs from day 0 to 3 and Y from 3 to 7, so the file spans 7
    // days. The ASSERT at the end keeps a test body from running without its file.
    void SetUp() override
    {
        a = Node(0, 0);
        b = Node(10, 0);
        c = Node(0, 2);
        d = Node(4, 2);
        A = Work(a, b, 10, 0, QStringLiteral("A"));
        C = Work(c, d, 4, 2, QStringLiteral("C"));
        Layout(1);
        tool.SetDialogs(dialogs);

        TestNetwork source;
        Tvertex *x = source.node(0);
        Tvertex *y = source.node(3);
        Tvertex *z = source.node(7);
        source.work(x, y, 0, 3, QStringLiteral("X"));
        source.work(y, z, 3, 4, QStringLiteral("Y"));
        source.recalculate();
        networkFile = folder.filePath(QStringLiteral("network.prt"));
        ASSERT_TRUE(TPertHeader(&source.doc).SaveToFile(networkFile));
    }

    // Collected anew on each call, so counts taken before and after a gesture can be compared.
    std::vector<Tedge *> Works() const
    {
        std::vector<Tedge *> works;
        doc().CollectAllEdges(works);
        return works;
    }
    // The first work of that name, or null. Tests also use the null to show that a work has gone.
    Tedge *WorkNamed(const QString &name) const
    {
        for (Tedge *work : Works())
            if (work->GetWorkName() == name)
                return work;
        return nullptr;
    }

    // The press and release before a double click, then the double click.
    TToolResult DoubleClick(TPosition2D at)
    {
        // OnDblClick takes no position, so the tool can know the place only from the events sent
        // before it.
        tool.OnMouseMove(&doc(), 0, at, {});
        tool.OnMouseDown(&doc(), Left, at, {});
        tool.OnMouseUp(&doc(), Left, at, {});
        return tool.OnDblClick(&doc(), {});
    }

    // The work dialog adds a work of `duration` days starting `day` days into the plan.
    void AddWorkStartingOnDay(double day, double duration = 2.0)
    {
        // `day` and `duration` are captured by value because the dialog calls this long after the
        // function has returned. The work is added to the request's document at the clicked point;
        // its start day decides where the clicked work is split.
        dialogs.addWork = [day, duration](const TWorkDialogRequest &request) {
            Tworkdata record;
            record.name = QStringLiteral("S");
            record.SetStart(day);
            record.SetDuration(duration);
            return request.document->AddWorkAtPoint(request.end, record);
        };
    }

    // Right of the end of A at day 10 and on row 4, which holds no work, so the click hits nothing
    // and its date lies past day 10.
    TPosition2D EmptySpace() const { return TPosition2D(At(b).x + 120, RowY(4)); }

    Tvertex *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    Tedge *A = nullptr, *C = nullptr;
    // Declared before the tool that uses it, so it is destroyed after the tool.
    ImportDialogs dialogs;
    TimportCmd tool;
    NotifyRecorder messages;
    // Removes itself with its files when the fixture goes, so each test gets a fresh folder.
    QTemporaryDir folder;
    QString networkFile;
};

} // namespace

TEST_F(InsertTool, IsTheProgramsToolOfTheInsertButton)
{
    EXPECT_NE(dynamic_cast<TimportCmd *>(TToolRegistry::Program().Create(28).get()), nullptr);
    EXPECT_NE(dynamic_cast<TimportCmd *>(TToolRegistry::Program().CreateForButton(QStringLiteral("inbut")).get()),
        nullptr);
}

TEST_F(InsertTool, ADoubleClickOnEmptySpaceAsksForAFileWithTheDateUnderThePointer)
{
    dialogs.importAnswer = notify::Answer::Cancel;
    const TPosition2D at = EmptySpace();
    EXPECT_EQ(DoubleClick(at), TToolResult::Unchanged);
    ASSERT_EQ(dialogs.imports.size(), 1u);
    double offset = 0.0;
    EXPECT_EQ(dialogs.imports[0].source, TimportCmd::FromFile);
    // The expected date is converted from the clicked x by the same chart; `offset` is only there
    // to receive the second result.
    EXPECT_DOUBLE_EQ(dialogs.imports[0].date, TPertHeader(&doc()).XToDate(at.x, offset));
    EXPECT_GT(dialogs.imports[0].date, net.startDate() + 10.0);
    EXPECT_EQ(dialogs.imports[0].calendar, &doc().GetCalendar());
    EXPECT_TRUE(dialogs.works.empty());

    // Left of the chart's origin the project start is proposed.
    for (const double x : {0.0, -5.0}) {
        Tpertgra network;
        double date = 0.0;
        EXPECT_FALSE(tool.ReadNetwork(doc(), x, TimportCmd::FromFile, date, network));
        EXPECT_DOUBLE_EQ(dialogs.imports.back().date, net.startDate()) << x;
    }
}

TEST_F(InsertTool, NothingReadInsertsNothing)
{
    struct Case
    {
        const char *what;
        notify::Answer answer;
        QString fileName;
    };
    const QString missing = folder.filePath(QStringLiteral("missing.prt"));
    const QString damaged = folder.filePath(QStringLiteral("damaged.prt"));
    QFile bad(damaged);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a project");
    // Closed before the tool reads it, so that the text has reached the disk.
    bad.close();
    // The cancelled case names a good file, so only the answer can stop it. The name made of
    // spaces counts as no name.
    const Case cases[] = {
        {"cancelled", notify::Answer::Cancel, networkFile},
        {"no file name", notify::Answer::Ok, QStringLiteral("   ")},
        {"missing file", notify::Answer::Ok, missing},
        {"damaged file", notify::Answer::Ok, damaged},
    };
    const std::size_t before = Works().size();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.importAnswer = c.answer;
        dialogs.fileName = c.fileName;
        EXPECT_EQ(DoubleClick(EmptySpace()), TToolResult::Unchanged);
        EXPECT_EQ(Works().size(), before);
    }
}

TEST_F(InsertTool, AFileReadIsInsertedAtTheChosenDateAndSelected)
{
    // The spaces around the path must be trimmed, or the file would not be found.
    dialogs.fileName = QStringLiteral(" ") + networkFile + QStringLiteral(" ");
    // A date other than the one under the pointer shows that the dialog's date wins. X lands on
    // day 20 and Y, 3 days later in the file, on day 23.
    dialogs.importDate = net.startDate() + 20.0;
    EXPECT_EQ(DoubleClick(EmptySpace()), TToolResult::Changed);
    Tedge *x = WorkNamed(QStringLiteral("X"));
    Tedge *y = WorkNamed(QStringLiteral("Y"));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_DOUBLE_EQ(doc().GetWorkStartDate(*x), net.startDate() + 20.0);
    EXPECT_DOUBLE_EQ(doc().GetWorkStartDate(*y), net.startDate() + 23.0);
    std::vector<Tedge *> selected = doc().GetSelectedWorks();
    // Both lists are sorted by pointer, since the order of the selection doesn't matter here.
    std::sort(selected.begin(), selected.end());
    std::vector<Tedge *> inserted {x, y};
    std::sort(inserted.begin(), inserted.end());
    EXPECT_EQ(selected, inserted);
    EXPECT_EQ(Works().size(), 4u);
}

TEST_F(InsertTool, ANewWorkInsideAWorkSplitsItAroundTheNewWork)
{
    // A runs 10 days, so a new work on day 4 leaves 4 days before it and 10 - 4 = 6 after it. With
    // C that makes four works.
    AddWorkStartingOnDay(4.0);
    const TPosition2D at = MiddlePart(*A);
    EXPECT_EQ(DoubleClick(at), TToolResult::Changed);
    ASSERT_EQ(dialogs.works.size(), 1u);
    const TWorkDialogRequest &request = dialogs.works[0];
    EXPECT_EQ(request.mode, 0);
    EXPECT_EQ(request.document, &doc());
    EXPECT_EQ(request.windowDocument, &doc());
    EXPECT_EQ(request.work, nullptr);
    EXPECT_EQ(request.node, nullptr);
    EXPECT_TRUE(request.start.IsSamePoint(at) && request.middle.IsSamePoint(at) && request.end.IsSamePoint(at));
    EXPECT_TRUE(dialogs.imports.empty());

    // A, the new work, the rest of A: one segmented work; the dialog's own work went.
    EXPECT_DOUBLE_EQ(A->GetDuration(), 4.0);
    Tedge *inserted = A->GetNextSegment();
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetWorkName(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(inserted->GetDuration(), 2.0);
    EXPECT_TRUE(inserted->ContinuesSegment());
    Tedge *rest = inserted->GetNextSegment();
    ASSERT_NE(rest, nullptr);
    EXPECT_DOUBLE_EQ(rest->GetDuration(), 6.0);
    EXPECT_TRUE(rest->ContinuesSegment());
    EXPECT_EQ(Works().size(), 4u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(InsertTool, ANewWorkOnOrOutsideTheEndsOfTheWorkIsRefusedAndTheDocumentStaysAsItWas)
{
    // Day 0 leaves a front part of 0 days, day 10 a rest of 0, and day 12 a rest of -2. The tool
    // answers Changed even for a refusal, though the works end up as they were.
    for (const double day : {0.0, 10.0, 12.0}) {
        SCOPED_TRACE(day);
        AddWorkStartingOnDay(day);
        // Messages add up over the passes, so each pass counts from here.
        const std::size_t shown = messages.messages().size();
        EXPECT_EQ(DoubleClick(MiddlePart(*A)), TToolResult::Changed);
        ASSERT_EQ(messages.messages().size(), shown + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("前段或后段的工作时间不能小于等于0！"));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
        EXPECT_DOUBLE_EQ(A->GetDuration(), 10.0);
        EXPECT_EQ(A->GetNextSegment(), nullptr);
        EXPECT_EQ(Works().size(), 2u);
    }
}

TEST_F(InsertTool, AMilestoneIsRefusedBeforeAnyDialog)
{
    AddWorkStartingOnDay(4.0);
    A->GetWorkData()->SetKindText(workkind::Milestone());
    // Laid out again because the kind changed after SetUp, and the point to click is looked up in
    // the layout.
    Layout(1);
    EXPECT_EQ(DoubleClick(PointOn(*A)), TToolResult::Unchanged);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("里程碑不能分段!"));
    EXPECT_TRUE(dialogs.works.empty());
    EXPECT_TRUE(dialogs.imports.empty());
}

TEST_F(InsertTool, PastingOverAWorkAsksToReplaceIt)
{
    Tpertgra clipboard;
    ASSERT_TRUE(TPertHeader(&clipboard).LoadFromFile(networkFile, true));
    const TPosition2D onA = MiddlePart(*A);

    // Without a clipboard document nothing is read.
    EXPECT_EQ(tool.PasteAtPoint(doc(), onA, TimportCmd::FromClipboard), TToolResult::Unchanged);
    EXPECT_TRUE(messages.empty());

    // The tool asks this callback for the document when it pastes. It refers to a local, so no
    // paste may follow the end of the test.
    tool.SetClipboard([&clipboard] { return &clipboard; });
    messages.answerWith(notify::Answer::No);
    EXPECT_EQ(tool.PasteAtPoint(doc(), onA, TimportCmd::FromClipboard), TToolResult::Changed);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("真的要替换“A”吗?"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Question);
    EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNo);
    EXPECT_EQ(Works().size(), 2u);
    EXPECT_EQ(dialogs.imports.back().source, TimportCmd::FromClipboard);

    messages.answerWith(notify::Answer::Yes);
    // A gives way to X and Y, and C stays: three works.
    EXPECT_EQ(tool.PasteAtPoint(doc(), onA, TimportCmd::FromClipboard), TToolResult::Changed);
    EXPECT_EQ(WorkNamed(QStringLiteral("A")), nullptr);
    EXPECT_NE(WorkNamed(QStringLiteral("X")), nullptr);
    EXPECT_NE(WorkNamed(QStringLiteral("Y")), nullptr);
    EXPECT_EQ(Works().size(), 3u);
}

TEST_F(InsertTool, ImportingASubPlanCreatesItAndGivesTheWorkItsSpan)
{
    ASSERT_EQ(C->GetSubplan(), nullptr);
    dialogs.fileName = networkFile;
    // C starts with the project, so the project start is proposed. Its duration grows from 4 days
    // to the file's 3 + 4 = 7.
    EXPECT_EQ(tool.ImportSubPlan(doc(), *C, &doc()), TToolResult::Changed);
    ASSERT_EQ(dialogs.imports.size(), 1u);
    EXPECT_EQ(dialogs.imports[0].source, TimportCmd::FromFile);
    EXPECT_DOUBLE_EQ(dialogs.imports[0].date, net.startDate());
    Tpertgra *plan = C->GetSubplan();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->GetWorkCount(), 2);
    EXPECT_DOUBLE_EQ(C->GetDuration(), 7.0);

    // Nothing read: no sub-plan is made.
    dialogs.importAnswer = notify::Answer::Cancel;
    // A is used here because C already has a sub-plan.
    EXPECT_EQ(tool.ImportSubPlan(doc(), *A, &doc()), TToolResult::Unchanged);
    EXPECT_EQ(A->GetSubplan(), nullptr);
}

TEST_F(InsertTool, ADoubleClickWhoseWorkWentSinceThePressInsertsNothing)
{
    AddWorkStartingOnDay(4.0);
    const TPosition2D onA = MiddlePart(*A);
    tool.OnMouseMove(&doc(), 0, onA, {});
    tool.OnMouseDown(&doc(), Left, onA, {});
    tool.OnMouseUp(&doc(), Left, onA, {});
    // Deleted between the release and the double click, so the tool must not rely on the work
    // found at the press. A must not be read after this; only C is left.
    doc().DeleteWorks({A});
    EXPECT_EQ(tool.OnDblClick(&doc(), {}), TToolResult::Unchanged);
    EXPECT_TRUE(dialogs.works.empty());
    EXPECT_EQ(Works().size(), 1u);
}
