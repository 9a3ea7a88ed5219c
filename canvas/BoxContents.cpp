/*
 * Builds the two texts of a script element: a short line for its box and a fuller account for its
 * tooltip. Both entry points pass VisitElement a stateless function object with one overload per
 * kind, and the overload on the base CTag answers for kinds that have none of their own. The two
 * share helpers for destinations and emotions, so these read alike in both places. Nothing is kept
 * between calls: a text is put together from the model as it stands. The tooltip also reads the
 * element's stage state, which has to be set by then.
 */
#include "canvas/BoxContents.h"

#include <string_view>

#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/ElementVisit.h"
#include "model/ScriptEdits.h"
#include "model/Spot.h"
#include "model/StageState.h"

namespace {

// A content line stops growing here: no box is this wide.
constexpr std::size_t kLineLimit = 400;

std::string AgentName(const CAgentSystem* agent) { return agent ? agent->m_strId : "no agent"; }

std::string Percent(int intensity) { return std::to_string(intensity) + "%"; }

std::string Joined(std::string_view separator, const std::string& a, const std::string& b)
{
    // Only an empty first part drops the separator, which lets a loop start from an empty string:
    // "" and "Hi" give "Hi", then "Hi" and "there" give "Hi there". An empty second part still
    // leaves the separator at the end.
    if (a.empty())
        return b;
    return a + std::string(separator) + b;
}

std::string Assignment(const CEmotionAssignment& assignment)
{
    return AgentName(assignment.m_pAgent) + ": " + assignment.m_strEmotion + " " + Percent(assignment.m_nIntensity);
}

std::string Assignments(const CEmotionTag& emotion)
{
    std::string text;
    for (const auto& assignment : emotion.m_assignments)
        text = Joined(", ", text, Assignment(*assignment));
    return text;
}

std::string Destination(const CMoveTag& move)
{
    // Any target but kMoveToSpot is shown by its coordinates, such as "120, 45". A spot move
    // without a spot gives an empty text, so its box line stays blank.
    if (move.m_nTarget != kMoveToSpot)
        return std::to_string(move.m_nX) + ", " + std::to_string(move.m_nY);
    return move.m_pSpot ? move.m_pSpot->m_strId : std::string();
}

std::string LabelName(const CGotoTag& jump) { return jump.m_pLabel ? jump.m_pLabel->m_strId : std::string(); }

// ---- The content line, one function per kind ----

struct CLineOf {
    std::string operator()(const CActTag& act) const { return act.m_strAct; }
    std::string operator()(const CSpeakTag& speak) const
    {
        std::string line;
        for (const auto& part : speak.m_content.m_elements) {
            // Tested before a sentence is added, so sentences stay whole and the line may run past
            // the limit by the last one: at 390 bytes a sentence of 50 still goes in, giving 441
            // with the blank, and the next one is left out.
            if (line.size() >= kLineLimit)
                break;
            if (part->Kind() == EElementKind::Content)
                line = Joined(" ", line, static_cast<const CContentTag&>(*part).m_strText);
        }
        return line;
    }
    std::string operator()(const CMoveTag& move) const { return Destination(move); }
    std::string operator()(const CEmotionTag& emotion) const { return Assignments(emotion); }
    std::string operator()(const CExecuteTag& execute) const { return execute.m_strTarget; }
    std::string operator()(const CPauseTag& pause) const { return std::to_string(pause.m_nPause) + " ms"; }
    std::string operator()(const CWaitTag& wait) const { return wait.m_strTarget; }
    std::string operator()(const CLabelTag& label) const { return label.m_strId; }
    std::string operator()(const CGotoTag& jump) const { return LabelName(jump); }
    std::string operator()(const CConsultTag& consult) const
    {
        std::string values;
        for (const auto& test : consult.m_tests) {
            if (values.size() >= kLineLimit)
                break;
            values = Joined(", ", values, test->m_strValue);
        }
        // Variable "answer" with the values "yes" and "no" gives "answer: yes, no"; without values
        // the colon goes too.
        return values.empty() ? consult.m_strTarget : consult.m_strTarget + ": " + values;
    }
    // A par, a test, a content element: nothing of their own to show.
    std::string operator()(const CTag&) const { return {}; }
};

// ---- The tooltip, one function per kind ----

std::string WithAgent(const CTag& element, const CAgentSystem* agent)
{
    return element.m_strName + (agent ? " by " + agent->m_strId : ", no agent");
}

// A speak's content in balloons: sentences run on, a new balloon starts a
// line, emotion changes stand where they happen.
std::string Balloons(const CSpeakTag& speak)
{
    std::string text;
    std::string line;
    for (const auto& part : speak.m_content.m_elements) {
        // The casts below rest on Kind() alone, so a kind must belong to the class it is cast to.
        switch (part->Kind()) {
        case EElementKind::Content: line = Joined(" ", line, static_cast<const CContentTag&>(*part).m_strText); break;
        case EElementKind::Emotion:
            line = Joined(" ", line, "[" + Assignments(static_cast<const CEmotionTag&>(*part)) + "]");
            break;
        case EElementKind::NewBalloon: {
            const int pause = static_cast<const CNewBalloonTag&>(*part).m_nPause;
            // The finished balloon moves to text and the marker opens the next line: "Hi", a break
            // with pause 500 and "Bye" give "Hi" and, below it, "[pause 500 ms, new balloon] Bye".
            text = Joined("\n", text, line);
            line = pause > 0 ? "[pause " + std::to_string(pause) + " ms, new balloon]" : "[new balloon]";
            break;
        }
        default: break;
        }
    }
    // No element closes the last balloon, so its line is added here.
    text = Joined("\n", text, line);
    return text.empty() ? "No sentences" : text;
}

struct CTooltipOf {
    std::string operator()(const CActTag& act) const
    {
        return WithAgent(act, act.m_pAgent) + "\nAnimation: " + (act.m_strAct.empty() ? "none" : act.m_strAct);
    }
    std::string operator()(const CSpeakTag& speak) const { return WithAgent(speak, speak.m_pAgent) + "\n" + Balloons(speak); }
    std::string operator()(const CMoveTag& move) const
    {
        std::string to;
        // Only coordinates go through Destination: a spot is spelled out with its position, as in
        // "spot door (40, 60)", and a missing one is named instead of left blank.
        if (move.m_nTarget != kMoveToSpot)
            to = Destination(move);
        else if (move.m_pSpot)
            to = "spot " + move.m_pSpot->m_strId + " (" + std::to_string(move.m_pSpot->m_nX) + ", " +
                 std::to_string(move.m_pSpot->m_nY) + ")";
        else
            to = "no spot";
        return WithAgent(move, move.m_pAgent) + "\nTo " + to;
    }
    std::string operator()(const CEmotionTag& emotion) const
    {
        std::string text = emotion.m_strName;
        for (const auto& assignment : emotion.m_assignments)
            text += "\n" + Assignment(*assignment);
        return emotion.m_assignments.empty() ? text + "\nNo emotions" : text;
    }
    std::string operator()(const CExecuteTag& execute) const
    {
        return execute.m_strName + "\nTarget: " + execute.m_strTarget;
    }
    std::string operator()(const CPauseTag& pause) const
    {
        return pause.m_strName + "\n" + std::to_string(pause.m_nPause) + " ms";
    }
    std::string operator()(const CWaitTag& wait) const { return wait.m_strName + "\nFor: " + wait.m_strTarget; }
    std::string operator()(const CLabelTag& label) const { return label.m_strName + "\nName: " + label.m_strId; }
    std::string operator()(const CGotoTag& jump) const
    {
        if (!jump.m_pLabel)
            return jump.m_strName + "\nLabel: none";
        // The label's name is read even when the label has left the script, so the object m_pLabel
        // points to must outlive its removal.
        const char* gone = HasMissingLabel(jump) ? " (no longer in the script)" : "";
        return jump.m_strName + "\nLabel: " + jump.m_pLabel->m_strId + gone;
    }
    std::string operator()(const CConsultTag& consult) const
    {
        std::string text = consult.m_strName + "\nVariable: " + consult.m_strTarget;
        for (std::size_t i = 0; i < consult.m_tests.size(); ++i)
            text += "\nValue " + std::to_string(i + 1) + ": " + consult.m_tests[i]->m_strValue;
        return consult.m_tests.empty() ? text + "\nNo values" : text;
    }
    std::string operator()(const CParTag& par) const
    {
        return par.m_strName + "\nBranches: " + std::to_string(par.m_branches.size());
    }
    std::string operator()(const CTag& element) const { return element.m_strName; }
};

const char* MoodName(short mood)
{
    // A mood outside these three adds nothing, so the agent appears by its name alone.
    switch (mood) {
    case kMoodHappy: return " (happy)";
    case kMoodNeutral: return " (neutral)";
    case kMoodUnhappy: return " (sad)";
    default: return "";
    }
}

// Gives two lines, such as "Stage: Ann (happy), Bob (sad)" and "Page: none". The agent pointers in
// the list must not be null.
std::string Stage(const CStageState& stage)
{
    std::string agents;
    for (const CAgentSystem* agent : stage.m_agents)
        agents = Joined(", ", agents, agent->m_strId + MoodName(stage.MoodOf(agent)));
    return "Stage: " + (agents.empty() ? std::string("no agents") : agents) +
           "\nPage: " + (stage.m_pPage ? stage.m_pPage->m_strRef : std::string("none"));
}

} // namespace

std::string BoxContentLine(const CTag& element)
{
    return VisitElement(element, CLineOf{});
}

std::string BoxTooltip(const CTag& element)
{
    return VisitElement(element, CTooltipOf{}) + "\n" + Stage(*element.m_pStageState);
}
