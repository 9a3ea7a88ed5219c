#include "xalo/XaloWriter.h"

#include <algorithm>

#include "model/AgentSystem.h"
#include "model/BackgroundPage.h"
#include "model/ActionTags.h"
#include "model/SeqTag.h"
#include "model/StageState.h"
#include "textio/TextFile.h"
#include "xalo/ElementWriter.h"

namespace {

// An agent named by the empty text stands in the list as one blank: an
// empty item would end the list for a reader, which trims each item.
void AppendAgentNames(CXaloWriter& writer, const std::vector<CAgentSystem*>& agents)
{
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (i > 0)
            writer.Append(",");
        if (agents[i])
            writer.Append(agents[i]->m_strId.empty() ? std::string_view(" ") : agents[i]->m_strId);
    }
}

void AppendPageName(CXaloWriter& writer, const CBackgroundPage* page)
{
    writer.Begin("<page ref=\"");
    if (page)
        writer.Append(page->m_strRef);
    writer.Append("\">\n");
    writer.Indent();
}

// A scene start with the agents of `stage`; `bare` writes "<scene>" when the
// stage has no agent, as a first opening does.
void OpenScene(CXaloWriter& writer, const CStageState& stage, bool bare)
{
    if (bare && stage.m_agents.empty()) {
        writer.Line("<scene>");
    } else {
        writer.Begin("<scene agents=\"");
        AppendAgentNames(writer, stage.m_agents);
        writer.Append("\">\n");
    }
    writer.Indent();
    writer.EnterScene(stage.m_agents);
    AppendPageName(writer, stage.m_pPage);
}

void CloseScene(CXaloWriter& writer)
{
    writer.Outdent();
    writer.Line("</page>");
    writer.Outdent();
    writer.Line("</scene>");
    writer.LeaveScene();
}

void ReopenScene(CXaloWriter& writer, const CStageState& stage)
{
    CloseScene(writer);
    OpenScene(writer, stage, false);
}

bool IsSentence(const CTag* element)
{
    return element != nullptr && element->Kind() == EElementKind::Content;
}

// A par branch whose every element stands on the par's own stage continues
// the par's scene; one stage change anywhere in it, and the branch could only
// reach it by closing the par's scene inside its own "<seq>".
bool BranchKeepsStage(const CSeqTag& branch, const CStageState* parStage, const CElementAside* aside)
{
    const CStageState none;
    const CStageState& stage = parStage ? *parStage : none;
    return std::all_of(branch.m_elements.begin(), branch.m_elements.end(),
                       [&](const auto& element) { return element->m_pStageState->ShowsSameStage(stage); }) &&
           (!aside || aside->m_pElement->m_pStageState->ShowsSameStage(stage));
}

// The word a reader maps to `mood`, or null for codes it has no word for.
const char* MoodWord(short mood)
{
    switch (mood) {
    case kMoodHappy: return "happy";
    case kMoodNeutral: return "neutral";
    case kMoodUnhappy: return "unhappy";
    default: return nullptr;
    }
}

} // namespace

void CXaloWriter::PassOnFullBlock()
{
    constexpr std::size_t kBlockSize = 1 << 16;
    if (m_pSink && m_strOut.size() >= kBlockSize) {
        m_pSink->Write(m_strOut);
        m_strOut.clear();
    }
}

void CXaloWriter::Line(std::string_view text)
{
    m_strOut += m_strIndent;
    m_strOut += text;
    m_strOut += '\n';
}

void CXaloWriter::Begin(std::string_view text)
{
    m_strOut += m_strIndent;
    m_strOut += text;
}

void CXaloWriter::EnterScene(const std::vector<CAgentSystem*>& agents)
{
    m_bSettled = false;
    m_openScenes.emplace_back(agents.begin(), agents.end());
    for (const CAgentSystem* agent : agents)
        m_trackedMoods[agent] = kMoodHappy;
}

void CXaloWriter::LeaveScene()
{
    m_bSettled = false;
    if (m_openScenes.empty())
        return;
    m_openScenes.pop_back();
    if (m_openScenes.empty())
        return;
    for (const CAgentSystem* agent : m_openScenes.back())
        m_trackedMoods[agent] = kMoodHappy;
}

void CXaloWriter::WriteElementStage(const CTag& element, const CStageState* previous)
{
    if (m_bInContent)
        return;
    const CStageState& stage = *element.m_pStageState;
    WriteTransition(stage, *this, previous);
    if (stage.m_pPage)
        WriteMoods(stage);
}

// The stage's agents go in the order the innermost open scene lists them,
// then those the scene lacks: a reader gives the stage that order, so the
// file reads back into the same mood line even when the stage holds its
// agents in another order. An agent met twice has its mood tracked after the
// first time and is passed over.
void CXaloWriter::WriteMoods(const CStageState& stage)
{
    if (m_bSettled && (&stage == m_pSettledStage ||
                       (stage.m_agents == m_settled.m_agents && stage.m_moods == m_settled.m_moods)))
        return;
    bool first = true;
    const auto write = [&](const CAgentSystem* agent) {
        const short mood = stage.MoodOf(agent);
        const char* word = MoodWord(mood);
        if (!word)
            return;
        const auto tracked = m_trackedMoods.find(agent);
        if (tracked != m_trackedMoods.end() && tracked->second == mood)
            return;
        if (first)
            Begin("<mood assign=\"");
        else
            Append(",");
        first = false;
        if (agent)
            Append(agent->m_strId);
        Append(":");
        Append(word);
        if (tracked != m_trackedMoods.end())
            tracked->second = mood;
        else
            m_trackedMoods.emplace(agent, mood);
    };
    static const std::vector<const CAgentSystem*> kNoScene;
    const std::vector<const CAgentSystem*>& scene = m_openScenes.empty() ? kNoScene : m_openScenes.back();
    for (const CAgentSystem* agent : scene) {
        if (stage.HasAgent(agent))
            write(agent);
    }
    for (const CAgentSystem* agent : stage.m_agents) {
        if (std::find(scene.begin(), scene.end(), agent) == scene.end())
            write(agent);
    }
    if (!first)
        Append("\"/>\n");
    m_settled.m_agents = stage.m_agents;
    m_settled.m_moods = stage.m_moods;
    m_pSettledStage = &stage;
    m_bSettled = true;
}

void WriteTransition(const CStageState& stage, CXaloWriter& writer, const CStageState* previous)
{
    // Elements in a row mostly share one stage snapshot.
    if (previous == &stage)
        return;
    if (!previous) {
        if (stage.m_pPage)
            OpenScene(writer, stage, true);
        return;
    }
    if (previous->m_pPage == stage.m_pPage) {
        if (stage.m_pPage && !stage.ShowsSameStage(*previous))
            ReopenScene(writer, stage);
        return;
    }
    if (!previous->m_pPage)
        OpenScene(writer, stage, true);
    else if (!stage.m_pPage)
        CloseScene(writer);
    else
        ReopenScene(writer, stage);
}

void WriteSequenceAs(CXaloWriter& writer, const CSeqTag& sequence, std::string_view kind,
                     const CStageState* previous)
{
    const bool wrapped = kind == "Seq" || kind == "Par";
    const bool content = kind == "Speak" || kind == "Think";
    const CStageState* stage = previous;
    bool closes = kind != "Par" && !content;
    // A branch that shows another stage than its par anywhere cannot
    // continue the par's scene: it opens its own and closes it again before
    // "</seq>", so that the par's scene stays balanced and the file reads back.
    const CElementAside* aside =
        writer.m_pAside && writer.m_pAside->m_pSequence == &sequence ? writer.m_pAside : nullptr;
    if (kind == "Par" && !BranchKeepsStage(sequence, previous, aside)) {
        stage = nullptr;
        closes = true;
    }

    if (wrapped) {
        writer.Line("<seq>");
        writer.Indent();
    }
    const bool wasInContent = writer.m_bInContent;
    writer.m_bInContent = content;
    const CTag* before = nullptr;
    const auto write = [&](const CTag& element) {
        // The reader joins adjacent character data into one sentence.
        if (content && IsSentence(before) && IsSentence(&element))
            writer.Line("<!-- -->");
        WriteElement(element, writer, stage);
        writer.PassOnFullBlock();
        if (writer.m_afterElement)
            writer.m_afterElement();
        stage = element.m_pStageState.get();
        before = &element;
    };
    const std::size_t count = sequence.m_elements.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (aside && aside->m_nIndex == index)
            write(*aside->m_pElement);
        write(*sequence.m_elements[index]);
    }
    if (aside && aside->m_nIndex >= count)
        write(*aside->m_pElement);
    writer.m_bInContent = wasInContent;
    if (closes)
        WriteTransition(CStageState(), writer, stage);
    if (wrapped) {
        writer.Outdent();
        writer.Line("</seq>");
    }
}


void WriteBody(const CScriptRoot& root, CXaloWriter& writer)
{
    WriteSequenceAs(writer, root, "Seq", nullptr);
}
