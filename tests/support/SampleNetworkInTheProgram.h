#pragma once

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QGuiApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The program's main window with the sample project open in its time-scaled network
// (or, in a fixture that says so, its Gantt chart);
// dialogs answer Cancel and file dialogs are cancelled, the names of the dialogs are kept.
class SampleNetworkInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            dialogs.push_back(name);
            return notify::Answer::Cancel;
        });
        notify::setFileSink([](const notify::FileRequest &) -> std::optional<QString> { return std::nullopt; });
        program = std::make_unique<TSampleMainWindow>(ProjectPath());
        project = program->Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        QAction *view = program->Window().FindMenuAction(
            ViewMode() == TViewMode::Gantt ? QStringLiteral("显示横道图") : QStringLiteral("显示网络图"));
        ASSERT_NE(view, nullptr);
        view->trigger();
        ASSERT_EQ(Document().GetViewMode(), ViewMode());
        Document().WaitForGeometryPass();
        ForgetLastPress();
    }

    // The application remembers the last press of the test before, and the first
    // press of this one would be taken for the second of a double click if it fell
    // close to it. A move far from the remembered press makes the next press a
    // single one: of two opposite corners, one is far from any point.
    void ForgetLastPress() const
    {
        QWidget *paintBox = project->GetPaintBox();
        QTest::mouseMove(paintBox, QPoint(0, 0));
        QTest::mouseMove(paintBox, QPoint(paintBox->width() - 1, paintBox->height() - 1));
    }

    void TearDown() override
    {
        program.reset();
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        notify::setModalSink({});
        notify::setFileSink({});
    }

    // The view the sample opens in: the time-scaled network (1) or the Gantt chart (0).
    virtual TViewMode ViewMode() const { return TViewMode::TimeScaledLogicNetwork; }
    // The file opened: the sample itself unless a fixture works on a copy.
    virtual QString ProjectPath() const { return TSampleMainWindow::SampleProjectPath(); }

    TfmPertMain &Window() const { return program->Window(); }
    Tpertgra &Document() const { return *project->GetDocument(); }
    QToolButton *Button(const char *name) const { return Window().GetButton(QLatin1String(name)); }

    QPoint OnScreen(const TPosition2D &world) const
    {
        const TPosition2D point = project->WorldToScreen(world);
        return QPoint(int(point.x), int(point.y));
    }

    // Presses at `from`, moves over the middle to `to` and releases there.
    void DragOnPaintBox(const TPosition2D &from, const TPosition2D &to)
    {
        QWidget *paintBox = project->GetPaintBox();
        QTest::mouseMove(paintBox, OnScreen(from));
        QTest::mousePress(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(from));
        QTest::mouseMove(paintBox, OnScreen(TPosition2D((from.x + to.x) / 2, (from.y + to.y) / 2)));
        QTest::mouseMove(paintBox, OnScreen(to));
        QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(to));
        Document().WaitForGeometryPass();
    }

    NotifyRecorder messages;
    std::vector<QString> dialogs;
    std::unique_ptr<TSampleMainWindow> program;
    Tpertfm *project = nullptr;
};
