// The canvas zoomed with Ctrl and the wheel around the pointer and with
// the View menu's keys, from 25 % to 400 %: every mouse mode, a drag, the
// scroll bars, the keys that reveal a box and the tooltip meet the same
// boxes as at actual size; below half size the boxes are drawn without
// their texts. The zoom shows in the status bar and comes back at the next
// start.
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "CanvasTestSupport.h"

namespace {

void Wheel(QWidget* widget, QPoint at, int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

QPoint Shown(const CCanvasEditor& editor, CPoint canvas)
{
    const CPoint widget = editor.View()->Transform().ToWidget(canvas);
    return QPoint(widget.x, widget.y);
}

// The script's own point under a pixel of the canvas: the canvas point
// there, less the script's origin.
CPoint ScriptPointAt(const CCanvasEditor& editor, QPoint widget)
{
    const CPoint canvas = editor.View()->ToCanvas(widget);
    return CPoint{canvas.x - editor.Main().m_nOriginX, canvas.y - editor.Main().m_nOriginY};
}

const CHitZone& ZoneOf(const CCanvasEditor& editor, const CTag& element)
{
    editor.View()->RepaintNow();
    for (const CHitZone& zone : editor.View()->Frame().m_zones.Zones()) {
        if (zone.m_pElement == &element)
            return zone;
    }
    qFatal("the element has no zone");
}

// The middle of the element's label box, where it is shown now.
QPoint OnShown(const CCanvasEditor& editor, const CTag& element)
{
    const CHitZone& zone = ZoneOf(editor, element);
    return Shown(editor, CPoint{zone.m_nLeft + 50, zone.m_nTop + 12});
}

// Insertion point k (from 1) of `owner`, where it is shown now.
QPoint PointShown(const CCanvasEditor& editor, const CSeqTag& owner, int k)
{
    const QPoint canvas = editor.PointOf(owner, k);
    return Shown(editor, CPoint{canvas.x(), canvas.y()});
}

// Ctrl with the wheel at the canvas's top-left corner: the script's start
// stays where it is.
void ZoomAtCorner(CCanvasEditor& editor, int percent)
{
    for (int i = 0; i < 12 && editor.View()->ZoomPercent() < percent; ++i)
        Wheel(editor.View(), QPoint(0, 0), 120);
    for (int i = 0; i < 12 && editor.View()->ZoomPercent() > percent; ++i)
        Wheel(editor.View(), QPoint(0, 0), -120);
    if (editor.View()->ZoomPercent() != percent)
        qFatal("no zoom step of %d %%", percent);
}

QString ZoomPane(const CCanvasEditor& editor)
{
    return editor.app.MainFrame()->findChild<QLabel*>("zoomPane")->text();
}

void CtrlKey(CCanvasEditor& editor, Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier)
{
    QTest::keyClick(editor.View(), key, Qt::ControlModifier | more);
}

// One gesture of a mode on the editor's script at its zoom, the box or the
// insertion point brought into view first as an author would scroll there.
// Returns what it changed: the script's text, or the selected box.
QString Gesture(CCanvasEditor& editor, const QString& mode)
{
    CAgentSystem* a2 = editor.Doc().m_agents.at(1).get();
    const auto reveal = [&editor](CTag& element) {
        editor.View()->SelectAndReveal(element);
        editor.View()->SetSelectedElement(nullptr);
    };
    if (mode == "arrow") {
        reveal(editor.At(3));
        editor.ClickAt(OnShown(editor, editor.At(3)));
        const CTag* selected = editor.View()->SelectedElement();
        for (std::size_t i = 0; i < editor.Main().m_elements.size(); ++i)
            if (selected == &editor.At(i))
                return QString("selected %1").arg(i);
        return "selected none";
    }
    if (mode == "agent") {
        editor.ChooseAgent(a2);
        editor.ChooseMode("agentButton");
        reveal(editor.At(0));
        editor.ClickAt(OnShown(editor, editor.At(0)));
    } else if (mode == "inOut") {
        editor.ChooseAgent(a2);
        editor.ChooseMode("inOutButton");
        CTag& act = *editor.Branch(0).m_elements.front();
        reveal(act);
        editor.ClickAt(OnShown(editor, act));
    } else if (mode == "page") {
        editor.ChoosePage(editor.Doc().m_pages.at(1).get());
        editor.ChooseMode("pageButton");
        reveal(editor.At(1));
        editor.ClickAt(OnShown(editor, editor.At(1)));
    } else if (mode == "action") {
        editor.ChooseKind(ActionKind::Pause);
        editor.ChooseMode("actionButton");
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "40"); });
        reveal(editor.At(3));
        // Before the move: a pixel left of the point, as the band points.
        editor.ClickAt(PointShown(editor, editor.Main(), 4) + QPoint(-1, 0));
    }
    return QString::fromStdString(editor.Text());
}

// Drags the speak to just left of the insertion point after the go-to.
QString DragSpeakToTheEnd(CCanvasEditor& editor)
{
    CTag& speak = editor.At(0);
    const QPoint from = OnShown(editor, speak);
    QTest::mouseMove(editor.View(), from);
    QTest::mousePress(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
    const QPoint cursor = from + QPoint(2, 1);
    QTest::mouseMove(editor.View(), cursor);
    if (!editor.View()->DragFragment())
        qFatal("the drag did not begin");
    // The main sequence's last insertion point, as the script stands without the speak.
    editor.View()->RepaintNow();
    QPoint end;
    for (const InsertPoint& point : editor.View()->Frame().m_points)
        if (point.m_pOwner == &editor.Main())
            end = QPoint(point.x, point.y);
    const CScriptRoot& fragment = *editor.View()->DragFragment();
    const CPoint grabbed = editor.View()->ToCanvas(cursor);
    const CPoint target{end.x() - 1 - (fragment.m_nOriginX - grabbed.x), end.y() - (fragment.m_nOriginY - grabbed.y)};
    const QPoint to = Shown(editor, target);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(editor.View(), cursor + (to - cursor) * i / 4);
    QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, to);
    return QString::fromStdString(editor.Text());
}

// How many dark pixels the view shows in `area`.
int DarkPixels(CCanvasEditor& editor, const QRect& area)
{
    const QImage image = editor.View()->grab(area).toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

QString TooltipAt(CCanvasEditor& editor, QPoint point)
{
    QTest::mouseMove(editor.View(), point);
    QHelpEvent help(QEvent::ToolTip, point, editor.View()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor.View(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// 200 pauses, one below the other: longer than the canvas even at 25 %.
std::string LongScript()
{
    std::string script = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n";
    for (int i = 0; i < 200; ++i)
        script += "<pause pause=\"" + std::to_string(100 + i) + "\"/>\r\n";
    return script + "</seq>\r\n</body>\r\n</xalo>\r\n";
}

}  // namespace

class CanvasZoomTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    // Each test starts at actual size, whatever the one before left.
    void init() { QSettings(kSettingsOrganization, kSettingsApplication).remove("View/Zoom"); }

    void ctrlWheelZoomsAroundThePointer_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<int>("zoom");
        QTest::newRow("a notch in on the speak") << QPoint(60, 22) << QList<int>{120} << 125;
        QTest::newRow("two notches out far from the script") << QPoint(640, 420) << QList<int>{-120, -120} << 67;
        QTest::newRow("out to the smallest") << QPoint(300, 200) << QList<int>{-120, -120, -120, -120, -120, -120}
                                            << 25;
        QTest::newRow("in to the largest") << QPoint(120, 150) << QList<int>(8, 120) << 400;
        // A touchpad turns by less than a notch at a time.
        QTest::newRow("small turns add up") << QPoint(200, 100) << QList<int>{40, 40, 30, 30} << 125;
        QTest::newRow("less than a notch") << QPoint(200, 100) << QList<int>{60, 50} << 100;
    }
    void ctrlWheelZoomsAroundThePointer()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QList<int>, turns);
        QFETCH(int, zoom);
        CCanvasEditor editor;
        const CPoint under = ScriptPointAt(editor, pointer);
        for (int turn : turns)
            Wheel(editor.View(), pointer, turn);
        QCOMPARE(editor.View()->ZoomPercent(), zoom);
        QCOMPARE(ScriptPointAt(editor, pointer), under);
        QCOMPARE(ZoomPane(editor), QString("%1 %").arg(zoom));
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    // The keys step through the levels, the script's part at the canvas's
    // top-left corner staying there; the wheel and the keys stop at the
    // limits, where the menu's entries are disabled; the wheel without Ctrl
    // scrolls and does not zoom.
    void keysAndLimits()
    {
        CCanvasEditor editor(LongScript().c_str());
        CKorvelView& view = *editor.View();
        QTest::keyClick(&view, Qt::Key_PageDown);
        const QPoint corner(0, 0);
        const CPoint underCorner = ScriptPointAt(editor, corner);
        QVERIFY(underCorner.y > 0);
        CtrlKey(editor, Qt::Key_Plus);
        QCOMPARE(view.ZoomPercent(), 125);
        CtrlKey(editor, Qt::Key_Equal);
        QCOMPARE(view.ZoomPercent(), 150);
        CtrlKey(editor, Qt::Key_Minus);
        QCOMPARE(view.ZoomPercent(), 125);
        QCOMPARE(ScriptPointAt(editor, corner), underCorner);
        CtrlKey(editor, Qt::Key_0);
        QCOMPARE(view.ZoomPercent(), 100);
        QCOMPARE(ScriptPointAt(editor, corner), underCorner);

        CMainFrame& frame = *editor.app.MainFrame();
        for (int i = 0; i < 12; ++i)
            Wheel(&view, QPoint(50, 50), 120);
        QCOMPARE(view.ZoomPercent(), 400);
        QVERIFY(!frame.Action(ID_VIEW_ZOOM_IN)->isEnabled());
        CtrlKey(editor, Qt::Key_Plus);
        QCOMPARE(view.ZoomPercent(), 400);
        CtrlKey(editor, Qt::Key_0);
        QCOMPARE(view.ZoomPercent(), 100);
        QVERIFY(frame.Action(ID_VIEW_ZOOM_IN)->isEnabled());
        for (int i = 0; i < 12; ++i)
            CtrlKey(editor, Qt::Key_Minus);
        QCOMPARE(view.ZoomPercent(), 25);
        QVERIFY(!frame.Action(ID_VIEW_ZOOM_OUT)->isEnabled());
        Wheel(&view, QPoint(50, 50), -120);
        QCOMPARE(view.ZoomPercent(), 25);
        QCOMPARE(ZoomPane(editor), QString("25 %"));

        CtrlKey(editor, Qt::Key_0);
        const int originY = editor.Main().m_nOriginY;
        Wheel(&view, QPoint(50, 50), -120, Qt::NoModifier);
        QCOMPARE(view.ZoomPercent(), 100);
        QVERIFY(editor.Main().m_nOriginY < originY);
    }

    // A notch of the plain wheel moves the script as far on the screen at
    // every zoom, but for a canvas point a line when zoomed in.
    void aWheelNotchScrollsAsFarAtEveryZoom()
    {
        int atActualSize = 0;
        for (int zoom : {100, 25, 50, 200, 400}) {
            CCanvasEditor editor(LongScript().c_str());
            ZoomAtCorner(editor, zoom);
            const int before = editor.Main().m_nOriginY;
            Wheel(editor.View(), QPoint(50, 50), -120, Qt::NoModifier);
            const int shown = (before - editor.Main().m_nOriginY) * zoom / 100;
            if (zoom == 100)
                atActualSize = shown;
            QVERIFY(atActualSize > 0);
            const int rounding = QApplication::wheelScrollLines() * std::max(1, zoom / 100);
            QVERIFY2(qAbs(shown - atActualSize) <= rounding, qPrintable(QString("%1 %: %2").arg(zoom).arg(shown)));
        }
    }

    // The View menu holds the three entries with their keys.
    void theViewMenuOffersTheZoom()
    {
        CCanvasEditor editor;
        QMenu* view = nullptr;
        for (QAction* action : editor.app.MainFrame()->menuBar()->actions())
            view = action->text() == "&View" ? action->menu() : view;
        QVERIFY(view);
        QStringList entries;
        for (QAction* action : view->actions())
            if (action->data().toInt() >= ID_VIEW_ZOOM_IN && action->data().toInt() <= ID_VIEW_ACTUAL_SIZE)
                entries << action->text() + " " + action->shortcut().toString();
        QCOMPARE(entries, (QStringList{"Zoom &In Ctrl++", "Zoom &Out Ctrl+-", "&Actual Size Ctrl+0"}));
    }

    // The same gesture at actual size and zoomed changes the same box in
    // the same way.
    void everyModeHitsTheSameBoxAtEveryZoom_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("zoom");
        for (const char* mode : {"arrow", "action", "agent", "inOut", "page"})
            for (int zoom : {25, 50, 200, 400})
                QTest::addRow("%s at %d %%", mode, zoom) << QString(mode) << zoom;
    }
    void everyModeHitsTheSameBoxAtEveryZoom()
    {
        QFETCH(QString, mode);
        QFETCH(int, zoom);
        QString expected;
        {
            CCanvasEditor editor;
            const QString original = QString::fromStdString(editor.Text());
            expected = Gesture(editor, mode);
            QVERIFY(expected != original);
            QVERIFY(expected != "selected none");
        }
        CCanvasEditor editor;
        ZoomAtCorner(editor, zoom);
        QCOMPARE(Gesture(editor, mode), expected);
    }

    void aDragMovesTheSameBoxAtEveryZoom_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : {25, 33, 50, 200})
            QTest::addRow("%d %%", zoom) << zoom;
    }
    void aDragMovesTheSameBoxAtEveryZoom()
    {
        QFETCH(int, zoom);
        QString expected;
        {
            CCanvasEditor editor;
            expected = DragSpeakToTheEnd(editor);
            QCOMPARE(editor.Stack()->count(), 1);
        }
        CCanvasEditor editor;
        ZoomAtCorner(editor, zoom);
        QCOMPARE(DragSpeakToTheEnd(editor), expected);
        QCOMPARE(editor.Stack()->count(), 1);
    }

    // Inside the speak's label box, where its kind name stands: ink at half
    // size and more, none below; the box's outline is drawn at every zoom.
    void textsAreLeftOutBelowHalfSize_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("text");
        QTest::newRow("25 %") << 25 << false;
        QTest::newRow("33 %") << 33 << false;
        QTest::newRow("50 %") << 50 << true;
        QTest::newRow("100 %") << 100 << true;
        QTest::newRow("200 %") << 200 << true;
    }
    void textsAreLeftOutBelowHalfSize()
    {
        QFETCH(int, zoom);
        QFETCH(bool, text);
        CCanvasEditor editor;
        ZoomAtCorner(editor, zoom);
        const CHitZone& zone = ZoneOf(editor, editor.At(0));
        const int x = zone.m_nLeft;
        const int y = zone.m_nTop;
        // The label box's outline runs round (x + 25, y + 2)-(x + 77, y + 21).
        const CRect inside = editor.View()->Transform().ToWidget(CRect{x + 26, y + 3, x + 77, y + 21});
        const QRect interior = QRect(QPoint(inside.left, inside.top), QPoint(inside.right - 1, inside.bottom - 1))
                                   .adjusted(1, 1, -1, -1);
        QCOMPARE(DarkPixels(editor, interior) > 0, text);
        const QPoint topEdge = Shown(editor, CPoint{x + 50, y + 2});
        QVERIFY(DarkPixels(editor, QRect(topEdge.x() - 2, topEdge.y() - 1, 5, 3)) > 0);
    }

    // The vertical bar spans the script at the zoom's scale: at 25 % the
    // end of a long script is reached with End, and the last box is shown
    // inside the canvas. Zoomed in, a script that fits at actual size
    // needs the horizontal bar.
    void scrollBarsSpanTheZoomedScript()
    {
        {
            CCanvasEditor editor(LongScript().c_str());
            ZoomAtCorner(editor, 25);
            QTest::keyClick(editor.View(), Qt::Key_End);
            const CHitZone& last = ZoneOf(editor, editor.At(199));
            const QRect shown = editor.View()->ToWidget(last.Rect());
            QVERIFY(editor.View()->CanvasRect().contains(shown));
            // The bar's page is the canvas's height in canvas points.
            QVERIFY(editor.View()->VerticalScrollBar()->pageStep() >= 4 * editor.View()->CanvasRect().height() - 4);
        }
        CCanvasEditor editor;
        QVERIFY(editor.View()->HorizontalScrollBar()->isHidden());
        ZoomAtCorner(editor, 400);
        QScrollBar* bar = editor.View()->HorizontalScrollBar();
        QVERIFY(!bar->isHidden());
        // Its page is the canvas's width left of the mode panel, in canvas points.
        QVERIFY(qAbs(bar->pageStep() - editor.View()->CanvasRect().width() / 4) <= 2);
        bar->setValue(bar->maximum());
        const CHitZone& branch = ZoneOf(editor, *editor.Branch(1).m_elements.front());
        QVERIFY(editor.View()->ToWidget(branch.Rect()).right() <= editor.View()->CanvasRect().right());
    }

    // A drag held near the bottom edge scrolls at 50 % as at actual size,
    // and the dragged box lands where the script moved to.
    void aDragNearTheEdgeScrollsAtZoom()
    {
        CCanvasEditor editor(LongScript().c_str());
        ZoomAtCorner(editor, 50);
        QScrollBar* bar = editor.View()->VerticalScrollBar();
        const int start = bar->value();
        const QPoint from = OnShown(editor, editor.At(0));
        QTest::mouseMove(editor.View(), from);
        QTest::mousePress(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
        const QPoint cursor = from + QPoint(2, 1);
        QTest::mouseMove(editor.View(), cursor);
        QVERIFY(editor.View()->DragFragment());
        const QRect canvas = editor.View()->CanvasRect();
        QTest::mouseMove(editor.View(), QPoint(cursor.x(), canvas.bottom() - 8));
        QTRY_VERIFY(bar->value() > start + 400);
        const QPoint middle(cursor.x(), canvas.center().y());
        QTest::mouseMove(editor.View(), middle);
        const CPoint dropped = ScriptPointAt(editor, middle);
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(editor.Stack()->count(), 1);
        // The first pause now stands far down, near where it was let go.
        const auto& elements = editor.Main().m_elements;
        const auto moved = std::find_if(elements.begin(), elements.end(), [](const auto& e) {
            return static_cast<const CPauseTag&>(*e).m_nPause == 100;
        });
        const int index = static_cast<int>(moved - elements.begin());
        QVERIFY2(qAbs(index - dropped.y / kBoxHeight) <= 2, qPrintable(QString::number(index)));
    }

    // Zoomed in, End selects the go-to and scrolls it into view, and the
    // tooltip of the act is found under the pointer.
    void revealAndTooltipMeetTheZoomedBoxes()
    {
        CCanvasEditor editor;
        ZoomAtCorner(editor, 400);
        editor.ClickAt(OnShown(editor, editor.At(0)));
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(0));
        QTest::keyClick(editor.View(), Qt::Key_End);
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(4));
        QVERIFY(editor.View()->CanvasRect().contains(editor.View()->ToWidget(ZoneOf(editor, editor.At(4)).Rect())));

        editor.View()->SelectAndReveal(*editor.Branch(0).m_elements.front());
        QVERIFY(TooltipAt(editor, OnShown(editor, *editor.Branch(0).m_elements.front())).contains("Wave"));
        QToolTip::hideText();
    }

    // The zoom comes back at the next start, with the script where it was.
    void theZoomIsRemembered()
    {
        {
            CCanvasEditor editor;
            ZoomAtCorner(editor, 50);
        }
        CCanvasEditor editor;
        QCOMPARE(editor.View()->ZoomPercent(), 50);
        QCOMPARE(ZoomPane(editor), QString("50 %"));
        QCOMPARE(editor.Main().m_nOriginX, kScriptOriginX);
        QCOMPARE(editor.Main().m_nOriginY, kScriptOriginY);
        const QPoint speak = OnShown(editor, editor.At(0));
        editor.ClickAt(speak);
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(0));
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasZoomTest)
#include "test_canvas_zoom.moc"
