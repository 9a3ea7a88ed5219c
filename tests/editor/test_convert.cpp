// Converting a script into its presentation page, and the preview that
// shows the page inside the main window.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/PreviewView.h"
#include "ui/ScriptView.h"

namespace {

const QStringList kConvertedOnly{"dialog:Script Converted"};

QVariant RunScript(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        return QVariant();
    return result;
}

}  // namespace

class ConvertTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // A started editor with an example open from a fresh folder.
    struct Editor {
        QTemporaryDir folder;
        CScriptedRunner runner;
        CKorvelApp app{ProgramFolder(), &runner};
        QString page;
        explicit Editor(const char* example = "guide-tour")
        {
            const QString script = CopyExample(example, folder.path());
            page = folder.filePath("XALO.html");
            app.InitInstance(script);
        }
        void Convert() { app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger(); }
    };

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void firstConversionWritesThePageWithoutAsking()
    {
        Editor editor;
        editor.Convert();
        QCOMPARE(editor.runner.Trace(), kConvertedOnly);
        QVERIFY(ReadBytes(editor.page).starts_with("<HTML>\r\n  <HEAD>\r\n"));
    }

    void overwriteQuestionGuardsAnEarlierPage()
    {
        const struct {
            int answer;
            bool replaced;
            QStringList trace;
        } cases[] = {
            {QDialog::Rejected, false, {"dialog:Overwrite confirmation"}},
            {QDialog::Accepted, true, {"dialog:Overwrite confirmation", "dialog:Script Converted"}},
        };
        for (const auto& c : cases) {
            Editor editor;
            WriteBytes(editor.page, "an earlier page");
            QStringList labels;
            editor.runner.onDialog = [&labels](QDialog& dialog) {
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    labels << label->text();
            };
            editor.runner.dialogAnswers = {c.answer};
            editor.Convert();

            QCOMPARE(editor.runner.Trace(), c.trace);
            QVERIFY(labels.contains("Do you want to overwrite existing conversion?"));
            QCOMPARE(ReadBytes(editor.page) != "an earlier page", c.replaced);
        }
    }

    void backLeavesTheCanvasAndMainToolbar()
    {
        Editor editor;
        QStringList texts;
        editor.runner.onDialog = [&texts](QDialog& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                texts << label->text();
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                texts << button->text();
        };
        editor.runner.dialogAnswers = {QDialog::Rejected};
        editor.Convert();

        QCOMPARE(editor.runner.Trace(), kConvertedOnly);
        QCOMPARE(texts, (QStringList{"The script has been successfully converted. ",
                                     "Do you want to launch Explorer to watch the presentation?",
                                     "Launch presentation", "Back"}));
        CMainFrame* frame = editor.app.MainFrame();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(editor.app.CanvasView()));
        QVERIFY(frame->MainToolBar()->isVisible());
        QVERIFY(!frame->PreviewToolBar()->isVisible());
        QVERIFY(!editor.app.PreviewView());
    }

    // The preview shows the launch page from the script's folder, with the
    // generated page playing in its frame, and goes back to the view it
    // came from.
    void launchShowsThePresentationAndBackReturns()
    {
        for (const bool fromText : {false, true}) {
            Editor editor;
            CMainFrame* frame = editor.app.MainFrame();
            if (fromText)
                frame->Action(ID_TOGGLE_XALO)->trigger();
            QWidget* origin = frame->ActiveView();
            editor.runner.dialogAnswers = {QDialog::Accepted};
            editor.Convert();

            QVERIFY(editor.app.PreviewView());
            auto* preview = qobject_cast<QWebEngineView*>(editor.app.PreviewView()->Widget());
            QVERIFY(preview);
            QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(preview));
            QVERIFY(!frame->MainToolBar()->isVisible());
            QVERIFY(frame->PreviewToolBar()->isVisible());
            QSignalSpy loaded(preview, &QWebEngineView::loadFinished);
            QVERIFY(loaded.wait(30000));
            QCOMPARE(loaded.first().first().toBool(), true);
            QCOMPARE(preview->url(),
                     QUrl::fromLocalFile(editor.folder.filePath("DebugFrame.html")));
            QVERIFY(RunScript(preview->page(), "window.frames[0].location.href")
                        .toString()
                        .endsWith("/XALO.html"));
            QCOMPARE(RunScript(preview->page(), "window.frames[0].document.__korvelStage === true"),
                     QVariant(true));

            frame->Action(ID_REFRESH_PRESENTATION)->trigger();
            QVERIFY(loaded.wait(30000));

            frame->Action(ID_BACK_TO_EDITOR)->trigger();
            QCOMPARE(frame->ActiveView(), origin);
            QCOMPARE(editor.app.CurrentMainView(), origin);
            QVERIFY(!editor.app.PreviewView());
            QVERIFY(frame->MainToolBar()->isVisible());
            QVERIFY(!frame->PreviewToolBar()->isVisible());
        }
    }

    // A script that was never saved has no folder: it is saved first, and
    // nothing is written when the user declines.
    void unsavedScriptIsSavedFirst()
    {
        QTemporaryDir folder;
        const QString script = folder.filePath("fresh.xlo");
        const bool rootPageBefore = QFile::exists("/XALO.html");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());

        const struct {
            QString answer;
            QStringList trace;
        } cases[] = {
            {QString(), {"save:Korvel scripts (*.xlo);;All files (*)"}},
            {script, {"save:Korvel scripts (*.xlo);;All files (*)", "dialog:Script Converted"}},
        };
        for (const auto& c : cases) {
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(QString()));
            app.Document().AddSpot("door", 1, 2);
            app.Document().NotifyChanged();
            runner.fileAnswers = {c.answer};
            app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger();

            QCOMPARE(runner.Trace(), c.trace);
            QCOMPARE(QFile::exists(folder.filePath("XALO.html")), !c.answer.isEmpty());
            QCOMPARE(QFile::exists(script), !c.answer.isEmpty());
            QCOMPARE(app.Document().IsModified(), c.answer.isEmpty());
        }
        QDir::setCurrent(previous);
        QCOMPARE(QFile::exists("/XALO.html"), rootPageBefore);
    }

    void pageThatCannotBeWrittenIsReported()
    {
        const struct {
            const char* name;
            QString scriptPath;
        } cases[] = {
            {"folder gone", QDir::tempPath() + "/korvel-no-such-folder/script.xlo"},
            {"root folder", "/script.xlo"},
        };
        const bool rootPageBefore = QFile::exists("/XALO.html");
        for (const auto& c : cases) {
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(QString()));
            app.Document().m_strPathName = c.scriptPath.toStdString();
            app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger();

            QVERIFY2(runner.Trace() == QStringList{"message:Korvel"}, c.name);
            QVERIFY(!runner.shown[0].text.isEmpty());
            QVERIFY(!app.PreviewView());
        }
        QCOMPARE(QFile::exists("/XALO.html"), rootPageBefore);
    }
};

KORVEL_EDITOR_TEST_MAIN(ConvertTest)
#include "test_convert.moc"
