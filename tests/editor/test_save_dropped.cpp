// What a file's reading could not keep, though it opened without a word:
// the first Ctrl+S over it asks why, as it does for a file that opened with
// errors, and the page list marks the pages that the file will not keep.
#include <QApplication>
#include <QFont>
#include <QMenu>

#include "CanvasTestSupport.h"

namespace {

using OverwriteChoice = CDialogRunner::OverwriteChoice;

const char* const kPageList = "Background Page List";

const char* const kUnreadText =
    "\"canvas.xlo\" holds text that is not part of the script. Saving replaces it with the "
    "script as it was read.";
const char* const kUndeclaredNames =
    "\"canvas.xlo\" names agents or spots that it does not declare. Saving replaces it with the "
    "script as it was read.";
const char* const kOpenedWithErrors =
    "\"canvas.xlo\" was opened with errors. Saving replaces it with the script as it was read.";

// A script of one agent "Bob" and one spot "door" around `element`.
std::string ScriptWith(const std::string& element)
{
    return "<xalo>\r\n<head>\r\n<spot id=\"door\" location=\"10,20\"/>\r\n"
           "<agent id=\"Bob\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
           "</head>\r\n<body>\r\n<seq>\r\n<scene agents=\"Bob\">\r\n<page ref=\"p1.html\">\r\n" +
           element + "</page>\r\n</scene>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
}

struct CDroppedFile {
    const char* name;
    std::string bytes;
    const char* question;
    bool opensWithMessages;
};

const std::vector<CDroppedFile>& DroppedFiles()
{
    static const std::vector<CDroppedFile> files = {
        {"plain text", "Dear Anna,\r\nthe script follows tomorrow.\r\n", kUnreadText, false},
        {"agent typo", ScriptWith("<speak agent=\"Bobb\">\r\nHello.\r\n</speak>\r\n"),
         kUndeclaredNames, false},
        {"spot typo", ScriptWith("<move agent=\"Bob\" spot=\"dor\"/>\r\n"), kUndeclaredNames, false},
        // The messages are what the question names then.
        {"typo and a message", ScriptWith("<act agent=\"Bobb\" act=\"Wave\" typo=\"1\"/>\r\n"),
         kOpenedWithErrors, true},
    };
    return files;
}

// The window takes the keys again once a dialog is gone.
void PressSave(CCanvasEditor& editor)
{
    editor.app.MainFrame()->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.app.MainFrame()))
        qFatal("the window is not active");
    QTest::keyClick(editor.app.MainFrame(), Qt::Key_S, Qt::ControlModifier);
}

// File > Save As... from the keyboard.
void PressSaveAs(CCanvasEditor& editor)
{
    QTest::keyClick(editor.app.MainFrame(), Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    if (!menu)
        qFatal("the File menu did not open");
    QTest::keyClick(menu, Qt::Key_A);
}

QString Path(CCanvasEditor& editor) { return editor.folder.filePath("canvas.xlo"); }

void OpenPageList(CCanvasEditor& editor, std::function<void(QListWidget&, QDialog&)> work)
{
    bool shown = false;
    editor.runner.handlers[kPageList] = [&](QDialog& pages) {
        shown = true;
        work(*List(pages, "pageList"), pages);
        Click(Button(pages, "okButton"));
    };
    editor.app.MainFrame()->Action(ID_BACKGROUND_MANAGER)->trigger();
    QVERIFY(shown);
}

// The rows of the list that are marked as not kept by the file.
QStringList MarkedRows(const QListWidget& list)
{
    QStringList marked;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem& item = *list.item(row);
        const bool italic = item.font().italic();
        const bool says = item.toolTip() == "Not saved until an element shows it.";
        if (italic != says)
            qFatal("row %d is marked by half", row);
        if (says)
            marked << item.text();
    }
    return marked;
}

}  // namespace

class SaveDroppedTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // Cancel keeps the file's bytes and asks again next time; Save writes
    // the script as it was read and keeps the original as NAME.bak.
    void firstCtrlSOverAFileThatDroppedSomethingAsks()
    {
        for (const CDroppedFile& file : DroppedFiles()) {
            for (const OverwriteChoice answer : {OverwriteChoice::Cancel, OverwriteChoice::Save}) {
                const QString label = QString(file.name) +
                                      (answer == OverwriteChoice::Save ? ", save" : ", cancel");
                CCanvasEditor editor(file.bytes.c_str());
                QVERIFY2(editor.runner.Trace().contains("dialog:Error") == file.opensWithMessages,
                         qPrintable(label + ": " + editor.runner.Trace().join(",")));
                editor.runner.shown.clear();
                const std::string asRead = editor.Text();
                QVERIFY2(asRead != file.bytes, qPrintable(label));

                editor.runner.overwriteAnswers = {answer};
                PressSave(editor);
                QVERIFY2(editor.runner.Trace() == QStringList{"ask-overwrite:"},
                         qPrintable(label + ": " + editor.runner.Trace().join(",")));
                QCOMPARE(editor.runner.shown[0].question, QString(file.question));

                const bool saved = answer == OverwriteChoice::Save;
                QVERIFY2(ReadBytes(Path(editor)) == (saved ? asRead : file.bytes), qPrintable(label));
                QVERIFY2(QFile::exists(Path(editor) + ".bak") == saved, qPrintable(label));
                if (saved)
                    QVERIFY2(ReadBytes(Path(editor) + ".bak") == file.bytes, qPrintable(label));

                // Once saved over, the file holds what the editor shows.
                editor.runner.shown.clear();
                editor.runner.overwriteAnswers = {OverwriteChoice::Cancel};
                PressSave(editor);
                QVERIFY2(editor.runner.Trace() == (saved ? QStringList{} : QStringList{"ask-overwrite:"}),
                         qPrintable(label + ": " + editor.runner.Trace().join(",")));
            }
        }
    }

    // Choosing the same file in Save As is a decision already made.
    void saveAsOntoTheSameFileDoesNotAsk()
    {
        for (const CDroppedFile& file : DroppedFiles()) {
            CCanvasEditor editor(file.bytes.c_str());
            editor.runner.shown.clear();
            const std::string asRead = editor.Text();
            editor.runner.fileAnswers = {Path(editor)};
            PressSaveAs(editor);
            QVERIFY2(editor.runner.Trace() == QStringList{"save:Korvel scripts (*.xlo);;All files (*)"},
                     qPrintable(QString(file.name) + ": " + editor.runner.Trace().join(",")));
            QVERIFY2(ReadBytes(Path(editor)) == asRead, file.name);
            QVERIFY2(!QFile::exists(Path(editor) + ".bak"), file.name);

            editor.runner.shown.clear();
            PressSave(editor);
            QVERIFY2(editor.runner.shown.empty(), file.name);
        }
    }

    // The file keeps a page only where an element shows it: the list marks
    // the others, and a marked page is gone once the script is saved and
    // opened again.
    void pagesThatNoElementShowsAreMarked()
    {
        CCanvasEditor editor;
        OpenPageList(editor, [&](QListWidget& list, QDialog& pages) {
            QCOMPARE(MarkedRows(list), QStringList{});
            for (const char* name : {"intro.html", "spare.html"}) {
                QTest::keyClicks(Edit(pages, "nameEdit"), name);
                QTest::keyClick(Edit(pages, "nameEdit"), Qt::Key_Return);
            }
            QCOMPARE(MarkedRows(list), (QStringList{"intro.html (0)", "spare.html (0)"}));
        });

        // Page mode gives the move the new page intro.html.
        CTag& move = editor.At(3);
        editor.ChoosePage(editor.Doc().m_pages.at(2).get());
        editor.ChooseMode("pageButton");
        editor.ClickAt(editor.On(move));
        QCOMPARE(move.m_pStageState->m_pPage->m_strRef, std::string("intro.html"));
        OpenPageList(editor, [&](QListWidget& list, QDialog&) {
            QCOMPARE(MarkedRows(list), QStringList{"spare.html (0)"});
        });

        PressSave(editor);
        QVERIFY(editor.app.OpenDocumentFile(Path(editor)));
        OpenPageList(editor, [&](QListWidget& list, QDialog&) {
            QCOMPARE(Rows(&list), (QStringList{"p1.html (0)", "intro.html (0)", "p2.html (0)"}));
            QCOMPARE(MarkedRows(list), QStringList{});
        });
    }
};

KORVEL_EDITOR_TEST_MAIN(SaveDroppedTest)
#include "test_save_dropped.moc"
