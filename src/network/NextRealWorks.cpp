#include "network/NextRealWorks.h"

#include "network/Edge.h"
#include "network/Vertex.h"

#include <algorithm>
#include <unordered_set>

TNextRealWorks::TNextRealWorks()
    : TNextRealWorks(std::vector<Tvertex *> {})
{ }

TNextRealWorks::TNextRealWorks(const std::vector<Tvertex *> &nodes)
    : m_nodes(nodes)
    , m_index(nodes)
    , m_state(nodes.size(), TState::Unknown)
    , m_ranges(nodes.size())
{ }

std::span<Tedge *const> TNextRealWorks::Of(const Tvertex *node)
{
    const int place = m_index.Find(node);
    if (place >= 0 && m_state[std::size_t(place)] == TState::Unknown)
        Find(place);
    if (place < 0 || m_state[std::size_t(place)] != TState::Known) {
        m_walked.clear();
        if (node != nullptr)
            node->CollectNextWorksSkippingKinds(m_walked, {1});
        return m_walked;
    }
    const TRange range = m_ranges[std::size_t(place)];
    return {m_answers.data() + range.first, range.last - range.first};
}

void TNextRealWorks::CollectChain(const Tvertex &node, std::vector<Tedge *> &chain)
{
    // A chain that runs back into itself (a damaged one) ends before the first work
    // met again; such a loop is found without a set by the mark left at each power
    // of two steps.
    chain.clear();
    const Tedge *mark = nullptr;
    std::size_t steps = 0;
    std::size_t nextMark = 1;
    for (Tedge *work = node.GetFirstOutEdge(); work != nullptr; work = work->GetNextOutEdge()) {
        if (work == mark) {
            chain.clear();
            std::unordered_set<const Tedge *> seen;
            for (Tedge *again = node.GetFirstOutEdge(); again && seen.insert(again).second;
                 again = again->GetNextOutEdge())
                chain.push_back(again);
            return;
        }
        chain.push_back(work);
        if (++steps == nextMark) {
            mark = work;
            nextMark *= 2;
        }
    }
}

void TNextRealWorks::Find(int place)
{
    // Depth first over the dummies; a node is put together once every node its
    // dummies lead to is known. A dummy into an open node closes a cycle, and a
    // dummy into a walked node leads into one: every open node is walked then.
    struct TFrame
    {
        int place;
        std::vector<Tedge *> chain;
        std::size_t next = 0;
    };
    std::vector<TFrame> stack;
    const auto open = [&](int k) {
        m_state[std::size_t(k)] = TState::Open;
        TFrame frame {k, {}};
        CollectChain(*m_nodes[std::size_t(k)], frame.chain);
        stack.push_back(std::move(frame));
    };
    const auto walkAllOpen = [&] {
        for (const TFrame &frame : stack)
            m_state[std::size_t(frame.place)] = TState::Walked;
        stack.clear();
    };
    open(place);
    while (!stack.empty()) {
        TFrame &frame = stack.back();
        if (frame.next < frame.chain.size()) {
            const Tedge *work = frame.chain[frame.next++];
            const Tvertex *end = work->GetEndVertex();
            if (!work->IsDummy() || end == nullptr)
                continue;
            const int k = m_index.Find(end);
            const TState state = k < 0 ? TState::Walked : m_state[std::size_t(k)];
            if (state == TState::Unknown)
                open(k);
            else if (state != TState::Known)
                walkAllOpen();
            continue;
        }
        TRange &range = m_ranges[std::size_t(frame.place)];
        range.first = m_answers.size();
        for (Tedge *work : frame.chain) {
            if (!work->IsDummy()) {
                m_answers.push_back(work);
                continue;
            }
            if (work->GetEndVertex() == nullptr)
                continue;
            // Copied by place: the answers move when they grow.
            const TRange from = m_ranges[std::size_t(m_index.Find(work->GetEndVertex()))];
            const std::size_t at = m_answers.size();
            m_answers.resize(at + (from.last - from.first));
            std::copy(m_answers.begin() + long(from.first), m_answers.begin() + long(from.last),
                m_answers.begin() + long(at));
        }
        range.last = m_answers.size();
        m_state[std::size_t(frame.place)] = TState::Known;
        stack.pop_back();
    }
}
