#pragma once
#include <chrono>
#include <functional>
#include <string>

#include <QString>
#include <QStringList>

class CEditorDocument;

// How a script run ended.
struct CScriptOutcome {
    bool m_bSucceeded = false;
    bool m_bStopped = false;   // ran past the time limit
    // "SCRIPT:LINE: message" for an error, "SCRIPT: message" when no line
    // is known; empty after a run that succeeded.
    QString m_strError;
};

// Runs a user's script in a fresh engine with the `korvel` and `console`
// objects. The script is the user's own code, given by its path; it runs
// on the calling thread, which it holds until it ends.
class CScriptRunner {
public:
    static constexpr std::chrono::seconds kDefaultTimeLimit{60};

    explicit CScriptRunner(std::string appFolder);

    // Longer runs are stopped, between calls into the API or, inside a
    // long loop of the script's own, at once.
    void SetTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    // The process ends right after the run (korvel-script): the documents
    // and the engine are left to the end of the process rather than freed
    // element by element, as korvel-cli leaves its document.
    void SetEndsProcess(bool ends) { m_bEndsProcess = ends; }
    // Where console.log writes, a line per call.
    void SetOutput(std::function<void(const QString&)> output) { m_output = std::move(output); }

    // `shownName` is how error lines name the script (as the user gave it).
    // With `editorDocument`, korvel.document is that document and the run
    // becomes one undo step named "Run NAME", taken back whole when the
    // script fails or is stopped.
    CScriptOutcome Run(const QString& path, const QString& shownName, const QStringList& args,
                       CEditorDocument* editorDocument = nullptr);

private:
    std::string m_strAppFolder;
    std::chrono::milliseconds m_timeLimit = kDefaultTimeLimit;
    std::function<void(const QString&)> m_output;
    bool m_bEndsProcess = false;
};
