#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/CopyOnWrite.h"
#include "model/FlatMap.h"

// A CFlatMap whose copies share one block until one of them changes (see
// CCopyOnWrite). It offers the whole interface of CFlatMap with the same
// meaning; operations that hand out an iterator or a reference into the map
// count as changes.
template <class Key, class Value, class Compare = std::less<>>
class CSharedFlatMap {
    using Map = CFlatMap<Key, Value, Compare>;

public:
    using value_type = typename Map::value_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    CSharedFlatMap() = default;
    CSharedFlatMap(std::initializer_list<value_type> items) : m_storage(Map(items)) {}

    const_iterator begin() const { return m_storage.Read().begin(); }
    const_iterator end() const { return m_storage.Read().end(); }
    iterator begin() { return m_storage.Leak().begin(); }
    iterator end() { return m_storage.Leak().end(); }
    bool empty() const { return m_storage.Read().empty(); }
    std::size_t size() const { return m_storage.Read().size(); }
    void clear() { m_storage.Release(); }

    template <class K>
    const_iterator find(const K& key) const
    {
        return m_storage.Read().find(key);
    }
    template <class K>
    iterator find(const K& key)
    {
        return m_storage.Leak().find(key);
    }
    template <class K>
    std::size_t count(const K& key) const
    {
        return m_storage.Read().count(key);
    }

    Value& operator[](const Key& key) { return m_storage.Leak()[key]; }
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value)
    {
        return m_storage.Leak().emplace(std::forward<K>(key), std::forward<V>(value));
    }
    template <class K, class V>
    std::pair<iterator, bool> insert_or_assign(K&& key, V&& value)
    {
        return m_storage.Leak().insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }
    // insert_or_assign that hands nothing out, so the map stays shareable.
    template <class K, class V>
    void set_value(K&& key, V&& value)
    {
        m_storage.Own().insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }
    void assign_entries(std::vector<value_type>&& entries) { m_storage.Own().assign_entries(std::move(entries)); }
    template <class K>
    std::size_t erase(const K& key)
    {
        return count(key) == 0 ? 0 : m_storage.Own().erase(key);
    }

    bool operator==(const CSharedFlatMap& other) const
    {
        return m_storage.SameBlock(other.m_storage) || m_storage.Read() == other.m_storage.Read();
    }

private:
    CCopyOnWrite<Map> m_storage;
};
