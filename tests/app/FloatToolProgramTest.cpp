/*
 * Double-clicks a work in the sample's network and checks that the float dialog opens for that
 * same work and that cancelling it leaves the start day alone. The fixture takes over modal
 * dialogs with a sink that logs each name and lets only Ttimedicfm run; an answer queued
 * beforehand notes the work name shown and presses cancel.
 */
#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "support/AnswerModal.h"
#include "support/SampleNetworkInTheProgram.h"
#include "support/WorkBands.h"
#include "tools/TimedicCmd.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The sample's time-scaled network with the float tool; the float dialog is the real one.
class FloatToolInTheProgram : public SampleNetworkInTheProgram
{
protected:
    void SetUp() override
    {
        SampleNetworkInTheProgram::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-built program.
        ASSERT_FALSE(HasFatalFailure());
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            dialogs.push_back(name);
            if (name != QLatin1String("Ttimedicfm") || !show)
                return notify::Answer::Cancel;
            // Queued before show(), which does not return until the modal dialog is closed.
            AnswerNextModal([this](QWidget *modal) {
                shownName = modal->findChild<QLineEdit *>(QStringLiteral("worknameedit"))->text();
                QTest::mouseClick(modal->findChild<QWidget *>(QStringLiteral("cancalbtn")), Qt::LeftButton);
            });
            return show();
        });
        Button("timedicbut")->click();
        ASSERT_NE(dynamic_cast<TtimedicCmd *>(Window().GetCurrentTool()), nullptr);
    }

    QString shownName;
};

} // namespace

TEST_F(FloatToolInTheProgram, ADoubleClickOnAWorkOpensTheFloatDialogForIt)
{
    Tedge *work = nullptr;
    TPosition2D middle;
    for (Tedge *each : workbands::Works(Document())) {
        TPosition2D p2, p3, p4, p5;
        each->GetLinePoints(p2, p3, p4, p5);
        // The midpoint of the p3 to p4 stretch: x 100 and 180 give 140. The hit test then rejects
        // works where another one would be picked at that point.
        middle = TPosition2D((p3.x + p4.x) / 2.0, p3.y);
        if (!each->IsDummy() && Document().GetWorkAtPoint(middle) == each) {
            work = each;
            break;
        }
    }
    ASSERT_NE(work, nullptr);
    const double start = work->GetStartDay();

    QWidget *paintBox = project->GetPaintBox();
    QTest::mouseMove(paintBox, OnScreen(middle));
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseDClick(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));
    QTest::mouseRelease(paintBox, Qt::LeftButton, Qt::NoModifier, OnScreen(middle));

    EXPECT_EQ(dialogs, std::vector<QString> {"Ttimedicfm"});
    EXPECT_EQ(shownName, work->GetWorkName());
    EXPECT_DOUBLE_EQ(work->GetStartDay(), start);
}
