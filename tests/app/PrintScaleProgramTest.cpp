/*
 * Opens a fresh copy of the sample project for each table row, gives it a starting print scale and
 * clicks one scale button inside the print preview. The resulting scale and modified mark are
 * compared with the row, then undo and redo are triggered to check that the click counts as a
 * single step.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Reads the X scale only; the test sets X and Y to the same starting value.
double PrintScale(const Tpertfm &project)
{
    return project.GetDocument()->PertgraSetRef().GetShowStyle().PrintScaleX;
}

} // namespace

// The print preview's scale buttons change the project's print scale: on a copy of the
// sample each is one step, which marks the project and which one undo takes back.
TEST(PrintScaleInThePreview, EachScaleButtonIsOneStepOfTheProject)
{
    const struct
    {
        const char *button;
        double scaleBefore;
        // Whether the click should alter the scale. In the last row 100 stays 100, so the project
        // must remain unmodified and undo and redo must both leave 100.
        bool changes;
    } cases[] = {
        {"SpeedButton6", 100.0, true},
        {"SpeedButton7", 100.0, true},
        {"btnNormaScale", 80.0, true},
        {"btnNormaScale", 100.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sample_project.prt"));
        ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), path));
        // QFile::copy carries the source's permissions over, so a read-only sample would otherwise
        // give a read-only project.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        NotifyRecorder messages;
        TSampleMainWindow program(path);
        Tpertfm *project = program.Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        TPertShowStyle style = project->GetDocument()->PertgraSetRef().GetShowStyle();
        style.PrintScaleX = c.scaleBefore;
        style.PrintScaleY = c.scaleBefore;
        project->GetDocument()->PertgraSetRef().SetShowStyle(style);
        project->EndEdit();
        // Cleared after the starting scale is in place, so a mark found later comes from the
        // preview.
        project->GetDocument()->SetModified(false);

        notify::setModalSink([&c](const QString &name, const notify::ModalShow &show) {
            if (name != QLatin1String("Tpreviewfm") || !show)
                return notify::Answer::Cancel;
            // Queued before show(), which runs the preview; other modals are answered with Cancel.
            AnswerNextModal([&c](QWidget *preview) {
                auto *button = preview->findChild<QToolButton *>(QLatin1String(c.button));
                ASSERT_NE(button, nullptr);
                button->click();
            });
            return show();
        });
        program.Window().FindMenuAction(QStringLiteral("打印预览"))->trigger();
        notify::setModalSink({});

        EXPECT_EQ(PrintScale(*project) != c.scaleBefore, c.changes);
        EXPECT_EQ(project->GetDocument()->IsModified(), c.changes);
        // Kept before undo, so redo can be checked without knowing the size of a button's step.
        const double after = PrintScale(*project);
        program.Window().FindMenuAction(QStringLiteral("撤消"))->trigger();
        EXPECT_EQ(PrintScale(*project), c.scaleBefore);
        program.Window().FindMenuAction(QStringLiteral("恢复"))->trigger();
        EXPECT_EQ(PrintScale(*project), after);
    }
}
