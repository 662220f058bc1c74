#pragma once

#include "app/AddFilemenu.h"
#include "network/PertHeader.h"

#include <QString>
#include <Qt>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QTextBrowser;
class QWidget;
class TListGanttEdgeRow;
class TfmPertMain;
class Tpertfm;
class Tpertgra;

// The logic behind the main window's file, view and output commands. The main
// window holds one by value and hands itself in; every operation acts on the
// active project window and its document and does nothing without one, except
// set-up, the web panes, the view configuration, new and the open commands.
class TPertMainfmCtr
{
public:
    explicit TPertMainfmCtr(TfmPertMain &mainWindow);
    ~TPertMainfmCtr();
    TPertMainfmCtr(const TPertMainfmCtr &) = delete;
    TPertMainfmCtr &operator=(const TPertMainfmCtr &) = delete;

    // Once, while the main window is created.
    void SetUpMainForm();
    // Fills the two information panes off the window thread; a pane whose page
    // cannot be loaded collapses. Both collapse at once under a branding file.
    void LoadWebPanes(QTextBrowser *topPane, QTextBrowser *rightPane);
    void ConfigureForView(TViewMode viewMode);
    // Sets the document's view mode and rebuilds the strips; neither recalculates nor repaints.
    void SwitchView(Tpertgra *document, TViewMode viewMode);

    // Files.
    // The window owns the document from now on.
    void OpenProjectWindow(std::unique_ptr<Tpertgra> document, const QString &caption);
    void NewProject();
    // True when the file is open in a window: a file open already brings its window
    // to the front. A missing file is reported, opens nothing and leaves the recent
    // files, unless `missingOpensEmpty` (the budget hand-off's network): then an
    // empty window captioned with the path opens.
    bool OpenFile(const QString &path, bool missingOpensEmpty = false);
    void OpenRecentFile(QAction *entry);
    void OpenWithDialog();
    void OpenFromFolder(const QString &folder);
    // False when nothing was written: no document, a cancelled dialog or a failed write.
    // A project without a file of its own, or opened from the auto-save folder, is
    // saved under a name the user chooses; a file changed on disk since it was
    // opened or saved is overwritten only when the user says so.
    bool Save(TPertHeader facade);
    bool SaveAs(TPertHeader facade);
    void SaveAsDefaultTemplate();
    // A last auto-save of every modified project, written at once (the program is
    // being ended from outside); the number of projects written.
    int WriteLastAutoSaves();

    // Output: 9 prints, 7 exports a picture, other kinds do nothing.
    void Output(int kind);
    void Print();
    void ExportPicture();

    // Time-scale buttons on mouse-up; the point is in the button's pixels.
    void StretchTimeScale(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y);
    void CompressTimeScale(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y);
    // Chart-height buttons on mouse-up, wherever the mouse is released.
    void GrowChartHeight(Qt::KeyboardModifiers shift);
    void ShrinkChartHeight(Qt::KeyboardModifiers shift);
    // When the list of the ruler-step combo closes.
    void SetRulerStep(QComboBox *combo);

    // Gantt outline moves of the selected work.
    void PromoteWork();
    void DemoteWork();
    void MoveWorkUp();
    void MoveWorkDown();

    void ToggleWorkList();
    void RefreshWorkList();

    void AssignResources();
    void ShowResourcePlan();

    Tpertfm *GetActiveProjectWindow() const;
    Tpertgra *GetActiveDocument() const;
    // The project window of the document, or of the file; none when it has none.
    Tpertfm *FindProjectWindow(const Tpertgra *document) const;
    Tpertfm *FindProjectWindowOfFile(const QString &path) const;

    void ConfigureNetworkToolStrip();
    void ConfigureGanttToolStrip();
    void SetToolStripColours();

    // The recent-files list of the File menu.
    const TAddFilemenu &GetRecentFiles() const { return m_recentFiles; }

    // Where "存为默认模板" writes and new projects read their template.
    static QString DefaultTemplatePath();
    // The name of a new project when `openWindows` project windows are open.
    static QString NewProjectName(int openWindows);
    // The ruler step of a combo index; false for the title entry, which changes nothing.
    static bool RulerStepOfIndex(int index, int &step);
    // The pages of the two information panes; https addresses only.
    static QString TopPaneAddress();
    static QString RightPaneAddress();
    void SetWebPaneAddresses(const QString &top, const QString &right);
    // Where readers find the default template: written beside the program first,
    // then the one shipped with it.
    static QString FindDefaultTemplate();
    // Waits for the web panes' downloads (tests; the destructor does the same).
    void WaitForWebPanes();
    // The download threads held for the web panes: at most one per pane.
    int GetWebPaneLoadCount() const;
    // Pages larger than this are not information panes.
    static constexpr qint64 MaxWebPageBytes = qint64(4) * 1024 * 1024;

    // Colour value of both cool bars (0x00BBGGRR).
    static constexpr unsigned ToolStripColour = 0xFFF8F0;

private:
    void ConfigureToolStrip(const std::vector<QString> &shown, bool networkView);
    void ScaleTimeAxis(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y, bool stretch);
    void StepChartHeight(Qt::KeyboardModifiers shift, bool grow);
    void AddRecentFile(const QString &path);
    // The window follows the file just written, which is now what it holds.
    void AfterSave(Tpertfm *window, Tpertgra &document);
    void RecalculateActiveWindow();

    TAddFilemenu m_recentFiles;
    TfmPertMain &m_mainWindow;
    bool m_horizontalScaleBusy = false;
    bool m_verticalScaleBusy = false;
    QString m_topPaneAddress;
    QString m_rightPaneAddress;
    // The page load of each web pane (top, right); a load runs until its page
    // arrived or failed and is joined before the pane's next one starts.
    struct TWebPaneLoad
    {
        std::thread worker;
        std::atomic<bool> running {false};
    };
    std::array<TWebPaneLoad, 2> m_webLoads;
};
