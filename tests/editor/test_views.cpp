// The canvas and the XALO text view taking turns in the main window.
#include <QPlainTextEdit>
#include <QToolBar>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/ScriptView.h"

namespace {

// The text box's content as bytes with the line ends a file has.
std::string ShownText(const CScriptView* view)
{
    return view->TextBox()->toPlainText().replace("\n", "\r\n").toStdString();
}

}  // namespace

class ViewsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    QTemporaryDir m_files;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void xaloTextEqualsTheSavedFileAndTogglesBack()
    {
        const QString script = CopyExample("guide-tour", m_files.path());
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

        // Going back refreshes the text on the way.
        app.Document().AddSpot("window", 7, 8);
        toggle->trigger();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(app.CanvasView()));
        QCOMPARE(app.CurrentMainView(), static_cast<QWidget*>(app.CanvasView()));
        QVERIFY(ShownText(text).find("<spot id=\"window\" location=\"7,8\"/>") != std::string::npos);

        toggle->trigger();
        QCOMPARE(frame->ActiveView(), static_cast<QWidget*>(text));
        QVERIFY(frame->MainToolBar()->isVisible());
    }

    void textBoxKeepsATenPixelMargin()
    {
        CScriptView view;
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
            QCOMPARE(view.size(), c.view);
            QCOMPARE(view.TextBox()->geometry(), c.box);
        }
    }
};

KORVEL_EDITOR_TEST_MAIN(ViewsTest)
#include "test_views.moc"
