// Settings dialogs in the running editor, worked by mouse and keys: what a
// dialog shows is what it keeps, the file holds what the canvas showed, and
// every real change is one undo step that leaves nothing behind.
#include <QComboBox>

#include "CanvasTestSupport.h"
#include "editing/ByteText.h"

namespace {

// 0 move to "zed", 1 speak, 2 wait, 3 consult on "answer" with the value 1,
// all on p1.html; 4 pause and 5 par of two branches on p2.html. The spot
// list sorts "alpha" first.
const char* const kScript =
    "<xalo>\r\n<head>\r\n"
    "<spot id=\"zed\" location=\"70,80\"/>\r\n"
    "<spot id=\"alpha\" location=\"10,20\"/>\r\n"
    "<agent id=\"a1\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
    "</head>\r\n<body>\r\n<seq>\r\n"
    "<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n"
    "<move agent=\"a1\" spot=\"zed\"/>\r\n"
    "<speak agent=\"a1\">\r\nHello.\r\n</speak>\r\n"
    "<wait target=\"ready\"/>\r\n"
    "<consult target=\"answer\">\r\n<test value=\"1\">\r\n"
    "<scene agents=\"a1\">\r\n<page ref=\"p1.html\">\r\n<pause pause=\"100\"/>\r\n"
    "</page>\r\n</scene>\r\n</test>\r\n</consult>\r\n"
    "</page>\r\n</scene>\r\n"
    "<scene agents=\"a1\">\r\n<page ref=\"p2.html\">\r\n<pause pause=\"200\"/>\r\n"
    "<par>\r\n<seq>\r\n<pause pause=\"300\"/>\r\n</seq>\r\n"
    "<seq>\r\n<pause pause=\"400\"/>\r\n</seq>\r\n</par>\r\n"
    "</page>\r\n</scene>\r\n"
    "</seq>\r\n</body>\r\n</xalo>\r\n";

enum { kMove, kSpeak, kWait, kConsult, kLastPause, kPar };

void Undo(CCanvasEditor& editor) { editor.app.MainFrame()->Action(ID_EDIT_UNDO)->trigger(); }
void Redo(CCanvasEditor& editor) { editor.app.MainFrame()->Action(ID_EDIT_REDO)->trigger(); }

QComboBox* Combo(QDialog& dialog, const char* name) { return Child<QComboBox>(dialog, name); }

QStringList Entries(QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Saves the script over its file and returns the file's bytes.
std::string SavedBytes(CCanvasEditor& editor)
{
    if (!editor.app.OnFileSave())
        qWarning("the save failed");
    return ReadBytes(editor.folder.filePath("canvas.xlo"));
}

void EditInPlace(CCanvasEditor& editor, std::size_t index)
{
    editor.ChooseMode("arrowButton");
    editor.DoubleClickAt(editor.On(editor.At(index)));
}

// Opens the spot manager, removes the spot of `row`, and exits.
void RemoveSpotRow(CCanvasEditor& editor, int row)
{
    bool shown = false;
    editor.runner.handlers["Spot Manager"] = [&](QDialog& spots) {
        shown = true;
        ClickRow(List(spots, "spotList"), row);
        Click(Button(spots, "removeButton"));
        Click(Button(spots, "exitButton"));
    };
    editor.app.MainFrame()->Action(ID_SPOT_MANAGER)->trigger();
    QVERIFY(shown);
}

QStringList Asked(const CCanvasEditor& editor)
{
    QStringList texts;
    for (const CShown& shown : editor.runner.shown)
        if (shown.kind == "ask")
            texts << shown.text;
    return texts;
}

// The targets the dialog of a new element of `kind` offers, the dialog
// then cancelled.
QStringList OfferedToNew(CCanvasEditor& editor, ActionKind kind, const QString& title)
{
    QStringList offered;
    editor.runner.handlers[title] = [&offered](QDialog& dialog) {
        offered = Entries(Combo(dialog, "targetCombo"));
        dialog.reject();
    };
    editor.ChooseKind(kind);
    editor.ChooseMode("actionButton");
    editor.InsertAt(editor.PointOf(editor.Main(), 1));
    editor.runner.handlers.erase(title);
    return offered;
}

}  // namespace

class SettingsFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // A move switched to Coordinates lets go of its spot; switched back to
    // Spot it goes where the list points, even after its old spot was
    // removed meanwhile.
    void theMoveDialogKeepsTheSpotItsListShows()
    {
        CCanvasEditor editor(kScript);
        auto& move = dynamic_cast<CMoveTag&>(editor.At(kMove));
        editor.OnDialog("Move Settings", [](QDialog& dialog) {
            QCOMPARE(Combo(dialog, "spotCombo")->currentText(), QString("zed"));
            Click(Button(dialog, "coordinatesButton"));
        });
        EditInPlace(editor, kMove);
        QVERIFY(move.m_nTarget != kMoveToSpot);

        // Nothing holds "zed" now, so it goes without a question.
        RemoveSpotRow(editor, 0);
        QCOMPARE(Asked(editor), QStringList());
        QCOMPARE(editor.Doc().m_spots.size(), std::size_t(1));

        QString shownOnSpot;
        editor.OnDialog("Move Settings", [&shownOnSpot](QDialog& dialog) {
            Click(Button(dialog, "spotButton"));
            shownOnSpot = Combo(dialog, "spotCombo")->currentText();
        });
        EditInPlace(editor, kMove);
        QCOMPARE(shownOnSpot, QString("alpha"));

        const std::string bytes = SavedBytes(editor);
        QVERIFY2(bytes.find("spot=\"zed\"") == std::string::npos, bytes.c_str());
        QVERIFY2(bytes.find("<move agent=\"a1\" spot=\"alpha\"/>") != std::string::npos, bytes.c_str());
        QCOMPARE(move.m_pSpot, editor.Doc().m_spots.front().get());
    }

    // Opened on a move to coordinates, the list shows its first entry;
    // switched to Spot, the move goes there, not to the spot it had before.
    void switchingBackToSpotTakesTheShownEntry()
    {
        CCanvasEditor editor(kScript);
        auto& move = dynamic_cast<CMoveTag&>(editor.At(kMove));
        editor.OnDialog("Move Settings", [](QDialog& dialog) {
            Click(Button(dialog, "coordinatesButton"));
        });
        EditInPlace(editor, kMove);
        QString shownOnSpot;
        editor.OnDialog("Move Settings", [&shownOnSpot](QDialog& dialog) {
            Click(Button(dialog, "spotButton"));
            shownOnSpot = Combo(dialog, "spotCombo")->currentText();
        });
        EditInPlace(editor, kMove);
        QCOMPARE(shownOnSpot, QString("alpha"));
        QCOMPARE(TextFromBytes(move.m_pSpot->m_strId), shownOnSpot);
        const std::string bytes = SavedBytes(editor);
        QVERIFY2(bytes.find("<move agent=\"a1\" spot=\"alpha\"/>") != std::string::npos, bytes.c_str());
    }

    // A move that goes to coordinates and still holds a spot (as a dialog
    // once left such moves) counts as one of the spot's users: removing the
    // spot asks, and on Yes the move keeps its coordinates and holds no spot.
    void removingASpotCoversEveryMoveThatHoldsIt()
    {
        CCanvasEditor editor(kScript);
        auto& move = dynamic_cast<CMoveTag&>(editor.At(kMove));
        CSpot* zed = editor.Doc().m_spots.front().get();
        move.m_nTarget = kMoveToXY;
        move.m_nX = 5;
        move.m_nY = 6;
        QCOMPARE(move.m_pSpot, zed);

        editor.runner.askAnswers = {QMessageBox::Yes};
        RemoveSpotRow(editor, 0);
        QCOMPARE(Asked(editor), QStringList{"The spot \"zed\" is used by 1 move: Move to 5, 6 by a1. "
                                            "Remove it anyway? They keep its position as x and y."});
        QCOMPARE(move.m_pSpot, nullptr);
        QCOMPARE(move.m_nX, 5);
        QCOMPARE(move.m_nY, 6);
        QVERIFY(SavedBytes(editor).find("<move agent=\"a1\" x=\"5\" y=\"6\"/>") != std::string::npos);
        Undo(editor);
        QCOMPARE(move.m_pSpot, zed);
        QCOMPARE(editor.Doc().m_spots.front().get(), zed);
    }

    // A sentence of blanks is refused beside the field; the blanks around a
    // sentence go as it is added, so the list shows what the file keeps; the
    // "ms" field holds up only the balloon that uses it.
    void theSpeakDialogAddsSentencesAsTheyAreSaved()
    {
        CCanvasEditor editor(kScript);
        QStringList rows;
        QStringList messagesOnBalloon;
        editor.OnDialog("Speak Settings", [&](QDialog& dialog) {
            QLineEdit* sentence = Edit(dialog, "sentenceEdit");
            QAbstractButton* add = Button(dialog, "addSentenceButton");
            QTest::keyClicks(sentence, "   ");
            QCOMPARE(Explanation(dialog, "sentenceRefusal"),
                     QString("A sentence of blanks only cannot be saved."));
            QVERIFY(!add->isEnabled());
            QTest::keyClick(sentence, Qt::Key_Return);
            QCOMPARE(List(dialog, "contentList")->count(), 2);

            Retype(sentence, "  Over here.\t ");
            QCOMPARE(Explanation(dialog, "sentenceRefusal"), QString());
            Click(add);

            Retype(Edit(dialog, "msEdit"), QString());
            Click(Button(dialog, "newBalloonButton"));
            messagesOnBalloon = editor.Messages();
            rows = Rows(List(dialog, "contentList"));
        });
        EditInPlace(editor, kSpeak);
        QCOMPARE(messagesOnBalloon,
                 QStringList{"Korvel: Please enter an integer between 0 and 300000."});
        QCOMPARE(rows, (QStringList{"SENTENCE: Hello.", "SENTENCE: Over here.", QString()}));
        // OK took no notice of the empty field: the edit is on the stack.
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.Messages().size(), 1);
        const std::string bytes = SavedBytes(editor);
        QVERIFY2(bytes.find("Over here.\r\n") != std::string::npos, bytes.c_str());
        QVERIFY2(bytes.find("Over here.\t") == std::string::npos, bytes.c_str());
    }

    // OK on a dialog that changed nothing the file keeps is no undo step,
    // whatever the kind; a real change still is one.
    void confirmingWithoutAChangeIsNoStep()
    {
        CCanvasEditor editor(kScript);
        const std::string original = editor.Text();
        const struct {
            std::size_t index;
            const char* title;
        } unchanged[] = {{kMove, "Move Settings"}, {kSpeak, "Speak Settings"}, {kWait, "Wait Settings"},
                         {kConsult, "Consult Settings"}, {kLastPause, "Pause Settings"},
                         {kPar, "Par Settings"}};
        for (const auto& row : unchanged) {
            bool shown = false;
            editor.OnDialog(row.title, [&](QDialog&) { shown = true; });
            EditInPlace(editor, row.index);
            QVERIFY2(shown, row.title);
            QVERIFY2(editor.Stack()->count() == 0, row.title);
        }
        QVERIFY(!editor.app.EditorDocument().IsModified());
        QCOMPARE(editor.Text(), original);

        editor.OnDialog("Pause Settings", [&](QDialog& dialog) {
            Retype(Edit(dialog, "pauseEdit"), "750");
        });
        EditInPlace(editor, kLastPause);
        QCOMPARE(editor.Stack()->count(), 1);
        QVERIFY(editor.app.EditorDocument().IsModified());
        Undo(editor);
        QCOMPARE(editor.Text(), original);
    }

    // "1" is taken, and so is a value added in the same run.
    void newValueRefusesAValueTheConsultHas()
    {
        CCanvasEditor editor(kScript);
        QStringList refusals;
        QStringList lines;
        int asked = 0;
        editor.runner.handlers["New Value"] = [&](QDialog& dialog) {
            QLineEdit* value = Edit(dialog, "valueEdit");
            QAbstractButton* ok = CCanvasEditor::OkOf(dialog);
            if (asked++ == 0) {
                QTest::keyClicks(value, "1");
                refusals << Explanation(dialog, "valueRefusal");
                QVERIFY(!ok->isEnabled());
                Retype(value, "2");
            } else {
                QTest::keyClicks(value, "2");
                refusals << Explanation(dialog, "valueRefusal");
                QVERIFY(!ok->isEnabled());
                Retype(value, "3");
            }
            QVERIFY(ok->isEnabled());
            Click(ok);
        };
        editor.OnDialog("Consult Settings", [&](QDialog& dialog) {
            Click(Button(dialog, "addValueButton"));
            Click(Button(dialog, "addValueButton"));
            lines = Rows(List(dialog, "valueList"));
        });
        EditInPlace(editor, kConsult);
        QCOMPARE(refusals, (QStringList{"This consult already has the value \"1\".",
                                        "This consult already has the value \"2\"."}));
        QCOMPARE(lines, (QStringList{"TEST: 1 (1)", "TEST: 2 (0)", "TEST: 3 (0)"}));
        const std::string bytes = SavedBytes(editor);
        QVERIFY(bytes.find("<test value=\"2\">") != std::string::npos);
        QVERIFY(bytes.find("<test value=\"2\">", bytes.find("<test value=\"2\">") + 1) ==
                std::string::npos);
    }

    // A target typed into an execute or a wait is offered by the execute,
    // wait and consult dialogs at once; undoing the insertion or the edit
    // takes it back.
    void typedTargetsAreOfferedAtOnceUntilUndone()
    {
        CCanvasEditor editor(kScript);
        const auto& targets = editor.Doc().m_pages.at(0)->m_targets;
        const std::vector<std::string> before = targets;

        editor.OnDialog("Execute Settings", [](QDialog& dialog) {
            QTest::keyClicks(Combo(dialog, "targetCombo")->lineEdit(), "showMap()");
        });
        editor.ChooseKind(ActionKind::Execute);
        editor.ChooseMode("actionButton");
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        editor.runner.handlers.erase("Execute Settings");
        QVERIFY(OfferedToNew(editor, ActionKind::Wait, "Wait Settings").contains("showMap()"));
        QStringList offeredToConsult;
        editor.runner.handlers["Consult Settings"] = [&](QDialog& dialog) {
            offeredToConsult = Entries(Combo(dialog, "targetCombo"));
            dialog.reject();
        };
        EditInPlace(editor, kConsult + 1);
        QVERIFY(offeredToConsult.contains("showMap()"));

        // An edit of the wait offers its new variable.
        editor.OnDialog("Wait Settings", [](QDialog& dialog) {
            Retype(Combo(dialog, "targetCombo")->lineEdit(), "done");
        });
        EditInPlace(editor, kWait + 1);
        QVERIFY(OfferedToNew(editor, ActionKind::Execute, "Execute Settings").contains("done"));
        QCOMPARE(editor.Stack()->count(), 2);

        Undo(editor);
        QVERIFY(!OfferedToNew(editor, ActionKind::Execute, "Execute Settings").contains("done"));
        Undo(editor);
        QCOMPARE(targets, before);
        QVERIFY(!OfferedToNew(editor, ActionKind::Wait, "Wait Settings").contains("showMap()"));
        Redo(editor);
        QVERIFY(OfferedToNew(editor, ActionKind::Wait, "Wait Settings").contains("showMap()"));
    }

    // Undoing a new consult takes its variable off the page again.
    void undoingANewConsultLeavesNoTarget()
    {
        CCanvasEditor editor(kScript);
        const auto& targets = editor.Doc().m_pages.at(0)->m_targets;
        const std::vector<std::string> before = targets;
        editor.OnDialog("Consult Settings", [](QDialog& dialog) {
            QTest::keyClicks(Combo(dialog, "targetCombo")->lineEdit(), "score");
        });
        editor.ChooseKind(ActionKind::Consult);
        editor.ChooseMode("actionButton");
        editor.InsertAt(editor.PointOf(editor.Main(), 1));
        QVERIFY(dynamic_cast<CConsultTag*>(&editor.At(0)));
        QCOMPARE(targets.back(), std::string("score"));
        editor.runner.handlers.erase("Consult Settings");

        Undo(editor);
        QCOMPARE(targets, before);
        QVERIFY(!OfferedToNew(editor, ActionKind::Wait, "Wait Settings").contains("score"));
        Redo(editor);
        QCOMPARE(targets.back(), std::string("score"));
        Undo(editor);
        QCOMPARE(targets, before);
        QVERIFY(!editor.app.EditorDocument().IsModified());
    }

    // A Page-mode click that gives a box the page it shows adds no undo
    // step; one that changes the page adds exactly one.
    void aPageClickThatChangesNothingIsNoStep()
    {
        CCanvasEditor editor(kScript);
        CBackgroundPage* p1 = editor.Doc().m_pages.at(0).get();
        const std::string original = editor.Text();
        editor.ChoosePage(editor.Doc().m_pages.at(1).get());
        editor.ChooseMode("pageButton");
        auto& par = dynamic_cast<CParTag&>(editor.At(kPar));
        for (CTag* element : {static_cast<CTag*>(&par), par.m_branches.at(1)->m_elements.at(0).get()}) {
            editor.ClickAt(editor.On(*element));
            QCOMPARE(editor.Stack()->count(), 0);
        }
        editor.ChoosePage(p1);
        for (std::size_t index : {std::size_t(kMove), std::size_t(kConsult)}) {
            editor.ClickAt(editor.On(editor.At(index)));
            QCOMPARE(editor.Stack()->count(), 0);
        }
        QVERIFY(!editor.app.EditorDocument().IsModified());
        QCOMPARE(editor.Text(), original);

        editor.ClickAt(editor.On(editor.At(kLastPause)));
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.At(kLastPause).m_pStageState->m_pPage, p1);
        editor.ClickAt(editor.On(editor.At(kLastPause)));
        QCOMPARE(editor.Stack()->count(), 1);
        Undo(editor);
        QCOMPARE(editor.Text(), original);
    }
};

KORVEL_EDITOR_TEST_MAIN(SettingsFaultsTest)
#include "test_settings_faults.moc"
