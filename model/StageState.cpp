#include "model/StageState.h"

#include <algorithm>

bool CStageState::HasAgent(const CAgentSystem* agent) const
{
    return std::find(m_agents.begin(), m_agents.end(), agent) != m_agents.end();
}

bool CStageState::ShowsSameStage(const CStageState& other) const
{
    if (m_pPage != other.m_pPage || m_agents.size() != other.m_agents.size())
        return false;
    // Each agent is on stage at most once, so equal sizes plus inclusion
    // mean the same set.
    return std::all_of(m_agents.begin(), m_agents.end(),
                       [&other](const CAgentSystem* agent) { return other.HasAgent(agent); });
}

short CStageState::MoodOf(const CAgentSystem* agent) const
{
    const auto found = m_moods.find(agent);
    return found == m_moods.end() ? 0 : found->second;
}
