#pragma once
#include <memory>

#include <QUndoCommand>

class CBackgroundPage;
class CEditorDocument;

// Removes a background page that no element stands on. The command keeps
// the page until it is destroyed, so undo puts the same record back.
class CRemovePageCommand : public QUndoCommand {
public:
    CRemovePageCommand(CEditorDocument& document, std::size_t index);
    ~CRemovePageCommand() override;

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    std::unique_ptr<CBackgroundPage> m_held;   // the page while it is removed
    std::size_t m_nIndex;
};
