/*
 * Mixes the named mood and emotion into speed, volume and pitch by a back-end's formula, then cuts
 * each result to an integer.
 */
#include "generator/SpeechParameters.h"

#include <climits>
#include <cmath>

namespace {

// Truncation toward zero, kept inside the integer range.
int TruncateToInt(double value)
{
    // Converting NaN or an out-of-range double to int is undefined behaviour, so these cases are
    // settled before the cast.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int Mix(const CSpeechFormula::Term& term, double s, int mood, int emotion)
{
    return TruncateToInt(((term.moodWeight - s) * mood + s * emotion) * term.scale + term.offset);
}

} // namespace

CSpeechParameters MixSpeechParameters(const CEmotionTables& tables, const CSpeechFormula& formula,
                                      const std::string& emotion, int strength,
                                      const std::string& mood)
{
    // A strength of 0 or below gives s = 0 and zero emotion values, leaving just the mood; sqrt
    // never sees a negative number.
    const double s = strength > 0 ? std::sqrt(static_cast<double>(strength)) : 0.0;
    const CSpeechValues m = tables.MoodValues(mood);
    const CSpeechValues e = strength > 0 ? tables.EmotionValues(emotion) : CSpeechValues{};
    return {Mix(formula.speed, s, m.m_nSpeed, e.m_nSpeed),
            Mix(formula.volume, s, m.m_nVolume, e.m_nVolume),
            Mix(formula.pitch, s, m.m_nPitch, e.m_nPitch)};
}
