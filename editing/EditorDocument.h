#pragma once
#include <QObject>

class CKorvelDoc;
class QUndoCommand;
class QUndoStack;

// The editor's side of the open document: every change to the script and
// its registries goes through Push() as one undo command, and views learn
// of changes from the typed signals instead of reading the model blindly.
// The undo stack's clean state is the document's modified mark.
class CEditorDocument : public QObject {
    Q_OBJECT
public:
    // What a command changed, so that only the views that show it refresh.
    enum class Change { Elements, Agents, Pages, Spots };

    // `document` is borrowed and outlives this object.
    explicit CEditorDocument(CKorvelDoc& document, QObject* parent = nullptr);
    ~CEditorDocument() override;

    CKorvelDoc& Doc() const { return m_document; }
    QUndoStack* UndoStack() const { return m_pStack; }

    // Runs the command and keeps it for undo; the stack takes ownership.
    void Push(QUndoCommand* command);
    // Commands call this after each redo and undo.
    void NotifyChanged(Change change);

    // The state just saved is the clean one.
    void MarkSaved();
    // The document's content is about to be freed: whatever points into it
    // lets go first, and the undo steps, which point into it too, go.
    void AboutToReplace();
    // A new or opened document: nothing left to undo, and not modified.
    void Replaced();

signals:
    void elementsChanged();
    void agentsChanged();
    void pagesChanged();
    void spotsChanged();
    void aboutToReplace();
    void documentReplaced();

private:
    CKorvelDoc& m_document;
    QUndoStack* m_pStack;   // owned as a child
};
