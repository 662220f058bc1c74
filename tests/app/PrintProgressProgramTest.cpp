#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "app/PrintJobWindows.h"
#include "dialogs/settings/FmProgress.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/PrintJob.h"
#include "support/NotifyRecorder.h"
#include "support/PdfPages.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The shown progress window of a running job, if any.
TfmProgress *ShownProgressWindow()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *progress = dynamic_cast<TfmProgress *>(widget); progress && progress->isVisible())
            return progress;
    return nullptr;
}

// The main window with a copy of the sample project open, its print job windows
// installed as the program installs them, the print dialog answered OK with a PDF
// file as the printer.
class PrintInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString project = folder.filePath(QStringLiteral("sample_project.prt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LC_SAMPLE_PROJECT), project));
        pdf = folder.filePath(QStringLiteral("job.pdf"));
        installPrintJobWindows();
        printjob::setPrintDialog([this](QPrinter *printer) {
            if (printer) {
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pdf);
            }
            return true;
        });
        CreateProgramObjects();
        window = std::make_unique<TfmPertMain>();
        window->GetWebTimer()->stop();
        window->show();
        window->GetController().OpenFile(project);
        ASSERT_NE(window->GetActiveProjectWindow(), nullptr);
        // Wide side margins, so the drawing takes several pages.
        window->GetActiveProjectWindow()->GetDocument()->SetPrintSetup(90, 10, 90, 10, 0, 9, QStringLiteral("A4"));
    }
    void TearDown() override
    {
        window.reset();
        DestroyProgramObjects();
        printjob::setPrintDialog({});
        printjob::setProgressFactory({});
    }

    // Triggers "打印"; `onFirstRefresh` runs on the progress window when the job
    // first lets events through.
    void Print(const std::function<void(TfmProgress &)> &onFirstRefresh)
    {
        QFile::remove(pdf);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            TfmProgress *progress = ShownProgressWindow();
            ASSERT_NE(progress, nullptr);
            EXPECT_TRUE(progress->isModal());
            ran = true;
            onFirstRefresh(*progress);
        });
        QAction *print = window->FindMenuAction(QStringLiteral("打印"));
        ASSERT_NE(print, nullptr);
        print->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(ShownProgressWindow(), nullptr);
    }

    QTemporaryDir folder;
    QString pdf;
    NotifyRecorder messages;
    std::unique_ptr<TfmPertMain> window;
};

TEST_F(PrintInTheProgram, TheProgressWindowCountsThePagesAndItsCancelEndsTheJob)
{
    int maximum = -1;
    QString hint;
    Print([&](TfmProgress &progress) {
        maximum = progress.findChild<QProgressBar *>(QStringLiteral("ProBar"))->maximum();
        hint = progress.Hint()->text();
    });
    ASSERT_GE(maximum, 2);
    EXPECT_EQ(PdfPageCount(pdf), maximum);
    EXPECT_EQ(hint, QStringLiteral("总页数%1，当前页：1").arg(maximum));

    Print([](TfmProgress &progress) {
        QTest::mouseClick(progress.findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(messages.empty());
}

} // namespace
