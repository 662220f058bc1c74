#pragma once

#include <QMainWindow>
#include <QString>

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
class TPertMainfmCtr;
class Tpertfm;
class Tpertgra;

// The multiple-document frame of LcSkd: menus, tool bars, the vertical tool strip,
// the web panes, both status bars and the shell's timers. It owns the current
// mouse tool every project window hands its events to, and the clipboard
// document pasting reads. Its handlers change no document themselves: they
// forward to the controller, the active project window or a dialog.
class TfmPertMain : public QMainWindow
{
public:
    explicit TfmPertMain(QWidget *parent = nullptr);
    ~TfmPertMain() override;
    TfmPertMain(const TfmPertMain &) = delete;
    TfmPertMain &operator=(const TfmPertMain &) = delete;

    // The active child window; none while no project is open.
    Tpertfm *GetActiveProjectWindow() const;
    // 23 add, 24 edit, 25 delete, 28 insert: the button is set down and clicked,
    // which creates its tool; any other id does nothing.
    void PressToolButton(int toolId);
    // Sets the button down and clicks it: the tool of the button is created anew.
    void PressAndClick(QToolButton *button);
    void ClearStatusBar();
    // Replaces the clipboard document by copies of the document's selected works
    // of the first selected work's level; nothing selected leaves it empty.
    void CopySelectionToClipboard(Tpertgra *document);
    // Page code 8 opens the print settings page, any other the page of the view.
    void ShowPageSettings(int pageCode);
    void ShowPreview(Tpertfm *window);
    void FillRulerStepCombo(QComboBox *combo);
    void FillViewCombo();

    TPertMainfmCtr &GetController() const { return *m_controller; }

    // The current tool: exactly one or none; replaced only through the tool buttons.
    CPertCommand *GetCurrentTool() const { return m_currentTool.get(); }
    Tpertgra *GetClipboardDocument() const { return m_clipboard.get(); }
    // The budget tree node marked by a double click; not owned.
    QTreeWidgetItem *GetMarkedBudgetNode() const { return m_markedBudgetNode; }
    void SetMarkedBudgetNode(QTreeWidgetItem *node) { m_markedBudgetNode = node; }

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
    QAction *GetMenuAction(const QString &objectName) const;

protected:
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

    std::unique_ptr<TPertMainfmCtr> m_controller;
    std::unique_ptr<Tpertgra> m_clipboard;
    std::unique_ptr<CPertCommand> m_currentTool;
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
    QAction *m_exitAction = nullptr;
    QMenu *m_respopm = nullptr;
    QMenu *m_pmXielvGra = nullptr;
    QWidget *m_paneljindu = nullptr;
    QProgressBar *m_progbarjindu = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    QTimer *m_timesave = nullptr;
    QTimer *m_timeGg = nullptr;
};
