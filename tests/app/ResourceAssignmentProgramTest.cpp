/*
 * Checks that the resource assignment dialog works on the first Gantt row's work when nothing is
 * selected, whether it is opened by button, menu or popup. The first test enters a resource in the
 * dialog and follows it into the work, the document's library, the dictionary file and the newest
 * undo snapshot. The second only opens and closes the dialog and expects no modification and no
 * new undo step. Both clear the modified flag first, so that a later reading of it reflects the
 * dialog alone.
 */
#include "app/Pertfm.h"
#include "dialogs/resource/WorkReseditfm.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/PertReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A copy of the sample open in the program's Gantt view, nothing selected.
class ResourceAssignmentInTheProgram : public ::testing::Test
{
protected:
    // Fatal assertions cannot be used in a constructor, so the setup reports problems with EXPECT
    // and carries on. The file has to be copied before the window is built, because the window
    // opens it at once.
    ResourceAssignmentInTheProgram()
    {
        project = folder.filePath(QStringLiteral("sample_project.prt"));
        EXPECT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
        program = std::make_unique<TSampleMainWindow>(project);
        window = program->Window().GetActiveProjectWindow();
        EXPECT_NE(window, nullptr);
        // Switched as the view commands do, so that the switch is a step of its own.
        window->RunEdit(
            [this] { program->Window().GetController().SwitchView(window->GetDocument(), TViewMode::Gantt); });
        Document().ClearSelection();
        Document().WaitForGeometryPass();
    }
    Tpertgra &Document() const { return *window->GetDocument(); }
    // Row index 0 is the first row. The pointer belongs to the document, so it is good only while
    // that work exists.
    Tedge *FirstRowWork() const { return window->GetHeader()->GetGanttRows().GetRow(0)->work; }
    static void Click(QWidget *parent, const char *name)
    {
        auto *button = parent->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    // The program is declared after the folder, files and recorder, so it is destroyed before
    // them. The window pointer is not owned; it belongs to the program.
    QTemporaryDir folder;
    ScopedProgramFiles files;
    NotifyRecorder messages;
    QString project;
    std::unique_ptr<TSampleMainWindow> program;
    Tpertfm *window = nullptr;
};

TEST_F(ResourceAssignmentInTheProgram, TheButtonAssignsAResourceToRowOnesWorkAndTheProjectKeepsIt)
{
    Tedge *work = FirstRowWork();
    ASSERT_NE(work, nullptr);
    const QString steel = QStringLiteral("钢筋");
    TWorkRes present;
    // The work must not have the resource beforehand, or finding it afterwards would prove
    // nothing.
    ASSERT_FALSE(work->GetWorkData()->GetResList().FindByName(present, TRecSource(steel)));
    // The material dictionary, empty.
    WriteWordbook(files.materials(), QStringLiteral("cltable"), {});
    // Setup may have marked the document modified; clearing the flag ties the later IsModified
    // check to the assignment.
    Document().SetModified(false);
    QString shownName;
    AnswerNextModal([&](QWidget *modal) {
        ASSERT_NE(dynamic_cast<TWorkReseditfm *>(modal), nullptr);
        QWidget *strip = modal->findChild<QWidget *>(QStringLiteral("pnlWorkname"));
        ASSERT_NE(strip, nullptr);
        // The name is copied out while the dialog is open and compared after it has closed.
        shownName = strip->findChild<QLineEdit *>(QStringLiteral("edtWorkname"))->text();
        QWidget *input = modal->findChild<QWidget *>(QStringLiteral("grpInput"));
        // The new line is begun with Add before the fields are filled, and Save comes before
        // Close, so the entry is stored by the time the dialog goes away.
        Click(modal, "btnAdd");
        input->findChild<QLineEdit *>(QStringLiteral("edtResName"))->setText(steel);
        input->findChild<QLineEdit *>(QStringLiteral("edtResSL"))->setText(QStringLiteral("12"));
        Click(modal, "btnSave");
        modal->grab().save(QStringLiteral("/tmp/u5_workreseditfm.png"));
        Click(modal, "btnClose");
    });
    // The handler armed above runs during this click, so its results can be read on the next
    // lines.
    Click(&program->Window(), "btnResedit");

    EXPECT_EQ(shownName, work->GetWorkData()->GetName());
    TWorkRes line;
    ASSERT_TRUE(work->GetWorkData()->GetResList().FindByName(line, TRecSource(steel)));
    EXPECT_DOUBLE_EQ(line.resource.GetQuantity(), 12.0);
    TPertRes entry;
    // Assigning to a work also enters the resource in the document's own library and, below, in
    // the material dictionary, which started empty.
    EXPECT_TRUE(Document().GetResourceLibrary().FindByName(TRecSource(steel), entry));
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(messages.empty());
    const std::vector<TWordbookRow> dictionary = ReadWordbook(files.materials(), QStringLiteral("cltable"));
    EXPECT_TRUE(
        std::any_of(dictionary.begin(), dictionary.end(), [&](const TWordbookRow &row) { return row.name == steel; }));
    std::vector<TRecSource> used;
    window->GetDocument()->CollectWorkResources(used);
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [&](const TRecSource &each) { return each.name == steel; }));
    // The newest undo step holds the assignment.
    const Tpertgra *newest = window->GetHistory().GetSnapshot(0);
    ASSERT_NE(newest, nullptr);
    // Emptied so that names gathered from the live document cannot satisfy the check on the
    // snapshot.
    used.clear();
    newest->CollectWorkResources(used);
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [&](const TRecSource &each) { return each.name == steel; }));
}

TEST_F(ResourceAssignmentInTheProgram, TheMenuAndThePopupOpenTheDialogOverTheActiveProject)
{
    // Both ways in are kept as callables so that one loop body puts the same checks to each.
    const std::function<void()> openers[] = {
        [&] { program->Window().FindMenuAction(QStringLiteral("分配资源"))->trigger(); },
        [&] { program->Window().FindPopupAction(QStringLiteral("Respopm"), QStringLiteral("分配资源"))->trigger(); },
    };
    Document().SetModified(false);
    const int steps = window->GetHistory().GetCount();
    for (const auto &openDialog : openers) {
        // Reset for each opener, so a dialog that never appeared leaves null here and the
        // comparison below fails instead of passing on the previous round's work.
        Tedge *shown = nullptr;
        AnswerNextModal([&](QWidget *modal) {
            auto *dialog = dynamic_cast<TWorkReseditfm *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("分配资源"));
            shown = dialog->Controller().currentWork;
            Click(modal, "btnClose");
        });
        openDialog();
        EXPECT_EQ(shown, FirstRowWork());
    }
    EXPECT_FALSE(Document().IsModified()) << "looking changes nothing";
    EXPECT_EQ(window->GetHistory().GetCount(), steps);
}

} // namespace
