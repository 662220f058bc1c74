/*
 * Checks the dialog that cuts a work into two segments. Built with a date, it adds a cut at that
 * point; built without one on a work already split, it joins the segments, moves the cut or makes
 * the second an independent work. The day box and the scroll bar both hold the length of the front
 * part, limited to the length of the whole, and OK refuses a cut at the very end. Tests set values
 * in the dialog, press OK and then read the works through the pointers work and second, which the
 * document owns.
 */
#include "dialogs/work/Fenduanfm.h"

#include "app/PertfmFixture.h"
#include "network/NetworkEditServices.h"
#include "support/NotifyRecorder.h"
#include "support/WorkBands.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The small project with E0 of 7 days from day 9 after C.
class SplitDialog : public ::testing::Test
{
protected:
    SplitDialog()
        : document(MakeSmallProject(1, 1))
    {
        for (Tedge *each : workbands::Works(*document))
            if (each->GetWorkName() == QStringLiteral("E0"))
                work = each;
        work->SetDuration(7, *document, false);
        document->Refresh();
        document->WaitForGeometryPass();
    }

    // Turns a project day into the date the dialog's constructor takes, so tests can count in
    // project days, where E0 covers 9 to 16.
    double DateOfDay(double day) const { return document->ProjectDayToDate(day, 1); }
    void OpenAt(double day)
    {
        dialog = std::make_unique<Tfenduanfm>(nullptr, DateOfDay(day), work, document.get());
        dialog->show();
    }
    // E0 cut at day 3 of its 7, opened on its first segment.
    void OpenOnSplit()
    {
        TPertgraEditServices edits;
        // SplitAt() shortens work in place to 3 days and returns the new segment with the other 4.
        second = work->SplitAt(3, *document, edits);
        ASSERT_NE(second, nullptr);
        document->Refresh();
        dialog = std::make_unique<Tfenduanfm>(nullptr, work, document.get());
        dialog->show();
    }
    template <class Widget> Widget *Child(const char *name) const
    {
        Widget *widget = dialog->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Days() const { return Child<QLineEdit>("edtWorkdur")->text(); }
    void PressOk() const { Child<QPushButton>("okbtn")->click(); }

    NotifyRecorder messages;
    std::unique_ptr<Tpertgra> document;
    Tedge *work = nullptr;
    Tedge *second = nullptr;
    std::unique_ptr<Tfenduanfm> dialog;
};

TEST_F(SplitDialog, AddModeShowsTheOffsetOfThePointWithinTheWork)
{
    OpenAt(13.5);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("工作分段"));
    EXPECT_EQ(Child<QLineEdit>("worknameedit")->text(), QStringLiteral("E0"));
    // Day 13.5 is 4.5 days into a work that starts on day 9, and the box shows the 4 whole days.
    // The cut then gives 4 and 3 days, the second part starting on day 9 + 4 = 13.
    EXPECT_EQ(Days(), QStringLiteral("4"));
    EXPECT_EQ(Child<QScrollBar>("fenduanscb")->maximum(), 7);
    EXPECT_EQ(Child<QScrollBar>("fenduanscb")->value(), 4);
    EXPECT_FALSE(Child<QGroupBox>("editselectbox")->isVisible());
    EXPECT_FALSE(Child<QDateTimeEdit>("dtpfenduantime")->isEnabled());
    // The result of save() isn't looked at, so a folder that can't be written doesn't fail the
    // test.
    dialog->grab().save(QStringLiteral("/tmp/Tfenduanfm_a.png"));

    PressOk();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_NE(work->GetNextSegment(), nullptr);
    EXPECT_DOUBLE_EQ(work->GetDuration(), 4.0);
    EXPECT_DOUBLE_EQ(work->GetNextSegment()->GetDuration(), 3.0);
    EXPECT_DOUBLE_EQ(work->GetNextSegment()->GetStartDay(), 13.0);
}

TEST_F(SplitDialog, AddModeRefusesACutOutsideTheWork)
{
    const struct
    {
        double day;
        const char *days;
        // Day 2 lies before E0 and day 40 after its end on day 16, so the length is held at 0 and
        // at 7. Both can be shown but not confirmed: 0 leaves the front part no time, 7 the rear
        // part.
        const char *message;
    } cases[] = {{2.0, "0", "前段工作时间不能小于等于0！"}, {40.0, "7", "后段工作时间不能小于等于0！"}};
    for (const auto &c : cases) {
        const NotifyRecorder local;
        OpenAt(c.day);
        EXPECT_EQ(Days(), QLatin1String(c.days)) << c.day;

        PressOk();

        EXPECT_TRUE(dialog->isVisible()) << c.day;
        ASSERT_EQ(local.messages().size(), 1u) << c.day;
        EXPECT_EQ(local.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(local.last().caption, QStringLiteral("警告"));
        EXPECT_EQ(work->GetNextSegment(), nullptr);
        EXPECT_DOUBLE_EQ(work->GetDuration(), 7.0);
    }
}

TEST_F(SplitDialog, TypedDaysStayWithinTheWorkAndTheTimeWithinTheWorkday)
{
    document->SetHoursPerDay(8);
    OpenAt(10);
    Child<QLineEdit>("edtWorkdur")->setText(QStringLiteral("50"));
    EXPECT_EQ(Days(), QStringLiteral("7"));
    EXPECT_EQ(Child<QScrollBar>("fenduanscb")->value(), 7);

    // With 8 hours to a day, 10:00 lies outside the workday and the hour reads 0 afterwards, while
    // 5:00 stands.
    Child<QDateTimeEdit>("dtpFrontDurTime")->setTime(QTime(10, 0));
    EXPECT_EQ(Child<QDateTimeEdit>("dtpFrontDurTime")->time().hour(), 0);
    Child<QDateTimeEdit>("dtpFrontDurTime")->setTime(QTime(5, 0));
    EXPECT_EQ(Child<QDateTimeEdit>("dtpFrontDurTime")->time().hour(), 5);
}

TEST_F(SplitDialog, EditModeJoinsMovesOrSeparatesTheSegments)
{
    // Each row starts from 3 + 4 days on day 9. Joining gives one work of 7 days, moving the cut
    // to 5 gives 5 + 2 with the second from day 14, and separating keeps 3 + 4 but undoes the
    // link.
    const struct
    {
        const char *button;
        int front;
        double firstDuration;
        double secondDuration;
        bool stillSplit;
        bool secondRemains;
    } cases[] = {
        {"hebinrbtn", 3, 7.0, 0.0, false, false},
        {"Fenduanrdb", 5, 5.0, 2.0, true, true},
        {"chaifenrbtn", 3, 3.0, 4.0, false, true},
    };
    for (const auto &c : cases) {
        // OK alters the works, so each row gets a project of its own, and work has to be looked up
        // again in it.
        document = MakeSmallProject(1, 1);
        for (Tedge *each : workbands::Works(*document))
            if (each->GetWorkName() == QStringLiteral("E0"))
                work = each;
        work->SetDuration(7, *document, false);
        OpenOnSplit();
        EXPECT_TRUE(Child<QGroupBox>("editselectbox")->isVisible());
        EXPECT_EQ(Days(), QStringLiteral("3"));
        EXPECT_EQ(Child<QScrollBar>("fenduanscb")->maximum(), 7);
        // Counted after the split, so the second segment is included: joining takes one away,
        // moving and separating leave the number alone.
        const int works = document->GetWorkCount();
        Child<QRadioButton>(c.button)->setChecked(true);
        Child<QScrollBar>("fenduanscb")->setValue(c.front);
        Child<QCheckBox>("chkInfenduantime")->setChecked(true);

        PressOk();

        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.button;
        EXPECT_DOUBLE_EQ(work->GetStartDay(), 9.0) << c.button;
        EXPECT_DOUBLE_EQ(work->GetDuration(), c.firstDuration) << c.button;
        EXPECT_EQ(work->GetNextSegment() != nullptr, c.stillSplit) << c.button;
        EXPECT_EQ(document->GetWorkCount(), c.secondRemains ? works : works - 1) << c.button;
        EXPECT_TRUE(work->IsSegmentDisplaySeparate()) << c.button;
        // After a join the second segment has left the document, so second is not read in that
        // case.
        if (c.stillSplit) {
            EXPECT_DOUBLE_EQ(second->GetDuration(), c.secondDuration) << c.button;
            EXPECT_DOUBLE_EQ(second->GetStartDay(), 9.0 + c.firstDuration) << c.button;
            EXPECT_TRUE(second->IsSegmentDisplaySeparate()) << c.button;
        } else if (c.secondRemains) {
            EXPECT_DOUBLE_EQ(second->GetDuration(), c.secondDuration) << c.button;
            EXPECT_FALSE(second->ContinuesSegment()) << c.button;
        }
    }
    dialog->grab().save(QStringLiteral("/tmp/Tfenduanfm_e.png"));
}

// E0 of 7 days cut at day 3: moving the cut to day 7 would leave the second
// segment no time, so "确定" refuses and both segments stay as they were.
TEST_F(SplitDialog, EditModeRefusesToMoveTheCutToTheEnd)
{
    OpenOnSplit();
    Child<QRadioButton>("Fenduanrdb")->setChecked(true);
    Child<QLineEdit>("edtWorkdur")->setText(QStringLiteral("7"));

    PressOk();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("后段工作时间不能小于等于0！"));
    EXPECT_EQ(work->GetNextSegment(), second);
    EXPECT_DOUBLE_EQ(work->GetDuration(), 3.0);
    EXPECT_DOUBLE_EQ(second->GetDuration(), 4.0);
}

TEST_F(SplitDialog, TheFlagIsSetFromTheSegmentBeforeTheWorkOn)
{
    TPertgraEditServices edits;
    // Two cuts turn E0 into segments of 2, 2 and 3 days. The dialog opens on the middle one, so
    // work lies before the segment being edited, and the flag has to reach it as well as the one
    // after.
    Tedge *middle = work->SplitAt(2, *document, edits);
    ASSERT_NE(middle, nullptr);
    Tedge *last = middle->SplitAt(2, *document, edits);
    ASSERT_NE(last, nullptr);
    document->Refresh();
    dialog = std::make_unique<Tfenduanfm>(nullptr, middle, document.get());
    dialog->show();
    Child<QCheckBox>("chkInfenduantime")->setChecked(true);
    Child<QScrollBar>("fenduanscb")->setValue(1);

    PressOk();

    for (const Tedge *segment : {work, middle, last})
        EXPECT_TRUE(segment->IsSegmentDisplaySeparate());
}

} // namespace
