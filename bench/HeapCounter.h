#pragma once

// Counts every heap block the program allocates through operator new (the
// benchmark that links HeapCounter.cpp replaces the global operators), so a
// benchmark can report the peak that one operation needs.

long long HeapInUse();
void ResetHeapPeak(long long base);
long long HeapPeak();

// The heap's peak above its use when the measure began.
class CPeakMeasure {
public:
    CPeakMeasure() : m_nBase(HeapInUse()) { ResetHeapPeak(m_nBase); }
    long long PeakBytes() const { return HeapPeak() - m_nBase; }

private:
    long long m_nBase;
};

// The heap that one call needs beyond what was allocated before it.
template <class Action>
long long PeakHeapOf(Action action)
{
    const CPeakMeasure measure;
    action();
    return measure.PeakBytes();
}
