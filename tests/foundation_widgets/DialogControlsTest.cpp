/*
 * Checks helpers that build the parts of a dialog: number boxes, captioned rows, button boxes and
 * a fitting size. The number tests send real key presses to a shown window and then leave the box,
 * so both the refusal of single keys and the correction on leaving come into play. The button
 * tests follow a key press from a line edit to the button that it should trigger.
 */
#include "foundation/widgets/DialogControls.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Types `text` into the box in place of what it holds and leaves the box.
void TypeAndLeave(QAbstractSpinBox &box, const QString &text)
{
    // With everything selected, the first accepted key replaces the old text. If no key is
    // accepted, the old value stays.
    box.selectAll();
    QTest::keyClicks(&box, text);
    box.interpretText();
    // The event is sent by hand, so the test does not depend on the window system really moving
    // the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &out);
}

struct TIntegerCase
{
    const char *typed;
    int expected;
};

class IntegerBoxTest : public ::testing::TestWithParam<TIntegerCase>
{ };

TEST_P(IntegerBoxTest, KeepsTheTypedNumberWithinItsRange)
{
    QWidget window;
    QSpinBox *box = IntegerBox(&window, "edtCount", 1, 99, QStringLiteral("天"));
    // No other case expects 5, so a result of 5 shows that no key was accepted.
    box->setValue(5);
    window.show();
    box->setFocus();
    TypeAndLeave(*box, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(box->value(), GetParam().expected);
    EXPECT_EQ(box->objectName(), QStringLiteral("edtCount"));
}

// For 150 the last 0 is refused because 150 exceeds 99, which leaves 15. The minus of -3 is
// refused, which leaves 3. A 0 can be typed and is raised to 1 on leaving.
INSTANTIATE_TEST_SUITE_P(Typed, IntegerBoxTest,
    ::testing::Values(TIntegerCase {"42", 42}, TIntegerCase {"99", 99}, TIntegerCase {"1", 1},
        // A key that would leave the range is refused; a number below it becomes the
        // nearest bound when the box is left.
        TIntegerCase {"0", 1}, TIntegerCase {"150", 15}, TIntegerCase {"-3", 3}, TIntegerCase {"x", 5}));

TEST(DecimalBoxTest, KeepsItsPlacesAndItsRange)
{
    QWidget window;
    QDoubleSpinBox *box = DecimalBox(&window, "edtRatio", 0.05, 20.0, 2);
    EXPECT_EQ(box->decimals(), 2);
    EXPECT_DOUBLE_EQ(box->minimum(), 0.05);
    EXPECT_DOUBLE_EQ(box->maximum(), 20.0);
    window.show();
    box->setFocus();
    TypeAndLeave(*box, QStringLiteral("1.257"));
    // The third decimal is refused as a key, so the number is cut to 1.25 and not rounded to 1.26.
    EXPECT_NEAR(box->value(), 1.25, 1e-9);
    TypeAndLeave(*box, QStringLiteral("25"));
    // After the 2, a 5 would make 25, above the maximum of 20, so the 2 remains.
    EXPECT_DOUBLE_EQ(box->value(), 2.0);
    TypeAndLeave(*box, QStringLiteral("0.01"));
    EXPECT_DOUBLE_EQ(box->value(), 0.05);
}

TEST(LabelledRowTest, TheCaptionLabelsItsControl)
{
    QWidget page;
    auto *form = new QFormLayout(&page);
    auto *edit = new QLineEdit(&page);
    QLabel *label = AddLabelledRow(form, QStringLiteral("数量(&N)："), edit, "lblCount");
    EXPECT_EQ(label->objectName(), QStringLiteral("lblCount"));
    // The buddy is what lets the mnemonic N in the caption move the focus to the edit.
    EXPECT_EQ(label->buddy(), edit);
    EXPECT_EQ(form->labelForField(edit), label);
}

TEST(DialogButtonsTest, EnterPressesOkWhereverTheFocusIsInTheForm)
{
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    const TDialogButtons buttons = DialogButtons(&dialog, "btnOk", "btnCancel");
    // A second button in the same box, which must not take the Return key away from OK.
    QPushButton *remove = AddButton(buttons.box, QStringLiteral("删除"), "btnDelete");
    auto *column = new QVBoxLayout(&dialog);
    column->addWidget(edit);
    column->addWidget(buttons.box);
    EXPECT_EQ(buttons.ok->text(), QStringLiteral("确定"));
    EXPECT_EQ(buttons.cancel->objectName(), QStringLiteral("btnCancel"));
    EXPECT_EQ(remove->objectName(), QStringLiteral("btnDelete"));
    QSignalSpy okClicks(buttons.ok, &QPushButton::clicked);
    QSignalSpy deleteClicks(remove, &QPushButton::clicked);
    dialog.show();
    edit->setFocus();
    // A line edit passes Return on to its dialog, and QDialog then clicks its default button.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(buttons.ok->isDefault());
    EXPECT_EQ(okClicks.count(), 1);
    EXPECT_EQ(deleteClicks.count(), 0);
}

TEST(DialogButtonsTest, WithoutACancelNameTheBoxHoldsOkAlone)
{
    QWidget parent;
    const TDialogButtons buttons = DialogButtons(&parent, "btnClose", nullptr, QStringLiteral("关闭"));
    // A null name leaves out the cancel button and its pointer is null, so callers must check it
    // before use.
    EXPECT_EQ(buttons.cancel, nullptr);
    EXPECT_EQ(buttons.box->buttons().size(), 1);
    EXPECT_EQ(buttons.ok->text(), QStringLiteral("关闭"));
}

TEST(ResizeToContentsTest, NeverSmallerThanTodayNorThanTheContents)
{
    QDialog dialog;
    auto *column = new QVBoxLayout(&dialog);
    // Eighty wide characters need more than 200 pixels at usual font sizes, so the width must
    // follow the label while the height keeps the requested 300.
    auto *wide = new QLabel(QString(80, QChar(u'宽')), &dialog);
    column->addWidget(wide);
    ResizeToContents(dialog, QSize(200, 300));
    EXPECT_GE(dialog.width(), wide->sizeHint().width());
    EXPECT_EQ(dialog.height(), 300);
    QDialog small;
    // An empty layout asks for almost no room, so the requested size comes out unchanged.
    new QVBoxLayout(&small);
    ResizeToContents(small, QSize(320, 240));
    EXPECT_EQ(small.size(), QSize(320, 240));
}

} // namespace
