// Case clauses of the action elements, the base element and the stage
// transition between two snapshots.
#include "generator/ElementGeneration.h"

#include <string>
#include <type_traits>

#include "generator/AgentBackEnd.h"
#include "generator/ClauseWriter.h"
#include "generator/EmotionTables.h"
#include "generator/GenerationContext.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ElementVisit.h"

#include "model/SeqTag.h"
#include "model/Spot.h"
#include "model/StageState.h"
#include "model/Tag.h"

namespace {

// The speak or think whose content holds `element`, when it stands in one.
const CSpeakTag* SpeakerOf(const CTag& element)
{
    // The parent is the sequence around the element; only speech content ("Speak" or "Think")
    // leads on to an owner.
    const CSeqTag* content = element.m_pParent;
    if (content == nullptr || (content->m_strKind != "Speak" && content->m_strKind != "Think"))
        return nullptr;
    const CTag* owner = content->m_pOwner;
    // The shape check guards the cast below: only an owner of shape Content may be read as a
    // CSpeakTag.
    if (owner == nullptr || owner->Traits().m_eShape != EContainerShape::Content)
        return nullptr;
    return static_cast<const CSpeakTag*>(owner);
}

// Every value but the two named moods comes out as "neutral".
const char* MoodName(short mood)
{
    switch (mood) {
    case kMoodHappy: return "happy";
    case kMoodUnhappy: return "unhappy";
    default: return "neutral";
    }
}

// "case k: ReqN=<statement>break;" - waits for the agent's request.
// `statement` appends the statement to the text it is given.
template <class Statement>
void WriteRequestClause(CGenerationContext& context, const Statement& statement)
{
    // The clause adds only "break;", so the statement must bring its own semicolon. It is appended
    // straight to the output after "ReqN=", hence it must not write clauses of its own.
    context.Line("case ", context.TakeCase(), ": Req", context.m_nCaseVariable, "=");
    std::string& out = context.m_out.Room();
    statement(out);
    out += "break;\n";
}

}  // namespace

// Advances the variable of the innermost open switch, so inside a par branch only that branch
// moves on.
void WriteAdvanceClause(CGenerationContext& context)
{
    context.Line("case ", context.TakeCase(), ": Case", context.m_nCaseVariable,
                 "++;fini++;break;\n");
}

// Writes at most one clause that takes the page from `previous` to `stage`: agents shown or hidden
// first, then the page change. A null `previous` means the start, where every agent of the stage
// is new.
void GenerateTransition(const CStageState& stage, CGenerationContext& context,
                        const CStageState* previous)
{
    // Most elements stand on the stage before them, often its very snapshot:
    // no agent comes or goes and the page stays.
    if (previous != nullptr && previous->m_pPage == stage.m_pPage && previous->m_agents == stage.m_agents)
        return;
    // The number is taken before it is known whether a clause follows; each exit without a clause
    // must give it back, or the switch would have a gap its variable never gets past.
    const int caseNumber = context.TakeCase();
    // Going from a page to no page writes nothing at all, not even for agents that differ.
    if (previous != nullptr && previous->m_pPage != nullptr && stage.m_pPage == nullptr) {
        context.GiveCaseBack();
        return;
    }

    std::string tracked;   // the statement whose request the clause waits for
    std::string others;
    bool trackedLast = false;
    // The first statement is assigned to Req of the current switch, all later ones go to `others`
    // and run unassigned. A clause can therefore wait for one request only.
    auto emit = [&](const CAgentSystem* agent, auto say) {
        if (tracked.empty()) {
            AppendParts(tracked, "Req", context.m_nCaseVariable, "=");
            (context.BackEnd(*agent).*say)(tracked, *agent);
        } else {
            (context.BackEnd(*agent).*say)(others, *agent);
        }
    };
    const bool previousHasAgents = previous != nullptr && !previous->m_agents.empty();
    if (previousHasAgents && !stage.m_agents.empty()) {
        // With agents on both stages the newcomers are shown before the leavers are hidden, so a
        // shown agent, if there is one, is the tracked request.
        for (const CAgentSystem* agent : stage.m_agents)
            if (!previous->HasAgent(agent))
                emit(agent, &CAgentBackEnd::Show);
        for (const CAgentSystem* agent : previous->m_agents)
            if (!stage.HasAgent(agent))
                emit(agent, &CAgentBackEnd::Hide);
    } else if (!stage.m_agents.empty()) {
        for (const CAgentSystem* agent : stage.m_agents)
            emit(agent, &CAgentBackEnd::Show);
        // On a stage that was empty the tracked show is written last: for agents A, B and C the
        // clause shows B, then C, then "Req1=" with A.
        trackedLast = true;
    } else if (previousHasAgents) {
        for (const CAgentSystem* agent : previous->m_agents)
            emit(agent, &CAgentBackEnd::Hide);
    }

    std::string statements = trackedLast ? others + tracked : tracked + others;
    // The page is named by its stored number, so GeneratePageCase must have numbered the pages
    // before this text is generated.
    if (stage.m_pPage != nullptr && (previous == nullptr || previous->m_pPage != stage.m_pPage)) {
        AppendParts(statements, "changepage(", stage.m_pPage->m_nNumber, ");");
        // Without a request nothing else in the clause would advance the variable, so it does so
        // itself: "case 3: changepage(2);Case1++;fini++;break;".
        if (tracked.empty())
            AppendParts(statements, "Case", context.m_nCaseVariable, "++;fini++;");
    }
    // Reached, for example, by a first element whose stage has neither agents nor a page.
    if (statements.empty()) {
        context.GiveCaseBack();
        return;
    }
    context.Line("case ", caseNumber, ": ", statements, "break;\n");
}

// Entry point for an element of any kind. The observer's two calls enclose everything the element
// generates, nested elements included.
void GenerateElement(CTag& element, CGenerationContext& context, const CStageState* previous)
{
    if (context.m_pObserver != nullptr)
        context.m_pObserver->ElementBegins(element, context, previous);
    VisitElement(element, [&](auto& kind) {
        // A kind without a function of its own arrives as plain CTag. Calling GenerateElement for
        // it would pick this very function again and recurse without end.
        if constexpr (std::is_same_v<decltype(kind), CTag&>)
            GenerateBareElement(kind, context, previous);
        else
            GenerateElement(kind, context, previous);
    });
    if (context.m_pObserver != nullptr)
        context.m_pObserver->ElementEnds(element, context);
}

void GenerateBareElement(CTag& element, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*element.m_pStageState, context, previous);
    WriteAdvanceClause(context);
}

void GenerateElement(CActTag& act, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*act.m_pStageState, context, previous);
    // Without an agent there is no request to wait for; the clause still has to advance, or the
    // script would stop here.
    if (act.m_pAgent == nullptr)
        WriteAdvanceClause(context);
    else
        WriteRequestClause(context, [&](std::string& out) {
            context.BackEnd(*act.m_pAgent).Play(out, *act.m_pAgent, act.m_strAct);
        });
}

// The speak's stage is handed on as the previous one. GenerateContent copies that stage into each
// content element, so no transition arises between the sentences.
void GenerateElement(CSpeakTag& speak, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*speak.m_pStageState, context, previous);
    GenerateSequence(speak.m_content, context, speak.m_pStageState.get());
}

// Needs no transition, as the enclosing speak has made it. Emotion and strength are read from the
// content as the elements before left them: after an intensity of 80, consecutive sentences get
// 80, 40, 20, 10 and 5, then none.
void GenerateElement(CContentTag& sentence, CGenerationContext& context,
                     const CStageState* /*previous*/)
{
    const CSpeakTag* speaker = SpeakerOf(sentence);
    const CAgentSystem* agent = speaker != nullptr ? speaker->m_pAgent : nullptr;
    if (agent == nullptr) {
        WriteAdvanceClause(context);
        return;
    }
    const CAgentBackEnd& backEnd = context.BackEnd(*agent);
    const CSeqTag& content = *sentence.m_pParent;
    if (content.m_strKind == "Think") {
        WriteRequestClause(context, [&](std::string& out) {
            backEnd.Think(out, *agent, sentence.m_strText, content.m_strEmotion,
                          content.m_nEmotionStrength);
        });
    } else {
        // The mood comes from the speak's own stage; a think is given none.
        const char* mood = MoodName(speaker->m_pStageState->MoodOf(agent));
        WriteRequestClause(context, [&](std::string& out) {
            backEnd.Speak(out, *agent, sentence.m_strText, content.m_strEmotion,
                          content.m_nEmotionStrength, mood);
        });
    }
}

void GenerateElement(CNewBalloonTag& balloon, CGenerationContext& context,
                     const CStageState* previous)
{
    // A balloon without a pause takes no case number and leaves no trace in the switch.
    if (balloon.m_nPause <= 0)
        return;
    GenerateTransition(*balloon.m_pStageState, context, previous);
    WritePauseClause(context, balloon.m_nPause);
}

void GenerateElement(CMoveTag& move, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*move.m_pStageState, context, previous);
    const bool toSpot = move.m_nTarget == kMoveToSpot;
    // A missing agent or spot leaves nowhere to move, so the clause only advances.
    if (move.m_pAgent == nullptr || (toSpot && move.m_pSpot == nullptr)) {
        WriteAdvanceClause(context);
        return;
    }
    const int x = toSpot ? move.m_pSpot->m_nX : move.m_nX;
    const int y = toSpot ? move.m_pSpot->m_nY : move.m_nY;
    WriteRequestClause(context, [&](std::string& out) {
        context.BackEnd(*move.m_pAgent).MoveTo(out, *move.m_pAgent, x, y);
    });
}

// Inside a speech the speaker plays the emotion and the stage is already set. Elsewhere the agent
// of the first assignment plays it, and further assignments are not looked at.
void GenerateElement(CEmotionTag& emotion, CGenerationContext& context, const CStageState* previous)
{
    const CAgentSystem* agent = nullptr;
    if (const CSpeakTag* speaker = SpeakerOf(emotion)) {
        agent = speaker->m_pAgent;
    } else {
        GenerateTransition(*emotion.m_pStageState, context, previous);
        if (!emotion.m_assignments.empty())
            agent = emotion.m_assignments.front()->m_pAgent;
    }
    if (agent == nullptr) {
        WriteAdvanceClause(context);
        return;
    }
    const std::string name =
        emotion.m_assignments.empty() ? std::string() : emotion.m_assignments.front()->m_strEmotion;
    // May be empty; the play request is written all the same.
    const std::string animation = EmotionAnimation(*agent, name);
    WriteRequestClause(context,
                       [&](std::string& out) { context.BackEnd(*agent).Play(out, *agent, animation); });
}

void GenerateElement(CExecuteTag& execute, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*execute.m_pStageState, context, previous);
    // The target is written as script, not as a quoted string: "start()" gives
    // "parent.content.start();Case1++;fini++;break;".
    context.Line("case ", context.TakeCase(), ": parent.content.", execute.m_strTarget, ";Case",
                 context.m_nCaseVariable, "++;fini++;break;\n");
}

void GenerateElement(CPauseTag& pause, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*pause.m_pStageState, context, previous);
    WritePauseClause(context, pause.m_nPause);
}

void GenerateElement(CWaitTag& wait, CGenerationContext& context, const CStageState* previous)
{
    GenerateTransition(*wait.m_pStageState, context, previous);
    // Polls the page's variable: while it is 0 the case variable stays put and main() is called
    // again after 100 ms, which comes back to this same clause.
    context.Line("case ", context.TakeCase(), ": if(parent.content.", wait.m_strTarget, "!=0){Case",
                 context.m_nCaseVariable, "++;fini++;}else{setTimeout(\"main()\",100);};break;\n");
}

void WritePauseClause(CGenerationContext& context, int pause)
{
    // The variable moves on at once; the timer's call of main() then finds the next clause.
    context.Line("case ", context.TakeCase(), ": Case", context.m_nCaseVariable,
                 "++;setTimeout(\"main()\",", pause, ");break;\n");
}

std::string EmotionAnimation(const CAgentSystem& agent, const std::string& emotion)
{
    const CEmotionTables* tables = EmotionTablesForSystemText(agent.m_strSystem);
    return tables != nullptr ? tables->EmotionAnimation(emotion) : std::string();
}
