// The canvas and the XALO text view taking turns in the main window.
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include <QAbstractTextDocumentLayout>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/ScriptView.h"
#include "xalo/DocumentFile.h"

namespace {

// The text box's content as bytes with the line ends a file has.
std::string ShownText(const CScriptView* view)
{
    // The box holds one "\n" per line where the saved file has "\r\n", so comparing with the
    // file's bytes needs them put back.
    return view->TextBox()->toPlainText().replace("\n", "\r\n").toStdString();
}

}  // namespace

// Each test builds its own application or view. Where an application is given a scripted runner,
// the answers must be set before the action that asks for them, since no user is there to answer.
class ViewsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Shared by the tests for the whole run, so each test that opens a script first copies its
    // example here.
    QTemporaryDir m_files;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void xaloTextEqualsTheSavedFileAndTogglesBack()
    {
        const QString script = CopyExample("guide-tour", m_files.path());
        // Declared ahead of the application that is given its address, so it is destroyed after
        // it.
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        const QString saved = m_files.filePath("saved.xlo");
        runner.fileAnswers = {saved};
        QVERIFY(app.OnFileSaveAs());
        CMainFrame* frame = app.MainFrame();
        QAction* toggle = frame->Action(ID_TOGGLE_XALO);

        toggle->trigger();
        CScriptView* text = app.ScriptView();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(text));
        QVERIFY(text->isVisible() && !app.CanvasView()->isVisible());
        QCOMPARE(app.CurrentMainView(), static_cast<QWidget*>(text));
        QCOMPARE(ShownText(text), ReadBytes(saved));
        QVERIFY(ShownText(text).find("Welcome to the Korvel guided tour.") != std::string::npos);
        QVERIFY(!text->TextBox()->textCursor().hasSelection());
        QVERIFY(text->TextBox()->isReadOnly());

        // An edit shows in the text at once, and stays on the way back.
        AddSpot(app.EditorDocument(), "window", 7, 8);
        // The canvas becomes the active view here, yet the checks below still read the text view:
        // the spot added at 7, 8 must stand in it as location="7,8".
        toggle->trigger();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(app.CanvasView()));
        QCOMPARE(app.CurrentMainView(), static_cast<QWidget*>(app.CanvasView()));
        QVERIFY(ShownText(text).find("<spot id=\"window\" location=\"7,8\"/>") != std::string::npos);

        toggle->trigger();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(text));
        QVERIFY(frame->MainToolBar()->isVisible());
    }

    // Whatever replaces the document, the XALO text shows the new one at
    // once, while it is shown.
    void xaloTextFollowsTheOpenDocument()
    {
        const QString tour = CopyExample("guide-tour", m_files.path());
        const QString duet = CopyExample("tovik-duet", m_files.path());
        // Nothing creates this file, so opening it has to fail.
        const QString missing = m_files.filePath("gone.xlo");
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(tour));
        QVERIFY(app.OpenDocumentFile(duet));   // tour is now second in the recent list
        CMainFrame* frame = app.MainFrame();
        frame->Action(ID_TOGGLE_XALO)->trigger();
        CScriptView* text = app.ScriptView();
        QCOMPARE(ShownText(text), XaloText(app.Document()));

        // The steps share one application and each starts from the document the one before left,
        // beginning with duet: tour, duet, tour, a new document, then the failed open. The last
        // two expect an empty path.
        const struct {
            const char* name;
            std::function<void()> act;
            std::string expectedPath;
        } steps[] = {
            {"recent", [&] { frame->RecentFileActions()[1]->trigger(); }, tour.toStdString()},
            {"open", [&] { runner.fileAnswers = {duet}; frame->Action(ID_FILE_OPEN)->trigger(); },
             duet.toStdString()},
            {"drop", [&] {
                 // The events hold a pointer to this data, so it must outlive both; sendEvent
                 // delivers them before the lambda returns.
                 QMimeData data;
                 data.setUrls({QUrl::fromLocalFile(tour)});
                 QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(frame, &enter);
                 QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(frame, &drop);
             }, tour.toStdString()},
            {"new", [&] { frame->Action(ID_FILE_NEW)->trigger(); }, ""},
            {"failed open", [&] { app.OpenDocumentFile(missing); }, ""},
        };
        // Taken before a step's marker edit, so the last check of that step would catch a view
        // whose text never changed.
        std::string previous = ShownText(text);
        for (const auto& step : steps) {
            // An edit shows at once, and so does whatever replaces the script.
            AddSpot(app.EditorDocument(), "marker", 3, 4);
            QVERIFY2(ShownText(text) == XaloText(app.Document()), step.name);
            // The marker leaves the document changed, so an action that replaces it may ask about
            // saving; Discard lets it go on.
            runner.saveAnswers = {CDialogRunner::SaveChoice::Discard};
            step.act();
            QVERIFY2(app.EditorDocument().Path() == step.expectedPath, step.name);
            QVERIFY2(frame->ActiveView() == text, step.name);
            QVERIFY2(ShownText(text) == XaloText(app.Document()), step.name);
            QVERIFY2(ShownText(text) != previous, step.name);
            previous = ShownText(text);
        }
    }

    // Long lines scroll sideways rather than wrapping.
    void longLinesScrollInsteadOfWrapping()
    {
        CEditorDocument document(ProgramFolder());
        CScriptView view(document);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A line of 400 letters does not fit a view 300 pixels wide, so it must either wrap or
        // scroll.
        view.SetXaloText("<xalo>\r\n" + std::string(400, 'x') + "\r\n</xalo>\r\n");
        QTest::qWait(0);
        QPlainTextEdit* box = view.TextBox();
        // The three lines and the empty one after the last line end.
        QCOMPARE(box->document()->lineCount(), 4);
        // A plain text edit's layout measures height in lines, so a wrapped middle line would push
        // this above 4.
        QCOMPARE(box->document()->documentLayout()->documentSize().height(), 4.0);   // lines, not wraps
        QVERIFY(box->horizontalScrollBar()->maximum() > 0);
    }

    // The XALO text button stays pressed while the text is shown, and Copy
    // copies what is selected there.
    void xaloTextButtonAndCopy()
    {
        const QString script = CopyExample("guide-tour", m_files.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        CMainFrame* frame = app.MainFrame();
        QAction* toggle = frame->Action(ID_TOGGLE_XALO);
        QAction* copy = frame->Action(ID_EDIT_COPY);
        auto* button = qobject_cast<QToolButton*>(frame->MainToolBar()->widgetForAction(toggle));
        QVERIFY(button);
        QVERIFY(!toggle->isChecked() && !button->isChecked());
        QVERIFY(copy->isEnabled());   // on the canvas it copies boxes

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(app.ScriptView()));
        QVERIFY(toggle->isChecked() && button->isChecked());
        QVERIFY(!copy->isEnabled());   // nothing selected yet

        QPlainTextEdit* box = app.ScriptView()->TextBox();
        box->setFocus();
        // With the cursor still at the start of the text, Shift+End selects the first line without
        // its line end, which is what the clipboard must hold below.
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);   // the first line
        QVERIFY(copy->isEnabled());
        QApplication::clipboard()->clear();
        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("<xalo>"));

        // Shortcuts need an active window, so Ctrl+T could be lost without this wait. The key is
        // sent to the text box to show that the box does not swallow it.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(box, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(app.CanvasView()));
        QVERIFY(!toggle->isChecked() && !button->isChecked());
        QVERIFY(copy->isEnabled());   // the canvas's boxes again
    }

    // The box is the view less 10 pixels on each side: 400 by 300 leaves 380 by 280, and 21 by 21
    // leaves 1 by 1. At 15 by 15 the size would be -5, so the box keeps the geometry of the case
    // before, which makes the order of the last two cases matter.
    void textBoxKeepsATenPixelMargin()
    {
        CEditorDocument document(ProgramFolder());
        CScriptView view(document);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const struct {
            QSize view;
            QRect box;
        } cases[] = {
            {{400, 300}, {10, 10, 380, 280}},
            {{120, 60}, {10, 10, 100, 40}},
            {{21, 21}, {10, 10, 1, 1}},
            {{15, 15}, {10, 10, 1, 1}},   // too small: the box stays as it was
        };
        for (const auto& c : cases) {
            view.resize(c.view);
            QTest::qWait(0);
            // Makes sure the window took the size asked for; otherwise the box would be compared
            // with the wrong numbers.
            QCOMPARE(view.size(), c.view);
            QCOMPARE(view.TextBox()->geometry(), c.box);
        }
    }
};

KORVEL_EDITOR_TEST_MAIN(ViewsTest)
#include "test_views.moc"
