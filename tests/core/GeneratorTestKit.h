/*
 * Builds small sequences, agents and contexts for tests and reads generated page text back. A
 * context from EchoContext() sends its agents to one shared echo back-end, so the generated text
 * shows the arguments that were passed. The element builders hand each new object to its owner and
 * return a plain pointer for further set-up. ReadSwitches() walks finished text with a stack of
 * open switches, collects clauses and jumps, and checks them against each other at the end. The
 * emotion tables are program-wide, so a test that fills them should hold a CEmotionTablesGuard
 * meanwhile.
 */
#pragma once
// Small builders shared by the generator tests.
#include <initializer_list>
#include <map>
#include <cctype>
#include <sstream>
#include <utility>
#include <vector>
#include <memory>
#include <string>

#include "generator/AgentBackEnd.h"
#include "generator/ElementGeneration.h"
#include "generator/EmotionTables.h"
#include "generator/GenerationContext.h"
#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ControlTags.h"
#include "model/SeqTag.h"
#include "model/StageState.h"

// An agent of the given system text, whose statements come from the echo
// back-end below when a test's context asks for it.
class CEchoAgent : public CAgentSystem {
public:
    explicit CEchoAgent(const std::string& id, const std::string& system = "MSAgent")
    {
        m_strId = id;
        m_strSystem = system;
    }
};

// A back-end whose statements spell out the arguments they received, so a
// test sees exactly what generation asked the agent for.
class CEchoBackEnd : public CAgentBackEnd {
public:
    // Appends to `out`, as the other statements here do, so earlier text stays. Strings go in
    // without quotes or escaping: agent A saying Hi with joy at 25 in a happy mood gives
    // A.Speak(Hi,joy,25,happy);
    void Speak(std::string& out, const CAgentSystem& agent, const std::string& text,
               const std::string& emotion, int strength, const std::string& mood) const override
    {
        out += agent.m_strId + ".Speak(" + text + "," + emotion + "," + std::to_string(strength) +
               "," + mood + ");";
    }
    // A thought takes no mood, so its echo has three arguments where Speak has four.
    void Think(std::string& out, const CAgentSystem& agent, const std::string& text,
               const std::string& emotion, int strength) const override
    {
        out += agent.m_strId + ".Think(" + text + "," + emotion + "," + std::to_string(strength) +
               ");";
    }
    void MoveTo(std::string& out, const CAgentSystem& agent, int x, int y) const override
    {
        out += agent.m_strId + ".MoveTo(" + std::to_string(x) + "," + std::to_string(y) + ");";
    }
    void Show(std::string& out, const CAgentSystem& agent) const override
    {
        out += agent.m_strId + ".Show();";
    }
    void Hide(std::string& out, const CAgentSystem& agent) const override
    {
        out += agent.m_strId + ".Hide();";
    }
    void Play(std::string& out, const CAgentSystem& agent, const std::string& animation) const override
    {
        out += agent.m_strId + ".Play(" + animation + ");";
    }
};

// Ignores its argument: the back-end has no state, so one static object serves any agent, and the
// returned reference stays valid after the call.
inline const CAgentBackEnd& EchoBackEndOf(const CAgentSystem&)
{
    static const CEchoBackEnd echo;
    return echo;
}

// A fresh context whose agents all answer through the echo back-end.
inline CGenerationContext EchoContext()
{
    CGenerationContext context;
    // Generation asks this function for an agent's back-end; replacing it is what keeps the real
    // systems' statements out of the text.
    context.m_backEndOf = EchoBackEndOf;
    return context;
}

template <class T>
T* AddTo(CSeqTag& sequence)
{
    // The sequence takes ownership. The cast relies on Append() returning the very element it was
    // given, which was made as a T just here.
    return static_cast<T*>(sequence.Append(std::make_unique<T>()));
}

inline void SetStage(CTag& element, std::initializer_list<CAgentSystem*> agents,
                     CBackgroundPage* page = nullptr)
{
    // Replaces the agents set before instead of adding to them; leaving out `page` likewise resets
    // the page to null. The element must already have a stage state, since the pointer is not
    // checked.
    element.m_pStageState->m_agents.assign(agents.begin(), agents.end());
    element.m_pStageState->m_pPage = page;
}

inline CPauseTag* AddPause(CSeqTag& sequence, int pause)
{
    CPauseTag* element = AddTo<CPauseTag>(sequence);
    element->m_nPause = pause;
    return element;
}

// The agent is only pointed to, so the caller keeps it alive for as long as the element uses it.
inline CActTag* AddAct(CSeqTag& sequence, CAgentSystem* agent, const std::string& act)
{
    CActTag* element = AddTo<CActTag>(sequence);
    element->m_pAgent = agent;
    element->m_strAct = act;
    return element;
}

inline CTestTag* AddTest(CConsultTag& consult, const std::string& value)
{
    CTestTag* test = consult.AddTest(std::make_unique<CTestTag>());
    test->m_strValue = value;
    return test;
}

inline CEmotionAssignment* AddAssignment(CEmotionTag& emotion, CAgentSystem* agent,
                                         const std::string& name, int intensity)
{
    auto assignment = std::make_unique<CEmotionAssignment>();
    assignment->m_pAgent = agent;
    assignment->m_strEmotion = name;
    assignment->m_nIntensity = intensity;
    emotion.m_assignments.push_back(std::move(assignment));
    // The assignment itself lives on the heap, so this pointer stays good when later additions
    // make the list of owners grow.
    return emotion.m_assignments.back().get();
}

// A context as a switch on CaseN sees it before its k-th clause.
inline CGenerationContext ContextAt(int caseVariable, int caseNumber, const std::string& indent = "")
{
    CGenerationContext context = EchoContext();
    context.m_nCaseVariable = caseVariable;
    context.m_nCase = caseNumber;
    // The counter starts at the switch's own number, so that it agrees with a switch already under
    // way.
    context.m_nCaseVariableCounter = caseVariable;
    context.m_strIndent = indent;
    return context;
}

// Emotion tables start empty in every test and are emptied again after it.
class CEmotionTablesGuard {
public:
    // Clearing on entry as well removes what an earlier test without a guard may have left behind.
    CEmotionTablesGuard() { Clear(); }
    ~CEmotionTablesGuard() { Clear(); }
    CEmotionTablesGuard(const CEmotionTablesGuard&) = delete;
    CEmotionTablesGuard& operator=(const CEmotionTablesGuard&) = delete;

    static CEmotionEntry& AddEmotion(CEmotionTables& tables, const std::string& name,
                                     const std::string& animation)
    {
        CEmotionEntry& entry = tables.m_emotions.emplace_back(name);
        // An empty animation name makes an emotion that has no animation at all, rather than one
        // with an empty name.
        if (!animation.empty())
            entry.m_animations.push_back(CEmotionAnimation{animation, 1});
        return entry;
    }

private:
    static void Clear()
    {
        MSAgentEmotionTables().Clear();
        TovikEmotionTables().Clear();
    }
};

// What a page's switches hold, read back from the generated text by its
// indentation: the case numbers of every switch on CaseN in order, and the
// jumps that name them.
struct CSwitchMap {
    // Keyed by the N of CaseN; the numbers stand in the order their clauses were read, which is
    // what the numbering check needs.
    std::map<int, std::vector<int>> m_cases;
    // One readable message for each broken rule; it stays empty when the checks find nothing.
    std::vector<std::string> m_faults;
};

inline CSwitchMap ReadSwitches(const std::string& text)
{
    struct Open {
        int variable;   // 0 for a switch on a page variable
        // The closing line must stand in this same column, and a clause of a CaseN switch two
        // columns further in.
        std::size_t indent;
    };
    CSwitchMap map;
    std::vector<Open> open;
    // Pairs of variable and number, checked only after the last line because a jump may name a
    // clause that comes further down.
    std::vector<std::pair<int, int>> jumps, completions;
    std::istringstream lines(text);
    std::string line;
    // Passes over switches on page variables, so a jump inside one still belongs to the CaseN
    // switch around it. Gives 0 when no CaseN switch is open, which matches no variable numbered
    // from 1.
    auto innermost = [&]() {
        for (auto o = open.rbegin(); o != open.rend(); ++o)
            if (o->variable > 0)
                return o->variable;
        return 0;
    };
    while (std::getline(lines, line)) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        const std::string body = line.substr(indent);
        if (body.rfind("switch(Case", 0) == 0) {
            // The prefix "switch(Case" is 11 characters long, and stoi stops at the first
            // non-digit: "switch(Case12)" gives 12.
            const int variable = std::stoi(body.substr(11));
            if (map.m_cases.count(variable))
                map.m_faults.push_back("two switches on Case" + std::to_string(variable));
            // Creates the entry even if no clause follows, so that an empty switch still counts as
            // present.
            map.m_cases[variable];
            open.push_back({variable, indent});
            continue;
        }
        if (body.rfind("switch(parent.content.", 0) == 0) {
            open.push_back({0, indent});
            continue;
        }
        // A switch closes only on its own column and its own ending: "}" for CaseN, "};break;" for
        // a page variable. Other closing braces fall through to the scans below.
        if (!open.empty() && indent == open.back().indent &&
            (body == (open.back().variable ? "}" : "};break;"))) {
            open.pop_back();
            continue;
        }
        // Only clauses directly inside a CaseN switch count; those of a page-variable switch are
        // passed over. There is no continue here, because the same line may also hold jumps.
        if (!open.empty() && open.back().variable > 0 && indent == open.back().indent + 2 &&
            body.rfind("case ", 0) == 0)
            map.m_cases[open.back().variable].push_back(std::stoi(body.substr(5)));
        // Reads the digits at `at` and moves it past them; without a digit it gives -1 and leaves
        // `at` alone. For "Case12==3" and at = 4 it gives 12 and leaves at = 6.
        auto number = [&line](std::size_t& at) {
            const std::size_t from = at;
            while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
                ++at;
            return at == from ? -1 : std::stoi(line.substr(from, at - from));
        };
        // Every CaseN but oldCaseN: a jump "CaseN=K", a completion test
        // "CaseN==K" or a step "CaseN++".
        for (std::size_t at = line.find("Case"); at != std::string::npos; at = line.find("Case", at + 1)) {
            if (at > 0 && line[at - 1] == 'd')
                continue;
            std::size_t next = at + 4;
            const int variable = number(next);
            if (variable < 0)
                continue;
            // Has to be tried before the single "=", which would also match the start of "==" and
            // take the test for a jump.
            if (line.compare(next, 2, "==") == 0) {
                next += 2;
                completions.emplace_back(variable, number(next));
            } else if (line.compare(next, 2, "++") == 0) {
                if (variable != innermost())
                    map.m_faults.push_back("step of another switch: " + line);
            } else if (line.compare(next, 1, "=") == 0) {
                ++next;
                const int target = number(next);
                // What is assigned is not a plain number, so there is no clause to check.
                if (target < 0)
                    continue;
                jumps.emplace_back(variable, target);
                // Also a fault when no CaseN switch is open, since innermost() is then 0.
                if (variable != innermost())
                    map.m_faults.push_back("jump outside its switch: " + line);
            }
        }
        // Names such as ReqLoad have no digit after "Req", give -1 and are passed over.
        for (std::size_t at = line.find("Req"); at != std::string::npos; at = line.find("Req", at + 1)) {
            std::size_t next = at + 3;
            const int variable = number(next);
            if (variable >= 0 && line.compare(next, 1, "=") == 0 && variable != innermost())
                map.m_faults.push_back("request of another switch: " + line);
        }
    }
    if (!open.empty())
        map.m_faults.push_back("unclosed switch");
    // Clauses must count 0, 1, 2 and so on without gap or repeat: for 0, 1, 3 the clause at index
    // 2 is reported as numbered 3.
    for (const auto& [variable, cases] : map.m_cases)
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (cases[i] != static_cast<int>(i))
                map.m_faults.push_back("Case" + std::to_string(variable) + " clause " +
                                       std::to_string(i) + " numbered " + std::to_string(cases[i]));
    // A target equal to the number of clauses is allowed, as it means the switch is finished: with
    // clauses 0 to 2 a jump to 3 passes and one to 4 is a fault.
    for (const auto& [variable, target] : jumps)
        if (!map.m_cases.count(variable) ||
            target > static_cast<int>(map.m_cases[variable].size()))
            map.m_faults.push_back("jump to a missing clause of Case" + std::to_string(variable));
    // With clauses 0 to 2 the test must compare with 3, the value the variable has once the last
    // clause has been stepped past. A test without a number was stored as -1 and fails here.
    for (const auto& [variable, target] : completions)
        if (target != static_cast<int>(map.m_cases[variable].size()))
            map.m_faults.push_back("completion test of Case" + std::to_string(variable) +
                                   " is not one past its end");
    return map;
}
