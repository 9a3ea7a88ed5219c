/*
 * Turns the page's speech requests into utterances for the sink. A request that cannot or should
 * not be spoken is answered at once with finished, so the page need not tell the cases apart.
 */
#include "ui/SpeechBridge.h"

#include <algorithm>
#include <cmath>

#include <QPointer>
#include <QSettings>

namespace {

// The editor's own settings, where View > Speech keeps its choice.
const char kSpeechKey[] = "View/Speech";

QSettings EditorSettings() { return QSettings(QStringLiteral("Korvel"), QStringLiteral("Korvel")); }

double Steps(double ratio)
{
    // Written as a negation so that NaN is caught along with zero and negative ratios.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return 0;   // nonsense from the page: the voice's own
    // A ratio of 1 gives 0, 2 gives 1 and 0.5 gives -1; 4 would give 2 and is clamped to 1.
    return std::clamp(std::log2(ratio), -1.0, 1.0);
}

}  // namespace

CSpeechBridge::CSpeechBridge(std::unique_ptr<ISpeechSink> sink, QObject* parent)
    : QObject(parent), m_sink(std::move(sink))
{
}

CSpeechBridge::~CSpeechBridge()
{
    if (m_sink)
        m_sink->StopAll();
}

bool CSpeechBridge::SpeechEnabled() { return EditorSettings().value(kSpeechKey, true).toBool(); }

void CSpeechBridge::SetSpeechEnabled(bool enabled) { EditorSettings().setValue(kSpeechKey, enabled); }

SUtterance CSpeechBridge::Map(const QString& agent, const QString& text, double rate, double pitch, double volume)
{
    SUtterance utterance;
    utterance.agent = agent;
    utterance.text = text;
    utterance.rate = Steps(rate);
    utterance.pitch = Steps(pitch);
    // An infinite or NaN volume becomes full volume.
    utterance.volume = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    return utterance;
}

void CSpeechBridge::say(const QString& id, const QString& agent, const QString& text, double rate, double pitch,
                        double volume)
{
    if (!m_sink || !SpeechEnabled() || text.trimmed().isEmpty()) {
        emit finished(id);
        return;
    }
    // The sink may call back after the bridge is gone; the QPointer is null by then and nothing is
    // emitted.
    QPointer<CSpeechBridge> self(this);
    m_sink->Say(Map(agent, text, rate, pitch, volume), [self, id] {
        if (self)
            emit self->finished(id);
    });
}

void CSpeechBridge::stopAll()
{
    if (m_sink)
        m_sink->StopAll();
}
