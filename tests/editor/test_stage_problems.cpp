// What goes wrong in a presentation is shown on the stage and over the
// preview: a hidden figure used, the end, a stall on a page variable, a
// runtime error of the page with the element it came from.
#include "StageTestSupport.h"
#include "ui/PageErrorBar.h"
#include "ui/SpeechBridge.h"

class TestStageProblems : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    void init() { CSpeechBridge::SetSpeechEnabled(true); }

    // A hidden figure asked to speak, think or play does it half
    // transparent, with its balloon and a warning, and is hidden again.
    void hiddenFigureAppearsAsAGhost_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("balloon");
        QTest::newRow("speak") << "Guide.Speak(\"Can you see me?\")" << "Guide is hidden but was asked to speak" << true;
        QTest::newRow("think") << "Guide.Think(\"Hidden thought.\")" << "Guide is hidden but was asked to think" << true;
        QTest::newRow("play") << "Guide.Play(\"Wave\")" << "Guide is hidden but was asked to play Wave" << false;
    }

    void hiddenFigureAppearsAsAGhost()
    {
        QFETCH(QString, statement);
        QFETCH(QString, warning);
        QFETCH(bool, balloon);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, QString("      case 1: Req1=%1;break;\n").arg(statement)));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        bool ghostSeen = false;
        for (const QVariantMap& seen : stage.Seen("Guide")) {
            if (seen["ghost"].toBool()) {
                ghostSeen = true;
                QCOMPARE(seen["opacity"].toString(), QString("0.45"));
                if (balloon)
                    QVERIFY(seen["balloon"].toBool() || seen["words"].toString().isEmpty());
            }
        }
        QVERIFY2(ghostSeen, qPrintable(stage.Trace()));
        QVERIFY(stage.page->Calls("Notice").contains(warning));
        QCOMPARE(stage.Evaluate("getComputedStyle(frames[0].document.querySelector('.korvel-figure')).display")
                     .toString(),
                 QString("none"));
    }

    // Where the presentation stops is said on the stage: its end, a branch
    // on a variable no test matched, a wait for a variable still unset
    // (gone once the page sets it).
    void stopsAreShownOnTheStage_data()
    {
        QTest::addColumn<QString>("clauses");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("notice");
        QTest::newRow("end") << "      case 1: Req1=Guide.Show();break;\n" << "var ready = 1;" << "Presentation ended";
        QTest::newRow("consult")
            << "      case 1: Req1=Guide.Show();break;\n"
               "      case 2: \n"
               "        switch(parent.content.pick)\n"
               "        {\n"
               "          case 1: Case1=4;fini++;break;\n"
               "          case 2: Case1=4;fini++;break;\n"
               "        };break;\n"
               "      case 3: Case1=5;fini++;break;\n"
               "      case 4: Req1=Guide.Speak(\"Matched.\");break;\n"
            << "var pick = 7;" << "waiting: no test matched `pick`";
    }

    void stopsAreShownOnTheStage()
    {
        QFETCH(QString, clauses);
        QFETCH(QString, background);
        QFETCH(QString, notice);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, clauses), background);
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        QCOMPARE(stage.page->Calls("Notice"), QStringList{notice});
        QCOMPARE(stage.Evaluate("frames[0].document.querySelector('.korvel-notices').textContent").toString(), notice);
    }

    void waitingIsShownUntilTheVariableIsSet()
    {
        CStage stage;
        stage.Play(StagePage({"Guide"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: if(parent.content.ready!=0){Case1++;fini++;}else{setTimeout(\"main()\",100);};break;\n"
                             "      case 3: Req1=Guide.Speak(\"Ready now.\");break;\n"),
                   "var ready = 0;");
        QTRY_VERIFY_WITH_TIMEOUT(stage.page->Calls("Notice").contains("waiting for `ready`"), 30000);
        QVERIFY(!stage.Ended());
        stage.Evaluate("frames[1].ready = 1");
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QCOMPARE(stage.Evaluate("frames[0].document.querySelector('.korvel-notices').textContent").toString(),
                 QString("Presentation ended"));
    }

    // A runtime error of the page is shown in the bar over the preview,
    // naming the element whose clause threw.
    void pageErrorsAppearInTheBarWithTheirElement_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("element");
        QTest::newRow("execute") << "      case 2: parent.content.highlight('map');Case1++;fini++;break;\n"
                                 << "Execute highlight('map')";
        QTest::newRow("wait") << "      case 2: if(parent.content.missing.flag!=0){Case1++;fini++;}else{setTimeout(\"main()\",100);};break;\n"
                              << "Wait for missing.flag";
        // The branches of a par further on stand at their first clause
        // from the start, but do not run before the par does.
        QTest::newRow("before a par")
            << "      case 2: parent.content.highlight('map');Case1++;fini++;break;\n"
               "      case 3: \n"
               "        {\n"
               "          if(Case2>oldCase2){oldCase2=Case2;switch(Case2){case 0: Req2=Guide.MoveTo(60,260);break;}}\n"
               "          if(Case2==1){Case1++;fini++;}\n"
               "        };break;\n"
            << "Execute highlight('map')";
        QTest::newRow("in a par branch")
            << "      case 2: \n"
               "        {\n"
               "          if(Case2>oldCase2){oldCase2=Case2;switch(Case2){case 0: parent.content.highlight('map');Case2++;break;}}\n"
               "          if(Case2==1){Case1++;fini++;}\n"
               "        };break;\n"
            << "Execute highlight('map')";
    }

    void pageErrorsAppearInTheBarWithTheirElement()
    {
        QFETCH(QString, clause);
        QFETCH(QString, element);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, "      case 1: Req1=Guide.Show();break;\n" + clause));
        auto* bar = stage.view.findChild<CPageErrorBar*>();
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->Text().isEmpty(), 30000);
        QVERIFY2(bar->Text().startsWith("Page error in " + element + ": "), qPrintable(bar->Text()));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().top(), 0);
        QCOMPARE(bar->width(), stage.view.width());
        QCOMPARE(stage.page->Calls("PageError", "element"), QStringList{element});
        // The page stops there, and the stage does not call that an end.
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY(stage.page->Calls("Notice").contains("Presentation stopped by an error"));
        QVERIFY(!stage.page->Calls("Notice").contains("Presentation ended"));
        // Loading the page again closes the bar.
        stage.page->triggerAction(QWebEnginePage::Reload);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 10000);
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
    TestStageProblems test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stage_problems.moc"
