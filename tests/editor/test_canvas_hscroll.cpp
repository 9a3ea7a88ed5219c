// Reaching the right of a wide par as a person does: the horizontal bar
// appears once the script is wider than the canvas, and a sideways wheel,
// Shift with the wheel or a drag of the bar's thumb bring the last branch
// into view. A script that fits shows no bar.
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "CanvasTestSupport.h"

namespace {

// A par of `branches` branches, one pause each, on one page.
std::string WidePar(int branches)
{
    std::string script =
        "<xalo>\r\n<head>\r\n"
        "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
        "</head>\r\n<body>\r\n<seq>\r\n"
        "<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n<par>\r\n";
    for (int i = 0; i < branches; ++i)
        script += "<seq>\r\n<pause pause=\"" + std::to_string(i + 1) + "\"/>\r\n</seq>\r\n";
    return script + "</par>\r\n</page>\r\n</scene>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
}

void Wheel(QWidget* widget, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(widget->width() / 3, widget->height() / 3);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &event);
}

// Where the bar draws its thumb now.
QRect ThumbOf(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
}

}  // namespace

class CanvasHorizontalScrollTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // The right edge of the last branch's box, and that of the canvas.
    static int LastBranchRight(const CCanvasEditor& editor)
    {
        const auto& par = dynamic_cast<const CParTag&>(*editor.Main().m_elements.front());
        const CTag* last = par.m_branches.back()->m_elements.back().get();
        editor.View()->RepaintNow();
        for (const CHitZone& zone : editor.View()->Frame().m_zones.Zones())
            if (zone.m_pElement == last)
                return editor.View()->Transform().ToWidget(CPoint{zone.m_nRight, zone.m_nTop}).x;
        qFatal("the last branch is not drawn");
        return 0;
    }
    static int CanvasRight(const CCanvasEditor& editor)
    {
        const CRect& canvas = editor.View()->Frame().m_canvasRect;
        return editor.View()->Transform().ToWidget(CPoint{canvas.right, canvas.top}).x;
    }

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void narrowScriptShowsNoBar()
    {
        CCanvasEditor editor;   // a par of two branches
        CKorvelView& view = *editor.View();
        QVERIFY(view.HorizontalScrollBar()->isHidden());
        const int originX = editor.Main().m_nOriginX;
        Wheel(&view, QPoint(-120, 0));
        Wheel(&view, QPoint(0, -120), Qt::ShiftModifier);
        view.RepaintNow();
        QCOMPARE(editor.Main().m_nOriginX, originX);
        QVERIFY(view.HorizontalScrollBar()->isHidden());
    }

    // Each way of scrolling across, from the start, until the last branch
    // lies inside the canvas; Shift with the wheel also scrolls back.
    void wheelRevealsTheLastBranch_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("sideways wheel") << QPoint(-120, 0) << int(Qt::NoModifier);
        QTest::newRow("Shift and the wheel") << QPoint(0, -120) << int(Qt::ShiftModifier);
    }

    void wheelRevealsTheLastBranch()
    {
        QFETCH(QPoint, angle);
        QFETCH(int, modifiers);
        const std::string script = WidePar(10);
        CCanvasEditor editor(script.c_str());
        CKorvelView& view = *editor.View();
        QScrollBar* bar = view.HorizontalScrollBar();
        QVERIFY(!bar->isHidden());
        QVERIFY(LastBranchRight(editor) > CanvasRight(editor));
        const int originY = editor.Main().m_nOriginY;
        for (int notch = 0; notch < 40 && LastBranchRight(editor) > CanvasRight(editor); ++notch)
            Wheel(&view, angle, Qt::KeyboardModifiers(modifiers));
        QVERIFY(LastBranchRight(editor) <= CanvasRight(editor));
        QCOMPARE(editor.Main().m_nOriginY, originY);   // nothing moved down
        QCOMPARE(-editor.Main().m_nOriginX, bar->value());
        // Back to the start: the origin returns to where it began.
        for (int notch = 0; notch < 40 && bar->value() > bar->minimum(); ++notch)
            Wheel(&view, -angle, Qt::KeyboardModifiers(modifiers));
        view.RepaintNow();
        QCOMPARE(editor.Main().m_nOriginX, 10);
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    // Pressing the thumb and dragging it to the right end shows the last
    // branch; a plain wheel still scrolls down, not across.
    void draggingTheThumbRevealsTheLastBranch()
    {
        const std::string script = WidePar(10);
        CCanvasEditor editor(script.c_str());
        CKorvelView& view = *editor.View();
        QScrollBar* bar = view.HorizontalScrollBar();
        QVERIFY(!bar->isHidden());
        const QRect thumb = ThumbOf(bar);
        QVERIFY(thumb.isValid());
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb.center());
        QTest::mouseMove(bar, thumb.center() + QPoint(bar->width() / 2, 0));
        QTest::mouseMove(bar, QPoint(bar->width() - 1, thumb.center().y()));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() - 1, thumb.center().y()));
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(LastBranchRight(editor) <= CanvasRight(editor));
        QCOMPARE(-editor.Main().m_nOriginX, bar->value());
        // The canvas keeps its room above the bar: the bar lies below the canvas.
        QVERIFY(bar->geometry().top() >= editor.View()->Frame().m_canvasRect.bottom);
        const int originX = editor.Main().m_nOriginX;
        Wheel(&view, QPoint(0, -120));
        view.RepaintNow();
        QCOMPARE(editor.Main().m_nOriginX, originX);
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasHorizontalScrollTest)
#include "test_canvas_hscroll.moc"
