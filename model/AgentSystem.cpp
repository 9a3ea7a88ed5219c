/*
 * Defines the agent base's virtual destructor out of line, with default behaviour.
 */
#include "model/AgentSystem.h"

CAgentSystem::~CAgentSystem() = default;
