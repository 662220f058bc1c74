/*
 * Runs three settings dialogs against a loaded sample project and checks what reaches the model
 * after they are confirmed, refused or cancelled. A test puts the model into a known state, opens
 * a form on it, finds the controls by object name, fills them and clicks a button. It then reads
 * the result from the model, from the form's visibility or result, and in places from the recorded
 * messages and the document's modified flag. The annotation and date range tests extend the base
 * fixture, so they also start with a loaded document.
 */
#include "dialogs/settings/FmGanttRow.h"
#include "dialogs/settings/SetBiaoZhufm.h"
#include "dialogs/settings/SetDateRangefm.h"

#include "annotate/BiaoZhu.h"
#include "foundation/widgets/LcDateTimeEdit.h"
#include "model/PertTime_out.h"
#include "model/PrjCalendar.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/DateTime.h"
#include "support/AnswerModal.h"
#include "support/NotifyRecorder.h"
#include "support/SampleProjectFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so tests do not affect each other. Cases looped
// inside one test do share the document, and its state carries over from one case to the next.
class DocumentObjectDialogs : public ::testing::Test
{
protected:
    DocumentObjectDialogs()
    {
        LoadSampleProject(document);
        std::vector<Tedge *> works;
        document.CollectAllEdges(works);
        // front() needs a non-empty vector, so the sample project must contain at least one edge.
        work = works.front();
    }
    template <class Widget> static Widget *child(const QWidget &form, const char *name)
    {
        // The search matches both type and object name. A miss is recorded with EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        Widget *widget = form.findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // QPushButton::click() runs the connected slots before it returns and also works on a form
    // that was not shown.
    static void click(const QWidget &form, const char *name) { child<QPushButton>(form, name)->click(); }
    // Needed before a test checks isVisible(), since a form that was never shown is invisible
    // anyway. A failed ASSERT leaves this helper but not the calling test.
    static void show(QWidget &form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    NotifyRecorder messages;
    Tpertgra document;
    // Keeps the address of document, so it has to be declared after it: members are built in this
    // order and destroyed in reverse.
    TPertHeader header {&document};
    // Borrowed from the document; the fixture does not delete it.
    Tedge *work = nullptr;
};

// Confirming an untouched 7.5 is refused because the shown text is no whole number. An empty text
// closes the form and keeps 7.5, and 30 is stored and marks the document modified. Confirming an
// untouched 30 closes without setting the flag.
TEST_F(DocumentObjectDialogs, RowHeightTakesWholeNumbersOnly)
{
    ASSERT_NE(work, nullptr);
    const struct
    {
        double height;
        const char *typed; // none: the shown text is confirmed unchanged
        bool closes;
        double stored;
        bool modified;
    } cases[] = {
        {7.5, nullptr, false, 7.5, false},
        {7.5, "", true, 7.5, false},
        {7.5, "30", true, 30.0, true},
        {30.0, nullptr, true, 30.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "unchanged");
        work->SetGanttRowHeight(c.height);
        // Cleared after the height is set, so the flag checked below can come from the dialog
        // alone.
        document.SetModified(false);
        // The recorder keeps the messages of earlier cases, so the check compares against this
        // count: one more on a refusal, the same number when the form closes.
        const size_t seen = messages.messages().size();
        TfmGanttRow form(nullptr, work, &document);
        show(form);
        QLineEdit *edit = child<QLineEdit>(form, "edtRowheight");
        EXPECT_EQ(edit->text().toDouble(), c.height);
        if (c.typed)
            edit->setText(QLatin1String(c.typed));
        click(form, "btnOK");
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(messages.messages().size(), seen + (c.closes ? 0 : 1));
        EXPECT_EQ(work->GetGanttRowHeight(), c.stored);
        EXPECT_EQ(document.IsModified(), c.modified);
    }
}

TEST_F(DocumentObjectDialogs, RowHeightCancelKeepsTheHeight)
{
    work->SetGanttRowHeight(12.0);
    TfmGanttRow form(nullptr, work, &document);
    show(form);
    // 40 would be accepted by OK, so the height can stay 12 only because of the cancel.
    child<QLineEdit>(form, "edtRowheight")->setText(QStringLiteral("40"));
    click(form, "btnCancel");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(work->GetGanttRowHeight(), 12.0);
}

class AnnotationDialog : public DocumentObjectDialogs
{
protected:
    AnnotationDialog()
    {
        annotation.SetText(QStringLiteral("旧"));
        // A font colour other than black lets the tests see that the memo shows black regardless
        // and that OK resets the font's colour to 0.
        annotation.GetFont().setColor(0x000000FF);
        annotation.frameWidth = 2.0;
        annotation.frameShown = false;
    }
    TBiaoZhu annotation;
};

TEST_F(AnnotationDialog, StoresTextFontBlackAndTheColoursOfTheButtons)
{
    TfmSetBiaoZhu form(&annotation);
    QPlainTextEdit *memo = child<QPlainTextEdit>(form, "mmotext");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("旧"));
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::black));
    memo->setPlainText(QStringLiteral("新的标注"));
    // The answer has to be in place before the click, because the click is what asks for it. The
    // same holds for the colour answers below.
    AnswerFontDialog([](QFont &font) { font.setPointSize(20); });
    click(form, "btnfontset");
    const struct
    {
        const char *button;
        std::int32_t colour;
    } colours[] = {{"btntextdisplacecl", 0x000000FF}, {"btntextprintcl", 0x0000FF00}, {"btnframedisplacecl", 0x00FF0000},
        {"btnframeprintcl", 0x00808080}};
    // The four colours differ, so a button wired to the wrong field would be noticed.
    for (const auto &c : colours) {
        AnswerColorDialog(c.colour);
        click(form, c.button);
    }
    child<QCheckBox>(form, "chkframe")->setChecked(true);
    child<QLineEdit>(form, "edtframewidth")->setText(QString());
    click(form, "btnok");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(annotation.GetText(), QStringLiteral("新的标注"));
    EXPECT_EQ(annotation.GetFont().size(), 20);
    EXPECT_EQ(annotation.GetFont().color(), 0);
    EXPECT_EQ(annotation.screenTextColor, 0x000000FF);
    EXPECT_EQ(annotation.printTextColor, 0x0000FF00);
    EXPECT_EQ(annotation.screenFrameColor, 0x00FF0000);
    EXPECT_EQ(annotation.printFrameColor, 0x00808080);
    EXPECT_TRUE(annotation.frameShown);
    // An empty width keeps the width.
    EXPECT_EQ(annotation.frameWidth, 2.0);
}

// A refused width holds back everything else too: text, colour and frame flag stay as they were,
// and the form remains open with one message.
TEST_F(AnnotationDialog, AFrameWidthThatIsNoWholeNumberStoresNothing)
{
    const auto before = annotation.Clone();
    TfmSetBiaoZhu form(&annotation);
    show(form);
    child<QPlainTextEdit>(form, "mmotext")->setPlainText(QStringLiteral("变了"));
    AnswerColorDialog(0x00123456);
    click(form, "btntextdisplacecl");
    child<QCheckBox>(form, "chkframe")->setChecked(true);
    child<QLineEdit>(form, "edtframewidth")->setText(QStringLiteral("1.5"));
    click(form, "btnok");
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(annotation.IsEqual(*before));

    // The same form is corrected and confirmed again. The colour picked before the refusal is
    // still held by the dialog and is stored now.
    child<QLineEdit>(form, "edtframewidth")->setText(QStringLiteral("3"));
    click(form, "btnok");
    EXPECT_EQ(annotation.frameWidth, 3.0);
    EXPECT_EQ(annotation.screenTextColor, 0x00123456);
}

TEST_F(AnnotationDialog, CancelStoresNothing)
{
    const auto before = annotation.Clone();
    TfmSetBiaoZhu form(&annotation);
    child<QPlainTextEdit>(form, "mmotext")->setPlainText(QStringLiteral("变了"));
    // 5 is a valid width, so nothing but the cancel keeps it out.
    child<QLineEdit>(form, "edtframewidth")->setText(QStringLiteral("5"));
    click(form, "btncancel");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(annotation.IsEqual(*before));
}

class DateRangeDialog : public DocumentObjectDialogs
{
protected:
    void pick(TfmSetDateRange &form, double first, double last)
    {
        child<TLcDateTimeEdit>(form, "dtpStartpk")->SetDateTime(first);
        child<TLcDateTimeEdit>(form, "dtpEndpk")->SetDateTime(last);
    }
    // Reads the calendar rather than the form, so the checks see what really arrived in the
    // document.
    void range(double &first, double &last) const { document.CalendarRef().GetDateRange(first, last); }
};

// A picked range is widened to whole days and cut to the project. With a project starting at
// 100.0, picks of 101.5 and 103.2 give 101.0 up to the end of day 103. Picking exactly the
// project's ends unsets the range, shown as -1 and -1. The order of the cases matters: "exit"
// expects the range left by "outside", and "show all" starts from the one already unset by
// "project ends".
TEST_F(DateRangeDialog, SetsTheRangeClampedToTheProjectOrUnsetsIt)
{
    const double start = document.GetStartDate();
    const double finish = document.GetFinishDate();
    const TPertTime_out restDays = document.GetRestDays();
    // With no rest days in the sample, the later check that they survive would prove nothing.
    ASSERT_FALSE(restDays.IsEmpty());
    const double endOfDay = document.CalendarRef().DayHourToWorkTime(std::floor(start + 3.2), 24);
    const struct
    {
        const char *name;
        double pickedStart, pickedEnd;
        const char *button;
        double first, last;
        bool modified;
    } cases[] = {
        {"inside", start + 1.5, start + 3.2, "btnSetdtRange", std::floor(start + 1.5), endOfDay, true},
        {"outside", start - 5, finish + 5, "btnSetdtRange", start, finish, true},
        {"exit", start + 1, start + 2, "btnExit", start, finish, false},
        {"project ends", start, finish, "btnSetdtRange", -1.0, -1.0, true},
        {"show all", start + 1, start + 2, "btnShowall", -1.0, -1.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        document.SetModified(false);
        TfmSetDateRange form(nullptr, &header);
        show(form);
        pick(form, c.pickedStart, c.pickedEnd);
        click(form, c.button);
        EXPECT_FALSE(form.isVisible());
        double first = 0, last = 0;
        range(first, last);
        EXPECT_EQ(first, c.first);
        // The end comes from a day and hour conversion and is compared with datetime::same, while
        // the start must match exactly.
        EXPECT_TRUE(datetime::same(last, c.last)) << last << " " << c.last;
        EXPECT_EQ(document.IsModified(), c.modified);
        EXPECT_TRUE(document.GetRestDays().IsEqual(restDays));
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(DateRangeDialog, ShowsTheSetRangeAndRefusesAnEndBeforeTheStart)
{
    const double start = document.GetStartDate();
    // Set on the document directly, so the form has to load these values by itself.
    document.SetDisplayDateRange(start + 2, start + 4);
    TfmSetDateRange form(nullptr, &header);
    show(form);
    EXPECT_EQ(child<TLcDateTimeEdit>(form, "dtpStartpk")->DateTime(), start + 2);
    EXPECT_EQ(child<TLcDateTimeEdit>(form, "dtpEndpk")->DateTime(), start + 4);
    pick(form, start + 6, start + 1);
    click(form, "btnSetdtRange");
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("结束时间要大于开始时间！"));
    EXPECT_EQ(messages.last().caption, QStringLiteral("警告"));
    double first = 0, last = 0;
    range(first, last);
    // The start from before the refusal still stands.
    EXPECT_EQ(first, start + 2);
}

} // namespace
