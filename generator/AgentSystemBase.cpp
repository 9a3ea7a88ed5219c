#include "model/AgentSystem.h"

// The base class stands for a system without a back-end: it has nothing to
// say to the page.

std::string CAgentSystem::WriteObject(const std::string&, int, CGeneratorBuffers&) const
{
    return {};
}

std::string CAgentSystem::WriteLoad(const std::string&) const
{
    return {};
}

std::string CAgentSystem::Speak(const std::string&, const std::string&, int,
                                const std::string&) const
{
    return {};
}

std::string CAgentSystem::Think(const std::string&, const std::string&, int) const
{
    return {};
}

std::string CAgentSystem::MoveTo(int, int) const
{
    return {};
}

std::string CAgentSystem::Show() const
{
    return {};
}

std::string CAgentSystem::Hide() const
{
    return {};
}

std::string CAgentSystem::Play(const std::string&) const
{
    return {};
}

const char* CAgentSystem::SystemName() const
{
    return "";
}
