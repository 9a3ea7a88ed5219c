/*
 * Keeps a std::vector behind a copy-on-write holder, so that copies share their elements until one
 * of them changes. Const members go through Read, members that hand out a writable reference or
 * iterator go through Leak, and changes that hand nothing out, such as push_back, use Own, which
 * leaves the block shareable. Whole-value assignments build a new object first and then assign it.
 * Positions given to insert and erase become offsets before the block can be replaced.
 */
#pragma once
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/CopyOnWrite.h"

// A std::vector whose copies share one block until one of them changes (see
// CCopyOnWrite). It reads as a `const std::vector<T>&` wherever one is
// asked for and offers the vector's members with the same meaning;
// operations that hand out an iterator or a reference that can write count
// as changes.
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
    // The right-hand side is a CSharedVector, so this picks the implicit assignment of the class
    // and does not call itself.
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
    // The constness of the object picks the overload, not the use: a range-for that merely reads a
    // non-const vector lands here and counts as a change. Loop over a const reference to keep the
    // block shared.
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
    // On a vector of int, assign(3, 5) deduces It as int and lands here, yet Vector(3, 5) still
    // builds three fives. The new vector is complete before the old block is given up.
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
        // The offset has to be measured first: Leak may move this copy to a new block, while `at`
        // keeps pointing into the old one.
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
    // `at` must name an element; end() has no successor to form the range with.
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        // With five elements, first at 1 and last at 3, elements 1 and 2 go, and the returned
        // iterator stands at offset 1, on what was element 3.
        const auto from = Offset(first);
        const auto to = Offset(last);
        Vector& items = m_storage.Leak();
        return items.erase(items.begin() + from, items.begin() + to);
    }

    friend bool operator==(const CSharedVector& a, const CSharedVector& b)
    {
        // Copies on one block are equal without looking at the elements, which assumes that a T
        // equals itself.
        return a.m_storage.SameBlock(b.m_storage) || a.m_storage.Read() == b.m_storage.Read();
    }
    friend bool operator==(const CSharedVector& a, const Vector& b) { return a.m_storage.Read() == b; }
    // For unqualified calls, as with std::erase on a vector.
    friend size_type erase(CSharedVector& items, const T& item) { return std::erase(items.m_storage.Own(), item); }
    template <class Pred>
    friend size_type erase_if(CSharedVector& items, Pred pred)
    {
        // Takes Own even when nothing matches, unlike CSharedFlatMap::erase, which looks for the
        // key first.
        return std::erase_if(items.m_storage.Own(), pred);
    }

private:
    // `at` must point into the block that Read returns now; subtracting iterators of two different
    // vectors is undefined.
    typename Vector::difference_type Offset(const_iterator at) const { return at - m_storage.Read().begin(); }

    CCopyOnWrite<Vector> m_storage;
};
