// The main window controller's file commands: new, open, save and the template.

#include "app/PertMainfmCtr.h"

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "app/PertfmHost.h"
#include "app/ProgramFolders.h"
#include "dialogs/work/FmCreatePertInf.h"
#include "foundation/PertInifile.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "platform/Notify.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const QString ProjectFilter = QStringLiteral("prt|*.prt");
const QString ProjectExtension = QStringLiteral("prt");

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
    return QStringLiteral("进度图") + QString::number(openWindows + 1);
}

QString TPertMainfmCtr::DefaultTemplatePath()
{
    return QDir(programWriteFolder()).filePath(QStringLiteral("ModeStyle/PertModeStyle.prt"));
}

QString TPertMainfmCtr::FindDefaultTemplate()
{
    return findBesideProgram(QStringLiteral("ModeStyle/PertModeStyle.prt"));
}

void TPertMainfmCtr::AddRecentFile(const QString &path)
{
    m_recentFiles.Add(TPertInifile::GetIniFileName(), path);
}

void TPertMainfmCtr::OpenProjectWindow(std::unique_ptr<Tpertgra> document, const QString &caption)
{
    if (!document)
        return;
    Tpertgra *opened = document.get();
    // The main window is the host of its project windows.
    auto *window = new Tpertfm(dynamic_cast<TPertfmHost *>(&m_mainWindow), std::move(document));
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
    opened->Refresh();
    window->Refresh();
    window->PushSnapshot();
    window->RepaintPaintBox();
    opened->SetModified(false);
    if (child)
        child->showMaximized();
    else
        window->showMaximized();
}

void TPertMainfmCtr::NewProject()
{
    const QString name = NewProjectName(countProjectWindows(m_mainWindow.GetMdiArea()));
    auto document = std::make_unique<Tpertgra>();
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmCreatePertInf"), [this, &document] {
        TfmCreatePertInf dialog(&m_mainWindow, document.get());
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    OpenProjectWindow(std::move(document), name);
    m_mainWindow.PressToolButton(23);
}

void TPertMainfmCtr::OpenFile(const QString &path)
{
    auto document = std::make_unique<Tpertgra>();
    if (QFileInfo::exists(path)) {
        TPertHeader facade(document.get());
        if (!facade.LoadFromFile(path, false))
            return;
    }
    OpenProjectWindow(std::move(document), path);
}

void TPertMainfmCtr::OpenRecentFile(QAction *entry)
{
    if (!entry)
        return;
    // The caption escapes the accelerator marks; the entry's data holds the path itself.
    const QString path = entry->data().toString();
    OpenFile(path);
    AddRecentFile(path);
}

void TPertMainfmCtr::OpenWithDialog()
{
    const std::optional<QString> chosen = notify::chooseFile(openRequest(QStringLiteral("OpenDialog1"), QString()));
    if (!chosen)
        return;
    OpenFile(*chosen);
    AddRecentFile(*chosen);
}

void TPertMainfmCtr::OpenFromFolder(const QString &folder)
{
    try {
        notify::FileRequest request = openRequest(QStringLiteral("OpenDialog"), folder);
        request.defaultExtension.clear();
        const std::optional<QString> chosen = notify::chooseFile(request);
        if (!chosen)
            return;
        OpenFile(*chosen);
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
    if (document->IsOpenedFromFile())
        return facade.SaveToFile(document->GetFileName());
    return SaveAs(facade);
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
    const std::optional<QString> chosen = notify::chooseFile(request);
    if (!chosen)
        return false;
    // A failed write has been reported and leaves the document as it was.
    if (!TPertHeader(document).SaveToFile(*chosen))
        return false;
    AddRecentFile(*chosen);
    if (Tpertfm *window = GetActiveProjectWindow())
        window->setWindowTitle(document->GetFileName());
    return true;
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The old template is replaced only once the new one is complete.
    if (!WriteProjectFile(*document, path))
        notify::show(QStringLiteral("文件保存失败！") + QStringLiteral("\n") + path, QStringLiteral("警告"),
            notify::Icon::Warning, notify::Buttons::Ok);
}
