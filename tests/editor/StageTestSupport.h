/*
 * Builds throwaway presentation pages, plays them in a real web view and gathers evidence of what
 * happened from two sides. In C++, stage calls come back as console lines parsed to JSON and
 * utterances are kept by the sink; in the browser, injected scripts append to lists on the top
 * window, which are fetched by running JavaScript there. A test constructs the stage, calls Play,
 * which returns before the page has loaded, and then lets the event loop run until the log holds
 * an "Idle" call.
 */
#pragma once
// Shared by the tests of the stage runtime: small presentation pages in a
// frameset with a background page, played in an offscreen browser whose
// page logs every stage call, with the editor's services over the page's
// bridge and a recording synthesizer.
#include <functional>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "EditorTestSupport.h"
#include "ui/SpeechSink.h"
#include "ui/StageRuntime.h"
#include "ui/StageServices.h"

namespace stage_test {

// Must stay an array, not a pointer: the log parser cuts the prefix off with sizeof, which counts
// 13 characters plus the terminator.
inline const char kLogPrefix[] = "KORVEL-STAGE ";

// Every utterance as it reached the synthesizer. Each ends at once, or,
// while `hold` is set, only when the test says so.
class CRecordingSink : public ISpeechSink {
public:
    // Shared, because the sink itself is given away when the services are installed; the stage
    // keeps a second pointer to this flag and to the list below, and works the sink through them.
    std::shared_ptr<bool> hold = std::make_shared<bool>(false);
    struct SHeard {
        SUtterance utterance;
        std::function<void()> finished;
    };
    std::shared_ptr<QList<SHeard>> heard = std::make_shared<QList<SHeard>>();

    // The flag is read once, as the utterance arrives. Clearing it later does not end utterances
    // already held; the test has to call their stored `finished`. Otherwise a zero timer ends the
    // utterance from the event loop, so the caller never sees `finished` run inside its own Say.
    void Say(const SUtterance& utterance, std::function<void()> finished) override
    {
        heard->append({utterance, finished});
        if (!*hold)
            QTimer::singleShot(0, finished);
    }
    // Leaves the list alone, so a test can still call `finished` of an utterance that was stopped.
    void StopAll() override {}
};

class CLoggingPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QList<QJsonObject> entries;
    QStringList errors;

    // Gives one string per matching entry, in log order. An entry without the field adds an empty
    // string, so the length of the list is still the number of calls; numbers are turned into
    // text.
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
        // Independent of the check below: an error that starts with the prefix lands in both
        // lists.
        if (level == ErrorMessageLevel)
            errors << QString("%1 (%2:%3)").arg(message, source).arg(line);
        if (message.startsWith(kLogPrefix))
            entries << QJsonDocument::fromJson(message.mid(int(sizeof kLogPrefix) - 1).toUtf8()).object();
    }
};

// The file names must match those Play writes. The second frame starts empty and is filled by the
// page's changepage(0), which finds it by the name "content".
inline const char kFrameset[] =
    "<html><frameset cols=\"60%,*\"><frame src=\"XALO.html\" name=\"stage\"><frame name=\"content\">"
    "</frameset></html>";

// The clauses go into main()'s switch on Case1 after the first, which loads
// the background page; `objects` declares the agents of the first control
// (MSAgent) or of the second (their own objects).
inline QString StagePage(const QStringList& agents, bool tovik, const QString& clauses)
{
    QString head;
    QString load;
    if (tovik) {
        for (const QString& id : agents) {
            head += QString("<object classid=\"clsid:0F2A5C3E-7B41-4D8E-9A6C-1E2B3C4D5E6F\" id=\"%1\"></object>\n"
                            "<SCRIPT LANGUAGE=\"JScript\" for=\"%1\" event=\"RequestComplete(request)\">\n"
                            "  done(request);\n</SCRIPT>\n").arg(id);
            // Agents stand 180 pixels apart by their place in the list: the first at x = 20, the
            // second at 200.
            load += QString("%1.Size(150,200,0);\n%1.MoveTo(%2,60,0);\n").arg(id).arg(20 + 180 * agents.indexOf(id));
        }
    } else {
        // One control serves all agents here, so a single RequestComplete handler is enough, where
        // the other branch writes one per agent.
        head = "<OBJECT width=0 height=0 CLASSID=\"clsid:D45FD31B-5C6E-11D1-9EC1-00C04FD7081F\" id=MSAgent>"
               "</OBJECT>\n<SCRIPT LANGUAGE=\"JScript\" for=\"MSAgent\" event=\"RequestComplete(request)\">\n"
               "  done(request);\n</SCRIPT>\n";
        for (const QString& id : agents)
            load += QString("ReqLoad=MSAgent.Characters.Load(\"%1\",\"%1.acs\");\n%1=MSAgent.Characters(\"%1\");\n"
                            "%1.MoveTo(%2,150);\n").arg(id).arg(20 + 180 * agents.indexOf(id));
    }
    // Clauses start at `case 1:`. On load, case 0 raises Case1 to 1 and puts `fini` back to 1, so
    // the loop goes round again into the first clause. A clause that leaves `fini` at 0 ends
    // main(); it goes on only when a request stored in Req1, Req2 or Req3 completes, since done()
    // then raises the matching counter and calls main() again. The three texts are filled in by
    // one arg() call, so a percent sign inside a clause is not taken for a placeholder.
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

// Runs before the page's own scripts and in their world, so they see the globals it sets.
// Subframes are needed because the stage is itself a frame.
inline QWebEngineScript StartScript(const QString& name, const QString& source)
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
inline QString BrowserVoice(int ms)
{
    // Utterances must have `onstart` and `onend` set, as both are called unchecked. The timer
    // function is captured at document creation, so a later replacement of window.setTimeout does
    // not alter the delay. With 100 ms, two utterances queued together end after about 100 and 200
    // ms.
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
inline const char kStageRecorder[] = R"JS(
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

// Member order matters: the view, declared after the profile, is destroyed first and takes the
// page with it, as a page must not outlive its profile.
class CStage {
public:
    QTemporaryDir folder;
    QWebEngineProfile profile;
    QWebEngineView view;
    CLoggingPage* page = nullptr;
    std::shared_ptr<QList<CRecordingSink::SHeard>> heard;
    std::shared_ptr<bool> holdUtterances;   // set: each ends when the test says

    explicit CStage(double speed = 50)
    {
        page = new CLoggingPage(&profile, &view);
        view.setPage(page);
        view.resize(1000, 600);
        InstallStageRuntime(page);
        // The shared pointers are copied out before the move, after which `recording` is empty.
        auto recording = std::make_unique<CRecordingSink>();
        heard = recording->heard;
        holdUtterances = recording->hold;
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
        // Inserted before the load, because a script for document creation only acts on documents
        // created afterwards.
        page->scripts().insert(StartScript("test-setup", setup + kStageRecorder));
        view.show();
        page->load(QUrl::fromLocalFile(folder.filePath("DebugFrame.html")));
    }

    bool Ended() const { return !page->Calls("Idle", "call").isEmpty(); }

    // Runs in the top window, where the injected scripts keep their lists. Gives an invalid value
    // when no answer comes within ten seconds; the answer is shared with the callback, which may
    // still fire after this has returned.
    QVariant Evaluate(const QString& code)
    {
        struct Answer { QVariant value; bool done = false; };
        auto answer = std::make_shared<Answer>();
        page->runJavaScript(code, [answer](const QVariant& value) { *answer = {value, true}; });
        if (!QTest::qWaitFor([&] { return answer->done; }, 10000))
            return {};
        return answer->value;
    }

    // The recorder's entries whose figure title is `agent`, oldest first. An empty list can also
    // mean that Evaluate timed out.
    QList<QVariantMap> Seen(const QString& agent)
    {
        QList<QVariantMap> seen;
        for (const QVariant& v : Evaluate("window.__seen || []").toList()) {
            if (v.toMap()["agent"].toString() == agent)
                seen << v.toMap();
        }
        return seen;
    }

    // Text to append to a failure message.
    QString Trace() const
    {
        QStringList lines;
        for (const QJsonObject& entry : page->entries)
            lines << QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
        return "\nstage log:\n  " + lines.join("\n  ") + "\nerrors:\n  " + page->errors.join("\n  ");
    }
};

inline QString JsString(const QString& text)
{
    // A JSON document holds an array or object, not a bare string, so the text is wrapped in an
    // array and the brackets are cut off: Hi becomes ["Hi"], then "Hi" with its quotes and any
    // escapes.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}


// A browser without a voice, as on most Linux desktops.
inline const char* const kNoBrowserVoice =
    "Object.defineProperty(window, 'speechSynthesis', { value: { getVoices: function () { return []; },"
        " speak: function () { throw new Error('no voice'); } } });";

}  // namespace stage_test

using namespace stage_test;
