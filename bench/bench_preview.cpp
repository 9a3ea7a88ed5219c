// The preview on a script of 10,000 elements, offscreen, in the real main
// window with its browser engine: generating the page for the preview
// against `korvel-cli convert`; Shift+F5 on a box in the middle of the script
// to the first figure shown on the stage (the stage's log of its first Show),
// the first time (the engine starts) and again; a live preview's edit to
// the first figure; and what the progress mark costs the editor per element
// played. Medians; the run ends with a table of the figures and targets.
#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/EditorBenchSupport.h"
#include "editing/DialogRunner.h"
#include "editing/EditorDocument.h"
#include "generator/PresentationWriter.h"
#include "generator/PreviewPage.h"
#include "model/KorvelDoc.h"
#include "support/ScriptFactory.h"
#include "textio/TextFile.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/PlaybackMark.h"
#include "ui/PreviewSession.h"
#include "xalo/DocumentFile.h"

namespace {

constexpr int kElements = 10000;
constexpr int kRounds = 9;
constexpr int kMarkedElements = 1000;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CQuietRunner : public CDialogRunner {
public:
    int Exec(QDialog&) override { return 0; }
    void Message(QWidget*, const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "bench_preview: the editor says \"%s\" (%s)\n", qPrintable(text), qPrintable(caption));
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

// Counts the stage's Show calls, which it logs on the page's console.
int g_nShows = 0;
QtMessageHandler g_previous = nullptr;

void CountShows(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (qstrcmp(context.category, "js") == 0) {
        if (message.startsWith("KORVEL-STAGE ") && message.contains("\"call\":\"Show\""))
            ++g_nShows;
        return;
    }
    g_previous(type, context, message);
}

// From `act` to the next Show on the stage, in ms; negative on a timeout.
template <class Act>
double TimeToFirstFigure(Act act)
{
    const int before = g_nShows;
    const Clock::time_point start = Clock::now();
    act();
    QElapsedTimer waited;
    waited.start();
    while (g_nShows == before && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return g_nShows == before ? -1 : MsSince(start);
}

struct CFigure {
    const char* name;
    double value;
    double target;   // 0: none
    const char* unit;
};

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    UsePrivateHome(home);
    QApplication application(argc, argv);
    UsePrivateSettings(home);
    QLoggingCategory::setFilterRules(QStringLiteral("js.info=true"));
    g_previous = qInstallMessageHandler(&CountShows);

    QTemporaryDir folder;
    const QString script = folder.filePath("preview.xlo");
    {
        CKorvelDoc doc;
        BuildLinearScript(doc, kElements);
        SaveDocument(doc, script.toStdString());
    }
    std::vector<CFigure> figures;

    // korvel-cli convert: reading the script and writing the page.
    const QString cli = QCoreApplication::applicationDirPath() + "/korvel-cli";
    std::vector<double> cliRuns;
    for (int round = 0; round < 5; ++round) {
        const Clock::time_point start = Clock::now();
        if (QProcess::execute(cli, {"convert", script}) != 0) {
            std::fprintf(stderr, "bench_preview: korvel-cli convert failed\n");
            return 1;
        }
        cliRuns.push_back(MsSince(start));
    }
    const double cliMs = Median(cliRuns);
    figures.push_back({"korvel-cli convert", cliMs, 0, "ms"});

    CQuietRunner runner;
    CKorvelApp app(std::string(qPrintable(QCoreApplication::applicationDirPath())) + "/", &runner);
    if (!app.InitInstance(script)) {
        std::fprintf(stderr, "bench_preview: the editor did not start\n");
        return 1;
    }
    app.MainFrame()->resize(1280, 900);
    app.MainFrame()->show();
    QTest::qWaitForWindowExposed(app.MainFrame());
    CKorvelDoc& doc = app.Document();
    const CTag* middle = doc.m_root.m_elements[doc.m_root.m_elements.size() / 2].get();

    // Generating as the preview does, into a private folder, and a conversion
    // in the same process for comparison.
    std::vector<double> previewRuns, convertRuns;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        CPreviewRequest request;
        request.m_pStart = middle;
        request.m_strBaseAddress = "file://" + folder.path().toStdString() + "/";
        const CPreviewPage page = BuildPreviewPage(doc, request);
        CTextFileWriter out(folder.filePath("preview-page.html").toStdString(), CTextFileWriter::Durability::NoSync);
        out.Write(page.m_strText);
        out.Commit();
        previewRuns.push_back(MsSince(start));
        start = Clock::now();
        WritePresentation(doc, folder.filePath("XALO.html").toStdString());
        convertRuns.push_back(MsSince(start));
    }
    figures.push_back({"generating for the preview", Median(previewRuns), cliMs, "ms"});
    figures.push_back({"conversion in the editor", Median(convertRuns), 0, "ms"});

    // Shift+F5 on the box in the middle.
    CKorvelView* canvas = app.CanvasView();
    canvas->SetSelectedElement(const_cast<CTag*>(middle));
    app.MainFrame()->activateWindow();
    const auto pressShiftF5 = [&] { QTest::keyClick(app.MainFrame(), Qt::Key_F5, Qt::ShiftModifier); };
    figures.push_back({"Shift+F5 to the first figure, engine starting", TimeToFirstFigure(pressShiftF5), 0, "ms"});
    std::vector<double> warm;
    for (int round = 0; round < kRounds; ++round) {
        QTest::qWait(300);
        canvas->SetSelectedElement(const_cast<CTag*>(middle));
        warm.push_back(TimeToFirstFigure(pressShiftF5));
    }
    figures.push_back({"Shift+F5 to the first figure", Median(warm), 500, "ms"});

    // Live preview: a box deleted with the Delete key, from the key to the
    // first figure of the page played again from the box after it.
    app.MainFrame()->Action(ID_VIEW_LIVE_PREVIEW)->trigger();
    std::vector<double> live;
    for (int round = 0; round < kRounds; ++round) {
        QTest::qWait(300);
        CTag* box = doc.m_root.m_elements[doc.m_root.m_elements.size() / 2 + 1].get();
        canvas->SetSelectedElement(box);
        canvas->setFocus();
        live.push_back(TimeToFirstFigure([&] { QTest::keyClick(canvas, Qt::Key_Delete); }));
    }
    figures.push_back({"live preview: edit to the first figure", Median(live), 500, "ms"});
    app.MainFrame()->Action(ID_VIEW_LIVE_PREVIEW)->trigger();

    // The mark moved along consecutive boxes, each painted before the next.
    CPlaybackMark* mark = canvas->findChild<CPlaybackMark*>();
    const Clock::time_point markStart = Clock::now();
    for (int i = 0; i < kMarkedElements; ++i) {
        mark->SetElements({doc.m_root.m_elements[static_cast<std::size_t>(i)].get()});
        QCoreApplication::processEvents();
    }
    figures.push_back({"progress mark per element played", MsSince(markStart) / kMarkedElements, 1, "ms"});

    std::printf("Preview, %d elements, medians of %d rounds\n", kElements, kRounds);
    bool within = true;
    for (const CFigure& figure : figures) {
        const bool ok = figure.target == 0 || (figure.value >= 0 && figure.value <= figure.target);
        within = within && ok;
        if (figure.target > 0)
            std::printf("  %-48s %9.2f %s  (target <= %.0f %s)%s\n", figure.name, figure.value, figure.unit,
                        figure.target, figure.unit, ok ? "" : "  MISSED");
        else
            std::printf("  %-48s %9.2f %s\n", figure.name, figure.value, figure.unit);
    }
    qInstallMessageHandler(g_previous);
    return within ? 0 : 1;
}
