/*
 * Checks the progress, the actual dates and the work settings of the work dialog. Some boxes drive
 * each other: the finish ratio and the remaining days are two views of one progress, and the
 * actual duration moves the actual finish. Other tests store the settings into a separate record
 * and compare what arrives there with what was typed or chosen. The last test opens a work with
 * many settings changed, applies it untouched and expects the same record, so a setting that is
 * not loaded or not stored makes it fail.
 */
#include "WorkDialogFixture.h"

#include "foundation/LcPenStyle.h"
#include "model/GanttColumnList.h"
#include "model/Workdata.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>

namespace {

TEST_F(WorkDialog, TheFinishRatioAndTheRemainingDaysFollowEachOther)
{
    struct Case
    {
        const char *box; // the box typed into
        const char *typed;
        const char *other; // what the other box shows then
        QString message;
    };
    const Case cases[] = {
        {"edtfinishbili", "40", "6", {}},
        {"edtfinishbili", "0", "10", {}},
        {"edtfinishbili", "150", "-1", QStringLiteral("完成率不能大于100！")},
        {"edtShengyuTime", "0", "100", {}},
        {"edtShengyuTime", "4", "60", {}},
        {"edtShengyuTime", "10", "-1", {}},
        {"edtShengyuTime", "12", "-1", {}},
    };
    for (const Case &each : cases) {
        open(0);
        // The duration comes first because each of the two boxes is worked out from it. The 7 is a
        // start value that no case expects, so a box that was not updated is noticed.
        control("edtWorkdur")->setText(QStringLiteral("10"));
        control("edtShengyuTime")->setText(QStringLiteral("7"));
        const std::size_t shown = messages.messages().size();
        control(each.box)->setText(QLatin1String(each.typed));
        const bool ratioTyped = QLatin1String(each.box) == QLatin1String("edtfinishbili");
        if (each.message.isEmpty()) {
            EXPECT_EQ(messages.messages().size(), shown) << each.box << each.typed;
            EXPECT_EQ(control(ratioTyped ? "edtShengyuTime" : "edtfinishbili")->text(), QLatin1String(each.other))
                << each.box << each.typed;
            // Writing the other box must not start the calculation back again, which could change
            // the text while it is being typed.
            EXPECT_EQ(control(each.box)->text(), QLatin1String(each.typed)) << "no loop back";
        } else {
            EXPECT_EQ(lastText(), each.message);
            EXPECT_EQ(lastCaption(), QStringLiteral("提示"));
            // A ratio above 100 is replaced by -1 in its own box, besides the message.
            EXPECT_EQ(control("edtfinishbili")->text(), QLatin1String(each.other));
        }
    }
}

TEST_F(WorkDialog, AMinusSignAloneOrAZeroDurationKindLeavesNoRemainingDays)
{
    open(0);
    control("edtWorkdur")->setText(QStringLiteral("10"));
    control("edtShengyuTime")->setText(QStringLiteral("7"));
    // A lone minus is the beginning of a number, so it gives neither a message nor a new value in
    // the other box.
    control("edtfinishbili")->setText(QStringLiteral("-"));
    EXPECT_EQ(control("edtShengyuTime")->text(), QStringLiteral("7"));
    EXPECT_TRUE(messages.empty());
    for (const QString &kind : {QStringLiteral("虚工作"), QStringLiteral("里程碑")}) {
        setKind(kind);
        // For these two kinds a typed ratio is set back to 0.
        control("edtfinishbili")->setText(QStringLiteral("30"));
        EXPECT_EQ(control("edtfinishbili")->text(), QStringLiteral("0")) << kind.toStdString();
    }
}

TEST_F(WorkDialog, AProgressBoxThatHoldsNoNumberIsReportedAndTheDialogStays)
{
    open(0);
    control("edtShengyuTime")->setText(QStringLiteral("x"));
    EXPECT_FALSE(messages.empty()) << "the conversion fault is shown";
    // The fault was reported while typing; leaving the box is a second step that puts "1" in place
    // of the text.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(control("edtShengyuTime"), &leave);
    EXPECT_EQ(control("edtShengyuTime")->text(), QStringLiteral("1"));
}

TEST_F(WorkDialog, AnActualFinishBeforeTheActualStartIsRefused)
{
    open(0);
    TLcDateTimeEdit *start = picker("dtpActualStart");
    const double before = control("edtActualDur")->text().toDouble();
    // The finish is set 3 before the start. The refusal has to leave the duration as it was and
    // not turn it negative.
    picker("dtpActualEnd")->SetDateTime(start->DateTime() - 3.0);
    EXPECT_EQ(lastText(), QStringLiteral("完成时间不能小于开始时间！"));
    EXPECT_DOUBLE_EQ(control("edtActualDur")->text().toDouble(), before);

    control("edtActualDur")->setText(QStringLiteral("4"));
    EXPECT_GT(picker("dtpActualEnd")->DateTime(), start->DateTime()) << "the actual finish follows";
}

struct RowHeightCase
{
    const char *typed;
    double stored;
};

TEST_F(WorkDialog, TheWorkSettingsAreStoredIntoTheRecord)
{
    // The sign is dropped and the result raised to at least 10: -30 becomes 30, while -4 becomes 4
    // and then 10. Fractions are kept.
    const RowHeightCase heights[] = {{"10", 10.0}, {"5", 10.0}, {"-4", 10.0}, {"-30", 30.0}, {"12.5", 12.5}};
    for (const RowHeightCase &each : heights) {
        open(0);
        control("edtGanttRowHeight")->setText(QLatin1String(each.typed));
        Tworkdata record;
        dialog->StoreWorkSettings(record);
        EXPECT_DOUBLE_EQ(record.GetGanttRowHeight(), each.stored) << each.typed;
    }

    open(0);
    // Entries count from 0 and widths from 1, so index 3 is stored as width 4.
    control<QComboBox>("worklinewidthcob")->setCurrentIndex(3);
    control<QComboBox>("worklinestylecob")->setCurrentIndex(2);
    control<QCheckBox>("worklinewidthckb")->setChecked(true);
    // A width in this box counts only when chkCustomNameWidth is checked, so the first storing
    // leaves 0.0 and the second, after the check, gives 7.5.
    control("edtCustomNameWidth")->setText(QStringLiteral("7.5"));
    control<QCheckBox>("chkIsTimeout")->setChecked(true);
    Tworkdata record;
    dialog->StoreWorkSettings(record);
    TPertWorkStyle style;
    record.GetWorkStyle(style);
    EXPECT_EQ(style.width, 4);
    EXPECT_TRUE(style.customWidth);
    EXPECT_EQ(style.lineStyle, QStringLiteral("破折线"));
    EXPECT_DOUBLE_EQ(style.milestoneWidth, 0.0) << "only with its box checked";
    EXPECT_TRUE(record.noRestDays);
    control<QCheckBox>("chkCustomNameWidth")->setChecked(true);
    dialog->StoreWorkSettings(record);
    record.GetWorkStyle(style);
    EXPECT_DOUBLE_EQ(style.milestoneWidth, 7.5);
}

TEST_F(WorkDialog, TheLineStylesKeepTheirOrderAndPens)
{
    const auto &entries = Tworktablefm::LineStyleEntries();
    // Asserted before the entries are used by index. The position in this list matches the combo
    // index: entry 2 is the style that index 2 stores in the test above.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[1].text, QStringLiteral("虚线"));
    EXPECT_EQ(entries[1].penStyle, penstyle::psDot);
    EXPECT_EQ(entries[2].text, QStringLiteral("破折线"));
    EXPECT_EQ(entries[2].penStyle, penstyle::psDash);
}

TEST_F(WorkDialog, AnEmptiedRowHeightBoxShowsEightWhenLeft)
{
    open(0);
    // A blank counts as empty here, so the default appears although the box holds a character.
    control("edtGanttRowHeight")->setText(QStringLiteral(" "));
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(control("edtGanttRowHeight"), &leave);
    EXPECT_EQ(control("edtGanttRowHeight")->text(), QStringLiteral("8"));
}

TEST_F(WorkDialog, AnEditWithoutChangesLeavesTheWorkAsItWas)
{
    loadSample();
    Tedge *edited = nullptr;
    // The loop has no break, so the last fitting work is taken. It needs resources, as an empty
    // list would make the later comparison of the resource lists worthless.
    for (Tedge *each : works())
        if (each->GetWorkData()->GetResList().Count() > 0 && !each->GetSubplan())
            edited = each;
    ASSERT_NE(edited, nullptr) << "a work with resources";
    Tworkdata &record = *edited->GetWorkData();
    const std::vector<TGanttShowData> custom = GetCustomInfoColumns(doc.GetGantt().GetColumns());
    ASSERT_FALSE(custom.empty());
    TGanttShowData cell(custom.front().index, -1);
    cell.SetHeader({QStringLiteral("三层")}, 14.0, 2, false);
    record.SetShowData(cell);
    TLaodongLiang labour;
    labour.labourQuantity = 12.0;
    labour.unitsPerShift = 4.0;
    labour.shifts = 3.0;
    labour.SetCapacityValues(2.0, 5.0);
    record.SetLaodongLiang(labour);
    TPertWorkStyle style;
    // Fills the style with the work's present values first, so fields not set below keep what the
    // sample has.
    record.GetWorkStyle(style);
    style.customColor = true;
    style.color = 0x123456;
    style.customWidth = true;
    style.width = 3;
    style.customLineStyle = true;
    style.lineStyle = QStringLiteral("破折线+点");
    style.customMilestoneWidth = true;
    style.milestoneWidth = 6.5;
    record.SetWorkStyle(style);
    // Well above the smallest height of 10, so the limit cannot change it on the way back.
    record.SetGanttRowHeight(32.0);
    record.noRestDays = true;
    record.EditExtras().customSlopeLine = true;
    record.SetFinishRatio(0.25);
    // The copy has to be taken after all the settings and before the dialog opens; "record" itself
    // is changed by applying.
    const Tworkdata before(record);
    open(7, edited);
    EXPECT_TRUE(dialog->ValidateAndApply());
    EXPECT_TRUE(record.GetResList() == before.GetResList());
    EXPECT_TRUE(record.GetLaodongLiang().IsEqual(before.GetLaodongLiang()));
    TPertWorkStyle after;
    record.GetWorkStyle(after);
    EXPECT_EQ(after.color, 0x123456);
    EXPECT_EQ(after.width, 3);
    EXPECT_EQ(after.lineStyle, QStringLiteral("破折线+点"));
    EXPECT_TRUE(after.customColor && after.customWidth && after.customLineStyle);
    EXPECT_DOUBLE_EQ(after.milestoneWidth, 6.5);
    EXPECT_DOUBLE_EQ(record.GetGanttRowHeight(), 32.0);
    EXPECT_TRUE(record.noRestDays);
    EXPECT_TRUE(record.Extras().customSlopeLine);
    EXPECT_EQ(record.HasCustomGanttStyle(), before.HasCustomGanttStyle());
    EXPECT_DOUBLE_EQ(record.GetFinishRatio(), 0.25);
    EXPECT_DOUBLE_EQ(record.GetActualStart(), before.GetActualStart());
    EXPECT_DOUBLE_EQ(record.GetDuration(), before.GetDuration());
    // Asserted, as the loop uses the same index in both lists and would run past the end of a
    // shorter one.
    ASSERT_EQ(record.GetShowDataList().size(), before.GetShowDataList().size());
    for (std::size_t i = 0; i < before.GetShowDataList().size(); ++i)
        EXPECT_TRUE(record.GetShowDataList()[i].IsEqual(before.GetShowDataList()[i])) << "custom cell " << i;
}

} // namespace
