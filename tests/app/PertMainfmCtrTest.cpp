/*
 * Tests the controller behind the main window: opening, creating and saving projects, arranging
 * the window for a view, time scale and ruler steps, web panes and closing a modified project. The
 * MainController fixture builds a real window over temporary program and settings folders and puts
 * callbacks in place of file and modal dialogs. A test queues its answers before it calls the
 * controller, since an empty queue is answered at once, and then reads the recorded requests,
 * messages, windows and files. The closing tests run one body over a table of ways to close and
 * answers.
 */
#include "app/PertMainfmCtr.h"

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Notify.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"
#include "tools/ProgramObjects.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// A main window over a program folder and a settings folder of its own. File
// dialogs take the queued answers (nothing: cancel); modal dialogs are recorded
// and answered with the queued answers (nothing: OK).
class MainController : public ::testing::Test
{
protected:
    // The initialisers save APPDATA and redirect the program folder before the body changes
    // anything. Members are initialised in the order of their declaration, so programDir already
    // exists when m_programFolder takes its path.
    MainController()
        : m_previousAppData(qgetenv("APPDATA"))
        , m_programFolder(programDir.path())
    {
        qputenv("APPDATA", settingsDir.path().toLocal8Bit());
        // Runs after both folders are redirected, so what these objects read or write there stays
        // inside the temporary folders.
        CreateProgramObjects();
        m_previousFileSink = notify::setFileSink([this](const notify::FileRequest &request) -> std::optional<QString> {
            // Recorded before the answer is looked at, so a request whose dialog then throws is
            // still counted.
            fileRequests.push_back(request);
            if (fileAnswers.empty())
                return std::nullopt;
            std::optional<QString> answer = fileAnswers.front();
            fileAnswers.pop_front();
            // A marker, not a path: it makes the dialog fail with an exception. It has already
            // left the queue, so the next request gets the next answer.
            if (answer && *answer == QStringLiteral("<throw>"))
                throw std::runtime_error("dialog failed");
            return answer;
        });
        m_previousModalSink = notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            modalDialogs.push_back(name);
            if (modalAnswers.empty())
                return notify::Answer::Ok;
            const notify::Answer answer = modalAnswers.front();
            modalAnswers.pop_front();
            return answer;
        });
        // Built last, so that a question asked while the window is set up already meets the
        // callbacks.
        window = std::make_unique<TfmPertMain>();
        window->resize(1024, 768);
        window->show();
    }

    ~MainController() override
    {
        // Deletes the project windows outright. Deletion sends no close event, so a project still
        // modified at the end of a test is not asked about on that route.
        qDeleteAll(window->GetMdiArea()->subWindowList());
        window.reset();
        // The callbacks capture this fixture, so they are taken out before it is gone, yet after
        // the window, which could still call them while it exists.
        notify::setFileSink(std::move(m_previousFileSink));
        notify::setModalSink(std::move(m_previousModalSink));
        DestroyProgramObjects();
        qputenv("APPDATA", m_previousAppData);
    }

    TPertMainfmCtr &controller() { return window->GetController(); }
    const std::deque<QString> &recent() { return controller().GetRecentFiles().GetPaths(); }

    int projectWindowCount() const
    {
        int count = 0;
        for (QMdiSubWindow *child : window->GetMdiArea()->subWindowList())
            count += qobject_cast<Tpertfm *>(child->widget()) ? 1 : 0;
        return count;
    }

    // A project file written by the program itself.
    QString writeProject(const QString &name)
    {
        Tpertgra document;
        const QString path = QDir(dataDir.path()).filePath(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(WriteProjectFile(document, path));
        return path;
    }

    QTemporaryDir settingsDir;
    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    NotifyRecorder messages;
    std::deque<std::optional<QString>> fileAnswers;
    std::vector<notify::FileRequest> fileRequests;
    std::deque<notify::Answer> modalAnswers;
    std::vector<QString> modalDialogs;
    std::unique_ptr<TfmPertMain> window;

private:
    QByteArray m_previousAppData;
    ScopedProgramFolder m_programFolder;
    notify::FileSink m_previousFileSink;
    notify::ModalSink m_previousModalSink;
};

} // namespace

TEST_F(MainController, OpeningAMissingPathSaysSoAndOpensNothing)
{
    const QString path = QDir(dataDir.path()).filePath(QStringLiteral("无此文件.prt"));
    EXPECT_FALSE(controller().OpenFile(path));
    EXPECT_EQ(projectWindowCount(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("找不到文件！\n") + path);
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_TRUE(recent().empty());

    // The budget hand-off's network opens empty, captioned with its path.
    EXPECT_TRUE(controller().OpenFile(path, true));
    ASSERT_EQ(projectWindowCount(), 1);
    Tpertfm *opened = controller().GetActiveProjectWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), path);
    ASSERT_NE(opened->GetDocument(), nullptr);
    EXPECT_FALSE(opened->GetDocument()->IsModified());
    EXPECT_FALSE(opened->GetDocument()->IsOpenedFromFile());
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(MainController, AnExistingProjectOpensFromItsFile)
{
    const QString path = writeProject(QStringLiteral("a b.prt"));
    controller().OpenFile(path);
    ASSERT_EQ(projectWindowCount(), 1);
    Tpertgra *document = controller().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsOpenedFromFile());
    EXPECT_EQ(document->GetFileName(), path);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(MainController, AnUnreadablePathOpensNothingYetTheDialogListsIt)
{
    // A folder under the name exists but cannot be read as a file.
    const QString path = QDir(dataDir.path()).filePath(QStringLiteral("folder.prt"));
    ASSERT_TRUE(QDir().mkpath(path));
    fileAnswers.push_back(path);
    controller().OpenWithDialog();
    EXPECT_EQ(projectWindowCount(), 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(recent().size(), 1u);
    EXPECT_EQ(recent()[0], path);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].filter, QStringLiteral("prt|*.prt"));
    EXPECT_EQ(fileRequests[0].defaultExtension, QStringLiteral("prt"));
}

TEST_F(MainController, ARecentEntryOpensThePathItsDataHoldsAndListsItAgain)
{
    // A "&" in the caption is doubled so the menu shows it; the data keeps the path.
    const QString path = writeProject(QStringLiteral("R&D plan.prt"));
    // The caption reads "R&&D" where the file name has "R&D", so opening by caption would miss the
    // file.
    QAction entry(QString(path).replace(QStringLiteral("&"), QStringLiteral("&&")));
    entry.setData(path);
    controller().OpenRecentFile(&entry);
    ASSERT_EQ(projectWindowCount(), 1);
    EXPECT_EQ(controller().GetActiveDocument()->GetFileName(), path);
    ASSERT_EQ(recent().size(), 1u);
    EXPECT_EQ(recent()[0], path);
}

TEST_F(MainController, ACancelledOpenDialogChangesNothing)
{
    controller().OpenWithDialog();
    controller().OpenFromFolder(programDir.path());
    EXPECT_EQ(projectWindowCount(), 0);
    EXPECT_TRUE(recent().empty());
    EXPECT_EQ(fileRequests.size(), 2u);
}

TEST_F(MainController, AFailingOpenFromAFolderIsReportedAndListsNothing)
{
    const QString folder = QDir(programDir.path()).filePath(QStringLiteral("Sample"));
    fileAnswers.push_back(QStringLiteral("<throw>"));
    controller().OpenFromFolder(folder);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].initialFolder, folder);
    EXPECT_EQ(fileRequests[0].filter, QStringLiteral("prt|*.prt"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("不能打开此文件!"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
    EXPECT_TRUE(recent().empty());
    EXPECT_EQ(projectWindowCount(), 0);
}

TEST_F(MainController, ANewProjectIsNumberedAfterTheOpenWindows)
{
    controller().OpenFile(writeProject(QStringLiteral("x.prt")));
    controller().OpenFile(writeProject(QStringLiteral("y.prt")));
    // Two windows are open, so the new one is the third and is called "进度图3". The information
    // dialog meets an empty queue and is answered with OK.
    controller().NewProject();
    ASSERT_EQ(projectWindowCount(), 3);
    ASSERT_EQ(modalDialogs.size(), 1u);
    EXPECT_EQ(modalDialogs[0], QStringLiteral("TfmCreatePertInf"));
    Tpertfm *created = controller().GetActiveProjectWindow();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->windowTitle(), QStringLiteral("进度图3"));
    QToolButton *add = window->GetButton(QStringLiteral("addbut"));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isChecked());
}

TEST_F(MainController, CancellingTheProjectInformationLeavesNoWindow)
{
    // Without this entry the empty queue would answer OK and the new project would stay open.
    modalAnswers.push_back(notify::Answer::Cancel);
    controller().NewProject();
    EXPECT_EQ(projectWindowCount(), 0);
    EXPECT_EQ(controller().GetActiveDocument(), nullptr);
}

TEST_F(MainController, SaveAsWritesTheFileListsItAndCaptionsTheWindow)
{
    controller().NewProject();
    Tpertgra *document = controller().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetModified(true);

    // A project without a file goes to the dialog. Nothing is queued, so the dialog is cancelled,
    // Save returns false and the document stays modified and unlisted.
    EXPECT_FALSE(controller().Save(TPertHeader(document)));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(recent().empty());

    const QString path = QDir(dataDir.path()).filePath(QStringLiteral("saved.prt"));
    fileAnswers.push_back(path);
    EXPECT_TRUE(controller().Save(TPertHeader(document)));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->IsOpenedFromFile());
    EXPECT_EQ(controller().GetActiveProjectWindow()->windowTitle(), path);
    ASSERT_EQ(recent().size(), 1u);
    // The last of two requests; the first was the cancelled one. The reference points into a
    // vector, so it must not be used once another request has been recorded.
    const notify::FileRequest &request = fileRequests.back();
    EXPECT_EQ(request.kind, notify::FileRequest::Kind::Save);
    EXPECT_TRUE(request.overwritePrompt);

    // A project with a file is saved again without a dialog.
    document->SetModified(true);
    const std::size_t dialogs = fileRequests.size();
    EXPECT_TRUE(controller().Save(TPertHeader(document)));
    EXPECT_EQ(fileRequests.size(), dialogs);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(MainController, AFailedSaveIsReportedAndKeepsTheProjectModified)
{
    controller().NewProject();
    Tpertgra *document = controller().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetModified(true);
    // The folders in this path were never created, so the write itself fails after the dialog has
    // given its answer.
    const QString path = QDir(dataDir.path()).filePath(QStringLiteral("no/such/folder/x.prt"));
    fileAnswers.push_back(path);
    EXPECT_FALSE(controller().SaveAs(TPertHeader(document)));
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(document->IsOpenedFromFile());
    EXPECT_TRUE(recent().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.last().text.contains(path));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    EXPECT_EQ(messages.last().icon, notify::Icon::Warning);

    // The same for a project that already has its file.
    document->SetFileName(path);
    document->SetOpenedFromFile(true);
    EXPECT_FALSE(controller().Save(TPertHeader(document)));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MainController, NothingIsSavedWithoutADocument)
{
    EXPECT_FALSE(controller().Save(TPertHeader(nullptr)));
    EXPECT_FALSE(controller().SaveAs(TPertHeader(nullptr)));
    controller().SaveAsDefaultTemplate();
    EXPECT_TRUE(fileRequests.empty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainController, TheDefaultTemplateIsWrittenOnYesAndLeavesTheProjectAsItWas)
{
    const QString path = writeProject(QStringLiteral("own.prt"));
    controller().OpenFile(path);
    Tpertgra *document = controller().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    // Set so that the check at the end means something: an ordinary save clears this flag, writing
    // the template must not.
    document->SetModified(true);
    const QString templatePath = QDir(programDir.path()).filePath(QStringLiteral("ModeStyle/PertModeStyle.prt"));

    messages.answerWith(notify::Answer::No);
    controller().SaveAsDefaultTemplate();
    EXPECT_FALSE(QFileInfo::exists(templatePath));

    messages.answerWith(notify::Answer::Yes);
    controller().SaveAsDefaultTemplate();
    ASSERT_EQ(messages.messages().size(), 2u);
    const notify::Message &question = messages.last();
    EXPECT_EQ(question.text, QStringLiteral("是否保存当前文件为默认模板，每次新建文件时会自动调用它？"));
    EXPECT_EQ(question.caption, QStringLiteral("提示"));
    EXPECT_EQ(question.icon, notify::Icon::Question);
    EXPECT_EQ(question.buttons, notify::Buttons::YesNo);
    EXPECT_TRUE(QFileInfo(templatePath).isFile());
    EXPECT_EQ(TPertMainfmCtr::FindDefaultTemplate(), templatePath);
    EXPECT_EQ(document->GetFileName(), path);
    EXPECT_TRUE(document->IsOpenedFromFile());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(controller().GetActiveProjectWindow()->windowTitle(), path);
    EXPECT_TRUE(recent().empty());
}

TEST(MainControllerRuler, ComboIndexesMapToSteps)
{
    // Index 0 is the hour step and comes out as -1. Indexes 1 to 5 are their own number of days, 6
    // gives 10 and 7 gives 15. Indexes outside the list, here 9, -1 and 42, fall back to 1.
    const std::pair<int, int> cases[] = {{0, -1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 10}, {7, 15}, {9, 1},
        {-1, 1}, {42, 1}};
    for (const auto &[index, expected] : cases) {
        int step = 99;
        EXPECT_TRUE(TPertMainfmCtr::RulerStepOfIndex(index, step)) << index;
        EXPECT_EQ(step, expected) << index;
    }
    int step = 99;
    // Index 8 is the caption entry of the list. False tells the caller that there is no step to
    // set, and the output keeps its old value.
    EXPECT_FALSE(TPertMainfmCtr::RulerStepOfIndex(8, step));
    EXPECT_EQ(step, 99);
}

TEST_F(MainController, TheRulerTitleEntryChangesNothing)
{
    controller().OpenFile(writeProject(QStringLiteral("r.prt")));
    Tpertgra *document = controller().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    QComboBox combo;
    for (int i = 0; i < 9; ++i)
        combo.addItem(QString::number(i));
    // The serialised bytes cover whatever the project file stores, so comparing them finds a
    // change in fields this test does not name.
    const QByteArray before = WriteProjectFile(*document);
    combo.setCurrentIndex(8);
    controller().SetRulerStep(&combo);
    EXPECT_EQ(WriteProjectFile(*document), before);
    EXPECT_FALSE(document->IsModified());
    // Index 6 means 10 days per step. It has to change the bytes, or the comparison above would
    // prove nothing.
    combo.setCurrentIndex(6);
    controller().SetRulerStep(&combo);
    EXPECT_NE(WriteProjectFile(*document), before);
}

TEST_F(MainController, TheTimeScaleStepsOnlyWhenReleasedInsideTheButton)
{
    controller().OpenFile(writeProject(QStringLiteral("t.prt")));
    Tpertgra *document = controller().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    QWidget button;
    button.resize(20, 10);
    // Each point lies one pixel beyond one side: 21 is past the width of 20, 11 is past the height
    // of 10, and -1 is before the left or top edge.
    for (const QPoint point : {QPoint(21, 5), QPoint(-1, 5), QPoint(5, 11), QPoint(5, -1)}) {
        controller().StretchTimeScale(&button, Qt::NoModifier, point.x(), point.y());
        controller().CompressTimeScale(&button, Qt::ShiftModifier, point.x(), point.y());
    }
    EXPECT_FALSE(document->IsModified());
    // The far corner (20, 10) still counts as inside, as does (0, 0) below, so the range includes
    // both ends.
    controller().StretchTimeScale(&button, Qt::NoModifier, 20, 10);
    EXPECT_TRUE(document->IsModified());
    document->SetModified(false);
    controller().CompressTimeScale(&button, Qt::ShiftModifier, 0, 0);
    EXPECT_TRUE(document->IsModified());
}

// The nodes of the sample project lie close on the time axis and are shifted apart;
// a step of the Gantt chart's time scale comes back with the shifts it left.
TEST_F(MainController, ARedoOfAGanttTimeScaleStepGivesTheProjectAfterIt)
{
    const QString path = QDir(dataDir.path()).filePath(QStringLiteral("sample_project.prt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt"), path));
    controller().OpenFile(path);
    Tpertfm *project = controller().GetActiveProjectWindow();
    ASSERT_NE(project, nullptr);
    // The view change is an edit of its own. Undo further down then takes back just the time scale
    // step, not the switch to the Gantt chart.
    project->RunEdit([&] {
        controller().SwitchView(project->GetDocument(), TViewMode::Gantt);
        project->RecalculateAndRefresh();
    });
    QWidget button;
    button.resize(20, 10);
    for (const bool stretch : {true, false}) {
        project->RunEdit([&] {
            if (stretch)
                controller().StretchTimeScale(&button, Qt::NoModifier, 5, 5);
            else
                controller().CompressTimeScale(&button, Qt::ShiftModifier, 5, 5);
        });
        // Waits for the geometry to settle before taking the bytes, and again after Redo. Bytes
        // taken in the middle of a pass could differ for reasons that have nothing to do with
        // undo.
        project->GetDocument()->WaitForGeometryPass();
        const QByteArray after = WriteProjectFile(*project->GetDocument());
        project->Undo();
        project->Redo();
        project->GetDocument()->WaitForGeometryPass();
        EXPECT_EQ(WriteProjectFile(*project->GetDocument()), after) << (stretch ? "stretched" : "compressed");
    }
}

TEST_F(MainController, TheGanttStripShowsItsButtonsAndTheOutlinePanel)
{
    // EXPECT reports a null button but lets the lambda go on, so the return line checks for null
    // again; a missing button then counts as hidden.
    const auto hidden = [this](const char *name) {
        QToolButton *button = window->GetButton(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return !button || button->isHidden();
    };
    controller().ConfigureForView(TViewMode::Gantt);
    EXPECT_FALSE(hidden("ChildWorkbut"));
    EXPECT_FALSE(hidden("btnNextPage"));
    EXPECT_TRUE(hidden("timedicbut"));
    EXPECT_TRUE(hidden("khbut"));
    EXPECT_TRUE(window->GetViewCombo()->isHidden());
    EXPECT_FALSE(window->GetOutlinePanel()->isHidden());
    EXPECT_EQ(window->GetButton(QStringLiteral("btnResGraSw"))->y(), 15);

    // The slope and resource charts keep the strip they find.
    controller().ConfigureForView(TViewMode::SlopeChart);
    controller().ConfigureForView(TViewMode::ResourceChart);
    EXPECT_FALSE(hidden("ChildWorkbut"));

    controller().ConfigureForView(TViewMode::TimeScaledLogicNetwork);
    EXPECT_TRUE(hidden("ChildWorkbut"));
    EXPECT_FALSE(hidden("timedicbut"));
    EXPECT_FALSE(hidden("khbut"));
    EXPECT_FALSE(window->GetViewCombo()->isHidden());
    EXPECT_TRUE(window->GetOutlinePanel()->isHidden());
    EXPECT_EQ(window->GetButton(QStringLiteral("btnResGraSw"))->y(), window->GetButton(QStringLiteral("btnGanttSw"))->y());
}

TEST_F(MainController, ABrandingFileHidesHelpAndCollapsesTheWebPanes)
{
    QFile branding(QDir(programDir.path()).filePath(QStringLiteral("lcsoftname.ini")));
    ASSERT_TRUE(branding.open(QIODevice::WriteOnly));
    branding.write("[softname]\nname=Brand\n");
    branding.close();
    controller().ConfigureForView(TViewMode::TimeScaledLogicNetwork);
    EXPECT_FALSE(window->GetHelpMenu()->menuAction()->isVisible());
    QTextBrowser top;
    QTextBrowser right;
    top.resize(300, 100);
    right.resize(300, 100);
    // With the branding file present the panes collapse during the call itself, so no waiting is
    // needed. The top pane loses its height, the right one its width.
    controller().LoadWebPanes(&top, &right);
    EXPECT_EQ(top.height(), 0);
    EXPECT_EQ(right.width(), 0);
}

TEST_F(MainController, AWebPaneThatCannotLoadCollapses)
{
    QTextBrowser top;
    QTextBrowser right;
    top.resize(300, 100);
    right.resize(300, 100);
    // Plain http is refused without a connection, so the load fails at once.
    controller().SetWebPaneAddresses(QStringLiteral("http://127.0.0.1:9/top"), QStringLiteral("http://127.0.0.1:9/right"));
    controller().LoadWebPanes(&top, &right);
    controller().WaitForWebPanes();
    // qWaitFor runs the event loop while it polls, so a result posted to the window's thread can
    // still arrive. It gives up after 5000 milliseconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return top.height() == 0 && right.width() == 0; }, 5000));
}

TEST_F(MainController, WithoutAProjectTheProjectCommandsDoNothing)
{
    QWidget button;
    button.resize(20, 10);
    QComboBox combo;
    combo.addItem(QStringLiteral("1时/格"));
    // The point (1, 1) lies inside the button, so the missing project is the reason left for doing
    // nothing.
    controller().StretchTimeScale(&button, Qt::NoModifier, 1, 1);
    controller().CompressTimeScale(&button, Qt::NoModifier, 1, 1);
    controller().GrowChartHeight(Qt::NoModifier);
    controller().ShrinkChartHeight(Qt::ShiftModifier);
    controller().SetRulerStep(&combo);
    controller().Output(9);
    controller().Output(7);
    controller().MoveWorkUp();
    controller().DemoteWork();
    controller().ToggleWorkList();
    controller().AssignResources();
    controller().ShowResourcePlan();
    EXPECT_TRUE(fileRequests.empty());
    EXPECT_TRUE(modalDialogs.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(projectWindowCount(), 0);
}

TEST_F(MainController, AChosenToolSurvivesAViewSwitchOnlyWhereTheViewHasIt)
{
    struct Case
    {
        const char *chosen;
        const char *downAfter;
    };
    // "addbut" and "fenzubut" are shown in both strips and stay down. "ChildWorkbut" is shown for
    // the Gantt chart but not for the network, so "selectbut" takes over.
    const Case cases[] = {{"addbut", "addbut"}, {"ChildWorkbut", "selectbut"}, {"fenzubut", "fenzubut"}};
    for (const Case &c : cases) {
        controller().ConfigureForView(TViewMode::Gantt);
        QToolButton *chosen = window->GetButton(QString::fromLatin1(c.chosen));
        ASSERT_NE(chosen, nullptr) << c.chosen;
        window->PressAndClick(chosen);
        ASSERT_TRUE(chosen->isChecked()) << c.chosen;
        controller().ConfigureForView(TViewMode::TimeScaledLogicNetwork);
        QToolButton *down = window->GetButton(QString::fromLatin1(c.downAfter));
        ASSERT_NE(down, nullptr);
        EXPECT_TRUE(down->isChecked()) << c.chosen;
    }
}

// ---- closing a modified project ----

namespace {

// Menu and CloseBox close the project window alone; Exit closes the main window, which asks about
// the project on the way.
enum class CloseWay { Menu, CloseBox, Exit };

// One row of the table: how to close, what to answer and what must follow. closes says whether the
// window goes, written whether the file on disk changes. They differ when the changes are dropped:
// the window goes and the file stays as it was.
struct CloseCase
{
    const char *name;
    CloseWay way;
    notify::Answer answer;
    // The project's folder is gone before the answer, so the save fails.
    bool folderGone;
    bool closes;
    bool written;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in its
// messages instead of the raw bytes.
void PrintTo(const CloseCase &c, std::ostream *out)
{
    *out << c.name;
}

// The sample project, copied into a folder of its own, opened in the main window
// and changed; then closed one way and the question answered.
class ClosingAModifiedProject : public MainController, public ::testing::WithParamInterface<CloseCase>
{
protected:
    // GoogleTest calls this after the MainController constructor, so the window and the callbacks
    // are ready. ASSERT can be used here, which a constructor does not allow.
    void SetUp() override
    {
        const QString folder = QDir(dataDir.path()).filePath(QStringLiteral("项目"));
        ASSERT_TRUE(QDir().mkpath(folder));
        path = QDir(folder).filePath(QStringLiteral("sample_project.prt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt"), path));
        original = contents();
        controller().OpenFile(path);
        ASSERT_EQ(projectWindowCount(), 1);
        project = controller().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Tpertgra *document = project->GetDocument();
        std::vector<Tedge *> works;
        document->CollectEdges(works);
        ASSERT_FALSE(works.empty());
        // A real change of content: a save after it must give bytes other than the original, while
        // setting the flag alone could leave them equal.
        document->AppendToWorkNames(works, QStringLiteral("（改）"));
        document->SetModified(true);
    }

    QByteArray contents() const
    {
        QFile file(path);
        // Gives an empty array when the file cannot be opened, so the cases with a removed folder
        // test for existence instead of comparing contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QMdiSubWindow *child() const { return window->GetMdiArea()->subWindowList().value(0); }

    // A click on the close button in the title bar of the project's frame.
    void clickCloseBox()
    {
        QMdiSubWindow *frame = child();
        // A maximised child has no title bar of its own to click on, so it is brought to normal
        // size first.
        frame->showNormal();
        // The title bar buttons are drawn by the style and are not widgets that could be clicked
        // directly. The option describes the title bar to the style, which then tells where the
        // close button lies.
        QStyleOptionTitleBar option;
        option.initFrom(frame);
        option.subControls = QStyle::SC_All;
        option.titleBarFlags = frame->windowFlags();
        option.titleBarState = int(frame->windowState());
        const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
        option.rect = QRect(0, 0, frame->width(), height);
        const QPoint box = frame->style()
                               ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, frame)
                               .center();
        // An empty rectangle, as a style without this button would return, has its centre at (0,
        // 0); a click there would test something else.
        ASSERT_FALSE(box.isNull());
        // QMdiSubWindow acts on the button the mouse was last seen over, so the mouse has to move
        // there before the click.
        QMouseEvent hover(QEvent::MouseMove, QPointF(box), frame->mapToGlobal(QPointF(box)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &hover);
        QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, box);
    }

    void closeBy(CloseWay way)
    {
        switch (way) {
        case CloseWay::Menu:
            window->FindMenuAction(QStringLiteral("关闭"))->trigger();
            break;
        case CloseWay::CloseBox:
            clickCloseBox();
            break;
        case CloseWay::Exit:
            window->GetExitAction()->trigger();
            break;
        }
    }

    QString path;
    QByteArray original;
    Tpertfm *project = nullptr;
};

// Four outcomes for each of the three ways: save, drop, cancel and a save that fails. The failing
// rows answer Yes with the folder gone and expect neither closes nor written, so a failed save
// keeps the window just as Cancel does.
const CloseCase CloseCases[] = {
    {"MenuYesSaves", CloseWay::Menu, notify::Answer::Yes, false, true, true},
    {"MenuNoDropsTheChanges", CloseWay::Menu, notify::Answer::No, false, true, false},
    {"MenuCancelKeepsTheWindow", CloseWay::Menu, notify::Answer::Cancel, false, false, false},
    {"MenuFailedSaveKeepsTheWindow", CloseWay::Menu, notify::Answer::Yes, true, false, false},
    {"CloseBoxYesSaves", CloseWay::CloseBox, notify::Answer::Yes, false, true, true},
    {"CloseBoxNoDropsTheChanges", CloseWay::CloseBox, notify::Answer::No, false, true, false},
    {"CloseBoxCancelKeepsTheWindow", CloseWay::CloseBox, notify::Answer::Cancel, false, false, false},
    {"CloseBoxFailedSaveKeepsTheWindow", CloseWay::CloseBox, notify::Answer::Yes, true, false, false},
    {"ExitYesSaves", CloseWay::Exit, notify::Answer::Yes, false, true, true},
    {"ExitNoDropsTheChanges", CloseWay::Exit, notify::Answer::No, false, true, false},
    {"ExitCancelStopsTheExit", CloseWay::Exit, notify::Answer::Cancel, false, false, false},
    {"ExitFailedSaveStopsTheExit", CloseWay::Exit, notify::Answer::Yes, true, false, false},
};

} // namespace

TEST_P(ClosingAModifiedProject, AsksWhetherToSaveAndFollowsTheAnswer)
{
    const CloseCase &c = GetParam();
    if (c.folderGone) {
        ASSERT_TRUE(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    }
    messages.answerWith(c.answer);
    closeBy(c.way);

    ASSERT_FALSE(messages.empty());
    // Takes the first message and not the last: when the save fails, a warning follows the
    // question.
    const notify::Message &question = messages.messages().front();
    EXPECT_EQ(question.text, QStringLiteral("是否保存") + path + QStringLiteral("?"));
    EXPECT_EQ(question.caption, QStringLiteral("退出"));
    EXPECT_EQ(question.icon, notify::Icon::Question);
    EXPECT_EQ(question.buttons, notify::Buttons::YesNoCancel);

    // A finished exit hides the main window but leaves the project window object in place, so its
    // document can be asked for: null after the exit, still there after a refusal.
    if (c.way == CloseWay::Exit) {
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(project->GetDocument() == nullptr, c.closes);
    } else {
        // A closed project window is deleted by the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(projectWindowCount() == 0, c.closes);
        EXPECT_TRUE(window->isVisible());
    }
    // After the menu or the close box has closed it, project points to a deleted window, so it is
    // used here only in the cases that keep it open.
    if (!c.closes) {
        ASSERT_EQ(projectWindowCount(), 1);
        ASSERT_NE(project->GetDocument(), nullptr);
        EXPECT_TRUE(project->GetDocument()->IsModified());
    }
    if (c.folderGone) {
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    } else {
        // Yes makes the contents differ from the original; No and Cancel leave them equal byte for
        // byte.
        EXPECT_EQ(contents() != original, c.written);
    }
}

// Uses the case name as the test name. GoogleTest accepts letters, digits and underscores there
// and wants each name once, so a new row needs a unique name of that kind.
INSTANTIATE_TEST_SUITE_P(EveryWayToClose, ClosingAModifiedProject, ::testing::ValuesIn(CloseCases),
    [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

TEST_F(MainController, ReloadingTheWebPanesKeepsOneLoadPerPane)
{
    QTextBrowser top;
    QTextBrowser right;
    controller().SetWebPaneAddresses(QStringLiteral("http://127.0.0.1:9/top"), QStringLiteral("http://127.0.0.1:9/right"));
    // Each reload has to replace the load still running for a pane. If loads piled up, twenty
    // rounds for two panes could reach 40 instead of at most 2.
    for (int reload = 0; reload < 20; ++reload) {
        controller().LoadWebPanes(&top, &right);
        EXPECT_LE(controller().GetWebPaneLoadCount(), 2);
    }
    controller().WaitForWebPanes();
    EXPECT_TRUE(QTest::qWaitFor([&] { return top.height() == 0 && right.width() == 0; }, 5000));
}
