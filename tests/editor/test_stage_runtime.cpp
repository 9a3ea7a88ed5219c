// The stage runtime on small pages of its own: the timing tags of the two
// controls' speech, the figures' name tags and gestures, the problems it
// shows on the stage, and speech handed to the system's synthesizer. Each
// page is a state machine like the one Convert writes, reduced to the
// clauses a case needs, in a frameset with a background page.
#include <memory>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "CanvasTestSupport.h"
#include "EditorTestSupport.h"
#include "ui/CommandTable.h"
#include "ui/MainFrame.h"
#include "ui/PageErrorBar.h"
#include "ui/QtSpeechSink.h"
#include "ui/SpeechBridge.h"
#include "ui/StageRuntime.h"
#include "ui/StageServices.h"

namespace {

const char kLogPrefix[] = "KORVEL-STAGE ";

// Every utterance as it reached the synthesizer; each ends only when the
// test says so.
class CRecordingSink : public ISpeechSink {
public:
    struct SHeard {
        SUtterance utterance;
        std::function<void()> finished;
    };
    std::shared_ptr<QList<SHeard>> heard = std::make_shared<QList<SHeard>>();

    void Say(const SUtterance& utterance, std::function<void()> finished) override
    {
        heard->append({utterance, std::move(finished)});
    }
    void StopAll() override {}
};

class CLoggingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QList<QJsonObject> entries;
    QStringList errors;

    QStringList Calls(const QString& call, const QString& field = "text") const
    {
        QStringList found;
        for (const QJsonObject& entry : entries) {
            if (entry["call"].toString() == call)
                found << entry[field].toVariant().toString();
        }
        return found;
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override
    {
        if (level == ErrorMessageLevel)
            errors << QString("%1 (%2:%3)").arg(message, source).arg(line);
        if (message.startsWith(kLogPrefix))
            entries << QJsonDocument::fromJson(message.mid(int(sizeof kLogPrefix) - 1).toUtf8()).object();
    }
};

const char kFrameset[] =
    "<html><frameset cols=\"60%,*\"><frame src=\"XALO.html\" name=\"stage\"><frame name=\"content\">"
    "</frameset></html>";

// The clauses go into main()'s switch on Case1 after the first, which loads
// the background page; `objects` declares the agents of the first control
// (MSAgent) or of the second (their own objects).
QString StagePage(const QStringList& agents, bool tovik, const QString& clauses)
{
    QString head;
    QString load;
    if (tovik) {
        for (const QString& id : agents) {
            head += QString("<object classid=\"clsid:0F2A5C3E-7B41-4D8E-9A6C-1E2B3C4D5E6F\" id=\"%1\"></object>\n"
                            "<SCRIPT LANGUAGE=\"JScript\" for=\"%1\" event=\"RequestComplete(request)\">\n"
                            "  done(request);\n</SCRIPT>\n").arg(id);
            load += QString("%1.Size(150,200,0);\n%1.MoveTo(%2,60,0);\n").arg(id).arg(20 + 180 * agents.indexOf(id));
        }
    } else {
        head = "<OBJECT width=0 height=0 CLASSID=\"clsid:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F\" id=MSAgent>"
               "</OBJECT>\n<SCRIPT LANGUAGE=\"JScript\" for=\"MSAgent\" event=\"RequestComplete(request)\">\n"
               "  done(request);\n</SCRIPT>\n";
        for (const QString& id : agents)
            load += QString("ReqLoad=MSAgent.Characters.Load(\"%1\",\"%1.acs\");\n%1=MSAgent.Characters(\"%1\");\n"
                            "%1.MoveTo(%2,150);\n").arg(id).arg(20 + 180 * agents.indexOf(id));
    }
    return QString(R"JS(<html><head>%1<SCRIPT LANGUAGE="JScript">
var Req1, Req2, Req3, Case1, Case2, Case3, oldCase2, oldCase3;
function done(request) {
  if (request == Req1 || request == Req2 || request == Req3)
    window.top.__completed = (window.top.__completed || []).concat([performance.now()]);
  switch(request)
  {
    case Req1: Case1++;main();break;
    case Req2: Case2++;main();break;
    case Req3: Case3++;main();break;
  }
}
function load_char() {
%2Case1=0;Case2=0;Case3=0;oldCase2=-1;oldCase3=-1;
main();
}
function main()
{
  var fini;
  fini=1;
  do {
    fini--;
    switch(Case1)
    {
      case 0: changepage(0);Case1++;fini++;break;
%3
    }
  } while (fini)
}
function changepage(newpage)
{
  switch(newpage)
  {
    case 0: top.content.location.href="bg.html";break;
  }
}
</SCRIPT></head><body onload="load_char()"></body></html>
)JS").arg(head, load, clauses);
}

QWebEngineScript StartScript(const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

// A browser voice that records each utterance in the top window and ends
// it after `ms`; like the browser's, it speaks one utterance at a time.
QString BrowserVoice(int ms)
{
    return QString(R"JS(
        window.SpeechSynthesisUtterance = function (text) { this.text = text; };
        (function () {
          var queue = [];
          var run = function () {
            var u = queue[0];
            if (!u) return;
            u.onstart();
            setTimeout(function () {
              var heard = window.top.__heard || (window.top.__heard = []);
              heard.push({ text: u.text, rate: u.rate, pitch: u.pitch, volume: u.volume, ended: performance.now() });
              queue.shift();
              u.onend();
              run();
            }, %1);
          };
          var nativeTimeout = window.setTimeout;
          var setTimeout = function (f, ms) { return nativeTimeout.call(window, f, ms); };
          Object.defineProperty(window, 'speechSynthesis', { value: {
            getVoices: function () { return [{ name: 'test', voiceURI: 'test' }]; },
            speak: function (u) { queue.push(u); if (queue.length === 1) run(); } } });
        })();)JS").arg(ms);
}

// Records, at each change of a figure's or balloon's classes, what the
// stage shows: the balloon's visible words, the figure's opacity and the
// animations running on its parts.
const char kStageRecorder[] = R"JS(
    new MutationObserver(function (changes) {
      changes.forEach(function (change) {
        var node = change.target;
        if (!node.classList) return;
        var figure = node.closest && node.closest('.korvel-figure');
        if (!figure) return;
        var balloon = figure.querySelector('.korvel-balloon');
        var words = Array.prototype.filter.call(balloon.querySelectorAll('span span, span > span'),
            function (s) { return !s.classList.contains('korvel-unrevealed') && /\S/.test(s.textContent); })
            .map(function (s) { return s.textContent; });
        var parts = ['svg', '.korvel-head', '.korvel-arm-right', '.korvel-question'].map(function (q) {
          return getComputedStyle(figure.querySelector(q)).animationName; });
        var list = window.top.__seen || (window.top.__seen = []);
        list.push({ agent: figure.title, time: performance.now(), words: words.join(' '),
          balloon: balloon.classList.contains('korvel-shown'), ghost: figure.classList.contains('korvel-ghost'),
          opacity: figure.style.opacity, fade: figure.style.transitionDuration.split(',')[0],
          animations: parts.join(' '), classes: figure.className });
      });
    }).observe(document, { attributes: true, attributeFilter: ['class'], subtree: true });)JS";

class CStage {
public:
    QTemporaryDir folder;
    QWebEngineProfile profile;
    QWebEngineView view;
    CLoggingPage* page = nullptr;
    CRecordingSink* sink = nullptr;
    std::shared_ptr<QList<CRecordingSink::SHeard>> heard;

    explicit CStage(double speed = 50)
    {
        page = new CLoggingPage(&profile, &view);
        view.setPage(page);
        view.resize(1000, 600);
        InstallStageRuntime(page);
        auto recording = std::make_unique<CRecordingSink>();
        heard = recording->heard;
        InstallStageServices(page, &view, std::move(recording));
        page->scripts().insert(StartScript("test-speed", QString("window.__korvelStageSpeed = %1;").arg(speed)));
    }

    void Play(const QString& stagePage, const QString& background = "var ready = 1;",
              const QString& setup = QString())
    {
        WriteBytes(folder.filePath("DebugFrame.html"), kFrameset);
        WriteBytes(folder.filePath("XALO.html"), stagePage.toStdString());
        WriteBytes(folder.filePath("bg.html"),
                   ("<html><body>background<script>" + background + "</script></body></html>").toStdString());
        page->scripts().insert(StartScript("test-setup", setup + kStageRecorder));
        view.show();
        page->load(QUrl::fromLocalFile(folder.filePath("DebugFrame.html")));
    }

    bool Ended() const { return !page->Calls("Idle", "call").isEmpty(); }

    QVariant Evaluate(const QString& code)
    {
        struct Answer { QVariant value; bool done = false; };
        auto answer = std::make_shared<Answer>();
        page->runJavaScript(code, [answer](const QVariant& value) { *answer = {value, true}; });
        if (!QTest::qWaitFor([&] { return answer->done; }, 10000))
            return {};
        return answer->value;
    }

    QList<QVariantMap> Seen(const QString& agent)
    {
        QList<QVariantMap> seen;
        for (const QVariant& v : Evaluate("window.__seen || []").toList()) {
            if (v.toMap()["agent"].toString() == agent)
                seen << v.toMap();
        }
        return seen;
    }

    QString Trace() const
    {
        QStringList lines;
        for (const QJsonObject& entry : page->entries)
            lines << QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
        return "\nstage log:\n  " + lines.join("\n  ") + "\nerrors:\n  " + page->errors.join("\n  ");
    }
};

QString JsString(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace

class TestStageRuntime : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    void initTestCase() { UsePrivateSettings(m_settings); }
    void init() { CSpeechBridge::SetSpeechEnabled(true); }

    // Each figure wears a tag with its name in its agent's colour (the
    // editor's colours by position in the agent list), and its balloon's
    // border has that colour.
    void figuresCarryNameTagsInTheirColour()
    {
        CStage stage;
        stage.Play(StagePage({"Guide", "Scout"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: Req1=Scout.Show();break;\n"
                             "      case 3: Req1=Guide.Speak(\"Hello.\");break;\n"
                             "      case 4: Req1=Scout.Think(\"Hm.\");break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        const QString tags = stage.Evaluate(R"JS(
            Array.prototype.map.call(frames[0].document.querySelectorAll('.korvel-figure'), function (f) {
              var tag = f.querySelector('.korvel-name');
              return [tag.textContent, getComputedStyle(tag).backgroundColor,
                      getComputedStyle(f.querySelector('.korvel-balloon')).borderTopColor].join('/');
            }).join(';'))JS").toString();
        QCOMPARE(tags, QString("Guide/rgb(0, 0, 255)/rgb(0, 0, 255);Scout/rgb(0, 255, 0)/rgb(0, 255, 0)"));
    }

    // The property sheet stands at the frame's edge, and the figures keep
    // out from under it; collapsed it is a narrow tab that opens again.
    void propertySheetStaysOffTheStage()
    {
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, "      case 1: Req1=Guide.MoveTo(5000,150);break;\n"
                                               "      case 2: Req1=Guide.Show();break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        const auto layout = [&] {
            return stage.Evaluate(R"JS(
                (function () {
                  var d = frames[0].document;
                  var f = d.querySelector('.korvel-figure').getBoundingClientRect();
                  var s = d.querySelector('.korvel-sheet').getBoundingClientRect();
                  return [Math.round(f.right) <= Math.round(s.left), Math.round(s.width),
                          Math.round(s.right) === frames[0].innerWidth].join();
                })())JS").toString();
        };
        stage.Evaluate("frames[0].MSAgent.PropertySheet.Visible = true");
        QCOMPARE(layout(), QString("true,240,true"));
        stage.Evaluate("frames[0].document.querySelector('.korvel-sheet .korvel-collapse').click()");
        QCOMPARE(layout(), QString("true,24,true"));
        stage.Evaluate("frames[0].document.querySelector('.korvel-sheet').click()");
        QCOMPARE(layout(), QString("true,240,true"));
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
    }

    // Words appear one at a time at the rate the speech asks for, clamped
    // to what a voice can do: \Spd=N\ words a minute for the first
    // control, 150 × 3^(N/10) for the second control's rate.
    void balloonsRevealWordByWordAtTheSpeechRate_data()
    {
        QTest::addColumn<bool>("tovik");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<int>("interval");
        QTest::newRow("\\Spd=300\\") << false << "\\Spd=300\\One two three four" << 200;
        QTest::newRow("\\Spd=75\\") << false << "\\Spd=75\\One two three four" << 800;
        QTest::newRow("\\Spd=20\\ is clamped") << false << "\\Spd=20\\One two three four" << 800;
        QTest::newRow("\\Spd=1000\\ is clamped") << false << "\\Spd=1000\\One two three four" << 200;
        QTest::newRow("no rate") << false << "One two three four" << 400;
        QTest::newRow("tovik normal rate")
            << true << "<rate speed='0'><volume level='80'><pitch middle='0'>One two three four</pitch></volume></rate>"
            << 400;
        QTest::newRow("tovik fast rate is clamped")
            << true << "<rate speed='10'><volume level='80'><pitch middle='0'>One two three four</pitch></volume></rate>"
            << 200;
        QTest::newRow("tovik slow rate")
            << true << "<rate speed='-5'><volume level='80'><pitch middle='0'>One two three four</pitch></volume></rate>"
            << 693;
    }

    void balloonsRevealWordByWordAtTheSpeechRate()
    {
        QFETCH(bool, tovik);
        QFETCH(QString, speech);
        QFETCH(int, interval);
        CStage stage(20);
        const QString agent = tovik ? "Ada" : "Guide";
        stage.Play(StagePage({agent}, tovik,
                             QString("      case 1: Req1=%1.Show(%2);break;\n"
                                     "      case 2: Req1=%1.Speak(%3);break;\n")
                                 .arg(agent, tovik ? "true" : "", JsString(speech))));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        QCOMPARE(stage.page->Calls("Reveal", "interval"), QStringList{QString::number(interval)});
        // The balloon showed one word, then two, and so on.
        QStringList shown;
        for (const QVariantMap& seen : stage.Seen(agent)) {
            const QString words = seen["words"].toString();
            if (seen["balloon"].toBool() && !words.isEmpty() && (shown.isEmpty() || shown.last() != words))
                shown << words;
        }
        QCOMPARE(shown, (QStringList{"One", "One two", "One two three", "One two three four"}));
    }

    // What each tag does to the balloon's text and to what is spoken.
    void speechTagsShapeTheBalloonAndTheVoice_data()
    {
        QTest::addColumn<bool>("tovik");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("spoken");
        QTest::newRow("\\Map\\ shows its shown half")
            << false << "Speak" << "Call \\Map=\"doctor Smith\"=\"Dr. Smith\"\\ now." << "Call Dr. Smith now."
            << QStringList{"Call doctor Smith now."};
        QTest::newRow("\\\\ is one backslash")
            << false << "Speak" << "Open C:\\\\temp please" << "Open C:\\temp please"
            << QStringList{"Open C:\\temp please"};
        QTest::newRow("\\Pau\\ splits the utterance")
            << false << "Speak" << "\\Spd=150\\Wait \\Pau=400\\ for it." << "Wait for it."
            << QStringList{"Wait", "for it."};
        QTest::newRow("unknown tags are dropped")
            << false << "Speak" << "\\Emp\\Very \\Chr=\"Whisper\"\\quiet." << "Very quiet."
            << QStringList{"Very quiet."};
        QTest::newRow("a thought strips every tag")
            << false << "Think" << "\\Spd=90\\Hmm \\Pau=300\\\\Map=\"x\"=\"maybe\"\\." << "Hmm maybe."
            << QStringList{};
        QTest::newRow("tovik strips only its voice elements and decodes entities")
            << true << "Speak"
            << "<rate speed='0'><volume level='80'><pitch middle='0'>1 &lt; 2 &amp; <b>bold</b> &#65;</pitch>"
               "</volume></rate>"
            << "1 < 2 & <b>bold</b> A" << QStringList{"1 < 2 & <b>bold</b> A"};
    }

    void speechTagsShapeTheBalloonAndTheVoice()
    {
        QFETCH(bool, tovik);
        QFETCH(QString, call);
        QFETCH(QString, speech);
        QFETCH(QString, shown);
        QFETCH(QStringList, spoken);
        CStage stage;
        const QString agent = tovik ? "Ada" : "Guide";
        stage.Play(StagePage({agent}, tovik,
                             QString("      case 1: Req1=%1.Show(%2);break;\n"
                                     "      case 2: Req1=%1.%3(%4);break;\n")
                                 .arg(agent, tovik ? "true" : "", call, JsString(speech))),
                   "var ready = 1;", BrowserVoice(10));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        QCOMPARE(stage.page->Calls(tovik ? "Speak" : call), QStringList{shown});
        QString last;
        for (const QVariantMap& seen : stage.Seen(agent)) {
            if (seen["balloon"].toBool())
                last = seen["words"].toString();
        }
        QCOMPARE(last, shown.simplified());
        QStringList heard;
        for (const QVariant& u : stage.Evaluate("window.__heard || []").toList())
            heard << u.toMap()["text"].toString();
        QCOMPARE(heard, spoken);
    }

    // \Pau=N\ holds the balloon N ms (here at a twentieth of the time)
    // between the word before it and the word after it.
    void pauseTagIsARealPause()
    {
        CStage stage(20);
        stage.Play(StagePage({"Guide"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: Req1=Guide.Speak(\"\\\\Spd=600\\\\Before \\\\Pau=4000\\\\ after\");break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        double before = -1, after = -1;
        for (const QVariantMap& seen : stage.Seen("Guide")) {
            if (seen["words"].toString() == "Before" && before < 0)
                before = seen["time"].toDouble();
            if (seen["words"].toString() == "Before after" && after < 0)
                after = seen["time"].toDouble();
        }
        QVERIFY2(before >= 0 && after >= 0, qPrintable(stage.Trace()));
        QVERIFY2(after - before >= 4000 / 20, qPrintable(QString::number(after - before)));
        QCOMPARE(stage.page->Calls("Reveal", "pause"), (QStringList{"4000", "0"}));
    }

    // A request ends with the later of its balloon and its utterance, and
    // soon after: a long utterance holds the balloon. Two figures in a par
    // are not cut short by the browser speaking one utterance at a time.
    void requestEndsWithItsUtterance()
    {
        CStage stage;
        stage.Play(StagePage({"Guide", "Scout"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: Req1=Scout.Show();break;\n"
                             "      case 3: Req1=Guide.Speak(\"Short.\");break;\n"
                             "      case 4: \n"
                             "        {\n"
                             "          if(Case2>oldCase2){oldCase2=Case2;switch(Case2){case 0: Req2=Guide.Speak(\"Left.\");break;}}\n"
                             "          if(Case3>oldCase3){oldCase3=Case3;switch(Case3){case 0: Req3=Scout.Speak(\"Right.\");break;}}\n"
                             "          if(Case2==1&&Case3==1){Case1++;fini++;}\n"
                             "        };break;\n"),
                   "var ready = 1;", BrowserVoice(2500));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        const QVariantList heard = stage.Evaluate("window.__heard || []").toList();
        QCOMPARE(heard.size(), 3);
        QCOMPARE(heard[2].toMap()["text"].toString(), QString("Right."));   // heard in full, not cut
        const QVariantList completed = stage.Evaluate("window.top.__completed").toList();
        QCOMPARE(completed.size(), 5);   // two shows, three sentences
        // The short sentence's balloon waited for its utterance, then
        // ended within 250 ms; the par's second figure ended after its own.
        const double shortEnded = heard[0].toMap()["ended"].toDouble();
        const double shortDone = completed[2].toDouble();
        QVERIFY2(shortDone >= shortEnded && shortDone - shortEnded <= 250,
                 qPrintable(QString("%1 after the utterance").arg(shortDone - shortEnded)));
        QVERIFY(completed[4].toDouble() >= heard[2].toMap()["ended"].toDouble());
    }

    // Gestures by the names the data files use; anything else bounces.
    // The face shows the mood: the gesture's, or the voice's against the
    // neutral voice.
    void actsGetRecognisableGestures_data()
    {
        QTest::addColumn<QString>("animation");
        QTest::addColumn<QString>("keyframes");
        QTest::addColumn<QString>("face");
        QTest::newRow("wave") << "Wave" << "korvel-wave" << "happy";
        QTest::newRow("bow") << "Bow" << "korvel-bow" << "happy";
        QTest::newRow("jump") << "Pleased" << "korvel-jump" << "happy";
        QTest::newRow("droop") << "Sad" << "korvel-droop" << "unhappy";
        QTest::newRow("head shake") << "Decline" << "korvel-shake" << "unhappy";
        QTest::newRow("question mark") << "Confused" << "korvel-ask" << "neutral";
        QTest::newRow("search asks too") << "Search" << "korvel-ask" << "neutral";
        QTest::newRow("fallback") << "Juggle" << "korvel-bounce" << "neutral";
    }

    void actsGetRecognisableGestures()
    {
        QFETCH(QString, animation);
        QFETCH(QString, keyframes);
        QFETCH(QString, face);
        CStage stage(5);
        stage.Play(StagePage({"Guide"}, false, QString("      case 1: Req1=Guide.Show();break;\n"
                                                       "      case 2: Req1=Guide.Play(\"%1\");break;\n")
                                                   .arg(animation)));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        bool played = false;
        QString faces;
        for (const QVariantMap& seen : stage.Seen("Guide")) {
            if (seen["classes"].toString().contains("korvel-anim"))
                played = played || seen["animations"].toString().split(' ').contains(keyframes);
            faces = seen["classes"].toString();
        }
        QVERIFY2(played, qPrintable(stage.Trace()));
        QVERIFY2(faces.contains("korvel-face-" + face), qPrintable(faces));
    }

    void faceFollowsTheVoicesMood_data()
    {
        QTest::addColumn<bool>("tovik");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<QString>("face");
        QTest::newRow("happy") << false << "\\spd=160\\ \\vol=37000\\ \\pit=120\\Yes!" << "happy";
        QTest::newRow("neutral") << false << "\\spd=140\\ \\vol=35000\\ \\pit=100\\Yes." << "neutral";
        QTest::newRow("unhappy") << false << "\\spd=120\\ \\vol=33000\\ \\pit=80\\Yes..." << "unhappy";
        QTest::newRow("tovik happy")
            << true << "<rate speed='1'><volume level='90'><pitch middle='4'>Yes!</pitch></volume></rate>"
            << "happy";
        QTest::newRow("tovik unhappy")
            << true << "<rate speed='-4'><volume level='70'><pitch middle='-4'>No.</pitch></volume></rate>"
            << "unhappy";
    }

    void faceFollowsTheVoicesMood()
    {
        QFETCH(bool, tovik);
        QFETCH(QString, speech);
        QFETCH(QString, face);
        CStage stage;
        const QString agent = tovik ? "Ada" : "Guide";
        stage.Play(StagePage({agent}, tovik, QString("      case 1: Req1=%1.Show(%2);break;\n"
                                                     "      case 2: Req1=%1.Speak(%3);break;\n")
                                                 .arg(agent, tovik ? "true" : "", JsString(speech))));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        const QString classes = stage.Evaluate("frames[0].document.querySelector('.korvel-figure').className").toString();
        QVERIFY2(classes.contains("korvel-face-" + face), qPrintable(classes));
    }

    // The second control's Show(false) shows the figure without fading it
    // in; Show(true) fades.
    void showFalseIsInstant()
    {
        CStage stage(1);
        stage.Play(StagePage({"Ada", "Bo"}, true, "      case 1: Req1=Ada.Show(false);break;\n"
                                                  "      case 2: Req1=Bo.Show(true);break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        const QString fades = stage.Evaluate(R"JS(
            Array.prototype.map.call(frames[0].document.querySelectorAll('.korvel-figure'),
              function (f) { return f.style.transitionDuration.split(',')[0]; }).join())JS").toString();
        QCOMPARE(fades, QString("0ms,300ms"));
        const QVariantList completed = stage.Evaluate("window.top.__completed").toList();
        QCOMPARE(completed.size(), 2);
    }

    // A hidden figure asked to speak, think or play does it half
    // transparent, with its balloon and a warning, and is hidden again.
    void hiddenFigureAppearsAsAGhost_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("balloon");
        QTest::newRow("speak") << "Guide.Speak(\"Can you see me?\")" << "Guide is hidden but was asked to speak" << true;
        QTest::newRow("think") << "Guide.Think(\"Hidden thought.\")" << "Guide is hidden but was asked to think" << true;
        QTest::newRow("play") << "Guide.Play(\"Wave\")" << "Guide is hidden but was asked to play Wave" << false;
    }

    void hiddenFigureAppearsAsAGhost()
    {
        QFETCH(QString, statement);
        QFETCH(QString, warning);
        QFETCH(bool, balloon);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, QString("      case 1: Req1=%1;break;\n").arg(statement)));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        bool ghostSeen = false;
        for (const QVariantMap& seen : stage.Seen("Guide")) {
            if (seen["ghost"].toBool()) {
                ghostSeen = true;
                QCOMPARE(seen["opacity"].toString(), QString("0.45"));
                if (balloon)
                    QVERIFY(seen["balloon"].toBool() || seen["words"].toString().isEmpty());
            }
        }
        QVERIFY2(ghostSeen, qPrintable(stage.Trace()));
        QVERIFY(stage.page->Calls("Notice").contains(warning));
        QCOMPARE(stage.Evaluate("getComputedStyle(frames[0].document.querySelector('.korvel-figure')).display")
                     .toString(),
                 QString("none"));
    }

    // Where the presentation stops is said on the stage: its end, a branch
    // on a variable no test matched, a wait for a variable still unset
    // (gone once the page sets it).
    void stopsAreShownOnTheStage_data()
    {
        QTest::addColumn<QString>("clauses");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("notice");
        QTest::newRow("end") << "      case 1: Req1=Guide.Show();break;\n" << "var ready = 1;" << "Presentation ended";
        QTest::newRow("consult")
            << "      case 1: Req1=Guide.Show();break;\n"
               "      case 2: \n"
               "        switch(parent.content.pick)\n"
               "        {\n"
               "          case 1: Case1=4;fini++;break;\n"
               "          case 2: Case1=4;fini++;break;\n"
               "        };break;\n"
               "      case 3: Case1=5;fini++;break;\n"
               "      case 4: Req1=Guide.Speak(\"Matched.\");break;\n"
            << "var pick = 7;" << "waiting: no test matched `pick`";
    }

    void stopsAreShownOnTheStage()
    {
        QFETCH(QString, clauses);
        QFETCH(QString, background);
        QFETCH(QString, notice);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, clauses), background);
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        QCOMPARE(stage.page->Calls("Notice"), QStringList{notice});
        QCOMPARE(stage.Evaluate("frames[0].document.querySelector('.korvel-notices').textContent").toString(), notice);
    }

    void waitingIsShownUntilTheVariableIsSet()
    {
        CStage stage;
        stage.Play(StagePage({"Guide"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: if(parent.content.ready!=0){Case1++;fini++;}else{setTimeout(\"main()\",100);};break;\n"
                             "      case 3: Req1=Guide.Speak(\"Ready now.\");break;\n"),
                   "var ready = 0;");
        QTRY_VERIFY_WITH_TIMEOUT(stage.page->Calls("Notice").contains("waiting for `ready`"), 30000);
        QVERIFY(!stage.Ended());
        stage.Evaluate("frames[1].ready = 1");
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QCOMPARE(stage.Evaluate("frames[0].document.querySelector('.korvel-notices').textContent").toString(),
                 QString("Presentation ended"));
    }

    // A runtime error of the page is shown in the bar over the preview,
    // naming the element whose clause threw.
    void pageErrorsAppearInTheBarWithTheirElement_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("element");
        QTest::newRow("execute") << "      case 2: parent.content.highlight('map');Case1++;fini++;break;\n"
                                 << "Execute highlight('map')";
        QTest::newRow("wait") << "      case 2: if(parent.content.missing.flag!=0){Case1++;fini++;}else{setTimeout(\"main()\",100);};break;\n"
                              << "Wait for missing.flag";
    }

    void pageErrorsAppearInTheBarWithTheirElement()
    {
        QFETCH(QString, clause);
        QFETCH(QString, element);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, "      case 1: Req1=Guide.Show();break;\n" + clause));
        auto* bar = stage.view.findChild<CPageErrorBar*>();
        QVERIFY(bar);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->Text().isEmpty(), 30000);
        QVERIFY2(bar->Text().startsWith("Page error in " + element + ": "), qPrintable(bar->Text()));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->geometry().top(), 0);
        QCOMPARE(bar->width(), stage.view.width());
        QCOMPARE(stage.page->Calls("PageError", "element"), QStringList{element});
        // Loading the page again closes the bar.
        stage.page->triggerAction(QWebEnginePage::Reload);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isVisible(), 10000);
    }

    // Speech through the system's synthesizer, seen through a recording one.

    // Where the browser has no voice, a played sentence reaches the
    // synthesizer with its text and the voice the page asked for, mapped:
    // rate and pitch in doublings of the voice's own (clamped to one
    // either way), volume from 0 to 1. The balloon stays until the
    // utterance has ended.
    void playedSentenceReachesTheSynthesizer_data()
    {
        QTest::addColumn<bool>("tovik");
        QTest::addColumn<QString>("speech");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("volume");
        QTest::newRow("first control") << false << "\\spd=300\\ \\vol=32768\\ \\pit=150\\Hello there." << "Hello there."
                                       << 1.0 << 0.585 << 0.5;
        QTest::newRow("first control, slow and low") << false << "\\spd=100\\ \\vol=65535\\ \\pit=50\\Hm."
                                                     << "Hm." << -0.585 << -1.0 << 1.0;
        QTest::newRow("first control, rate clamped") << false << "\\spd=16\\ \\vol=0\\ \\pit=100\\Slow." << "Slow."
                                                     << -1.0 << 0.0 << 0.0;
        QTest::newRow("second control")
            << true << "<rate speed='-2'><volume level='80'><pitch middle='0'>Good evening.</pitch></volume></rate>"
            << "Good evening." << -0.317 << 0.0 << 0.8;
    }

    void playedSentenceReachesTheSynthesizer()
    {
        QFETCH(bool, tovik);
        QFETCH(QString, speech);
        QFETCH(QString, text);
        QFETCH(double, rate);
        QFETCH(double, pitch);
        QFETCH(double, volume);
        CStage stage;
        const QString agent = tovik ? "Ada" : "Guide";
        stage.Play(StagePage({agent}, tovik, QString("      case 1: Req1=%1.Show(%2);break;\n"
                                                     "      case 2: Req1=%1.Speak(%3);break;\n")
                                                 .arg(agent, tovik ? "true" : "", JsString(speech))),
                   "var ready = 1;", kNoBrowserVoice);
        QTRY_COMPARE_WITH_TIMEOUT(stage.heard->size(), 1, 30000);
        const SUtterance& heard = stage.heard->first().utterance;
        QCOMPARE(heard.agent, agent);
        QCOMPARE(heard.text, text);
        QVERIFY2(qAbs(heard.rate - rate) < 0.01, qPrintable(QString::number(heard.rate)));
        QVERIFY2(qAbs(heard.pitch - pitch) < 0.01, qPrintable(QString::number(heard.pitch)));
        QVERIFY2(qAbs(heard.volume - volume) < 0.01, qPrintable(QString::number(heard.volume)));
        // However long the balloon had, it waits for the synthesizer.
        QTest::qWait(500);
        QVERIFY2(!stage.Ended(), qPrintable(stage.Trace()));
        QVERIFY(stage.Evaluate("frames[0].document.querySelector('.korvel-balloon').classList.contains('korvel-shown')")
                    .toBool());
        stage.heard->first().finished();
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 10000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
    }

    // Two figures in a par speak at once, each with its own voice, and
    // each waits for its own utterance only.
    void figuresInAParSpeakAtOnce()
    {
        CStage stage;
        stage.Play(StagePage({"Guide", "Scout"}, false,
                             "      case 1: \n"
                             "        {\n"
                             "          if(Case2>oldCase2){oldCase2=Case2;switch(Case2){case 0: Req2=Guide.Speak(\"Left.\");break;}}\n"
                             "          if(Case3>oldCase3){oldCase3=Case3;switch(Case3){case 0: Req3=Scout.Speak(\"Right.\");break;}}\n"
                             "          if(Case2==1&&Case3==1){Case1++;fini++;}\n"
                             "        };break;\n"),
                   "var ready = 1;", kNoBrowserVoice);
        QTRY_COMPARE_WITH_TIMEOUT(stage.heard->size(), 2, 30000);
        QCOMPARE((QStringList{stage.heard->at(0).utterance.agent, stage.heard->at(1).utterance.agent}),
                 (QStringList{"Guide", "Scout"}));
        stage.heard->at(1).finished();
        QTRY_COMPARE_WITH_TIMEOUT(stage.Evaluate("(window.top.__completed || []).length").toInt(), 1, 10000);
        QVERIFY(!stage.Ended());
        stage.heard->at(0).finished();
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 10000);
    }

    // With View > Speech off nothing reaches the synthesizer, and the
    // balloons keep their own time.
    void speechOffIsSilent()
    {
        CSpeechBridge::SetSpeechEnabled(false);
        CStage stage;
        stage.Play(StagePage({"Guide"}, false, "      case 1: Req1=Guide.Show();break;\n"
                                               "      case 2: Req1=Guide.Speak(\"Quiet.\");break;\n"),
                   "var ready = 1;", kNoBrowserVoice);
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY(stage.heard->isEmpty());
        QCOMPARE(stage.page->Calls("Speak"), QStringList{"Quiet."});
    }

    // The engine that needs no daemon is taken unless the desktop runs the
    // speech daemon.
    void enginesArePreferredByWhatTheSystemRuns_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("daemon");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("flite only") << QStringList{"flite"} << false << QStringList{"flite"};
        QTest::newRow("both, no daemon") << QStringList{"speechd", "flite"} << false << QStringList{"flite"};
        QTest::newRow("both, daemon") << QStringList{"flite", "speechd"} << true << QStringList{"speechd", "flite"};
        QTest::newRow("other engines last") << QStringList{"mock", "other", "flite"} << false
                                            << QStringList{"flite", "other"};
    }

    void enginesArePreferredByWhatTheSystemRuns()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, daemon);
        QFETCH(QStringList, order);
        QCOMPARE(CQtSpeechSink::PreferredEngines(installed, daemon), order);
    }

    // View > Speech, chosen with the mouse, turns the preview's speech off
    // and on again, and the editor starts with the choice last made.
    void viewSpeechTurnsSpeechOffAndOn()
    {
        const auto chooseViewSpeech = [](CCanvasEditor& editor) {
            QMenuBar* bar = editor.app.MainFrame()->menuBar();
            QAction* view = nullptr;
            for (QAction* action : bar->actions())
                view = action->text() == "&View" ? action : view;
            QVERIFY(view);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(view).center());
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup);
            QAction* speech = editor.app.MainFrame()->Action(ID_VIEW_SPEECH);
            QVERIFY(popup->actions().contains(speech));
            QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(speech).center());
            QVERIFY(!QApplication::activePopupWidget());
        };
        {
            CCanvasEditor editor("");
            QVERIFY(editor.app.MainFrame()->Action(ID_VIEW_SPEECH)->isChecked());
            chooseViewSpeech(editor);
            QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_SPEECH)->isChecked());
            QVERIFY(!CSpeechBridge::SpeechEnabled());
        }
        CCanvasEditor editor("");
        QVERIFY(!editor.app.MainFrame()->Action(ID_VIEW_SPEECH)->isChecked());
        chooseViewSpeech(editor);
        QVERIFY(CSpeechBridge::SpeechEnabled());
    }

private:
    static inline const char* kNoBrowserVoice =
        "Object.defineProperty(window, 'speechSynthesis', { value: { getVoices: function () { return []; },"
        " speak: function () { throw new Error('no voice'); } } });";
};

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    DisableWebEngineSandboxForRoot();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStageRuntime test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stage_runtime.moc"
