/*
 * Writes the page markup and script statements that drive a Tovik character. WriteObject and
 * WriteLoad return whole indented lines for setting the control up, while the action methods
 * append a single statement without a line end to the caller's text. Each statement addresses the
 * control by the agent's id, so that id must match the one given to the object.
 */
#include "generator/TovikSystem.h"

#include "generator/AgentBackEnd.h"
#include "generator/EmotionTables.h"
#include "generator/JsString.h"
#include "generator/SpeechParameters.h"
#include "generator/StatementFormat.h"
#include "model/AgentSystem.h"


namespace {

// The terms are speed, volume and pitch. For a mix of 100 they give 100 * 0.01 - 2 = -1, 100 *
// 0.05 + 80 = 85 and 100 * 0.02 = 2; a mix of 0 leaves the offsets -2, 80 and 0.
constexpr CSpeechFormula kTovikSpeech{
    {1.0, 0.01, -2.0},
    {1.0, 0.05, 80.0},
    {1.0, 0.02, 0.0},
};

// The second entry closes the opening object tag, so the class id and the id must be written
// before these lines.
constexpr const char* kObjectParams[] = {
    "\tcodebase=\"TovikX.ocx#version=1,0,0,8\"\n",
    ">\n",
    "  <param name=\"_Version\" value=\"65536\">\n",
    "  <param name=\"_ExtentX\" value=\"2646\">\n",
    "  <param name=\"_ExtentY\" value=\"1323\">\n",
    "  <param name=\"_StockProps\" value=\"1\">\n",
    "</object>\n",
};

} // namespace

const char* TovikClassId()
{
    return "9E3A52C1-4B7D-4F0E-A6C2-5D8B1F3E7A90";
}

std::string CTovikBackEnd::WriteObject(const CAgentSystem& agent, const std::string& indent,
                                       int caseVariables, CGeneratorBuffers&) const
{
    // Every Tovik character is a control of its own, named by the agent's id,
    // with its own completion handler.
    std::string out = indent + "<object\n";
    out += Format("%s\tclassid=\"clsid:%s\"\n", indent, TovikClassId());
    out += Format("%s\tid=\"%s\"\n", indent, agent.m_strId);
    for (const char* line : kObjectParams)
        out += indent + line;
    out += Format("%s<SCRIPT LANGUAGE=\"JScript\" for=\"%s\" event=\"RequestComplete(request)\">\n",
                  indent, agent.m_strId);
    out += indent + "  switch(request)\n";
    out += indent + "  {\n";
    // Each case variable gets its own completion case, which advances that variable and runs
    // main() again. For two variables, Req1 advances Case1 and Req2 advances Case2.
    for (int n = 1; n <= caseVariables; ++n)
        out += Format("%s    case Req%d: Case%d++;main();break;\n", indent, n, n);
    out += indent + "  }\n";
    out += indent + "</SCRIPT>\n";
    return out;
}

std::string CTovikBackEnd::WriteLoad(const CAgentSystem& agent, const std::string& indent) const
{
    std::string out = Format("%s%s.Size(150,200,0);\n", indent, agent.m_strId);
    out += Format("%s%s.SetBackgroundColor(0,0,0);\n", indent, agent.m_strId);
    // Without a voice no TTSModeID is assigned.
    if (!agent.m_strVoice.empty())
        out += Format("%s%s.TTSModeID=\"%s\";\n", indent, agent.m_strId, ScriptString(agent.m_strVoice));
    // Sets the agent's initial position, which the preview compares against when it decides
    // whether an agent has to be moved.
    out += Format("%s%s.MoveTo(%d,%d,0);\n", indent, agent.m_strId, agent.m_nX, agent.m_nY);
    return out;
}

void CTovikBackEnd::Speak(std::string& out, const CAgentSystem& agent, const std::string& text,
                          const std::string& emotion, int strength,
                          const std::string& mood) const
{
    const CSpeechParameters p =
        MixSpeechParameters(TovikEmotionTables(), kTovikSpeech, emotion, strength, mood);
    // The inner tags quote their attributes with single quotes because the whole text stands in a
    // double-quoted script string. Only the spoken text needs escaping here; the settings are
    // integers.
    AppendParts(out, std::string_view(agent.m_strId), ".Speak(\"<rate speed='", p.m_nSpeed,
                "'><volume level='", p.m_nVolume, "'><pitch middle='", p.m_nPitch, "'>",
                ScriptString(text), "</pitch></volume></rate>\");");
}

// A thought is spoken aloud: the control has no thought balloon.
void CTovikBackEnd::Think(std::string& out, const CAgentSystem& agent, const std::string& text,
                          const std::string&, int) const
{
    // Emotion and strength are ignored, so the sentence carries no rate, volume or pitch tags.
    AppendFormat(out, "%s.Speak(\"%s\");", agent.m_strId, ScriptString(text));
}

void CTovikBackEnd::MoveTo(std::string& out, const CAgentSystem& agent, int x, int y) const
{
    AppendFormat(out, "%s.MoveTo(%d,%d,300);", agent.m_strId, x, y);
}

void CTovikBackEnd::Show(std::string& out, const CAgentSystem& agent) const
{
    AppendFormat(out, "%s.Show(true);", agent.m_strId);
}

void CTovikBackEnd::Hide(std::string& out, const CAgentSystem& agent) const
{
    AppendFormat(out, "%s.Hide();", agent.m_strId);
}

void CTovikBackEnd::Play(std::string& out, const CAgentSystem& agent,
                         const std::string& animation) const
{
    AppendFormat(out, "%s.Play(\"%s\",100,100);", agent.m_strId, ScriptString(animation));
}

