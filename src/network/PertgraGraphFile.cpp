#include "foundation/LcFile.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/PertgraFile.h"
#include "network/Vertex.h"

namespace {

constexpr std::int32_t GraphVersion = 1;

// The bytes of an empty node's and of a default work's record, measured once on
// the writers themselves.
qsizetype DefaultNodeRecordSize()
{
    static const qsizetype size = [] {
        ByteWriter out;
        Tvertex().SaveToFile(out);
        return out.size();
    }();
    return size;
}

qsizetype DefaultWorkRecordSize(const TProjectBodyIo &io)
{
    static const qsizetype size = [&io] {
        ByteWriter out;
        Tedge().WriteRecord(out, io);
        return out.size();
    }();
    return size;
}

} // namespace

Tedge *Tpertgra::AdoptEdge(std::unique_ptr<Tedge> work)
{
    return StoreEdge(std::move(work));
}

void Tpertgra::SaveGraph(ByteWriter &out, const TProjectBodyIo &io) const
{
    // Most records are about the size of a default one; with a quarter more for
    // names and texts the image is sized once instead of grown and copied.
    const qsizetype estimate = GetVertexCount() * (DefaultNodeRecordSize() + 4)
        + qsizetype(GetWorkCount()) * DefaultWorkRecordSize(io);
    out.reserve(out.size() + estimate + estimate / 4);
    out.writeInt32(GraphVersion);
    out.writeInt32(GetVertexCount());
    // Identities are never read back; the list index is as good as any.
    for (int i = 0; i < GetVertexCount(); ++i)
        out.writeInt32(i);
    for (const auto &node : vertices) {
        node->SaveToFile(out);
        for (const Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            work->WriteRecord(out, io);
    }
}

bool Tpertgra::LoadGraph(ByteReader &in, TProjectBodyIo &io)
{
    if (in.readInt32() == 0)
        return false;
    return ReadLinkedGraph(in, io) >= 0;
}

qsizetype Tpertgra::ReadLinkedGraph(ByteReader &in, TProjectBodyIo &io)
{
    // Each node takes at least its identity and its record's version.
    const qsizetype count = TLcFile::ReadCount(in, 8);
    ClearGraph();
    in.skip(4 * count);
    const bool whole = ReadNodesWithWorks(
        in, count, [](Tvertex &node, ByteReader &in) { node.LoadFromFile(in); },
        [&io](Tedge &work, ByteReader &in) { return work.ReadRecord(in, io); });
    if (!whole)
        return -1;
    for (const auto &node : vertices)
        LinkOutEdgesToVertex(node.get());
    ResolveEndVertices();
    // The stored degrees may disagree with the links; everything after relies on them.
    CountInDegrees();
    CountOutDegrees();
    RelinkSegments();
    return count;
}

bool Tpertgra::ReadNodesWithWorks(ByteReader &in, qsizetype count,
    const std::function<void(Tvertex &, ByteReader &)> &readNode,
    const std::function<TEdgeStoredLinks(Tedge &, ByteReader &)> &readWork)
{
    for (qsizetype i = 0; i < count && !in.pastEnd() && in.require(1); ++i) {
        Tvertex *node = AddVertex(std::make_unique<Tvertex>());
        readNode(*node, in);
        node->SetFirstOutEdge(nullptr);
        Tedge *tail = nullptr;
        bool more = node->GetStoredOutEdgeField() != 0;
        while (more && !in.pastEnd()) {
            auto read = std::make_unique<Tedge>();
            const TEdgeStoredLinks links = readWork(*read, in);
            if (in.pastEnd())
                break;
            Tedge *work = AdoptEdge(std::move(read));
            if (tail)
                tail->SetNextOutEdge(work);
            else
                node->SetFirstOutEdge(work);
            tail = work;
            more = links.nextOutEdge;
        }
    }
    return !in.pastEnd();
}

Tedge *Tpertgra::FindEdgeByWorkData(const Tworkdata *record) const
{
    if (!record)
        return nullptr;
    for (const auto &node : vertices)
        for (Tedge *work = node->GetFirstOutEdge(); work; work = work->GetNextOutEdge())
            if (work->GetWorkData() == record)
                return work;
    return nullptr;
}
