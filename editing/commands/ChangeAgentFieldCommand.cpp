/*
 * Writes one field of an agent through Apply, which redo calls with the new value and undo with
 * the old one. Commands for the same agent and field fold into the earlier one, which keeps its
 * old value.
 */
#include "editing/commands/ChangeAgentFieldCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"
#include "editing/commands/CommandIds.h"
#include "model/AgentSystem.h"

namespace {

using Field = CChangeAgentFieldCommand::Field;

// The integer member behind a field, const or not as the agent is.
template <class Agent>
auto* IntegerField(Agent& agent, Field field)
{
    using Member = decltype(&agent.m_nX);
    switch (field) {
    case Field::Agreeableness: return &agent.m_nAgreeableness;
    case Field::Activity: return &agent.m_nActivity;
    case Field::X: return &agent.m_nX;
    case Field::Y: return &agent.m_nY;
    case Field::Voice: break;
    }
    // Reached for Voice, which has no integer member. The null is typed because a bare nullptr
    // would clash with the return type deduced from the cases above.
    return Member{};
}

const char* CommandText(Field field)
{
    switch (field) {
    case Field::Voice: return QT_TRANSLATE_NOOP("Commands", "Change Voice");
    case Field::Agreeableness: return QT_TRANSLATE_NOOP("Commands", "Change Agreeableness");
    case Field::Activity: return QT_TRANSLATE_NOOP("Commands", "Change Activity");
    case Field::X: return QT_TRANSLATE_NOOP("Commands", "Change X");
    case Field::Y: return QT_TRANSLATE_NOOP("Commands", "Change Y");
    }
    return "";
}

}  // namespace

CChangeAgentFieldCommand::CChangeAgentFieldCommand(CEditorDocument& document, CAgentSystem& agent,
                                                   Field field, Value value)
    : m_document(document),
      m_agent(agent),
      m_field(field),
      m_before(Get(agent, field)),
      m_after(std::move(value))
{
    setText(QCoreApplication::translate("Commands", CommandText(field)));
}

CChangeAgentFieldCommand::Value CChangeAgentFieldCommand::Get(const CAgentSystem& agent,
                                                              Field field)
{
    // The voice has to leave first, since IntegerField gives null for it.
    if (field == Field::Voice)
        return agent.m_strVoice;
    return *IntegerField(agent, field);
}

void CChangeAgentFieldCommand::Apply(const Value& value)
{
    m_document.ChangeAgent(m_agent, [this, &value](CAgentSystem& agent) {
        // The value must hold the alternative that fits the field, or std::get throws.
        if (m_field == Field::Voice)
            agent.m_strVoice = std::get<std::string>(value);
        else
            *IntegerField(agent, m_field) = std::get<int>(value);
    });
}

void CChangeAgentFieldCommand::redo() { Apply(m_after); }

void CChangeAgentFieldCommand::undo() { Apply(m_before); }

int CChangeAgentFieldCommand::id() const { return kMergeAgentField; }

bool CChangeAgentFieldCommand::mergeWith(const QUndoCommand* other)
{
    // QUndoStack offers only commands with the same id, so the cast relies on kMergeAgentField
    // being used by this class alone.
    const auto* next = static_cast<const CChangeAgentFieldCommand*>(other);
    if (&next->m_agent != &m_agent || next->m_field != m_field)
        return false;
    // With X going from 10 to 1 and then to 15, the merged command goes from 10 to 15; a further
    // change to 10 makes it obsolete.
    m_after = next->m_after;
    // Typed back to where it started: nothing is left to undo.
    setObsolete(m_after == m_before);
    return true;
}
