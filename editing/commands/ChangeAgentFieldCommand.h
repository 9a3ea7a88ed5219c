#pragma once
#include <string>
#include <variant>

#include <QUndoCommand>

class CAgentSystem;
class CEditorDocument;

// Sets one field of an agent from the agent list. Typing into a field
// pushes one of these per keystroke; they merge into one command per field
// and agent, which disappears when the value is typed back to the original.
class CChangeAgentFieldCommand : public QUndoCommand {
public:
    enum class Field { Voice, Agreeableness, Activity, X, Y };
    using Value = std::variant<int, std::string>;   // the voice is the only text

    // `agent` is borrowed: it outlives the command while the command is on
    // the stack above the agent's own addition.
    CChangeAgentFieldCommand(CEditorDocument& document, CAgentSystem& agent, Field field,
                             Value value);

    static Value Get(const CAgentSystem& agent, Field field);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(const Value& value);

    CEditorDocument& m_document;
    CAgentSystem& m_agent;
    Field m_field;
    Value m_before;
    Value m_after;
};
