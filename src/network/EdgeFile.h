#pragma once

#include "platform/Bytes.h"

class Tpertgra;

// The link fields of a work record as read. A record stores each link as a field
// that is 0 when the link is absent; only that test means anything, the document
// resolves the links itself once the whole graph block has been read.
struct TEdgeStoredLinks
{
    // Another work record of the same start node follows this one.
    bool nextOutEdge = false;
    // The work had a next segment (see Tedge::ResolveSegmentLinks).
    bool nextSegment = false;
};

// The document body of a nested sub-plan, which the project file writes and reads;
// the work record only frames it. One object serves a whole load, so it also counts
// how deep the sub-plan being read is nested.
class TSubplanBodyIo
{
public:
    // Sub-plans nested deeper than this are refused as a damaged file.
    static constexpr int MaxNesting = 64;

    virtual ~TSubplanBodyIo() = default;

    virtual void SaveBody(const Tpertgra &plan, ByteWriter &out) const = 0;
    // Reads the body into a new empty document; a damaged body leaves the
    // reader's past-end flag set.
    virtual void LoadBody(Tpertgra &plan, ByteReader &in) = 0;
    // The fewest bytes a whole body takes; with fewer left no document is built.
    virtual qsizetype SmallestBodySize() const { return 1; }

    int Nesting() const { return m_nesting; }
    // Each nested document claims the smallest body's size of the data it is read
    // from; false once the claims would pass the size of the data. A document takes
    // far more memory than its bytes, so together they never stand for more bytes
    // than the file holds.
    bool ClaimBody(qsizetype dataSize)
    {
        m_claimed += SmallestBodySize();
        return m_claimed <= dataSize;
    }

private:
    friend class TSubplanNestingGuard;
    int m_nesting = 0;
    qsizetype m_claimed = 0;
};
