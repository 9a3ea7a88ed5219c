/*
 * Implements the script's action elements: their descriptive text and their copying. Clone creates
 * a new object of the element's own class and fills it through CopyFrom, which in most classes
 * copies the shared base part first and then the class's own fields. Agents and spots are referred
 * to by plain pointers, so a copy points at the same ones, whereas emotion assignments are owned
 * and duplicated.
 */
#include "model/ActionTags.h"

#include "model/AgentSystem.h"
#include "model/Spot.h"

namespace {

const char kCrLf[] = "\r\n";

// Elements refer to agents by name; a missing agent is a normal case.
std::string AgentIdOrUndefined(const CAgentSystem* agent)
{
    return agent ? agent->m_strId : "undefined";
}

// T is the type named at the call, not the object's dynamic type, so each class has to override
// Clone itself. T also needs a default constructor and a CopyFrom that accepts it.
template <class T>
std::unique_ptr<CTag> CloneOf(const T& source)
{
    auto copy = std::make_unique<T>();
    copy->CopyFrom(source);
    return copy;
}

}  // namespace

// --- act -----------------------------------------------------------------

CActTag::CActTag() : CTag(EElementKind::Act) {}

std::string CActTag::GetInfo() const
{
    // The label itself changes with the agent: "ACT, AGENT:" followed by the id, or "ACT TAG,
    // AGENT:undefined" without one.
    std::string info = m_pAgent ? "ACT, AGENT:" + m_pAgent->m_strId : "ACT TAG, AGENT:undefined";
    return info + kCrLf + "  ACT: " + m_strAct;
}

std::unique_ptr<CTag> CActTag::Clone() const
{
    return CloneOf(*this);
}

void CActTag::CopyFrom(const CActTag& source)
{
    CopyBaseFrom(source);
    m_pAgent = source.m_pAgent;
    m_strAct = source.m_strAct;
}

// --- speak and think -------------------------------------------------------

CSpeakTag::CSpeakTag() : CSpeakTag(EElementKind::Speak) {}

// The base is constructed first, so m_strName can be handed on to the content here. The owner
// pointer leads from the content back to this element.
CSpeakTag::CSpeakTag(EElementKind kind) : CTag(kind)
{
    m_content.m_strKind = m_strName;
    m_content.m_pOwner = this;
}

void CSpeakTag::DeleteContents()
{
    m_content.DeleteAll();
}

std::string CSpeakTag::GetInfo() const
{
    // InfoLabel is virtual, so a think reuses this method with its own label. Each content
    // element's text follows on a new line.
    std::string info = InfoLabel() + AgentIdOrUndefined(m_pAgent);
    for (const auto& element : m_content.m_elements)
        info += kCrLf + element->GetInfo();
    return info;
}

std::unique_ptr<CTag> CSpeakTag::Clone() const
{
    return CloneOf(*this);
}

void CSpeakTag::CopyFrom(const CSpeakTag& source)
{
    // Copying an element onto itself leaves it unchanged.
    if (&source == this)
        return;
    CopyBaseFrom(source);
    m_pAgent = source.m_pAgent;
    m_content = source.m_content;
}

const char* CSpeakTag::InfoLabel() const
{
    return "SPEAK TAG, AGENT:";
}

CThinkTag::CThinkTag() : CSpeakTag(EElementKind::Think) {}

std::unique_ptr<CTag> CThinkTag::Clone() const
{
    // Without this override, cloning a think would produce a plain CSpeakTag. CopyFrom is
    // inherited, as a think adds no fields.
    return CloneOf(*this);
}

const char* CThinkTag::InfoLabel() const
{
    return "THINK TAG, AGENT:";
}

// --- content ---------------------------------------------------------------

CContentTag::CContentTag() : CTag(EElementKind::Content) {}

std::string CContentTag::GetInfo() const
{
    return "SENTENCE: " + m_strText;
}

std::unique_ptr<CTag> CContentTag::Clone() const
{
    return CloneOf(*this);
}

// Copies the base fields one by one instead of calling CopyBaseFrom. Both elements must have a
// stage state, since it is dereferenced without a check.
void CContentTag::CopyFrom(const CContentTag& source)
{
    // A sentence shows its speak's stage; of the snapshot only the page
    // travels with it.
    m_pStageState->m_pPage = source.m_pStageState->m_pPage;
    m_bError = source.m_bError;
    m_strName = source.m_strName;
    m_pParent = source.m_pParent;
    m_strText = source.m_strText;
}

CNewBalloonTag::CNewBalloonTag() : CTag(EElementKind::NewBalloon) {}

std::string CNewBalloonTag::GetInfo() const
{
    std::string info = "NEW BUBBLE";
    // A pause of 500 gives "NEW BUBBLE => pause=500"; zero or a negative value leaves just the
    // label.
    if (m_nPause > 0)
        info += " => pause=" + std::to_string(m_nPause);
    return info;
}

std::unique_ptr<CTag> CNewBalloonTag::Clone() const
{
    return CloneOf(*this);
}

void CNewBalloonTag::CopyFrom(const CNewBalloonTag& source)
{
    CopyBaseFrom(source);
    m_nPause = source.m_nPause;
}

// --- move ------------------------------------------------------------------

CMoveTag::CMoveTag() : CTag(EElementKind::Move) {}

std::string CMoveTag::GetInfo() const
{
    std::string info = "MOVE TAG, AGENT:" + AgentIdOrUndefined(m_pAgent);
    // Any target other than a spot prints the coordinates, including one not chosen yet, which
    // gives "TO: 0,0" by default. A spot target without a spot prints no destination line.
    if (m_nTarget != kMoveToSpot)
        info += kCrLf + std::string("TO: ") + std::to_string(m_nX) + "," + std::to_string(m_nY);
    else if (m_pSpot)
        info += kCrLf + std::string("TO: ") + m_pSpot->m_strId + " (" +
                std::to_string(m_pSpot->m_nX) + "," + std::to_string(m_pSpot->m_nY) + ")";
    return info;
}

std::unique_ptr<CTag> CMoveTag::Clone() const
{
    return CloneOf(*this);
}

void CMoveTag::CopyFrom(const CMoveTag& source)
{
    CopyBaseFrom(source);
    m_pAgent = source.m_pAgent;
    // Spot and coordinates are both copied whatever the target is, so the copy also keeps the
    // values not in use at the moment.
    m_pSpot = source.m_pSpot;
    m_nX = source.m_nX;
    m_nY = source.m_nY;
    m_nTarget = source.m_nTarget;
}

// --- emotion ---------------------------------------------------------------

CEmotionTag::CEmotionTag() : CTag(EElementKind::Emotion) {}

std::string CEmotionTag::GetInfo() const
{
    std::string info = "EMOTION TAG:";
    // One line per assignment, for example "  undefined ==> happy (80%)" when no agent is set.
    for (const auto& assignment : m_assignments)
        info += kCrLf + std::string("  ") + AgentIdOrUndefined(assignment->m_pAgent) + " ==> " +
                assignment->m_strEmotion + " (" + std::to_string(assignment->m_nIntensity) + "%)";
    return info;
}

std::unique_ptr<CTag> CEmotionTag::Clone() const
{
    return CloneOf(*this);
}

void CEmotionTag::CopyFrom(const CEmotionTag& source)
{
    // Needed because the clear below would otherwise empty the source as well when an element is
    // copied onto itself.
    if (&source == this)
        return;
    CopyBaseFrom(source);
    m_assignments.clear();
    // Each assignment is duplicated, so editing the copy's emotion or intensity leaves the source
    // alone; the agent inside is still shared.
    for (const auto& assignment : source.m_assignments)
        m_assignments.push_back(std::make_unique<CEmotionAssignment>(*assignment));
}

// --- execute, pause, wait ----------------------------------------------------

CExecuteTag::CExecuteTag() : CTag(EElementKind::Execute) {}

std::string CExecuteTag::GetInfo() const
{
    return "EXECUTE TAG:" + std::string(kCrLf) + "  TARGET: " + m_strTarget;
}

std::unique_ptr<CTag> CExecuteTag::Clone() const
{
    return CloneOf(*this);
}

void CExecuteTag::CopyFrom(const CExecuteTag& source)
{
    CopyBaseFrom(source);
    m_strTarget = source.m_strTarget;
}

CPauseTag::CPauseTag() : CTag(EElementKind::Pause) {}

std::string CPauseTag::GetInfo() const
{
    // The pause is printed even when it is 0, unlike that of a new balloon.
    return "PAUSE TAG" + std::string(kCrLf) + "  FOR: " + std::to_string(m_nPause) + " ms";
}

std::unique_ptr<CTag> CPauseTag::Clone() const
{
    return CloneOf(*this);
}

void CPauseTag::CopyFrom(const CPauseTag& source)
{
    CopyBaseFrom(source);
    m_nPause = source.m_nPause;
}

CWaitTag::CWaitTag() : CTag(EElementKind::Wait) {}

std::string CWaitTag::GetInfo() const
{
    return "WAIT TAG" + std::string(kCrLf) + "  FOR: " + m_strTarget;
}

std::unique_ptr<CTag> CWaitTag::Clone() const
{
    return CloneOf(*this);
}

void CWaitTag::CopyFrom(const CWaitTag& source)
{
    CopyBaseFrom(source);
    // The target is a variable name held as text, so the copy waits on the same page variable.
    m_strTarget = source.m_strTarget;
}
