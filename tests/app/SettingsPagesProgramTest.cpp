/*
 * Changes a bar colour and a print margin through the settings dialog of a running program, then
 * checks the painted picture and the project file. The fixture opens a private copy of the sample,
 * so the test can save over it. Each change goes through RunSettings, which prepares the answer to
 * the modal dialog before it triggers the menu command.
 */
#include "app/PertMain.h"
#include "app/PertMainfmCtr.h"
#include "app/Pertfm.h"
#include "dialogs/settings/Pertsetfm.h"
#include "foundation/widgets/LcColorBox.h"
#include "model/GanttSet.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString CopyOfTheSample(const QTemporaryDir &folder)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sample.prt"));
    QFile::copy(TSampleMainWindow::SampleProjectPath(), path);
    // QFile::copy takes over the permissions of its source, so the copy of a read-only sample
    // could not be saved without this.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// Counts only pixels of exactly pure green; shades blended at the edge of a bar are left out.
int GreenPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == QColor(0, 255, 0);
    return count;
}

class SettingsPagesInTheProgram : public ::testing::Test
{
protected:
    // Asked anew on each call and not kept in a field, because the test closes the project window
    // and opens another. Document() needs such a window to exist.
    Tpertfm *Project() const { return window->GetActiveProjectWindow(); }
    Tpertgra &Document() const { return *Project()->GetDocument(); }
    void Trigger(const QString &caption) const
    {
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr) << caption.toStdString();
        action->trigger();
    }
    // Runs the command that opens the settings dialog, lets `edit` change it and presses "确定".
    void RunSettings(const QString &caption, const std::function<void(Tpertsetfm &)> &edit) const
    {
        bool shown = false;
        AnswerNextModal([&](QWidget *modal) {
            auto *dialog = dynamic_cast<Tpertsetfm *>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            edit(*dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okbtn")), Qt::LeftButton);
        });
        Trigger(caption);
        EXPECT_TRUE(shown) << caption.toStdString();
    }

    // The order of the fields matters: path is made from folder and sample from path. Destruction
    // runs the other way, so the window is gone before its folder is removed.
    QTemporaryDir folder;
    QString path = CopyOfTheSample(folder);
    NotifyRecorder messages;
    TSampleMainWindow sample {path};
    TfmPertMain *window = &sample.Window();
};

} // namespace

TEST_F(SettingsPagesInTheProgram, GanttBarsTurnGreenAndThePrintMarginSurvivesTheFile)
{
    ASSERT_NE(Project(), nullptr);
    Trigger(QStringLiteral("显示横道图"));
    ASSERT_EQ(Document().GetViewMode(), TViewMode::Gantt);
    Project()->RepaintPaintBox();
    // Without any green at the start, the green counted later can only come from the new setting.
    ASSERT_EQ(GreenPixels(Project()->GetBackBuffer()), 0);

    RunSettings(QStringLiteral("属性设置"), [](Tpertsetfm &dialog) {
        ASSERT_TRUE(dialog.IsWholeBarSetting());
        // Pure green reads the same whether red or blue comes first in the number, so the byte
        // order of the colour plays no part.
        dialog.findChild<TLcColorBox *>(QStringLiteral("Genganttshowcl"))->SetSelected(0x00FF00);
    });
    for (const TGanttRowStyle &rowStyle : Document().GetGanttSet().RowStyles)
        EXPECT_EQ(rowStyle.barStyles[barclass::Ordinary].screenColor, 0x00FF00);
    // The test asks for no repaint here: pressing OK has to bring the new colour into the back
    // buffer by itself.
    EXPECT_GT(GreenPixels(Project()->GetBackBuffer()), 20);

    RunSettings(QStringLiteral("打印设置"), [](Tpertsetfm &dialog) {
        // The print command opens the same dialog class, but on the print page.
        EXPECT_EQ(dialog.PageControl()->currentIndex(), Tpertsetfm::printtab);
        dialog.findChild<QLineEdit *>(QStringLiteral("edtPrtleftinv"))->setText(QStringLiteral("20"));
    });
    double left = 0, top = 0, right = 0, bottom = 0;
    Document().GetPrintMargins(left, top, right, bottom);
    EXPECT_EQ(left, 20.0);

    ASSERT_TRUE(window->GetController().Save(TPertHeader(&Document())));
    // Deletes the project windows, so that the margin read afterwards comes from the saved file
    // and not from the document in memory.
    qDeleteAll(window->GetMdiArea()->subWindowList());
    window->GetController().OpenFile(path);
    ASSERT_NE(Project(), nullptr);
    Document().GetPrintMargins(left, top, right, bottom);
    EXPECT_EQ(left, 20.0);
    EXPECT_TRUE(messages.empty());
}
