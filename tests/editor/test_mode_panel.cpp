// The mode panel driven with the mouse: mode buttons, the action-kind ring
// and its menu, the agent and page rows with their colours, the List
// buttons, the information text; and the canvas cursors of every mode.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <vector>

#include "EditorTestSupport.h"
#include "model/KorvelDoc.h"
#include "ui/ModeCursors.h"
#include "ui/ModePanel.h"

namespace {

// Clicks through a CModePanel and compares what its widgets show, which signals it sends and which
// record or action kind it reports as current. CHeard turns the signals into short texts: a test
// calls Listen before the clicks that matter and Take after a step, which hands over the texts and
// starts afresh. ModeButtons sums up the state of the five mode buttons in one string. Rows
// describes the agent row and the page row as data, so one test body serves both. Some tests need
// no clicks and look at pictures, cursors, the information text or the size hint directly.
template <class T>
T* Child(QWidget& panel, const char* name)
{
    // Finds the widget by object name and type. qFatal ends the program when nothing matches, so
    // callers can use the result without a null check.
    T* child = panel.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Sends a real mouse event to the widget's centre instead of calling click(). A disabled button
// ignores it, which the tests use to show that such a button does nothing.
void Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Everything the panel said, in order, as short texts.
struct CHeard {
    QStringList said;
    // The connected functions hold this, so a CHeard must stay in place once it listens.
    void Listen(CModePanel& panel)
    {
        // Modes are noted by number, which makes the expected texts depend on the values of
        // EditMode: for example, a click on inOutButton is heard as "mode 5".
        QObject::connect(&panel, &CModePanel::modeChosen,
                         [this](EditMode mode) { said << QString("mode %1").arg(int(mode)); });
        QObject::connect(&panel, &CModePanel::actionKindChanged,
                         [this](ActionKind kind) { said << "kind " + ActionKindName(kind); });
        QObject::connect(&panel, &CModePanel::currentAgentChanged, [this](CAgentSystem* agent) {
            // A null pointer means that no agent is current and is noted as "none"; the page
            // signal below is treated alike.
            said << "agent " + QString::fromStdString(agent ? agent->m_strId : "none");
        });
        QObject::connect(&panel, &CModePanel::currentPageChanged, [this](CBackgroundPage* page) {
            said << "page " + QString::fromStdString(page ? page->m_strRef : "none");
        });
        QObject::connect(&panel, &CModePanel::agentListRequested, [this] { said << "agent list"; });
        QObject::connect(&panel, &CModePanel::pageListRequested, [this] { said << "page list"; });
    }
    // std::exchange returns the collected texts and leaves an empty list, so each call yields just
    // what was said since the one before.
    QStringList Take() { return std::exchange(said, {}); }
};

// The mode buttons the panel shows, and which of them can be clicked.
QString ModeButtons(QWidget& panel)
{
    QStringList shown;
    // This order fixes the order of the words in the result. A hidden button is left out and a
    // disabled one gets "(off)", as in "Arrow Action(off) Agent(off) Page(off)".
    for (const char* name : {"arrowButton", "actionButton", "agentButton", "inOutButton", "pageButton"}) {
        auto* button = Child<QToolButton>(panel, name);
        // isVisibleTo asks whether the button would show if the panel did, so the answer does not
        // depend on the state of the window.
        if (button->isVisibleTo(&panel))
            shown << button->text() + (button->isEnabled() ? "" : "(off)");
    }
    return shown.join(' ');
}

// One record row: agents or pages.
struct CRow {
    // Also the first word of the texts CHeard notes for this row, such as "agent one" or "page
    // list". The next four fields are object names for Child.
    const char* what;
    const char* prev;
    const char* next;
    const char* name;
    const char* list;
    std::function<void(CKorvelDoc&, const std::string&)> add;
    // Gives the current record's name, or "none" without one, the same word CHeard uses for a null
    // pointer.
    std::function<std::string(CModePanel&)> current;
    // Needs at least one record, since begin() of an empty vector must not be erased. It changes
    // the document behind the panel's back, so RefreshFromDocument has to follow before the panel
    // is used again.
    std::function<void(CKorvelDoc&)> removeFirst;
};

// The order counts: the data function of the row test passes 0 for agents and 1 for pages as the
// index into this vector.
std::vector<CRow> Rows()
{
    return {
        {"agent", "prevAgentButton", "nextAgentButton", "agentName", "agentListButton",
         [](CKorvelDoc& doc, const std::string& name) { doc.AddAgent("MSAgent", name, "Merlin"); },
         [](CModePanel& panel) { return panel.CurrentAgent() ? panel.CurrentAgent()->m_strId : "none"; },
         [](CKorvelDoc& doc) { doc.m_agents.erase(doc.m_agents.begin()); }},
        {"page", "prevPageButton", "nextPageButton", "pageName", "pageListButton",
         [](CKorvelDoc& doc, const std::string& name) { doc.AddBackgroundPage(name); },
         [](CModePanel& panel) { return panel.CurrentPage() ? panel.CurrentPage()->m_strRef : "none"; },
         [](CKorvelDoc& doc) { doc.m_pages.erase(doc.m_pages.begin()); }},
    };
}

}  // namespace

// Each test that needs a panel declares the document first, so the panel built on it is destroyed
// before it.
class ModePanelTest : public QObject {
    Q_OBJECT

private slots:
    void modeButtonsHideTheCurrentModeAndSayWhichWasChosen()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        panel.show();
        CHeard heard;
        heard.Listen(panel);
        // Arrow is missing because it is the current mode. In an empty document In/Out is the one
        // other mode that can be chosen.
        QCOMPARE(ModeButtons(panel), QString("Action(off) Agent(off) In/Out Page(off)"));

        Click(Child<QToolButton>(panel, "inOutButton"));
        QCOMPARE(heard.Take(), QStringList{"mode 5"});
        QCOMPARE(ModeButtons(panel), QString("Arrow Action(off) Agent(off) Page(off)"));
        // A disabled mode cannot be chosen.
        Click(Child<QToolButton>(panel, "agentButton"));
        QCOMPARE(heard.Take(), QStringList{});

        doc.AddAgent("MSAgent", "a1", "Merlin");
        doc.AddBackgroundPage("p1.html");
        panel.ShowOpenedDocument(doc);
        // Throws away whatever the opening announced, so that the first click below is compared
        // with its own text alone.
        heard.Take();
        // Each click hides its own button and brings back the previous one. An entry must
        // therefore not repeat the button before it, which would be hidden by then.
        const struct { const char* button; const char* said; const char* shown; } clicks[] = {
            {"agentButton", "mode 2", "Arrow Action In/Out Page"},
            {"pageButton", "mode 3", "Arrow Action Agent In/Out"},
            {"actionButton", "mode 1", "Arrow Agent In/Out Page"},
            {"arrowButton", "mode 0", "Action Agent In/Out Page"},
        };
        for (const auto& click : clicks) {
            Click(Child<QToolButton>(panel, click.button));
            QCOMPARE(heard.Take(), QStringList{click.said});
            QCOMPARE(ModeButtons(panel), QString(click.shown));
        }
        // The canvas changing mode by itself only changes the buttons.
        panel.ShowMode(kModeAction);
        QCOMPARE(ModeButtons(panel), QString("Arrow Agent In/Out Page"));
        QCOMPARE(heard.Take(), QStringList{});
    }

    void actionKindsGoRoundTheRingBothWays()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        panel.show();
        CHeard heard;
        heard.Listen(panel);
        auto* picture = Child<QLabel>(panel, "actionPicture");
        QCOMPARE(panel.CurrentActionKind(), ActionKind::Speak);

        QStringList names;
        // The ring has twelve kinds, so the twelfth click arrives back at Speak, where the panel
        // started; that closes the ring in the forward direction.
        for (int i = 0; i < 12; ++i) {
            Click(Child<QPushButton>(panel, "nextActionButton"));
            names << ActionKindName(panel.CurrentActionKind());
            // The expected picture is made for the label's own pixel ratio; on a scaled screen a
            // picture made for another ratio would differ in size.
            QCOMPARE(picture->pixmap().toImage(),
                     ActionKindPicture(panel.CurrentActionKind(), picture->devicePixelRatioF()).toImage());
        }
        QCOMPARE(names, QStringList({"Think", "Move", "Emotion", "Act", "Execute", "Wait", "Pause",
                                     "Label", "Go to", "Consult", "Parallel", "Speak"}));
        // One signal for each click. Taking them here also empties the list for the backward steps
        // below.
        QCOMPARE(heard.Take().size(), 12);
        // The numbers do not follow the ring: Think comes after Speak but has 165 against 166.
        // They are therefore checked apart from the order.
        const struct { ActionKind kind; int number; } numbers[] = {
            {ActionKind::Speak, 166}, {ActionKind::Think, 165}, {ActionKind::Parallel, 174}, {ActionKind::Goto, 187},
        };
        for (const auto& n : numbers)
            QCOMPARE(int(n.kind), n.number);

        // The panel is at Speak again, so one step back wraps round to Parallel, the other end of
        // the ring.
        Click(Child<QPushButton>(panel, "prevActionButton"));
        QCOMPARE(heard.Take(), QStringList{"kind Parallel"});
        Click(Child<QPushButton>(panel, "prevActionButton"));
        QCOMPARE(heard.Take(), QStringList{"kind Consult"});
        // A value outside the ring is refused.
        panel.SetActionKind(static_cast<ActionKind>(160));
        // Consult is where the second backward step stopped. The refused value neither moves the
        // panel nor sends a signal.
        QCOMPARE(panel.CurrentActionKind(), ActionKind::Consult);
        QCOMPARE(heard.Take(), QStringList{});
    }

    void everyKindHasItsOwnPicture()
    {
        QList<QImage> seen;
        for (ActionKind kind : kActionKindRing) {
            const QImage image = ActionKindPicture(kind).toImage();
            QCOMPARE(image.size(), QSize(90, 32));
            // QImage compares by content, so contains finds an equal picture even in a separate
            // image. Each kind is checked against those before it, which covers every pair.
            QVERIFY2(!seen.contains(image), qPrintable(ActionKindName(kind)));
            seen << image;
        }
    }

    void theActionListOffersEveryKind()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        panel.show();
        CHeard heard;
        heard.Listen(panel);
        Click(Child<QPushButton>(panel, "actionListButton"));
        QMenu* menu = panel.findChild<QMenu*>();
        QVERIFY(menu);
        // The menu need not be up when the click returns, so this waits for it. The mouse click
        // below needs the visible menu and its geometry.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 12);
        // Counted from Speak at 0 in ring order, Label is at 8: Think 1, Move 2, Emotion 3, Act 4,
        // Execute 5, Wait 6, Pause 7.
        QAction* label = menu->actions().at(8);
        QCOMPARE(label->text(), QString("Label"));
        // A QAction is no widget and cannot be clicked itself; the click goes to the menu, at the
        // centre of the area the action occupies.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(label).center());
        QCOMPARE(panel.CurrentActionKind(), ActionKind::Label);
        QCOMPARE(heard.Take(), QStringList{"kind Label"});
    }

    // Qt Test finds this function by its _data suffix and runs the test of the same name once for
    // each row added here.
    void recordRowsStepThroughTheDocumentsRecords_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("agents") << 0;
        QTest::newRow("pages") << 1;
    }

    void recordRowsStepThroughTheDocumentsRecords()
    {
        QFETCH(int, row);
        const CRow r = Rows()[row];
        CKorvelDoc doc;
        CModePanel panel(doc);
        panel.show();
        // Starts the row without a current record. It comes before Listen, so nothing it announces
        // is counted below.
        panel.ClearSelection();
        CHeard heard;
        heard.Listen(panel);
        auto* next = Child<QPushButton>(panel, r.next);
        auto* prev = Child<QPushButton>(panel, r.prev);

        // With no records the buttons do nothing.
        Click(next);
        Click(prev);
        QCOMPARE(heard.Take(), QStringList{});
        QCOMPARE(ModeButtons(panel), QString("Action(off) Agent(off) In/Out Page(off)"));

        // The panel is not told about the new records; the clicks that follow have to find them in
        // the document by themselves.
        r.add(doc, "one");
        r.add(doc, "two");
        const QString w = QString::fromLatin1(r.what) + " ";
        // With nothing current, prev goes to the last record, "two". After that next wraps to
        // "one", moves to "two" and wraps to "one" again, and prev wraps back to "two".
        const struct { QPushButton* button; const char* current; } steps[] = {
            {prev, "two"}, {next, "one"}, {next, "two"}, {next, "one"}, {prev, "two"},
        };
        for (const auto& step : steps) {
            Click(step.button);
            QCOMPARE(QString::fromStdString(r.current(panel)), QString(step.current));
            QCOMPARE(Child<QLineEdit>(panel, r.name)->text(), QString(step.current));
            QCOMPARE(heard.Take(), QStringList{w + step.current});
        }

        // The current record leaves the document: the first one takes over,
        // and with none left the row is empty.
        r.removeFirst(doc);   // "one"
        // The last step left "two" current, so removing "one" does not change the current record.
        // The second removal takes "two" itself and leaves the row empty.
        panel.RefreshFromDocument(doc);
        QCOMPARE(QString::fromStdString(r.current(panel)), QString("two"));
        r.removeFirst(doc);
        panel.RefreshFromDocument(doc);
        QCOMPARE(QString::fromStdString(r.current(panel)), QString("none"));
        QCOMPARE(Child<QLineEdit>(panel, r.name)->text(), QString());
        // An empty row must also lose the last record's colour and look like an ordinary line edit
        // again.
        QCOMPARE(Child<QLineEdit>(panel, r.name)->palette().color(QPalette::Base),
                 QLineEdit().palette().color(QPalette::Base));

        Click(Child<QPushButton>(panel, r.list));
        // Looks for the text among several, because the two refreshes above may have announced
        // changes that were not taken.
        QVERIFY(heard.Take().contains(w + "list"));
    }

    void theActionModeNeedsBothAnAgentAndAPage()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        panel.show();
        panel.ClearSelection();
        doc.AddAgent("MSAgent", "a1", "Merlin");
        doc.AddBackgroundPage("p1.html");
        Click(Child<QPushButton>(panel, "nextAgentButton"));
        // An agent alone enables the Agent button but not Action; the page chosen next enables
        // Page and Action together.
        QCOMPARE(ModeButtons(panel), QString("Action(off) Agent In/Out Page(off)"));
        Click(Child<QPushButton>(panel, "nextPageButton"));
        QCOMPARE(ModeButtons(panel), QString("Action Agent In/Out Page"));
        // Dropping the page switches off Page and Action, while Agent stays on because its record
        // is still current.
        panel.SelectPage(nullptr);
        QCOMPARE(ModeButtons(panel), QString("Action(off) Agent In/Out Page(off)"));

        // An opening makes the first page and agent current; a new document none.
        doc.AddAgent("Tovik", "a2", "Robby");
        doc.AddBackgroundPage("p2.html");
        // Makes the second agent current first. Otherwise the return to the first one after the
        // opening could not be told from no change at all.
        panel.SelectAgent(doc.m_agents.back().get());
        panel.ShowOpenedDocument(doc);
        QCOMPARE(panel.CurrentAgent(), doc.m_agents.front().get());
        QCOMPARE(panel.CurrentPage(), doc.m_pages.front().get());
        QCOMPARE(ModeButtons(panel), QString("Action Agent In/Out Page"));
        panel.ClearSelection();
        QCOMPARE(panel.CurrentAgent(), nullptr);
        QCOMPARE(panel.CurrentPage(), nullptr);
        QCOMPARE(ModeButtons(panel), QString("Action(off) Agent(off) In/Out Page(off)"));
    }

    void nameBoxesShowTheRecordsColourWithReadableText()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        panel.show();
        doc.AddAgent("MSAgent", "a1", "Merlin");
        doc.AddBackgroundPage("p1.html");
        // The greys mark the edge: 80 three times, a sum of 240, gets black text, while 79 three
        // times, 237, gets white. The blues fall on the same sides, 255 with black and 200 with
        // white.
        const struct { CColor color; QColor text; } cases[] = {
            {{255, 0, 0}, Qt::black}, {{0, 0, 255}, Qt::black}, {{0, 0, 200}, Qt::white},
            {{0, 0, 0}, Qt::white},   {{80, 80, 80}, Qt::black}, {{79, 79, 79}, Qt::white},
            {{255, 255, 255}, Qt::black},
        };
        for (const auto& c : cases) {
            // The colour is written straight into the record without telling the panel, so the box
            // keeps the old one until the clicks below.
            doc.m_agents.front()->m_crColor = c.color;
            doc.m_pages.front()->m_crColor = c.color;
            // Stepping with one record reselects it, which repaints the box.
            Click(Child<QPushButton>(panel, "nextAgentButton"));
            Click(Child<QPushButton>(panel, "prevPageButton"));
            for (const char* name : {"agentName", "pageName"}) {
                const QPalette palette = Child<QLineEdit>(panel, name)->palette();
                QCOMPARE(palette.color(QPalette::Base), QColor(c.color.r, c.color.g, c.color.b));
                QCOMPARE(palette.color(QPalette::Text), c.text);
            }
        }
        QCOMPARE(Child<QLineEdit>(panel, "agentName")->text(), QString("a1"));
        QCOMPARE(Child<QLineEdit>(panel, "pageName")->text(), QString("p1.html"));
    }

    void informationTextShowsOneLinePerCrLf()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        CConsultTag consult;
        consult.m_strTarget = "answer";
        panel.SetInfoText(consult.GetInfo());
        // toPlainText separates lines with a single line feed. A CR LF taken as two line ends
        // would appear here as an empty line between the entries.
        QCOMPARE(Child<QPlainTextEdit>(panel, "infoText")->toPlainText(),
                 QString("CONSULT TAG:\n  TARGET: answer\n  BRANCH: 0"));
        QVERIFY(Child<QPlainTextEdit>(panel, "infoText")->isReadOnly());
    }

    void everyModeHasACursorOfItsOwn()
    {
        QList<QImage> seen;
        for (EditMode mode : {kModeArrow, kModeAction, kModeAgent, kModePage, kModeInOut}) {
            const QCursor cursor = CursorForMode(mode);
            // A bitmap cursor carries its own pixmap, which the comparison below needs; a standard
            // shape would have none to compare.
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            const QImage image = cursor.pixmap().toImage();
            QVERIFY(!image.isNull());
            QVERIFY2(!seen.contains(image), qPrintable(QString::number(int(mode))));
            seen << image;
            QCOMPARE(cursor.hotSpot(), QPoint(2, 2));
        }
        // Placing shares the picture of the action mode. That is why the loop above leaves it out:
        // it would fail the check for distinct images.
        QCOMPARE(CursorForMode(kModePlacing).pixmap().toImage(),
                 CursorForMode(kModeAction).pixmap().toImage());
        QCOMPARE(PanningCursor().hotSpot(), QPoint(16, 16));
        // seen still holds the five mode pictures, so panning is compared with each of them.
        QVERIFY(!seen.contains(PanningCursor().pixmap().toImage()));
    }

    void sizeHintFitsTheLayout()
    {
        CKorvelDoc doc;
        CModePanel panel(doc);
        // The panel is not shown here; both hints are available without a visible window. A
        // preferred width below the minimum would contradict the layout.
        QVERIFY(panel.sizeHint().width() >= panel.minimumSizeHint().width());
        // The panel is meant to be a column, taller than it is wide.
        QVERIFY(panel.sizeHint().height() > panel.sizeHint().width());
    }
};

KORVEL_EDITOR_TEST_MAIN(ModePanelTest)
#include "test_mode_panel.moc"
