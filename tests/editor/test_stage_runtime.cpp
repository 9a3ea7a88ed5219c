// The stage runtime on small pages of its own: the figures' name tags and
// the property sheet, the timing tags of the two controls' speech, requests
// that end with their utterance, gestures and faces. Each page is a state
// machine like the one Convert writes, reduced to the clauses a case needs.
#include "StageTestSupport.h"
#include "ui/SpeechBridge.h"

// Plays small generated pages on the stage and checks what the runtime made of them. Each test
// builds a page with StagePage from agent names, a flag for the second control and a few `case`
// clauses, and hands it to CStage::Play. Nothing is judged until the page has ended. The results
// are then read three ways: the calls the page reported (Calls), samples of a figure taken while
// it played (Seen), and scripts run in the finished page, where frame 0 holds the figures. The
// number given to CStage divides the playing time, so timing checks must allow for it.
class TestStageRuntime : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private slots:
    // Runs once, before the first test. The temporary folder is a member, so it lasts as long as
    // the test object and goes with it.
    void initTestCase() { UsePrivateSettings(m_settings); }
    // Qt Test calls this before each test function and again before each data row. The speech
    // switch is static and so shared by the whole process; setting it here keeps one case from
    // deciding how the next one runs.
    void init() { CSpeechBridge::SetSpeechEnabled(true); }

    // Each figure wears a tag with its name in its agent's colour (the
    // editor's colours by position in the agent list), and its balloon's
    // border has that colour.
    void figuresCarryNameTagsInTheirColour()
    {
        CStage stage;
        // The order of the names matters: a colour goes by position in this list, so Guide gets
        // the first and Scout the second, whichever of them acts first.
        stage.Play(StagePage({"Guide", "Scout"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: Req1=Scout.Show();break;\n"
                             "      case 3: Req1=Guide.Speak(\"Hello.\");break;\n"
                             "      case 4: Req1=Scout.Think(\"Hm.\");break;\n"));
        // The page plays by itself, so the test polls for up to 30 seconds; on a timeout the trace
        // tells how far it came.
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        // Ended() is also true for a page that stopped on an error, so having ended does not show
        // that the clauses ran through; the error list has to be checked as well.
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        // Builds one name/tag colour/border colour triple for each figure, in document order.
        // Computed styles give colours in the rgb() form, whatever notation the style sheet uses,
        // so the strings can be compared exactly.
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
        // An x of 5000 pushes the figure as far right as the stage lets it go, where the sheet
        // would cover it. Show is needed too: a hidden figure has display none and an all-zero
        // rectangle, and its right edge of 0 would pass the check below without proving anything.
        stage.Play(StagePage({"Guide"}, false, "      case 1: Req1=Guide.MoveTo(5000,150);break;\n"
                                               "      case 2: Req1=Guide.Show();break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        // Gives three facts as one string: the figure ends at or before the sheet's left edge, the
        // sheet's width, and whether the sheet touches the frame's right edge. "true,240,true" is
        // a full sheet with the figure clear of it. Edges are rounded so that fractions of a pixel
        // do not matter.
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
        // The layout is read straight after each change, with no waiting, so the sheet's width and
        // the figure's place must already be right when the script returns.
        stage.Evaluate("frames[0].MSAgent.PropertySheet.Visible = true");
        QCOMPARE(layout(), QString("true,240,true"));
        // The collapse button lies inside the sheet, and a click on the collapsed sheet opens it.
        // The width of 24 therefore also shows that this one click does not close the sheet and
        // open it again.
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
        // The interval is 60000 ms divided by the words a minute: 300 gives 200 ms and 75 gives
        // 800 ms. These are also the limits, so the rates 20 and 1000 below end at the same two
        // values.
        QTest::newRow("\\Spd=300\\") << false << "\\Spd=300\\One two three four" << 200;
        QTest::newRow("\\Spd=75\\") << false << "\\Spd=75\\One two three four" << 800;
        QTest::newRow("\\Spd=20\\ is clamped") << false << "\\Spd=20\\One two three four" << 800;
        QTest::newRow("\\Spd=1000\\ is clamped") << false << "\\Spd=1000\\One two three four" << 200;
        // Without a rate the speech runs at 150 words a minute, and 60000 / 150 = 400 ms, the same
        // as the second control's rate 0.
        QTest::newRow("no rate") << false << "One two three four" << 400;
        QTest::newRow("tovik normal rate")
            << true << "<rate speed='0'><volume level='80'><pitch middle='0'>One two three four</pitch></volume></rate>"
            << 400;
        // Rate 10 asks for 150 × 3 = 450 words a minute, or about 133 ms a word; the upper limit
        // of 300 words makes it 200 ms.
        QTest::newRow("tovik fast rate is clamped")
            << true << "<rate speed='10'><volume level='80'><pitch middle='0'>One two three four</pitch></volume></rate>"
            << 200;
        // Rate -5 gives 150 × 3^(-0.5), about 86.6 words a minute, and 60000 / 86.6 rounds to 693
        // ms. It lies within the limits, so this row checks the formula itself and not the
        // clamping.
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
        // The first control's Show takes no argument, the second's takes a flag, hence the empty
        // string for the first. The speech goes in through JsString because it holds backslashes
        // and quotes that must survive as a script literal.
        stage.Play(StagePage({agent}, tovik,
                             QString("      case 1: Req1=%1.Show(%2);break;\n"
                                     "      case 2: Req1=%1.Speak(%3);break;\n")
                                 .arg(agent, tovik ? "true" : "", JsString(speech))));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        QVERIFY2(stage.page->errors.isEmpty(), qPrintable(stage.Trace()));
        // Exactly one Reveal is expected, since the speech has no pause to split it. Its interval
        // is the one before the stage's speed-up: 400 stays 400 although this stage runs at 20.
        QCOMPARE(stage.page->Calls("Reveal", "interval"), QStringList{QString::number(interval)});
        // The balloon showed one word, then two, and so on.
        QStringList shown;
        // Many samples show the same words, so a text is noted only when it differs from the last
        // one noted. Samples with a closed balloon or no words yet are passed over.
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
        // In a Map tag the first string is for the voice and the second for the balloon, so the
        // two expected texts differ.
        QTest::newRow("\\Map\\ shows its shown half")
            << false << "Speak" << "Call \\Map=\"doctor Smith\"=\"Dr. Smith\"\\ now." << "Call Dr. Smith now."
            << QStringList{"Call doctor Smith now."};
        QTest::newRow("\\\\ is one backslash")
            << false << "Speak" << "Open C:\\\\temp please" << "Open C:\\temp please"
            << QStringList{"Open C:\\temp please"};
        // The pause makes two utterances, with the spaces around it trimmed, while the balloon
        // still ends as one sentence with single spaces.
        QTest::newRow("\\Pau\\ splits the utterance")
            << false << "Speak" << "\\Spd=150\\Wait \\Pau=400\\ for it." << "Wait for it."
            << QStringList{"Wait", "for it."};
        QTest::newRow("unknown tags are dropped")
            << false << "Speak" << "\\Emp\\Very \\Chr=\"Whisper\"\\quiet." << "Very quiet."
            << QStringList{"Very quiet."};
        // The two backslashes between 300 and Map close one tag and open the next; they must not
        // be read as the escape for a single backslash. The Map tag still yields its shown half,
        // and a thought is not spoken, so nothing is heard.
        QTest::newRow("a thought strips every tag")
            << false << "Think" << "\\Spd=90\\Hmm \\Pau=300\\\\Map=\"x\"=\"maybe\"\\." << "Hmm maybe."
            << QStringList{};
        // Only rate, volume and pitch are taken away. The b element stays as plain text in balloon
        // and voice alike, and the entities become characters: &#65; turns into A.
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
        // Each sample with an open balloon overwrites the last, which leaves the text the balloon
        // had reached when it closed. It must be the whole speech, not just its beginning.
        QString last;
        for (const QVariantMap& seen : stage.Seen(agent)) {
            if (seen["balloon"].toBool())
                last = seen["words"].toString();
        }
        QCOMPARE(last, shown.simplified());
        // The list may not exist when nothing was spoken, as for a thought; the empty array stands
        // in for it so that the comparison with no utterances works.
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
        // The backslashes are escaped twice, once for C++ and once for the page's script: four
        // here are two in the page and one in the speech.
        stage.Play(StagePage({"Guide"}, false,
                             "      case 1: Req1=Guide.Show();break;\n"
                             "      case 2: Req1=Guide.Speak(\"\\\\Spd=600\\\\Before \\\\Pau=4000\\\\ after\");break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        // -1 stands for "not seen yet", so only the first sample with each text sets its time, and
        // a text that never showed fails the check after the loop.
        double before = -1, after = -1;
        for (const QVariantMap& seen : stage.Seen("Guide")) {
            if (seen["words"].toString() == "Before" && before < 0)
                before = seen["time"].toDouble();
            if (seen["words"].toString() == "Before after" && after < 0)
                after = seen["time"].toDouble();
        }
        QVERIFY2(before >= 0 && after >= 0, qPrintable(stage.Trace()));
        // 4000 ms at a twentieth is 200 ms. Only the lower bound is checked, since timers and
        // sampling may add to the gap but must not shorten it.
        QVERIFY2(after - before >= 4000 / 20, qPrintable(QString::number(after - before)));
        // One Reveal for each part of the speech, with the pause that follows it: 4000 after
        // "Before" and 0 after "after". Like the interval, the pause is reported before the
        // speed-up.
        QCOMPARE(stage.page->Calls("Reveal", "pause"), (QStringList{"4000", "0"}));
    }

    // A request ends with the later of its balloon and its utterance, and
    // soon after: a long utterance holds the balloon. Two figures in a par
    // are not cut short by the browser speaking one utterance at a time.
    void requestEndsWithItsUtterance()
    {
        CStage stage;
        // Case 4 is a par with one counter for each figure. A branch starts its clause only when
        // its counter has passed the old value, so coming back to the case does not start the
        // speech twice; Case1 moves on only when both counters are at 1.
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
        // The lower bound fails if the balloon closes while the voice still speaks, the upper one
        // if the request hangs on after it.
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
        // The animation counts only while the figure carries the korvel-anim class, and the list
        // is split so that the whole name must match. The classes are overwritten by each sample,
        // so the face compared afterwards is the one left at the end.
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
        // Speed, volume and pitch move together in each row, above or below the middle row of 140,
        // 35000 and 100; the rows do not tell which of them decides. The tags are in lower case
        // here, unlike in the tests above.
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
        // Read after the page has ended, so the mood has to stay on the face once the speech is
        // over.
        const QString classes = stage.Evaluate("frames[0].document.querySelector('.korvel-figure').className").toString();
        QVERIFY2(classes.contains("korvel-face-" + face), qPrintable(classes));
    }

    // The second control's Show(false) shows the figure without fading it
    // in; Show(true) fades.
    void showFalseIsInstant()
    {
        // A factor of 1 leaves times undivided, so the 300 ms expected below is the fade at its
        // full length.
        CStage stage(1);
        stage.Play(StagePage({"Ada", "Bo"}, true, "      case 1: Req1=Ada.Show(false);break;\n"
                                                  "      case 2: Req1=Bo.Show(true);break;\n"));
        QTRY_VERIFY2_WITH_TIMEOUT(stage.Ended(), qPrintable(stage.Trace()), 30000);
        // The inline style may list a duration for more than one property; the first is taken for
        // each figure. Document order follows the agent list, so Ada's comes first.
        const QString fades = stage.Evaluate(R"JS(
            Array.prototype.map.call(frames[0].document.querySelectorAll('.korvel-figure'),
              function (f) { return f.style.transitionDuration.split(',')[0]; }).join())JS").toString();
        QCOMPARE(fades, QString("0ms,300ms"));
        const QVariantList completed = stage.Evaluate("window.top.__completed").toList();
        // A show without a fade must still complete its request, or the page would not get past
        // its clause.
        QCOMPARE(completed.size(), 2);
    }
};

int main(int argc, char* argv[])
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first. A
    // platform already set in the environment is kept, which lets the tests run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium will not start as root with its sandbox on, as in many containers.
    DisableWebEngineSandboxForRoot();
    // Sends the standard paths to test locations, away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    // Qt WebEngine needs shared OpenGL contexts, and the attribute has to be set before the
    // application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStageRuntime test;
    // The result is the number of failed tests, so the exit code is zero only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_stage_runtime.moc"
