/*
 * Reads and changes the group name and number in a work's data, and hands out its Gantt text style
 * and row height. The group setters can descend into the subplan, where each work repeats the same
 * call on its own subplan. A work without data is passed over by the setters, yet its subplan is
 * still visited, except in AssignGroupFromColumn, which stops there.
 */
#include "network/Edge.h"

#include "model/GanttRowStyle.h"
#include "network/Vertex.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"

#include <algorithm>

namespace {

std::vector<Tedge *> PlanWorks(const Tpertgra &plan)
{
    std::vector<Tedge *> works;
    plan.CollectEdges(works);
    return works;
}

} // namespace

QString Tedge::GetGroupText() const
{
    return m_workData ? m_workData->Extras().groupName : QString();
}

void Tedge::RenameGroup(const QString &oldText, const QString &newText, bool recursive)
{
    if (m_workData && m_workData->Extras().groupName == oldText)
        m_workData->EditExtras().groupName = newText;
    if (recursive && m_subplan) {
        for (Tedge *edge : PlanWorks(*m_subplan))
            edge->RenameGroup(oldText, newText, true);
    }
}

bool Tedge::SetGroupOrder(const QString &text, std::int32_t number, bool recursive)
{
    bool matched = false;
    if (m_workData && m_workData->Extras().groupName == text) {
        m_workData->EditExtras().groupNumber = number;
        matched = true;
    }
    if (recursive && m_subplan) {
        for (Tedge *edge : PlanWorks(*m_subplan))
            edge->SetGroupOrder(text, number, true);
        // After a descent the result says nothing about matches, neither here nor below. A caller
        // learns of a match only without recursion or from a work without a subplan.
        return false;
    }
    return matched;
}

void Tedge::SetGroup(std::int32_t number, const QString &text, bool recursive)
{
    if (m_workData) {
        m_workData->EditExtras().groupNumber = number;
        m_workData->EditExtras().groupName = text;
    }
    if (recursive && m_subplan) {
        for (Tedge *edge : PlanWorks(*m_subplan))
            edge->SetGroup(number, text, true);
    }
}

void Tedge::AssignGroupFromColumn(int columnNumber, const std::vector<QString> &texts, bool recursive)
{
    if (!m_workData)
        return;
    const QString value = m_workData->GetShowData(columnNumber).GetText();
    const auto found = std::find(texts.begin(), texts.end(), value);
    if (found == texts.end())
        return;
    // The group number is the position in the list counted from 1, so the second text gives 2;
    // with duplicates the first one counts. Works in the subplan get this same number and do not
    // look up their own column text.
    SetGroup(static_cast<std::int32_t>(found - texts.begin()) + 1, QString(), recursive);
}

void Tedge::GetGanttTextStyle(
    const TGanttRowStyle &rowStyle, TLcFont &font, std::int32_t &valueA, std::int32_t &valueB) const
{
    // A custom style replaces font and both values together; nothing is mixed with the row style.
    if (m_workData && m_workData->HasCustomGanttStyle()) {
        const TGanttgraStyle &own = m_workData->Extras().ganttStyle;
        font = own.font;
        valueA = own.thirdColor;
        valueB = own.fourthValue;
        return;
    }
    font = rowStyle.font;
    valueA = rowStyle.textScreenColor;
    valueB = rowStyle.textPrintColor;
}

void Tedge::ApplyTimeDataShowMode(const TTimeDataShowMode &mode)
{
    GetTimeData().ApplyShowMode(mode);
}

double Tedge::GetGanttRowHeight() const
{
    return m_workData ? m_workData->GetGanttRowHeight() : 25.0;
}

void Tedge::SetGanttRowHeight(double height)
{
    if (m_workData)
        m_workData->SetGanttRowHeight(height);
}
