// Opens a script in the editor, runs each manager and dialog from the menus
// and the toolbar as an author would, and saves a picture of every one.
//
//   manager-shots PROGRAM_FOLDER SCRIPT OUTPUT_FOLDER
#include <functional>
#include <map>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QThread>
#include <QUndoStack>

#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"

namespace {

// Runs the event loop 20 times with 20 ms between, so at least 400 ms pass and delayed repaints
// and short timers get their turn before a picture is taken.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// Finds a descendant at any depth by type and object name. A missing one ends the program, so
// callers use the result without a check; renaming a widget in a dialog therefore stops the run
// here.
template <class T>
T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Shows every dialog, lets the step for its title work it, and returns
// what the step's clicks left.
class CShotRunner : public CQtDialogRunner {
public:
    explicit CShotRunner(QString folder) : m_folder(std::move(folder)) {}
    // Keyed by window title and looked up when a dialog is shown. A dialog without an entry is
    // shown, hidden and reported as cancelled.
    std::map<QString, std::function<void(QDialog&)>> steps;

    // Stands in for a modal run: no loop waits for the user, the step does its work and the
    // dialog's result is read right after it. A step may click a button that opens another dialog
    // through this runner, so calls can nest.
    int Exec(QDialog& dialog) override
    {
        // A dialog that its step does not accept counts as cancelled.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        Settle();
        const auto step = steps.find(dialog.windowTitle());
        if (step != steps.end())
            step->second(dialog);
        const int result = dialog.result();
        dialog.hide();
        return result;
    }
    // Shows the question, takes its picture and answers No.
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& caption, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        // The picture's name is fixed, so a later question replaces the picture of an earlier one.
        QMessageBox question(QMessageBox::Question, caption, text, buttons, parent);
        question.setDefaultButton(defaultButton);
        question.show();
        Shoot(question, "spot-remove-question");
        return QMessageBox::No;
    }
    // Settles first, so that text or a selection a step has just set is painted before the grab. A
    // failed save ends the program; the output folder must exist, as nothing here creates it.
    void Shoot(QWidget& window, const char* name)
    {
        Settle();
        const QString path = m_folder + "/" + name + ".png";
        if (!window.grab().save(path))
            qFatal("cannot write %s", qPrintable(path));
        qInfo("wrote %s", qPrintable(path));
    }

private:
    QString m_folder;
};

}  // namespace

// Each step is registered before the action that needs it is triggered, because trigger() runs the
// action's handlers before it returns. The exit code is 1 both when the script does not open and
// when the undo stack holds a command at the end.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 4)
        qFatal("usage: manager-shots PROGRAM_FOLDER SCRIPT OUTPUT_FOLDER");
    // Declared before the application object, which keeps working with its address, so that it is
    // destroyed after it.
    CShotRunner runner(QString::fromLocal8Bit(argv[3]));
    CKorvelApp app(std::string(argv[1]) + "/", &runner);
    if (!app.InitInstance(QString::fromLocal8Bit(argv[2])))
        return 1;
    Settle();

    // Row 1 is the second agent in the list. The last click leads on to another dialog, whose step
    // is registered below but still before the trigger.
    runner.steps["Agent List"] = [&](QDialog& list) {
        Child<QListWidget>(list, "agentList")->setCurrentRow(1);
        runner.Shoot(list, "agent-list");
        Child<QAbstractButton>(list, "addAgentButton")->click();
    };
    // Takes three pictures of one dialog, changing only the fields that differ between them.
    // Nothing accepts the dialog, so Exec returns Rejected and no agent is confirmed.
    runner.steps["Add New Agent"] = [&](QDialog& add) {
        Child<QLineEdit>(add, "nameEdit")->setText("Anna");
        Child<QLineEdit>(add, "characterEdit")->setText("Merlin");
        runner.Shoot(add, "add-agent");
        Child<QLineEdit>(add, "nameEdit")->setText("Ada");
        runner.Shoot(add, "add-agent-refused");
        Child<QComboBox>(add, "systemCombo")->setCurrentText("Talvex");
        runner.Shoot(add, "add-agent-talvex");
    };
    app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();

    runner.steps["Background Page List"] = [&](QDialog& pages) {
        Child<QListWidget>(pages, "pageList")->setCurrentRow(0);
        Child<QLineEdit>(pages, "nameEdit")->setText("intro.html");
        runner.Shoot(pages, "page-list");
    };
    app.MainFrame()->Action(ID_BACKGROUND_MANAGER)->trigger();

    runner.steps["Spot Manager"] = [&](QDialog& spots) {
        runner.Shoot(spots, "spot-manager");
        Child<QAbstractButton>(spots, "addButton")->click();
        // The second spot is the destination of a move.
        Child<QListWidget>(spots, "spotList")->setCurrentRow(1);
        // A question raised by this click goes to the runner's Ask, which photographs it and
        // answers No.
        Child<QAbstractButton>(spots, "removeButton")->click();
    };
    // Registering this after the Spot Manager's step is early enough, since Exec looks steps up
    // only once the trigger below has opened a dialog.
    runner.steps[""] = [&](QDialog& add) {
        Child<QLineEdit>(add, "nameEdit")->setText("corner");
        Child<QLineEdit>(add, "xEdit")->setText("600");
        Child<QLineEdit>(add, "yEdit")->setText("40");
        runner.Shoot(add, "add-spot");
    };
    app.MainFrame()->Action(ID_SPOT_MANAGER)->trigger();

    // Nothing above was confirmed: the script is left as it was opened.
    return app.EditorDocument().UndoStack()->count() == 0 ? 0 : 1;
}
