// Converting a script into its presentation page, and the preview that
// shows the page inside the main window.
#include <QLabel>
#include <QMenu>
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

// The trace of a conversion that met no question: the closing dialog is the only thing shown.
// Tests that start without a page in the folder compare against it.
const QStringList kConvertedOnly{"dialog:Script Converted"};

// runJavaScript() answers later through a callback, so the value is parked in a local while
// qWaitFor() keeps the event loop running. After 20 seconds without an answer the result is an
// invalid QVariant, which matches none of the expected values, so the calling test fails instead
// of hanging.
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

// Each test drives a real CKorvelApp through its menu actions while a CScriptedRunner supplies the
// dialog answers. It then checks three things: the runner's trace of what was shown, the files on
// disk, and which view and toolbar are active.
class ConvertTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // A started editor with an example open from a fresh folder.
    struct Editor {
        // Member order matters here. The app holds a pointer to the runner and works in the
        // folder, so both are declared before it and destroyed after it.
        QTemporaryDir folder;
        CScriptedRunner runner;
        CKorvelApp app{ProgramFolder(), &runner};
        QString page;
        // The page name is fixed and does not follow the script: guide-tour.xlo converts to
        // XALO.html in the same folder. The script has to be copied before InitInstance() is given
        // its path.
        explicit Editor(const char* example = "guide-tour")
        {
            const QString script = CopyExample(example, folder.path());
            page = folder.filePath("XALO.html");
            app.InitInstance(script);
        }
        // trigger() runs the command before it returns, with the runner answering its dialogs, so
        // callers can check files and views on the next line.
        void Convert() { app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger(); }
    };

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void firstConversionWritesThePageWithoutAsking()
    {
        Editor editor;
        editor.Convert();
        QCOMPARE(editor.runner.Trace(), kConvertedOnly);
        // The comparison is on raw bytes, so it also pins the CRLF line endings of the page.
        QVERIFY(ReadBytes(editor.page).starts_with("<HTML>\r\n  <HEAD>\r\n"));
    }

    // Declining must end the command after the question and leave the old bytes alone. Accepting
    // must replace them and go on to the closing dialog.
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
            // The question depends on this file being there before Convert(), since the folder
            // otherwise starts without a page.
            WriteBytes(editor.page, "an earlier page");
            QStringList labels;
            // The hook sees every dialog of the run, so in the accepted case the labels of both
            // dialogs pile up. That is why the check below uses contains() and not equality.
            editor.runner.onDialog = [&labels](QDialog& dialog) {
                for (const QLabel* label : dialog.findChildren<QLabel*>())
                    labels << label->text();
            };
            editor.runner.dialogAnswers = {c.answer};
            editor.Convert();

            QCOMPARE(editor.runner.Trace(), c.trace);
            QVERIFY(labels.contains("Do you want to overwrite existing conversion?"));
            // Both sides are booleans. After Rejected the bytes are still "an earlier page", so
            // false is compared with false; after Accepted the content differs and both are true.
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
        // The whole list is compared, labels first and then buttons, so an added, missing or
        // reordered widget fails too. The trailing space belongs to the expected text.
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
        // Run once from the canvas and once from the script text, because Back must return to
        // whichever view was active and not to a fixed one.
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
            // The spy is attached before the event loop is run again. Loading finishes
            // asynchronously, so the signal arrives during wait() and is not missed.
            QSignalSpy loaded(preview, &QWebEngineView::loadFinished);
            QVERIFY(loaded.wait(30000));
            // loadFinished is also emitted for a failed load, with false as its argument, so the
            // signal alone proves nothing.
            QCOMPARE(loaded.first().first().toBool(), true);
            QCOMPARE(preview->url(),
                     QUrl::fromLocalFile(editor.folder.filePath("DebugFrame.html")));
            // The view's own URL is that of the outer page only; what plays in the frame has to be
            // asked from inside the page.
            QVERIFY(RunScript(preview->page(), "window.frames[0].location.href")
                        .toString()
                        .endsWith("/XALO.html"));
            // The strict comparison gives a plain false when the property is missing, and true
            // only once the page's own script has set it.
            QCOMPARE(RunScript(preview->page(), "window.frames[0].document.__korvelStage === true"),
                     QVariant(true));

            frame->Action(ID_REFRESH_PRESENTATION)->trigger();
            // wait() returns true only for a signal emitted after it is called, so the first load
            // cannot satisfy this check.
            QVERIFY(loaded.wait(30000));

            frame->Action(ID_BACK_TO_EDITOR)->trigger();
            QCOMPARE(frame->ActiveView(), origin);
            // The frame and the app each report a current view, and both must be back at the
            // origin.
            QCOMPARE(editor.app.CurrentMainView(), origin);
            QVERIFY(!editor.app.PreviewView());
            QVERIFY(frame->MainToolBar()->isVisible());
            QVERIFY(!frame->PreviewToolBar()->isVisible());
        }
    }

    // A script copied alone into a folder has no launch page: the editor
    // shows its own frameset, the presentation beside the first background
    // page, and writes nothing but the page into the folder.
    void scriptAloneInItsFolderIsPreviewed()
    {
        Editor editor;
        // remove() returns false for a missing file, so this also confirms that the example
        // brought these pages along.
        for (const char* name : {"DebugFrame.html", "welcome.html", "tour.html"})
            QVERIFY(QFile::remove(editor.folder.filePath(name)));
        // Only the first background page is put back, with a marked paragraph whose text can be
        // recognised from script.
        WriteBytes(editor.folder.filePath("welcome.html"),
                   "<html><body><p id=\"mark\">welcome</p></body></html>");
        CMainFrame* frame = editor.app.MainFrame();
        editor.runner.dialogAnswers = {QDialog::Accepted};
        editor.Convert();

        QVERIFY(editor.app.PreviewView());
        auto* preview = qobject_cast<QWebEngineView*>(editor.app.PreviewView()->Widget());
        QSignalSpy loaded(preview, &QWebEngineView::loadFinished);
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.first().first().toBool(), true);
        // Polled because the answer depends on the documents in both frames being ready. The
        // expected string reads: 2 frames, XALO.html as the last part of the first frame's path,
        // true from its stage flag, and welcome from the marked paragraph in the frame named
        // content.
        QTRY_COMPARE_WITH_TIMEOUT(
            RunScript(preview->page(), "frames.length + ' ' + frames[0].location.pathname.split('/').pop() + ' '"
                                       " + frames[0].document.__korvelStage + ' '"
                                       " + frames.content.document.getElementById('mark').textContent"),
            QVariant("2 XALO.html true welcome"), 20000);

        frame->Action(ID_REFRESH_PRESENTATION)->trigger();
        QVERIFY(loaded.wait(30000));
        QCOMPARE(RunScript(preview->page(), "frames.length"), QVariant(2));
        frame->Action(ID_BACK_TO_EDITOR)->trigger();
        QStringList files = QDir(editor.folder.path()).entryList(QDir::Files);
        files.sort();
        // sort() compares character codes, so the capital X comes before the lower-case names.
        QCOMPARE(files, (QStringList{"XALO.html", "guide-tour.xlo", "welcome.html"}));
    }

    // The ways out of the script while a presentation plays stop it and
    // come back to the script; the preview toolbar goes with the preview.
    void leavingDuringAPreviewStopsIt()
    {
        enum class Way { New, Open, Close, XaloText, ToolbarMenu };
        const struct {
            const char* name;
            Way way;
        } cases[] = {
            {"new", Way::New}, {"open", Way::Open}, {"close", Way::Close},
            {"xalo text", Way::XaloText}, {"toolbar menu", Way::ToolbarMenu},
        };
        for (const auto& c : cases) {
            Editor editor;
            CMainFrame* frame = editor.app.MainFrame();
            const QString other = CopyExample("tovik-duet", editor.folder.path());
            editor.runner.dialogAnswers = {QDialog::Accepted};
            editor.Convert();
            QVERIFY2(editor.app.PreviewView(), c.name);
            editor.runner.shown.clear();
            // An unsaved change gives the commands that would drop the script a reason to ask
            // about saving. The Cancel answer then calls them off, so the same script must still
            // be there, but without the preview.
            AddSpot(editor.app.EditorDocument(), "door");
            editor.runner.saveAnswers = {CDialogRunner::SaveChoice::Cancel};

            switch (c.way) {
            case Way::New: frame->Action(ID_FILE_NEW)->trigger(); break;
            case Way::Open:
                editor.runner.fileAnswers = {other};
                frame->Action(ID_FILE_OPEN)->trigger();
                break;
            // close() returns false when the window refuses to close, here because of the Cancel
            // answer.
            case Way::Close: QVERIFY(!frame->close()); break;
            case Way::XaloText: frame->Action(ID_TOGGLE_XALO)->trigger(); break;
            case Way::ToolbarMenu: {
                // The toolbars' context menu offers no way to hide the
                // preview toolbar.
                std::unique_ptr<QMenu> menu(frame->createPopupMenu());
                // An entry with the toolbar's title may exist as long as it is hidden; only a
                // visible one fails.
                for (const QAction* entry : menu->actions())
                    QVERIFY2(!entry->isVisible() || entry->text() != frame->PreviewToolBar()->windowTitle(),
                             c.name);
                // Opening the menu does not leave the preview, so this case goes out by Back to
                // meet the common checks below.
                frame->Action(ID_BACK_TO_EDITOR)->trigger();
                break;
            }
            }

            QVERIFY2(!editor.app.PreviewView(), c.name);
            QVERIFY2(frame->MainToolBar()->isVisible() && !frame->PreviewToolBar()->isVisible(), c.name);
            const QWidget* expected = c.way == Way::XaloText ? static_cast<QWidget*>(editor.app.ScriptView())
                                                             : static_cast<QWidget*>(editor.app.CanvasView());
            QVERIFY2(frame->ActiveView() == expected, c.name);
            // The toggle's check mark has to agree with the view shown: checked for the script
            // text, unchecked for the canvas.
            QVERIFY2(frame->Action(ID_TOGGLE_XALO)->isChecked() == (c.way == Way::XaloText), c.name);
        }
    }

    // A script that was never saved has no folder: it is saved first, and
    // nothing is written when the user declines.
    void unsavedScriptIsSavedFirst()
    {
        QTemporaryDir folder;
        const QString script = folder.filePath("fresh.xlo");
        // An empty folder joined with "/XALO.html" would name the root of the disk. The state
        // before is remembered and compared at the end, so a file that was already there does not
        // fail the test.
        const bool rootPageBefore = QFile::exists("/XALO.html");
        const QString previous = QDir::currentPath();
        // A page written to a relative path would land in this folder, where the check after the
        // declined save would find it.
        QDir::setCurrent(folder.path());

        const struct {
            QString answer;
            QStringList trace;
        } cases[] = {
            {QString(), {"save:Korvel scripts (*.xlo);;All files (*)"}},
            {script, {"save:Korvel scripts (*.xlo);;All files (*)", "dialog:Script Converted"}},
        };
        // The declined case has to run first, because both share one folder and the files of the
        // accepted case would break its checks.
        for (const auto& c : cases) {
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(QString()));
            AddSpot(app.EditorDocument(), "door", 1, 2);
            runner.fileAnswers = {c.answer};
            app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger();

            QCOMPARE(runner.Trace(), c.trace);
            // All three checks follow from the answer. An empty one leaves no page, no script and
            // a modified document; a path gives both files and a document that counts as saved.
            QCOMPARE(QFile::exists(folder.filePath("XALO.html")), !c.answer.isEmpty());
            QCOMPARE(QFile::exists(script), !c.answer.isEmpty());
            QCOMPARE(app.EditorDocument().IsModified(), c.answer.isEmpty());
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
        // The root folder case relies on the tests running as a user who may not write there.
        const bool rootPageBefore = QFile::exists("/XALO.html");
        for (const auto& c : cases) {
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(QString()));
            // Work recovered for a file in a place the page cannot go.
            app.EditorDocument().MarkRestored(c.scriptPath.toStdString());
            // The document already has a path, so no save dialog comes first; the failed write
            // must show one message and never reach the closing dialog.
            app.MainFrame()->Action(ID_CONVERT_SCRIPT)->trigger();

            QVERIFY2(runner.Trace() == QStringList{"message:Korvel"}, c.name);
            // Read only after the trace has been confirmed to hold one entry. The wording is left
            // open, but it must not be empty.
            QVERIFY(!runner.shown[0].text.isEmpty());
            QVERIFY(!app.PreviewView());
        }
        QCOMPARE(QFile::exists("/XALO.html"), rootPageBefore);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included here, after the
// class; without it the meta-object code would be missing at link time.
KORVEL_EDITOR_TEST_MAIN(ConvertTest)
#include "test_convert.moc"
