#pragma once

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/UrlRecorder.h"
#include "tools/PertCommand.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// A project window that counts the refresh steps the main window asks of it.
class CountingProjectWindow : public Tpertfm
{
public:
    CountingProjectWindow(TPertfmHost *host, std::unique_ptr<Tpertgra> document)
        : Tpertfm(host, std::move(document))
    { }

    void Refresh() override { ++refreshes; }
    // Counted and recorded, so that the next edit compares with what it recorded.
    void PushSnapshot() override
    {
        ++snapshots;
        Tpertfm::PushSnapshot();
    }
    void RecalculateAndRefresh() override { ++recalculations; }
    void FormClose() override
    {
        if (onFormClose)
            onFormClose();
        Tpertfm::FormClose();
    }

    std::function<void()> onFormClose;
    int refreshes = 0;
    int snapshots = 0;
    int recalculations = 0;
};

// The main window with its message boxes, file dialogs and modal dialogs answered
// and the addresses it hands to the shell recorded.
class PertMainFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            dialogs.push_back(name);
            if (onModal)
                return onModal(name, show);
            if (onDialog)
                return onDialog(name);
            return notify::Answer::Cancel;
        });
        notify::setFileSink([this](const notify::FileRequest &request) -> std::optional<QString> {
            fileDialogs.push_back(request.name);
            return std::nullopt;
        });
        window = std::make_unique<TfmPertMain>();
        // The web panes would load their pages from the network.
        window->GetWebTimer()->stop();
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        notify::setModalSink({});
        notify::setFileSink({});
    }

    // Opens a project window for a new document in the view mode and makes it current.
    CountingProjectWindow *OpenProject(int viewMode = 1)
    {
        auto document = std::make_unique<Tpertgra>();
        document->SetViewMode(ViewModeFromFile(viewMode));
        auto *project = new CountingProjectWindow(window.get(), std::move(document));
        QMdiSubWindow *child = window->GetMdiArea()->addSubWindow(project);
        child->show();
        window->GetMdiArea()->setActiveSubWindow(child);
        return project;
    }

    // The id of the current tool; -1 without one.
    std::int32_t CurrentToolId() const { return window->GetCurrentTool() ? window->GetCurrentTool()->GetId() : -1; }

    void Trigger(const QString &caption)
    {
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
    }

    QToolButton *Button(const char *name) const { return window->GetButton(QLatin1String(name)); }

    NotifyRecorder messages;
    UrlRecorder shell;
    std::unique_ptr<TfmPertMain> window;
    std::vector<QString> dialogs;
    std::vector<QString> fileDialogs;
    std::vector<QString> log;
    std::function<notify::Answer(const QString &)> onDialog;
    // Runs before onDialog and may run the real dialog.
    std::function<notify::Answer(const QString &, const notify::ModalShow &)> onModal;
};
