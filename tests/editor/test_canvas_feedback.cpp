// Where a click or a drop will land, as the author sees it: the Action
// mode takes a kind that needs no agent or page in a new script; the status
// bar names the insertion point that the dotted lines go to; a drag that a
// release would end by removing the box shows it crossed out and says so;
// a drag held near the canvas's bottom or top edge scrolls.
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

#include "CanvasTestSupport.h"
#include "canvas/CanvasRepaint.h"
#include "ui/CanvasScheme.h"

namespace {

// Main sequence: a consult with one empty test (value 1) and a par
// (branch 1: pause 2, branch 2: pause 3), no agent and no page.
const char* const kColumns =
    "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n"
    "<consult target=\"answer\">\r\n<test value=\"1\">\r\n</test>\r\n</consult>\r\n"
    "<par>\r\n<seq>\r\n<pause pause=\"2\"/>\r\n</seq>\r\n<seq>\r\n<pause pause=\"3\"/>\r\n</seq>\r\n</par>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

// Far more pauses than the canvas shows at once.
std::string LongScript()
{
    std::string text = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n";
    for (int i = 1; i <= 60; ++i)
        text += "<pause pause=\"" + std::to_string(i) + "\"/>\r\n";
    return text + "</seq>\r\n</body>\r\n</xalo>\r\n";
}

QString StatusText(const CCanvasEditor& editor)
{
    return editor.app.MainFrame()->statusBar()->currentMessage();
}

// Strongly red: the cross over a box that a release removes.
bool IsCrossRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

QPoint Middle(const CRect& rect) { return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

}  // namespace

class CanvasFeedbackTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // A new script has neither an agent nor a page: a pause goes in, a
    // speak's Action button stays off and a click with a speak is refused.
    void aNewScriptTakesAPauseBeforeAnyAgentOrPage()
    {
        CCanvasEditor editor("");
        QVERIFY(editor.Doc().m_agents.empty() && editor.Doc().m_pages.empty());
        QCOMPARE(editor.Panel()->CurrentActionKind(), ActionKind::Speak);
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());
        editor.ChooseMode("actionButton");
        QCOMPARE(editor.View()->Mode(), kModeArrow);

        editor.ChooseKind(ActionKind::Pause);
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());
        editor.ChooseMode("actionButton");
        QCOMPARE(editor.View()->Mode(), kModeAction);
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "400"); });
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(1));
        auto* pause = dynamic_cast<CPauseTag*>(&editor.At(0));
        QVERIFY(pause);
        QCOMPARE(pause->m_nPause, 400);
        QVERIFY(!pause->m_pStageState->m_pPage);

        // Stepped on to a speak in Action mode, the click says what is missing.
        editor.ChooseKind(ActionKind::Speak);
        QCOMPARE(editor.View()->Mode(), kModeAction);
        editor.InsertAt(editor.PointOf(editor.Main(), 2));
        QCOMPARE(editor.Messages(), QStringList{"Agent Needed: Create an agent first!"});
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(1));
        editor.ChooseMode("arrowButton");
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());

        // A go-to needs no agent or page either, but a label to jump to.
        editor.runner.shown.clear();
        editor.ChooseKind(ActionKind::Goto);
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());
        editor.ChooseMode("actionButton");
        editor.InsertAt(editor.PointOf(editor.Main(), 2));
        QCOMPARE(editor.Messages(), QStringList{"Label Needed: Create a label first!"});
        QCOMPARE(editor.Stack()->count(), 1);
    }

    // The top of the consult's column and the place after the consult lie
    // 9 pixels apart; the status bar tells which one the band points at,
    // and the bar across the column shows where.
    void theStatusBarNamesThePlaceTheBandPointsAt()
    {
        CCanvasEditor editor(kColumns);
        auto& consult = dynamic_cast<CConsultTag&>(editor.At(0));
        CParTag& par = dynamic_cast<CParTag&>(editor.At(1));
        editor.ChooseKind(ActionKind::Pause);
        editor.ChooseMode("actionButton");
        const QPoint valueTop = editor.PointOf(consult.m_tests[0]->m_body, 1);
        const QPoint afterConsult = editor.PointOf(editor.Main(), 2);
        QCOMPARE(afterConsult.y() - valueTop.y(), 9);
        const struct {
            QPoint point;
            const char* place;
        } places[] = {
            {editor.PointOf(editor.Main(), 1), "at the start"},
            {valueTop, "into value 1 of Consult"},
            {afterConsult, "after Consult"},
            {editor.PointOf(*par.m_branches[1], 1), "into branch 2 of Par"},
            {editor.PointOf(*par.m_branches[0], 2), "after Pause in branch 1 of Par"},
            {editor.PointOf(editor.Main(), 3), "after Par"},
        };
        for (const auto& place : places) {
            QTest::mouseMove(editor.View(), place.point + QPoint(1, 1));
            QTest::mouseMove(editor.View(), place.point);
            QCOMPARE(StatusText(editor), QString(place.place));
            // The bar runs across the column, right of the dotted lines.
            const QImage shot = editor.View()->grab().toImage();
            // Drawn in the bar's colour as the palette's paper shows it.
            QCOMPARE(QColor(shot.pixel(place.point + QPoint(45, 0))),
                     CCanvasScheme(editor.View()->palette()).Map(InsertBarBrush().color));
        }
        // A click goes where the status bar said.
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "250"); });
        editor.ClickAt(valueTop);
        QCOMPARE(consult.m_tests[0]->m_body.m_elements.size(), std::size_t(1));
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(2));
        // Away from every point, and in Arrow mode, there is nothing to name.
        QTest::mouseMove(editor.View(), QPoint(600, 500));
        QCOMPARE(StatusText(editor), QString());
        QTest::mouseMove(editor.View(), editor.PointOf(editor.Main(), 2) + QPoint(0, 1));
        QCOMPARE(StatusText(editor), QString("after Consult"));
        editor.ChooseMode("arrowButton");
        QCOMPARE(StatusText(editor), QString());
    }

    // Far from every insertion point the dragged box is crossed out and the
    // status bar says that a release removes it; back near a point it names
    // the place again, and a release far away does remove it.
    void aDragFarAwayIsCrossedOutAndSaysReleaseToRemove()
    {
        CCanvasEditor editor(kColumns);
        CSeqTag& branch = *dynamic_cast<CParTag&>(editor.At(1)).m_branches[0];
        const QPoint cursor = editor.StartDrag(*branch.m_elements[0]);
        QCOMPARE(StatusText(editor), QString("into branch 1 of Par"));
        QImage shot = editor.View()->grab().toImage();
        QVERIFY(!IsCrossRed(shot.pixel(Middle(editor.View()->Frame().m_fragmentZone))));

        const QPoint far(500, 400);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(editor.View(), cursor + (far - cursor) * i / 4);
        QCOMPARE(StatusText(editor), QString("Release to remove"));
        shot = editor.View()->grab().toImage();
        const CRect box = editor.View()->Frame().m_fragmentZone;
        // Both diagonals, a quarter of the way in from the left.
        const int quarterX = box.left + (box.right - box.left) / 4;
        const int quarterY = (box.bottom - box.top) / 4;
        QVERIFY(IsCrossRed(shot.pixel(Middle(box))));
        QVERIFY(IsCrossRed(shot.pixel(quarterX, box.top + quarterY)) ||
                IsCrossRed(shot.pixel(quarterX, box.top + quarterY + 1)));
        QVERIFY(IsCrossRed(shot.pixel(quarterX, box.bottom - quarterY)) ||
                IsCrossRed(shot.pixel(quarterX, box.bottom - quarterY - 1)));

        QTest::mouseMove(editor.View(), cursor + QPoint(0, 2));
        QCOMPARE(StatusText(editor), QString("into branch 1 of Par"));
        shot = editor.View()->grab().toImage();
        QVERIFY(!IsCrossRed(shot.pixel(Middle(editor.View()->Frame().m_fragmentZone))));
        // Escape puts the box back, and nothing is about to land anywhere.
        QTest::mouseMove(editor.View(), far);
        QTest::keyClick(editor.View(), Qt::Key_Escape);
        QCOMPARE(StatusText(editor), QString());
        QCOMPARE(branch.m_elements.size(), std::size_t(1));
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, far);

        editor.StartDrag(*branch.m_elements[0]);
        QTest::mouseMove(editor.View(), far);
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, far);
        QVERIFY(branch.m_elements.empty());
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(StatusText(editor), QString());
    }

    // Held within 20 pixels of the bottom edge, a drag scrolls the script
    // up under the box until it is let go or moved away; at the top edge
    // it scrolls back.
    void aDragNearTheBottomEdgeScrolls()
    {
        const std::string script = LongScript();
        CCanvasEditor editor(script.c_str());
        QScrollBar* bar = editor.View()->VerticalScrollBar();
        QVERIFY(bar->isEnabled());
        const int start = bar->value();
        const QPoint cursor = editor.StartDrag(editor.At(0));
        const QRect canvas = editor.View()->CanvasRect();
        const QPoint nearBottom(cursor.x(), canvas.bottom() - 8);
        editor.MoveTo(nearBottom, cursor);
        QTRY_VERIFY(bar->value() > start + 60);

        const QPoint middle(cursor.x(), canvas.center().y());
        QTest::mouseMove(editor.View(), middle);
        const int held = bar->value();
        QTest::qWait(200);
        QCOMPARE(bar->value(), held);
        // The box follows the mouse while the script moved under it: it
        // now lands among the pauses that were out of sight.
        const QString place = StatusText(editor);
        QVERIFY2(place.startsWith("after Pause"), qPrintable(place));

        QTest::mouseMove(editor.View(), QPoint(cursor.x(), canvas.top() + 5));
        QTRY_VERIFY(bar->value() < held);
        QTest::mouseMove(editor.View(), middle);
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, middle);
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(60));
        QVERIFY(dynamic_cast<CPauseTag&>(editor.At(0)).m_nPause != 1);
    }
};

QTEST_MAIN(CanvasFeedbackTest)
#include "test_canvas_feedback.moc"
