#pragma once

#include <QtGlobal>
#include <bit>
#include <limits>
#include <vector>

// A set of card ids in one flat table with linear probing: a look-up touches one cache line,
// where a node-based set chases a pointer per look-up; the statistics look up every row of a
// review log of a million rows.
class CardIdSet {
public:
    // Adds the id; true when it was not in the set yet.
    bool insert(qint64 id)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            grow();
        for (size_t slot = slotOf(id);; slot = (slot + 1) & m_mask) {
            if (m_slots[slot] == id)
                return false;
            if (m_slots[slot] == kEmpty) {
                m_slots[slot] = id;
                ++m_size;
                return true;
            }
        }
    }

    bool contains(qint64 id) const
    {
        if (m_slots.empty())
            return false;
        for (size_t slot = slotOf(id);; slot = (slot + 1) & m_mask) {
            if (m_slots[slot] == id)
                return true;
            if (m_slots[slot] == kEmpty)
                return false;
        }
    }

    size_t size() const { return m_size; }

    // Makes room for `count` ids without growing on the way.
    void reserve(size_t count)
    {
        size_t capacity = 1024;
        while (capacity < count * 2 + 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

    // Starts loading the slot of `id` into the cache. A look-up of a set larger than the cache
    // waits on memory; asked for a batch of ids ahead, those waits overlap.
    void prefetch(qint64 id) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(m_slots.data() + slotOf(id));
    }

private:
    // No card id is the lowest 64-bit value; it marks an empty slot.
    static constexpr qint64 kEmpty = std::numeric_limits<qint64>::min();

    size_t slotOf(qint64 id) const { return size_t((quint64(id) * 0x9E3779B97F4A7C15ULL) >> m_shift); }

    void grow() { rehash(m_slots.empty() ? 1024 : m_slots.size() * 2); }

    void rehash(size_t capacity)
    {
        std::vector<qint64> old = std::move(m_slots);
        m_slots.assign(capacity, kEmpty);
        m_mask = capacity - 1;
        m_shift = 64 - std::countr_zero(capacity);
        m_size = 0;
        for (qint64 id : old) {
            if (id != kEmpty)
                insert(id);
        }
    }

    std::vector<qint64> m_slots;
    size_t m_size = 0;
    size_t m_mask = 0;
    int m_shift = 64;
};
