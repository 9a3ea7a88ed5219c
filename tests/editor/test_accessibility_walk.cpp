// What a screen reader meets: every control that takes the keyboard focus,
// in the main window and in every dialog the editor opens, has a name to
// announce.
#include <QAccessible>
#include <QDialog>
#include <QtTest>

#include "CanvasTestSupport.h"
#include "model/RegistryEdits.h"

namespace {

QString Describe(QAccessibleInterface& control)
{
    QObject* object = control.object();
    const QString type = object ? object->metaObject()->className() : QString("item");
    const QString name = object && !object->objectName().isEmpty() ? " '" + object->objectName() + "'" : QString();
    return type + name;
}

// Depth first through the accessibility tree; a focusable control that is
// shown and has no name is reported.
void CollectUnnamed(QAccessibleInterface* node, const QString& where, QStringList& unnamed, int depth = 0)
{
    if (!node || depth > 40)
        return;
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << where + ": " + Describe(*node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), where, unnamed, depth + 1);
}

QStringList UnnamedControls(QWidget& root, const QString& where)
{
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(&root), where, unnamed);
    return unnamed;
}

// Shows each dialog the editor opens, walks it, and closes it unchanged.
class CWalkingRunner : public CScriptedRunner {
public:
    QStringList unnamed;
    QStringList walked;

    int Exec(QDialog& dialog) override
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not exposed");
        walked << dialog.windowTitle();
        unnamed << UnnamedControls(dialog, dialog.windowTitle());
        dialog.hide();
        return QDialog::Rejected;
    }
};

}  // namespace

class AccessibilityWalkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void theMainWindowNamesEveryControl()
    {
        CCanvasEditor editor;
        QTest::keyClick(editor.app.MainFrame(), Qt::Key_F, Qt::ControlModifier);   // the find bar too
        const QStringList unnamed = UnnamedControls(*editor.app.MainFrame(), "main window");
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    }

    // Each box's settings dialog, opened by a double click, and the
    // dialogs of the menus.
    void everyDialogNamesEveryControl()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("tour.xlo");
        QFile::copy(QString(KORVEL_SOURCE_DIR) + "/examples/guide-tour/guide-tour.xlo", path);
        CWalkingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(path));
        app.MainFrame()->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(app.MainFrame()));
        CKorvelView& view = *app.CanvasView();

        // One box of each kind (what a speak holds is drawn inside its box).
        view.RepaintNow();
        std::map<std::string, CTag*> kinds;
        ForEachElement(app.Document().m_root, [&](CTag& element) {
            if (!view.BoxRectOf(element).isNull())
                kinds.emplace(element.m_strName, &element);
        });
        for (const auto& [kind, element] : kinds) {
            view.SelectAndReveal(*element);
            view.RepaintNow();
            const QRect shown = view.BoxRectOf(*element);
            const QPoint on = shown.topLeft() + QPoint(50, std::min(12, shown.height() / 2));
            QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, on);
        }
        for (int command : {ID_AGENT_MANAGER, ID_BACKGROUND_MANAGER, ID_SPOT_MANAGER, ID_APP_ABOUT, ID_TOOLS_OPTIONS})
            app.MainFrame()->Action(command)->trigger();
        QTest::keyClick(&view, Qt::Key_Insert);   // Add New Action
        for (const char* title : {"Act Settings", "Consult Settings", "Emotion Settings", "Execute Settings",
                                  "Go to Settings", "Label Settings", "Move Settings", "Par Settings",
                                  "Pause Settings", "Speak Settings", "Think Settings", "Wait Settings",
                                  "Agent List", "Background Page List", "Spot Manager", "About Korvel",
                                  "Add New Action"})
            QVERIFY2(runner.walked.contains(title), qPrintable(QString(title) + " was not walked: " +
                                                               runner.walked.join(", ")));
        QVERIFY2(runner.unnamed.isEmpty(), qPrintable(runner.unnamed.join('\n')));
    }

private:
    QTemporaryDir m_settings;
};

KORVEL_EDITOR_TEST_MAIN(AccessibilityWalkTest)
#include "test_accessibility_walk.moc"
