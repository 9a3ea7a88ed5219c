/*
 * Speaks queued texts through Qt's text-to-speech, with an engine and a queue for each agent, so
 * that agents can talk at the same time while one agent's texts follow each other. Say finds or
 * makes the agent's voice, queues the text and starts it if the voice is idle. The engine's state
 * changes then lead to Ended, which reports the finished text and moves on to the next.
 */
#include "ui/QtSpeechSink.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextToSpeech>
#include <QVoice>

namespace {

// The speech daemon listens on a socket in the user's runtime folder, or
// where the environment points.
bool SpeechDaemonRuns()
{
    if (!qEnvironmentVariableIsEmpty("SPEECHD_ADDRESS"))
        return true;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath("speech-dispatcher/speechd.sock"));
}

}  // namespace

CQtSpeechSink::CQtSpeechSink(QObject* parent) : QObject(parent) {}

CQtSpeechSink::~CQtSpeechSink() { StopAll(); }

// Without a running daemon "speechd" is left out altogether, and "mock" is never offered: mock,
// espeak, flite and speechd installed with no daemon give flite, espeak.
QStringList CQtSpeechSink::PreferredEngines(const QStringList& installed, bool daemonRuns)
{
    QStringList order;
    if (daemonRuns && installed.contains("speechd"))
        order << "speechd";
    if (installed.contains("flite"))
        order << "flite";
    for (const QString& engine : installed) {
        if (!order.contains(engine) && engine != "speechd" && engine != "mock")
            order << engine;
    }
    return order;
}

QTextToSpeech* CQtSpeechSink::MakeEngine()
{
    for (const QString& name : PreferredEngines(QTextToSpeech::availableEngines(), SpeechDaemonRuns())) {
        auto* engine = new QTextToSpeech(name, this);
        // An installed engine may still fail to start, so the next name is tried; null means that
        // none worked.
        if (engine->state() != QTextToSpeech::Error)
            return engine;
        delete engine;
    }
    return nullptr;
}

CQtSpeechSink::SVoice* CQtSpeechSink::VoiceOf(const QString& agent)
{
    auto found = m_voices.find(agent);
    if (found != m_voices.end())
        return found->second.get();
    auto voice = std::make_unique<SVoice>();
    voice->engine = MakeEngine();
    if (voice->engine) {
        // Agents take the system's voices in turn, in the order they first speak.
        const QList<QVoice> voices = voice->engine->availableVoices();
        // The map does not hold this agent yet, so its size is the agent's turn: with three voices
        // the fourth agent gets 3 % 3 = 0, the first voice again.
        if (!voices.isEmpty())
            voice->engine->setVoice(voices[qsizetype(m_voices.size()) % voices.size()]);
        SVoice* raw = voice.get();
        connect(voice->engine, &QTextToSpeech::stateChanged, this, [this, raw](QTextToSpeech::State state) {
            if (raw->speaking && (state == QTextToSpeech::Ready || state == QTextToSpeech::Error))
                Ended(*raw);
        });
    }
    // Kept even without an engine, so the search is not repeated for this agent.
    return m_voices.emplace(agent, std::move(voice)).first->second.get();
}

void CQtSpeechSink::Say(const SUtterance& utterance, std::function<void()> finished)
{
    SVoice* voice = VoiceOf(utterance.agent);
    if (!voice->engine) {
        finished();   // no synthesizer on this system: silence
        return;
    }
    voice->queue.push_back({utterance, std::move(finished)});
    if (!voice->speaking)
        SpeakNext(*voice);
}

void CQtSpeechSink::SpeakNext(SVoice& voice)
{
    if (voice.queue.empty())
        return;
    const SUtterance& next = voice.queue.front().utterance;
    voice.engine->setRate(next.rate);
    voice.engine->setPitch(next.pitch);
    voice.engine->setVolume(next.volume);
    voice.speaking = true;
    voice.engine->say(next.text);
    if (voice.engine->state() == QTextToSpeech::Error)
        Ended(voice);
}

void CQtSpeechSink::Ended(SVoice& voice)
{
    voice.speaking = false;
    if (voice.queue.empty())
        return;
    // The spoken entry stays at the front until now; its callback is moved out because the pop
    // destroys the entry.
    std::function<void()> finished = std::move(voice.queue.front().finished);
    voice.queue.pop_front();
    finished();
    SpeakNext(voice);
}

void CQtSpeechSink::StopAll()
{
    for (auto& [agent, voice] : m_voices) {
        std::deque<SPending> pending;
        pending.swap(voice->queue);
        // Cleared before the engine stops, so that the resulting state change is not taken for a
        // finished text.
        voice->speaking = false;
        if (voice->engine)
            voice->engine->stop();
        for (SPending& p : pending)
            p.finished();
    }
}
