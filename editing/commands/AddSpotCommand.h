#pragma once
#include <memory>
#include <string>

#include <QUndoCommand>

class CEditorDocument;
class CSpot;

// Appends a spot. Undo keeps the spot, so that redo restores the very same
// record.
class CAddSpotCommand : public QUndoCommand {
public:
    CAddSpotCommand(CEditorDocument& document, const std::string& name, int x, int y);
    ~CAddSpotCommand() override;

    void redo() override;
    void undo() override;

private:
    CEditorDocument& m_document;
    std::unique_ptr<CSpot> m_held;   // the spot while it is not in the registry
    std::size_t m_nIndex;
};
