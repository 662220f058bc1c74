// The main window controller's file commands: new, open, save and the template.

#include "app/PertMainfmCtr.h"

#include "app/PertMain.h"
#include "app/PertbakListCtr.h"
#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "dialogs/work/FmCreatePertInf.h"
#include "foundation/PertInifile.h"
#include "foundation/ProgramFolders.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Notify.h"
#include "tools/ToolId.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <vector>

namespace {

// Creates, opens and saves projects for the main window. NewProject() and OpenFile() build a
// document first and hand it to OpenProjectWindow(), which wraps it in a window, refreshes it and
// only then marks it unmodified. Save() writes to the document's own file or passes on to
// SaveAs(); both end in AfterSave(), which records the recent file and resets what later changes
// are measured against. Window lookups walk the MDI area afresh, so no separate list of open
// windows has to be kept in step.
const QString ProjectFilter = QStringLiteral("prt|*.prt");
const QString ProjectExtension = QStringLiteral("prt");

// Children of the MDI area that are not project windows are skipped, so they do not raise the
// number in a new project's name.
int countProjectWindows(QMdiArea *area)
{
    if (!area)
        return 0;
    int count = 0;
    for (QMdiSubWindow *child : area->subWindowList()) {
        if (qobject_cast<Tpertfm *>(child->widget()))
            ++count;
    }
    return count;
}

// The pointers are borrowed from the MDI area: use the list at once, since a window closed later
// leaves a dangling entry in it.
std::vector<Tpertfm *> projectWindows(QMdiArea *area)
{
    std::vector<Tpertfm *> windows;
    if (!area)
        return windows;
    for (QMdiSubWindow *child : area->subWindowList()) {
        if (auto *window = qobject_cast<Tpertfm *>(child->widget()))
            windows.push_back(window);
    }
    return windows;
}

// One spelling of a file's path, so that two ways of naming it match.
QString samePathKey(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath() resolves links and dots but is empty for a file that does not exist.
    // Such a file is compared by its cleaned absolute path, so /p/a/../b.prt and /p/b.prt still
    // match.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

void warn(const QString &text)
{
    notify::show(text, QStringLiteral("警告"), notify::Icon::Warning, notify::Buttons::Ok);
}

notify::FileRequest openRequest(const QString &name, const QString &folder)
{
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Open;
    request.name = name;
    request.filter = ProjectFilter;
    request.defaultExtension = ProjectExtension;
    request.initialFolder = folder;
    return request;
}

} // namespace

QString TPertMainfmCtr::NewProjectName(int openWindows)
{
    // With no window open the name is 进度图1, with two open it is 进度图3.
    return QStringLiteral("进度图") + QString::number(openWindows + 1);
}

QString TPertMainfmCtr::DefaultTemplatePath()
{
    return QDir(programWriteFolder()).filePath(QStringLiteral("ModeStyle/PertModeStyle.prt"));
}

QString TPertMainfmCtr::FindDefaultTemplate()
{
    return defaultTemplatePath();
}

void TPertMainfmCtr::AddRecentFile(const QString &path)
{
    m_recentFiles.Add(TPertInifile::GetIniFileName(), path);
}

void TPertMainfmCtr::OpenProjectWindow(std::unique_ptr<Tpertgra> document, const QString &caption)
{
    if (!document)
        return;
    // The move below empties `document`, so the raw pointer is what the rest of this method works
    // with.
    Tpertgra *opened = document.get();
    // The main window is the host of its project windows.
    auto *window = new Tpertfm(dynamic_cast<TPertfmHost *>(&m_mainWindow), std::move(document));
    // Closing the window deletes it together with the document it owns; pointers to either must
    // not be kept beyond that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    QMdiSubWindow *child = nullptr;
    if (QMdiArea *area = m_mainWindow.GetMdiArea())
        child = area->addSubWindow(window);
    else
        window->setParent(&m_mainWindow, Qt::Window);
    // What the scroll box is told when its window becomes the active one.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window->GetScrollBox(), &activate);
    // The refreshes come before the snapshot, so that the first recorded state is the document as
    // it is shown.
    opened->Refresh();
    window->Refresh();
    window->PushSnapshot();
    window->RepaintPaintBox();
    // Opening is not an edit: the flag is cleared after the refreshes and before MarkSaved() takes
    // this state as the saved one.
    opened->SetModified(false);
    // What undo and redo measure "modified" against, and the file's stamp.
    window->GetHistory().MarkSaved(*opened);
    // Only a document read from a file has a path to follow; Save() later asks the window whether
    // that file has changed on disk.
    if (opened->IsOpenedFromFile())
        window->FollowFile(opened->GetFileName());
    if (child)
        child->showMaximized();
    else
        window->showMaximized();
}

void TPertMainfmCtr::NewProject()
{
    // Counted before the new window exists, hence the plus one in NewProjectName().
    const QString name = NewProjectName(countProjectWindows(m_mainWindow.GetMdiArea()));
    auto document = std::make_unique<Tpertgra>();
    // The dialog works directly on the document. After a cancel the unique_ptr drops it and no
    // window is ever made.
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmCreatePertInf"), [this, &document] {
        TfmCreatePertInf dialog(&m_mainWindow, document.get());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    OpenProjectWindow(std::move(document), name);
    m_mainWindow.PressToolButton(TToolId::AddWork);
}

Tpertfm *TPertMainfmCtr::FindProjectWindow(const Tpertgra *document) const
{
    // Without this check a null document would match a window that holds none.
    if (!document)
        return nullptr;
    for (Tpertfm *window : projectWindows(m_mainWindow.GetMdiArea())) {
        if (window->GetDocument() == document)
            return window;
    }
    return nullptr;
}

Tpertfm *TPertMainfmCtr::FindProjectWindowOfFile(const QString &path) const
{
    const QString key = samePathKey(path);
    for (Tpertfm *window : projectWindows(m_mainWindow.GetMdiArea())) {
        const Tpertgra *document = window->GetDocument();
        // Documents without a file are passed over, so a new project is never taken for the file
        // being opened.
        if (document && document->IsOpenedFromFile() && samePathKey(document->GetFileName()) == key)
            return window;
    }
    return nullptr;
}

bool TPertMainfmCtr::OpenFile(const QString &path, bool missingOpensEmpty)
{
    // A second window on the same file would let one save overwrite the other's work.
    if (Tpertfm *open = FindProjectWindowOfFile(path)) {
        // The parent is an MDI sub-window only when the project window was added to the area; a
        // free-standing window just gets the focus.
        if (auto *child = qobject_cast<QMdiSubWindow *>(open->parentWidget())) {
            m_mainWindow.GetMdiArea()->setActiveSubWindow(child);
            child->raise();
        }
        open->setFocus();
        return true;
    }
    auto document = std::make_unique<Tpertgra>();
    if (QFileInfo::exists(path)) {
        // Loading happens before any window exists, so a file that cannot be read leaves nothing
        // to close: the document is simply destroyed.
        TPertHeader facade(document.get());
        if (!facade.LoadFromFile(path, false))
            return false;
    } else if (!missingOpensEmpty) {
        warn(QStringLiteral("找不到文件！") + QStringLiteral("\n") + path);
        m_recentFiles.Remove(TPertInifile::GetIniFileName(), path);
        return false;
    }
    OpenProjectWindow(std::move(document), path);
    return true;
}

void TPertMainfmCtr::OpenRecentFile(QAction *entry)
{
    if (!entry)
        return;
    // The caption escapes the accelerator marks; the entry's data holds the path itself.
    const QString path = entry->data().toString();
    // A failed open hides the entry only when the file is gone. A file that exists but could not
    // be loaded keeps its entry and is recorded again below.
    if (!OpenFile(path) && !QFileInfo::exists(path)) {
        entry->setVisible(false);
        return;
    }
    AddRecentFile(path);
}

void TPertMainfmCtr::OpenWithDialog()
{
    const std::optional<QString> chosen = notify::chooseFile(openRequest(QStringLiteral("OpenDialog1"), QString()));
    if (!chosen)
        return;
    if (!OpenFile(*chosen) && !QFileInfo::exists(*chosen))
        return;
    AddRecentFile(*chosen);
}

void TPertMainfmCtr::OpenFromFolder(const QString &folder)
{
    // Whatever is thrown while choosing or opening ends here as one general warning and does not
    // reach the caller.
    try {
        notify::FileRequest request = openRequest(QStringLiteral("OpenDialog"), folder);
        request.defaultExtension.clear();
        const std::optional<QString> chosen = notify::chooseFile(request);
        if (!chosen)
            return;
        if (!OpenFile(*chosen) && !QFileInfo::exists(*chosen))
            return;
        AddRecentFile(*chosen);
    } catch (...) {
        notify::show(QStringLiteral("不能打开此文件!"), QStringLiteral("警告"), notify::Icon::Warning, notify::Buttons::Ok);
    }
}

bool TPertMainfmCtr::Save(TPertHeader facade)
{
    Tpertgra *document = facade.GetDocument();
    if (!document)
        return false;
    // A file of the auto-save folder is deleted by a later auto-save: it gets a name.
    if (!document->IsOpenedFromFile() || IsInAutoSaveFolder(document->GetFileName()))
        return SaveAs(facade);
    const QString path = document->GetFileName();
    Tpertfm *window = FindProjectWindow(document);
    // A document shown in no window has no stamp to compare, so it is written without the
    // question.
    if (window && window->IsFileChangedOnDisk()) {
        const notify::Answer answer = notify::show(QStringLiteral("文件") + path
                + QStringLiteral("在打开或上次保存之后已被改动，是否覆盖它？\n选“否”另存为其他文件。"),
            QStringLiteral("提示"), notify::Icon::Question, notify::Buttons::YesNoCancel);
        if (answer == notify::Answer::No)
            return SaveAs(facade);
        // Cancel gives up the save altogether, whereas No has already gone on to another file
        // name.
        if (answer != notify::Answer::Yes)
            return false;
    }
    // After a failed write AfterSave() is skipped, so the saved mark stays on the last state that
    // reached the disk.
    if (!facade.SaveToFile(path))
        return false;
    AfterSave(window, *document);
    return true;
}

bool TPertMainfmCtr::SaveAs(TPertHeader facade)
{
    Tpertgra *document = facade.GetDocument();
    if (!document)
        return false;
    notify::FileRequest request;
    request.kind = notify::FileRequest::Kind::Save;
    request.name = QStringLiteral("SaveDialog1");
    request.filter = ProjectFilter;
    request.defaultExtension = ProjectExtension;
    request.overwritePrompt = true;
    // Only a choice inside the auto-save folder brings the dialog up again; a cancel, a failed
    // write and a success all leave the loop.
    for (;;) {
        const std::optional<QString> chosen = notify::chooseFile(request);
        if (!chosen)
            return false;
        if (IsInAutoSaveFolder(*chosen)) {
            warn(QStringLiteral("自动保存文件夹中的文件会被以后的自动保存删除，请把文件保存到别的文件夹！")
                + QStringLiteral("\n") + AutoSaveFolder());
            continue;
        }
        // A failed write has been reported and leaves the document as it was.
        if (!TPertHeader(document).SaveToFile(*chosen))
            return false;
        Tpertfm *window = FindProjectWindow(document);
        // From here the name is read back from the document, not from `chosen`, so the recent
        // list, the followed file and the caption agree.
        AfterSave(window, *document);
        if (window)
            window->setWindowTitle(document->GetFileName());
        return true;
    }
}

void TPertMainfmCtr::AfterSave(Tpertfm *window, Tpertgra &document)
{
    AddRecentFile(document.GetFileName());
    if (!window)
        return;
    // Both calls are needed. Without FollowFile() the next Save() would take this very write for a
    // change made by someone else; without MarkSaved() undo and redo would still measure against
    // the older state.
    window->FollowFile(document.GetFileName());
    window->GetHistory().MarkSaved(document);
}

int TPertMainfmCtr::WriteLastAutoSaves()
{
    int written = 0;
    for (Tpertfm *window : projectWindows(m_mainWindow.GetMdiArea())) {
        Tpertgra *document = window->GetDocument();
        if (!document || !document->IsModified())
            continue;
        // The document itself: it may hold a change no snapshot has recorded yet.
        window->GetHistory().WaitUntilIdle();
        // Both waits precede the write, so that no history or geometry work is still running while
        // the document is written.
        document->WaitForGeometryPass();
        // A failed write is left out of the count and does not keep the remaining projects from
        // being written.
        if (WriteAutoSaveFile(*document))
            ++written;
    }
    return written;
}

void TPertMainfmCtr::SaveAsDefaultTemplate()
{
    Tpertgra *document = GetActiveDocument();
    if (!document)
        return;
    const notify::Answer answer = notify::show(QStringLiteral("是否保存当前文件为默认模板，每次新建文件时会自动调用它？"),
        QStringLiteral("提示"), notify::Icon::Question, notify::Buttons::YesNo);
    if (answer != notify::Answer::Yes)
        return;
    const QString path = DefaultTemplatePath();
    // Succeeds when the folder is already there. Its result is not needed: a folder that cannot be
    // made shows up as a failed write with its reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The old template is replaced only once the new one is complete.
    QString reason;
    if (!WriteProjectFile(*document, path, reason))
        warn(QStringLiteral("文件保存失败！") + QStringLiteral("\n") + path + QStringLiteral("\n原因：") + reason);
}
