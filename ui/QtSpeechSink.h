#pragma once
#include <deque>
#include <map>
#include <memory>

#include <QObject>
#include <QStringList>

#include "ui/SpeechSink.h"

class QTextToSpeech;

// The system's speech synthesis through Qt's text-to-speech module. Every
// agent gets a synthesizer of its own, so that agents in parallel
// branches speak at the same time, and a voice of its own where the system
// has several. The daemon-backed engine is taken only where the desktop
// runs its daemon; the flite engine needs none.
class CQtSpeechSink : public QObject, public ISpeechSink {
    Q_OBJECT
public:
    explicit CQtSpeechSink(QObject* parent = nullptr);
    ~CQtSpeechSink() override;

    void Say(const SUtterance& utterance, std::function<void()> finished) override;
    void StopAll() override;

    // The engines to try, best first, among those installed.
    static QStringList PreferredEngines(const QStringList& installed, bool daemonRuns);

private:
    struct SPending {
        SUtterance utterance;
        std::function<void()> finished;
    };
    struct SVoice {
        QTextToSpeech* engine = nullptr;
        std::deque<SPending> queue;
        bool speaking = false;
    };

    SVoice* VoiceOf(const QString& agent);
    QTextToSpeech* MakeEngine();
    void SpeakNext(SVoice& voice);
    void Ended(SVoice& voice);

    std::map<QString, std::unique_ptr<SVoice>> m_voices;   // by agent
};
