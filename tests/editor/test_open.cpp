// Opening scripts from the editor: the reports of an opening, shown as a
// message box and the Error dialog, and files that cannot be opened.
#include <atomic>
#include <cstdlib>
#include <new>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "textio/FileError.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"

// While armed, every allocation of a megabyte or more fails, as it would
// with the memory used up; small ones go on, so the editor can still speak.
static std::atomic<bool> g_bLargeAllocationsFail{false};

// Replaces the global operator new for the whole test program, and the default new[] forwards to
// it as well. Memory taken straight from malloc is not affected.
void* operator new(std::size_t size)
{
    // The limit is 1u << 20, or 1048576 bytes: while armed, a request of exactly that size fails
    // and one byte less goes through.
    if (g_bLargeAllocationsFail && size >= (1u << 20))
        throw std::bad_alloc();
    // new must return a non-null pointer even for a size of zero, while malloc(0) may return null,
    // so at least one byte is requested.
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

// Blocks come from malloc above, so both forms of delete must hand them to free. The sized form is
// there because the compiler may call either one.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// An unknown attribute on a speak and a goto to a label that is never placed.
const char* const kFaultyScript =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"Guide\" character=\"Sage\" system=\"MSAgent\" x=\"1\" y=\"2\""
    " agreeableness=\"50\" activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <speak agent=\"Guide\" colour=\"red\">\r\n"
    "        Hello.\r\n"
    "      </speak>\r\n"
    "      <goto to=\"finale\"/>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>";

// A program folder whose structure definitions do not parse.
QString BrokenProgramFolder(const QString& folder)
{
    // Copies the text files of the real program folder and then spoils one, so the structure
    // definitions are the only thing that differs.
    const QDir source(KORVEL_BIN_DIR);
    for (const QString& name : source.entryList({"*.txt"}, QDir::Files))
        QFile::copy(source.filePath(name), folder + "/" + name);
    // Removed before it is written again, because QFile::copy carries the permissions over and a
    // read-only source would give a read-only copy.
    QFile::remove(folder + "/xalomaf.txt");
    // One opening parenthesis against two closing ones makes the line impossible to parse.
    WriteBytes(folder + "/xalomaf.txt", "xalo, (head, head)) .\r\n");
    return folder + "/";
}

}  // namespace

class OpenTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    // Shared by the tests, which write the scripts they need themselves and do not rely on an
    // earlier test having run. No test may create gone.xlo here, since one of them needs it to be
    // missing.
    QTemporaryDir m_files;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // What each opening shows, in order, is what the document reports: the
    // message box first, then the Error dialog with every line in its row.
    void reportsAreShownInOrder()
    {
        const QString faulty = m_files.filePath("faulty.xlo");
        WriteBytes(faulty, kFaultyScript);
        const QString clean = CopyExample("guide-tour", m_files.path());
        QTemporaryDir brokenFolder;
        const std::string broken = BrokenProgramFolder(brokenFolder.path()).toStdString();

        const struct {
            const char* name;
            QString script;
            std::string programFolder;
            QStringList trace;
        } cases[] = {
            {"clean script", clean, ProgramFolder(), {}},
            {"faulty script", faulty, ProgramFolder(), {"dialog:Error"}},
            {"broken structure definitions", faulty, broken, {"message:Korvel", "dialog:Error"}},
        };
        for (const auto& c : cases) {
            // Opens the same script with the same program folder directly, without a window. Its
            // report is the expected value, so the test checks that the editor passes everything
            // on, whatever the wording.
            CKorvelDoc reference;
            reference.m_strAppFolder = c.programFolder;
            const COpenReport expected = OpenDocument(reference, c.script.toStdString());

            CScriptedRunner runner;
            CKorvelApp app(c.programFolder, &runner);
            QVERIFY(app.InitInstance(QString()));
            runner.fileAnswers = {c.script};
            app.MainFrame()->Action(ID_FILE_OPEN)->trigger();
            // The Open action always records its file dialog first; with that entry gone, the
            // trace holds only the reports.
            runner.shown.erase(runner.shown.begin());   // the file dialog

            QVERIFY2(runner.Trace() == c.trace, qPrintable(c.name + (": " + runner.Trace().join(","))));
            // The trace has already fixed the number and kinds of entries, so whatever is not a
            // message here is the Error dialog. For the clean script the loop does not run.
            for (const CShown& shown : runner.shown) {
                if (shown.kind == "message") {
                    QCOMPARE(shown.text, QString::fromStdString(expected.m_strMessageBox));
                    QVERIFY(shown.text.endsWith('\n'));
                } else {
                    QStringList rows;
                    for (const std::string& line : expected.m_errorLines)
                        rows << QString::fromStdString(line);
                    QCOMPARE(shown.rows, rows);
                }
            }
            QCOMPARE(app.MainFrame()->windowTitle(),
                     QFileInfo(c.script).fileName() + "[*] - Korvel");
        }
    }

    void faultyScriptListsAttributeThenLabelProblems()
    {
        const QString faulty = m_files.filePath("faulty.xlo");
        WriteBytes(faulty, kFaultyScript);
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        QVERIFY(app.OpenDocumentFile(faulty));

        QCOMPARE(runner.Trace(), QStringList{"dialog:Error"});
        const QStringList rows = runner.shown[0].rows;
        // Heading, attribute problem and label problem make three rows at least, and the check
        // also keeps rows[1] within range. More rows may lie between, so the label is looked for
        // at the end.
        QVERIFY(rows.size() >= 3);
        QCOMPARE(rows.first(), QString("------ XALO ATTRIBUTE ERROR(S) ------"));
        QVERIFY(rows[1].startsWith("Unknown attribute for tag:"));
        QVERIFY(rows[1].contains("speak"));
        QCOMPARE(rows.last(), QString("Label \"finale\" used but not defined!"));
        // Problems never stop the opening.
        QCOMPARE(app.Document().m_agents.size(), size_t(1));
        QVERIFY(!app.Document().m_root.m_elements.empty());
    }

    void fileThatCannotBeOpenedKeepsTheOpenScript()
    {
        const QString script = CopyExample("guide-tour", m_files.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        const size_t agents = app.Document().m_agents.size();
        const QString missing = m_files.filePath("gone.xlo");

        QVERIFY(!app.OpenDocumentFile(missing));
        QCOMPARE(runner.Trace(), QStringList{"message:Korvel"});
        // The expected text is built from the same cause and path that the editor should report,
        // so a change of wording in CFileError does not break the test.
        QCOMPARE(runner.shown[0].text,
                 QString(CFileError(CFileError::Cause::FileNotFound, missing.toStdString()).what()));
        QCOMPARE(app.EditorDocument().Path(), script.toStdString());
        QCOMPARE(app.Document().m_agents.size(), agents);
        QCOMPARE(app.MainFrame()->windowTitle(), QString("guide-tour.xlo[*] - Korvel"));
        QVERIFY(!app.RecentFiles().contains(missing));
    }

    // Running out of memory while reading a script is reported, and the
    // open script stays as it was, in every view.
    void outOfMemoryKeepsTheOpenScript()
    {
        const QString script = CopyExample("guide-tour", m_files.path());
        const QString huge = m_files.filePath("huge.xlo");
        // The run of x is 4 << 20, or 4194304 bytes, four times the limit in operator new, so
        // holding it in one block from new fails while armed.
        WriteBytes(huge, "<xalo>\r\n" + std::string(4 << 20, 'x') + "\r\n</xalo>\r\n");
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        const std::string before = XaloText(app.Document());
        app.MainFrame()->Action(ID_TOGGLE_XALO)->trigger();

        // Armed for this one call only. The result is kept in a variable and checked after
        // disarming, because a failed QVERIFY returns at once and would leave the failure switched
        // on for the tests that follow.
        g_bLargeAllocationsFail = true;
        const bool opened = app.OpenDocumentFile(huge);
        g_bLargeAllocationsFail = false;

        QVERIFY(!opened);
        QCOMPARE(runner.Trace(), QStringList{"message:Korvel"});
        QVERIFY(runner.shown[0].text.contains("not enough memory"));
        QVERIFY(runner.shown[0].text.contains("huge.xlo"));
        QCOMPARE(app.EditorDocument().Path(), script.toStdString());
        QCOMPARE(XaloText(app.Document()), before);
        QCOMPARE(app.MainFrame()->windowTitle(), QString("guide-tour.xlo[*] - Korvel"));
        QVERIFY(!app.RecentFiles().contains(huge));
    }

    void cancelledFileDialogOpensNothing()
    {
        const QString script = CopyExample("guide-tour", m_files.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        // No file answer is queued, and the runner treats that as a cancelled dialog.
        app.MainFrame()->Action(ID_FILE_OPEN)->trigger();

        QCOMPARE(runner.Trace(), QStringList{"open:Korvel scripts (*.xlo);;All files (*)"});
        QCOMPARE(app.EditorDocument().Path(), script.toStdString());
    }

    // Open starts in the open script's folder, else in the last folder
    // opened from or saved to, across runs.
    void openStartsInTheScriptsFolderElseTheLastOne()
    {
        // Both folders are declared outside the inner block, so they still exist when the second
        // application starts.
        QTemporaryDir first, second;
        const QString script = CopyExample("guide-tour", first.path());
        {
            // The block ends the first application before the second is built, which stands for
            // closing the editor and starting it again.
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(script));
            app.MainFrame()->Action(ID_FILE_OPEN)->trigger();
            QCOMPARE(runner.shown.back().text, first.path());

            runner.fileAnswers = {second.filePath("copy.xlo")};
            QVERIFY(app.OnFileSaveAs());
            // New empties the path, so Open has no script's folder to start in and must fall back
            // on the one last saved to.
            app.MainFrame()->Action(ID_FILE_NEW)->trigger();
            app.MainFrame()->Action(ID_FILE_OPEN)->trigger();
            QCOMPARE(runner.shown.back().text, second.path());
        }
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        app.MainFrame()->Action(ID_FILE_OPEN)->trigger();
        QCOMPARE(runner.Trace(), QStringList{"open:Korvel scripts (*.xlo);;All files (*)"});
        // This application has opened and saved nothing, so the folder can only have come from
        // what the first one stored.
        QCOMPARE(runner.shown.back().text, second.path());
    }
};

KORVEL_EDITOR_TEST_MAIN(OpenTest)
#include "test_open.moc"
