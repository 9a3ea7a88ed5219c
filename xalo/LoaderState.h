#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/Spot.h"
#include "model/StageState.h"
#include "xalo/LabelTable.h"

class CLabelTag;

// The records of one document list by name, in list order, so that a
// lookup costs the same however long the list grows. The list may only grow
// at its end or be emptied, and whoever appends a record while the index is
// in use calls Appended at once: a list that was emptied and refilled is then
// told apart from one that only grew.
template <class Record>
class CRecordIndex {
public:
    using List = std::vector<std::unique_ptr<Record>>;

    explicit CRecordIndex(std::string Record::*name) : m_name(name) {}

    void Appended(const List& list)
    {
        if (list.size() <= m_nIndexed)
            Reset();
        Update(list);
    }

    const std::vector<Record*>& Named(const List& list, const std::string& name)
    {
        if (list.size() < m_nIndexed)
            Reset();
        Update(list);
        static const std::vector<Record*> none;
        const auto found = m_byName.find(name);
        return found == m_byName.end() ? none : found->second;
    }

    Record* First(const List& list, const std::string& name)
    {
        const std::vector<Record*>& records = Named(list, name);
        return records.empty() ? nullptr : records.front();
    }

private:
    void Reset()
    {
        m_byName.clear();
        m_nIndexed = 0;
    }
    void Update(const List& list)
    {
        for (; m_nIndexed < list.size(); ++m_nIndexed) {
            Record* record = list[m_nIndexed].get();
            m_byName[record->*m_name].push_back(record);
        }
    }

    std::string Record::*m_name;
    std::unordered_map<std::string, std::vector<Record*>> m_byName;
    std::size_t m_nIndexed = 0;
};

// The loader's state for one opening: the current stage, the open scenes
// and pages, and indexes over the records it looks up by name.
struct CLoaderState {
    CStageState m_currentStage;
    std::vector<std::string> m_sceneStack;
    std::vector<CBackgroundPage*> m_pageStack;

    // What was read but cannot be kept, though no message says so: a
    // sentence that no element holds, an agent or spot name that matches no
    // declaration (the element keeps none).
    bool m_bDroppedText = false;
    bool m_bUndeclaredNames = false;

    CRecordIndex<CAgentSystem> m_agentsByName{&CAgentSystem::m_strId};
    CRecordIndex<CBackgroundPage> m_pagesByRef{&CBackgroundPage::m_strRef};
    CRecordIndex<CSpot> m_spotsByName{&CSpot::m_strId};

    // The label registry by id: of each id's labels in registry order, the
    // loader needs only the first and how many there are. Built from the
    // document's registry on first use (again when the registry was emptied)
    // and kept in step with it after that.
    using CLabelsNamed = ::CLabelsNamed;
    CLabelTable m_labelsById;
    std::size_t m_nLabelsIndexed = 0;

    // Labels that gotos name before any label of that name exists belong at
    // the front of the registry, the latest first. While a whole script is
    // read they wait here in the order named and go there in one step at the
    // end (see CLoadStep), since putting each one in front at once would
    // move the whole registry every time. The waiting ones count as part of
    // the registry for the index above.
    struct CNamedAhead {
        bool m_bDeferring = false;
        std::vector<CLabelTag*> m_labels;                     // in the order named
        std::vector<std::unique_ptr<CLabelTag>> m_unplaced;   // same slots; empty once placed
    };
    CNamedAhead m_namedAhead;
};
