// Case clauses of the action elements, the base element and the stage
// transition between two snapshots.
#include <string>

#include "generator/ClauseWriter.h"
#include "generator/EmotionTables.h"
#include "generator/GenerationContext.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/SeqTag.h"
#include "model/Spot.h"
#include "model/StageState.h"
#include "model/Tag.h"

namespace {

// The speak or think whose content holds `element`, when it stands in one.
const CSpeakTag* SpeakerOf(const CTag& element)
{
    // The parent's kind is tested before its owner is used. The cast gives null both for a missing
    // owner and for one of another type, so callers have a single null case to handle.
    const CSeqTag* content = element.m_pParent;
    if (content == nullptr || (content->m_strKind != "Speak" && content->m_strKind != "Think"))
        return nullptr;
    return dynamic_cast<const CSpeakTag*>(content->m_pOwner);
}

// Any value other than the two named moods counts as neutral.
const char* MoodName(short mood)
{
    switch (mood) {
    case kMoodHappy: return "happy";
    case kMoodUnhappy: return "unhappy";
    default: return "neutral";
    }
}

}  // namespace

// With case number 4 and case variable 1 this writes "case 4: Case1++;fini++;break;". Elements
// that lack an agent or a target use it, so that the sequence still moves past them.
void WriteAdvanceClause(CGenerationContext& context)
{
    context.Line("case ", context.TakeCase(), ": Case", context.m_nCaseVariable,
                 "++;fini++;break;\n");
}

// The statement has to bring its own semicolon, as "break;" follows it directly.
void WriteRequestClause(CGenerationContext& context, const std::string& statement)
{
    context.Line("case ", context.TakeCase(), ": Req", context.m_nCaseVariable, "=", statement,
                 "break;\n");
}

// Writes at most one clause, which turns the previous stage into this one: agents shown or hidden
// first, then the page change. Equal stages give no clause and use up no case number.
void CStageState::GenerateTransition(CGenerationContext& context, const CStageState* previous) const
{
    // Taken before it is known whether a clause is needed. Each path that writes nothing must give
    // the number back, or the case variable would step onto a number without a clause.
    const int caseNumber = context.TakeCase();
    // Going from a stage with a page to one without writes nothing, even when the agents differ.
    if (previous != nullptr && previous->m_pPage != nullptr && m_pPage == nullptr) {
        context.GiveCaseBack();
        return;
    }

    std::string tracked;   // the statement whose request the clause waits for
    std::string others;
    bool trackedLast = false;
    // Only the first statement is assigned to the request variable; the others run without being
    // waited for.
    auto emit = [&](const std::string& statement) {
        if (tracked.empty())
            AppendParts(tracked, "Req", context.m_nCaseVariable, "=", statement);
        else
            others += statement;
    };
    const bool previousHasAgents = previous != nullptr && !previous->m_agents.empty();
    // Agents on both stages are left alone, and newcomers come before leavers. From a1,a2 to a2,a3
    // the clause shows a3 as the tracked request and then hides a1.
    if (previousHasAgents && !m_agents.empty()) {
        for (const CAgentSystem* agent : m_agents)
            if (!previous->HasAgent(agent))
                emit(agent->Show());
        for (const CAgentSystem* agent : previous->m_agents)
            if (!HasAgent(agent))
                emit(agent->Hide());
    } else if (!m_agents.empty()) {
        // With nobody on stage before, the first agent's request is still the tracked one but is
        // written last: for a1,a2 the clause shows a2 and then assigns the request of a1.
        for (const CAgentSystem* agent : m_agents)
            emit(agent->Show());
        trackedLast = true;
    } else if (previousHasAgents) {
        for (const CAgentSystem* agent : previous->m_agents)
            emit(agent->Hide());
    }

    std::string statements = trackedLast ? others + tracked : tracked + others;
    // Pages are compared by address, so two page objects with the same reference still count as a
    // change.
    if (m_pPage != nullptr && (previous == nullptr || previous->m_pPage != m_pPage)) {
        AppendParts(statements, "changepage(", m_pPage->m_nNumber, ");");
        // Without an agent statement there is no request to wait for, so the clause has to advance
        // by itself.
        if (tracked.empty())
            AppendParts(statements, "Case", context.m_nCaseVariable, "++;fini++;");
    }
    if (statements.empty()) {
        context.GiveCaseBack();
        return;
    }
    context.Line("case ", caseNumber, ": ", statements, "break;\n");
}

void CTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    WriteAdvanceClause(context);
}

void CActTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    if (m_pAgent == nullptr)
        WriteAdvanceClause(context);
    else
        WriteRequestClause(context, m_pAgent->Play(m_strAct));
}

void CSpeakTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    // The speech's own stage goes in as the previous one. GenerateContent copies the owner's stage
    // into each content element, so transitions inside the speech find no difference and write
    // nothing.
    m_content.Generate(context, m_pStageState.get());
}

void CContentTag::Generate(CGenerationContext& context, const CStageState* /*previous*/)
{
    const CSpeakTag* speaker = SpeakerOf(*this);
    const CAgentSystem* agent = speaker != nullptr ? speaker->m_pAgent : nullptr;
    if (agent == nullptr) {
        WriteAdvanceClause(context);
        return;
    }
    // A speaker was found, so the parent cannot be null here.
    const CSeqTag& content = *m_pParent;
    if (content.m_strKind == "Think") {
        WriteRequestClause(context,
                           agent->Think(m_strText, content.m_strEmotion, content.m_nEmotionStrength));
    } else {
        // The mood comes from the speaker's stage, while emotion and strength are the running
        // values GenerateContent keeps on the sequence. After an emotion of intensity 40 the
        // following elements see 40, 20, 10 and 5, then no emotion.
        const char* mood = MoodName(speaker->m_pStageState->MoodOf(agent));
        WriteRequestClause(context, agent->Speak(m_strText, content.m_strEmotion,
                                                 content.m_nEmotionStrength, mood));
    }
}

void CNewBalloonTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    // Without a positive pause no clause is written and no case number taken.
    if (m_nPause <= 0)
        return;
    m_pStageState->GenerateTransition(context, previous);
    WritePauseClause(context, m_nPause);
}

void CMoveTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    const bool toSpot = m_nTarget == kMoveToSpot;
    // A move to a spot needs the spot as well as the agent; a move to coordinates needs only the
    // agent.
    if (m_pAgent == nullptr || (toSpot && m_pSpot == nullptr)) {
        WriteAdvanceClause(context);
        return;
    }
    const int x = toSpot ? m_pSpot->m_nX : m_nX;
    const int y = toSpot ? m_pSpot->m_nY : m_nY;
    WriteRequestClause(context, m_pAgent->MoveTo(x, y));
}

void CEmotionTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    const CAgentSystem* agent = nullptr;
    // Inside speech the speaker plays the emotion, whatever agent the assignment names, and no
    // transition is written. Elsewhere the first assignment's agent plays it after the transition.
    if (const CSpeakTag* speaker = SpeakerOf(*this)) {
        agent = speaker->m_pAgent;
    } else {
        m_pStageState->GenerateTransition(context, previous);
        if (!m_assignments.empty())
            agent = m_assignments.front()->m_pAgent;
    }
    if (agent == nullptr) {
        WriteAdvanceClause(context);
        return;
    }
    const std::string emotion = m_assignments.empty() ? std::string() : m_assignments.front()->m_strEmotion;
    WriteRequestClause(context, agent->Play(EmotionAnimation(*agent, emotion)));
}

void CExecuteTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    // The target goes in unquoted as a member of the content frame: "show()" becomes
    // "parent.content.show();".
    context.Line("case ", context.TakeCase(), ": parent.content.", m_strTarget, ";Case",
                 context.m_nCaseVariable, "++;fini++;break;\n");
}

void CPauseTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    WritePauseClause(context, m_nPause);
}

void CWaitTag::Generate(CGenerationContext& context, const CStageState* previous)
{
    m_pStageState->GenerateTransition(context, previous);
    // Polls the page: while the target equals 0 the case variable stays put and main() runs again
    // after 100 milliseconds, reaching the same clause.
    context.Line("case ", context.TakeCase(), ": if(parent.content.", m_strTarget, "!=0){Case",
                 context.m_nCaseVariable, "++;fini++;}else{setTimeout(\"main()\",100);};break;\n");
}

// The case variable advances before the timer starts, so the delayed main() finds the next clause.
// fini is left alone, unlike in the advance clause.
void WritePauseClause(CGenerationContext& context, int pause)
{
    context.Line("case ", context.TakeCase(), ": Case", context.m_nCaseVariable,
                 "++;setTimeout(\"main()\",", pause, ");break;\n");
}

std::string EmotionAnimation(const CAgentSystem& agent, const std::string& emotion)
{
    // The tables are chosen by the agent's system text; null means that system has none, and the
    // animation name stays empty.
    const CEmotionTables* tables = EmotionTablesForSystemText(agent.m_strSystem);
    return tables != nullptr ? tables->EmotionAnimation(emotion) : std::string();
}
