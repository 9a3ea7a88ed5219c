/*
 * Turns an agent's system into its XALO name, empty for None.
 */
#include "model/AgentSystem.h"

const char* CAgentSystem::SystemName() const
{
    switch (m_eSystem) {
    case EAgentSystem::MSAgent: return "MSAgent";
    case EAgentSystem::Tovik: return "Tovik";
    case EAgentSystem::None: break;
    }
    return "";
}
