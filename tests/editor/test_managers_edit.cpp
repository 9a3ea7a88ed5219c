// The managers rename, move and remove what the script uses, and the
// settings dialogs edit in place: worked through their widgets with the
// mouse and the keys, checked in the saved file and undone as one step.
#include <functional>

#include <QAbstractItemView>
#include <QCompleter>
#include <QSlider>

#include "CanvasTestSupport.h"
#include "RenameTestScript.h"
#include "model/ElementKinds.h"
#include "ui/FindBar.h"

namespace {

// Tests and branches with what they hold; nothing on stage.
const char* const kControlScript = R"XALO(<xalo>
  <head>
  </head>
  <body>
    <seq>
      <consult target="answer">
        <test value="yes">
          <pause pause="5"/>
        </test>
        <test value="no">
        </test>
      </consult>
      <par>
        <seq>
          <pause pause="1"/>
        </seq>
        <seq>
          <pause pause="2"/>
        </seq>
      </par>
    </seq>
  </body>
</xalo>)XALO";

// The editor open on a script written with CR LF.
class CEditEditor : public CCanvasEditor {
public:
    // The converted text is a temporary that lives only until the base constructor returns, so the
    // base must be done with the pointer by then.
    explicit CEditEditor(const char* script = kScript)
        : CCanvasEditor(WithCrLf(script).c_str())
    {
    }
    QString Path() const { return folder.filePath("canvas.xlo"); }
    // Writes the document through the real save command and returns the raw bytes of the file, so
    // comparisons see the line endings too. A failed save ends the run with qFatal, since
    // QVERIFY's bare return does not fit a function that returns a value.
    std::string Saved()
    {
        if (!app.OnFileSave())
            qFatal("saving failed");
        return ReadBytes(Path());
    }
    // Opens a manager by its command and lets `work` drive it; `close`
    // names its closing button.
    void WithManager(int command, const QString& title, const char* close,
                     std::function<void(QDialog&)> work)
    {
        bool shown = false;
        // The handler holds `shown` and `work` by reference, so it belongs to this one call. The
        // next call with the same title puts its own handler in its place.
        runner.handlers[title] = [&](QDialog& dialog) {
            shown = true;
            work(dialog);
            // A failed check inside `work` returns from `work` alone, so the closing button is
            // still clicked and the manager does not stay open.
            Click(Button(dialog, close));
        };
        app.MainFrame()->Action(command)->trigger();
        // Without this check a dialog that never opened would pass unnoticed, because the checks
        // in `work` would simply not run. The title in the message tells which dialog was missing.
        QVERIFY2(shown, qPrintable(title));
    }
    void WithAgentList(std::function<void(QDialog&)> work)
    {
        WithManager(ID_AGENT_MANAGER, "Agent List", "okButton", std::move(work));
    }
    void WithSpotManager(std::function<void(QDialog&)> work)
    {
        WithManager(ID_SPOT_MANAGER, "Spot Manager", "exitButton", std::move(work));
    }
    void WithPageList(std::function<void(QDialog&)> work)
    {
        WithManager(ID_BACKGROUND_MANAGER, "Background Page List", "okButton", std::move(work));
    }
    // Double-clicks the element's box and lets `work` answer its dialog.
    void EditSettings(const CTag& element, const QString& title, std::function<void(QDialog&)> work)
    {
        // Unlike WithManager, nothing is clicked here after `work` returns. The callback has to
        // end the dialog itself, with OK to keep the changes or reject() to drop them.
        bool shown = false;
        runner.handlers[title] = [&](QDialog& dialog) {
            shown = true;
            work(dialog);
        };
        DoubleClickAt(On(element));
        QVERIFY2(shown, qPrintable(title));
    }
    // The first element of the given kind, depth first.
    CTag& First(EElementKind kind) const
    {
        // The walk has no early exit, so the `!found` test is what keeps the first match from
        // being overwritten by later ones. When there is no match qFatal ends the run, so the null
        // pointer is not dereferenced.
        CTag* found = nullptr;
        ForEachElement(Main(), [&](CTag& element) {
            if (!found && element.Kind() == kind)
                found = &element;
        });
        if (!found)
            qFatal("no such element");
        return *found;
    }
    // Undone, the file is what it was.
    void CheckUndoneTo(const std::string& original)
    {
        // The count must be exactly one, so a test calls this after a single edit, however many
        // records and elements that edit touched. The file is then saved again, which compares
        // what the undone document writes and not just its state in memory.
        QCOMPARE(Stack()->count(), 1);
        app.EditorDocument().Undo();
        QVERIFY(Saved() == original);
    }
};

// Types `name` into the rename dialog and confirms it, after checking that
// `refused` is explained and keeps OK disabled.
std::function<void(QDialog&)> RenameTo(const QString& refused, const QString& name)
{
    // The names are captured by copy because the returned function runs later, when the rename
    // dialog opens, and the parameters are references that may be gone by then.
    return [=](QDialog& rename) {
        QLineEdit* field = Edit(rename, "nameEdit");
        // The name field must have the focus as soon as the dialog opens, so that a user can type
        // without clicking first.
        QCOMPARE(QApplication::focusWidget(), field);
        Retype(field, refused);
        QVERIFY2(!Explanation(rename, "nameExplanation").isEmpty(), qPrintable(refused));
        QVERIFY(!CCanvasEditor::OkOf(rename)->isEnabled());
        // The good name comes after the refused one, so this also shows that the explanation goes
        // away again once the name is acceptable.
        Retype(field, name);
        QCOMPARE(Explanation(rename, "nameExplanation"), QString());
        Click(CCanvasEditor::OkOf(rename));
    };
}

QSlider* Slider(QWidget& dialog, const char* name) { return Child<QSlider>(dialog, name); }

}  // namespace

// Each test opens its own editor, and the table-driven ones open a fresh one for each row, so
// edits and undo steps do not carry over. Only the settings folder is shared.
class ManagersEditTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Qt Test runs this once before the first test. The folder is a member so that it lasts as
    // long as the test object.
    void initTestCase() { UsePrivateSettings(m_settings); }

    // Each row renames one kind of record through its manager. The expected file is the script
    // with the name replaced as plain text, so the references have to follow the declaration and
    // nothing else may change, not even layout.
    void renamingInAManagerSavesAsWrittenByHand()
    {
        const struct {
            const char* kind;
            std::function<void(CEditEditor&)> rename;
            std::string expected;
        } cases[] = {
            {"agent",
             [](CEditEditor& e) {
                 // The rename dialog opens from inside the manager, during the click on its rename
                 // button, so its handler has to be in place before the manager is opened. The
                 // list holds only Anna and Bert, so "main" is refused for another reason than an
                 // agent already having that name.
                 e.runner.handlers["Rename Agent"] = RenameTo("main", "Ada");
                 e.WithAgentList([](QDialog& list) {
                     QVERIFY(!Button(list, "renameButton")->isEnabled());
                     ClickRow(List(list, "agentList"), 0);
                     Click(Button(list, "renameButton"));
                     QCOMPARE(Rows(List(list, "agentList")), (QStringList{"Ada", "Bert"}));
                 });
                 // The mode panel's current agent goes by the new name.
                 QCOMPARE(Edit(*e.Panel(), "agentName")->text(), QString("Ada"));
             },
             Replaced(kScript, "Anna", "Ada")},
            {"page",
             [](CEditEditor& e) {
                 // Here the refused name is that of the other page in the list, so this row covers
                 // the duplicate case.
                 e.runner.handlers["Rename Page"] = RenameTo("one.html", "second.html");
                 e.WithPageList([](QDialog& pages) {
                     ClickRow(List(pages, "pageList"), 1);
                     Click(Button(pages, "renameButton"));
                     QCOMPARE(Rows(List(pages, "pageList")),
                              (QStringList{"one.html (0)", "second.html (0)"}));
                 });
             },
             Replaced(kScript, "two.html", "second.html")},
            // A double click on the spot renames it as well.
            {"spot",
             [](CEditEditor& e) {
                 e.runner.handlers["Rename Spot"] = RenameTo("desk", "exit");
                 e.WithSpotManager([](QDialog& spots) {
                     QListWidget* list = List(spots, "spotList");
                     // visualItemRect gives viewport coordinates, which is why the mouse events go
                     // to the viewport and not to the list itself.
                     const QPoint row = list->visualItemRect(list->item(0)).center();
                     QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
                     QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
                     // The renamed spot keeps its row. Sorted by name the list would read desk,
                     // exit.
                     QCOMPARE(Rows(list), (QStringList{"exit", "desk"}));
                 });
             },
             Replaced(kScript, "\"door\"", "\"exit\"")},
        };
        for (const auto& c : cases) {
            CEditEditor editor;
            const std::string original = editor.Saved();
            // An unedited script must come back byte for byte. Only then can a later difference be
            // put down to the rename.
            QVERIFY(original == WithCrLf(kScript));
            c.rename(editor);
            QVERIFY2(editor.Saved() == WithCrLf(c.expected), c.kind);

            editor.CheckUndoneTo(original);
        }
    }

    void cancellingARenameChangesNothing()
    {
        CEditEditor editor;
        // "Ada" is a name the rename would accept, so it is the rejection alone that keeps the old
        // one.
        editor.runner.handlers["Rename Agent"] = [](QDialog& rename) {
            Retype(Edit(rename, "nameEdit"), "Ada");
            rename.reject();
        };
        editor.WithAgentList([](QDialog& list) {
            ClickRow(List(list, "agentList"), 0);
            Click(Button(list, "renameButton"));
            QCOMPARE(Rows(List(list, "agentList")), (QStringList{"Anna", "Bert"}));
        });
        // Cancelling must not leave an empty step behind either, or the user's next undo would
        // seem to do nothing.
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void removingAnAgentInUseAsksAndNamesTheFirstElements()
    {
        CEditEditor editor;
        const std::string original = editor.Saved();
        // The answer has to be set before the manager opens, since the question comes up during
        // the click on the remove button.
        editor.runner.askAnswers = {QMessageBox::No};
        editor.WithAgentList([](QDialog& list) {
            QVERIFY(!Button(list, "removeButton")->isEnabled());
            ClickRow(List(list, "agentList"), 0);
            Click(Button(list, "removeButton"));
            QCOMPARE(Rows(List(list, "agentList")), (QStringList{"Anna", "Bert"}));
        });
        QCOMPARE(editor.runner.shown.back().kind, QString("ask"));
        // Three users are spelled out and the rest are counted: 3 named and 4 more make the 7
        // elements.
        QCOMPARE(editor.runner.shown.back().text,
                 QString("The agent \"Anna\" is used by 7 elements: Speak \"Hello there.\" by Anna, "
                         "Move to \"door\" by Anna, Emotion \"joy\" and 4 more. Remove it anyway? "
                         "The elements lose it and are marked in error, and it leaves every stage."));
        QVERIFY(editor.Saved() == original);

        editor.runner.askAnswers = {QMessageBox::Yes};
        editor.WithAgentList([](QDialog& list) {
            ClickRow(List(list, "agentList"), 0);
            Click(Button(list, "removeButton"));
            QCOMPARE(Rows(List(list, "agentList")), QStringList{"Bert"});
            // With the removed row gone no agent is selected, so the button is disabled and the
            // fields are empty, although Bert is still in the list.
            QVERIFY(!Button(list, "removeButton")->isEnabled());
            QCOMPARE(Edit(list, "systemEdit")->text(), QString());
        });
        QVERIFY(editor.First(EElementKind::Speak).m_bError);
        QVERIFY(editor.Saved() == WithCrLf(kWithoutAnna));
        // One step in total shows two things: the refused removal added none, and the accepted one
        // took the agent and all its uses together.
        editor.CheckUndoneTo(original);
    }

    void anUnusedAgentGoesWithoutAQuestion()
    {
        CEditEditor editor;
        // The new agent is added straight to the document and no element refers to it. It comes
        // after Anna and Bert, hence row 2 below.
        QVERIFY(editor.app.EditorDocument().AddAgent("Tovik", "Cleo", "Pip"));
        const std::size_t shownBefore = editor.runner.shown.size();
        editor.WithAgentList([](QDialog& list) {
            ClickRow(List(list, "agentList"), 2);
            Click(Button(list, "removeButton"));
            QCOMPARE(Rows(List(list, "agentList")), (QStringList{"Anna", "Bert"}));
        });
        // The runner records the manager itself as one entry. A question would have made it two.
        QCOMPARE(editor.runner.shown.size(), shownBefore + 1);   // the agent list only
        QCOMPARE(editor.Doc().m_agents.size(), std::size_t(2));
        // Adding the agent and removing it again leaves no trace in the file.
        QVERIFY(editor.Saved() == WithCrLf(kScript));
    }

    void removingASpotInUseNamesItsMovesAndAgents()
    {
        CEditEditor editor;
        editor.runner.askAnswers = {QMessageBox::No};
        // No row is clicked first, yet the question is about "door": the manager opens with its
        // first spot current.
        editor.WithSpotManager([](QDialog& spots) { Click(Button(spots, "removeButton")); });
        // 2 moves and 1 agent make three users, so all are named and there is no "and more" part
        // as there is for the seven uses of an agent.
        QCOMPARE(editor.runner.shown.back().text,
                 QString("The spot \"door\" is used by 2 moves and 1 agent: Move to \"door\" by "
                         "Anna, Move to \"door\" by Bert, agent Anna. Remove it anyway? They keep "
                         "its position as x and y."));
        QCOMPARE(editor.Doc().m_spots.size(), std::size_t(2));
    }

    // Each dialog that takes a position takes "-5" and "-7" as typed.
    void negativeCoordinatesAreTakenAlikeEverywhere()
    {
        // Each row types the same two numbers in a different dialog and gives the piece of the
        // script that must change, before and after.
        const struct {
            const char* dialog;
            std::function<void(CEditEditor&)> type;
            std::string from, to;
        } cases[] = {
            {"move settings",
             [](CEditEditor& e) {
                 // Switching the move to coordinates makes x and y take the place of the spot
                 // attribute; the two forms are not written together.
                 e.EditSettings(e.First(EElementKind::Move), "Move Settings", [](QDialog& move) {
                     Click(Button(move, "coordinatesButton"));
                     Retype(Edit(move, "xEdit"), "-5");
                     Retype(Edit(move, "yEdit"), "-7");
                     Click(CCanvasEditor::OkOf(move));
                 });
             },
             "<move agent=\"Anna\" spot=\"door\"/>", "<move agent=\"Anna\" x=\"-5\" y=\"-7\"/>"},
            {"add spot",
             [](CEditEditor& e) {
                 e.runner.handlers[""] = [](QDialog& add) {
                     QTest::keyClicks(Edit(add, "nameEdit"), "hall");
                     QTest::keyClicks(Edit(add, "xEdit"), "-5");
                     QTest::keyClicks(Edit(add, "yEdit"), "-7");
                     Click(Button(add, "addButton"));
                 };
                 e.WithSpotManager([](QDialog& spots) { Click(Button(spots, "addButton")); });
             },
             "    <spot id=\"desk\" location=\"200,240\"/>\n",
             "    <spot id=\"desk\" location=\"200,240\"/>\n    <spot id=\"hall\" location=\"-5,-7\"/>\n"},
            {"spot manager",
             [](CEditEditor& e) {
                 // No button is pressed between typing and leaving the manager, so the fields
                 // write directly to the selected spot. Row 1 is "desk", which starts at 200,240.
                 e.WithSpotManager([](QDialog& spots) {
                     ClickRow(List(spots, "spotList"), 1);
                     Retype(Edit(spots, "xEdit"), "-5");
                     Retype(Edit(spots, "yEdit"), "-7");
                     QCOMPARE(Edit(spots, "xEdit")->text(), QString("-5"));
                 });
             },
             "location=\"200,240\"", "location=\"-5,-7\""},
            {"agent list",
             [](CEditEditor& e) {
                 // Row 1 is Bert, whose x and y of 10 and 20 are the ones replaced.
                 e.WithAgentList([](QDialog& list) {
                     ClickRow(List(list, "agentList"), 1);
                     Retype(Edit(list, "xEdit"), "-5");
                     Retype(Edit(list, "yEdit"), "-7");
                 });
             },
             "x=\"10\" y=\"20\"", "x=\"-5\" y=\"-7\""},
        };
        for (const auto& c : cases) {
            CEditEditor editor;
            c.type(editor);
            QVERIFY2(editor.Saved() == WithCrLf(Replaced(kScript, c.from, c.to)), c.dialog);
        }
    }

    void theCoordinateFieldsTakeOnlyASignAndDigits()
    {
        CEditEditor editor;
        editor.WithSpotManager([](QDialog& spots) {
            QLineEdit* x = Edit(spots, "xEdit");
            // The leading minus and the 1 are taken, the letter is dropped, the second minus is
            // dropped because a sign may only come first, and the 2 is taken: "-12".
            Retype(x, "-1a-2");
            QCOMPARE(x->text(), QString("-12"));
            // A lone sign is no position yet: the spot stays where it was.
            Retype(x, "-");
        });
        // The value is -12, the last whole number the field held, and not the position the spot
        // had when the manager opened.
        QCOMPARE(editor.Doc().m_spots[0]->m_nX, -12);
        // Every digit typed into one spot's field is one step.
        QCOMPARE(editor.Stack()->count(), 1);
    }

    void aSentenceIsCorrectedInPlaceAndTheContentReordered()
    {
        CEditEditor editor;
        const std::string original = editor.Saved();
        editor.EditSettings(editor.First(EElementKind::Speak), "Speak Settings", [](QDialog& speak) {
            QListWidget* content = List(speak, "contentList");
            QTest::keyClicks(Edit(speak, "sentenceEdit"), "Second one.");
            Click(Button(speak, "addSentenceButton"));
            Retype(Edit(speak, "msEdit"), "250");
            Click(Button(speak, "newBalloonButton"));
            // The empty last row stands for the place after the content. It is not an entry and is
            // not saved.
            QCOMPARE(Rows(content),
                     (QStringList{"SENTENCE: Hello there.", "SENTENCE: Second one.",
                                  "NEW BUBBLE => pause=250", ""}));

            // A double click opens the sentence's own text; Return keeps it.
            const QPoint first = content->visualItemRect(content->item(0)).center();
            QTest::mouseClick(content->viewport(), Qt::LeftButton, Qt::NoModifier, first);
            QTest::mouseDClick(content->viewport(), Qt::LeftButton, Qt::NoModifier, first);
            // The line edit exists only while a row is being edited, so finding it proves that the
            // double click started the edit.
            auto* inPlace = content->findChild<QLineEdit*>("sentenceInPlace");
            QVERIFY(inPlace);
            QCOMPARE(inPlace->text(), QString("Hello there."));
            // Selecting everything first makes the typed text replace the old sentence instead of
            // adding to it.
            QTest::keyClick(inPlace, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(inPlace, "Hello <again>.");   // "<" cannot be typed
            QTest::keyClick(inPlace, Qt::Key_Return);
            // The view commits once the editor has taken the key.
            QTRY_COMPARE(content->item(0)->text(), QString("SENTENCE: Hello again>."));

            // The balloon goes up past the second sentence, down and up again.
            QAbstractButton* up = Button(speak, "moveUpButton");
            QAbstractButton* down = Button(speak, "moveDownButton");
            ClickRow(content, 2);
            // The balloon is the last real entry, just above the empty line, so it can only go up.
            QVERIFY(up->isEnabled() && !down->isEnabled());
            Click(up);
            // The selection travels with the moved entry. That lets the next two clicks act on the
            // balloon without selecting it again: down to row 2, then back up to row 1.
            QCOMPARE(content->currentRow(), 1);
            Click(down);
            Click(up);
            QCOMPARE(Rows(content),
                     (QStringList{"SENTENCE: Hello again>.", "NEW BUBBLE => pause=250",
                                  "SENTENCE: Second one.", ""}));
            // The first line goes no higher, the empty last line nowhere.
            ClickRow(content, 0);
            QVERIFY(!up->isEnabled() && down->isEnabled());
            ClickRow(content, 3);
            QVERIFY(!up->isEnabled() && !down->isEnabled());
            Click(CCanvasEditor::OkOf(speak));
        });
        QVERIFY(editor.Saved() ==
                WithCrLf(Replaced(kScript, "            Hello there.\n",
                                  "            Hello again>.\n            <NB pause=\"250\"/>\n"
                                  "            Second one.\n")));
        // An added sentence, an added balloon, a correction and three moves were all made in the
        // dialog, and OK turns them into a single step.
        editor.CheckUndoneTo(original);
    }

    void aCorrectionToBlanksKeepsTheSentence()
    {
        CEditEditor editor;
        editor.EditSettings(editor.First(EElementKind::Speak), "Speak Settings", [](QDialog& speak) {
            QListWidget* content = List(speak, "contentList");
            ClickRow(content, 0);
            QTest::keyClick(content, Qt::Key_F2);
            auto* inPlace = content->findChild<QLineEdit*>("sentenceInPlace");
            QVERIFY(inPlace);
            QTest::keyClick(inPlace, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(inPlace, "   ");
            QTest::keyClick(inPlace, Qt::Key_Return);
            // The view closes its editor through the event loop, not within the key press, so the
            // check has to wait. Looking at the row's text alone would not do, as it is the same
            // before and after.
            QTRY_VERIFY(!content->findChild<QLineEdit*>("sentenceInPlace"));
            QCOMPARE(content->item(0)->text(), QString("SENTENCE: Hello there."));
            Click(CCanvasEditor::OkOf(speak));
        });
        // OK was clicked, but the content is what it was, so no step may be recorded.
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void anAssignmentsIntensityChanges()
    {
        CEditEditor editor;
        const std::string original = editor.Saved();
        editor.EditSettings(editor.First(EElementKind::Emotion), "Emotion Settings", [](QDialog& emotion) {
            QListWidget* list = List(emotion, "assignmentList");
            QAbstractButton* set = Button(emotion, "setIntensityButton");
            QVERIFY(!set->isEnabled());
            ClickRow(list, 0);
            QSlider* slider = Slider(emotion, "intensitySlider");
            // Selecting the row sets the slider to that assignment's intensity, 80 for Anna.
            QCOMPARE(slider->value(), 80);
            QVERIFY(!set->isEnabled());   // already at that intensity
            slider->setFocus();
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(slider, Qt::Key_PageDown);
            // Each Page Down lowers the slider by 10, so five of them take it from 80 to 30.
            QCOMPARE(slider->value(), 30);
            Click(set);
            // The button changes only the selected assignment; Bert's stays at 100.
            QCOMPARE(Rows(list), (QStringList{"Anna ==> joy (30%)", "Bert ==> fear (100%)"}));
            Click(CCanvasEditor::OkOf(emotion));
        });
        QVERIFY(editor.Saved() == WithCrLf(Replaced(kScript, "Anna:joy(80)", "Anna:joy(30)")));
        editor.CheckUndoneTo(original);
    }

    void aConsultValueIsRenamedAndKeepsItsBody()
    {
        CEditEditor editor(kControlScript);
        const std::string original = editor.Saved();
        editor.runner.handlers["Rename Value"] = [](QDialog& rename) {
            QLineEdit* value = Edit(rename, "valueEdit");
            QCOMPARE(value->text(), QString("yes"));
            // "no" is refused because two tests of one consult may not share a value.
            Retype(value, "no");   // the other test's value
            QVERIFY(!CCanvasEditor::OkOf(rename)->isEnabled());
            Retype(value, "maybe");
            Click(CCanvasEditor::OkOf(rename));
        };
        editor.EditSettings(editor.At(0), "Consult Settings", [](QDialog& consult) {
            QAbstractButton* rename = Button(consult, "renameValueButton");
            QVERIFY(!rename->isEnabled());
            ClickRow(List(consult, "valueList"), 0);
            Click(rename);
            // The number counts what the test holds: one pause under the renamed value, nothing
            // under "no". It stays 1, so the body came along with the new name.
            QCOMPARE(Rows(List(consult, "valueList")), (QStringList{"TEST: maybe (1)", "TEST: no (0)"}));
            Click(CCanvasEditor::OkOf(consult));
        });
        QVERIFY(editor.Saved() == WithCrLf(Replaced(kControlScript, "\"yes\"", "\"maybe\"")));
        editor.CheckUndoneTo(original);
    }

    void aBranchGoesAfterTheSelectedOneOrFirst()
    {
        CEditEditor editor(kControlScript);
        const std::string original = editor.Saved();
        editor.EditSettings(editor.At(1), "Par Settings", [](QDialog& par) {
            QListWidget* branches = List(par, "branchList");
            ClickRow(branches, 0);
            Click(Button(par, "addSeqButton"));
            // The number after each branch is its count of elements. The new, empty one shows as 0
            // and lands right behind the selected row 0.
            QCOMPARE(Rows(branches), (QStringList{"Seq (1)", "Seq (0)", "Seq (1)"}));
            Click(CCanvasEditor::OkOf(par));
        });
        // The pause of 2 occurs only in the second branch, so this text marks where that branch
        // starts, and the expected empty one goes in front of it.
        const std::string middle = "        <seq>\n          <pause pause=\"2\"/>";
        QVERIFY(editor.Saved() ==
                WithCrLf(Replaced(kControlScript, middle, "        <seq>\n        </seq>\n" + middle)));
        editor.CheckUndoneTo(original);

        // Nothing selected: the new branch comes first, as it always did.
        editor.EditSettings(editor.At(1), "Par Settings", [](QDialog& par) {
            Click(Button(par, "addSeqButton"));
            QCOMPARE(Rows(List(par, "branchList")), (QStringList{"Seq (0)", "Seq (1)", "Seq (1)"}));
            // This half checks only the order in the list, so the dialog is rejected.
            par.reject();
        });
    }

    // Replacing a name the find bar found on an element renames its record.
    void replacingAFoundNameRenamesItsRecord()
    {
        const struct {
            const char* pattern;
            const char* replacement;
            std::string expected;
        } cases[] = {
            {"Anna", "Ada", Replaced(kScript, "Anna", "Ada")},
            {"door", "exit", Replaced(kScript, "\"door\"", "\"exit\"")},
            {"two.html", "second.html", Replaced(kScript, "two.html", "second.html")},
        };
        // The find bar is given the bare name, while the expected text for "door" replaces only
        // the quoted attribute value. Many matches may be replaced at once, but they must undo as
        // one step.
        for (const auto& c : cases) {
            CEditEditor editor;
            const std::string original = editor.Saved();
            QTest::keyClick(editor.View(), Qt::Key_F, Qt::ControlModifier);
            auto* bar = editor.app.MainFrame()->findChild<CFindBar*>();
            QVERIFY(bar);
            QTest::keyClicks(Child<QLineEdit>(*bar, "findEdit"), c.pattern);
            QTest::keyClicks(Child<QLineEdit>(*bar, "replaceEdit"), c.replacement);
            Click(Child<QAbstractButton>(*bar, "replaceAllButton"));
            QVERIFY2(editor.Saved() == WithCrLf(c.expected), c.pattern);
            editor.CheckUndoneTo(original);
        }
    }

    void aFoundNameIsNotRenamedToATakenOne()
    {
        CEditEditor editor;
        QTest::keyClick(editor.View(), Qt::Key_F, Qt::ControlModifier);
        auto* bar = editor.app.MainFrame()->findChild<CFindBar*>();
        QTest::keyClicks(Child<QLineEdit>(*bar, "findEdit"), "Anna");
        QTest::keyClicks(Child<QLineEdit>(*bar, "replaceEdit"), "Bert");
        Click(Child<QAbstractButton>(*bar, "replaceAllButton"));
        // One taken name stops the whole replacement, and the bar gives the reason instead of
        // changing part of the script.
        QCOMPARE(Child<QLabel>(*bar, "reasonLabel")->text(),
                 QString("Nothing was replaced. A name would read \"Bert\": already used"));
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void theActAndEmotionFieldsOfferKnownNames()
    {
        CEditEditor editor;
        editor.EditSettings(editor.First(EElementKind::Act), "Act Settings", [](QDialog& act) {
            QLineEdit* action = Edit(act, "actionEdit");
            QCompleter* completer = action->completer();
            QVERIFY(completer);
            // A small "w" has to find "Wave", so the completion ignores case. It must also be the
            // only name offered.
            Retype(action, "w");
            QVERIFY(completer->popup()->isVisible());
            QCOMPARE(completer->currentCompletion(), QString("Wave"));
            QCOMPARE(completer->completionCount(), 1);
            // Any other name stays allowed.
            Retype(action, "Juggle");
            QVERIFY(CCanvasEditor::OkOf(act)->isEnabled());
            act.reject();
        });
        editor.EditSettings(editor.First(EElementKind::Emotion), "Emotion Settings", [](QDialog& emotion) {
            QLineEdit* name = Edit(emotion, "emotionEdit");
            QCompleter* completer = name->completer();
            QVERIFY(completer);
            Retype(name, "SU");
            QVERIFY(completer->popup()->isVisible());
            QCOMPARE(completer->currentCompletion(), QString("surprise"));
            QStringList offered;
            // setCurrentRow returns false past the last completion, which ends the loop. All
            // offers are collected, so a second, unwanted match would show up.
            for (int row = 0; completer->setCurrentRow(row); ++row)
                offered << completer->currentCompletion();
            QCOMPARE(offered, QStringList{"surprise"});
            // "glee" is not among the offers, yet it can be added: the list suggests names and
            // does not limit them.
            Retype(name, "glee");
            QVERIFY(Button(emotion, "addButton")->isEnabled());
            emotion.reject();
        });
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included here,
// after the class it refers to.
KORVEL_EDITOR_TEST_MAIN(ManagersEditTest)
#include "test_managers_edit.moc"
