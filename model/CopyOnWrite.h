#pragma once
#include <cstddef>
#include <utility>

// The storage of a container whose copies share one block until one of them
// changes: for the parts of a stage snapshot, which every element copies and
// few change. Reading never copies. Changing gives this copy a block of its
// own first (Own). Handing out a reference or iterator that can write
// (Leak) also marks the block as no longer shareable, so that a copy made
// while such a reference is alive gets storage of its own instead of seeing
// the writes. A container that never held anything holds no block.
// The share count is not atomic: the model lives on one thread.
template <class Container>
class CCopyOnWrite {
public:
    CCopyOnWrite() = default;
    explicit CCopyOnWrite(Container&& items)
    {
        if (!items.empty())
            m_pBlock = new CBlock{1, false, std::move(items)};
    }
    CCopyOnWrite(const CCopyOnWrite& other)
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
    CCopyOnWrite(CCopyOnWrite&& other) noexcept : m_pBlock(std::exchange(other.m_pBlock, nullptr)) {}
    CCopyOnWrite& operator=(const CCopyOnWrite& other)
    {
        if (this != &other) {
            CCopyOnWrite copy(other);
            std::swap(m_pBlock, copy.m_pBlock);
        }
        return *this;
    }
    CCopyOnWrite& operator=(CCopyOnWrite&& other) noexcept
    {
        std::swap(m_pBlock, other.m_pBlock);
        return *this;
    }
    ~CCopyOnWrite() { Release(); }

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
    bool SameBlock(const CCopyOnWrite& other) const { return m_pBlock && m_pBlock == other.m_pBlock; }

private:
    struct CBlock {
        std::size_t m_nShares;
        bool m_bLeaked;
        Container m_items;
    };

    CBlock* m_pBlock = nullptr;
};
