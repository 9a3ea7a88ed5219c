// The XALO text of each element kind: the stage transition first, then the
// element's own tag.
#include <string>

#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/ControlTags.h"
#include "model/Spot.h"
#include "xalo/XaloWriter.h"

namespace {

// A missing agent, spot or label is written as an empty value.
void AppendName(CXaloWriter& writer, const CAgentSystem* agent)
{
    if (agent)
        writer.Append(agent->m_strId);
}

void AppendNumber(CXaloWriter& writer, int value)
{
    writer.Append(std::to_string(value));
}

// The indent, "<tag attribute=\"value\"/>" and a line end.
void WriteSingle(CXaloWriter& writer, const char* tag, const char* attribute,
                 const std::string& value)
{
    writer.Begin("<");
    writer.Append(tag);
    writer.Append(" ");
    writer.Append(attribute);
    writer.Append("=\"");
    writer.Append(value);
    writer.Append("\"/>\n");
}

} // namespace

// The fallback for an element class without its own override: it leaves just a line end, with
// neither indent nor tag.
void CTag::WriteXalo(CXaloWriter& writer, const CStageState* /*previous*/) const
{
    writer.Append("\n");
}

void CActTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    writer.Begin("<act agent=\"");
    AppendName(writer, m_pAgent);
    writer.Append("\" act=\"");
    writer.Append(m_strAct);
    writer.Append("\"/>\n");
}

const char* CSpeakTag::XaloTagName() const
{
    return "speak";
}

const char* CThinkTag::XaloTagName() const
{
    return "think";
}

// Writes think elements too: XaloTagName is the only thing CThinkTag changes here, and the name it
// gives selects the tag and the kind of sequence.
void CSpeakTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    const std::string tag = XaloTagName();
    writer.WriteElementStage(*this, previous);
    writer.Begin("<");
    writer.Append(tag);
    writer.Append(" agent=\"");
    AppendName(writer, m_pAgent);
    writer.Append("\">\n");
    writer.Indent();
    // The content starts from this element's own stage, not from `previous`, because the stage
    // transition to it has just been written.
    WriteSequenceAs(writer, m_content, tag == "think" ? "Think" : "Speak", m_pStageState.get());
    writer.Outdent();
    writer.Line("</" + tag + ">");
}

// Content writes no stage transition, and the loader in turn copies no stage into a content
// element.
void CContentTag::WriteXalo(CXaloWriter& writer, const CStageState* /*previous*/) const
{
    writer.Line(m_strText);
}

void CNewBalloonTag::WriteXalo(CXaloWriter& writer, const CStageState* /*previous*/) const
{
    writer.Begin("<NB");
    // A pause of 0 is left out, giving a bare <NB/>. On loading, an absent pause leaves the new
    // element's value as it was made.
    if (m_nPause > 0) {
        writer.Append(" pause=\"");
        AppendNumber(writer, m_nPause);
        writer.Append("\"");
    }
    writer.Append("/>\n");
}

void CMoveTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    writer.Begin("<move agent=\"");
    AppendName(writer, m_pAgent);
    // Only a spot target keeps its form. A move loaded from location="3,4" is written as x="3"
    // y="4" and so comes back as kMoveToXY. The text that starts either branch also closes the
    // agent value.
    if (m_nTarget == kMoveToSpot) {
        writer.Append("\" spot=\"");
        if (m_pSpot)
            writer.Append(m_pSpot->m_strId);
    } else {
        writer.Append("\" x=\"");
        AppendNumber(writer, m_nX);
        writer.Append("\" y=\"");
        AppendNumber(writer, m_nY);
    }
    writer.Append("\"/>\n");
}

void CEmotionTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    writer.Begin("<emotion assign=\"");
    // Two assignments give a value such as "a:happy,b:sad(50)", the form ReadAssignments in the
    // loader takes apart. The colon is written even without an agent, since the loader rejects an
    // item that has none.
    for (std::size_t i = 0; i < m_assignments.size(); ++i) {
        const CEmotionAssignment& assignment = *m_assignments[i];
        if (i > 0)
            writer.Append(",");
        AppendName(writer, assignment.m_pAgent);
        writer.Append(":");
        writer.Append(assignment.m_strEmotion);
        // 100 is what the loader assumes when no intensity is given, so it is left out.
        if (assignment.m_nIntensity != 100) {
            writer.Append("(");
            AppendNumber(writer, assignment.m_nIntensity);
            writer.Append(")");
        }
    }
    writer.Append("\"/>\n");
}

void CExecuteTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    WriteSingle(writer, "execute", "target", m_strTarget);
}

void CPauseTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    WriteSingle(writer, "pause", "pause", std::to_string(m_nPause));
}

void CWaitTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    WriteSingle(writer, "wait", "target", m_strTarget);
}

void CLabelTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    WriteSingle(writer, "label", "id", m_strId);
}

void CGotoTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    // The name comes from the label element itself, so a goto follows a change of the label's id
    // without being touched.
    WriteSingle(writer, "goto", "to", m_pLabel ? m_pLabel->m_strId : std::string());
}

void CConsultTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    writer.Begin("<consult target=\"");
    writer.Append(m_strTarget);
    writer.Append("\">\n");
    writer.Indent();
    // The consult's stage is passed because the signature asks for one; CTestTag ignores it.
    for (const auto& test : m_tests)
        test->WriteXalo(writer, m_pStageState.get());
    writer.Outdent();
    writer.Line("</consult>");
}

// Each test stands on its own: its body opens and closes its own scenes.
void CTestTag::WriteXalo(CXaloWriter& writer, const CStageState* /*previous*/) const
{
    writer.Begin("<test value=\"");
    writer.Append(m_strValue);
    writer.Append("\">\n");
    writer.Indent();
    WriteSequenceAs(writer, m_body, "Consult", nullptr);
    writer.Outdent();
    writer.Line("</test>");
}

void CParTag::WriteXalo(CXaloWriter& writer, const CStageState* previous) const
{
    writer.WriteElementStage(*this, previous);
    writer.Line("<par>");
    writer.Indent();
    // Every branch gets the stage of the par itself as its starting point, not the stage in which
    // the branch before it ended.
    for (const auto& branch : m_branches)
        WriteSequenceAs(writer, *branch, "Par", m_pStageState.get());
    writer.Outdent();
    writer.Line("</par>");
}
