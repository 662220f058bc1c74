/*
 * Builds a hash table from node pointers to their list positions, so a lookup needs no scan of the
 * list. The table is filled once in the constructor and does not follow later changes to the list.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Tvertex;

// Node pointer -> position in a list, open addressing with linear probing.
class TVertexIndex
{
public:
    explicit TVertexIndex(const std::vector<Tvertex *> &nodes)
    {
        // A power of two lets the mask stand in for a modulo; 20 nodes give 64 slots. At most half
        // the slots fill, so each probe loop meets a free one and ends.
        std::size_t capacity = 16;
        while (capacity < nodes.size() * 2)
            capacity *= 2;
        m_mask = capacity - 1;
        m_keys.assign(capacity, nullptr);
        m_values.assign(capacity, -1);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            Insert(nodes[i], static_cast<int>(i));
    }

    // -1 for a node not in the list.
    int Find(const Tvertex *node) const
    {
        // A null node matches the first free slot, whose value is still -1.
        for (std::size_t slot = Hash(node);; slot = (slot + 1) & m_mask) {
            if (m_keys[slot] == node)
                return m_values[slot];
            if (m_keys[slot] == nullptr)
                return -1;
        }
    }

private:
    std::size_t Hash(const Tvertex *node) const
    {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
        // Mixes the higher address bits down, since aligned pointers differ little in their lowest
        // bits.
        bits ^= bits >> 29;
        bits *= 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(bits >> 17) & m_mask;
    }

    // The first position wins for a node listed twice.
    void Insert(const Tvertex *node, int value)
    {
        if (node == nullptr)
            return;
        for (std::size_t slot = Hash(node);; slot = (slot + 1) & m_mask) {
            if (m_keys[slot] == node)
                return;
            if (m_keys[slot] == nullptr) {
                m_keys[slot] = node;
                m_values[slot] = value;
                return;
            }
        }
    }

    std::size_t m_mask = 0;
    std::vector<const Tvertex *> m_keys;
    std::vector<int> m_values;
};
