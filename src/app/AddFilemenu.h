#pragma once

#include <QString>

#include <deque>
#include <functional>

class QAction;
class QMenu;

// The File menu's list of the project files opened or saved most recently, newest
// first, kept in section "menuname" of the settings file: key "0" the newest path,
// "1" the next and so on, and "-1" under the key after the last one. The menu
// entries are built once, at start-up; later additions show from the next start.
class TAddFilemenu
{
public:
    using ClickHandler = std::function<void(QAction *entry)>;

    static constexpr int DefaultMaximum = 7;

    // Reads the list and inserts one entry per path into `menu` before the entry at
    // `index`, with a separator between them and that entry. Each entry's caption
    // shows the path and its data holds it. A missing settings file adds nothing.
    void Load(const QString &iniFile, QMenu *menu, int index, ClickHandler onClick);
    // Puts `path` at the top of the list and rewrites the section; the menu stays.
    void Add(const QString &iniFile, const QString &path);
    // Empties the places of `path` (a file that is gone) and rewrites the section.
    void Remove(const QString &iniFile, const QString &path);

    // The list, front the newest; an entry added again leaves an empty one behind.
    const std::deque<QString> &GetPaths() const { return m_paths; }
    int GetMaximum() const { return m_maximum; }

private:
    void Write(const QString &iniFile) const;

    std::deque<QString> m_paths;
    int m_maximum = DefaultMaximum;
};
