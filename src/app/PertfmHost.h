#pragma once

#include "dialogs/resource/BudgetTree.h"
#include "dialogs/work/BudgetNodeMark.h"
#include "network/PertHeader.h"

#include <QString>

#include <memory>

class CPertCommand;
class QTreeWidgetItem;
class Tpertgra;

// What a project window asks of the main window that owns it: the current tool,
// the status line, the 100 % button, the view combo, saving, the tool buttons and
// the clipboard. The main window
// implements it; tests give a window one of their own.
class TPertfmHost : public TBudgetNodeMark
{
public:
    virtual ~TPertfmHost() = default;

    // The main window's current tool; none while no tool button is down.
    virtual CPertCommand *GetCurrentTool() const = 0;
    // Writes one panel of `StatusBar1`, giving it the width.
    virtual void SetStatusPanel(int panel, int width, const QString &text) = 0;
    // `zoomtbut` down or up.
    virtual void SetZoomButtonDown(bool down) = 0;
    // `cbbPertMode` shows the item.
    virtual void SetViewComboIndex(int index) = 0;
    // Saves the document as the save command does; false when nothing was
    // written (a cancelled dialog or a failed write).
    virtual bool SaveDocument(TPertHeader facade) = 0;
    // True when auto-saves may start now: none in the first minute after the start
    // (`timesave` running); each project's own history keeps its saves a minute
    // apart. Without a main window none starts.
    virtual bool TakeAutoSaveTurn() { return false; }
    // How a project window's last auto-save went; the main window says once that
    // auto-saving fails and once that it works again.
    virtual void ReportAutoSave(bool) {}
    // The tool buttons of the add, edit, delete and insert tools (`TToolId`): whether
    // one is down, and pressing one (set down and clicked); other ids are never down.
    virtual bool IsToolButtonDown(int toolId) const = 0;
    virtual void PressToolButton(int toolId) = 0;
    // The clipboard document pasting reads; none until something was copied.
    virtual Tpertgra *GetClipboardDocument() const = 0;
    virtual void CopySelectionToClipboard(Tpertgra *document) = 0;
    // Sets the document's view mode and rebuilds the main window's strips.
    virtual void SwitchView(Tpertgra *, TViewMode) {}
    // A project window closed: the marked budget node is forgotten and the status
    // line emptied.
    virtual void ForgetProjectWindow() {}
    // The budget tree node a double click marked in any project window; not owned.
    QTreeWidgetItem *GetMarkedBudgetNode() const override { return nullptr; }
    void SetMarkedBudgetNode(QTreeWidgetItem *) override {}
    // The progress panel a budget import reports to; none without a main window.
    virtual std::unique_ptr<TImportProgress> MakeImportProgress() { return nullptr; }
};
