// View > Box Contents and the box tooltips, as an author uses them: the
// toolbar button and the menu item widen the boxes and write their content
// into them, the choice is there again after a restart, and resting the
// mouse on a box shows everything it holds.
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolTip>

#include "CanvasTestSupport.h"

namespace {

// A speak with a sentence longer than any box, a pause and a go-to to a
// label, all on one page with a1 happy on stage.
const char* const kContentsScript =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"a1\">\r\n<mood agent=\"a1\" mood=\"happy\">\r\n<page ref=\"p1.html\">\r\n"
    "<label id=\"intro\"/>\r\n"
    "<speak agent=\"a1\">\r\nWelcome to the guided tour of the editor and all of its boxes.\r\n</speak>\r\n"
    "<pause pause=\"400\"/>\r\n"
    "<goto to=\"intro\"/>\r\n"
    "</page>\r\n</mood>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

QAction* ContentsAction(const CCanvasEditor& editor) { return editor.app.MainFrame()->Action(ID_VIEW_BOX_CONTENTS); }

void ClickToolbarButton(const CCanvasEditor& editor)
{
    QWidget* button = editor.app.MainFrame()->MainToolBar()->widgetForAction(ContentsAction(editor));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens View from the menu bar and clicks Box Contents in it.
void ClickMenuItem(const CCanvasEditor& editor)
{
    QMenuBar* bar = editor.app.MainFrame()->menuBar();
    QMenu* view = nullptr;
    for (QAction* title : bar->actions()) {
        if (title->menu() && title->menu()->actions().contains(ContentsAction(editor)))
            view = title->menu();
    }
    QVERIFY(view);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(view->menuAction()).center());
    QTRY_VERIFY(view->isVisible());
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->actionGeometry(ContentsAction(editor)).center());
    QTRY_VERIFY(!view->isVisible());
}

QRect ZoneOf(const CCanvasEditor& editor, const CTag& element)
{
    editor.View()->RepaintNow();
    for (const CHitZone& zone : editor.View()->Frame().m_zones.Zones()) {
        if (zone.m_pElement == &element)
            return editor.View()->ToWidget(zone.Rect());
    }
    return {};
}

// Whether anything but the white background is drawn in `area` of the view.
bool Inked(CCanvasEditor& editor, const QRect& area)
{
    const QImage image = editor.View()->grab(area).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

QString TooltipAt(CCanvasEditor& editor, QPoint point)
{
    QTest::mouseMove(editor.View(), point);
    QHelpEvent help(QEvent::ToolTip, point, editor.View()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor.View(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class CanvasContentsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // The toolbar button widens every box by the same amount and writes the
    // sentence into the speak's box, where nothing stood before; the menu
    // item takes it all back. The two show the same check mark.
    void theButtonAndTheMenuLayTheCanvasOutAgain()
    {
        CCanvasEditor editor(kContentsScript);
        const CTag& speak = editor.At(1);
        const QRect narrow = ZoneOf(editor, speak);
        QCOMPARE(narrow.width(), 95);   // 80 + 15 for the one agent
        // Right of where a narrow box ends, in the speak's row.
        const QRect beyond(narrow.right() + 20, narrow.top() + 6, 120, 12);
        QVERIFY(!Inked(editor, beyond));
        QVERIFY(!ContentsAction(editor)->isChecked());

        ClickToolbarButton(editor);
        QVERIFY(ContentsAction(editor)->isChecked());
        QVERIFY(editor.View()->BoxContents());
        const QRect wide = ZoneOf(editor, speak);
        QCOMPARE(wide.width(), narrow.width() + CLayoutOptions::kContentsWidth);
        QCOMPARE(wide.topLeft(), narrow.topLeft());
        QCOMPARE(ZoneOf(editor, editor.At(3)).width(), wide.width());
        QVERIFY2(Inked(editor, beyond), "the sentence is written into the wider box");

        ClickMenuItem(editor);
        QVERIFY(!ContentsAction(editor)->isChecked());
        QVERIFY(!editor.View()->BoxContents());
        QCOMPARE(ZoneOf(editor, speak), narrow);
        QVERIFY(!Inked(editor, beyond));
    }

    // What the author chose is there again when the editor starts anew.
    void theChoiceSurvivesARestart()
    {
        {
            CCanvasEditor editor(kContentsScript);
            QVERIFY(!editor.View()->BoxContents());
            ClickToolbarButton(editor);
            QVERIFY(editor.View()->BoxContents());
        }
        {
            CCanvasEditor editor(kContentsScript);
            QVERIFY(ContentsAction(editor)->isChecked());
            QVERIFY(editor.View()->BoxContents());
            QCOMPARE(ZoneOf(editor, editor.At(0)).width(), 95 + CLayoutOptions::kContentsWidth);
            ClickMenuItem(editor);
        }
        CCanvasEditor editor(kContentsScript);
        QVERIFY(!ContentsAction(editor)->isChecked());
        QVERIFY(!editor.View()->BoxContents());
    }

    // Resting the mouse on a box shows all it holds and its stage; off the
    // boxes there is no tooltip. The tooltip shows whether the boxes show
    // their contents or not.
    void aBoxTellsItsContentOnHover()
    {
        CCanvasEditor editor(kContentsScript);
        const QString speak = TooltipAt(editor, editor.On(editor.At(1)));
        const QString expected = Qt::convertFromPlainText(
            "Speak by a1\nWelcome to the guided tour of the editor and all of its boxes.\n"
            "Stage: a1 (happy)\nPage: p1.html",
            Qt::WhiteSpaceNormal);
        QCOMPARE(speak, expected);
        const QString jump = TooltipAt(editor, editor.On(editor.At(3)));
        QVERIFY2(jump.contains("Label: intro"), qPrintable(jump));

        TooltipAt(editor, QPoint(editor.View()->CanvasRect().width() / 2, 300));
        QTRY_VERIFY(!QToolTip::isVisible());

        ClickToolbarButton(editor);
        const QRect pause = ZoneOf(editor, editor.At(2));
        QCOMPARE(TooltipAt(editor, pause.center() + QPoint(pause.width() / 3, 0)),
                 Qt::convertFromPlainText("Pause\n400 ms\nStage: a1 (happy)\nPage: p1.html", Qt::WhiteSpaceNormal));
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasContentsTest)
#include "test_canvas_contents.moc"
