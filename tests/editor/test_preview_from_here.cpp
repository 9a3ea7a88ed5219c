// Preview from here, Convert and Preview, the progress mark, live preview
// and the page variables, played in real pages in the editor's preview.
#include <functional>

#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QWebEngineView>

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "PlaybackTestSupport.h"
#include "canvas/HitTest.h"
#include "editing/EditorDocument.h"
#include "model/ActionTags.h"
#include "model/ControlTags.h"
#include "model/KorvelDoc.h"
#include "ui/CanvasContextMenu.h"
#include "ui/CommandTable.h"
#include "ui/KorvelApp.h"
#include "ui/KorvelView.h"
#include "ui/MainFrame.h"
#include "ui/PageVariablesPanel.h"
#include "ui/PlaybackMark.h"
#include "ui/PreviewSession.h"
#include "ui/PreviewView.h"

namespace {

// The first element, at any depth, that `match` accepts.
CTag* FindElement(CSeqTag& sequence, const std::function<bool(const CTag&)>& match)
{
    for (const auto& element : sequence.m_elements) {
        if (match(*element))
            return element.get();
        CTag* found = nullptr;
        switch (element->Traits().m_eShape) {
        case EContainerShape::Content:
            found = FindElement(static_cast<CSpeakTag&>(*element).m_content, match);
            break;
        case EContainerShape::Consult:
            for (const auto& test : static_cast<CConsultTag&>(*element).m_tests)
                if (!found)
                    found = FindElement(test->m_body, match);
            break;
        case EContainerShape::Par:
            for (const auto& branch : static_cast<CParTag&>(*element).m_branches)
                if (!found)
                    found = FindElement(*branch, match);
            break;
        default:
            break;
        }
        if (found)
            return found;
    }
    return nullptr;
}

// The speak or think whose first sentence is `text`.
CTag* SpeechSaying(CSeqTag& root, const std::string& text)
{
    return FindElement(root, [&text](const CTag& element) {
        if (element.Traits().m_eShape != EContainerShape::Content)
            return false;
        const auto& content = static_cast<const CSpeakTag&>(element).m_content.m_elements;
        for (const auto& part : content)
            if (part->Kind() == EElementKind::Content)
                return static_cast<const CContentTag&>(*part).m_strText == text;
        return false;
    });
}

// A script whose page holds its consult's variable at 2 and its wait's at
// 0 for ever: only the panel can move it on, and only the panel picks 1.
const char* const kVariablesScript = R"(<xalo>
  <head>
    <agent id="Guide" character="Sage" system="MSAgent" x="40" y="150"/>
  </head>
  <body>
    <seq>
      <scene agents="Guide">
        <page ref="vars.html">
          <speak agent="Guide">
            Waiting for go.
          </speak>
          <wait target="go"/>
          <consult target="pick">
            <test value="1">
              <scene agents="Guide">
                <page ref="vars.html">
                  <speak agent="Guide">
                    One was picked.
                  </speak>
                </page>
              </scene>
            </test>
            <test value="2">
              <scene agents="Guide">
                <page ref="vars.html">
                  <speak agent="Guide">
                    Two was picked.
                  </speak>
                </page>
              </scene>
            </test>
          </consult>
        </page>
      </scene>
    </seq>
  </body>
</xalo>
)";
const char* const kVariablesPage = "<html><head><script>var go = 0; var pick = 2;</script></head>"
                                   "<body><p>variables</p></body></html>";

}  // namespace

class PreviewFromHereTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

    struct Editor {
        QTemporaryDir folder;
        QString script;
        CScriptedRunner runner;
        CKorvelApp app{ProgramFolder(), &runner};
        std::string scriptBytes;

        explicit Editor(const QString& example = "guide-tour")
        {
            script = CopyExample(example, folder.path());
            Open();
        }
        Editor(const char* xalo, const char* page)
        {
            script = folder.filePath("vars.xlo");
            WriteBytes(script, xalo);
            WriteBytes(folder.filePath("vars.html"), page);
            Open();
        }
        void Open()
        {
            scriptBytes = ReadBytes(script);
            QVERIFY(app.InitInstance(script));
            app.MainFrame()->resize(1280, 900);
            app.MainFrame()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(app.MainFrame()));
        }
        CSeqTag& Root() const { return app.Document().m_root; }
        CKorvelView* Canvas() const { return app.CanvasView(); }
        CPreviewSession* Session() const { return app.PreviewSession(); }
        // A click on the box's head, as the author selects it, once it is
        // scrolled into view.
        void ClickBox(const CTag& element) const
        {
            Canvas()->RevealBox(element);
            Canvas()->RepaintNow();
            for (const CHitZone& zone : Canvas()->Frame().m_zones.Zones()) {
                if (zone.m_pElement == &element) {
                    const QRect box = Canvas()->ToWidget(zone.Rect());
                    QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier,
                                      box.topLeft() + QPoint(20, std::min(8, box.height() / 2)));
                    QCOMPARE(Canvas()->SelectedElement(), &element);
                    return;
                }
            }
            QFAIL("the element has no box");
        }
        void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
        {
            QTest::keyClick(app.MainFrame()->focusWidget() ? app.MainFrame()->focusWidget() : app.MainFrame(),
                            key, modifiers);
        }
        QWebEngineView* Preview() const
        {
            CPreviewView* view = Session()->View();
            return view ? qobject_cast<QWebEngineView*>(view->Widget()) : nullptr;
        }
    };

    static QString Trace(const CConsoleLog& console) { return "\nstage log:\n  " + console.steps.join("\n  "); }

    static void PlaysToItsEnd(const CConsoleLog& console)
    {
        QTRY_VERIFY_WITH_TIMEOUT(console.Ended() || !console.errors.isEmpty(), 60000);
        QVERIFY2(console.errors.isEmpty(), qPrintable(console.errors.join('\n') + Trace(console)));
    }

    static void Expect(const CConsoleLog& console, const QStringList& chain,
                       std::initializer_list<const char*> never)
    {
        QString missing;
        QVERIFY2(ContainsInOrder(console.steps, chain, missing),
                 qPrintable("missing or out of order: " + missing + Trace(console)));
        for (const char* step : never)
            QVERIFY2(!console.steps.contains(step), qPrintable(QString("played: ") + step + Trace(console)));
    }

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }

    // Shift+F5 on a box of the top-level sequence: the presentation starts
    // there, with the agent where the move before it took it, and goes on to
    // its end. Neither the script nor its folder is written.
    void startsAtTheSelectedBoxWithItsStage()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        editor.ClickBox(*SpeechSaying(editor.Root(), "Where did I put the map?"));
        editor.Key(Qt::Key_F5, Qt::ShiftModifier);
        // The presentation plays beside the canvas, which stays in view.
        QVERIFY(editor.Preview());
        QVERIFY(editor.Session()->PresentationPanel()->isVisible());
        QCOMPARE(editor.app.MainFrame()->ActiveView(), static_cast<QWidget*>(editor.Canvas()));
        QVERIFY(editor.Canvas()->isVisible());
        PlaysToItsEnd(console);
        Expect(console,
               {"Guide MoveTo", "Guide MoveTo", "Guide Show", "Guide Think Where did I put the map?", "Guide Speak The page says two, so here we go.",
                "Scout Show", "Scout Speak Hello, I am the scout.", "Guide Speak That concludes the tour. Goodbye!",
                "Idle"},
               {"Guide Speak Welcome to the Korvel guided tour.", "Guide Play Wave"});
        // The chain holds the load's placement at the door, then the move to
        // the desk, before the agent is shown once.
        QCOMPARE(console.steps.count("Guide Show"), 1);
        // The start's page is there before its first sentence; whether the
        // frame loads it before or after the agents depends on the load.
        const qsizetype page = console.steps.indexOf("Page welcome.html");
        QVERIFY2(page >= 0 && page < console.steps.indexOf("Guide Think Where did I put the map?"),
                 qPrintable(Trace(console)));

        // The background page comes from the script's folder, as with a
        // converted page, although the presentation lies elsewhere.
        QString shown;
        editor.Session()->View()->RunScript(
            "frames.content.location.href + ' ' + frames.content.document.querySelector('h1').textContent",
            [&shown](const QVariant& value) { shown = value.toString(); });
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
        QCOMPARE(shown, QUrl::fromLocalFile(editor.folder.filePath("tour.html")).toString() + " The tour");

        QCOMPARE(ReadBytes(editor.script), editor.scriptBytes);
        QVERIFY(!QFileInfo::exists(editor.folder.filePath("XALO.html")));
        const QString privatePage = QDir(editor.Session()->Folder()).filePath("XALO.html");
        QVERIFY(QFileInfo::exists(privatePage));
        QVERIFY(!privatePage.startsWith(editor.folder.path()));
        QCOMPARE(editor.Preview()->url(), QUrl::fromLocalFile(QDir(editor.Session()->Folder()).filePath("DebugFrame.html")));
    }

    // A box inside a consult's test: that branch plays from it, then the
    // presentation goes on after the consult; the page's own answer (two)
    // is never asked.
    void startsInsideAConsultTestAndGoesOnAfterTheConsult()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        editor.ClickBox(*SpeechSaying(editor.Root(), "The page says one."));
        editor.Key(Qt::Key_F5, Qt::ShiftModifier);
        PlaysToItsEnd(console);
        Expect(console,
               {"Guide Show", "Guide Speak The page says one.", "Scout Show", "Page tour.html",
                "Scout Speak Hello, I am the scout.", "Guide Speak That concludes the tour. Goodbye!", "Idle"},
               {"Guide Speak The page says two, so here we go.", "Guide Think Three? That cannot be right.",
                "Guide Think Where did I put the map?", "Guide Speak Welcome to the Korvel guided tour."});
    }

    // The box's context menu has Preview from Here, which starts there.
    void contextMenuPreviewsFromTheBox()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        const CTag& box = *SpeechSaying(editor.Root(), "Hello, I am the scout.");
        editor.Canvas()->RevealBox(box);
        editor.Canvas()->RepaintNow();
        QPoint at;
        for (const CHitZone& zone : editor.Canvas()->Frame().m_zones.Zones())
            if (zone.m_pElement == &box)
                at = editor.Canvas()->ToWidget(zone.Rect()).topLeft() + QPoint(20, 8);
        QTest::mousePress(editor.Canvas(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(editor.Canvas(), Qt::RightButton, Qt::NoModifier, at);
        auto* menu = editor.Canvas()->findChild<CCanvasContextMenu*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->Menu() && menu->Menu()->isVisible());
        QAction* entry = nullptr;
        for (QAction* action : menu->Menu()->actions())
            if (action->text() == "Preview from &Here")
                entry = action;
        QVERIFY(entry);
        QTest::mouseClick(menu->Menu(), Qt::LeftButton, Qt::NoModifier, menu->Menu()->actionGeometry(entry).center());
        PlaysToItsEnd(console);
        Expect(console, {"Scout Speak Hello, I am the scout.", "Idle"},
               {"Guide Speak Welcome to the Korvel guided tour.", "Guide Speak The page says two, so here we go."});
    }

    // A box in one branch of a par: that branch plays from it, the other
    // branch does not run, and the presentation goes on after the par.
    void startsInAParBranchWithoutTheOtherBranches()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        editor.ClickBox(*SpeechSaying(editor.Root(), "I will wait over here."));
        editor.Key(Qt::Key_F5, Qt::ShiftModifier);
        PlaysToItsEnd(console);
        Expect(console,
               {"Guide Show", "Scout Show", "Guide Speak I will wait over here.", "Scout Speak Let me count the rooms.",
                "Guide Speak That concludes the tour. Goodbye!", "Idle"},
               {"Scout Play Search", "Scout Think Something is hidden in this room.",
                "Scout Speak Hello, I am the scout.", "Guide Speak Welcome to the Korvel guided tour."});
    }

    // F5 plays from the start into the private folder, without a question;
    // F5 again during the preview generates the page again and restarts.
    void convertAndPreviewPlaysFromTheStartAndRestarts()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        QSignalSpy started(editor.Session(), &CPreviewSession::started);
        editor.Key(Qt::Key_F5);
        QVERIFY(editor.runner.Trace().isEmpty());
        PlaysToItsEnd(console);
        Expect(console, {"Guide Show", "Guide Speak Welcome to the Korvel guided tour.", "Idle"}, {});
        QVERIFY(!QFileInfo::exists(editor.folder.filePath("XALO.html")));

        console.steps.clear();
        editor.Key(Qt::Key_F5);
        QCOMPARE(started.count(), 2);
        PlaysToItsEnd(console);
        Expect(console, {"Guide Show", "Guide Speak Welcome to the Korvel guided tour.", "Idle"}, {});
    }

    // While the presentation plays, the canvas marks each box in the order
    // the page plays them, and the status bar names the element and its
    // sentence.
    void progressMarkFollowsThePlayedChain()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        QList<const CTag*> marked;
        QStringList status;
        bool markMatchedItsBox = false;
        CPlaybackMark* mark = editor.Canvas()->findChild<CPlaybackMark*>();
        QVERIFY(mark);
        connect(editor.Session(), &CPreviewSession::progressed, this, [&] {
            for (const CTag* box : mark->Boxes())
                if (marked.isEmpty() || marked.back() != box)
                    marked << box;
            status << editor.app.MainFrame()->statusBar()->currentMessage();
            // The mark stands around the box the canvas draws.
            editor.Canvas()->RepaintNow();
            for (const CHitZone& zone : editor.Canvas()->Frame().m_zones.Zones())
                if (!mark->Boxes().empty() && zone.m_pElement == mark->Boxes().front() && !mark->MarkedRects().empty())
                    markMatchedItsBox = markMatchedItsBox ||
                                        mark->MarkedRects().front().contains(editor.Canvas()->ToWidget(zone.Rect()).translated(-mark->pos()));
        });
        editor.Key(Qt::Key_F5);
        PlaysToItsEnd(console);

        const auto& top = editor.Root().m_elements;
        const QList<const CTag*> chain{top[0].get(), top[1].get(), top[2].get(), top[3].get(),
                                       top[4].get(), top[5].get(), top[6].get(), top[8].get()};
        qsizetype next = 0;
        for (const CTag* box : marked)
            if (next < chain.size() && box == chain[next])
                ++next;
        QVERIFY2(next == chain.size(), qPrintable(QString("the mark missed box %1 of the chain").arg(next)));
        QVERIFY(markMatchedItsBox);
        QVERIFY2(status.contains("Playing Speak: I am your guide today."), qPrintable(status.join('\n')));
        QVERIFY2(status.contains("Playing Think: Where did I put the map?"), qPrintable(status.join('\n')));
        // At the end no box stays marked.
        QTRY_VERIFY(mark->Boxes().empty());
        QCOMPARE(editor.app.MainFrame()->statusBar()->currentMessage(), QString("Presentation ended"));
    }

    // The mark brings the played box into view while the author watches it,
    // and leaves the canvas where the author scrolled it away.
    void progressMarkFollowsUnlessScrolledAway()
    {
        Editor editor;
        editor.app.MainFrame()->resize(700, 420);
        QTest::qWait(50);
        CPlaybackMark* mark = editor.Canvas()->findChild<CPlaybackMark*>();
        const auto& top = editor.Root().m_elements;
        const CScriptRoot& root = editor.app.Document().m_root;
        const auto inView = [&] {
            const std::vector<QRect> rects = mark->MarkedRects();
            return !rects.empty() && mark->rect().contains(rects.front());
        };
        mark->SetElements({top.front().get()});
        const int atTop = root.m_nOriginY;
        mark->SetElements({top.back().get()});
        QVERIFY(root.m_nOriginY < atTop);
        QVERIFY(inView());

        editor.Canvas()->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(editor.Canvas(), Qt::Key_PageUp);
        QVERIFY(!inView());
        const int scrolled = root.m_nOriginY;
        mark->SetElements({top[top.size() - 2].get()});
        QCOMPARE(root.m_nOriginY, scrolled);
    }

    // Live preview: deleting a box while the presentation plays plays it
    // again from the box that took its place.
    void livePreviewRestartsFromTheEditedElement()
    {
        Editor editor;
        CFastStage fast;
        CConsoleLog console;
        editor.app.MainFrame()->Action(ID_VIEW_LIVE_PREVIEW)->trigger();
        QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_LIVE_PREVIEW)->isChecked());
        editor.Key(Qt::Key_F5);
        PlaysToItsEnd(console);

        editor.ClickBox(*SpeechSaying(editor.Root(), "Where did I put the map?"));
        console.steps.clear();
        QSignalSpy started(editor.Session(), &CPreviewSession::started);
        QTest::keyClick(editor.Canvas(), Qt::Key_Delete);
        QCOMPARE(started.count(), 1);
        PlaysToItsEnd(console);
        Expect(console, {"Guide Show", "Guide Speak The page says two, so here we go.", "Idle"},
               {"Guide Think Where did I put the map?", "Guide Speak Welcome to the Korvel guided tour."});
    }

    // The panel lists what the script reads, shows the page's values and
    // sets them: the wait moves on and the consult takes the branch the
    // author typed, not the page's own. A value kept for the start is
    // applied at every start, and never written into the script.
    void pageVariablesAreReadAndSetFromThePanel()
    {
        Editor editor(kVariablesScript, kVariablesPage);
        CFastStage fast;
        CConsoleLog console;
        editor.app.MainFrame()->Action(ID_VIEW_PAGE_VARIABLES)->trigger();
        CPageVariablesPanel* panel = editor.Session()->VariablesPanel();
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->Names(), (QStringList{"go", "pick"}));
        auto* table = panel->findChild<QTableWidget*>("table");

        editor.Key(Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(console.steps.contains("Guide Speak Waiting for go."), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(table->item(panel->RowOf("go"), CPageVariablesPanel::kInPage)->text(), QString("0"),
                                  10000);
        QTRY_COMPARE(table->item(panel->RowOf("pick"), CPageVariablesPanel::kInPage)->text(), QString("2"));
        // A double click opens the cell's editor; Return enters the value.
        const auto typeInto = [&](const QString& name, int column, const char* value) {
            const QRect cell = table->visualItemRect(table->item(panel->RowOf(name), column));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QLineEdit* field = nullptr;
            QTRY_VERIFY((field = table->viewport()->findChild<QLineEdit*>()) && field->isVisible());
            field->selectAll();
            QTest::keyClicks(field, value);
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_VERIFY(!table->viewport()->findChild<QLineEdit*>() ||
                        !table->viewport()->findChild<QLineEdit*>()->isVisible());
        };
        typeInto("pick", CPageVariablesPanel::kInPage, "1");
        QTRY_COMPARE(table->item(panel->RowOf("pick"), CPageVariablesPanel::kInPage)->text(), QString("1"));
        QVERIFY(!console.steps.contains("Guide Speak One was picked."));
        typeInto("go", CPageVariablesPanel::kInPage, "1");
        PlaysToItsEnd(console);
        Expect(console, {"Guide Speak Waiting for go.", "Guide Speak One was picked.", "Idle"},
               {"Guide Speak Two was picked."});

        // Kept for every start: the wait goes on at once and one is picked.
        typeInto("go", CPageVariablesPanel::kAtStart, "1");
        typeInto("pick", CPageVariablesPanel::kAtStart, "1");
        console.steps.clear();
        editor.Key(Qt::Key_F5);
        PlaysToItsEnd(console);
        Expect(console, {"Guide Speak Waiting for go.", "Guide Speak One was picked.", "Idle"},
               {"Guide Speak Two was picked."});
        QCOMPARE(ReadBytes(editor.script), editor.scriptBytes);
        QMap<QString, QString> kept = editor.Session()->InitialValues();
        QCOMPARE(kept.value("pick"), QString("1"));
        QCOMPARE(kept.value("go"), QString("1"));
    }
};

KORVEL_EDITOR_TEST_MAIN(PreviewFromHereTest)
#include "test_preview_from_here.moc"
