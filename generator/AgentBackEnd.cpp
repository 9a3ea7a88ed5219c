/*
 * Holds the silent base back-end and the choice of back-end for an agent. The base returns empty
 * strings and leaves `out` untouched, so a caller can append its result for an agent without a
 * system and the page gains nothing.
 */
#include "generator/AgentBackEnd.h"
#include "model/AgentSystem.h"


std::string CAgentBackEnd::WriteObject(const CAgentSystem&, const std::string&, int,
                                       CGeneratorBuffers&) const
{
    return {};
}

std::string CAgentBackEnd::WriteLoad(const CAgentSystem&, const std::string&) const
{
    return {};
}

void CAgentBackEnd::Speak(std::string&, const CAgentSystem&, const std::string&, const std::string&, int,
                          const std::string&) const
{
}

void CAgentBackEnd::Think(std::string&, const CAgentSystem&, const std::string&, const std::string&,
                          int) const
{
}

void CAgentBackEnd::MoveTo(std::string&, const CAgentSystem&, int, int) const
{
}

void CAgentBackEnd::Show(std::string&, const CAgentSystem&) const
{
}

void CAgentBackEnd::Hide(std::string&, const CAgentSystem&) const
{
}

void CAgentBackEnd::Play(std::string&, const CAgentSystem&, const std::string&) const
{
}

// The objects hold no data and their methods are const, so one of each serves all agents, and the
// returned reference outlives the call.
const CAgentBackEnd& BackEndOf(const CAgentSystem& agent)
{
    static const CAgentBackEnd none;
    static const CMSAgentBackEnd msAgent;
    static const CTovikBackEnd tovik;
    switch (agent.System()) {
    case EAgentSystem::MSAgent: return msAgent;
    case EAgentSystem::Tovik: return tovik;
    // An agent without a system falls through to the base object, so callers need no null check.
    case EAgentSystem::None: break;
    }
    return none;
}
