/*
 * Checks how Tpertsetfm, opened with the letter 't', carries its time scale, calendar, colour,
 * arrowhead and network values into a Tpertgra and back. A test usually prepares the document,
 * calls open(), changes controls by object name and calls ok(), then reads the document, its two
 * frames or the settings file. Several tests open a second form to see that stored values are
 * shown again. Row settings and scale switches have to reach both the network and the Gantt frame,
 * while frame distances go only to the frame of the current view.
 */
#include "dialogs/settings/Pertsetfm.h"

#include "foundation/PertInifile.h"
#include "foundation/widgets/LcColorBox.h"
#include "model/PrjCalendar.h"
#include "network/Pertgra.h"
#include "platform/Dpi.h"
#include "render/Pertgrid.h"
#include "support/NotifyRecorder.h"
#include "support/ScopedSettingsFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts in the time-scaled logic network view, and a test that needs another view sets
// it before open(). Since open() replaces the form, pointers obtained from control() must be
// fetched again after it.
class PertsetTimeNetworkPages : public ::testing::Test
{
protected:
    PertsetTimeNetworkPages() { document.SetViewMode(TViewMode::TimeScaledLogicNetwork); }
    void open() { form = std::make_unique<Tpertsetfm>(nullptr, QLatin1Char('t'), &document); }
    void ok() const { QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("okbtn")), Qt::LeftButton); }
    // Looks a control up by object name, as a line edit unless another type is given. EXPECT is
    // used because ASSERT cannot be used in a function that returns a value, so a missing control
    // is reported and null is returned.
    template <class Widget = QLineEdit> Widget *control(const char *name) const
    {
        auto *widget = form->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // An unknown text is reported here instead of silently setting index -1. The failed ASSERT
    // ends this helper only, and the test goes on.
    static void choose(QComboBox *box, const QString &text)
    {
        ASSERT_GE(box->findText(text), 0) << text.toStdString();
        box->setCurrentIndex(box->findText(text));
    }
    std::vector<Tpertgrid *> frames() { return {document.GetNetworkGrid(), document.GetGanttGrid()}; }

    // The screen setting, settings folder and recorder are built before the document and form and
    // destroyed after them, so they cover the whole life of both.
    dpi::ScopedScreenDpi screen {96};
    ScopedSettingsFolder settingsFolder;
    NotifyRecorder messages;
    Tpertgra document;
    std::unique_ptr<Tpertsetfm> form;
};

using TRowFlag = bool TScaleRowSettings::*;

} // namespace

TEST_F(PertsetTimeNetworkPages, TheLineListsShowTheFirstFlaggedRowAndOkKeepsOnlyTheChosenOne)
{
    // flagged holds the rows set before opening, shown the item the list must then display, and
    // chosen the item picked before OK.
    struct Case
    {
        const char *list;
        TRowFlag flag;
        std::vector<int> flagged;
        const char16_t *shown;
        const char16_t *chosen;
        int keptRow; // -1: none of the seven
    };
    // When several rows are flagged, their order in the vector does not matter: hour, project week
    // and day display the project week item, and month with day displays the day item.
    const Case cases[] = {
        {"Gridlinesetcob", &TScaleRowSettings::addsGridLines, {Tpertgrid::MonthRow}, u"按自然月画", u"不画网格线", -1},
        {"Gridlinesetcob", &TScaleRowSettings::addsGridLines, {Tpertgrid::MonthRow, Tpertgrid::DayRow}, u"按自然日画",
            u"按自然日画", Tpertgrid::DayRow},
        {"Gridlinesetcob", &TScaleRowSettings::addsGridLines, {}, u"不画网格线", u"按小时画", Tpertgrid::HourRow},
        {"cbbDateSplitLine", &TScaleRowSettings::addsDivisionLines, {Tpertgrid::YearRow}, u"按自然年画",
            u"不画分割线", -1},
        {"cbbDateSplitLine", &TScaleRowSettings::addsDivisionLines,
            {Tpertgrid::HourRow, Tpertgrid::ProjectWeekRow, Tpertgrid::DayRow}, u"按工程周画", u"按工程日画",
            Tpertgrid::ProjectDaysRow},
    };
    for (const Case &c : cases) {
        for (Tpertgrid *frame : frames()) {
            TPertgridSet values = frame->GetSettings();
            // The flag is cleared on every row first, so that defaults or the choice stored by the
            // previous case cannot decide which item is shown.
            for (std::size_t row = 0; row < values.rows.size(); ++row)
                values.rows[row].*c.flag = false;
            for (const int row : c.flagged)
                values.rows[std::size_t(row)].*c.flag = true;
            // The week rows have no item: OK leaves them alone.
            values.rows[Tpertgrid::WeekRow].*c.flag = true;
            values.rows[Tpertgrid::WeekdayRow].*c.flag = true;
            frame->SetSettings(values);
        }
        open();
        auto *list = control<QComboBox>(c.list);
        EXPECT_EQ(list->currentText(), QString::fromUtf16(c.shown)) << c.list;
        choose(list, QString::fromUtf16(c.chosen));
        ok();
        for (Tpertgrid *frame : frames()) {
            const TPertgridSet values = frame->GetSettings();
            for (int row = 0; row < Tpertgrid::RowCount; ++row) {
                const bool week = row == Tpertgrid::WeekRow || row == Tpertgrid::WeekdayRow;
                // The two week rows must still be flagged whatever was chosen. Among the others
                // only keptRow may be, and -1 equals no row index, so "no lines" leaves just the
                // week rows.
                EXPECT_EQ(values.rows[std::size_t(row)].*c.flag, week || row == c.keptRow)
                    << c.list << " row " << row << " chosen " << QString::fromUtf16(c.chosen).toStdString();
            }
        }
    }
}

TEST_F(PertsetTimeNetworkPages, OkGivesBothFramesTheRowSizesFlagsAndStep)
{
    // This value has to survive OK, because the box for it is emptied below: an empty step means
    // that the frames keep theirs.
    for (Tpertgrid *frame : frames())
        frame->minLabelStep = 3.0f;
    open();
    control("scaleheightedit")->setText(QStringLiteral("30"));
    control("scalelineedit")->setText(QStringLiteral("2"));
    control("scalenamewidthedit")->setText(QStringLiteral("70"));
    control("edtMinStep")->clear();
    // All boxes are brought to a known state before single ones are changed. The other way round,
    // these loops would overwrite the individual choices.
    for (QCheckBox *box : form->TimePage.topBoxes)
        box->setChecked(false);
    for (QCheckBox *box : form->TimePage.bottomBoxes)
        box->setChecked(true);
    control<QCheckBox>("monthckb")->setChecked(true);
    control<QCheckBox>("projectweekckb")->setChecked(true);
    control<QCheckBox>("botweekdayckb")->setChecked(false);
    ok();

    // Only month and project week were checked again for the top. side is expected to be true as
    // well, although no step above checks a box for it.
    TScaleSideFlags top;
    top.side = top.month = top.projectWeek = true;
    // The single false, in eighth place, is the weekday box unchecked after the loop had checked
    // them all.
    const TScaleSideFlags bottom {true, true, true, true, true, true, true, false, true};
    for (Tpertgrid *frame : frames()) {
        for (const TScaleRowSettings &row : frame->GetSettings().rows) {
            EXPECT_EQ(row.height, 30);
            EXPECT_EQ(row.lineWidth, 2);
            EXPECT_EQ(row.nameColumnWidth, 70);
        }
        EXPECT_EQ(frame->minLabelStep, 3.0f);
        EXPECT_EQ(frame->GetTopScaleFlags(), top);
        EXPECT_EQ(frame->GetBottomScaleFlags(), bottom);
    }
    // A fresh form must show the stored values; the untouched step of 3.0 appears as "3", without
    // decimals.
    open();
    EXPECT_EQ(control("scaleheightedit")->text(), QStringLiteral("30"));
    EXPECT_EQ(control("edtMinStep")->text(), QStringLiteral("3"));
}

TEST_F(PertsetTimeNetworkPages, TheScaleSwitchesGoIntoBothFramesAndTheLineWidthStays)
{
    struct Case
    {
        bool dayAlign, showXun, daysByMonth, startEnd;
        TScaleGridSet expected;
    };
    // The arguments follow the order of the assignments: day alignment, day mode, project days by
    // month, grid line width, start and end lines.
    const auto set = [](int a, int b, int c, int d, int e) {
        TScaleGridSet s;
        s.dayAlignment = a;
        s.dayMode = b;
        s.projectDaysByMonth = c;
        s.gridLineWidth = d;
        s.startEndLines = e;
        return s;
    };
    // showXun stores day mode 2 when checked and 0 when not; the other three switches store 1 or
    // 0. The width is 3 in both cases because no control here changes it.
    const Case cases[] = {
        {true, true, false, false, set(1, 2, 0, 3, 0)},
        {false, false, true, true, set(0, 0, 1, 3, 1)},
    };
    for (const Case &c : cases) {
        // The frames start with different widths, and both must end with the network frame's 3.
        // They are set in every turn because the previous OK has already replaced the Gantt
        // frame's 7.
        document.GetNetworkGrid()->scaleGridSet.gridLineWidth = 3;
        document.GetGanttGrid()->scaleGridSet.gridLineWidth = 7;
        open();
        control<QCheckBox>("chkDayalign")->setChecked(c.dayAlign);
        control<QCheckBox>("chkShowXun")->setChecked(c.showXun);
        control<QCheckBox>("chkScaledayOfmon")->setChecked(c.daysByMonth);
        control<QCheckBox>("chkShowGridStart_End")->setChecked(c.startEnd);
        ok();
        for (Tpertgrid *frame : frames())
            EXPECT_EQ(frame->scaleGridSet, c.expected);
    }
}

TEST_F(PertsetTimeNetworkPages, TheCalendarValuesGoToTheDocumentAndTheSettingsFile)
{
    document.SetHoursPerDay(12);
    open();
    auto *hours = control<QComboBox>("cbbHoursofday");
    ASSERT_EQ(hours->count(), 3);
    EXPECT_EQ(hours->itemText(0), QStringLiteral("24"));
    EXPECT_EQ(hours->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(control<QCheckBox>("chkShowTopScale")->isChecked());
    // Read once before the loop: changing hours, unit and date style must not move the start date
    // in either turn.
    const double start = document.GetStartDate();

    // The file and the calendar number the unit differently: 秒 is 3 in the file and 5 in the
    // calendar, 日 is 0 and 2. index is the file's number.
    struct Case
    {
        const char16_t *unit;
        int index, calendarUnit, dateStyle;
    };
    for (const Case &c : {Case {u"秒", 3, 5, 2}, Case {u"日", 0, 2, 1}}) {
        open();
        choose(control<QComboBox>("cbbHoursofday"), QStringLiteral("8"));
        choose(control<QComboBox>("cbbTimePrs"), QString::fromUtf16(c.unit));
        control<QComboBox>("cbbDateShowmode")->setCurrentIndex(c.dateStyle);
        control<QCheckBox>("chkShowTopScale")->setChecked(false);
        ok();
        EXPECT_EQ(document.CalendarRef().GetHoursPerDay(), 8);
        EXPECT_EQ(TPertInifile::ReadHoursOfDay(), 8);
        EXPECT_EQ(document.CalendarRef().GetTimeUnit(), c.calendarUnit);
        EXPECT_EQ(TPertInifile::ReadTimePrecision(), c.index);
        EXPECT_EQ(document.CalendarRef().GetDateStyle(), c.dateStyle);
        EXPECT_EQ(TPertInifile::ReadDateShowStyle(), c.dateStyle);
        EXPECT_FALSE(TPertInifile::ReadShowTopScale());
        EXPECT_DOUBLE_EQ(document.GetStartDate(), start);
    }
}

// Ten hours is not among the list's three items, so nothing is selected. OK must take that as "no
// choice" and leave the 10 in place instead of storing a default.
TEST_F(PertsetTimeNetworkPages, HoursThatMatchNoItemAreKept)
{
    document.SetHoursPerDay(10);
    open();
    EXPECT_EQ(control<QComboBox>("cbbHoursofday")->currentIndex(), -1);
    ok();
    EXPECT_EQ(document.CalendarRef().GetHoursPerDay(), 10);
}

TEST_F(PertsetTimeNetworkPages, EachColourSchemeKeepsItsOwnColours)
{
    // Red sits in the low byte here, the reverse of the order in Qt's QRgb.
    constexpr std::int32_t red = 0x0000FF;
    open();
    const std::int32_t screenCritical = document.GetPertgraRecord().screenColorStyle.CriticalColor;
    auto *critical = control<TLcColorBox>("clboxCriPertline");
    // The colour box edits whichever scheme is selected, so the radio button has to be switched
    // before the colour is set. Switching back must bring up the screen colour again, unchanged.
    control<QRadioButton>("printrdb")->setChecked(true);
    critical->SetSelected(red);
    control<QRadioButton>("displayrdb")->setChecked(true);
    EXPECT_EQ(critical->Selected(), screenCritical);
    ok();
    EXPECT_EQ(document.GetPertgraRecord().printColorStyle.CriticalColor, red);
    EXPECT_EQ(document.GetPertgraRecord().screenColorStyle.CriticalColor, screenCritical);
    // The scheme selected when OK is pressed becomes the one in use, here the screen one, even
    // though the print colours were edited too.
    EXPECT_FALSE(document.IsPrintColorDisplay());

    open();
    control<QRadioButton>("printrdb")->setChecked(true);
    ok();
    EXPECT_TRUE(document.IsPrintColorDisplay());
    open();
    EXPECT_TRUE(control<QRadioButton>("printrdb")->isChecked());
    // The earlier pointer belonged to a form that open() has destroyed, so the box is looked up
    // again.
    critical = control<TLcColorBox>("clboxCriPertline");
    EXPECT_EQ(critical->Selected(), red);
    // isHidden() is used because this form is never shown: isVisible() would be false for every
    // widget and prove nothing.
    EXPECT_TRUE(control<TLcColorBox>("clboxPertback")->isHidden());
    EXPECT_FALSE(control<QLabel>("lblPertback")->isEnabled());
}

TEST_F(PertsetTimeNetworkPages, EmptiedArrowheadBoxesStoreTenAndFive)
{
    open();
    // One box is empty and the other holds only blanks; both must count as having no number.
    control("edtEdgeArrow_L")->clear();
    control("edtEdgeArrow_H")->setText(QStringLiteral("  "));
    control<QCheckBox>("chkEdgeArrowbsClear")->setChecked(true);
    ok();
    // Starting values that differ from the expected 10, 5 and true make sure the results come from
    // GetArrowStyle.
    int length = 0;
    int width = 0;
    bool hollow = false;
    document.GetPertgraSet().GetArrowStyle(length, width, hollow);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(width, 5);
    EXPECT_TRUE(hollow);
    // OK also writes the replacement into the box of the form just closed, not only into the
    // document.
    EXPECT_EQ(control("edtEdgeArrow_H")->text(), QStringLiteral("5"));
    open();
    EXPECT_TRUE(control<QCheckBox>("chkEdgeArrowbsClear")->isChecked());
    EXPECT_EQ(control("edtEdgeArrow_L")->text(), QStringLiteral("10"));
}

TEST_F(PertsetTimeNetworkPages, FrameDistancesGoToTheCurrentViewsFrameOnly)
{
    for (const TViewMode viewMode : {TViewMode::Gantt, TViewMode::TimeScaledLogicNetwork}) {
        document.SetViewMode(viewMode);
        // Copies are taken in each turn, since the first turn has already changed the Gantt frame.
        // They hold what the frame of the other view must still have after OK.
        const TPertgridSet network = document.GetNetworkGrid()->GetSettings();
        const TPertgridSet gantt = document.GetGanttGrid()->GetSettings();
        open();
        control("topframeedit")->setText(QStringLiteral("77"));
        control("bottomframeedit")->setText(QStringLiteral("66"));
        control("rightframeedit")->setText(QStringLiteral("55"));
        ok();
        const Tpertgrid *current = document.GetCurrentGrid();
        const Tpertgrid *other = viewMode == TViewMode::Gantt ? document.GetNetworkGrid() : document.GetGanttGrid();
        EXPECT_EQ(current->topMargin, 77);
        EXPECT_EQ(current->bottomMargin, 66);
        EXPECT_EQ(current->rightMargin, 55);
        const TPertgridSet &untouched = viewMode == TViewMode::Gantt ? network : gantt;
        EXPECT_EQ(other->topMargin, untouched.topMargin);
        EXPECT_EQ(other->rightMargin, untouched.rightMargin);
    }
}

TEST_F(PertsetTimeNetworkPages, TheNetworkPageReachesTheDocument)
{
    open();
    // A title made only of blanks is stored as empty, and in Qt an empty string compares equal to
    // a null QString().
    form->findChild<QPlainTextEdit *>(QStringLiteral("projectnameedit"))->setPlainText(QStringLiteral("   "));
    control("arrayfenzuwidthedit")->setText(QStringLiteral("33"));
    control("penfuzhuedit")->setText(QStringLiteral("4"));
    control("vertex_r_xedit")->setText(QStringLiteral("9"));
    // The two switches are set to the opposite of their current state, so the test does not depend
    // on the defaults and an OK that ignored them would fail.
    const bool endMarker = document.IsEndMarkerShown();
    control<QCheckBox>("ckbendlabel")->setChecked(!endMarker);
    const bool underline = document.IsTitleUnderlined();
    control<QCheckBox>("chkpTitleUnderline")->setChecked(!underline);
    ok();
    EXPECT_EQ(document.GetTitle(), QString());
    EXPECT_EQ(document.GetBandColumnWidth(), 33.0);
    EXPECT_EQ(document.GetAuxiliaryLineWidth(), 4);
    EXPECT_EQ(document.GetShowStyle().NodeRadiusX, 9);
    EXPECT_EQ(document.IsEndMarkerShown(), !endMarker);
    EXPECT_EQ(document.IsTitleUnderlined(), !underline);
}

TEST_F(PertsetTimeNetworkPages, ASettingsFileThatCannotBeWrittenIsToldAndOkStillStores)
{
    QTemporaryDir folder;
    // The file lies in the temporary folder, which is removed with its contents at the end of the
    // test. It must stay a plain file, because no folder can be created beneath one.
    QFile blocker(folder.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings file would have to live below a plain file.
    qputenv("APPDATA", blocker.fileName().toLocal8Bit());
    open();
    choose(control<QComboBox>("cbbHoursofday"), QStringLiteral("8"));
    control("scaleheightedit")->setText(QStringLiteral("30"));
    ok();
    // The failed write is reported but does not stop OK: the dialog is accepted, and both the
    // hours and the row height reach the document.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(document.CalendarRef().GetHoursPerDay(), 8);
    EXPECT_EQ(document.GetGanttGrid()->GetSettings().rows[Tpertgrid::ProjectDaysRow].height, 30);
}
