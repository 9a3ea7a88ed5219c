/*
 * Fills and empties the registries of a document. Each adding function builds a record on the
 * heap, moves it into its owning list and returns a borrowed pointer, which stays good when the
 * list grows because only the owning pointers move. Labels differ: one list registers them without
 * owning them, while an unplaced label is owned by a second list until it is taken out for
 * placing.
 */
#include "model/KorvelDoc.h"

#include <algorithm>

#include "model/BoxWidth.h"
#include "model/Color.h"
#include "model/RegistryEdits.h"

CKorvelDoc::CKorvelDoc()
{
    m_root.m_strKind = "Seq";
    m_root.m_nOriginX = 10;
    m_root.m_nOriginY = 10;
}

CKorvelDoc::~CKorvelDoc()
{
    // The script goes before the records its elements point at.
    Clear();
}

void CKorvelDoc::Clear()
{
    m_root.DeleteAll();
    m_root.m_nOriginX = 10;
    m_root.m_nOriginY = 10;
    m_agents.clear();
    m_spots.clear();
    m_pages.clear();
    // Drops borrowed pointers only; the labels themselves go with the tree or with the two owning
    // lists below.
    m_labels.clear();
    m_unplacedLabels.clear();
    m_retiredLabels.clear();
}

CAgentSystem* CKorvelDoc::AddAgent(const std::string& system, const std::string& name,
                                   const std::string& character)
{
    // A null agent must leave before the list and the box width are touched.
    std::unique_ptr<CAgentSystem> agent = MakeAgent(system, name, character);
    if (!agent)
        return nullptr;
    m_agents.push_back(std::move(agent));
    // The size is read after the push, so the first agent asks for colour 1.
    m_agents.back()->m_crColor = ColorForCreationOrder(static_cast<int>(m_agents.size()));
    // Every agent adds a face to each box.
    BoxWidth() += 15;
    return m_agents.back().get();
}

CBackgroundPage* CKorvelDoc::AddBackgroundPage(const std::string& name)
{
    const bool exists = std::any_of(m_pages.begin(), m_pages.end(),
                                    [&name](const auto& page) { return page->m_strRef == name; });
    if (exists)
        return nullptr;
    auto page = std::make_unique<CBackgroundPage>();
    page->m_strRef = name;
    m_pages.push_back(std::move(page));
    m_pages.back()->m_crColor = ColorForCreationOrder(static_cast<int>(m_pages.size()));
    return m_pages.back().get();
}

// Adds the spot even when the name is in use; SpotNameRefusal is the check for that.
CSpot* CKorvelDoc::AddSpot(const std::string& name, int x, int y)
{
    auto spot = std::make_unique<CSpot>();
    spot->m_strId = name;
    spot->m_nX = x;
    spot->m_nY = y;
    m_spots.push_back(std::move(spot));
    return m_spots.back().get();
}

CLabelTag* CKorvelDoc::AddUnplacedLabel(const std::string& id)
{
    auto label = std::make_unique<CLabelTag>();
    label->m_strId = id;
    // Read before the move below, which leaves `label` null.
    CLabelTag* registered = label.get();
    m_unplacedLabels.push_back(std::move(label));
    // Labels named ahead of their definition go to the front of the registry.
    m_labels.insert(m_labels.begin(), registered);
    return registered;
}

// Null when the label is not among the unplaced ones, for instance because it was taken before.
// The entry in m_labels stays, so the caller must keep the label alive for as long as it is
// registered.
std::unique_ptr<CLabelTag> CKorvelDoc::TakeUnplacedLabel(CLabelTag* label)
{
    const auto found = std::find_if(m_unplacedLabels.begin(), m_unplacedLabels.end(),
                                    [label](const auto& owned) { return owned.get() == label; });
    if (found == m_unplacedLabels.end())
        return nullptr;
    std::unique_ptr<CLabelTag> taken = std::move(*found);
    m_unplacedLabels.erase(found);
    return taken;
}
