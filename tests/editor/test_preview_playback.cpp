// A launched example plays through the stage inside the editor's own
// preview: the editor opens the script, converts it, the user chooses to
// launch, and the presentation runs to its end in the preview view.
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "EditorTestSupport.h"
#include "PlaybackTestSupport.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "ui/PreviewView.h"

class PreviewPlaybackTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void launchedExamplePlaysToItsEndAndBackReturns()
    {
        QTemporaryDir folder;
        const QString script = CopyExample("guide-tour", folder.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        CMainFrame* frame = app.MainFrame();
        QWidget* origin = frame->ActiveView();

        CFastStage fast;
        CConsoleLog console;
        runner.dialogAnswers = {QDialog::Accepted};   // "Launch presentation"
        frame->Action(ID_CONVERT_SCRIPT)->trigger();
        QCOMPARE(runner.Trace(), QStringList{"dialog:Script Converted"});
        QVERIFY(app.PreviewView());
        auto* preview = qobject_cast<QWebEngineView*>(app.PreviewView()->Widget());
        QVERIFY(preview);
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(preview));

        QTRY_VERIFY_WITH_TIMEOUT(console.Ended() || !console.errors.isEmpty(), 60000);
        const QString trace = "\nstage log:\n  " + console.steps.join("\n  ");
        QVERIFY2(console.errors.isEmpty(), qPrintable(console.errors.join('\n') + trace));

        // The scene shows its agent on the first page, the page answers the
        // consult with two, and the second scene moves to the next page.
        const QStringList chain{
            "Guide Show",
            "Page welcome.html",
            "Guide Speak Welcome to the Korvel guided tour.",
            "Guide Think Where did I put the map?",
            "Guide Speak The page says two, so here we go.",
            "Scout Show",
            "Page tour.html",
            "Scout Speak Hello, I am the scout.",
            "Guide Speak That concludes the tour. Goodbye!",
            "Idle",
        };
        QString missing;
        QVERIFY2(ContainsInOrder(console.steps, chain, missing),
                 qPrintable("missing or out of order: " + missing + trace));
        const struct {
            const char* step;
            qsizetype times;
        } counts[] = {
            {"Guide Speak The page says one.", 0},
            {"Guide Think Three? That cannot be right.", 0},
            {"Guide Show", 1},
            {"Idle", 1},
        };
        for (const auto& c : counts) {
            const qsizetype seen = console.steps.count(c.step);
            QVERIFY2(seen == c.times,
                     qPrintable(QString("%1 seen %2 times").arg(c.step).arg(seen) + trace));
        }

        frame->Action(ID_BACK_TO_EDITOR)->trigger();
        QCOMPARE(frame->ActiveView(), origin);
        QVERIFY(!app.PreviewView());
        QVERIFY(frame->MainToolBar()->isVisible());
        QVERIFY(!frame->PreviewToolBar()->isVisible());
    }
};

KORVEL_EDITOR_TEST_MAIN(PreviewPlaybackTest)
#include "test_preview_playback.moc"
