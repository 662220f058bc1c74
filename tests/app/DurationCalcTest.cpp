#include "app/Pertfm.h"
#include "dialogs/work/FmDurCal.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "support/WordbookFiles.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

void Press(QWidget *dialog, const QString &caption)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text() == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

Tedge *WorkNamed(const Tpertgra &document, const QString &name)
{
    std::vector<Tedge *> works;
    document.CollectAllEdges(works);
    for (Tedge *each : works)
        if (each->GetWorkName() == name)
            return each;
    return nullptr;
}

// A copy of the sample project open in the main window; the current work of the
// duration command is the sample's work with a sub-plan.
TEST(DurationCalcInTheProgram, TheOutputGivesTheSubworksTheirQuantitiesAndDurations)
{
    ScopedProgramFiles files;
    NotifyRecorder messages;
    const QString project = files.path(QStringLiteral("project.prt"));
    ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
    TSampleMainWindow sample(project);
    Tpertfm *window = sample.Window().GetActiveProjectWindow();
    ASSERT_NE(window, nullptr);
    Tpertgra *document = window->GetDocument();
    Tedge *planned = WorkNamed(*document, QStringLiteral("基础工程"));
    ASSERT_NE(planned, nullptr);
    ASSERT_NE(planned->GetSubplan(), nullptr);
    document->SetSelection({planned});
    ASSERT_EQ(document->GetCurrentSummaryWork(), planned);
    ASSERT_FALSE(document->IsModified());

    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        auto *dialog = dynamic_cast<TfmDurCal *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->findChild<QLineEdit *>(QStringLiteral("edtZcanliang"))->setText(QStringLiteral("100"));
        Press(dialog, QStringLiteral("计算工期"));
        Press(dialog, QStringLiteral("退出"));
        EXPECT_FALSE(dialog->isVisible());
    });
    ASSERT_TRUE(sample.TriggerMenu({QStringLiteral("计划与排程"), QStringLiteral("计划产量与工期")}));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(document->IsModified());
    EXPECT_DOUBLE_EQ(planned->GetWorkData()->GetQuantity(), 100.0);
    std::vector<Tedge *> subworks;
    planned->GetSubplan()->CollectAllEdges(subworks);
    ASSERT_FALSE(subworks.empty());
    for (const Tedge *sub : subworks) {
        const Tworkdata &record = *sub->GetWorkData();
        EXPECT_DOUBLE_EQ(record.GetQuantity(), record.GetGclCal().ApplyFormula(100.0));
        EXPECT_DOUBLE_EQ(sub->GetDuration(), DurationFromLabour(record.GetQuantity(), record.GetLaodongLiang()));
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
