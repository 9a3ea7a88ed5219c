// A launched example plays through the stage inside the editor's own
// preview: the editor opens the script, converts it, the user chooses to
// launch, and the presentation runs to its end in the preview view.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "EditorTestSupport.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "ui/PreviewView.h"

namespace {

const char kLogPrefix[] = "KORVEL-STAGE ";

// One stage call as a short text: "Guide Show", "Guide Speak Hello",
// "Page tour.html", "Idle". Voice values are left out.
QString StepOf(const QJsonObject& entry)
{
    const QString call = entry["call"].toString();
    QString step = entry.contains("agent") ? entry["agent"].toString() + " " + call : call;
    if (call == "Speak" || call == "Think")
        step += " " + entry["text"].toString();
    else if (call == "Page")
        step += " " + entry["href"].toString();
    return step;
}

// The console of a page without a console handler of its own goes to the
// "js" logging category; this collects it while it exists. The preview
// view is the editor's, so the test listens where the page reports rather
// than replacing its page.
class CConsoleLog {
public:
    QStringList steps;
    QStringList errors;

    CConsoleLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&Handle);
        // console.log arrives as information, which is off by default.
        QLoggingCategory::setFilterRules(QStringLiteral("js.info=true"));
    }
    ~CConsoleLog()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    CConsoleLog(const CConsoleLog&) = delete;
    CConsoleLog& operator=(const CConsoleLog&) = delete;

    bool Ended() const { return steps.contains("Idle"); }

private:
    static inline CConsoleLog* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "js") != 0) {
            s_current->m_previous(type, context, message);
            return;
        }
        if (type == QtCriticalMsg || type == QtFatalMsg)
            s_current->errors << message;
        if (message.startsWith(kLogPrefix)) {
            const QByteArray json = message.mid(int(sizeof kLogPrefix) - 1).toUtf8();
            s_current->steps << StepOf(QJsonDocument::fromJson(json).object());
        }
    }
};

// Plays presentations quickly and silently: the stage reads these settings
// from its window or the top window. Added to the profile the preview's
// page belongs to, so it reaches every frame from the first load on.
class CFastStage {
public:
    CFastStage()
    {
        m_script.setName(QStringLiteral("test-fast-stage"));
        m_script.setSourceCode(
            QStringLiteral("window.__korvelStageSpeed = 50; window.__korvelStageMute = true;"));
        m_script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        m_script.setWorldId(QWebEngineScript::MainWorld);
        m_script.setRunsOnSubFrames(true);
        QWebEngineProfile::defaultProfile()->scripts()->insert(m_script);
    }
    ~CFastStage() { QWebEngineProfile::defaultProfile()->scripts()->remove(m_script); }
    CFastStage(const CFastStage&) = delete;
    CFastStage& operator=(const CFastStage&) = delete;

private:
    QWebEngineScript m_script;
};

// True when `chain` occurs in `steps` in this order, other steps allowed
// between; `missing` names the first step not found.
bool ContainsInOrder(const QStringList& steps, const QStringList& chain, QString& missing)
{
    qsizetype next = 0;
    for (const QString& step : steps) {
        if (next < chain.size() && step == chain[next])
            ++next;
    }
    missing = chain.value(next);
    return next == chain.size();
}

}  // namespace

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
