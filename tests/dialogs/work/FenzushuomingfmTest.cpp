/*
 * Drives Tfenzushuomingfm on screen and checks what its buttons do to the bands of a small
 * project. The BandDialog fixture owns both a fresh two-band document and the dialog; a test opens
 * the dialog with a mode character and a point, fills the fields by object name, presses a button
 * and reads the document back. The dialog works on a raw pointer to the document, so a loop that
 * renews the document destroys the dialog first. Message boxes end up in a NotifyRecorder, and
 * font and colour choices come from callbacks, so nothing waits for a user.
 */
#include "dialogs/work/Fenzushuomingfm.h"

#include "app/PertfmFixture.h"
#include "support/NotifyRecorder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Two bands of 100 and 80 pixels, "一" and "二", in a band column of 60 pixels.
std::unique_ptr<Tpertgra> MakeBandedProject()
{
    std::unique_ptr<Tpertgra> document = MakeSmallProject(1);
    document->SetBandColumnWidth(60);
    for (const char *text : {"一", "二"}) {
        Tfenzu band;
        band.text = QString::fromUtf8(text);
        // The count is read before the band is added, so the first pass sees 0 and gives 100, the
        // second gives 80.
        band.SetHeight(document->GetBands().GetCount() == 0 ? 100 : 80);
        document->AddBand(band);
    }
    // Adding bands may mark the document; clearing the flag here lets a later IsModified() speak
    // for the dialog alone.
    document->SetModified(false);
    return document;
}

// The dialog is declared after the document and so is destroyed before it, which keeps its raw
// document pointer valid to the end.
class BandDialog : public ::testing::Test
{
protected:
    BandDialog()
        : document(MakeBandedProject())
    { }

    // A point in the band column, `y` below the bands' top.
    TPosition2D at(double y) const
    {
        const TPosition2D origin = document->GetBands().GetOrigin();
        return TPosition2D(origin.x + 10, origin.y + y);
    }
    void open(char mode, double y)
    {
        dialog = std::make_unique<Tfenzushuomingfm>(document.get(), mode, at(y));
        dialog->show();
    }
    template <class Widget> Widget *child(const char *name) const
    {
        Widget *widget = dialog->findChild<Widget *>(QLatin1String(name));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a wrong name is reported and null is still returned.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void press(const char *name) const { child<QPushButton>(name)->click(); }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < document->GetBands().GetCount(); ++i)
            out << document->GetBand(i).text;
        return out;
    }

    NotifyRecorder messages;
    std::unique_ptr<Tpertgra> document;
    std::unique_ptr<Tfenzushuomingfm> dialog;
};

TEST_F(BandDialog, TheModeAndThePointDecideWhereTheBandGoes)
{
    // Seen from the top, the first band covers 0 to 100 and the second 100 to 180. Adding at 50 or
    // 150 inserts before the band hit, and 400 lies below both, so the new band goes last. Editing
    // at 400 hits no band: OK still closes the dialog but changes nothing.
    const struct
    {
        char mode;
        double y;
        const char *caption;
        QStringList after;
        bool modified;
    } cases[] = {
        {'a', 50, "增加工作说明", {"新", "一", "二"}, true},
        {'a', 150, "增加工作说明", {"一", "新", "二"}, true},
        {'a', 400, "增加工作说明", {"一", "二", "新"}, true},
        {'e', 150, "修改工作说明", {"一", "新"}, true},
        {'e', 400, "修改工作说明", {"一", "二"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + " at " + std::to_string(c.y));
        document = MakeBandedProject();
        open(c.mode, c.y);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        child<QPlainTextEdit>("textmemo")->setPlainText(QStringLiteral("新"));
        press("okbut");
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(texts(), c.after);
        EXPECT_EQ(document->IsModified(), c.modified);
        // The dialog must go before the next pass replaces the document it points to.
        dialog.reset();
    }
}

TEST_F(BandDialog, EditingShowsTheBandUnderThePoint)
{
    Tfenzu second = document->GetBand(1);
    // The low byte of the number is red: 0x0000FF is expected back as Qt::red on the button.
    second.printColor = 0x0000FF;
    second.separatorShown = false;
    document->SetBand(1, second);
    open('e', 150);
    EXPECT_EQ(child<QPlainTextEdit>("textmemo")->toPlainText(), QStringLiteral("二"));
    EXPECT_EQ(child<QLineEdit>("heightedit")->text(), QStringLiteral("80"));
    EXPECT_FALSE(child<QCheckBox>("blfenzulinechk")->isChecked());
    EXPECT_EQ(child<QPushButton>("clprintbut")->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

TEST_F(BandDialog, CancelLeavesTheBandsUntouched)
{
    // A copy by value, taken before the dialog opens, so later edits cannot reach it.
    const Tfenzuarray before = document->GetBands();
    open('e', 50);
    child<QPlainTextEdit>("textmemo")->setPlainText(QStringLiteral("新"));
    press("cancelbut");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(document->GetBands().IsEqual(before));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(BandDialog, OkWritesTheTextFontColourAndDivider)
{
    open('e', 50);
    // The pickers have to be in place before BitBtn1 and clprintbut are pressed, as those clicks
    // call them.
    dialog->SetFontPicker([](TPlatformFont &font) {
        font.setName(QStringLiteral("黑体"));
        font.setSize(14);
        return true;
    });
    dialog->SetColorPicker([](std::int32_t) { return std::optional<std::int32_t>(0x00FF00); });
    child<QPlainTextEdit>("textmemo")->setPlainText(QStringLiteral("基础工程"));
    press("BitBtn1");
    press("clprintbut");
    // The button shows the new colour at once, before OK has written it to the band.
    EXPECT_EQ(child<QPushButton>("clprintbut")->palette().color(QPalette::ButtonText), QColor(Qt::green));
    child<QLineEdit>("heightedit")->setText(QStringLiteral("120"));
    child<QCheckBox>("blfenzulinechk")->setChecked(false);
    press("okbut");
    const Tfenzu &band = document->GetBand(0);
    EXPECT_EQ(band.text, QStringLiteral("基础工程"));
    EXPECT_EQ(band.font.Font().name(), QStringLiteral("黑体"));
    EXPECT_EQ(band.font.Font().size(), 14);
    EXPECT_EQ(band.printColor, 0x00FF00);
    EXPECT_FALSE(band.separatorShown);
    EXPECT_DOUBLE_EQ(band.GetHeight(), 120.0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(BandDialog, ACancelledFontOrColourDialogChangesNothing)
{
    const Tfenzu before = document->GetBand(0);
    open('e', 50);
    // The font is altered and then refused, so the dialog must drop a change already made to the
    // object it passed in.
    dialog->SetFontPicker([](TPlatformFont &font) {
        font.setName(QStringLiteral("黑体"));
        return false;
    });
    dialog->SetColorPicker([](std::int32_t) { return std::optional<std::int32_t>(); });
    press("BitBtn1");
    press("clprintbut");
    // OK still writes the band back; equality with the copy shows that neither refused choice
    // slipped in.
    press("okbut");
    EXPECT_TRUE(document->GetBand(0).IsEqual(before));
}

TEST_F(BandDialog, HeightTexts)
{
    // "5" is accepted but leaves the height at 100, while "6" is taken; blanks around 40 do no
    // harm. "12.5" and the empty text are no integers, so the dialog reports them and stays open.
    const struct
    {
        const char *text;
        double height;
        bool accepted;
    } cases[]
        = {{"5", 100.0, true}, {"6", 6.0, true}, {" 40 ", 40.0, true}, {"12.5", 100.0, false}, {"", 100.0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        document = MakeBandedProject();
        // A recorder for each case, so the message count starts from zero every time.
        NotifyRecorder boxes;
        open('e', 50);
        child<QPlainTextEdit>("textmemo")->setPlainText(QStringLiteral("新"));
        child<QLineEdit>("heightedit")->setText(QLatin1String(c.text));
        press("okbut");
        EXPECT_DOUBLE_EQ(document->GetBand(0).GetHeight(), c.height);
        EXPECT_EQ(dialog->isVisible(), !c.accepted);
        // True for "5" as well: its height is ignored, but the new text is written.
        EXPECT_EQ(document->IsModified(), c.accepted);
        // Nothing is written when the height does not convert.
        EXPECT_EQ(document->GetBand(0).text, c.accepted ? QStringLiteral("新") : QStringLiteral("一"));
        EXPECT_EQ(boxes.messages().size(), c.accepted ? 0u : 1u);
        if (!c.accepted)
            EXPECT_EQ(
                boxes.last().text, QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(c.text)));
        dialog.reset();
    }
}

} // namespace
