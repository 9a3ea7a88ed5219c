#pragma once
#include <cstddef>
#include <string>

#include <QUndoCommand>

#include "model/RegistryEdits.h"
#include "search/ScriptSearch.h"

class CEditorDocument;

// One text of an element replaced in place (a sentence, an act or emotion
// name, a target, a test's value, a label's name). The element and the part
// that holds the text stay the same objects, so go-tos keep their label and
// the canvas its zones.
class CReplaceTextCommand : public QUndoCommand {
public:
    // `field` must be replaceable (IsReplaceable); its element and holder are
    // borrowed: whatever removes them later is a command above this one.
    CReplaceTextCommand(CEditorDocument& document, const CSearchField& field, std::string replacement,
                        QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void Put(const std::string& text);

    CEditorDocument& m_document;
    CTag& m_element;
    CTag& m_holder;
    ESearchField m_eKind;
    std::size_t m_nIndex;
    std::string m_strBefore;
    std::string m_strAfter;
    // A new target of an execute, wait or consult, made known to its page
    // as a confirmed dialog makes it.
    CRegisteredTarget m_target;
};
