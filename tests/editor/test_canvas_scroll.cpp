// Scrolling a long script with the keys as a person does: End shows the end
// of the script near the bottom of the canvas, not a stretch of empty canvas
// that grows with the script.
#include <QScrollBar>

#include "CanvasTestSupport.h"

namespace {

// `count` pauses on two pages in turn, `perPage` at a time.
std::string LongScript(int count, int perPage)
{
    std::string script =
        "<xalo>\r\n<head>\r\n"
        "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
        "</head>\r\n<body>\r\n<seq>\r\n";
    for (int i = 0; i < count; i += perPage) {
        script += "<scene agents=\"a1\">\r\n<page ref=\"" + std::string(i / perPage % 2 ? "p2" : "p1") +
                  ".html\">\r\n";
        for (int k = i; k < i + perPage && k < count; ++k)
            script += "<pause pause=\"" + std::to_string(k + 1) + "\"/>\r\n";
        script += "</page>\r\n</scene>\r\n";
    }
    return script + "</seq>\r\n</body>\r\n</xalo>\r\n";
}

}  // namespace

class CanvasScrollTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // The range ends 50 pixels below the closing page mark: after End the
    // last box ends 3 + 50 pixels above the canvas's bottom edge.
    void endShowsTheLastElementAtTheBottom_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perPage");
        QTest::newRow("300 pauses on one page") << 300 << 300;
        QTest::newRow("1000 pauses, a new page every 10") << 1000 << 10;
    }

    void endShowsTheLastElementAtTheBottom()
    {
        QFETCH(int, count);
        QFETCH(int, perPage);
        const std::string script = LongScript(count, perPage);
        CCanvasEditor editor(script.c_str());
        CKorvelView& view = *editor.View();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_End);
        view.RepaintNow();
        const CRect& canvas = view.Frame().m_canvasRect;
        // A pause's zone starts where its page marks begin; none stand before the last one.
        // On() points 12 pixels below the top of the zone.
        const int bottom = editor.On(*editor.Main().m_elements.back()).y() - 12 + kBoxHeight;
        QCOMPARE(bottom, canvas.bottom - canvas.top - 50 - 3);
        // The bar's end is the end of the range.
        QScrollBar* bar = view.findChild<QScrollBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(-editor.Main().m_nOriginY, bar->maximum());
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasScrollTest)
#include "test_canvas_scroll.moc"
