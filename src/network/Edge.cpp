/*
 * Creates, copies, compares and names a work and tells its kind. A new work has a record at once,
 * while its label box, geometry and rare links are allocated when first needed for a change; until
 * then the const readers answer from shared static defaults. Operations here that replace nodes or
 * the record, or make or destroy a work, raise the link counter, so that calculation views built
 * earlier count as outdated. The record may be absent, and readers then return 0, false or empty
 * text. The kind tests compare the record's kind text, and GetKindCode turns their answers into a
 * number.
 */
#include "network/Edge.h"

#include "foundation/LcNumbers.h"
#include "model/PrjCalendar.h"
#include "model/WorkKinds.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <algorithm>

Tedge::Tedge()
    : m_workData(std::make_unique<Tworkdata>())
{
    calclinks::NoteChange();
}

// A non-const work selects this overload even for a mere read and so allocates the box; reading
// through a const reference avoids that.
TWorkTimeData &Tedge::GetTimeData()
{
    if (!m_timeData)
        m_timeData = std::make_unique<TWorkTimeData>();
    return *m_timeData;
}

const TWorkTimeData &Tedge::GetTimeData() const
{
    static const TWorkTimeData defaults;
    return m_timeData ? *m_timeData : defaults;
}

TEdgeGeometry &Tedge::GetGeometry()
{
    if (!m_geometry)
        m_geometry = std::make_unique<TEdgeGeometry>();
    return *m_geometry;
}

const TEdgeGeometry &Tedge::GetGeometry() const
{
    static const TEdgeGeometry empty;
    return m_geometry ? *m_geometry : empty;
}

Tedge::~Tedge()
{
    // The member works, the nodes and the other segments belong to the document.
    m_startVertex = nullptr;
    m_endVertex = nullptr;
    m_nextOutEdge = nullptr;
    m_continuesSegment = false;
    // Views that still point to this work must become outdated when it goes.
    calclinks::NoteChange();
}

std::unique_ptr<Tedge> Tedge::Clone(const Tedge &other)
{
    auto edge = std::make_unique<Tedge>();
    edge->Assign(other);
    return edge;
}

void Tedge::Assign(const Tedge &other)
{
    // Without this test a self-assignment would destroy the record before cloning it.
    if (&other == this)
        return;
    m_endVertexNo = other.m_endVertexNo;
    m_row = other.m_row;
    m_workData.reset();
    if (other.m_workData)
        m_workData = other.m_workData->Clone();
    // The record is now a different object or gone, so a view holding its address must be rebuilt.
    calclinks::NoteChange();
    if (other.m_timeData)
        GetTimeData().Assign(*other.m_timeData);
    else
        m_timeData.reset();
    m_subplan.reset();
    if (other.m_subplan)
        m_subplan = Tpertgra::Clone(*other.m_subplan);
    // An existing link block is overwritten even when the other work has no container or members,
    // or the old ones would survive. The owner in it stays, and the member works are pointed to,
    // not copied.
    if (other.GetContainer() || other.HasMembers() || m_rareLinks) {
        TRareLinks &links = RareLinks();
        links.container = other.GetContainer();
        links.members = other.GetMembers();
    }
    m_expanded = other.m_expanded;
    // This still points into the other work's segment chain until the copy's own links are
    // resolved.
    SetNextSegment(other.GetNextSegment());
    m_storedNextSegment = other.m_storedNextSegment;
    m_continuesSegment = other.m_continuesSegment;
    m_segmentDisplaySeparate = other.m_segmentDisplaySeparate;
}

bool Tedge::IsWorkDataEqual(const Tedge &other) const
{
    if (m_workData && other.m_workData)
        return m_workData->IsEqual(other.m_workData.get());
    return !m_workData && !other.m_workData;
}

bool Tedge::IsEqual(const Tedge *other) const
{
    // The outgoing chain is compared pair by pair in a loop rather than by recursion,
    // so a node with a long chain cannot exhaust the stack; the result is the same.
    const Tedge *mine = this;
    while (mine) {
        if (!other)
            return false;
        if (mine->m_endVertexNo != other->m_endVertexNo || mine->m_row != other->m_row
            || mine->m_continuesSegment != other->m_continuesSegment)
            return false;
        if (!mine->IsWorkDataEqual(*other))
            return false;
        if (!mine->GetTimeData().IsEqual(other->GetTimeData()))
            return false;
        // Catches a longer other chain; a shorter one is caught by the null test of the next
        // round. Two works against three fail here in round two, three against two fail there in
        // round three.
        if (!mine->m_nextOutEdge && other->m_nextOutEdge)
            return false;
        if (mine->m_subplan) {
            if (!mine->m_subplan->IsEqual(other->m_subplan.get()))
                return false;
        } else if (other->m_subplan) {
            return false;
        }
        if (mine->m_expanded != other->m_expanded)
            return false;
        // Only the presence of a next segment is compared, while the container and the members
        // below must be the very same objects.
        if ((mine->GetNextSegment() == nullptr) != (other->GetNextSegment() == nullptr))
            return false;
        if (mine->m_continuesSegment != other->m_continuesSegment
            || mine->m_segmentDisplaySeparate != other->m_segmentDisplaySeparate)
            return false;
        if (mine->GetContainer() != other->GetContainer())
            return false;
        if (mine->GetMembers() != other->GetMembers())
            return false;
        mine = mine->m_nextOutEdge;
        other = other->m_nextOutEdge;
    }
    return true;
}

const std::vector<Tedge *> &Tedge::GetMembers() const
{
    static const std::vector<Tedge *> none;
    return m_rareLinks ? m_rareLinks->members : none;
}

Tedge::TRareLinks &Tedge::RareLinks()
{
    if (!m_rareLinks)
        m_rareLinks = std::make_unique<TRareLinks>();
    return *m_rareLinks;
}

// Stores the two pointers only; the nodes' outgoing chains and degrees are not touched.
void Tedge::SetVertices(Tvertex *start, Tvertex *end)
{
    m_endVertex = end;
    m_startVertex = start;
    calclinks::NoteChange();
}

Tworkdata &Tedge::EnsureWorkData()
{
    if (!m_workData) {
        m_workData = std::make_unique<Tworkdata>();
        calclinks::NoteChange();
    }
    return *m_workData;
}

void Tedge::SetWorkData(const Tworkdata &workData)
{
    EnsureWorkData().CopyFrom(workData);
}

void Tedge::ReplaceSubplan(const Tpertgra *document)
{
    // The old sub-plan is destroyed before the copy is taken, so the document passed in must not
    // be that sub-plan or lie inside it.
    m_subplan.reset();
    if (document)
        m_subplan = Tpertgra::Clone(*document);
}

void Tedge::ShiftRowFrom(std::int32_t firstRow, std::int32_t count)
{
    if (m_row >= firstRow)
        m_row += count;
}

double Tedge::GetRowY(const Tpertgra &document) const
{
    return m_row * document.GetRowHeight() + document.GetTopOrigin();
}

std::int32_t Tedge::GetOrderNo() const
{
    return m_workData ? m_workData->workNumber : 0;
}

// Without a record the number is dropped silently; SetWorkData, by contrast, makes the record
// first.
void Tedge::SetOrderNo(std::int32_t number)
{
    if (m_workData)
        m_workData->workNumber = number;
}

QString Tedge::GetWorkName() const
{
    return m_workData ? m_workData->GetName() : QString();
}

void Tedge::SetWorkName(const QString &name)
{
    if (m_workData)
        m_workData->SetName(name);
}

QString Tedge::GetKindText() const
{
    return m_workData ? m_workData->GetKindText() : QString();
}

QString Tedge::GetQuantityUnit() const
{
    return m_workData ? m_workData->GetQuantityUnit() : QString();
}

// The container is put in front first and the owner before it: name C, container B and owner A,
// the latter two without links of their own, give "A..B..C". The recursion ends only if these
// links form no cycle.
QString Tedge::GetFullName() const
{
    QString name = GetWorkName();
    if (const Tedge *container = GetContainer())
        name = container->GetFullName() + QStringLiteral("..") + name;
    if (const Tedge *owner = GetOwner())
        name = owner->GetFullName() + QStringLiteral("..") + name;
    return name;
}

bool Tedge::IsCritical() const
{
    return m_workData && m_workData->critical;
}

namespace {

// Compared in place, without a copy of the text: layout and drawing ask the kind of
// every work many times over.
bool HasKind(const Tworkdata *data, const QString &kind)
{
    return data && data->GetKindText() == kind;
}

} // namespace

bool Tedge::IsDummy() const
{
    return HasKind(m_workData.get(), workkind::Dummy());
}

bool Tedge::IsMilestone() const
{
    return HasKind(m_workData.get(), workkind::Milestone());
}

bool Tedge::IsAuxiliary() const
{
    return HasKind(m_workData.get(), workkind::Auxiliary());
}

bool Tedge::IsSuspended() const
{
    return HasKind(m_workData.get(), workkind::Suspended());
}

bool Tedge::IsGap() const
{
    return HasKind(m_workData.get(), workkind::Gap());
}

int Tedge::GetKindCode() const
{
    if (IsDummy())
        return 1;
    if (IsAuxiliary())
        return 3;
    if (IsSuspended())
        return 4;
    if (IsGap())
        return 5;
    if (IsMilestone())
        return 2;
    if (HasKind(m_workData.get(), workkind::Real()))
        return 0;
    return 6;
}

// Also true for suspended and gap works, for unknown kind texts and for a work without a record.
bool Tedge::IsPlainKind() const
{
    return !IsMilestone() && !IsDummy() && !IsAuxiliary();
}

// The work itself counts once among the start node's outgoing and the end node's incoming works,
// hence the limits of 1 there and 0 on the other sides. A lone work gives false; a second work
// leaving its start node raises that degree to 2 and gives true.
bool Tedge::IsLinked() const
{
    if (m_startVertex && (m_startVertex->GetInDegree() > 0 || m_startVertex->GetOutDegree() > 1))
        return true;
    return m_endVertex && (m_endVertex->GetOutDegree() > 0 || m_endVertex->GetInDegree() > 1);
}
