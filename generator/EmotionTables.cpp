/*
 * Finds moods and emotions by name in the tables of an agent system and reduces an entry to three
 * speech values or one animation name. Both kinds of lookup share one search, whose null result
 * the value helpers turn into zeros or an empty string, so their callers need no null check.
 */
#include "generator/EmotionTables.h"

namespace {

// Names compare case-sensitively, and the first of two equal ones wins. The pointer leads into the
// vector, so adding entries or Clear() can leave it dangling.
const CEmotionEntry* FindEntry(const std::vector<CEmotionEntry>& table, const std::string& name)
{
    for (const CEmotionEntry& entry : table)
        if (entry.m_strName == name)
            return &entry;
    return nullptr;
}

CSpeechValues ValuesOf(const CEmotionEntry* entry)
{
    if (!entry)
        return {};
    return {entry->m_nSpeed, entry->m_nVolume, entry->m_nPitch};
}

} // namespace

const CEmotionAnimation* CEmotionEntry::FirstAnimation() const
{
    return m_animations.empty() ? nullptr : &m_animations.front();
}

const CEmotionEntry* CEmotionTables::FindMood(const std::string& name) const
{
    return FindEntry(m_moods, name);
}

const CEmotionEntry* CEmotionTables::FindEmotion(const std::string& name) const
{
    return FindEntry(m_emotions, name);
}

CSpeechValues CEmotionTables::MoodValues(const std::string& name) const
{
    return ValuesOf(FindMood(name));
}

CSpeechValues CEmotionTables::EmotionValues(const std::string& name) const
{
    return ValuesOf(FindEmotion(name));
}

std::string CEmotionTables::EmotionAnimation(const std::string& name) const
{
    const CEmotionEntry* entry = FindEmotion(name);
    const CEmotionAnimation* animation = entry ? entry->FirstAnimation() : nullptr;
    return animation ? animation->m_strAnimation : std::string();
}

void CEmotionTables::Clear()
{
    m_moods.clear();
    m_emotions.clear();
}

CEmotionTables& MSAgentEmotionTables()
{
    // Built on the first call and kept until the program ends, so callers can hold on to the
    // reference.
    static CEmotionTables tables;
    return tables;
}

CEmotionTables& TovikEmotionTables()
{
    static CEmotionTables tables;
    return tables;
}

const CEmotionTables* EmotionTablesForSystemText(const std::string& system)
{
    if (system == "MSAgent")
        return &MSAgentEmotionTables();
    if (system == "Tovik")
        return &TovikEmotionTables();
    return nullptr;
}
