/*
 * Checks the list of recently opened files, kept both in a settings file and as entries in the
 * File menu. Load reads numbered keys from 0 until the value -1 or the seventh key, skips what it
 * cannot use and inserts the rest above Exit. Add puts a path in front and rewrites the stored
 * section but leaves the menu alone, so menu changes appear with the next Load. The fixture gives
 * each test its own menu, folder and settings file.
 */
#include "app/AddFilemenu.h"

#include "platform/IniFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A File menu with its two fixed entries, a settings file and project files in a
// folder of their own.
class RecentFiles : public ::testing::Test
{
protected:
    RecentFiles()
    {
        menu.addAction(QStringLiteral("关闭"));
        exitEntry = menu.addAction(QStringLiteral("退出"));
    }

    // Returns the path in either case; with present false no file is created, which stands for a
    // project that was deleted after it was listed.
    QString project(const QString &name, bool present = true)
    {
        const QString path = QDir(dir.path()).filePath(name);
        if (present) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return path;
    }
    void store(const std::map<QString, QString> &values)
    {
        for (const auto &[key, value] : values)
            ASSERT_TRUE(ini::writeString(iniFile, QStringLiteral("menuname"), key, value));
    }
    QString stored(const QString &key)
    {
        // The default keeps an absent key apart from a key stored with an empty value, which Add
        // writes for a blanked place.
        return ini::readString(iniFile, QStringLiteral("menuname"), key, QStringLiteral("<missing>"));
    }
    void load(TAddFilemenu &list)
    {
        // The position is that of Exit at the time of the call, so new entries land between Close
        // and Exit.
        list.Load(iniFile, &menu, int(menu.actions().indexOf(exitEntry)), [this](QAction *entry) { clicked.push_back(entry); });
    }
    // The captions of the menu, "-" for a separator; recent entries by their data.
    std::vector<QString> entries() const
    {
        std::vector<QString> result;
        // Recent entries are read by their data because the caption has its ampersands doubled;
        // the fixed entries carry no data and fall back to their text.
        for (const QAction *action : menu.actions())
            result.push_back(action->isSeparator() ? QStringLiteral("-")
                    : action->data().isValid()     ? action->data().toString()
                                                   : action->text());
        return result;
    }
    std::vector<QString> paths(const TAddFilemenu &list) const { return {list.GetPaths().begin(), list.GetPaths().end()}; }

    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    QString iniFile = QDir(dir.path()).filePath(QStringLiteral("lcpertIniFile.INI"));
    QMenu menu;
    QAction *exitEntry = nullptr;
    std::vector<QAction *> clicked;
};

const QString Close = QStringLiteral("关闭");
const QString Exit = QStringLiteral("退出");

TEST_F(RecentFiles, LoadListsTheStoredFilesBetweenCloseAndASeparatorAboveExit)
{
    const QString a = project(QStringLiteral("a.prt"));
    const QString b = project(QStringLiteral("b.prt"));
    store({{QStringLiteral("0"), a}, {QStringLiteral("1"), b}, {QStringLiteral("2"), QStringLiteral("-1")}});
    TAddFilemenu list;
    load(list);
    EXPECT_EQ(entries(), (std::vector<QString> {Close, a, b, QStringLiteral("-"), Exit}));
    EXPECT_EQ(paths(list), (std::vector<QString> {a, b}));
}

TEST_F(RecentFiles, AGoneFileIsLeftOutAndDroppedFromTheSectionAtTheNextAdd)
{
    const QString a = project(QStringLiteral("a.prt"), false);
    const QString b = project(QStringLiteral("b.prt"));
    store({{QStringLiteral("0"), a}, {QStringLiteral("1"), b}, {QStringLiteral("2"), QStringLiteral("-1")}});
    TAddFilemenu list;
    load(list);
    EXPECT_EQ(entries(), (std::vector<QString> {Close, b, QStringLiteral("-"), Exit}));
    const QString z = project(QStringLiteral("z.prt"));
    list.Add(iniFile, z);
    // Add writes the list as it was loaded, without the gone file, so b stays at key 1 and the end
    // mark moves in behind it.
    EXPECT_EQ(stored(QStringLiteral("0")), z);
    EXPECT_EQ(stored(QStringLiteral("1")), b);
    EXPECT_EQ(stored(QStringLiteral("2")), QStringLiteral("-1"));
}

TEST_F(RecentFiles, WithoutASettingsFileNothingIsAdded)
{
    TAddFilemenu list;
    load(list);
    // With no entries there is no separator either.
    EXPECT_EQ(entries(), (std::vector<QString> {Close, Exit}));
    EXPECT_TRUE(list.GetPaths().empty());
}

TEST_F(RecentFiles, OnlyTheFirstSevenKeysAreReadAndOnlyMinusOneEndsTheList)
{
    std::vector<QString> files;
    for (int i = 0; i < 8; ++i)
        files.push_back(project(QStringLiteral("p%1.prt").arg(i), i != 4));
    // Key "2" is missing and key "3" empty; neither ends the list. "4" is gone, "7" lies beyond the seven.
    store({{QStringLiteral("0"), files[0]}, {QStringLiteral("1"), files[1]}, {QStringLiteral("3"), QString()},
        {QStringLiteral("4"), files[4]}, {QStringLiteral("5"), files[5]}, {QStringLiteral("6"), files[6]},
        {QStringLiteral("7"), files[7]}});
    TAddFilemenu list;
    load(list);
    // Gaps do not use up room for later files, but they do count as keys: keys 0 to 6 are tried,
    // four of them give a file, and key 7 is not reached.
    EXPECT_EQ(paths(list), (std::vector<QString> {files[0], files[1], files[5], files[6]}));
}

TEST_F(RecentFiles, AddPutsThePathFirstAndBlanksItsEarlierPlace)
{
    const QString a = project(QStringLiteral("a.prt"));
    const QString b = project(QStringLiteral("b.prt"));
    const QString z = project(QStringLiteral("z.prt"));
    TAddFilemenu list;
    list.Add(iniFile, z);
    list.Add(iniFile, b);
    list.Add(iniFile, a);
    const std::vector<QString> menuBefore = entries();
    list.Add(iniFile, b);
    // Before this call the list was a, b, z. The new b goes in front and its old place stays as an
    // empty string, so the list grows to four places and the end mark moves to key 4.
    EXPECT_EQ(paths(list), (std::vector<QString> {b, a, QString(), z}));
    const std::vector<std::pair<QString, QString>> expected = {{QStringLiteral("0"), b}, {QStringLiteral("1"), a},
        {QStringLiteral("2"), QString()}, {QStringLiteral("3"), z}, {QStringLiteral("4"), QStringLiteral("-1")}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(stored(key), value) << qPrintable(key);
    // The menu shows the entries of the last start only.
    EXPECT_EQ(entries(), menuBefore);

    TAddFilemenu next;
    load(next);
    // Loading skips the blank, so the gap lasts only until the next start.
    EXPECT_EQ(paths(next), (std::vector<QString> {b, a, z}));
}

TEST_F(RecentFiles, AFullListDropsItsOldestEvenWhenThePathWasListed)
{
    TAddFilemenu list;
    std::vector<QString> files;
    for (int i = 0; i < 7; ++i) {
        files.push_back(project(QStringLiteral("f%1.prt").arg(i)));
        list.Add(iniFile, files.back());
    }
    list.Add(iniFile, files[3]);
    ASSERT_EQ(list.GetPaths().size(), 7u);
    EXPECT_EQ(list.GetPaths().front(), files[3]);
    // The seven files stand as f6, f5, f4, f3, f2, f1, f0. Adding f3 again first drops f0 from the
    // full list, then blanks the old f3 and puts the new one in front: f3, f6, f5, f4, blank, f2,
    // f1. The blank therefore costs a real entry.
    EXPECT_EQ(list.GetPaths()[4], QString());
    EXPECT_EQ(list.GetPaths().back(), files[1]);
    EXPECT_EQ(stored(QStringLiteral("7")), QStringLiteral("-1"));
}

TEST_F(RecentFiles, LetterCaseMakesADifferentEntryAndAnEmptyPathChangesNothing)
{
    TAddFilemenu list;
    // These paths need no file on disk, as Add takes them without looking; only Load leaves out
    // files that are gone.
    list.Add(iniFile, QStringLiteral("/p/Plan.prt"));
    list.Add(iniFile, QStringLiteral("/p/plan.prt"));
    list.Add(iniFile, QString());
    EXPECT_EQ(paths(list), (std::vector<QString> {QStringLiteral("/p/plan.prt"), QStringLiteral("/p/Plan.prt")}));
    EXPECT_EQ(stored(QStringLiteral("2")), QStringLiteral("-1"));
}

TEST_F(RecentFiles, AnEntryKeepsItsPathWhenTheCaptionHoldsAnAmpersand)
{
    const QString path = project(QStringLiteral("R&D plan.prt"));
    store({{QStringLiteral("0"), path}, {QStringLiteral("1"), QStringLiteral("-1")}});
    TAddFilemenu list;
    load(list);
    QAction *entry = menu.actions()[1];
    EXPECT_EQ(entry->data().toString(), path);
    // Qt menus take a single ampersand as the mark of a shortcut key, and a doubled one shows as
    // one. Code that opens the file must use the data, not the caption.
    EXPECT_EQ(entry->text(), QString(path).replace(QStringLiteral("&"), QStringLiteral("&&")));
    entry->trigger();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], entry);
}

} // namespace
