/*
 * Checks the labour boxes of the work dialog in both directions of use. One button divides the
 * labour by the crew to get a duration, another divides the quantity by the productivity to get
 * the labour, and both refuse values that are not above zero. Further tests follow a work's labour
 * data from its record into the boxes and back, and the defaults that boxes take when left with no
 * number in them. The controls are reached by name through the shared fixture, which also collects
 * the messages shown.
 */
#include "WorkDialogFixture.h"

#include "model/Workdata.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPushButton>

namespace {

// One click on the duration button. A case has either a duration or a message; with a message the
// duration is null and must not be turned into a string.
struct LabourCase
{
    const char *labour;
    const char *perShift;
    const char *shifts;
    QString message; // empty: the duration is shown
    QString caption;
    const char *duration;
};

TEST_F(WorkDialog, LabourAndCrewGiveTheDurationOrTheFirstFault)
{
    const QString warning = QStringLiteral("警告");
    const LabourCase cases[] = {
        {"30", "3", "2", {}, {}, "5"},
        {"x", "y", "z", QStringLiteral("劳动量请输入数字！"), warning, nullptr},
        {"30", "y", "z", QStringLiteral("每班人数请输入数字！"), warning, nullptr},
        {"30", "3", "z", QStringLiteral("班制请输入数字！"), warning, nullptr},
        {"0", "3", "2", QStringLiteral("输入值必须大于0！"), warning, nullptr},
        {"30", "-3", "2", QStringLiteral("输入值必须大于0！"), warning, nullptr},
    };
    for (const LabourCase &each : cases) {
        open(0);
        control("edtLaodongliang")->setText(QLatin1String(each.labour));
        control("edtDanweilaodongsl")->setText(QLatin1String(each.perShift));
        control("edtBanshu")->setText(QLatin1String(each.shifts));
        const double finishBefore = picker("dtpWorkEndDtm")->DateTime();
        // Remembered before the click, so only a message caused by the click itself counts.
        const std::size_t shown = messages.messages().size();
        control<QPushButton>("btnLdlToDur")->click();
        if (each.message.isEmpty()) {
            EXPECT_EQ(messages.messages().size(), shown) << each.labour;
            EXPECT_EQ(control("edtWorkdur")->text(), QLatin1String(each.duration));
            EXPECT_EQ(control("edtLaodongdur")->text(), QLatin1String(each.duration));
            EXPECT_NE(picker("dtpWorkEndDtm")->DateTime(), finishBefore) << "the finish follows";
        } else {
            EXPECT_EQ(lastText(), each.message) << each.labour << each.perShift << each.shifts;
            EXPECT_EQ(lastCaption(), each.caption);
            // A refused calculation leaves the duration at "0", the value it has in a newly opened
            // dialog.
            EXPECT_EQ(control("edtLaodongdur")->text(), QStringLiteral("0"));
        }
    }
}

TEST_F(WorkDialog, TheQuantityOverTheProductivityGivesTheLabour)
{
    struct Case
    {
        const char *quantity;
        const char *capacity;
        const char *labour; // nullptr: refused
    };
    // 100 over 20 in 1 day gives 5. A zero on either side is refused, the zero productivity before
    // it could become a divisor.
    const Case cases[] = {{"100", "20", "5"}, {"0", "20", nullptr}, {"100", "0", nullptr}};
    for (const Case &each : cases) {
        open(0);
        control("gcledit")->setText(QLatin1String(each.quantity));
        // Setting the text does not move the focus, so the handler for leaving the box is called
        // by hand.
        dialog->gcleditExit(control("gcledit"));
        control("edtCapacityCount")->setText(QLatin1String(each.capacity));
        control("edtCapacityTimeday")->setText(QStringLiteral("1"));
        control<QPushButton>("btnGclToLdl")->click();
        if (each.labour) {
            EXPECT_TRUE(messages.empty()) << lastText().toStdString();
            EXPECT_EQ(control("edtLaodongliangOfgcl")->text(), QLatin1String(each.labour));
            // The result goes into the labour box of the duration calculation too, so the two
            // calculations can follow each other.
            EXPECT_EQ(control("edtLaodongliang")->text(), QLatin1String(each.labour));
        } else {
            EXPECT_EQ(lastText(), QStringLiteral("输入值必须大于0！")) << each.quantity << each.capacity;
            EXPECT_EQ(lastCaption(), QStringLiteral("提示"));
        }
    }
}

TEST_F(WorkDialog, TheLabourOfAWorkIsShownAndStoredBack)
{
    loadSample();
    Tedge *edited = works().front();
    // A reference to the work's own record: applying the dialog changes this very object, so the
    // values can be read from it afterwards.
    Tworkdata &record = *edited->GetWorkData();
    TLaodongLiang labour;
    labour.labourQuantity = 42.5;
    labour.unitsPerShift = 6;
    labour.shifts = 2;
    labour.labourUnit = QStringLiteral("台班");
    labour.SetCapacityValues(7.0, 3.0);
    record.SetLaodongLiang(labour);
    open(7, edited);
    EXPECT_EQ(control("edtLaodongliang")->text(), QStringLiteral("42.5"));
    EXPECT_EQ(control("edtLaodongliangOfgcl")->text(), QStringLiteral("42.5"));
    EXPECT_EQ(control("edtDanweilaodongsl")->text(), QStringLiteral("6"));
    EXPECT_EQ(control("edtBanshu")->text(), QStringLiteral("2"));
    EXPECT_EQ(control("edtLaodongLdw")->text(), QStringLiteral("台班"));
    EXPECT_EQ(control("edtCapacityCount")->text(), QStringLiteral("7"));
    EXPECT_EQ(control("edtCapacityTimeday")->text(), QStringLiteral("3"));

    // Only two boxes are changed. The quantity, the unit and the days must come back as they were,
    // which fails if storing starts from an empty labour object.
    control("edtBanshu")->setText(QStringLiteral("3"));
    control("edtCapacityCount")->setText(QStringLiteral("9"));
    EXPECT_TRUE(dialog->ValidateAndApply());
    const TLaodongLiang stored = record.GetLaodongLiang();
    EXPECT_DOUBLE_EQ(stored.shifts, 3.0);
    EXPECT_DOUBLE_EQ(stored.labourQuantity, 42.5);
    EXPECT_DOUBLE_EQ(stored.GetCapacity().quantity, 9.0);
    EXPECT_DOUBLE_EQ(stored.GetCapacity().days, 3.0);
    EXPECT_EQ(stored.labourUnit, QStringLiteral("台班"));
}

TEST_F(WorkDialog, LeftLabourBoxesThatHoldNoNumberTakeTheirDefaults)
{
    open(0);
    // The labour falls back to 0, but the crew and the shifts fall back to 1, since the duration
    // is found by dividing by them.
    const std::pair<const char *, const char *> boxes[]
        = {{"edtLaodongliang", "0"}, {"edtDanweilaodongsl", "1"}, {"edtBanshu", "1"}};
    for (const auto &[name, fallback] : boxes) {
        QLineEdit *box = control(name);
        box->setText(QStringLiteral("abc"));
        // The event is sent straight to the box, so the handling of a lost focus runs without a
        // window that is really active.
        QFocusEvent leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &leave);
        EXPECT_EQ(box->text(), QLatin1String(fallback)) << name;
    }
}

} // namespace
