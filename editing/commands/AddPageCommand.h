#pragma once
#include <memory>

#include <QUndoCommand>

class CBackgroundPage;
class CEditorDocument;

// Appends a background page, coloured by creation order. Undo keeps the
// page, so that redo restores the very same record.
class CAddPageCommand : public QUndoCommand {
public:
    CAddPageCommand(CEditorDocument& document, const std::string& name);
    ~CAddPageCommand() override;

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    std::unique_ptr<CBackgroundPage> m_held;   // the page while it is not in the registry
    std::size_t m_nIndex;
};
