// The action settings dialogs, driven through their controls: what they
// offer, when OK and the other buttons are allowed, what they refuse.
#include "test_settings_support.h"

#include "dialogs/AddNewActionDlg.h"
#include "dialogs/SettingsDlg.h"
#include "xalo/DocumentFile.h"

// Each test hands Drive one handler per dialog title and then opens the dialog. The handler works
// the controls while the dialog is open, and the test checks the element after the call has
// returned. Values needed afterwards are carried out of the handler in captured variables.
class TestSettingsAction : public QObject {
    Q_OBJECT

private slots:
    // Qt calls this before each test and before each data row, so a changed element, a queued
    // handler or a recorded message does not reach the next one.
    void init() { m_fixture = std::make_unique<CFixture>(); m_runner = CScriptedRunner(); }

    void actNeedsAnAnimationName();
    void actRefusesAQuote();
    void agentOutsideTheDocumentSelectsNothing();
    void cancelLeavesTheElementAsItWas();
    void speakTitleFollowsTheKind_data();
    void speakTitleFollowsTheKind();
    void speakInsertsAtTheSelectedLine();
    void speakKeepsTheEmptyLastLine();
    void speakBalloonButtonFollowsTheMilliseconds_data();
    void speakBalloonButtonFollowsTheMilliseconds();
    void speakRefusesMillisecondsPastTheRange();
    void speakRefusesASentenceWithALessThan();
    void speakAddsAConfirmedEmotionOnly();
    void speakOffersNoVariableText();
    void moveWithoutSpotsNeedsCoordinates();
    void moveListsSpotsSortedAndSelectsItsOwn();
    void moveRefusesCoordinatesPastTheIntegers();
    void emotionRefusesSeparators_data();
    void emotionRefusesSeparators();
    void emotionAddsAndDeletesAssignments();
    void targetListsEveryPageTargetSorted();
    void targetTypedAndRefused();
    void pauseRules_data();
    void pauseRules();
    void pauseRefusedNumberKeepsTheDialogOpen();
    void labelRefusesNamesInUse_data();
    void labelRefusesNamesInUse();
    void labelKeepsANameTheFileGaveTwice();
    void targetFieldsRefuseAQuote_data();
    void targetFieldsRefuseAQuote();
    void gotoOffersTheRegistry();
    void chooserReturnsTheKind_data();
    void chooserReturnsTheKind();
    void chooserThinkOpensTheThinkDialog();

private:
    // True once OK has been accepted. It is false after Cancel, and also when the handler ends
    // while the dialog is still open, which is how the tests show that a click on OK was refused.
    bool Exec(CTag& element) { return ExecSettingsDialog(nullptr, element, m_fixture->Doc(), m_runner); }

    std::unique_ptr<CFixture> m_fixture;
    CScriptedRunner m_runner;
};

// OK follows the name as it is typed: disabled while the field is empty, enabled with "Bow",
// disabled again after clearing. The agent starts as the element's own, Bert, and the choice of
// Anna reaches the element with OK.
void TestSettingsAction::actNeedsAnAnimationName()
{
    CActTag act;
    act.m_pAgent = m_fixture->Doc().m_agents[1].get();
    QStringList agents;
    Drive(m_runner, {{"Act Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "actionEdit");
        agents = Entries(Child<QComboBox>(d, "agentCombo"));
        QCOMPARE(Child<QComboBox>(d, "agentCombo")->currentText(), QString("Bert"));
        QVERIFY(!OkOf(d)->isEnabled());
        TypeInto(edit, "Bow");
        QVERIFY(OkOf(d)->isEnabled());
        ClearField(edit);
        QVERIFY(!OkOf(d)->isEnabled());
        TypeInto(edit, "Greet");
        QVERIFY(ChooseEntry(Child<QComboBox>(d, "agentCombo"), "Anna"));
        ClickOk(d);
    }}});
    QVERIFY(Exec(act));
    QCOMPARE(agents, QStringList({"Anna", "Bert"}));
    QCOMPARE(act.m_strAct, std::string("Greet"));
    QCOMPARE(act.m_pAgent, m_fixture->Doc().m_agents[0].get());
}

// The quote is added to the existing "Wave". Refusal gives the text shown beside the field, which
// is empty as long as the input is accepted.
void TestSettingsAction::actRefusesAQuote()
{
    CActTag& act = m_fixture->Element<CActTag>(kAct);
    Drive(m_runner, {{"Act Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "actionEdit");
        QCOMPARE(edit->text(), QString("Wave"));
        QCOMPARE(Refusal(d, "actionRefusal"), QString());
        TypeInto(edit, "\"");
        QCOMPARE(Refusal(d, "actionRefusal"), QString("A double quote (\") cannot be saved here."));
        QVERIFY(!OkOf(d)->isEnabled());
        // The button is disabled, so this click does nothing and Exec below returns false with the
        // element unchanged.
        ClickOk(d);
    }}});
    QVERIFY(!Exec(act));
    QCOMPARE(act.m_strAct, std::string("Wave"));
}

// An agent of another document and no agent at all must look the same in the dialog: no entry is
// selected, rather than the first one by default. A choice from the list then gives the element an
// agent of this document.
void TestSettingsAction::agentOutsideTheDocumentSelectsNothing()
{
    CKorvelDoc other;
    CActTag act;
    act.m_pAgent = other.AddAgent("MSAgent", "Cleo", "Sage");
    act.m_strAct = "Wave";
    CMoveTag move;   // no agent at all
    for (CTag* element : std::initializer_list<CTag*>{&act, &move}) {
        // Starts at 0, so the check for -1 can hold only if the handler ran.
        int selected = 0;
        Drive(m_runner, {{element == &act ? "Act Settings" : "Move Settings", [&](QDialog& d) {
            auto* combo = Child<QComboBox>(d, "agentCombo");
            selected = combo->currentIndex();
            QVERIFY(ChooseEntry(combo, "Bert"));
            ClickOk(d);
        }}});
        QVERIFY(Exec(*element));
        // Checked out here with the element's name, so that a failure tells which of the two
        // dialogs it came from.
        QVERIFY2(selected == -1, element->m_strName.c_str());
    }
    QCOMPARE(act.m_pAgent, m_fixture->Doc().m_agents[1].get());
    QCOMPARE(move.m_pAgent, m_fixture->Doc().m_agents[1].get());
}

void TestSettingsAction::cancelLeavesTheElementAsItWas()
{
    // The script's text is compared as a whole, so a change to an element other than the one being
    // edited would show as well.
    const std::string before = XaloText(m_fixture->Doc());
    Drive(m_runner, {
        {"Act Settings", [](QDialog& d) { TypeInto(Child<QLineEdit>(d, "actionEdit"), "X"); ClickCancel(d); }},
        {"Speak Settings", [](QDialog& d) {
            // Both a removal and an addition are made before Cancel, so the two ways of changing
            // the list are discarded together.
            ClickRow(Child<QListWidget>(d, "contentList"), 0);
            Click(Child<QPushButton>(d, "deleteButton"));
            TypeInto(Child<QLineEdit>(d, "sentenceEdit"), "More");
            Click(Child<QPushButton>(d, "addSentenceButton"));
            ClickCancel(d);
        }},
        {"Consult Settings", [](QDialog& d) {
            ReplaceText(Child<QComboBox>(d, "targetCombo")->lineEdit(), "other");
            ClickCancel(d);
        }},
        {"New Value", [](QDialog& d) { TypeInto(Child<QLineEdit>(d, "valueEdit"), "2"); ClickOk(d); }},
        {"Par Settings", [](QDialog& d) { Click(Child<QPushButton>(d, "addSeqButton")); ClickCancel(d); }},
    });
    for (int index : {kAct, kSpeak, kConsult, kPar}) {
        // A cancelled dialog gives no command, so there is nothing to put on the undo stack.
        std::unique_ptr<QUndoCommand> command = EditElementSettings(
            nullptr, m_fixture->Element(index), m_fixture->Editor(), m_runner);
        QVERIFY(!command);
    }
    QCOMPARE(XaloText(m_fixture->Doc()), before);
    // Typing "other" into the Consult dialog must not have added a fourth target to the page's
    // list.
    QCOMPARE(m_fixture->Doc().m_pages[0]->m_targets.size(), std::size_t(3));
}

// Every list ends with an empty line. It stands for no element, but marks the place behind the
// last one where new content can go.
void TestSettingsAction::speakTitleFollowsTheKind_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("speak") << int(kSpeak) << "Speak Settings"
        << QStringList{"SENTENCE: Hello there.", "NEW BUBBLE => pause=400",
                       "SENTENCE: Second balloon.", ""};
    QTest::newRow("think") << int(kThink) << "Think Settings" << QStringList{"SENTENCE: Hmm.", ""};
}

void TestSettingsAction::speakTitleFollowsTheKind()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    Drive(m_runner, {{title, [&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "contentList");
        QCOMPARE(Rows(list), lines);
        // The empty last line is selected on opening, row 3 of the four for Speak, so a sentence
        // typed straight away is appended.
        QCOMPARE(list->currentRow(), lines.size() - 1);
        QVERIFY(OkOf(d)->isEnabled());
        QCOMPARE(OkOf(d)->text(), QString("Ok"));
        QVERIFY(Child<QLineEdit>(d, "sentenceEdit")->hasFocus());
    }}});
    // The handler leaves the dialog open, so the result says nothing here and is not checked.
    Exec(m_fixture->Element(index));
    QCOMPARE(m_runner.Trace(), QStringList{"dialog:" + title});
}

// New content goes in front of the selected line. "last" takes the place of the empty line, which
// moves down; with row 0 selected, "first" then lands before "last".
void TestSettingsAction::speakInsertsAtTheSelectedLine()
{
    CSpeakTag speak;
    Drive(m_runner, {{"Speak Settings", [&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "contentList");
        auto* edit = Child<QLineEdit>(d, "sentenceEdit");
        auto* add = Child<QPushButton>(d, "addSentenceButton");
        QVERIFY(!OkOf(d)->isEnabled());
        QVERIFY(!add->isEnabled());
        TypeInto(edit, "last");
        QVERIFY(add->isEnabled());
        // Return must reach the add button and not OK: the dialog stays open, the field is emptied
        // for the next sentence, and the element now has content to confirm.
        QTest::keyClick(edit, Qt::Key_Return);   // the default button
        QCOMPARE(edit->text(), QString());
        QVERIFY(!add->isEnabled());
        QVERIFY(OkOf(d)->isEnabled());
        ClickRow(list, 0);
        TypeInto(edit, "first");
        Click(add);
        QCOMPARE(Rows(list), QStringList({"SENTENCE: first", "SENTENCE: last", ""}));
        ClickOk(d);
    }}});
    QVERIFY(Exec(speak));
    QCOMPARE(speak.GetInfo(), std::string("SPEAK TAG, AGENT:undefined\r\nSENTENCE: first\r\nSENTENCE: last"));
    // After OK the parent has to be the sequence that holds the content now, whatever held it
    // while the dialog was open.
    for (const auto& content : speak.m_content.m_elements)
        QCOMPARE(content->m_pParent, &speak.m_content);
}

// The list shows three elements and the empty line. The selection keeps its row after a deletion,
// so pressing the button repeatedly removes what follows until the empty line is reached, and that
// one cannot be deleted.
void TestSettingsAction::speakKeepsTheEmptyLastLine()
{
    Drive(m_runner, {{"Speak Settings", [&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "contentList");
        auto* remove = Child<QPushButton>(d, "deleteButton");
        QVERIFY(!remove->isEnabled());
        ClickRow(list, 1);
        QVERIFY(remove->isEnabled());
        Click(remove);
        // The balloon at row 1 is gone, and the second sentence has moved up into its row,
        // selected and ready to be deleted next.
        QCOMPARE(Rows(list), QStringList({"SENTENCE: Hello there.", "SENTENCE: Second balloon.", ""}));
        QCOMPARE(list->currentRow(), 1);
        Click(remove);
        QCOMPARE(list->currentRow(), 1);   // now the empty line
        QVERIFY(!remove->isEnabled());
        // Pressed while disabled, to show that the empty line survives the click.
        Click(remove);
        ClickRow(list, 0);
        Click(remove);
        QCOMPARE(Rows(list), QStringList({""}));
        QVERIFY(!remove->isEnabled());
        QVERIFY(!OkOf(d)->isEnabled());
        // Without content OK is disabled and the click has no effect, so the element keeps its
        // three parts although the dialog's list was emptied.
        ClickOk(d);
    }}});
    QVERIFY(!Exec(m_fixture->Element(kSpeak)));
    QCOMPARE(m_fixture->Element<CSpeakTag>(kSpeak).m_content.m_elements.size(), std::size_t(3));
}

// The caption tells which kind of balloon will be made: one with a pause for a number above 0, a
// plain one for 0 or an empty field. Characters that are not digits are dropped while typing, so
// "1x2" becomes 12.
void TestSettingsAction::speakBalloonButtonFollowsTheMilliseconds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");
    QTest::newRow("250") << "250" << "Add Pause" << "NEW BUBBLE => pause=250";
    QTest::newRow("0") << "0" << "New Balloon" << "NEW BUBBLE";
    QTest::newRow("empty") << "" << "New Balloon" << "NEW BUBBLE";
    QTest::newRow("digits only") << "1x2" << "Add Pause" << "NEW BUBBLE => pause=12";
}

void TestSettingsAction::speakBalloonButtonFollowsTheMilliseconds()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, line);
    CSpeakTag speak;
    Drive(m_runner, {{"Speak Settings", [&](QDialog& d) {
        auto* ms = Child<QLineEdit>(d, "msEdit");
        auto* balloon = Child<QPushButton>(d, "newBalloonButton");
        QCOMPARE(ms->text(), QString("0"));
        ReplaceText(ms, typed);
        QCOMPARE(balloon->text(), button);
        // For the empty row just the caption is tested with an empty field; the balloon itself is
        // then made from a typed 0.
        if (typed.isEmpty())
            TypeInto(ms, "0");
        Click(balloon);
        QCOMPARE(Rows(Child<QListWidget>(d, "contentList")), QStringList({line, ""}));
        ClickOk(d);
    }}});
    QVERIFY(Exec(speak));
    QCOMPARE(speak.m_content.m_elements.size(), std::size_t(1));
    // The element describes itself with the same text that the list showed, so the number survived
    // OK.
    QCOMPARE(TextFromBytes(speak.m_content.m_elements[0]->GetInfo()), line);
}

void TestSettingsAction::speakRefusesMillisecondsPastTheRange()
{
    // The balloon that would take the value refuses it; OK, which does not
    // use it, is not held up by it.
    CSpeakTag& speak = m_fixture->Element<CSpeakTag>(kSpeak);
    Drive(m_runner, {{"Speak Settings", [&](QDialog& d) {
        // One past the largest value that the message allows.
        ReplaceText(Child<QLineEdit>(d, "msEdit"), "300001");
        Click(Child<QPushButton>(d, "newBalloonButton"));
        // Still the three elements and the empty line, so the refused balloon was not added.
        QCOMPARE(Rows(Child<QListWidget>(d, "contentList")).size(), 4);
        TypeInto(Child<QLineEdit>(d, "sentenceEdit"), "added");
        Click(Child<QPushButton>(d, "addSentenceButton"));
        ClickOk(d);
    }}});
    QVERIFY(Exec(speak));
    // A single message, from the balloon button: the number is still in its field when OK is
    // pressed, but OK does not complain about it.
    QCOMPARE(Messages(m_runner), QStringList({"Korvel: Please enter an integer between 0 and 300000."}));
    QCOMPARE(speak.m_content.m_elements.size(), std::size_t(4));
    QCOMPARE(speak.m_content.m_elements.back()->GetInfo(), std::string("SENTENCE: added"));
}

// The refusal appears while typing and disables the add button. The opposite sign, ">", is
// accepted, and replacing the text clears the refusal at once.
void TestSettingsAction::speakRefusesASentenceWithALessThan()
{
    Drive(m_runner, {{"Speak Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "sentenceEdit");
        auto* add = Child<QPushButton>(d, "addSentenceButton");
        TypeInto(edit, "a < b");
        QCOMPARE(Refusal(d, "sentenceRefusal"), QString("A sentence cannot hold \"<\"."));
        QVERIFY(!add->isEnabled());
        // Return stands for the default button, which is disabled here, so the list keeps its four
        // rows.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(Rows(Child<QListWidget>(d, "contentList")).size(), 4);
        ReplaceText(edit, "a > b");
        QCOMPARE(Refusal(d, "sentenceRefusal"), QString());
        QVERIFY(add->isEnabled());
    }}});
    Exec(m_fixture->Element(kSpeak));
}

// The Emotion dialog opens from within the Speak dialog, so two handlers are at work, one inside
// the other. The counter tells the runs of the inner one apart: the first cancels, the second
// confirms.
void TestSettingsAction::speakAddsAConfirmedEmotionOnly()
{
    CSpeakTag speak;
    speak.m_pAgent = m_fixture->Doc().m_agents[1].get();
    int emotionRuns = 0;
    Drive(m_runner, {
        {"Speak Settings", [&](QDialog& d) {
            auto* addEmotion = Child<QPushButton>(d, "addEmotionButton");
            // Returns after the inner dialog has closed, so the list can be checked on the next
            // line.
            Click(addEmotion);   // cancelled
            QCOMPARE(Rows(Child<QListWidget>(d, "contentList")), QStringList({""}));
            QVERIFY(!OkOf(d)->isEnabled());
            Click(addEmotion);   // confirmed
            QCOMPARE(Rows(Child<QListWidget>(d, "contentList")),
                     QStringList({"EMOTION TAG:   Bert ==> calm (100%)", ""}));
            QVERIFY(OkOf(d)->isEnabled());
            ClickOk(d);
        }},
        {"Emotion Settings", [&](QDialog& d) {
            // The inner dialog starts with the agent of the Speak element, not with Anna, the
            // first in the document.
            QCOMPARE(Child<QComboBox>(d, "agentCombo")->currentText(), QString("Bert"));
            TypeInto(Child<QLineEdit>(d, "emotionEdit"), "calm");
            Click(Child<QPushButton>(d, "addButton"));
            // In both runs an assignment has been added by now, so Cancel has something to throw
            // away.
            if (++emotionRuns == 1)
                ClickCancel(d);
            else
                ClickOk(d);
        }},
    });
    QVERIFY(Exec(speak));
    QCOMPARE(speak.m_content.m_elements.size(), std::size_t(1));
    QCOMPARE(speak.m_content.m_elements[0]->m_strName, std::string("Emotion"));
}

// The button stays visible but disabled, with the reason in its tooltip. The click shows that it
// opens nothing: the trace holds the Speak dialog alone.
void TestSettingsAction::speakOffersNoVariableText()
{
    Drive(m_runner, {{"Speak Settings", [&](QDialog& d) {
        auto* button = Child<QPushButton>(d, "addVariableTextButton");
        QVERIFY(!button->isEnabled());
        QVERIFY(button->toolTip().contains("not supported"));
        Click(button);
    }}});
    Exec(m_fixture->Element(kSpeak));
    QCOMPARE(m_runner.Trace(), QStringList{"dialog:Speak Settings"});
}

// A document of its own is needed, because the fixture's has spots. With none to choose, OK and
// the spot button are disabled, and the user has to switch to coordinates first.
void TestSettingsAction::moveWithoutSpotsNeedsCoordinates()
{
    CKorvelDoc doc;
    doc.AddAgent("MSAgent", "Anna", "Sage");
    CMoveTag move;
    move.m_pAgent = doc.m_agents[0].get();
    Drive(m_runner, {{"Move Settings", [&](QDialog& d) {
        auto* coordinates = Child<QPushButton>(d, "coordinatesButton");
        auto* x = Child<QLineEdit>(d, "xEdit");
        QVERIFY(!OkOf(d)->isEnabled());
        QVERIFY(!Child<QPushButton>(d, "spotButton")->isEnabled());
        QVERIFY(!x->isEnabled());
        // Switching enables the two fields and OK and disables the button just pressed, so the
        // mode that is on cannot be chosen again.
        Click(coordinates);
        QVERIFY(OkOf(d)->isEnabled());   // "0" and "0" from the start
        QVERIFY(!coordinates->isEnabled());
        QVERIFY(!Child<QComboBox>(d, "spotCombo")->isEnabled());
        ClearField(x);
        QVERIFY(!OkOf(d)->isEnabled());
        TypeInto(x, "75");
        ReplaceText(Child<QLineEdit>(d, "yEdit"), "120");
        ClickOk(d);
    }}});
    // Called directly, since Exec would pass the fixture's document with its spots.
    QVERIFY(ExecSettingsDialog(nullptr, move, doc, m_runner));
    QCOMPARE(move.GetInfo(), std::string("MOVE TAG, AGENT:Anna\r\nTO: 75,120"));
    QCOMPARE(move.m_nTarget, int(kMoveToLocation));
}

// The spots are sorted by name. A move that has a spot selects it, while a new one takes the first
// entry, "desk", which OK then stores although nobody touched the list.
void TestSettingsAction::moveListsSpotsSortedAndSelectsItsOwn()
{
    CMoveTag fresh;
    for (CMoveTag* move : {&m_fixture->Element<CMoveTag>(kMove), &fresh}) {
        QString selected;
        QStringList spots;
        Drive(m_runner, {{"Move Settings", [&](QDialog& d) {
            spots = Entries(Child<QComboBox>(d, "spotCombo"));
            selected = Child<QComboBox>(d, "spotCombo")->currentText();
            QVERIFY(OkOf(d)->isEnabled());
            ClickOk(d);
        }}});
        QVERIFY(Exec(*move));
        QCOMPARE(spots, QStringList({"desk", "door"}));
        QCOMPARE(selected, move == &fresh ? QString("desk") : QString("door"));
        QCOMPARE(TextFromBytes(move->m_pSpot->m_strId), selected);
        QCOMPARE(move->m_nTarget, int(kMoveToSpot));
    }
}

// The field takes the digits, and the range is checked when OK is pressed. 99999999999 lies above
// the largest 32-bit integer, 2147483647, so a message appears and the dialog is not accepted.
void TestSettingsAction::moveRefusesCoordinatesPastTheIntegers()
{
    CMoveTag& move = m_fixture->Element<CMoveTag>(kMoveXY);
    Drive(m_runner, {{"Move Settings", [&](QDialog& d) {
        auto* x = Child<QLineEdit>(d, "xEdit");
        QVERIFY(x->isEnabled());
        QCOMPARE(x->text(), QString("60"));
        QCOMPARE(Child<QLineEdit>(d, "yEdit")->text(), QString("260"));
        ReplaceText(x, "99999999999");
        ClickOk(d);
    }}});
    QVERIFY(!Exec(move));
    QCOMPARE(Messages(m_runner), QStringList({"Korvel: Please enter an integer."}));
    QCOMPARE(move.m_nX, 60);
    // Accepted coordinates would have stored kMoveToLocation, as moveWithoutSpotsNeedsCoordinates
    // shows, so the old value proves that nothing was written.
    QCOMPARE(move.m_nTarget, int(kMoveToXY));
}

// Comma, colon, both parentheses and the double quote are refused even in the middle of a word; a
// blank there is allowed.
void TestSettingsAction::emotionRefusesSeparators_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    for (const char* bad : {"jo,y", "jo:y", "jo(y", "jo)y"})
        QTest::newRow(bad) << bad << true;
    QTest::newRow("quote") << "jo\"y" << true;
    QTest::newRow("plain") << "joy" << false;
    QTest::newRow("blank inside") << "great joy" << false;
}

void TestSettingsAction::emotionRefusesSeparators()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Drive(m_runner, {{"Emotion Settings", [&](QDialog& d) {
        TypeInto(Child<QLineEdit>(d, "emotionEdit"), typed);
        // The refusal text and the state of the add button must agree: text is shown exactly when
        // the button is disabled.
        QCOMPARE(Refusal(d, "emotionRefusal").isEmpty(), !refused);
        QCOMPARE(Child<QPushButton>(d, "addButton")->isEnabled(), !refused);
    }}});
    Exec(m_fixture->Element(kEmotion));
}

// The name, the agent and the slider keep their values after an assignment is added. The steps
// rely on this: "joy" is typed once and serves both agents.
void TestSettingsAction::emotionAddsAndDeletesAssignments()
{
    CEmotionTag emotion;
    Drive(m_runner, {{"Emotion Settings", [&](QDialog& d) {
        auto* list = Child<QListWidget>(d, "assignmentList");
        auto* add = Child<QPushButton>(d, "addButton");
        auto* remove = Child<QPushButton>(d, "deleteButton");
        auto* slider = Child<QSlider>(d, "intensitySlider");
        QCOMPARE(slider->value(), 100);
        QCOMPARE(slider->maximum(), 100);
        QVERIFY(!OkOf(d)->isEnabled());
        QVERIFY(!add->isEnabled());
        TypeInto(Child<QLineEdit>(d, "emotionEdit"), "joy");
        Click(add);
        QVERIFY(ChooseEntry(Child<QComboBox>(d, "agentCombo"), "Bert"));
        // Arrow keys go to the control with the focus. Two steps to the left take the intensity
        // from 100 to 98.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::keyClick(slider, Qt::Key_Left);
        Click(add);
        QCOMPARE(Rows(list), QStringList({"Anna ==> joy (100%)", "Bert ==> joy (98%)"}));
        QVERIFY(OkOf(d)->isEnabled());
        QVERIFY(!remove->isEnabled());
        ClickRow(list, 0);
        Click(remove);
        // A deletion leaves no line selected, so the next line has to be clicked before it can be
        // deleted too.
        QVERIFY(!remove->isEnabled());
        QVERIFY(OkOf(d)->isEnabled());
        ClickRow(list, 0);
        Click(remove);
        // An emotion needs at least one assignment, so removing the last one disables OK again.
        QVERIFY(!OkOf(d)->isEnabled());
        // Appended to the "joy" still in the field, which gives "joyful"; Bert and 98 are still
        // set from before.
        TypeInto(Child<QLineEdit>(d, "emotionEdit"), "ful");
        Click(add);
        ClickOk(d);
    }}});
    QVERIFY(Exec(emotion));
    QCOMPARE(emotion.GetInfo(), std::string("EMOTION TAG:\r\n  Bert ==> joyful (98%)"));
}

void TestSettingsAction::targetListsEveryPageTargetSorted()
{
    // The page lists b, a and answer in that order; each dialog shows them
    // sorted and selects its own, wherever the sorting put it.
    for (const auto& [index, title, own] : {std::tuple{kExecute, "Execute Settings", "b"},
                                            std::tuple{kWait, "Wait Settings", "a"},
                                            std::tuple{kConsult, "Consult Settings", "answer"}}) {
        // Reset for each dialog to values that fail the checks, so a handler that never ran cannot
        // pass.
        QStringList entries;
        QString selected;
        bool okEnabled = false;
        Drive(m_runner, {{title, [&](QDialog& d) {
            auto* combo = Child<QComboBox>(d, "targetCombo");
            entries = Entries(combo);
            selected = combo->currentText();
            okEnabled = OkOf(d)->isEnabled();
        }}});
        Exec(m_fixture->Element(index));
        QCOMPARE(entries, QStringList({"a", "answer", "b"}));
        QCOMPARE(selected, QString(own));
        QVERIFY(okEnabled);
    }
}

// OK is disabled both for an empty target and for one with a quote, but a refusal is needed just
// for the latter. Editing the text until the quote is gone enables it again.
void TestSettingsAction::targetTypedAndRefused()
{
    CWaitTag& wait = m_fixture->Element<CWaitTag>(kWait);
    Drive(m_runner, {{"Wait Settings", [&](QDialog& d) {
        auto* combo = Child<QComboBox>(d, "targetCombo");
        ClearField(combo->lineEdit());
        QVERIFY(!OkOf(d)->isEnabled());
        TypeInto(combo->lineEdit(), "re\"ady");
        QVERIFY(!Refusal(d, "targetRefusal").isEmpty());
        QVERIFY(!OkOf(d)->isEnabled());
        // The field holds re"ady, and four backspaces take away y, d, a and the quote. "re"
        // remains, and "ady" completes it to "ready".
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        TypeInto(combo->lineEdit(), "ady");
        QCOMPARE(combo->currentText(), QString("ready"));
        QVERIFY(OkOf(d)->isEnabled());
        ClickOk(d);
    }}});
    QVERIFY(Exec(wait));
    QCOMPARE(wait.m_strTarget, std::string("ready"));
    // A typed target is not added to the list, and the next opening still shows it.
    QString shown;
    Drive(m_runner, {{"Wait Settings", [&](QDialog& d) {
        shown = Child<QComboBox>(d, "targetCombo")->currentText();
        // The list still has a, answer and b; "ready" is shown in the field without being one of
        // the entries.
        QCOMPARE(Child<QComboBox>(d, "targetCombo")->count(), 3);
        QVERIFY(OkOf(d)->isEnabled());
    }}});
    Exec(wait);
    QCOMPARE(shown, QString("ready"));
}

// A pause must be at least 1, so 0 disables OK just like an empty field. Minus signs and letters
// are dropped while typing, which turns "-1a2" into 12. The largest value is that of a 32-bit
// signed integer.
void TestSettingsAction::pauseRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("okEnabled");
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("zero") << "0" << "0" << false;
    QTest::newRow("positive") << "5" << "5" << true;
    QTest::newRow("digits only") << "-1a2" << "12" << true;
    QTest::newRow("largest") << "2147483647" << "2147483647" << true;
}

void TestSettingsAction::pauseRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, okEnabled);
    CPauseTag pause;
    Drive(m_runner, {{"Pause Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "pauseEdit");
        QCOMPARE(edit->text(), QString("0"));
        QVERIFY(!OkOf(d)->isEnabled());
        ReplaceText(edit, typed);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(OkOf(d)->isEnabled(), okEnabled);
        // Pressed in each row. Where OK is disabled the click does nothing, so the result of Exec
        // has to equal okEnabled, and the element keeps its pause of 0.
        ClickOk(d);
    }}});
    QCOMPARE(Exec(pause), okEnabled);
    QCOMPARE(pause.m_nPause, okEnabled ? shown.toInt() : 0);
}

// The button looks at whether there is a number above 0, and the upper limit is checked on
// pressing it. 2147483648 is one too many, so OK is enabled but brings up a message instead of
// closing the dialog.
void TestSettingsAction::pauseRefusedNumberKeepsTheDialogOpen()
{
    CPauseTag& pause = m_fixture->Element<CPauseTag>(kPause);
    Drive(m_runner, {{"Pause Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "pauseEdit");
        QCOMPARE(edit->text(), QString("300"));
        ReplaceText(edit, "2147483648");
        QVERIFY(OkOf(d)->isEnabled());
        ClickOk(d);
        QVERIFY(d.isVisible());
        // Nothing has accepted the dialog, so its result is still the one a QDialog starts with.
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }}});
    QVERIFY(!Exec(pause));
    QCOMPARE(Messages(m_runner),
             QStringList({"Korvel: Please enter an integer between 0 and 2147483647."}));
    QCOMPARE(pause.m_nPause, 300);
}

// The fixture's label is called "again". That label may keep its name, while a new one may not
// take it.
void TestSettingsAction::labelRefusesNamesInUse_data()
{
    QTest::addColumn<bool>("newLabel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("own name") << false << "again" << "";
    QTest::newRow("other's name") << true << "again" << "already used";
    QTest::newRow("quote") << true << "a\"b" << "A double quote (\") cannot be saved here.";
    QTest::newRow("fresh") << true << "later" << "";
}

void TestSettingsAction::labelRefusesNamesInUse()
{
    QFETCH(bool, newLabel);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    CLabelTag fresh;
    // A reference, so the dialog works on the fixture's label itself and can recognise the name as
    // its own.
    CLabelTag& label = newLabel ? fresh : m_fixture->Element<CLabelTag>(kLabel);
    Drive(m_runner, {{"Label Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "labelEdit");
        QVERIFY(edit->hasFocus());
        ReplaceText(edit, typed);
        QCOMPARE(Refusal(d, "labelRefusal"), refusal);
        QCOMPARE(OkOf(d)->isEnabled(), refusal.isEmpty());
        // An empty name disables OK in each row, whether or not the name before it was refused.
        ClearField(edit);
        QVERIFY(!OkOf(d)->isEnabled());
    }}});
    Exec(label);
}

void TestSettingsAction::labelKeepsANameTheFileGaveTwice()
{
    // A script may define a label twice; its dialog still confirms the
    // name it came with, even typed again.
    CKorvelDoc& doc = m_fixture->Doc();
    auto twin = std::make_unique<CLabelTag>();
    twin->m_strId = "again";
    // The root owns the new label, and the document's list of labels keeps a plain pointer to it.
    // Both must be set here, since the list is what makes the name count as used twice.
    auto* placed = static_cast<CLabelTag*>(doc.m_root.Append(std::move(twin)));
    doc.m_labels.push_back(placed);
    Drive(m_runner, {{"Label Settings", [&](QDialog& d) {
        auto* edit = Child<QLineEdit>(d, "labelEdit");
        QVERIFY(OkOf(d)->isEnabled());
        QCOMPARE(Refusal(d, "labelRefusal"), QString());
        // The field goes from "again" to "agai" and back to "again", which is accepted although
        // the other label has that name too. The second round ends in "agaix", an unused name that
        // OK then stores.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeInto(edit, "n");
        QCOMPARE(Refusal(d, "labelRefusal"), QString());
        QTest::keyClick(edit, Qt::Key_Backspace);
        TypeInto(edit, "x");
        QCOMPARE(Refusal(d, "labelRefusal"), QString());
        ClickOk(d);
    }}});
    QVERIFY(Exec(*placed));
    QCOMPARE(placed->m_strId, std::string("agaix"));
}

// The three kinds of element share the same target field, so one test body serves their dialogs.
void TestSettingsAction::targetFieldsRefuseAQuote_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("execute") << int(kExecute) << "Execute Settings";
    QTest::newRow("wait") << int(kWait) << "Wait Settings";
    QTest::newRow("consult") << int(kConsult) << "Consult Settings";
}

// The quote is added to the target the element already has. The disabled OK ignores the click, and
// the comparison of the whole script shows that the element and the rest are as before.
void TestSettingsAction::targetFieldsRefuseAQuote()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    const std::string before = XaloText(m_fixture->Doc());
    Drive(m_runner, {{title, [&](QDialog& d) {
        auto* edit = Child<QComboBox>(d, "targetCombo")->lineEdit();
        QCOMPARE(Refusal(d, "targetRefusal"), QString());
        TypeInto(edit, "\"");
        QCOMPARE(Refusal(d, "targetRefusal"), QString("A double quote (\") cannot be saved here."));
        QVERIFY(!OkOf(d)->isEnabled());
        ClickOk(d);
    }}});
    QVERIFY(!Exec(m_fixture->Element(index)));
    QCOMPARE(XaloText(m_fixture->Doc()), before);
}

// Labels appear in the order of the document's registry and are not sorted, unlike spots and
// targets: "later" comes before "again". A new jump takes the first entry, an existing one shows
// its own label.
void TestSettingsAction::gotoOffersTheRegistry()
{
    CKorvelDoc& doc = m_fixture->Doc();
    CLabelTag* again = doc.m_labels.at(0);
    CLabelTag* later = doc.AddUnplacedLabel("later");   // goes first in the registry
    CGotoTag fresh;
    CGotoTag& existing = m_fixture->Element<CGotoTag>(kGoto);
    // Both jumps end at "later", by default for the new one and by choice for the other, so the
    // existing jump is seen to change its label.
    for (CGotoTag* jump : {&fresh, &existing}) {
        Drive(m_runner, {{"Go to Settings", [&](QDialog& d) {
            auto* combo = Child<QComboBox>(d, "labelCombo");
            QCOMPARE(Entries(combo), QStringList({"later", "again"}));
            if (jump == &existing) {
                QCOMPARE(combo->currentText(), QString("again"));
                QVERIFY(ChooseEntry(combo, "later"));
            } else {
                QCOMPARE(combo->currentText(), QString("later"));
            }
            ClickOk(d);
        }}});
        QVERIFY(Exec(*jump));
    }
    QCOMPARE(fresh.m_pLabel, later);
    QCOMPARE(existing.m_pLabel, later);
    // Makes sure that the two are separate labels; otherwise the existing jump would pass without
    // having changed.
    QVERIFY(again != later);
}

// The second column is both what the chooser returns and the m_strName of the element made from
// it, so the spelling has to match in both places.
void TestSettingsAction::chooserReturnsTheKind_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kind");
    QTest::newRow("speak") << "addSpeakButton" << "Speak";
    QTest::newRow("think") << "addThinkButton" << "Think";
    QTest::newRow("move") << "addMoveButton" << "Move";
    QTest::newRow("emotion") << "addEmotionButton" << "Emotion";
    QTest::newRow("execute") << "addExecuteButton" << "Execute";
    QTest::newRow("act") << "addActButton" << "Act";
    QTest::newRow("wait") << "addWaitButton" << "Wait";
    QTest::newRow("pause") << "addPauseButton" << "Pause";
    QTest::newRow("label") << "addLabelButton" << "Label";
    QTest::newRow("go-to") << "addGotoButton" << "Goto";
    QTest::newRow("consult") << "addConsultButton" << "Consult";
    QTest::newRow("par") << "addParButton" << "Par";
}

void TestSettingsAction::chooserReturnsTheKind()
{
    QFETCH(QString, button);
    QFETCH(QString, kind);
    Drive(m_runner, {{"Add New Action", [&](QDialog& d) {
        Click(Child<QPushButton>(d, button.toLatin1().constData()));
        // One click on a kind is enough: the chooser closes without a separate OK.
        QVERIFY(!d.isVisible());
    }}});
    QCOMPARE(ChooseNewAction(nullptr, m_runner), kind);
    QCOMPARE(TextFromBytes(MakeElementOfKind(kind)->m_strName), kind);
    // With the answers and the handler removed, no button is pressed the next time. The chooser
    // then ends without a choice, which comes back as an empty string.
    m_runner.dialogAnswers.clear();
    m_runner.onDialog = nullptr;
    QCOMPARE(ChooseNewAction(nullptr, m_runner), QString());   // closed
}

// Follows a new element all the way: the chosen kind makes the element, and the element decides
// which dialog opens. The title and the text it gives back must say Think, not Speak, though both
// dialogs have the same sentence controls.
void TestSettingsAction::chooserThinkOpensTheThinkDialog()
{
    Drive(m_runner, {
        {"Add New Action", [](QDialog& d) { Click(Child<QPushButton>(d, "addThinkButton")); }},
        {"Think Settings", [](QDialog& d) {
            TypeInto(Child<QLineEdit>(d, "sentenceEdit"), "Where am I?");
            Click(Child<QPushButton>(d, "addSentenceButton"));
            ClickOk(d);
        }},
    });
    std::unique_ptr<CTag> element = MakeElementOfKind(ChooseNewAction(nullptr, m_runner));
    QVERIFY(Exec(*element));
    QCOMPARE(m_runner.Trace(), QStringList({"dialog:Add New Action", "dialog:Think Settings"}));
    // No agent was ever set, so the text names it as undefined.
    QCOMPARE(element->GetInfo(), std::string("THINK TAG, AGENT:undefined\r\nSENTENCE: Where am I?"));
}

KORVEL_EDITOR_TEST_MAIN(TestSettingsAction)
#include "test_settings_action.moc"
