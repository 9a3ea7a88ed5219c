/*
 * Builds a spot from a name and two coordinates, then moves it into the document on redo and back
 * on undo.
 */
#include "editing/commands/AddSpotCommand.h"

#include <QCoreApplication>

#include "editing/EditorDocument.h"

CAddSpotCommand::CAddSpotCommand(CEditorDocument& document, const std::string& name, int x, int y)
    : m_document(document), m_held(std::make_unique<CSpot>()), m_nIndex(document.Doc().m_spots.size())
{
    setText(QCoreApplication::translate("Commands", "Add Spot"));
    m_held->m_strId = name;
    m_held->m_nX = x;
    m_held->m_nY = y;
}

CAddSpotCommand::~CAddSpotCommand() = default;

// Leaves m_held empty, so undo has to fill it before the next redo.
void CAddSpotCommand::redo()
{
    m_document.InsertSpot(m_nIndex, std::move(m_held));
}

void CAddSpotCommand::undo()
{
    m_held = m_document.TakeSpot(m_nIndex);
}
