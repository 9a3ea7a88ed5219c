#include "editing/EditorDocument.h"

#include <QUndoStack>

#include "model/KorvelDoc.h"

CEditorDocument::CEditorDocument(CKorvelDoc& document, QObject* parent)
    : QObject(parent), m_document(document), m_pStack(new QUndoStack(this))
{
    connect(m_pStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { m_document.SetModifiedFlag(!clean); });
}

CEditorDocument::~CEditorDocument() = default;

void CEditorDocument::Push(QUndoCommand* command)
{
    m_pStack->push(command);
    // A command merged into the one before it can leave the stack back at
    // the saved state without the clean state changing hands.
    m_document.SetModifiedFlag(!m_pStack->isClean());
}

void CEditorDocument::NotifyChanged(Change change)
{
    switch (change) {
    case Change::Elements: emit elementsChanged(); break;
    case Change::Agents: emit agentsChanged(); break;
    case Change::Pages: emit pagesChanged(); break;
    case Change::Spots: emit spotsChanged(); break;
    }
}

void CEditorDocument::MarkSaved()
{
    m_pStack->setClean();
    m_document.SetModifiedFlag(false);
}

void CEditorDocument::AboutToReplace()
{
    emit aboutToReplace();
    m_pStack->clear();
}

void CEditorDocument::Replaced()
{
    m_pStack->clear();
    m_document.SetModifiedFlag(false);
    emit documentReplaced();
}
