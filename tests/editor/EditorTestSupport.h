#pragma once
// Shared by the editor's widget tests: a dialog runner that answers from a
// script and records what was shown, a private settings store, and a main()
// that prepares the browser engine the way the program does.
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/AddSpotCommand.h"
#include "ui/WebEngineSetup.h"

// One modal thing the editor showed.
struct CShown {
    QString kind;        // "dialog", "message", "open", "save", "ask-save", "ask-overwrite"
    QString title;       // dialog title, message caption or file filter
    QString text;        // message text, the document name asked about, the
                         // suggested name or the folder an open starts in
    QStringList rows;    // the rows of a list in the dialog
    bool parentVisible = false;
    QString question;    // for "ask-overwrite": the question's text
};

class CScriptedRunner : public CDialogRunner {
public:
    std::vector<CShown> shown;
    std::deque<int> dialogAnswers;            // QDialog::Accepted / Rejected
    std::deque<QString> fileAnswers;          // for open and save file dialogs
    std::deque<SaveChoice> saveAnswers;
    std::deque<QMessageBox::StandardButton> askAnswers;   // for Ask; the default when empty
    std::deque<OverwriteChoice> overwriteAnswers;
    // Called with each dialog before it is answered.
    std::function<void(QDialog&)> onDialog;

    int Exec(QDialog& dialog) override
    {
        CShown entry{"dialog", dialog.windowTitle(), {}, {}, IsVisible(dialog.parentWidget()), {}};
        if (auto* list = dialog.findChild<QListWidget*>()) {
            for (int i = 0; i < list->count(); ++i)
                entry.rows << list->item(i)->text();
        }
        shown.push_back(entry);
        if (onDialog)
            onDialog(dialog);
        return Pop(dialogAnswers, int(QDialog::Rejected));
    }
    void Message(QWidget* parent, const QString& caption, const QString& text) override
    {
        shown.push_back({"message", caption, text, {}, IsVisible(parent ? parent->window() : nullptr), {}});
    }
    QString OpenFileName(QWidget* parent, const QString& filter, const QString& folder) override
    {
        shown.push_back({"open", filter, folder, {}, IsVisible(parent), {}});
        return Pop(fileAnswers, QString());
    }
    QString SaveFileName(QWidget* parent, const QString& filter, const QString& suggested) override
    {
        shown.push_back({"save", filter, suggested, {}, IsVisible(parent), {}});
        return Pop(fileAnswers, QString());
    }
    SaveChoice AskSaveChanges(QWidget* parent, const QString& documentName) override
    {
        shown.push_back({"ask-save", {}, documentName, {}, IsVisible(parent), {}});
        return Pop(saveAnswers, SaveChoice::Cancel);
    }
    QMessageBox::StandardButton Ask(QWidget* parent, const QString& caption, const QString& text,
                                    QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        shown.push_back({"ask", caption, text, {}, IsVisible(parent ? parent->window() : nullptr), {}});
        return Pop(askAnswers, defaultButton);
    }
    OverwriteChoice AskSaveOverErrors(QWidget* parent, const QString& documentName,
                                      SaveOverReason reason) override
    {
        shown.push_back({"ask-overwrite", {}, documentName, {}, IsVisible(parent),
                         SaveOverErrorsText(documentName, reason)});
        return Pop(overwriteAnswers, OverwriteChoice::Cancel);
    }

    // "kind:title" of everything shown, for compact comparisons.
    QStringList Trace() const
    {
        QStringList trace;
        for (const CShown& s : shown)
            trace << s.kind + ":" + s.title;
        return trace;
    }

private:
    static bool IsVisible(const QWidget* widget) { return widget && widget->isVisible(); }
    template <class T>
    static T Pop(std::deque<T>& answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The program's data files, as the build puts them beside the programs.
inline std::string ProgramFolder() { return std::string(KORVEL_BIN_DIR) + "/"; }

inline std::string ReadBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteBytes(const QString& path, const std::string& bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

// Copies an example folder (script, launch page, background pages) into
// `folder` and returns the path of its script.
inline QString CopyExample(const QString& example, const QString& folder)
{
    const QDir source(QString(KORVEL_SOURCE_DIR) + "/examples/" + example);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), folder + "/" + name);
    return folder + "/" + example + ".xlo";
}

// Settings go to a folder of their own for the whole test run.
inline void UsePrivateSettings(const QTemporaryDir& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

// An edit as the spot manager makes it, for tests that only need the
// script changed.
inline void AddSpot(CEditorDocument& document, const char* name, int x = 0, int y = 0)
{
    document.Push(new CAddSpotCommand(document, name, x, y));
}

// Tests never see the user's own files: the standard folders (and the
// settings under them) point into a test area.
#define KORVEL_EDITOR_TEST_MAIN(TestClass)                          \
    int main(int argc, char* argv[])                                \
    {                                                               \
        DisableWebEngineSandboxForRoot();                           \
        QStandardPaths::setTestModeEnabled(true);                   \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); \
        QApplication app(argc, argv);                               \
        TestClass test;                                             \
        return QTest::qExec(&test, argc, argv);                     \
    }
