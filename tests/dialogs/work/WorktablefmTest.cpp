/*
 * Opens the work dialog in its various modes, changes its controls and checks what it shows and
 * what ValidateAndApply does to the plan. The tests share the fixture's document, dialog,
 * controller and recorded messages. A typical test loads the sample plan, opens a mode with a
 * work, a node or gesture points, confirms, and reads the work list, the controller's addedWork or
 * the last message. A true result from ValidateAndApply is no proof of an added work, since a
 * refused milestone returns true as well. The routing tests at the end get their steps and their
 * final check from a table of cases.
 */
#include "WorkDialogFixture.h"

#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/PertInifile.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "gantt/Gantt.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"
#include "support/WordbookFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString Milestone = QStringLiteral("里程碑");

// The mode number passed to open fixes both letter and caption. Modes 0 and 5 both add a work and
// share 'a', 6 adds a child work, 7 edits, and 255 matches none of these, which gives a blank
// letter and the bare caption.
TEST_F(WorkDialog, ModesGiveTheirLettersAndCaptions)
{
    struct Case
    {
        int mode;
        char letter;
        QString caption;
    };
    loadSample();
    Tedge *first = works().front();
    for (const Case &c : {Case {0, 'a', QStringLiteral("工作信息(添加工作)")},
             Case {5, 'a', QStringLiteral("工作信息(添加工作)")}, Case {6, 'c', QStringLiteral("工作信息(添加子工作)")},
             Case {7, 'e', QStringLiteral("工作信息(修改工作)")}, Case {255, ' ', QStringLiteral("工作信息")}}) {
        open(c.mode, first);
        EXPECT_EQ(ctr->GetModeChar(), c.letter) << c.mode;
        EXPECT_EQ(dialog->windowTitle(), c.caption) << c.mode;
    }
}

TEST_F(WorkDialog, AnUnknownKindSelectsNoneAndTheResourcesPageShowsTheName)
{
    loadSample();
    Tedge *edited = works()[3];
    edited->GetWorkData()->SetKindText(QStringLiteral("别的"));
    open(7, edited);
    // The foreign kind text is not added to the list: the box keeps its seven entries and shows no
    // selection.
    EXPECT_EQ(control<QComboBox>("typecob")->count(), 7);
    EXPECT_EQ(control<QComboBox>("typecob")->currentIndex(), -1);

    ctr->nameBox->setText(QStringLiteral("新名称"));
    control<QTabWidget>("workpage")->setCurrentIndex(2);
    EXPECT_EQ(control<QLabel>("lblWorkname")->text(), QStringLiteral("新名称"));
    // Enter presses the default button of a Qt dialog. okbtn gives up that role on the resources
    // page and gets it back on the main page.
    EXPECT_FALSE(control<QPushButton>("okbtn")->isDefault());
    control<QTabWidget>("workpage")->setCurrentIndex(0);
    EXPECT_TRUE(control<QPushButton>("okbtn")->isDefault());
}

// Tests the controller's constructor directly, without opening a dialog. Each case fills in the
// work, node or points by reference and works out the expected values from the document itself, so
// they follow its calendar and scale instead of fixed dates.
TEST_F(WorkDialog, EachModeProposesItsStartAndDuration)
{
    struct Case
    {
        const char *what;
        int mode;
        bool sample;
        // Sets up the controller's arguments and gives the expected start and duration.
        std::function<void(WorkDialog &, Tedge *&, Tvertex *&, TPosition2D &, TPosition2D &, double &, double &)> arrange;
    };
    // Node times and work ends are project days, while the proposals are dates. Both ends of a
    // span go through this same conversion, so their difference is a length in calendar days.
    const auto finishDate = [](Tpertgra &d, double day) { return d.GetCalendar().ProjectDayToDate(day, 2); };
    const std::vector<Case> cases {
        {"double click in an empty plan", 0, false,
            [](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &, TPosition2D &, double &start, double &days) {
                start = t.doc.GetStartDate();
                // Ten days is the proposal wherever the gesture itself gives no length; the same
                // number returns in the cases below.
                days = 10.0;
            }},
        {"drag in an empty plan", 1, false,
            [](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &from, TPosition2D &to, double &start, double &days) {
                from = TPosition2D(100, 40);
                to = TPosition2D(190, 40);
                // In an empty plan the position of the drag does not move the start, which stays
                // at the project's start date. Only the distance between the points counts, as the
                // duration.
                start = t.doc.GetStartDate();
                days = t.doc.GetDaysBetweenX(from, to);
            }},
        {"leftward drag in an empty plan", 1, false,
            [](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &from, TPosition2D &to, double &start, double &days) {
                from = TPosition2D(190, 40);
                to = TPosition2D(100, 40);
                start = t.doc.GetStartDate();
                // The points are swapped for the expected value, because a drag from right to left
                // has to give the same positive length as one from left to right.
                days = t.doc.GetDaysBetweenX(to, from);
            }},
        {"double click on empty space", 0, true,
            [](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &, TPosition2D &end, double &start, double &days) {
                // A double click is described by the last point alone; the first one stays at its
                // default. The date under it loses its time of day.
                end = t.emptyPoint(200.5);
                start = std::trunc(t.doc.GetDateAtPoint(end));
                days = 10.0;
            }},
        {"drag over empty space", 1, true,
            [](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &from, TPosition2D &to, double &start, double &days) {
                from = t.emptyPoint(150.5);
                to = t.emptyPoint(260.5);
                start = std::floor(t.doc.GetDateAtPoint(from));
                // Start is rounded down and finish up, so days touched in part count in full: a
                // drag from 3.7 to 8.2 would run from 3 to 9 and propose 6 days.
                days = std::ceil(t.doc.GetDateAtPoint(to)) - start;
            }},
        {"leftward drag over empty space", 1, true,
            [](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &from, TPosition2D &to, double &start, double &days) {
                from = t.emptyPoint(260.5);
                to = t.emptyPoint(150.5);
                // The end point is now the earlier one, so it supplies the start, and the first
                // point supplies the finish.
                start = std::floor(t.doc.GetDateAtPoint(to));
                days = std::ceil(t.doc.GetDateAtPoint(from)) - start;
            }},
        {"drag from node to node", 1, true,
            [finishDate](WorkDialog &t, Tedge *&, Tvertex *&, TPosition2D &from, TPosition2D &to, double &start,
                double &days) {
                Tvertex *a = t.nodeWith([](const Tvertex &n) { return n.GetTime() > 0.0; });
                // The second node is chosen by its later time, not by its place on the sheet,
                // which keeps the expected duration positive.
                Tvertex *b = t.nodeWith([a](const Tvertex &n) { return n.GetTime() > a->GetTime(); });
                from = a->GetPosition();
                to = b->GetPosition();
                start = finishDate(t.doc, a->GetTime());
                days = finishDate(t.doc, b->GetTime()) - start;
            }},
        {"first third of a milestone", 2, true,
            [finishDate](WorkDialog &t, Tedge *&w, Tvertex *&, TPosition2D &, TPosition2D &, double &start,
                double &days) {
                w = t.works()[1];
                // Modes 2 and 3 use the same work and differ in the end they start from: here the
                // time of its start node, in the next case its finish day.
                start = finishDate(t.doc, w->GetStartVertex()->GetTime());
                days = 10.0;
            }},
        {"last third of a milestone", 3, true,
            [finishDate](WorkDialog &t, Tedge *&w, Tvertex *&, TPosition2D &, TPosition2D &, double &start,
                double &days) {
                w = t.works()[1];
                start = finishDate(t.doc, w->GetFinishDay());
                days = 10.0;
            }},
        {"a node", 5, true,
            [finishDate](WorkDialog &t, Tedge *&, Tvertex *&n, TPosition2D &, TPosition2D &, double &start,
                double &days) {
                n = t.works()[2]->GetEndVertex();
                start = finishDate(t.doc, n->GetTime());
                days = 10.0;
            }},
        {"a child work", 6, true,
            [finishDate](WorkDialog &t, Tedge *&w, Tvertex *&, TPosition2D &, TPosition2D &, double &start,
                double &days) {
                w = t.work(QStringLiteral("基础工程"));
                // A further child is proposed behind the existing subplan: with a start day of 5
                // and a subplan of 12 days it would begin at day 17.
                start = finishDate(t.doc, w->GetStartDay() + w->GetSubplanDuration());
                days = 10.0;
            }},
        {"editing", 7, true,
            [](WorkDialog &t, Tedge *&w, Tvertex *&, TPosition2D &, TPosition2D &, double &start, double &days) {
                w = t.works()[3];
                // Editing proposes the work's own start and duration in place of the default of
                // ten days.
                start = w->GetStartDate(t.doc.GetCalendar());
                days = w->GetDuration();
            }},
        {"a mode of none", 255, true,
            [](WorkDialog &, Tedge *&, Tvertex *&, TPosition2D &, TPosition2D &, double &start, double &days) {
                // With a mode that matches no gesture the start stays at -1, while the duration
                // still has its default of ten.
                start = -1.0;
                days = 10.0;
            }},
    };
    // The empty-plan cases come first; the sample is read once before the others.
    for (const Case &c : cases) {
        if (c.sample && doc.IsEmpty())
            loadSample();
        // Guards the order of the table: a case that needs an empty plan would fail here if it
        // were placed after one that loads the sample.
        ASSERT_EQ(doc.IsEmpty(), !c.sample) << c.what;
        Tedge *w = nullptr;
        Tvertex *n = nullptr;
        TPosition2D from, to;
        double start = 0.0, days = 0.0;
        c.arrange(*this, w, n, from, to, start, days);
        // The constructor takes three points. The first two are both the start of the gesture
        // here, and the third is its end.
        const TWorktablefmCtr proposal(c.mode, &facade, &doc, w, n, from, from, to);
        EXPECT_DOUBLE_EQ(proposal.proposedStart, start) << c.what;
        EXPECT_DOUBLE_EQ(proposal.proposedDuration, days) << c.what;
    }
}

TEST_F(WorkDialog, OnlyEditingOpensTheRememberedPageAndEveryCloseRemembersThePage)
{
    loadSample();
    Tedge *first = works().front();
    open(7, first);
    EXPECT_EQ(control<QTabWidget>("workpage")->currentIndex(), 0) << "no settings file";
    control<QTabWidget>("workpage")->setCurrentIndex(3);
    dialog->reject();
    // No page has the index -1, so reading 3 afterwards shows that the value came from the
    // settings.
    int page = -1;
    TPertInifile::ReadWorktableActivePage(page);
    EXPECT_EQ(page, 3) << "written after cancel";

    open(7, first);
    EXPECT_EQ(control<QTabWidget>("workpage")->currentIndex(), 3);
    dialog->close();
    open(0, nullptr, nullptr, emptyPoint(200), emptyPoint(200), emptyPoint(200));
    // Page 3 is still stored at this moment, yet adding does not use it. Closing the same dialog
    // on page 4 overwrites the stored value all the same.
    EXPECT_EQ(control<QTabWidget>("workpage")->currentIndex(), 0) << "adding opens the main page";
    control<QTabWidget>("workpage")->setCurrentIndex(4);
    dialog->show();
    dialog->close();
    TPertInifile::ReadWorktableActivePage(page);
    EXPECT_EQ(page, 4) << "written after the close box";
}

TEST_F(WorkDialog, MilestonesAreRefusedWhereTheyCannotStand)
{
    struct Case
    {
        const char *what;
        int mode;
        QString message;
    };
    // The empty-plan case has to stay first, because the cases after it load the sample into the
    // same document.
    for (const Case &c : {Case {"empty plan", 0, QStringLiteral("不能在空的计划中添加里程碑！")},
             Case {"end on a node", 1, QStringLiteral("添加里程碑的后节点需悬空！")},
             Case {"on a node", 5, QStringLiteral("添加里程碑的后节点需悬空！")},
             Case {"on a milestone", 4, QStringLiteral("不能添加里程碑！")}}) {
        Tedge *on = nullptr;
        Tvertex *node = nullptr;
        TPosition2D start, end;
        if (c.mode != 0) {
            if (doc.IsEmpty())
                loadSample();
            // A node after the start of the plan. The gesture begins 40 to its left on empty space
            // and ends exactly on it.
            node = nodeWith([](const Tvertex &n) { return n.GetTime() > 0.0; });
            start = emptyPoint(node->GetPosition().x - 40);
            end = node->GetPosition();
        }
        // The end is moved off the node to empty space, so that the refusal can come only from the
        // work underneath and not from an occupied end node.
        if (c.mode == 4) {
            on = works()[1];
            end = emptyPoint(300);
        }
        const std::size_t before = works().size();
        // Mode 5 alone is handed the node. In mode 1 the dialog has to find it from the end point.
        open(c.mode, on, c.mode == 5 ? node : nullptr, start, start, end);
        setKind(Milestone);
        // The refusal is reported by the message and by a missing addedWork, not by the return
        // value, which is true here too.
        EXPECT_TRUE(dialog->ValidateAndApply()) << c.what;
        ASSERT_FALSE(messages.empty()) << c.what;
        EXPECT_EQ(lastText(), c.message) << c.what;
        EXPECT_EQ(lastCaption(), QStringLiteral("警告")) << c.what;
        EXPECT_EQ(works().size(), before) << c.what;
        EXPECT_EQ(ctr->addedWork, nullptr) << c.what;
    }
}

TEST_F(WorkDialog, EditingIntoAMilestoneNeedsAnEndNodeWithOneIncomingWork)
{
    loadSample();
    Tedge *joined = nullptr;
    // Looks for a work whose end node is shared with another incoming work. If there are several,
    // the last one is used.
    for (Tedge *each : works())
        if (each->GetEndVertex()->GetInDegree() > 1)
            joined = each;
    ASSERT_NE(joined, nullptr);
    // Taken before the dialog opens, because a milestone has no length. The check at the end shows
    // that the refused change did not leave a zero behind.
    const double duration = joined->GetDuration();
    open(7, joined);
    setKind(Milestone);
    EXPECT_TRUE(dialog->ValidateAndApply());
    EXPECT_EQ(lastText(), QStringLiteral("里程碑的后节点需悬空！"));
    EXPECT_NE(joined->GetWorkData()->GetKindText(), Milestone);
    EXPECT_DOUBLE_EQ(joined->GetDuration(), duration);
}

TEST_F(WorkDialog, DummiesAndMilestonesLastNoTime)
{
    loadSample();
    for (const QString &kind : {QStringLiteral("虚工作"), Milestone}) {
        open(0, nullptr, nullptr, emptyPoint(200), emptyPoint(200), emptyPoint(200));
        setKind(kind);
        EXPECT_EQ(control("edtWorkdur")->text(), QStringLiteral("0")) << kind.toStdString();
        const TPrjCalendar &calendar = doc.GetCalendar();
        // The finish shows the day the work starts, not the day before.
        EXPECT_DOUBLE_EQ(calendar.ClockToWorkTime(picker("dtpWorkEndDtm")->DateTime()),
            calendar.ClockToWorkTime(picker("dtpWorkSdt")->DateTime()));
        // setText runs the change handler before it returns, so the next line already reads the
        // value that was put back.
        control("edtWorkdur")->setText(QStringLiteral("5"));
        EXPECT_EQ(control("edtWorkdur")->text(), QStringLiteral("0")) << "cannot be raised";
    }
}

// The sample's milestones and dummy works: each finishes on the day it starts.
TEST_F(WorkDialog, AZeroLengthWorkShowsItsStartAsItsFinish)
{
    loadSample();
    int seen = 0;
    for (Tedge *each : works()) {
        // Works inside a subplan have an owner and are left out, as are works with a length.
        if (each->GetDuration() != 0.0 || each->GetOwner() != nullptr)
            continue;
        SCOPED_TRACE(each->GetWorkName().toStdString());
        open(7, each);
        // Whole days are compared; a difference in the time of day is allowed.
        EXPECT_EQ(std::floor(picker("dtpWorkEndDtm")->DateTime()), std::floor(picker("dtpWorkSdt")->DateTime()));
        ++seen;
    }
    // Without this minimum the test would pass even if the loop had skipped every work.
    EXPECT_GE(seen, 4);
}

// The child-work mode paints its main group cream; Tab goes from the start through the
// finish to the quantity and then to the progress group, in every mode.
TEST_F(WorkDialog, TheChildModeIsCreamAndTabsThroughTheFinish)
{
    loadSample();
    for (const int mode : {6, 0}) {
        SCOPED_TRACE(mode);
        open(mode, works().front(), nullptr, emptyPoint(200), emptyPoint(200), emptyPoint(200));
        dialog->show();
        if (mode == 6) {
            EXPECT_EQ(control<QGroupBox>("Workinfgrp")->palette().color(QPalette::Window), QColor(0xFF, 0xFB, 0xF0));
            // The picture is only there to be looked at. No expectation depends on it or on its
            // being written.
            dialog->grab().save(QStringLiteral("/tmp/Tworktablefm_c.png"));
        }
        std::vector<QString> order;
        QWidget *widget = control<QWidget>("edtWorkdur");
        // Qt's focus chain is a ring, so the walk needs limits of its own: it ends after twelve
        // names or 200 steps, whichever comes first.
        for (int step = 0; step < 200 && order.size() < 12; ++step) {
            widget = widget->nextInFocusChain();
            // Keeps what Tab could stop at: a widget that accepts Tab, is enabled and is not
            // hidden within the dialog. Widgets without a name are passed over, since the order is
            // checked by name.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(dialog.get()) && widget->isEnabled()
                && !widget->objectName().isEmpty())
                order.push_back(widget->objectName());
        }
        // Gives the position in the collected order, or the size of the list for a name that is
        // missing. With twelve names a missing one yields 12.
        const auto at = [&order](const char *name) {
            return std::find(order.begin(), order.end(), QLatin1String(name)) - order.begin();
        };
        std::string seen;
        for (const QString &name : order)
            seen += name.toStdString() + " ";
        EXPECT_LT(at("dtpWorkSdt"), at("dtpWorkEndDtm")) << seen;
        EXPECT_LT(at("dtpWorkEndDtm"), at("gcledit")) << seen;
        // Proves that gcledit was really found. Together with the two comparisons above, this
        // means that both pickers were found before it.
        EXPECT_LT(at("gcledit"), std::ptrdiff_t(order.size())) << seen;
        // After the quantity comes the progress group, on its own page.
        auto *quantity = control<QGroupBox>("grpGcl");
        QWidget *next = control("gcledit");
        // Steps forward at least once and goes on until it has left the quantity group and reached
        // something that takes Tab. Visibility is not asked for, because the progress group may
        // lie on a page that is not showing.
        do
            next = next->nextInFocusChain();
        while (quantity->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus));
        EXPECT_TRUE(control<QGroupBox>("grpFinish")->isAncestorOf(next)) << next->objectName().toStdString();
    }
}

TEST_F(WorkDialog, TheFinishSetsTheWorkingDaysAndNeverLiesBeforeTheStart)
{
    // The calendar is copied, changed and handed back through SetCalendar. The dialog is opened
    // afterwards, so that it starts from the new calendar and the rest days.
    TPrjCalendar calendar = doc.CalendarRef();
    calendar.SetStartDate(45292.0); // Monday 1 January 2024
    doc.SetCalendar(calendar);
    TPertTime_out rest;
    // The end of the interval is exclusive: 45296 is Friday, 45297 Saturday, and 45298.0 is the
    // moment Sunday begins.
    rest.Append(Ttimeintval(45296.0, 45298.0)); // Friday and Saturday
    doc.SetRestPeriods(rest);
    open(0);
    const double start = picker("dtpWorkSdt")->DateTime();
    picker("dtpWorkEndDtm")->SetDateTime(start - 2.0);
    EXPECT_EQ(lastText(), QStringLiteral("完成时间不能小于开始时间！"));
    EXPECT_EQ(lastCaption(), QStringLiteral("提示"));
    // The refused finish leaves the duration at the ten days proposed on opening.
    EXPECT_EQ(control("edtWorkdur")->text(), QStringLiteral("10"));

    // Monday to the end of Friday, a rest day: Monday to Thursday are four working days.
    picker("dtpWorkEndDtm")->SetDateTime(45296.5);
    // Working days are 45292 to 45295, which makes four. Noon on 45296 falls on a rest day and
    // adds nothing.
    EXPECT_EQ(control("edtWorkdur")->text(), QStringLiteral("4"));
}

TEST_F(WorkDialog, AnHourBeyondTheWorkingDayBecomesMidnight)
{
    TPrjCalendar calendar = doc.CalendarRef();
    calendar.SetHoursPerDay(8);
    calendar.SetTimeUnit(3);
    doc.SetCalendar(calendar);
    open(0);
    for (const char *name : {"dtpWorkSdt", "dtpDurTime"}) {
        TLcDateTimeEdit *edit = picker(name);
        // Dates are day numbers with the time as a fraction, so 10.0 / 24.0 is ten o'clock. That
        // lies beyond a working day of eight hours, and the picker falls back to hour 0.
        edit->SetDateTime(std::floor(edit->DateTime()) + 10.0 / 24.0);
        EXPECT_EQ(edit->dateTime().time().hour(), 0) << name;
    }
    // A finish at 10:00 counts as the finish at midnight of that day.
    TLcDateTimeEdit *finish = picker("dtpWorkEndDtm");
    // Three days later than the finish shown, which keeps the new finish clear of the start and
    // its refusal.
    const double day = std::floor(finish->DateTime()) + 3.0;
    finish->SetDateTime(day);
    // Days and hours stand in two boxes. Joining their texts compares both at once, so a finish
    // that added two hours would show up.
    const QString atMidnight = control("edtWorkdur")->text() + picker("dtpDurTime")->time().toString();
    finish->SetDateTime(day + 10.0 / 24.0);
    EXPECT_EQ(control("edtWorkdur")->text() + picker("dtpDurTime")->time().toString(), atMidnight);
}

TEST_F(WorkDialog, TheQuantityBoxTakesOnlyNumbersAndKeepsTheLabourBoxEqual)
{
    open(0);
    QLineEdit *quantity = control("gcledit");
    quantity->setText(QStringLiteral("12"));
    // After setText the cursor stands at the end, so the insertion aims at "12abc". Once the box
    // has been left it holds "12" again, and the labour box agrees.
    quantity->insert(QStringLiteral("abc"));
    dialog->gcleditExit(quantity);
    EXPECT_EQ(lastText(), QStringLiteral("工程量请输入数字！"));
    EXPECT_EQ(lastCaption(), QStringLiteral("警告"));
    EXPECT_EQ(quantity->text(), QStringLiteral("12"));
    EXPECT_EQ(control("edtGclSetLdl")->text(), QStringLiteral("12"));

    // An empty box is not an error: leaving it gives "0" in both boxes, not a message.
    quantity->clear();
    dialog->gcleditExit(quantity);
    EXPECT_EQ(quantity->text(), QStringLiteral("0"));
    EXPECT_EQ(control("edtGclSetLdl")->text(), QStringLiteral("0"));
}

TEST_F(WorkDialog, OkNeedsADurationAndNumbers)
{
    loadSample();
    const std::size_t before = works().size();
    open(0, nullptr, nullptr, emptyPoint(200), emptyPoint(200), emptyPoint(200));
    {
        // Emptied without its change handler, which would put "0" back.
        const QSignalBlocker quiet(control("edtWorkdur"));
        control("edtWorkdur")->clear();
    }
    // Unlike a refused milestone, a missing duration makes the call return false.
    EXPECT_FALSE(dialog->ValidateAndApply());
    EXPECT_EQ(lastText(), QStringLiteral("持续时间不能为空！"));
    EXPECT_EQ(lastCaption(), QStringLiteral("警告"));

    // The duration is mended first so that the check can get as far as the progress box, whose
    // text is now the wrong one.
    control("edtWorkdur")->setText(QStringLiteral("3"));
    control("edtfinishbili")->setText(QStringLiteral("x1"));
    EXPECT_FALSE(dialog->ValidateAndApply());
    EXPECT_EQ(lastText(), QStringLiteral("请输入 -1 到 100 之间的数字！"));
    EXPECT_EQ(works().size(), before) << "nothing added";

    // A lone blank counts as zero in both boxes and is replaced by "0", whereas "x1" was refused
    // above.
    control("edtfinishbili")->setText(QStringLiteral(" "));
    control("gcledit")->setText(QStringLiteral(" "));
    EXPECT_TRUE(dialog->ValidateAndApply());
    EXPECT_EQ(control("gcledit")->text(), QStringLiteral("0"));
    EXPECT_EQ(control("edtfinishbili")->text(), QStringLiteral("0"));
    ASSERT_NE(ctr->addedWork, nullptr);
    EXPECT_EQ(works().size(), before + 1);
    EXPECT_DOUBLE_EQ(ctr->addedWork->GetDuration(), 3.0);
    EXPECT_TRUE(doc.IsModified());
}

// Typed into the boxes and confirmed with "确定": a negative quantity or output is
// refused with its range and the box takes the focus; the exponent forms the program
// writes for very small and very large numbers are taken.
TEST_F(WorkDialog, OkRefusesNumbersOutsideTheirRangeAndTakesTheProgramsOwnForms)
{
    loadSample();
    // A null message marks input that must be accepted. 1E-5 lies between 0 and 1E15 and passes;
    // 1.25E20 is written in a valid form but is above the limit, and 30 is above the 24 of its own
    // box.
    const struct
    {
        const char *box;
        const char *typed;
        const char *message;
    } cases[] = {
        {"gcledit", "-5", "请输入 0 到 1E15 之间的数字！"},
        {"edtCapacityCount", "-3", "请输入 0 到 1E15 之间的数字！"},
        {"edtBanshu", "30", "请输入 0 到 24 之间的数字！"},
        {"edtCapacityCount", "1E-5", nullptr},
        {"gcledit", "1.25E20", "请输入 0 到 1E15 之间的数字！"},
        {"gcledit", "123456789.125", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        // Counted anew for each case, because the accepted ones add a work to the same plan.
        const std::size_t before = works().size();
        open(0, nullptr, nullptr, emptyPoint(200), emptyPoint(200), emptyPoint(200));
        dialog->show();
        control("edtWorkdur")->setText(QStringLiteral("3"));
        QLineEdit *box = control(c.box);
        box->setText(QString::fromLatin1(c.typed));
        // Leaving the box keeps what was typed.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &leave);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        // Messages pile up over the cases. An accepted number must leave this count unchanged,
        // since earlier refusals are still in the list.
        const std::size_t shown = messages.messages().size();
        control<QPushButton>("okbtn")->click();
        if (c.message) {
            EXPECT_EQ(lastText(), QString::fromUtf8(c.message));
            EXPECT_EQ(lastCaption(), QStringLiteral("警告"));
            // Asks the dialog for its own focus widget, which Qt keeps even when the window is not
            // the active one.
            EXPECT_EQ(dialog->focusWidget(), box);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the text stays to be mended";
            EXPECT_EQ(works().size(), before);
        } else {
            EXPECT_EQ(messages.messages().size(), shown) << lastText().toStdString();
            EXPECT_EQ(works().size(), before + 1);
        }
    }
}

TEST_F(WorkDialog, ADurationChangeOfAWorkWithASubplanIsNotedAndTheRestApplied)
{
    loadSample();
    Tedge *planned = work(QStringLiteral("基础工程"));
    ASSERT_NE(planned->GetSubplan(), nullptr);
    open(7, planned);
    ctr->nameBox->setText(QStringLiteral("基础工程甲"));
    // Three days more than now, so that the duration really differs and the notice is due.
    control("edtWorkdur")->setText(QString::number(int(planned->GetDuration()) + 3));
    EXPECT_TRUE(dialog->ValidateAndApply());
    ASSERT_FALSE(messages.empty());
    // Reads the first message, not the last, so a later one would not disturb the check. The
    // changed name below shows that the notice did not stop the rest of the edit.
    EXPECT_EQ(messages.messages().front().text, QStringLiteral("该工作包含子工作，需修改子工作才能改变持续时间！"));
    EXPECT_EQ(messages.messages().front().caption, QStringLiteral("提示"));
    EXPECT_EQ(planned->GetWorkName(), QStringLiteral("基础工程甲"));
}

TEST_F(WorkDialog, OnlyAWorkWithoutRestDaysKeepsTheOffsetOfItsStart)
{
    TPrjCalendar calendar = doc.CalendarRef();
    calendar.SetStartDate(45292.0);
    doc.SetCalendar(calendar);
    TPertTime_out rest;
    rest.Append(Ttimeintval(45294.0, 45296.0));
    doc.SetRestPeriods(rest);
    open(0);
    // A start inside the rest period: the work's start day begins after it.
    const double startClock = 45294.5;
    picker("dtpWorkSdt")->SetDateTime(startClock);
    const TPrjCalendar &withRest = doc.GetCalendar();
    // The offset is the typed clock time minus the date on which its project day begins. If that
    // day begins at 45296.0, right after the rest, 45294.5 gives -1.5.
    const double offset = startClock - withRest.ProjectDayToDate(withRest.DateToProjectDay(startClock), 1);
    // A zero offset would make both cases of the loop expect the same value and prove nothing.
    ASSERT_NE(offset, 0.0);
    for (const bool noRestDays : {false, true}) {
        Tworkdata record;
        // The flag is set on the record before the call, because ReadWorkData depends on it: the
        // same start in the dialog gives the offset with it and 0 without it.
        record.noRestDays = noRestDays;
        dialog->ReadWorkData(record, withRest);
        EXPECT_DOUBLE_EQ(record.Extras().startOffset, noRestDays ? offset : 0.0) << noRestDays;
    }
}

TEST_F(WorkDialog, AnEditKeepsWhatTheOtherPagesHold)
{
    loadSample();
    Tedge *edited = nullptr;
    // Takes a work that has resources, so that comparing the lists means something, and no
    // subplan. The last match is used.
    for (Tedge *each : works())
        if (each->GetWorkData()->GetResList().Count() != 0 && !each->GetSubplan())
            edited = each;
    ASSERT_NE(edited, nullptr) << "a work with resources";
    Tworkdata &record = *edited->GetWorkData();
    // Sets values that this test can recognise afterwards, in fields it does not touch in the
    // dialog.
    record.SetPlaceMode(1);
    record.SetNamePosition(4);
    record.SetFinishRatio(0.4);
    // record refers to the work's own data, which OK writes to, so the comparison needs a copy
    // made before the dialog opens.
    const Tworkdata before(record);
    open(7, edited);
    EXPECT_TRUE(dialog->ValidateAndApply());
    EXPECT_TRUE(record.GetResList() == before.GetResList());
    EXPECT_TRUE(record.GetLaodongLiang().IsEqual(before.GetLaodongLiang()));
    EXPECT_EQ(record.GetPlaceMode(), 1);
    EXPECT_EQ(record.GetNamePosition(), 4);
    EXPECT_DOUBLE_EQ(record.GetFinishRatio(), 0.4);
    EXPECT_DOUBLE_EQ(record.GetQuantity(), before.GetQuantity());
    EXPECT_EQ(record.GetShowDataList().size(), before.GetShowDataList().size());
    EXPECT_DOUBLE_EQ(record.GetActualStart(), before.GetActualStart());
}

// Follows the number of names through both modes: one to begin with, still one after OK in mode 1,
// two after the Shift click, and three after OK in mode 0.
TEST_F(WorkDialog, NamesEnterTheDictionaryByTheAddMode)
{
    const QString table = QStringLiteral("workname");
    WriteWordbook(files.workNames(), table, {{"砌砖墙", "", "m3", 0, 1}});
    // Reads the wordbook file again at each call, so the counts show what was really stored.
    const auto names = [&] {
        std::vector<QString> all;
        for (const TWordbookRow &row : ReadWordbook(files.workNames(), table))
            all.push_back(row.name);
        return all;
    };
    open(0);
    ctr->nameBox->setText(QStringLiteral("砌砖墙"));
    ctr->NameBoxExit(*dialog);
    EXPECT_EQ(control<QComboBox>("gcldwcob")->currentText(), QStringLiteral("m3")) << "the name's unit";

    // In mode 1, OK leaves the dictionary alone and a name gets in through the button beside the
    // name box. Mode 0, set further down, enters the name on OK.
    TPertInifile::WriteWordbookAddMode(1);
    open(0);
    ctr->nameBox->setText(QStringLiteral("抹灰"));
    EXPECT_TRUE(dialog->ValidateAndApply());
    EXPECT_EQ(names().size(), 1u) << "entered by hand only";
    QStringList opened;
    // Takes the place of showing modal windows: it notes the window's name and answers Cancel, so
    // the test does not wait for a user.
    const notify::ModalSink previous = notify::setModalSink([&](const QString &name, const notify::ModalShow &) {
        opened << name;
        return notify::Answer::Cancel;
    });
    // The argument tells whether Shift was held. Without it the dictionary window opens and
    // nothing is added; with it the name is added directly.
    dialog->btnworknameMouseUp(false);
    EXPECT_EQ(opened, QStringList {QStringLiteral("Tfmworkname")});
    EXPECT_EQ(names().size(), 1u);
    dialog->btnworknameMouseUp(true);
    EXPECT_EQ(names().size(), 2u) << "Shift adds it";
    // The sink refers to the local list opened, so it has to be taken out before that list goes
    // out of scope.
    notify::setModalSink(previous);

    TPertInifile::WriteWordbookAddMode(0);
    open(0);
    ctr->nameBox->setText(QStringLiteral("钢筋"));
    EXPECT_TRUE(dialog->ValidateAndApply());
    EXPECT_EQ(names().size(), 3u) << "automatic";
}

TEST_F(WorkDialog, ADictionaryThatCannotBeWrittenDoesNotStopTheWork)
{
    // The folder may not exist yet, and QFile does not create one when it opens a file for
    // writing.
    QDir().mkpath(QFileInfo(files.workNames()).absolutePath());
    QFile damaged(files.workNames());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database at all, just some bytes that no reader takes for one");
    // Closing writes the buffered bytes out, so the dialog finds the damaged content in the file.
    damaged.close();
    open(0);
    ctr->nameBox->setText(QStringLiteral("抹灰"));
    EXPECT_TRUE(dialog->ValidateAndApply());
    // The name could not be entered, but the work itself is in the plan.
    EXPECT_NE(ctr->addedWork, nullptr);
}

// Where an added work goes, by what lies under the gesture's points.
struct RoutingCase
{
    const char *what;
    // Opens the dialog; returns a check of the added work.
    std::function<std::function<void(Tedge *)>(WorkDialog &)> arrange;
};

// GoogleTest finds this overload by the type of the parameter and prints the case's description
// with a failure, where it would otherwise print raw bytes.
void PrintTo(const RoutingCase &c, std::ostream *out)
{
    *out << c.what;
}

// Joins the dialog fixture with a routing case as its parameter. The empty TestBody fills in the
// pure virtual function of ::testing::Test, and TEST_P overrides it in the class it generates.
class WorkDialogRouting : public WorkDialog, public ::testing::WithParamInterface<RoutingCase>
{
    void TestBody() override { }
};

// A point on the work's line at `fraction` of the way from its start node.
TPosition2D AlongWork(const Tedge &w, double fraction)
{
    const TPosition2D a = w.GetStartVertex()->GetPosition();
    const TPosition2D b = w.GetEndVertex()->GetPosition();
    // Straight interpolation: between x 100 and x 200 a fraction of 0.1 gives 110. Both
    // coordinates are treated alike, so sloping works are covered too.
    return TPosition2D(a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction);
}

// A plain work whose nodes lie on one row far enough apart to have three parts.
Tedge *LongFlatWork(WorkDialog &t)
{
    for (Tedge *w : t.works()) {
        const TPosition2D a = w->GetStartVertex()->GetPosition();
        const TPosition2D b = w->GetEndVertex()->GetPosition();
        // The rows must match exactly and the nodes lie more than 60 apart, so that 0.1, 0.5 and
        // 0.9 of the way fall into different parts of the line. The first such work is taken.
        if (a.y == b.y && b.x - a.x > 60 && w->IsPlainKind())
            return w;
    }
    ADD_FAILURE() << "no long flat work";
    return nullptr;
}

// Builds a case for a double click on a part of a work. part is the letter the hit test must give
// at that fraction. expected tells where the new work belongs: 0 before the clicked one, 1 beside
// it between the same nodes, 2 after it.
RoutingCase OnMilestone(const char *what, int mode, double fraction, char part, int expected)
{
    return {what, [=](WorkDialog &t) -> std::function<void(Tedge *)> {
                t.loadSample();
                Tedge *w = LongFlatWork(t);
                const TPosition2D end = AlongWork(*w, fraction);
                // Confirms first that the whole-number point under the click lies in the intended
                // part; otherwise the mode and the point would not fit together.
                EXPECT_EQ(w->HitTestArrow(TPosition2D(std::trunc(end.x), std::trunc(end.y)), t.doc), part);
                // Both nodes are remembered before anything is added, and the "beside" check
                // compares with them. The "before" and "after" checks ask the work for its nodes
                // afterwards, so they also hold if adding gives it a different one.
                Tvertex *from = w->GetStartVertex();
                Tvertex *to = w->GetEndVertex();
                t.open(mode, w, nullptr, end, end, end);
                return [=](Tedge *added) {
                    if (expected == 0) {
                        EXPECT_EQ(added->GetEndVertex(), w->GetStartVertex()) << "before";
                    }
                    if (expected == 1) {
                        EXPECT_TRUE(added->GetStartVertex() == from && added->GetEndVertex() == to) << "beside";
                    }
                    if (expected == 2) {
                        EXPECT_EQ(added->GetStartVertex(), w->GetEndVertex()) << "after";
                    }
                };
            }};
}

// A drag between two nodes of one work, or from empty space beside them.
RoutingCase Drag(const char *what, bool fromNode, bool toNode, bool leftwards)
{
    // Each flag says whether that end of the drag lies on a node of the work or 30 outside it on
    // empty space. leftwards replaces both points, and its check returns before the flags are
    // used.
    return {what, [=](WorkDialog &t) -> std::function<void(Tedge *)> {
                t.loadSample();
                Tedge *w = LongFlatWork(t);
                Tvertex *a = w->GetStartVertex();
                Tvertex *b = w->GetEndVertex();
                TPosition2D start = fromNode ? a->GetPosition() : t.emptyPoint(a->GetPosition().x - 30);
                TPosition2D end = toNode ? b->GetPosition() : t.emptyPoint(b->GetPosition().x + 30);
                if (leftwards) {
                    // From empty space right of the end node back onto it.
                    start = t.emptyPoint(b->GetPosition().x + 60);
                    end = b->GetPosition();
                }
                // Notes the nodes that exist before the work is added. The returned check holds
                // its own copy and can tell a reused node from a new one.
                const std::vector<Tvertex *> nodes = [&] {
                    std::vector<Tvertex *> all;
                    for (const auto &n : t.doc.GetVertices())
                        all.push_back(n.get());
                    return all;
                }();
                t.open(1, nullptr, nullptr, start, start, end);
                return [=](Tedge *added) {
                    const bool oldStart = std::count(nodes.begin(), nodes.end(), added->GetStartVertex()) > 0;
                    const bool oldEnd = std::count(nodes.begin(), nodes.end(), added->GetEndVertex()) > 0;
                    if (leftwards) {
                        // A work runs from left to right whatever the direction of the drag, so
                        // the node reached last becomes its start, and its end, lying to the
                        // right, is a new node.
                        EXPECT_EQ(added->GetStartVertex(), b) << "from the node the drag ended on";
                        EXPECT_FALSE(oldEnd);
                        return;
                    }
                    EXPECT_EQ(oldStart, fromNode);
                    EXPECT_EQ(oldEnd, toNode);
                    if (fromNode) {
                        EXPECT_EQ(added->GetStartVertex(), a);
                    }
                    if (toNode) {
                        EXPECT_EQ(added->GetEndVertex(), b);
                    }
                };
            }};
}

TEST_P(WorkDialogRouting, AddsTheWorkWhereTheGestureWas)
{
    // arrange has to run first: it fills the plan and opens the dialog. The works are counted
    // after that, or loading the sample would be taken for added works, and the returned check
    // waits until the new work exists.
    const std::function<void(Tedge *)> check = GetParam().arrange(*this);
    const std::size_t before = works().size();
    ASSERT_TRUE(dialog->ValidateAndApply()) << lastText().toStdString();
    ASSERT_NE(ctr->addedWork, nullptr);
    EXPECT_EQ(works().size(), before + 1);
    check(ctr->addedWork);
}

// Building this list touches no document; the functions in it run later, inside the test that
// receives them. The names are made from the index because GoogleTest allows only letters, digits
// and underscores there, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(Gestures, WorkDialogRouting,
    ::testing::Values(
        RoutingCase {"an empty plan",
            [](WorkDialog &t) -> std::function<void(Tedge *)> {
                t.doc.SetViewMode(TViewMode::TimeScaledNetwork);
                t.open(0, nullptr, nullptr, TPosition2D(80, 40), TPosition2D(80, 40), TPosition2D(80, 40));
                // The first work of a plan brings both of its nodes, hence two. Holding t by
                // reference is fine here, since the check runs while the fixture still exists.
                return [&t](Tedge *) { EXPECT_EQ(t.doc.GetVertices().size(), 2u); };
            }},
        RoutingCase {"the Gantt view puts it after the row under the start point",
            [](WorkDialog &t) -> std::function<void(Tedge *)> {
                t.loadSample(0);
                const Tgantt &gantt = t.doc.GetGantt();
                // A point just inside the chart's body, 5 to the right and 30 down from its
                // origin. The row found there is the one the new work has to follow.
                const TPosition2D point(gantt.GetBodyOrigin().x + 5, gantt.GetBodyOrigin().y + 30);
                Tedge *row = gantt.GetRowWork(gantt.GetRowIndexAtPoint(t.doc, point));
                EXPECT_NE(row, nullptr);
                t.open(0, nullptr, nullptr, point, point, point);
                // The row's number is read after the adding, so the check is about the two being
                // neighbours and not about a fixed number.
                return [row](Tedge *added) { EXPECT_EQ(added->GetOrderNo(), row->GetOrderNo() + 1); };
            }},
        RoutingCase {"a node",
            [](WorkDialog &t) -> std::function<void(Tedge *)> {
                t.loadSample();
                Tvertex *node = LongFlatWork(t)->GetStartVertex();
                // The node is passed along with its own position for all three points, and the new
                // work must start from this same node and not from a new one at that place.
                t.open(5, nullptr, node, node->GetPosition(), node->GetPosition(), node->GetPosition());
                return [node](Tedge *added) { EXPECT_EQ(added->GetStartVertex(), node); };
            }},
        OnMilestone("the first third of a milestone", 2, 0.1, 'f', 0),
        OnMilestone("the middle of a milestone", 4, 0.5, 'm', 1),
        OnMilestone("the last third of a milestone", 3, 0.9, 'b', 2),
        Drag("node to node", true, true, false), Drag("from a node", true, false, false),
        Drag("to a node", false, true, false), Drag("empty space", false, false, false),
        Drag("leftwards onto a node", false, true, true)),
    [](const ::testing::TestParamInfo<RoutingCase> &info) { return "case" + std::to_string(info.index); });

} // namespace
