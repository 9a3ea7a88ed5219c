// Plays the example presentations end to end: each script is opened and
// converted by the core, and the page runs in an offscreen browser with the
// stage runtime standing in for the character controls. The stage's log
// shows what the characters were told to do, in order.
#include <algorithm>
#include <memory>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "EditorTestSupport.h"
#include "generator/EmotionFileReader.h"
#include "generator/PresentationWriter.h"
#include "model/KorvelDoc.h"
#include "ui/StageRuntime.h"
#include "xalo/DocumentFile.h"

using StepCounts = QMap<QString, int>;
using StepChains = QList<QStringList>;

namespace {

const char kLogPrefix[] = "KORVEL-STAGE ";

// One stage call as a short text: "Guide Speak Hello @140/35000/100",
// "Guide MoveTo 40,150", "Page intro.html", "Idle".
QString StepOf(const QJsonObject& entry)
{
    const QString call = entry["call"].toString();
    QString step = entry.contains("agent") ? entry["agent"].toString() + " " + call : call;
    if (call == "Speak" || call == "Think") {
        step += " " + entry["text"].toString();
        if (entry.contains("speed"))
            step += QString(" @%1/%2/%3").arg(entry["speed"].toInt()).arg(entry["volume"].toInt())
                        .arg(entry["pitch"].toInt());
    } else if (call == "MoveTo") {
        step += QString(" %1,%2").arg(entry["x"].toInt()).arg(entry["y"].toInt());
    } else if (call == "Play") {
        step += " " + entry["animation"].toString();
    } else if (call == "Page") {
        step += " " + entry["href"].toString();
    } else if (call == "Load") {
        step += " " + entry["file"].toString();
    }
    return step;
}

// An expected step names a speech without its voice values when those do
// not matter.
bool Matches(const QString& step, const QString& expected)
{
    return step == expected || step.startsWith(expected + " @");
}

class CConsolePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList steps;
    QStringList errors;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override
    {
        if (level == ErrorMessageLevel)
            errors << QString("%1 (%2:%3)").arg(message, source).arg(line);
        if (message.startsWith(kLogPrefix))
            steps << StepOf(QJsonDocument::fromJson(message.mid(int(sizeof kLogPrefix) - 1).toUtf8()).object());
    }
};

QWebEngineScript DocumentStartScript(const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

// Converts an example into a temporary folder and plays it.
class CPlayback {
public:
    QTemporaryDir folder;
    QWebEngineProfile profile;   // off the record; outlives the page
    QWebEngineView view;
    CConsolePage* page = nullptr;

    CPlayback()
    {
        page = new CConsolePage(&profile, &view);
        view.setPage(page);
        view.resize(1000, 600);
        InstallStageRuntime(page);
    }

    // Copies the example's folder, opens its script and writes XALO.html.
    // Returns the problems found, empty when all went well.
    QStringList Convert(const QString& example, const QString& script)
    {
        QDir source(QString(KORVEL_SOURCE_DIR) + "/examples/" + example);
        const QStringList files = source.entryList(QDir::Files);
        if (files.isEmpty())
            return {"no example folder " + source.path()};
        for (const QString& file : files)
            QFile::copy(source.filePath(file), folder.filePath(file));
        return ConvertScript(script);
    }

    // Opens the script of that name in the folder and writes XALO.html.
    QStringList ConvertScript(const QString& script)
    {
        CKorvelDoc doc;
        doc.m_strAppFolder = ProgramFolder();
        const COpenReport report = OpenDocument(doc, folder.filePath(script).toStdString());
        QStringList problems;
        if (!report.m_strMessageBox.empty())
            problems << QString::fromStdString(report.m_strMessageBox);
        for (const std::string& line : report.m_errorLines)
            problems << QString::fromStdString(line);
        WritePresentation(doc, folder.filePath("XALO.html").toStdString());
        return problems;
    }

    // Runs `setup` (page text) in every frame before the page's scripts.
    void Play(const QString& setup)
    {
        page->scripts().insert(DocumentStartScript("test-setup", setup));
        view.show();
        page->load(QUrl::fromLocalFile(folder.filePath("DebugFrame.html")));
    }

    bool Ended() const { return page->steps.contains("Idle"); }

    // Evaluates `code` in the frameset page and returns its value, or an
    // invalid value when the page does not answer.
    QVariant Evaluate(const QString& code)
    {
        struct Answer { QVariant value; bool done = false; };
        auto answer = std::make_shared<Answer>();   // the callback may come late
        page->runJavaScript(code, [answer](const QVariant& value) { *answer = {value, true}; });
        if (!QTest::qWaitFor([&] { return answer->done; }, 10000))
            return {};
        return answer->value;
    }
};

const char kFastStage[] = "window.__korvelStageSpeed = 50; window.__korvelStageMute = true;";

// An agent placed far beyond the stage frame's right edge (the figure is
// kept inside it), near the top, with long texts: wide balloons with no
// room above the figure.
const char kScriptAtTheEdge[] =
    "<xalo>\r\n"
    "  <head>\r\n"
    "    <agent id=\"Guide\" character=\"Sage\" system=\"%1\" x=\"%2\" y=\"%3\""
    " agreeableness=\"50\" activity=\"50\"/>\r\n"
    "  </head>\r\n"
    "  <body>\r\n"
    "    <seq>\r\n"
    "      <scene agents=\"Guide\">\r\n"
    "        <page ref=\"welcome.html\">\r\n"
    "          <speak agent=\"Guide\">\r\n"
    "            A rather long sentence, so that the balloon is as wide as a balloon can be.\r\n"
    "          </speak>\r\n"
    "          <think agent=\"Guide\">\r\n"
    "            A long thought near the edge of the stage frame, and just as wide as well.\r\n"
    "          </think>\r\n"
    "        </page>\r\n"
    "      </scene>\r\n"
    "    </seq>\r\n"
    "  </body>\r\n"
    "</xalo>\r\n";

// Records the box of every balloon as it appears, with the frame's size.
const char kBalloonRecorder[] = R"(
    new MutationObserver(function (changes) {
      changes.forEach(function (change) {
        var b = change.target;
        if (!b.classList || !b.classList.contains('korvel-balloon') || !b.classList.contains('korvel-shown'))
          return;
        var r = b.getBoundingClientRect();
        var list = window.top.__balloons || (window.top.__balloons = []);
        list.push([r.left, r.top, r.right, r.bottom, window.innerWidth, window.innerHeight].join(','));
      });
    }).observe(document, { attributes: true, attributeFilter: ['class'], subtree: true });)";

}  // namespace

class TestPlayback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const std::vector<std::string> problems = LoadEmotionFiles(ProgramFolder());
        QVERIFY2(problems.empty(), problems.empty() ? "" : problems.front().c_str());
    }

    void playsExample_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("script");
        // Each chain must appear in the stage log in this order (other calls
        // may stand between its steps).
        QTest::addColumn<StepChains>("chains");
        // Steps that must occur exactly so often; 0 for what must not happen.
        QTest::addColumn<StepCounts>("counts");

        // Scenes put their agents on stage in a happy mood: the happy entry
        // of MSAgent-emo.txt (speed 200, volume 20, pitch 20) alone gives
        // 160/37000/120; joy at 80 mixed in gives 16/28055/137.
        QTest::newRow("microsoft agent tour")
            << "guide-tour" << "guide-tour.xlo"
            << StepChains{
                   {"Guide Load Sage.acs", "Guide MoveTo 40,150", "Scout Load Pip.acs", "Scout MoveTo 260,40",
                    "Guide Show",
                    "Page welcome.html",
                    "Guide Speak Welcome to the Korvel guided tour. @160/37000/120",
                    "Guide Play Pleased", "Guide Speak I am your guide today. @16/28055/137",
                    "Guide Speak Let me show you around.", "Guide Play Wave", "Guide MoveTo 200,240",
                    "Guide Think Where did I put the map?",
                    "Guide Speak The page says two, so here we go.", "Scout Show", "Page tour.html",
                    "Scout Speak Hello, I am the scout.", "Guide MoveTo 60,260", "Scout Play Search",
                    "Guide Speak I will wait over here.", "Guide Play Surprised",
                    "Scout Speak Let me count the rooms.", "Scout Speak Let me count the rooms.",
                    "Guide Speak Two rooms, we have seen them all.",
                    "Guide Speak That concludes the tour. Goodbye!", "Idle"},
                   // The par ends only once its second branch has finished too.
                   {"Scout Play Search", "Scout Think Something is hidden in this room.",
                    "Guide Play Surprised"}}
            << StepCounts{{"Scout Speak Let me count the rooms.", 2},
                          {"Guide Speak Nobody hears this sentence.", 0},
                          {"Guide Speak The page says one.", 0},
                          {"Guide Think Three? That cannot be right.", 0},
                          {"Guide Show", 1},
                          {"Page tour.html", 1},
                          {"Idle", 1}};

        // Tovik's happy entry (speed 300, volume 200, pitch 200) gives
        // 1/90/4; pride at 60 mixed in gives -23/24/-28. A thought is spoken.
        QTest::newRow("tovik duet")
            << "tovik-duet" << "tovik-duet.xlo"
            << StepChains{
                   {"Ada MoveTo 20,170", "Bo MoveTo 240,40", "Bo Show", "Ada Show", "Page stage.html",
                    "Ada Speak Good evening, I am Ada. @1/90/4", "Ada Play Proud",
                    "Ada Speak And this is my friend Bo. @-23/24/-28", "Bo Speak Hi everyone!",
                    "Bo Speak We have a little show for you.", "Ada MoveTo 240,170",
                    "Bo MoveTo 40,260", "Ada Speak I take the right side.", "Bo Play Surprised",
                    "Ada Play Bow", "Ada Speak The spotlight is on the right, on me!", "Bo Hide",
                    "Page encore.html", "Ada Play Bow", "Ada Play Bow",
                    "Ada Speak Two bows are enough.", "Ada Speak Good night! @1/90/4", "Idle"},
                   {"Bo MoveTo 40,260", "Bo Speak Then the left side is mine.", "Bo Play Surprised"}}
            << StepCounts{{"Ada Play Bow", 3},
                          {"Bo Speak The spotlight is on the left, on me!", 0},
                          {"Page stage.html", 1},
                          {"Page encore.html", 1},
                          {"Bo Hide", 1},
                          {"Idle", 1}};
    }

    void playsExample()
    {
        QFETCH(QString, example);
        QFETCH(QString, script);
        QFETCH(StepChains, chains);
        QFETCH(StepCounts, counts);

        CPlayback playback;
        const QStringList problems = playback.Convert(example, script);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        playback.Play(kFastStage);
        QTRY_VERIFY_WITH_TIMEOUT(playback.Ended() || !playback.page->errors.isEmpty(), 60000);

        const QStringList& steps = playback.page->steps;
        const QString trace = "\nstage log:\n  " + steps.join("\n  ");
        QVERIFY2(playback.page->errors.isEmpty(), qPrintable(playback.page->errors.join('\n') + trace));
        for (const QStringList& chain : chains) {
            qsizetype next = 0;
            for (const QString& step : steps) {
                if (next < chain.size() && Matches(step, chain[next]))
                    ++next;
            }
            QVERIFY2(next == chain.size(), qPrintable("missing or out of order: " + chain.value(next) + trace));
        }
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const auto seen = std::count_if(steps.begin(), steps.end(),
                                            [&](const QString& step) { return Matches(step, it.key()); });
            QVERIFY2(seen == it.value(), qPrintable(QString("%1 seen %2 times").arg(it.key()).arg(seen) + trace));
        }

        // Only the presentation frame draws; the frameset and the background
        // page stay as they were written.
        QCOMPARE(playback.Evaluate("[document, frames[0].document, frames[1].document]"
                                   ".map(function (d) { return !!d.getElementById('korvel-stage'); })"
                                   ".join()").toString(),
                 QString("false,true,false"));
    }

    // A figure at the frame's edge speaks and thinks in balloons that stay
    // wholly inside the stage frame.
    void balloonsStayInsideTheStageFrame_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("right edge, top") << "MSAgent" << 5000 << 0;
        QTest::newRow("left edge, bottom") << "MSAgent" << 0 << 5000;
        QTest::newRow("tovik, right edge") << "Tovik" << 5000 << 40;
    }

    void balloonsStayInsideTheStageFrame()
    {
        QFETCH(QString, system);
        QFETCH(int, x);
        QFETCH(int, y);
        CPlayback playback;
        QFile::copy(QString(KORVEL_SOURCE_DIR) + "/examples/guide-tour/DebugFrame.html",
                    playback.folder.filePath("DebugFrame.html"));
        WriteBytes(playback.folder.filePath("welcome.html"), "<html><body>welcome</body></html>");
        WriteBytes(playback.folder.filePath("edge.xlo"),
                   QString(kScriptAtTheEdge).arg(system).arg(x).arg(y).toStdString());
        const QStringList problems = playback.ConvertScript("edge.xlo");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        playback.Play(QString(kFastStage) + kBalloonRecorder);
        QTRY_VERIFY_WITH_TIMEOUT(playback.Ended() || !playback.page->errors.isEmpty(), 60000);
        QVERIFY2(playback.page->errors.isEmpty(), qPrintable(playback.page->errors.join('\n')));

        const QStringList balloons = playback.Evaluate("window.__balloons || []").toStringList();
        QVERIFY(balloons.size() >= 2);   // one record per class change while shown
        for (const QString& balloon : balloons) {
            const QStringList v = balloon.split(',');
            const double left = v[0].toDouble(), top = v[1].toDouble(), right = v[2].toDouble(),
                         bottom = v[3].toDouble(), width = v[4].toDouble(), height = v[5].toDouble();
            QVERIFY2(right - left > 150, qPrintable(balloon));   // a wide balloon, not squeezed away
            QVERIFY2(left >= 0 && top >= 0 && right <= width && bottom <= height, qPrintable(balloon));
        }
    }

    // The character's menu offers the commands the page added; choosing
    // the advanced options runs the page's Command handler, which opens the
    // property sheet.
    void commandMenuOpensPropertySheet()
    {
        CPlayback playback;
        QVERIFY(playback.Convert("guide-tour", "guide-tour.xlo").isEmpty());
        playback.Play(kFastStage);
        QTRY_VERIFY_WITH_TIMEOUT(playback.Ended(), 60000);

        const QString chosen = playback.Evaluate(R"(
            (function () {
              var stage = frames[0];
              var figure = stage.document.querySelector('.korvel-figure[title="Guide"]');
              figure.dispatchEvent(new stage.MouseEvent('contextmenu',
                  { bubbles: true, cancelable: true, clientX: 30, clientY: 30 }));
              var items = stage.document.querySelectorAll('.korvel-menu div');
              var caption = Array.prototype.map.call(items, function (i) { return i.textContent; }).join('|');
              items[0].click();
              return caption + ';' + !!stage.document.querySelector('.korvel-sheet')
                  + ';' + !!stage.document.querySelector('.korvel-menu');
            })())").toString();
        QCOMPARE(chosen, QString("Advanced Character Options;true;false"));
        QVERIFY(playback.page->steps.contains("Guide Command"));
        QVERIFY(playback.page->steps.contains("PropertySheet"));
        QVERIFY2(playback.page->errors.isEmpty(), qPrintable(playback.page->errors.join('\n')));
    }

    // Speech goes to the browser's speech engine when there is one; an engine
    // that fails must not stop the presentation.
    void speaksThroughTheBrowser_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("engineFails");
        QTest::newRow("microsoft agent") << "guide-tour" << "guide-tour.xlo" << false;
        QTest::newRow("tovik") << "tovik-duet" << "tovik-duet.xlo" << false;
        QTest::newRow("failing engine") << "guide-tour" << "guide-tour.xlo" << true;
    }

    void speaksThroughTheBrowser()
    {
        QFETCH(QString, example);
        QFETCH(QString, script);
        QFETCH(bool, engineFails);

        // A stand-in engine that records each utterance in the top window
        // and ends it at once (or refuses it).
        const QString engine = QString(R"(
            window.__korvelStageSpeed = 50;
            window.__korvelStageMute = false;
            window.SpeechSynthesisUtterance = function (text) { this.text = text; };
            Object.defineProperty(window, 'speechSynthesis', { value: {
              getVoices: function () { return []; },
              speak: function (u) {
                if (%1) throw new Error('no speech');
                var spoken = window.top.__spoken || (window.top.__spoken = []);
                spoken.push([u.text, u.rate, u.volume, u.pitch]);
                Promise.resolve().then(function () { u.onstart(); u.onend(); });
              } } });)").arg(engineFails ? "true" : "false");

        CPlayback playback;
        QVERIFY(playback.Convert(example, script).isEmpty());
        playback.Play(engine);
        QTRY_VERIFY_WITH_TIMEOUT(playback.Ended(), 60000);
        QVERIFY2(playback.page->errors.isEmpty(), qPrintable(playback.page->errors.join('\n')));

        const QVariantList spoken = playback.Evaluate("window.__spoken || []").toList();
        if (engineFails) {
            QVERIFY(spoken.isEmpty());
            return;
        }
        // Every Speak is heard, word for word without its voice tags or
        // markup, with values in the engine's ranges; thoughts are not
        // heard (Tovik speaks its thoughts, so they are Speak calls there).
        QStringList expected;
        for (const QString& step : playback.page->steps) {
            const QStringList words = step.split(' ');
            if (words.value(1) == "Speak")
                expected << words.mid(2).join(' ').section(" @", 0, 0);
        }
        QStringList heard;
        for (const QVariant& utterance : spoken) {
            const QVariantList u = utterance.toList();
            heard << u.value(0).toString();
            const double rate = u.value(1).toDouble(), volume = u.value(2).toDouble(),
                         pitch = u.value(3).toDouble();
            QVERIFY2(rate >= 0.1 && rate <= 10 && volume >= 0 && volume <= 1 && pitch >= 0 && pitch <= 2,
                     qPrintable(u.value(0).toString()));
        }
        QCOMPARE(heard, expected);
    }
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DisableWebEngineSandboxForRoot();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPlayback test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_playback.moc"
