/*
 * Checks the brush style picker, first on its own and then behind EditBrushStyle. The picker gets
 * a pointer to the caller's style code, and both a press on a shape and a plain close write
 * through it.
 */
#include "dialogs/settings/Brushstylefm.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/LcShape.h"
#include "support/AnswerModal.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(Brushstylefm, APressOnAShapeWithAnyButtonWritesItsStyleAndCloses)
{
    // Indexed by shape number less one, as the codes do not follow the shapes' order:
    // shpbrushstyle3 is index 2, so it has code 5 and is pressed with the middle button.
    const std::int32_t codes[] = {0, 1, 5, 4, 2, 3, 7, 6};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    for (int shape = 0; shape < 8; ++shape) {
        // 99 is none of the codes, so a match afterwards proves that the press wrote the value.
        std::int32_t style = 99;
        Tbrushstylefm picker(&style);
        picker.show();
        auto *target = picker.findChild<TLcShape *>(QStringLiteral("shpbrushstyle%1").arg(shape + 1));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Brush.style, codes[shape]);
        QTest::mousePress(target, buttons[shape % 3]);
        EXPECT_EQ(style, codes[shape]) << shape;
        EXPECT_EQ(picker.GetBrushStyle(), codes[shape]);
        EXPECT_FALSE(picker.isVisible());
    }
}

TEST(Brushstylefm, TheCloseBoxWritesBackTheCodeItWasOpenedWith)
{
    std::int32_t style = 4;
    Tbrushstylefm picker(&style);
    picker.show();
    // Changed behind the open picker to show that closing restores its own copy, 4, over the
    // caller's 7.
    style = 7;
    picker.close();
    EXPECT_EQ(style, 4);
    EXPECT_EQ(picker.GetBrushStyle(), 4);
}

TEST(Brushstylefm, InstalledItIsThePickerBehindEditBrushStyle)
{
    // The picker hook is shared state, so the previous one is kept and put back at the end.
    const TBrushStylePicker previous = SetBrushStylePicker({});
    installBrushStylePicker();
    TLcBrush brush;
    brush.style = 6;
    brush.color = 0x00FF00;
    AnswerNextModal([](QWidget *modal) {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("填充样式"));
        QTest::mousePress(modal->findChild<TLcShape *>(QStringLiteral("shpbrushstyle2")), Qt::LeftButton);
    });
    EditBrushStyle(brush, 0x0000FF);
    EXPECT_EQ(brush.style, 1);
    EXPECT_EQ(brush.color, 0x0000FF);

    // Closed without a pick, the style stays.
    AnswerNextModal([](QWidget *modal) { modal->close(); });
    // The colour argument is applied even though no style was picked.
    EditBrushStyle(brush, 0x000000);
    EXPECT_EQ(brush.style, 1);
    EXPECT_EQ(brush.color, 0x000000);
    SetBrushStylePicker(previous);
}
