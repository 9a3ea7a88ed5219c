// Every field typed or chosen in a settings dialog survives saving and
// reopening, and the edit is one undo command: undone and redone, the saved
// text is byte for byte what it was.
#include "test_settings_support.h"

#include <QUndoStack>

#include "xalo/DocumentFile.h"

namespace {

// One row of the round trip: RunCase edits the element at `index` in a fresh fixture and compares
// its GetInfo text after reopening. `title` is checked against the undo text, "Edit " plus the
// title, while the keys of `actions` are matched against window titles, so a dialog that opens a
// second one needs an entry for each. A row that leaves `prepare` out gets an empty function,
// which RunCase skips.
struct CFieldCase {
    const char* name;
    int index;                 // the top-level element edited
    QString title;
    std::map<QString, CDialogAction> actions;
    std::string expectedInfo;  // of the element at `index` after reopening
    // Prepares the fixture before the dialog opens.
    std::function<void(CFixture&)> prepare = {};
};

// Where the sentence lands depends on the row selected in contentList, so a caller that cares
// about the position clicks a row first.
void AddSentence(QDialog& d, const QString& text)
{
    TypeInto(Child<QLineEdit>(d, "sentenceEdit"), text);
    Click(Child<QPushButton>(d, "addSentenceButton"));
}

// Each row's expected text covers the whole element, so untouched parts must survive as well as
// the edited field.
std::vector<CFieldCase> FieldCases()
{
    std::vector<CFieldCase> cases;
    cases.push_back({"act name and agent", kAct, "Act Settings", {{"Act Settings", [](QDialog& d) {
        ReplaceText(Child<QLineEdit>(d, "actionEdit"), "Jump");
        ChooseEntry(Child<QComboBox>(d, "agentCombo"), "Bert");
        ClickOk(d);
    }}}, "ACT, AGENT:Bert\r\n  ACT: Jump"});
    // The expected bytes are the UTF-8 form of the typed name. The literal is split before "en"
    // because a hex escape takes in every hex digit after it, and "e" is one.
    cases.push_back({"act name beyond ASCII", kAct, "Act Settings", {{"Act Settings", [](QDialog& d) {
        ClearField(Child<QLineEdit>(d, "actionEdit"));
        TypeCharacters(Child<QLineEdit>(d, "actionEdit"), QString::fromUtf8("Grüßen"));
        ClickOk(d);
    }}}, "ACT, AGENT:Anna\r\n  ACT: Gr\xC3\xBC\xC3\x9F" "en"});
    cases.push_back({"speak sentence, balloon, emotion", kSpeak, "Speak Settings", {
        {"Speak Settings", [](QDialog& d) {
            // Row 1 is the 400 ms balloon between the two sentences. Everything added goes in
            // above it and it stays selected, so the additions keep their order: sentence, 250 ms
            // balloon, emotion, then the old balloon.
            ClickRow(Child<QListWidget>(d, "contentList"), 1);
            AddSentence(d, "Wait a moment.");
            ReplaceText(Child<QLineEdit>(d, "msEdit"), "250");
            Click(Child<QPushButton>(d, "newBalloonButton"));
            // This click opens the Emotion Settings dialog from inside the speak dialog's action;
            // the runner looks up the second entry of the map for it before this action goes on.
            Click(Child<QPushButton>(d, "addEmotionButton"));
            ClickOk(d);
        }},
        {"Emotion Settings", [](QDialog& d) {
            TypeInto(Child<QLineEdit>(d, "emotionEdit"), "calm");
            Click(Child<QPushButton>(d, "addButton"));
            ClickOk(d);
        }}},
        "SPEAK TAG, AGENT:Anna\r\nSENTENCE: Hello there.\r\nSENTENCE: Wait a moment.\r\n"
        "NEW BUBBLE => pause=250\r\nEMOTION TAG:\r\n  Anna ==> calm (100%)\r\n"
        "NEW BUBBLE => pause=400\r\nSENTENCE: Second balloon."});
    cases.push_back({"speak agent", kSpeak, "Speak Settings", {{"Speak Settings", [](QDialog& d) {
        ChooseEntry(Child<QComboBox>(d, "agentCombo"), "Bert");
        ClickOk(d);
    }}}, "SPEAK TAG, AGENT:Bert\r\nSENTENCE: Hello there.\r\nNEW BUBBLE => pause=400\r\n"
         "SENTENCE: Second balloon."});
    cases.push_back({"think sentence", kThink, "Think Settings", {{"Think Settings", [](QDialog& d) {
        AddSentence(d, "Odd, isn't it?");
        ClickOk(d);
    }}}, "THINK TAG, AGENT:Bert\r\nSENTENCE: Hmm.\r\nSENTENCE: Odd, isn't it?"});
    cases.push_back({"move to another spot", kMove, "Move Settings", {{"Move Settings", [](QDialog& d) {
        ChooseEntry(Child<QComboBox>(d, "spotCombo"), "desk");
        ChooseEntry(Child<QComboBox>(d, "agentCombo"), "Bert");
        ClickOk(d);
    }}}, "MOVE TAG, AGENT:Bert\r\nTO: desk (200,240)"});
    cases.push_back({"move to coordinates", kMove, "Move Settings", {{"Move Settings", [](QDialog& d) {
        Click(Child<QPushButton>(d, "coordinatesButton"));
        ReplaceText(Child<QLineEdit>(d, "xEdit"), "15");
        ReplaceText(Child<QLineEdit>(d, "yEdit"), "25");
        ClickOk(d);
    }}}, "MOVE TAG, AGENT:Anna\r\nTO: 15,25"});
    // No spot is chosen here, so the move takes the entry the list shows first. That is "desk",
    // although the script's head names "door" before it.
    cases.push_back({"move from x and y to a spot", kMoveXY, "Move Settings", {{"Move Settings", [](QDialog& d) {
        Click(Child<QPushButton>(d, "spotButton"));
        ClickOk(d);
    }}}, "MOVE TAG, AGENT:Bert\r\nTO: desk (200,240)"});
    cases.push_back({"emotion assignment", kEmotion, "Emotion Settings", {{"Emotion Settings", [](QDialog& d) {
        ChooseEntry(Child<QComboBox>(d, "agentCombo"), "Bert");
        TypeInto(Child<QLineEdit>(d, "emotionEdit"), "fear");
        auto* slider = Child<QSlider>(d, "intensitySlider");
        slider->setFocus();
        // One Page Down takes a page step off the slider's starting 100. The expected text reads
        // the step from a default QSlider, so with a step of 10 it is 90%.
        QTest::keyClick(slider, Qt::Key_PageDown);
        Click(Child<QPushButton>(d, "addButton"));
        ClickOk(d);
    }}}, "EMOTION TAG:\r\n  Anna ==> joy (80%)\r\n  Bert ==> fear (" +
         std::to_string(100 - QSlider().pageStep()) + "%)"});
    cases.push_back({"execute target typed", kExecute, "Execute Settings", {{"Execute Settings", [](QDialog& d) {
        ReplaceText(Child<QComboBox>(d, "targetCombo")->lineEdit(), "show('map')");
        ClickOk(d);
    }}}, "EXECUTE TAG:\r\n  TARGET: show('map')"});
    // In the fixture only the execute element names "b", so this choice depends on the wait dialog
    // listing targets that other elements use.
    cases.push_back({"wait target chosen", kWait, "Wait Settings", {{"Wait Settings", [](QDialog& d) {
        ChooseEntry(Child<QComboBox>(d, "targetCombo"), "b");
        ClickOk(d);
    }}}, "WAIT TAG\r\n  FOR: b"});
    cases.push_back({"pause", kPause, "Pause Settings", {{"Pause Settings", [](QDialog& d) {
        ReplaceText(Child<QLineEdit>(d, "pauseEdit"), "1500");
        ClickOk(d);
    }}}, "PAUSE TAG\r\n  FOR: 1500 ms"});
    cases.push_back({"label name", kLabel, "Label Settings", {{"Label Settings", [](QDialog& d) {
        ReplaceText(Child<QLineEdit>(d, "labelEdit"), "start");
        ClickOk(d);
    }}}, "LABEL: start"});
    cases.push_back({"goto label", kGoto, "Go to Settings", {{"Go to Settings", [](QDialog& d) {
        ChooseEntry(Child<QComboBox>(d, "labelCombo"), "finale");
        ClickOk(d);
    }}}, "GOTO: finale", [](CFixture& fixture) {
        // A second label at the end of the script, as the canvas places one.
        auto label = std::make_unique<CLabelTag>();
        label->m_strId = "finale";
        *label->m_pStageState = *fixture.Element(kPar).m_pStageState;
        // The tree takes ownership of the label, and m_labels keeps a plain pointer to the same
        // object. Appending at the end leaves the indexes of EFixtureElement valid.
        fixture.Doc().m_labels.push_back(
            static_cast<CLabelTag*>(fixture.Doc().m_root.Append(std::move(label))));
    }});
    // BRANCH: 2 counts the fixture's value "1" and the "high" typed into the nested New Value
    // dialog.
    cases.push_back({"consult variable and value", kConsult, "Consult Settings", {
        {"Consult Settings", [](QDialog& d) {
            ReplaceText(Child<QComboBox>(d, "targetCombo")->lineEdit(), "score");
            Click(Child<QPushButton>(d, "addValueButton"));
            ClickOk(d);
        }},
        {"New Value", [](QDialog& d) {
            TypeInto(Child<QLineEdit>(d, "valueEdit"), "high");
            ClickOk(d);
        }}}, "CONSULT TAG:\r\n  TARGET: score\r\n  BRANCH: 2"});
    // The fixture's par starts with two branches, so one added seq gives three.
    cases.push_back({"par branch", kPar, "Par Settings", {{"Par Settings", [](QDialog& d) {
        Click(Child<QPushButton>(d, "addSeqButton"));
        ClickOk(d);
    }}}, "PAR TAG\r\n  BRANCH: 3"});
    return cases;
}

}  // namespace

class TestSettingsRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void everyFieldSurvivesSaveAndReopen();
    void cancelledDialogGivesNoCommand();

private:
    void RunCase(const CFieldCase& field);
};

void TestSettingsRoundTrip::everyFieldSurvivesSaveAndReopen()
{
    for (const CFieldCase& field : FieldCases()) {
        qDebug("case: %s", field.name);
        RunCase(field);
        // A failed QCOMPARE or QVERIFY returns only from RunCase, so the loop has to ask for the
        // failure itself. Stopping here leaves the failing case as the last name printed.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestSettingsRoundTrip::RunCase(const CFieldCase& field)
{
    CFixture fixture;
    if (field.prepare)
        field.prepare(fixture);
    CScriptedRunner runner;
    Drive(runner, field.actions);
    // Taken after `prepare`, so what that adds belongs to the starting text and is not expected to
    // go on undo.
    const std::string before = XaloText(fixture.Doc());

    CTag& element = fixture.Element(field.index);
    std::unique_ptr<QUndoCommand> command =
        EditElementSettings(nullptr, element, fixture.Editor(), runner);
    QVERIFY(command);
    QCOMPARE(command->text(), "Edit " + field.title);
    QCOMPARE(XaloText(fixture.Doc()), before);   // nothing changes before the push

    QUndoStack stack;
    // The stack takes ownership and push calls redo at once, which is when the edit first reaches
    // the document. Being declared after the fixture, the stack and its command are destroyed
    // before the document they work on.
    stack.push(command.release());
    const std::string after = XaloText(fixture.Doc());
    // Without this check, a command that did nothing would pass the undo and redo comparisons
    // below.
    QVERIFY(after != before);

    std::unique_ptr<CKorvelDoc> reopened = fixture.SaveAndReopen();
    const CTag& again = *reopened->m_root.m_elements.at(std::size_t(field.index));
    QCOMPARE(again.GetInfo(), field.expectedInfo);
    QCOMPARE(XaloText(*reopened), after);

    stack.undo();
    QCOMPARE(XaloText(fixture.Doc()), before);
    stack.redo();
    QCOMPARE(XaloText(fixture.Doc()), after);
    // The second undo shows that redo left the command able to restore the old text again.
    stack.undo();
    QCOMPARE(XaloText(fixture.Doc()), before);
}

void TestSettingsRoundTrip::cancelledDialogGivesNoCommand()
{
    CFixture fixture;
    const std::string before = XaloText(fixture.Doc());
    CScriptedRunner runner;
    // One fixture serves all the elements, since a cancelled dialog must leave the document as it
    // was; the final text comparison checks that for the whole run.
    for (int index = 0; index < kFixtureCount; ++index) {
        Drive(runner, {});   // every dialog closed without OK
        QVERIFY(!EditElementSettings(nullptr, fixture.Element(index), fixture.Editor(), runner));
    }
    // One dialog per element: this catches an element that returns no command merely because no
    // dialog opened for it.
    QCOMPARE(runner.shown.size(), std::size_t(kFixtureCount));
    QCOMPARE(XaloText(fixture.Doc()), before);
}

KORVEL_EDITOR_TEST_MAIN(TestSettingsRoundTrip)
#include "test_settings_roundtrip.moc"
