/*
 * Checks the start of the program from single steps up to the whole entry. The first tests cover
 * the reading of the command line, `StartFixture` the daily update check and the single-instance
 * rule, and `EntryFixture` the complete run with a lambda in place of the event loop. Settings
 * live in memory, the clock stands still and message boxes are recorded, so the outcome does not
 * depend on the machine's settings or date. The loop lambda copies what it sees into the fixture's
 * members, which the tests check once the entry has returned.
 */
#include "app/LcprjStart.h"

#include "app/Fengmianfm.h"
#include "app/PertMain.h"
#include "app/PertMainTools.h"
#include "app/Pertfm.h"
#include "app/SingleInstance.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/BusyCursor.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"
#include "support/LoopbackHttpsServer.h"
#include "support/NotifyRecorder.h"
#include "support/WordbookFiles.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace {

// Settings held in memory; every read and write is counted per section and key.
class MemoryIni : public ini::TIniBackend
{
public:
    std::optional<QString> readValue(const QString &, const QString &section, const QString &key) override
    {
        // Counted before the lookup, so a read of a missing key counts as well. The file name
        // plays no part; the keys have the form "UpSoftInf/UpDateTime".
        ++reads[section + QLatin1Char('/') + key];
        const auto found = values.find(section + QLatin1Char('/') + key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
    bool writeValue(const QString &, const QString &section, const QString &key, const QString &value) override
    {
        ++writes[section + QLatin1Char('/') + key];
        values[section + QLatin1Char('/') + key] = value;
        return true;
    }

    std::map<QString, QString> values;
    std::map<QString, int> reads;
    std::map<QString, int> writes;
};

// A program folder of its own, with a branding file whose title no other test
// uses, so that single-instance sockets of parallel tests never meet.
class StartFixture : public ::testing::Test
{
protected:
    StartFixture()
        : m_backend(&settings)
    {
        // Day 46000 at 18:00. The fraction matters: the update check has to compare and record the
        // whole day, "46000", not the time.
        datetime::setNowSource([] { return 46000.75; });
    }
    // Takes the fixed time away again, so that it does not reach the tests that follow.
    ~StartFixture() override { datetime::setNowSource({}); }

    // Has to run before `title` is used, which is empty until then. The same title goes into the
    // branding file and into the `TSingleInstance` objects of the tests, and that is how they meet
    // the program's own check.
    void brand()
    {
        title = QStringLiteral("LcSkdTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QFile file(folder.filePath(QStringLiteral("lcsoftname.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[softname]\nname=" + title.toUtf8() + "\n");
        programFolder = std::make_unique<ScopedProgramFolder>(folder.path());
    }

    // The folder is declared before `programFolder`, so it still exists when the program folder is
    // set back.
    QTemporaryDir folder;
    QString title;
    std::unique_ptr<ScopedProgramFolder> programFolder;
    MemoryIni settings;
    NotifyRecorder notifications;

private:
    // Declared after `settings` and so destroyed before it; the backend in use never points to a
    // map that is gone.
    ini::ScopedIniBackend m_backend;
};

} // namespace

TEST(LcprjStartQuotes, OneQuoteIsRemovedFromEachEndAndNothingElse)
{
    // The doubled quotes show that one quote goes from each end, not all of them. A lone quote is
    // both the first and the last character: taking it off once leaves an empty text, and the
    // other end must cope with that. Blanks stay.
    const std::tuple<QString, QString> cases[] = {
        {QStringLiteral("\"/p/a b.prt\""), QStringLiteral("/p/a b.prt")},
        {QStringLiteral("/p/a b.prt"), QStringLiteral("/p/a b.prt")},
        {QStringLiteral("\"/p/a.prt"), QStringLiteral("/p/a.prt")},
        {QStringLiteral("/p/a.prt\""), QStringLiteral("/p/a.prt")},
        {QStringLiteral(" /p/a.prt "), QStringLiteral(" /p/a.prt ")},
        {QStringLiteral("\"\"/p/a.prt\"\""), QStringLiteral("\"/p/a.prt\"")},
        {QStringLiteral("\""), QString()},
        {QString(), QString()},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(TLcprjStart::StripQuotes(line), expected) << qPrintable(line);
}

TEST(LcprjStartBudget, OnlyTheExactHandOffFileNameIsKept)
{
    CreateProgramObjects();
    struct Case
    {
        QString line;
        bool handOff;
        QString path;
    };
    // The order of the cases matters, since the stored path carries over from one to the next. The
    // last three are refused and so still expect the path of the fourth. Upper case and a further
    // extension are enough for a refusal, while a backslash separates folders just as a slash
    // does.
    const Case cases[] = {
        {QStringLiteral("\"/budget/x y/sjms-wljh.dbf\""), true, QStringLiteral("/budget/x y/sjms-wljh.dbf")},
        {QStringLiteral("/budget/sjms-wljh.dbf"), true, QStringLiteral("/budget/sjms-wljh.dbf")},
        {QStringLiteral("C:\\budget\\sjms-wljh.dbf"), true, QStringLiteral("C:\\budget\\sjms-wljh.dbf")},
        {QStringLiteral("sjms-wljh.dbf"), true, QStringLiteral("sjms-wljh.dbf")},
        {QStringLiteral("/other/SJMS-WLJH.DBF"), false, QStringLiteral("sjms-wljh.dbf")},
        {QStringLiteral("/other/sjms-wljh.dbf.prt"), false, QStringLiteral("sjms-wljh.dbf")},
        {QString(), false, QStringLiteral("sjms-wljh.dbf")},
    };
    TLcprjStart start;
    for (const Case &c : cases) {
        EXPECT_EQ(start.IsBudgetHandOff(c.line), c.handOff) << qPrintable(c.line);
        // A refused name leaves the path of the last hand-off file.
        EXPECT_EQ(GetBudgetHandOffPath(), c.path) << qPrintable(c.line);
    }
    DestroyProgramObjects();
}

TEST_F(StartFixture, TheUpdateCheckRunsOnceADayAndRecordsTheDay)
{
    struct Case
    {
        std::optional<QString> stored;
        bool runs;
    };
    // Today is day 46000. An earlier day lets the check run, and so does a missing value or one
    // that is no number, like "soon". Today or a later day, like 46001, holds it back.
    const Case cases[] = {{std::nullopt, true}, {QStringLiteral("-1"), true}, {QStringLiteral("45999"), true},
        {QStringLiteral("46000"), false}, {QStringLiteral("46001"), false}, {QStringLiteral("soon"), true}};
    for (const Case &c : cases) {
        // The settings are shared by all cases, so values and write counts start afresh for each
        // one.
        settings.values.clear();
        settings.writes.clear();
        // The check asks a loopback port on which nothing listens.
        settings.values[QStringLiteral("UpSoftInf/UpServer")] =
            QStringLiteral("https://127.0.0.1:%1").arg(closedLoopbackPort());
        // Without a stored day the key stays missing, which is not the same case as an empty
        // value.
        if (c.stored)
            settings.values[QStringLiteral("UpSoftInf/UpDateTime")] = *c.stored;
        TLcprjStart start;
        start.CheckForUpdate();
        EXPECT_EQ(start.GetUpdateCheck() != nullptr, c.runs) << qPrintable(c.stored.value_or(QStringLiteral("none")));
        const QString key = QStringLiteral("UpSoftInf/UpDateTime");
        // The day is already recorded when the call returns, although nothing answers at the
        // server's address. A failed check is therefore not repeated on the same day.
        EXPECT_EQ(settings.writes[key], c.runs ? 1 : 0) << qPrintable(c.stored.value_or(QStringLiteral("none")));
        if (c.runs) {
            EXPECT_EQ(settings.values[key], QStringLiteral("46000"));
        }
    }
}

TEST_F(StartFixture, UnderABrandingFileTheUpdateDayIsNeitherReadNorWritten)
{
    brand();
    EXPECT_TRUE(TLcprjStart().CheckStart());
    // `operator[]` adds a missing key with a count of 0, so a key that was never touched passes
    // here.
    EXPECT_EQ(settings.reads[QStringLiteral("UpSoftInf/UpDateTime")], 0);
    EXPECT_EQ(settings.writes[QStringLiteral("UpSoftInf/UpDateTime")], 0);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(StartFixture, ASecondInstanceIsToldAndRaisesTheFirst)
{
    brand();
    int raised = 0;
    // Plays the running program: it holds the same title, and its callback counts the requests to
    // come to the front.
    TSingleInstance first(title);
    ASSERT_TRUE(first.Listen([&raised] { ++raised; }));

    EXPECT_FALSE(TLcprjStart().CheckStart());
    ASSERT_EQ(notifications.messages().size(), 1u);
    const notify::Message &message = notifications.last();
    EXPECT_EQ(message.text, QStringLiteral("该程序已经运行！"));
    EXPECT_EQ(message.caption, QStringLiteral("警告"));
    EXPECT_EQ(message.icon, notify::Icon::Warning);
    EXPECT_EQ(message.buttons, notify::Buttons::Ok);
    // The request travels through a socket and needs the event loop, so the test handles events
    // for up to five seconds until it arrives.
    EXPECT_TRUE(QTest::qWaitFor([&raised] { return raised == 1; }, 5000));
    // A refused start ends before the update check, so no setting is touched.
    EXPECT_TRUE(settings.reads.empty());
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(StartFixture, AnotherTitleStartsBesideARunningInstance)
{
    brand();
    // The title alone tells programs apart; a suffix is enough to let both run.
    TSingleInstance other(title + QStringLiteral("-other"));
    ASSERT_TRUE(other.Listen({}));
    EXPECT_TRUE(TLcprjStart().CheckStart());
    EXPECT_TRUE(notifications.empty());
}

TEST(SingleInstance, TheSocketIsFreeAgainOnceTheFirstHasEnded)
{
    const QString title = QStringLiteral("LcSkdTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // While `first` lives, a second object with its title sees it and cannot listen. Both end
        // with the block, and only then can `later` take over the title.
        TSingleInstance first(title);
        ASSERT_TRUE(first.Listen({}));
        TSingleInstance second(title);
        EXPECT_TRUE(second.IsOtherRunning());
        EXPECT_FALSE(second.Listen({}));
    }
    TSingleInstance later(title);
    EXPECT_FALSE(later.IsOtherRunning());
    EXPECT_TRUE(later.Listen({}));
}

namespace {

// The entry on a branded program folder, with message boxes recorded; `throwFirst`
// makes the first box raise, as a failing start-up step would.
class EntryFixture : public StartFixture
{
protected:
    EntryFixture()
    {
        // The branding file has to exist before the entry runs, since the start takes its title
        // from there. The previous sinks are kept for the destructor.
        brand();
        CreateProgramObjects();
        // Dialogs are answered with Ok at once and leave only their name, so none of them waits
        // for a user.
        m_previousModal = notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            dialogs.push_back(name);
            return notify::Answer::Ok;
        });
        m_previousSink = notify::setSink([this](const notify::Message &message) {
            boxes.push_back(message);
            // The box is stored before the throw, so it still counts. Only the first one raises;
            // the second, which reports the exception, gets its normal answer.
            if (throwFirst && boxes.size() == 1)
                throw std::runtime_error("step failed");
            return notify::defaultAnswer(message.buttons);
        });
    }
    ~EntryFixture() override
    {
        // The sinks capture `this` and must be gone before the fixture's members are.
        notify::setSink(std::move(m_previousSink));
        notify::setModalSink(std::move(m_previousModal));
        DestroyProgramObjects();
    }

    // Runs the entry; the loop reports the active project window's caption.
    int run(const QString &commandLine)
    {
        return RunEntry(commandLine, [this] {
            loopRan = true;
            {
                // The block limits the busy step, so the cursor can be read once inside it and
                // once after its end.
                const TBusyCursor busy;
                busyCursor = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
            }
            cursorAfterBusy = QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
            coverShown = dynamic_cast<Tfengmianfm *>(CoverWindow()) && CoverWindow()->isVisible();
            // `windows` stays -1 when no main window is found and becomes 0 when there is one
            // without projects. The tests can thus tell "no window open" from "never looked".
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *main = dynamic_cast<TfmPertMain *>(widget)) {
                    windows = 0;
                    for (QMdiSubWindow *child : main->GetMdiArea()->subWindowList()) {
                        if (auto *project = qobject_cast<Tpertfm *>(child->widget())) {
                            ++windows;
                            caption = project->windowTitle();
                        }
                    }
                }
            }
            return 0;
        });
    }

    // Both dictionaries beside the program, with old backups of other contents.
    void writeWordbooks()
    {
        // The dictionary gets one entry and its backup none, so the files differ until the exit
        // step copies one over the other.
        for (const auto &[database, backup, table] : wordbookFiles()) {
            WriteWordbook(folder.filePath(database), table, {{QStringLiteral("砌砖墙"), {}, QStringLiteral("m3"), 1, 1}});
            WriteWordbook(folder.filePath(backup), table, {});
        }
    }
    // True when each backup holds the same bytes as its dictionary.
    bool backupsMatch() const
    {
        for (const auto &[database, backup, table] : wordbookFiles())
            if (FileBytes(folder.filePath(backup)) != FileBytes(folder.filePath(database)))
                return false;
        return true;
    }
    // Each entry holds the dictionary, its backup and the table name, with paths relative to the
    // program folder.
    static std::vector<std::tuple<QString, QString, QString>> wordbookFiles()
    {
        return {{QStringLiteral("data/WorknameWordbook/PertWordbook.mdb"),
                    QStringLiteral("data/WorknameWordbook/cusWordbookbf.mdb"), QStringLiteral("workname")},
            {QStringLiteral("data/clkwordbook/clkWordbook.mdb"), QStringLiteral("data/clkwordbook/cusclkWordbook.mdb"),
                QStringLiteral("cltable")}};
    }

    bool throwFirst = false;
    bool loopRan = false;
    bool coverShown = false;
    // The override cursor's shape inside and after a busy step in the loop; -1 none.
    int busyCursor = -1;
    int cursorAfterBusy = -1;
    int windows = -1;
    QString caption;
    std::vector<notify::Message> boxes;
    std::vector<QString> dialogs;

private:
    notify::Sink m_previousSink;
    notify::ModalSink m_previousModal;
};

} // namespace

TEST_F(EntryFixture, TheCommandLineFileOpensBeforeTheLoop)
{
    const QString path = folder.filePath(QStringLiteral("a b.prt"));
    const Tpertgra written;
    ASSERT_TRUE(WriteProjectFile(written, path));
    // The path contains a blank and comes once with quotes and once without; both must open the
    // same file.
    for (const QString &line : {QLatin1Char('"') + path + QLatin1Char('"'), path}) {
        // Written anew in each round, because the exit step of the round before has made the
        // backups equal, and the check after the run would then prove nothing.
        writeWordbooks();
        ASSERT_FALSE(backupsMatch());
        loopRan = false;
        EXPECT_EQ(run(line), 0);
        EXPECT_TRUE(loopRan);
        EXPECT_EQ(windows, 1) << qPrintable(line);
        EXPECT_EQ(caption, path) << qPrintable(line);
        // The exit step backs up both dictionaries.
        EXPECT_TRUE(backupsMatch()) << qPrintable(line);
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(EntryFixture, AStartPictureThatIsNoPictureKeepsTheBuiltInCoverAndTheStartGoesOn)
{
    QFile picture(folder.filePath(QStringLiteral("LcStart.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("no picture");
    // Closed before the run, so that the bytes are on disk when the start reads the picture.
    picture.close();
    EXPECT_EQ(run(QString()), 0);
    EXPECT_TRUE(loopRan);
    EXPECT_TRUE(coverShown);
    EXPECT_TRUE(boxes.empty());
    // A cover that saw no activation goes with the entry.
    EXPECT_EQ(CoverWindow(), nullptr);
}

TEST_F(EntryFixture, AnEmptyCommandLineOpensNoWindow)
{
    EXPECT_EQ(run(QString()), 0);
    EXPECT_TRUE(loopRan);
    // 0 and not -1: the main window was there, but it held no project.
    EXPECT_EQ(windows, 0);
}

TEST_F(EntryFixture, LongStepsShowTheHourglassWhileTheProgramRuns)
{
    EXPECT_EQ(run(QString()), 0);
    ASSERT_TRUE(loopRan);
    EXPECT_EQ(busyCursor, int(Qt::WaitCursor));
    // The busy step leaves no override cursor behind.
    EXPECT_EQ(cursorAfterBusy, -1);
    // Once the entry has ended the core's steps show nothing again.
    {
        const TBusyCursor busy;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(EntryFixture, TheBudgetHandOffOpensTheNetworkOfTheCurrentFolder)
{
    // The current folder belongs to the whole process. It is set back right after the run, before
    // the checks and before the temporary folder is removed.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(run(QStringLiteral("\"/budget/sjms-wljh.dbf\"")), 0);
    QDir::setCurrent(previous);
    EXPECT_EQ(windows, 1);
    // The caption is a bare file name, so the network is looked for in the current folder and not
    // in the "/budget" folder of the command line.
    EXPECT_EQ(caption, QStringLiteral("网络图.prt"));
}

TEST_F(EntryFixture, AnExceptionInAStartStepIsShownAndTheExitStepRuns)
{
    // A damaged file makes the open step show a box, which raises.
    const QString path = folder.filePath(QStringLiteral("damaged.prt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a project");
    file.close();
    throwFirst = true;
    writeWordbooks();
    // The entry returns 0 even when a start step raises; the failure shows only in the boxes and
    // in the loop that never ran.
    EXPECT_EQ(run(path), 0);
    EXPECT_FALSE(loopRan);
    // The first box is the one about the damaged file, which raised. The second carries the text
    // of that exception.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("step failed"));
    EXPECT_EQ(boxes[1].icon, notify::Icon::Error);
    EXPECT_TRUE(backupsMatch());
}

TEST_F(EntryFixture, ARefusedStartEndsBeforeAnyWindowOrExitStep)
{
    // Holds the title until the test ends, so the entry finds a running program.
    TSingleInstance first(title);
    ASSERT_TRUE(first.Listen({}));
    writeWordbooks();
    EXPECT_EQ(run(QString()), 0);
    EXPECT_FALSE(loopRan);
    // The backups still differ, which proves that the exit step did not run.
    EXPECT_FALSE(backupsMatch());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("该程序已经运行！"));
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TfmPertMain *>(widget), nullptr);
}
