#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "canvas/Geometry.h"

class CTag;
class CHitZone;

// The successors or columns of a zone. Nearly every zone has exactly one
// successor, so the first entry is kept in the zone itself and only longer
// lists take memory of their own, which they keep when cleared.
class CZoneList {
public:
    CZoneList() = default;
    CZoneList(const CZoneList& other) { *this = other; }
    CZoneList& operator=(const CZoneList& other);
    CZoneList(CZoneList&& other) noexcept { *this = std::move(other); }
    CZoneList& operator=(CZoneList&& other) noexcept;

    bool empty() const { return m_nSize == 0; }
    std::size_t size() const { return m_nSize; }
    CHitZone* const* begin() const { return m_nSize <= 1 ? &m_pFirst : m_pMore.get(); }
    CHitZone* const* end() const { return begin() + m_nSize; }
    CHitZone* front() const { return *begin(); }
    CHitZone* back() const { return *(end() - 1); }
    void push_back(CHitZone* zone)
    {
        if (m_nSize == 0) {
            m_pFirst = zone;
            m_nSize = 1;
        } else {
            Append(zone);
        }
    }
    void clear()
    {
        m_pFirst = nullptr;
        m_nSize = 0;
    }
    void swap(CZoneList& other) noexcept
    {
        std::swap(m_pFirst, other.m_pFirst);
        m_pMore.swap(other.m_pMore);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nCapacity, other.m_nCapacity);
    }

private:
    void Append(CHitZone* zone);
    CHitZone* m_pFirst = nullptr;              // borrowed
    std::unique_ptr<CHitZone*[]> m_pMore;      // all entries once there are two or more; borrowed
    std::uint32_t m_nSize = 0;
    std::uint32_t m_nCapacity = 0;             // of m_pMore
};

// Which element lies where on the canvas. Successors follow downwards (the
// next element of the sequence, or a par's closing zone); columns are the
// first zones of a par's branches or a consult's tests, left to right.
// Edges are inclusive: the hit test accepts left <= x <= right.
class CHitZone {
public:
    CZoneList m_successors;   // the tree owns every zone
    CZoneList m_columns;
    int m_nTop = 0;
    int m_nBottom = 0;
    int m_nLeft = 0;
    int m_nRight = 0;
    CTag* m_pElement = nullptr;            // borrowed; none for the root

    CRect Rect() const { return CRect{m_nLeft, m_nTop, m_nRight, m_nBottom}; }
};

// The zones of one repaint. A script of a hundred thousand elements is a
// successor chain as long, so the tree holds its zones in one store, in
// the order they were created, rather than letting each zone own the next
// (which would free them by a recursion that deep). The store is a list of
// fixed blocks, so zones never move once created.
class CZoneTree {
public:
    CZoneTree();
    CZoneTree(const CZoneTree&) = delete;
    CZoneTree& operator=(const CZoneTree&) = delete;
    CZoneTree(CZoneTree&&) = default;
    CZoneTree& operator=(CZoneTree&&) = default;

    // The root: left 0, right -1, top 0, bottom 0, no element.
    CHitZone& Root() { return m_blocks.front()[0]; }
    const CHitZone& Root() const { return m_blocks.front()[0]; }
    // A new zone, not yet linked into the tree.
    CHitZone& Create(const CRect& rect, CTag* element)
    {
        if (m_nCount == m_blocks.size() * kBlockSize)
            m_blocks.push_back(std::make_unique<CHitZone[]>(kBlockSize));
        CHitZone& zone = m_blocks[m_nCount / kBlockSize][m_nCount % kBlockSize];
        ++m_nCount;
        zone.m_successors.clear();
        zone.m_columns.clear();
        zone.m_nLeft = rect.left;
        zone.m_nTop = rect.top;
        zone.m_nRight = rect.right;
        zone.m_nBottom = rect.bottom;
        zone.m_pElement = element;
        return zone;
    }
    // Drops every zone but the root.
    void Clear();

    // Every zone, the root first, then in the order of creation.
    class CRange {
    public:
        class CIterator {
        public:
            CIterator(const CZoneTree& tree, std::size_t index) : m_pTree(&tree), m_nIndex(index) {}
            const CHitZone& operator*() const { return m_pTree->At(m_nIndex); }
            const CHitZone* operator->() const { return &m_pTree->At(m_nIndex); }
            CIterator& operator++()
            {
                ++m_nIndex;
                return *this;
            }
            friend bool operator==(const CIterator& a, const CIterator& b) { return a.m_nIndex == b.m_nIndex; }

        private:
            const CZoneTree* m_pTree;   // borrowed
            std::size_t m_nIndex;
        };

        CRange(const CZoneTree& tree, std::size_t count) : m_tree(tree), m_nCount(count) {}
        std::size_t size() const { return m_nCount; }
        const CHitZone& operator[](std::size_t i) const { return m_tree.At(i); }
        CIterator begin() const { return CIterator(m_tree, 0); }
        CIterator end() const { return CIterator(m_tree, m_nCount); }

    private:
        const CZoneTree& m_tree;
        std::size_t m_nCount;
    };
    CRange Zones() const { return CRange(*this, m_nCount); }
    std::size_t Count() const { return m_nCount; }

private:
    static constexpr std::size_t kBlockSize = 1024;
    const CHitZone& At(std::size_t i) const { return m_blocks[i / kBlockSize][i % kBlockSize]; }

    // Zones of earlier repaints stay allocated and are reused, so that a
    // repaint of a long script does not hand its memory back and fault it
    // in again.
    std::vector<std::unique_ptr<CHitZone[]>> m_blocks;
    std::size_t m_nCount = 0;
};
