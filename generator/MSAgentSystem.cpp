#include "generator/AgentBackEnd.h"

#include "generator/EmotionTables.h"
#include "generator/JsString.h"
#include "generator/SpeechParameters.h"
#include "generator/StatementFormat.h"
#include "model/AgentSystem.h"

namespace {

// The mood's weight is 10 - s for the pitch, so that a weak emotion barely
// moves it; speed and volume weigh the mood by 1 - s.
constexpr CSpeechFormula kMSAgentSpeech{
    {1.0, 0.1, 140.0},
    {1.0, 100.0, 35000.0},
    {10.0, 0.1, 100.0},
};

// The command handler opens the property sheet for the menu entry that every
// character gets on load; the completion handler drives the state machine.
constexpr const char* kObjectScripts[] = {
    "<SCRIPT LANGUAGE=\"JScript\" for=\"MSAgent\" event=\"Command(UserInput)\">\n",
    "  var CommandSelected\n",
    "  CommandSelected=UserInput.Name;\n",
    "  if(CommandSelected==\"advCharOpt\")\n",
    "  {\n",
    "    MSAgent.PropertySheet.Visible=true;\n",
    "  }\n",
    "</SCRIPT>\n",
    "<SCRIPT LANGUAGE=\"JScript\" for=\"MSAgent\" event=\"RequestComplete(request)\">\n",
    "  switch(request)\n",
    "  {\n",
};

} // namespace

std::string CMSAgentBackEnd::WriteObject(const CAgentSystem&, const std::string& indent,
                                         int caseVariables, CGeneratorBuffers& buffers) const
{
    // One control serves every Microsoft Agent character of the page.
    if (buffers.m_bMSAgentControlWritten)
        return {};
    buffers.m_bMSAgentControlWritten = true;

    std::string out = Format("%s<OBJECT width=0 height=0\n"
                             "%s  CLASSID=\"clsid:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F\"\n"
                             "%s  id=MSAgent>\n"
                             "%s</OBJECT>\n",
                             indent, indent, indent, indent);
    for (const char* line : kObjectScripts)
        out += indent + line;
    for (int n = 1; n <= caseVariables; ++n)
        out += Format("%s    case Req%d: Case%d++;main();break;\n", indent, n, n);
    out += indent + "  }\n";
    out += indent + "</SCRIPT>\n";
    return out;
}

std::string CMSAgentBackEnd::WriteLoad(const CAgentSystem& agent, const std::string& indent) const
{
    std::string out =
        Format("%sReqLoad=MSAgent.Characters.Load(\"%s\",\"%s.acs\");\n", indent,
               ScriptString(agent.m_strId), ScriptString(agent.m_strCharacter));
    out += Format("%sif (ReqLoad.Status!=0)\n", indent);
    out += Format("%s  window.alert(\"No character installed\");\n", indent);
    out += Format("%s%s=MSAgent.Characters(\"%s\");\n", indent, agent.m_strId,
                  ScriptString(agent.m_strId));
    if (!agent.m_strVoice.empty())
        out += Format("%s%s.TTSModeID=\"%s\";\n", indent, agent.m_strId,
                      ScriptString(agent.m_strVoice));

    out += Format("%s%s.Commands.Add(\"advCharOpt\",\"&Advanced Character Options\","
                  "\"advanced character options\");\n",
                  indent, agent.m_strId);
    out += Format("%s%s.MoveTo(%d,%d);\n", indent, agent.m_strId, agent.m_nX, agent.m_nY);
    return out;
}

void CMSAgentBackEnd::Speak(std::string& out, const CAgentSystem& agent, const std::string& text,
                            const std::string& emotion, int strength,
                            const std::string& mood) const
{
    const CSpeechParameters p =
        MixSpeechParameters(MSAgentEmotionTables(), kMSAgentSpeech, emotion, strength, mood);
    AppendParts(out, std::string_view(agent.m_strId), ".Speak(\"\\\\spd=", p.m_nSpeed, "\\\\ \\\\vol=",
                p.m_nVolume, "\\\\ \\\\pit=", p.m_nPitch, "\\\\", ScriptString(text), "\");");
}

void CMSAgentBackEnd::Think(std::string& out, const CAgentSystem& agent, const std::string& text,
                            const std::string&, int) const
{
    AppendFormat(out, "%s.Think(\"%s\");", agent.m_strId, ScriptString(text));
}

void CMSAgentBackEnd::MoveTo(std::string& out, const CAgentSystem& agent, int x, int y) const
{
    AppendFormat(out, "%s.MoveTo(%d,%d);", agent.m_strId, x, y);
}

void CMSAgentBackEnd::Show(std::string& out, const CAgentSystem& agent) const
{
    AppendFormat(out, "%s.Show();", agent.m_strId);
}

void CMSAgentBackEnd::Hide(std::string& out, const CAgentSystem& agent) const
{
    AppendFormat(out, "%s.Hide();", agent.m_strId);
}

void CMSAgentBackEnd::Play(std::string& out, const CAgentSystem& agent,
                           const std::string& animation) const
{
    AppendFormat(out, "%s.Play(\"%s\");", agent.m_strId, ScriptString(animation));
}

