// The Gantt chart, print and slope chart pages of the property settings dialog.
#include "dialogs/settings/FmGanttStyleSet.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcShape.h"
#include "model/GanttSet.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::int32_t Green = 0x00FF00;

// Shared set-up for the page tests, which mostly go round the full circle: change the document,
// open, edit, press OK, read the document. Calling open() again replaces the form, so a second
// look shows stored values and not leftovers in the controls.
class PertsetPages : public ::testing::Test
{
protected:
    void open() { form = std::make_unique<Tpertsetfm>(nullptr, QLatin1Char('n'), &document); }
    template <class Widget = QLineEdit> Widget *child(const char *name) const
    {
        auto *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void setText(const char *name, const QString &text) const { child(name)->setText(text); }
    void ok() const { QTest::mouseClick(child<QPushButton>("okbtn"), Qt::LeftButton); }
    TPertsetGanttPage &gantt() const { return form->GanttPage; }
    TPertSetfmCtr &ctr() const { return form->Controller(); }
    // Returns the document's own list, so a test that compares before and after has to take a
    // copy.
    const std::vector<TGanttRowStyle> &rowStyles() const { return document.GetGanttSet().RowStyles; }
    // Chooses a level in the level box as the user does.
    void showLevel(int level) const
    {
        // Both steps are needed: the index change alone does not send activated, and without that
        // signal the handler that swaps levels would not run.
        gantt().cbbSelganttlevel->setCurrentIndex(level);
        emit gantt().cbbSelganttlevel->activated(level);
    }

    dpi::ScopedScreenDpi screen {96};
    NotifyRecorder messages;
    Tpertgra document;
    std::unique_ptr<Tpertsetfm> form;
};

TGanttShowData column(int kind)
{
    return TGanttShowData(0, kind);
}

} // namespace

TEST_F(PertsetPages, WholeSettingReachesEveryLevelAndLevelSettingOnlyTheShownOne)
{
    open();
    // The rest of the test relies on whole mode being the starting state, in which one edited bar
    // must reach all nine levels.
    ASSERT_TRUE(form->IsWholeBarSetting());
    gantt().bars[barclass::Ordinary].screenColor->SetSelected(Green);
    ok();
    ASSERT_EQ(rowStyles().size(), 9u);
    for (const TGanttRowStyle &rowStyle : rowStyles())
        EXPECT_EQ(rowStyle.barStyles[barclass::Ordinary].screenColor, Green);

    open();
    form->SetWholeBarSetting(false);
    EXPECT_TRUE(gantt().cbbSelganttlevel->isEnabled());
    // A copy, because OK changes the list that the reference points to.
    const std::vector<TGanttRowStyle> before = rowStyles();
    showLevel(1);
    setText("Criganttheightedt", QStringLiteral("12"));
    // Leaving level 1 stores its 12 in the form. Level 0 then shows its own height again, so OK
    // rewrites level 0 with unchanged values and the edit survives on level 1.
    showLevel(0);
    EXPECT_EQ(child("Criganttheightedt")->text(), QString::number(before[0].barStyles[0].height));
    ok();
    EXPECT_EQ(rowStyles()[1].barStyles[barclass::Critical].height, 12.0);
    for (size_t level = 0; level < rowStyles().size(); ++level)
        if (level != 1)
            EXPECT_TRUE(rowStyles()[level].IsEqual(before[level])) << level;
    EXPECT_FALSE(document.GetGanttSet().WholeBarSetting);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PertsetPages, TheLevelBoxListsEveryLevelAndAStrayLevelShowsTheFirst)
{
    TGanttSet settings = document.GetGanttSet();
    // Levels 0 and 3 get the different heights 9 and 14, so the text in the box tells which level
    // is shown.
    settings.RowStyles[0].barStyles[barclass::Milestone].height = 9;
    settings.RowStyles[3].barStyles[barclass::Milestone].height = 14;
    settings.WholeBarSetting = false;
    document.SetGanttSet(settings);
    open();
    QComboBox *levels = gantt().cbbSelganttlevel;
    ASSERT_EQ(levels->count(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(levels->itemText(i), QStringLiteral("第%1层").arg(i + 1));
    EXPECT_EQ(levels->currentIndex(), 0);
    EXPECT_EQ(child("Milganttheightedt")->text(), QStringLiteral("9"));
    EXPECT_TRUE(gantt().rgSetGanttMode[1]->isChecked());
    EXPECT_TRUE(levels->isEnabled());

    ctr().ShowGanttRowStyle(*form, 3);
    EXPECT_EQ(child("Milganttheightedt")->text(), QStringLiteral("14"));
    // Below the range, just past the last index 8, and far past it: each falls back to level 0 and
    // its height of 9.
    for (const int stray : {-1, 9, 100}) {
        ctr().ShowGanttRowStyle(*form, stray);
        EXPECT_EQ(child("Milganttheightedt")->text(), QStringLiteral("9")) << stray;
    }

    // Switching the mode by code must also disable the level box, and OK stores the mode itself.
    form->SetWholeBarSetting(true);
    EXPECT_FALSE(levels->isEnabled());
    ok();
    EXPECT_TRUE(document.GetGanttSet().WholeBarSetting);
}

TEST_F(PertsetPages, AWrittenRowStyleTakesNewDefaultsAndTheWorkStylesTexts)
{
    TGanttSet settings = document.GetGanttSet();
    TGanttRowStyle &first = settings.RowStyles[0];
    // These values must not survive being written back: OK gives the shown level default shapes,
    // default styles from bar 4 on, brush style 1 and a cell colour of 0.
    first.barStyles[barclass::Milestone].shape = 7;
    first.barStyles[5].height = 33;
    first.cellBrushStyle = 0;
    first.cellBackColor = 0x123456;
    settings.WholeBarSetting = false;
    document.SetGanttSet(settings);
    const TGanttRowStyle fresh;
    open();
    // The form's work style starts from the first bar of the level shown, and its text lists are
    // what OK copies out.
    EXPECT_EQ(ctr().WorkStyle.height, first.barStyles[0].height);
    // Setting the lists directly takes the place of the text window, which has a test of its own.
    ctr().WorkStyle.aboveTexts = {column(3)};
    ctr().WorkStyle.leftTexts = {column(1), column(2)};
    ok();
    const TGanttRowStyle &written = rowStyles()[0];
    EXPECT_EQ(written.barStyles[barclass::Milestone].shape, fresh.barStyles[barclass::Milestone].shape);
    for (int i = 4; i < TGanttRowStyle::BarStyleCount; ++i)
        EXPECT_EQ(written.barStyles[size_t(i)].height, fresh.barStyles[size_t(i)].height) << i;
    EXPECT_EQ(written.cellBrushStyle, 1);
    EXPECT_EQ(written.cellBackColor, 0);
    // One work style serves the whole level, so all its bars receive the same texts, whatever they
    // had before.
    for (const TGanttgraStyle &bar : written.barStyles) {
        ASSERT_EQ(bar.aboveTexts.size(), 1u);
        EXPECT_EQ(bar.aboveTexts[0].kind, 3);
        EXPECT_EQ(bar.leftTexts.size(), 2u);
    }
    // Level 1 was not shown, so its texts keep their count.
    EXPECT_EQ(rowStyles()[1].barStyles[barclass::Critical].aboveTexts.size(),
        settings.RowStyles[1].barStyles[barclass::Critical].aboveTexts.size());
}

TEST_F(PertsetPages, TheTextButtonShowsOnlyTheTextPageAndItsTextsReachTheShownLevel)
{
    TGanttSet settings = document.GetGanttSet();
    settings.WholeBarSetting = false;
    document.SetGanttSet(settings);
    open();
    const std::vector<TGanttRowStyle> before = rowStyles();
    showLevel(2);
    bool asked = false;
    AnswerNextModal([&](QWidget *modal) {
        auto *editor = dynamic_cast<TfmGanttStyleSet *>(modal);
        ASSERT_NE(editor, nullptr);
        // Proves that the window opened at all; without it, checks inside an answer that never ran
        // would pass unnoticed.
        asked = true;
        EXPECT_FALSE(editor->IsTabVisible(TfmGanttStyleSet::tabGanttstyle));
        EXPECT_TRUE(editor->IsTabVisible(TfmGanttStyleSet::tabGanttText));
        editor->SetCurrentTextCell(1, 1);
        // The steps follow an edit in the grid: make the cell current, begin editing, choose an
        // entry, then report the change. The handlers are called directly because no mouse is
        // used.
        editor->sgGanttTextGetEditText(1, 1);
        editor->findChild<QComboBox *>(QStringLiteral("cbbGanttdata"))->setCurrentIndex(0);
        editor->cbbGanttdataChange();
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("Okbut")), Qt::LeftButton);
    });
    QTest::mouseClick(gantt().butSetGanttText, Qt::LeftButton);
    ASSERT_TRUE(asked);
    ok();
    // Copies just the texts into two fresh styles, so that other differences, such as height or
    // colour, cannot affect the comparison.
    const auto sameTexts = [](const TGanttgraStyle &a, const TGanttgraStyle &b) {
        TGanttgraStyle textsOfA;
        TGanttgraStyle textsOfB;
        textsOfA.AssignBarTexts(a);
        textsOfB.AssignBarTexts(b);
        return textsOfA.IsEqual(textsOfB);
    };
    // Level 0 was read back when level 2 was chosen: its first bar's texts reach all its bars.
    for (size_t level = 0; level < rowStyles().size(); ++level)
        for (size_t i = 0; i < TGanttRowStyle::BarStyleCount; ++i) {
            const TGanttgraStyle &was = before[level].barStyles[level == 0 ? 0 : i];
            // The check expects equality for all levels but 2, so it fails both if the new text is
            // missing there and if it leaks elsewhere.
            EXPECT_EQ(sameTexts(rowStyles()[level].barStyles[i], was), level != 2) << level << " " << i;
        }
}

TEST_F(PertsetPages, EmptyBoxesKeepTheirValues)
{
    TGanttSet settings = document.GetGanttSet();
    settings.RowStyles[0].barStyles[barclass::Critical].height = 10;
    settings.ActualBarStyle.height = 8;
    settings.MaxRowsPerPage = 40;
    settings.WholeBarSetting = false;
    document.SetGanttSet(settings);
    open();
    EXPECT_EQ(child("Criganttheightedt")->text(), QStringLiteral("10"));
    EXPECT_EQ(child("edtmaxShowRows")->text(), QStringLiteral("40"));
    // A lone blank counts as empty, and clearing a box this way brings no refusal from OK.
    for (const char *name : {"Criganttheightedt", "Actualganttheightedt", "edtmaxShowRows"})
        setText(name, QStringLiteral(" "));
    ok();
    // The blank height of the level's bar ends as 6 and not as the earlier 10, while the actual
    // bar and the row limit keep their 8 and 40.
    EXPECT_EQ(rowStyles()[0].barStyles[barclass::Critical].height, 6.0);
    EXPECT_EQ(document.GetGanttSet().ActualBarStyle.height, 8.0);
    EXPECT_EQ(document.GetGanttSet().MaxRowsPerPage, 40);
}

TEST_F(PertsetPages, TheGanttTitleAndItsFlagsReachTheRecordAndTheChart)
{
    open();
    // The blanks around the title and the line break after it are trimmed off before storing.
    child<QPlainTextEdit>("ganttnameedit")->setPlainText(QStringLiteral("  施工横道图 \n"));
    setText("ganttnametoscaleinvedit", QStringLiteral("15"));
    setText("ganttrightframeedit", QStringLiteral("33"));
    child<QCheckBox>("chkgTitleUnderline")->setChecked(false);
    child<QCheckBox>("chkgTitleFrame")->setChecked(true);
    child<QCheckBox>("chkShowChildFrm")->setChecked(false);
    child<QCheckBox>("chkGanttPaging")->setChecked(false);
    ok();
    ::gantt record;
    document.GetGanttRecord(record);
    EXPECT_EQ(record.title, QStringLiteral("施工横道图"));
    EXPECT_EQ(record.titleGap, 15);
    // The right frame box lands in this field of the record; 33 differs from the 15 typed for the
    // gap, so a swap would show.
    EXPECT_EQ(record.secondLayoutValue, 33);
    const Tgantt &chart = document.GetGantt();
    EXPECT_FALSE(chart.IsTitleUnderlined());
    EXPECT_TRUE(chart.IsTitleFramed());
    EXPECT_FALSE(chart.HasChildRowBorders());
    EXPECT_FALSE(document.GetGanttSet().PagedDisplay);

    open();
    EXPECT_EQ(child<QPlainTextEdit>("ganttnameedit")->toPlainText(), QStringLiteral("施工横道图"));
    EXPECT_EQ(child("ganttrightframeedit")->text(), QStringLiteral("33"));
    EXPECT_TRUE(child<QCheckBox>("chkgTitleFrame")->isChecked());
}

TEST_F(PertsetPages, PrintOffsetsAreShownInMillimetresAndStoredInPixels)
{
    // At 96 dpi a pixel is 25.4/96 mm, so 19, 38 and 57 pixels are about 5.03, 10.05 and 15.08 mm
    // and show as 5, 10 and 15.
    document.SetNetworkOrigin(19, 38);
    ::gantt record;
    document.GetGanttRecord(record);
    record.originX = 19;
    record.originY = 57;
    document.SetGanttRecord(record);
    open();
    struct Case
    {
        const char *box;
        const char *shown;
    };
    for (const Case &c : {Case {"leftintervaledit", "5"}, {"topintervaledit", "10"}, {"ganttleftintervaledit", "5"},
             {"gantttopintervaledit", "15"}})
        EXPECT_EQ(child(c.box)->text(), QLatin1String(c.shown)) << c.box;

    setText("topintervaledit", QStringLiteral("5"));
    setText("gantttopintervaledit", QStringLiteral("5"));
    setText("edtPrtleftinv", QStringLiteral("20"));
    setText("edtPrttopinv", QStringLiteral("11"));
    setText("edtPrtrightinv", QStringLiteral("12"));
    setText("edtPrtbotinv", QStringLiteral("13"));
    child<QCheckBox>("chkScalePage")->setChecked(false);
    child<QCheckBox>("chkExplainPage")->setChecked(true);
    ok();
    // The left box was not touched, yet its shown 5 mm is converted back, so the origin moves from
    // 19 to about 18.9 pixels.
    EXPECT_NEAR(document.GetNetworkOrigin().x, 5 * 96 / 25.4, 1e-9);
    EXPECT_NEAR(document.GetNetworkOrigin().y, 5 * 96 / 25.4, 1e-9);
    document.GetGanttRecord(record);
    // The Gantt record ends with whole pixels: 5 mm is 18.9, and the fraction is cut off to give
    // 18.
    EXPECT_EQ(record.originX, 18);
    EXPECT_EQ(record.originY, 18);
    double left = 0, top = 0, right = 0, bottom = 0;
    document.GetPrintMargins(left, top, right, bottom);
    EXPECT_EQ((std::array {left, top, right, bottom}), (std::array {20.0, 11.0, 12.0, 13.0}));
    EXPECT_FALSE(document.GetGanttSet().ScaleOnEveryPage);
    EXPECT_TRUE(document.GetGanttSet().ExplainPerScale);

    open();
    // Going back, 18 pixels are 4.76 mm, which rounds to 5, so the number typed is the number
    // shown again.
    EXPECT_EQ(child("gantttopintervaledit")->text(), QStringLiteral("5"));
    EXPECT_EQ(child("edtPrtleftinv")->text(), QStringLiteral("20"));
}

TEST_F(PertsetPages, AMarginOrOffsetThatIsNoWholeNumberIsRefusedBeforeAnythingIsStored)
{
    for (const char *name : {"edtPrtleftinv", "edtPrtbotinv", "leftintervaledit", "gantttopintervaledit"}) {
        open();
        // A valid edit used as a marker: if 44 turned up in the record, OK would have stored
        // something before it checked the bad box.
        setText("ganttrightframeedit", QStringLiteral("44"));
        setText(name, QStringLiteral("1.5"));
        // Messages pile up across the loop, so each round counts from here and expects exactly one
        // more.
        const size_t shown = messages.messages().size();
        ok();
        EXPECT_EQ(form->result(), 0) << name;
        ASSERT_EQ(messages.messages().size(), shown + 1) << name;
        EXPECT_EQ(messages.last().text, QStringLiteral("请输入一个数字")) << name;
        ::gantt record;
        document.GetGanttRecord(record);
        EXPECT_NE(record.secondLayoutValue, 44) << name;
        EXPECT_FALSE(document.IsModified()) << name;
    }
}

TEST_F(PertsetPages, EqualPrintScalesStoreTheHorizontalOneForBoth)
{
    for (const bool equal : {true, false}) {
        open();
        child<QCheckBox>("printbilix_yckb")->setChecked(equal);
        // Different numbers go into the two boxes on purpose: with equal scales the vertical 80 is
        // ignored and 120 is stored twice.
        setText("printbilixedit", QStringLiteral("120"));
        setText("printbiliyedit", QStringLiteral("80"));
        ok();
        const TPertShowStyle style = document.GetPertgraRecord().showStyle;
        EXPECT_EQ(style.PrintScaleX, 120) << equal;
        EXPECT_EQ(style.PrintScaleY, equal ? 120 : 80) << equal;
        EXPECT_EQ(style.EqualPrintScales, equal);
        open();
        EXPECT_EQ(child("printbiliyedit")->text(), equal ? QStringLiteral("120") : QStringLiteral("80"));
    }
}

TEST_F(PertsetPages, TheSlopeChartSettingsRoundTrip)
{
    TPertgraSet settings = document.GetPertgraSet();
    // Refers into the local copy, not the document, so it can serve as the expected value after
    // OK.
    TXielvgraSet &slope = settings.Xielvgra;
    // The empty middle line has to survive the trip through the memo as a blank line.
    slope.Title.Lines = {QStringLiteral("斜率图"), QString(), QStringLiteral("第三行")};
    slope.Title.ScreenColor = 0x112233;
    slope.Title.PrintColor = 0x445566;
    slope.Title.FrameDistance = 7;
    slope.Title.Underline = true;
    slope.Title.Frame = true;
    slope.Title.Font.SetFont(QStringLiteral("SimSun"), 14, 0);
    slope.Height = 120.4;
    slope.TopDistance = 6;
    slope.ScaleCount = 12;
    slope.ShowResourceChart = true;
    slope.WorkNameFont.SetFont(QStringLiteral("SimHei"), 11, 0);
    slope.WorkNameScreenColor = 0x778899;
    slope.WorkNamePrintColor = 0x010203;
    document.SetPertgraSet(settings);
    open();
    EXPECT_EQ(child("edtXielvgraHmm")->text(), QStringLiteral("120.4"));
    EXPECT_EQ(child<QPlainTextEdit>("mmoXielvTitle")->toPlainText(), QStringLiteral("斜率图\n\n第三行"));
    ok();
    TXielvgraSet stored = document.GetPertgraSet().Xielvgra;
    // The box shows 120.4 in full, but OK stores a whole number. The expected height is therefore
    // lowered to 120 before the two sets are compared.
    EXPECT_EQ(stored.Height, 120.0);
    slope.Height = 120.0;
    EXPECT_TRUE(stored.IsEqual(slope));
    EXPECT_EQ(stored.Title.Lines, slope.Title.Lines);

    struct Case
    {
        const char *height;
        double stored;
    };
    // The order matters, since each round starts from the last stored height: the blank keeps the
    // 120 from above, while 0 counts as a real value and is stored.
    for (const Case &c : {Case {"", 120.0}, {"0", 0.0}, {"95", 95.0}}) {
        open();
        setText("edtXielvgraHmm", QLatin1String(c.height));
        ok();
        EXPECT_EQ(document.GetPertgraSet().Xielvgra.Height, c.stored) << c.height;
    }
}
