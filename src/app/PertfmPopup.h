#pragma once

#include "foundation/PertPosition.h"

#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class Tedge;
class Tpertfm;
class Tpertgra;
enum class TToolResult;

// The popup menu `pertppmenu` of a project window and its commands, the four
// checks of the network among them. Every command acts at the window's popup
// point. Commands that change the document end in refresh-and-record (refresh,
// then a snapshot) or in recalculate-and-refresh (no snapshot), as each says.
class TPertfmPopup
{
public:
    // Fills the window's menu with its items and shows them fitting the view each
    // time it opens.
    TPertfmPopup(Tpertfm &window, QMenu &menu);
    TPertfmPopup(const TPertfmPopup &) = delete;
    TPertfmPopup &operator=(const TPertfmPopup &) = delete;

    // An item or sub-menu item by object name; none for an unknown name.
    QAction *GetItem(const QString &name) const;

    // Before the menu opens: the items of the view and the marks of the tool buttons.
    void pertppmenuPopup();

    void addpopmenuClick();
    void editpopmenuClick();
    void delpopmenuClick();
    void inpopmenuClick();
    void khpopmenuClick();
    void AddChildpopmClick();
    void mniImportChildClick();
    void pertcanshupopmClick();
    void ShowLogpopmClick();
    // `leftpopm`, `centerpopm`, `rightpopm`: 0, 1 and 2.
    void SetColumnsAlignment(int alignment);
    // `mniN2` (0) and `mniN4` (1): every work of the plan and its sub-plans.
    void SetAllWorksExpanded(std::int32_t flag);
    void PertsetmenuClick();

    // The checks of the network (PertfmChecks.cpp); none records a snapshot.
    void chkStartpopmClick();
    void chkEndpopmClick();
    void chkWorklinepopmClick();
    void chkLogpopmClick();
    // Moves the selected works to a date chosen in the date dialog.
    void popMoveNodetimeClick();

private:
    void BuildItems();
    QAction *AddItem(QMenu &menu, const char *name, const QString &caption, std::function<void()> handler);
    QMenu *AddSubmenu(const char *name, const QString &caption);
    void ShowItems(std::initializer_list<const char *> names, bool shown) const;

    Tpertgra &Document() const;
    TPosition2D PopupPoint() const;
    // The work under the popup point (the draw lists complete first).
    Tedge *WorkAtPopupPoint() const;
    // With the annotation tool as hover tool: its dialog for the annotation under
    // it; true when it ran, whatever the answer.
    bool EditHoveredAnnotation();
    // The change of the work under the popup point, which the document `holder`
    // holds; a change refreshes the document and the window, which the item records.
    void ChangeWorkAtPopupPoint(const std::function<TToolResult(Tedge &work, Tpertgra *holder)> &change);
    // The refresh after a change; the item's edit path records it when the item ends.
    void RefreshAndRecord();
    void Repaint();
    // Centres the view on a node of the start or end check, or shows the one found.
    void CheckTerminalNodes(bool starts);
    // Scroll positions: y minus half the scroll box height, x likewise when centred.
    void ScrollTo(double x, double y, bool centreX);

    Tpertfm &m_window;
    QMenu &m_menu;
    QActionGroup *m_editGroup = nullptr;
};
