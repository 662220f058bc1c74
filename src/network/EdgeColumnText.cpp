// The text a work shows in each table column, on the planned line and on the
// actual line of a two-line row, and the values a spreadsheet column stores back.
#include "foundation/LcNumbers.h"
#include "model/GanttShowData.h"
#include "model/PrjCalendar.h"
#include "model/RecSource.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/FloatText.h"

#include <algorithm>

namespace {

// A date on the working hours as the table shows it.
QString StartText(const TPrjCalendar &calendar, double date)
{
    return calendar.FormatDate(calendar.WorkTimeToClock(date));
}

// The end of a working time: midnight becomes the day before.
QString EndText(const TPrjCalendar &calendar, double date)
{
    return calendar.FormatDate(calendar.WorkTimeToFinishClock(date));
}

// A finish on the same date as its start reads like a start; any other reads as
// the end of its working time.
QString FinishText(const TPrjCalendar &calendar, double start, double finish)
{
    // Without this test, a work starting and finishing at the same midnight would show a finish
    // one day before its start, because EndText moves midnight back a day.
    if (datetime::same(finish, start))
        return StartText(calendar, finish);
    return EndText(calendar, finish);
}

} // namespace

// The in-degree test keeps a zero-length work at the head of the network reading as a start, since
// no work finishes at its node. A missing start node counts the same way.
bool Tedge::MarksEndOfWorks() const
{
    // A milestone or dummy work after works reads as the day they finish, as the
    // project's finish does.
    return GetDuration() < datetime::OneMillisecond && m_startVertex && m_startVertex->GetInDegree() > 0;
}

// The column kind alone selects the text. Only kinds 5, 6, 7 and 15 look at actualLine, so the
// other columns give the same text on both lines of a row.
QString Tedge::GetColumnText(const TGanttShowData &column, bool actualLine, const TPrjCalendar &calendar) const
{
    const Tworkdata *data = m_workData.get();
    // This one test covers every case below, which is why they dereference data without checking.
    // A work with no data shows nothing even in columns that would not read it.
    if (!data)
        return QString();
    const auto number = [](double value) { return FormatNumber(value, 20, 2, false); };
    // A lambda rather than a value, so that the actual duration is worked out only for the columns
    // that ask for it.
    const auto actualDuration = [&] { return GetShownActualDuration(calendar); };
    switch (column.kind) {
    case 0:
        return QString::number(data->Extras().groupNumber);
    case 1:
        return GetGroupText();
    case 2:
        return QString::number(GetOrderNo());
    case 3:
        return GetWorkName();
    case 4: {
        const QString text = number(data->GetQuantity());
        // The test is on the formatted text, so a quantity too small to show also leaves the cell
        // blank, along with its unit. Otherwise a text of 12 with unit t gives 12(t).
        if (text == QStringLiteral("0"))
            return QString();
        if (data->GetQuantityUnit().isEmpty())
            return text;
        return text + QStringLiteral("(") + data->GetQuantityUnit() + QStringLiteral(")");
    }
    case 5:
        if (!actualLine)
            return calendar.FormatDuration(GetShownDuration(calendar, false));
        // An actual duration of zero blanks the cell. Kinds 6 and 7 make the same test, so
        // duration, start and finish on the actual line appear or vanish together.
        if (SameDouble(actualDuration(), 0.0, 8))
            return QString();
        return calendar.FormatDuration(actualDuration());
    case 6:
        // Kind 7 does the same with the same start date, so such a work shows one date in both
        // columns. A milestone at the midnight that opens 6 May, after other works, reads 5 May in
        // each.
        if (!actualLine && MarksEndOfWorks())
            return EndText(calendar, GetShownStartDate(calendar));
        if (!actualLine)
            return StartText(calendar, GetShownStartDate(calendar));
        if (SameDouble(actualDuration(), 0.0, 8))
            return QString();
        return StartText(calendar, GetShownActualStartDate(calendar));
    case 7:
        if (!actualLine && MarksEndOfWorks())
            return EndText(calendar, GetShownStartDate(calendar));
        if (!actualLine)
            return FinishText(calendar, GetShownStartDate(calendar), GetShownFinishDate(calendar));
        if (SameDouble(actualDuration(), 0.0, 8))
            return QString();
        return FinishText(calendar, GetShownActualStartDate(calendar), GetShownActualFinishDate(calendar));
    case 8:
        return calendar.FormatDate(GetEarliestStartDate(calendar));
    case 9:
        return calendar.FormatDate(GetLatestStartDate(calendar));
    case 10:
        return calendar.FormatDate(GetEarliestFinishDate(calendar));
    case 11:
        return calendar.FormatDate(GetLatestFinishDate(calendar));
    case 12:
        return FormatNumber(GetTotalFloat(), 4, 2, false);
    case 13:
        return FormatNumber(GetFreeFloat(), 4, 2, false);
    case 14:
        // The ratio covers the later segments of the chain as well and is already held between 0
        // and 1, so the cell stays within 0% and 100%.
        return FormatNumber(GetShownFinishRatio(calendar, true) * 100.0, 4, 2, false) + QStringLiteral("%");
    case 15:
        return actualLine ? QStringLiteral("实际") : QStringLiteral("计划");
    case 16:
        return number(data->Extras().laodongLiang.GetDaysPerUnit());
    case 17:
        return number(data->Extras().laodongLiang.labourQuantity);
    case 18:
        return number(data->Extras().laodongLiang.unitsPerShift);
    case 19:
        return number(data->Extras().laodongLiang.shifts);
    case 20:
        return data->GetResourceListText();
    case 22:
        return FloatToStr(data->Extras().gclCal.GetCompletedQuantity());
    case 24:
        return number(data->Extras().laodongLiang.GetUnitsPerDay());
    case 25:
        return calendar.FormatDuration(GetShownDuration(calendar, true));
    case 27:
        return GetFullName();
    case 28:
        return QString::number(data->Extras().priority);
    // A delivery date in 1970 or earlier is not shown.
    case 29:
        if (datetime::decode(data->Extras().deliveryDate).year > 1970)
            return calendar.FormatDate(data->Extras().deliveryDate);
        return QString();
    case 30:
        // The difference is not clamped: with 12 completed out of 10 the column shows -2.
        return FloatToStr(data->GetQuantity() - data->Extras().gclCal.GetCompletedQuantity());
    case -1:
        return GetCustomInfoText(column);
    case -2:
    case -3:
    case -4:
    case -5: {
        // The category is part of the key the amount is looked up by, so kinds -4 and -5 address
        // different entries from -2 and -3 even for the same index and resource name.
        const QString category = column.kind <= -4 ? QStringLiteral("工时") : QString();
        const TRecSource key(QString::number(column.index), column.GetResourceName(), category);
        const double amount = data->GetResourceAmount(key, column.kind, calendar);
        return amount > 0.0 ? FormatNumber(amount, 6, 2, false) : QString();
    }
    default:
        // 21, 23, 26, 31 and unknown kinds: the table writes them itself or shows nothing.
        return QString();
    }
}

QString Tedge::GetNumberedColumnText(
    const TGanttShowData &column, const QString &prefix, bool actualLine, const TPrjCalendar &calendar) const
{
    const QString text = GetColumnText(column, actualLine, calendar);
    // Only the order number takes the prefix: prefix 3 and order number 2 give 3.2. An empty
    // prefix leaves the number as it is.
    if (column.kind == 2 && !prefix.isEmpty())
        return prefix + QStringLiteral(".") + text;
    return text;
}

QString Tedge::GetCustomInfoText(const TGanttShowData &column) const
{
    if (!m_workData)
        return QString();
    return m_workData->GetShowData(column.index).GetText();
}

// The finished share of the duration that the calendar's date range lets show, from 0 to 1. With
// wholeChain the remaining durations of the later segments are added to this work's own.
double Tedge::GetShownFinishRatio(const TPrjCalendar &calendar, bool wholeChain) const
{
    if (!m_workData)
        return 0.0;
    double remaining = m_workData->GetRemainingDuration();
    if (wholeChain) {
        // The list is expected to begin with this work, whose remaining duration is already in the
        // sum. The loop therefore starts at the second entry, and the list must not be empty.
        const std::vector<const Tedge *> chain = GetSegmentsFromHere();
        for (auto segment = chain.begin() + 1; segment != chain.end(); ++segment)
            if ((*segment)->m_workData)
                remaining += (*segment)->m_workData->GetRemainingDuration();
    }
    const double finish = GetChainFinishDay(true);
    // With no date range set, end stays equal to finish and nothing is taken off the remaining
    // duration below.
    double end = finish;
    if (!calendar.IsDateRangeUnset()) {
        double rangeStart = 0.0;
        double rangeEnd = 0.0;
        calendar.GetDateRange(rangeStart, rangeEnd);
        end = calendar.DateToDay(rangeEnd, false);
    }
    // Remaining days past the end of the range are left out. With 6 days remaining, a finish on
    // day 20 and a range ending on day 16, 2 remain in view; of 8 shown days that gives (8 - 2) /
    // 8 = 0.75.
    const double shownRemaining = remaining - (finish - end);
    const double shown = GetShownDuration(calendar, false);
    // Guards the division below.
    if (SameDouble(shown, 0.0, 8))
        return 0.0;
    // When more days are cut off than remain, the quotient passes 1: 3 remaining less 4 cut off
    // gives (8 + 1) / 8 = 1.125, which is held to 1.
    const double ratio = std::min((shown - shownRemaining) / shown, 1.0);
    return ratio > 0.0 ? ratio : 0.0;
}

double Tedge::GetQuantityWithSubplan() const
{
    // Missing work data or a missing sub-plan each count as zero.
    double quantity = m_workData ? m_workData->GetQuantity() : 0.0;
    if (m_subplan)
        quantity += m_subplan->GetTotalQuantity();
    return quantity;
}

void Tedge::SetColumnValue(Tpertgra &document, const TGanttShowData &column)
{
    // The wait comes before the work's data is read or changed, and must stay ahead of both.
    document.WaitForGeometryPass();
    if (!m_workData)
        return;
    const QString text = column.GetText();
    switch (column.kind) {
    case -1:
        m_workData->SetShowData(column);
        break;
    case 4:
        // Text that is not a number is ignored and the stored quantity stays.
        if (IsNumberText(text))
            m_workData->SetQuantity(TextToDoubleDef(text, m_workData->GetQuantity()));
        break;
    case 5:
        if (IsNumberText(text)) {
            const double duration = TextToDoubleDef(text, m_workData->GetDuration());
            // An unchanged value is made to differ first, so the full update still runs.
            if (duration == m_workData->GetDuration())
                m_workData->SetDuration(duration + 1.0);
            // This is the work's own SetDuration, which takes the document, not the plain store in
            // the work data. If 5 is typed over 5, the data briefly holds 6, so this call finds a
            // change to make.
            SetDuration(duration, document, false);
        }
        break;
    // Other columns cannot be edited through here; their text is dropped.
    default:
        break;
    }
}
