#pragma once

#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "support/AnswerModal.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A shown main window with data/samples/sample_project.prt (or the project given)
// open in a project window, its web panes stopped; menus are driven by their captions.
class TSampleMainWindow
{
public:
    explicit TSampleMainWindow(const QString &projectPath = SampleProjectPath())
    {
        CreateProgramObjects();
        m_window = std::make_unique<TfmPertMain>();
        m_window->GetWebTimer()->stop();
        m_window->resize(1024, 768);
        m_window->show();
        m_window->GetController().OpenFile(projectPath);
    }
    ~TSampleMainWindow()
    {
        qDeleteAll(m_window->GetMdiArea()->subWindowList());
        m_window.reset();
        DestroyProgramObjects();
    }
    TSampleMainWindow(const TSampleMainWindow &) = delete;
    TSampleMainWindow &operator=(const TSampleMainWindow &) = delete;

    static QString SampleProjectPath()
    {
        return QStringLiteral(LC_TEST_DATA_DIR "/../../data/samples/sample_project.prt");
    }

    TfmPertMain &Window() const { return *m_window; }
    int ProjectWindowCount() const { return int(m_window->GetMdiArea()->subWindowList().size()); }

    // Triggers the menu item reached through the captions from the menu bar on;
    // false when one of them is missing.
    bool TriggerMenu(const QStringList &path) const
    {
        QList<QAction *> actions = m_window->menuBar()->actions();
        for (qsizetype i = 0; i < path.size(); ++i) {
            QAction *found = nullptr;
            for (QAction *action : actions)
                if (action->text().remove(QLatin1Char('&')) == path[i])
                    found = action;
            if (!found)
                return false;
            if (i + 1 == path.size()) {
                found->trigger();
                return true;
            }
            if (!found->menu())
                return false;
            actions = found->menu()->actions();
        }
        return false;
    }

private:
    std::unique_ptr<TfmPertMain> m_window;
};
