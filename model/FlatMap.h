#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// The order of std::string (byte by byte, as unsigned char, a prefix first),
// compared in line: for maps keyed by short names, where a library call per
// comparison costs more than the comparison.
struct CNameOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        const std::size_t common = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < common; ++i) {
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
        return a.size() < b.size();
    }
};

// Equality of two short names, compared in line for the same reason.
inline bool SameName(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// A cheap key of a short name for small lookup tables: its length, first
// two and last characters, spread over 64 bits by one multiplication (the
// high bits are the best mixed).
constexpr std::uint64_t ShortNameHash(std::string_view name) noexcept
{
    std::uint64_t key = name.size();
    if (!name.empty()) {
        key = key << 8 | static_cast<unsigned char>(name[0]);
        key = key << 8 | static_cast<unsigned char>(name.size() > 1 ? name[1] : 0);
        key = key << 8 | static_cast<unsigned char>(name.back());
    }
    return key * 0x9e3779b97f4a7c15ull;
}

// An ordered map kept as one sorted vector, for maps of a handful of entries
// that exist by the hundred thousand (a token's attributes, a stage's moods):
// one block instead of a node per entry. It offers the part of std::map that
// those users need, with the same meaning: keys are unique, iteration runs in
// key order, and emplace keeps an existing entry. Lookups take any key type
// the comparator accepts (a string map is searched by literal or view without
// a temporary string). Insertion moves the later entries, so it is meant for
// small maps only.
template <class Key, class Value, class Compare = std::less<>>
class CFlatMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    CFlatMap() = default;
    // As std::map: of repeated keys the first one counts.
    CFlatMap(std::initializer_list<value_type> items)
    {
        m_items.reserve(items.size());
        for (const value_type& item : items)
            emplace(item.first, item.second);
    }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    void clear() { m_items.clear(); }

    template <class K>
    iterator find(const K& key)
    {
        const iterator at = LowerBound(m_items, key);
        return Holds(at, key) ? at : end();
    }
    template <class K>
    const_iterator find(const K& key) const
    {
        const const_iterator at = LowerBound(m_items, key);
        return Holds(at, key) ? at : end();
    }
    template <class K>
    std::size_t count(const K& key) const
    {
        return find(key) != end() ? 1 : 0;
    }

    Value& operator[](const Key& key) { return emplace(key, Value()).first->second; }

    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value)
    {
        const iterator at = LowerBound(m_items, key);
        if (Holds(at, key))
            return {at, false};
        return {m_items.emplace(at, std::forward<K>(key), std::forward<V>(value)), true};
    }
    template <class K, class V>
    std::pair<iterator, bool> insert_or_assign(K&& key, V&& value)
    {
        const iterator at = LowerBound(m_items, key);
        if (Holds(at, key)) {
            at->second = std::forward<V>(value);
            return {at, false};
        }
        return {m_items.emplace(at, std::forward<K>(key), std::forward<V>(value)), true};
    }

    // Replaces the contents by `entries`, given in any order; of repeated
    // keys the last one counts, as a row of insert_or_assign calls would
    // leave it. Sorting first keeps a map of many entries from costing the
    // square of their number.
    void assign_entries(std::vector<value_type>&& entries)
    {
        const auto byKey = [](const value_type& a, const value_type& b) { return Compare()(a.first, b.first); };
        if (entries.size() > kFewEntries)
            std::stable_sort(entries.begin(), entries.end(), byKey);
        else
            InsertionSort(entries, byKey);
        // Keep the last entry of each run of equal keys.
        auto kept = entries.begin();
        for (auto at = entries.begin(); at != entries.end(); ++at) {
            const auto next = at + 1;
            if (next != entries.end() && !byKey(*at, *next))
                continue;
            if (kept != at)
                *kept = std::move(*at);
            ++kept;
        }
        entries.erase(kept, entries.end());
        m_items = std::move(entries);
    }

    // Hands the entries over in key order, leaving the map empty: lets a
    // caller reuse their storage.
    std::vector<value_type> release_entries()
    {
        std::vector<value_type> entries = std::move(m_items);
        m_items.clear();
        return entries;
    }

    template <class K>
    std::size_t erase(const K& key)
    {
        const iterator found = find(key);
        if (found == end())
            return 0;
        m_items.erase(found);
        return 1;
    }

    bool operator==(const CFlatMap& other) const { return m_items == other.m_items; }

private:
    // Below this many entries a stable sort's scratch buffer costs more
    // than sorting by insertion.
    static constexpr std::size_t kFewEntries = 16;

    template <class Less>
    static void InsertionSort(std::vector<value_type>& entries, Less less)
    {
        for (std::size_t i = 1; i < entries.size(); ++i) {
            for (std::size_t j = i; j > 0 && less(entries[j], entries[j - 1]); --j)
                std::swap(entries[j], entries[j - 1]);
        }
    }

    // The first entry whose key is not less than `key`.
    template <class Items, class K>
    static auto LowerBound(Items& items, const K& key)
    {
        return std::lower_bound(items.begin(), items.end(), key,
                                [](const value_type& item, const K& k) { return Compare()(item.first, k); });
    }
    template <class It, class K>
    bool Holds(It at, const K& key) const
    {
        return at != m_items.end() && !Compare()(key, at->first);
    }

    std::vector<value_type> m_items;
};
