#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/FlatMap.h"

// Containers whose copies share one block until one of them changes: the
// agents and moods of the stage snapshots. Every element holds a snapshot,
// copied from the one before it, and the stage changes only every few
// elements, so sharing keeps one block where there would be one per element.
// On a 100 MB linear script `korvel-cli check` peaks at 339 MB against
// 580 MB with a copy per element, and takes about 0.41 s against 0.52 s
// (10 MB: 38 against 62 MB, and some 15% of the time).
//
// Copies behave as independent containers whatever order they are changed
// in; the sharing shows only in storage (data() of two copies is one address
// until one changes). The share count is not atomic: the model lives on one
// thread.

namespace CopyOnWrite {

// The storage of one container. Reading never copies. Changing gives this
// copy a block of its own first (Own). Handing out a reference or iterator
// that can write (Leak) also marks the block as no longer shareable, so that
// a copy made while such a reference is alive gets storage of its own
// instead of seeing the writes. A container that never held anything holds
// no block.
template <class Container>
class CStorage {
public:
    CStorage() = default;
    explicit CStorage(Container&& items)
    {
        if (!items.empty())
            m_pBlock = new CBlock{1, false, std::move(items)};
    }
    CStorage(const CStorage& other)
    {
        if (!other.m_pBlock)
            return;
        if (other.m_pBlock->m_bLeaked) {
            m_pBlock = new CBlock{1, false, other.m_pBlock->m_items};
        } else {
            m_pBlock = other.m_pBlock;
            ++m_pBlock->m_nShares;
        }
    }
    CStorage(CStorage&& other) noexcept : m_pBlock(std::exchange(other.m_pBlock, nullptr)) {}
    CStorage& operator=(const CStorage& other)
    {
        if (this != &other) {
            CStorage copy(other);
            std::swap(m_pBlock, copy.m_pBlock);
        }
        return *this;
    }
    CStorage& operator=(CStorage&& other) noexcept
    {
        std::swap(m_pBlock, other.m_pBlock);
        return *this;
    }
    ~CStorage() { Release(); }

    const Container& Read() const
    {
        static const Container none;
        return m_pBlock ? m_pBlock->m_items : none;
    }
    // For a change that hands nothing out.
    Container& Own()
    {
        if (!m_pBlock) {
            m_pBlock = new CBlock{1, false, Container()};
        } else if (m_pBlock->m_nShares > 1) {
            CBlock* own = new CBlock{1, false, m_pBlock->m_items};
            --m_pBlock->m_nShares;
            m_pBlock = own;
        }
        return m_pBlock->m_items;
    }
    // For an access that hands out something that can write.
    Container& Leak()
    {
        Container& items = Own();
        m_pBlock->m_bLeaked = true;
        return items;
    }
    void Release()
    {
        if (m_pBlock && --m_pBlock->m_nShares == 0)
            delete m_pBlock;
        m_pBlock = nullptr;
    }
    bool SameBlock(const CStorage& other) const { return m_pBlock && m_pBlock == other.m_pBlock; }

private:
    struct CBlock {
        std::size_t m_nShares;
        bool m_bLeaked;
        Container m_items;
    };

    CBlock* m_pBlock = nullptr;
};

}  // namespace CopyOnWrite

// A std::vector with shared storage. It reads as a `const std::vector<T>&`
// wherever one is asked for and offers the vector's members with the same
// meaning; operations that hand out an iterator or a reference that can
// write count as changes.
template <class T>
class CSharedVector {
    using Vector = std::vector<T>;

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename Vector::iterator;
    using const_iterator = typename Vector::const_iterator;

    CSharedVector() = default;
    CSharedVector(std::initializer_list<T> items) : m_storage(Vector(items)) {}
    CSharedVector(const Vector& items) : m_storage(Vector(items)) {}
    CSharedVector(Vector&& items) : m_storage(std::move(items)) {}
    CSharedVector& operator=(std::initializer_list<T> items) { return *this = CSharedVector(items); }
    CSharedVector& operator=(const Vector& items) { return *this = CSharedVector(items); }
    CSharedVector& operator=(Vector&& items) { return *this = CSharedVector(std::move(items)); }

    operator const Vector&() const { return m_storage.Read(); }

    const_iterator begin() const { return m_storage.Read().begin(); }
    const_iterator end() const { return m_storage.Read().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    auto rbegin() const { return m_storage.Read().rbegin(); }
    auto rend() const { return m_storage.Read().rend(); }
    iterator begin() { return m_storage.Leak().begin(); }
    iterator end() { return m_storage.Leak().end(); }
    bool empty() const { return m_storage.Read().empty(); }
    size_type size() const { return m_storage.Read().size(); }
    const T& operator[](size_type index) const { return m_storage.Read()[index]; }
    const T& at(size_type index) const { return m_storage.Read().at(index); }
    const T& front() const { return m_storage.Read().front(); }
    const T& back() const { return m_storage.Read().back(); }
    const T* data() const { return m_storage.Read().data(); }
    T& operator[](size_type index) { return m_storage.Leak()[index]; }
    T& at(size_type index) { return m_storage.Leak().at(index); }
    T& front() { return m_storage.Leak().front(); }
    T& back() { return m_storage.Leak().back(); }

    void clear() { m_storage.Release(); }
    void push_back(const T& item) { m_storage.Own().push_back(item); }
    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        return m_storage.Leak().emplace_back(std::forward<Args>(args)...);
    }
    void pop_back() { m_storage.Own().pop_back(); }
    void reserve(size_type count) { m_storage.Own().reserve(count); }
    size_type capacity() const { return m_storage.Read().capacity(); }
    template <class It>
    void assign(It first, It last)
    {
        *this = Vector(first, last);
    }
    void assign(size_type count, const T& item) { *this = Vector(count, item); }
    void assign(std::initializer_list<T> items) { *this = items; }
    void swap(CSharedVector& other) noexcept { std::swap(m_storage, other.m_storage); }
    void resize(size_type count) { m_storage.Own().resize(count); }
    // A position taken while the block was shared is carried over to this
    // copy's own block by its offset.
    iterator insert(const_iterator at, const T& item)
    {
        const auto offset = Offset(at);
        Vector& items = m_storage.Leak();
        return items.insert(items.begin() + offset, item);
    }
    template <class It>
    iterator insert(const_iterator at, It first, It last)
    {
        const auto offset = Offset(at);
        Vector& items = m_storage.Leak();
        return items.insert(items.begin() + offset, first, last);
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        const auto from = Offset(first);
        const auto to = Offset(last);
        Vector& items = m_storage.Leak();
        return items.erase(items.begin() + from, items.begin() + to);
    }

    friend bool operator==(const CSharedVector& a, const CSharedVector& b)
    {
        return a.m_storage.SameBlock(b.m_storage) || a.m_storage.Read() == b.m_storage.Read();
    }
    friend bool operator==(const CSharedVector& a, const Vector& b) { return a.m_storage.Read() == b; }
    // For unqualified calls, as with std::erase on a vector.
    friend size_type erase(CSharedVector& items, const T& item) { return std::erase(items.m_storage.Own(), item); }
    template <class Pred>
    friend size_type erase_if(CSharedVector& items, Pred pred)
    {
        return std::erase_if(items.m_storage.Own(), pred);
    }

private:
    typename Vector::difference_type Offset(const_iterator at) const { return at - m_storage.Read().begin(); }

    CopyOnWrite::CStorage<Vector> m_storage;
};

// A CFlatMap with shared storage. It offers the whole interface of CFlatMap
// with the same meaning; operations that hand out an iterator or a reference
// into the map count as changes.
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
    CopyOnWrite::CStorage<Map> m_storage;
};
