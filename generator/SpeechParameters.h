#pragma once
#include <string>

#include "generator/EmotionTables.h"

// How one back-end turns the mixed mood and emotion values into its speech
// settings: value = mix * scale + offset, where the mix weighs the mood by
// (moodWeight - s) and the emotion by s, s being the square root of the
// emotion's strength. Only the Microsoft Agent pitch uses a mood weight of 10.
struct CSpeechFormula {
    struct Term {
        double moodWeight;
        double scale;
        double offset;
    };
    Term speed;
    Term volume;
    Term pitch;
};

struct CSpeechParameters {
    int m_nSpeed = 0;
    int m_nVolume = 0;
    int m_nPitch = 0;
};

// The speech settings of a sentence said with the given emotion, strength
// (0 to 100) and mood. A mood or emotion the tables lack contributes 0.
CSpeechParameters MixSpeechParameters(const CEmotionTables& tables, const CSpeechFormula& formula,
                                      const std::string& emotion, int strength,
                                      const std::string& mood);
