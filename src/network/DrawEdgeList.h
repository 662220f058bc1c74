#pragma once

#include "network/BoxIndex.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class Tedge;

// What the works' boxes of a kept index were measured from: the document's count of
// changes to what the geometry pass reads, the top origin and the screen resolution.
struct TDrawIndexStamp
{
    std::uint64_t changes = 0;
    double topOrigin = 0.0;
    int pixelsPerInch = 0;

    bool operator==(const TDrawIndexStamp &) const = default;
};

// The works one network view draws and hit-tests, in drawing order, with a flag that
// says the filler has added the last of them. The list owns none of its works.
//
// The geometry worker fills a list while the window thread may look at it: the flag
// is published with release order after the last Add, and a reader that sees it set
// (acquire) sees every entry. Clear runs only while no worker fills the list.
class TDrawEdgeList
{
public:
    TDrawEdgeList() = default;
    TDrawEdgeList(const TDrawEdgeList &) = delete;
    TDrawEdgeList &operator=(const TDrawEdgeList &) = delete;

    void Clear();
    void Add(Tedge *edge) { m_edges.push_back(edge); }
    // None for an index outside the list.
    Tedge *GetAt(std::int32_t index) const;
    // Appends the works from min(first, last) to the last one and returns the last
    // index; a first index below 0 counts as 0. An empty list appends nothing and gives 0.
    std::int32_t CopyTail(std::int32_t first, std::vector<Tedge *> &out) const;
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_edges.size()); }

    void SetComplete(bool complete) { m_complete.store(complete, std::memory_order_release); }
    bool IsComplete() const { return m_complete.load(std::memory_order_acquire); }

    // The boxes of the complete list's works by number in the list, as a drawing
    // measured them, while the stamp is the one they were measured with; none else.
    // The touched boxes are what a work is hit and picked by, the drawn ones all that
    // it draws on the screen at 100 %. Emptying the list drops them. Asked and kept
    // under the document's lock.
    enum class TBoxes { Touched, Drawn };
    const TBoxIndex *GetBoxIndex(TBoxes which, const TDrawIndexStamp &stamp) const;
    const TBoxIndex &KeepBoxIndex(
        TBoxes which, std::unique_ptr<const TBoxIndex> index, const TDrawIndexStamp &stamp) const;

private:
    std::atomic<bool> m_complete {false};
    std::vector<Tedge *> m_edges;
    struct TKeptBoxes
    {
        std::unique_ptr<const TBoxIndex> index;
        TDrawIndexStamp stamp;
    };
    // By TBoxes.
    mutable std::array<TKeptBoxes, 2> m_kept;
};
