// Work is never lost silently: changes mark the document, the title shows
// the mark, and every way of leaving the document asks to save it first.
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include "EditorTestSupport.h"
#include "editing/commands/AddPageCommand.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"

namespace {

using SaveChoice = CDialogRunner::SaveChoice;
using OverwriteChoice = CDialogRunner::OverwriteChoice;

// One typo: an attribute the definitions do not know. The reader keeps the
// speak and drops the attribute, so a save loses it.
const char* const kScriptWithTypo =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"Guide\" character=\"Sage\" system=\"MSAgent\" x=\"1\" y=\"2\""
    " agreeableness=\"50\" activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <speak agnet=\"Guide\">\r\n"
    "        Hello.\r\n"
    "      </speak>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>";

// Not a script at all: the start of a picture.
const char kPictureBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06<xalo";

// Each value needs a case in LeaveName and LeaveDocument and an entry in the `leaves` array of the
// matrix test. Neither switch has a default, so a value without a case in LeaveDocument would do
// nothing and the test would find no question.
enum class Leave { New, Open, Recent, Drop, Close };

// The name goes into the failure label, which is how a failed run of the matrix test tells which
// of its combinations broke.
const char* LeaveName(Leave leave)
{
    switch (leave) {
    case Leave::New: return "new";
    case Leave::Open: return "open";
    case Leave::Recent: return "recent";
    case Leave::Drop: return "drop";
    case Leave::Close: return "close";
    }
    // Reached only by a value that has no case above; it gives every path a result.
    return "";
}

// Sends the drag-enter and the drop straight to the widget, since a widget gets a drop only after
// it has accepted the drag. sendEvent delivers synchronously, so the result can be checked as soon
// as this returns.
void DropFile(QWidget* target, const QString& path)
{
    // The events hold only a pointer to this data. It can live on the stack because both
    // deliveries finish before the function returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // On failure QVERIFY returns from DropFile only: the drop is not sent, the failure is
    // recorded, and the calling test carries on with its own checks.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

}  // namespace

// Every test builds its own runner and application, so only the settings carry over from one to
// the next. In each test the runner is declared before the application, which keeps its address
// and asks it later; destruction runs in reverse, so the application goes first.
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
            // The answer goes to the front of the queue, so the file dialog gets `other` even if a
            // caller has queued more answers.
            runner.fileAnswers.push_front(other);
            frame->Action(ID_FILE_OPEN)->trigger();
            break;
        // Entry 0 is the script that is open, so entry 1 is `other`. This holds only if the caller
        // opened `other` first and the current script after it.
        case Leave::Recent: frame->RecentFileActions()[1]->trigger(); break;
        case Leave::Drop: DropFile(frame, other); break;
        // The result of close() is dropped here; the caller sees from the window's visibility
        // whether it was refused.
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

        app.EditorDocument().Push(new CAddPageCommand(app.EditorDocument(), "intro.html"));
        QVERIFY(frame->isWindowModified());
        // windowTitle() returns the text with its [*] placeholder whether or not the mark is
        // showing, so the titles here look alike in both states and isWindowModified() is what
        // tests the mark.
        QCOMPARE(frame->windowTitle(), QString("Untitled[*] - Korvel"));

        // Saving an untitled script asks for a name and adds the extension.
        runner.fileAnswers = {folder.filePath("first")};
        frame->Action(ID_FILE_SAVE)->trigger();
        QCOMPARE(runner.Trace(), QStringList{"save:Korvel scripts (*.xlo);;All files (*)"});
        // The text recorded for a save dialog is the name it suggests. The answer queued above is
        // "first" without an extension, and the file appears as first.xlo.
        QCOMPARE(runner.shown[0].text, QString("Untitled.xlo"));
        const QString saved = folder.filePath("first.xlo");
        QVERIFY(QFile::exists(saved));
        QVERIFY(!frame->isWindowModified());
        QVERIFY(!app.EditorDocument().IsModified());
        QCOMPARE(frame->windowTitle(), QString("first.xlo[*] - Korvel"));
        QCOMPARE(app.EditorDocument().Path(), saved.toStdString());

        // A named script saves in place, without a question.
        AddSpot(app.EditorDocument(), "door", 3, 4);
        frame->Action(ID_FILE_SAVE)->trigger();
        // `shown` has not been cleared since the first save, so a size still at 1 means the second
        // save added no dialog.
        QCOMPARE(runner.shown.size(), size_t(1));
        QVERIFY(ReadBytes(saved).find("<spot id=\"door\" location=\"3,4\"/>") != std::string::npos);
        QVERIFY(!frame->isWindowModified());

        // Opening clears the mark as well.
        AddSpot(app.EditorDocument(), "hall");
        // The new spot makes the document modified, so opening asks first, and Discard lets it go
        // on. The same file is read again, now without "hall".
        runner.saveAnswers = {SaveChoice::Discard};
        QVERIFY(app.OpenDocumentFile(saved));
        QVERIFY(!frame->isWindowModified());
    }

    // Every way out asks; Cancel keeps the changes, Discard drops them, Save
    // writes them before going on.
    void leavingAModifiedDocumentAsksToSave()
    {
        // Five ways times three answers make fifteen runs, each with a fresh folder, runner and
        // application so that no run sees the files or answers of another.
        const Leave leaves[] = {Leave::New, Leave::Open, Leave::Recent, Leave::Drop, Leave::Close};
        const SaveChoice choices[] = {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save};
        for (const Leave leave : leaves) {
            for (const SaveChoice choice : choices) {
                const QString label = QString("%1/%2").arg(LeaveName(leave)).arg(int(choice));
                QTemporaryDir folder;
                QDir(folder.path()).mkdir("other");
                const QString other = CopyExample("tovik-duet", folder.filePath("other"));
                const QString script = CopyExample("guide-tour", folder.path());
                // Taken before the script is opened, so any write by the editor shows up as a
                // difference.
                const std::string original = ReadBytes(script);

                CScriptedRunner runner;
                CKorvelApp app(ProgramFolder(), &runner);
                QVERIFY(app.InitInstance(other));
                QVERIFY(app.OpenDocumentFile(script));   // recent list: script, other
                AddSpot(app.EditorDocument(), "window", 5, 6);
                runner.saveAnswers = {choice};
                LeaveDocument(app, runner, leave, other);

                // The question is looked up by kind and not by position, because leaving through
                // Open can record a file dialog as well.
                const auto asked =
                    std::find_if(runner.shown.begin(), runner.shown.end(),
                                 [](const CShown& s) { return s.kind == "ask-save"; });
                QVERIFY2(asked != runner.shown.end(), qPrintable(label + runner.Trace().join(",")));
                QCOMPARE(asked->text, QString("guide-tour.xlo"));

                const bool left = choice != SaveChoice::Cancel;
                const bool saved = choice == SaveChoice::Save;
                // Checks both directions at once: the bytes must differ after Save, where the
                // added spot is written, and must be identical after Cancel and Discard.
                QVERIFY2((ReadBytes(script) != original) == saved, qPrintable(label));
                // Closing after Discard leaves the changes to the closed window.
                const bool stillModified =
                    !left || (leave == Leave::Close && choice == SaveChoice::Discard);
                QVERIFY2(app.EditorDocument().IsModified() == stillModified, qPrintable(label));
                // Cancel keeps the script's path in every case. After leaving, New has an empty
                // path, Close still has the script's because nothing replaced it, and Open, Recent
                // and Drop have that of `other`. So Drop with Save expects `other`, and Drop with
                // Cancel expects the script.
                const std::string expectedPath = !left                ? script.toStdString()
                                                 : leave == Leave::New ? std::string()
                                                 : leave == Leave::Close
                                                     ? script.toStdString()
                                                     : other.toStdString();
                QVERIFY2(app.EditorDocument().Path() == expectedPath, qPrintable(label));
                // The window disappears only when Close was chosen and not cancelled; the other
                // ways keep it and change what it holds.
                QVERIFY2(app.MainFrame()->isVisible() == !(left && leave == Leave::Close),
                         qPrintable(label));
            }
        }
    }

    // Leaves twice, first a script as it was opened and then the new empty document, with no
    // answers queued. The single check at the end covers the opening and both exits.
    void unchangedDocumentIsLeftWithoutAQuestion()
    {
        QTemporaryDir folder;
        const QString script = CopyExample("guide-tour", folder.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        app.MainFrame()->Action(ID_FILE_NEW)->trigger();
        QVERIFY(app.EditorDocument().Path().empty());
        QVERIFY(app.MainFrame()->close());
        QVERIFY(runner.shown.empty());
    }

    // The first save over a file that opened with messages asks; Save keeps
    // the original as NAME.bak, Save As leaves it alone, Cancel writes
    // nothing. Later saves go ahead as usual.
    void saveOverFileThatOpenedWithErrorsAsksFirst()
    {
        const struct {
            const char* name;
            // A std::string, so that bytes of zero count as content. The picture's row passes an
            // explicit length, the array size less the closing null, because building it from the
            // pointer alone would stop at the first zero inside.
            std::string bytes;
            OverwriteChoice answer;
            QStringList trace;
            bool replaced;     // the file holds the script as it was read
            bool backup;       // NAME.bak holds the original
            bool savedAs;      // the other file was written
        } cases[] = {
            {"typo, cancel", kScriptWithTypo, OverwriteChoice::Cancel, {"ask-overwrite:"}, false, false, false},
            {"typo, save", kScriptWithTypo, OverwriteChoice::Save, {"ask-overwrite:"}, true, true, false},
            {"typo, save as", kScriptWithTypo, OverwriteChoice::SaveAs,
             {"ask-overwrite:", "save:Korvel scripts (*.xlo);;All files (*)"}, false, false, true},
            {"picture, save", std::string(kPictureBytes, sizeof kPictureBytes - 1),
             OverwriteChoice::Save, {"ask-overwrite:"}, true, true, false},
        };
        for (const auto& c : cases) {
            QTemporaryDir folder;
            const QString script = folder.filePath("damaged.xlo");
            const QString other = folder.filePath("other.xlo");
            WriteBytes(script, c.bytes);
            CScriptedRunner runner;
            CKorvelApp app(ProgramFolder(), &runner);
            QVERIFY(app.InitInstance(script));
            // Makes sure the file did open with messages; without them the row would not test the
            // question at all.
            QVERIFY2(runner.Trace().contains("dialog:Error"), c.name);
            // Drops what the opening showed, so the trace below holds the save's dialogs alone.
            runner.shown.clear();
            // What the reader made of the file, taken before saving. For the typo rows this lacks
            // the misspelt attribute, so it differs from the original bytes.
            const std::string asRead = XaloText(app.Document());

            runner.overwriteAnswers = {c.answer};
            // Queued in every row although only Save As should use it. If another answer led to a
            // file dialog, the trace would show it.
            runner.fileAnswers = {other};
            app.MainFrame()->Action(ID_FILE_SAVE)->trigger();

            // The inner parentheses are needed: c.name and ": " are both plain C strings and
            // cannot be added, so the QString has to join one of them first.
            QVERIFY2(runner.Trace() == c.trace, qPrintable(c.name + (": " + runner.Trace().join(","))));
            QCOMPARE(runner.shown[0].text, QString("damaged.xlo"));
            QVERIFY2(ReadBytes(script) == (c.replaced ? asRead : c.bytes), c.name);
            QVERIFY2(QFile::exists(script + ".bak") == c.backup, c.name);
            if (c.backup)
                QVERIFY2(ReadBytes(script + ".bak") == c.bytes, c.name);
            QVERIFY2(QFile::exists(other) == c.savedAs, c.name);

            // Once saved (here or elsewhere) the next save does not ask; a
            // cancelled question comes again.
            runner.shown.clear();
            // Cancel is queued so that, if the question does come, it writes nothing and only
            // leaves its entry in the trace.
            runner.overwriteAnswers = {OverwriteChoice::Cancel};
            app.MainFrame()->Action(ID_FILE_SAVE)->trigger();
            // Save As counts as saved too, although the damaged file itself was left alone.
            const bool saved = c.answer != OverwriteChoice::Cancel;
            QVERIFY2(runner.Trace() == (saved ? QStringList{} : QStringList{"ask-overwrite:"}),
                     qPrintable(c.name + (": " + runner.Trace().join(","))));
        }
    }

    void fileThatOpenedCleanlySavesWithoutAsking()
    {
        QTemporaryDir folder;
        const QString script = CopyExample("guide-tour", folder.path());
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        app.MainFrame()->Action(ID_FILE_SAVE)->trigger();
        // `shown` is not cleared after InitInstance, so this also proves that the script opened
        // without messages.
        QVERIFY(runner.shown.empty());
        QVERIFY(!QFile::exists(script + ".bak"));
    }

    // Leaving a changed, damaged document: "Save" at the changes question
    // leads to the question about the damaged file; cancelling it keeps
    // the window and the file.
    void closingAChangedDamagedDocumentAsksBoth()
    {
        QTemporaryDir folder;
        const QString script = folder.filePath("damaged.xlo");
        WriteBytes(script, kScriptWithTypo);
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(script));
        runner.shown.clear();
        AddSpot(app.EditorDocument(), "door");
        // Both answers are queued beforehand because close() runs through the two questions within
        // one call.
        runner.saveAnswers = {SaveChoice::Save};
        runner.overwriteAnswers = {OverwriteChoice::Cancel};

        // close() returns false when the window refuses to close, which here results from
        // cancelling the second question.
        QVERIFY(!app.MainFrame()->close());
        QCOMPARE(runner.Trace(), (QStringList{"ask-save:", "ask-overwrite:"}));
        QVERIFY(app.MainFrame()->isVisible());
        QCOMPARE(ReadBytes(script), std::string(kScriptWithTypo));
    }

    // The question the user sees: its text, its three buttons, Cancel the
    // default, and the answer each button gives.
    void saveOverErrorsQuestionOffersThreeButtons()
    {
        QCOMPARE(SaveOverErrorsText("damaged.xlo", CDialogRunner::SaveOverReason::OpenedWithErrors),
                 QString("\"damaged.xlo\" was opened with errors. Saving replaces it with the "
                         "script as it was read."));
        const struct {
            QString button;
            OverwriteChoice answer;
        } cases[] = {
            {"Save", OverwriteChoice::Save},
            {"Save As\u2026", OverwriteChoice::SaveAs},
            {"Cancel", OverwriteChoice::Cancel},
        };
        for (const auto& c : cases) {
            QStringList buttons;
            QString text, defaultButton;
            // AskSaveOverErrors does not return until the box is answered, so the click has to be
            // scheduled first. A timer of zero fires once the box runs its own event loop, and
            // that is when the box can be found as the active modal widget.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                text = box->text();
                defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
                // The click ends the box's loop only after this lambda has returned, so the names
                // of the buttons that follow are still collected.
                for (QAbstractButton* button : box->buttons()) {
                    buttons << button->text();
                    if (button->text() == c.button)
                        QTest::mouseClick(button, Qt::LeftButton);
                }
            });
            CQtDialogRunner runner;
            const OverwriteChoice answer = runner.AskSaveOverErrors(
                nullptr, "damaged.xlo", CDialogRunner::SaveOverReason::OpenedWithErrors);

            QCOMPARE(text, SaveOverErrorsText("damaged.xlo", CDialogRunner::SaveOverReason::OpenedWithErrors));
            // Sorted so that the check does not depend on the order in which the box lists its
            // buttons.
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"Cancel", "Save", "Save As\u2026"}));
            QCOMPARE(defaultButton, QString("Cancel"));
            QCOMPARE(answer, c.answer);
        }
    }

    // A failure at the last step must stop the whole chain: New asks to save, Save asks for a name
    // because the script has none, writing into a missing folder fails with a message, and New is
    // given up.
    void saveAsFailureKeepsTheMark()
    {
        CScriptedRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        AddSpot(app.EditorDocument(), "door");
        runner.fileAnswers = {QDir::tempPath() + "/korvel-no-such-folder/script.xlo"};
        runner.saveAnswers = {SaveChoice::Save};
        app.MainFrame()->Action(ID_FILE_NEW)->trigger();

        QCOMPARE(runner.Trace(),
                 (QStringList{"ask-save:", "save:Korvel scripts (*.xlo);;All files (*)", "message:Korvel"}));
        QVERIFY(app.EditorDocument().IsModified());
        QVERIFY(app.MainFrame()->isWindowModified());
        // The path stays empty although a name was chosen, so the document does not take on a file
        // that was never written.
        QVERIFY(app.EditorDocument().Path().empty());
    }
};

// The class uses Q_OBJECT inside a .cpp, so the generated .moc has to be included here, after the
// class definition.
KORVEL_EDITOR_TEST_MAIN(ModifiedTest)
#include "test_modified.moc"
