// The canvas as assistive technology reads it: a list of the script's
// boxes in reading order, each with its kind, content and place, and the
// selection's moves by the arrow keys announced.
#include <QAccessible>
#include <QtTest>
#include <algorithm>

#include "CanvasTestSupport.h"
#include "ui/CanvasAccessible.h"

namespace {

struct CAnnouncement {
    QAccessible::Event m_type;
    int m_nChild;
};

QList<CAnnouncement> g_announcements;

void Record(QAccessibleEvent* event)
{
    g_announcements.append({event->type(), event->child()});
}

}  // namespace

class CanvasAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UsePrivateSettings(m_settings);
        SetCanvasAnnouncer(Record);
    }
    void init() { g_announcements.clear(); }

    // Down each sequence, into a par's branches where the par stands.
    void boxesAreListedInReadingOrderWithKindContentAndPlace()
    {
        CCanvasEditor editor;
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(editor.View());
        QVERIFY(canvas);
        QCOMPARE(canvas->role(), QAccessible::List);
        QCOMPARE(canvas->text(QAccessible::Name), QString("Script canvas"));
        QCOMPARE(canvas->childCount(), 7);

        const struct {
            const char* name;
            const char* place;
        } expected[] = {
            {"Speak", "box 1 of 5 of the main sequence"},
            {"Label", "box 2 of 5 of the main sequence"},
            {"Par", "box 3 of 5 of the main sequence"},
            {"Act", "box 1 of 1 in branch 1 of 2 of the Par that is box 3 of 5 of the main sequence"},
            {"Pause", "box 1 of 1 in branch 2 of 2 of the Par that is box 3 of 5 of the main sequence"},
            {"Move", "box 4 of 5 of the main sequence"},
            {"Goto", "box 5 of 5 of the main sequence"},
        };
        for (int i = 0; i < canvas->childCount(); ++i) {
            QAccessibleInterface* box = canvas->child(i);
            QVERIFY(box && box->isValid());
            QCOMPARE(box->role(), QAccessible::ListItem);
            QCOMPARE(box->parent(), canvas);
            QCOMPARE(canvas->indexOfChild(box), i);
            QVERIFY2(box->text(QAccessible::Name).startsWith(expected[i].name),
                     qPrintable(box->text(QAccessible::Name)));
            QVERIFY2(box->text(QAccessible::Description).startsWith(QString(expected[i].place) + ". "),
                     qPrintable(box->text(QAccessible::Description)));
            // Where the box is on the screen finds the box again.
            const QRect rect = box->rect();
            QVERIFY(!rect.isEmpty());
            QCOMPARE(canvas->childAt(rect.center().x(), rect.top() + 5), box);
        }
        QVERIFY(canvas->child(0)->text(QAccessible::Name).contains("Hello."));
        QVERIFY(canvas->child(5)->text(QAccessible::Description).contains("a2"));
    }

    // A click selects, the arrow keys walk on, and each step is announced
    // with the box it reached.
    void theArrowKeysWalkTheBoxesAndEachStepIsAnnounced()
    {
        CCanvasEditor editor;
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(editor.View());
        QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::NoModifier, editor.On(editor.At(1)));
        editor.View()->setFocus();
        QTRY_VERIFY(editor.View()->hasFocus());
        QCOMPARE(canvas->focusChild(), canvas->child(1));
        QVERIFY(canvas->child(1)->state().selected);
        QVERIFY(canvas->child(1)->state().focused);

        g_announcements.clear();
        QTest::keyClick(editor.View(), Qt::Key_Down);    // the par
        QTest::keyClick(editor.View(), Qt::Key_Right);   // into its first branch: the act
        QTest::keyClick(editor.View(), Qt::Key_Right);   // the second branch: the pause
        QList<int> selected;
        QList<int> focused;
        for (const CAnnouncement& announcement : g_announcements) {
            if (announcement.m_type == QAccessible::Selection)
                selected << announcement.m_nChild;
            else if (announcement.m_type == QAccessible::Focus)
                focused << announcement.m_nChild;
        }
        QCOMPARE(selected, (QList<int>{2, 3, 4}));
        QCOMPARE(focused, (QList<int>{2, 3, 4}));
        QCOMPARE(canvas->focusChild(), canvas->child(4));
        QVERIFY(!canvas->child(1)->state().selected);
    }

    // After an edit the list is read again: the removed box is gone and the
    // places after it moved up.
    void anEditIsSeenAtOnce()
    {
        CCanvasEditor editor;
        QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(editor.View());
        QCOMPARE(canvas->childCount(), 7);
        QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::NoModifier, editor.On(editor.At(0)));
        g_announcements.clear();
        QTest::keyClick(editor.View(), Qt::Key_Delete);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        QCOMPARE(canvas->childCount(), 6);
        QVERIFY(std::any_of(g_announcements.begin(), g_announcements.end(), [](const CAnnouncement& each) {
            return each.m_type == QAccessible::ObjectReorder;
        }));
        QVERIFY(canvas->child(0)->text(QAccessible::Name).startsWith("Label"));
        QVERIFY(canvas->child(0)->text(QAccessible::Description).startsWith("box 1 of 4 of the main sequence"));
        QTest::keyClick(editor.View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(canvas->childCount(), 7);
        QVERIFY(canvas->child(0)->text(QAccessible::Name).startsWith("Speak"));
    }

private:
    QTemporaryDir m_settings;
};

KORVEL_EDITOR_TEST_MAIN(CanvasAccessibilityTest)
#include "test_canvas_accessibility.moc"
