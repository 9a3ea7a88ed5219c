#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/FlatMap.h"

// A small open-addressed table from (scope, name) to a pointer, for the few
// dozen tag names a file repeats over and over: one probe of a hash of a few
// characters instead of a search or a hash of the whole name per token. The
// names are borrowed: they must outlive the table. Lookups of names never
// inserted cost a probe to the next empty slot; past half full, inserts are
// dropped and the caller's own search answers.
template <class Pointer>
class CNameTable {
public:
    // 2^bits slots.
    explicit CNameTable(unsigned bits = 9) : m_slots(std::size_t{1} << bits), m_nShift(64 - bits) {}

    Pointer Find(const void* scope, std::string_view name) const
    {
        for (std::size_t i = SlotOf(scope, name);; i = (i + 1) & (m_slots.size() - 1)) {
            const CSlot& slot = m_slots[i];
            if (!slot.value)
                return nullptr;
            if (slot.scope == scope && SameName(slot.name, name))
                return slot.value;
        }
    }

    void Insert(const void* scope, std::string_view name, Pointer value)
    {
        if (!value || 2 * (m_nUsed + 1) > m_slots.size())
            return;
        std::size_t i = SlotOf(scope, name);
        while (m_slots[i].value) {
            if (m_slots[i].scope == scope && SameName(m_slots[i].name, name))
                return;
            i = (i + 1) & (m_slots.size() - 1);
        }
        m_slots[i] = CSlot{scope, name, value};
        ++m_nUsed;
    }

private:
    struct CSlot {
        const void* scope = nullptr;   // borrowed, never read
        std::string_view name;
        Pointer value = nullptr;
    };

    std::size_t SlotOf(const void* scope, std::string_view name) const
    {
        const std::uint64_t spread = reinterpret_cast<std::uintptr_t>(scope) * 0xc2b2ae3d27d4eb4full;
        return static_cast<std::size_t>((ShortNameHash(name) ^ spread) >> m_nShift);
    }

    std::vector<CSlot> m_slots;
    unsigned m_nShift;
    std::size_t m_nUsed = 0;
};
