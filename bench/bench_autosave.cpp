// The autosave on a script of 100,000 elements, offscreen, in the real main
// window: while a recovery copy is made and written, a helper thread posts
// an event to the interface thread every millisecond, as input would come,
// and each event's wait until it is handled is taken. The figure is the
// longest wait during a copy (median and worst of the rounds), against a
// target of 16 ms; the run also shows how long the copy takes and how long
// writing the text on the interface thread in one piece would hold it.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/EditorBenchSupport.h"
#include "editing/Autosave.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "editing/commands/InsertElementCommand.h"
#include "model/ActionTags.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "textio/DataFolder.h"
#include "ui/KorvelApp.h"
#include "ui/WorkGuard.h"
#include "xalo/DocumentFile.h"

namespace {

constexpr int kElements = 100000;
constexpr int kRounds = 9;
constexpr double kEventBudgetMs = 16.0;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Nothing here opens a dialog.
class CQuietRunner : public CDialogRunner {
public:
    int Exec(QDialog&) override { return 0; }
    void Message(QWidget*, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "bench_autosave: the editor says \"%s\"\n", qPrintable(text));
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

// An event that knows when it was posted.
class CStampedEvent : public QEvent {
public:
    static QEvent::Type Kind()
    {
        static const int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    CStampedEvent() : QEvent(Kind()), m_posted(Clock::now()) {}
    Clock::time_point m_posted;
};

// Takes the longest wait of the stamped events it receives.
class CWaitMeter : public QObject {
public:
    double m_longestMs = 0;
    bool event(QEvent* event) override
    {
        if (event->type() != CStampedEvent::Kind())
            return QObject::event(event);
        m_longestMs = std::max(m_longestMs, Milliseconds(Clock::now() - static_cast<CStampedEvent*>(event)->m_posted));
        return true;
    }
};

struct CRound {
    double longestWaitMs;
    double copyMs;
};

CRound OneCopy(CKorvelApp& app, CWaitMeter& meter)
{
    CEditorDocument& editor = app.EditorDocument();
    CAutosave& autosave = app.WorkGuard()->Autosave();
    // A change, so that there is something to copy.
    CSeqTag& root = editor.Doc().m_root;
    editor.Push(new CInsertElementCommand(editor, root, root.m_elements.size(), std::make_unique<CWaitTag>()));
    QCoreApplication::processEvents();

    std::atomic<bool> posting = true;
    std::thread poster([&posting, &meter] {
        while (posting) {
            QCoreApplication::postEvent(&meter, new CStampedEvent);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Let the first events arrive before the copy begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCoreApplication::processEvents();
    meter.m_longestMs = 0;
    QSignalSpy written(&autosave, &CAutosave::copyWritten);
    const Clock::time_point start = Clock::now();
    autosave.SaveNow();
    written.wait(60000);
    const double copyMs = Milliseconds(Clock::now() - start);
    posting = false;
    poster.join();
    QCoreApplication::processEvents();
    return CRound{meter.m_longestMs, copyMs};
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    UsePrivateHome(home);
    qputenv("KORVEL_AUTOSAVE_INTERVAL_MS", "0");
    QApplication application(argc, argv);
    UsePrivateSettings(home);
    QTemporaryDir folder;
    const std::string script = folder.filePath("autosave.xlo").toStdString();
    {
        CKorvelDoc document;
        BuildLinearScript(document, kElements);
        SaveDocument(document, script);
    }
    CQuietRunner runner;
    CKorvelApp app(ProgramDataFolder(), &runner);
    if (!app.InitInstance(QString::fromStdString(script))) {
        std::fprintf(stderr, "bench_autosave: the editor did not start\n");
        return 1;
    }
    CWaitMeter meter;
    std::vector<double> waits;
    std::vector<double> copies;
    std::vector<double> inOnePiece;
    for (int round = 0; round < kRounds; ++round) {
        const CRound figures = OneCopy(app, meter);
        waits.push_back(figures.longestWaitMs);
        copies.push_back(figures.copyMs);
        const Clock::time_point start = Clock::now();
        const std::string text = XaloText(app.Document());
        inOnePiece.push_back(Milliseconds(Clock::now() - start));
    }
    const double worst = *std::max_element(waits.begin(), waits.end());
    std::printf("Autosave, %d elements, %d rounds\n", kElements, kRounds);
    std::printf("  longest wait of an event during a copy: median %.1f ms, worst %.1f ms (target %.0f ms)\n",
                Median(waits), worst, kEventBudgetMs);
    std::printf("  copy from the change to the file on the disk: median %.1f ms\n", Median(copies));
    std::printf("  the text made on the interface thread in one piece: median %.1f ms\n", Median(inOnePiece));
    return worst <= kEventBudgetMs ? 0 : 1;
}
