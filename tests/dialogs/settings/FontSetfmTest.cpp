/*
 * Checks a dialog that edits two colours and a font through pointers supplied by the caller. Each
 * confirmed choice is written to the caller's variable at once, so closing the window later undoes
 * nothing. Answers to the nested dialogs are queued before the click that opens them.
 */
#include "dialogs/settings/FontSetfm.h"

#include "foundation/LcFont.h"
#include "platform/SystemColors.h"
#include "support/AnswerModal.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void click(QWidget *form, const char *name)
{
    auto *button = form->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Confirms the colour dialog shown next on `color`, after checking where it started.
void AnswerColor(std::int32_t expectedStart, std::int32_t color)
{
    // The check runs while the colour dialog is open, before it is confirmed, so it sees the
    // colour the dialog was opened with.
    AnswerColorDialog(color, [=](QColorDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Colordlg"));
        EXPECT_EQ(colors::fromQColor(dialog.currentColor()), expectedStart);
    });
}

struct FontSetfm : ::testing::Test
{
    FontSetfm() { font.SetFont(QStringLiteral("宋体"), 10, 0x0000FF); }

    // The form works directly on these fields through pointers, so they have to outlive it; as
    // fixture members they do.
    std::int32_t screen = 0x00FFFF;
    std::int32_t print = 0x000000;
    TLcFont font;
};

} // namespace

TEST_F(FontSetfm, EachConfirmedDialogWritesItsValueAtOnce)
{
    TFontSetfm form(nullptr, &screen, &print, &font);
    AnswerColor(0x00FFFF, 0x0000FF);
    click(&form, "clScreenbut");
    EXPECT_EQ(screen, 0x0000FF);
    AnswerColor(0x000000, 0x808080);
    click(&form, "clPrintbut");
    EXPECT_EQ(print, 0x808080);

    AnswerFontDialog([](QFont &font) {
        EXPECT_EQ(font.pointSize(), 10);
        font.setPointSize(14);
        font.setUnderline(true);
    });
    click(&form, "Fontbut");
    EXPECT_EQ(font.Font().size(), 14);
    EXPECT_TRUE(font.Font().hasStyle(TPlatformFont::Underline));
    // The answer changed just size and underline, so the colour from the fixture must survive the
    // trip through QFont.
    EXPECT_EQ(font.Font().color(), 0x0000FF);
}

TEST_F(FontSetfm, CancellingADialogKeepsWhatWasAlreadyChosen)
{
    const TLcFont before = font;
    {
        TFontSetfm form(nullptr, &screen, &print, &font);
        // Queued before exec(), which blocks until the form closes; the clicks therefore run
        // inside its event loop.
        AnswerNextModal([](QWidget *window) {
            AnswerColor(0x00FFFF, 0xFF0000);
            click(window, "clScreenbut");
            // The false makes this answer cancel the dialog, so the size of 20 must not reach the
            // caller's font.
            AnswerFontDialog([](QFont &font) { font.setPointSize(20); }, false);
            click(window, "Fontbut");
            AnswerNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
            click(window, "clPrintbut");
        });
        form.exec();
    }
    // The window closed with its close box; the caller reads the values anyway.
    EXPECT_EQ(screen, 0xFF0000);
    EXPECT_EQ(print, 0x000000);
    EXPECT_TRUE(font == before);
}
