// The registry edits of CEditorDocument: each checks what the record may
// be given and pushes one command, so that the managers and scripts edit
// agents, pages and spots alike.
#include "editing/EditorDocument.h"

#include "editing/commands/AddAgentCommand.h"
#include "editing/commands/AddPageCommand.h"
#include "editing/commands/AddSpotCommand.h"
#include "editing/commands/MoveSpotCommand.h"
#include "editing/commands/RemoveAgentCommand.h"
#include "editing/commands/RemovePageCommand.h"
#include "editing/commands/RemoveSpotCommand.h"
#include "editing/commands/RenameAgentCommand.h"
#include "editing/commands/RenamePageCommand.h"
#include "editing/commands/RenameSpotCommand.h"
#include "model/RegistryEdits.h"

// The name is checked before the agent is made, so a refused name costs no work and leaves the
// undo stack as it was. A null result means that no step was pushed.
CAgentSystem* CEditorDocument::AddAgent(const std::string& system, const std::string& name,
                                        const std::string& character)
{
    if (AgentNameRefusal(*m_document, name) != ENameRefusal::None)
        return nullptr;
    std::unique_ptr<CAgentSystem> agent = MakeAgent(system, name, character);
    if (!agent)
        return nullptr;
    // The stack owns the command once it is pushed, yet the pointer is used again afterwards to
    // ask for the agent. This relies on the stack keeping the command rather than merging it into
    // the one before.
    auto* command = new CAddAgentCommand(*this, std::move(agent));
    Push(command);
    return command->Agent();
}

CBackgroundPage* CEditorDocument::AddPage(const std::string& name)
{
    if (PageNameRefusal(*m_document, name) != ENameRefusal::None)
        return nullptr;
    Push(new CAddPageCommand(*this, name));
    // Push has already run the command, which put the new page at the end of the list, so the last
    // entry is the one to hand back.
    return m_document->m_pages.back().get();
}

CSpot* CEditorDocument::AddSpot(const std::string& name, int x, int y)
{
    if (SpotNameRefusal(*m_document, name) != ENameRefusal::None)
        return nullptr;
    Push(new CAddSpotCommand(*this, name, x, y));
    return m_document->m_spots.back().get();
}

ENameRefusal CEditorDocument::RenameAgent(CAgentSystem& agent, const std::string& name)
{
    // The record's own name is let through before any rule is asked, so None comes back even if
    // the rules would refuse that name. None therefore does not tell the caller whether an undo
    // step was pushed.
    if (name == agent.m_strId)
        return ENameRefusal::None;
    const ENameRefusal refusal = AgentNameRefusal(*m_document, name, &agent);
    if (refusal == ENameRefusal::None)
        Push(new CRenameAgentCommand(*this, agent, name));
    return refusal;
}

ENameRefusal CEditorDocument::RenamePage(CBackgroundPage& page, const std::string& name)
{
    if (name == page.m_strRef)
        return ENameRefusal::None;
    const ENameRefusal refusal = PageNameRefusal(*m_document, name, &page);
    if (refusal == ENameRefusal::None)
        Push(new CRenamePageCommand(*this, page, name));
    return refusal;
}

ENameRefusal CEditorDocument::RenameSpot(CSpot& spot, const std::string& name)
{
    if (name == spot.m_strId)
        return ENameRefusal::None;
    const ENameRefusal refusal = SpotNameRefusal(*m_document, name, &spot);
    if (refusal == ENameRefusal::None)
        Push(new CRenameSpotCommand(*this, spot, name));
    return refusal;
}

void CEditorDocument::RemoveAgent(CAgentSystem& agent)
{
    // The command wants a position, not a pointer. A removed agent stays alive in its undo step,
    // so a caller may still hold one that the list no longer has; the index is then negative and
    // nothing is pushed.
    const int index = IndexOfRecord(m_document->m_agents, &agent);
    if (index >= 0)
        Push(new CRemoveAgentCommand(*this, static_cast<std::size_t>(index)));
}

void CEditorDocument::RemoveSpot(CSpot& spot)
{
    const int index = IndexOfRecord(m_document->m_spots, &spot);
    if (index >= 0)
        Push(new CRemoveSpotCommand(*this, static_cast<std::size_t>(index)));
}

bool CEditorDocument::RemovePage(CBackgroundPage& page)
{
    const int index = IndexOfRecord(m_document->m_pages, &page);
    // False covers both a page that is not in the list and one that elements still show. The index
    // is tested first, so the script is not searched for a page it does not hold.
    if (index < 0 || !FindElementsOnPage(*m_document, page).empty())
        return false;
    Push(new CRemovePageCommand(*this, static_cast<std::size_t>(index)));
    return true;
}

void CEditorDocument::MoveSpot(CSpot& spot, int x, int y)
{
    // A spot at (10, 20) moved to (10, 20) leaves no empty step on the undo stack; moved to (10,
    // 21) it pushes one.
    if (spot.m_nX != x || spot.m_nY != y)
        Push(new CMoveSpotCommand(*this, spot, x, y));
}
