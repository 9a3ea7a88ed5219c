#pragma once

#include <QUndoCommand>

class CEditorDocument;
class CSpot;

// Gives a spot new coordinates. Moves and agents that go to the spot go to
// its new place. Typing a number digit by digit changes the same spot again
// and again: those changes merge into one step.
class CMoveSpotCommand : public QUndoCommand {
public:
    CMoveSpotCommand(CEditorDocument& document, CSpot& spot, int x, int y);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Apply(int x, int y);

    CEditorDocument& m_document;
    CSpot& m_spot;   // borrowed from the document or an undo step
    int m_nBeforeX, m_nBeforeY;
    int m_nAfterX, m_nAfterY;
};
