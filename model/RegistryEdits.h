#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/KorvelDoc.h"

// Edits of the document's registries that hand records over instead of
// deleting them: an undo command keeps a removed record alive and puts it
// back at the same place, so every pointer into it stays valid.

// Inserts `record` before position `index` (at most the list's size) and
// returns it, still owned by the list.
template <class T>
T* InsertRecord(std::vector<std::unique_ptr<T>>& list, std::size_t index, std::unique_ptr<T> record)
{
    T* inserted = record.get();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(record));
    return inserted;
}

// Removes the record at `index` from the list and hands it over.
template <class T>
std::unique_ptr<T> TakeRecord(std::vector<std::unique_ptr<T>>& list, std::size_t index)
{
    std::unique_ptr<T> taken = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

// The position of `record` in the list, or -1.
template <class T>
int IndexOfRecord(const std::vector<std::unique_ptr<T>>& list, const T* record)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == record)
            return static_cast<int>(i);
    return -1;
}

// A new agent of the class that matches `system` ("MSAgent" or "Tovik")
// with the defaults of an added agent; null for any other system. The
// colour is the caller's, since it depends on where the agent goes.
std::unique_ptr<CAgentSystem> MakeAgent(const std::string& system, const std::string& name,
                                        const std::string& character);

// Every element under `sequence`, depth first: speech content, test bodies
// and parallel branches included.
void ForEachElement(const CSeqTag& sequence, const std::function<void(CTag&)>& visit);

// Who would lose a spot if it were no longer declared: moves that go to it,
// and agents that start on its name when no other spot carries that name.
struct CSpotUsers {
    std::vector<CMoveTag*> m_moves;         // borrowed from the script
    std::vector<CAgentSystem*> m_agents;    // borrowed from the document
    bool IsEmpty() const { return m_moves.empty() && m_agents.empty(); }
};
CSpotUsers FindSpotUsers(const CKorvelDoc& doc, const CSpot& spot);

// The elements whose stage shows `page`.
std::vector<CTag*> FindElementsOnPage(const CKorvelDoc& doc, const CBackgroundPage& page);

// A target that an edit made known to a page, as reading the file makes the
// targets of the elements under a page known to it; so the target lists of
// the dialogs offer it at once. Taken back when the edit is undone.
class CRegisteredTarget {
public:
    // Adds `element`'s target to the page its stage shows, unless the page
    // knows it already.
    void Register(const CTag& element);
    // Removes what Register added, if anything.
    void Withdraw();
    // The page that Register added the target to; null when it added nothing.
    CBackgroundPage* Page() const { return m_pPage; }

private:
    CBackgroundPage* m_pPage = nullptr;   // borrowed from the document
    std::string m_strTarget;
};
