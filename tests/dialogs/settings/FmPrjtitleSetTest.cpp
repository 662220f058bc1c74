// The chart title dialog "标题设置" and the management curve dialog "工程管理曲线设置".
#include "dialogs/settings/FmDrawStyleSet.h"
#include "dialogs/settings/FmProjectlineSet.h"
#include "dialogs/settings/FmPrjtitleSet.h"

#include "foundation/widgets/LcColorBox.h"
#include "model/AuxChartSets.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "support/AnswerModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Line edits are the default because they are looked up most often here. A missing name is
// reported as a failure, but null is still returned.
template <class Widget = QLineEdit> Widget *Child(const QWidget &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Click(const QWidget &dialog, const char *name)
{
    QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton);
}

// The blank middle line shows whether empty lines survive the text box, and 5.5 is a distance the
// dialog shows but cannot read back as a whole number. Since it returns a new value on each call,
// it also serves as the expected value after edits.
TPrjTitle ThreeLineTitle()
{
    TPrjTitle title;
    title.Lines = {QStringLiteral("资源"), QString(), QStringLiteral("曲线")};
    title.FrameDistance = 5.5;
    title.Font.Font().setSize(11);
    return title;
}

// `settings()` refers to the record inside the document, so it shows at once what a dialog has
// stored. The members depend on each other in order: the header takes the document's address and
// the dialog takes the header's.
class ProjectlineSet : public ::testing::Test
{
protected:
    // A fractional height, to show what OK makes of a value that was never edited.
    ProjectlineSet() { settings().ScaleLineHeight = 7.5; }
    TProjectLineSet &settings() { return document.PertgraSetRef().ProjectLine; }
    void open() { dialog = std::make_unique<TfmProjectlineSet>(nullptr, &header); }

    Tpertgra document;
    TPertHeader header {&document};
    std::unique_ptr<TfmProjectlineSet> dialog;
};

} // namespace

// The first dialog tests values left as loaded, the second values newly entered on the same
// record. Between them they show that the font button works on a font held by the dialog, which OK
// then stores.
TEST(PrjtitleSet, OkKeepsEveryLineTakesWholeDistancesAndTheHeldFont)
{
    TPrjTitle title = ThreeLineTitle();
    TfmPrjtitleSet dialog(nullptr, &title);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("标题设置"));
    EXPECT_EQ(Child(dialog, "edtTitletofrminv")->text(), QStringLiteral("5.5"));
    // A font dialog left with Cancel gives the font loaded from the title.
    AnswerFontDialog([](QFont &font) { font.setPointSize(20); }, false);
    Click(dialog, "btnTitleFont");
    Child<TLcColorBox>(dialog, "clTitleP")->SetSelected(0x00FF00);
    Child<QCheckBox>(dialog, "chkTitleFrame")->setChecked(true);
    Click(dialog, "btnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(title.Lines, ThreeLineTitle().Lines);
    EXPECT_EQ(title.FrameDistance, 5.0) << "5.5 is no whole number: the old distance cut";
    EXPECT_EQ(title.Font.Font().size(), 11);
    EXPECT_EQ(title.PrintColor, 0x00FF00);
    EXPECT_TRUE(title.Frame);

    // Opens on what the first OK stored, so the distance is now 5 and not 5.5.
    TfmPrjtitleSet again(nullptr, &title);
    AnswerFontDialog([](QFont &font) { font.setPointSize(20); });
    Click(again, "btnTitleFont");
    Child(again, "edtTitletofrminv")->setText(QStringLiteral("12"));
    Click(again, "btnOk");
    EXPECT_EQ(title.Font.Font().size(), 20);
    EXPECT_EQ(title.FrameDistance, 12.0);
}

// Changes the held font, the text and the distance, then compares the whole title with a fresh
// copy of the starting value.
TEST(PrjtitleSet, CancelStoresNothing)
{
    TPrjTitle title = ThreeLineTitle();
    TfmPrjtitleSet dialog(nullptr, &title);
    AnswerFontDialog([](QFont &font) { font.setPointSize(20); });
    Click(dialog, "btnTitleFont");
    Child<QPlainTextEdit>(dialog, "mmoTitleText")->setPlainText(QStringLiteral("别的"));
    Child(dialog, "edtTitletofrminv")->setText(QStringLiteral("9"));
    Click(dialog, "btnCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(title.IsEqual(ThreeLineTitle()));
}

TEST_F(ProjectlineSet, OkStoresTheScaleAndTheShownCurves)
{
    settings().ScaleCount = 8;
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("工程管理曲线设置"));
    EXPECT_EQ(Child(*dialog, "edtScaleLineHmm")->text(), QStringLiteral("7.5"));
    Child(*dialog, "edtScaleNum")->clear();
    Child(*dialog, "edtTopinv")->setText(QStringLiteral("15"));
    Child<QCheckBox>(*dialog, "chkShowES")->setChecked(true);
    Child<QCheckBox>(*dialog, "chkShowActual")->setChecked(false);
    Click(*dialog, "btnOk");
    EXPECT_EQ(settings().ScaleCount, 8) << "an empty count keeps the count";
    // The box still showed 7.5, which is no whole number, so the old height is stored with its
    // fraction cut off.
    EXPECT_EQ(settings().ScaleLineHeight, 7.0);
    EXPECT_EQ(settings().TopDistance, 15.0);
    EXPECT_TRUE(settings().ShowEsLs);
    EXPECT_FALSE(settings().ShowActual);
    EXPECT_FALSE(document.IsModified()) << "the caller marks the document";

    open();
    Child(*dialog, "edtScaleNum")->setText(QStringLiteral("5"));
    Child<QPlainTextEdit>(*dialog, "mmoTitleText")->setPlainText(QStringLiteral("曲线"));
    Click(*dialog, "btnCancel");
    EXPECT_EQ(settings().ScaleCount, 8);
    // The document's title was never set here, so it must still equal that of a newly built
    // record.
    EXPECT_EQ(settings().Title.Lines, TProjectLineSet().Title.Lines);
}

// The curve dialog's own Cancel does not undo a line style: the pen is written, and the document
// marked, as soon as the line style dialog is confirmed.
TEST_F(ProjectlineSet, ALineStyleChangesTheDocumentAtOnceAndStaysAfterCancel)
{
    // Pairs each button with the pen it must change. The pointer to member lets one loop read the
    // right field from the live settings.
    const struct
    {
        const char *button;
        TLcPenStyle TProjectLineSet::*pen;
    } cases[] = {
        {"btnPenStylePlan", &TProjectLineSet::PlanPen},
        {"btnESstyleSet", &TProjectLineSet::EsLsPen},
        {"btnActual", &TProjectLineSet::ActualPen},
    };
    for (const auto &c : cases) {
        // The previous round left the document marked, which would hide whether this button marks
        // it.
        document.SetModified(false);
        const TLcPenStyle before = settings().*c.pen;
        open();
        // Cancelled, the line style dialog changes nothing.
        AnswerNextModal([](QWidget *modal) { Click(*modal, "btnCancel"); });
        Click(*dialog, c.button);
        EXPECT_FALSE(document.IsModified()) << c.button;
        AnswerNextModal([](QWidget *modal) {
            // ASSERT returns only from the callback, not from the test, so the edits below are
            // skipped if another window came up.
            ASSERT_NE(dynamic_cast<TfmDrawStyleSet *>(modal), nullptr);
            Child(*modal, "edtPenWidth")->setText(QStringLiteral("3"));
            Click(*modal, "btnOk");
        });
        Click(*dialog, c.button);
        EXPECT_TRUE(document.IsModified()) << c.button;
        Click(*dialog, "btnCancel");
        EXPECT_EQ((settings().*c.pen).width, 3.0) << c.button;
        // Makes sure that 3 differs from the old width; otherwise the check before it would pass
        // without a change.
        EXPECT_NE((settings().*c.pen).width, before.width);
    }
}
