// The overview strip as an author uses it: View > Overview shows the whole
// script in small with the canvas's visible part framed, the frame follows
// the canvas's scrolling and zoom and the script's edits, and dragging the
// frame or pressing beside it scrolls the canvas, no farther than its
// scroll bar reaches. The strip stays shown or hidden from one run to the
// next.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QWheelEvent>

#include "CanvasTestSupport.h"
#include "ui/CanvasScheme.h"
#include "ui/OverviewStrip.h"

namespace {

// 200 pauses, one below the other.
std::string LongScript()
{
    std::string script = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n";
    for (int i = 0; i < 200; ++i)
        script += "<pause pause=\"" + std::to_string(100 + i) + "\"/>\r\n";
    return script + "</seq>\r\n</body>\r\n</xalo>\r\n";
}

void ClickViewOverview(CCanvasEditor& editor)
{
    QMenuBar* bar = editor.app.MainFrame()->menuBar();
    QAction* view = nullptr;
    for (QAction* action : bar->actions())
        view = action->text() == "&View" ? action : view;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(view).center());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup)
        qFatal("the View menu did not open");
    QAction* overview = editor.app.MainFrame()->Action(ID_VIEW_OVERVIEW);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(overview).center());
}

COverviewStrip* Strip(const CCanvasEditor& editor)
{
    return editor.app.MainFrame()->findChild<COverviewStrip*>("overviewStrip");
}

// The strip shown and painted, with the canvas painted before it.
COverviewStrip& ShownStrip(CCanvasEditor& editor)
{
    if (!Strip(editor)->isVisible())
        ClickViewOverview(editor);
    if (!QTest::qWaitForWindowExposed(Strip(editor)))
        qFatal("the strip is not shown");
    editor.View()->RepaintNow();
    Strip(editor)->repaint();
    return *Strip(editor);
}

void Drag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(widget, from + (to - from) * i / 4);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace

class OverviewTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    void init()
    {
        QSettings settings(kSettingsOrganization, kSettingsApplication);
        settings.remove("View/Overview");
        settings.remove("View/Zoom");
    }

    void theMenuShowsAndHidesTheStripAndItIsRemembered()
    {
        {
            CCanvasEditor editor;
            QVERIFY(!Strip(editor)->isVisible());
            ClickViewOverview(editor);
            QVERIFY(Strip(editor)->isVisible());
            QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_OVERVIEW)->isChecked());
        }
        {
            CCanvasEditor editor;
            QVERIFY(Strip(editor)->isVisible());
            // Closed from its own title bar.
            editor.app.MainFrame()->findChild<QDockWidget*>("Overview")->close();
            QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_OVERVIEW)->isChecked());
        }
        CCanvasEditor editor;
        QVERIFY(!Strip(editor)->isVisible());
    }

    // At the top the frame starts at the picture's top and covers the
    // canvas's share of the script; End takes it to the bottom, and at
    // 25 % it covers four times as much of it.
    void theFrameFollowsScrollingAndZoom()
    {
        CCanvasEditor editor(LongScript().c_str());
        COverviewStrip& strip = ShownStrip(editor);
        const QRect area = strip.ScriptArea();
        QRect frame = strip.VisibleFrame();
        QVERIFY(qAbs(frame.top() - area.top()) <= 2);
        const double share = double(editor.View()->CanvasRect().height()) / (200 * kBoxHeight + 2 * kScriptOriginY);
        QVERIFY(qAbs(frame.height() - share * area.height()) <= 3);

        QTest::keyClick(editor.View(), Qt::Key_End);
        strip.repaint();
        frame = strip.VisibleFrame();
        QVERIFY(frame.bottom() >= area.bottom() - 4);
        // The bar reaches 50 points past the last box; the picture 10.
        const double scale = double(area.height()) / (200 * kBoxHeight + 2 * kScriptOriginY);
        QVERIFY(frame.bottom() <= area.bottom() + 40 * scale + 2);

        QTest::keyClick(editor.View(), Qt::Key_Home);
        const double tall = double(strip.VisibleFrame().height()) / strip.ScriptArea().height();
        for (int i = 0; i < 6; ++i) {
            QWheelEvent wheel(QPointF(0, 0), editor.View()->mapToGlobal(QPointF(0, 0)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(editor.View(), &wheel);
        }
        QCOMPARE(editor.View()->ZoomPercent(), 25);
        // The picture may shrink to hold the wider visible part; the frame
        // still covers four times the share of the script.
        const double share25 = double(strip.VisibleFrame().height()) / strip.ScriptArea().height();
        QVERIFY2(qAbs(share25 - 4 * tall) <= 0.05 * share25, qPrintable(QString::number(share25 / tall)));
    }

    // The frame goes as far as the mouse, and the canvas with it: the
    // script's point at the canvas's top is the one the frame's top marks.
    void draggingTheFrameScrollsTheCanvas()
    {
        CCanvasEditor editor(LongScript().c_str());
        COverviewStrip& strip = ShownStrip(editor);
        const QRect area = strip.ScriptArea();
        const QRect frame = strip.VisibleFrame();
        const double pointsPerPixel = double(200 * kBoxHeight + 2 * kScriptOriginY) / area.height();
        Drag(&strip, frame.center(), frame.center() + QPoint(0, 60));
        QVERIFY(qAbs(strip.VisibleFrame().top() - (frame.top() + 60)) <= 1);
        const int topOfCanvas = -editor.Main().m_nOriginY;
        QVERIFY(qAbs(topOfCanvas - (frame.top() + 60 - area.top()) * pointsPerPixel + kScriptOriginY) <=
                2 * pointsPerPixel);
        QCOMPARE(editor.View()->VerticalScrollBar()->value(), topOfCanvas);
        QVERIFY(!editor.app.EditorDocument().IsModified());

        // Far below the picture the canvas stops where its bar ends.
        Drag(&strip, strip.VisibleFrame().center(), QPoint(frame.center().x(), strip.height() + 400));
        editor.View()->RepaintNow();
        QScrollBar* bar = editor.View()->VerticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(-editor.Main().m_nOriginY, bar->value());
        // Far above, where it starts.
        Drag(&strip, strip.VisibleFrame().center(), QPoint(frame.center().x(), -400));
        QCOMPARE(editor.Main().m_nOriginY, kScriptOriginY);
    }

    // A press beside the frame brings it there, centred on the press.
    void pressingBesideTheFrameCentresIt()
    {
        CCanvasEditor editor(LongScript().c_str());
        COverviewStrip& strip = ShownStrip(editor);
        const QRect area = strip.ScriptArea();
        const QPoint press(area.center().x(), area.top() + area.height() * 2 / 3);
        QVERIFY(!strip.VisibleFrame().contains(press));
        QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, press);
        QVERIFY(qAbs(strip.VisibleFrame().center().y() - press.y()) <= 2);
        // Two thirds down the script, the canvas shows the box two thirds in.
        const QPoint middle(60, editor.View()->CanvasRect().center().y());
        const CHitZone* zone = editor.View()->HitTestAt(middle);
        QVERIFY(zone);
        const auto& elements = editor.Main().m_elements;
        const auto index = std::find_if(elements.begin(), elements.end(),
                                        [zone](const auto& e) { return e.get() == zone->m_pElement; }) -
                           elements.begin();
        QVERIFY(qAbs(index - 133) <= 3);
    }

    // The picture follows the script: removing the par makes it narrower
    // and shorter (a short script is drawn at a fixed scale), and undo
    // brings it back, also while the strip is hidden.
    void thePictureFollowsEdits()
    {
        CCanvasEditor editor;
        COverviewStrip& strip = ShownStrip(editor);
        const QRect before = strip.ScriptArea();
        editor.ClickAt(editor.On(editor.Par()));
        QTest::keyClick(editor.View(), Qt::Key_Delete);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        strip.repaint();
        const QRect shorter = strip.ScriptArea();
        QVERIFY(shorter.width() < before.width());
        QVERIFY(shorter.height() < before.height());
        editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger();
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(5));
        strip.repaint();
        QCOMPARE(strip.ScriptArea(), before);

        ClickViewOverview(editor);
        QVERIFY(!strip.isVisible());
        editor.app.MainFrame()->Action(ID_EDIT_REDO)->trigger();
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        ShownStrip(editor);
        QCOMPARE(strip.ScriptArea(), shorter);
    }

    // Dark colours give the strip the canvas's dark paper; the boxes and
    // the frame stand out from it.
    void thePaperFollowsTheAppearance()
    {
        CCanvasEditor editor;
        COverviewStrip& strip = ShownStrip(editor);
        const QPoint corner(2, strip.height() - 3);
        QVERIFY(!strip.VisibleFrame().contains(corner) && !strip.ScriptArea().contains(corner));
        QCOMPARE(strip.grab().toImage().pixelColor(corner), QColor(Qt::white));
        editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_DARK)->trigger();
        // The palette reaches the widgets through their event queue.
        QTRY_VERIFY(qGray(CCanvasScheme(strip.palette()).Paper().rgb()) < 100);
        strip.repaint();
        QCOMPARE(strip.grab().toImage().pixelColor(corner), CCanvasScheme(strip.palette()).Paper());
        editor.app.MainFrame()->Action(ID_VIEW_APPEARANCE_SYSTEM)->trigger();
    }
};

KORVEL_EDITOR_TEST_MAIN(OverviewTest)
#include "test_overview.moc"
