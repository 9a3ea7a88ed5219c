// The consult and par dialogs with their small "New Value" dialog and the
// removal question, driven through their controls.
#include "test_settings_support.h"

#include <QUndoStack>

// Each test scripts the dialogs by window title through Drive, then opens the settings either with
// ExecSettingsDialog, which edits the element directly, or with EditElementSettings, which yields
// a command for a QUndoStack. Handlers nest: clicking an add button inside the consult handler
// runs the "New Value" handler before the click returns, so the next line already sees its
// outcome.
class TestSettingsBranch : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so document edits never
    // carry over. The fresh runner also drops the previous handlers, which hold references to
    // locals of a finished test.
    void init() { m_fixture = std::make_unique<CFixture>(); m_runner = CScriptedRunner(); }

    void consultAddsValuesInOrder();
    void consultTestBodiesTakeTheHoldersKind_data();
    void consultTestBodiesTakeTheHoldersKind();
    void newValueStandsBelowTheConsultDialog();
    void newValueRules();
    void cancelledNewValueAddsNoTest();
    void removeValueOnlyForAnEmptyTestAfterConfirmation();
    void consultMakesItsVariableKnownToThePage();
    void consultKeepsItsTestBodies();
    void newParNeedsTwoBranches();
    void removeSeqOnlyForAnEmptyBranch();

private:
    std::unique_ptr<CFixture> m_fixture;
    CScriptedRunner m_runner;
};

namespace {

// The value is captured by copy because the handler runs long after this call has returned, when a
// temporary argument such as "1" would be gone.
CDialogAction AddValue(const QString& value)
{
    return [value](QDialog& d) {
        TypeInto(Child<QLineEdit>(d, "valueEdit"), value);
        ClickOk(d);
    };
}

}  // namespace

void TestSettingsBranch::consultAddsValuesInOrder()
{
    CConsultTag consult;
    // A consult built on the stack belongs to no sequence yet, so its parent is set by hand; the
    // kind of new test bodies depends on it.
    consult.m_pParent = &m_fixture->Doc().m_root;
    QStringList values = {"yes", "no"};
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) {
            auto* list = Child<QListWidget>(d, "valueList");
            // A failing QVERIFY or QCOMPARE inside a handler returns from the lambda only. The
            // failure is recorded, but the rest of that handler, including its ClickOk, is skipped
            // while the test function goes on.
            QVERIFY(!OkOf(d)->isEnabled());
            TypeInto(Child<QComboBox>(d, "targetCombo")->lineEdit(), "answer");
            QVERIFY(OkOf(d)->isEnabled());
            Click(Child<QPushButton>(d, "addValueButton"));
            Click(Child<QPushButton>(d, "addValueButton"));
            // The number in parentheses is 0 for a value just added and 1 for the fixture's test
            // whose body holds a goto.
            QCOMPARE(Rows(list), QStringList({"TEST: yes (0)", "TEST: no (0)"}));
            // One handler serves both openings of the dialog: takeFirst gives "yes" to the first
            // click and "no" to the second, leaving the list empty. A third opening would have
            // nothing to take.
            ClickOk(d);
        }},
        {"New Value", [&](QDialog& d) { AddValue(values.takeFirst())(d); }},
    });
    QVERIFY(ExecSettingsDialog(nullptr, consult, m_fixture->Doc(), m_runner));
    QCOMPARE(consult.m_tests.size(), std::size_t(2));
    QCOMPARE(consult.m_tests[0]->m_strValue, std::string("yes"));
    QCOMPARE(consult.m_tests[1]->m_strValue, std::string("no"));
}

// Qt Test pairs this with the test by its _data suffix. Column names and types must match the
// QFETCH lines there.
void TestSettingsBranch::consultTestBodiesTakeTheHoldersKind_data()
{
    QTest::addColumn<bool>("inPar");
    QTest::addColumn<QString>("kind");
    QTest::newRow("main sequence") << false << "Seq";
    QTest::newRow("par branch") << true << "Par";
}

void TestSettingsBranch::consultTestBodiesTakeTheHoldersKind()
{
    QFETCH(bool, inPar);
    QFETCH(QString, kind);
    CConsultTag consult;
    // Only the parent differs between the rows: the document's root gives a body of kind "Seq", a
    // branch of the par gives "Par".
    consult.m_pParent = inPar ? m_fixture->Element<CParTag>(kPar).m_branches[0].get()
                              : &m_fixture->Doc().m_root;
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) {
            TypeInto(Child<QComboBox>(d, "targetCombo")->lineEdit(), "v");
            Click(Child<QPushButton>(d, "addValueButton"));
            ClickOk(d);
        }},
        {"New Value", AddValue("1")},
    });
    QVERIFY(ExecSettingsDialog(nullptr, consult, m_fixture->Doc(), m_runner));
    QCOMPARE(TextFromBytes(consult.m_tests.at(0)->m_body.m_strKind), kind);
}

void TestSettingsBranch::newValueStandsBelowTheConsultDialog()
{
    QRect parentFrame, valueFrame;
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) {
            // The frame is read after the move, so the comparison uses the position the consult
            // dialog has when the second dialog opens.
            d.move(120, 80);
            parentFrame = d.frameGeometry();
            Click(Child<QPushButton>(d, "addValueButton"));
        }},
        {"New Value", [&](QDialog& d) {
            valueFrame = d.frameGeometry();
            QVERIFY(Child<QLineEdit>(d, "valueEdit")->hasFocus());
            QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        }},
    });
    // The result is ignored, since neither handler presses OK and only the recorded frames matter.
    ExecSettingsDialog(nullptr, m_fixture->Element(kConsult), m_fixture->Doc(), m_runner);
    QCOMPARE(valueFrame.left(), parentFrame.left());
    // QRect::bottom() is top + height - 1, hence the + 1. A frame with top 80 and height 300 has
    // bottom 379, so the value dialog must start at 380, with no gap or overlap.
    QCOMPARE(valueFrame.top(), parentFrame.bottom() + 1);
}

void TestSettingsBranch::newValueRules()
{
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) { Click(Child<QPushButton>(d, "addValueButton")); }},
        {"New Value", [&](QDialog& d) {
            auto* edit = Child<QLineEdit>(d, "valueEdit");
            QVERIFY(!OkOf(d)->isEnabled());
            TypeInto(edit, "2");
            QVERIFY(OkOf(d)->isEnabled());
            TypeInto(edit, "\"");
            QCOMPARE(Refusal(d, "valueRefusal"), QString("A double quote (\") cannot be saved here."));
            QVERIFY(!OkOf(d)->isEnabled());
            // OK is disabled here, so the click must have no effect and the refused text must not
            // become a test.
            ClickOk(d);
        }},
    });
    ExecSettingsDialog(nullptr, m_fixture->Element(kConsult), m_fixture->Doc(), m_runner);
    QCOMPARE(m_runner.shown.at(0).rows, QStringList({"TEST: 1 (1)"}));
}

void TestSettingsBranch::cancelledNewValueAddsNoTest()
{
    QStringList rows;
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) {
            Click(Child<QPushButton>(d, "addValueButton"));
            rows = Rows(Child<QListWidget>(d, "valueList"));
            ClickOk(d);
        }},
        {"New Value", [&](QDialog& d) {
            // The text is valid by itself, so Cancel is the only reason that no row appears.
            TypeInto(Child<QLineEdit>(d, "valueEdit"), "2");
            ClickCancel(d);
        }},
    });
    QVERIFY(ExecSettingsDialog(nullptr, m_fixture->Element(kConsult), m_fixture->Doc(), m_runner));
    QCOMPARE(rows, QStringList({"TEST: 1 (1)"}));
    QCOMPARE(m_fixture->Element<CConsultTag>(kConsult).m_tests.size(), std::size_t(1));
}

void TestSettingsBranch::removeValueOnlyForAnEmptyTestAfterConfirmation()
{
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) {
            auto* list = Child<QListWidget>(d, "valueList");
            auto* remove = Child<QPushButton>(d, "removeValueButton");
            QVERIFY(!remove->isEnabled());
            ClickRow(list, 0);   // its body holds a goto
            QVERIFY(!remove->isEnabled());
            Click(Child<QPushButton>(d, "addValueButton"));
            ClickRow(list, 1);
            QVERIFY(remove->isEnabled());
            // The two clicks use up askAnswers in order: Cancel keeps both rows, Ok removes the
            // second.
            Click(remove);   // answered Cancel
            QCOMPARE(Rows(list), QStringList({"TEST: 1 (1)", "TEST: 2 (0)"}));
            Click(remove);   // confirmed
            QCOMPARE(Rows(list), QStringList({"TEST: 1 (1)"}));
            ClickOk(d);
        }},
        {"New Value", AddValue("2")},
    });
    m_runner.askAnswers = {QMessageBox::Cancel, QMessageBox::Ok};
    QVERIFY(ExecSettingsDialog(nullptr, m_fixture->Element(kConsult), m_fixture->Doc(), m_runner));
    // Exactly two questions are expected, one for each click on the enabled button.
    QCOMPARE(Messages(m_runner), QStringList(2, "Confirmation: ARE YOU SURE YOU WANT TO REMOVE IT?"));
    QCOMPARE(m_fixture->Element<CConsultTag>(kConsult).m_tests.size(), std::size_t(1));
}

void TestSettingsBranch::consultMakesItsVariableKnownToThePage()
{
    CKorvelDoc& doc = m_fixture->Doc();
    CConsultTag& consult = m_fixture->Element<CConsultTag>(kConsult);
    // This refers to the page's live list, so later checks see each push, undo and redo; the line
    // below takes a copy to compare against.
    const auto& targets = doc.m_pages[0]->m_targets;
    const std::vector<std::string> before = targets;
    Drive(m_runner, {{"Consult Settings", [&](QDialog& d) {
        ReplaceText(Child<QComboBox>(d, "targetCombo")->lineEdit(), "score");
        ClickOk(d);
    }}});
    QUndoStack stack;
    // QUndoStack takes ownership of the command, hence release(), and push runs its redo() at
    // once, so the change is already in the document on the next line.
    stack.push(EditElementSettings(nullptr, consult, m_fixture->Editor(), m_runner).release());
    QCOMPARE(targets.back(), std::string("score"));
    QCOMPARE(targets.size(), before.size() + 1);
    // Confirming it again changes nothing: no command, no second target.
    Drive(m_runner, {{"Consult Settings", [&](QDialog& d) { ClickOk(d); }}});
    QVERIFY(!EditElementSettings(nullptr, consult, m_fixture->Editor(), m_runner));
    QCOMPARE(targets.size(), before.size() + 1);
    stack.undo();
    QCOMPARE(targets, before);
    // One undo must take back both the consult's own target and the entry in the page's list.
    QCOMPARE(consult.m_strTarget, std::string("answer"));
    stack.redo();
    QCOMPARE(targets.back(), std::string("score"));
}

void TestSettingsBranch::consultKeepsItsTestBodies()
{
    // The goto in the test body stays the same object: whatever points into
    // the body (the canvas, a label registry) stays valid.
    CConsultTag& consult = m_fixture->Element<CConsultTag>(kConsult);
    CTestTag* test = consult.m_tests.at(0).get();
    CTag* inBody = test->m_body.m_elements.at(0).get();
    Drive(m_runner, {
        {"Consult Settings", [&](QDialog& d) {
            Click(Child<QPushButton>(d, "addValueButton"));
            ClickOk(d);
        }},
        {"New Value", AddValue("2")},
    });
    QUndoStack stack;
    stack.push(EditElementSettings(nullptr, consult, m_fixture->Editor(), m_runner).release());
    QCOMPARE(consult.m_tests.size(), std::size_t(2));
    QCOMPARE(consult.m_tests[0].get(), test);
    QCOMPARE(test->m_body.m_elements.at(0).get(), inBody);
    // Noted while the new test is in the consult. Undo takes it out, and redo must bring back this
    // same object instead of building another.
    CTestTag* added = consult.m_tests[1].get();
    stack.undo();
    QCOMPARE(consult.m_tests.size(), std::size_t(1));
    QCOMPARE(consult.m_tests[0].get(), test);
    stack.redo();
    QCOMPARE(consult.m_tests[1].get(), added);
}

void TestSettingsBranch::newParNeedsTwoBranches()
{
    CParTag par;
    Drive(m_runner, {{"Par Settings", [&](QDialog& d) {
        auto* add = Child<QPushButton>(d, "addSeqButton");
        QVERIFY(!OkOf(d)->isEnabled());
        // As the default button, add is what Enter triggers while OK is still disabled, with none
        // or one branch present.
        QVERIFY(add->isDefault());
        Click(add);
        QVERIFY(!OkOf(d)->isEnabled());
        Click(add);
        QVERIFY(OkOf(d)->isEnabled());
        QCOMPARE(Rows(Child<QListWidget>(d, "branchList")), QStringList({"Seq (0)", "Seq (0)"}));
        ClickOk(d);
    }}});
    QVERIFY(ExecSettingsDialog(nullptr, par, m_fixture->Doc(), m_runner));
    QCOMPARE(par.m_branches.size(), std::size_t(2));
    for (const auto& branch : par.m_branches) {
        // Branches must point to the par that was passed in, as the owner link is a plain pointer.
        // Their kind is "Par" although the rows read "Seq".
        QCOMPARE(branch->m_pOwner, &par);
        QCOMPARE(branch->m_strKind, std::string("Par"));
    }
}

void TestSettingsBranch::removeSeqOnlyForAnEmptyBranch()
{
    CParTag& par = m_fixture->Element<CParTag>(kPar);
    CSeqTag* first = par.m_branches[0].get();
    Drive(m_runner, {{"Par Settings", [&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "branchList");
        auto* remove = Child<QPushButton>(d, "removeSeqButton");
        QCOMPARE(Rows(list), QStringList({"Seq (1)", "Seq (1)"}));
        QVERIFY(OkOf(d)->isEnabled());   // two branches already
        ClickRow(list, 0);
        QVERIFY(!remove->isEnabled());
        // The new branch goes after the selected one.
        Click(Child<QPushButton>(d, "addSeqButton"));
        // With row 0 selected the new branch lands at index 1, between the two that were there.
        QCOMPARE(Rows(list), QStringList({"Seq (1)", "Seq (0)", "Seq (1)"}));
        ClickRow(list, 1);
        QVERIFY(remove->isEnabled());
        Click(remove);
        QVERIFY(!remove->isEnabled());
        QCOMPARE(Rows(list), QStringList({"Seq (1)", "Seq (1)"}));
        Click(Child<QPushButton>(d, "addSeqButton"));
        ClickOk(d);
    }}});
    QUndoStack stack;
    stack.push(EditElementSettings(nullptr, par, m_fixture->Editor(), m_runner).release());
    QCOMPARE(par.m_branches.size(), std::size_t(3));
    // The former first branch is expected at index 1, behind the branch added after the removal,
    // and it must still be the same object.
    QCOMPARE(par.m_branches[1].get(), first);
    QCOMPARE(par.m_branches[0]->m_pOwner, &par);
    stack.undo();
    QCOMPARE(par.m_branches.size(), std::size_t(2));
    QCOMPARE(par.m_branches[0].get(), first);
}

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
KORVEL_EDITOR_TEST_MAIN(TestSettingsBranch)
#include "test_settings_branch.moc"
