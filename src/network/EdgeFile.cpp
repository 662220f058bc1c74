#include "network/EdgeFile.h"

#include "model/Workdata.h"
#include "network/CalcViewLinks.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"

#include <cstdint>

// Counts one level of sub-plan nesting while a body is read.
class TSubplanNestingGuard
{
public:
    explicit TSubplanNestingGuard(TSubplanBodyIo &body)
        : m_body(body)
    {
        ++m_body.m_nesting;
    }
    ~TSubplanNestingGuard() { --m_body.m_nesting; }
    TSubplanNestingGuard(const TSubplanNestingGuard &) = delete;
    TSubplanNestingGuard &operator=(const TSubplanNestingGuard &) = delete;

private:
    TSubplanBodyIo &m_body;
};

namespace {

constexpr std::int32_t CurrentVersion = 5;

// Links are stored as presence marks, never as addresses: a handle cut to 32 bits
// could read as 0 and end a chain or hide a body whose bytes follow.
std::int32_t linkField(const void *link)
{
    return link ? 1 : 0;
}

// Marks the file as damaged: the data ends here.
void markDamaged(ByteReader &in)
{
    in.skip(in.remaining() + 1);
}

} // namespace

void Tedge::WriteRecord(ByteWriter &out, const TSubplanBodyIo &body) const
{
    out.writeInt32(CurrentVersion);
    out.writeInt32(linkField(m_endVertex));
    out.writeInt32(m_endVertex ? m_endVertex->number : m_endVertexNo);
    out.writeInt32(linkField(m_startVertex));
    out.writeInt32(m_row);
    out.writeInt32(linkField(m_nextOutEdge));
    out.writeInt32(linkField(GetNextSegment()));
    out.writeBool(m_continuesSegment);
    if (m_workData) {
        m_workData->SaveToFile(out);
    } else {
        Tworkdata().SaveToFile(out);
    }
    out.writeDouble(0.0); // reserved
    GetTimeData().SaveToFile(out);
    out.writeInt32(m_expanded);
    WriteSubplan(out, body);
    out.writeBool(m_segmentDisplaySeparate);
}

void Tedge::WriteSubplan(ByteWriter &out, const TSubplanBodyIo &body) const
{
    out.writeInt32(linkField(m_subplan.get()));
    if (m_subplan)
        body.SaveBody(*m_subplan, out);
}

TEdgeStoredLinks Tedge::ReadRecord(ByteReader &in, TSubplanBodyIo &body)
{
    TEdgeStoredLinks links;
    // Compared unsigned: a negative version is a newer one, read as the current.
    const std::uint32_t version = in.readUInt32();
    if (version < 2)
        return links;
    EnsureWorkData();

    in.readInt32(); // end node identity
    m_endVertexNo = in.readInt32();
    calclinks::NoteChange();
    in.readInt32(); // start node identity
    if (version <= 3) {
        in.skip(4 * 8);
        m_row = Tvertex::ReadStoredRow(in);
        in.skip(2 * 8);
    } else {
        m_row = Tvertex::ReadStoredRow(in);
    }
    links.nextOutEdge = in.readInt32() != 0;
    links.nextSegment = in.readInt32() != 0;
    m_storedNextSegment = links.nextSegment;
    m_continuesSegment = in.readBool();
    m_workData->LoadFromFile(in);
    in.skip(8);
    GetTimeData().LoadFromFile(in);
    if (version >= 3) {
        m_expanded = in.readInt32();
        ReadSubplan(in, body);
    }
    if (version >= 5)
        m_segmentDisplaySeparate = in.readBool();
    // Fields cut off by the end of the data mean nothing, links least of all.
    if (in.pastEnd())
        links.nextOutEdge = false;
    return links;
}

void Tedge::ReadSubplan(ByteReader &in, TSubplanBodyIo &body)
{
    const std::int32_t identity = in.readInt32();
    if (identity == 0 || in.pastEnd())
        return;
    // A document is far larger than the bytes that name it: build one only when
    // the data can hold a body at all, and keep it only when its body was whole.
    if (body.Nesting() >= TSubplanBodyIo::MaxNesting || in.remaining() < body.SmallestBodySize()
        || !body.ClaimBody(in.size())) {
        markDamaged(in);
        return;
    }
    auto plan = std::make_unique<Tpertgra>();
    {
        TSubplanNestingGuard guard(body);
        body.LoadBody(*plan, in);
    }
    if (in.pastEnd())
        return;
    m_subplan = std::move(plan);
}

TEdgeStoredLinks Tedge::ReadLegacyRecord(ByteReader &in, double formatNumber)
{
    TEdgeStoredLinks links;
    EnsureWorkData();
    in.readInt32(); // end node identity
    m_endVertexNo = in.readInt32();
    calclinks::NoteChange();
    in.readInt32(); // start node identity
    in.skip(4 * 8);
    m_row = Tvertex::ReadStoredRow(in);
    in.skip(2 * 8);
    links.nextOutEdge = in.readInt32() != 0;
    links.nextSegment = in.readInt32() != 0;
    m_storedNextSegment = links.nextSegment;
    m_continuesSegment = in.readBool();
    m_workData->LoadLegacyRecord(in, formatNumber);
    if (formatNumber > 1.529) {
        in.skip(8);
        GetTimeData().LoadOldFromFile(in);
    }
    if (in.pastEnd())
        links.nextOutEdge = false;
    return links;
}

void Tedge::ResolveSegmentLinks(bool storedNextSegment)
{
    if (m_startVertex && m_startVertex->GetInDegree() == 0) {
        m_continuesSegment = false;
        m_startVertex->SetNoDateLabel(false);
    }
    bool linked = storedNextSegment;
    if (m_endVertex && m_endVertex->GetOutDegree() == 0) {
        linked = false;
        m_endVertex->SetNoDateLabel(false);
    }
    SetNextSegment(nullptr);
    m_storedNextSegment = false;
    if (!linked || !m_endVertex)
        return;
    // A work that ends where it starts never continues itself.
    for (Tedge *work = m_endVertex->GetFirstOutEdge(); work; work = work->m_nextOutEdge) {
        if (work != this && work->m_continuesSegment) {
            SetNextSegment(work);
            m_endVertex->SetNoDateLabel(true);
            return;
        }
    }
}
