// Each save from the editor keeps the previous version as NAME.xlo~ beside
// the script, made by copying: a linked script stays a link and its target
// gets the new content; a folder that takes no new files sends the copy to
// the data folder; the setting off keeps none; the command-line tool keeps
// none either.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

#include "CanvasTestSupport.h"
#include "editing/ByteText.h"

namespace {

// Removes the last box with the Delete key and saves with Ctrl+S.
void EditAndSave(CCanvasEditor& editor)
{
    editor.app.MainFrame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor.app.MainFrame()));
    const CTag& last = *editor.Main().m_elements.back();
    QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::NoModifier, editor.On(last));
    QTest::keyClick(editor.View(), Qt::Key_Delete);
    QVERIFY(editor.app.EditorDocument().IsModified());
    QTest::keyClick(editor.app.MainFrame(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!editor.app.EditorDocument().IsModified());
}

}  // namespace

class BackupsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    QString DataBackups() const { return m_home.path() + "/data/korvel/backups/"; }

private slots:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
        UsePrivateSettings(m_home);
    }

    void init() { QSettings(kSettingsOrganization, kSettingsApplication).clear(); }

    // The backup holds the file as it was before this save: the first save
    // keeps the original bytes, the second the first save's.
    void aSaveKeepsThePreviousVersionBesideTheScript()
    {
        CCanvasEditor editor;
        const QString script = editor.folder.filePath("canvas.xlo");
        EditAndSave(editor);
        QCOMPARE(ReadBytes(script + "~"), std::string(kCanvasScript));
        const std::string firstSave = ReadBytes(script);
        EditAndSave(editor);
        QCOMPARE(ReadBytes(script + "~"), firstSave);
        QCOMPARE(ReadBytes(script), editor.Text());
    }

    void aLinkedScriptStaysALink()
    {
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("real.xlo");
        WriteBytes(target, kCanvasScript);
        CCanvasEditor editor("");
        const QString link = editor.folder.filePath("linked.xlo");
        QVERIFY(QFile::link(target, link));
        QVERIFY(editor.app.OpenDocumentFile(link));
        EditAndSave(editor);

        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(target), editor.Text());
        QCOMPARE(ReadBytes(link + "~"), std::string(kCanvasScript));
        QVERIFY(!QFileInfo(link + "~").isSymLink());
        QVERIFY(!QFile::exists(target + "~"));
    }

    // A folder that takes no new files (permissions do not hold for root).
    void aReadOnlyFolderSendsTheBackupToTheDataFolder()
    {
        if (geteuid() == 0)
            QSKIP("folder permissions do not hold for root; the core's tests cover it as another user");
        CCanvasEditor editor;
        const QString script = editor.folder.filePath("canvas.xlo");
        QFile(editor.folder.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EditAndSave(editor);
        QFile(editor.folder.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        QVERIFY(!QFile::exists(script + "~"));
        QCOMPARE(ReadBytes(DataBackups() + "canvas.xlo~"), std::string(kCanvasScript));
    }

    // Switched off in Tools > Options: no backup.
    void theSettingOffKeepsNone()
    {
        CCanvasEditor editor;
        editor.runner.handlers["Options"] = [](QDialog& dialog) {
            Click(Button(dialog, "backups"));
            QVERIFY(!Child<QCheckBox>(dialog, "backups")->isChecked());
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok));
        };
        editor.app.MainFrame()->Action(ID_TOOLS_OPTIONS)->trigger();
        EditAndSave(editor);
        QVERIFY(!QFile::exists(editor.folder.filePath("canvas.xlo~")));
    }

    // korvel-cli format over an existing file replaces it and keeps nothing.
    void theCommandLineToolKeepsNone()
    {
        QTemporaryDir folder;
        const QString source = folder.filePath("source.xlo");
        const QString output = folder.filePath("output.xlo");
        WriteBytes(source, kCanvasScript);
        WriteBytes(output, "old output");
        QProcess cli;
        cli.start(QString(KORVEL_BIN_DIR) + "/korvel-cli", {"format", source, "-o", output, "--force"});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QVERIFY(ReadBytes(output) != "old output");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"output.xlo", "source.xlo"}));
    }
};

KORVEL_EDITOR_TEST_MAIN(BackupsTest)
#include "test_backups.moc"
