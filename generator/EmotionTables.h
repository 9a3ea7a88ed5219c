#pragma once
#include <string>
#include <vector>

// One animation that expresses a mood or an emotion.
struct CEmotionAnimation {
    std::string m_strAnimation;   // the name the agent control knows
    int m_nWeight = 0;            // always above 0
};

// One mood or emotion of an agent system: its animations in file order and
// the three speech values that speech generation mixes.
class CEmotionEntry {
public:
    explicit CEmotionEntry(std::string name) : m_strName(std::move(name)) {}

    std::string m_strName;
    int m_nSpeed = 0;
    int m_nVolume = 0;
    int m_nPitch = 0;
    std::vector<CEmotionAnimation> m_animations;

    // The first animation, or null when the entry has none.
    const CEmotionAnimation* FirstAnimation() const;
};

// Speed, volume and pitch of one entry; zero for an entry the table lacks.
struct CSpeechValues {
    int m_nSpeed = 0;
    int m_nVolume = 0;
    int m_nPitch = 0;
};

// The mood table and the emotion table of one agent system.
class CEmotionTables {
public:
    std::vector<CEmotionEntry> m_moods;
    std::vector<CEmotionEntry> m_emotions;

    // First entry with exactly this name, or null.
    const CEmotionEntry* FindMood(const std::string& name) const;
    const CEmotionEntry* FindEmotion(const std::string& name) const;

    CSpeechValues MoodValues(const std::string& name) const;
    CSpeechValues EmotionValues(const std::string& name) const;

    // The first animation of the named emotion; empty when the emotion is
    // missing or has no animation.
    std::string EmotionAnimation(const std::string& name) const;

    void Clear();
};

// The program-wide tables of each agent system, filled at start-up.
CEmotionTables& MSAgentEmotionTables();
CEmotionTables& TovikEmotionTables();

// The tables of the system named exactly "MSAgent" or "Tovik"; null for any
// other system text.
const CEmotionTables* EmotionTablesForSystemText(const std::string& system);
