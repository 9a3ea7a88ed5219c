#pragma once
#include <string>
#include <vector>

#include "model/CopyOnWrite.h"
#include "model/ElementPool.h"

class CAgentSystem;
class CBackgroundPage;

// Mood codes of a stage snapshot.
enum : short { kMoodHappy = 1, kMoodNeutral = 2, kMoodUnhappy = 3 };

// The stage at one element: agents on stage (in the order they came on),
// a mood per agent and the background page shown. Agents and page are
// borrowed from the document. Consecutive elements nearly always stand on
// the same stage, so copies of a snapshot share their agents and moods until
// one of them changes.
class CStageState final {
public:
    KORVEL_POOLED_ALLOCATION

    CSharedVector<CAgentSystem*> m_agents;
    CSharedFlatMap<const CAgentSystem*, short> m_moods;
    CBackgroundPage* m_pPage = nullptr;

    bool HasAgent(const CAgentSystem* agent) const;
    // Same page object (or both none) and the same agents in any order;
    // moods are not compared.
    bool ShowsSameStage(const CStageState& other) const;
    // The mood code of an agent, or 0 when the map has no entry.
    short MoodOf(const CAgentSystem* agent) const;
};
