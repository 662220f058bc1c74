/*
 * Drives the custom resource dialog through its named child widgets and judges the outcome mostly
 * by what the document then stores. The fixture builds the project and opens a dialog over it;
 * Enter fills in the fields and presses okbtn, and Custom reads the resources back out of the
 * document. A successful entry ends the dialog, so a further one goes through Reopen, whose new
 * dialog also knows the resources stored so far. The notices raised on refused input are looked up
 * in messages, and the last test runs the modal entry function instead of the fixture's dialog.
 */
#include "dialogs/resource/Zresourcefm.h"

#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/CusDrawResList.h"
#include "model/ResListdt.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"
#include "platform/Bytes.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The document's custom chart resources, read back the way its file stores them.
TCusDrawResList CustomResourcesOf(const Tpertgra &doc)
{
    ByteWriter out;
    doc.SaveCustomDrawResources(out);
    ByteReader in(out.take());
    // The saved block starts with a 32-bit integer that LoadFromFile does not take, so it is read
    // off first; otherwise the list would be parsed four bytes too early.
    in.readInt32();
    TCusDrawResList list;
    list.LoadFromFile(in);
    return list;
}

// A project of one work over 30 days without rest days; the dialog over it.
class CustomResourceDialog : public ::testing::Test
{
protected:
    CustomResourceDialog()
    {
        Tworkdata record;
        record.duration = 30.0;
        doc.AddWorkOnRow(0, record);
        // Read after the work is added, so that the two ends span its 30 days. The tests give
        // their ranges as offsets from projectStart.
        projectStart = doc.GetStartDate();
        projectFinish = doc.GetFinishDate();
        Reopen();
    }

    void Reopen()
    {
        dialog = std::make_unique<Tzresourcefm>(nullptr, 0, 0, 0, 0, &doc);
        dialog->LoadForm();
    }

    template <typename Control = QLineEdit> Control *control(const char *name) const
    {
        auto *found = dialog->findChild<Control *>(QLatin1String(name));
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // pointer; the streamed name tells which widget was not found.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The range in working-day form, a name, a unit and a daily amount, then "确定".
    void Enter(double from, double to, const QString &name, const QString &daily, const QString &unit = "台班")
    {
        const TPrjCalendar &calendar = doc.GetCalendar();
        control<TLcDateTimeEdit>("ResStartdt")->SetDateTime(calendar.WorkTimeToClock(from));
        control<TLcDateTimeEdit>("ResEnddt")->SetDateTime(calendar.WorkTimeToClock(to));
        // The name goes in before the unit because choosing a listed name fills in that resource's
        // unit; in the other order the unit passed here could be replaced.
        control<QComboBox>("resnamecob")->setEditText(name);
        control<QComboBox>("resdanweicob")->setEditText(unit);
        control("resdanweisledit")->setText(daily);
        control<QPushButton>("okbtn")->click();
    }

    const TCusDrawResList &Custom()
    {
        // Every call reloads the member, so a reference from an earlier Custom or Series call must
        // not be used after the next one.
        custom = CustomResourcesOf(doc);
        return custom;
    }

    const TResListdt &Series(int index) { return Custom()[index].GetSeries(); }

    // Declared before dialog, which holds a pointer to it: members are destroyed in reverse order,
    // so the dialog goes first.
    Tpertgra doc;
    double projectStart = 0.0;
    double projectFinish = 0.0;
    TCusDrawResList custom;
    NotifyRecorder messages;
    std::unique_ptr<Tzresourcefm> dialog;
};

TEST_F(CustomResourceDialog, TheDraggedRangeBecomesAClampedSegmentOfTheDailyAmount)
{
    struct Case
    {
        const char *what;
        double from;
        double to;
        double start;
        double end;
        double quantity;
    };
    // Offsets are days from the project start. The quantity is the daily 2 times the days left
    // after clamping: 2 to 7 gives 5 days and 10, while -10 to 40 is cut to 0 to 30 and gives 60.
    const Case cases[] = {
        {"inside", 2.0, 7.0, 2.0, 7.0, 10.0},
        {"from right to left", 7.0, 2.0, 2.0, 7.0, 10.0},
        {"beyond both ends", -10.0, 40.0, 0.0, 30.0, 60.0},
    };
    for (const Case &c : cases) {
        Reopen();
        const int before = Custom().Count();
        // The count so far is part of the name, so each case makes a new resource, found at index
        // before, instead of adding a segment to an earlier one.
        Enter(projectStart + c.from, projectStart + c.to, QStringLiteral("吊车%1").arg(before), QStringLiteral("2"));
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.what;
        ASSERT_EQ(Custom().Count(), before + 1) << c.what;
        const TResListdt &series = Series(before);
        ASSERT_EQ(series.Count(), 1u);
        const TRecSource_dt &segment = *series.GetSegments().front();
        EXPECT_NEAR(segment.GetStart(), projectStart + c.start, 1e-6) << c.what;
        EXPECT_NEAR(segment.GetEnd(), projectStart + c.end, 1e-6) << c.what;
        EXPECT_NEAR(segment.GetQuantity(), c.quantity, 1e-6) << c.what;
        EXPECT_EQ(segment.GetRecSource().unit, QStringLiteral("台班"));
    }
    // Confirms the 30-day span on which the clamped case relies.
    EXPECT_DOUBLE_EQ(projectFinish, projectStart + 30.0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CustomResourceDialog, AListedNameKeepsItsNumberAndANewNameGetsTheNextOne)
{
    const QString names[] = {"吊车", "泵车", "焊机"};
    for (int i = 0; i < 3; ++i) {
        Reopen();
        Enter(projectStart + i, projectStart + i + 1, names[i], QStringLiteral("1"));
    }
    // A fresh dialog takes its list from the document, so it holds the three resources just
    // entered.
    Reopen();
    ASSERT_EQ(dialog->Resources().size(), 3u);
    EXPECT_EQ(dialog->NumberForName(QStringLiteral("泵车")), QStringLiteral("Z2"));
    // Three numbers are taken, Z1 to Z3, so a name not in the list is offered Z4.
    EXPECT_EQ(dialog->NumberForName(QStringLiteral("塔吊")), QStringLiteral("Z4"));
    // Choosing a listed name shows its number and unit.
    control<QComboBox>("resnamecob")->setEditText(QStringLiteral("泵车"));
    EXPECT_EQ(control<QComboBox>("resnumbercob")->currentText(), QStringLiteral("Z2"));
    EXPECT_FALSE(control<QComboBox>("resnumbercob")->isEnabled());

    // The name is already listed, so the range joins the second resource: still three resources,
    // but index 1 now has the segments 1 to 2 and 10 to 12.
    Enter(projectStart + 10, projectStart + 12, QStringLiteral("泵车"), QStringLiteral("1"));
    EXPECT_EQ(Custom().Count(), 3);
    EXPECT_EQ(Series(1).Count(), 2u);
}

TEST_F(CustomResourceDialog, ARangeOutsideTheProjectAddsNothing)
{
    // Shown here because the last check needs a visible dialog to prove that the refusal left it
    // open.
    dialog->show();
    // The start, -9, is before the end, -3, as entered. The message fits the range after clamping,
    // when both ends fall on the project start and no length is left.
    Enter(projectStart - 9, projectStart - 3, QStringLiteral("吊车"), QStringLiteral("2"));
    EXPECT_EQ(Custom().Count(), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("开始时间需小于结束时间！"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(CustomResourceDialog, TheDailyAmountIsAlwaysANumber)
{
    QLineEdit *daily = control("resdanweisledit");
    // Puts text in the field first, so that clear() is a real change; QLineEdit sends no change
    // signal when the text stays the same.
    daily->setText(QStringLiteral("3"));
    daily->clear();
    EXPECT_EQ(daily->text(), QStringLiteral("0"));
    // The 0 is left selected, so the next typed digit replaces it.
    EXPECT_EQ(daily->selectedText(), QStringLiteral("0"));
    // Emptying the field is corrected silently; checking this here also ties the later message to
    // the letters.
    EXPECT_TRUE(messages.empty());
    daily->setText(QStringLiteral("ab"));
    EXPECT_EQ(daily->text(), QStringLiteral("0"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("请输入一个数字"));
}

TEST_F(CustomResourceDialog, RenamingChangesEverySegmentAndAddsNone)
{
    Enter(projectStart + 1, projectStart + 3, QStringLiteral("吊车"), QStringLiteral("2"));
    Reopen();
    Enter(projectStart + 5, projectStart + 6, QStringLiteral("吊车"), QStringLiteral("4"));
    ASSERT_EQ(Series(0).Count(), 2u);
    Reopen();
    // The old name is chosen first to bring up its number, Z1. The new name is typed afterwards,
    // and the edit button then renames the existing resource, where okbtn would add a segment.
    control<QComboBox>("resnamecob")->setEditText(QStringLiteral("吊车"));
    ASSERT_EQ(control<QComboBox>("resnumbercob")->currentText(), QStringLiteral("Z1"));
    control<QComboBox>("resnamecob")->setEditText(QStringLiteral("汽车吊"));
    control<QComboBox>("resdanweicob")->setEditText(QStringLiteral("台"));
    control<QPushButton>("btnEditRes")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(Custom().Count(), 1);
    ASSERT_EQ(Series(0).Count(), 2u);
    // 2 a day over 2 days and 4 a day over 1 day.
    for (const auto &segment : Series(0).GetSegments()) {
        EXPECT_EQ(segment->GetRecSource().name, QStringLiteral("汽车吊"));
        EXPECT_EQ(segment->GetRecSource().unit, QStringLiteral("台"));
        // Both segments come to 4, as 2 x 2 and 4 x 1, so one check covers them and shows that
        // renaming leaves the amounts alone.
        EXPECT_NEAR(segment->GetQuantity(), 4.0, 1e-6);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CustomResourceDialog, RenamingWithoutANumberIsRefusedAndStillEndsWithOk)
{
    // The project has no resources yet, so this name is not listed and brings up no number.
    control<QComboBox>("resnamecob")->setEditText(QStringLiteral("吊车"));
    control<QPushButton>("btnEditRes")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("资源编号不能为空！"));
    EXPECT_EQ(Custom().Count(), 0);
}

TEST_F(CustomResourceDialog, TheEntryFunctionTellsWhetherTheDialogEndedWithOk)
{
    const struct
    {
        const char *button;
        bool accepted;
    } cases[] = {{"btnEditRes", true}, {"cancalbtn", false}};
    for (const auto &c : cases) {
        // Set up before the call, since RunCustomResourceInput does not return until the modal
        // dialog is closed.
        AnswerNextModal([&c](QWidget *modal) {
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("自定义资源输入"));
            modal->findChild<QComboBox *>(QStringLiteral("resnamecob"))->setEditText(QStringLiteral("吊车"));
            modal->findChild<QPushButton *>(QLatin1String(c.button))->click();
        });
        // With btnEditRes the rename has no number to work on, yet the result is true: it reports
        // how the dialog ended, not that the document changed.
        EXPECT_EQ(RunCustomResourceInput(nullptr, 200, 0, 0, 0, doc), c.accepted) << c.button;
        EXPECT_EQ(Custom().Count(), 0) << c.button;
    }
}

} // namespace
