// File > Export Picture... as an author uses it: the whole script, not only
// the part in view, written as PNG or SVG at the canvas's zoom and with its
// box contents; a PNG too long for the format, a name of another kind and
// a file that cannot be written are refused with a message.
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include "CanvasTestSupport.h"
#include "canvas/ScriptPicture.h"
#include "model/BoxWidth.h"

namespace {

// Clicks the menu `title` of the main window, then its command `id`.
void ClickMenuCommand(CCanvasEditor& editor, const QString& title, int id)
{
    QMenuBar* bar = editor.app.MainFrame()->menuBar();
    QAction* menu = nullptr;
    for (QAction* action : bar->actions())
        menu = action->text() == title ? action : menu;
    QVERIFY(menu);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu).center());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QAction* command = editor.app.MainFrame()->Action(id);
    QVERIFY(popup->actions().contains(command));
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(command).center());
    QVERIFY(!QApplication::activePopupWidget());
}

void ExportTo(CCanvasEditor& editor, const QString& path)
{
    editor.runner.fileAnswers.push_back(path);
    ClickMenuCommand(editor, "&File", ID_FILE_EXPORT_PICTURE);
}

// The picture's size in canvas pixels, as the core lays the script out.
QSize PictureSize(CCanvasEditor& editor, bool contents)
{
    const CScriptPicture picture(editor.Main(), CLayoutOptions{BoxWidth(), contents});
    return QSize(picture.Width(), picture.Height());
}

QSize Scaled(QSize size, double scale)
{
    return QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)));
}

// `count` pauses on one page: 30 pixels each.
std::string PauseScript(int count)
{
    std::string script = "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n<page ref=\"p1.html\">\r\n";
    for (int i = 0; i < count; ++i)
        script += "<pause pause=\"" + std::to_string(i + 1) + "\"/>\r\n";
    return script + "</page>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
}

QStringList Messages(const CCanvasEditor& editor)
{
    QStringList texts;
    for (const CShown& shown : editor.runner.shown) {
        if (shown.kind == "message")
            texts << shown.text;
    }
    return texts;
}

}  // namespace

class ExportPictureTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void thePictureShowsTheWholeScriptAtTheZoomAndWithTheContents()
    {
        const std::string script = PauseScript(60);
        CCanvasEditor editor(script.c_str());
        CKorvelView& view = *editor.View();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
        // Scrolled to the end and zoomed out a step: the picture still
        // starts at the script's start and ends at its end.
        QTest::keyClick(&view, Qt::Key_End);
        QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view.ZoomPercent(), 75);
        const int originY = editor.Main().m_nOriginY;
        QVERIFY(originY < 0);

        editor.runner.shown.clear();
        ExportTo(editor, editor.folder.filePath("flow"));
        QCOMPARE(editor.runner.Trace(), QStringList{"save:PNG image (*.png);;SVG picture (*.svg)"});
        QCOMPARE(editor.runner.shown.front().text, editor.folder.filePath("canvas.png"));
        QCOMPARE(Messages(editor), QStringList());
        // A name without an extension is a PNG.
        const QImage png(editor.folder.filePath("flow.png"));
        QVERIFY(!png.isNull());
        const QSize plain = PictureSize(editor, false);
        QVERIFY(plain.height() > 60 * kBoxHeight);
        QCOMPARE(png.size(), Scaled(plain, 0.75));
        // The last box is drawn near the bottom, the start mark at the top.
        const auto inked = [&png](int top, int bottom) {
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < png.width(); ++x)
                    if (png.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        QVERIFY(inked(0, 20));
        QVERIFY(inked(png.height() - 40, png.height() - 5));
        QVERIFY(!inked(png.height() - 3, png.height()));
        // The view stays where the author left it.
        QCOMPARE(editor.Main().m_nOriginY, originY);

        // With the box contents shown, as SVG: wider, and the pauses' lengths are there.
        ClickMenuCommand(editor, "&View", ID_VIEW_BOX_CONTENTS);
        QVERIFY(view.BoxContents());
        ExportTo(editor, editor.folder.filePath("flow.SVG"));
        QCOMPARE(Messages(editor), QStringList());
        const std::string svg = ReadBytes(editor.folder.filePath("flow.SVG"));
        const QSize wide = PictureSize(editor, true);
        QCOMPARE(wide.width(), plain.width() + CLayoutOptions::kContentsWidth);
        const QSize shown = Scaled(wide, 0.75);
        const std::string size = "width=\"" + std::to_string(shown.width()) + "\" height=\"" +
                                 std::to_string(shown.height()) + "\" viewBox=\"0 0 " +
                                 std::to_string(wide.width()) + " " + std::to_string(wide.height()) + "\"";
        QVERIFY2(svg.find(size) != std::string::npos, svg.substr(0, 300).c_str());
        QVERIFY(svg.find(">1 ms</text>") != std::string::npos);
        QVERIFY(svg.find(">60 ms</text>") != std::string::npos);
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    void belowHalfSizeThePictureLeavesTheTextsOutAsTheCanvasDoes()
    {
        CCanvasEditor editor;
        CKorvelView& view = *editor.View();
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
        ExportTo(editor, editor.folder.filePath("full.svg"));
        QVERIFY(ReadBytes(editor.folder.filePath("full.svg")).find(">Speak</text>") != std::string::npos);
        while (view.ZoomPercent() >= kSmallestZoomWithTexts)
            QTest::keyClick(&view, Qt::Key_Minus, Qt::ControlModifier);
        ExportTo(editor, editor.folder.filePath("small.svg"));
        const std::string small = ReadBytes(editor.folder.filePath("small.svg"));
        QVERIFY(!small.empty());
        QVERIFY(small.find("<text") == std::string::npos);
        QVERIFY(small.find("<rect x=") != std::string::npos);
        QTest::keyClick(&view, Qt::Key_0, Qt::ControlModifier);
    }

    void whatCannotBeWrittenIsRefusedWithTheReason()
    {
        // 1,100 boxes: over 32,767 pixels high.
        const std::string script = PauseScript(1100);
        CCanvasEditor editor(script.c_str());
        editor.View()->setFocus();
        QTest::keyClick(editor.View(), Qt::Key_0, Qt::ControlModifier);
        const QDir folder(editor.folder.path());
        const QStringList before = folder.entryList(QDir::Files);

        const struct {
            QString name;
            QString message;
        } refused[] = {
            {"long.png", RasterTooLargeMessage()},
            {"long.jpg", "Pictures are written as PNG or SVG: end the file name in .png or .svg."},
            {"", ""},   // the dialog cancelled
        };
        for (const auto& each : refused) {
            editor.runner.shown.clear();
            ExportTo(editor, each.name.isEmpty() ? QString() : editor.folder.filePath(each.name));
            QCOMPARE(Messages(editor), each.message.isEmpty() ? QStringList() : QStringList{each.message});
            QCOMPARE(folder.entryList(QDir::Files), before);
        }

        // The same script as SVG has no such limit.
        editor.runner.shown.clear();
        ExportTo(editor, editor.folder.filePath("long.svg"));
        QCOMPARE(Messages(editor), QStringList());
        QVERIFY(ReadBytes(editor.folder.filePath("long.svg")).find("</svg>") != std::string::npos);

        // A folder that is not there: the file error, as saving shows it.
        editor.runner.shown.clear();
        ExportTo(editor, editor.folder.filePath("gone/long.svg"));
        const QStringList messages = Messages(editor);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains("gone"), qPrintable(messages.front()));
    }
};

KORVEL_EDITOR_TEST_MAIN(ExportPictureTest)
#include "test_export_picture.moc"
