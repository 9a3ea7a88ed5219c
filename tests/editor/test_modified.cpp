// Work is never lost silently: changes mark the document, the title shows
// the mark, and every way of leaving the document asks to save it first.
#include <QDropEvent>
#include <QMimeData>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"

namespace {

using SaveChoice = CDialogRunner::SaveChoice;

enum class Leave { New, Open, Recent, Drop, Close };

const char* LeaveName(Leave leave)
{
    switch (leave) {
    case Leave::New: return "new";
    case Leave::Open: return "open";
    case Leave::Recent: return "recent";
    case Leave::Drop: return "drop";
    case Leave::Close: return "close";
    }
    return "";
}

void DropFile(QWidget* target, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

}  // namespace

class ModifiedTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    // Leaves the open document in one of the five ways; `other` is the
    // script that Open, Recent and Drop go to.
    static void LeaveDocument(CKorvelApp& app, CScriptedRunner& runner, Leave leave,
                              const QString& other)
    {
        CMainFrame* frame = app.MainFrame();
        switch (leave) {
        case Leave::New: frame->Action(ID_FILE_NEW)->trigger(); break;
        case Leave::Open:
            runner.fileAnswers.push_front(other);
            frame->Action(ID_FILE_OPEN)->trigger();
            break;
        case Leave::Recent: frame->RecentFileActions()[1]->trigger(); break;
        case Leave::Drop: DropFile(frame, other); break;
        case Leave::Close: frame->close(); break;
        }
    }

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    void changesMarkTheTitleAndSavingClearsIt()
    {
        QTemporaryDir folder;
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        CMainFrame* frame = app.MainFrame();

        app.Document().AddBackgroundPage("intro.html");
        app.Document().NotifyChanged();
        QVERIFY(frame->isWindowModified());
        QCOMPARE(frame->windowTitle(), QString("Untitled[*] - Korvel"));

        // Saving an untitled script asks for a name and adds the extension.
        runner.fileAnswers = {folder.filePath("first")};
        frame->Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(runner.Trace(), QStringList{"save:Editor Files (*.xlo)"});
        QCOMPARE(runner.shown[0].text, QString("Untitled.xlo"));
        const QString saved = folder.filePath("first.xlo");
        QVERIFY(QFile::exists(saved));
        QVERIFY(!frame->isWindowModified());
        QVERIFY(!app.Document().IsModified());
        QCOMPARE(frame->windowTitle(), QString("first.xlo[*] - Korvel"));
        QCOMPARE(app.Document().m_strPathName, saved.toStdString());

        // A named script saves in place, without a question.
        app.Document().AddSpot("door", 3, 4);
        app.Document().NotifyChanged();
        frame->Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(runner.shown.size(), size_t(1));
        QVERIFY(ReadBytes(saved).find("<spot id=\"door\" location=\"3,4\"/>") != std::string::npos);
        QVERIFY(!frame->isWindowModified());

        // Opening clears the mark as well.
        app.Document().NotifyChanged();
        runner.saveAnswers = {SaveChoice::Discard};
        QVERIFY(app.OpenDocumentFile(saved));
        QVERIFY(!frame->isWindowModified());
    }

    // Every way out asks; Cancel keeps the changes, Discard drops them, Save
    // writes them before going on.
    void leavingAModifiedDocumentAsksToSave()
    {
        const Leave leaves[] = {Leave::New, Leave::Open, Leave::Recent, Leave::Drop, Leave::Close};
        const SaveChoice choices[] = {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save};
        for (const Leave leave : leaves) {
            for (const SaveChoice choice : choices) {
                const QString label = QString("%1/%2").arg(LeaveName(leave)).arg(int(choice));
                QTemporaryDir folder;
                QDir(folder.path()).mkdir("other");
                const QString other = CopyExample("tovik-duet", folder.filePath("other"));
                const QString script = CopyExample("guide-tour", folder.path());
                const std::string original = ReadBytes(script);

                CScriptedRunner runner;
                CKorvelApp app(ProgramFolder(), &runner);
                QVERIFY(app.InitInstance(other));
                QVERIFY(app.OpenDocumentFile(script));   // recent list: script, other
                app.Document().AddSpot("window", 5, 6);
                app.Document().NotifyChanged();
                runner.saveAnswers = {choice};
                LeaveDocument(app, runner, leave, other);

                const auto asked =
                    std::find_if(runner.shown.begin(), runner.shown.end(),
                                 [](const CShown& s) { return s.kind == "ask-save"; });
                QVERIFY2(asked != runner.shown.end(), qPrintable(label + runner.Trace().join(",")));
                QCOMPARE(asked->text, QString("guide-tour.xlo"));

                const bool left = choice != SaveChoice::Cancel;
                const bool saved = choice == SaveChoice::Save;
                QVERIFY2((ReadBytes(script) != original) == saved, qPrintable(label));
                // Closing after Discard leaves the changes to the closed window.
                const bool stillModified =
                    !left || (leave == Leave::Close && choice == SaveChoice::Discard);
                QVERIFY2(app.Document().IsModified() == stillModified, qPrintable(label));
                const std::string expectedPath = !left                ? script.toStdString()
                                                 : leave == Leave::New ? std::string()
                                                 : leave == Leave::Close
                                                     ? script.toStdString()
                                                     : other.toStdString();
                QVERIFY2(app.Document().m_strPathName == expectedPath, qPrintable(label));
                QVERIFY2(app.MainFrame()->isVisible() == !(left && leave == Leave::Close),
                         qPrintable(label));
            }
        }
    }

    void unchangedDocumentIsLeftWithoutAQuestion()
    {
        QTemporaryDir folder;
        const QString script = CopyExample("guide-tour", folder.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        app.MainFrame()->Action(ID_FILE_NEW)->trigger();
        QVERIFY(app.Document().m_strPathName.empty());
        QVERIFY(app.MainFrame()->close());
        QVERIFY(runner.shown.empty());
    }

    void saveAsFailureKeepsTheMark()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        app.Document().NotifyChanged();
        runner.fileAnswers = {QDir::tempPath() + "/korvel-no-such-folder/script.xlo"};
        runner.saveAnswers = {SaveChoice::Save};
        app.MainFrame()->Action(ID_FILE_NEW)->trigger();

        QCOMPARE(runner.Trace(),
                 (QStringList{"ask-save:", "save:Editor Files (*.xlo)", "message:Korvel"}));
        QVERIFY(app.Document().IsModified());
        QVERIFY(app.MainFrame()->isWindowModified());
        QVERIFY(app.Document().m_strPathName.empty());
    }
};

KORVEL_EDITOR_TEST_MAIN(ModifiedTest)
#include "test_modified.moc"
