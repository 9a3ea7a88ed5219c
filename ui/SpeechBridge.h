#pragma once
#include <memory>

#include <QObject>
#include <QString>

#include "ui/SpeechSink.h"

// The preview page's door to the system's speech synthesis. The page asks
// with the voice values it would give the browser's engine (rate and pitch
// 1 for normal, volume 0 to 1); they are mapped onto the synthesizer's
// ranges here. View > Speech turns it off: an utterance asked for then
// ends at once, and the balloon keeps its own time.
class CSpeechBridge : public QObject {
    Q_OBJECT
public:
    explicit CSpeechBridge(std::unique_ptr<ISpeechSink> sink, QObject* parent = nullptr);
    ~CSpeechBridge() override;

    // The setting View > Speech keeps, read at every utterance.
    static bool SpeechEnabled();
    static void SetSpeechEnabled(bool enabled);

    // Rate and pitch are ratios to the voice's own: each doubling is one
    // step of the synthesizer's range, so 2 is its fastest and 0.5 its
    // slowest; beyond that they are clamped to what the voice accepts.
    static SUtterance Map(const QString& agent, const QString& text, double rate, double pitch, double volume);

    Q_INVOKABLE void say(const QString& id, const QString& agent, const QString& text, double rate,
                         double pitch, double volume);
    Q_INVOKABLE void stopAll();

signals:
    // The utterance `id` has ended, was refused or was stopped.
    void finished(const QString& id);

private:
    std::unique_ptr<ISpeechSink> m_sink;
};
