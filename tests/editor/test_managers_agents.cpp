// The agent list and the add-new-agent dialog, worked through their
// widgets: what they show, what they refuse, and what reaches the file.
#include <QComboBox>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QUndoStack>

#include "ManagerTestSupport.h"
#include "editing/EditorDocument.h"
#include "model/BoxWidth.h"
#include "model/KorvelDoc.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/MainFrame.h"

namespace {

// The names under which a test stores its handlers in the runner. Storing a second handler under
// the same name replaces the first, which the loops below use to give each round its own.
const char* const kAgentList = "Agent List";
const char* const kAddAgent = "Add New Agent";

QSlider* Slider(QWidget& dialog, const char* name) { return Child<QSlider>(dialog, name); }

// Drags a slider's handle by `dx` pixels and lets it go.
void DragHandle(QSlider* slider, int dx)
{
    // The style works out where the handle is from this option, so it has to carry the slider's
    // real range and value. It is filled by hand because the slider's own function for that is
    // protected.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    // Pressing the middle of the handle picks it up; a press on the groove beside it would be
    // handled as a click there and not start a drag.
    const QPoint from = handle.center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    // The move carries no newly pressed button but the left one as held down, which is how a move
    // during a drag looks.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)),
                     slider->mapToGlobal(QPointF(from + QPoint(dx, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
}

// Chooses a system in the add dialog's list with the keyboard.
void ChooseSystem(QDialog& add, const QString& system)
{
    auto* systems = Child<QComboBox>(add, "systemCombo");
    systems->setFocus();
    // Each key moves the choice by one row towards the wanted one, so the dialog sees every change
    // as it would from an author. For a name that is not in the list findText() gives -1, the Up
    // keys run to the first row, and there the unchanged index ends the program instead of looping
    // for ever.
    while (systems->currentText() != system) {
        const int before = systems->currentIndex();
        QTest::keyClick(systems, systems->findText(system) > before ? Qt::Key_Down : Qt::Key_Up);
        if (systems->currentIndex() == before)
            qFatal("system not in the list");
    }
}

// Looked up again at each use, because choosing another system brings a new panel and a kept
// pointer could outlive its field. Null is a valid answer: a system that cannot be used has no
// such field.
QLineEdit* CharacterEdit(QDialog& add) { return add.findChild<QLineEdit*>("characterEdit"); }

}  // namespace

// Each test stores handlers for the dialogs it expects and then triggers the command. The handler
// works the open dialog and closes it with one of its buttons, and the checks after trigger() look
// at the document that results. Handlers must therefore be in place before the trigger. A failed
// check inside a handler leaves only the handler, not the test function.
class ManagersAgentsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Runs once before the first test, so every application object below starts with the private
    // settings.
    void initTestCase() { UsePrivateSettings(m_settings); }

    void anEmptyListShowsNothingAndTypingChangesNothing()
    {
        // The application keeps a pointer to the runner, so the runner is declared first and is
        // destroyed after it.
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        // Without this flag the test would pass even if the dialog never opened, since the checks
        // after it expect an unchanged document.
        bool shown = false;
        runner.handlers[kAgentList] = [&](QDialog& list) {
            shown = true;
            QCOMPARE(List(list, "agentList")->count(), 0);
            QTest::keyClicks(Edit(list, "voiceEdit"), "Mary");
            QTest::keyClicks(Edit(list, "xEdit"), "12");
            Click(Button(list, "okButton"));
        };
        app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
        QVERIFY(shown);
        QVERIFY(app.Document().m_agents.empty());
        QVERIFY(!app.EditorDocument().UndoStack()->canUndo());
        QVERIFY(!app.MainFrame()->isWindowModified());
    }

    void addingAnAgentSelectsItWithTheDefaultsAndWidensTheBoxes()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        // The width is compared with this value and not with a fixed number, so the test does not
        // depend on what the width starts from.
        const int widthBefore = BoxWidth();

        runner.handlers[kAddAgent] = [&](QDialog& add) {
            QAbstractButton* addButton = Button(add, "addButton");
            QVERIFY(!addButton->isEnabled());
            QCOMPARE(Child<QComboBox>(add, "systemCombo")->currentText(), QString("MSAgent"));
            QCOMPARE(QApplication::focusWidget(), Edit(add, "nameEdit"));
            QTest::keyClicks(Edit(add, "nameEdit"), "Anna");
            // A name alone is not enough: Add needs a character as well.
            QVERIFY2(!addButton->isEnabled(), "no character yet");
            QTest::keyClicks(CharacterEdit(add), "Merlin");
            QVERIFY(addButton->isEnabled());

            // The third system has no back-end: its panel says so.
            ChooseSystem(add, "Talvex");
            // The name is still filled in and a character had been typed, so it is the choice of
            // system that disables the button.
            QVERIFY(!addButton->isEnabled());
            QVERIFY(CharacterEdit(add) == nullptr);
            QVERIFY(Child<QLabel>(add, "unusableLabel")->isVisible());
            QCOMPARE(Child<QLabel>(add, "unusableLabel")->text(), QString("No Yet Usable!"));

            // A new panel comes with an empty character.
            ChooseSystem(add, "Tovik");
            QVERIFY(CharacterEdit(add)->isVisible());
            QCOMPARE(CharacterEdit(add)->text(), QString());
            QVERIFY(!addButton->isEnabled());
            QTest::keyClicks(CharacterEdit(add), "Ada");
            QVERIFY(addButton->isEnabled());
            Click(addButton);
        };
        runner.handlers[kAgentList] = [&](QDialog& list) {
            // This click opens the add dialog and runs its handler above before it returns, so the
            // lines that follow already see the new agent.
            Click(Button(list, "addAgentButton"));
            QCOMPARE(Rows(List(list, "agentList")), QStringList{"Anna"});
            // The new agent is the selected row, so the fields below show its starting values: no
            // voice, both sliders at 50 and the position 0, 0.
            QCOMPARE(List(list, "agentList")->currentRow(), 0);
            QCOMPARE(Edit(list, "systemEdit")->text(), QString("Tovik"));
            QCOMPARE(Edit(list, "voiceEdit")->text(), QString());
            QCOMPARE(Slider(list, "agreeablenessSlider")->value(), 50);
            QCOMPARE(Slider(list, "activitySlider")->value(), 50);
            QCOMPARE(Edit(list, "xEdit")->text(), QString("0"));
            QCOMPARE(Edit(list, "yEdit")->text(), QString("0"));
            Click(Button(list, "okButton"));
        };
        app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();

        QCOMPARE(app.Document().m_agents.size(), std::size_t(1));
        const CAgentSystem& anna = *app.Document().m_agents[0];
        QCOMPARE(anna.m_strCharacter, std::string("Ada"));
        QCOMPARE(anna.m_strSystem, std::string("Tovik"));
        QCOMPARE(anna.m_crColor, (CColor{0, 0, 255}));
        // One agent makes the boxes 15 wider, and the undo below must take back this width
        // together with the agent.
        QCOMPARE(BoxWidth(), widthBefore + 15);
        QCOMPARE(app.MainFrame()->Action(ID_EDIT_UNDO)->text(), QString("&Undo Add Agent Anna"));
        QVERIFY(app.MainFrame()->isWindowModified());

        app.EditorDocument().UndoStack()->undo();
        QVERIFY(app.Document().m_agents.empty());
        QCOMPARE(BoxWidth(), widthBefore);
    }

    void cancellingOrTheThirdSystemAddsNothing()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        // Both rounds end with Cancel. The second first tries to get an agent of the unusable
        // system in with the Enter key.
        for (const bool cancel : {true, false}) {
            runner.handlers[kAddAgent] = [&](QDialog& add) {
                QTest::keyClicks(Edit(add, "nameEdit"), "Anna");
                QTest::keyClicks(CharacterEdit(add), "Merlin");
                if (!cancel) {
                    // The default button does nothing while it is disabled.
                    ChooseSystem(add, "Talvex");
                    // In a dialog Enter in a field presses the default button. Add is disabled at
                    // this point, so the dialog has to stay open and nothing may be added.
                    QTest::keyClick(Edit(add, "nameEdit"), Qt::Key_Return);
                    QVERIFY(add.isVisible());
                }
                Click(Button(add, "cancelButton"));
            };
            runner.handlers[kAgentList] = [&](QDialog& list) {
                Click(Button(list, "addAgentButton"));
                QCOMPARE(List(list, "agentList")->count(), 0);
                Click(Button(list, "okButton"));
            };
            app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
            QVERIFY(app.Document().m_agents.empty());
            QVERIFY(!app.EditorDocument().UndoStack()->canUndo());
        }
    }

    void refusedNamesAndCharactersExplainThemselvesAndKeepAddDisabled()
    {
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));
        // Put straight into the document, so that the name "Ada" is taken when its row below comes
        // up.
        app.Document().AddAgent("MSAgent", "Ada", "Ada");

        // All rows but the last pair a refused name with a good character; the last does the
        // reverse, so the explanation must appear at the other field. The names fail for different
        // reasons, among them a leading digit, a space, a hyphen, a quote and a name already in
        // use.
        const struct {
            const char* name;
            const char* character;
            const char* explanationField;
        } refused[] = {
            {"1abc", "Merlin", "nameExplanation"},  {"my name", "Merlin", "nameExplanation"},
            {"Anna-B", "Merlin", "nameExplanation"}, {"var", "Merlin", "nameExplanation"},
            {"main", "Merlin", "nameExplanation"},   {"Req3", "Merlin", "nameExplanation"},
            {"Ada", "Merlin", "nameExplanation"},    {"An\"na", "Merlin", "nameExplanation"},
            {"Anna", "Mer\"lin", "characterExplanation"},
        };
        for (const auto& entry : refused) {
            runner.handlers[kAddAgent] = [&](QDialog& add) {
                QTest::keyClicks(Edit(add, "nameEdit"), entry.name);
                QTest::keyClicks(CharacterEdit(add), entry.character);
                QVERIFY2(!Explanation(add, entry.explanationField).isEmpty(), entry.name);
                QVERIFY2(!Button(add, "addButton")->isEnabled(), entry.name);
                if (QString(entry.name) == "Ada")
                    QCOMPARE(Explanation(add, "nameExplanation"), QString("already used"));
                // Mending the value clears the explanation and enables Add.
                Retype(Edit(add, "nameEdit"), "Anna_2");
                Retype(CharacterEdit(add), "Merlin");
                QVERIFY(Explanation(add, "nameExplanation").isEmpty());
                QVERIFY(Explanation(add, "characterExplanation").isEmpty());
                QVERIFY(Button(add, "addButton")->isEnabled());
                Click(Button(add, "cancelButton"));
            };
            runner.handlers[kAgentList] = [&](QDialog& list) {
                Click(Button(list, "addAgentButton"));
                Click(Button(list, "okButton"));
            };
            app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
        }
        // Every round was cancelled, so only the agent added at the start is left.
        QCOMPARE(app.Document().m_agents.size(), std::size_t(1));
    }

    void fieldsApplyAtOnceAndCoordinatesReadTheLeadingNumber()
    {
        // Declared before the application and so removed after it: the opened copy of the example
        // exists as long as the document does.
        QTemporaryDir folder;
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(CopyExample("tovik-duet", folder.path())));
        // These references stay good because the test only edits the agents and neither adds nor
        // removes one.
        CAgentSystem& ada = *app.Document().m_agents[0];
        CAgentSystem& bo = *app.Document().m_agents[1];

        runner.handlers[kAgentList] = [&](QDialog& list) {
            QCOMPARE(Rows(List(list, "agentList")), (QStringList{"Ada", "Bo"}));
            // In a document that already has agents no row is selected at first, so the fields
            // stay empty until one is clicked.
            QVERIFY(List(list, "agentList")->selectedItems().isEmpty());
            QCOMPARE(Edit(list, "systemEdit")->text(), QString());

            // Ada starts on a spot: both coordinate fields name it.
            ClickRow(List(list, "agentList"), 0);
            QCOMPARE(Edit(list, "xEdit")->text(), QString("left"));
            QCOMPARE(Edit(list, "yEdit")->text(), QString("left"));
            QCOMPARE(Slider(list, "agreeablenessSlider")->value(), 80);

            ClickRow(List(list, "agentList"), 1);
            QCOMPARE(Edit(list, "systemEdit")->text(), QString("Tovik"));
            QCOMPARE(Edit(list, "xEdit")->text(), QString("240"));
            QCOMPARE(Edit(list, "yEdit")->text(), QString("40"));

            // The number at the front counts and the rest is ignored, so "12abc" stores 12. "abc"
            // has no number at the front, and the stored 12 stays as it was.
            Retype(Edit(list, "xEdit"), "12abc");
            QCOMPARE(bo.m_nX, 12);
            Retype(Edit(list, "xEdit"), "abc");
            QCOMPARE(bo.m_nX, 12);
            Retype(Edit(list, "yEdit"), "-7");
            QCOMPARE(bo.m_nY, -7);
            QCOMPARE(bo.m_nPosition, kPositionLocation);

            // A refused voice is explained, not stored, and keeps OK disabled.
            Retype(Edit(list, "voiceEdit"), "Mary");
            QCOMPARE(bo.m_strVoice, std::string("Mary"));
            // The quote is added to the good value, so the field shows a text that the agent does
            // not have: the agent keeps "Mary", the last accepted voice, until Backspace makes the
            // field valid again.
            QTest::keyClicks(Edit(list, "voiceEdit"), "\"");
            QVERIFY(!Explanation(list, "voiceExplanation").isEmpty());
            QVERIFY(!Button(list, "okButton")->isEnabled());
            QCOMPARE(bo.m_strVoice, std::string("Mary"));
            QTest::keyClick(Edit(list, "voiceEdit"), Qt::Key_Backspace);
            QVERIFY(Explanation(list, "voiceExplanation").isEmpty());
            QVERIFY(Button(list, "okButton")->isEnabled());

            // The keyboard moves a slider at once; a drag stores on release.
            QSlider* activity = Slider(list, "activitySlider");
            activity->setFocus();
            QTest::keyClick(activity, Qt::Key_PageUp);
            QCOMPARE(bo.m_nActivity, activity->value());
            // The comparison above would hold as well if the key had done nothing; this check is
            // what shows that the value moved.
            QVERIFY(bo.m_nActivity != 90);
            QSlider* agreeableness = Slider(list, "agreeablenessSlider");
            const int before = agreeableness->value();
            // The drag goes to the right, towards higher values. The agent is compared only after
            // the button is released, because that is when the value is stored.
            DragHandle(agreeableness, 40);
            QVERIFY(agreeableness->value() > before);
            QCOMPARE(bo.m_nAgreeableness, agreeableness->value());

            // The other agent is untouched.
            QCOMPARE(ada.m_strVoice, std::string());
            Click(Button(list, "okButton"));
        };
        app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
        QVERIFY(!runner.handlers.empty());
        // Opening the example does not mark the window as modified, so this also shows that the
        // handler ran and its edits reached the document.
        QVERIFY(app.MainFrame()->isWindowModified());
    }

    void typingIntoAFieldIsOneUndoCommandPerFieldAndAgent()
    {
        QTemporaryDir folder;
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(CopyExample("tovik-duet", folder.path())));
        QUndoStack* stack = app.EditorDocument().UndoStack();

        runner.handlers[kAgentList] = [&](QDialog& list) {
            ClickRow(List(list, "agentList"), 0);
            // Four keys, but one command: changes to the same field of the same agent are joined.
            QTest::keyClicks(Edit(list, "voiceEdit"), "Mary");
            QTest::keyClicks(Edit(list, "xEdit"), "5");   // "left5" does not begin with a number
            Retype(Edit(list, "yEdit"), "30");
            ClickRow(List(list, "agentList"), 1);
            QTest::keyClicks(Edit(list, "voiceEdit"), "X");
            Click(Button(list, "okButton"));
        };
        app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
        // Three commands from four fields: Ada's voice, Ada's Y and Bo's voice. The X field gives
        // none, since its text stores no number. Bo's voice stays apart from Ada's although both
        // are called "Change Voice".
        QCOMPARE(stack->count(), 3);
        QCOMPARE(stack->text(0), QString("Change Voice"));
        QCOMPARE(stack->text(1), QString("Change Y"));
        QCOMPARE(stack->text(2), QString("Change Voice"));
        // These two take back Bo's voice and Ada's Y, so Ada's voice must still be there. The
        // third empties it and brings the document to its opened state, which clears the modified
        // mark.
        stack->undo();
        stack->undo();
        QCOMPARE(app.Document().m_agents[0]->m_strVoice, std::string("Mary"));
        stack->undo();
        QCOMPARE(app.Document().m_agents[0]->m_strVoice, std::string());
        QVERIFY(!app.MainFrame()->isWindowModified());

        // Typed back to the original, the command disappears.
        runner.handlers[kAgentList] = [&](QDialog& list) {
            // The first key pushes a new command, which drops the three undone ones. Backspace
            // then brings the voice back to where it started, and a command that changes nothing
            // must not stay on the stack.
            ClickRow(List(list, "agentList"), 1);
            QTest::keyClicks(Edit(list, "voiceEdit"), "Z");
            QTest::keyClick(Edit(list, "voiceEdit"), Qt::Key_Backspace);
            Click(Button(list, "okButton"));
        };
        app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();
        QVERIFY(!stack->canUndo());
        QVERIFY(!app.MainFrame()->isWindowModified());
    }

    void everyFieldSurvivesSavingAndReopening()
    {
        QTemporaryDir folder;
        CDrivingRunner runner;
        CKorvelApp app(ProgramFolder(), &runner);
        QVERIFY(app.InitInstance(QString()));

        runner.handlers[kAddAgent] = [&](QDialog& add) {
            QTest::keyClicks(Edit(add, "nameEdit"), "Anna_1");
            // The system is chosen before the character is typed, because the new panel starts
            // with an empty character field.
            ChooseSystem(add, "Tovik");
            QTest::keyClicks(CharacterEdit(add), "Ms. Merlin {2}");
            Click(Button(add, "addButton"));
        };
        runner.handlers[kAgentList] = [&](QDialog& list) {
            Click(Button(list, "addAgentButton"));
            // Angle brackets and single quotes have a meaning in the file's markup, so this voice
            // comes back unchanged only if writing and reading agree on how they are stored. The
            // new agent is already selected, so no row has to be clicked first.
            QTest::keyClicks(Edit(list, "voiceEdit"), "{8C1F6B2E} <en> 'x'");
            Retype(Edit(list, "xEdit"), "321");
            Retype(Edit(list, "yEdit"), "-45");
            QSlider* activity = Slider(list, "activitySlider");
            activity->setFocus();
            // End and Home take the sliders to the ends of their range, which the checks after
            // reopening expect as 100 and 0.
            QTest::keyClick(activity, Qt::Key_End);
            QSlider* agreeableness = Slider(list, "agreeablenessSlider");
            agreeableness->setFocus();
            QTest::keyClick(agreeableness, Qt::Key_Home);
            Click(Button(list, "okButton"));
        };
        app.MainFrame()->Action(ID_AGENT_MANAGER)->trigger();

        const QString path = folder.filePath("agents.xlo");
        // The answer has to be waiting before Save As runs, as the runner gives it in place of the
        // file dialog.
        runner.fileAnswers.push_back(path);
        QVERIFY(app.OnFileSaveAs());
        QVERIFY(!app.MainFrame()->isWindowModified());
        // The new, empty document comes between saving and opening, so the values checked below
        // can come only from the file.
        app.MainFrame()->Action(ID_FILE_NEW)->trigger();
        QVERIFY(app.Document().m_agents.empty());
        QVERIFY(app.OpenDocumentFile(path));

        QCOMPARE(app.Document().m_agents.size(), std::size_t(1));
        // Taken after reopening, since the agents of the earlier document are gone by then.
        const CAgentSystem& anna = *app.Document().m_agents[0];
        QCOMPARE(anna.m_strId, std::string("Anna_1"));
        QCOMPARE(anna.m_strSystem, std::string("Tovik"));
        QCOMPARE(anna.m_strCharacter, std::string("Ms. Merlin {2}"));
        QCOMPARE(anna.m_strVoice, std::string("{8C1F6B2E} <en> 'x'"));
        QCOMPARE(anna.m_nX, 321);
        QCOMPARE(anna.m_nY, -45);
        QCOMPARE(anna.m_nActivity, 100);
        QCOMPARE(anna.m_nAgreeableness, 0);
    }
};

// The test class is defined in a .cpp, so the moc output has to be included after it, as done
// below, for its slots and signals to link.
KORVEL_EDITOR_TEST_MAIN(ManagersAgentsTest)
#include "test_managers_agents.moc"
