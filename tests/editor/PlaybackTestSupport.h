#pragma once
// Shared by the tests that play a presentation in the editor's preview: the
// stage's log read from the page's console, a fast and silent stage, and a
// check that steps came in order.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringList>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

inline const char kLogPrefix[] = "KORVEL-STAGE ";

// One stage call as a short text: "Guide Show", "Guide Speak Hello",
// "Page tour.html", "Idle". Voice values are left out.
inline QString StepOf(const QJsonObject& entry)
{
    const QString call = entry["call"].toString();
    QString step = entry.contains("agent") ? entry["agent"].toString() + " " + call : call;
    if (call == "Speak" || call == "Think")
        step += " " + entry["text"].toString();
    else if (call == "Page")
        step += " " + entry["href"].toString();
    return step;
}

// The console of a page without a console handler of its own goes to the
// "js" logging category; this collects it while it exists. The preview
// view is the editor's, so the test listens where the page reports rather
// than replacing its page.
class CConsoleLog {
public:
    QStringList steps;
    QStringList errors;

    CConsoleLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&Handle);
        // console.log arrives as information, which is off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("js.info=true"));
    }
    ~CConsoleLog()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    CConsoleLog(const CConsoleLog&) = delete;
    CConsoleLog& operator=(const CConsoleLog&) = delete;

    bool Ended() const { return steps.contains("Idle"); }

private:
    static inline CConsoleLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "js") != 0) {
            s_current->m_previous(type, context, message);
            return;
        }
        if (type == QtCriticalMsg || type == QtFatalMsg)
            s_current->errors << message;
        if (message.startsWith(kLogPrefix)) {
            const QByteArray json = message.mid(int(sizeof kLogPrefix) - 1).toUtf8();
            s_current->steps << StepOf(QJsonDocument::fromJson(json).object());
        }
    }
};

// Plays presentations quickly and silently: the stage reads these settings
// from its window or the top window. Added to the profile the preview's
// page belongs to, so it reaches every frame from the first load on.
class CFastStage {
public:
    CFastStage()
    {
        m_script.setName(QStringLiteral("test-fast-stage"));
        m_script.setSourceCode(
            QStringLiteral("window.__korvelStageSpeed = 50; window.__korvelStageMute = true;"));
        m_script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        m_script.setWorldId(QWebEngineScript::MainWorld);
        m_script.setRunsOnSubFrames(true);
        QWebEngineProfile::defaultProfile()->scripts()->insert(m_script);
    }
    ~CFastStage() { QWebEngineProfile::defaultProfile()->scripts()->remove(m_script); }
    CFastStage(const CFastStage&) = delete;
    CFastStage& operator=(const CFastStage&) = delete;

private:
    QWebEngineScript m_script;
};

// True when `chain` occurs in `steps` in this order, other steps allowed
// between; `missing` names the first step not found.
inline bool ContainsInOrder(const QStringList& steps, const QStringList& chain, QString& missing)
{
    qsizetype next = 0;
    for (const QString& step : steps) {
        if (next < chain.size() && step == chain[next])
            ++next;
    }
    missing = chain.value(next);
    return next == chain.size();
}
