/*
 * Turns elements into XALO text, appended to the caller's CXaloWriter. The overload for CTag finds
 * the element's kind and calls the overload for it. Apart from sentences, balloons and tests, an
 * element first has the writer bring the open scenes and pages from `previous` to its own stage,
 * and then writes its tag. Speak, think and par hand their own stage on as the `previous` of what
 * they hold, while a test's body starts from none. Begin and Line start a line and Append
 * continues it, so each function ends its last line itself.
 */
#include "xalo/ElementWriter.h"

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/ActionTags.h"
#include "model/AgentSystem.h"
#include "model/ControlTags.h"
#include "model/ElementVisit.h"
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
    // Twelve characters hold the longest 32-bit value, "-2147483648" with its 11, so to_chars
    // cannot run out of room and the error needs no handling. It writes no terminating zero, hence
    // the length taken from `end`.
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    writer.Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The indent, "<tag attribute=\"value\"/>" and a line end.
void WriteSingle(CXaloWriter& writer, const char* tag, const char* attribute,
                 std::string_view value)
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

void WriteElement(const CTag& element, CXaloWriter& writer, const CStageState* previous)
{
    // The lambda receives the element as its concrete class. Only an element without one arrives
    // as a plain CTag, and that case must go to WriteBareElement: overload resolution would pick
    // this very function for it and recurse without end.
    VisitElement(element, [&](const auto& kind) {
        if constexpr (std::is_same_v<decltype(kind), const CTag&>)
            WriteBareElement(kind, writer, previous);
        else
            WriteElement(kind, writer, previous);
    });
}

void WriteBareElement(const CTag& /*element*/, CXaloWriter& writer, const CStageState* /*previous*/)
{
    writer.Append("\n");
}

void WriteElement(const CActTag& act, CXaloWriter& writer, const CStageState* previous)
{
    // The transition comes before Begin, because its scene and page tags have to stand ahead of
    // the element they apply to.
    writer.WriteElementStage(act, previous);
    writer.Begin("<act agent=\"");
    AppendName(writer, act.m_pAgent);
    writer.Append("\" act=\"");
    writer.Append(act.m_strAct);
    writer.Append("\"/>\n");
}

namespace {

// A speak or a think: `tag` names the element, `contentKind` its content.
void WriteSpeech(const CSpeakTag& speak, CXaloWriter& writer, const CStageState* previous,
                 std::string_view tag, std::string_view contentKind)
{
    writer.WriteElementStage(speak, previous);
    writer.Begin("<");
    writer.Append(tag);
    writer.Append(" agent=\"");
    AppendName(writer, speak.m_pAgent);
    writer.Append("\">\n");
    writer.Indent();
    // The content is compared with the speech's own stage, not with `previous`: the transition to
    // that stage is already written above, and `previous` would bring the same tags again inside
    // the element.
    WriteSequenceAs(writer, speak.m_content, contentKind, speak.m_pStageState.get());
    writer.Outdent();
    writer.Begin("</");
    writer.Append(tag);
    writer.Append(">\n");
}

} // namespace

void WriteElement(const CSpeakTag& speak, CXaloWriter& writer, const CStageState* previous)
{
    WriteSpeech(speak, writer, previous, "speak", "Speak");
}

void WriteElement(const CThinkTag& think, CXaloWriter& writer, const CStageState* previous)
{
    // A think is passed on as the CSpeakTag it derives from; only the two names differ.
    WriteSpeech(think, writer, previous, "think", "Think");
}

void WriteElement(const CContentTag& sentence, CXaloWriter& writer, const CStageState* /*previous*/)
{
    // The loader copies no stage into a sentence, so there is no transition to write.
    writer.Line(sentence.m_strText);
}

void WriteElement(const CNewBalloonTag& balloon, CXaloWriter& writer, const CStageState* /*previous*/)
{
    writer.Begin("<NB");
    // A pause of 0 or less is left out and gives the bare tag; 200 gives pause="200".
    if (balloon.m_nPause > 0) {
        writer.Append(" pause=\"");
        AppendNumber(writer, balloon.m_nPause);
        writer.Append("\"");
    }
    writer.Append("/>\n");
}

void WriteElement(const CMoveTag& move, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(move, previous);
    writer.Begin("<move agent=\"");
    AppendName(writer, move.m_pAgent);
    // Both branches begin by closing the quote of the agent value and leave their last value open
    // for the shared ending below; a new branch has to do the same. Any target other than a spot
    // is written as x and y, so a move loaded from location="10,20" is saved as x="10" y="20".
    if (move.m_nTarget == kMoveToSpot) {
        writer.Append("\" spot=\"");
        if (move.m_pSpot)
            writer.Append(move.m_pSpot->m_strId);
    } else {
        writer.Append("\" x=\"");
        AppendNumber(writer, move.m_nX);
        writer.Append("\" y=\"");
        AppendNumber(writer, move.m_nY);
    }
    writer.Append("\"/>\n");
}

void WriteElement(const CEmotionTag& emotion, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(emotion, previous);
    writer.Begin("<emotion assign=\"");
    for (std::size_t i = 0; i < emotion.m_assignments.size(); ++i) {
        const CEmotionAssignment& assignment = *emotion.m_assignments[i];
        // Commas stand between items only, since the loader takes a comma at the end as one more,
        // empty item. Two assignments give "Ann:happy,Bob:neutral(50)".
        if (i > 0)
            writer.Append(",");
        AppendName(writer, assignment.m_pAgent);
        writer.Append(":");
        writer.Append(assignment.m_strEmotion);
        // The loader keeps 100 for an item without parentheses, so a full intensity can be left
        // out and still reads back the same.
        if (assignment.m_nIntensity != 100) {
            writer.Append("(");
            AppendNumber(writer, assignment.m_nIntensity);
            writer.Append(")");
        }
    }
    writer.Append("\"/>\n");
}

void WriteElement(const CExecuteTag& execute, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(execute, previous);
    WriteSingle(writer, "execute", "target", execute.m_strTarget);
}

void WriteElement(const CPauseTag& pause, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(pause, previous);
    writer.Begin("<pause pause=\"");
    AppendNumber(writer, pause.m_nPause);
    writer.Append("\"/>\n");
}

void WriteElement(const CWaitTag& wait, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(wait, previous);
    WriteSingle(writer, "wait", "target", wait.m_strTarget);
}

void WriteElement(const CLabelTag& label, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(label, previous);
    WriteSingle(writer, "label", "id", label.m_strId);
}

void WriteElement(const CGotoTag& jump, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(jump, previous);
    // Views on both sides give the two branches one type without copying the label's id.
    WriteSingle(writer, "goto", "to", jump.m_pLabel ? std::string_view(jump.m_pLabel->m_strId) : std::string_view());
}

void WriteElement(const CConsultTag& consult, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(consult, previous);
    writer.Begin("<consult target=\"");
    writer.Append(consult.m_strTarget);
    writer.Append("\">\n");
    writer.Indent();
    // The stage passed here goes unused, as a test ignores its `previous`.
    for (const auto& test : consult.m_tests)
        WriteElement(*test, writer, consult.m_pStageState.get());
    writer.Outdent();
    writer.Line("</consult>");
}

void WriteElement(const CTestTag& test, CXaloWriter& writer, const CStageState* /*previous*/)
{
    writer.Begin("<test value=\"");
    writer.Append(test.m_strValue);
    writer.Append("\">\n");
    writer.Indent();
    // With no previous stage the body writes the scenes and pages it needs from the start,
    // whatever the test before it left behind.
    WriteSequenceAs(writer, test.m_body, "Consult", nullptr);
    writer.Outdent();
    writer.Line("</test>");
}

void WriteElement(const CParTag& par, CXaloWriter& writer, const CStageState* previous)
{
    writer.WriteElementStage(par, previous);
    writer.Line("<par>");
    writer.Indent();
    // Each branch starts from the par's own stage, so a stage change in one branch does not count
    // as already written for the next.
    for (const auto& branch : par.m_branches)
        WriteSequenceAs(writer, *branch, "Par", par.m_pStageState.get());
    writer.Outdent();
    writer.Line("</par>");
}
