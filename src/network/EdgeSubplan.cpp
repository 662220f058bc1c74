// The sub-plan of a work and its member works.

#include "network/Edge.h"

#include "model/CellPrefix.h"
#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"

#include <algorithm>
#include <unordered_set>

// Sub-plan.

Tpertgra *Tedge::GetOrCreateSubplan(Tpertgra &document)
{
    // An existing sub-plan is returned as it stands; its calendar and parent are not refreshed
    // here.
    if (m_subplan)
        return m_subplan.get();
    m_subplan = std::make_unique<Tpertgra>();
    m_subplan->SetViewMode(TViewMode::Gantt);
    // This must follow the creation, because the sync does nothing while there is no sub-plan.
    SyncSubplanCalendar(document.GetCalendar());
    m_subplan->SetParent(&document, this);
    return m_subplan.get();
}

void Tedge::SyncSubplanCalendar(const TPrjCalendar &calendar)
{
    if (!m_subplan)
        return;
    m_subplan->SetCalendar(calendar);
    // The sub-plan begins on this work's start date, so this is set after the calendar has been
    // handed over.
    m_subplan->SetStartDate(GetStartDate(calendar));
}

double Tedge::GetSubplanDuration() const
{
    return m_subplan ? m_subplan->GetTotalDuration(false) : 0.0;
}

void Tedge::GetSubplanDateRange(double &start, double &finish) const
{
    // Without a sub-plan neither output is written, so callers must give them values beforehand.
    if (m_subplan)
        m_subplan->GetWorkDateRange(start, finish);
}

bool Tedge::HasSubplanWorks() const
{
    return m_subplan && !m_subplan->IsEmpty();
}

// Marks the progress made in the first `doneDays` of the sub-plan, keeps the unfinished works and
// moves the plan to its new start. With a value of zero or less no ratios are written, but the
// remaining steps still run.
void Tedge::CutSubplanAfter(double doneDays, const TPrjCalendar &calendar)
{
    if (!m_subplan)
        return;
    Tpertgra &plan = *m_subplan;
    if (doneDays > 0.0) {
        const double progressDay = plan.GetEarliestStartTimeOfAll() + doneDays;
        std::vector<Tedge *> works;
        plan.CollectEdges(works);
        for (Tedge *work : works) {
            Tworkdata *record = work->GetWorkData();
            // A ratio of zero or more is kept; only a negative one is replaced by a computed
            // value.
            if (record == nullptr || record->GetFinishRatio() >= 0.0)
                continue;
            const double start = work->GetStartDay();
            const double finish = work->GetFinishDay();
            // With an earliest start of 10 and 5 days done, progressDay is 15. A work from 10 to
            // 14 gets 1.0, one from 13 to 17 gets (15 - 13) / 4 = 0.5, and one starting at 16 is
            // left alone. The division cannot be by zero, as it is reached only when start <
            // progressDay < finish.
            if (finish <= progressDay)
                record->SetFinishRatio(1.0);
            else if (start < progressDay)
                record->SetFinishRatio((progressDay - start) / (finish - start));
        }
    }
    plan.KeepUnfinishedWorks();
    plan.RebaseStart();
    SyncSubplanCalendar(calendar);
}

void Tedge::DeleteSubplan()
{
    m_subplan.reset();
}

// `document` is the plan that holds this work, which becomes the parent of this work's own
// sub-plan. The owner is recorded even if there is no sub-plan to link.
void Tedge::LinkToOwner(Tedge *owner, Tpertgra &document)
{
    SetOwner(owner);
    if (!m_subplan)
        return;
    m_subplan->LinkSubNetworks(this);
    m_subplan->SetParent(&document, this);
}

Tedge *Tedge::AddCopyToSubplan(Tpertgra &document, const Tedge *work, TNetworkEditServices &edits)
{
    // The sub-plan is created if needed and stays even when the copy fails and null is returned.
    Tpertgra *subplan = GetOrCreateSubplan(document);
    Tedge *copy = edits.CopyWorkWithSegments(*subplan, work);
    // The copy lives in the sub-plan, so its own sub-plan's parent document is the
    // sub-plan, as the next relink of the sub-networks would set it.
    if (copy)
        copy->LinkToOwner(this, *subplan);
    return copy;
}

Tedge *Tedge::AddWorkToSubplan(
    const Tworkdata &workData, [[maybe_unused]] Tpertgra &document, TNetworkEditServices &edits)
{
    // Unlike AddCopyToSubplan, this does not create a sub-plan; without one nothing is added.
    if (!m_subplan)
        return nullptr;
    Tedge *added = edits.AddWorkAtPoint(*m_subplan, TPosition2D(0.0, 0.0), workData);
    m_subplan->RebaseStart();
    if (added)
        added->LinkToOwner(this, *m_subplan); // held by the sub-plan, as in AddCopyToSubplan
    return added;
}

void Tedge::RenumberSubplan(int flag, TNetworkEditServices &edits)
{
    // Any flag other than 0 makes the call do nothing.
    if (m_subplan && flag == 0)
        edits.RenumberWorks(*m_subplan, 0);
}

void Tedge::SetExpanded(std::int32_t value, TNetworkEditServices &edits)
{
    m_expanded = value;
    if (m_subplan)
        edits.SetAllWorksExpanded(*m_subplan, value);
}

void Tedge::RemoveCustomField(std::int32_t number)
{
    if (m_workData)
        m_workData->RemoveShowData(number);
    if (m_subplan)
        m_subplan->DeleteCustomField(number);
}

void Tedge::FillNameCellPrefix(std::int32_t columnKind, TCellPrefix &prefix, std::int32_t level) const
{
    if (columnKind != 3)
        return;
    // The marker is written only for works that have something beneath them, and is 1 only when
    // m_expanded is exactly 1. For other works it keeps the caller's value.
    if (HasSubplanWorks() || HasMembers())
        prefix.marker = m_expanded == 1 ? 1 : 0;
    // Two spaces per level, so level 2 indents by four; a negative level counts as 0.
    prefix.text = QStringLiteral("  ").repeated(std::max(level, 0));
    prefix.shown = true;
}

// Member works.

bool Tedge::IsMemberOf(const Tedge *other) const
{
    if (!other)
        return false;
    // Breadth first over the member lists; a damaged list that returns to a work ends there.
    std::vector<const Tedge *> pending {other};
    std::unordered_set<const Tedge *> seen {other};
    // The list grows during the walk, so it is read by index; an iterator could be invalidated by
    // push_back.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        for (const Tedge *member : pending[i]->GetMembers()) {
            if (member == this)
                return true;
            if (seen.insert(member).second)
                pending.push_back(member);
        }
    }
    return false;
}

bool Tedge::IsMemberOfAny(const std::vector<Tedge *> &works) const
{
    return std::any_of(works.begin(), works.end(), [this](const Tedge *work) { return IsMemberOf(work); });
}

void Tedge::AddMember(Tedge *work)
{
    // Refusing a work that already contains this one, directly or deeper down, keeps the member
    // lists free of loops. If A holds B and B holds C, adding A to C is rejected.
    if (!work || work == this || IsMemberOf(work))
        return;
    std::vector<Tedge *> &members = RareLinks().members;
    if (std::find(members.begin(), members.end(), work) == members.end())
        members.push_back(work);
    work->RareLinks().container = this;
}

void Tedge::RemoveMember(Tedge *work)
{
    if (!m_rareLinks)
        return;
    std::vector<Tedge *> &members = m_rareLinks->members;
    const auto found = std::find(members.begin(), members.end(), work);
    if (found == members.end())
        return;
    // The back link is cleared only after the work was found in this list, so a work held by
    // another container keeps its link.
    if (work->m_rareLinks)
        work->m_rareLinks->container = nullptr;
    members.erase(found);
}

void Tedge::DeleteMembers(Tpertgra &document, TNetworkEditServices &edits)
{
    // The loop runs over a copy, so deleting a work may change the real list without upsetting it.
    // Clearing the list afterwards leaves no pointers to deleted works.
    const std::vector<Tedge *> members = GetMembers();
    for (Tedge *member : members)
        edits.DeleteWork(document, member);
    if (m_rareLinks)
        m_rareLinks->members.clear();
}

void Tedge::UpdateSpanAndRecalc(Tpertgra &document)
{
    // The order goes outwards: this work's span first, then those of its containers, and the event
    // times last, once the spans are updated.
    UpdateSpan(document);
    UpdateContainerSpans(document);
    document.ComputeEventTimes();
}
