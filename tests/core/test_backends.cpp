/*
 * Checks the page text that the MSAgent and Tovik back-ends write, by comparing it with literal
 * expected strings. CSpeakingAgent passes each call to the back-end that BackEndOf() picks for it,
 * and Said() runs the statements that append to a buffer. The Backends fixture refills the
 * program-wide emotion tables before each test, and the numbers expected in speeches follow from
 * those entries. Most tests loop over a table of cases for both systems. The escaping tests need
 * no tables: they compare fixed pairs, then decode escaped text and expect the sentence back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "generator/AgentBackEnd.h"
#include "generator/EmotionTables.h"
#include "generator/JsString.h"
#include "generator/TovikSystem.h"
#include "model/AgentSystem.h"

namespace {

// An agent that says its statements through its system's back-end.
class CSpeakingAgent : public CAgentSystem {
public:
    using CAgentSystem::CAgentSystem;

    // The buffers are shared by the agents of one page: they carry the flag that tells whether the
    // MSAgent control has been written.
    std::string WriteObject(const std::string& indent, int caseVariables,
                            CGeneratorBuffers& buffers) const
    {
        return BackEndOf(*this).WriteObject(*this, indent, caseVariables, buffers);
    }
    std::string WriteLoad(const std::string& indent) const
    {
        return BackEndOf(*this).WriteLoad(*this, indent);
    }
    std::string Speak(const std::string& text, const std::string& emotion, int strength,
                      const std::string& mood) const
    {
        // Calling through a pointer to a virtual member still reaches the override of the back-end
        // at hand, so one helper serves both systems.
        return Said(&CAgentBackEnd::Speak, text, emotion, strength, mood);
    }
    std::string Think(const std::string& text, const std::string& emotion, int strength) const
    {
        return Said(&CAgentBackEnd::Think, text, emotion, strength);
    }
    std::string MoveTo(int x, int y) const { return Said(&CAgentBackEnd::MoveTo, x, y); }
    std::string Show() const { return Said(&CAgentBackEnd::Show); }
    std::string Hide() const { return Said(&CAgentBackEnd::Hide); }
    std::string Play(const std::string& animation) const
    {
        return Said(&CAgentBackEnd::Play, animation);
    }

private:
    // What the statement appends to a text that already holds something:
    // it must keep what stands before it.
    template <class Statement, class... Args>
    std::string Said(Statement statement, const Args&... args) const
    {
        const std::string before = "before;";
        // Starting from a non-empty text exposes a back-end that assigns to `out` instead of
        // appending.
        std::string out = before;
        (BackEndOf(*this).*statement)(out, *this, args...);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in
        // a function that returns a string.
        EXPECT_EQ(out.substr(0, before.size()), before);
        // The minimum keeps substr() from throwing when a back-end has made the text shorter than
        // the prefix; the result is then empty and the caller's comparison fails too.
        return out.substr(std::min(before.size(), out.size()));
    }
};

// Sets the system both as the enum and as text so that the two agree. Any name other than
// "MSAgent" makes a Tovik agent.
std::unique_ptr<CSpeakingAgent> MakeAgent(const std::string& system, const std::string& id)
{
    auto agent = std::make_unique<CSpeakingAgent>(system == "MSAgent" ? EAgentSystem::MSAgent
                                                                      : EAgentSystem::Tovik);
    agent->m_strId = id;
    agent->m_strSystem = system;
    return agent;
}

// The numbers are raw table values; each back-end scales them in its own way before they reach a
// speech.
CEmotionEntry Entry(const std::string& name, int speed, int volume, int pitch)
{
    CEmotionEntry entry(name);
    entry.m_nSpeed = speed;
    entry.m_nVolume = volume;
    entry.m_nPitch = pitch;
    return entry;
}

// Both systems' program-wide tables hold a small known set for each test.
class Backends : public ::testing::Test {
protected:
    void SetUp() override
    {
        CEmotionTables& ms = MSAgentEmotionTables();
        ms.Clear();
        // "happy" is here twice on purpose: the expected speeches use 200, 20, 30, so a lookup
        // must take the first entry of a name. With the second, 1, 1, 1, they would fail.
        ms.m_moods = {Entry("neutral", 0, 0, 0), Entry("happy", 200, 20, 30),
                      Entry("unhappy", -155, -7, -25), Entry("happy", 1, 1, 1)};
        ms.m_emotions = {Entry("joy", 40, 10, 60), Entry("sadness", -40, -10, -30)};

        CEmotionTables& tovik = TovikEmotionTables();
        tovik.Clear();
        tovik.m_moods = {Entry("neutral", 0, 0, 0), Entry("happy", 300, 200, 200),
                         Entry("unhappy", -150, -70, -25)};
        // There is no "sadness" here, which lets a speech case show that Tovik does not fall back
        // on the other system's entry.
        tovik.m_emotions = {Entry("joy", 30, 30, 30)};
    }
    void TearDown() override
    {
        // The tables outlive the fixture, so entries left here would reach whichever test runs
        // next in this process.
        MSAgentEmotionTables().Clear();
        TovikEmotionTables().Clear();
    }
};

// The text expected from one system for the fixed calls in StatementsOfEachSystem.
struct StatementCase {
    const char* system;
    std::string moveTo, show, hide, play, think;
};

// The systems differ in more than names: Tovik's MoveTo, Show and Play take extra arguments, and
// its thought comes out as a plain Speak without the voice tags of a real speech.
const StatementCase kStatements[] = {
    {"MSAgent", "Guide.MoveTo(12,-3);", "Guide.Show();", "Guide.Hide();", R"(Guide.Play("Wave");)",
     R"(Guide.Think("Hmm");)"},
    {"Tovik", "Guide.MoveTo(12,-3,300);", "Guide.Show(true);", "Guide.Hide();",
     R"(Guide.Play("Wave",100,100);)", R"(Guide.Speak("Hmm");)"},
};

TEST_F(Backends, StatementsOfEachSystem)
{
    for (const StatementCase& c : kStatements) {
        SCOPED_TRACE(c.system);
        const auto agent = MakeAgent(c.system, "Guide");
        EXPECT_EQ(agent->MoveTo(12, -3), c.moveTo);
        EXPECT_EQ(agent->Show(), c.show);
        EXPECT_EQ(agent->Hide(), c.hide);
        EXPECT_EQ(agent->Play("Wave"), c.play);
        EXPECT_EQ(agent->Think("Hmm", "joy", 50), c.think) << "a thought ignores the emotion";
        EXPECT_EQ(agent->SystemName(), std::string(c.system));
    }
}

TEST_F(Backends, BaseClassSaysNothing)
{
    // Made without a system, unlike the agents of MakeAgent(). Id and voice are filled in so that
    // empty output cannot be put down to missing data.
    CSpeakingAgent agent;
    agent.m_strId = "Plain";
    agent.m_strVoice = "voice";
    CGeneratorBuffers buffers;
    const std::vector<std::string> texts = {
        agent.WriteObject("  ", 3, buffers), agent.WriteLoad("  "),
        agent.Speak("Hi", "joy", 25, "happy"), agent.Think("Hi", "joy", 25),
        agent.MoveTo(1, 2), agent.Show(), agent.Hide(), agent.Play("Wave")};
    for (const std::string& text : texts)
        EXPECT_EQ(text, "");
    EXPECT_STREQ(agent.SystemName(), "");
    // The flag must stay clear, or a real MSAgent agent later on the page would leave out its
    // control.
    EXPECT_FALSE(buffers.m_bMSAgentControlWritten);
}

// The neutral mood is 0 throughout and there is no emotion, so the numbers are each system's base
// values. In the raw strings the backslashes are doubled as on the page; JavaScript reads each
// pair as one.
TEST_F(Backends, SpeakWithNeutralMoodAndNoEmotion)
{
    EXPECT_EQ(MakeAgent("MSAgent", "Guide")->Speak("Hello", "", 0, "neutral"),
              R"js(Guide.Speak("\\spd=140\\ \\vol=35000\\ \\pit=100\\Hello");)js");
    EXPECT_EQ(MakeAgent("Tovik", "Tov")->Speak("Hello", "", 0, "neutral"),
              R"js(Tov.Speak("<rate speed='-2'><volume level='80'><pitch middle='0'>Hello</pitch></volume></rate>");)js");
}

struct SpeechCase {
    const char* system;
    const char* emotion;
    // The mix uses s, the square root of this number: 25 gives 5 and 100 gives 10.
    int strength;
    const char* mood;
    // The numbers expected in the finished statement, not the table's values.
    int speed, volume, pitch;
    const char* why;
};

// The MSAgent rows fit speed = 140 + (mood*(1-s) + emotion*s)/10, volume = 35000 + 100*(mood*(1-s)
// + emotion*s) and pitch = 100 + (mood*(10-s) + emotion*s)/10. For joy at 25 in a happy mood, s =
// 5 and the speed is 140 + (200*-4 + 40*5)/10 = 80. The Tovik rows start from -2, 80 and 0 and
// divide the mix by 100, 20 and 50: joy at 100 in a happy mood gives the speed -2 + (300*-9 +
// 30*10)/100 = -26.
const SpeechCase kSpeech[] = {
    {"MSAgent", "joy", 0, "happy", 160, 37000, 130, "strength 0 gives the mood alone"},
    {"MSAgent", "joy", 25, "neutral", 160, 40000, 130, "s is the square root of the strength"},
    {"MSAgent", "joy", 25, "happy", 80, 32000, 145, "pitch weighs the mood by 10 - s"},
    {"MSAgent", "joy", 2, "happy", 137, 35585, 134, "irrational s, truncated"},
    {"MSAgent", "sadness", 100, "neutral", 100, 25000, 70, "full strength"},
    {"MSAgent", "", 0, "unhappy", 124, 34300, 75, "124.5 truncates to 124"},
    {"MSAgent", "joy", 25, "angry", 160, 40000, 130, "a missing mood counts 0"},
    {"MSAgent", "rage", 25, "happy", 60, 27000, 115, "a missing emotion counts 0"},
    {"MSAgent", "", 0, "", 140, 35000, 100, "no mood at all"},
    {"Tovik", "", 0, "neutral", -2, 80, 0, "neutral base values"},
    {"Tovik", "", 0, "happy", 1, 90, 4, "mood alone"},
    {"Tovik", "", 0, "unhappy", -3, 76, 0, "negatives truncate toward zero"},
    {"Tovik", "joy", 25, "neutral", 0, 87, 3, "-0.5 truncates to 0"},
    {"Tovik", "joy", 100, "happy", -26, 5, -30, "every Tovik weight is 1 - s"},
    {"Tovik", "sadness", 25, "neutral", -2, 80, 0, "emotion of the other system is missing"},
};

std::string MSAgentSpeech(int speed, int volume, int pitch)
{
    // Four backslashes here are two on the page and one in the string that JavaScript hands to the
    // agent.
    return "Guide.Speak(\"\\\\spd=" + std::to_string(speed) + "\\\\ \\\\vol=" +
           std::to_string(volume) + "\\\\ \\\\pit=" + std::to_string(pitch) + "\\\\Hi\");";
}

// Tovik gets its values as nested tags around the sentence, where MSAgent gets them as marks in
// front of it. Attributes use single quotes, so they need no escaping inside the double-quoted
// literal.
std::string TovikSpeech(int speed, int volume, int pitch)
{
    return "Guide.Speak(\"<rate speed='" + std::to_string(speed) + "'><volume level='" +
           std::to_string(volume) + "'><pitch middle='" + std::to_string(pitch) +
           "'>Hi</pitch></volume></rate>\");";
}

TEST_F(Backends, SpeechParametersMixMoodAndEmotion)
{
    for (const SpeechCase& c : kSpeech) {
        const auto agent = MakeAgent(c.system, "Guide");
        const std::string expected = std::string(c.system) == "MSAgent"
                                         ? MSAgentSpeech(c.speed, c.volume, c.pitch)
                                         : TovikSpeech(c.speed, c.volume, c.pitch);
        // Comparing the whole statement also checks the order of the three values and the text
        // around them.
        EXPECT_EQ(agent->Speak("Hi", c.emotion, c.strength, c.mood), expected)
            << c.system << ": " << c.why;
    }
}

TEST_F(Backends, EachSystemUsesItsOwnTables)
{
    // Same names, different values: a back-end reading the other system's
    // tables would speak differently.
    TovikEmotionTables().m_moods.front() = Entry("neutral", 500, 500, 500);
    // Still the base values, because the MSAgent table's neutral entry is untouched.
    EXPECT_EQ(MakeAgent("MSAgent", "Guide")->Speak("Hi", "", 0, "neutral"), MSAgentSpeech(140, 35000, 100));
    // 500 in each column gives -2 + 500/100 = 3, 80 + 500/20 = 105 and 500/50 = 10.
    EXPECT_EQ(MakeAgent("Tovik", "Guide")->Speak("Hi", "", 0, "neutral"), TovikSpeech(3, 105, 10));
}

// Expected for an indent of two spaces and three case variables. The handler has one case per
// variable, numbered from 1: when request ReqN completes, CaseN steps on and main() runs again.
const char kMSAgentObject[] =
    "  <OBJECT width=0 height=0\n"
    "    CLASSID=\"clsid:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F\"\n"
    "    id=MSAgent>\n"
    "  </OBJECT>\n"
    "  <SCRIPT LANGUAGE=\"JScript\" for=\"MSAgent\" event=\"Command(UserInput)\">\n"
    "    var CommandSelected\n"
    "    CommandSelected=UserInput.Name;\n"
    "    if(CommandSelected==\"advCharOpt\")\n"
    "    {\n"
    "      MSAgent.PropertySheet.Visible=true;\n"
    "    }\n"
    "  </SCRIPT>\n"
    "  <SCRIPT LANGUAGE=\"JScript\" for=\"MSAgent\" event=\"RequestComplete(request)\">\n"
    "    switch(request)\n"
    "    {\n"
    "      case Req1: Case1++;main();break;\n"
    "      case Req2: Case2++;main();break;\n"
    "      case Req3: Case3++;main();break;\n"
    "    }\n"
    "  </SCRIPT>\n";

TEST_F(Backends, MSAgentControlIsWrittenOncePerPage)
{
    const auto first = MakeAgent("MSAgent", "Guide");
    const auto second = MakeAgent("MSAgent", "Helper");
    CGeneratorBuffers buffers;
    EXPECT_EQ(first->WriteObject("  ", 3, buffers), kMSAgentObject);
    EXPECT_TRUE(buffers.m_bMSAgentControlWritten);
    // Empty because the first agent set the flag in the shared buffers; the next line shows that
    // the first agent gets nothing more either.
    EXPECT_EQ(second->WriteObject("  ", 3, buffers), "");
    EXPECT_EQ(first->WriteObject("  ", 3, buffers), "");

    buffers.Clear();   // the next page
    // Clear() has reset the flag, so now the other agent writes the control. With 0 case variables
    // the switch must still be there, only with an empty body.
    const std::string again = second->WriteObject("", 0, buffers);
    EXPECT_EQ(again.find("case Req"), std::string::npos) << "no request variables, no cases";
    // Finding the text at position 0 means that it starts with it, here without any indent.
    EXPECT_EQ(again.rfind("<OBJECT width=0 height=0\n  CLASSID=", 0), 0u) << again;
    EXPECT_TRUE(again.ends_with("  switch(request)\n  {\n  }\n</SCRIPT>\n")) << again;
}

// Expected for an indent of four spaces and three case variables, as the test below asks for. The
// class id comes from the generator itself, so this checks only where it stands; its form has a
// test of its own.
std::string TovikObject(const std::string& id)
{
    const std::string i = "    ";
    return i + "<object\n" +
           i + "\tclassid=\"clsid:" + TovikClassId() + "\"\n" +
           i + "\tid=\"" + id + "\"\n" +
           i + "\tcodebase=\"TovikX.ocx#version=1,0,0,8\"\n" +
           i + ">\n" +
           i + "  <param name=\"_Version\" value=\"65536\">\n" +
           i + "  <param name=\"_ExtentX\" value=\"2646\">\n" +
           i + "  <param name=\"_ExtentY\" value=\"1323\">\n" +
           i + "  <param name=\"_StockProps\" value=\"1\">\n" +
           i + "</object>\n" +
           i + "<SCRIPT LANGUAGE=\"JScript\" for=\"" + id + "\" event=\"RequestComplete(request)\">\n" +
           i + "  switch(request)\n" +
           i + "  {\n" +
           i + "    case Req1: Case1++;main();break;\n" +
           i + "    case Req2: Case2++;main();break;\n" +
           i + "    case Req3: Case3++;main();break;\n" +
           i + "  }\n" +
           i + "</SCRIPT>\n";
}

TEST_F(Backends, EveryTovikAgentIsItsOwnControl)
{
    CGeneratorBuffers buffers;
    EXPECT_EQ(MakeAgent("Tovik", "Tov")->WriteObject("    ", 3, buffers), TovikObject("Tov"));
    // The same buffers as for the first agent, yet the full object again, with its own id and its
    // own request handler.
    EXPECT_EQ(MakeAgent("Tovik", "Kit")->WriteObject("    ", 3, buffers), TovikObject("Kit"));
    EXPECT_FALSE(buffers.m_bMSAgentControlWritten) << "Tovik leaves the Microsoft Agent flag alone";

    // A page may mix both systems, so a flag already set by an MSAgent agent must not silence a
    // Tovik one.
    buffers.m_bMSAgentControlWritten = true;
    EXPECT_EQ(MakeAgent("Tovik", "Tov")->WriteObject("    ", 3, buffers), TovikObject("Tov"));
}

TEST(TovikControl, ClassIdIsARegistryFormGuid)
{
    const std::string id = TovikClassId();
    // ASSERT ends the test here, since the positions checked below only make sense at the full
    // length: 32 digits and 4 dashes.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes part groups of 8, 4, 4, 4 and 12 digits. Only capital A to F pass, and no
        // braces.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-') << i;
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i])) || (id[i] >= 'A' && id[i] <= 'F'))
                << i;
    }
}

struct LoadCase {
    const char* system;
    // Empty stands for an agent without a voice, whose load text must have no TTSModeID line.
    const char* voice;
    std::string expected;
};

// Within a system the rows differ only by the TTSModeID line, which comes before the agent is
// moved. MSAgent builds a file name from the character, while Tovik's text does not mention it.
// Tovik's MoveTo ends in 0 here, where the statement used during a script ends in 300.
const LoadCase kLoads[] = {
    {"MSAgent", "",
     "\tReqLoad=MSAgent.Characters.Load(\"Guide\",\"Wizard.acs\");\n"
     "\tif (ReqLoad.Status!=0)\n"
     "\t  window.alert(\"No character installed\");\n"
     "\tGuide=MSAgent.Characters(\"Guide\");\n"
     "\tGuide.Commands.Add(\"advCharOpt\",\"&Advanced Character Options\",\"advanced character options\");\n"
     "\tGuide.MoveTo(10,-5);\n"},
    {"MSAgent", "{CA141FD0-AC7F-11D1-97A3-006008273000}",
     "\tReqLoad=MSAgent.Characters.Load(\"Guide\",\"Wizard.acs\");\n"
     "\tif (ReqLoad.Status!=0)\n"
     "\t  window.alert(\"No character installed\");\n"
     "\tGuide=MSAgent.Characters(\"Guide\");\n"
     "\tGuide.TTSModeID=\"{CA141FD0-AC7F-11D1-97A3-006008273000}\";\n"
     "\tGuide.Commands.Add(\"advCharOpt\",\"&Advanced Character Options\",\"advanced character options\");\n"
     "\tGuide.MoveTo(10,-5);\n"},
    {"Tovik", "",
     "\tGuide.Size(150,200,0);\n"
     "\tGuide.SetBackgroundColor(0,0,0);\n"
     "\tGuide.MoveTo(10,-5,0);\n"},
    {"Tovik", "V 2",
     "\tGuide.Size(150,200,0);\n"
     "\tGuide.SetBackgroundColor(0,0,0);\n"
     "\tGuide.TTSModeID=\"V 2\";\n"
     "\tGuide.MoveTo(10,-5,0);\n"},
};

TEST_F(Backends, LoadStatementsWithAndWithoutVoice)
{
    for (const LoadCase& c : kLoads) {
        const auto agent = MakeAgent(c.system, "Guide");
        // Set for both systems, though only MSAgent's expected text contains it.
        agent->m_strCharacter = "Wizard";
        agent->m_strVoice = c.voice;
        agent->m_nX = 10;
        agent->m_nY = -5;
        // The tab is the indent asked for, and it must stand before every line, not just the
        // first.
        EXPECT_EQ(agent->WriteLoad("\t"), c.expected) << c.system << " voice '" << c.voice << "'";
    }
}

struct EscapeCase {
    std::string sentence;
    std::string escaped;
};

// "</" becomes "<\/" and "<!--" becomes "<\!--", while shorter beginnings such as "<!" or "<!-"
// stay as they are. In "<<//" only the second "<" and the slash after it form a pair. The explicit
// length of 8 keeps the zero byte, at which a plain literal would have been cut off.
const EscapeCase kEscapes[] = {
    {"", ""},
    {"plain words, 'single' quotes", "plain words, 'single' quotes"},
    {"a\\b", "a\\\\b"},
    {"say \"hi\"", "say \\\"hi\\\""},
    {"one\r\ntwo\n", "one\\r\\ntwo\\n"},
    {"</script>", "<\\/script>"},
    {"<!-- x -->", "<\\!-- x -->"},
    {"a < b <! <!- <x -->", "a < b <! <!- <x -->"},
    {"\\</", "\\\\<\\/"},
    {"<<//", "<<\\//"},
    {"<</script><!--", "<<\\/script><\\!--"},
    {"tab\tand caf\xc3\xa9 \xff", "tab\tand caf\xc3\xa9 \xff"},
    {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
};

TEST(SentenceEscaping, Table)
{
    for (const EscapeCase& c : kEscapes)
        EXPECT_EQ(EscapeScriptString(c.sentence), c.escaped) << c.sentence;
}

// The value a JavaScript string literal's body stands for, for the escapes
// the page uses; false when the body would end the literal early.
bool DecodeLiteralBody(const std::string& body, std::string& value)
{
    value.clear();
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // A bare quote or line break would end the literal, so the escaped text must not contain
        // one.
        if (c == '"' || c == '\r' || c == '\n')
            return false;
        if (c != '\\') {
            value += c;
            continue;
        }
        // Steps onto the escaped character. A backslash at the very end has none and would escape
        // the closing quote instead.
        if (++i == body.size())
            return false;
        const char next = body[i];
        // Only r and n change their meaning; anything else stands for itself, so "<\/" gives "</".
        // Since a backslash uses up the next character, two backslashes followed by n give a
        // backslash and an n, not a line break.
        value += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return true;
}

TEST(SentenceEscaping, ValueIsTheSentenceAndTheScriptBlockStaysClosed)
{
    // Chosen edges: a backslash or quote at the end, the two marks alone, and both of them
    // together with quotes.
    std::vector<std::string> sentences = {"\\", "\\\\\"", "<", "</", "<!--", "\"</script>\"<!--\\",
                                          "end\\", "\r", "\n\r<"};
    // Deterministic byte soup drawn from the characters that matter.
    const char alphabet[] = {'\\', '"', '<', '/', '!', '-', '\r', '\n', 'a', '\'', '>', ' '};
    // A fixed start value, so every run tests the same 500 strings and a failure can be repeated.
    unsigned state = 12345;
    for (int n = 0; n < 500; ++n) {
        std::string s;
        for (int k = 0; k < 12; ++k) {
            state = state * 1103515245u + 12345u;
            // Takes the upper bits, because the low bits of such a generator repeat after very few
            // steps. sizeof counts the characters, as each is one byte and the list has no closing
            // zero.
            s += alphabet[(state >> 16) % sizeof alphabet];
        }
        sentences.push_back(s);
    }
    for (const std::string& sentence : sentences) {
        const std::string escaped = EscapeScriptString(sentence);
        std::string value;
        // Stops at the first sentence that does not decode, since `value` would then hold only the
        // part before the error.
        ASSERT_TRUE(DecodeLiteralBody(escaped, value)) << escaped;
        EXPECT_EQ(value, sentence);
        // Inside a script block "</" could begin the closing tag and "<!--" changes how the HTML
        // parser reads on, so neither may be left in the text.
        EXPECT_EQ(escaped.find("</"), std::string::npos) << escaped;
        EXPECT_EQ(escaped.find("<!--"), std::string::npos) << escaped;
    }
}

TEST_F(Backends, TextsInLiteralsAreEscapedTheIdIsNot)
{
    const std::string sentence = "He said \"</script>\" \\o/";
    const std::string inLiteral = "He said \\\"<\\/script>\\\" \\\\o/";
    for (const char* system : {"MSAgent", "Tovik"}) {
        SCOPED_TRACE(system);
        // The quote in the id tells the two treatments apart: it comes out unchanged, while a
        // quote in a text gets a backslash.
        const auto agent = MakeAgent(system, "A\"b");
        const std::string speak = agent->Speak(sentence, "", 0, "neutral");
        const std::string think = agent->Think(sentence, "", 0);
        // Searches instead of comparing whole statements, because each system puts its own voice
        // marks around the sentence.
        EXPECT_NE(speak.find(inLiteral), std::string::npos) << speak;
        EXPECT_NE(think.find(inLiteral), std::string::npos) << think;
        EXPECT_EQ(speak.rfind("A\"b.Speak(\"", 0), 0u) << "the id stays as stored";
        // The animation name is escaped like a sentence. The pattern stops before the closing
        // parenthesis, since Tovik adds further arguments there.
        EXPECT_NE(agent->Play("x\"</y>").find("(\"x\\\"<\\/y>\""), std::string::npos)
            << agent->Play("x\"</y>");
    }
}

} // namespace
