// The recovery copy: written one interval after the first change, beside
// nothing of the author's, with the file it belongs to; removed when the
// script is saved or closed without saving; a drag in progress is written
// as if dropped back; Tools > Options sets the interval and the backups.
#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>

#include "CanvasTestSupport.h"
#include "editing/Autosave.h"
#include "editing/ByteText.h"
#include "editing/RecoveryStore.h"
#include "textio/TextFile.h"
#include "ui/WorkGuard.h"

using namespace std::chrono_literals;

namespace {

CAutosave& AutosaveOf(CCanvasEditor& editor) { return editor.app.WorkGuard()->Autosave(); }

std::string CopyPathOf(CCanvasEditor& editor) { return AutosaveOf(editor).Store().OwnCopyPath(); }

// Waits for the next copy to be on the disk.
bool CopyWritten(CCanvasEditor& editor)
{
    QSignalSpy written(&AutosaveOf(editor), &CAutosave::copyWritten);
    return written.wait(5000);
}

// Removes the selected first box with the Delete key.
void DeleteFirstBox(CCanvasEditor& editor)
{
    QTest::mouseClick(editor.View(), Qt::LeftButton, Qt::NoModifier, editor.On(editor.At(0)));
    QTest::keyClick(editor.View(), Qt::Key_Delete);
}

}  // namespace

class AutosaveTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
        UsePrivateSettings(m_home);
    }

    void init() { QSettings(kSettingsOrganization, kSettingsApplication).clear(); }

    // Nothing is written before the first change; the copy then holds the
    // script as a save would write it, with its file's path beside it, in
    // the data folder and not in the script's own folder.
    void theFirstChangeIsCopiedAfterTheInterval()
    {
        CCanvasEditor editor;
        AutosaveOf(editor).SetInterval(50ms);
        QVERIFY(!AutosaveOf(editor).IsPending());
        QTest::qWait(120);
        QVERIFY(!QFile::exists(PathFromBytes(CopyPathOf(editor))));

        DeleteFirstBox(editor);
        QVERIFY(editor.app.EditorDocument().IsModified());
        QVERIFY(AutosaveOf(editor).IsPending());
        QVERIFY(CopyWritten(editor));

        const QString copy = PathFromBytes(CopyPathOf(editor));
        QVERIFY(copy.startsWith(m_home.path() + "/data/korvel/recovery/"));
        QCOMPARE(ReadBytes(copy), editor.Text());
        const std::string script = PathToBytes(editor.folder.filePath("canvas.xlo"));
        QCOMPARE(CRecoveryStore::ReadOrigin(AutosaveOf(editor).Store().OwnOriginPath()), script);
        QCOMPARE(QDir(editor.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"canvas.xlo"});
        QCOMPARE(ReadBytes(editor.folder.filePath("canvas.xlo")), std::string(kCanvasScript));
    }

    void anUntitledScriptIsCopiedWithoutAPath()
    {
        CCanvasEditor editor("");
        AutosaveOf(editor).SetInterval(20ms);
        AddSpot(editor.app.EditorDocument(), "door", 10, 20);
        QVERIFY(CopyWritten(editor));
        QCOMPARE(ReadBytes(PathFromBytes(CopyPathOf(editor))), editor.Text());
        QCOMPARE(CRecoveryStore::ReadOrigin(AutosaveOf(editor).Store().OwnOriginPath()), std::string());
    }

    // Whatever leaves the script without unsaved changes takes its copy.
    void theCopyGoesWithTheUnsavedChanges_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a save") << "save";
        QTest::newRow("undo back to the file") << "undo";
        QTest::newRow("closing without saving") << "close";
        QTest::newRow("a new script without saving") << "new";
    }
    void theCopyGoesWithTheUnsavedChanges()
    {
        QFETCH(QString, how);
        CCanvasEditor editor;
        AutosaveOf(editor).SetInterval(20ms);
        DeleteFirstBox(editor);
        QVERIFY(CopyWritten(editor));
        const QString copy = PathFromBytes(CopyPathOf(editor));
        QVERIFY(QFile::exists(copy));

        CMainFrame* frame = editor.app.MainFrame();
        editor.runner.saveAnswers = {CDialogRunner::SaveChoice::Discard};
        if (how == "save")
            QTest::keyClick(frame, Qt::Key_S, Qt::ControlModifier);
        else if (how == "undo")
            QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        else if (how == "close")
            QVERIFY(frame->close());
        else
            QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
        // A closed window keeps its script in memory, unsaved.
        QCOMPARE(editor.app.EditorDocument().IsModified(), how == "close");
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!QFile::exists(PathFromBytes(AutosaveOf(editor).Store().OwnOriginPath())));
        QVERIFY(!AutosaveOf(editor).IsPending());
    }

    // The copy while a box is dragged is the script with the box where the
    // drag took it from; the drag goes on and drops where the author wants.
    void aDraggedBoxIsCopiedWhereItCameFrom()
    {
        CCanvasEditor editor;
        AutosaveOf(editor).SetInterval(0ms);
        AddSpot(editor.app.EditorDocument(), "door");   // something to copy
        const std::string before = editor.Text();
        const QPoint cursor = editor.StartDrag(editor.At(3));
        QCOMPARE(editor.Main().m_elements.size(), std::size_t{4});
        AutosaveOf(editor).SaveNow();
        QVERIFY(CopyWritten(editor));
        QCOMPARE(ReadBytes(PathFromBytes(CopyPathOf(editor))), before);

        editor.DropAt(cursor, editor.PointOf(editor.Main(), 1));
        QCOMPARE(editor.Main().m_elements.size(), std::size_t{5});
        QVERIFY(dynamic_cast<CMoveTag*>(&editor.At(0)));
    }

    // A change while the copy is made: with every element a slice of its
    // own, the Delete key comes after the first one. That copy is dropped,
    // and the one made in its place holds the change, although the
    // autosave is off and nothing else would.
    void aChangeDuringTheCopyIsInTheCopy()
    {
        CCanvasEditor editor;
        AutosaveOf(editor).SetInterval(0ms);
        AutosaveOf(editor).SetSlice(0us);
        AddSpot(editor.app.EditorDocument(), "door");
        QSignalSpy written(&AutosaveOf(editor), &CAutosave::copyWritten);
        AutosaveOf(editor).SaveNow();
        QVERIFY(AutosaveOf(editor).IsReadingScript());
        DeleteFirstBox(editor);
        QCOMPARE(editor.Main().m_elements.size(), std::size_t{4});
        QVERIFY(written.wait(10000));
        QCOMPARE(ReadBytes(PathFromBytes(CopyPathOf(editor))), editor.Text());
        QTest::qWait(100);
        QCOMPARE(written.count(), 1);
    }

    // A drag that begins between two slices takes its box out of the
    // script: the copy starts again and holds the box where it was.
    void aDragBegunDuringTheCopyIsCopiedWhereItCameFrom()
    {
        CCanvasEditor editor;
        AutosaveOf(editor).SetInterval(0ms);
        AutosaveOf(editor).SetSlice(0us);
        AddSpot(editor.app.EditorDocument(), "door");
        const std::string before = editor.Text();
        QSignalSpy written(&AutosaveOf(editor), &CAutosave::copyWritten);
        AutosaveOf(editor).SaveNow();
        QVERIFY(AutosaveOf(editor).IsReadingScript());
        const QPoint cursor = editor.StartDrag(editor.At(3));
        QVERIFY(written.wait(10000));
        QCOMPARE(ReadBytes(PathFromBytes(CopyPathOf(editor))), before);
        editor.DropAt(cursor, editor.PointOf(editor.Main(), 1));
        QVERIFY(dynamic_cast<CMoveTag*>(&editor.At(0)));
    }

    // No folder for the copies (a file stands where it would be made):
    // the author is told in the status bar, and editing goes on.
    void aCopyThatCannotBeWrittenIsTold()
    {
        const QByteArray data = qgetenv("XDG_DATA_HOME");
        QTemporaryDir blocked;
        WriteBytes(blocked.filePath("korvel"), "a file, not a folder");
        qputenv("XDG_DATA_HOME", blocked.path().toLocal8Bit());
        CCanvasEditor editor;
        qputenv("XDG_DATA_HOME", data);
        AutosaveOf(editor).SetInterval(20ms);
        QSignalSpy failed(&AutosaveOf(editor), &CAutosave::copyFailed);
        DeleteFirstBox(editor);
        QVERIFY(failed.wait(5000));
        QCOMPARE(editor.app.MainFrame()->statusBar()->currentMessage(),
                 QString("No recovery copy can be written into \"%1/korvel/recovery/\".").arg(blocked.path()));
        QVERIFY(editor.app.EditorDocument().IsModified());
    }

    // Tools > Options: the minutes reach the autosave, off stops it; the
    // backups' box is remembered; Cancel changes nothing.
    void optionsSetTheIntervalAndTheBackups()
    {
        CCanvasEditor editor;
        QCOMPARE(AutosaveOf(editor).Interval(), std::chrono::milliseconds(2min));
        QCOMPARE(CWorkGuard::StoredOptions().m_bKeepBackups, true);

        editor.runner.handlers["Options"] = [](QDialog& dialog) {
            auto* minutes = Child<QSpinBox>(dialog, "minutes");
            QVERIFY(minutes->isEnabled());
            minutes->setFocus();
            QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(minutes, "5");
            Click(Button(dialog, "backups"));
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok));
        };
        editor.app.MainFrame()->Action(ID_TOOLS_OPTIONS)->trigger();
        QCOMPARE(AutosaveOf(editor).Interval(), std::chrono::milliseconds(5min));
        QCOMPARE(CWorkGuard::StoredOptions().m_nAutosaveMinutes, 5);
        QCOMPARE(CWorkGuard::StoredOptions().m_bKeepBackups, false);

        editor.runner.handlers["Options"] = [](QDialog& dialog) {
            QCOMPARE(Child<QSpinBox>(dialog, "minutes")->value(), 5);
            QVERIFY(!Child<QCheckBox>(dialog, "backups")->isChecked());
            Click(Button(dialog, "autosave"));
            QVERIFY(!Child<QSpinBox>(dialog, "minutes")->isEnabled());
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok));
        };
        editor.app.MainFrame()->Action(ID_TOOLS_OPTIONS)->trigger();
        QCOMPARE(AutosaveOf(editor).Interval(), 0ms);
        DeleteFirstBox(editor);
        QVERIFY(!AutosaveOf(editor).IsPending());

        editor.runner.handlers["Options"] = [](QDialog& dialog) {
            Click(Button(dialog, "autosave"));
            Click(Child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Cancel));
        };
        editor.app.MainFrame()->Action(ID_TOOLS_OPTIONS)->trigger();
        QCOMPARE(CWorkGuard::StoredOptions().m_nAutosaveMinutes, 0);
    }
};

KORVEL_EDITOR_TEST_MAIN(AutosaveTest)
#include "test_autosave.moc"
