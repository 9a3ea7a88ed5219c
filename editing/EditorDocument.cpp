/*
 * Holds the open script with its undo stack and carries out the changes to it. The change methods
 * alter the model, emit signals about what changed and report to Changed(), which emits
 * scriptChanged at once or, while a batch is open, only marks it as due. Commands, undo, redo and
 * macros run inside batches, so a step of many changes gives one scriptChanged. The modified state
 * comes from the stack's clean state and m_bRestored and is announced only when it flips. New and
 * Open build a fresh script first and swap it in through Replace.
 */
#include "editing/EditorDocument.h"

#include <QUndoStack>

#include "model/BoxWidth.h"
#include "model/ScriptEdits.h"
#include "xalo/DocumentFile.h"

namespace {

// Whether `element` is or holds a label, which the label registry follows.
bool HoldsLabel(CTag& element)
{
    bool found = dynamic_cast<CLabelTag*>(&element) != nullptr;
    if (!found) {
        ForEachSequenceWithin(element, [&found](CSeqTag& sequence) {
            for (const auto& inner : sequence.m_elements)
                found = found || dynamic_cast<CLabelTag*>(inner.get()) != nullptr;
        });
    }
    return found;
}

// Why saving over a file just opened would lose something, if it would.
std::optional<CEditorDocument::SaveOverReason> SaveOverRiskOf(const COpenReport& report)
{
    using Reason = CEditorDocument::SaveOverReason;
    // One reason is given even if several hold; reported errors outrank dropped text, which
    // outranks undeclared names.
    if (!report.IsEmpty())
        return Reason::OpenedWithErrors;
    if (report.m_bDroppedText)
        return Reason::UnreadText;
    if (report.m_bUndeclaredNames)
        return Reason::UndeclaredNames;
    return std::nullopt;
}

}  // namespace

CEditorDocument::CEditorDocument(std::string appFolder, QObject* parent)
    : QObject(parent), m_strAppFolder(std::move(appFolder)),
      m_document(std::make_unique<CKorvelDoc>()), m_pStack(new QUndoStack(this))
{
    m_document->m_strAppFolder = m_strAppFolder;
    connect(m_pStack, &QUndoStack::cleanChanged, this, &CEditorDocument::UpdateModified);
}

// The undo steps point into the script, so they go before it does.
CEditorDocument::~CEditorDocument()
{
    // The stack is a child object, deleted only by ~QObject, which runs after the member
    // m_document is destroyed. Without this call its steps would outlive the script.
    m_pStack->clear();
}

bool CEditorDocument::IsModified() const
{
    // A restored script counts as modified even with a clean stack, so undoing every step does not
    // make it unmodified; saving does.
    return !m_pStack->isClean() || m_bRestored;
}

void CEditorDocument::MarkRestored(const std::string& path)
{
    // Replace() clears this flag, so the call belongs after the restored script has been put in
    // place.
    m_bRestored = true;
    UpdateModified();
    SetPath(path);
}

void CEditorDocument::New()
{
    auto fresh = std::make_unique<CKorvelDoc>();
    fresh->m_strAppFolder = m_strAppFolder;
    Replace(std::move(fresh), {}, std::nullopt);
}

COpenReport CEditorDocument::Open(const std::string& path)
{
    // Read into a separate script, so an exception while reading leaves the current one and its
    // undo steps untouched.
    auto fresh = std::make_unique<CKorvelDoc>();
    fresh->m_strAppFolder = m_strAppFolder;
    const COpenReport report = OpenDocument(*fresh, path);
    // Before anything can paint: the canvas draws the stages as it finds them.
    SettleParStages(fresh->m_root);
    Replace(std::move(fresh), path, SaveOverRiskOf(report));
    return report;
}

void CEditorDocument::Save()
{
    SaveAs(m_strPath);
}

void CEditorDocument::SaveAs(const std::string& path)
{
    // Comes first: if it throws, the script still counts as modified and keeps its path and
    // save-over reason.
    SaveDocument(*m_document, path);
    m_saveOverReason.reset();
    // Cleared before setClean(), whose cleanChanged signal leads to UpdateModified().
    m_bRestored = false;
    m_pStack->setClean();
    // A restored script may have a clean stack already; setClean() then signals nothing and this
    // call announces the change.
    UpdateModified();
    SetPath(path);
    emit saved();
}

void CEditorDocument::Push(QUndoCommand* command)
{
    BeginChanges();
    // The stack takes ownership and runs the command's redo() at once. A merged command is
    // deleted, so `command` must not be used afterwards.
    m_pStack->push(command);
    EndChanges();
    // A command merged into the one before it can leave the stack back at
    // the saved state without the clean state changing hands.
    UpdateModified();
}

void CEditorDocument::Undo()
{
    BeginChanges();
    m_pStack->undo();
    EndChanges();
}

void CEditorDocument::Redo()
{
    BeginChanges();
    m_pStack->redo();
    EndChanges();
}

void CEditorDocument::BeginMacro(const QString& text)
{
    // The batch stays open until EndMacro(), so the two must be paired. A push in between takes
    // the depth from 1 to 2 and back, and scriptChanged waits for the end of the macro.
    BeginChanges();
    m_pStack->beginMacro(text);
}

void CEditorDocument::EndMacro()
{
    m_pStack->endMacro();
    EndChanges();
    UpdateModified();
}

void CEditorDocument::BeginChanges()
{
    ++m_nBatchDepth;
}

void CEditorDocument::EndChanges()
{
    if (--m_nBatchDepth > 0 || !m_bChangedInBatch)
        return;
    // Reset before the signal, so that a listener that changes the script starts with a fresh
    // mark.
    m_bChangedInBatch = false;
    emit scriptChanged();
}

void CEditorDocument::Changed()
{
    if (m_nBatchDepth > 0)
        m_bChangedInBatch = true;
    else
        emit scriptChanged();
}

// ---- Changes of the script ----

CTag& CEditorDocument::InsertElement(CSeqTag& sequence, std::size_t index, CDetachedElement element)
{
    CTag* inserted = ::InsertElement(*m_document, sequence, index, std::move(element));
    emit elementInserted(&sequence, index);
    if (HoldsLabel(*inserted))
        emit labelsChanged();
    Changed();
    return *inserted;
}

CDetachedElement CEditorDocument::TakeElement(CSeqTag& sequence, std::size_t index)
{
    // Sent while the element is still in place, so listeners can look it up by its index.
    emit elementAboutToBeRemoved(&sequence, index);
    CDetachedElement taken = ::TakeElement(*m_document, sequence, index);
    if (HoldsLabel(*taken.m_pElement))
        emit labelsChanged();
    Changed();
    return taken;
}

// Sends no signal: the element is owned by the caller and no longer stands in a sequence of the
// script.
void CEditorDocument::DiscardElement(std::unique_ptr<CTag> element)
{
    ::DiscardElement(*m_document, std::move(element));
}

void CEditorDocument::ApplySettings(CTag& element, const CElementSettings& settings,
                                    CParkedParts& parked)
{
    ::ApplySettings(element, settings, parked);
    emit elementChanged(&element, Aspect::Settings);
    // Sent for any change of a label's settings, whether or not its name is different.
    if (dynamic_cast<CLabelTag*>(&element))
        emit labelsChanged();
    Changed();
}

// Only for elements with an assignable agent, as the field that AssignableAgent returns is written
// without a test.
void CEditorDocument::AssignAgent(CTag& element, CAgentSystem* agent)
{
    *AssignableAgent(element) = agent;
    emit elementChanged(&element, Aspect::Agent);
    Changed();
}

void CEditorDocument::AssignPage(CTag& element, CBackgroundPage* page)
{
    ::AssignPage(element, page);
    emit elementChanged(&element, Aspect::Page);
    Changed();
}

void CEditorDocument::ApplyInOut(CTag& element, CAgentSystem& agent)
{
    ::ApplyInOut(element, agent);
    emit elementChanged(&element, Aspect::Stage);
    Changed();
}

void CEditorDocument::RestoreStages(CTag& element, const CStageRecord& stages)
{
    stages.Restore();
    emit elementChanged(&element, Aspect::Stage);
    Changed();
}

void CEditorDocument::SetStage(CTag& element, const CStageState& stage)
{
    *element.m_pStageState = stage;
    emit elementChanged(&element, Aspect::Stage);
    Changed();
}

void CEditorDocument::ChangeElement(CTag& element, Aspect aspect,
                                    const std::function<void(CTag&)>& change)
{
    change(element);
    emit elementChanged(&element, aspect);
    Changed();
}

void CEditorDocument::RegisterTarget(CRegisteredTarget& target, const CTag& element)
{
    target.Register(element);
    if (CBackgroundPage* page = target.Page()) {
        emit pageChanged(page);
        Changed();
    }
}

void CEditorDocument::WithdrawTarget(CRegisteredTarget& target)
{
    // Read before Withdraw(), after which the target may no longer name its page. A target without
    // a page causes no signal.
    CBackgroundPage* page = target.Page();
    target.Withdraw();
    if (page) {
        emit pageChanged(page);
        Changed();
    }
}

void CEditorDocument::InsertAgent(std::size_t index, std::unique_ptr<CAgentSystem> agent)
{
    // Kept because `agent` is empty after the move. The width is adjusted before agentAdded, so
    // listeners already find the new one; TakeAgent takes the same 15 off again.
    CAgentSystem* inserted = agent.get();
    InsertRecord(m_document->m_agents, index, std::move(agent));
    // Every agent adds a face to each box.
    BoxWidth() += 15;
    emit agentAdded(inserted);
    Changed();
}

std::unique_ptr<CAgentSystem> CEditorDocument::TakeAgent(std::size_t index)
{
    std::unique_ptr<CAgentSystem> agent = TakeRecord(m_document->m_agents, index);
    BoxWidth() -= 15;
    // The record is out of the list but still alive, held by the local pointer, so listeners may
    // read it. Ownership then passes to the caller.
    emit agentRemoved(agent.get());
    Changed();
    return agent;
}

void CEditorDocument::ChangeAgent(CAgentSystem& agent,
                                  const std::function<void(CAgentSystem&)>& change)
{
    change(agent);
    emit agentChanged(&agent);
    Changed();
}

void CEditorDocument::InsertPage(std::size_t index, std::unique_ptr<CBackgroundPage> page)
{
    CBackgroundPage* inserted = page.get();
    InsertRecord(m_document->m_pages, index, std::move(page));
    emit pageAdded(inserted);
    Changed();
}

std::unique_ptr<CBackgroundPage> CEditorDocument::TakePage(std::size_t index)
{
    std::unique_ptr<CBackgroundPage> page = TakeRecord(m_document->m_pages, index);
    emit pageRemoved(page.get());
    Changed();
    return page;
}

void CEditorDocument::InsertSpot(std::size_t index, std::unique_ptr<CSpot> spot)
{
    CSpot* inserted = spot.get();
    InsertRecord(m_document->m_spots, index, std::move(spot));
    emit spotAdded(inserted);
    Changed();
}

std::unique_ptr<CSpot> CEditorDocument::TakeSpot(std::size_t index)
{
    std::unique_ptr<CSpot> spot = TakeRecord(m_document->m_spots, index);
    emit spotRemoved(spot.get());
    Changed();
    return spot;
}

void CEditorDocument::ChangePage(CBackgroundPage& page,
                                 const std::function<void(CBackgroundPage&)>& change)
{
    change(page);
    emit pageChanged(&page);
    Changed();
}

void CEditorDocument::ChangeSpot(CSpot& spot, const std::function<void(CSpot&)>& change)
{
    change(spot);
    emit spotChanged(&spot);
    Changed();
}

// The undo steps point into the old script, so they go before it does.
void CEditorDocument::Replace(std::unique_ptr<CKorvelDoc> document, const std::string& path,
                              std::optional<SaveOverReason> risk)
{
    emit aboutToReplace();
    // Cleared before the stack, because clear() on a changed stack signals cleanChanged and so
    // already reaches UpdateModified(), while the old script is still in place.
    m_bRestored = false;
    m_pStack->clear();
    m_document = std::move(document);
    m_saveOverReason = risk;
    // Needed when the old script was restored but its stack was clean: clear() then signals
    // nothing.
    UpdateModified();
    emit documentReplaced();
    SetPath(path);
}

void CEditorDocument::SetPath(const std::string& path)
{
    // Saving to the same file therefore emits no pathChanged. Save() also passes m_strPath itself
    // as `path` and ends here.
    if (path == m_strPath)
        return;
    m_strPath = path;
    emit pathChanged(m_strPath);
}

void CEditorDocument::UpdateModified()
{
    // Compared with the state last announced, so extra calls cost nothing and listeners hear only
    // real changes.
    const bool modified = IsModified();
    if (modified == m_bModifiedShown)
        return;
    m_bModifiedShown = modified;
    emit modifiedChanged(modified);
}
