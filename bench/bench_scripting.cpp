// Scripts on a script of 100,000 elements: visiting every element and
// 10,000 insertions, timed inside the script through `korvel-cli run` and,
// for the insertions, in the editor with the canvas painted after the run;
// opening and saving from a script against `korvel-cli format`, both as
// the whole program's time and as the time inside the script, without the
// start of the engine.
//
//   bench_scripting [ROUNDS]
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorBenchSupport.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "model/KorvelDoc.h"
#include "scripting/ScriptRunner.h"
#include "support/ScriptFactory.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"

namespace {

constexpr int kElements = 100000;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Walks every sequence, the branches and tests included, and reads each
// element's kind; prints how long that took.
const char kVisit[] =
    "const d = korvel.open(korvel.args[0]);\n"
    "const start = Date.now();\n"
    "let count = 0;\n"
    "function visit(sequence) {\n"
    "    const n = sequence.length;\n"
    "    for (let i = 0; i < n; ++i) {\n"
    "        const e = sequence.at(i);\n"
    "        ++count;\n"
    "        if (e.kind === 'par') e.branches.forEach(visit);\n"
    "        else if (e.kind === 'consult') e.tests.forEach(t => visit(t.sequence));\n"
    "    }\n"
    "}\n"
    "visit(d.root);\n"
    "console.log(Date.now() - start, count);\n";

// A pause after each of the first 10,000 elements of the main sequence
// that are not pauses themselves, spread over the whole script.
const char kInsert[] =
    "const d = korvel.document || korvel.open(korvel.args[0]);\n"
    "const r = d.root;\n"
    "const start = Date.now();\n"
    "let made = 0;\n"
    "for (let i = 0; made < 10000 && i < r.length; i += 10) {\n"
    "    r.insert(i + 1, korvel.create('pause', { pause: 300 }));\n"
    "    ++made;\n"
    "}\n"
    "console.log(Date.now() - start, made);\n";

// Prints how long the opening and the saving took inside the script.
const char kOpenSave[] =
    "const start = Date.now();\n"
    "korvel.open(korvel.args[0]).save(korvel.args[1]);\n"
    "console.log(Date.now() - start);\n";

struct CFigure {
    std::string m_strName;
    double m_nValue;
    double m_nTarget;
};

QString Write(const QTemporaryDir& folder, const QString& name, const char* text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs korvel-cli; its standard output, and its wall time in `ms`.
QString RunCli(const QStringList& arguments, double* ms = nullptr)
{
    QProcess process;
    const Clock::time_point start = Clock::now();
    process.start(QCoreApplication::applicationDirPath() + "/korvel-cli", arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("korvel-cli %s failed: %s", qPrintable(arguments.join(' ')), process.readAllStandardError().constData());
    if (ms)
        *ms = MillisecondsSince(start);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first number a script printed.
double Printed(const QString& output) { return output.section(' ', 0, 0).toDouble(); }

class CQuietRunner : public CDialogRunner {
public:
    int Exec(QDialog&) override { return 0; }
    void Message(QWidget*, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "bench_scripting: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    SaveChoice AskSaveChanges(QWidget*, const QString&) override { return SaveChoice::Discard; }
    QMessageBox::StandardButton Ask(QWidget*, const QString&, const QString&, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        return defaultButton;
    }
    OverwriteChoice AskSaveOverErrors(QWidget*, const QString&, SaveOverReason) override
    {
        return OverwriteChoice::Cancel;
    }
};

// The insertions on the editor's open script, from the run's start until
// the canvas has painted the result; the script's own figure beside it.
void InsertInEditor(const QString& script, const QString& insert, int rounds, std::vector<CFigure>& figures)
{
    CQuietRunner dialogs;
    CKorvelApp app(QCoreApplication::applicationDirPath().toStdString() + "/", &dialogs);
    if (!app.InitInstance(script))
        qFatal("the editor did not start");
    app.MainFrame()->resize(1000, 700);
    app.MainFrame()->show();
    if (!QTest::qWaitForWindowExposed(app.MainFrame()))
        qFatal("the window is not shown");
    CEditorDocument& editor = app.EditorDocument();
    int changes = 0;
    QObject::connect(&editor, &CEditorDocument::scriptChanged, [&changes] { ++changes; });
    std::vector<double> total, inside;
    for (int round = 0; round < rounds; ++round) {
        app.CanvasView()->repaint();
        QString printed;
        CScriptRunner runner(QCoreApplication::applicationDirPath().toStdString() + "/");
        runner.SetOutput([&printed](const QString& line) { printed = line; });
        changes = 0;
        const Clock::time_point start = Clock::now();
        if (!runner.Run(insert, "insert.js", {}, &editor).m_bSucceeded)
            qFatal("the insertions failed in the editor");
        app.CanvasView()->repaint();
        total.push_back(MillisecondsSince(start));
        inside.push_back(Printed(printed));
        if (changes != 1)
            qFatal("the canvas heard of the run %d times", changes);
        editor.Undo();
    }
    figures.push_back({"editor: 10,000 insertions, painted", Median(total), 1000});
    figures.push_back({"  of which in the script", Median(inside), 0});
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    UsePrivateHome(home);
    QApplication application(argc, argv);
    UsePrivateSettings(home);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    const QString script = folder.filePath("linear.xlo");
    {
        CKorvelDoc document;
        BuildLinearScript(document, kElements);
        SaveDocument(document, script.toStdString());
    }
    const QString visit = Write(folder, "visit.js", kVisit);
    const QString insert = Write(folder, "insert.js", kInsert);
    const QString openSave = Write(folder, "open-save.js", kOpenSave);
    const QString saved = folder.filePath("saved.xlo");

    std::vector<double> visiting, inserting, format, scripted, scriptedInside;
    for (int round = 0; round < rounds; ++round) {
        visiting.push_back(Printed(RunCli({"run", visit, script})));
        inserting.push_back(Printed(RunCli({"run", insert, script})));
        double ms = 0;
        RunCli({"format", script, "-o", saved}, &ms);
        format.push_back(ms);
        scriptedInside.push_back(Printed(RunCli({"run", openSave, script, saved}, &ms)));
        scripted.push_back(ms);
    }
    std::vector<CFigure> figures = {
        {"run: visiting every element", Median(visiting), 200},
        {"run: 10,000 insertions", Median(inserting), 1000},
        {"format: open and save", Median(format), 0},
        {"run: open and save, whole program", Median(scripted), 1.2 * Median(format)},
        {"  of which in the script", Median(scriptedInside), 1.2 * Median(format)},
    };
    InsertInEditor(script, insert, rounds, figures);

    std::printf("\n%-40s %10s %10s\n", "scripts, 100,000 elements", "median", "target");
    for (const CFigure& figure : figures) {
        if (figure.m_nTarget > 0)
            std::printf("%-40s %7.1f ms %7.1f ms %s\n", figure.m_strName.c_str(), figure.m_nValue, figure.m_nTarget,
                        figure.m_nValue <= figure.m_nTarget ? "met" : "MISSED");
        else
            std::printf("%-40s %7.1f ms\n", figure.m_strName.c_str(), figure.m_nValue);
    }
    return 0;
}
