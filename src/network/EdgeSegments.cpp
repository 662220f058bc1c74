// The segment chain of a split work: its links, the split and the relinking.

#include "network/Edge.h"

#include "network/Vertex.h"
#include "model/Workdata.h"
#include "network/NetworkEditServices.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <unordered_set>

namespace {

// The chain from `first` onwards, which is in the result even when nothing follows it. The set of
// visited segments ends the walk if a link leads back, which would otherwise loop forever. A work
// with no next segment returns early and needs no set.
template <typename Edge> std::vector<Edge *> SegmentsFrom(Edge *first)
{
    std::vector<Edge *> chain {first};
    if (!first->GetNextSegment())
        return chain;
    std::unordered_set<const Tedge *> seen {first};
    for (Edge *later = first->GetNextSegment(); later && seen.insert(later).second; later = later->GetNextSegment())
        chain.push_back(later);
    return chain;
}

// The chain of `work` in order, inserted where `work` goes in `out`. A damaged chain
// that returns to one of its segments ends there.
template <typename Edge> void CollectChain(Edge *work, std::vector<Edge *> &out)
{
    if (!work->IsSegmented())
        return;
    std::unordered_set<const Tedge *> seen {work};
    // The place is kept as an index because growing the vector can invalidate iterators. Each
    // earlier segment goes in at that same place, so starting at C the output becomes C, then B C,
    // then A B C.
    const auto at = static_cast<std::ptrdiff_t>(out.size());
    out.push_back(work);
    for (Edge *earlier = work->GetPreviousSegment(); earlier && seen.insert(earlier).second;
         earlier = earlier->GetPreviousSegment())
        out.insert(out.begin() + at, earlier);
    const std::vector<Edge *> later = SegmentsFrom(work);
    // The first entry is skipped because it is `work` itself, already added. Sharing `seen` with
    // the backward walk keeps a circular chain from adding a segment twice.
    for (auto next = later.begin() + 1; next != later.end() && seen.insert(*next).second; ++next)
        out.push_back(*next);
}

} // namespace

std::vector<Tedge *> Tedge::GetSegmentsFromHere()
{
    return SegmentsFrom(this);
}

std::vector<const Tedge *> Tedge::GetSegmentsFromHere() const
{
    return SegmentsFrom(this);
}

// A segment holds no link backwards, so its predecessor is found among the works entering its
// start node: the one whose next segment is this work. The flag and the hidden date label, both
// set by SplitAt and RelinkSegment, must be present or the answer is null.
Tedge *Tedge::GetPreviousSegment() const
{
    if (!m_continuesSegment || !m_startVertex || !m_startVertex->HasNoDateLabel())
        return nullptr;
    for (Tedge *edge : m_startVertex->GetInEdges()) {
        if (edge->GetNextSegment() == this)
            return edge;
    }
    return nullptr;
}

void Tedge::CollectSegments(std::vector<Tedge *> &out)
{
    CollectChain(this, out);
}

void Tedge::CollectSegmentsConst(std::vector<const Tedge *> &out) const
{
    CollectChain(this, out);
}

bool Tedge::IsPlainUnsegmented() const
{
    return !IsMilestone() && !IsDummy() && !m_continuesSegment && !GetNextSegment();
}

void Tedge::SetSegmentDisplaySeparate(bool separate)
{
    // Only this segment and the later ones change; to reach the whole chain, call it on the first
    // segment.
    for (Tedge *segment : GetSegmentsFromHere())
        segment->m_segmentDisplaySeparate = separate;
}

// Not a silent query: a refusal is also shown to the user, with just the first reason that
// applies. SplitAt does not repeat these tests, so callers ask here first.
bool Tedge::CanSplit() const
{
    QString refusal;
    if (m_subplan)
        refusal = QStringLiteral("该工作含有子工作，不能分段!");
    else if (IsAuxiliary())
        refusal = QStringLiteral("辅助工作不能分段!");
    else if (IsMilestone())
        refusal = QStringLiteral("里程碑不能分段!");
    if (refusal.isEmpty())
        return true;
    notify::show(refusal, QStringLiteral("警告"), notify::Icon::Warning);
    return false;
}

Tedge *Tedge::SplitAt(double firstDuration, Tpertgra &document, TNetworkEditServices &edits)
{
    document.WaitForGeometryPass();
    const double duration = GetDuration();
    const double start = GetStartDay();
    // A first part outside the work would leave one segment with a negative duration.
    if (!m_workData || firstDuration < 0.0 || firstDuration > duration)
        return nullptr;
    // The rest is a clone of this work's data with the remaining duration and no name. Splitting
    // 10 days starting on day 3 after 4 days gives this work day 3 with 4 days and the new segment
    // day 7 with 6 days.
    std::unique_ptr<Tworkdata> rest = m_workData->Clone();
    rest->SetDuration(duration - firstDuration);
    rest->SetName(QString());
    bool failed = false;
    Tedge *added = edits.InsertWorkAfter(document, this, *rest, failed);
    if (!added || failed)
        return nullptr;
    added->m_continuesSegment = true;
    // The joint node between the two segments shows no date label. GetPreviousSegment relies on
    // this mark to find the way back from the new segment.
    if (m_endVertex)
        m_endVertex->SetNoDateLabel(true);
    added->m_segmentDisplaySeparate = m_segmentDisplaySeparate;
    SetNextSegment(added);
    SetStartAndDuration(start, firstDuration, document);
    added->SetStartDay(start + firstDuration, document);
    document.NumberVertices();
    return added;
}

void Tedge::UnlinkNextSegment()
{
    if (!GetNextSegment())
        return;
    // The follower's flag is cleared first, since dropping the link loses the way to it.
    GetNextSegment()->m_continuesSegment = false;
    SetNextSegment(nullptr);
    if (m_endVertex)
        m_endVertex->SetNoDateLabel(false);
}

void Tedge::UnlinkPreviousSegment(const Tpertgra &document, const TNetworkEditServices &edits)
{
    if (!m_continuesSegment)
        return;
    if (Tedge *previous = edits.FindPrecedingSegment(document, *this))
        previous->SetNextSegment(nullptr);
    // The node and this work are reset even if no preceding segment was found, so a stale flag
    // does not survive.
    if (m_startVertex)
        m_startVertex->SetNoDateLabel(false);
    m_continuesSegment = false;
}

void Tedge::UnlinkSegments(const Tpertgra &document, const TNetworkEditServices &edits)
{
    UnlinkPreviousSegment(document, edits);
    UnlinkNextSegment();
}

void Tedge::RelinkSegment(Tedge *work)
{
    if (!work || !m_endVertex)
        return;
    // The link is made only if `work` really leaves this work's end node; otherwise nothing
    // changes.
    for (const Tedge *edge = m_endVertex->GetFirstOutEdge(); edge; edge = edge->m_nextOutEdge) {
        if (edge == work) {
            SetNextSegment(work);
            m_endVertex->SetNoDateLabel(true);
            work->m_continuesSegment = true;
            return;
        }
    }
}

void Tedge::RelinkSegment()
{
    ResolveSegmentLinks(GetNextSegment() != nullptr || m_storedNextSegment);
}
