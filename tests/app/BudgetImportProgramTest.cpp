/*
 * Starts the program with a budget hand-off file and checks the tree that is filled from it, the
 * progress shown on the way and the files left behind. The fixture writes the brand file and the
 * hand-off file into a temporary folder and creates the program objects there. RunEntry then
 * builds the main window and calls the test's function where the message loop would run. The
 * loading happens inside that call, because the main window is available there, and the tree is
 * examined after it returns.
 */
#include "app/LcprjStart.h"
#include "app/PertMain.h"
#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/resource/YusuanDbf.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"
#include "support/BudgetDbf.h"
#include "support/NotifyRecorder.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// Settings that stay in memory.
class MemorySettings : public ini::TIniBackend
{
public:
    // The file name is ignored, so all settings files share one map under keys of the form
    // section/key. A missing key gives nullopt rather than an empty text, which lets the caller
    // tell the two apart.
    std::optional<QString> readValue(const QString &, const QString &section, const QString &key) override
    {
        const auto found = values.find(section + QLatin1Char('/') + key);
        return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    bool writeValue(const QString &, const QString &section, const QString &key, const QString &value) override
    {
        values[section + QLatin1Char('/') + key] = value;
        return true;
    }
    std::map<QString, QString> values;
};

// A file that cannot be opened gives an empty array, so a missing copy fails the comparison with
// the hand-off file's bytes.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program started by the cost-estimate program with its hand-off file, in a
// branded program folder of its own.
class BudgetHandOffInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile brand(folder.filePath(QStringLiteral("lcsoftname.ini")));
        ASSERT_TRUE(brand.open(QIODevice::WriteOnly));
        // The random part gives each run a program name of its own.
        brand.write("[softname]\nname=LcSkdTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + "\n");
        // Closed before the program objects are created, so that the name is on disk when the
        // folder is read.
        brand.close();
        programFolder = std::make_unique<ScopedProgramFolder>(folder.path());
        CreateProgramObjects();
        // Answers each modal dialog with Cancel, so that none waits for a user.
        notify::setModalSink([](const QString &, const notify::ModalShow &) { return notify::Answer::Cancel; });
        handoff = folder.filePath(QStringLiteral("sjms-wljh.dbf"));
        // A row marked 1 is a work, and the A and B rows after it are resources of that work. The
        // order 1, A, B, 1 therefore gives two works, the first with two resources and the second
        // with none.
        ASSERT_TRUE(WriteBudgetDbf(handoff,
            {{QStringLiteral("1"), {}, QStringLiteral("土方开挖"), QStringLiteral("m3"), 0.0, 120.0},
                {QStringLiteral("A"), QStringLiteral("R01"), QStringLiteral("综合工日"), QStringLiteral("工日"), 85.0, 30.0},
                {QStringLiteral("B"), QStringLiteral("M07"), QStringLiteral("中砂"), QStringLiteral("m3"), 60.0, 4.5},
                {QStringLiteral("1"), {}, QStringLiteral("混凝土垫层"), QStringLiteral("m3"), 0.0, 18.0}}));
        handoffBytes = FileBytes(handoff);
    }
    void TearDown() override
    {
        notify::setModalSink({});
        DestroyProgramObjects();
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // settings backend goes before the map it points to, and the program folder override before
    // the folder itself.
    QTemporaryDir folder;
    std::unique_ptr<ScopedProgramFolder> programFolder;
    MemorySettings settings;
    ini::ScopedIniBackend settingsBackend {&settings};
    NotifyRecorder messages;
    QString handoff;
    QByteArray handoffBytes;
};

TEST_F(BudgetHandOffInTheProgram, TheHandOffFileFillsABudgetTreeWithTheMainWindowsProgress)
{
    int highest = 0;
    bool shownWhileLoading = false;
    bool hiddenAfter = false;
    // Declared outside the function so that it outlives RunEntry and can be examined afterwards.
    QTreeWidget budgetTree;
    // In place of the message loop: what the project window's set-up does with it.
    const auto load = [&] {
        TfmPertMain *main = nullptr;
        // RunEntry does not hand out its main window, so it is looked up among the top-level
        // widgets.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = dynamic_cast<TfmPertMain *>(widget))
                main = window;
        ASSERT_NE(main, nullptr);
        // The start kept the hand-off path for the budget panel.
        ASSERT_EQ(GetBudgetHandOffPath(), handoff);
        QProgressBar *bar = main->GetProgressBar();
        // The bar is back at 0 when loading ends, so its highest value and the panel's visibility
        // are recorded while it moves.
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            highest = std::max(highest, value);
            shownWhileLoading = shownWhileLoading || main->GetProgressPanel()->isVisible();
        });
        TYusuanDbf budget(GetBudgetHandOffPath());
        ASSERT_TRUE(TYusuanDbf::IsHandoffFile(budget.Path()));
        TBudgetTreeWidget tree(&budgetTree);
        TPanelProgress progress(main->GetProgressPanel(), bar);
        const std::unique_ptr<tables::Table> table = budget.OpenDbfTable(budget.Path());
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(budget.FillTreeFromDbf(table.get(), tree, progress));
        EXPECT_FALSE(tree.IsImporting());
        hiddenAfter = !main->GetProgressPanel()->isVisible() && bar->value() == 0;
    };
    // An ASSERT can only return from a void function, so the loading is a lambda of its own and
    // the wrapper supplies the exit code 0 that RunEntry passes on.
    EXPECT_EQ(RunEntry(handoff,
                  [&] {
                      load();
                      return 0;
                  }),
        0);

    ASSERT_EQ(budgetTree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = budgetTree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("工程分项信息"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("土方开挖"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("混凝土垫层"));
    const Tworkdata *first = BudgetRecordOf(root->child(0));
    ASSERT_NE(first, nullptr);
    const TWorkReslist resources = first->GetResList();
    ASSERT_EQ(resources.Count(), 2);
    EXPECT_EQ(resources.At(0).resource.name, QStringLiteral("综合工日"));
    EXPECT_EQ(resources.At(0).resource.category, QStringLiteral("人力资源"));
    EXPECT_EQ(resources.At(1).resource.name, QStringLiteral("中砂"));
    EXPECT_DOUBLE_EQ(resources.At(1).resource.GetQuantity(), 4.5);
    EXPECT_EQ(BudgetRecordOf(root->child(1))->GetResList().Count(), 0);

    // The bar went through the rows on the shown panel, which is hidden again.
    EXPECT_EQ(highest, 4);
    EXPECT_TRUE(shownWhileLoading);
    EXPECT_TRUE(hiddenAfter);
    // Only the copy beside the hand-off file was read; both stay.
    EXPECT_EQ(FileBytes(handoff), handoffBytes);
    // The copy has the same bytes as the original, so the import wrote to neither.
    EXPECT_EQ(FileBytes(folder.filePath(QStringLiteral("wljhtmp.dbf"))), handoffBytes);
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("数据读入完成！"));
}

} // namespace
