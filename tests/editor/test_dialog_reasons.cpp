// The reason a dialog gives beside a refused field: typing a refused value
// moves no widget of the dialog, and the reason shows whole inside the room
// kept for it.
#include <deque>

#include <QFontMetrics>
#include <QPointer>

#include "test_settings_support.h"

#include "dialogs/AgentListDlg.h"
#include "dialogs/BackgroundPageListDlg.h"
#include "dialogs/SpotManagerDlg.h"
#include "editing/EditorDocument.h"

namespace {

using CStep = std::function<void(QDialog&)>;

// Shows each dialog it is given and hands it to the next step.
class CSteppingRunner : public CScriptedRunner {
public:
    // Consumed from the front, one step for each dialog run. A dialog opened while the queue is
    // empty is shown and ends at once with the result it has.
    std::deque<CStep> steps;

    // Stands in for a modal run: the dialog is shown, the step acts on it directly, and the call
    // returns when the step does. A step that opens another dialog through this runner enters Exec
    // again before the outer call has returned.
    int Exec(QDialog& dialog) override
    {
        // A dialog that its step neither accepts nor rejects counts as rejected, even when an
        // earlier run left another result in it.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not exposed");
        if (!steps.empty()) {
            // The step is copied and taken off the queue before it runs. A nested Exec must find
            // the next step at the front; left in place, this one would run again on the inner
            // dialog.
            const CStep step = steps.front();
            steps.pop_front();
            step(dialog);
        }
        const int result = dialog.result();
        dialog.hide();
        return result;
    }
};

// Lets the dialog lay itself out after what was typed.
void Settle()
{
    // Layout requests are posted events, so a geometry read straight after a change would still be
    // the old one. The second call also handles what the window system has sent.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Where every widget inside the dialog stands, in the dialog's coordinates,
// and the dialog's own size.
struct CPlacement {
    QSize dialogSize;
    // The guarded pointers become null when a widget is deleted between two measurements, so Moved
    // can skip it instead of reading freed memory.
    std::vector<std::pair<QPointer<QWidget>, QRect>> widgets;
};

CPlacement PlacementOf(QDialog& dialog)
{
    CPlacement placement{dialog.size(), {}};
    // The search is recursive and includes hidden widgets. The reason label is therefore measured
    // while hidden too, and must have the same rectangle once it shows.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->isWindow())
            continue;   // popups of boxes and completers
        // Mapped to the dialog rather than taken from the parent: a container that shifts then
        // counts for its children as well, while moving the dialog on the screen counts for
        // nothing.
        placement.widgets.emplace_back(
            widget, QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()));
    }
    return placement;
}

QString Describe(const QWidget& widget)
{
    // Both texts go in through one call, so a percent sign with a digit in the object name is not
    // taken for another placeholder.
    return QString("%1 \"%2\"").arg(widget.metaObject()->className(), widget.objectName());
}

QString Describe(const QRect& rect)
{
    // A rectangle at 8,40 that is 120 wide and 24 high reads as (8,40 120x24).
    return QString("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A line for each widget that moved since `before`, and for the dialog when
// its size changed.
QStringList Moved(QDialog& dialog, const CPlacement& before)
{
    // An empty list means that nothing moved. Only widgets present in `before` are compared, so
    // one created since then is not reported.
    QStringList moved;
    if (dialog.size() != before.dialogSize)
        moved << QString("the dialog %1x%2 -> %3x%4")
                     .arg(before.dialogSize.width()).arg(before.dialogSize.height())
                     .arg(dialog.width()).arg(dialog.height());
    for (const auto& [widget, rect] : before.widgets) {
        if (!widget)
            continue;
        const QRect now(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        if (now != rect)
            moved << Describe(*widget) + " " + Describe(rect) + " -> " + Describe(now);
    }
    return moved;
}

// Whether the label's text, as the label lays it out, stays inside it.
bool ShowsWhole(const QLabel& label)
{
    // The text is wrapped at the width inside the label's margins and frame. In a room of 200x30,
    // three lines of 14 pixels need 42 and fail on height; a single word wider than 200 cannot
    // wrap and fails on width.
    const QRect room = label.contentsRect();
    const QRect needed = QFontMetrics(label.font())
                             .boundingRect(room, Qt::TextWordWrap | label.alignment(), label.text());
    // The second measure is the label's own and includes its margins, so it is compared with the
    // full height and not with the room inside.
    return needed.width() <= room.width() && needed.height() <= room.height() &&
           label.heightForWidth(label.width()) <= label.height();
}

// The text field of a line edit or of an editable box.
QLineEdit* FieldOf(QDialog& dialog, const QString& name)
{
    QWidget* widget = dialog.findChild<QWidget*>(name);
    // Casting a null pointer gives null, so a name that matches no widget passes both casts and
    // ends at qFatal below. A box has a line edit only while it is editable.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    qFatal("the dialog has no field %s", qPrintable(name));
    return nullptr;
}

// Both `field` and `reasonLabel` are object names. The text in `typed` is entered key by key and
// must be refused once its last character is in.
struct CTyping {
    QString field;
    QString reasonLabel;
    QString typed;
};

// What the reason label showed, and its tool tip.
struct CShownReason {
    // Empty when the label stayed hidden, whatever text it may have held.
    QString text;
    QString toolTip;
};

// Types the refused text with key presses, checks the reason and the
// layout, then deletes it again with Backspace.
CShownReason TypeRefusedValue(QDialog& dialog, const CTyping& typing)
{
    Settle();
    QLineEdit* field = FieldOf(dialog, typing.field);
    auto* reason = Child<QLabel>(dialog, qPrintable(typing.reasonLabel));
    // The cursor goes to the end with nothing selected, so the typed text is appended. A selection
    // would be replaced by the first key, and the Backspaces could not bring it back.
    field->setFocus();
    field->end(false);
    Settle();
    // Measured after the focus has settled, so that only the effect of typing is compared.
    const CPlacement before = PlacementOf(dialog);
    // The check macros return without a value, which this function cannot do, hence the small
    // lambdas. A failed check leaves only its lambda; the typing and deleting still go on.
    [&] { QVERIFY(!reason->isVisibleTo(&dialog)); }();

    TypeCharacters(field, typing.typed);
    Settle();
    const QString shown = reason->isVisibleTo(&dialog) ? reason->text() : QString();
    // Copied now, because the deletion below makes the label change again.
    const CShownReason result{shown, reason->toolTip()};
    [&] {
        QVERIFY2(!shown.isEmpty(), "no reason shown");
        const QStringList moved = Moved(dialog, before);
        QVERIFY2(moved.isEmpty(), qPrintable("typing moved " + moved.join("; ")));
        QVERIFY2(ShowsWhole(*reason),
                 qPrintable(QString("\"%1\" needs more than %2 in a label of %3x%4")
                                .arg(shown)
                                .arg(reason->heightForWidth(reason->width()))
                                .arg(reason->width())
                                .arg(reason->height())));
    }();

    // One key for each character typed: "CommandSelected" takes 15. What stood in the field before
    // is left as it was.
    for (int i = 0; i < typing.typed.size(); ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    Settle();
    // Compared with the same placement as above, so hiding the reason must give back exactly the
    // layout from before the typing.
    [&] {
        QVERIFY(!reason->isVisibleTo(&dialog));
        const QStringList moved = Moved(dialog, before);
        QVERIFY2(moved.isEmpty(), qPrintable("deleting moved " + moved.join("; ")));
    }();
    return result;
}

// Gives kFixtureCount for a dialog that does not belong to an element. "New Value" leads to the
// consult, because it is opened from a button in the consult's dialog.
EFixtureElement ElementOfDialog(const QString& dialog)
{
    static const std::map<QString, EFixtureElement> elements = {
        {"Act", kAct},       {"Speak", kSpeak}, {"Emotion", kEmotion}, {"Execute", kExecute},
        {"Wait", kWait},     {"Label", kLabel}, {"Consult", kConsult}, {"New Value", kConsult},
    };
    const auto found = elements.find(dialog);
    return found == elements.end() ? kFixtureCount : found->second;
}

}  // namespace

class TestDialogReasons : public QObject {
    Q_OBJECT

private slots:
    void refusedValuesMoveNothing_data();
    void refusedValuesMoveNothing();
    void aReasonTooLongForItsRoomIsShortened();

private:
    // Opens the dialog as the editor does and runs `step` on it.
    void WithDialog(const QString& dialog, const CStep& step);

    // One fixture serves every test and data row, so a row that left a change behind would be seen
    // by the rows after it.
    CFixture m_fixture;
};

// An element's dialog goes through the runner. A manager dialog is shown directly, and only the
// dialog behind its button goes through the runner. A check that fails here returns to the caller,
// which then goes on.
void TestDialogReasons::WithDialog(const QString& dialog, const CStep& step)
{
    // Declared before the manager, which is given a reference to it, and so destroyed after it.
    CSteppingRunner runner;
    const EFixtureElement element = ElementOfDialog(dialog);
    if (element != kFixtureCount) {
        // Two dialogs open in turn here: the first step presses the button in the consult's
        // dialog, and the caller's step then gets the dialog which that opens.
        if (dialog == "New Value")
            runner.steps.push_back([](QDialog& consult) {
                Click(Child<QPushButton>(consult, "addValueButton"));
            });
        runner.steps.push_back(step);
        EditElementSettings(nullptr, m_fixture.Element(element), m_fixture.Editor(), runner);
        // A step still in the queue means that its dialog did not come up; without this check the
        // caller's step would be skipped silently.
        QVERIFY2(runner.steps.empty(), "the dialog was not opened");
        return;
    }
    CEditorDocument& document = m_fixture.Editor();
    std::unique_ptr<QDialog> manager;
    // Stays empty when the manager itself is the dialog wanted.
    QString opener;
    if (dialog == "Agent List" || dialog == "Add New Agent") {
        manager = std::make_unique<CAgentListDlg>(document, runner);
        opener = dialog == "Add New Agent" ? "addAgentButton" : QString();
    } else if (dialog == "Background Page List") {
        manager = std::make_unique<CBackgroundPageListDlg>(document, runner);
    } else if (dialog == "Add Spot") {
        manager = std::make_unique<CSpotManagerDlg>(document, runner);
        opener = "addButton";
    } else {
        // Returns from the function, so `manager` is set from here on.
        QFAIL(qPrintable("no such dialog: " + dialog));
    }
    manager->show();
    QVERIFY(QTest::qWaitForWindowExposed(manager.get()));
    if (opener.isEmpty()) {
        step(*manager);
        return;
    }
    runner.steps.push_back(step);
    Click(Child<QAbstractButton>(*manager, qPrintable(opener)));
    QVERIFY2(runner.steps.empty(), "the dialog was not opened");
}

void TestDialogReasons::refusedValuesMoveNothing_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("reasonLabel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");

    // Shared by the rows that type a double quote.
    const QString quote = "A double quote (\") cannot be saved here.";
    QTest::newRow("act") << "Act" << "actionEdit" << "actionRefusal" << "\"" << quote;
    QTest::newRow("speak") << "Speak" << "sentenceEdit" << "sentenceRefusal" << "a<b"
                           << "A sentence cannot hold \"<\".";
    // The comma comes last on purpose of the comparison: only the reason standing after the final
    // key is checked, not what showed on the way.
    QTest::newRow("emotion") << "Emotion" << "emotionEdit" << "emotionRefusal" << "joy,"
                             << "An emotion name cannot hold \",\", \":\", \"(\" or \")\".";
    QTest::newRow("execute") << "Execute" << "targetCombo" << "targetRefusal" << "\"" << quote;
    QTest::newRow("wait") << "Wait" << "targetCombo" << "targetRefusal" << "\"" << quote;
    QTest::newRow("label") << "Label" << "labelEdit" << "labelRefusal" << "\"" << quote;
    QTest::newRow("consult") << "Consult" << "targetCombo" << "targetRefusal" << "\"" << quote;
    QTest::newRow("new value") << "New Value" << "valueEdit" << "valueRefusal" << "\"" << quote;
    QTest::newRow("agent name reserved")
        << "Add New Agent" << "nameEdit" << "nameExplanation" << "CommandSelected"
        << "\"CommandSelected\" is reserved by the presentation page.";
    QTest::newRow("agent name no identifier")
        << "Add New Agent" << "nameEdit" << "nameExplanation" << "1abc"
        << "Use a letter or \"_\" first, then letters, digits or \"_\".";
    // Depends on the fixture having an agent of this name, as the spot row below depends on a spot
    // named "door".
    QTest::newRow("agent name used") << "Add New Agent" << "nameEdit" << "nameExplanation"
                                     << "Anna" << "already used";
    QTest::newRow("agent character") << "Add New Agent" << "characterEdit"
                                     << "characterExplanation" << "\"" << quote;
    QTest::newRow("agent voice") << "Agent List" << "voiceEdit" << "voiceExplanation" << "\""
                                 << quote;
    QTest::newRow("page name") << "Background Page List" << "nameEdit" << "nameExplanation"
                               << "\"" << quote;
    QTest::newRow("spot name used") << "Add Spot" << "nameEdit" << "nameExplanation" << "door"
                                    << "already used";
    QTest::newRow("spot name quote") << "Add Spot" << "nameEdit" << "nameExplanation"
                                     << "a\"" << quote;
}

void TestDialogReasons::refusedValuesMoveNothing()
{
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, reasonLabel);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    CShownReason shown;
    // Capturing by reference is fine, since the step has run or been dropped by the time
    // WithDialog returns.
    WithDialog(dialog, [&](QDialog& d) {
        // Here the dialog is the manager itself, and a row of its list is picked before anything
        // is measured or typed.
        if (dialog == "Agent List")
            ClickRow(Child<QListWidget>(d, "agentList"), 0);
        shown = TypeRefusedValue(d, {field, reasonLabel, typed});
    });
    // When the dialog did not open or no reason showed, the text is empty and this fails as well.
    QCOMPARE(shown.text, reason);
}

void TestDialogReasons::aReasonTooLongForItsRoomIsShortened()
{
    // A page counter of any length is reserved; its name is part of the
    // reason, which then cannot fit any room.
    const QString name = "Req" + QString(80, '7');
    // The name has 83 characters without a place to break, and the whole reason 123.
    const QString reason = "\"" + name + "\" is reserved by the presentation page.";
    CShownReason shown;
    WithDialog("Add New Agent", [&](QDialog& d) {
        shown = TypeRefusedValue(d, {"nameEdit", "nameExplanation", name});
    });
    // Shortened at its end (a font without the ellipsis gets three dots).
    const bool ellipsis = shown.text.endsWith(QChar(0x2026)) || shown.text.endsWith("...");
    // TypeRefusedValue has already checked that the shortened text fits its label and moved
    // nothing; here only its two ends are checked.
    QVERIFY2(shown.text.startsWith("\"Req777") && ellipsis, qPrintable(shown.text));
    // The tool tip has to carry the full reason that the label had to cut.
    QCOMPARE(shown.toolTip, reason);
}

KORVEL_EDITOR_TEST_MAIN(TestDialogReasons)
#include "test_dialog_reasons.moc"
