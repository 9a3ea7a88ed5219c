/*
 * Collects renames of agents, spots and pages first and carries them out later through the editor.
 * Plan resolves an old name to its record, checks the new name and keeps the pair; the script
 * stays untouched until Apply goes through the pairs in the order they were planned. The pairs
 * hold borrowed pointers, so the records must stay alive between the two calls.
 */
#include "editing/RecordRenames.h"

#include <algorithm>
#include <type_traits>

#include "editing/EditorDocument.h"
#include "model/KorvelDoc.h"

namespace {

// The caller passes how to read the name, since agents and spots keep it in m_strId but pages in
// m_strRef.
template <class T, class Name>
T* FirstNamed(const std::vector<std::unique_ptr<T>>& records, const std::string& name, Name nameOf)
{
    const auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) {
        return nameOf(*record) == name;
    });
    return found == records.end() ? nullptr : found->get();
}

}  // namespace

ENameRefusal CRecordRenames::Plan(EKind kind, const std::string& name, const std::string& newName)
{
    std::variant<CAgentSystem*, CSpot*, CBackgroundPage*> record;
    ENameRefusal refusal = ENameRefusal::None;
    switch (kind) {
    case EKind::Agent: {
        CAgentSystem* agent =
            FirstNamed(m_doc.m_agents, name, [](const CAgentSystem& a) { return a.m_strId; });
        refusal = AgentNameRefusal(m_doc, newName, agent);
        record = agent;
        break;
    }
    case EKind::Spot: {
        CSpot* spot = FirstNamed(m_doc.m_spots, name, [](const CSpot& s) { return s.m_strId; });
        refusal = SpotNameRefusal(m_doc, newName, spot);
        record = spot;
        break;
    }
    case EKind::Page: {
        CBackgroundPage* page =
            FirstNamed(m_doc.m_pages, name, [](const CBackgroundPage& p) { return p.m_strRef; });
        refusal = PageNameRefusal(m_doc, newName, page);
        record = page;
        break;
    }
    }
    // A name without a record plans nothing, but the answer is still the verdict on the new name:
    // None if the rules accept it, the refusal if not.
    const bool missing = std::visit([](auto* found) { return found == nullptr; }, record);
    // Comparing two variants compares the kind and then the pointer, so this finds the very same
    // record, not one of equal name.
    const bool planned = std::any_of(m_renames.begin(), m_renames.end(),
                                     [&](const CRecordRename& rename) { return rename.m_record == record; });
    if (missing || planned || refusal != ENameRefusal::None)
        return refusal;
    // Two records of a kind given the same new name: the second is refused.
    const bool nameTaken = std::any_of(m_renames.begin(), m_renames.end(), [&](const CRecordRename& rename) {
        // The document still has the old names while planning, so its own check cannot see this
        // clash. With agents "a" and "b" both to become "c", the first is planned and the second
        // gets Taken. An agent and a spot may both become "c", as their variant indexes differ.
        return rename.m_record.index() == record.index() && rename.m_strName == newName;
    });
    if (nameTaken)
        return ENameRefusal::Taken;
    m_renames.push_back({record, newName});
    return ENameRefusal::None;
}

void CRecordRenames::Apply(CEditorDocument& editor) const
{
    // Each rename is pushed as its own command; a caller that wants them undone together puts a
    // macro around this call.
    for (const CRecordRename& rename : m_renames) {
        std::visit(
            [&](auto* record) {
                using T = std::remove_pointer_t<decltype(record)>;
                if constexpr (std::is_same_v<T, CAgentSystem>)
                    editor.RenameAgent(*record, rename.m_strName);
                else if constexpr (std::is_same_v<T, CSpot>)
                    editor.RenameSpot(*record, rename.m_strName);
                else
                    editor.RenamePage(*record, rename.m_strName);
            },
            rename.m_record);
    }
}
