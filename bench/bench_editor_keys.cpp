// The canvas's keys on a script of 10,000 elements, offscreen, in the real
// main window: Down, Up, Home, End, Right into a par and Left back, F12 from
// the last go-to to the first label and Alt+Left back. Each figure runs from
// the injected key event to the return of the canvas's next paint (medians
// of 15 rounds); the target for every key is 16 ms. The run ends with a
// table of the figures.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/EditorBenchSupport.h"
#include "editing/DialogRunner.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"

namespace {

// WriteScript puts the par at index kElements / 2 = 5000, and Run looks for it there after the
// script is reopened, so both must go on deriving the place from this constant.
constexpr int kElements = 10000;
constexpr int kRounds = 15;
constexpr double kKeyBudgetMs = 16.0;

using Clock = std::chrono::steady_clock;

// No key here opens a dialog; anything the editor would say is printed.
class CQuietRunner : public CDialogRunner {
public:
    // Returns 0, the value of QDialog::Rejected, so that a dialog would end as cancelled at once
    // instead of waiting for a user.
    int Exec(QDialog&) override { return 0; }
    void Message(QWidget*, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "bench_editor_keys: the editor says \"%s\" (%s)\n", qPrintable(text),
                     qPrintable(caption));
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

// The linear script with a par of two branches in its middle, and its last
// go-to sent back to the first label, so that F12 crosses the whole script.
void WriteScript(const std::string& path)
{
    CKorvelDoc document;
    // The three held back are added further down: the par and the pause in each of its two
    // branches, 9,997 + 1 + 2 = 10,000.
    BuildLinearScript(document, kElements - 3);
    auto& elements = document.m_root.m_elements;
    CLabelTag* first = nullptr;
    CGotoTag* last = nullptr;
    // Keeps the first label but overwrites the go-to at each hit, which leaves the last one. Both
    // must exist at the top level, since they are used below without a test for null.
    for (const auto& element : elements) {
        if (!first && element->Kind() == EElementKind::Label)
            first = static_cast<CLabelTag*>(element.get());
        if (element->Kind() == EElementKind::Goto)
            last = static_cast<CGotoTag*>(element.get());
    }
    last->m_pLabel = first;
    auto par = std::make_unique<CParTag>();
    for (int branch = 0; branch < 2; ++branch)
        par->AddBranch()->Append(std::make_unique<CPauseTag>());
    *par->m_pStageState = *elements[kElements / 2]->m_pStageState;
    // The par takes over the stage state of the element it is about to push down. That copy has to
    // come before the insertion, after which index 5000 is the par itself.
    document.m_root.InsertAt(kElements / 2, std::move(par));
    SaveDocument(document, path);
}

// Owns the editor and times its keys. Start must succeed before Run, which needs the opened script
// and a window on screen; AllWithin means something only after Run has printed its figures.
class CKeysBench {
public:
    CKeysBench() : m_app(ProgramFolder(), &m_runner) {}

    bool Start(const QString& script)
    {
        if (!m_app.InitInstance(script))
            return false;
        m_app.MainFrame()->resize(1000, 700);
        m_app.MainFrame()->show();
        // False here means that the window was not exposed before Qt's wait ran out, so no
        // painting could be timed.
        return QTest::qWaitForWindowExposed(m_app.MainFrame());
    }

    void Run()
    {
        CScriptRoot& root = m_app.Document().m_root;
        // Index 4980, twenty places before the par, so the step down and back up stays clear of
        // it.
        CTag& middle = *root.m_elements[kElements / 2 - 20];
        CTag& par = *root.m_elements[kElements / 2];
        CTag* go = nullptr;
        for (const auto& element : root.m_elements) {
            if (element->Kind() == EElementKind::Goto)
                go = element.get();
        }
        std::vector<double> down, up, end, home, right, left, follow, back;
        View().setFocus();
        for (int round = 0; round < kRounds; ++round) {
            // The keys build on each other: Up undoes Down, End leaves from the middle, and Home
            // leaves from the end. Reordering them could press a key where it has nowhere to go,
            // which Key treats as fatal.
            View().SelectAndReveal(middle);
            down.push_back(Key(Qt::Key_Down));
            up.push_back(Key(Qt::Key_Up));
            end.push_back(Key(Qt::Key_End));
            home.push_back(Key(Qt::Key_Home));
            View().SelectAndReveal(par);
            right.push_back(Key(Qt::Key_Right));
            left.push_back(Key(Qt::Key_Left));
            View().SelectAndReveal(*go);
            follow.push_back(Key(Qt::Key_F12));
            if (View().SelectedElement() == go)
                qFatal("F12 did not follow the go-to");
            back.push_back(Key(Qt::Key_Left, Qt::AltModifier));
            // Key has only checked that the selection changed; this checks that it landed on the
            // go-to it came from.
            if (View().SelectedElement() != go)
                qFatal("Alt+Left did not go back");
        }
        Print("Down", down);
        Print("Up", up);
        Print("End (the last box, scrolled to)", end);
        Print("Home (the first box, scrolled to)", home);
        Print("Right (into the par)", right);
        Print("Left (back to the par)", left);
        Print("F12 (last go-to to the first label)", follow);
        Print("Alt+Left (back to the go-to)", back);
    }

    bool AllWithin() const { return m_bWithin; }

private:
    // The folder is known only once the application object exists, so main creates that before the
    // bench.
    static std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }
    CKorvelView& View() const { return *m_app.CanvasView(); }

    // The first repaint finishes painting left over from the selection made before, keeping it out
    // of the figure. The second paints before it returns, where update() would only queue the
    // work. The selection is compared after the clock is read, and a key that did nothing ends the
    // run rather than giving a flattering time.
    double Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        View().repaint();
        CTag* before = View().SelectedElement();
        const Clock::time_point start = Clock::now();
        QTest::keyClick(&View(), key, modifiers);
        View().repaint();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (View().SelectedElement() == before)
            qFatal("a key left the selection where it was");
        return ms;
    }

    void Print(const char* name, const std::vector<double>& values)
    {
        const double median = Median(values);
        // Once false it stays false: medians of 12, 17 and 9 ms leave it true, false, false.
        m_bWithin = m_bWithin && median <= kKeyBudgetMs;
        std::printf("%-40s %8.2f ms   target %5.1f ms  %s\n", name, median, kKeyBudgetMs,
                    median <= kKeyBudgetMs ? "ok" : "OVER");
    }

    // Declared before m_app, which is given its address, so it is built first and destroyed last.
    CQuietRunner m_runner;
    CKorvelApp m_app;
    bool m_bWithin = true;
};

}  // namespace

int main(int argc, char** argv)
{
    // Declared first so that the private home outlives the application and the editor, which are
    // destroyed before it.
    QTemporaryDir home;
    UsePrivateHome(home);
    QApplication application(argc, argv);
    UsePrivateSettings(home);
    QTemporaryDir folder;
    const QString script = folder.filePath("keys.xlo");
    WriteScript(script.toStdString());
    CKeysBench bench;
    if (!bench.Start(script)) {
        std::fprintf(stderr, "bench_editor_keys: the editor did not start\n");
        return 1;
    }
    std::printf("Canvas keys, %d elements, medians of %d rounds\n", kElements, kRounds);
    bench.Run();
    return bench.AllWithin() ? 0 : 1;
}
