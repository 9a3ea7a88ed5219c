// The real editor killed with SIGKILL while it edits: the next start offers
// its recovery copy, and what the copy lacks is no older than one autosave
// interval.
#include <csignal>

#include <QDialogButtonBox>
#include <QProcess>
#include <QTreeWidget>

#include "ManagerTestSupport.h"
#include "editing/ByteText.h"
#include "editing/RecoveryStore.h"
#include "model/ActionTags.h"
#include "model/KorvelDoc.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"

namespace {

constexpr int kIntervalMs = 300;
constexpr int kEditEveryMs = 25;
constexpr int kEditsBeforeKill = 60;
// What writing a copy of a small script to the disk, on a busy machine,
// may add to the interval.
constexpr int kWriteAllowanceMs = 500;

const char* const kScript =
    "<xalo>\r\n<head>\r\n</head>\r\n<body>\r\n<seq>\r\n<pause pause=\"1\"/>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";

}  // namespace

class RecoveryCrashTest : public QObject {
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

    void aKilledEditorLosesAtMostTheLastInterval()
    {
        const QString script = m_home.filePath("story.xlo");
        WriteBytes(script, kScript);

        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("KORVEL_AUTOSAVE_INTERVAL_MS", QString::number(kIntervalMs));
        environment.insert("KORVEL_TEST_EDIT_EVERY_MS", QString::number(kEditEveryMs));
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QString(KORVEL_BIN_DIR) + "/korvel", {script});
        QVERIFY2(editor.waitForStarted(10000), qPrintable(editor.errorString()));

        // The time of each edit, by its number, as the editor tells it.
        std::vector<qint64> editTimes{0};
        int copies = 0;
        while (static_cast<int>(editTimes.size()) <= kEditsBeforeKill) {
            QVERIFY2(editor.canReadLine() || editor.waitForReadyRead(20000), "the editor stopped telling");
            while (editor.canReadLine()) {
                const QList<QByteArray> words = editor.readLine().trimmed().split(' ');
                if (words.value(0) == "edit")
                    editTimes.push_back(words.value(2).toLongLong());
                else if (words.value(0) == "copy")
                    ++copies;
            }
        }
        ::kill(static_cast<pid_t>(editor.processId()), SIGKILL);
        QVERIFY(editor.waitForFinished(10000));
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
        QVERIFY2(copies > 0, "no copy was written while the editor ran");
        // Anything the editor said before it died counts as done.
        while (editor.canReadLine()) {
            const QList<QByteArray> words = editor.readLine().trimmed().split(' ');
            if (words.value(0) == "edit")
                editTimes.push_back(words.value(2).toLongLong());
        }
        const int made = static_cast<int>(editTimes.size()) - 1;

        // The next start offers the copy of the editor that died.
        CDrivingRunner runner;
        QStringList offered;
        runner.handlers["Recover Unsaved Work"] = [&offered](QDialog& dialog) {
            auto* copies = Child<QTreeWidget>(dialog, "copies");
            for (int i = 0; i < copies->topLevelItemCount(); ++i)
                offered << copies->topLevelItem(i)->text(0);
            Click(Button(dialog, "recover"));
        };
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance({}));
        QCOMPARE(offered, QStringList{QDir::toNativeSeparators(script)});
        QVERIFY(app.EditorDocument().IsModified());
        QCOMPARE(app.EditorDocument().Path(), PathToBytes(script));

        // The copy holds the first edits in order, with nothing missing
        // between them.
        const auto& elements = app.Document().m_root.m_elements;
        QVERIFY(!elements.empty());
        const int kept = static_cast<int>(elements.size()) - 1;
        for (int i = 1; i <= kept; ++i)
            QCOMPARE(dynamic_cast<CWaitTag&>(*elements[static_cast<std::size_t>(i)]).m_strTarget,
                     "edit" + std::to_string(i));
        // The first edit it lacks came within the last interval.
        if (kept < made) {
            const qint64 firstLost = editTimes[static_cast<std::size_t>(kept + 1)];
            const qint64 last = editTimes.back();
            QVERIFY2(last - firstLost <= kIntervalMs + kWriteAllowanceMs,
                     qPrintable(QString("kept %1 of %2 edits; the first lost came %3 ms before the last")
                                    .arg(kept).arg(made).arg(last - firstLost)));
        }
        QCOMPARE(ReadBytes(script), std::string(kScript));
    }
};

KORVEL_EDITOR_TEST_MAIN(RecoveryCrashTest)
#include "test_recovery_crash.moc"
