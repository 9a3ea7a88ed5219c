/*
 * Runs one script file from reading it to reporting how it ended. Run builds an engine and a
 * bridge, lets the prelude turn the bridge into the two global objects, then evaluates the source
 * while a second thread keeps the time. The time limit works on two paths that share one deadline:
 * the watchdog thread interrupts the engine, and the bridge gets a stop check it can ask on the
 * script's own thread. The stack trace and the result then decide the outcome, and the bridge
 * hears last whether the run succeeded.
 */
#include "scripting/ScriptRunner.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>

#include "scripting/ScriptBridge.h"
#include "scripting/ScriptPrelude.h"

namespace {

// Stops the engine from another thread once the time is up, so that even a
// loop that never calls the API ends.
class CWatchdog {
public:
    // The deadline is counted from here, so reading the file and evaluating the prelude use up
    // none of the limit.
    CWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
        : m_deadline(std::chrono::steady_clock::now() + limit),
          m_thread([this, &engine] {
              std::unique_lock lock(m_mutex);
              // The predicate is tested again after every wake-up, so a spurious one does no harm.
              // The wait returns false only when the deadline has passed and the script is still
              // running.
              if (!m_wake.wait_until(lock, m_deadline, [this] { return m_bDone; })) {
                  // Set before the interrupt, so that Fired() is already true when the interrupted
                  // evaluation returns.
                  m_bFired = true;
                  engine.setInterrupted(true);
              }
          })
    {
    }
    // The thread uses the engine by reference, so it must have ended before the engine is touched
    // further or freed. Setting the flag under the mutex keeps the notification from falling
    // between the thread's test and its wait.
    ~CWatchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_bDone = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    // Needs no lock: the deadline is not changed after construction.
    bool IsOverdue() const { return std::chrono::steady_clock::now() >= m_deadline; }
    bool Fired() const { return m_bFired; }

private:
    std::chrono::steady_clock::time_point m_deadline;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bDone = false;
    std::atomic<bool> m_bFired = false;
    std::thread m_thread;   // last: it starts once the rest is ready
};

// The script's line from the engine's stack trace, whose entries read
// "function:line:column:file": the innermost frame in the script itself,
// not in the API's own code.
int ScriptLine(const QStringList& trace, const QString& absolutePath, const QJSValue& error)
{
    for (const QString& entry : trace) {
        const QString file = entry.section(':', 3);
        if (file.endsWith(absolutePath))
            return entry.section(':', 1, 1).toInt();
    }
    // Without a frame in the script, the error object's own line is used; 0 stands for unknown,
    // and ErrorLine then leaves the number out.
    return error.isError() ? error.property(QStringLiteral("lineNumber")).toInt() : 0;
}

QString ErrorLine(const QString& shownName, int line, const QString& message)
{
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(shownName).arg(line).arg(message)
                    : QStringLiteral("%1: %2").arg(shownName, message);
}

}  // namespace

CScriptRunner::CScriptRunner(std::string appFolder) : m_strAppFolder(std::move(appFolder)) {}

CScriptOutcome CScriptRunner::Run(const QString& path, const QString& shownName, const QStringList& args,
                                  CEditorDocument* editorDocument)
{
    CScriptOutcome outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.m_strError = ErrorLine(shownName, 0, QStringLiteral("cannot read the script: %1").arg(file.errorString()));
        return outcome;
    }
    const QString source = QString::fromUtf8(file.readAll());
    const QString absolutePath = QFileInfo(path).absoluteFilePath();

    auto ownEngine = std::make_unique<QJSEngine>();
    // Declared after the engine, so on a normal return the bridge is destroyed first.
    auto ownBridge = std::make_unique<CScriptBridge>(*ownEngine, m_strAppFolder);
    QJSEngine& engine = *ownEngine;
    CScriptBridge& bridge = *ownBridge;
    bridge.SetOutput(m_output);
    QJSValue argList = engine.newArray(static_cast<uint>(args.size()));
    for (qsizetype i = 0; i < args.size(); ++i)
        argList.setProperty(static_cast<quint32>(i), args[i]);
    const QJSValue api = engine.evaluate(QString::fromUtf8(kScriptPrelude), QStringLiteral("korvel:api"))
                             .call({engine.newQObject(&bridge), argList});
    engine.globalObject().setProperty(QStringLiteral("korvel"), api.property(QStringLiteral("korvel")));
    engine.globalObject().setProperty(QStringLiteral("console"), api.property(QStringLiteral("console")));
    if (editorDocument)
        bridge.SetEditorDocument(editorDocument, QFileInfo(path).fileName());

    QStringList trace;
    QJSValue result;
    bool overdue = false;
    {
        // The inner scope joins the watchdog thread before the interrupt flag is cleared below; a
        // late interrupt could otherwise set it again.
        CWatchdog watchdog(engine, m_timeLimit);
        bridge.SetStopCheck([&watchdog] { return watchdog.IsOverdue(); });
        // The trace is filled only when an exception was left uncaught. It therefore also reveals
        // a script that throws a plain string, for which isError() is false.
        result = engine.evaluate(source, absolutePath, 1, &trace);
        overdue = watchdog.Fired() || (engine.isInterrupted() && watchdog.IsOverdue());
        // The check refers to the watchdog, which is destroyed at the end of this scope.
        bridge.SetStopCheck({});
    }
    engine.setInterrupted(false);
    if (overdue) {
        outcome.m_bStopped = true;
        // Counting in double keeps fractions: 1500 ms is reported as 1.5 s.
        const auto seconds = std::chrono::duration<double>(m_timeLimit).count();
        outcome.m_strError = ErrorLine(shownName, ScriptLine(trace, absolutePath, QJSValue()),
                                       QStringLiteral("stopped: the script ran longer than %1 s").arg(seconds));
    } else if (!trace.isEmpty() || result.isError()) {
        outcome.m_strError = ErrorLine(shownName, ScriptLine(trace, absolutePath, result), result.toString());
    } else {
        outcome.m_bSucceeded = true;
    }
    bridge.Finish(outcome.m_bSucceeded);
    if (m_bEndsProcess) {
        // The process ends next: nothing is freed on the way out, but
        // everything stays reachable, so that a leak checker tells a leak
        // from what is left to the end on purpose.
        static CScriptBridge* const s_keptBridge = ownBridge.release();
        static QJSEngine* const s_keptEngine = ownEngine.release();
        (void)s_keptBridge;
        (void)s_keptEngine;
    }
    return outcome;
}
