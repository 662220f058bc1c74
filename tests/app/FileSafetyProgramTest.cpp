/*
 * Checks in the running program that project files survive saving, undo, auto-saves, changes from
 * outside and the end of the process. The fixture opens a copy of the sample in a program folder
 * of its own, answers file dialogs from a queue and gives the auto-save history a clock that a
 * case moves by hand. Cases act through the menus and the delete tool, then compare file contents,
 * work counts, messages and the files in the auto-save folder. The last test runs a separate
 * process, because it ends it with a signal.
 */
#include "app/LcprjStart.h"
#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/PertbakListCtr.h"
#include "app/Pertfm.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Notify.h"
#include "support/SampleNetworkInTheProgram.h"
#include "support/WordbookFiles.h"
#include "support/WorkBands.h"
#include "tools/DeleteCmd.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

// A file that cannot be read gives the same empty array as an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of works of a project file as the program reads it; -1 when it cannot.
int worksInFile(const QString &path)
{
    // Messages of the load are swallowed, so that they do not reach the recorder whose messages
    // the cases count. The previous sink is put back before returning, also when the load fails.
    notify::Sink quiet = notify::setSink([](const notify::Message &) { return notify::Answer::Ok; });
    Tpertgra document;
    const bool loaded = TPertHeader(&document).LoadFromFile(path, false);
    notify::setSink(std::move(quiet));
    return loaded ? document.GetWorkCount() : -1;
}

// The sample copied into a program folder of its own, open in the main window; file
// dialogs take the queued answers, the auto-save clock is the test's own and the
// first minute after the start is over.
class FilesInTheProgram : public SampleNetworkInTheProgram
{
protected:
    void SetUp() override
    {
        // The copy must be in place before the base class is set up, since that opens the file
        // ProjectPath names.
        ASSERT_TRUE(QDir().mkpath(files.path(QStringLiteral("项目"))));
        ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), ProjectPath()));
        SampleNetworkInTheProgram::SetUp();
        // Some cases call TearDown and SetUp again for each table entry, so answers and names left
        // from the previous round are dropped here.
        fileAnswers.clear();
        fileDialogs.clear();
        notify::setFileSink([this](const notify::FileRequest &request) -> std::optional<QString> {
            // The name is noted even when no answer is queued. An empty queue acts like a user who
            // cancels the dialog.
            fileDialogs.push_back(request.name);
            if (fileAnswers.empty())
                return std::nullopt;
            const QString answer = fileAnswers.front();
            fileAnswers.pop_front();
            return answer;
        });
        // Stopped so that it cannot act in the middle of a case. Auto-saves then depend on edits,
        // the window's own timer and the test clock.
        Window().GetSaveTimer()->stop();
        UseTestClock(*project);
        // The switch to the network view changed the project: saved, each case starts
        // from what its file holds.
        ASSERT_TRUE(File("保存"));
        ASSERT_FALSE(Document().IsModified());
        // Read after the save, so that these bytes and this work count describe the file each case
        // starts from.
        opened = contents(ProjectPath());
        openedWorks = Document().GetWorkCount();
    }

    QString ProjectPath() const override { return files.path(QStringLiteral("项目/计划.prt")); }

    void UseTestClock(Tpertfm &window)
    {
        // The lambda reads now at every call, so adding to it moves the time for all windows that
        // were given this clock.
        window.GetHistory().SetClock([this] { return now; });
    }
    // A project window opened after the sample: it becomes the one the test drives,
    // in the time-scaled network.
    void DriveActiveWindow()
    {
        project = Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        // The history belongs to one project window, so a window opened later needs the test clock
        // as well.
        UseTestClock(*project);
        Window().FindMenuAction(QStringLiteral("显示网络图"))->trigger();
        Document().WaitForGeometryPass();
        ForgetLastPress();
    }

    // A change through the window: the delete tool takes two works in a row.
    void Edit()
    {
        // The tool is made anew for the window in front.
        Window().PressAndClick(Button("delbut"));
        // If the tool did not become the current one, the drag below would delete nothing.
        ASSERT_NE(dynamic_cast<TDeleteCmd *>(Window().GetCurrentTool()), nullptr);
        project = Window().GetActiveProjectWindow();
        const auto [first, second] = workbands::TwoInARow(Document());
        ASSERT_NE(first, nullptr);
        const int works = Document().GetWorkCount();
        const auto [from, to] = workbands::Over(*first, *second);
        // The answer is queued before the drag, because the question about deleting comes up while
        // the drag is handled.
        messages.answerWith(notify::Answer::Yes);
        DragOnPaintBox(from, to);
        // Makes sure the edit took effect; later checks of undo and of the modified flag would
        // mean nothing otherwise.
        ASSERT_LT(Document().GetWorkCount(), works);
    }

    bool File(const char *caption) const
    {
        // False means that the menu had no such entry, not that the command failed. The wait lets
        // the geometry pass finish before the next step uses the document.
        const bool found = program->TriggerMenu({QStringLiteral("文件"), QString::fromUtf8(caption)});
        Document().WaitForGeometryPass();
        return found;
    }
    bool EditMenu(const char *caption) const
    {
        const bool found = program->TriggerMenu({QStringLiteral("编辑"), QString::fromUtf8(caption)});
        Document().WaitForGeometryPass();
        return found;
    }

    QStringList AutoSaveFiles() const
    {
        // The filter leaves out other files in the folder, and the order is by name.
        return QDir(AutoSaveFolder()).entryList({QStringLiteral("pertbaktmp*.prt")}, QDir::Files, QDir::Name);
    }
    QString AutoSaveFile(const QString &name) const { return QDir(AutoSaveFolder()).filePath(name); }
    // Waits for the running auto-saves of every window.
    void WaitForAutoSaves() const
    {
        // Children that are no project windows are skipped by the cast. This waits for the
        // histories alone; what a window does afterwards on its timer still needs the event loop.
        for (QMdiSubWindow *child : Window().GetMdiArea()->subWindowList())
            if (auto *window = qobject_cast<Tpertfm *>(child->widget()))
                window->GetHistory().WaitUntilIdle();
    }
    int CountMessages(const QString &text) const
    {
        // Counts over everything recorded so far, so a message repeated later raises the number.
        int count = 0;
        for (const notify::Message &message : messages.messages())
            count += message.text == text ? 1 : 0;
        return count;
    }
    int ProjectWindows() const { return program->ProjectWindowCount(); }

    ScopedProgramFiles files;
    std::deque<QString> fileAnswers;
    std::vector<QString> fileDialogs;
    std::chrono::steady_clock::time_point now {std::chrono::hours(1)};
    // The file's bytes and its number of works after SetUp, the baseline for checks that a file
    // was left alone or an undo went all the way back.
    QByteArray opened;
    int openedWorks = 0;
};

} // namespace

// After Save As the document belongs to the copy: the undo changes what the copy will hold, and
// the next save goes there without a dialog. The original must keep every byte.
TEST_F(FilesInTheProgram, SaveAsThenUndoThenSaveWritesTheCopyAndLeavesTheOriginal)
{
    Edit();
    const QString copy = files.path(QStringLiteral("项目/副本.prt"));
    fileAnswers.push_back(copy);
    ASSERT_TRUE(File("另存为"));
    ASSERT_TRUE(EditMenu("撤消"));
    ASSERT_EQ(Document().GetWorkCount(), openedWorks);
    ASSERT_TRUE(File("保存"));

    EXPECT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(contents(ProjectPath()), opened);
    EXPECT_EQ(worksInFile(copy), openedWorks);
    EXPECT_EQ(Document().GetFileName(), copy);
    EXPECT_EQ(project->windowTitle(), copy);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(FilesInTheProgram, UndoAndRedoMarkTheProjectModifiedWhereItDiffersFromTheFile)
{
    // The steps are menu captions, except for edit. What counts is whether the project equals its
    // file, not how many steps were taken. In the last case the file is saved after one of two
    // edits and the redo brings the second back, so the project differs from it.
    struct Case
    {
        const char *what;
        std::vector<const char *> steps;
        bool modified;
    };
    const Case cases[] = {
        {"saved, then undone", {"edit", "保存", "撤消"}, true},
        {"saved, undone and redone", {"edit", "保存", "撤消", "恢复"}, false},
        {"undone to the opened file", {"edit", "撤消"}, false},
        {"undone and redone", {"edit", "撤消", "恢复"}, true},
        {"two steps away and back", {"edit", "edit", "保存", "撤消", "撤消", "恢复", "恢复"}, false},
        {"saved in the middle of the history", {"edit", "edit", "撤消", "保存", "恢复"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        // The copy in SetUp fails if its target exists, and the previous round may have saved over
        // the file, so it is removed first.
        ASSERT_TRUE(QFile::remove(ProjectPath()));
        SetUp();
        for (const char *step : c.steps) {
            const QString name = QString::fromUtf8(step);
            // At a planner's pace: the auto-save of a change is written before the next.
            WaitForAutoSaves();
            if (name == QStringLiteral("edit"))
                Edit();
            else if (name == QStringLiteral("保存"))
                ASSERT_TRUE(File(step));
            else
                ASSERT_TRUE(EditMenu(step));
        }
        EXPECT_EQ(Document().IsModified(), c.modified);
        // The project has a name, so none of the saves may ask for one.
        EXPECT_TRUE(fileDialogs.empty());
    }
}

TEST_F(FilesInTheProgram, AChangeMadeWhileAnAutoSaveIsWrittenBecomesAnUndoStepOnceItIsWritten)
{
    std::atomic<bool> release {false};
    // This writer holds the auto-save open until the test lets it go. It runs beside the test's
    // thread, hence the atomic flag, which must outlive the writer.
    project->GetHistory().SetWriter([&release](const Tpertgra &) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    const int steps = project->GetHistory().GetCount();
    Edit();
    ASSERT_TRUE(project->GetHistory().IsBusy());
    const int afterFirst = Document().GetWorkCount();
    Edit();
    // The second edit is in the document but not yet a step of its own, as the first is still
    // being written. The count is thus one above the start and not two.
    EXPECT_EQ(project->GetHistory().GetCount(), steps + 1);
    release = true;
    WaitForAutoSaves();
    // The step for the second edit is added after the writer has finished and through the event
    // loop, so the test keeps events running for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return project->GetHistory().GetCount() == steps + 2; }, 5000));
    ASSERT_TRUE(EditMenu("撤消"));
    // One undo takes back the second edit alone. Had the two edits been merged into one step, the
    // count would return to that of the opened file.
    EXPECT_EQ(Document().GetWorkCount(), afterFirst);
}

TEST_F(FilesInTheProgram, AnAutoSaveHeldBackByTheMinuteRunsWhenTheMinuteIsOver)
{
    // The first edit is auto-saved at once and starts the minute. The second comes ten seconds
    // later on the test clock and has to wait.
    Edit();
    WaitForAutoSaves();
    ASSERT_EQ(AutoSaveFiles().size(), 1);
    now += std::chrono::seconds(10);
    Edit();
    const int latest = Document().GetWorkCount();
    WaitForAutoSaves();
    // Real time passes here so that the window's timer can tick, while the test clock stands
    // still. A tick within the minute must not write a second file.
    QTest::qWait(1200);
    EXPECT_EQ(AutoSaveFiles().size(), 1);

    // The window's own timer starts it once the minute is over, without a further edit.
    now += std::chrono::seconds(51);
    // The clock now stands at 10 + 51 = 61 seconds after the first auto-save, just past the
    // minute.
    EXPECT_TRUE(QTest::qWaitFor([this] { return AutoSaveFiles().size() == 2; }, 5000));
    WaitForAutoSaves();
    // The file must hold the state after the second edit, although that edit was made long before
    // the file was written.
    EXPECT_EQ(worksInFile(AutoSaveFile(QStringLiteral("pertbaktmp2.prt"))), latest);
}

// Both edits happen at the same time on the test clock, so the second file appears only if the
// minute is kept separately for each window.
TEST_F(FilesInTheProgram, EveryOpenProjectIsAutoSaved)
{
    Edit();
    const QString second = files.path(QStringLiteral("项目/第二.prt"));
    ASSERT_TRUE(QFile::copy(ProjectPath(), second));
    ASSERT_TRUE(Window().GetController().OpenFile(second));
    ASSERT_EQ(ProjectWindows(), 2);
    DriveActiveWindow();
    Edit();
    WaitForAutoSaves();
    EXPECT_EQ(AutoSaveFiles().size(), 2);
}

TEST_F(FilesInTheProgram, AProjectFromTheAutoSaveFolderIsSavedUnderANewNameAndTheRingKeepsTheRest)
{
    ASSERT_TRUE(QDir().mkpath(AutoSaveFolder()));
    const QString ringFile = AutoSaveFile(QStringLiteral("pertbaktmp1.prt"));
    // Puts a project file under one of the ring's own names, which the menu entry then opens like
    // a rescued auto-save.
    ASSERT_TRUE(QFile::copy(ProjectPath(), ringFile));
    fileAnswers.push_back(ringFile);
    ASSERT_TRUE(File("打开自动保存的文件"));
    ASSERT_EQ(ProjectWindows(), 2);
    DriveActiveWindow();
    Edit();
    WaitForAutoSaves();
    // Read after the edit was auto-saved, so the comparison below shows what the save alone did to
    // the file.
    const QByteArray ring = contents(ringFile);

    // A name inside the ring's folder is refused and asked again.
    const QString kept = files.path(QStringLiteral("项目/找回.prt"));
    fileAnswers.push_back(AutoSaveFile(QStringLiteral("mine.prt")));
    fileAnswers.push_back(kept);
    // Forgets the dialog that opened the file, so that the two entries expected below both come
    // from the save.
    fileDialogs.clear();
    ASSERT_TRUE(File("保存"));
    EXPECT_EQ(fileDialogs, (std::vector<QString> {QStringLiteral("SaveDialog1"), QStringLiteral("SaveDialog1")}));
    EXPECT_FALSE(QFileInfo::exists(AutoSaveFile(QStringLiteral("mine.prt"))));
    EXPECT_EQ(contents(ringFile), ring);
    EXPECT_EQ(worksInFile(kept), Document().GetWorkCount());
    EXPECT_EQ(Document().GetFileName(), kept);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(FilesInTheProgram, AFailingAutoSaveIsToldOnceAndSoIsItsRecovery)
{
    const QString failing = QStringLiteral("自动保存失败！请检查磁盘空间和自动保存文件夹的写入权限：\n") + AutoSaveFolder();
    const QString recovered = QStringLiteral("自动保存已恢复正常。");
    // A file where the folder should be: no auto-save can be written.
    {
        // An ordinary file now has the folder's name, so the folder cannot be made. It is closed
        // at the end of the block and stays in place until it is removed below.
        QFile blocker(AutoSaveFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // An edit a minute, each auto-saved; the window's timer tick tells the result.
    const auto editMinutes = [this](int minutes) {
        // The order matters: the auto-save has to end before the tick can tell its result, and the
        // 61 seconds then make the next edit due again.
        for (int minute = 0; minute < minutes; ++minute) {
            Edit();
            WaitForAutoSaves();
            project->AutoSaveIfDue();
            now += std::chrono::seconds(61);
        }
    };
    editMinutes(3);
    // Three auto-saves in a row fail, but the user hears of it once.
    EXPECT_EQ(CountMessages(failing), 1);
    EXPECT_EQ(CountMessages(recovered), 0);

    ASSERT_TRUE(QFile::remove(AutoSaveFolder()));
    editMinutes(2);
    EXPECT_EQ(CountMessages(failing), 1);
    EXPECT_EQ(CountMessages(recovered), 1);
    // Two edits a minute apart after the repair give two files, so recovery is told by the first
    // and not repeated by the second.
    EXPECT_EQ(AutoSaveFiles().size(), 2);
}

TEST_F(FilesInTheProgram, OpeningAFileThatIsOpenBringsItsWindowToTheFront)
{
    const QString second = files.path(QStringLiteral("项目/第二.prt"));
    ASSERT_TRUE(QFile::copy(ProjectPath(), second));
    ASSERT_TRUE(Window().GetController().OpenFile(second));
    ASSERT_EQ(ProjectWindows(), 2);
    // The sample's window is now behind the other one, so its return to the front below is a real
    // change.
    ASSERT_NE(Window().GetActiveProjectWindow(), project);

    // The same file by another spelling of its path.
    fileAnswers.push_back(files.path(QStringLiteral("项目/../项目/计划.prt")));
    ASSERT_TRUE(File("打开"));
    EXPECT_EQ(ProjectWindows(), 2);
    EXPECT_EQ(Window().GetActiveProjectWindow(), project);
}

TEST_F(FilesInTheProgram, AFileChangedOnDiskSinceOpeningIsOverwrittenOnlyWhenTheUserSaysSo)
{
    // Two outcomes are kept apart: whether the file on disk changes and whether the save dialog
    // comes up.
    struct Case
    {
        const char *what;
        notify::Answer answer;
        bool overwritten;
        bool saveDialog;
    };
    const Case cases[] = {
        {"yes overwrites", notify::Answer::Yes, true, false},
        {"no saves under another name", notify::Answer::No, false, true},
        {"cancel writes nothing", notify::Answer::Cancel, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ASSERT_TRUE(QFile::remove(ProjectPath()));
        SetUp();
        Edit();
        // Another copy of the program saves the file meanwhile.
        Tpertgra other;
        // A document with nothing but a title gives a file that differs from the sample, so an
        // overwrite can be seen in the bytes.
        other.SetTitle(QStringLiteral("别处的改动"));
        ASSERT_TRUE(WriteProjectFile(other, ProjectPath()));
        const QByteArray theirs = contents(ProjectPath());
        // Counted after the edit, which asks a question of its own, so exactly one new message
        // means one question by the save.
        const std::size_t before = messages.messages().size();
        messages.answerWith(c.answer);
        ASSERT_TRUE(File("保存"));
        ASSERT_EQ(messages.messages().size(), before + 1);
        EXPECT_EQ(messages.last().buttons, notify::Buttons::YesNoCancel);
        EXPECT_TRUE(messages.last().text.contains(ProjectPath()));
        EXPECT_EQ(contents(ProjectPath()) != theirs, c.overwritten);
        // No answer is queued for the save dialog, so after a No it counts as cancelled, and the
        // outside change stays on disk as well.
        EXPECT_EQ(fileDialogs.size(), c.saveDialog ? 1u : 0u);
        if (c.overwritten) {
            // The program's own save is no outside change: the next save asks nothing.
            Edit();
            // Taken after the second edit, so that its question about deleting is not counted as
            // one by the save.
            const std::size_t asked = messages.messages().size();
            ASSERT_TRUE(File("保存"));
            EXPECT_EQ(messages.messages().size(), asked);
            EXPECT_EQ(worksInFile(ProjectPath()), Document().GetWorkCount());
        }
    }
}

TEST_F(FilesInTheProgram, AMissingFileIsReportedOpensNothingAndLeavesTheRecentFiles)
{
    const QString gone = files.path(QStringLiteral("项目/已删除.prt"));
    ASSERT_TRUE(QFile::copy(ProjectPath(), gone));
    const auto openTheFile = [this, &gone](const QString &how) {
        if (how == QStringLiteral("recent")) {
            // This action stands in for an entry of the recent files menu. It carries the path as
            // its data and must be hidden once the file proves missing.
            QAction entry;
            entry.setData(gone);
            Window().GetController().OpenRecentFile(&entry);
            EXPECT_FALSE(entry.isVisible());
        } else if (how == QStringLiteral("dialog")) {
            fileAnswers.push_back(gone);
            File("打开");
        } else {
            // The path is passed in quotation marks, the form in which it arrives on a command
            // line.
            TLcprjStart().OpenCommandLineFile(QLatin1Char('"') + gone + QLatin1Char('"'));
        }
    };
    for (const QString &how : {QStringLiteral("recent"), QStringLiteral("dialog"), QStringLiteral("command line")}) {
        SCOPED_TRACE(how.toStdString());
        // Opened once, so the recent files hold it; then it is deleted.
        fileAnswers.push_back(gone);
        ASSERT_TRUE(File("打开"));
        // A reference to the controller's own list, so the search at the end of the round sees the
        // list as it is then.
        const auto &recent = Window().GetController().GetRecentFiles().GetPaths();
        ASSERT_NE(std::find(recent.begin(), recent.end(), gone), recent.end());
        ASSERT_NE(Window().GetActiveProjectWindow(), project);
        // Deleting the surrounding MDI child takes the project window away without a close event.
        // The file can then be removed while no window has it open.
        delete Window().GetActiveProjectWindow()->parentWidget();
        ASSERT_EQ(ProjectWindows(), 1);
        ASSERT_TRUE(QFile::remove(gone));

        const std::size_t before = messages.messages().size();
        openTheFile(how);
        // The failed attempt must not leave an empty project window behind.
        EXPECT_EQ(ProjectWindows(), 1);
        ASSERT_EQ(messages.messages().size(), before + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("找不到文件！\n") + gone);
        EXPECT_EQ(messages.last().icon, notify::Icon::Warning);
        EXPECT_EQ(std::find(recent.begin(), recent.end(), gone), recent.end());
        // Put back, so that the next way of opening can start with a file that exists.
        ASSERT_TRUE(QFile::copy(ProjectPath(), gone));
    }
}

TEST_F(FilesInTheProgram, AFailedSaveSaysWhyTheSystemRefused)
{
    // Each entry gives a way to spoil the folder after the edit and the reason the message must
    // then contain.
    struct Case
    {
        const char *what;
        std::function<void(const QString &folder)> spoil;
        QString reason;
    };
    const Case cases[] = {
        {"the folder was removed", [](const QString &folder) { QDir(folder).removeRecursively(); },
            QStringLiteral("文件夹不存在")},
        {"a folder has the file's name",
            [](const QString &folder) {
                QFile::remove(QDir(folder).filePath(QStringLiteral("计划.prt")));
                QDir(folder).mkdir(QStringLiteral("计划.prt"));
            },
            QStringLiteral("同名的文件夹已存在")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        // The whole folder is cleared, because after the second case a folder has the project
        // file's name and QFile::remove would not delete it. SetUp makes the folder again.
        QDir(files.path(QStringLiteral("项目"))).removeRecursively();
        SetUp();
        Edit();
        c.spoil(files.path(QStringLiteral("项目")));
        messages.answerWith(notify::Answer::Cancel);
        ASSERT_TRUE(File("保存"));
        EXPECT_EQ(messages.last().text,
            QStringLiteral("文件保存失败！\n") + ProjectPath() + QStringLiteral("\n原因：") + c.reason);
        // Nothing was written, so the project must still count as modified and the change stays
        // open to be saved elsewhere.
        EXPECT_TRUE(Document().IsModified());
    }
}

// The program ended by SIGTERM, as at a logout: a child process with the main
// window, the watch the program starts with and a change of the sample that no
// snapshot has recorded yet.
TEST(EndFromOutside, SigtermLeavesTheModifiedProjectInAnAutoSaveFileAndEndsCleanly)
{
    ScopedProgramFiles files;
    const QString project = files.path(QStringLiteral("计划.prt"));
    ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
    // The signal would end the test program itself, so the main window runs in a child process.
    // Its errors go straight to the test's own output, while its standard output is read here.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(LC_END_PROBE), {files.path(QString()), project});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // The word may arrive in pieces, so the output is collected until it is complete. The loop
    // also ends when the child closes its output or stays silent for a minute.
    while (!output.contains("ready") && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("ready")) << output.toStdString();
    const QString folder = files.path(QStringLiteral("自动保存文件"));
    // No auto-save exists before the signal, so the file found afterwards must come from the way
    // the program ended.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    ASSERT_EQ(::kill(pid_t(child.processId()), SIGTERM), 0);
    ASSERT_TRUE(child.waitForFinished(60000));
    // A process that SIGTERM itself kills is reported as crashed. A normal exit with code 0 shows
    // that the signal was caught and the program ended on its own.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    const QStringList written = QDir(folder).entryList({QStringLiteral("pertbaktmp*.prt")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    Tpertgra document;
    ASSERT_TRUE(TPertHeader(&document).LoadFromFile(QDir(folder).filePath(written.front()), false));
    // The title is the change made in the child and never saved to the project file, so it proves
    // that the auto-save holds the document's last state.
    EXPECT_EQ(document.GetTitle(), QStringLiteral("结束前的改动"));
}
