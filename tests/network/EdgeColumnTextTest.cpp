/*
 * Checks the text a work shows in the columns of a table, and the way back, where text typed or
 * read for a column is stored in the work. A column is chosen by a kind number, with an index or a
 * text line where the kind needs one. The fixture's work stands alone beside its own calendar,
 * which is enough to read text. The later tests build a TestNetwork, because there the results
 * depend on recalculated times, neighbouring works or a subplan.
 */
#include "NetworkFixture.h"
#include "model/RecSource.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace {

// Takes the kind first, the reverse of the order TGanttShowData takes: Column(-1, 4) is
// TGanttShowData(4, -1).
TGanttShowData Column(int kind, int index = 0)
{
    return TGanttShowData(index, kind);
}

// A work from day 2 for 5 days numbered 5 on a calendar from 1 March 2024.
class EdgeColumnText : public ::testing::Test
{
protected:
    EdgeColumnText()
    {
        calendar.SetStartDate(datetime::encodeDate(2024, 3, 1));
        work.AssignStartDay(2.0);
        work.AssignDuration(5.0);
        work.SetWorkName(QStringLiteral("挖土"));
        work.SetOrderNo(5);
    }

    QString Text(int kind, bool actualLine = false) const
    {
        return work.GetColumnText(Column(kind), actualLine, calendar);
    }

    TPrjCalendar calendar;
    Tedge work;
};

} // namespace

TEST_F(EdgeColumnText, QuantityShowsItsUnitAndNothingForZero)
{
    struct Case
    {
        double quantity;
        QString unit;
        QString text;
    };
    // A whole quantity drops its decimals, while 12.5 is padded to two. The brackets go when the
    // unit is empty, and a quantity of zero shows nothing even with a unit set.
    const Case cases[] = {
        {0.0, QStringLiteral("m3"), QString()},
        {12.5, QStringLiteral("m3"), QStringLiteral("12.50(m3)")},
        {12.0, QStringLiteral("m3"), QStringLiteral("12(m3)")},
        {12.5, QString(), QStringLiteral("12.50")},
    };
    for (const Case &c : cases) {
        work.GetWorkData()->SetQuantity(c.quantity);
        work.GetWorkData()->SetQuantityUnit(c.unit);
        EXPECT_EQ(Text(4), c.text) << c.quantity;
    }
}

TEST_F(EdgeColumnText, ActualLineIsEmptyWithoutActualProgress)
{
    // Kinds 5, 6 and 7 are the duration, start and finish. Kind 15, below, is the label of the
    // line itself, so it has text on the actual line even without progress.
    for (int kind : {5, 6, 7}) {
        EXPECT_FALSE(Text(kind).isEmpty()) << kind;
        EXPECT_TRUE(Text(kind, true).isEmpty()) << kind;
    }
    EXPECT_EQ(Text(15), QStringLiteral("计划"));
    EXPECT_EQ(Text(15, true), QStringLiteral("实际"));
    work.GetWorkData()->SetActualStart(2.0);
    work.GetWorkData()->SetActualDuration(3.0);
    EXPECT_EQ(Text(5, true), calendar.FormatDuration(3.0));
    EXPECT_FALSE(Text(6, true).isEmpty());
    EXPECT_FALSE(Text(7, true).isEmpty());
}

TEST_F(EdgeColumnText, FinishRatioIsLimitedToAHundredPercent)
{
    work.GetWorkData()->SetFinishRatio(0.5);
    EXPECT_EQ(Text(14), QStringLiteral("50%"));
    work.GetWorkData()->SetFinishRatio(1.5);
    EXPECT_EQ(Text(14), QStringLiteral("100%"));
    // A work of no duration reads 0%, although the ratio stored above is still 1.5.
    work.AssignDuration(0.0);
    EXPECT_EQ(Text(14), QStringLiteral("0%"));
}

TEST_F(EdgeColumnText, SimpleAndEmptyKinds)
{
    EXPECT_EQ(Text(3), QStringLiteral("挖土"));
    EXPECT_EQ(Text(2), QStringLiteral("5"));
    // The prefix and the number are joined by a dot. An empty prefix brings no dot, and the name
    // column ignores the prefix.
    EXPECT_EQ(work.GetNumberedColumnText(Column(2), QStringLiteral("3"), false, calendar), QStringLiteral("3.5"));
    EXPECT_EQ(work.GetNumberedColumnText(Column(2), QString(), false, calendar), QStringLiteral("5"));
    EXPECT_EQ(work.GetNumberedColumnText(Column(3), QStringLiteral("3"), false, calendar), QStringLiteral("挖土"));
    for (int kind : {21, 23, 26, 31, 32, -6})
        EXPECT_TRUE(Text(kind).isEmpty()) << kind;
    // The default delivery date of 1970 shows nothing.
    EXPECT_TRUE(Text(29).isEmpty());
    work.GetWorkData()->EditExtras().deliveryDate = datetime::encodeDate(2024, 5, 1);
    EXPECT_EQ(Text(29), calendar.FormatDate(datetime::encodeDate(2024, 5, 1)));
}

TEST_F(EdgeColumnText, CustomAndResourceColumns)
{
    // Custom columns have kind -1 and are found by index: the cell is stored under 4, so asking
    // for 5 gives nothing. Its text lines are joined without a separator.
    TGanttShowData cell(4, -1);
    cell.SetTextLines({QStringLiteral("甲"), QStringLiteral("乙")});
    work.GetWorkData()->SetShowData(cell);
    EXPECT_EQ(work.GetColumnText(Column(-1, 4), false, calendar), QStringLiteral("甲乙"));
    EXPECT_TRUE(work.GetColumnText(Column(-1, 5), false, calendar).isEmpty());

    // Resource columns have kind -2 and are matched by the name in their text. Both columns asked
    // below have index 0, yet only the one naming the stored resource shows a quantity.
    TWorkRes line;
    line.resource = TRecSource(QStringLiteral("钢筋"));
    line.resource.SetQuantity(4.0);
    work.GetWorkData()->EditExtras().resList.Add(line);
    TGanttShowData used(0, -2);
    used.SetTextLines({QStringLiteral("钢筋")});
    EXPECT_EQ(work.GetColumnText(used, false, calendar), QStringLiteral("4"));
    TGanttShowData unused(0, -2);
    unused.SetTextLines({QStringLiteral("水泥")});
    EXPECT_TRUE(work.GetColumnText(unused, false, calendar).isEmpty());
    // A line of quantity zero reads as empty, just as a resource missing from the list does. The
    // list is started afresh so that this line is its only one.
    line.resource.SetQuantity(0.0);
    work.GetWorkData()->EditExtras().resList = TWorkReslist();
    work.GetWorkData()->EditExtras().resList.Add(line);
    EXPECT_TRUE(work.GetColumnText(used, false, calendar).isEmpty());
}

TEST(EdgeColumnValue, StoresColumnsReadFromASpreadsheet)
{
    TestNetwork net;
    Tvertex *a = net.node(0.0);
    Tvertex *b = net.node(5.0);
    Tedge *work = net.work(a, b, 0.0, 5.0);
    net.recalculate();

    TGanttShowData quantity(0, 4);
    quantity.SetText(QStringLiteral("12.5"));
    work->SetColumnValue(net.doc, quantity);
    EXPECT_EQ(work->GetWorkData()->GetQuantity(), 12.5);
    quantity.SetText(QStringLiteral("12,5"));
    work->SetColumnValue(net.doc, quantity);
    EXPECT_EQ(work->GetWorkData()->GetQuantity(), 12.5);

    // An unchanged duration still runs the whole update.
    work->GetWorkData()->earliestStart = 99.0;
    TGanttShowData duration(0, 5);
    duration.SetText(QStringLiteral("5"));
    work->SetColumnValue(net.doc, duration);
    EXPECT_EQ(work->GetDuration(), 5.0);
    // The 99 planted above can only have returned to 0 by computing the times again.
    EXPECT_EQ(work->GetWorkData()->earliestStart, 0.0);
    duration.SetText(QStringLiteral("8"));
    work->SetColumnValue(net.doc, duration);
    EXPECT_EQ(work->GetDuration(), 8.0);
    // The end node follows the longer work: day 0 plus 8 days.
    EXPECT_EQ(b->GetTime(), 8.0);

    // Custom cells are keyed by their index, so storing twice under index 3 leaves one cell with
    // the later text.
    TGanttShowData custom(3, -1);
    custom.SetText(QStringLiteral("一"));
    work->SetColumnValue(net.doc, custom);
    custom.SetText(QStringLiteral("二"));
    work->SetColumnValue(net.doc, custom);
    EXPECT_EQ(work->GetCustomInfoText(TGanttShowData(3, -1)), QStringLiteral("二"));
    EXPECT_EQ(work->GetWorkData()->GetShowDataList().size(), 1u);
}

TEST(EdgeColumnValue, QuantityWithSubplanAddsTheSubplansWorks)
{
    TestNetwork inner;
    Tedge *a = inner.work(inner.node(0), inner.node(2), 0, 2);
    a->GetWorkData()->SetQuantity(3.0);
    Tedge *b = inner.work(inner.node(2), inner.node(4), 2, 2);
    b->GetWorkData()->SetQuantity(4.0);
    Tedge work;
    // The work's own 10 counts alone until a subplan is attached; then the 3 and 4 of the inner
    // works are added, giving 17.
    work.GetWorkData()->SetQuantity(10.0);
    EXPECT_EQ(work.GetQuantityWithSubplan(), 10.0);
    work.ReplaceSubplan(&inner.doc);
    EXPECT_EQ(work.GetQuantityWithSubplan(), 17.0);
}

// s -> A (2 days from 1 March) -> a, with zero-length works at s and at a. The one at a
// marks A's end and reads 2 March, as A's finish and the project's finish do; the one
// at s, with nothing before it, reads as the start it is.
TEST(ZeroLengthWorkColumns, AfterWorksTheyReadAsTheirFinish)
{
    TestNetwork net;
    Tvertex *s = net.node(0);
    Tvertex *a = net.node(2);
    Tvertex *after = net.node(2);
    Tvertex *before = net.node(0);
    Tedge *workA = net.work(s, a, 0, 2, QStringLiteral("A"));
    Tedge *end = net.work(a, after, 2, 0, QStringLiteral("竣工"));
    Tedge *first = net.work(before, s, 0, 0, QStringLiteral("开工"));
    net.recalculate();
    const TPrjCalendar &calendar = net.doc.GetCalendar();
    // A fills 1 and 2 March, so its finish shows the last day worked and not the date of day 2,
    // which is 3 March. The closing work also starts on day 2 and by plain counting would read 3
    // March, a day after the work it closes.
    const struct
    {
        const Tedge *work;
        const char *start, *finish;
    } cases[] = {
        {workA, "2024-03-01", "2024-03-02"},
        {end, "2024-03-02", "2024-03-02"},
        {first, "2024-03-01", "2024-03-01"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.work->GetWorkName().toStdString());
        EXPECT_EQ(c.work->GetColumnText(Column(6), false, calendar), QString::fromLatin1(c.start));
        EXPECT_EQ(c.work->GetColumnText(Column(7), false, calendar), QString::fromLatin1(c.finish));
    }
    EXPECT_EQ(net.doc.GetFinishDateText(), QStringLiteral("2024-03-02"));
}
