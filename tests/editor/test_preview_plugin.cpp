// The preview as the program gets it: the browser engine is not in the
// process until the first presentation is launched, and then it plays.
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolBar>

#include "EditorTestSupport.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "ui/PreviewView.h"

namespace {

bool BrowserEngineLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

class PreviewPluginTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void firstLaunchLoadsTheBrowserAndShowsTheLaunchPage()
    {
        // The plugin brings its own copy of the stage runtime, and the late
        // start of the engine is one it expects.
        QTest::failOnWarning(QRegularExpression("stage runtime|initialized from a plugin"));
        QTemporaryDir folder;
        const QString script = CopyExample("guide-tour", folder.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        QVERIFY(!BrowserEngineLoaded());

        for (int launch = 0; launch < 2; ++launch) {
            runner.dialogAnswers = {QDialog::Accepted, QDialog::Accepted};
            app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger();
            QVERIFY(app.PreviewView());
            QVERIFY(BrowserEngineLoaded());
            QWidget* view = app.PreviewView()->Widget();
            QVERIFY(view->inherits("QWebEngineView"));

            QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
            QVERIFY(loaded.wait(30000));
            QCOMPARE(loaded.first().first().toBool(), true);
            QCOMPARE(view->property("url").toUrl(),
                     QUrl::fromLocalFile(folder.filePath("DebugFrame.html")));
            QVERIFY(app.MainFrame()->PreviewToolBar()->isVisible());

            app.MainFrame()->Action(ID_BACK_TO_EDITOR)->trigger();
            QVERIFY(!app.PreviewView());
            QVERIFY(app.MainFrame()->MainToolBar()->isVisible());
        }
        // The second conversion asked before replacing the first page.
        QCOMPARE(runner.Trace().count("dialog:Overwrite confirmation"), 1);
    }
};

KORVEL_EDITOR_TEST_MAIN(PreviewPluginTest)
#include "test_preview_plugin.moc"
