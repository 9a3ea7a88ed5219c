// The editor's shell around the canvas, driven as an author drives it: the
// mode panel coming back after View > Information, removing a label that
// go-tos use, the information box following its element, the kind menu's
// pictures, Help without a browser, and opening a script while the panel
// has a page chosen.
#include <QMenu>
#include <QProcess>

#include "CanvasTestSupport.h"
#include "model/ScriptEdits.h"
#include "ui/ModeCursors.h"

namespace {

// What the information box shows.
QString Info(const CCanvasEditor& editor)
{
    return Child<QPlainTextEdit>(*editor.Panel(), "infoText")->toPlainText();
}

QString InfoOf(const CTag& element)
{
    return QString::fromStdString(element.GetInfo()).replace("\r\n", "\n");
}

// Puts the mouse over `element` as a person does, coming from elsewhere.
void HoverOver(const CCanvasEditor& editor, const CTag& element)
{
    QTest::mouseMove(editor.View(), QPoint(600, 650));
    QTest::mouseMove(editor.View(), editor.On(element));
}

// A point of the canvas far from every insertion point.
QPoint FarAway(const CCanvasEditor& editor)
{
    return QPoint(editor.View()->CanvasRect().right() - 40, editor.View()->CanvasRect().bottom() - 40);
}

// A key pressed on the canvas; the window is active again after a dialog,
// as it is for a person, so that shortcuts reach their commands.
void PressKey(const CCanvasEditor& editor, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    editor.app.MainFrame()->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.app.MainFrame()))
        qFatal("the window is not active");
    editor.View()->setFocus();
    QTest::keyClick(editor.View(), key, modifiers);
}

QStringList Questions(const CCanvasEditor& editor)
{
    QStringList asked;
    for (const CShown& shown : editor.runner.shown) {
        if (shown.kind == "ask")
            asked << shown.text;
    }
    return asked;
}

// Whether `picture` stands somewhere inside `area` of `image` pixel for
// pixel: every opaque pixel of the picture as the image's there, but for
// the rounding of blending (a scaled picture is far off).
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6;
}

bool HoldsUnscaled(const QImage& image, const QRect& area, const QImage& picture)
{
    const QImage ink = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage canvas = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> opaque;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) == 255)
                opaque.push_back(QPoint(x, y));
        }
    }
    if (opaque.size() < 100)
        qFatal("the picture has hardly any opaque pixels");
    for (int top = area.top(); top + ink.height() <= area.bottom() + 1; ++top) {
        for (int left = area.left(); left + ink.width() <= area.right() + 1; ++left) {
            const bool match = std::all_of(opaque.begin(), opaque.end(), [&](QPoint p) {
                return Near(canvas.pixel(left + p.x(), top + p.y()), ink.pixel(p));
            });
            if (match)
                return true;
        }
    }
    return false;
}

// Points PATH of this test process at a folder of its own for a while; the
// browser and desktop variables are put aside meanwhile.
class CScopedPath {
public:
    explicit CScopedPath(const QString& folder)
    {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"})
            m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("PATH", QFile::encodeName(folder));
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~CScopedPath()
    {
        for (const auto& [name, value, set] : m_saved) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }
    CScopedPath(const CScopedPath&) = delete;
    CScopedPath& operator=(const CScopedPath&) = delete;

private:
    struct CSaved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<CSaved> m_saved;
};

void WriteProgram(const QString& path, const std::string& script)
{
    WriteBytes(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A script whose go-to names a label it never defines: it opens with a
// message, so the opening shows the Error dialog.
const char* const kScriptWithMessages =
    "<xalo>\r\n<head>\r\n"
    "<agent id=\"b1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"b1\">\r\n<page ref=\"other.html\">\r\n"
    "<goto to=\"nowhere\"/>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

}  // namespace

class ShellFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // A panel made again starts with no agent and no page, so Action cannot
    // be chosen for the speak it shows, and a click on the canvas inserts
    // nothing; with the panel
    // hidden, no mode that needs its choices does anything.
    void actionNeedsAnAgentAndAPageAfterThePanelComesBack()
    {
        CCanvasEditor editor;
        QAction* information = editor.app.MainFrame()->Action(ID_VIEW_INFORMATION);
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());
        information->trigger();
        information->trigger();
        QVERIFY(!editor.Panel()->CurrentAgent());
        QVERIFY(!editor.Panel()->CurrentPage());
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());
        QVERIFY(!editor.ModeButton("agentButton")->isEnabled());
        QVERIFY(!editor.ModeButton("pageButton")->isEnabled());
        editor.ChooseMode("actionButton");
        QCOMPARE(editor.View()->Mode(), kModeArrow);
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        QCOMPARE(editor.runner.Trace(), QStringList());

        // An agent alone is not enough; with a page as well Action works.
        editor.ChooseAgent(editor.Doc().m_agents.at(0).get());
        QVERIFY(!editor.ModeButton("actionButton")->isEnabled());
        editor.ChoosePage(editor.Doc().m_pages.at(0).get());
        QVERIFY(editor.ModeButton("actionButton")->isEnabled());
        editor.ChooseMode("actionButton");
        QCOMPARE(editor.View()->Mode(), kModeAction);

        // Hidden, the panel takes its choices along: a click in Action
        // mode opens nothing and inserts nothing, whatever the mode was.
        information->trigger();
        editor.View()->SetMode(kModeAction);
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        editor.View()->SetMode(kModePage);
        editor.ClickAt(editor.On(editor.At(0)));
        QCOMPARE(editor.runner.Trace(), QStringList());
        QCOMPARE(editor.Stack()->count(), 0);
    }

    // A label that go-tos use goes only after a question; Yes removes it in
    // one undo step and its go-tos stay, marked in error; No changes nothing.
    void removingALabelThatGoTosUseAsksFirst_data()
    {
        QTest::addColumn<bool>("byDrop");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Delete, No") << false << false;
        QTest::newRow("Delete, Yes") << false << true;
        QTest::newRow("dropped far away, No") << true << false;
        QTest::newRow("dropped far away, Yes") << true << true;
    }
    void removingALabelThatGoTosUseAsksFirst()
    {
        QFETCH(bool, byDrop);
        QFETCH(bool, yes);
        CCanvasEditor editor;
        const std::string before = editor.Text();
        CTag& label = editor.At(1);
        auto& jump = dynamic_cast<CGotoTag&>(editor.At(4));
        editor.runner.askAnswers = {yes ? QMessageBox::Yes : QMessageBox::No};
        if (byDrop) {
            editor.DropAt(editor.StartDrag(label), FarAway(editor));
        } else {
            editor.ClickAt(editor.On(label));
            PressKey(editor, Qt::Key_Delete);
        }
        QCOMPARE(Questions(editor), QStringList{"\"start\" is the label of 1 go-to(s). Remove it? "
                                                "The go-tos stay and are marked in error."});
        QVERIFY(editor.runner.shown.back().parentVisible);
        if (!yes) {
            QCOMPARE(editor.Text(), before);
            QCOMPARE(editor.Stack()->count(), 0);
            QCOMPARE(&editor.At(1), &label);
            QVERIFY(!editor.app.EditorDocument().IsModified());
            return;
        }
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(4));
        QCOMPARE(&editor.At(3), static_cast<CTag*>(&jump));
        QVERIFY(HasMissingLabel(jump));
        PressKey(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Text(), before);
        QVERIFY(!HasMissingLabel(jump));
    }

    // Elements that hold no label in use, and labels no go-to uses, go
    // without a question.
    void removingWhatNoGoToUsesAsksNothing()
    {
        CCanvasEditor editor;
        CTag& label = editor.At(1);
        editor.ClickAt(editor.On(editor.At(4)));
        PressKey(editor, Qt::Key_Delete);
        editor.DropAt(editor.StartDrag(label), FarAway(editor));
        editor.DropAt(editor.StartDrag(editor.At(0)), FarAway(editor));
        QCOMPARE(Questions(editor), QStringList());
        QCOMPARE(editor.Stack()->count(), 3);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(2));
    }

    // The box shows the element last under the mouse for as long as that
    // element is in the script, with its text as it is now.
    void theInformationBoxFollowsItsElement()
    {
        CCanvasEditor editor;
        CTag& label = editor.At(1);
        HoverOver(editor, label);
        QCOMPARE(Info(editor), QString("LABEL: start"));

        editor.OnDialog("Label Settings", [](QDialog& dialog) { Retype(Edit(dialog, "labelEdit"), "again"); });
        editor.DoubleClickAt(editor.On(label));
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(Info(editor), QString("LABEL: again"));
        PressKey(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Info(editor), QString("LABEL: start"));

        // Removed with Delete, by a drop far away, or by undoing its
        // insertion: the box empties.
        editor.runner.askAnswers = {QMessageBox::Yes};
        editor.ClickAt(editor.On(label));
        PressKey(editor, Qt::Key_Delete);
        QCOMPARE(Info(editor), QString());
        PressKey(editor, Qt::Key_Z, Qt::ControlModifier);
        CTag& speak = editor.At(0);
        HoverOver(editor, speak);
        QCOMPARE(Info(editor), InfoOf(speak));
        editor.DropAt(editor.StartDrag(speak), FarAway(editor));
        QCOMPARE(Info(editor), QString());

        PressKey(editor, Qt::Key_Z, Qt::ControlModifier);
        HoverOver(editor, editor.At(3));
        QCOMPARE(Info(editor), InfoOf(editor.At(3)));
        editor.ChooseKind(ActionKind::Pause);
        editor.ChooseMode("actionButton");
        editor.OnDialog("Pause Settings", [](QDialog& dialog) { Retype(Edit(dialog, "pauseEdit"), "70"); });
        editor.InsertAt(editor.PointOf(editor.Main(), 6));
        editor.ChooseMode("arrowButton");
        HoverOver(editor, editor.At(5));
        QCOMPARE(Info(editor), QString("PAUSE TAG\n  FOR: 70 ms"));
        PressKey(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t(5));
        QCOMPARE(Info(editor), QString());

        // Closing the script or opening another empties it too.
        HoverOver(editor, editor.At(3));
        QVERIFY(!Info(editor).isEmpty());
        editor.runner.saveAnswers = {CDialogRunner::SaveChoice::Discard};
        PressKey(editor, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(editor.Main().m_elements.empty());
        QCOMPARE(Info(editor), QString());

        const QString other = editor.folder.filePath("other.xlo");
        WriteBytes(other, kCanvasScript);
        editor.runner.fileAnswers = {other};
        PressKey(editor, Qt::Key_O, Qt::ControlModifier);
        HoverOver(editor, editor.At(1));
        QCOMPARE(Info(editor), QString("LABEL: start"));
        editor.runner.fileAnswers = {other};
        PressKey(editor, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor.app.EditorDocument().Path(), QFileInfo(other).absoluteFilePath().toStdString());
        QCOMPARE(Info(editor), QString());
    }

    // The List menu shows each kind's picture as the panel does, not
    // shrunk into a square.
    void theKindMenuShowsThePicturesAtTheirSize()
    {
        CCanvasEditor editor;
        Click(Button(*editor.Panel(), "actionListButton"));
        QMenu* menu = editor.Panel()->findChild<QMenu*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QImage shown = menu->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        QCOMPARE(menu->actions().size(), int(kActionKindRing.size()));
        for (std::size_t i = 0; i < kActionKindRing.size(); ++i) {
            QAction* action = menu->actions().at(int(i));
            const QRect rect = menu->actionGeometry(action);
            const QRect area(rect.topLeft() * ratio, rect.size() * ratio);
            const QImage picture = ActionKindPicture(kActionKindRing[i], ratio).toImage();
            QVERIFY2(HoldsUnscaled(shown, area, picture), qPrintable(action->text()));
        }
        menu->hide();
    }

    // F1 always leads somewhere: the guide in a browser, or a message that
    // says where the guide is when no browser could be started.
    void helpWithoutABrowserSaysWhereTheGuideIs_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("starts");
        QTest::newRow("no opener at all") << QString() << false;
        QTest::newRow("an opener that finds no browser") << QString("exit 3") << false;
        QTest::newRow("a browser that refuses to run") << QString("exit 1") << false;
        QTest::newRow("a browser that starts") << QString("exit 0") << true;
    }
    void helpWithoutABrowserSaysWhereTheGuideIs()
    {
        QFETCH(QString, opener);
        QFETCH(bool, starts);
        QTemporaryDir bin;
        const QString opened = bin.filePath("opened");
        if (!opener.isEmpty()) {
            WriteProgram(bin.filePath("xdg-open"),
                         "#!/bin/sh\necho \"$1\" > '" + opened.toStdString() + "'\n" + opener.toStdString() + "\n");
        }
        const CScopedPath path(bin.path());
        CCanvasEditor editor;
        editor.app.MainFrame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor.app.MainFrame()));
        QTest::keyClick(editor.app.MainFrame(), Qt::Key_F1);
        QTRY_VERIFY(editor.app.findChildren<QProcess*>().isEmpty());

        const QString guide = QString::fromStdString(ProgramFolder()) + "user-guide.html";
        if (!opener.isEmpty())
            QCOMPARE(QString::fromStdString(ReadBytes(opened)).trimmed(), guide);
        if (starts) {
            QCOMPARE(editor.Messages(), QStringList());
        } else {
            QTRY_COMPARE(editor.Messages(),
                         QStringList{"Korvel: No web browser could be started to show the user guide. "
                                     "It is at: " + QDir::toNativeSeparators(guide)});
        }
    }

    // The opening frees the old script only once the panel, the canvas
    // and the undo steps have let go of it: the Error dialog of the new
    // script shows over a canvas that paints the new one.
    void openingAScriptWhileAPageIsChosenLetsGoOfTheOldOne()
    {
        CCanvasEditor editor;
        editor.ChoosePage(editor.Doc().m_pages.at(1).get());
        editor.ChooseMode("pageButton");
        editor.ClickAt(editor.On(editor.At(0)));
        QCOMPARE(editor.Stack()->count(), 1);
        // The band points from the mouse at the element under it, drawn
        // with the page's pen; the new script's first element comes there.
        HoverOver(editor, editor.At(0));
        QVERIFY(editor.View()->HoldsCapture());

        const QString other = editor.folder.filePath("other.xlo");
        WriteBytes(other, kScriptWithMessages);
        int undoSteps = -1;
        bool pageFromTheNewScript = false;
        editor.runner.handlers["Error"] = [&](QDialog&) {
            undoSteps = editor.Stack()->count();
            const CBackgroundPage* page = editor.Panel()->CurrentPage();
            pageFromTheNewScript = !page || page == editor.Doc().m_pages.front().get();
            editor.View()->repaint();
        };
        editor.runner.saveAnswers = {CDialogRunner::SaveChoice::Discard};
        editor.runner.fileAnswers = {other};
        PressKey(editor, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor.runner.Trace().last(), QString("dialog:Error"));
        QCOMPARE(undoSteps, 0);
        QVERIFY(pageFromTheNewScript);
        QCOMPARE(editor.Panel()->CurrentPage(), editor.Doc().m_pages.front().get());
        QCOMPARE(editor.Panel()->CurrentAgent(), editor.Doc().m_agents.front().get());
        QVERIFY(!editor.View()->SelectedElement());
        QCOMPARE(Info(editor), QString());
        HoverOver(editor, editor.At(0));
        QCOMPARE(Info(editor), QString("GOTO: nowhere"));
    }
};

KORVEL_EDITOR_TEST_MAIN(ShellFaultsTest)
#include "test_shell_faults.moc"
