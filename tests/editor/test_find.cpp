// Find and replace as an author works them: Ctrl+F, typing, F3 and
// Shift+F3 through the matching boxes with the canvas following, Escape;
// Replace in the selected box, Replace All as one undo step, and
// replacements the file could not carry refused with their reason.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CanvasTestSupport.h"
#include "editing/TextMatcher.h"
#include "search/ScriptSearch.h"
#include "ui/FindBar.h"

namespace {

// A speak and an act on the map, a far spread of pauses, and the end of the
// tour far down the canvas.
std::string TourScript()
{
    // The tests address the boxes by their order here, from 0: speak 0, act 1, execute 2, labels 3
    // and 4, consult 5, the pauses 6 to 65 and the last speak 66, so 67 in all. The expected
    // counts, indexes and refusal texts further down rest on these words; another "map", "Guide"
    // or "x" in a value would change them.
    std::string script =
        "<xalo>\r\n<head>\r\n"
        "<agent id=\"Guide\" character=\"Merlin\" system=\"MSAgent\" x=\"0\" y=\"0\"/>\r\n"
        "</head>\r\n<body>\r\n<seq>\r\n"
        "<scene agents=\"Guide\">\r\n<page ref=\"tour.html\">\r\n"
        "<speak agent=\"Guide\">\r\nHere is the Map of the park.\r\n"
        "<emotion assign=\"Guide:joy(80)\"/>\r\nMaps help.\r\n</speak>\r\n"
        "<act agent=\"Guide\" act=\"Wave\"/>\r\n"
        "<execute target=\"showMap\"/>\r\n"
        "<label id=\"intro\"/>\r\n"
        "<label id=\"outro\"/>\r\n"
        "<consult target=\"answer\">\r\n<test value=\"map\">\r\n</test>\r\n</consult>\r\n";
    // The pauses push the last speak out of the first view, which the F3 test needs in order to
    // see the canvas scroll. Their values, 100 to 159, match no pattern used here; only the page
    // name finds these boxes.
    for (int i = 0; i < 60; ++i)
        script += "<pause pause=\"" + std::to_string(100 + i) + "\"/>\r\n";
    script +=
        "<speak agent=\"Guide\">\r\nThat was the map tour.\r\n</speak>\r\n"
        "</page>\r\n</scene>\r\n</seq>\r\n</body>\r\n</xalo>\r\n";
    return script;
}

// Puts the find bar's widgets within reach of a test. Nothing is cached: each call looks the
// widget up by its object name, and actions go through keys and clicks, so the bar's own signal
// handling is part of what is tested.
class CFindEditor : public CCanvasEditor {
public:
    // The string is a temporary that dies once the base constructor returns, so the pointer is
    // good only during that call.
    CFindEditor() : CCanvasEditor(TourScript().c_str()) {}

    CFindBar* Bar() const { return app.MainFrame()->findChild<CFindBar*>(); }
    template <class Widget>
    Widget* In(const char* name) const
    {
        auto* widget = Bar()->findChild<Widget*>(name);
        // QVERIFY cannot be used in a function that returns a value. qFatal ends the program here,
        // so callers may use the result without a null check.
        if (!widget)
            qFatal("the find bar has no %s", name);
        return widget;
    }
    QLineEdit* FindEdit() const { return In<QLineEdit>("findEdit"); }
    QLineEdit* ReplaceEdit() const { return In<QLineEdit>("replaceEdit"); }
    QString Count() const { return In<QLabel>("countLabel")->text(); }
    QString Reason() const
    {
        QLabel* reason = In<QLabel>("reasonLabel");
        // isVisible() is also false when the label's parent is hidden, so a closed bar gives an
        // empty reason whatever text the label still holds.
        return reason->isVisible() ? reason->text() : QString();
    }

    void PressCtrlF() const { QTest::keyClick(View(), Qt::Key_F, Qt::ControlModifier); }
    // Opens the bar and types the pattern, as the author does.
    void Find(const QString& pattern) const
    {
        // Ctrl+F has to come first, since it shows the bar. Nothing here clears the field, so a
        // test calls this once, on a new editor.
        PressCtrlF();
        QTest::keyClicks(FindEdit(), pattern);
    }
    void TypeReplacement(const QString& text) const
    {
        ReplaceEdit()->setFocus();
        // Selecting all makes the first key replace the old text. An empty text sends no key and
        // so clears nothing: the row with an empty replacement relies on the field of a new editor
        // being empty.
        ReplaceEdit()->selectAll();
        QTest::keyClicks(ReplaceEdit(), text);
    }
    void Click(const char* button) const { QTest::mouseClick(In<QPushButton>(button), Qt::LeftButton); }
    void PressF3(Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The key goes to whichever widget has the focus, as it would for the author, so some
        // widget must have it: focusWidget() is null otherwise.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, modifiers);
    }
    // Saves with Ctrl+S and reads the file back.
    std::string Saved() const
    {
        // Sent straight to the canvas, so it works while the bar has the focus. Each call writes
        // the same file, so a test that compares two states keeps the returned bytes, not the
        // path.
        QTest::keyClick(View(), Qt::Key_S, Qt::ControlModifier);
        return ReadBytes(folder.filePath("canvas.xlo"));
    }
    // Needs at least one box, as back() on an empty list is undefined.
    CTag& Last() const { return *Main().m_elements.back(); }
    bool ShownWhole(const CTag& element) const
    {
        // The zones belong to the last drawn frame; without the repaint they could still give the
        // positions from before a scroll. The element's first zone decides. A box cut by the
        // canvas edge counts as not shown, and so does one without a zone.
        View()->RepaintNow();
        for (const CHitZone& zone : View()->Frame().m_zones.Zones())
            if (zone.m_pElement == &element)
                return View()->CanvasRect().contains(View()->ToWidget(zone.Rect()));
        return false;
    }
};

}  // namespace

// Every test function builds its own editor, so no selection, bar state or undo history passes
// from one to the next. They share only the settings folder.
class FindTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Qt Test runs this once, before the first test function, so no editor is built before the
    // private settings are in place.
    void initTestCase() { UsePrivateSettings(m_settings); }

    // The options as the bar's matcher reads them, over the tour's texts.
    void optionsDecideWhatMatches_data()
    {
        // The three flags stand in the order of CFindOptions. "matches" counts hits and "boxes"
        // the elements holding at least one: the first speak has both "Map" and "Maps", so 5 hits
        // fall in 4 boxes.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("shown");
        // "Map", "Maps", "showMap", the value "map", "map tour".
        QTest::newRow("any case") << "map" << false << false << false << 5 << 4
                           << QString("5 matches in 4 boxes");
        // Left are "Map" and "Maps" in the first speak and "showMap" in the execute; the
        // lower-case "map" of the consult and of the last speak drops out.
        QTest::newRow("match case") << "Map" << true << false << false << 3 << 2
                           << QString("3 matches in 2 boxes");
        // "Maps" and "showMap" drop out because a letter touches the match. The first speak, the
        // consult and the last speak keep one hit each.
        QTest::newRow("whole word") << "map" << false << true << false << 3 << 3
                           << QString("3 matches in 3 boxes");
        QTest::newRow("whole word, case") << "Map" << true << true << false << 1 << 1
                           << QString("1 match in 1 box");
        // The ^ stands for the start of each single text, not of the script: "Maps help." and the
        // value "map" begin with a match, "Here is the Map" does not.
        QTest::newRow("regex") << "^Maps?\\b" << false << false << true << 2 << 2
                           << QString("2 matches in 2 boxes");
        QTest::newRow("regex, any case") << "m[a-z]p" << false << false << true << 5 << 4
                           << QString("5 matches in 4 boxes");
        QTest::newRow("regex, whole words") << "m[a-z]p" << false << true << true << 3 << 3
                           << QString("3 matches in 3 boxes");
        // With the option off the brackets are ordinary characters, and no text holds them.
        QTest::newRow("regex as typed text") << "m[a-z]p" << false << false << false << 0 << 0
                           << QString("No matches");
        // The first speak counts twice, for its agent and for "Guide:joy(80)" in its emotion; the
        // act and the last speak add one each. The agent's entry in the head and the scene's agent
        // list add nothing.
        QTest::newRow("agent name on every box") << "Guide" << true << true << false << 4 << 3
                           << QString("4 matches in 3 boxes");
        // The page is written once in the script but counts at each box standing on it, so 67
        // boxes give 67 hits.
        QTest::newRow("page name on every box") << "tour.html" << false << false << false << 67 << 67
                           << QString("67 matches in 67 boxes");
        // The pattern can match an empty string at any position, and such matches must not count.
        // The boxes' values hold no "x", and the one in the tag name "execute" is not searched.
        QTest::newRow("empty-only regex finds nothing") << "x*" << false << false << true << 0 << 0
                           << QString("No matches");
    }

    void optionsDecideWhatMatches()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, regex);
        QFETCH(int, matches);
        QFETCH(int, boxes);
        QFETCH(QString, shown);
        CFindEditor editor;
        // The matcher is asked directly before the bar is used, so a failure shows whether the
        // matching or the bar's handling of its options is wrong.
        const CTextMatcher matcher(pattern, CFindOptions{matchCase, wholeWord, regex});
        const CSearchResult result = SearchScript(editor.Main(), matcher.Counter());
        QCOMPARE(int(result.m_nMatches), matches);
        QCOMPARE(int(result.m_elements.size()), boxes);

        // The bar counts the same as the author sets the options.
        editor.Find(pattern);
        const struct {
            const char* name;
            bool on;
        } options[] = {{"matchCaseBox", matchCase}, {"wholeWordBox", wholeWord}, {"regularExpressionBox", regex}};
        // A click only toggles, so this counts on every option being off in a new bar. The point
        // (5, 5) aims near the left edge, because a checkbox answers only on its mark and label
        // and a click at the centre of a wide one can miss.
        for (const auto& option : options)
            if (option.on)
                QTest::mouseClick(editor.In<QCheckBox>(option.name), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(int(editor.Bar()->Result().m_nMatches), matches);
        QCOMPARE(editor.Count(), shown);
    }

    void replacingKeepsTheRestOfTheText()
    {
        const struct {
            const char* pattern;
            CFindOptions options;
            const char* text;
            const char* replacement;
            const char* expected;
        } table[] = {
            {"map", {}, "Map and map", "chart", "chart and chart"},
            {"map", {true, false, false}, "Map and map", "chart", "Map and chart"},
            {"map", {false, true, false}, "map maps showmap", "chart", "chart maps showmap"},
            {"(\\w+) tour", {false, false, true}, "the map tour", "tour of the \\1 \\\\ \\0", "the tour of the map \\ map tour"},
            {"aa", {}, "aaa", "b", "ba"},
            {"a\\1", {false, false, false}, "a\\1", "x\\1", "x\\1"},
        };
        for (const auto& row : table) {
            const CTextMatcher matcher(row.pattern, row.options);
            QCOMPARE(matcher.Replaced(row.text, row.replacement), QString(row.expected));
        }
        // A regular expression that does not compile finds nothing and says why.
        CFindEditor editor;
        // As plain text "(map" is a valid pattern. Ticking the option turns it into a group that
        // is never closed, and that brings up the reason.
        editor.Find("(map");
        QTest::mouseClick(editor.In<QCheckBox>("regularExpressionBox"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(editor.Reason().startsWith("Not a valid regular expression"));
        QVERIFY(editor.Bar()->Result().m_hits.empty());
    }

    void ctrlFOpensTheBarAndTheMatchesAreMarked()
    {
        CFindEditor editor;
        QVERIFY(!editor.Bar()->isVisible());
        editor.PressCtrlF();
        QVERIFY(editor.Bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor.FindEdit());
        QTest::keyClicks(editor.FindEdit(), "wave");
        QCOMPARE(editor.Count(), QString("1 match in 1 box"));

        // The act's box has the mark around it, the speak's none.
        const QImage canvas = editor.app.MainFrame()->grab().toImage();
        // The image shows the whole main frame, so the zone is taken from canvas to view and then
        // to frame coordinates before a pixel is read. That pixel lies 3 to the left of the box at
        // half its height, where a mark around the box passes.
        const auto markedAt = [&](const CTag& element) {
            editor.View()->RepaintNow();
            for (const CHitZone& zone : editor.View()->Frame().m_zones.Zones()) {
                if (zone.m_pElement != &element)
                    continue;
                const QRect box = editor.View()->ToWidget(zone.Rect());
                const QPoint edge = editor.View()->mapTo(editor.app.MainFrame(), QPoint(box.left() - 3, box.center().y()));
                const QColor color = canvas.pixelColor(edge);
                // A range of orange is accepted, not one exact colour: (255, 140, 0) passes, while
                // white fails on green and blue.
                return color.red() > 200 && color.green() > 90 && color.green() < 190 && color.blue() < 90;
            }
            return false;
        };
        QVERIFY(markedAt(editor.At(1)));
        QVERIFY(!markedAt(editor.At(0)));

        // Escape closes the bar, takes the marks away and gives the canvas the keys.
        QTest::keyClick(editor.FindEdit(), Qt::Key_Escape);
        QVERIFY(!editor.Bar()->isVisible());
        QVERIFY(editor.Bar()->Result().m_hits.empty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor.View()));
        const QImage closed = editor.app.MainFrame()->grab().toImage();
        QVERIFY(closed != canvas);

        // With the keys on the canvas, Escape closes the bar as well, unless
        // it puts a dragged box back first.
        editor.PressCtrlF();
        QVERIFY(editor.Bar()->isVisible());
        // The first Escape ends only the drag. The mouse button is still down at that point, so it
        // is released before the second Escape, which finds no drag and closes the bar.
        const QPoint from = editor.StartDrag(editor.At(1));
        QTest::keyClick(editor.View(), Qt::Key_Escape);
        QVERIFY(!editor.View()->DragFragment());
        QVERIFY(editor.Bar()->isVisible());
        QTest::mouseRelease(editor.View(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::keyClick(editor.View(), Qt::Key_Escape);
        QVERIFY(!editor.Bar()->isVisible());
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void f3AndShiftF3SelectTheMatchesInTurnAndScrollToThem()
    {
        CFindEditor editor;
        editor.Find("map");
        // The matching boxes are 0, 2, 5 and the last. F3 changes nothing in the script, so these
        // references stay good to the end of the test.
        CTag& speak = editor.At(0);
        CTag& consult = editor.At(5);
        CTag& last = editor.Last();
        QVERIFY(!editor.ShownWhole(last));

        // F3 goes from box to box, not from match to match: the first speak holds two hits but
        // takes one press.
        editor.PressF3();
        QCOMPARE(editor.View()->SelectedElement(), &speak);
        QCOMPARE(editor.Count(), QString("Box 1 of 4 (5 matches)"));
        editor.PressF3();
        editor.PressF3();
        QCOMPARE(editor.View()->SelectedElement(), &consult);
        // The last box lies far below: F3 scrolls it into view.
        editor.PressF3();
        QCOMPARE(editor.View()->SelectedElement(), &last);
        QVERIFY(editor.ShownWhole(last));
        QVERIFY(!editor.ShownWhole(speak));
        // Round to the first, and back past it to the last.
        editor.PressF3();
        QCOMPARE(editor.View()->SelectedElement(), &speak);
        QVERIFY(editor.ShownWhole(speak));
        editor.PressF3(Qt::ShiftModifier);
        QCOMPARE(editor.View()->SelectedElement(), &last);
        editor.PressF3(Qt::ShiftModifier);
        QCOMPARE(editor.View()->SelectedElement(), &consult);
        QCOMPARE(editor.Count(), QString("Box 3 of 4 (5 matches)"));
        // Nothing of the script changed.
        QCOMPARE(editor.Stack()->count(), 0);
    }

    void replaceChangesTheSelectedBoxAndSelectsTheNext()
    {
        CFindEditor editor;
        editor.Find("map");
        editor.TypeReplacement("chart");
        // Nothing selected: Replace first selects the first match.
        editor.Click("replaceButton");
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(0));
        QCOMPARE(editor.Stack()->count(), 0);
        // Now that a match is selected, the click replaces both hits of that box in one command.
        // Of 5 matches in 4 boxes, 3 in 3 are left, and the execute becomes the first of them.
        editor.Click("replaceButton");
        const auto& speak = static_cast<CSpeakTag&>(editor.At(0));
        // Contents 0 and 2 are the two sentences; the emotion stands between them as 1. "Maps"
        // becomes "charts", since only the matched letters are exchanged.
        QCOMPARE(static_cast<CContentTag&>(*speak.m_content.m_elements[0]).m_strText,
                 std::string("Here is the chart of the park."));
        QCOMPARE(static_cast<CContentTag&>(*speak.m_content.m_elements[2]).m_strText, std::string("charts help."));
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.View()->SelectedElement(), &editor.At(2));
        QCOMPARE(static_cast<CExecuteTag&>(editor.At(2)).m_strTarget, std::string("showMap"));
        QCOMPARE(editor.Count(), QString("Box 1 of 3 (3 matches)"));
    }

    void replaceAllIsOneUndoStepBackToTheSavedBytes()
    {
        CFindEditor editor;
        // Saving before the change gives bytes written by the editor itself, so the comparison
        // after the undo does not depend on how the script was typed above.
        const std::string before = editor.Saved();
        editor.Find("map");
        editor.TypeReplacement("chart");
        editor.Click("replaceAllButton");
        QCOMPARE(editor.Stack()->count(), 1);
        QCOMPARE(editor.Count(), QString("No matches"));
        const std::string replaced = editor.Saved();
        QVERIFY(replaced.find("showchart") != std::string::npos);
        QVERIFY(replaced.find("value=\"chart\"") != std::string::npos);
        QVERIFY(replaced.find("That was the chart tour.") != std::string::npos);
        QVERIFY(replaced.find("map") == std::string::npos);

        QTest::keyClick(editor.View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.Saved(), before);
        // The bar follows the undo: the matches are back.
        QCOMPARE(editor.Count(), QString("5 matches in 4 boxes"));
        QTest::keyClick(editor.View(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.Saved(), replaced);
    }

    // Each refusal is the one the field's dialog gives; nothing changes.
    void aRefusedReplacementShowsItsReasonAndChangesNothing()
    {
        // Each row breaks the rule of a different field: "outro" is already the second label, and
        // the empty text would leave the consult without a target. The reason is looked for inside
        // the shown text, so some rows give just its beginning.
        const struct {
            const char* pattern;
            const char* replacement;
            const char* reason;
        } table[] = {
            {"Wave", "Wa\"ve", "An act's animation would read \"Wa\"ve\": A double quote (\") cannot be saved here."},
            {"map", "<b>", "A sentence would read \"Here is the <b> of the park.\": A sentence cannot hold \"<\"."},
            {"joy", "joy,fun", "An emotion name would read \"joy,fun\": An emotion name cannot hold"},
            {"intro", "outro", "A label would read \"outro\": already used"},
            {"answer", "", "A target would read \"\": It cannot be empty."},
            {"Guide", "class", "A name would read \"class\": \"class\" is reserved by the presentation page."},
        };
        for (const auto& row : table) {
            CFindEditor editor;
            const std::string before = XaloText(editor.Doc());
            editor.Find(row.pattern);
            editor.TypeReplacement(row.replacement);
            editor.Click("replaceAllButton");
            QVERIFY2(editor.Reason().contains(row.reason), qPrintable(editor.Reason()));
            // One refused value holds back the whole command: "map" has five matches, and none of
            // them is replaced.
            QCOMPARE(editor.Stack()->count(), 0);
            QCOMPARE(XaloText(editor.Doc()), before);
            // Typing on in the replacement takes the reason away.
            QTest::keyClicks(editor.ReplaceEdit(), "x");
            QCOMPARE(editor.Reason(), QString());
        }
    }
};

KORVEL_EDITOR_TEST_MAIN(FindTest)
#include "test_find.moc"
