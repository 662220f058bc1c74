#pragma once

#include "app/PertMainTools.h"
#include "app/PertMainfmCtr.h"
#include "app/PertfmHost.h"
#include "platform/Notify.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class CPertCommand;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextBrowser;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidgetItem;
class TLcPrjThd;
class Tedge;
class Tpertfm;
class Tpertgra;

// The multiple-document frame of LcSkd: menus, tool bars, the vertical tool strip,
// the web panes, both status bars and the shell's timers. It owns the current
// mouse tool every project window hands its events to, and the clipboard
// document pasting reads. Its handlers change no document themselves: they
// forward to the controller, the active project window or a dialog.
class TfmPertMain : public QMainWindow, public TPertfmHost
{
public:
    explicit TfmPertMain(QWidget *parent = nullptr);
    ~TfmPertMain() override;
    TfmPertMain(const TfmPertMain &) = delete;
    TfmPertMain &operator=(const TfmPertMain &) = delete;

    // The active child window; none while no project is open.
    Tpertfm *GetActiveProjectWindow() const;
    // The add, edit, delete and insert tools (`TToolId`): the button is set down and
    // clicked, which creates its tool; any other id does nothing.
    void PressToolButton(int toolId) override;
    bool IsToolButtonDown(int toolId) const override;
    // Sets the button down and clicks it: the tool of the button is created anew.
    void PressAndClick(QToolButton *button);
    void ClearStatusBar();
    // Replaces the clipboard document by copies of the document's selected works
    // of the first selected work's level; nothing selected leaves it empty.
    void CopySelectionToClipboard(Tpertgra *document) override;
    // The copy itself, from the selected works in selection order.
    void CopyWorksToClipboard(const std::vector<Tedge *> &selected);
    // Page code 8 opens the print settings page, any other the page of the view;
    // true when the dialog was confirmed.
    bool ShowPageSettings(int pageCode);
    void ShowPreview(Tpertfm *window);
    void FillRulerStepCombo(QComboBox *combo);
    void FillViewCombo();

    TPertMainfmCtr &GetController() { return m_controller; }

    // The current tool: exactly one or none; replaced only through the tool buttons.
    CPertCommand *GetCurrentTool() const override { return m_currentTool.get(); }
    void SetStatusPanel(int panel, int width, const QString &text) override;
    void SetZoomButtonDown(bool down) override;
    void SetViewComboIndex(int index) override;
    bool SaveDocument(TPertHeader facade) override;
    void SwitchView(Tpertgra *document, TViewMode viewMode) override;
    void ForgetProjectWindow() override;
    bool TakeAutoSaveTurn() override;
    void ReportAutoSave(bool written) override;
    // The program is ended from outside (a signal, the session's end): a last
    // auto-save of every modified project, then the message loop ends without
    // questions.
    void EndFromOutside();
    Tpertgra *GetClipboardDocument() const override { return m_clipboard.get(); }
    // The budget tree node marked by a double click; not owned.
    QTreeWidgetItem *GetMarkedBudgetNode() const override { return m_markedBudgetNode; }
    void SetMarkedBudgetNode(QTreeWidgetItem *node) override { m_markedBudgetNode = node; }
    std::unique_ptr<TImportProgress> MakeImportProgress() override;

    // Controls the controller and the project windows read or set.
    QMdiArea *GetMdiArea() const { return m_mdiArea; }
    QWidget *GetToolPanel() const { return m_pertPanel; }
    // A button of the tool strip, the cool bars or the tool panel by object name.
    QToolButton *GetButton(const QString &objectName) const;
    QToolButton *GetZoomButton() const { return m_zoomtbut; }
    QComboBox *GetViewCombo() const { return m_cbbPertMode; }
    QComboBox *GetRulerStepCombo() const { return m_cbbaddxmode; }
    QWidget *GetTopCoolBar() const { return m_coolbrTop; }
    QWidget *GetCommandCoolBar() const { return m_coolbarCmd; }
    QWidget *GetOutlinePanel() const { return m_pnlGantt1; }
    QWidget *GetRightWebPanel() const { return m_pnlRightGg; }
    QTextBrowser *GetTopWebPane() const { return m_webMainGg; }
    QTextBrowser *GetRightWebPane() const { return m_webRightGg; }
    QMenu *GetFileMenu() const { return m_fileMenu; }
    // The entry "退出": recent files are placed just above it.
    QAction *GetExitAction() const { return m_exitAction; }
    QMenu *GetHelpMenu() const { return m_helpMenu; }
    QStatusBar *GetStatusBar() const { return m_statusBar; }
    QStatusBar *GetStatusBar1() const { return m_statusBar1; }
    // The panel texts of StatusBar1 (four panels).
    QLabel *GetStatusPanel(int index) const;
    QWidget *GetProgressPanel() const { return m_paneljindu; }
    QProgressBar *GetProgressBar() const { return m_progbarjindu; }
    QTimer *GetSaveTimer() const { return m_timesave; }
    QTimer *GetWebTimer() const { return m_timeGg; }
    // A main-menu entry by caption, searched through the submenus (the first match).
    QAction *FindMenuAction(const QString &caption) const;
    // An entry of `Respopm` or `pmXielvGra` by caption.
    QAction *FindPopupAction(const QString &popupName, const QString &caption) const;
    QMenu *GetWindowMenu() const { return m_windowMenu; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildTopPanel();
    void BuildRightPanel();
    void BuildBottomPanel();
    void BuildMenus();
    void BuildPopupMenus();
    void BuildTimers();
    QToolButton *AddStripButton(QWidget *parent, const QString &name, const QString &caption);
    void ConnectButtons();
    void FillWindowMenu();
    void TileSubWindows(Qt::Orientation orientation);
    // Runs a command as an edit of the active project window (its edit path records
    // what the command changed); an exception it raises is shown in the exception box
    // and the program goes on.
    void Run(const std::function<void()> &command);
    // The same for the commands that open, save and close projects: what they do to
    // a project (its file name, its modified mark) is no step of its history.
    void RunOutsideHistory(const std::function<void()> &command);
    // The active project window's document; none without a project.
    Tpertgra *ActiveDocument() const;
    void FormActivate();
    void FormClose();

    // Tool buttons.
    void OnToolButton(QToolButton *button);
    void OnWebTimer();
    // File commands.
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnPreview();
    void OnPrint();
    void OnExportPicture();
    void OnExportExcel();
    void OnImportExcel();
    void OnOpenSamples();
    void OnOpenAutoSaved();
    void OnSaveAsTemplate();
    void OnClearTemplate();
    void OnCloseProject();
    // Edit, zoom and page commands.
    void OnUndo();
    void OnRedo();
    void OnCopy();
    void OnFind();
    void OnZoom(int direction);
    void OnNextPage();
    void OnPrevPage();
    void OnMoveWorkUp();
    void OnMoveWorkDown();
    void OnPromoteWork();
    void OnDemoteWork();
    void OnScaleButtonUp(QToolButton *button, Qt::KeyboardModifiers modifiers, const QPoint &point);
    // View commands.
    void OnShowNetwork();
    void OnShowGantt();
    void OnShowViewWithNodes(TViewMode viewMode);
    void OnResourceConflicts();
    void OnViewComboClosed();
    void OnToggleWorkList();
    void OnToggleActualYield();
    // Settings and dialog commands.
    bool OnSettingsPage(QChar page);
    void OnTimeSettingsMenu();
    void OnRestDays();
    void OnScaleRatio();
    void OnDateRange();
    void OnDefaultFonts();
    void OnWorkNames();
    void OnCustomInfo();
    void OnSystemSettings();
    void OnCreatePlan();
    void OnAssignResources();
    void OnResourcePlan();
    void OnDurationCalc();
    void OnAutoSchedule();
    void OnResourceLibrary();
    void OnActualYield();
    void OnProgressSettings();
    void OnRenewPlan();
    void OnCurveSettings();
    void OnLinkedExcel();
    void OnSortFilter();
    void OnAbout();
    void OnHelp();
    // A modal dialog of the active window that is followed by a refresh: always,
    // or only when it was confirmed. `show` runs the dialog on the window.
    using TWindowDialog = std::function<notify::Answer(Tpertfm &window)>;
    void RunDialogThenRefresh(const QString &dialogName, bool onlyOnOk, const TWindowDialog &show = {});

    TPertMainfmCtr m_controller;
    std::unique_ptr<Tpertgra> m_clipboard;
    std::unique_ptr<CPertCommand> m_currentTool;
    // The web-pane worker of the last `timeGg` tick.
    std::unique_ptr<TLcPrjThd> m_webPaneWorker;
    QTreeWidgetItem *m_markedBudgetNode = nullptr;

    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_coolbrTop = nullptr;
    QWidget *m_coolbarCmd = nullptr;
    QWidget *m_pertPanel = nullptr;
    QWidget *m_pnlSkdtool = nullptr;
    QWidget *m_pnlGantt1 = nullptr;
    QWidget *m_pnlRightGg = nullptr;
    QTextBrowser *m_webMainGg = nullptr;
    QTextBrowser *m_webRightGg = nullptr;
    QActionGroup *m_toolGroup = nullptr;
    QToolButton *m_zoomtbut = nullptr;
    QComboBox *m_cbbPertMode = nullptr;
    QComboBox *m_cbbaddxmode = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QAction *m_exitAction = nullptr;
    QMenu *m_respopm = nullptr;
    QMenu *m_pmXielvGra = nullptr;
    QWidget *m_paneljindu = nullptr;
    QProgressBar *m_progbarjindu = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    QTimer *m_timesave = nullptr;
    QTimer *m_timeGg = nullptr;
    // Said once when auto-saving starts failing and once when it works again.
    bool m_autoSaveFailing = false;
};
