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

class CLabelTag;

// The records of one document list by name, in list order, so that a
// lookup costs the same however long the list grows. Only valid for a list
// that grows at its end, as the document's lists do while a file loads;
// records appended since the last lookup are taken in on the next one.
template <class Record>
class CRecordIndex {
public:
    explicit CRecordIndex(std::string Record::*name) : m_name(name) {}

    const std::vector<Record*>& Named(const std::vector<std::unique_ptr<Record>>& list,
                                      const std::string& name)
    {
        if (list.size() < m_nIndexed) {
            m_byName.clear();
            m_nIndexed = 0;
        }
        for (; m_nIndexed < list.size(); ++m_nIndexed) {
            Record* record = list[m_nIndexed].get();
            m_byName[record->*m_name].push_back(record);
        }
        static const std::vector<Record*> none;
        const auto found = m_byName.find(name);
        return found == m_byName.end() ? none : found->second;
    }

    Record* First(const std::vector<std::unique_ptr<Record>>& list, const std::string& name)
    {
        const std::vector<Record*>& records = Named(list, name);
        return records.empty() ? nullptr : records.front();
    }

private:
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

    CRecordIndex<CAgentSystem> m_agentsByName{&CAgentSystem::m_strId};
    CRecordIndex<CBackgroundPage> m_pagesByRef{&CBackgroundPage::m_strRef};
    CRecordIndex<CSpot> m_spotsByName{&CSpot::m_strId};

    // The label registry by id, each list in registry order; built from the
    // document's registry on first use and kept in step with it after that.
    std::unordered_map<std::string, std::vector<CLabelTag*>> m_labelsById;
    bool m_bLabelsIndexed = false;
};
