/*
 * Opens a copy of the sample project in a real main window and switches it to the Gantt view
 * through the menu, so tests can change the document without touching the original.
 */
#pragma once

#include "app/Pertfm.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// A copy of the sample project open in the Gantt view of the main window, unmodified;
// message boxes are recorded.
class TGanttViewProgramTest : public ::testing::Test
{
protected:
    TGanttViewProgramTest()
    {
        const QString project = files.path(QStringLiteral("project.prt"));
        EXPECT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
        sample = std::make_unique<TSampleMainWindow>(project);
        window = sample->Window().GetActiveProjectWindow();
        EXPECT_TRUE(sample->TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示横道图")}));
        document = window->GetDocument();
        EXPECT_EQ(document->GetViewMode(), TViewMode::Gantt);
        // Comes after the view switch, so a modified flag that a test sees later was not left by
        // the setup.
        document->SetModified(false);
    }
    // The window goes first, while the message recorder and the project's files still exist.
    ~TGanttViewProgramTest() override { sample.reset(); }

    // A missing name fails the test but does not stop it, and null is returned.
    template <class Widget> static Widget *child(const QWidget *form, const char *name)
    {
        Widget *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    ScopedProgramFiles files;
    NotifyRecorder messages;
    std::unique_ptr<TSampleMainWindow> sample;
    Tpertfm *window = nullptr;
    Tpertgra *document = nullptr;
};
