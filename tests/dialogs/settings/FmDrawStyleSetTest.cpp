/*
 * Checks the dialog that edits one pen style record, and the routine that paints the items of its
 * style list. The form is built on a pointer to the record, loads its controls from it and writes
 * back on Ok; Cancel and the close box leave the record alone. The tests change the controls
 * through the fixture's accessors and then compare the record itself. The painting test needs no
 * form: it calls the static draw routine with a canvas that records the calls.
 */
#include "dialogs/settings/FmDrawStyleSet.h"

#include "foundation/widgets/LcColorBox.h"
#include "platform/RecordingCanvas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Print and screen colour differ, so loading or storing them the wrong way round would fail a
// check.
TLcPenStyle penStyle(double width, std::int32_t style)
{
    TLcPenStyle pen;
    pen.width = width;
    pen.style = style;
    pen.printColor = 0x000080;
    pen.screenColor = 0x00FF00;
    return pen;
}

class FmDrawStyleSet : public ::testing::Test
{
protected:
    // Assigning a new form destroys the previous one. The record is passed by pointer and stays
    // the test's own.
    void open(TLcPenStyle *record) { form = std::make_unique<TfmDrawStyleSet>(nullptr, record); }

    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *width() const { return child<QLineEdit>("edtPenWidth"); }
    QComboBox *styles() const { return child<QComboBox>("cbbPenStyle"); }
    // clPenShow goes with screenColor and clPenPrint with printColor.
    TLcColorBox *show() const { return child<TLcColorBox>("clPenShow"); }
    TLcColorBox *print() const { return child<TLcColorBox>("clPenPrint"); }
    void click(const char *name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    std::unique_ptr<TfmDrawStyleSet> form;
};

} // namespace

// Ok cuts the width to a whole number even if the text was not touched: 1.5 becomes 1. An empty
// text falls back to the old width, cut the same way, so 2.75 becomes 2.
TEST_F(FmDrawStyleSet, OkStoresTheWholeWidthTheColoursAndTheListIndex)
{
    struct Case
    {
        double oldWidth;
        const char16_t *shown;
        const char16_t *typed; // null: the text is left as shown
        double stored;
    };
    const Case cases[] = {
        {1.5, u"1.5", nullptr, 1.0},
        {1.5, u"1.5", u"3", 3.0},
        {2.75, u"2.75", u"", 2.0},
        {4.0, u"4", nullptr, 4.0},
    };
    for (const Case &c : cases) {
        TLcPenStyle pen = penStyle(c.oldWidth, penstyle::psDot);
        open(&pen);
        EXPECT_EQ(width()->text(), QString::fromUtf16(c.shown));
        // The style code is used directly as the list index, in loading as well as in storing.
        EXPECT_EQ(styles()->currentIndex(), penstyle::psDot);
        EXPECT_EQ(print()->Selected(), 0x000080);
        EXPECT_EQ(show()->Selected(), 0x00FF00);
        if (c.typed)
            width()->setText(QString::fromUtf16(c.typed));
        print()->SetSelected(0x123456);
        show()->SetSelected(0x0000FF);
        styles()->setCurrentIndex(penstyle::psDashDotDot);
        click("btnOk");
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(pen.width, c.stored) << c.oldWidth;
        EXPECT_EQ(pen.printColor, 0x123456);
        EXPECT_EQ(pen.screenColor, 0x0000FF);
        EXPECT_EQ(pen.style, penstyle::psDashDotDot);
    }
}

TEST_F(FmDrawStyleSet, CancelAndTheCloseBoxLeaveTheRecordAsItWas)
{
    for (const bool closeBox : {false, true}) {
        TLcPenStyle pen = penStyle(2.0, penstyle::psDash);
        const TLcPenStyle before = pen;
        open(&pen);
        // QDialog turns a close into a rejection only while it is visible, so the close box case
        // needs a shown form.
        form->show();
        width()->setText(QStringLiteral("7"));
        print()->SetSelected(0xFFFFFF);
        show()->SetSelected(0x000000);
        styles()->setCurrentIndex(penstyle::psClear);
        if (closeBox)
            form->close();
        else
            click("btnCancel");
        // An unfinished dialog also reports Rejected as its result, so this check is what proves
        // that it closed.
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_TRUE(pen == before) << closeBox;
    }
}

// A null record is allowed. The typed 3 has nowhere to go, yet Ok must still accept without
// touching a record.
TEST_F(FmDrawStyleSet, WithoutARecordTheControlsStayEmptyAndOkStoresNothing)
{
    open(nullptr);
    EXPECT_TRUE(width()->text().isEmpty());
    EXPECT_EQ(styles()->currentIndex(), -1);
    width()->setText(QStringLiteral("3"));
    click("btnOk");
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(FmDrawStyleSet, AStyleCodeOutsideTheListSelectsNoItem)
{
    // 6 and 100 lie past the end of the list and -1 before its start. A new form is opened for
    // each code, so the index cannot be left over from the previous one.
    for (const std::int32_t code : {6, -1, 100}) {
        TLcPenStyle pen = penStyle(1.0, code);
        open(&pen);
        EXPECT_EQ(styles()->currentIndex(), -1) << code;
    }
}

TEST_F(FmDrawStyleSet, TheEditTakesOneDigitWhenTyped)
{
    open(nullptr);
    form->show();
    width()->setFocus();
    // Keys are sent because the limit applies to typing; the form itself may show longer texts
    // such as 2.75. Here the letter is refused, 4 is taken, and the point and the 9 no longer get
    // in. Backspace then makes room for another digit.
    QTest::keyClicks(width(), QStringLiteral("a4.9"));
    EXPECT_EQ(width()->text(), QStringLiteral("4"));
    QTest::keyClick(width(), Qt::Key_Backspace);
    QTest::keyClicks(width(), QStringLiteral("8"));
    EXPECT_EQ(width()->text(), QStringLiteral("8"));
}

TEST(FmDrawStyleSetPainting, ItemsAreFilledAndShowTheirLineOrTransparent)
{
    // The pen line is expected at half height: (10 + 28) / 2 = 19, over the full width from 2 to
    // 122.
    const TIntRect rect {2, 10, 122, 28};
    for (int index = 0; index < TfmDrawStyleSet::PenStyleItemCount; ++index)
        for (const bool selected : {false, true}) {
            // A new canvas for each drawing keeps the counts of recorded calls at one item.
            TRecordingCanvas canvas;
            TfmDrawStyleSet::cbbPenStyleDrawItem(canvas, index, rect, selected);
            const std::vector<TCanvasRecord> fills = canvas.recordsOf(QStringLiteral("fillRect"));
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].args, (std::vector<int> {2, 10, 122, 28}));
            // Selection changes the fill alone; the line and text colours below stay 0 in both
            // states.
            EXPECT_EQ(fills[0].brush.color, selected ? 0x98AFF3 : 0xF5F8FE);
            EXPECT_EQ(fills[0].brush.style, 0);
            const std::vector<TCanvasRecord> lines = canvas.recordsOf(QStringLiteral("lineTo"));
            const std::vector<TCanvasRecord> texts = canvas.recordsOf(QStringLiteral("textRect"));
            // Items 0 to 4 draw a line whose pen style equals the index. The rest show a centred
            // text instead, as they have no line to show.
            if (index < 5) {
                ASSERT_EQ(lines.size(), 1u) << index;
                EXPECT_EQ(lines[0].args, (std::vector<int> {2, 19, 122, 19}));
                EXPECT_EQ(lines[0].pen.style, index);
                EXPECT_EQ(lines[0].pen.width, 1);
                EXPECT_EQ(lines[0].pen.color, 0x000000);
                EXPECT_TRUE(texts.empty());
            } else {
                EXPECT_TRUE(lines.empty());
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts[0].text, QStringLiteral("透明"));
                EXPECT_EQ(texts[0].args, (std::vector<int> {2, 10, 122, 28}));
                EXPECT_EQ(texts[0].flags, textflags::Center | textflags::VCenter | textflags::SingleLine);
                EXPECT_EQ(texts[0].font.name(), QStringLiteral("宋体"));
                EXPECT_EQ(texts[0].font.size(), 9);
                EXPECT_EQ(texts[0].textColor, 0x000000);
            }
        }
}
