#pragma once
#include <string>

#include <QObject>
#include <QString>

class CDialogRunner;
class CEditorDocument;
class CMainFrame;
class QDockWidget;
class QMenu;
class QPlainTextEdit;

// Tools > Run Script... and the user's own scripts: every .js file of the
// folder "scripts" in the user's data folder is an entry of the Tools menu.
// A script is the user's own code: nothing is ever run from a document's
// folder. A run changes the open script as one undo step ("Run NAME"),
// taken back whole when the script fails or is stopped; what it logs, and
// how it failed, goes to the Script Output panel below the views.
class CScriptTools : public QObject {
    Q_OBJECT
public:
    // The runs stop after this long unless the setting says otherwise.
    static constexpr const char* kTimeLimitKey = "Scripting/TimeLimitSeconds";

    CScriptTools(CMainFrame& frame, CEditorDocument& editor, CDialogRunner& runner, std::string programFolder);

    // The folder whose scripts the Tools menu lists, with a trailing '/'.
    static QString UserScriptsFolder();
    // Runs `path` on the open script; whether it ended without an error.
    bool Run(const QString& path);

    QDockWidget* OutputDock() const { return m_pDock; }

private:
    void ChooseAndRun();
    void ListUserScripts(QMenu& tools);
    void Show(const QString& line);

    CMainFrame& m_frame;
    CEditorDocument& m_editor;
    CDialogRunner& m_runner;
    std::string m_strProgramFolder;
    QDockWidget* m_pDock;           // owned by the frame
    QPlainTextEdit* m_pOutput;      // owned by the dock
};
