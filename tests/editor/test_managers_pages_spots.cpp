// The background page list, the spot manager and the add-spot dialog,
// worked through their widgets.
#include <QUndoStack>

#include "ManagerTestSupport.h"
#include "editing/EditorDocument.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"
#include "xalo/DocumentFile.h"

namespace {

// Works the dialogs with simulated clicks and keystrokes and then compares what the widgets show
// with what the document holds. WithSpotManager and WithPageList register a handler under a
// dialog's title and only then trigger the command that opens it; the handler runs the test's
// checks and closes the dialog. AddSpot nests the same pattern one level deeper, for the dialog
// opened from inside the spot manager. Every test builds its own runner and application, so no
// document passes from one test to the next. The runner also supplies the answers to questions and
// keeps what was shown, which the tests read back.
const char* const kPageList = "Background Page List";
const char* const kSpotManager = "Spot Manager";
const char* const kAddSpot = "";   // the add-spot dialog has no title

// A spot that two moves and an agent use, one that a move uses, and one
// that nothing uses; one page shown by the script and one shown by nothing.
const char* const kSpotScript =
    "<xalo>\r\n  <head>\r\n"
    "    <spot id=\"door\" location=\"10,20\"/>\r\n"
    "    <spot id=\"desk\" location=\"300,40\"/>\r\n"
    "    <spot id=\"free\" location=\"5,6\"/>\r\n"
    "    <agent id=\"Ada\" character=\"Ada\" system=\"Tovik\" spot=\"door\" "
    "agreeableness=\"50\" activity=\"50\"/>\r\n"
    "  </head>\r\n  <body>\r\n    <seq>\r\n"
    "      <scene agents=\"Ada\">\r\n        <page ref=\"stage.html\">\r\n"
    "          <move agent=\"Ada\" spot=\"door\"/>\r\n"
    "          <move agent=\"Ada\" spot=\"desk\"/>\r\n"
    "          <move agent=\"Ada\" spot=\"door\"/>\r\n"
    "        </page>\r\n      </scene>\r\n"
    "    </seq>\r\n  </body>\r\n</xalo>";

// Opens the spot manager, lets `work` drive it, and closes it with Exit.
void WithSpotManager(CKorvelApp& app, CDrivingRunner& runner, std::function<void(QDialog&)> work)
{
    // The handler sets this flag through a reference, and it also refers to work, so it is valid
    // only while this function runs; each call registers a fresh one. Without the flag, a dialog
    // that did not open would let a test pass with none of work's checks executed.
    bool shown = false;
    runner.handlers[kSpotManager] = [&](QDialog& spots) {
        shown = true;
        work(spots);
        // Exit is clicked here, so work must leave the manager open. A QVERIFY that fails inside
        // work returns from work alone, and this click still follows.
        Click(Button(spots, "exitButton"));
    };
    app.MainFrame()->Action(ID_SPOT_MANAGER)->trigger();
    // A failure here returns from this helper and not from the test that called it; Qt Test has
    // recorded the failure by then.
    QVERIFY(shown);
}

// The counterpart of WithSpotManager for the page list. It closes the dialog with okButton, so
// work must not click that itself.
void WithPageList(CKorvelApp& app, CDrivingRunner& runner, std::function<void(QDialog&)> work)
{
    bool shown = false;
    runner.handlers[kPageList] = [&](QDialog& pages) {
        shown = true;
        work(pages);
        Click(Button(pages, "okButton"));
    };
    app.MainFrame()->Action(ID_BACKGROUND_MANAGER)->trigger();
    QVERIFY(shown);
}

// Adds a spot through the add-spot dialog.
void AddSpot(QDialog& spots, CDrivingRunner& runner, const QString& name, const QString& x,
             const QString& y)
{
    // Captures by copy, because the handler stays in runner.handlers after AddSpot has returned
    // and must not refer to the caller's strings. The next call overwrites it, which is how
    // several calls in a row type different spots.
    runner.handlers[kAddSpot] = [=](QDialog& add) {
        QTest::keyClicks(Edit(add, "nameEdit"), name);
        QTest::keyClicks(Edit(add, "xEdit"), x);
        QTest::keyClicks(Edit(add, "yEdit"), y);
        Click(Button(add, "addButton"));
    };
    // This click opens the dialog, so the handler has to be registered by now. Both dialogs have a
    // button named addButton: the one in spots opens the dialog, the one in add confirms it.
    Click(Button(spots, "addButton"));
}

}  // namespace

class ManagersPagesSpotsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Qt Test calls initTestCase once before the test functions, so the settings are arranged
    // before the first CKorvelApp is built. The folder is a member because it has to outlast every
    // test; QTemporaryDir deletes it when destroyed.
    void initTestCase() { UsePrivateSettings(m_settings); }

    void pagesAreListedWithTheirTargets()
    {
        // Declared before app and therefore destroyed after it: the folder holds the file that app
        // has open.
        QTemporaryDir folder;
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(CopyExample("tovik-duet", folder.path())));
        WithPageList(app, runner, [&](QDialog& pages) {
            // The number in parentheses counts the page's targets: stage.html (3) goes with the
            // three rows checked below, encore.html (2) with its two.
            QCOMPARE(Rows(List(pages, "pageList")),
                     (QStringList{"stage.html (3)", "encore.html (2)"}));
            // Checked before the first row is clicked, since a mouse click can take the focus away
            // from the name field.
            QCOMPARE(QApplication::focusWidget(), Edit(pages, "nameEdit"));
            QVERIFY(!Button(pages, "addButton")->isEnabled());
            QVERIFY(!Button(pages, "removeButton")->isEnabled());
            ClickRow(List(pages, "pageList"), 0);
            QCOMPARE(Rows(List(pages, "targetList")),
                     (QStringList{"lightsOn()", "lit", "side"}));
            // Elements stand on the page: it cannot go, and the tooltip says why.
            QVERIFY(!Button(pages, "removeButton")->isEnabled());
            QVERIFY(Button(pages, "removeButton")->toolTip().contains("cannot be removed"));
            ClickRow(List(pages, "pageList"), 1);
            QCOMPARE(Rows(List(pages, "targetList")), (QStringList{"takeBow()", "bows"}));
        });
    }

    void addingAPageAppendsItUnlessTheNameExists()
    {
        QTemporaryDir folder;
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(CopyExample("tovik-duet", folder.path())));
        WithPageList(app, runner, [&](QDialog& pages) {
            QLineEdit* name = Edit(pages, "nameEdit");
            QTest::keyClicks(name, "intro.html");
            QVERIFY(Button(pages, "addButton")->isEnabled());
            QTest::keyClick(name, Qt::Key_Return);   // "Add Page" is the default button
            QCOMPARE(Rows(List(pages, "pageList")).last(), QString("intro.html (0)"));
            QCOMPARE(name->text(), QString());
            QCOMPARE(QApplication::focusWidget(), name);
            QVERIFY(!Button(pages, "addButton")->isEnabled());

            QTest::keyClicks(name, "stage.html");
            Click(Button(pages, "addButton"));
            // Two pages from the example plus intro.html make three, so the duplicate added no
            // row. Its text stays in the field, whereas a successful addition empties it.
            QCOMPARE(List(pages, "pageList")->count(), 3);
            QCOMPARE(name->text(), QString("stage.html"));

            // What the file cannot carry is explained and not added.
            Retype(name, "a\"b.html");
            QVERIFY(!Explanation(pages, "nameExplanation").isEmpty());
            QVERIFY(!Button(pages, "addButton")->isEnabled());
        });
        // Read after the page list has closed. The new page was appended, so it is at index 2,
        // behind stage.html and encore.html.
        QCOMPARE(app.Document().m_pages.size(), std::size_t(3));
        const CBackgroundPage& intro = *app.Document().m_pages[2];
        QCOMPARE(intro.m_strRef, std::string("intro.html"));
        QVERIFY(intro.m_targets.empty());
        QCOMPARE(intro.m_crColor, (CColor{0, 255, 255}));   // the third page is cyan
        // The one entry belongs to intro.html; neither the duplicate nor the name with the quote
        // left anything to undo.
        QCOMPARE(app.EditorDocument().UndoStack()->count(), 1);
    }

    void anUnusedPageIsRemovedAfterAConfirmation()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        app.Document().AddBackgroundPage("a.html");
        app.Document().AddBackgroundPage("b.html");
        // No comes first because it must leave both pages in place: the second pass then starts
        // from the same two rows and ends with one.
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            // Queued before the dialog opens, because the question comes up during the click on
            // removeButton. Each pass asks once and so needs one answer.
            runner.askAnswers.push_back(answer);
            WithPageList(app, runner, [&](QDialog& pages) {
                ClickRow(List(pages, "pageList"), 0);
                QVERIFY(Button(pages, "removeButton")->isEnabled());
                QCOMPARE(Button(pages, "removeButton")->toolTip(), QString());
                Click(Button(pages, "removeButton"));
                QCOMPARE(runner.shown.back().kind, QString("ask"));
                QVERIFY(runner.shown.back().text.contains("a.html"));
                QCOMPARE(List(pages, "pageList")->count(), answer == QMessageBox::Yes ? 1 : 2);
            });
        }
        QCOMPARE(app.Document().m_pages.size(), std::size_t(1));
        // That b.html is the page left shows that the selected row was removed, and not simply the
        // last one.
        QCOMPARE(app.Document().m_pages[0]->m_strRef, std::string("b.html"));
    }

    void spotsKeepTheirOrderAndShowTheSelectedOnesPosition()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        WithSpotManager(app, runner, [&](QDialog& spots) {
            QCOMPARE(List(spots, "spotList")->count(), 0);
            // The names are deliberately out of alphabetical order: a sorted list would show a, b,
            // c and fail the comparison below.
            AddSpot(spots, runner, "c", "1", "2");
            AddSpot(spots, runner, "a", "30", "40");
            AddSpot(spots, runner, "b", "5", "6");
            QCOMPARE(Rows(List(spots, "spotList")), (QStringList{"c", "a", "b"}));
            ClickRow(List(spots, "spotList"), 1);
            QCOMPARE(Edit(spots, "xEdit")->text(), QString("30"));
            QCOMPARE(Edit(spots, "yEdit")->text(), QString("40"));
            // Typing into the coordinates moves the selected spot.
            QTest::keyClicks(Edit(spots, "xEdit"), "9");
            // The typed 9 lands behind the 30 already in the field, giving 309. The document has
            // the new value while the manager is still open, and the spot in row 0 keeps its 1.
            QCOMPARE(app.Document().m_spots[1]->m_nX, 309);
            QCOMPARE(app.Document().m_spots[0]->m_nX, 1);
        });
        // Reopened, the first spot is selected.
        WithSpotManager(app, runner, [&](QDialog& spots) {
            // Row 1 was selected when the manager closed, so the selection is not carried over to
            // the next opening.
            QCOMPARE(List(spots, "spotList")->currentRow(), 0);
            QCOMPARE(Edit(spots, "xEdit")->text(), QString("1"));
        });
    }

    void theAddSpotDialogRefusesWhatItCannotCarry()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        // Puts the name "door" in use before the dialog opens, for the duplicate check further
        // down.
        app.Document().AddSpot("door", 1, 2);
        WithSpotManager(app, runner, [&](QDialog& spots) {
            // AddSpot would fill in the fields and confirm at once, so this test registers a
            // handler of its own. It may capture by reference because the click that opens the
            // dialog is made while these locals still exist.
            runner.handlers[kAddSpot] = [&](QDialog& add) {
                QCOMPARE(QApplication::focusWidget(), Edit(add, "nameEdit"));
                QAbstractButton* addButton = Button(add, "addButton");
                // Every field empty in turn keeps "Add" disabled.
                QVERIFY(!addButton->isEnabled());
                QTest::keyClicks(Edit(add, "nameEdit"), "desk");
                QVERIFY(!addButton->isEnabled());
                QTest::keyClicks(Edit(add, "xEdit"), "1a2");   // digits only
                QCOMPARE(Edit(add, "xEdit")->text(), QString("12"));
                QVERIFY(!addButton->isEnabled());
                QTest::keyClicks(Edit(add, "yEdit"), "7");
                QVERIFY(addButton->isEnabled());
                // Emptying a field that was already filled shows that the button follows the
                // present contents and not merely whether each field was once typed in.
                Retype(Edit(add, "xEdit"), "");
                QVERIFY(!addButton->isEnabled());
                // With x filled again and y still 7, the name is the one thing that can disable
                // the button in the loop below.
                QTest::keyClicks(Edit(add, "xEdit"), "12");

                // The first name is already taken; the second contains the double quote that
                // encloses attribute values in the script.
                for (const char* refused : {"door", "de\"sk"}) {
                    Retype(Edit(add, "nameEdit"), refused);
                    QVERIFY2(!Explanation(add, "nameExplanation").isEmpty(), refused);
                    QVERIFY2(!addButton->isEnabled(), refused);
                }
                Retype(Edit(add, "nameEdit"), "door");
                QCOMPARE(Explanation(add, "nameExplanation"), QString("already used"));

                // A number too large for an integer is refused at "Add".
                Retype(Edit(add, "nameEdit"), "desk");
                Retype(Edit(add, "yEdit"), "99999999999");
                // The eleven digits get past the digits-only field, but 99999999999 is above
                // 2147483647, the largest 32-bit integer. The refusal therefore comes as a message
                // after the click, and the dialog stays open with its other entries, so retyping y
                // is enough.
                Click(addButton);
                QVERIFY(add.isVisible());
                QCOMPARE(runner.shown.back().kind, QString("message"));
                QCOMPARE(runner.shown.back().text, QString("Please enter an integer."));
                Retype(Edit(add, "yEdit"), "70");
                Click(addButton);
                QVERIFY(!add.isVisible());
            };
            Click(Button(spots, "addButton"));
            QCOMPARE(Rows(List(spots, "spotList")), (QStringList{"door", "desk"}));
            // The selection stays where it was.
            QCOMPARE(List(spots, "spotList")->currentRow(), 0);
        });
        // Index 1 is the new spot behind "door". Its x is the 12 typed the second time, its y the
        // 70 that replaced the refused number.
        const CSpot& desk = *app.Document().m_spots[1];
        QCOMPARE(desk.m_nX, 12);
        QCOMPARE(desk.m_nY, 70);
    }

    void removingTheOnlySpotEmptiesTheListAndTheFields()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        app.Document().AddSpot("door", 1, 2);
        WithSpotManager(app, runner, [&](QDialog& spots) {
            // No row is clicked in this test: the manager opens with the first spot selected, and
            // removeButton acts on that one.
            QCOMPARE(Edit(spots, "xEdit")->text(), QString("1"));
            Click(Button(spots, "removeButton"));
            QCOMPARE(List(spots, "spotList")->count(), 0);
            QCOMPARE(Edit(spots, "xEdit")->text(), QString());
            QCOMPARE(Edit(spots, "yEdit")->text(), QString());
            Click(Button(spots, "removeButton"));   // nothing left: does nothing
        });
        QVERIFY(app.Document().m_spots.empty());
        // The single entry is the removal. Adding "door" directly to the document and clicking
        // with an empty list contribute none.
        QCOMPARE(app.EditorDocument().UndoStack()->count(), 1);
        // An unused spot goes without a question.
        QVERIFY(!runner.Trace().contains("ask:Spot Manager"));
    }

    void aSpotInUseIsRemovedOnlyOnYesAndItsUsersKeepItsPosition()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("spots.xlo");
        WriteBytes(path, kSpotScript);
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(path));
        const std::string original = XaloText(app.Document());
        // The script has to come back character for character, line ends included; only then can
        // the comparison after the answer No show that nothing changed.
        QCOMPARE(original, std::string(kSpotScript));

        runner.askAnswers = {QMessageBox::No};
        WithSpotManager(app, runner, [&](QDialog& spots) { Click(Button(spots, "removeButton")); });
        QCOMPARE(runner.shown.back().kind, QString("ask"));
        // Spot "door" is selected on opening. The two moves are named before the agent, and the
        // counts choose between plural and singular: "2 moves" but "1 agent".
        QCOMPARE(runner.shown.back().text,
                 QString("The spot \"door\" is used by 2 moves and 1 agent: Move to \"door\" by "
                         "Ada, Move to \"door\" by Ada, agent Ada. Remove it anyway? They keep its "
                         "position as x and y."));
        QCOMPARE(app.Document().m_spots.size(), std::size_t(3));
        QCOMPARE(XaloText(app.Document()), original);

        // Two answers, because "door" and "desk" are both in use and each removal asks its own
        // question.
        runner.askAnswers = {QMessageBox::Yes, QMessageBox::Yes};
        WithSpotManager(app, runner, [&](QDialog& spots) {
            Click(Button(spots, "removeButton"));
            // With "door" gone, "desk" moves up and is the selected spot, so the next click
            // removes it without a row being chosen.
            QCOMPARE(Rows(List(spots, "spotList")), (QStringList{"desk", "free"}));
            Click(Button(spots, "removeButton"));
            // The first 30 characters end just inside "1 move", enough to check the name and the
            // count.
            QCOMPARE(runner.shown.back().text.left(30), QString("The spot \"desk\" is used by 1 m"));
        });

        // Saved and reopened, every move and the agent stay where they were.
        QVERIFY(app.OnFileSave());
        // Reopening from disk proves that the positions were written to the file and do not merely
        // survive in memory.
        QVERIFY(app.OpenDocumentFile(path));
        const CKorvelDoc& doc = app.Document();
        QCOMPARE(doc.m_spots.size(), std::size_t(1));
        QCOMPARE(doc.m_agents[0]->m_nX, 10);
        QCOMPARE(doc.m_agents[0]->m_nY, 20);
        // The script nests the moves in a scene and a page, yet in the document they are direct
        // entries of the root, in script order.
        const auto& moves = doc.m_root.m_elements;
        // The places of "door", "desk" and "door" again, as the script defined them before the
        // spots were removed.
        const int expected[][2] = {{10, 20}, {300, 40}, {10, 20}};
        for (int i = 0; i < 3; ++i) {
            // The cast gives null for an element of another type, so the check on the next line
            // must come before the members are read.
            const auto* move = dynamic_cast<const CMoveTag*>(moves[static_cast<std::size_t>(i)].get());
            QVERIFY(move);
            // A move that still pointed at a spot would refer to one that no longer exists; it has
            // to carry its own x and y instead.
            QVERIFY(move->m_nTarget != kMoveToSpot);
            QCOMPARE(move->m_nX, expected[i][0]);
            QCOMPARE(move->m_nY, expected[i][1]);
        }
    }
};

KORVEL_EDITOR_TEST_MAIN(ManagersPagesSpotsTest)
#include "test_managers_pages_spots.moc"
