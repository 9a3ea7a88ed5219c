#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "editing/DialogRunner.h"
#include "model/ElementSettings.h"
#include "model/KorvelDoc.h"
#include "model/NameRules.h"
#include "model/RegistryEdits.h"
#include "model/ScriptEdits.h"
#include "xalo/DocumentFile.h"

class QUndoCommand;
class QUndoStack;

// The open script and everything the editor knows about it: its file, the
// undo stack, whether it is modified, and whether saving over its file would
// lose what the reading could not keep. A new or opened script is built in
// a fresh document and swapped in whole.
//
// Every change of the script goes through the methods below, each of which
// tells what it changed by a typed signal once the change is made. Commands
// call nothing else. Views that only redraw listen to scriptChanged(), which
// comes once per pushed command, undo or redo, however many changes it made.
class CEditorDocument : public QObject {
    Q_OBJECT
public:
    using SaveOverReason = CDialogRunner::SaveOverReason;

    // What changed about an element. A moved element is taken out and
    // inserted; what it holds moves with it unannounced.
    enum class Aspect { Settings, Agent, Page, Stage };
    Q_ENUM(Aspect)

    // A new, empty script; every opening reads the definition files from
    // `appFolder` (ends with '/').
    explicit CEditorDocument(std::string appFolder, QObject* parent = nullptr);
    ~CEditorDocument() override;

    CKorvelDoc& Doc() const { return *m_document; }
    QUndoStack* UndoStack() const { return m_pStack; }
    // Empty until the script is saved or opened.
    const std::string& Path() const { return m_strPath; }

    // The script differs from its file: there is something to undo since it
    // was last saved, or it was restored from a crash.
    bool IsModified() const;
    // Crash recovery: the script in place is unsaved work on the file at
    // `path`, so it counts as modified until it is saved; a new script or an
    // opening clears the mark as well.
    void MarkRestored(const std::string& path);
    // Set while the open file's reading reported messages or dropped
    // something and it has not been saved over since: saving it replaces
    // what the reader could not keep.
    std::optional<SaveOverReason> SaveOverRisk() const { return m_saveOverReason; }

    // Replaces the script by an empty one without a file.
    void New();
    // Reads `path` into a fresh document and swaps it in. Throws CFileError
    // or std::bad_alloc, leaving the open script as it was, when the file or
    // a definition file cannot be read.
    COpenReport Open(const std::string& path);
    // Writes the script to its file, or to `path`, which becomes its file.
    // Throws CFileError, leaving the file, the path and the marks as they were.
    void Save();
    void SaveAs(const std::string& path);

    // Runs the command and keeps it for undo; the stack takes ownership.
    void Push(QUndoCommand* command);
    void Undo();
    void Redo();
    // Several commands that undo as one; scriptChanged() comes at the end.
    void BeginMacro(const QString& text);
    void EndMacro();
    // Changes in between, made by commands run outside the stack (a script
    // run keeps its own steps), tell scriptChanged() once, at the end.
    void BeginBatch() { BeginChanges(); }
    void EndBatch() { EndChanges(); }

    // ---- Changes of the script, for the commands ----
    CTag& InsertElement(CSeqTag& sequence, std::size_t index, CDetachedElement element);
    CDetachedElement TakeElement(CSeqTag& sequence, std::size_t index);
    // An element out of the script for good.
    void DiscardElement(std::unique_ptr<CTag> element);
    void ApplySettings(CTag& element, const CElementSettings& settings, CParkedParts& parked);
    // `element` must have an assignable agent (AssignableAgent).
    void AssignAgent(CTag& element, CAgentSystem* agent);
    void AssignPage(CTag& element, CBackgroundPage* page);
    void ApplyInOut(CTag& element, CAgentSystem& agent);
    // Puts back stages recorded at or within `element`.
    void RestoreStages(CTag& element, const CStageRecord& stages);
    void SetStage(CTag& element, const CStageState& stage);
    // Plain fields of an element of the script, such as a move's target.
    void ChangeElement(CTag& element, Aspect aspect, const std::function<void(CTag&)>& change);
    // Makes `element`'s target known to its page, or forgets it again.
    void RegisterTarget(CRegisteredTarget& target, const CTag& element);
    void WithdrawTarget(CRegisteredTarget& target);

    void InsertAgent(std::size_t index, std::unique_ptr<CAgentSystem> agent);
    std::unique_ptr<CAgentSystem> TakeAgent(std::size_t index);
    void ChangeAgent(CAgentSystem& agent, const std::function<void(CAgentSystem&)>& change);
    void InsertPage(std::size_t index, std::unique_ptr<CBackgroundPage> page);
    std::unique_ptr<CBackgroundPage> TakePage(std::size_t index);
    void InsertSpot(std::size_t index, std::unique_ptr<CSpot> spot);
    std::unique_ptr<CSpot> TakeSpot(std::size_t index);
    void ChangePage(CBackgroundPage& page, const std::function<void(CBackgroundPage&)>& change);
    void ChangeSpot(CSpot& spot, const std::function<void(CSpot&)>& change);

    // ---- Registry edits, each pushed as one undo step (managers, scripts) ----
    // A new record appended to its list; null when the name is refused (see
    // NameRules.h) or, for an agent, the system has no back-end.
    CAgentSystem* AddAgent(const std::string& system, const std::string& name,
                           const std::string& character);
    CBackgroundPage* AddPage(const std::string& name);
    CSpot* AddSpot(const std::string& name, int x, int y);
    // Everything that uses the record follows its new name. A refused name
    // changes nothing; the record's own name is no change and pushes nothing.
    ENameRefusal RenameAgent(CAgentSystem& agent, const std::string& name);
    ENameRefusal RenamePage(CBackgroundPage& page, const std::string& name);
    ENameRefusal RenameSpot(CSpot& spot, const std::string& name);
    // The elements that used the agent (FindAgentUsers) lose it and are
    // marked in error; it leaves every stage.
    void RemoveAgent(CAgentSystem& agent);
    // Moves and agents that went to the spot keep its coordinates.
    void RemoveSpot(CSpot& spot);
    // Only a page that no element shows can go; whether it went.
    bool RemovePage(CBackgroundPage& page);
    void MoveSpot(CSpot& spot, int x, int y);

signals:
    void elementInserted(CSeqTag* sequence, std::size_t index);
    void elementAboutToBeRemoved(CSeqTag* sequence, std::size_t index);
    void elementChanged(CTag* element, CEditorDocument::Aspect aspect);
    // Removed records stay alive in their undo step.
    void agentAdded(CAgentSystem* agent);
    void agentRemoved(CAgentSystem* agent);
    void agentChanged(CAgentSystem* agent);
    void pageAdded(CBackgroundPage* page);
    void pageRemoved(CBackgroundPage* page);
    void pageChanged(CBackgroundPage* page);
    void spotAdded(CSpot* spot);
    void spotRemoved(CSpot* spot);
    void spotChanged(CSpot* spot);
    // The label registry, which go-tos choose from.
    void labelsChanged();
    // Once after any number of the changes above: at the end of a command,
    // an undo, a redo or a macro, or at once for a change outside them.
    void scriptChanged();
    // Before the script is freed: whatever points into it lets go now.
    void aboutToReplace();
    // A new or opened script is in place, with nothing to undo.
    void documentReplaced();
    void saved();
    void pathChanged(const std::string& path);
    void modifiedChanged(bool modified);

private:
    void Replace(std::unique_ptr<CKorvelDoc> document, const std::string& path,
                 std::optional<SaveOverReason> risk);
    void SetPath(const std::string& path);
    void UpdateModified();
    // Called after each change of the script.
    void Changed();
    void BeginChanges();
    void EndChanges();

    std::string m_strAppFolder;
    std::unique_ptr<CKorvelDoc> m_document;
    QUndoStack* m_pStack;   // owned as a child
    std::string m_strPath;
    std::optional<SaveOverReason> m_saveOverReason;
    bool m_bRestored = false;
    bool m_bModifiedShown = false;   // the value modifiedChanged last told
    int m_nBatchDepth = 0;           // commands, undos, redos and macros running
    bool m_bChangedInBatch = false;
};
