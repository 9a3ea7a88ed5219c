#pragma once
#include <string>

class CAgentSystem;
class CGenerationContext;

// Clauses that several elements share; each takes the next case number.

// "case k: CaseN++;fini++;break;" - a clause that only advances.
void WriteAdvanceClause(CGenerationContext& context);
// "case k: CaseN++;setTimeout("main()",<pause>);break;"
void WritePauseClause(CGenerationContext& context, int pause);

// The first animation of the agent's emotion entry named `emotion`, or empty
// when the agent's system has no such entry or the entry no animation.
std::string EmotionAnimation(const CAgentSystem& agent, const std::string& emotion);
