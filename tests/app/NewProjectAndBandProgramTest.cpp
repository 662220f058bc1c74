/*
 * Carries out two tasks as a user would: creating a project through the dialog of the New button,
 * and adding a band description by a double click in the band column. A modal dialog keeps its
 * caller waiting, so `AnswerNextModal` is set up before the action, and its callback fills in and
 * closes the dialog; `shown` proves that this happened. The fixture gives the program its own
 * folder, settings path and clock, and puts the settings path and clock back afterwards.
 */
#include "app/Pertfm.h"
#include "dialogs/work/Fenzushuomingfm.h"
#include "dialogs/work/FmCreatePertInf.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "platform/ProgramTitle.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "tools/PertCommand.h"

#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Clicks the first button whose caption matches exactly. A missing one is recorded as a failure,
// but the test goes on.
void Press(QWidget *dialog, const QString &caption)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == caption) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Chinese comes through the input method; it replaces what is selected.
void Type(QWidget *edit, const QString &text)
{
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(edit))
        memo->selectAll();
    // The commit text replaces the selection made above. The event is sent and not posted, so the
    // text is in place when the function returns.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(edit, &typed);
}

void Choose(QWidget *dialog, const char *name, const QString &item)
{
    auto *list = dialog->findChild<QComboBox *>(QLatin1String(name));
    ASSERT_NE(list, nullptr) << name;
    // An unknown item gives index -1, which leaves the list without a choice. The assertion above
    // ends only this helper, not the calling test.
    list->setCurrentIndex(list->findText(item));
}

// The program over a folder of its own, settings written there and "today" fixed at
// 14:30 on 16 December 2026.
class NewProjectAndBandsInTheProgram : public ::testing::Test
{
protected:
    NewProjectAndBandsInTheProgram()
        : m_previousAppData(qgetenv("APPDATA"))
        , m_previousNow(datetime::setNowSource([] { return Today + 14.5 / 24.0; }))
    {
        // Set before a test creates any program object, so that no settings are looked for in the
        // user's own folder.
        qputenv("APPDATA", settingsDir.path().toLocal8Bit());
    }
    ~NewProjectAndBandsInTheProgram() override
    {
        datetime::setNowSource(m_previousNow);
        qputenv("APPDATA", m_previousAppData);
    }

    static inline const double Today = datetime::encodeDate(2026, 12, 16);
    QTemporaryDir programDir;
    QTemporaryDir settingsDir;
    // Built from `programDir` and declared after it, so it is undone while the folder still
    // exists.
    ScopedProgramFolder programFolder {programDir.path()};
    NotifyRecorder messages;

private:
    QByteArray m_previousAppData;
    datetime::NowSource m_previousNow;
};

TEST_F(NewProjectAndBandsInTheProgram, NewAsksForTheProjectAndStartsFromTheTemplate)
{
    Tpertgra source;
    // A font that stands out, so that the equal font of the new project further down can only come
    // from this template.
    source.GetGantt().settings.TitleFont.SetFont(QStringLiteral("楷体"), 33, 0xFF00);
    ASSERT_TRUE(QDir(programDir.path()).mkpath(QStringLiteral("ModeStyle")));
    ASSERT_TRUE(TPertHeader(&source).SaveToFile(
        QDir(programDir.path()).filePath(QStringLiteral("ModeStyle/PertModeStyle.prt"))));

    CreateProgramObjects();
    auto main = std::make_unique<TfmPertMain>();
    // Stopped before the window is shown, so that the timer does not fire in the middle of the
    // test.
    main->GetWebTimer()->stop();
    main->resize(1024, 768);
    main->show();

    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        // A failed assertion leaves only the callback. As `shown` is set after it, a wrong dialog
        // also stops the test at `ASSERT_TRUE(shown)`.
        ASSERT_NE(dynamic_cast<TfmCreatePertInf *>(modal), nullptr);
        shown = true;
        Type(modal->findChild<QLineEdit *>(QStringLiteral("edtPrjname")), QStringLiteral("办公楼"));
        Choose(modal, "cbbTimePrs", QStringLiteral("时"));
        Choose(modal, "cbbHoursofday", QStringLiteral("8"));
        for (QRadioButton *mode : modal->findChildren<QRadioButton *>())
            if (mode->text() == QStringLiteral("网络图"))
                mode->click();
        Press(modal, QStringLiteral("确定"));
        EXPECT_FALSE(modal->isVisible());
    });
    // The click returns only after the dialog has closed, so the callback has run by the next
    // line.
    main->GetButton(QStringLiteral("newbut"))->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
    Tpertfm *window = main->GetActiveProjectWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("进度图1"));
    const Tpertgra &document = *window->GetDocument();
    EXPECT_EQ(document.GetTitle(), QStringLiteral("办公楼"));
    EXPECT_EQ(document.GetGanttTitle(), QStringLiteral("办公楼"));
    EXPECT_EQ(document.GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    EXPECT_EQ(document.CalendarRef().GetHoursPerDay(), 8);
    // The choice "时" is stored as 3.
    EXPECT_EQ(document.CalendarRef().GetTimeUnit(), 3);
    EXPECT_TRUE(document.GetGantt().settings.TitleFont == source.GetGantt().settings.TitleFont);
    // The project starts on the whole day: the 14:30 of the fixed clock, about 0.604 of a day, is
    // dropped.
    EXPECT_DOUBLE_EQ(document.CalendarRef().GetStartDate(), Today);
    EXPECT_TRUE(main->GetButton(QStringLiteral("addbut"))->isChecked());
    // The add tool of the network views.
    ASSERT_NE(main->GetCurrentTool(), nullptr);
    EXPECT_EQ(main->GetCurrentTool()->GetId(), 23);

    // The second dialog offers the choices of the first again. It is cancelled, so the number of
    // project windows stays at one.
    shown = false;
    AnswerNextModal([&](QWidget *modal) {
        shown = true;
        EXPECT_EQ(modal->findChild<QComboBox *>(QStringLiteral("cbbTimePrs"))->currentText(), QStringLiteral("时"));
        EXPECT_EQ(modal->findChild<QComboBox *>(QStringLiteral("cbbHoursofday"))->currentText(), QStringLiteral("8"));
        Press(modal, QStringLiteral("取消"));
    });
    main->GetButton(QStringLiteral("newbut"))->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(main->GetMdiArea()->subWindowList().size(), 1);

    // The project windows go first, then the main window, and last the program objects they work
    // with.
    qDeleteAll(main->GetMdiArea()->subWindowList());
    main.reset();
    DestroyProgramObjects();
}

TEST_F(NewProjectAndBandsInTheProgram, ADoubleClickInTheBandColumnAddsABandDescription)
{
    const QString project = QDir(programDir.path()).filePath(QStringLiteral("project.prt"));
    // The test changes the project, so it opens a copy and leaves the sample file as it is.
    ASSERT_TRUE(QFile::copy(TSampleMainWindow::SampleProjectPath(), project));
    TSampleMainWindow sample(project);
    ASSERT_TRUE(sample.TriggerMenu({QStringLiteral("显示"), QStringLiteral("显示网络图")}));
    Tpertfm *window = sample.Window().GetActiveProjectWindow();
    ASSERT_NE(window, nullptr);
    Tpertgra &document = *window->GetDocument();
    ASSERT_EQ(document.GetViewMode(), TViewMode::TimeScaledLogicNetwork);
    // The sample has no band column; the project is given one.
    document.SetBandColumnWidth(60);
    window->RecalculateAndRefresh();
    // The new column width counts as a change too. Clearing the flag here makes the later
    // `IsModified` speak for the added band alone.
    document.SetModified(false);
    // 20 units into a column 60 wide lies well inside it; the assertion makes sure before any
    // click is sent.
    const TPosition2D inColumn(document.GetBands().GetOrigin().x + 20, document.GetBands().GetOrigin().y + 40);
    ASSERT_TRUE(document.IsInBandArea(inColumn));
    const TPosition2D onScreen = window->WorldToScreen(inColumn);
    const QPoint at(int(onScreen.x), int(onScreen.y));

    // The first click of the double click comes as a press and a release.
    QWidget *paintBox = window->GetPaintBox();
    QTest::mouseMove(paintBox, at);
    QTest::mouseClick(paintBox, Qt::LeftButton, Qt::NoModifier, at);
    bool shown = false;
    AnswerNextModal([&](QWidget *modal) {
        ASSERT_NE(dynamic_cast<Tfenzushuomingfm *>(modal), nullptr);
        shown = true;
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("增加工作说明"));
        Type(modal->findChild<QPlainTextEdit *>(QStringLiteral("textmemo")), QStringLiteral("基础工程"));
        Press(modal, QStringLiteral("确定"));
        EXPECT_FALSE(modal->isVisible());
    });
    // The second press of a double click arrives as an event type of its own. The dialog opens
    // while this event is handled, so `shown` is already set when `sendEvent` returns.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(at), paintBox->mapToGlobal(QPointF(at)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(paintBox, &second);
    ASSERT_TRUE(shown);
    ASSERT_EQ(document.GetBands().GetCount(), 1);
    EXPECT_EQ(document.GetBand(0).text, QStringLiteral("基础工程"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(messages.empty());
}

} // namespace
