#pragma once
#include <string>

#include <QUndoCommand>

class CBackgroundPage;
class CEditorDocument;

// Gives a background page a new name, which is also its address. The
// elements that show the page point at the page itself and follow.
class CRenamePageCommand : public QUndoCommand {
public:
    CRenamePageCommand(CEditorDocument& document, CBackgroundPage& page, std::string name);

    void redo() override;
    void undo() override;

private:
    void Apply(const std::string& name);

    CEditorDocument& m_document;
    CBackgroundPage& m_page;   // borrowed from the document or an undo step
    std::string m_strBefore;
    std::string m_strAfter;
};
