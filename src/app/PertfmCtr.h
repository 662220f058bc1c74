#pragma once

#include <QChar>

#include <cstdint>
#include <vector>

class Tedge;
class Tpertfm;

// The command controller of a project window: the settings dialog of its document
// and three commands on the selected works. It keeps nothing between calls; every
// operation does nothing without a window.
class TpertfmCtr
{
public:
    // The settings dialog on the page; confirmed, the document and the window are
    // refreshed and repainted and the answer is true.
    bool OpenSettingsDialog(Tpertfm *window, QChar page) const;
    // The expanded flag (0 collapse, 1 expand) of the first selected work and of
    // every work of its sub-plan.
    void SetSelectedExpanded(Tpertfm *window, std::int32_t flag) const;
    // The custom bar style (Gantt view) or line style (views 1, 2 and 5) of the
    // selected works, edited on the first of them; other views have none.
    void EditSelectedWorksStyle(Tpertfm *window) const;
    // The own Gantt row height of the selected works, edited on the first of them.
    void SetSelectedRowHeight(Tpertfm *window) const;

private:
    // The document's selected works; none shows "没有发现选择的工作！".
    static std::vector<Tedge *> SelectedWorksOrWarn(Tpertfm &window);
    static void RefreshAndRepaint(Tpertfm &window);
};
