// The recovery copies that editors which did not close left behind,
// offered at start in one dialog: Recover opens the copy as unsaved work on
// its file with a bar that says so, Discard removes it, Show Difference
// shows what it changes against the file; a running editor's copy is never
// offered.
#include <QDialogButtonBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "ManagerTestSupport.h"
#include "editing/Autosave.h"
#include "editing/ByteText.h"
#include "editing/RecoveryStore.h"
#include "model/ActionTags.h"
#include "model/KorvelDoc.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "ui/RestoredBar.h"
#include "ui/WorkGuard.h"
#include "xalo/DocumentFile.h"

namespace {

const char* const kDialogTitle = "Recover Unsaved Work";

const std::string kOnDisk =
    "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n<pause pause=\"100\"/>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
const std::string kUnsaved =
    "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n<pause pause=\"100\"/>\r\n"
    "<wait target=\"later\"/>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";

QString RecoveryFolder() { return PathFromBytes(CRecoveryStore::DefaultFolder()); }

// A copy as an editor that died leaves it: the text and the path of its
// file, and no lock that a living process holds.
void LeaveCopy(const QString& id, const std::string& original, const std::string& text)
{
    QDir().mkpath(RecoveryFolder());
    WriteBytes(RecoveryFolder() + id + ".xlo", text);
    WriteBytes(RecoveryFolder() + id + ".origin", original + "\r\n");
}

QStringList Rows(QTreeWidget* tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows << tree->topLevelItem(i)->text(0);
    return rows;
}

void ClickRow(QTreeWidget* tree, int row)
{
    const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The editor as it starts, with the dialogs' handlers set first.
struct CStartingEditor {
    CDrivingRunner runner;
    std::unique_ptr<CKorvelApp> app;

    void Start()
    {
        app = std::make_unique<CKorvelApp>(ProgramFolder(), &runner);
        if (!app->InitInstance({}))
            qFatal("the editor did not start");
        if (!QTest::qWaitForWindowExposed(app->MainFrame()))
            qFatal("the window is not shown");
    }
    int TimesShown(const QString& title) const
    {
        return static_cast<int>(std::count_if(runner.shown.begin(), runner.shown.end(),
                                              [&](const CShown& s) { return s.title == title; }));
    }
};

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    QTemporaryDir m_scripts;

    std::string ScriptPath(const char* name) const { return PathToBytes(m_scripts.filePath(name)); }

private slots:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
        UsePrivateSettings(m_home);
    }

    void init()
    {
        QDir(RecoveryFolder()).removeRecursively();
        WriteBytes(m_scripts.filePath("tale.xlo"), kOnDisk);
    }

    // No copies: no dialog.
    void nothingLeftBehindAsksNothing()
    {
        CStartingEditor editor;
        editor.Start();
        QCOMPARE(editor.TimesShown(kDialogTitle), 0);
    }

    // The copy opens as the script, modified, with its file's path, under
    // the bar; saving puts it into the file and takes the copy and the bar.
    void recoverOpensTheCopyAsUnsavedWork()
    {
        LeaveCopy("dead", ScriptPath("tale.xlo"), kUnsaved);
        CStartingEditor editor;
        editor.runner.handlers[kDialogTitle] = [this](QDialog& dialog) {
            auto* copies = Child<QTreeWidget>(dialog, "copies");
            QCOMPARE(Rows(copies), QStringList{QDir::toNativeSeparators(m_scripts.filePath("tale.xlo"))});
            QVERIFY(!copies->topLevelItem(0)->text(1).isEmpty());
            ClickRow(copies, 0);
            Click(Button(dialog, "recover"));
        };
        editor.Start();
        QCOMPARE(editor.TimesShown(kDialogTitle), 1);

        CEditorDocument& document = editor.app->EditorDocument();
        const auto& elements = document.Doc().m_root.m_elements;
        QCOMPARE(elements.size(), std::size_t{2});
        QCOMPARE(dynamic_cast<CWaitTag&>(*elements[1]).m_strTarget, std::string("later"));
        QCOMPARE(document.Path(), ScriptPath("tale.xlo"));
        QVERIFY(document.IsModified());
        QVERIFY(editor.app->MainFrame()->isWindowModified());
        CRestoredBar* bar = editor.app->WorkGuard()->RestoredBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(Child<QLabel>(*bar, "message")->text(), QString("Restored from a recovery copy. Save to keep it."));
        QCOMPARE(ReadBytes(m_scripts.filePath("tale.xlo")), kOnDisk);

        // The bar's own Save button saves as Ctrl+S would.
        Click(Button(*bar, "save"));
        QCOMPARE(ReadBytes(m_scripts.filePath("tale.xlo")), XaloText(document.Doc()));
        QVERIFY(!document.IsModified());
        QVERIFY(!bar->isVisible());
        QCOMPARE(QDir(RecoveryFolder()).entryList({"*.xlo", "*.origin"}, QDir::Files), QStringList());
    }

    // The recovered script is this editor's copy now: the next copy
    // replaces it, and a second editor starting meanwhile does not offer it.
    void aRecoveredCopyBelongsToTheEditorThatTookIt()
    {
        LeaveCopy("dead", ScriptPath("tale.xlo"), kUnsaved);
        CStartingEditor editor;
        editor.runner.handlers[kDialogTitle] = [](QDialog& dialog) { Click(Button(dialog, "recover")); };
        editor.Start();
        CAutosave& autosave = editor.app->WorkGuard()->Autosave();
        QCOMPARE(autosave.Store().OwnCopyPath(), PathToBytes(RecoveryFolder() + "dead.xlo"));

        CStartingEditor second;
        second.Start();
        QCOMPARE(second.TimesShown(kDialogTitle), 0);
    }

    // Discard takes the copy for good; the editor goes on with a new script.
    void discardRemovesTheCopy()
    {
        LeaveCopy("dead", ScriptPath("tale.xlo"), kUnsaved);
        CStartingEditor editor;
        editor.runner.handlers[kDialogTitle] = [](QDialog& dialog) { Click(Button(dialog, "discard")); };
        editor.Start();
        QVERIFY(!QFile::exists(RecoveryFolder() + "dead.xlo"));
        QVERIFY(!QFile::exists(RecoveryFolder() + "dead.origin"));
        QVERIFY(!editor.app->EditorDocument().IsModified());
        QVERIFY(editor.app->EditorDocument().Path().empty());
        QVERIFY(!editor.app->WorkGuard()->RestoredBar()->isVisible());
    }

    // Two copies, newest first; discarding one leaves the other offered,
    // and a copy left alone is offered again at the next start.
    void copiesLeftAloneAreOfferedAgain()
    {
        LeaveCopy("older", ScriptPath("tale.xlo"), kUnsaved);
        // A file's times can be set only while it is open.
        QFile older(RecoveryFolder() + "older.xlo");
        QVERIFY(older.open(QIODevice::ReadWrite));
        QVERIFY(older.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
        older.close();
        LeaveCopy("untitled", "", kUnsaved);
        CStartingEditor editor;
        editor.runner.handlers[kDialogTitle] = [this](QDialog& dialog) {
            auto* copies = Child<QTreeWidget>(dialog, "copies");
            QCOMPARE(Rows(copies), (QStringList{"Untitled", QDir::toNativeSeparators(m_scripts.filePath("tale.xlo"))}));
            ClickRow(copies, 0);
            QVERIFY(!Button(dialog, "difference")->isEnabled());
            Click(Button(dialog, "discard"));
            QCOMPARE(Rows(copies), QStringList{QDir::toNativeSeparators(m_scripts.filePath("tale.xlo"))});
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Close));
        };
        editor.Start();
        QVERIFY(!QFile::exists(RecoveryFolder() + "untitled.xlo"));
        editor.app.reset();

        CStartingEditor again;
        again.runner.handlers[kDialogTitle] = [this](QDialog& dialog) {
            QCOMPARE(Rows(Child<QTreeWidget>(dialog, "copies")),
                     QStringList{QDir::toNativeSeparators(m_scripts.filePath("tale.xlo"))});
        };
        again.Start();
        QCOMPARE(again.TimesShown(kDialogTitle), 1);
    }

    // Show Difference: the lines the copy changes against the file on the
    // disk, read-only, and the copy is still offered afterwards.
    void showDifferenceComparesWithTheFileOnDisk()
    {
        LeaveCopy("dead", ScriptPath("tale.xlo"), kUnsaved);
        CStartingEditor editor;
        QString shown;
        bool readOnly = false;
        editor.runner.handlers["Difference"] = [&](QDialog& dialog) {
            auto* text = Child<QPlainTextEdit>(dialog, "difference");
            shown = text->toPlainText();
            readOnly = text->isReadOnly();
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Close));
        };
        editor.runner.handlers[kDialogTitle] = [](QDialog& dialog) {
            Click(Button(dialog, "difference"));
            QCOMPARE(Rows(Child<QTreeWidget>(dialog, "copies")).size(), 1);
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Close));
        };
        editor.Start();
        QVERIFY(readOnly);
        QVERIFY2(shown.contains("\n <pause pause=\"100\"/>\n+<wait target=\"later\"/>\n </seq>\n"), qPrintable(shown));
        QVERIFY(shown.startsWith("--- " + m_scripts.filePath("tale.xlo") + "\n+++ recovery copy\n"));
        QVERIFY(QFile::exists(RecoveryFolder() + "dead.xlo"));
        QVERIFY(!editor.app->EditorDocument().IsModified());
    }

    // A copy whose editor still runs (its lock held by a living process,
    // here this one) is never offered, nor touched.
    void aRunningEditorsCopyIsNeverOffered()
    {
        CRecoveryStore running;
        QVERIFY(running.PrepareOwnCopy());
        WriteBytes(PathFromBytes(running.OwnCopyPath()), kUnsaved);
        WriteBytes(PathFromBytes(running.OwnOriginPath()), ScriptPath("tale.xlo") + "\r\n");
        CStartingEditor editor;
        editor.Start();
        QCOMPARE(editor.TimesShown(kDialogTitle), 0);
        QCOMPARE(ReadBytes(PathFromBytes(running.OwnCopyPath())), kUnsaved);
    }
};

KORVEL_EDITOR_TEST_MAIN(RecoveryTest)
#include "test_recovery.moc"
