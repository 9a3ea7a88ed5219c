#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

class CLabelTag;

// Of one label id in the registry: its first label in registry order and
// how many labels have the id.
struct CLabelsNamed {
    static constexpr std::size_t kNotWaiting = static_cast<std::size_t>(-1);
    CLabelTag* m_pFirst = nullptr;
    std::size_t m_nCount = 0;
    std::size_t m_nWaitingSlot = kNotWaiting;   // m_pFirst's slot among the labels named ahead

    void Append(CLabelTag* label)
    {
        if (m_nCount++ == 0)
            m_pFirst = label;
    }
    void Prepend(CLabelTag* label)
    {
        m_pFirst = label;
        ++m_nCount;
    }
};

// The registry by id, as one open-addressed array: a script may hold a
// label every few lines, and a node per id would cost a heap block each and
// a chain of scattered reads per lookup. An entry's id is its first label's
// id, so the caller gives every entry it asks for a first label before the
// next lookup; an entry left without one matches no id.
class CLabelTable {
public:
    // The entry of `id`, a new empty one when there is none. Valid until
    // the next lookup.
    CLabelsNamed& operator[](std::string_view id);
    void clear();

private:
    struct CEntry {
        std::size_t m_nHash = 0;   // 0 while the entry is free
        CLabelsNamed m_named;
    };

    static std::size_t HashOf(std::string_view id);
    void Grow();

    std::vector<CEntry> m_entries;   // a power of two long, or empty
    std::size_t m_nUsed = 0;
};
