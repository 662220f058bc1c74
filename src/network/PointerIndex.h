/*
 * Maps pointers to int positions in a hash table held in two parallel vectors, keys and values,
 * where a null key marks a free slot. Insert checks the load before it places a key, so a free
 * slot is left for the probing in Find and Place to stop at. Capacities are powers of two because
 * the mask stands in for a modulo.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Tvertex;

// Pointer -> position in a list, open addressing with linear probing; it grows as
// positions are added, so that it stays at most half full.
template <typename T> class TPointerIndex
{
public:
    TPointerIndex() { Resize(16); }
    explicit TPointerIndex(const std::vector<T *> &list)
    {
        std::size_t capacity = 16;
        // Room for twice the list up front, so that no Insert below has to grow the table: 9
        // pointers need 18 slots and get 32.
        while (capacity < list.size() * 2)
            capacity *= 2;
        Resize(capacity);
        for (std::size_t i = 0; i < list.size(); ++i)
            Insert(list[i], static_cast<int>(i));
    }

    // -1 for a pointer not in the list.
    int Find(const T *key) const
    {
        // A null key equals the first free slot it meets and returns that slot's -1.
        for (std::size_t slot = Hash(key);; slot = (slot + 1) & m_mask) {
            if (m_keys[slot] == key)
                return m_values[slot];
            if (m_keys[slot] == nullptr)
                return -1;
        }
    }

    // The first position wins for a pointer listed twice; null is never listed.
    void Insert(const T *key, int value)
    {
        if (key == nullptr)
            return;
        if ((m_count + 1) * 2 > m_keys.size()) {
            // Resize wipes both vectors and changes the mask, so the entries are moved out first
            // and placed again at their new slots. With 16 slots the ninth key gets here, as 18
            // exceeds 16.
            const std::vector<const T *> keys = std::move(m_keys);
            const std::vector<int> values = std::move(m_values);
            Resize(keys.size() * 2);
            for (std::size_t slot = 0; slot < keys.size(); ++slot)
                if (keys[slot] != nullptr)
                    Place(keys[slot], values[slot]);
        }
        Place(key, value);
    }

private:
    void Resize(std::size_t capacity)
    {
        m_mask = capacity - 1;
        m_keys.assign(capacity, nullptr);
        m_values.assign(capacity, -1);
        m_count = 0;
    }

    std::size_t Hash(const T *key) const
    {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        bits ^= bits >> 29;
        bits *= 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(bits >> 17) & m_mask;
    }

    void Place(const T *key, int value)
    {
        for (std::size_t slot = Hash(key);; slot = (slot + 1) & m_mask) {
            if (m_keys[slot] == key)
                return;
            if (m_keys[slot] == nullptr) {
                m_keys[slot] = key;
                m_values[slot] = value;
                ++m_count;
                return;
            }
        }
    }

    std::size_t m_mask = 0;
    std::size_t m_count = 0;
    std::vector<const T *> m_keys;
    std::vector<int> m_values;
};

using TVertexIndex = TPointerIndex<Tvertex>;
