#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class CAgentSystem;
class CTag;

// Every kind of script element. An element knows its kind from its
// construction; what a kind can do is answered by its row of the table
// below, and nowhere else.
enum class EElementKind : std::uint8_t {
    Bare,         // the base element, which no script holds
    Act,
    Speak,
    Think,
    Content,      // a sentence of a speak's or think's content
    NewBalloon,
    Move,
    Emotion,
    Execute,
    Pause,
    Wait,
    Label,
    Goto,
    Consult,
    Test,         // one branch of a consult, held by its test list
    Par,
};

// What an element of a kind holds inside it.
enum class EContainerShape : std::uint8_t {
    Plain,     // nothing
    Content,   // one content sequence (speak, think)
    Consult,   // tests, each with a body sequence
    Test,      // one body sequence
    Par,       // branch sequences
};

struct CElementKindTraits {
    EElementKind m_eKind;
    std::string_view m_strName;     // the kind name elements carry (m_strName)
    // It plays one agent's part: the Action mode makes it only while an
    // agent exists, presets the current agent, and the canvas fills its
    // icon in that agent's colour.
    bool m_bCarriesAgent;
    // The Agent mode gives it the current agent (an act keeps its own).
    bool m_bAgentModeSets;
    // The Action mode makes it only while a background page exists.
    bool m_bNeedsPage;
    // It may stand only in a plain sequence ("Seq"): the main sequence or a
    // test body that took that kind, not a par branch or a test body of
    // kind "Consult".
    bool m_bOnlyInPlainSequence;
    // Its zone and insertion point start below its page marks rather than
    // where the marks begin.
    bool m_bBoxBelowPageMarks;
    EContainerShape m_eShape;
};

inline constexpr std::array<CElementKindTraits, 16> kElementKinds = {{
    // kind                 name       agent  agent mode  page   plain seq  below marks  shape
    {EElementKind::Bare, "NULL", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::Act, "Act", true, false, true, false, true, EContainerShape::Plain},
    {EElementKind::Speak, "Speak", true, true, true, false, true, EContainerShape::Content},
    {EElementKind::Think, "Think", true, true, true, false, true, EContainerShape::Content},
    {EElementKind::Content, "Content", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::NewBalloon, "NB", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::Move, "Move", true, true, true, false, true, EContainerShape::Plain},
    {EElementKind::Emotion, "Emotion", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::Execute, "Execute", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::Pause, "Pause", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::Wait, "Wait", false, false, false, false, false, EContainerShape::Plain},
    {EElementKind::Label, "Label", false, false, false, true, true, EContainerShape::Plain},
    {EElementKind::Goto, "Goto", false, false, false, true, true, EContainerShape::Plain},
    {EElementKind::Consult, "Consult", false, false, false, false, false, EContainerShape::Consult},
    {EElementKind::Test, "NULL", false, false, false, false, false, EContainerShape::Test},
    {EElementKind::Par, "Par", false, false, false, false, false, EContainerShape::Par},
}};

// The table is indexed by kind.
static_assert([] {
    for (std::size_t i = 0; i < kElementKinds.size(); ++i)
        if (static_cast<std::size_t>(kElementKinds[i].m_eKind) != i)
            return false;
    return true;
}());

constexpr const CElementKindTraits& TraitsOf(EElementKind kind)
{
    return kElementKinds[static_cast<std::size_t>(kind)];
}

// The kind whose elements carry `name`; the bare element's "NULL" and the
// names of no kind give nothing, since no script element is made by them.
std::optional<EElementKind> KindNamed(std::string_view name);

// A new element of `kind` with its defaults.
std::unique_ptr<CTag> NewElement(EElementKind kind);

// The agent field of an element whose kind carries an agent, or null.
CAgentSystem** AgentField(CTag& element);
const CAgentSystem* AgentOf(const CTag& element);
