/*
 * Checks the suggestion box that stands beside a label and lists dictionary words matching a text.
 * The fixture writes small dictionaries into program files of its own before a box is made, so the
 * expected matches depend on that data alone. The tests cover where the box is placed, how its
 * list is filtered, how a supplied word list takes over from the dictionary, how the keyboard
 * layout is restored and stored as focus comes and goes, and who deletes the box.
 */
#include "dialogs/work/WordbookAutoSch.h"

#include "foundation/PertInifile.h"
#include "platform/IniFile.h"
#include "support/WordbookFiles.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A form with a label for the box to stand beside, over dictionaries of its own.
class WordbookBox : public ::testing::Test
{
protected:
    WordbookBox()
    {
        // These rows decide the order expected below. ABZZZ is the one work name with 1 in its
        // fourth field, and AB the one with 0 in its last.
        WriteWordbook(files.workNames(), QStringLiteral("workname"),
            {{"XAB", "", "", 0, 1}, {"ABCD", "", "", 0, 1}, {"ABC", "", "", 0, 1}, {"ABZZZ", "", "", 1, 1},
                {"AB", "", "", 0, 0}});
        WriteWordbook(files.materials(), QStringLiteral("cltable"), {{"钢筋", "材料", "t", 0, 1}});
        form.resize(400, 200);
        label = new QLabel(QStringLiteral("名称"), &form);
        label->setGeometry(100, 50, 60, 20);
    }

    // Reads the items in display order. A box without the list widget gives an empty vector.
    static std::vector<QString> listed(const TWordbookAutoSch &box)
    {
        std::vector<QString> items;
        const auto *list = box.findChild<QListWidget *>(QStringLiteral("lstItems"));
        for (int i = 0; list && i < list->count(); ++i)
            items.push_back(list->item(i)->text());
        return items;
    }

    ScopedProgramFiles files;
    QWidget form;
    // Owned by the form, which deletes it as its child.
    QLabel *label = nullptr;
};

TEST_F(WordbookBox, StandsBesideItsHostAndListsTheDictionarysBestMatches)
{
    TWordbookAutoSch *box = CreateWorkNameBoxBeside(&form, label, 200);
    EXPECT_EQ(box->parentWidget(), &form);
    // The label spans x 100 to 160 and starts at y 50, so the box stands 4 pixels to its right and
    // 4 above its top.
    EXPECT_EQ(box->pos(), QPoint(164, 46));
    const auto *panel = form.findChild<QWidget *>(QStringLiteral("pnlButton"));
    ASSERT_NE(panel, nullptr);
    // The 200 passed in is the total width, shared by the box and its button panel.
    EXPECT_EQ(box->width() + panel->width(), 200);
    box->FilterItems(QStringLiteral("AB"));
    // ABZZZ comes ahead of the shorter ABC and ABCD, XAB with the text inside it comes last, and
    // AB is missing although it equals the text.
    EXPECT_EQ(listed(*box), (std::vector<QString> {"ABZZZ", "ABC", "ABCD", "XAB"}));
    box->FilterItems(QStringLiteral("Q"));
    EXPECT_TRUE(listed(*box).empty());

    TWordbookAutoSch *materials = CreateMaterialBoxBeside(&form, label, 200);
    materials->FilterItems(QStringLiteral("钢"));
    EXPECT_EQ(listed(*materials), std::vector<QString> {"钢筋"});
}

TEST_F(WordbookBox, AWordListReplacesTheDictionaryForGood)
{
    TWordbookAutoSch *box = CreateMaterialBoxBeside(&form, label, 200);
    box->SetWordList({"砖", "钢板", "钢筋混凝土"});
    // The dictionary holds 钢筋 as a word of its own, yet filtering by 钢筋 must give just 钢筋混凝土 from
    // the new list. A single space brings back the whole list in the order it was given.
    EXPECT_FALSE(box->Wordbook().Connected());
    const struct
    {
        QString text;
        std::vector<QString> expected;
    } cases[] = {
        {"钢", {"钢板", "钢筋混凝土"}},
        {"钢筋", {"钢筋混凝土"}},
        {" ", {"砖", "钢板", "钢筋混凝土"}},
        {"材料", {}},
    };
    for (const auto &c : cases) {
        box->FilterItems(c.text);
        EXPECT_EQ(listed(*box), c.expected) << c.text.toStdString();
    }
}

TEST_F(WordbookBox, EnteringBringsBackTheStoredLayoutAndLeavingStoresIt)
{
    // A missing file, the value NULL and a missing key all restore nothing. A stored number comes
    // back as text.
    const struct
    {
        const char *settings;
        QString restored;
    } cases[] = {
        {nullptr, ""},
        {"[imename]\nWordbookAutoSch=NULL\n", ""},
        {"[imename]\nother=1\n", ""},
        {"[imename]\nWordbookAutoSch=67699721\n", "67699721"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings file");
        // Leaving the box writes the settings file, so the value stored by one case has to be
        // removed before the next.
        QFile::remove(files.settingsFile());
        if (c.settings)
            files.writeSettings(c.settings);
        QWidget window;
        auto *other = new QLineEdit(&window);
        auto *host = new QLabel(&window);
        host->setGeometry(10, 40, 50, 20);
        TWordbookAutoSch *box = CreateWorkNameBoxBeside(&window, host, 150);
        window.show();
        QApplication::setActiveWindow(&window);
        // Widgets get focus events only in an active window, so the steps below depend on this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts elsewhere, so that the box really gains it on the next line and loses it
        // again after the check.
        other->setFocus();
        box->setFocus();
        EXPECT_EQ(box->RestoredLayout(), c.restored);
        other->setFocus();
        EXPECT_EQ(TPertInifile::RestoreKeyboardLayout("WordbookAutoSch"), QStringLiteral("0"));
    }
}

TEST_F(WordbookBox, ALayoutThatCannotBeStoredIsDropped)
{
    // A directory at the settings file's path makes writing the file fail.
    QDir().mkpath(files.settingsFile());
    TWordbookAutoSch box(&form, &form);
    EXPECT_NO_THROW(box.SaveKeyboardLayout());
}

TEST_F(WordbookBox, TheHolderDeletesOnlyTheBoxItMade)
{
    {
        TCrtWordbookAutoSch holder;
        EXPECT_EQ(holder.Box(), nullptr);
    }
    // QPointer turns null when its object is deleted, so the deletion can be checked without
    // touching freed memory.
    QPointer<TWordbookAutoSch> box;
    {
        TCrtWordbookAutoSch holder;
        holder.CreateBeside(&form, label, 200);
        box = holder.Box();
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(box->parentWidget(), &form);
    }
    EXPECT_TRUE(box.isNull());
    // A holder that outlives its form's window deletes nothing twice.
    auto window = std::make_unique<QWidget>();
    auto *host = new QLabel(window.get());
    TCrtWordbookAutoSch holder;
    holder.CreateBeside(window.get(), host, 100);
    // Deleting the window deletes its child widgets, the box among them. The holder must then
    // report null, or its destructor would delete the box again.
    window.reset();
    EXPECT_EQ(holder.Box(), nullptr);
}

} // namespace
