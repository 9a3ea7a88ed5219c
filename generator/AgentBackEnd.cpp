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

std::string CAgentBackEnd::Speak(const CAgentSystem&, const std::string&, const std::string&, int,
                                 const std::string&) const
{
    return {};
}

std::string CAgentBackEnd::Think(const CAgentSystem&, const std::string&, const std::string&,
                                 int) const
{
    return {};
}

std::string CAgentBackEnd::MoveTo(const CAgentSystem&, int, int) const
{
    return {};
}

std::string CAgentBackEnd::Show(const CAgentSystem&) const
{
    return {};
}

std::string CAgentBackEnd::Hide(const CAgentSystem&) const
{
    return {};
}

std::string CAgentBackEnd::Play(const CAgentSystem&, const std::string&) const
{
    return {};
}

const CAgentBackEnd& BackEndOf(const CAgentSystem& agent)
{
    static const CAgentBackEnd none;
    static const CMSAgentBackEnd msAgent;
    static const CTovikBackEnd tovik;
    switch (agent.System()) {
    case EAgentSystem::MSAgent: return msAgent;
    case EAgentSystem::Tovik: return tovik;
    case EAgentSystem::None: break;
    }
    return none;
}
