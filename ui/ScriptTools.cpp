/*
 * Connects the Tools menu to the script runner and shows its output in a dock. A script comes
 * either from the file dialog or from a menu entry rebuilt each time the menu opens, and both ways
 * end in Run. Run makes a new runner with the time limit from the settings, sends its output lines
 * to the panel, and reports a failure both there and in a message.
 */
#include "ui/ScriptTools.h"

#include <chrono>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>

#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "scripting/ScriptRunner.h"
#include "textio/DataFolder.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"

namespace {

// QSettings cannot be copied; the returned object is built directly in the caller.
QSettings Settings() { return QSettings(kSettingsOrganization, kSettingsApplication); }

// The Tools menu, found through the command that it holds.
QMenu* ToolsMenu(QAction& runScript)
{
    // An action may also sit in a toolbar, so its holders are searched for the first menu. Null
    // means that it is in none, and then no user scripts are listed.
    for (QObject* holder : runScript.associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return menu;
    return nullptr;
}

}  // namespace

CScriptTools::CScriptTools(CMainFrame& frame, CEditorDocument& editor, CDialogRunner& runner,
                           std::string programFolder)
    : QObject(&frame), m_frame(frame), m_editor(editor), m_runner(runner),
      m_strProgramFolder(std::move(programFolder)), m_pDock(new QDockWidget(tr("Script Output"), &frame)),
      m_pOutput(new QPlainTextEdit(m_pDock))
{
    m_pOutput->setObjectName("scriptOutput");
    m_pOutput->setReadOnly(true);
    // QMainWindow saves and restores a dock's place under its object name, so a new name would
    // lose the saved place.
    m_pDock->setObjectName("ScriptOutput");
    m_pDock->setWidget(m_pOutput);
    frame.addDockWidget(Qt::BottomDockWidgetArea, m_pDock);
    // Stays hidden until Show has a line for it.
    m_pDock->hide();

    frame.Handle(ID_TOOLS_RUN_SCRIPT, [this] { ChooseAndRun(); });
    if (QMenu* tools = ToolsMenu(*frame.Action(ID_TOOLS_RUN_SCRIPT)))
        connect(tools, &QMenu::aboutToShow, this, [this, tools] { ListUserScripts(*tools); });
}

QString CScriptTools::UserScriptsFolder()
{
    // The folder name is appended directly, so the data folder must end in a separator. Without a
    // data folder the result is empty, and no scripts are listed.
    const std::string data = UserDataFolder();
    return data.empty() ? QString() : QString::fromStdString(data) + QStringLiteral("scripts/");
}

// The entries follow the folder as it is whenever the menu opens, right
// after Run Script...
void CScriptTools::ListUserScripts(QMenu& tools)
{
    // actions() returns a copy of the list, so deleting during the loop is fine, and a deleted
    // action leaves its menu by itself. The property marks the entries made here; the menu's other
    // actions stay.
    for (QAction* action : tools.actions())
        if (action->property("userScript").isValid())
            delete action;
    const QString folder = UserScriptsFolder();
    if (folder.isEmpty())
        return;
    const QFileInfoList scripts =
        QDir(folder).entryInfoList({QStringLiteral("*.js")}, QDir::Files | QDir::Readable, QDir::Name);
    // Stays null when Run Script... is the last entry or is not found; insertAction then appends
    // at the end.
    QAction* before = nullptr;
    const QList<QAction*> actions = tools.actions();
    const qsizetype run = actions.indexOf(m_frame.Action(ID_TOOLS_RUN_SCRIPT));
    if (run >= 0 && run + 1 < actions.size())
        before = actions[run + 1];
    // Each entry goes before the same action, which keeps the order by name: a.js goes in first,
    // then b.js between it and `before`.
    for (const QFileInfo& script : scripts) {
        auto* action = new QAction(script.fileName(), &tools);
        action->setProperty("userScript", script.absoluteFilePath());
        action->setStatusTip(tr("Run %1 on the open script").arg(script.fileName()));
        // The path is captured by value, because the file list is gone when the entry is clicked.
        connect(action, &QAction::triggered, this, [this, path = script.absoluteFilePath()] { Run(path); });
        tools.insertAction(before, action);
    }
}

void CScriptTools::ChooseAndRun()
{
    const QString path = m_runner.OpenFileName(&m_frame, tr("Scripts (*.js);;All Files (*)"), UserScriptsFolder());
    // An empty path means that no file was chosen.
    if (!path.isEmpty())
        Run(path);
}

bool CScriptTools::Run(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    CScriptRunner runner(m_strProgramFolder);
    // Read at every run, so a changed limit holds from the next run on. The value is in whole
    // seconds.
    runner.SetTimeLimit(std::chrono::seconds(
        Settings().value(kTimeLimitKey, static_cast<int>(CScriptRunner::kDefaultTimeLimit.count())).toInt()));
    // Set before the run, so that each line the runner hands over goes straight to the panel.
    runner.SetOutput([this](const QString& line) { Show(line); });
    // The panel holds the output of the latest run only.
    m_pOutput->clear();
    m_frame.ShowPassingMessage(tr("Running %1...").arg(name));
    const CScriptOutcome outcome = runner.Run(path, name, {}, &m_editor);
    // The empty text replaces the "Running" message, whether the run succeeded or not.
    m_frame.ShowPassingMessage({});
    if (outcome.m_bSucceeded)
        return true;
    // The error also stays in the panel after the message is closed. m_bStopped only chooses the
    // wording.
    Show(outcome.m_strError);
    m_runner.Message(&m_frame, tr("Run Script"),
                     outcome.m_bStopped ? tr("%1\n\nThe script was stopped; its changes are undone.").arg(outcome.m_strError)
                                        : tr("%1\n\nThe script's changes are undone.").arg(outcome.m_strError));
    return false;
}

void CScriptTools::Show(const QString& line)
{
    // Opens the panel again at each line, even if the user has closed it.
    m_pDock->show();
    m_pOutput->appendPlainText(line);
}
