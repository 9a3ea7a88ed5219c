// The editor itself, offscreen, on a script of 100,000 elements: the real
// main window, canvas and undo stack driven by injected mouse and key
// events, against the command-line tool on the same file.
// Targets: opening to the first painted canvas within 1.3 times
// `korvel-cli check`; an insertion at the top, a removal, a drag to
// another place and the undo of each within 16 ms from the injected event
// to the return of the canvas's next paint (medians of at least 9); saving
// within 1.1 times `korvel-cli format`; peak memory with the script open
// within 5 times the file. The run ends with a table of the figures.
//
// Every figure is the median of interleaved rounds; each opening starts
// from a new document. An edit's time ends
// with a repaint of the canvas after the event returns: a paint the event
// made itself is then followed by one more from the same layout, so the
// figure is never below the true one.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/EditorBenchSupport.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "model/KorvelDoc.h"
#include "startup/HeapPages.h"
#include "support/ScriptFactory.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"
#include "xalo/DocumentFile.h"

extern char** environ;

namespace {

constexpr int kElements = 100000;
constexpr int kRounds = 15;
constexpr double kEditBudgetMs = 16.0;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs a child program to its end; its exit status, or -1 when it could not
// be started. A quiet child prints nothing.
int RunProgram(const std::vector<std::string>& arguments, bool quiet)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Wall time of a quiet child program run to its end, in milliseconds.
double TimeProgram(const std::vector<std::string>& arguments)
{
    const Clock::time_point start = Clock::now();
    if (RunProgram(arguments, true) < 0)
        qFatal("%s did not run", arguments.front().c_str());
    return MillisecondsSince(start);
}

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    }
    return -1;
}

// Confirms every dialog, with 100 in every field left empty or 0 (the
// pause's milliseconds), and answers every question with its default.
class CAcceptingRunner : public CDialogRunner {
public:
    int Exec(QDialog& dialog) override
    {
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
            if (field->text().isEmpty() || field->text() == QLatin1String("0"))
                field->setText(QStringLiteral("100"));
        }
        dialog.setResult(QDialog::Rejected);
        dialog.accept();
        return dialog.result();
    }
    void Message(QWidget*, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "bench_editor: the editor says \"%s\" (%s)\n", qPrintable(text), qPrintable(caption));
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString&) override { return m_saveAs; }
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

    QString m_saveAs;   // what Save As is given
};

struct CFigure {
    std::string name;
    double value = 0;
    double target = 0;
    std::string unit;
};

class CEditorBench {
public:
    CEditorBench(const QString& script, const QString& cli)
        : m_script(script), m_cli(cli.toStdString()), m_app(ProgramFolder(), &m_runner)
    {
    }

    bool Start()
    {
        if (!m_app.InitInstance(QString()))
            return false;
        m_app.MainFrame()->resize(1000, 700);
        m_app.MainFrame()->show();
        return QTest::qWaitForWindowExposed(m_app.MainFrame());
    }

    void Run(std::vector<CFigure>& figures)
    {
        const double fileMb = QFileInfo(m_script).size() / 1e6;
        const long before = StatusKilobytes("VmRSS");
        std::vector<double> open{OpenAndPaint()};
        const long peak = StatusKilobytes("VmHWM");
        std::vector<double> check;
        for (int round = 0; round < kRounds; ++round) {
            check.push_back(TimeProgram({m_cli, "check", m_script.toStdString()}));
            if (round > 0)
                open.push_back(OpenAndPaint());
        }
        std::vector<double> insert, insertUndo, remove, removeUndo, lift, drop, dropUndo;
        for (int round = 0; round < kRounds; ++round) {
            insert.push_back(InsertAtTop());
            insertUndo.push_back(Undo());
            remove.push_back(RemoveFirst());
            removeUndo.push_back(Undo());
            DragFirst(lift, drop);
            dropUndo.push_back(Undo());
        }
        std::vector<double> save, format;
        const QString copy = QDir(QFileInfo(m_script).absolutePath()).filePath("saved.xlo");
        const std::string formatted = QFileInfo(m_script).absolutePath().toStdString() + "/formatted.xlo";
        for (int round = 0; round < kRounds; ++round) {
            format.push_back(TimeProgram({m_cli, "format", m_script.toStdString(), "-o", formatted, "--force"}));
            save.push_back(Save());
        }

        const double checkMs = Median(check);
        const double formatMs = Median(format);
        figures.push_back({"korvel-cli check", checkMs, 0, "ms"});
        figures.push_back({"opening to the first painted canvas", Median(open), 1.3 * checkMs, "ms"});
        figures.push_back({"insertion at the top", Median(insert), kEditBudgetMs, "ms"});
        figures.push_back({"  its undo", Median(insertUndo), kEditBudgetMs, "ms"});
        figures.push_back({"removal", Median(remove), kEditBudgetMs, "ms"});
        figures.push_back({"  its undo", Median(removeUndo), kEditBudgetMs, "ms"});
        figures.push_back({"drag: the element leaves the script", Median(lift), kEditBudgetMs, "ms"});
        figures.push_back({"drag: the drop at another place", Median(drop), kEditBudgetMs, "ms"});
        figures.push_back({"  its undo", Median(dropUndo), kEditBudgetMs, "ms"});
        figures.push_back({"korvel-cli format", formatMs, 0, "ms"});
        figures.push_back({"saving", Median(save), 1.1 * formatMs, "ms"});
        figures.push_back({"file", fileMb, 0, "MB"});
        figures.push_back({"peak memory with the script open", peak / 1e3, 5 * fileMb, "MB"});
        figures.push_back({"  of which the opening added", (peak - before) / 1e3, 5 * fileMb, "MB"});
    }

private:
    static std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

    CKorvelView& View() const { return *m_app.CanvasView(); }

    // Ends a measurement: the canvas's paint returns.
    double PaintedSince(Clock::time_point start)
    {
        View().repaint();
        return MillisecondsSince(start);
    }

    // From a new document, as the editor opens a script it is started on:
    // freeing the script opened before is not part of the figure.
    double OpenAndPaint()
    {
        m_app.OnFileNew();
        View().repaint();
        const Clock::time_point start = Clock::now();
        if (!m_app.OpenDocumentFile(m_script))
            qFatal("the script did not open");
        return PaintedSince(start);
    }

    // Action mode, a pause: the click at the first insertion point of the
    // script inserts one there through its settings dialog.
    double InsertAtTop()
    {
        View().ChooseActionKind(ActionKind::Pause);
        const CScriptRoot& root = m_app.Document().m_root;
        const QPoint top(root.m_nOriginX + 12, root.m_nOriginY + 2);
        QTest::mouseMove(&View(), top);
        View().repaint();
        const int before = StackIndex();
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, top);
        const double ms = PaintedSince(start);
        ExpectOneStep(before, "the insertion");
        View().SetMode(kModeArrow);
        return ms;
    }

    QPoint OnFirstElement() const
    {
        const CScriptRoot& root = m_app.Document().m_root;
        return QPoint(root.m_nOriginX + 50, root.m_nOriginY + 12);
    }

    // Arrow mode: a click selects the first element, Delete removes it.
    double RemoveFirst()
    {
        View().SetMode(kModeArrow);
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, OnFirstElement());
        View().setFocus();
        View().repaint();
        const int before = StackIndex();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&View(), Qt::Key_Delete);
        const double ms = PaintedSince(start);
        ExpectOneStep(before, "the removal");
        return ms;
    }

    // The first element is pressed, lifted by a move and dropped below the
    // fourth: the lift and the drop each end with a paint.
    void DragFirst(std::vector<double>& lift, std::vector<double>& drop)
    {
        View().SetMode(kModeArrow);
        const QPoint from = OnFirstElement();
        QTest::mouseMove(&View(), from);
        QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, from);
        Clock::time_point start = Clock::now();
        QTest::mouseMove(&View(), from + QPoint(2, 1));
        lift.push_back(PaintedSince(start));
        const QPoint to = from + QPoint(2, 4 * 33);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&View(), from + QPoint(2, 1) + (to - from - QPoint(2, 1)) * step / 4);
        View().repaint();
        const int before = StackIndex();
        start = Clock::now();
        QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, to);
        drop.push_back(PaintedSince(start));
        ExpectOneStep(before, "the drop");
    }

    double Undo()
    {
        const int before = StackIndex();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(m_app.MainFrame(), Qt::Key_Z, Qt::ControlModifier);
        const double ms = PaintedSince(start);
        if (StackIndex() != before - 1)
            qFatal("the undo did not come");
        return ms;
    }

    // Saving the unchanged script under another name, so that every round
    // writes the whole file.
    double Save()
    {
        if (!m_app.EditorDocument().UndoStack()->isClean())
            qFatal("the edits did not all come undone");
        m_runner.m_saveAs = QFileInfo(m_script).absolutePath() + "/saved.xlo";
        const Clock::time_point start = Clock::now();
        if (!m_app.OnFileSaveAs())
            qFatal("the script was not saved");
        return MillisecondsSince(start);
    }

    // Each timed edit must have made one undo step.
    void ExpectOneStep(int before, const char* edit) const
    {
        if (m_app.EditorDocument().UndoStack()->index() != before + 1)
            qFatal("%s made no undo step", edit);
    }
    int StackIndex() const { return m_app.EditorDocument().UndoStack()->index(); }

    QString m_script;
    std::string m_cli;
    CAcceptingRunner m_runner;
    CKorvelApp m_app;
};

void PrintTable(const std::vector<CFigure>& figures)
{
    std::printf("\n%-40s %10s %10s  %s\n", "editor, 100,000 elements", "median", "target", "");
    for (const CFigure& figure : figures) {
        if (figure.target > 0)
            std::printf("%-40s %8.1f %-2s %7.1f %-2s %s\n", figure.name.c_str(), figure.value, figure.unit.c_str(),
                        figure.target, figure.unit.c_str(), figure.value <= figure.target ? "met" : "MISSED");
        else
            std::printf("%-40s %8.1f %-2s\n", figure.name.c_str(), figure.value, figure.unit.c_str());
    }
}


// The measured run, in a process started as the editor starts on a script
// given to it: with the heap settings the programs take for a large file.
int RunBench(int argc, char** argv, const QString& script)
{
    QTemporaryDir home;
    UsePrivateHome(home);
    QApplication application(argc, argv);
    UsePrivateSettings(home);

    const QString cli = QCoreApplication::applicationDirPath() + "/korvel-cli";
    if (!QFile::exists(cli)) {
        std::fprintf(stderr, "bench_editor: korvel-cli is not beside the benchmark\n");
        return 1;
    }
    CEditorBench bench(script, cli);
    if (!bench.Start()) {
        std::fprintf(stderr, "bench_editor: the editor did not start\n");
        return 1;
    }
    std::vector<CFigure> figures;
    bench.Run(figures);
    PrintTable(figures);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--write-script") {
        CKorvelDoc document;
        BuildLinearScript(document, kElements);
        SaveDocument(document, argv[2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--script") {
        UseHugePagesForHeap(argv, argv[2]);
        return RunBench(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    // The script is written by one child run of this program and measured in
    // another, so that building it leaves nothing in the memory measured.
    char folder[] = "/tmp/bench_editor.XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("bench_editor");
        return 1;
    }
    const std::string script = std::string(folder) + "/linear.xlo";
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
        std::perror("bench_editor");
        return 1;
    }
    int status = RunProgram({self, "--write-script", script}, false);
    if (status == 0)
        status = RunProgram({self, "--script", script}, false);
    QDir(QString::fromLocal8Bit(folder)).removeRecursively();
    return status;
}
