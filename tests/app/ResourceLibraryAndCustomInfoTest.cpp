/*
 * Operates the resource library editor and the custom information dialog from the main menu and
 * checks what each leaves in the open document. The fixture writes one-row work name and material
 * dictionaries, copies the sample beside them and opens it. Handlers armed with AnswerNextModal
 * press buttons by caption and fill fields while the dialog is up; the tests then read the
 * document and, for the library, the dictionary file. A flag set inside each handler proves that
 * the expected dialog really appeared.
 */
#include "app/Pertfm.h"
#include "dialogs/resource/FmResLibEdit.h"
#include "dialogs/work/FmCusworkinf.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "gantt/Gantt.h"
#include "model/GanttColumnList.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Finds a button by its exact caption, so a mnemonic such as the one in "保存(&S)" must be passed
// with its ampersand. It returns right after the first match, because the click may close the
// dialog and change the buttons being walked. With no match the failure is recorded and the caller
// goes on.
void Press(QWidget *dialog, const QString &caption)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// A copy of the sample project open in the main window, over program files with both dictionaries.
class ResourceLibraryAndCustomInfoInTheProgram : public ::testing::Test
{
protected:
    // The dictionaries and the project copy are written before the main window is created, so the
    // program starts with them in place.
    ResourceLibraryAndCustomInfoInTheProgram()
    {
        WriteWordbook(files.workNames(), QStringLiteral("workname"), {{"砌砖墙", "", "m3", 1, 1}});
        WriteWordbook(files.materials(), QStringLiteral("cltable"), {{"商品混凝土", "材料", "m3", 0, 1}});
        EXPECT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
        sample = std::make_unique<TSampleMainWindow>(project);
        Tpertfm *window = sample->Window().GetActiveProjectWindow();
        EXPECT_NE(window, nullptr);
        // A constructor cannot abort the test, so a missing window gives a null document and each
        // test asserts on it first.
        document = window ? window->GetDocument() : nullptr;
    }

    // The project path is derived from files, which must therefore be declared first. The window
    // comes later, so it is destroyed while the files still exist; document is borrowed from it.
    ScopedProgramFiles files;
    NotifyRecorder messages;
    const QString project = files.path(QStringLiteral("project.prt"));
    std::unique_ptr<TSampleMainWindow> sample;
    Tpertgra *document = nullptr;
};

TEST_F(ResourceLibraryAndCustomInfoInTheProgram, TheLibraryEditorAddsAResourceToTheDocumentAndTheDictionary)
{
    ASSERT_NE(document, nullptr);
    // An unmodified start is what makes the IsModified check at the end meaningful.
    ASSERT_FALSE(document->IsModified());
    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmResLibEdit *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        Press(dialog, QStringLiteral("添加"));
        // Chinese comes through the input method.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("钢筋"));
        QApplication::sendEvent(dialog->NameBox(), &typed);
        dialog->NameBox()->CloseDropDown();
        auto *category = dialog->findChild<QComboBox *>(QStringLiteral("cbbResLeibie"));
        // findText gives -1 for an entry that is absent, which would leave the box without a
        // choice and fail the category check below. The unit box works the same way.
        category->setCurrentIndex(category->findText(QStringLiteral("材料")));
        auto *unit = dialog->findChild<QComboBox *>(QStringLiteral("cbbResUnit"));
        unit->setCurrentIndex(unit->findText(QStringLiteral("t")));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtReslimit")), QStringLiteral("50"));
        // The entry is saved before the two leaving buttons are pressed, and only after the last
        // of them must the dialog be hidden.
        Press(dialog, QStringLiteral("保存(&S)"));
        Press(dialog, QStringLiteral("退出"));
        Press(dialog, QStringLiteral("关闭"));
        EXPECT_FALSE(dialog->isVisible());
    });
    ASSERT_TRUE(sample->TriggerMenu({QStringLiteral("资源"), QStringLiteral("资源库设置")}));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
    TPertRes steel;
    ASSERT_TRUE(document->GetResourceLibrary().FindByName(TRecSource(QStringLiteral("钢筋")), steel));
    EXPECT_DOUBLE_EQ(steel.maxAvailable, 50.0);
    EXPECT_EQ(steel.resource.category, QStringLiteral("材料"));
    EXPECT_EQ(steel.resource.unit, QStringLiteral("t"));
    EXPECT_TRUE(document->IsModified());
    const std::vector<TWordbookRow> dictionary = ReadWordbook(files.materials(), QStringLiteral("cltable"));
    // The fixture wrote one material row, so two rows mean the old one at index 0 and the new one
    // at index 1.
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary[1].name, QStringLiteral("钢筋"));
    EXPECT_EQ(dictionary[1].unit, QStringLiteral("t"));
}

TEST_F(ResourceLibraryAndCustomInfoInTheProgram, TheCustomInfoDialogAddsAColumnAndMarksTheDocument)
{
    ASSERT_NE(document, nullptr);
    // Counted beforehand because the sample may already have custom columns; the test asks for one
    // more, not for a fixed number.
    const size_t before = GetCustomInfoColumns(document->GetGantt().GetColumns()).size();
    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        // Only the type is noted here; the buttons are found by caption, so the plain widget
        // pointer is enough for Press.
        shown = dynamic_cast<TfmCusworkinf *>(modal) != nullptr;
        Press(modal, QStringLiteral("新增"));
        Press(modal, QStringLiteral("退出"));
        EXPECT_FALSE(modal->isVisible());
    });
    ASSERT_TRUE(
        sample->TriggerMenu({QStringLiteral("设置"), QStringLiteral("自定义设置"), QStringLiteral("自定义信息")}));
    ASSERT_TRUE(shown);
    const std::vector<TGanttShowData> custom = GetCustomInfoColumns(document->GetGantt().GetColumns());
    ASSERT_EQ(custom.size(), before + 1);
    // The new column is appended last, with kind -1 and the default caption, since the handler
    // typed none.
    EXPECT_EQ(custom.back().kind, -1);
    EXPECT_EQ(custom.back().GetText(), QStringLiteral("新自定义信息"));
    EXPECT_TRUE(document->IsModified());
}

} // namespace
