// The canvas's layout only reads the script, and asking it never paints:
// a hit test or a nearest insertion point after an edit lays the script out
// without a paint, and a script whose par branch has a scene of its own
// shows the par's stage from the moment it is opened. Mouse points and
// repaint areas go through the view's one transform.
#include <QPaintEvent>

#include "CanvasTestSupport.h"
#include "editing/commands/RemoveElementCommand.h"
#include "model/ScriptEdits.h"

namespace {

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
    int paints = 0;
    QRect lastArea;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastArea = static_cast<QPaintEvent*>(event)->rect();
        }
        return false;
    }
};

// The second branch of the par puts a2 on stage in front of p2 for its
// pause, as a file may write it.
const char* const kBranchWithItsOwnScene =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "<agent id=\"a2\" character=\"Robby\" system=\"Tovik\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n"
    "<par>\r\n<seq>\r\n<act agent=\"a1\" act=\"Wave\"/>\r\n</seq>\r\n"
    "<seq>\r\n<scene agents=\"a2\">\r\n<page ref=\"p2.html\">\r\n<pause pause=\"200\"/>\r\n"
    "</page>\r\n</scene>\r\n</seq>\r\n</par>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

}  // namespace

class CanvasLayoutTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // After an edit the old zones are gone; the hit test and the insertion
    // point search lay the new script out themselves, paint nothing, and
    // find what the next paint draws.
    void aHitTestAfterAnEditLaysOutWithoutPainting()
    {
        CCanvasEditor editor;
        const QPoint onMove = editor.On(editor.At(3));
        CTag& move = editor.At(3);
        CPaintCounter counter;
        editor.View()->installEventFilter(&counter);
        editor.app.EditorDocument().Push(new CRemoveElementCommand(editor.app.EditorDocument(), editor.Main(), 0));
        QCoreApplication::processEvents();
        editor.View()->ForgetLayout();
        const int paintsBefore = counter.paints;

        // The speak has gone: the move now stands one box higher.
        const CHitZone* zone = editor.View()->HitTestAt(onMove - QPoint(0, kBoxHeight));
        QVERIFY(zone);
        QCOMPARE(zone->m_pElement, &move);
        const auto top = editor.View()->NearestInsertPointTo(QPoint(20, 12));
        QVERIFY(top);
        QCOMPARE(top->m_point.m_pOwner, static_cast<CSeqTag*>(&editor.Main()));
        QCOMPARE(top->m_nPosition, 1);
        QCOMPARE(counter.paints, paintsBefore);

        editor.View()->RepaintNow();
        QCOMPARE(counter.paints, paintsBefore + 1);
        QCOMPARE(editor.On(move), onMove - QPoint(0, kBoxHeight));
        editor.View()->removeEventFilter(&counter);
    }

    // A band that follows the mouse repaints only around it: the area that
    // reaches the paint is where the band and the element it points at lie.
    void aBandRepaintsTheAreaAroundTheMouseOnly()
    {
        CCanvasEditor editor;
        editor.View()->SetMode(kModePage);
        const QPoint on = editor.On(editor.At(0));
        QTest::mouseMove(editor.View(), on);
        CPaintCounter counter;
        editor.View()->installEventFilter(&counter);
        QTest::mouseMove(editor.View(), on + QPoint(3, 1));
        editor.View()->removeEventFilter(&counter);
        QVERIFY(counter.paints >= 1);
        const QRect area = counter.lastArea;
        QVERIFY2(area.contains(on + QPoint(3, 1)), "the band's start is repainted");
        const CHitZone* zone = editor.View()->HitTestAt(on);
        QVERIFY(zone);
        QVERIFY2(area.contains(QPoint(zone->m_nLeft + 10, zone->m_nTop + 12)), "the band's end is repainted");
        QVERIFY2(area.width() < editor.View()->CanvasRect().width() / 2, "not the whole canvas");
    }

    // Opened without a view to paint it, the branch already shows the par's
    // stage, and the canvas then draws the stages as it finds them.
    void anOpenedBranchShowsTheParsStageBeforeAnyPaint()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("branch.xlo");
        WriteBytes(path, kBranchWithItsOwnScene);
        CEditorDocument document(ProgramFolder());
        const COpenReport report = document.Open(path.toStdString());
        QVERIFY2(report.IsEmpty(), report.m_strMessageBox.c_str());
        const auto& par = dynamic_cast<const CParTag&>(*document.Doc().m_root.m_elements.at(0));
        const CTag& pause = *par.m_branches.at(1)->m_elements.at(0);
        QCOMPARE(pause.m_pStageState->m_pPage, par.m_pStageState->m_pPage);
        QCOMPARE(pause.m_pStageState->m_agents, par.m_pStageState->m_agents);

        CCanvasEditor editor(kBranchWithItsOwnScene);
        const auto& shown = dynamic_cast<const CParTag&>(editor.At(0));
        const CTag& drawn = *shown.m_branches.at(1)->m_elements.at(0);
        QCOMPARE(drawn.m_pStageState->m_pPage, shown.m_pStageState->m_pPage);
        // No page marks inside the branch: the pause's box starts with the branch.
        const CHitZone* header = nullptr;
        for (const CHitZone& zone : editor.View()->Frame().m_zones.Zones()) {
            if (zone.m_pElement == &shown && !header)
                header = &zone;
        }
        QVERIFY(header);
        QCOMPARE(editor.On(drawn).y(), header->m_nTop + 5 + 12);
    }
};

KORVEL_EDITOR_TEST_MAIN(CanvasLayoutTest)
#include "test_canvas_layout.moc"
