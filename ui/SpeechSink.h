#pragma once
#include <functional>

#include <QString>

// One sentence for the system's speech synthesis, with its voice values in
// the synthesizer's ranges: rate and pitch from -1 to 1 (0 is the voice's
// own), volume from 0 to 1.
struct SUtterance {
    QString agent;   // each agent keeps a voice of its own
    QString text;
    double rate = 0;
    double pitch = 0;
    double volume = 1;
};

// Where the preview's utterances go: the system's synthesizer, or a
// recorder in tests.
class ISpeechSink {
public:
    virtual ~ISpeechSink() = default;
    // Speaks `utterance`; `finished` runs once when it has ended or failed.
    // Agents speak at the same time, each in turn with its own sentences.
    virtual void Say(const SUtterance& utterance, std::function<void()> finished) = 0;
    // Silences every agent at once; their pending `finished` still run.
    virtual void StopAll() = 0;
};
