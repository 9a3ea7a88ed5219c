#pragma once
#include <vector>

class CAgentSystem;
class CKorvelDoc;
class CTag;

// The elements that would lose `agent` if it were removed, in script order
// and each once: those it acts, speaks, thinks or moves in, emotions that
// assign it a feeling, and elements whose stage shows it.
std::vector<CTag*> FindAgentUsers(const CKorvelDoc& doc, const CAgentSystem& agent);

// Whether `element` uses `agent` in any of those ways.
bool UsesAgent(CTag& element, const CAgentSystem& agent);
