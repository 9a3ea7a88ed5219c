// Speech handed to the system's synthesizer, seen through a recording
// one: the sentence with its voice values, agents in a par speaking at
// once, View > Speech, and the choice of engine.
#include <QMenu>
#include <QMenuBar>

#include "CanvasTestSupport.h"
#include "StageTestSupport.h"
#include "ui/CommandTable.h"
#include "ui/MainFrame.h"
#include "ui/QtSpeechSink.h"
#include "ui/SpeechBridge.h"

class TestStageSpeech : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    void init() { CSpeechBridge::SetSpeechEnabled(true); }

    // Where the browser has no voice, a played sentence reaches the
    // synthesizer with its text and the voice the page asked for, mapped:
    // rate and pitch in doublings of the voice's own (clamped to one
    // either way), volume from 0 to 1. The balloon stays until the
    // utterance has ended.
    void playedSentenceReachesTheSynthesizer_data()
    {
        QTest::addColumn<bool>("tovik");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("volume");
        QTest::newRow("first control") << false << "\\spd=300\\ \\vol=32768\\ \\pit=150\\Hello there." << "Hello there."
                                       << 1.0 << 0.585 << 0.5;
        QTest::newRow("first control, slow and low") << false << "\\spd=100\\ \\vol=65535\\ \\pit=50\\Hm."
                                                     << "Hm." << -0.585 << -1.0 << 1.0;
        QTest::newRow("first control, rate clamped") << false << "\\spd=16\\ \\vol=0\\ \\pit=100\\Slow." << "Slow."
                                                     << -1.0 << 0.0 << 0.0;
        QTest::newRow("second control")
            << true << "<rate speed='-2'><volume level='80'><pitch middle='0'>Good evening.</pitch></volume></rate>"
            << "Good evening." << -0.317 << 0.0 << 0.8;
    }

    void playedSentenceReachesTheSynthesizer()
    {
        QFETCH(bool, tovik);
        QFETCH(QString, speech);
        QFETCH(QString, text);
        QFETCH(double, rate);
        QFETCH(double, pitch);
        QFETCH(double, volume);
        CStage stage;
        *stage.holdUtterances = true;
        const QString agent = tovik ? "Ada" : "Guide";
        stage.Play(StagePage({agent}, tovik, QString("      case 1: Req1=%1.Show(%2);break;\n"
                                                     "      case 2: Req1=%1.Speak(%3);break;\n")
                                                 .arg(agent, tovik ? "true" : "", JsString(speech))),
                   "var ready = 1;", kNoBrowserVoice);
        QTRY_COMPARE_WITH_TIMEOUT(stage.heard->size(), 1, 30000);
        const SUtterance& heard = stage.heard->first().utterance;
        QCOMPARE(heard.agent, agent);
        QCOMPARE(heard.text, text);
        QVERIFY2(qAbs(heard.rate - rate) < 0.01, qPrintable(QString::number(heard.rate)));
        QVERIFY2(qAbs(heard.pitch - pitch) < 0.01, qPrintable(QString::number(heard.pitch)));
        QVERIFY2(qAbs(heard.volume - volume) < 0.01, qPrintable(QString::number(heard.volume)));
        // However long the balloon had, it waits for the synthesizer.
        QTest::qWait(500);
        QVERIFY2(!stage.Ended(), qPrintable(stage.Trace()));
        QVERIFY(stage.Evaluate("frames[0].document.querySelector('.korvel-balloon').classList.contains('korvel-shown')")
                    .toBool());
        stage.heard->first().finished();
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 10000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
    }

    // Two figures in a par speak at once, each with its own voice, and
    // each waits for its own utterance only.
    void figuresInAParSpeakAtOnce()
    {
        CStage stage;
        *stage.holdUtterances = true;
        stage.Play(StagePage({"Guide", "Scout"}, false,
                             "      case 1: \n"
                             "        {\n"
                             "          if(Case2>oldCase2){oldCase2=Case2;switch(Case2){case 0: Req2=Guide.Speak(\"Left.\");break;}}\n"
                             "          if(Case3>oldCase3){oldCase3=Case3;switch(Case3){case 0: Req3=Scout.Speak(\"Right.\");break;}}\n"
                             "          if(Case2==1&&Case3==1){Case1++;fini++;}\n"
                             "        };break;\n"),
                   "var ready = 1;", kNoBrowserVoice);
        QTRY_COMPARE_WITH_TIMEOUT(stage.heard->size(), 2, 30000);
        QCOMPARE((QStringList{stage.heard->at(0).utterance.agent, stage.heard->at(1).utterance.agent}),
                 (QStringList{"Guide", "Scout"}));
        stage.heard->at(1).finished();
        QTRY_COMPARE_WITH_TIMEOUT(stage.Evaluate("(window.top.__completed || []).length").toInt(), 1, 10000);
        QVERIFY(!stage.Ended());
        stage.heard->at(0).finished();
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 10000);
    }

    // With View > Speech off nothing reaches the synthesizer, and the
    // balloons keep their own time.
    void speechOffIsSilent()
    {
        CSpeechBridge::SetSpeechEnabled(false);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, "      case 1: Req1=Guide.Show();break;\n"
                                               "      case 2: Req1=Guide.Speak(\"Quiet.\");break;\n"),
                   "var ready = 1;", kNoBrowserVoice);
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY(stage.heard->isEmpty());
        QCOMPARE(stage.page->Calls("Speak"), QStringList{"Quiet."});
    }

    // The engine that needs no daemon is taken unless the desktop runs the
    // speech daemon.
    void enginesArePreferredByWhatTheSystemRuns_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("flite only") << QStringList{"flite"} << false << QStringList{"flite"};
        QTest::newRow("both, no daemon") << QStringList{"speechd", "flite"} << false << QStringList{"flite"};
        QTest::newRow("both, daemon") << QStringList{"flite", "speechd"} << true << QStringList{"speechd", "flite"};
        QTest::newRow("other engines last") << QStringList{"mock", "other", "flite"} << false
                                            << QStringList{"flite", "other"};
    }

    void enginesArePreferredByWhatTheSystemRuns()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, daemon);
        QFETCH(QStringList, order);
        QCOMPARE(CQtSpeechSink::PreferredEngines(installed, daemon), order);
    }

    // View > Speech, chosen with the mouse, turns the preview's speech off
    // and on again, and the editor starts with the choice last made.
    void viewSpeechTurnsSpeechOffAndOn()
    {
        const auto chooseViewSpeech = [](CCanvasEditor& editor) {
            QMenuBar* bar = editor.app.MainFrame()->menuBar();
            QAction* view = nullptr;
            for (QAction* action : bar->actions())
                view = action->text() == "&View" ? action : view;
            QVERIFY(view);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(view).center());
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup);
            QAction* speech = editor.app.MainFrame()->Action(ID_VIEW_SPEECH);
            QVERIFY(popup->actions().contains(speech));
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(speech).center());
            QVERIFY(!QApplication::activePopupWidget());
        };
        {
            CCanvasEditor editor("");
            QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_SPEECH)->isChecked());
            chooseViewSpeech(editor);
            QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_SPEECH)->isChecked());
            QVERIFY(!CSpeechBridge::SpeechEnabled());
        }
        CCanvasEditor editor("");
        QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_SPEECH)->isChecked());
        chooseViewSpeech(editor);
        QVERIFY(CSpeechBridge::SpeechEnabled());
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DisableWebEngineSandboxForRoot();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStageSpeech test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stage_speech.moc"
